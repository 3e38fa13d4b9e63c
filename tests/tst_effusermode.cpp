/*
 * Drives an EffUserMode page through its buttons and checks the button styles, the preset byte in
 * the channel's row, the messages sent and the message boxes. The tests keep two things apart: the
 * highlight, which follows both setChannel and clicks, and the selection, which comes from clicks
 * alone and is what load and save act on. A typical test writes a preset byte into an effect row,
 * calls setChannel so the page reads it, picks a button and presses load or save. The rows and the
 * AllData fields are global, so init sets them before the page is built.
 */
#include "SHOW/effects/effusermode.h"
#include "support/boxrecorder.h"
#include "support/effecttestkit.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace EffectTestKit;

namespace {
// Compared character for character with styleSheet(), so even the runs of spaces count. A button
// without the highlight must have an empty style sheet, not a different one.
const char *const kHighlight =
    "QPushButton{   border: 1px solid rgb(100,100,100);   border-radius: 3px;   color: rgb(255,127,39);"
    "   background-color: rgba(83, 26, 26, 0);}QPushButton:hover{   color: rgb(255,255,255);}"
    "QPushButton:pressed{   border: 1px solid rgb(180,180,180);}";
// A non-empty device address is what makes the page count as connected; unconnectedChangesNothing
// clears it to get the other case.
const QString kMixer = QStringLiteral("127.0.0.1");

// Builds the expected text list when several refused presses each raise the same box, so a missing
// or surplus box fails the comparison too.
QStringList repeated(int count, const QString &text)
{
    QStringList result;
    for (int n = 0; n < count; ++n)
        result << text;
    return result;
}

// Preset number, object name and caption of every button.
struct Caption {
    // Counts from 1. The table jumps from 20 to 41 because 21 to 40 are the user slots, whose
    // names and captions follow a pattern and are checked by a loop in captions().
    int preset;
    const char *name;
    const char *caption;
};
const Caption kCaptions[] = {
    {1, "Pre_Room_1", "房间 1"},           {2, "Pre_Room2", "房间 2"},
    {3, "Pre_Small_Room_1", "小房间 1"},   {4, "Pre_Small_Room_2", "小房间 2"},
    {5, "Pre_Big_Room", "大房间"},         {6, "Pre_Hall_1", "厅堂 1"},
    {7, "Pre_Hall_2", "厅堂 2"},           {8, "Pre_Hall3", "厅堂 3"},
    {9, "Pre_Rev_Delay_1", "混响+延时 1"}, {10, "Pre_Rev_Delay_2", "混响+延时 2"},
    {11, "Pre_Rev_Delay_3", "混响+延时 3"}, {12, "Pre_Rev_Delay_4", "混响+延时 4"},
    {13, "Pre_Rev_Delay_5", "混响+延时 5"}, {14, "Pre_Rev_Delay_6", "混响+延时 6"},
    {15, "Pre_S_Delay_Rev_1", "双延时+混响 1"}, {16, "Pre_S_Delay_Rev_2", "双延时+混响 2"},
    {17, "Pre_S_Delay_Rev_3", "双延时+混响 3"}, {18, "Pre_Professional", "专业"},
    {19, "Pre_Strength", "实力"},          {20, "Pre_Meeting", "会议"},
    {41, "Btn_House1", "PARTY HOUSE1"},    {42, "Btn_House2", "PARTY HOUSE2"},
};
}

class TestEffUserMode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row, so no
    // selection or highlight carries over from one to the next.
    void init();
    void cleanup();

    void captions();
    void buttonsStandInTheirGrid();
    void startsOnThePresetTab();
    void tabOfTheCurrentPreset_data();
    void tabOfTheCurrentPreset();
    void otherChannelsAreRefused();
    void clickHighlightsAndSelects();
    void setChannelMovesTheHighlightKeepsTheSelection();
    void hoverChangesNothing();

    void loadNeedsASelectionOfTheTab();
    void loadWritesThePresetAndNamesIt();
    void saveNeedsAUserSlot();
    void saveSetsTheSlot();
    void unconnectedChangesNothing();

private:
    void select(int preset);
    // getModeButton takes an index from 0, the tests speak of presets from 1: preset 42 is index
    // 41, the last one that has a button.
    QPushButton *button(int preset) const { return page->getModeButton(preset - 1); }

    std::unique_ptr<EffUserMode> page;
    std::unique_ptr<Messages> sent;
};

