/*
 * Drives an EffParam editor through its widgets and checks three things after each step: what it
 * shows, which record bytes changed and which messages went out. A test writes bytes into an
 * effect row of the shared record, points the window at FX 1 or FX 2 with setChannel, then clicks,
 * drags or calls refresh. Loading and switching faces must stay silent, while a change by the user
 * stores its byte and sends a message. The recorder must therefore be created at the right moment:
 * before setChannel to cover the load, after it to see just the user's step. The last test builds
 * the main window as well, to check the layout.
 */
#include "SHOW/effects/effectpage.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/effects/effusermode.h"
#include "support/effecttestkit.h"
#include "support/images.h"
#include "support/programsetup.h"
#include "widgets/cs_slider.h"
#include "widgets/dslider.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

using namespace EffectTestKit;

namespace {
// Offsets of the two algorithm bytes in an effect row. The values they govern lie further on: 388
// to 398 for the reverb, 400 to 407 for the modulation.
constexpr int kReverbAlgorithm = 365;
constexpr int kModulationAlgorithm = 366;
// Index of the unit within the type FX, as used in channel ids and messages. The record is
// addressed with kFx1Row and kFx2Row instead, so the two kinds must not be mixed.
constexpr int kFx1 = 0;
constexpr int kFx2 = 1;

// The eleven reverb/echo sliders and the eight modulation sliders, in
// record byte order.
const QStringList kReverbSliders = {
    "horizontalSlider_Reverb_LevelRev", "horizontalSlider_Reverb_PreHP",  "horizontalSlider_Reverb_PreDelay",
    "horizontalSlider_Reverb_TimeRev",  "horizontalSlider_Reverb_HDamp",  "horizontalSlider_Reverb_Tone",
    "horizontalSlider_Reverb_ToneFreq", "horizontalSlider_Reverb_LevelDel", "horizontalSlider_Reverb_PreLP",
    "horizontalSlider_Reverb_TimeDel",  "horizontalSlider_Reverb_Feedback",
};
// Entry n here belongs to byte 400 + n, and entry n of the reverb list to byte 388 + n: TimeDel,
// entry 9 there, is byte 397. The order also fixes which digit of an enabledPattern string stands
// for which slider, so reordering a list breaks the expected patterns.
const QStringList kModulationSliders = {
    "horizontalSlider_Mod_Level", "horizontalSlider_Mod_DelTime", "horizontalSlider_Mod_Feedback",
    "horizontalSlider_Mod_PreHP", "horizontalSlider_Mod_HDamp",   "horizontalSlider_Mod_Rate",
    "horizontalSlider_Mod_Depth", "horizontalSlider_Mod_TremShape",
};

// Builds expected record bytes from plain numbers. The cast to char keeps the low eight bits, so a
// value above 127 would still compare equal to the same byte of the record.
QByteArray fromList(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

// Expected fields of one message, in the order that Messages::fields() gives them. In these tests
// 46 goes with a new algorithm and 45 with a group of values whose number is in the last field.
QList<int> message(int op, int index, int value)
{
    return {op, FX, index, value};
}

// '1' for each enabled slider of the list.
QString enabledPattern(QWidget *window, const QStringList &sliders)
{
    QString pattern;
    for (const QString &name : sliders)
        pattern += child<QSlider>(window, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}

// The editor's own tab widget; the preset page has one of the same name.
QTabWidget *editorTabs(QWidget *window)
{
    // The search starts at page_param because a lookup by name from the window could find the tab
    // widget of the preset page.
    return child<QTabWidget>(child<QWidget>(window, "page_param"), "tabWidget");
}

QString labelText(QWidget *window, const QString &name)
{
    return child<QLabel>(window, name)->text();
}

// Every record byte of the effect part with a value of its own.
void fillEffectBytes(int row)
{
    // Byte n gets n - 300, so the values run from 61 to 107 without repeats and a write to the
    // wrong byte shows up. Some of them are out of range for their control: the algorithm bytes
    // become 65 and 66, and pitch byte 382 becomes 82. Tests that need valid ones set them
    // afterwards.
    for (int n = 361; n < 408; ++n)
        rowBytes(row)[n] = static_cast<quint8>(n - 300);
}
}

// Qt Test runs the private slots in the order of their declaration and feeds a slot from the
// function of the same name with _data appended. Column names and types there must match the
// QFETCH lines of the test.
class TestEffParam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void presetFaceForPageMinusOne();
    void parameterFaceHasOneTab_data();
    void parameterFaceHasOneTab();
    void otherChannelsAreRefused_data();
    void otherChannelsAreRefused();
    void presetName_data();
    void presetName();
    void setTextNamesAndForwards();

    void loadShowsTheRecordAndSendsNothing();
    void loadKeepsOutOfRangeBytes();
    void algorithmOutsideTheListKeepsEnableStates();
    void refreshSendsNothing();

    void reverbAlgorithmLoadsItsRow_data();
    void reverbAlgorithmLoadsItsRow();
    void modulationAlgorithmLoadsItsRow_data();
    void modulationAlgorithmLoadsItsRow();
    void sameAlgorithmAgainSendsNothing();

    void sliderStoresItsByte_data();
    void sliderStoresItsByte();
    void wahWheelReportsDoubleClickDoesNot();
    void choiceButtons();
    void choiceOutsideTheButtonsChecksNothing();

    void modeButtonSwitchesFacesSilently();
    void tabBarChoosesTheFaceOfRefresh();
    void presetTabBarIsNotTheEditors();
    // Last: it sets up the whole program.
    void pagesFitTheWindow();

private:
    // Declared outside the private slots, so that Qt Test does not run it as a test of its own.
    bool showOnThePresetFace();

    // Replaced by init() before each test and each data row, so no channel, face or enable state
    // carries over from one to the next.
    std::unique_ptr<EffParam> window;
};

void TestEffParam::initTestCase()
{
    // Runs once, before init() builds the first editor.
    initImages();
}

void TestEffParam::init()
{
    // The record outlives the windows, so bytes left by the previous test have to go before the
    // new editor is made.
    clearRows();
    window = std::make_unique<EffParam>();
}

void TestEffParam::presetFaceForPageMinusOne()
{
    rowBytes(kFx2Row)[kPresetByte] = 12;
    // "Form" is the title of an editor without a channel; other tests use it to prove that no
    // channel was taken.
    QCOMPARE(window->windowTitle(), QStringLiteral("Form"));
    // Page -1 asks for the preset face, and pages 0 to 4 for the parameter face.
    window->setChannel(makeChannelId(FX, kFx2), -1);
    auto *stack = child<QStackedWidget>(window.get(), "stackedWidget");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_mode"));
    QCOMPARE(window->windowTitle(), QStringLiteral("效果数据 效果2"));
    QCOMPARE(child<QToolButton>(window.get(), "toolButton_mode")->text(), QStringLiteral("混响 + 延时 4"));
    QCOMPARE(window->channel(), makeChannelId(FX, kFx2));
}

void TestEffParam::parameterFaceHasOneTab_data()
{
    QTest::addColumn<int>("page");
    // The five page numbers must all lead to the same face with the same single tab.
    for (int page = 0; page <= 4; ++page)
        QTest::addRow("page %d", page) << page;
}

void TestEffParam::parameterFaceHasOneTab()
{
    QFETCH(int, page);
    window->setChannel(makeChannelId(FX, kFx1), page);
    auto *stack = child<QStackedWidget>(window.get(), "stackedWidget");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_param"));
    auto *tabs = editorTabs(window.get());
    // The remaining page sits at index 0 although its object is called tab_4, so a page number
    // passed to setChannel is no index into this tab widget.
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("混响/回声"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab_4"));
    // The other four pages are built and kept, off the tab bar.
    for (const char *name : {"tab_1", "tab_2", "tab_3", "tab_5"})
        QCOMPARE(tabs->indexOf(child<QWidget>(window.get(), name)), -1);
}

void TestEffParam::otherChannelsAreRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::newRow("input") << int(CH) << 0;
    // FX has two units, index 0 and 1, so index 2 is the first one past the end.
    QTest::newRow("FX 3") << int(FX) << 2;
    QTest::newRow("aux") << int(AUX) << 0;
    QTest::newRow("main") << int(MAIN) << 0;
    QTest::newRow("DCA") << int(DCA) << 0;
    QTest::newRow("no type") << 0 << 0;
}

void TestEffParam::otherChannelsAreRefused()
{
    QFETCH(int, type);
    QFETCH(int, index);
    // Attached before the first setChannel and checked at the end, so it covers the refusals and
    // the accepted load between them.
    Messages sent(window.get());
    // First case: with no channel set yet, a refusal leaves the window without one.
    window->setChannel(makeChannelId(quint8(type), quint8(index)), 3);
    QVERIFY(!window->hasChannel());
    QCOMPARE(window->windowTitle(), QStringLiteral("Form"));

    rowBytes(kFx1Row)[kPresetByte] = 5;
    // Second case: a valid channel is already set, and the refusal must keep it, its title and its
    // face.
    window->setChannel(makeChannelId(FX, kFx1), -1);
    window->setChannel(makeChannelId(quint8(type), quint8(index)), 3);
    QCOMPARE(window->channel(), makeChannelId(FX, kFx1));
    QCOMPARE(window->windowTitle(), QStringLiteral("效果数据 效果1"));
    // The face asked for with the refused channel is not taken either.
    window->refresh();
    QCOMPARE(child<QStackedWidget>(window.get(), "stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("page_mode"));
    QCOMPARE(child<QToolButton>(window.get(), "toolButton_mode")->text(), QStringLiteral("大房间"));
    QVERIFY(sent.list.isEmpty());
}

void TestEffParam::presetName_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "房间 1";
    QTest::newRow("20") << 20 << "会议";
    // Presets 21 to 40 are numbered from 1, so the number shown is the preset minus 20: 25 gives 5
    // and 40 gives 20. The rows on both sides of 20/21, 40/41 and 42/43 pin the borders of the
    // ranges.
    QTest::newRow("21") << 21 << "用户 - 1";
    QTest::newRow("25") << 25 << "用户 - 5";
    QTest::newRow("40") << 40 << "用户 - 20";
    QTest::newRow("41") << 41 << "PARTY HOUSE1";
    QTest::newRow("42") << 42 << "PARTY HOUSE2";
    // From 43 on the text is empty, as it is for 0. A byte can hold up to 255, so the lookup has
    // to cope with the whole range.
    QTest::newRow("43 names nothing") << 43 << "";
    QTest::newRow("200 names nothing") << 200 << "";
    QTest::newRow("255 names nothing") << 255 << "";
}

void TestEffParam::presetName()
{
    QFETCH(int, preset);
    QFETCH(QString, text);
    rowBytes(kFx2Row)[kPresetByte] = quint8(preset);
    // Page 3 opens the parameter face, which shows that the preset name on the button is set there
    // too and not just on the preset face.
    window->setChannel(makeChannelId(FX, kFx2), 3);
    QCOMPARE(child<QToolButton>(window.get(), "toolButton_mode")->text(), text);
    QCOMPARE(AllData::presetText(preset), text);
}

void TestEffParam::setTextNamesAndForwards()
{
    rowBytes(kFx1Row)[kPresetByte] = 1;
    window->setChannel(makeChannelId(FX, kFx1), -1);
    QSignalSpy named(window.get(), &EffParam::sigFxText);
    // SetText changes the button and passes both numbers on in sigFxText, but leaves the record
    // alone: the preset byte is still 1 below. Whoever receives the signal cannot rely on the byte
    // having been stored.
    window->SetText(41, 9);
    QCOMPARE(child<QToolButton>(window.get(), "toolButton_mode")->text(), QStringLiteral("PARTY HOUSE1"));
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.at(0), (QList<QVariant>{41, 9}));
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 1);
    window->SetText(23, 9);
    QCOMPARE(child<QToolButton>(window.get(), "toolButton_mode")->text(), QStringLiteral("用户 - 3"));
    QCOMPARE(window->windowTitle(), QStringLiteral("效果数据 效果1"));
}

