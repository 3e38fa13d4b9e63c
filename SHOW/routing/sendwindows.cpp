#include "SHOW/routing/sendwindows.h"
#include "ui_sendwindows.h"

namespace {
const ChannelTitleRule kTitle = {"SendWindows", "", "  派送到 ", true, "线路1/2  派送到 ", true};
}

SendWindows::SendWindows(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::SendWindows)
{
    ui->setupUi(this);
}

SendWindows::~SendWindows()
{
    delete ui;
}

void SendWindows::setChannel(ChannelId channel)
{
    showChannel(channel);
}
