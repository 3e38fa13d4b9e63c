#include "SHOW/editors/compview.h"
#include "ui_compview.h"

namespace {
const ChannelTitleRule kTitle = {"CompView", "压限器  ", "", true, "压限器 线路1/2", true};
}

CompView::CompView(QWidget *parent)
    : EditorWindow(kTitle, parent)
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
    showChannel(channel);
}