void TestEffParam::loadShowsTheRecordAndSendsNothing()
{
    // Points straight into the record, so later writes through it reach the data the editor reads,
    // and reads through it see what the editor stored.
    quint8 *fx = rowBytes(kFx2Row);
    fx[kReverbAlgorithm] = 6;
    fx[kModulationAlgorithm] = 3;
    fx[371] = 1;   // band-pass
    fx[378] = 5;   // Parabolic1
    fx[368] = 127; // wah filter
    fx[382] = 60;  // pitch -4
    fx[383] = 33;  // fine tune, a number
    fx[388] = 100; // reverb level
    fx[389] = 64;  // reverb low cut
    fx[390] = 9;   // pre-delay
    fx[391] = 127; // reverb time
    fx[393] = 64;  // tone
    fx[394] = 50;  // tone frequency, a number
    fx[396] = 127; // echo high cut
    fx[397] = 64;  // delay time
    fx[401] = 127; // modulation delay time
    fx[405] = 0;   // rate
    // Created before setChannel on purpose: setting the sliders, lists and buttons during a load
    // changes their values, and none of those changes may go out as a message.
    Messages sent(window.get());
    window->setChannel(makeChannelId(FX, kFx2), 3);
    QVERIFY(sent.list.isEmpty());

    QCOMPARE(child<QComboBox>(window.get(), "comboBox_Reverb")->currentIndex(), 6);
    QCOMPARE(child<QComboBox>(window.get(), "comboBox_Reverb")->currentText(), QStringLiteral("乒乓延时"));
    QCOMPARE(child<QComboBox>(window.get(), "comboBox_Mode")->currentText(), QStringLiteral("相移效果"));
    QVERIFY(child<QRadioButton>(window.get(), "radioButton_BPF")->isChecked());
    QVERIFY(child<QRadioButton>(window.get(), "radioButton_Parabolic1")->isChecked());
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Reverb_LevelRev")->value(), 100);
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Reverb_TimeDel")->value(), 64);

    // The texts, from the formulas of the device.
    QCOMPARE(labelText(window.get(), "label_WahWah_Filter_V"), QStringLiteral("8000 Hz"));
    // The pitch byte is centred on 64, so 60 reads as -4; the ends 52 and 76 stand for -12 and 12.
    QCOMPARE(labelText(window.get(), "label_Pitch_Tone_V"), QStringLiteral("-4"));
    QCOMPARE(labelText(window.get(), "label_Pitch_FineOne_V"), QStringLiteral("33"));
    // The division is done in whole numbers and the decimals are added afterwards: 10000 / 127 is
    // 78.74, yet the text says 78.00. A switch to floating point would change these texts.
    QCOMPARE(labelText(window.get(), "label_Reverb_LevelRev_V"), QStringLiteral("78.00 %"));  // 100 * 100 / 127
    QCOMPARE(labelText(window.get(), "label_Reverb_PreHP_V"), QStringLiteral("604.00 Hz"));   // 64 * 1200 / 127
    QCOMPARE(labelText(window.get(), "label_Reverb_PreDelay_V"), QStringLiteral("9 ms"));
    QCOMPARE(labelText(window.get(), "label_Reverb_TimeRev_V"), QStringLiteral("200 %"));
    QCOMPARE(labelText(window.get(), "label_Reverb_Tone_V"), QStringLiteral("0.00 dB"));      // table entry 64
    QCOMPARE(labelText(window.get(), "label_Reverb_ToneFreq_V"), QStringLiteral("50"));
    QCOMPARE(labelText(window.get(), "label_Reverb_PreLP_V"), QStringLiteral("8000 Hz"));     // 1500 + 6500
    QCOMPARE(labelText(window.get(), "label_Reverb_TimeDel_V"), QStringLiteral("613 ms"));    // 18 + 64 * 1182 / 127
    QCOMPARE(labelText(window.get(), "label_Mode_DelTime_V"), QStringLiteral("20.00 ms"));    // 0.66 + 19.34
    QCOMPARE(labelText(window.get(), "label_Mode_Rate_V"), QStringLiteral("0.02 Hz"));        // table entry 0

    // Ping-pong delay: the echo only; phaser: feedback, rate and depth.
    QCOMPARE(enabledPattern(window.get(), kReverbSliders), QStringLiteral("00000001111"));
    QCOMPARE(enabledPattern(window.get(), kModulationSliders), QStringLiteral("00100110"));
}

