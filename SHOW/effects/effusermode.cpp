/*
 * Shows the effect presets of one return as two grids of buttons built from tables, and loads or
 * saves them. Three states are kept apart: highlightedMode is the marked button, selectedMode the
 * preset last clicked, currentTab the visible tab. load() moves the mark and the tab to the
 * record's preset, while pick() moves both mark and selection. The load and save buttons act on
 * selectedMode after checking the selection and the connection, then send their change through
 * RequestWatch.
 */
#include "SHOW/effects/effusermode.h"
#include "ui_effusermode.h"

#include "link/requestwatch.h"
#include "share/commandset.h"
#include "share/logging.h"
#include "share/ops.h"
#include "share/stylesheet.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {
const ChannelTitleRule kTitle = {"EffUserMode", "", "", false, nullptr, true};

// Button n goes to row n / 6, column n % 6: n = 8 lands in row 1, column 2.
constexpr int kColumns = 6;
// Preset number 0: a blank button that only fills the grid.
constexpr int kFiller = 0;

// One button; caption nullptr: the user slot's text.
struct ModeButton {
    // 1 to 42, or kFiller. Button preset - 1 of m_buttons belongs to it, so a number may occur
    // once over both tables.
    int preset;
    const char *name;
    const char *caption;
};

// Left to right, six to a row.
constexpr ModeButton kPresetTab[] = {
    {1, "Pre_Room_1", QT_TRANSLATE_NOOP("QLabel", "房间 1")},
    {2, "Pre_Room2", QT_TRANSLATE_NOOP("QLabel", "房间 2")},
    {3, "Pre_Small_Room_1", QT_TRANSLATE_NOOP("QLabel", "小房间 1")},
    {4, "Pre_Small_Room_2", QT_TRANSLATE_NOOP("QLabel", "小房间 2")},
    {5, "Pre_Big_Room", QT_TRANSLATE_NOOP("QLabel", "大房间")},
    {6, "Pre_Hall_1", QT_TRANSLATE_NOOP("QLabel", "厅堂 1")},
    {7, "Pre_Hall_2", QT_TRANSLATE_NOOP("QLabel", "厅堂 2")},
    {8, "Pre_Hall3", QT_TRANSLATE_NOOP("QLabel", "厅堂 3")},
    {9, "Pre_Rev_Delay_1", QT_TRANSLATE_NOOP("QLabel", "混响+延时 1")},
    {10, "Pre_Rev_Delay_2", QT_TRANSLATE_NOOP("QLabel", "混响+延时 2")},
    {11, "Pre_Rev_Delay_3", QT_TRANSLATE_NOOP("QLabel", "混响+延时 3")},
    {12, "Pre_Rev_Delay_4", QT_TRANSLATE_NOOP("QLabel", "混响+延时 4")},
    {13, "Pre_Rev_Delay_5", QT_TRANSLATE_NOOP("QLabel", "混响+延时 5")},
    {14, "Pre_Rev_Delay_6", QT_TRANSLATE_NOOP("QLabel", "混响+延时 6")},
    {15, "Pre_S_Delay_Rev_1", QT_TRANSLATE_NOOP("QLabel", "双延时+混响 1")},
    {16, "Pre_S_Delay_Rev_2", QT_TRANSLATE_NOOP("QLabel", "双延时+混响 2")},
    {17, "Pre_S_Delay_Rev_3", QT_TRANSLATE_NOOP("QLabel", "双延时+混响 3")},
    {18, "Pre_Professional", QT_TRANSLATE_NOOP("QLabel", "专业")},
    {19, "Pre_Strength", QT_TRANSLATE_NOOP("QLabel", "实力")},
    {20, "Pre_Meeting", QT_TRANSLATE_NOOP("QLabel", "会议")},
    {41, "Btn_House1", QT_TRANSLATE_NOOP("QLabel", "PARTY HOUSE1")},
    {42, "Btn_House2", QT_TRANSLATE_NOOP("QLabel", "PARTY HOUSE2")},
    {kFiller, "Pre_Professional_4", ""},
    {kFiller, "Pre_Strength_4", ""},
};

