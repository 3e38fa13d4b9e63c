/*
 * Shows an effect return's record on a strip and turns the user's actions into record changes or
 * requests to open a window. loadChannel binds the strip to a channel and paints everything; after
 * that handleMessage repaints what a message's op concerns, taking the values from the stored
 * record. Edits go the other way, through base-class calls that get a record field or value and an
 * op. The five effect blocks are known by a page number, 0 to 4, that indexes kBlockInfo and
 * m_blocks and is the id in the button group, so all three must keep the same order.
 */
#include "SHOW/strips/effectitem.h"
#include "ui_effectitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/ops.h"

#include <QButtonGroup>

#include <cstddef>

namespace {
// The send bar that shows the routing to the main output.
constexpr int kToMainBar = ChannelTraits::of(MAIN)->base;
// Block switches go out as op 31 with the block's sub-command, page + 3.
constexpr int kFirstBlockCommand = 3;
// The editor page of the mode button.
constexpr int kPresetPage = -1;

// A text's place in its table is the Mode value that selects it, so reordering a table mislabels
// the variants. QT_TRANSLATE_NOOP just marks the text for extraction; the lookup happens in
// showBlockNames through tr(), whose context must match the "EffectItem" given here.
constexpr const char *kWahVariants[] = {
    QT_TRANSLATE_NOOP("EffectItem", "哇音灵敏度1"),
    QT_TRANSLATE_NOOP("EffectItem", "哇音灵敏度2"),
    QT_TRANSLATE_NOOP("EffectItem", "低频振荡器1"),
    QT_TRANSLATE_NOOP("EffectItem", "低频振荡器2"),
};
constexpr const char *kPitchVariants[] = {
    QT_TRANSLATE_NOOP("EffectItem", "Light Detune"),
    QT_TRANSLATE_NOOP("EffectItem", "Medium Detune"),
    QT_TRANSLATE_NOOP("EffectItem", "Deep Detune"),
    QT_TRANSLATE_NOOP("EffectItem", "Octaver"),
    QT_TRANSLATE_NOOP("EffectItem", "反馈抑制器"),
};
constexpr const char *kReverbVariants[] = {
    QT_TRANSLATE_NOOP("EffectItem", "小厅堂"),
    QT_TRANSLATE_NOOP("EffectItem", "大厅堂"),
    QT_TRANSLATE_NOOP("EffectItem", "小房间"),
    QT_TRANSLATE_NOOP("EffectItem", "大房间"),
    QT_TRANSLATE_NOOP("EffectItem", "板式混响"),
    QT_TRANSLATE_NOOP("EffectItem", "弹簧混响"),
    QT_TRANSLATE_NOOP("EffectItem", "乒乓延时"),
    QT_TRANSLATE_NOOP("EffectItem", "节拍延时"),
    QT_TRANSLATE_NOOP("EffectItem", "延时+混响"),
    QT_TRANSLATE_NOOP("EffectItem", "双延时+混响"),
    QT_TRANSLATE_NOOP("EffectItem", "长延时"),
    QT_TRANSLATE_NOOP("EffectItem", "短延时"),
};
constexpr const char *kModulationVariants[] = {
    QT_TRANSLATE_NOOP("EffectItem", "合唱"),
    QT_TRANSLATE_NOOP("EffectItem", "镶边效果"),
    QT_TRANSLATE_NOOP("EffectItem", "声相效果"),
    QT_TRANSLATE_NOOP("EffectItem", "相移效果"),
    QT_TRANSLATE_NOOP("EffectItem", "正弦合唱"),
    QT_TRANSLATE_NOOP("EffectItem", "震音效果"),
    QT_TRANSLATE_NOOP("EffectItem", "步进移相器"),
    QT_TRANSLATE_NOOP("EffectItem", "颤音效果"),
};

// One effect block, by page: where its on/off byte lies in the effect
// parameters (the first byte of its group), which Mode element picks its
// variant (-1: none, the variant label repeats the title) and its texts.
struct BlockInfo {
    std::size_t switchOffset;
    int variantMode;
    const char *title;
    const char *const *variants;
    int variantCount;
};

// N is deduced from the table, so the count follows when texts are added: kWahVariants gives 4 and
// kPitchVariants 5.
template <std::size_t N>
constexpr BlockInfo block(std::size_t switchOffset, int variantMode, const char *title,
                          const char *const (&variants)[N])
{
    return {switchOffset, variantMode, title, variants, static_cast<int>(N)};
}

// The order is the page order. The distortion entry is written out by hand because block() needs a
// table to deduce its count from. For the others the Mode index equals the page.
constexpr BlockInfo kBlockInfo[] = {
    block(offsetof(FxParamData, wah), 0, QT_TRANSLATE_NOOP("EffectItem", "哇哇声"), kWahVariants),
    {offsetof(FxParamData, distortion), -1, QT_TRANSLATE_NOOP("EffectItem", "失真效果"), nullptr, 0},
    block(offsetof(FxParamData, pitch), 2, QT_TRANSLATE_NOOP("EffectItem", "变调效果"), kPitchVariants),
    block(offsetof(FxParamData, reverb), 3, QT_TRANSLATE_NOOP("EffectItem", "混响/回声"), kReverbVariants),
    block(offsetof(FxParamData, modulation), 4, QT_TRANSLATE_NOOP("EffectItem", "调制效果"), kModulationVariants),
};

// The blocks whose names follow an effect parameter or variant change.
constexpr int kNamedBlocks[] = {3, 4};
// The block that stays on screen.
constexpr int kShownBlock = 3;

// Adds the block's offset to the start of FxParam and returns that byte by reference, so a caller
// can change the record through it. The block is not checked here: callers must pass 0 to 4.
quint8 &switchByte(ChannelData &record, int block)
{
    return reinterpret_cast<quint8 *>(&record.FxParam)[kBlockInfo[block].switchOffset];
}
}