void TestEffUserMode::init()
{
    // The global state is put in place before the page is constructed, so whatever the page reads
    // from it is the same for each test.
    clearRows();
    AllData::DeviceAddress = kMixer;
    AllData::Model = QStringLiteral("TV6-4");
    AllData::EffectSaveMode = 0;
    page = std::make_unique<EffUserMode>();
    // The recorder is given the raw page pointer, so the page has to exist first.
    sent = std::make_unique<Messages>(page.get());
}

void TestEffUserMode::cleanup()
{
    // Reverse order of init: the recorder goes while the page it was attached to is still alive.
    sent.reset();
    page.reset();
    AllData::DeviceAddress.clear();
}

// Picks a preset as a user would, and leaves its tab in front: 30 shows tab 1, while 5 and 41 show
// tab 0. Load checks the selection against the tab shown, so a test for a mismatch has to change
// the tab after this call.
void TestEffUserMode::select(int preset)
{
    auto *tabs = child<QTabWidget>(page.get(), "tabWidget");
    tabs->setCurrentIndex(preset >= 21 && preset <= 40 ? 1 : 0);
    QTest::mouseClick(button(preset), Qt::LeftButton);
}

void TestEffUserMode::captions()
{
    rowBytes(kFx1Row)[kPresetByte] = 1;
    page->setChannel(makeChannelId(FX, 0));
    for (const Caption &c : kCaptions) {
        QCOMPARE(button(c.preset)->objectName(), QString::fromLatin1(c.name));
        QCOMPARE(button(c.preset)->text(), QString::fromUtf8(c.caption));
    }
    // User slot n is preset 20 + n, so slot 5 is preset 25 with the object name Mode5.
    for (int slot = 1; slot <= 20; ++slot) {
        QCOMPARE(button(20 + slot)->objectName(), QStringLiteral("Mode%1").arg(slot));
        QCOMPARE(button(20 + slot)->text(), QStringLiteral("用户 - %1").arg(slot));
    }
    // Indices 0 to 41 are valid; the neighbours on both sides must give null instead of reading
    // outside the buttons.
    QCOMPARE(page->getModeButton(-1), nullptr);
    QCOMPARE(page->getModeButton(42), nullptr);
    QCOMPARE(child<QTabWidget>(page.get(), "tabWidget")->tabText(0), QStringLiteral("预置模式"));
    QCOMPARE(child<QTabWidget>(page.get(), "tabWidget")->tabText(1), QStringLiteral(" 用户模式"));
    QCOMPARE(child<QPushButton>(page.get(), "Btn_SaveMode")->text(), QStringLiteral("保存"));
    QCOMPARE(child<QPushButton>(page.get(), "Btn_LoadMode")->text(), QStringLiteral("调用"));
}

void TestEffUserMode::buttonsStandInTheirGrid()
{
    page->resize(956, 346);
    // Button positions mean nothing until the layout has run, hence the page is shown and the test
    // waits for the window.
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *tabs = child<QTabWidget>(page.get(), "tabWidget");
    // Six to a row, left to right in number order; rows top to bottom.
    const QList<int> presetOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 41, 42};
    QList<int> userOrder;
    for (int preset = 21; preset <= 40; ++preset)
        userOrder << preset;
    int tab = 0;
    for (const QList<int> &order : {presetOrder, userOrder}) {
        // Each tab is brought to the front before it is measured, so its own layout has been
        // applied.
        tabs->setCurrentIndex(tab++);
        for (int n = 0; n < order.size(); ++n) {
            const QRect here = button(order.at(n))->geometry();
            QCOMPARE(here.size(), QSize(100, 30));
            // The first button of a row is compared with the one above it, the others with their
            // left neighbour. Preset 41 stands at n = 20, and 20 % 6 is 2, so it must continue the
            // row of preset 20; preset 7 at n = 6 must lie below preset 1.
            if (n % 6 != 0) {
                const QRect before = button(order.at(n - 1))->geometry();
                QCOMPARE(here.top(), before.top());
                // QRect::right() is the last pixel inside the rectangle, so a strict comparison
                // rules out overlap but lets buttons touch.
                QVERIFY(here.left() > before.right());
            } else if (n > 0) {
                QVERIFY(here.top() > button(order.at(n - 6))->geometry().bottom());
            }
        }
    }
    // These buttons carry no caption. Their number matches the cells left open in the last rows:
    // 22 presets leave 2 of 24, 20 user slots leave 4 of 24.
    for (const char *filler : {"Pre_Professional_4", "Pre_Strength_4", "Mode15_5", "Mode16_5", "Mode17_5", "Mode18_5"})
        QCOMPARE(child<QPushButton>(page.get(), filler)->text(), QString());
}

