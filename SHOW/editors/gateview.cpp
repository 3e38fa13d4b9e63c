/*
 * Edits the noise gate bytes of a channel record through the tables below, which DynamicsEditor
 * binds, loads and reports. What remains here is the millisecond text and the curve.
 */
#include "SHOW/editors/gateview.h"
#include "ui_gateview.h"

#include "share/commandset.h"
#include "share/ops.h"

#include <iterator>

namespace {
const ChannelTitleRule kTitle = {"GateView", "噪声门  ", "", false, "噪声门 线路1/2", true};

// Attack and hold are whole milliseconds.
QString msCount(int step)
{
    // No unit here: the label code appends it, so 25 shows as 25ms.
    return QString::number(step);
}

// Threshold alone is flagged to redraw the curve, being the one value that showCurve() passes on.
const DynamicsSlider kSliders[] = {
    {"startPassSlider", "startlabel", &ChannelData::gateAttack, &msCount, "ms", GateSub::Attack, false},
    {"releasePassSlider", "releaselabel", &ChannelData::gateRelease, &AllData::gateReleaseText, "ms",
     GateSub::Release, false},
    {"thresholdPassSlider", "thresholdlabel", &ChannelData::gateThreshold, &AllData::gateThresholdText, "dB",
     GateSub::Threshold, true},
    {"holdPassSlider", "holdlabel", &ChannelData::gateHold, &msCount, "ms", GateSub::Hold, false},
};

// The gate switch reports without a sub-command; the curve ignores it.
const DynamicsControls kControls = {
    ChannelTraits::Gate, "gateSwitchButton", &ChannelData::gateOn, Op::GateSwitch, -1, false,
    Op::GateParam, kSliders, int(std::size(kSliders)),
};
}

GateView::GateView(QWidget *parent)
    : DynamicsEditor(kTitle, kControls, parent)
    , ui(new Ui::GateView)
{
    ui->setupUi(this);
    // Must follow setupUi(), which creates the widgets named in the tables.
    bindControls();
}

GateView::~GateView()
{
    delete ui;
}

void GateView::showCurve()
{
    ui->gatewidget->setLiLeVal(record()->gateThreshold);
}
