#ifndef COPYOUTVIEW_H
#define COPYOUTVIEW_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class CopyOutView;
}

class CopyOutView : public QWidget
{
    Q_OBJECT

public:
    explicit CopyOutView(QWidget *parent = nullptr);
    ~CopyOutView() override;

    void setChannel(ChannelId channel);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::CopyOutView *ui;
    ChannelId m_channel = 0;
};

#endif