void TestEffUserMode::startsOnThePresetTab()
{
    QCOMPARE(child<QTabWidget>(page.get(), "tabWidget")->currentIndex(), 0);
    // The page is not shown in this test, so isVisible() would be false for both buttons.
    // isHidden() tells whether a button itself was hidden.
    QVERIFY(child<QPushButton>(page.get(), "Btn_SaveMode")->isHidden());
    QVERIFY(!child<QPushButton>(page.get(), "Btn_LoadMode")->isHidden());
    QVERIFY(!page->hasChannel());
    // Before any channel, the buttons do nothing.
    BoxRecorder boxes;
    // Without a channel even the box asking for a selection stays away, although a preset has been
    // clicked.
    select(5);
    child<QPushButton>(page.get(), "Btn_LoadMode")->click();
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(sent->list.isEmpty());
}

void TestEffUserMode::tabOfTheCurrentPreset_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("highlighted");
    // A byte of 0, 43 or 255 has no button: the page stays on the preset tab and marks nothing.
    // The rows at 20, 21, 40 and 41 test both edges of the user range.
    QTest::newRow("0") << 0 << 0 << false;
    QTest::newRow("1") << 1 << 0 << true;
    QTest::newRow("20") << 20 << 0 << true;
    QTest::newRow("21") << 21 << 1 << true;
    QTest::newRow("25") << 25 << 1 << true;
    QTest::newRow("40") << 40 << 1 << true;
    QTest::newRow("41") << 41 << 0 << true;
    QTest::newRow("42") << 42 << 0 << true;
    QTest::newRow("43") << 43 << 0 << false;
    QTest::newRow("255") << 255 << 0 << false;
}

void TestEffUserMode::tabOfTheCurrentPreset()
{
    QFETCH(int, preset);
    QFETCH(int, tab);
    QFETCH(bool, highlighted);
    rowBytes(kFx2Row)[kPresetByte] = quint8(preset);
    page->setChannel(makeChannelId(FX, 1));
    QCOMPARE(child<QTabWidget>(page.get(), "tabWidget")->currentIndex(), tab);
    QCOMPARE(child<QPushButton>(page.get(), "Btn_SaveMode")->isHidden(), tab == 0);
    // Goes over all 42 buttons, so a second highlight left on another one would be noticed as
    // well.
    for (int n = 1; n <= 42; ++n) {
        const bool marked = highlighted && n == preset;
        QCOMPARE(button(n)->styleSheet(), marked ? QString::fromLatin1(kHighlight) : QString());
    }
    QVERIFY(sent->list.isEmpty());
}

void TestEffUserMode::otherChannelsAreRefused()
{
    // A user slot is used on purpose: it puts the page on tab 1, so a refused channel that still
    // reset the page would show in the tab.
    rowBytes(kFx1Row)[kPresetByte] = 25;
    page->setChannel(makeChannelId(FX, 0));
    // FX with index 2 has the right type but an index beyond the two effect rows, so the type
    // alone is not enough to be accepted.
    for (ChannelId other : {makeChannelId(CH, 0), makeChannelId(FX, 2), makeChannelId(AUX, 1), makeChannelId(0, 0)}) {
        page->setChannel(other);
        QCOMPARE(page->channel(), makeChannelId(FX, 0));
        QCOMPARE(child<QTabWidget>(page.get(), "tabWidget")->currentIndex(), 1);
        QCOMPARE(button(25)->styleSheet(), QString::fromLatin1(kHighlight));
    }
}

void TestEffUserMode::clickHighlightsAndSelects()
{
    rowBytes(kFx1Row)[kPresetByte] = 3;
    page->setChannel(makeChannelId(FX, 0));
    select(9);
    QCOMPARE(button(9)->styleSheet(), QString::fromLatin1(kHighlight));
    QCOMPARE(button(3)->styleSheet(), QString());
    // The second pick lies on the other tab, which shows that one highlight is shared by both
    // tabs.
    select(30);
    QCOMPARE(button(30)->styleSheet(), QString::fromLatin1(kHighlight));
    QCOMPARE(button(9)->styleSheet(), QString());
    // Clicks only pick: nothing is written or sent.
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 3);
    QVERIFY(sent->list.isEmpty());
}

