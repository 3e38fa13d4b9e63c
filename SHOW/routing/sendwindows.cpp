#include "SHOW/routing/sendwindows.h"
#include "ui_sendwindows.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"SendWindows", "", "  派送到 ", {"声卡", "蓝牙"}, "线路1/2  派送到 ", true};
}

SendWindows::SendWindows(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SendWindows)
{
    ui->setupUi(this);
}

SendWindows::~SendWindows()
{
    delete ui;
}

void SendWindows::setChannel(ChannelId channel)
{
    m_channel = channel;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void SendWindows::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel);
}