void TestEffParam::loadKeepsOutOfRangeBytes()
{
    // A pitch byte outside 52-76 reads "0" with the slider at its nearer end;
    // the byte stays as it was.
    quint8 *fx = rowBytes(kFx1Row);
    fx[382] = 100;
    // The level slider ends at 127, so 200 puts it at that end while the text, which follows the
    // byte, falls back to "0 %".
    fx[388] = 200;
    window->setChannel(makeChannelId(FX, kFx1), 3);
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Pitch_Tone")->value(), 76);
    QCOMPARE(labelText(window.get(), "label_Pitch_Tone_V"), QStringLiteral("0"));
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Reverb_LevelRev")->value(), 127);
    QCOMPARE(labelText(window.get(), "label_Reverb_LevelRev_V"), QStringLiteral("0 %"));
    // Clamping changes the slider's value, but that value must not be written back: merely opening
    // the editor would otherwise alter the record.
    QCOMPARE(int(fx[382]), 100);
    QCOMPARE(int(fx[388]), 200);
    // The same below the range: 3 puts the slider at its lower end, 52.
    fx[382] = 3;
    window->refresh();
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Pitch_Tone")->value(), 52);
    QCOMPARE(int(fx[382]), 3);
}

void TestEffParam::algorithmOutsideTheListKeepsEnableStates()
{
    quint8 *fx = rowBytes(kFx1Row);
    fx[kReverbAlgorithm] = 0;
    fx[kModulationAlgorithm] = 7;
    // This load with valid algorithms sets the enable states that the refresh further down has to
    // keep.
    window->setChannel(makeChannelId(FX, kFx1), 3);
    // The list of reverb algorithms ends at 11, so 12 is the first value without an entry. An
    // unknown value clears the selection to -1 and leaves the enabled sliders as algorithms 0 and
    // 7 had set them.
    fx[kReverbAlgorithm] = 12;
    fx[kModulationAlgorithm] = 255;
    fx[388] = 99;
    Messages sent(window.get());
    window->refresh();
    QCOMPARE(child<QComboBox>(window.get(), "comboBox_Reverb")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(window.get(), "comboBox_Mode")->currentIndex(), -1);
    QCOMPARE(enabledPattern(window.get(), kReverbSliders), QStringLiteral("11111110000"));
    QCOMPARE(enabledPattern(window.get(), kModulationSliders), QStringLiteral("00000110"));
    // The values are still shown.
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Reverb_LevelRev")->value(), 99);
    QVERIFY(sent.list.isEmpty());
    QCOMPARE(int(fx[kReverbAlgorithm]), 12);

    // Choosing an entry from there works as usual.
    child<QComboBox>(window.get(), "comboBox_Reverb")->setCurrentIndex(8);
    QCOMPARE(int(fx[kReverbAlgorithm]), 8);
    QCOMPARE(sent.fields(), (QList<QList<int>>{message(46, kFx1, 3), message(45, kFx1, 6)}));
}

