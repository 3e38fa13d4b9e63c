#include "SHOW/routing/copyoutview.h"
#include "ui_copyoutview.h"

namespace {
const ChannelTitleRule kTitle = {"CopyOutView", "复制 ", "", false, nullptr, true};
}

CopyOutView::CopyOutView(QWidget *parent)
    : EditorWindow(kTitle, parent)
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
    if (showChannel(channel))
        AllData::CopyList.clear();
}
