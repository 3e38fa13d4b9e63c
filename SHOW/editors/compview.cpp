#include "SHOW/editors/compview.h"
#include "ui_compview.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"CompView", "压限器  ", "", {"声卡", "蓝牙"}, "压限器 线路1/2", true};
}

CompView::CompView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CompView)
{
    ui->setupUi(this);
}

CompView::~CompView()
{
    delete ui;
}

void CompView::setChannel(ChannelId channel)
{
    m_channel = channel;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void CompView::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel);
}