void TestEffParam::refreshSendsNothing()
{
    Messages sent(window.get());
    // With no channel set, refresh must do nothing at all, not even change the title.
    window->refresh();
    QVERIFY(!window->hasChannel());
    QCOMPARE(window->windowTitle(), QStringLiteral("Form"));
    fillEffectBytes(kFx1Row);
    fillEffectBytes(kFx2Row);
    // Taken before the editor sees the filled rows. The upper bound of bytes() is included, so
    // this covers 0 to 407 of both units.
    const QByteArray before = bytes(kFx1Row, 0, 407) + bytes(kFx2Row, 0, 407);
    window->setChannel(makeChannelId(FX, kFx1), 3);
    rowBytes(kFx1Row)[kReverbAlgorithm] = 9;
    rowBytes(kFx1Row)[kModulationAlgorithm] = 2;
    window->refresh();
    window->setChannel(makeChannelId(FX, kFx2), -1);
    window->refresh();
    QVERIFY(sent.list.isEmpty());
    // Puts back the fill values of bytes 365 and 366, 65 and 66, which the test itself had
    // overwritten. Any difference left in the comparison would then come from the editor.
    rowBytes(kFx1Row)[kReverbAlgorithm] = 361 - 300 + 4;
    rowBytes(kFx1Row)[kModulationAlgorithm] = 361 - 300 + 5;
    QCOMPARE(bytes(kFx1Row, 0, 407) + bytes(kFx2Row, 0, 407), before);
}

