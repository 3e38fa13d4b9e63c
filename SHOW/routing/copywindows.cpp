#include "SHOW/routing/copywindows.h"
#include "ui_copywindows.h"

namespace {
const ChannelTitleRule kTitle = {"CopyWindows", "复制 ", "", false, nullptr, true};
}

CopyWindows::CopyWindows(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::CopyWindows)
{
    ui->setupUi(this);
}

CopyWindows::~CopyWindows()
{
    delete ui;
}

void CopyWindows::setChannel(ChannelId channel)
{
    if (showChannel(channel))
        AllData::CopyList.clear();
}

void CopyWindows::selectLinkPartner(ChannelId channel)
{
    const int number = getChannelNumber(channelIdType(channel), channelIdIndex(channel));
    if (number < 0 || number > 5)
        return;
    const int partner = AllData::LinkPartner[number];
    if (partner < 0 || partner > 5 || partner == number)
        return;
    const bool hasChannel = AllData::CopyList.contains(number);
    const bool hasPartner = AllData::CopyList.contains(partner);
    if (hasChannel != hasPartner)
        AllData::CopyList.append(hasChannel ? partner : number);
}
