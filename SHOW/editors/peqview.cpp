#include "SHOW/editors/peqview.h"
#include "ui_peqview.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"PeqView", "均衡器  ", "", {"声卡", "蓝牙"}, "均衡器 立体", false};
}

PeqView::PeqView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PeqView)
{
    ui->setupUi(this);
}

PeqView::~PeqView()
{
    delete ui;
}

void PeqView::setChannel(ChannelId channel, int bandCount)
{
    m_channel = channel;
    m_bandCount = bandCount;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void PeqView::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel, m_bandCount);
}
