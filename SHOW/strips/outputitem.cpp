/*
 * Shows an output channel's record and passes on edits of its volume, mute, phase, routes and
 * single delay. loadChannel binds the strip and paints it; handleMessage repaints what an op
 * concerns from the stored record, or loads everything again after a copy. Volume and delay edits
 * go through OutputStrip, which learns the controls in the constructor. The equaliser, compressor,
 * bass, cut and copy buttons just request a window.
 */
#include "SHOW/strips/outputitem.h"
#include "ui_outputitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/logging.h"
#include "share/ops.h"

namespace {
// Given to togglePhase as the inverted code; showPhase treats any non-zero code as inverted.
constexpr quint8 kPhaseInverted = 2;
// The only delay on this strip has index 0 and lives in the record's delayLeft.
constexpr int kDelay = 0;
}

OutputItem::OutputItem(QWidget *parent)
    : OutputStrip(parent)
    , ui(new Ui::OutputItem)
{
    // Comes first because every later line uses the widgets it creates.
    ui->setupUi(this);
    ui->frame_LR->hide();
    setVolumeControls(ui->lineEdit_vol, ui->horizontalSlider_Vol);
    addDelay(ui->lineEdit_Delay, ui->horizontalSlider_Delay, DelayControl::Field::Left, tr("延时:"));
    ui->toolButton_LHM->setStyleSheet(QLatin1String(AllData::OffStyle));
    ui->toolButton_bass->hide();
    // The level report carries one value per aux output: the right bar is
    // set up but never shown or fed.
    setLevelBars(ui->widget_Level_L);
    // Set up apart from setLevelBars, which gets the left bar alone.
    setUpLevelBar(ui->widget_Level_R);
    ui->widget_Level_R->hide();
}

OutputItem::~OutputItem()
{
    delete ui;
}

void OutputItem::loadChannel(quint8 type, quint8 index, ChannelData data)
{
    // The title comes from the bound channel, so this must run before showTitle.
    bindChannel(type, index);
    showTitle();
    showVolume(data.level);
    showMute(data.mute);
    showPhase(data.phase);
    showDelay(data.delayLeft);
    showEq(data.eqOn);
    showComp(data.compOn);
    showBass(data.bassOn);
    showRoute(0, data.toMainLeft);
    showRoute(1, data.toMainRight);
}

void OutputItem::handleMessage(const MessageCtl &msg)
{
    // Logged before the ownership test, so messages for other channels appear too; comparing the
    // two ids tells whether a message was for this strip.
    qCDebug(lcWindows) << "测试输出值" << channelId() << makeChannelId(msg.type, msg.index) << msg.op;
    const ChannelData *r = ownRecord(msg);
    if (!r)
        return;
    switch (msg.op) {
    case Op::Bass: showBass(r->bassOn); break;
    case Op::Mute: showMute(r->mute); break;
    case Op::EqSwitch: showEq(r->eqOn); break;
    case Op::CompSwitch: showComp(r->compOn); break;
    case Op::Phase: showPhase(r->phase); break;
    case Op::ToMain:
        showRoute(0, r->toMainLeft);
        showRoute(1, r->toMainRight);
        break;
    case Op::Level: showVolume(r->level); break;
    case Op::Delay: showDelay(r->delayLeft); break;
    // A copy can change any number of fields, so the whole strip is painted again. loadChannel
    // receives its own copy of the record.
    case Op::CopyDone: loadChannel(msg.type, msg.index, *r); break;
    default: break;
    }
}

void OutputItem::showTitle()
{
    ui->label_name->setText(channelName());
}

void OutputItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void OutputItem::showPhase(int value)
{
    StripDisplay::showPhase(ui->toolButton_phaser, value != 0);
}

void OutputItem::showDelay(int value)
{
    showDelayOf(kDelay, value);
}

void OutputItem::showEq(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_peq, value);
}

void OutputItem::showComp(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_comp, value);
}

void OutputItem::showBass(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_bass, value);
}

void OutputItem::showRoute(int which, int value)
{
    // 0 is left and 1 is right; another number changes neither button.
    if (which == 0)
        StripDisplay::showRoute(ui->toolButton_ToL, value);
    else if (which == 1)
        StripDisplay::showRoute(ui->toolButton_ToR, value);
}

void OutputItem::on_horizontalSlider_Vol_sliderMoved(int position)
{
    // Passes OnLoopBack for drags, as the slot for typed volumes does, where the main output's
    // strip passes AtOnce.
    moveVolume(position, ClampShown::OnLoopBack);
}

void OutputItem::on_lineEdit_vol_returnPressed()
{
    returnLimitedVolume(ClampShown::OnLoopBack);
}

void OutputItem::on_toolButton_mute_clicked()
{
    toggleSwitch(&ChannelData::mute, Op::Mute);
}

void OutputItem::on_toolButton_phaser_clicked()
{
    togglePhase(ui->toolButton_phaser, kPhaseInverted);
}

void OutputItem::on_toolButton_ToL_clicked()
{
    // Toggles the left route alone; the matching message repaints both buttons.
    toggleRoute(&ChannelData::toMainLeft);
}

void OutputItem::on_toolButton_ToR_clicked()
{
    toggleRoute(&ChannelData::toMainRight);
}

void OutputItem::on_horizontalSlider_Delay_sliderMoved(int position)
{
    // Runs for user drags and not for setValue, so showing a delay does not send it again.
    moveDelay(kDelay, position);
}

void OutputItem::on_lineEdit_Delay_returnPressed()
{
    returnDelay(kDelay);
}

void OutputItem::on_toolButton_peq_clicked()
{
    openWindow(&OutputItem::sigPeqWind);
}

void OutputItem::on_toolButton_comp_clicked()
{
    openWindow(&OutputItem::sigCompWind);
}

void OutputItem::on_toolButton_bass_clicked()
{
    openWindow(&OutputItem::sigDynamicBassWind);
}

void OutputItem::on_toolButton_LHM_clicked()
{
    openWindow(&OutputItem::sigLHPassWind);
}

void OutputItem::on_toolButton_copy_clicked()
{
    openWindow(&OutputItem::sigCopyOutWind);
}
