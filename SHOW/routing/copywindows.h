#ifndef COPYWINDOWS_H
#define COPYWINDOWS_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class CopyWindows;
}

class CopyWindows : public QWidget
{
    Q_OBJECT

public:
    explicit CopyWindows(QWidget *parent = nullptr);
    ~CopyWindows() override;

    void setChannel(ChannelId channel);
    void refresh();
    void selectLinkPartner(ChannelId channel);

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::CopyWindows *ui;
    ChannelId m_channel = 0;
};

#endif