void TestEffUserMode::setChannelMovesTheHighlightKeepsTheSelection()
{
    // The two rows hold different presets, so reading or writing the wrong row would be seen.
    rowBytes(kFx1Row)[kPresetByte] = 2;
    rowBytes(kFx2Row)[kPresetByte] = 6;
    page->setChannel(makeChannelId(FX, 0));
    select(42);
    page->setChannel(makeChannelId(FX, 1));
    QCOMPARE(button(6)->styleSheet(), QString::fromLatin1(kHighlight));
    QCOMPARE(button(42)->styleSheet(), QString());
    // The click made on FX1 still counts on FX2.
    BoxRecorder boxes;
    child<QPushButton>(page.get(), "Btn_LoadMode")->click();
    QCOMPARE(int(rowBytes(kFx2Row)[kPresetByte]), 42);
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 2);
    QCOMPARE(sent->fields(), (QList<QList<int>>{{47, FX, 1, 1}}));

    // Loading moves no highlight; a preset byte without a button leaves it
    // where it was.
    QCOMPARE(button(6)->styleSheet(), QString::fromLatin1(kHighlight));
    rowBytes(kFx2Row)[kPresetByte] = 0;
    page->setChannel(makeChannelId(FX, 1));
    QCOMPARE(button(6)->styleSheet(), QString::fromLatin1(kHighlight));
    QCOMPARE(button(42)->styleSheet(), QString());
}

void TestEffUserMode::hoverChangesNothing()
{
    rowBytes(kFx1Row)[kPresetByte] = 7;
    page->resize(956, 346);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->setChannel(makeChannelId(FX, 0));
    for (int preset : {1, 7, 12, 41}) {
        QTest::mouseMove(button(preset));
        // underMouse() changes only once the move event has been delivered, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(button(preset)->underMouse());
    }
    QCOMPARE(button(7)->styleSheet(), QString::fromLatin1(kHighlight));
    QCOMPARE(button(12)->styleSheet(), QString());
    QVERIFY(sent->list.isEmpty());
    BoxRecorder boxes;
    // Load asks for a selection, which proves that moving over four buttons selected none.
    child<QPushButton>(page.get(), "Btn_LoadMode")->click();
    QCOMPARE(boxes.texts(), QStringList{"请先选中需要调用的模式!"});
}

void TestEffUserMode::loadNeedsASelectionOfTheTab()
{
    // Right after start: FX1 on user slot 5, nothing picked yet.
    rowBytes(kFx1Row)[kPresetByte] = 25;
    // This highlights preset 25 but does not select it, so the first load press below is refused
    // even though a button is marked on the tab shown.
    page->setChannel(makeChannelId(FX, 0));
    QCOMPARE(child<QTabWidget>(page.get(), "tabWidget")->currentIndex(), 1);
    QCOMPARE(button(25)->styleSheet(), QString::fromLatin1(kHighlight));
    QVERIFY(!child<QPushButton>(page.get(), "Btn_SaveMode")->isHidden());
    BoxRecorder boxes;
    auto *load = child<QPushButton>(page.get(), "Btn_LoadMode");
    load->click();

    // A user slot picked, then the preset tab shown: refused there.
    select(33);
    child<QTabWidget>(page.get(), "tabWidget")->setCurrentIndex(0);
    QVERIFY(child<QPushButton>(page.get(), "Btn_SaveMode")->isHidden());
    load->click();
    // A factory preset picked, then the user tab shown: refused there.
    select(41);
    child<QTabWidget>(page.get(), "tabWidget")->setCurrentIndex(1);
    load->click();
    QCOMPARE(boxes.texts(), repeated(3, QStringLiteral("请先选中需要调用的模式!")));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("TV6-4"));
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 25);
    QVERIFY(sent->list.isEmpty());

    // Back on the user tab with a user slot picked, it loads.
    select(33);
    load->click();
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 33);
    QCOMPARE(sent->fields(), (QList<QList<int>>{{47, FX, 0, 1}}));
}