EffectItem::EffectItem(QWidget *parent)
    : StripBase(parent)
    , ui(new Ui::EffectItem)
    , m_blockSwitches(new QButtonGroup(this))
{
    // Must come first, because the widgets used below are created here. It also connects the
    // on_<object>_<signal> slots by name.
    ui->setupUi(this);
    // A row's place is its page, one less than the number in its widgets' names:
    // toolButton_FxMode_SW_4 belongs to page 3.
    m_blocks = {{
        {ui->frame_WAH, ui->label_T1, ui->label_Param1, ui->toolButton_FxMode_SW_1},
        {ui->frame_DIS, ui->label_T2, ui->label_Param2, ui->toolButton_FxMode_SW_2},
        {ui->frame_PIT, ui->label_T3, ui->label_Param3, ui->toolButton_FxMode_SW_3},
        {ui->frame_REV, ui->label_T4, ui->label_Param4, ui->toolButton_FxMode_SW_4},
        {ui->frame_MOD, ui->label_T5, ui->label_Param5, ui->toolButton_FxMode_SW_5},
    }};

    watch(ui->widget_send);
    // A QFrame has no clicked signal, so clicks on the block frames are picked up in eventFilter.
    for (const Block &b : m_blocks)
        watch(b.frame);
    // Each block is on or off of its own: the switches are not exclusive.
    m_blockSwitches->setExclusive(false);
    // The page given as id is what idClicked hands to allButtonSW. The signal comes from user
    // clicks and not from setChecked.
    for (int page = 0; page < BlockCount; ++page)
        m_blockSwitches->addButton(m_blocks[page].button, page);
    connect(m_blockSwitches, &QButtonGroup::idClicked, this, &EffectItem::allButtonSW);
    setVolumeControls(ui->lineEdit_vol, ui->horizontalSlider_Vol);
    ui->toolButton_LHM->setStyleSheet(QLatin1String(AllData::OffStyle));
    setLevelBars(ui->widget_Level_L, ui->widget_Level_R);
    // Hidden blocks stay in m_blocks, so loops over the pages still update their widgets.
    for (int page = 0; page < BlockCount; ++page) {
        if (page != kShownBlock) {
            m_blocks[page].frame->hide();
            m_blocks[page].button->hide();
        }
    }

    sendBars().setBars(SendBars::FirstAuxBar, {ui->progressBar_A1, ui->progressBar_A2, ui->progressBar_A3,
                                               ui->progressBar_A4, ui->progressBar_A5, ui->progressBar_A6});
    sendBars().setBars(kToMainBar, {ui->progressBar_ToMain});
    sendBars().setBars(SendBars::OtgBar, {ui->progressBar_OTG});
}

EffectItem::~EffectItem()
{
    // Frees just the struct of pointers; the widgets are children of the strip and go with it.
    delete ui;
}

void EffectItem::loadChannel(quint8 type, quint8 index, ChannelData data)
{
    // Binding comes before the painting because showPreset, showBlockSwitches and showBlockNames
    // take no data: they read record(), which depends on the bound channel.
    bindChannel(type, index);
    showPreset();
    showVolume(data.level);
    showMute(data.mute);
    showPhase(data.phase);
    showEq(data.eqOn);
    showBlockSwitches();
    for (int page = 0; page < BlockCount; ++page)
        showBlockNames(page);
    // The send bars are filled from the stored record and not from the data copy; without a record
    // they keep what they showed. The main bar shows the left route alone.
    if (const ChannelData *r = record()) {
        sendBars().showRecord(*r);
        sendBars().showLevel(kToMainBar, r->toMainLeft);
    }
}

void EffectItem::handleMessage(const MessageCtl &msg)
{
    const ChannelData *r = ownRecord(msg);
    // handleSendOp gets the message first, and an op it accepts never reaches the switch below.
    if (!r || sendBars().handleSendOp(msg, *r))
        return;
    switch (msg.op) {
    case Op::Mute: showMute(r->mute); break;
    case Op::EqSwitch: showEq(r->eqOn); break;
    case Op::FxBlock: showBlockSwitches(); break;
    case Op::Phase: showPhase(r->phase); break;
    case Op::ToMain: sendBars().showLevel(kToMainBar, r->toMainLeft); break;
    case Op::Level: showVolume(r->level); break;
    // A report can touch the preset, the switches and the variants together, so all three are
    // repainted. For FxMode the names are enough. Both refresh the names of pages 3 and 4 alone;
    // the other pages get theirs in loadChannel.
    case Op::FxReported:
        showPreset();
        showBlockSwitches();
        for (int page : kNamedBlocks)
            showBlockNames(page);
        break;
    case Op::FxMode:
        for (int page : kNamedBlocks)
            showBlockNames(page);
        break;
    default: break;
    }
}

