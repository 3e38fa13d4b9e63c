#include "SHOW/editors/gateview.h"
#include "ui_gateview.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"GateView", "噪声门  ", "", {nullptr, nullptr}, "噪声门 线路1/2", true};
}

GateView::GateView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GateView)
{
    ui->setupUi(this);
}

GateView::~GateView()
{
    delete ui;
}

void GateView::setChannel(ChannelId channel)
{
    m_channel = channel;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void GateView::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel);
}