void TestEffParam::reverbAlgorithmLoadsItsRow_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("defaults");
    QTest::addColumn<QString>("enabled");
    // The defaults are bytes 388 to 398 in slider order. In the pattern the first seven digits are
    // the reverb sliders and the last four the echo sliders, so this row enables the reverb alone.
    QTest::newRow("0 小厅堂") << 0 << fromList({64, 0, 60, 65, 64, 100, 64, 64, 0, 64, 0}) << "11111110000";
    QTest::newRow("1 大厅堂") << 1 << fromList({64, 0, 39, 65, 64, 113, 83, 64, 0, 64, 0}) << "11111110000";
    QTest::newRow("4 板式混响") << 4 << fromList({81, 1, 68, 68, 64, 113, 83, 64, 0, 64, 0}) << "11111110000";
    QTest::newRow("6 乒乓延时") << 6 << fromList({61, 1, 59, 68, 64, 113, 83, 64, 88, 30, 65}) << "00000001111";
    QTest::newRow("7 节拍延时") << 7 << fromList({61, 1, 59, 68, 64, 113, 83, 25, 88, 15, 65}) << "00000001111";
    QTest::newRow("8 延时+混响") << 8 << fromList({61, 1, 59, 68, 64, 113, 83, 25, 88, 23, 65}) << "11111111111";
    QTest::newRow("9 双延时+混响") << 9 << fromList({61, 1, 59, 68, 64, 113, 83, 25, 88, 37, 74}) << "11111111111";
    QTest::newRow("11 短延时") << 11 << fromList({61, 1, 59, 68, 64, 113, 83, 64, 88, 6, 82}) << "00000001111";
}

void TestEffParam::reverbAlgorithmLoadsItsRow()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, defaults);
    QFETCH(QString, enabled);
    fillEffectBytes(kFx1Row);
    // None of the data rows uses 5, so each choice below is a real change of index and the list
    // reports it.
    rowBytes(kFx1Row)[kReverbAlgorithm] = 5;
    window->setChannel(makeChannelId(FX, kFx1), 3);
    // The rest of the row without the algorithm byte 365 and the default range 388 to 398, the two
    // places a new algorithm may write to.
    const QByteArray untouched = bytes(kFx1Row, 0, 364) + bytes(kFx1Row, 366, 387) + bytes(kFx1Row, 399, 407);
    Messages sent(window.get());

    child<QComboBox>(window.get(), "comboBox_Reverb")->setCurrentIndex(algorithm);
    QCOMPARE(int(rowBytes(kFx1Row)[kReverbAlgorithm]), algorithm);
    QCOMPARE(bytes(kFx1Row, 388, 398), defaults);
    QCOMPARE(bytes(kFx1Row, 0, 364) + bytes(kFx1Row, 366, 387) + bytes(kFx1Row, 399, 407), untouched);
    QCOMPARE(enabledPattern(window.get(), kReverbSliders), enabled);
    // The algorithm byte, then the group with the defaults.
    QCOMPARE(sent.fields(), (QList<QList<int>>{message(46, kFx1, 3), message(45, kFx1, 6)}));
    // The sliders and their texts show the new values.
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Reverb_LevelRev")->value(), int(quint8(defaults.at(0))));
    QCOMPARE(child<QSlider>(window.get(), "horizontalSlider_Reverb_TimeDel")->value(), int(quint8(defaults.at(9))));
    QCOMPARE(labelText(window.get(), "label_Reverb_ToneFreq_V"), QString::number(quint8(defaults.at(6))));
}

void TestEffParam::modulationAlgorithmLoadsItsRow_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("defaults");
    QTest::addColumn<QString>("enabled");
    // The defaults are bytes 400 to 407. This pattern enables everything but TremShape, the last
    // slider; row 2 enables just Rate, Depth and TremShape.
    QTest::newRow("0 合唱") << 0 << fromList({70, 41, 18, 45, 44, 65, 64, 0}) << "11111110";
    QTest::newRow("2 声相效果") << 2 << fromList({127, 20, 69, 0, 0, 76, 127, 64}) << "00000111";
    QTest::newRow("4 正弦合唱") << 4 << fromList({70, 127, 39, 11, 0, 39, 26, 0}) << "11111110";
    QTest::newRow("6 步进移相器") << 6 << fromList({127, 20, 117, 0, 0, 28, 113, 0}) << "00100110";
    QTest::newRow("7 颤音效果") << 7 << fromList({71, 20, 42, 1, 0, 17, 39, 0}) << "00000110";
}

void TestEffParam::modulationAlgorithmLoadsItsRow()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, defaults);
    QFETCH(QString, enabled);
    fillEffectBytes(kFx2Row);
    // As with the reverb, a starting value that no data row uses, so that each choice counts as a
    // change.
    rowBytes(kFx2Row)[kModulationAlgorithm] = 1;
    window->setChannel(makeChannelId(FX, kFx2), 4);
    const QByteArray untouched = bytes(kFx2Row, 0, 365) + bytes(kFx2Row, 367, 399);
    Messages sent(window.get());

    child<QComboBox>(window.get(), "comboBox_Mode")->setCurrentIndex(algorithm);
    QCOMPARE(int(rowBytes(kFx2Row)[kModulationAlgorithm]), algorithm);
    QCOMPARE(bytes(kFx2Row, 400, 407), defaults);
    QCOMPARE(bytes(kFx2Row, 0, 365) + bytes(kFx2Row, 367, 399), untouched);
    QCOMPARE(enabledPattern(window.get(), kModulationSliders), enabled);
    // The order matters here too: first 46 for the algorithm, then 45 for group 7 with the
    // defaults.
    QCOMPARE(sent.fields(), (QList<QList<int>>{message(46, kFx2, 4), message(45, kFx2, 7)}));
}