bool EffectItem::eventFilter(QObject *watched, QEvent *event)
{
    // Swallow returns true, which keeps the event from the watched widget. After Click or Pass the
    // event still goes on to the base filter.
    switch (filterWatched(watched, event)) {
    case Watch::Swallow:
        return true;
    case Watch::Click:
        // The test for a page of at least 0 matters because pageOf returns -1 for an unknown
        // object, and -1 is also kPresetPage: without it such a click would open the preset page.
        // A click on frame_REV passes 3.
        if (watched == ui->widget_send)
            openWindow(&EffectItem::sigSendWind);
        else if (pageOf(watched) >= 0)
            openWindow(&EffectItem::sigFxParamWind, pageOf(watched));
        break;
    case Watch::Pass:
        break;
    }
    return StripBase::eventFilter(watched, event);
}

int EffectItem::pageOf(const QObject *frame) const
{
    for (int page = 0; page < BlockCount; ++page) {
        if (m_blocks[page].frame == frame)
            return page;
    }
    return -1;
}

void EffectItem::setText(int value)
{
    // Before a channel is bound there is no name to show. The value goes to the label without
    // being stored, so the next showPreset paints the record's fxPreset again.
    if (hasChannel())
        showPresetText(value);
}

void EffectItem::showPresetText(int value)
{
    ui->label_name->setText(channelName());
    ui->toolButton_mode->setText(AllData::presetText(value));
}

void EffectItem::showPreset()
{
    if (const ChannelData *r = record())
        showPresetText(r->fxPreset);
}

void EffectItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void EffectItem::showPhase(int value)
{
    // Compares with SwitchOn, the same value on_toolButton_phaser_clicked hands to togglePhase,
    // where the input and output strips use 2 and test for non-zero.
    StripDisplay::showPhase(ui->toolButton_phaser, value == StripDisplay::SwitchOn);
}

void EffectItem::showEq(int value)
{
    StripDisplay::showGreenSwitch(ui->toolButton_peq, value);
}

void EffectItem::showBlockSwitches()
{
    ChannelData *r = record();
    if (!r)
        return;
    // Repaints all five switches, since the caller does not say which one changed.
    for (int page = 0; page < BlockCount; ++page)
        StripDisplay::showOnOff(m_blocks[page].button, switchByte(*r, page) != 0);
}

void EffectItem::showBlockNames(int block)
{
    const ChannelData *r = record();
    if (!r || block < 0 || block >= BlockCount)
        return;
    const BlockInfo &info = kBlockInfo[block];
    m_blocks[block].title->setText(tr(info.title));
    // A block without variants must leave here, or -1 would be used as an index into Mode.
    if (info.variantMode < 0) {
        m_blocks[block].variant->setText(tr(info.title));
        return;
    }
    // Mode[3] equal to 6 picks the seventh reverb text, "乒乓延时". A value at or past the count
    // clears the label: the reverb table has 12 texts, so 12 gives an empty string instead of a
    // read past the end.
    const int variant = r->FxParam.Mode[info.variantMode];
    m_blocks[block].variant->setText(variant < info.variantCount ? tr(info.variants[variant]) : QString());
}

void EffectItem::on_horizontalSlider_Vol_sliderMoved(int value)
{
    // Qt emits sliderMoved while the user drags and not on setValue, so painting a level does not
    // come back through here.
    storeValue(&ChannelData::level, value, Op::Level);
}

void EffectItem::on_toolButton_mute_clicked()
{
    toggleSwitch(&ChannelData::mute, Op::Mute);
}

void EffectItem::on_toolButton_phaser_clicked()
{
    togglePhase(ui->toolButton_phaser, StripDisplay::SwitchOn);
}

void EffectItem::on_toolButton_peq_clicked()
{
    openWindow(&EffectItem::sigPeqWind);
}

void EffectItem::on_toolButton_mode_clicked()
{
    openWindow(&EffectItem::sigFxParamWind, kPresetPage);
}

void EffectItem::on_toolButton_LHM_clicked()
{
    openWindow(&EffectItem::sigLHPassWind);
}

void EffectItem::on_lineEdit_vol_returnPressed()
{
    // The loop-back of the change has the last word on the edit's text.
    returnVolume(FocusOrder::ClearFirst);
}

// Flips the block's byte in the record, then sends. The value sent names the block and not its new
// state, so the record has to be written first. Page 3 goes out as 3 + 3 = 6.
void EffectItem::allButtonSW(int block)
{
    ChannelData *r = record();
    if (!r || block < 0 || block >= BlockCount)
        return;
    quint8 &on = switchByte(*r, block);
    on = toggled(on);
    sendChange(Op::FxBlock, block + kFirstBlockCommand);
}
