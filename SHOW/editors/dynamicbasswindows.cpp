/*
 * Supplies the tables with which DynamicsEditor edits a channel's dynamic bass; there is no curve,
 * so no row asks for a redraw.
 */
#include "SHOW/editors/dynamicbasswindows.h"
#include "ui_dynamicbasswindows.h"

#include "share/commandset.h"
#include "share/ops.h"

#include <iterator>

namespace {
const ChannelTitleRule kTitle = {"DynamicBassWindows", "动态低音  ", "", false, nullptr, true};

const DynamicsSlider kSliders[] = {
    {"slider_TH", "thresholdlabel", &ChannelData::bassThreshold, &AllData::thresholdText, "dB", BassSub::Threshold,
     false},
    {"slider_Rate", "ratiolabel", &ChannelData::bassRate, &AllData::ratioText, "：1", BassSub::Rate, false},
};

// Switch and sliders share one operation, and the message value tells them apart.
const DynamicsControls kControls = {
    ChannelTraits::Bass, "bassSwitchButton", &ChannelData::bassOn, Op::Bass, DynamicsSub::Switch, false,
    Op::Bass, kSliders, int(std::size(kSliders)),
};
}

DynamicBassWindows::DynamicBassWindows(QWidget *parent)
    : DynamicsEditor(kTitle, kControls, parent)
    , ui(new Ui::DynamicBassWindows)
{
    ui->setupUi(this);
    // The table's object names can be found only after setupUi() has created the widgets.
    bindControls();
}

DynamicBassWindows::~DynamicBassWindows()
{
    delete ui;
}