void TestEffParam::sameAlgorithmAgainSendsNothing()
{
    rowBytes(kFx1Row)[kReverbAlgorithm] = 3;
    rowBytes(kFx1Row)[388] = 17;
    window->setChannel(makeChannelId(FX, kFx1), 3);
    Messages sent(window.get());
    // The list already stands at 3, and a combo box does not report an index that stays the same.
    // The defaults are thus not loaded again, and the user's 17 in byte 388 survives.
    child<QComboBox>(window.get(), "comboBox_Reverb")->setCurrentIndex(3);
    QVERIFY(sent.list.isEmpty());
    QCOMPARE(int(rowBytes(kFx1Row)[388]), 17);
}

void TestEffParam::sliderStoresItsByte_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Number of the group that the message must name: 3 for the wah, 4 for the distortion, 5 for
    // the pitch, 6 for the reverb and 7 for the modulation.
    QTest::addColumn<int>("group");
    QTest::newRow("delay time") << "horizontalSlider_Reverb_TimeDel" << 397 << 64 << "label_Reverb_TimeDel_V"
                                << "613 ms" << 6;
    QTest::newRow("reverb level") << "horizontalSlider_Reverb_LevelRev" << 388 << 127 << "label_Reverb_LevelRev_V"
                                  << "100.00 %" << 6;
    QTest::newRow("reverb tone") << "horizontalSlider_Reverb_Tone" << 393 << 0 << "label_Reverb_Tone_V"
                                 << "-12.00 dB" << 6;
    QTest::newRow("tone frequency") << "horizontalSlider_Reverb_ToneFreq" << 394 << 77 << "label_Reverb_ToneFreq_V"
                                    << "77" << 6;
    // One step up from zero still reads 0.00 %, since 100 / 127 is cut to a whole number.
    QTest::newRow("feedback") << "horizontalSlider_Reverb_Feedback" << 398 << 1 << "label_Reverb_Feedback_V"
                              << "0.00 %" << 6;
    QTest::newRow("wah filter") << "horizontalSlider_WahWah_Filter" << 368 << 64 << "label_WahWah_Filter_V"
                                << "4031 Hz" << 3;
    QTest::newRow("wah sensitivity") << "horizontalSlider_WahWah_AutoWah" << 369 << 50 << "label_WahWah_AutoWah_V"
                                     << "39.00 %" << 3;
    QTest::newRow("distortion high cut") << "horizontalSlider_Distortion_RC_LPF" << 376 << 0
                                         << "label_Distortion_RC_LPF_V" << "1500 Hz" << 4;
    QTest::newRow("pitch") << "horizontalSlider_Pitch_Tone" << 382 << 76 << "label_Pitch_Tone_V" << "12" << 5;
    QTest::newRow("dry/wet") << "horizontalSlider_Pitch_Dry_Wat_Mix" << 386 << 127 << "label_Pitch_Dry_V"
                             << "100.00 %" << 5;
    QTest::newRow("modulation level") << "horizontalSlider_Mod_Level" << 400 << 127 << "label_Mode_Level_V"
                                      << "100.00 %" << 7;
    QTest::newRow("modulation rate") << "horizontalSlider_Mod_Rate" << 405 << 127 << "label_Mode_Rate_V"
                                     << "5.80 Hz" << 7;
    QTest::newRow("modulation delay") << "horizontalSlider_Mod_DelTime" << 401 << 0 << "label_Mode_DelTime_V"
                                      << "0.66 ms" << 7;
}

void TestEffParam::sliderStoresItsByte()
{
    QFETCH(QString, slider);
    QFETCH(int, byte);
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(int, group);
    fillEffectBytes(kFx2Row);
    // Algorithm 8 enables all eleven reverb sliders, and modulation 0 enables those that the data
    // rows use. The fill values 65 and 66 would name no algorithm at all.
    rowBytes(kFx2Row)[kReverbAlgorithm] = 8;
    rowBytes(kFx2Row)[kModulationAlgorithm] = 0;
    // The fill value 82 would already hold the slider at its upper end, 76, which is the very
    // position the pitch row drags to, and nothing would change. From 64 the drag is a real move.
    rowBytes(kFx2Row)[382] = 64;
    window->setChannel(makeChannelId(FX, kFx2), 3);
    QByteArray expected = bytes(kFx2Row, 0, 407);
    // One byte may differ from the state before the drag; comparing the full row catches a slider
    // wired to a neighbour's byte.
    expected[byte] = char(position);
    Messages sent(window.get());

    drag(child<QSlider>(window.get(), slider), position);
    QCOMPARE(bytes(kFx2Row, 0, 407), expected);
    QCOMPARE(labelText(window.get(), label), text);
    // Exactly one message, which names the group of the slider and not the slider or its value.
    QCOMPARE(sent.fields(), (QList<QList<int>>{message(45, kFx2, group)}));
}

