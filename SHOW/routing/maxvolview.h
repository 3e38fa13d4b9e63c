#ifndef MAXVOLVIEW_H
#define MAXVOLVIEW_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class MaxVolView;
}

class MaxVolView : public QWidget
{
    Q_OBJECT

public:
    explicit MaxVolView(QWidget *parent = nullptr);
    ~MaxVolView() override;

    void refresh();

signals:
    void sigMaxVolChange(int channel);
    void sigDataChange(MessageCtl msg);

private:
    Ui::MaxVolView *ui;
};

#endif
