/*
 * Shows the main output's record and passes on edits of its volume, mute, phase, balance and two
 * delays. loadChannel binds the strip and paints it whole; handleMessage repaints single controls
 * from the stored record when an op arrives. Volume and delay edits run through OutputStrip, which
 * is given the controls in the constructor, so setVolumeControls and addDelay must have run before
 * a volume or delay is shown. The remaining buttons just request a window.
 */
#include "SHOW/strips/mainputitem.h"
#include "ui_mainputitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/ops.h"

namespace {
constexpr quint8 kPhaseInverted = 2;
constexpr int kDelayLeft = 0;    // the value of op 43
constexpr int kDelayRight = 1;
constexpr int kBalanceCentre = 100;

// The main output's phase: 0°, 90° or 180°. Another non-zero code keeps
// the text it had and shows inverted.
struct PhaseText {
    int value;
    const char *text;
};
constexpr PhaseText kPhaseTexts[] = {
    {0, "0°"},
    {1, "90°"},
    {2, "180°"},
};
}

MainputItem::MainputItem(QWidget *parent)
    : OutputStrip(parent)
    , ui(new Ui::MainputItem)
{
    // The form's widgets exist from here on, and the slots are connected to them by name.
    ui->setupUi(this);
    setVolumeControls(ui->lineEdit_vol, ui->horizontalSlider_Vol);
    // addDelay gets no index: left is added before right, in line with kDelayLeft 0 and
    // kDelayRight 1, the numbers used in the later delay calls.
    addDelay(ui->lineEdit_DelayL, ui->horizontalSlider_Delay, DelayControl::Field::Left, tr("左延时:"));
    addDelay(ui->lineEdit_DelayR, ui->horizontalSlider_Delay_2, DelayControl::Field::Right, tr("右延时:"));
    ui->horizontalSlider_Balance->stopValue = kBalanceCentre;
    ui->toolButton_LHM->setStyleSheet(QLatin1String(AllData::OffStyle));
    ui->toolButton_bass->hide();
    setLevelBars(ui->widget_Level_L, ui->widget_Level_R);
}

MainputItem::~MainputItem()
{
    // Frees the struct of widget pointers; the widgets are destroyed as children of the strip.
    delete ui;
}

void MainputItem::loadChannel(quint8 type, quint8 index, ChannelData data)
{
    // showTitle reads the bound channel's id, so binding comes first.
    bindChannel(type, index);
    showTitle();
    showVolume(data.level);
    showMute(data.mute);
    showPhase(data.phase);
    showBalance(data.balance);
    showDelayLeft(data.delayLeft);
    showDelayRight(data.delayRight);
    showEq(data.eqOn);
    showComp(data.compOn);
    showBass(data.bassOn);
}

void MainputItem::handleMessage(const MessageCtl &msg)
{
    const ChannelData *r = ownRecord(msg);
    if (!r)
        return;
    switch (msg.op) {
    case Op::Bass: showBass(r->bassOn); break;
    case Op::Mute: showMute(r->mute); break;
    case Op::EqSwitch: showEq(r->eqOn); break;
    case Op::CompSwitch: showComp(r->compOn); break;
    case Op::Phase: showPhase(r->phase); break;
    case Op::Level: showVolume(r->level); break;
    case Op::Balance: showBalance(r->balance); break;
    case Op::Delay:
        // The message's value is used here just to choose the side: 0 repaints the left delay, any
        // other value the right one. The delay itself comes from the record.
        if (msg.value != kDelayLeft)
            showDelayRight(r->delayRight);
        else
            showDelayLeft(r->delayLeft);
        break;
    default: break;
    }
}

void MainputItem::showTitle()
{
    // Named by its type alone, without an index, unlike the input and aux strips that use
    // channelName().
    ui->label_name->setText(AllData::channelTypeName(channelIdType(channelId())));
}

void MainputItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void MainputItem::showPhase(int value)
{
    // Code 1 gives "90°" and 2 gives "180°", both with the inverted look. A code such as 5 matches
    // no row, so the old text stays while the look still changes.
    for (const PhaseText &phase : kPhaseTexts) {
        // The degree sign is not ASCII, so the literals have to be UTF-8 for this conversion.
        if (phase.value == value)
            ui->toolButton_phaser->setText(QString::fromUtf8(phase.text));
    }
    StripDisplay::showPhaseLook(ui->toolButton_phaser, value != 0);
}

void MainputItem::showBalance(int value)
{
    // setValue does not emit sliderMoved, so a shown balance is not sent out again.
    ui->horizontalSlider_Balance->setValue(value);
    ui->label_Balance->setText(tr("平衡：") + AllData::balanceText(value));
}

void MainputItem::showDelayLeft(int value)
{
    showDelayOf(kDelayLeft, value);
}

void MainputItem::showDelayRight(int value)
{
    showDelayOf(kDelayRight, value);
}

void MainputItem::showEq(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_peq, value);
}

void MainputItem::showComp(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_comp, value);
}

void MainputItem::showBass(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_bass, value);
}

void MainputItem::on_horizontalSlider_Vol_sliderMoved(int position)
{
    // Both volume slots pass AtOnce, where the strip in outputitem.cpp passes OnLoopBack. A drag
    // and a typed value are thus treated alike.
    moveVolume(position, ClampShown::AtOnce);
}

void MainputItem::on_lineEdit_vol_returnPressed()
{
    returnLimitedVolume(ClampShown::AtOnce);
}

void MainputItem::on_toolButton_mute_clicked()
{
    toggleSwitch(&ChannelData::mute, Op::Mute);
}

void MainputItem::on_toolButton_phaser_clicked()
{
    togglePhase(ui->toolButton_phaser, kPhaseInverted);
}

void MainputItem::on_horizontalSlider_Balance_sliderMoved(int position)
{
    storeValue(&ChannelData::balance, position, Op::Balance);
}

void MainputItem::on_horizontalSlider_Delay_sliderMoved(int position)
{
    moveDelay(kDelayLeft, position);
}

void MainputItem::on_horizontalSlider_Delay_2_sliderMoved(int position)
{
    // The slider with the suffix _2 is the right delay, as set in the constructor's addDelay call.
    moveDelay(kDelayRight, position);
}

void MainputItem::on_lineEdit_DelayL_returnPressed()
{
    returnDelay(kDelayLeft);
}

void MainputItem::on_lineEdit_DelayR_returnPressed()
{
    returnDelay(kDelayRight);
}

void MainputItem::on_toolButton_peq_clicked()
{
    openWindow(&MainputItem::sigPeqWind);
}

void MainputItem::on_toolButton_comp_clicked()
{
    openWindow(&MainputItem::sigCompWind);
}

void MainputItem::on_toolButton_bass_clicked()
{
    openWindow(&MainputItem::sigDynamicBassWind);
}

void MainputItem::on_toolButton_LHM_clicked()
{
    openWindow(&MainputItem::sigLHPassWind);
}
