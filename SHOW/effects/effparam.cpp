#include "SHOW/effects/effparam.h"
#include "ui_effparam.h"

namespace {
const ChannelTitleRule kTitle = {"EffParam", "效果数据 ", "", false, nullptr, true};
}

EffParam::EffParam(QWidget *parent)
    : EditorWindow(kTitle, parent)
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
    if (!accepts(channel))
        return;
    m_page = page;
    showChannel(channel);
}
