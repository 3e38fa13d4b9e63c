#include "SHOW/editors/peqview.h"
#include "ui_peqview.h"

namespace {
const ChannelTitleRule kTitle = {"PeqView", "均衡器  ", "", true, "均衡器 立体", false};
}

PeqView::PeqView(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::PeqView)
{
    ui->setupUi(this);
}

PeqView::~PeqView()
{
    delete ui;
}

void PeqView::setChannel(ChannelId channel, int bandCount)
{
    if (!accepts(channel))
        return;
    m_bandCount = bandCount;
    showChannel(channel);
}
