/*
 * Styles the list's own vertical bar and couples it to an optional bar elsewhere. Range and page
 * step flow from the own bar to the external one, and the value flows back only while the external
 * slider is held.
 */
#include "widgets/dlistview.h"

#include <QScrollBar>

namespace {
// Has rules for vertical bars only, as the horizontal one is never shown.
const char *const kBarStyle =
    "QScrollBar:vertical{width:14px;background:rgba(68,68,68,0%);margin:0px 0px 0px 0px;"
    "padding-top:14px;padding-bottom:14px;}"
    "QScrollBar::handle:vertical{width:10px;background:rgba(0,0,0,25%);margin:0px 2px;"
    "border-radius:4px;min-height:20;}"
    "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{border:2px solid rgba(255,255,255,0);"
    "background-color:rgba(255,255,255,0);}"
    "QScrollBar::add-line:vertical:hover,QScrollBar::sub-line:vertical:hover{"
    "border:1px solid rgba(255,255,255,0);}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,0%);"
    "border-radius:5px;}"
    "QScrollBar::handle:vertical:pressed{background:rgba(0,0,0,50%);}"
    "QScrollBar::up-arrow:vertical{border-image:url(:/new/prefix1/image/up.png);"
    "subcontrol-position:top;}"
    "QScrollBar::down-arrow:vertical{border-image:url(:/new/prefix1/image/down.png);"
    "subcontrol-position:bottom;}";
}

DListView::DListView(QWidget *parent)
    : QListView(parent)
    , ownBar(verticalScrollBar())
{
    ownBar->setStyleSheet(QLatin1String(kBarStyle));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DListView::setExternalBar(QScrollBar *bar)
{
    // Otherwise the former bar would go on calling this view. The view does not own the bar and
    // keeps a plain pointer, so pass null before the bar is destroyed.
    if (externalBar)
        disconnect(externalBar, nullptr, this, nullptr);
    externalBar = bar;
    if (!bar)
        return;
    // This connection outlives a change of bar; the unique flag keeps a second call from doubling
    // it.
    connect(ownBar, &QScrollBar::rangeChanged, this, &DListView::rangeChanged, Qt::UniqueConnection);
    connect(bar, &QScrollBar::valueChanged, this, &DListView::ScrollBarValueChanged);
    // The signal tells of later changes only, so the present range is copied here.
    rangeChanged(ownBar->minimum(), ownBar->maximum());
}

void DListView::rangeChanged(int min, int max)
{
    if (!externalBar)
        return;
    externalBar->setRange(min, max);
    externalBar->setPageStep(ownBar->pageStep());
    // A maximum of 0 means that the list fits and has nothing to scroll.
    externalBar->setVisible(max > 0);
}

void DListView::ScrollBarValueChanged(int num)
{
    // setRange() can also change the value by clamping it; that must not scroll the view.
    if (externalBar && externalBar->isSliderDown())
        ownBar->setValue(num);
}
