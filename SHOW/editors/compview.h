#ifndef COMPVIEW_H
#define COMPVIEW_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class CompView;
}

class CompView : public QWidget
{
    Q_OBJECT

public:
    explicit CompView(QWidget *parent = nullptr);
    ~CompView() override;

    void setChannel(ChannelId channel);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::CompView *ui;
    ChannelId m_channel = 0;
};

#endif
