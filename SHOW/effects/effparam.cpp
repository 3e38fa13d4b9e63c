#include "SHOW/effects/effparam.h"
#include "ui_effparam.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"EffParam", "效果数据 ", "", {nullptr, nullptr}, nullptr, true};
}

EffParam::EffParam(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EffParam)
{
    ui->setupUi(this);
}

EffParam::~EffParam()
{
    delete ui;
}

void EffParam::setChannel(ChannelId channel, int page)
{
    m_channel = channel;
    m_page = page;
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void EffParam::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel, m_page);
}
