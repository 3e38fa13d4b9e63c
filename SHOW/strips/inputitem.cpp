/*
 * Paints an input channel's record on its strip and passes the user's edits on. loadChannel binds
 * the strip and paints every control; handleMessage then repaints the control a message's op
 * concerns, reading the stored record and not the message's value. Sliders, mute, phase, phantom
 * and route buttons hand a change to the base class, while the gate, compressor, equaliser, cut,
 * bass and copy buttons just ask for a window through a signal. Their colours therefore change
 * when the record is shown again, not on the click.
 */
#include "SHOW/strips/inputitem.h"
#include "ui_inputitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/ops.h"

namespace {
// The code togglePhase is given for the inverted state. showPhase is wider and shows any non-zero
// code as inverted.
constexpr quint8 kPhaseInverted = 2;
// The inputs are numbered from 3 on screen.
}

InputItem::InputItem(QWidget *parent)
    : StripBase(parent)
    , ui(new Ui::InputItem)
{
    // Creates the widgets, so nothing below may move above it, and connects the slots to them by
    // name.
    ui->setupUi(this);
    watch(ui->widget_send);
    setVolumeControls(ui->lineEdit, ui->horizontalSlider_Vol);
    ui->horizontalSlider_Pan->stopValue = 100;
    // Starts the cut button as off; loadChannel replaces this with the record's state.
    StripDisplay::showGreenSwitch(ui->toolButton_LHM, 0);
    setLevelBars(ui->widget_Level);

    sendBars().setBars(SendBars::FirstFxBar, {ui->progressBar_F1, ui->progressBar_F2});
    sendBars().setBars(SendBars::FirstAuxBar, {ui->progressBar_A1, ui->progressBar_A2, ui->progressBar_A3,
                                               ui->progressBar_A4, ui->progressBar_A5, ui->progressBar_A6});
    sendBars().setBars(SendBars::OtgBar, {ui->progressBar_OTG});
}

InputItem::~InputItem()
{
    // The widgets themselves belong to the strip as its children; this frees the struct that
    // points to them.
    delete ui;
}

void InputItem::loadChannel(quint8 type, quint8 index, ChannelData data)
{
    // Has to precede showTitle and record(), which both depend on the bound channel.
    bindChannel(type, index);
    showTitle();
    showVolume(data.level);
    showMute(data.mute);
    showPhase(data.phase);
    showPhantom(data.phantom);
    showPan(data.pan);
    showFeedback(data.feedback);
    showGain(data.gain);
    showEq(data.eqOn);
    showComp(data.compOn);
    showGate(data.gateOn);
    // One button stands for two filters and lights when either has a type: low cut 0 with high cut
    // 3 shows on, and only 0 with 0 shows off.
    showCut(data.lowCutType != 0 || data.highCutType != 0);
    // The button is hidden on each load, yet its state is still kept up by showBass.
    ui->toolButton_bass->hide();
    showBass(data.bassOn);
    // The controls are painted from the data copy, but the send bars need the stored record and
    // are skipped when there is none.
    if (const ChannelData *r = record())
        sendBars().showRecord(*r);
    showRoute(0, data.toMainLeft);
    showRoute(1, data.toMainRight);
}

void InputItem::handleMessage(const MessageCtl &msg)
{
    const ChannelData *r = ownRecord(msg);
    // Send ops are handled by the bars and end here, so the switch sees just the rest.
    if (!r || sendBars().handleSendOp(msg, *r))
        return;
    switch (msg.op) {
    case Op::Bass: showBass(r->bassOn); break;
    case Op::Mute: showMute(r->mute); break;
    case Op::Gain: showGain(r->gain); break;
    case Op::EqSwitch: showEq(r->eqOn); break;
    case Op::GateSwitch: showGate(r->gateOn); break;
    case Op::CompSwitch: showComp(r->compOn); break;
    // Either op must look at both types: when the low cut goes to 0 while the high cut is still
    // set, the button has to stay lit.
    case Op::LowCutType:
    case Op::HighCutType: showCut(r->lowCutType != 0 || r->highCutType != 0); break;
    case Op::Phase: showPhase(r->phase); break;
    case Op::Pan: showPan(r->pan); break;
    case Op::Phantom: showPhantom(r->phantom); break;
    // The op covers both sides, so both route buttons are repainted.
    case Op::ToMain:
        showRoute(0, r->toMainLeft);
        showRoute(1, r->toMainRight);
        break;
    case Op::Feedback: showFeedback(r->feedback); break;
    case Op::Level: showVolume(r->level); break;
    // A link or a copy can alter many fields at once, so the strip is loaded afresh. The record is
    // passed by value, so loadChannel works on its own copy.
    case Op::LinkTable:
    case Op::CopyDone: loadChannel(msg.type, msg.index, *r); break;
    default: break;
    }
}

