#include "SHOW/routing/copyoutview.h"
#include "ui_copyoutview.h"

#include "SHOW/channeltitle.h"

namespace {
const ChannelTitleRule kTitle = {"CopyOutView", "复制 ", "", {nullptr, nullptr}, nullptr, true};
}

CopyOutView::CopyOutView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CopyOutView)
{
    ui->setupUi(this);
}

CopyOutView::~CopyOutView()
{
    delete ui;
}

void CopyOutView::setChannel(ChannelId channel)
{
    m_channel = channel;
    AllData::CopyList.clear();
    setWindowTitle(channelTitle(kTitle, channelIdType(channel), channelIdIndex(channel)));
}

void CopyOutView::refresh()
{
    if (channelIdType(m_channel) != 0)
        setChannel(m_channel);
}
