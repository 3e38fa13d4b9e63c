#ifndef DYNAMICBASSWINDOWS_H
#define DYNAMICBASSWINDOWS_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class DynamicBassWindows;
}

class DynamicBassWindows : public QWidget
{
    Q_OBJECT

public:
    explicit DynamicBassWindows(QWidget *parent = nullptr);
    ~DynamicBassWindows() override;

    void setChannel(ChannelId channel);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::DynamicBassWindows *ui;
    ChannelId m_channel = 0;
};

#endif