bool InputItem::eventFilter(QObject *watched, QEvent *event)
{
    // Swallow stops the event here; the other two results let it continue to the base filter, also
    // after a window was requested.
    switch (filterWatched(watched, event)) {
    case Watch::Swallow:
        return true;
    case Watch::Click:
        if (watched == ui->widget_send)
            openWindow(&InputItem::sigSendWind);
        break;
    case Watch::Pass:
        break;
    }
    return StripBase::eventFilter(watched, event);
}

void InputItem::showTitle()
{
    ui->label_name->setText(channelName());
}

void InputItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void InputItem::showPhase(int value)
{
    StripDisplay::showPhase(ui->toolButton_phaser, value != 0);
}

void InputItem::showPhantom(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_48V, value);
}

void InputItem::showGain(int value)
{
    StripDisplay::showGain(ui->horizontalSlider_GAIN, ui->label_GAIN, value);
}

void InputItem::showFeedback(int value)
{
    StripDisplay::showFeedback(ui->horizontalSlider_MF, ui->label_MF, value);
}

void InputItem::showPan(int value)
{
    StripDisplay::showPan(ui->horizontalSlider_Pan, ui->label_PAN, value);
}

void InputItem::showEq(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_peq, value);
}

void InputItem::showComp(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_comp, value);
}

void InputItem::showGate(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_gate, value);
}

void InputItem::showCut(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_LHM, value);
}

void InputItem::showBass(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_bass, value);
}

void InputItem::showRoute(int which, int value)
{
    // 0 is the left button and any other number the right one.
    StripDisplay::showRoute(which == 0 ? ui->toolButton_ToL : ui->toolButton_ToR, value);
}

void InputItem::on_toolButton_bass_clicked()
{
    openWindow(&InputItem::sigDynamicBassWind);
}

void InputItem::on_horizontalSlider_Pan_sliderMoved(int value)
{
    // Reached by user drags, since setValue does not emit sliderMoved; showing a received pan
    // therefore sends nothing back.
    storeValue(&ChannelData::pan, value, Op::Pan);
}

void InputItem::on_horizontalSlider_MF_sliderMoved(int value)
{
    storeValue(&ChannelData::feedback, value, Op::Feedback);
}

void InputItem::on_horizontalSlider_Vol_sliderMoved(int value)
{
    storeValue(&ChannelData::level, value, Op::Level);
}

void InputItem::on_toolButton_mute_clicked()
{
    toggleSwitch(&ChannelData::mute, Op::Mute);
}

void InputItem::on_toolButton_phaser_clicked()
{
    togglePhase(ui->toolButton_phaser, kPhaseInverted);
}

bool InputItem::confirmPhantomOn()
{
    // The class name is needed: the member without arguments hides the base one, so an unqualified
    // call with the button would not compile.
    return StripBase::confirmPhantomOn(ui->toolButton_48V);
}

void InputItem::on_toolButton_48V_clicked()
{
    togglePhantom(ui->toolButton_48V);
}

void InputItem::on_toolButton_gate_clicked()
{
    openWindow(&InputItem::sigGateWind);
}

void InputItem::on_toolButton_comp_clicked()
{
    openWindow(&InputItem::sigCompWind);
}

void InputItem::on_toolButton_peq_clicked()
{
    openWindow(&InputItem::sigPeqWind);
}

void InputItem::on_toolButton_ToL_clicked()
{
    // The member pointer selects the side, so the left and right routes toggle independently.
    toggleRoute(&ChannelData::toMainLeft);
}

void InputItem::on_toolButton_ToR_clicked()
{
    toggleRoute(&ChannelData::toMainRight);
}

void InputItem::on_horizontalSlider_GAIN_sliderMoved(int value)
{
    storeValue(&ChannelData::gain, value, Op::Gain);
}

void InputItem::on_toolButton_Copy_clicked()
{
    openWindow(&InputItem::sigCopyWind);
}

void InputItem::on_toolButton_LHM_clicked()
{
    openWindow(&InputItem::sigLHPassWind);
}

void InputItem::on_lineEdit_returnPressed()
{
    returnVolume(FocusOrder::SendFirst);
}
