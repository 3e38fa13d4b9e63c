/*
 * Draws a channel strip and turns its controls into record changes or requests for an editor
 * window. loadChannel binds the channel and paints the strip from the data handed in; after that,
 * handleMessage repaints single parts from the stored record when a message for this channel
 * arrives. The slots for level, pan and mute only name a ChannelData member and an op, and leave
 * the work to StripBase helpers.
 */
#include "SHOW/strips/digitalitem.h"
#include "ui_digitalitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/ops.h"

DigitalItem::DigitalItem(QWidget *parent)
    : StripBase(parent)
    , ui(new Ui::DigitalItem)
{
    ui->setupUi(this);
    // The send area has no clicked slot here; its clicks are picked up in eventFilter.
    watch(ui->widget_send);
    setVolumeControls(ui->lineEdit, ui->horizontalSlider_Vol);
    ui->horizontalSlider_Pan->stopValue = 100;
    // The strip shows no cut-filter state: the button stays off.
    ui->toolButton_LHM->setStyleSheet(QLatin1String(AllData::OffStyle));
    setLevelBars(ui->widget_Level_L, ui->widget_Level_R);

    // The list runs in aux order from FirstAuxBar on; swapping two entries would show one send's
    // level on the other's bar.
    sendBars().setBars(SendBars::FirstAuxBar, {ui->progressBar_A1, ui->progressBar_A2, ui->progressBar_A3,
                                               ui->progressBar_A4, ui->progressBar_A5, ui->progressBar_A6});
    sendBars().setBars(SendBars::OtgBar, {ui->progressBar_OTG});
}

DigitalItem::~DigitalItem()
{
    delete ui;
}

void DigitalItem::loadChannel(quint8 type, quint8 index, ChannelData data)
{
    // Binding comes first, as the title and record() below depend on the bound channel.
    bindChannel(type, index);
    showTitle();
    showVolume(data.level);
    showMute(data.mute);
    showPhase(data.phase);
    showPan(data.pan);
    showEq(data.eqOn);
    showComp(data.compOn);
    // The send bars are drawn from the stored record and not from data; without a record they stay
    // as they were.
    if (const ChannelData *r = record())
        sendBars().showRecord(*r);
    showRoute(0, data.toMainLeft);
    showRoute(1, data.toMainRight);
}

void DigitalItem::handleMessage(const MessageCtl &msg)
{
    const ChannelData *r = ownRecord(msg);
    // handleSendOp gets the message first, and a true result ends the handling, so the switch
    // below sees only what it did not take.
    if (!r || sendBars().handleSendOp(msg, *r))
        return;
    switch (msg.op) {
    case Op::Mute: showMute(r->mute); break;
    case Op::EqSwitch: showEq(r->eqOn); break;
    case Op::CompSwitch: showComp(r->compOn); break;
    case Op::Phase: showPhase(r->phase); break;
    case Op::Pan: showPan(r->pan); break;
    // The side is not looked up in the message, so left and right are both redrawn.
    case Op::ToMain:
        showRoute(0, r->toMainLeft);
        showRoute(1, r->toMainRight);
        break;
    case Op::Level: showVolume(r->level); break;
    default: break;
    }
}

bool DigitalItem::eventFilter(QObject *watched, QEvent *event)
{
    // Only Swallow stops the event here. A click on the send area opens its window and still goes
    // on to the base class.
    switch (filterWatched(watched, event)) {
    case Watch::Swallow:
        return true;
    case Watch::Click:
        if (watched == ui->widget_send)
            openWindow(&DigitalItem::sigSendWind);
        break;
    case Watch::Pass:
        break;
    }
    return StripBase::eventFilter(watched, event);
}

// Another type than a digital input is numbered from 1 on this strip, the
// inputs too.
void DigitalItem::showTitle()
{
    const quint8 type = channelIdType(channelId());
    const quint8 index = channelIdIndex(channelId());
    // Index 2 of such a type reads as the type's name followed by 3.
    ui->label_name->setText(type == DIG ? channelName() : AllData::channelTypeName(type) + QString::number(index + 1));
}

void DigitalItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void DigitalItem::showPhase(int value)
{
    // Only the exact value SwitchOn is drawn as on; another non-zero value would be drawn as off.
    StripDisplay::showPhase(ui->toolButton_phaser, value == StripDisplay::SwitchOn);
}

void DigitalItem::showPan(int value)
{
    StripDisplay::showPan(ui->horizontalSlider_Pan, ui->label_PAN, value);
}

void DigitalItem::showEq(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_peq, value);
}

void DigitalItem::showComp(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_comp, value);
}

void DigitalItem::showRoute(int which, int value)
{
    // 0 means the left route; another value means the right one.
    StripDisplay::showRoute(which == 0 ? ui->toolButton_ToL : ui->toolButton_ToR, value);
}

void DigitalItem::on_horizontalSlider_Pan_sliderMoved(int value)
{
    // sliderMoved comes from dragging, so a position set by showPan is not stored back as the
    // user's.
    storeValue(&ChannelData::pan, value, Op::Pan);
}

void DigitalItem::on_horizontalSlider_Vol_sliderMoved(int value)
{
    storeValue(&ChannelData::level, value, Op::Level);
}

void DigitalItem::on_toolButton_mute_clicked()
{
    toggleSwitch(&ChannelData::mute, Op::Mute);
}

void DigitalItem::on_toolButton_phaser_clicked()
{
    // The value passed for "on" has to match the one showPhase compares with, or a switched phase
    // would be drawn as off.
    togglePhase(ui->toolButton_phaser, StripDisplay::SwitchOn);
}

void DigitalItem::on_toolButton_comp_clicked()
{
    // Opens the editor and switches nothing: the button's colour follows compOn, when the strip
    // loads and on Op::CompSwitch. The equalizer button below works the same way with eqOn.
    openWindow(&DigitalItem::sigCompWind);
}

void DigitalItem::on_toolButton_peq_clicked()
{
    openWindow(&DigitalItem::sigPeqWind);
}

void DigitalItem::on_toolButton_ToL_clicked()
{
    toggleRoute(&ChannelData::toMainLeft);
}

void DigitalItem::on_toolButton_ToR_clicked()
{
    toggleRoute(&ChannelData::toMainRight);
}

void DigitalItem::on_toolButton_LHM_clicked()
{
    openWindow(&DigitalItem::sigLHPassWind);
}

void DigitalItem::on_lineEdit_returnPressed()
{
    // The loop-back of the change has the last word on the edit's text.
    returnVolume(FocusOrder::ClearFirst);
}