// The user slots 21-40 lie between the factory numbers 20 and 41. They have to agree with the slot
// bounds in AllData, which decide the tab that load() opens and whether a save is accepted.
constexpr ModeButton kUserTab[] = {
    {21, "Mode1", nullptr}, {22, "Mode2", nullptr}, {23, "Mode3", nullptr}, {24, "Mode4", nullptr},
    {25, "Mode5", nullptr}, {26, "Mode6", nullptr}, {27, "Mode7", nullptr}, {28, "Mode8", nullptr},
    {29, "Mode9", nullptr}, {30, "Mode10", nullptr}, {31, "Mode11", nullptr}, {32, "Mode12", nullptr},
    {33, "Mode13", nullptr}, {34, "Mode14", nullptr}, {35, "Mode15", nullptr}, {36, "Mode16", nullptr},
    {37, "Mode17", nullptr}, {38, "Mode18", nullptr}, {39, "Mode19", nullptr}, {40, "Mode20", nullptr},
    {kFiller, "Mode15_5", ""}, {kFiller, "Mode16_5", ""}, {kFiller, "Mode17_5", ""}, {kFiller, "Mode18_5", ""},
};

const char *const kHighlightStyle =
    "QPushButton{   border: 1px solid rgb(100,100,100);   border-radius: 3px;   color: rgb(255,127,39);"
    "   background-color: rgba(83, 26, 26, 0);}QPushButton:hover{   color: rgb(255,255,255);}"
    "QPushButton:pressed{   border: 1px solid rgb(180,180,180);}";
const char *const kFillerStyle = "QPushButton{\n\tbackground-color: rgba(255, 255, 255, 0);\n\tborder: 0px;\n}";
const QSize kButtonSize(100, 30);
constexpr int kButtonPointSize = 9;

bool isUserSlot(int mode)
{
    return mode >= AllData::FirstUserEffectSlot && mode <= AllData::LastUserEffectSlot;
}

bool isFactoryPreset(int mode)
{
    // The factory numbers are not one run: with user slots 21-40 they are 1-20 and 41-42. The
    // starting selection of -1 fails here and in isUserSlot, so nothing counts as chosen before
    // the first click.
    return mode >= 1 && mode <= EffUserMode::PresetCount && !isUserSlot(mode);
}

void refuse(const QString &text)
{
    QMessageBox::information(nullptr, AllData::Model, text);
}
}

EffUserMode::EffUserMode(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::EffUserMode)
{
    ui->setupUi(this);
    buildButtons();
    showTab(PresetTab);
}

EffUserMode::~EffUserMode()
{
    delete ui;
}

void EffUserMode::buildButtons()
{
    QFont buttonFont(QStringLiteral("微软雅黑"), kButtonPointSize, QFont::Normal);
    // Takes a table of exactly 24 entries, four full rows of six; a table of another length does
    // not compile. Fillers make up the difference.
    auto place = [&](const ModeButton (&tab)[24], QGridLayout *grid) {
        for (int n = 0; n < 24; ++n) {
            const ModeButton &entry = tab[n];
            auto *button = new QPushButton;
            button->setObjectName(QLatin1String(entry.name));
            button->setFixedSize(kButtonSize);
            button->setFont(buttonFont);
            grid->addWidget(button, n / kColumns, n % kColumns);
            // A filler stops here, without text, click handler or place in m_buttons, where its
            // index would be -1.
            if (entry.preset == kFiller) {
                button->setStyleSheet(QString::fromUtf8(kFillerStyle));
                continue;
            }
            // The test is for nullptr: a user slot has no fixed caption and takes its text from
            // AllData.
            button->setText(entry.caption ? QCoreApplication::translate("QLabel", entry.caption)
                                         : AllData::presetText(entry.preset));
            // Preset 1 goes to index 0 and preset 42 to index 41, the last one.
            m_buttons[entry.preset - 1] = button;
            const int preset = entry.preset;
            // The number is captured by value, as the handler runs long after this loop. With the
            // button as context, the connection ends when the button is destroyed.
            connect(button, &QPushButton::clicked, button, [this, preset] { pick(preset); });
        }
    };
    place(kPresetTab, ui->gridLayout_Preset);
    place(kUserTab, ui->gridLayout_User);
}

bool EffUserMode::isEffectReturn(ChannelId channel)
{
    return channelIdType(channel) == FX && ChannelTraits::of(FX)->hasIndex(channelIdIndex(channel));
}

bool EffUserMode::accepts(ChannelId channel) const
{
    return isEffectReturn(channel);
}

void EffUserMode::setChannel(ChannelId channel)
{
    // A refused channel is only logged.
    if (!showChannel(channel))
        qCWarning(lcWindows) << "EffUserMode: not an effect return: type" << int(channelIdType(channel)) << "index"
                             << int(channelIdIndex(channel));
}