void TestEffUserMode::loadWritesThePresetAndNamesIt()
{
    rowBytes(kFx2Row)[kPresetByte] = 1;
    page->setChannel(makeChannelId(FX, 1));
    // Created after setChannel, so it counts only what the load press emits.
    QSignalSpy named(page.get(), &EffUserMode::sigFxText);
    // A failing QVERIFY returns from the lambda alone, but it still marks the running test as
    // failed.
    connect(page.get(), &EditorWindow::sigDataChange, this, [&named] {
        // The message goes out before the preset is named.
        QVERIFY(named.isEmpty());
    });
    BoxRecorder boxes;
    select(42);
    child<QPushButton>(page.get(), "Btn_LoadMode")->click();
    QCOMPARE(int(rowBytes(kFx2Row)[kPresetByte]), 42);
    QCOMPARE(sent->fields(), (QList<QList<int>>{{47, FX, 1, 1}}));
    QCOMPARE(sent->list.at(0).dstType, quint8(0));
    QVERIFY(sent->list.at(0).list.isEmpty());
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.at(0), (QList<QVariant>{42, 10}));
    // The box waits for the mixer's answer, which no mixer gives here.
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(AllData::EffectSaveMode, 0);
}

void TestEffUserMode::saveNeedsAUserSlot()
{
    rowBytes(kFx1Row)[kPresetByte] = 21;
    page->setChannel(makeChannelId(FX, 0));
    BoxRecorder boxes;
    auto *save = child<QPushButton>(page.get(), "Btn_SaveMode");
    // The first press comes with nothing selected, the other four with a preset outside 21 to 40;
    // together they give the five boxes expected below.
    save->click();
    for (int preset : {1, 20, 41, 42}) {
        select(preset);
        // select() has just shown the preset tab. Going back to the user tab makes sure the
        // refusal is due to the selection and not to the tab.
        child<QTabWidget>(page.get(), "tabWidget")->setCurrentIndex(1);
        save->click();
    }
    QCOMPARE(boxes.texts(), repeated(5, QStringLiteral("请先选中需要保存的模式!")));
    QCOMPARE(AllData::EffectSaveMode, 0);
    QVERIFY(sent->list.isEmpty());
}

void TestEffUserMode::saveSetsTheSlot()
{
    rowBytes(kFx1Row)[kPresetByte] = 5;
    page->setChannel(makeChannelId(FX, 0));
    QSignalSpy named(page.get(), &EffUserMode::sigFxText);
    BoxRecorder boxes;
    select(23);
    child<QPushButton>(page.get(), "Btn_SaveMode")->click();
    // The preset number is stored, not the slot number: user slot 3 gives 23.
    QCOMPARE(AllData::EffectSaveMode, 23);
    QCOMPARE(sent->fields(), (QList<QList<int>>{{48, FX, 0, 0}}));
    QVERIFY(boxes.boxes.isEmpty()); // it waits for the mixer's answer
    // Saving changes neither the preset nor its highlight and names nothing.
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 5);
    QVERIFY(named.isEmpty());
    QCOMPARE(button(23)->styleSheet(), QString::fromLatin1(kHighlight));
    // Setting the same channel again re-reads the row, which still holds 5, so the highlight
    // leaves the clicked button.
    page->setChannel(makeChannelId(FX, 0));
    QCOMPARE(button(5)->styleSheet(), QString::fromLatin1(kHighlight));
}

void TestEffUserMode::unconnectedChangesNothing()
{
    AllData::DeviceAddress.clear();
    // A value that differs from both 0 and the slot picked below, so either a reset or a stored
    // slot would be noticed.
    AllData::EffectSaveMode = 30;
    rowBytes(kFx1Row)[kPresetByte] = 21;
    page->setChannel(makeChannelId(FX, 0));
    QSignalSpy named(page.get(), &EffUserMode::sigFxText);
    BoxRecorder boxes;
    select(24);
    child<QPushButton>(page.get(), "Btn_LoadMode")->click();
    child<QPushButton>(page.get(), "Btn_SaveMode")->click();
    QCOMPARE(boxes.texts(), repeated(2, QStringLiteral("网络未连接!")));
    QCOMPARE(boxes.boxes.at(1).title, QStringLiteral("TV6-4"));
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 21);
    QCOMPARE(AllData::EffectSaveMode, 30);
    QVERIFY(sent->list.isEmpty());
    QVERIFY(named.isEmpty());
}

// Creates the QApplication that widgets need. The moc output is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestEffUserMode)
#include "tst_effusermode.moc"
