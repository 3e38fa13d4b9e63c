#include "SHOW/editors/lhpassview.h"
#include "ui_lhpassview.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"LHPassView", "均衡器高低通  ", "", {"声卡", "蓝牙"}, "均衡器高低通 线路1/2", false};
}

LHPassView::LHPassView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LHPassView)
{
    ui->setupUi(this);
}

LHPassView::~LHPassView()
{
    delete ui;
}

void LHPassView::setChannel(ChannelId channel, int pointCount)
{
    m_channel = channel;
    m_pointCount = pointCount;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void LHPassView::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel, m_pointCount);
}