void EffUserMode::load()
{
    const ChannelData *r = record();
    if (!r)
        return;
    const int preset = r->fxPreset;
    // The tab follows the number: 25 opens the user tab, 5 or 41 the preset tab. Only the mark is
    // set below; selectedMode stays as it was, so loading or saving still needs a click on a
    // button.
    showTab(isUserSlot(preset) ? UserTab : PresetTab);
    qCDebug(lcWindows) << "EffUserMode: preset" << preset;
    highlightMode(preset);
}

QPushButton *EffUserMode::getModeButton(int index) const
{
    // Callers pass preset - 1, so the initial highlightedMode of -1 arrives as -2 and gives
    // nullptr, meaning no button to unmark.
    if (index < 0 || index >= PresetCount) {
        qCDebug(lcWindows) << "EffUserMode: no button" << index;
        return nullptr;
    }
    return m_buttons[index];
}

void EffUserMode::pick(int mode)
{
    selectedMode = mode;
    highlightMode(mode);
}

void EffUserMode::highlightMode(int mode)
{
    // A number without a button, such as 0 or 43, returns early and leaves the earlier mark in
    // place.
    QPushButton *button = getModeButton(mode - 1);
    if (!button)
        return;
    // The old mark goes before the new one is set. When both are the same button, the other order
    // would wipe the mark just applied.
    if (QPushButton *previous = getModeButton(highlightedMode - 1))
        StyleSheet::apply(previous, QString());
    highlightedMode = mode;
    StyleSheet::apply(button, QLatin1String(kHighlightStyle));
}

void EffUserMode::showTab(int tab)
{
    ui->tabWidget->setCurrentIndex(tab);
    // Called by hand because QTabWidget signals only a real change of index: without it, opening
    // the tab that is already current would leave the save button's visibility unset. Running
    // twice does no harm.
    on_tabWidget_currentChanged(tab);
}

void EffUserMode::on_tabWidget_currentChanged(int index)
{
    ui->Btn_SaveMode->setVisible(index == UserTab);
    currentTab = index;
}

bool EffUserMode::selectionFitsTab() const
{
    // The picked preset must belong to the tab in view. With preset 5 picked and the user tab
    // open, loading is refused, so a button out of sight is not loaded by mistake.
    return currentTab == UserTab ? isUserSlot(selectedMode) : isFactoryPreset(selectedMode);
}

bool EffUserMode::refusedUnconnected() const
{
    // An empty device address stands for no connection.
    if (!AllData::DeviceAddress.isEmpty())
        return false;
    refuse(tr("网络未连接!"));
    return true;
}

void EffUserMode::on_Btn_LoadMode_clicked()
{
    ChannelData *r = record();
    if (!r)
        return;
    if (!selectionFitsTab()) {
        refuse(tr("请先选中需要调用的模式!"));
        return;
    }
    if (refusedUnconnected())
        return;
    // Written once the checks have passed, so a refusal leaves the record untouched. The cast
    // loses nothing, since a selection that fits its tab is at most 42.
    r->fxPreset = static_cast<quint8>(selectedMode);
    const int number = getChannelNumber(channelIdType(channel()), channelIdIndex(channel()));
    qCDebug(lcWindows) << "EffUserMode: load preset" << selectedMode << "into channel" << number;
    // The first function sends the request, the second reports success.
    RequestWatch::whenAnswered(
        this, [this] { sendChange(Op::FxUserLoad, EffectUserSelector::Load); },
        [] { QMessageBox::about(nullptr, AllData::Model, tr("调用完成!")); });
    // Emitted here and not from the answer's function, so listeners do not depend on the report
    // box.
    emit sigFxText(selectedMode, number);
}

void EffUserMode::on_Btn_SaveMode_clicked()
{
    if (!record())
        return;
    // Tests for a user slot whatever the tab, so a factory preset can never be the target of a
    // save.
    if (!isUserSlot(selectedMode)) {
        refuse(tr("请先选中需要保存的模式!"));
        return;
    }
    if (refusedUnconnected())
        return;
    // Set before the request goes out: sendChange is given the operation and the selector but no
    // slot number, so the slot is passed through AllData.
    AllData::EffectSaveMode = selectedMode;
    RequestWatch::whenAnswered(
        this, [this] { sendChange(Op::FxUserSave, EffectUserSelector::Save); },
        [] { QMessageBox::about(nullptr, AllData::Model, tr("保存完成!")); });
}