void TestEffParam::wahWheelReportsDoubleClickDoesNot()
{
    rowBytes(kFx1Row)[370] = 40;
    window->setChannel(makeChannelId(FX, kFx1), 3);
    // The resonance slider is a DSlider, unlike the reverb level slider, which is a CS_Slider. The
    // wheel and double-click behaviour below is tested on this one.
    auto *resonance = child<DSlider>(window.get(), "horizontalSlider_WahWah_Resonance");
    QVERIFY(!child<QSlider>(window.get(), "horizontalSlider_Reverb_LevelRev")->inherits("DSlider"));
    QVERIFY(child<QSlider>(window.get(), "horizontalSlider_Reverb_LevelRev")->inherits("CS_Slider"));
    Messages sent(window.get());

    const QPointF centre(resonance->width() / 2.0, resonance->height() / 2.0);
    // An angle of 120 is one notch of a common mouse wheel, and it moves the value by one, from 40
    // to 41.
    QWheelEvent wheel(centre, QPointF(resonance->mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(resonance, &wheel);
    QCOMPARE(int(rowBytes(kFx1Row)[370]), 41);
    QCOMPARE(labelText(window.get(), "label_WahWah_Resonance_V"), QStringLiteral("32.00 %")); // 41 * 100 / 127
    QCOMPARE(sent.fields(), (QList<QList<int>>{message(45, kFx1, 3)}));

    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre.toPoint(), resonance->mapToGlobal(centre.toPoint()),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(resonance, &doubleClick);
    // The double click moves the handle to 120 but counts as no change: byte, text and message
    // count stay as the wheel left them. Slider and record therefore disagree until the next load
    // or change.
    QCOMPARE(resonance->value(), 120);
    QCOMPARE(int(rowBytes(kFx1Row)[370]), 41);
    QCOMPARE(labelText(window.get(), "label_WahWah_Resonance_V"), QStringLiteral("32.00 %"));
    QCOMPARE(sent.list.size(), 1);
}

void TestEffParam::choiceButtons()
{
    rowBytes(kFx1Row)[371] = 1;
    rowBytes(kFx1Row)[378] = 0;
    window->setChannel(makeChannelId(FX, kFx1), 3);
    Messages sent(window.get());

    // Byte 371 is 1, so this button is already checked, and clicking it again must neither store
    // nor send.
    child<QRadioButton>(window.get(), "radioButton_BPF")->click();
    QVERIFY(sent.list.isEmpty());
    child<QRadioButton>(window.get(), "radioButton_LPF")->click();
    QCOMPARE(int(rowBytes(kFx1Row)[371]), 0);
    child<QRadioButton>(window.get(), "radioButton_BPF")->click();
    QCOMPARE(int(rowBytes(kFx1Row)[371]), 1);
    QCOMPARE(sent.fields(), (QList<QList<int>>{message(45, kFx1, 3), message(45, kFx1, 3)}));

    sent.list.clear();
    // The position in this list is the value of byte 378, so the order of the names matters.
    const QStringList curves = {"radioButton_Raw",     "radioButton_Hyperbolic", "radioButton_Tubel1",
                                "radioButton_Tubel2",  "radioButton_Tubel3",     "radioButton_Parabolic1",
                                "radioButton_Parabolic2"};
    const QStringList texts = {"Raw", "Hyperbolic", "Tube1", "Tube2", "Tube3", "Parabolic1", "Parabolic2"};
    // Counts down because Raw, value 0, is checked at the start. Beginning with 6 makes each of
    // the seven clicks a change.
    for (int value = 6; value >= 0; --value) {
        auto *button = child<QRadioButton>(window.get(), curves.at(value));
        QCOMPARE(button->text(), texts.at(value));
        button->click();
        QCOMPARE(int(rowBytes(kFx1Row)[378]), value);
    }
    // Raw is checked from the last pass of the loop, so this extra click adds no message and the
    // count stays at 7.
    child<QRadioButton>(window.get(), "radioButton_Raw")->click();
    QCOMPARE(sent.list.size(), 7);
    for (const QList<int> &fields : sent.fields())
        QCOMPARE(fields, message(45, kFx1, 4));
}

void TestEffParam::choiceOutsideTheButtonsChecksNothing()
{
    rowBytes(kFx1Row)[378] = 3;
    rowBytes(kFx1Row)[371] = 0;
    window->setChannel(makeChannelId(FX, kFx1), 3);
    QVERIFY(child<QRadioButton>(window.get(), "radioButton_Tubel2")->isChecked());
    // The curve buttons cover 0 to 6 and the filter buttons 0 and 1, so both values are one past
    // the end. The buttons checked before stay checked, and the byte keeps its 7.
    rowBytes(kFx1Row)[378] = 7;
    rowBytes(kFx1Row)[371] = 2;
    window->refresh();
    QVERIFY(child<QRadioButton>(window.get(), "radioButton_Tubel2")->isChecked());
    QVERIFY(child<QRadioButton>(window.get(), "radioButton_LPF")->isChecked());
    QCOMPARE(int(rowBytes(kFx1Row)[378]), 7);
}

void TestEffParam::modeButtonSwitchesFacesSilently()
{
    rowBytes(kFx1Row)[kPresetByte] = 41;
    window->setChannel(makeChannelId(FX, kFx1), -1);
    auto *stack = child<QStackedWidget>(window.get(), "stackedWidget");
    auto *mode = child<QToolButton>(window.get(), "toolButton_mode");
    QCOMPARE(mode->text(), QStringLiteral("PARTY HOUSE1"));
    // The record changes behind the window's back.
    rowBytes(kFx1Row)[kReverbAlgorithm] = 10;
    rowBytes(kFx1Row)[397] = 64;
    Messages sent(window.get());
    // Opening the parameter face this way reads the record again, so the algorithm and delay time
    // written just above appear without a refresh.
    mode->click();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_param"));
    QCOMPARE(child<QComboBox>(window.get(), "comboBox_Reverb")->currentIndex(), 10);
    QCOMPARE(labelText(window.get(), "label_Reverb_TimeDel_V"), QStringLiteral("613 ms"));
    // Index 10 was set by a load and not by the user. Treating it as a choice would overwrite the
    // stored values with the defaults of that algorithm.
    QCOMPARE(int(rowBytes(kFx1Row)[397]), 64); // no default row loaded
    mode->click();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_mode"));
    QVERIFY(sent.list.isEmpty());
    // The button changes no page: refresh shows the face last asked for.
    mode->click();
    window->refresh();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_mode"));
}

bool TestEffParam::showOnThePresetFace()
{
    // A real mouse click needs a tab bar that is laid out and on screen, hence the fixed size and
    // the wait. The result is false if the window is not exposed in time, so callers have to
    // verify it.
    window->resize(700, 380);
    window->show();
    window->setChannel(makeChannelId(FX, kFx1), -1);
    return QTest::qWaitForWindowExposed(window.get());
}

void TestEffParam::tabBarChoosesTheFaceOfRefresh()
{
    QVERIFY(showOnThePresetFace());
    auto *stack = child<QStackedWidget>(window.get(), "stackedWidget");
    auto *mode = child<QToolButton>(window.get(), "toolButton_mode");
    // Gets to the tab bar without changing the remembered page, which is still -1. Without the
    // click on the tab below, refresh would return to the preset face.
    mode->click();
    auto *tabs = editorTabs(window.get());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_param"));
    window->refresh();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_param"));

    // A click on the bar beside its tab comes as -1: the preset face.
    emit tabs->tabBarClicked(-1);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_param"));
    // The signal alone left the stack as it was; it changes the remembered page, and the switch
    // comes with this refresh.
    window->refresh();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_mode"));
}

void TestEffParam::presetTabBarIsNotTheEditors()
{
    QVERIFY(showOnThePresetFace());
    auto *stack = child<QStackedWidget>(window.get(), "stackedWidget");
    auto *picker = child<EffUserMode>(window.get(), "page_mode");
    auto *presetTabs = child<QTabWidget>(picker, "tabWidget");
    QVERIFY(presetTabs != editorTabs(window.get()) && presetTabs->isVisible());
    // Tab 1 comes first so that going back to 0 is a change as well. If the editor took either
    // index for its own page number, the refresh below would bring up the parameter face.
    for (int tab : {1, 0}) {
        QTest::mouseClick(presetTabs->tabBar(), Qt::LeftButton, {}, presetTabs->tabBar()->tabRect(tab).center());
        QCOMPARE(presetTabs->currentIndex(), tab);
    }
    window->refresh();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_mode"));
}

// Opened by the program at its size: the shown page lies in the window and
// holds every control whole; every page's boxes fit a page of that size.
void TestEffParam::pagesFitTheWindow()
{
    // Port 0 lets the system pick a free port on the local host. The socket stays bound while the
    // program runs, as it is declared first and thus destroyed last, and this test reads nothing
    // from it.
    QUdpSocket deadEnd;
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    MainWindow program;
    program.resize(1280, 800);
    program.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program));
    MessageCtl open;
    open.type = FX;
    open.index = kFx2;
    open.value = 0;
    // Opens the editor by the program's own route, so it gets its size and place from the main
    // window and not from the test.
    program.onFxParamWind(open);
    auto *editor = program.findChild<EffParam *>();
    QVERIFY(editor && editor->isVisible());
    // Layout changes wait in the event queue. Delivering them now makes the sizes measured below
    // the final ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    QWidget *shown = editorTabs(editor)->currentWidget();
    // The page's own area with its corner at 0,0. Controls are mapped into the same coordinates
    // with mapTo, as they may sit several parents deep.
    const QRect page(QPoint(), shown->size());
    QVERIFY(editor->rect().contains(QRect(shown->mapTo(editor, QPoint()), shown->size())));
    for (QWidget *control : shown->findChildren<QWidget *>()) {
        // Hidden controls are skipped, since they take no visible room on the page.
        if (control->isVisible())
            QVERIFY2(page.contains(QRect(control->mapTo(shown, QPoint()), control->size())),
                     qPrintable(control->objectName()));
    }
    for (const EffectPage *other : editor->findChildren<EffectPage *>()) {
        // Direct children only, because geometry() is relative to the parent: for a box nested
        // deeper it could not be compared with the page. The pages off the tab bar are measured
        // against the size of the shown one.
        for (const QGroupBox *box : other->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(page.contains(box->geometry()), qPrintable(box->objectName()));
    }
}

QTEST_MAIN(TestEffParam)
#include "tst_effparam.moc"
