#include "SHOW/editors/lhpassview.h"
#include "ui_lhpassview.h"

namespace {
const ChannelTitleRule kTitle = {"LHPassView", "均衡器高低通  ", "", true, "均衡器高低通 线路1/2", false};
}

LHPassView::LHPassView(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::LHPassView)
{
    ui->setupUi(this);
}

LHPassView::~LHPassView()
{
    delete ui;
}

void LHPassView::setChannel(ChannelId channel, int pointCount)
{
    if (!accepts(channel))
        return;
    m_pointCount = pointCount;
    showChannel(channel);
}
