#include "SHOW/editors/dynamicbasswindows.h"
#include "ui_dynamicbasswindows.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"DynamicBassWindows", "动态低音  ", "", {nullptr, nullptr}, nullptr, true};
}

DynamicBassWindows::DynamicBassWindows(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DynamicBassWindows)
{
    ui->setupUi(this);
}

DynamicBassWindows::~DynamicBassWindows()
{
    delete ui;
}

void DynamicBassWindows::setChannel(ChannelId channel)
{
    m_channel = channel;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void DynamicBassWindows::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel);
}
