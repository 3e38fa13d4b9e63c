#include "SHOW/editors/gateview.h"
#include "ui_gateview.h"

namespace {
const ChannelTitleRule kTitle = {"GateView", "噪声门  ", "", false, "噪声门 线路1/2", true};
}

GateView::GateView(QWidget *parent)
    : EditorWindow(kTitle, parent)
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
    showChannel(channel);
}
