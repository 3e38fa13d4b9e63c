#ifndef SENDWINDOWS_H
#define SENDWINDOWS_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class SendWindows;
}

class SendWindows : public QWidget
{
    Q_OBJECT

public:
    explicit SendWindows(QWidget *parent = nullptr);
    ~SendWindows() override;

    void setChannel(ChannelId channel);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::SendWindows *ui;
    ChannelId m_channel = 0;
};

#endif
