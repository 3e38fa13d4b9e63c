/*
 * Connects the widgets of one console strip to the channel record that StripBase looks up. Slots
 * hand the user's action to the StripBase helpers, which change the record and emit a message
 * naming the control but not its new value. When such a message arrives, handleMessage therefore
 * reads the value from the record and redraws just the control concerned. loadChannel has to run
 * first: it binds the channel and draws every control, and before it the record is null.
 */
#include "SHOW/strips/stereoitem.h"
#include "ui_stereoitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/ops.h"

StereoItem::StereoItem(QWidget *parent)
    : StripBase(parent)
    , ui(new Ui::StereoItem)
{
    // The form creates the child widgets, so nothing below may touch ui's members before this
    // call.
    ui->setupUi(this);
    watch(ui->widget_send);
    setVolumeControls(ui->lineEdit, ui->horizontalSlider_Vol);
    ui->horizontalSlider_Pan->stopValue = 100;
    // The strip shows no cut-filter state: the button stays off.
    ui->toolButton_LHM->setStyleSheet(QLatin1String(AllData::OffStyle));
    setLevelBars(ui->widget_Level_L, ui->widget_Level_R);

    // The bars take the numbers 11 to 16 in list order. A send message for aux destination 2 thus
    // shows on bar 13, which is progressBar_A3, so the order here must match the destinations.
    sendBars().setBars(SendBars::FirstAuxBar, {ui->progressBar_A1, ui->progressBar_A2, ui->progressBar_A3,
                                               ui->progressBar_A4, ui->progressBar_A5, ui->progressBar_A6});
    sendBars().setBars(SendBars::OtgBar, {ui->progressBar_OTG});
}

StereoItem::~StereoItem()
{
    // Frees the struct of pointers only; the widgets are children of the strip and go with it.
    delete ui;
}

void StereoItem::loadChannel(quint8 type, quint8 index, ChannelData data)
{
    // Binding comes first because showTitle and record() work from the bound channel, not from the
    // arguments.
    bindChannel(type, index);
    showTitle();
    showVolume(data.level);
    showMute(data.mute);
    showPhase(data.phase);
    showPan(data.pan);
    showGain(data.gain);
    showEq(data.eqOn);
    showComp(data.compOn);
    showGate(data.gateOn);
    // The sends are read from the table's record rather than from data, and are left as they are
    // when the channel has no record.
    if (const ChannelData *r = record())
        sendBars().showRecord(*r);
    showRoute(0, data.toMainLeft);
    showRoute(1, data.toMainRight);
}

void StereoItem::handleMessage(const MessageCtl &msg)
{
    const ChannelData *r = ownRecord(msg);
    // handleSendOp also returns true for a send op it ignores, such as one with a destination out
    // of range, so those never reach the switch.
    if (!r || sendBars().handleSendOp(msg, *r))
        return;
    switch (msg.op) {
    case Op::Mute: showMute(r->mute); break;
    case Op::Gain: showGain(r->gain); break;
    case Op::EqSwitch: showEq(r->eqOn); break;
    case Op::GateSwitch: showGate(r->gateOn); break;
    case Op::CompSwitch: showComp(r->compOn); break;
    case Op::Phase: showPhase(r->phase); break;
    case Op::Pan: showPan(r->pan); break;
    case Op::ToMain:
        showRoute(0, r->toMainLeft);
        showRoute(1, r->toMainRight);
        break;
    case Op::Level: showVolume(r->level); break;
    // These two ops redraw the whole strip from the record instead of one control.
    case Op::LinkTable:
    case Op::CopyDone: loadChannel(msg.type, msg.index, *r); break;
    default: break;
    }
}

bool StereoItem::eventFilter(QObject *watched, QEvent *event)
{
    switch (filterWatched(watched, event)) {
    case Watch::Swallow:
        return true;
    case Watch::Click:
        // A click on the volume edit is reported as a click too, but it opens no window and goes
        // on to the base class.
        if (watched == ui->widget_send)
            openWindow(&StereoItem::sigSendWind);
        break;
    case Watch::Pass:
        break;
    }
    return StripBase::eventFilter(watched, event);
}

void StereoItem::showTitle()
{
    ui->label_name->setText(AllData::channelTypeName(channelIdType(channelId())));
}

void StereoItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void StereoItem::showPhase(int value)
{
    // The button shows as on for exactly SwitchOn, so the slot below must give togglePhase that
    // same value to store.
    StripDisplay::showPhase(ui->toolButton_phaser, value == StripDisplay::SwitchOn);
}

void StereoItem::showGain(int value)
{
    StripDisplay::showGain(ui->horizontalSlider_GAIN, ui->label_GAIN, value);
}

void StereoItem::showPan(int value)
{
    StripDisplay::showPan(ui->horizontalSlider_Pan, ui->label_PAN, value);
}

void StereoItem::showEq(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_peq, value);
}

void StereoItem::showComp(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_comp, value);
}

void StereoItem::showGate(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_gate, value);
}

void StereoItem::showRoute(int which, int value)
{
    // 0 is the left button; any other number is the right one.
    StripDisplay::showRoute(which == 0 ? ui->toolButton_ToL : ui->toolButton_ToR, value);
}

void StereoItem::on_horizontalSlider_Vol_sliderMoved(int value)
{
    storeValue(&ChannelData::level, value, Op::Level);
}

void StereoItem::on_horizontalSlider_GAIN_sliderMoved(int value)
{
    storeValue(&ChannelData::gain, value, Op::Gain);
}

void StereoItem::on_horizontalSlider_Pan_sliderMoved(int value)
{
    storeValue(&ChannelData::pan, value, Op::Pan);
}

void StereoItem::on_toolButton_mute_clicked()
{
    toggleSwitch(&ChannelData::mute, Op::Mute);
}

void StereoItem::on_toolButton_phaser_clicked()
{
    togglePhase(ui->toolButton_phaser, StripDisplay::SwitchOn);
}

void StereoItem::on_toolButton_ToL_clicked()
{
    toggleRoute(&ChannelData::toMainLeft);
}

void StereoItem::on_toolButton_ToR_clicked()
{
    toggleRoute(&ChannelData::toMainRight);
}

void StereoItem::on_toolButton_peq_clicked()
{
    openWindow(&StereoItem::sigPeqWind);
}

void StereoItem::on_toolButton_comp_clicked()
{
    openWindow(&StereoItem::sigCompWind);
}

void StereoItem::on_toolButton_gate_clicked()
{
    openWindow(&StereoItem::sigGateWind);
}

void StereoItem::on_toolButton_LHM_clicked()
{
    openWindow(&StereoItem::sigLHPassWind);
}

void StereoItem::on_lineEdit_returnPressed()
{
    returnVolume(FocusOrder::SendFirst);
}
