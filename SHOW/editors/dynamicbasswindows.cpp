#include "SHOW/editors/dynamicbasswindows.h"
#include "ui_dynamicbasswindows.h"

namespace {
const ChannelTitleRule kTitle = {"DynamicBassWindows", "动态低音  ", "", false, nullptr, true};
}

DynamicBassWindows::DynamicBassWindows(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::DynamicBassWindows)
{
    ui->setupUi(this);
}

DynamicBassWindows::~DynamicBassWindows()
{
    delete ui;
}

void DynamicBassWindows::setChannel(ChannelId channel)
{
    showChannel(channel);
}
