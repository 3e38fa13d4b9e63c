/*
 * Checks the console strip of an effect return by itself, without a main window: what it shows
 * after loading a row, what it stores and sends when operated, and which incoming messages change
 * it. Most slots only name their table rows and pass the strip to a check template of
 * StripTestKit, which runs once for each row of the _data slot of the same name. The parameter
 * tables are shared state that strip and tests both read and write, so they are reset before every
 * run. The tests written out in full cover the block switches, visibility, setText() and the two
 * effect messages.
 */
#include "SHOW/strips/effectitem.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// The second effect return: type 4, index 1, row 10.
namespace {
// The second return is used rather than the first, so that a strip that ignored its index and
// worked on index 0 would be noticed.
const StripId kStrip = {4, 1, "lineEdit_vol"};

// Byte offsets in the record.
constexpr int kPreset = 361;
// Five variant bytes follow the preset, one for each block in the order wah, distortion, pitch,
// reverb, modulation. The distortion one, 363, has no constant and is written out where it is
// used.
constexpr int kWahVariant = 362;
constexpr int kPitchVariant = 364;
constexpr int kReverbVariant = 365;
constexpr int kModulationVariant = 366;
// Each switch is the first byte of its block and the block's parameters follow it. Wah thus takes
// 367 to 371, and distortion starts at 372.
constexpr int kWahSwitch = 367;
constexpr int kDistortionSwitch = 372;
constexpr int kPitchSwitch = 381;
constexpr int kReverbSwitch = 387;
constexpr int kModulationSwitch = 399;

// SIGNAL() yields the signature as text with a leading code digit, so these can only be compared
// with other SIGNAL() strings, not with a bare signature.
const QByteArray kSendWind = SIGNAL(sigSendWind(MessageCtl));
const QByteArray kFxParamWind = SIGNAL(sigFxParamWind(MessageCtl));
// The controls and signals that the click test and the before-load test work with, in groups:
// edit, slider, buttons, areas that react to a click, and the signals that open windows.
const StripControls kControls = {
    {"lineEdit_vol"},
    {"horizontalSlider_Vol"},
    {"toolButton_mute", "toolButton_phaser", "toolButton_peq", "toolButton_LHM", "toolButton_mode",
     "toolButton_FxMode_SW_1", "toolButton_FxMode_SW_2", "toolButton_FxMode_SW_3", "toolButton_FxMode_SW_4",
     "toolButton_FxMode_SW_5"},
    {"widget_send", "frame_REV", "frame_WAH"},
    {kSendWind, SIGNAL(sigPeqWind(MessageCtl)), kFxParamWind, SIGNAL(sigLHPassWind(MessageCtl))},
};
} // namespace

// One slot for each kind of behaviour. A slot ending in _data fills the table for the slot it is
// named after, so the two have to be renamed together.
class TestEffectItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void controlWritesTableAndSends_data();
    void controlWritesTableAndSends();
    void blockSwitchOnAndOffAgain();
    void windowButtons_data();
    void windowButtons();
    void blocksOnScreen();
    void loadShowsTexts_data();
    void loadShowsTexts();
    void sendBarsComeFromTheTable();
    void setTextShowsWithoutStoring_data();
    void setTextShowsWithoutStoring();
    void handledOps_data();
    void handledOps();
    void effectOpsRenameOnlyTwoBlocks();
    void ignoredOps_data();
    void ignoredOps();
    void badDestinationReported_data();
    void badDestinationReported();
    void phaseQuestion_data();
    void phaseQuestion();
    void phaseDeclined_data();
    void phaseDeclined();
    void volumeEditPressAndFocusOut_data();
    void volumeEditPressAndFocusOut();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void clicks_data();
    void clicks();
    void nothingActsBeforeLoad();
    void levelBarsFollowLevelData();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

void TestEffectItem::initTestCase()
{
    // MessageCtl travels through signals that are connected by their text signature. Qt needs the
    // type registered under this name to copy such an argument into a recorded or queued call.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestEffectItem::init()
{
    // Runs before each data row, not just before each slot, so a byte written by one row cannot
    // reach the next. The check that all other rows are zero depends on it as well.
    resetTables();
}

void TestEffectItem::controlWritesTableAndSends_data()
{
    controlColumns();
    // The fader stores its position as it is, 250 in byte 0, and announces it with op 41.
    QTest::newRow("fader") << "horizontalSlider_Vol" << 250 << 0 << bytes({190}) << bytes({250}) << 41 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << bytes({0}) << bytes({127}) << 10 << -1 << 0 << 0;
    // A click goes by zero or not zero: 0 becomes 127 and anything else becomes 0. The look goes
    // by 127 alone, so a stored 1 looks off and is still cleared to 0 by the click.
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << bytes({1}) << bytes({0}) << 10 << -1 << 0 << 0;
    QTest::newRow("phase on") << "toolButton_phaser" << -1 << 6 << bytes({0}) << bytes({127}) << 32 << -1 << 0 << 0;
    QTest::newRow("phase from 2") << "toolButton_phaser" << -1 << 6 << bytes({2}) << bytes({0}) << 32 << -1 << 0 << 0;
    // All five block switches share op 31, and the number after it tells them apart: 3 for wah up
    // to 7 for modulation. Without it a receiver could not tell which switch was meant.
    QTest::newRow("wah on") << "toolButton_FxMode_SW_1" << -1 << kWahSwitch << bytes({0}) << bytes({127}) << 31 << 3
                            << 0 << 0;
    QTest::newRow("distortion on") << "toolButton_FxMode_SW_2" << -1 << kDistortionSwitch << bytes({0}) << bytes({127})
                                   << 31 << 4 << 0 << 0;
    QTest::newRow("pitch on") << "toolButton_FxMode_SW_3" << -1 << kPitchSwitch << bytes({0}) << bytes({127}) << 31 << 5
                              << 0 << 0;
    QTest::newRow("reverb on") << "toolButton_FxMode_SW_4" << -1 << kReverbSwitch << bytes({0}) << bytes({127}) << 31
                               << 6 << 0 << 0;
    QTest::newRow("reverb off") << "toolButton_FxMode_SW_4" << -1 << kReverbSwitch << bytes({127}) << bytes({0}) << 31
                                << 6 << 0 << 0;
    // Like mute, a switch holding 1 counts as on when clicked and goes to 0, not to 127.
    QTest::newRow("reverb from 1") << "toolButton_FxMode_SW_4" << -1 << kReverbSwitch << bytes({1}) << bytes({0}) << 31
                                   << 6 << 0 << 0;
    QTest::newRow("modulation on") << "toolButton_FxMode_SW_5" << -1 << kModulationSwitch << bytes({0}) << bytes({127})
                                   << 31 << 7 << 0 << 0;
}

void TestEffectItem::controlWritesTableAndSends()
{
    checkControl<EffectItem>(kStrip);
}

void TestEffectItem::blockSwitchOnAndOffAgain()
{
    // Two clicks on the same strip show that the second starts from what the first has stored.
    // Byte, text and look are compared after each, since they could drift apart.
    StripLoop<EffectItem> loop;
    load(loop.strip, kStrip);
    auto *button = child<QToolButton>(&loop.strip, "toolButton_FxMode_SW_4");
    QCOMPARE(button->text(), QStringLiteral("关"));
    QCOMPARE(button->property("look").toString(), Off);
    button->click();
    QCOMPARE(int(rowBytes(kStrip.row())[kReverbSwitch]), 127);
    QCOMPARE(button->text(), QStringLiteral("开"));
    QCOMPARE(button->property("look").toString(), GreenOn);
    button->click();
    QCOMPARE(int(rowBytes(kStrip.row())[kReverbSwitch]), 0);
    QCOMPARE(button->text(), QStringLiteral("关"));
    QCOMPARE(button->property("look").toString(), Off);
    // One message for each click and no more: a strip that answered its own message by sending
    // again would raise the count.
    QCOMPARE(loop.messages.size(), 2);
    for (const MessageCtl &msg : loop.messages)
        checkOwnMessage(msg, kStrip, 31, 6);
}

void TestEffectItem::windowButtons_data()
{
    windowColumns();
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl))) << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl))) << -1;
    // Shares its signal with the clicks on the block frames. The value tells them apart: -1 opens
    // the preset page, 0 to 4 a block.
    QTest::newRow("mode: preset page") << "toolButton_mode" << kFxParamWind << -1;
}

void TestEffectItem::windowButtons()
{
    checkWindow<EffectItem>(kStrip);
}

void TestEffectItem::blocksOnScreen()
{
    EffectItem strip;
    // isVisible() is false for every child of a window that is not shown. Without this line the
    // first loop would fail and the second would pass without proving anything.
    strip.show();
    load(strip, kStrip);
    // Of the five blocks only reverb is on screen. The other four still exist as children and keep
    // their labels and switches up to date, which is why the other tests can look at them.
    for (const char *name : {"frame_REV", "toolButton_FxMode_SW_4", "toolButton_mode"})
        QVERIFY2(child<QWidget>(&strip, name)->isVisible(), name);
    for (const char *name : {"frame_WAH", "toolButton_FxMode_SW_1", "frame_DIS", "toolButton_FxMode_SW_2", "frame_PIT",
                             "toolButton_FxMode_SW_3", "frame_MOD", "toolButton_FxMode_SW_5"})
        QVERIFY2(!child<QWidget>(&strip, name)->isVisible(), name);
    QCOMPARE(shown(&strip, "toolButton_LHM", "styleSheet").toString(), Off);
}

void TestEffectItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    // Each row gives a byte offset, the bytes stored there before loading, and then the widget,
    // the property and the value expected. Where the title is checked, the stored byte plays no
    // part.
    QTest::newRow("title") << 0 << bytes({0}) << "label_name" << text << QVariant("效果2");
    QTest::newRow("preset 0") << kPreset << bytes({0}) << "toolButton_mode" << text << QVariant("");
    QTest::newRow("preset 1") << kPreset << bytes({1}) << "toolButton_mode" << text << QVariant("房间 1");
    QTest::newRow("preset 12") << kPreset << bytes({12}) << "toolButton_mode" << text << QVariant("混响 + 延时 4");
    QTest::newRow("preset 20") << kPreset << bytes({20}) << "toolButton_mode" << text << QVariant("会议");
    // Names come in ranges: 1 to 20 are fixed presets, 21 to 40 user slots numbered from 1, 41 and
    // 42 the party presets. Preset 25 therefore reads as user 25 - 20 = 5. Zero and anything above
    // 42 give an empty text.
    QTest::newRow("user 1") << kPreset << bytes({21}) << "toolButton_mode" << text << QVariant("用户 - 1");
    QTest::newRow("user 5") << kPreset << bytes({25}) << "toolButton_mode" << text << QVariant("用户 - 5");
    QTest::newRow("user 20") << kPreset << bytes({40}) << "toolButton_mode" << text << QVariant("用户 - 20");
    QTest::newRow("party 1") << kPreset << bytes({41}) << "toolButton_mode" << text << QVariant("PARTY HOUSE1");
    QTest::newRow("party 2") << kPreset << bytes({42}) << "toolButton_mode" << text << QVariant("PARTY HOUSE2");
    QTest::newRow("43 names nothing") << kPreset << bytes({43}) << "toolButton_mode" << text << QVariant("");
    QTest::newRow("255 names nothing") << kPreset << bytes({255}) << "toolButton_mode" << text << QVariant("");

    QTest::newRow("wah title") << kWahVariant << bytes({0}) << "label_T1" << text << QVariant("哇哇声");
    QTest::newRow("wah 0") << kWahVariant << bytes({0}) << "label_Param1" << text << QVariant("哇音灵敏度1");
    QTest::newRow("wah 3") << kWahVariant << bytes({3}) << "label_Param1" << text << QVariant("低频振荡器2");
    // Each list of variants is tested at its last entry and one past it. The last are 3 for wah, 4
    // for pitch, 11 for reverb and 7 for modulation; a number beyond gives an empty label, not the
    // previous text or a read past the list.
    QTest::newRow("wah 4") << kWahVariant << bytes({4}) << "label_Param1" << text << QVariant("");
    QTest::newRow("distortion title") << 0 << bytes({0}) << "label_T2" << text << QVariant("失真效果");
    // Variant 5 shows the same words as the block's title.
    QTest::newRow("distortion variant") << 363 << bytes({5}) << "label_Param2" << text << QVariant("失真效果");
    QTest::newRow("pitch title") << kPitchVariant << bytes({0}) << "label_T3" << text << QVariant("变调效果");
    QTest::newRow("pitch 0") << kPitchVariant << bytes({0}) << "label_Param3" << text << QVariant("Light Detune");
    QTest::newRow("pitch 4") << kPitchVariant << bytes({4}) << "label_Param3" << text << QVariant("反馈抑制器");
    QTest::newRow("pitch 5") << kPitchVariant << bytes({5}) << "label_Param3" << text << QVariant("");
    QTest::newRow("reverb title") << kReverbVariant << bytes({0}) << "label_T4" << text << QVariant("混响/回声");
    QTest::newRow("reverb 0") << kReverbVariant << bytes({0}) << "label_Param4" << text << QVariant("小厅堂");
    QTest::newRow("reverb 9") << kReverbVariant << bytes({9}) << "label_Param4" << text << QVariant("双延时+混响");
    QTest::newRow("reverb 11") << kReverbVariant << bytes({11}) << "label_Param4" << text << QVariant("短延时");
    QTest::newRow("reverb 12") << kReverbVariant << bytes({12}) << "label_Param4" << text << QVariant("");
    QTest::newRow("reverb 255") << kReverbVariant << bytes({255}) << "label_Param4" << text << QVariant("");
    QTest::newRow("modulation title") << kModulationVariant << bytes({0}) << "label_T5" << text << QVariant("调制效果");
    QTest::newRow("modulation 0") << kModulationVariant << bytes({0}) << "label_Param5" << text << QVariant("合唱");
    QTest::newRow("modulation 7") << kModulationVariant << bytes({7}) << "label_Param5" << text << QVariant("颤音效果");
    QTest::newRow("modulation 8") << kModulationVariant << bytes({8}) << "label_Param5" << text << QVariant("");

    // For the block switches any value but 0 shows as on; 1, 2 and 127 are all tried. Mute and
    // phase below differ, since they want exactly 127.
    QTest::newRow("wah switch on") << kWahSwitch << bytes({1}) << "toolButton_FxMode_SW_1" << look
                                   << QVariant(GreenOn);
    QTest::newRow("distortion switch on")
        << kDistortionSwitch << bytes({127}) << "toolButton_FxMode_SW_2" << text << QVariant("开");
    QTest::newRow("pitch switch on") << kPitchSwitch << bytes({2}) << "toolButton_FxMode_SW_3" << look
                                     << QVariant(GreenOn);
    QTest::newRow("reverb switch on") << kReverbSwitch << bytes({127}) << "toolButton_FxMode_SW_4" << text
                                      << QVariant("开");
    QTest::newRow("reverb switch off") << kReverbSwitch << bytes({0}) << "toolButton_FxMode_SW_4" << text
                                       << QVariant("关");
    QTest::newRow("modulation switch on")
        << kModulationSwitch << bytes({1}) << "toolButton_FxMode_SW_5" << look << QVariant(GreenOn);
    // Byte 388 is the block's first parameter. A strip that read one byte too far would show the
    // switch as on here.
    QTest::newRow("the byte after a switch")
        << kReverbSwitch + 1 << bytes({127}) << "toolButton_FxMode_SW_4" << look << QVariant(Off);

    // Byte 0 is the fader position, not a level: 0 reads as -120.0dB, 135 as -10.0dB and 190 as
    // 0dB.
    QTest::newRow("volume 0") << 0 << bytes({0}) << "lineEdit_vol" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << bytes({190}) << "lineEdit_vol" << text << QVariant("0dB");
    QTest::newRow("fader") << 0 << bytes({100}) << "horizontalSlider_Vol" << value << QVariant(100);
    QTest::newRow("mute 127") << 1 << bytes({127}) << "toolButton_mute" << look << QVariant(RedOn);
    // Only 127 is shown as muted, although a click treats the same 1 as set and clears it.
    QTest::newRow("mute 1 is off") << 1 << bytes({1}) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("phase 127") << 6 << bytes({127}) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 127 style") << 6 << bytes({127}) << "toolButton_phaser" << look << QVariant(YellowOn);
    QTest::newRow("phase 2 is 0°") << 6 << bytes({2}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2 style") << 6 << bytes({2}) << "toolButton_phaser" << look << QVariant(Off);
    QTest::newRow("PEQ on") << 106 << bytes({1}) << "toolButton_peq" << look << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 106 << bytes({0}) << "toolButton_peq" << look << QVariant(Off);
    // The low cut is on in byte 97, yet the button keeps its off style; it opens a window and does
    // not report the state of the filters.
    QTest::newRow("low cut leaves the button off") << 97 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    // The pair with byte 58 pins the offset: the bar follows 57 and stays at 0 when only its
    // neighbour is set.
    QTest::newRow("M from byte 57") << 57 << bytes({127}) << "progressBar_ToMain" << value << QVariant(127);
    QTest::newRow("M not from byte 58") << 58 << bytes({127}) << "progressBar_ToMain" << value << QVariant(0);
    // The aux sends are consecutive, so output n is at 32 + n: A1 at 33 and A6 at 38.
    QTest::newRow("A1 from byte 33") << 33 << bytes({133}) << "progressBar_A1" << value << QVariant(133);
    QTest::newRow("A6 from byte 38") << 38 << bytes({138}) << "progressBar_A6" << value << QVariant(138);
    // The pre/post bytes run in the same order, 46 for A2 and 47 for A3, and choose only the
    // colour of the bar, not its length.
    QTest::newRow("A3 pre: red") << 47 << bytes({127}) << "progressBar_A3" << style << QVariant(RedChunk);
    QTest::newRow("A3 post: green") << 47 << bytes({0}) << "progressBar_A3" << style << QVariant(GreenChunk);
    QTest::newRow("OTG from byte 60") << 60 << bytes({160}) << "progressBar_OTG" << value << QVariant(160);
}

void TestEffectItem::loadShowsTexts()
{
    checkLoad<EffectItem>(kStrip);
}

void TestEffectItem::sendBarsComeFromTheTable()
{
    checkSendBarsFromTable<EffectItem>(kStrip, QStringLiteral("toolButton_mute"), RedOn);
}

void TestEffectItem::setTextShowsWithoutStoring_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // No row uses preset 1, the one stored in the table, so the text set and the text stored can
    // always be told apart.
    QTest::newRow("user 5") << 25 << "用户 - 5";
    QTest::newRow("party 1") << 41 << "PARTY HOUSE1";
    QTest::newRow("preset 20") << 20 << "会议";
    QTest::newRow("preset 8") << 8 << "厅堂 3";
}

void TestEffectItem::setTextShowsWithoutStoring()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    rowBytes(kStrip.row())[kPreset] = 1;
    EffectItem strip;
    // Before a row is loaded the call changes nothing: both widgets keep the texts they were built
    // with, 8 and the title without a number.
    strip.setText(value);
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), QStringLiteral("8"));
    QCOMPARE(shown(&strip, "label_name", "text").toString(), QStringLiteral("效果"));
    load(strip, kStrip);
    strip.setText(value);
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), text);
    QCOMPARE(shown(&strip, "label_name", "text").toString(), QStringLiteral("效果2"));
    // setText() only changes what is shown. If it stored the value too, the strip would alter a
    // preset that was merely being displayed.
    QCOMPARE(int(rowBytes(kStrip.row())[kPreset]), 1);
    QVERIFY(otherRowsZero(kStrip.row()));
    // The next effect parameter message shows the stored preset again.
    strip.handleMessage(message(kStrip, 44));
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), QStringLiteral("房间 1"));
}

void TestEffectItem::handledOps_data()
{
    handledColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    // The message says which setting changed and, for sends, the destination type and index. The
    // value expected, such as 99 for OTG, is not in the message, so the strip has to read it from
    // the table.
    QTest::newRow("10 mute") << 1 << bytes({127}) << message(kStrip, 10) << "toolButton_mute" << look
                             << QVariant(RedOn);
    QTest::newRow("14 OTG") << 60 << bytes({99}) << message(kStrip, 14, -1, 15, 0) << "progressBar_OTG" << value
                            << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << bytes({1}) << message(kStrip, 19) << "toolButton_peq" << look
                            << QVariant(GreenOn);
    QTest::newRow("31 wah") << kWahSwitch << bytes({127}) << message(kStrip, 31) << "toolButton_FxMode_SW_1" << look
                            << QVariant(GreenOn);
    QTest::newRow("31 reverb") << kReverbSwitch << bytes({127}) << message(kStrip, 31) << "toolButton_FxMode_SW_4"
                               << text << QVariant("开");
    QTest::newRow("31 modulation") << kModulationSwitch << bytes({1}) << message(kStrip, 31) << "toolButton_FxMode_SW_5"
                                   << look << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << bytes({127}) << message(kStrip, 32) << "toolButton_phaser" << text
                              << QVariant(" 180°");
    QTest::newRow("32 phase 2") << 6 << bytes({2}) << message(kStrip, 32) << "toolButton_phaser" << look
                                << QVariant(Off);
    // Destination type 5 is an aux output and the index counts from 0: index 1 is A2, with its
    // pre/post byte at 46. In the next row index 5 is A6, with its level at 38.
    QTest::newRow("36 A2 red") << 46 << bytes({127}) << message(kStrip, 36, -1, 5, 1) << "progressBar_A2" << style
                               << QVariant(RedChunk);
    QTest::newRow("37 A6 from byte 38") << 38 << bytes({78}) << message(kStrip, 37, -1, 5, 5) << "progressBar_A6"
                                        << value << QVariant(78);
    QTest::newRow("39 M from byte 57") << 57 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "progressBar_ToMain"
                                       << value << QVariant(127);
    QTest::newRow("41 volume") << 0 << bytes({135}) << message(kStrip, 41) << "lineEdit_vol" << text
                               << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << bytes({135}) << message(kStrip, 41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
    // Op 44 stands for a whole set of effect parameters, so preset, switches and variant names are
    // each checked. Op 46, further down, concerns the variant names only.
    QTest::newRow("44 preset") << kPreset << bytes({25}) << message(kStrip, 44) << "toolButton_mode" << text
                               << QVariant("用户 - 5");
    QTest::newRow("44 switch") << kReverbSwitch << bytes({127}) << message(kStrip, 44) << "toolButton_FxMode_SW_4"
                               << look << QVariant(GreenOn);
    QTest::newRow("44 reverb") << kReverbVariant << bytes({6}) << message(kStrip, 44) << "label_Param4" << text
                               << QVariant("乒乓延时");
    QTest::newRow("44 modulation") << kModulationVariant << bytes({1}) << message(kStrip, 44) << "label_Param5" << text
                                   << QVariant("镶边效果");
    QTest::newRow("46 reverb") << kReverbVariant << bytes({10}) << message(kStrip, 46) << "label_Param4" << text
                               << QVariant("长延时");
    QTest::newRow("46 modulation") << kModulationVariant << bytes({3}) << message(kStrip, 46) << "label_Param5" << text
                                   << QVariant("相移效果");
}

void TestEffectItem::handledOps()
{
    checkHandled<EffectItem>(kStrip);
}

void TestEffectItem::effectOpsRenameOnlyTwoBlocks()
{
    // Ops 44 and 46 rename the reverb/delay and modulation blocks only; op 46
    // leaves the switches and the preset as they were.
    EffectItem strip;
    load(strip, kStrip);
    // Written after loading, so the strip still shows the zeros it has loaded. Whatever reads
    // differently later was refreshed by the message in between.
    rowBytes(kStrip.row())[kWahVariant] = 1;
    rowBytes(kStrip.row())[kPitchVariant] = 1;
    rowBytes(kStrip.row())[kReverbSwitch] = 127;
    rowBytes(kStrip.row())[kPreset] = 25;
    strip.handleMessage(message(kStrip, 46));
    checkShown(&strip, {
                           {"label_Param1", "text", "哇音灵敏度1"},
                           {"label_Param3", "text", "Light Detune"},
                           {"toolButton_FxMode_SW_4", "text", "关"},
                           {"toolButton_mode", "text", ""},
                       });
    // The same table, now with op 44: switch and preset catch up, while the wah and pitch labels
    // keep the names of variant 0 although both bytes hold 1.
    strip.handleMessage(message(kStrip, 44));
    checkShown(&strip, {
                           {"label_Param1", "text", "哇音灵敏度1"},
                           {"label_Param3", "text", "Light Detune"},
                           {"toolButton_FxMode_SW_4", "text", "开"},
                           {"toolButton_mode", "text", "用户 - 5"},
                       });
}

void TestEffectItem::ignoredOps_data()
{
    ignoredColumns();
    // Sent with a valid destination, FX 0, so it is the op itself that has to be ignored and not a
    // bad index.
    for (int op : {4, 7, 12, 22, 24, 27, 28, 33, 34, 38, 40, 42, 43, 49, 50, 51, 52})
        QTest::addRow("op %d", op) << message(kStrip, op, -1, 4, 0);
    QTest::newRow("38 to FX 1") << message(kStrip, 38, -1, 4, 1);
    // The next two rows use ops that the strip does handle, 10 and 41, but address them to another
    // strip. Both type and index have to match.
    QTest::newRow("another type") << message(10, 2, kStrip.index);
    QTest::newRow("the other effect return") << message(41, kStrip.type, 0);
    // Op 14 is accepted for one destination only, type 15 with index 0; this row has the wrong
    // type and the next the wrong index.
    QTest::newRow("14 to an aux output") << message(kStrip, 14, -1, 5, 0);
    QTest::newRow("14 to OTG 1") << message(kStrip, 14, -1, 15, 1);
    // Aux indexes run from 0 to 5, so 6 is the first one out of range.
    QTest::newRow("36 to aux 6") << message(kStrip, 36, -1, 5, 6);
    // Bar 17 is the main routing bar: a send to aux 6 or effect 8 must not reach it.
    QTest::newRow("37 to aux 6") << message(kStrip, 37, -1, 5, 6);
    QTest::newRow("38 to FX 8") << message(kStrip, 38, -1, 4, 8);
    // Indexes further out are tried too, up to the largest byte value, since a check against 6
    // alone would let them through.
    QTest::newRow("37 to aux 11") << message(kStrip, 37, -1, 5, 11);
    QTest::newRow("37 to aux 255") << message(kStrip, 37, -1, 5, 255);
}

void TestEffectItem::ignoredOps()
{
    checkIgnored<EffectItem>(kStrip);
}

void TestEffectItem::badDestinationReported_data()
{
    badDestinationColumns();
    // These four destinations also appear in the ignored table. There the strip must stay as it
    // is; here the bad destination must also be reported.
    QTest::newRow("36 to aux 6") << 36 << 5 << 6;
    QTest::newRow("37 to aux 6") << 37 << 5 << 6;
    QTest::newRow("38 to FX 8") << 38 << 4 << 8;
    QTest::newRow("14 to OTG 1") << 14 << 15 << 1;
}

void TestEffectItem::badDestinationReported()
{
    checkBadDestinationReported<EffectItem>(kStrip);
}

void TestEffectItem::phaseQuestion_data()
{
    phaseColumns();
    // Starts at 0 and toggles twice, so the list holds the byte after each step, 127 and then 0,
    // next to the text that belongs to it.
    QTest::newRow("0, 127, 0") << 0 << " 0°" << QList<int>{127, 0} << QStringList{" 180°", " 0°"};
}

void TestEffectItem::phaseQuestion()
{
    checkPhaseQuestion<EffectItem>(kStrip);
}

void TestEffectItem::phaseDeclined_data()
{
    phaseDeclinedColumns();
    // Starts from 127 because a declined question must leave byte and text alone; with a start at
    // 0 an unwanted reset would go unnoticed.
    QTest::newRow("at 127") << 127 << " 180°";
}

void TestEffectItem::phaseDeclined()
{
    checkPhaseDeclined<EffectItem>(kStrip);
}

void TestEffectItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // Pressing into the edit drops the unit so that the bare number can be typed over, and leaving
    // it puts the unit back. At position 0 the edit shows -120.0 while in use and -∞ once left,
    // not the -120.0dB that loading shows.
    QTest::newRow("135, then 0") << 135 << "-10.0dB"
                                 << "-10.0"
                                 << "-10.0dB" << 0 << "-120.0"
                                 << "-∞";
}

void TestEffectItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<EffectItem>(kStrip);
}

void TestEffectItem::volumeEditReturn_data()
{
    volumeReturnColumns();
    // The focus is cleared before the message goes out: its loop-back has
    // the last word, so position 0 ends as -120.0dB, not -∞.
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << 1 << "-10.0dB";
    QTest::newRow("0") << 135 << "0" << 190 << 1 << "0dB";
    QTest::newRow("-120 ends as -120.0dB") << 190 << "-120" << 0 << 1 << "-120.0dB";
    QTest::newRow("-∞ stores 0") << 135 << "-∞" << 0 << 1 << "-120.0dB";
    // Text without a number stores nothing and sends nothing, and the edit goes back to the level
    // it had.
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << 0 << "-10.0dB";
    // With no message there is no loop-back either, so position 0 keeps the -∞ that leaving the
    // edit puts there.
    QTest::newRow("no number at 0") << 0 << "dB" << 0 << 0 << "-∞";
}

void TestEffectItem::volumeEditReturn()
{
    checkVolumeReturn<EffectItem>(kStrip);
}

void TestEffectItem::clicks_data()
{
    clickColumns();
    // The point is how far from the press the button is released. An area takes it as a click
    // within a small distance and otherwise as a drag, which opens nothing.
    QTest::newRow("send area") << "widget_send" << QPoint(0, 0) << kSendWind << -1;
    QTest::newRow("send area 5 away") << "widget_send" << QPoint(5, 5) << kSendWind << -1;
    QTest::newRow("send area 6 away") << "widget_send" << QPoint(6, 0) << QByteArray() << -1;
    // The value is the editor page, counted from 0 in block order; the switches of the same blocks
    // use 3 to 7 in their messages.
    QTest::newRow("wah frame: page 0") << "frame_WAH" << QPoint(0, 0) << kFxParamWind << 0;
    QTest::newRow("distortion frame: page 1") << "frame_DIS" << QPoint(-4, 5) << kFxParamWind << 1;
    QTest::newRow("pitch frame: page 2") << "frame_PIT" << QPoint(1, 1) << kFxParamWind << 2;
    QTest::newRow("reverb frame: page 3") << "frame_REV" << QPoint(0, 0) << kFxParamWind << 3;
    QTest::newRow("reverb frame 6 away") << "frame_REV" << QPoint(0, 6) << QByteArray() << -1;
    // The limits are not symmetrical: releasing 5 to the right or below still counts, 5 to the
    // left does not, and -4 is accepted again in the distortion and modulation rows.
    QTest::newRow("reverb frame 5 left") << "frame_REV" << QPoint(-5, 0) << QByteArray() << -1;
    QTest::newRow("modulation frame: page 4") << "frame_MOD" << QPoint(5, -4) << kFxParamWind << 4;
    // A click into the volume edit is for typing and opens no window, whether the release is near
    // or not.
    QTest::newRow("volume edit") << "lineEdit_vol" << QPoint(0, 0) << QByteArray() << -1;
    QTest::newRow("volume edit 6 away") << "lineEdit_vol" << QPoint(6, 6) << QByteArray() << -1;
}

void TestEffectItem::clicks()
{
    checkClick<EffectItem>(kStrip, kControls);
}

void TestEffectItem::nothingActsBeforeLoad()
{
    // Until a row is loaded the strip does not know which return it stands for, so using its
    // controls must not act on any table row.
    checkNothingBeforeLoad<EffectItem>(kStrip, kControls);
}

void TestEffectItem::levelBarsFollowLevelData()
{
    checkLevelBars<EffectItem>(kStrip, QSize(130, 649), {"widget_Level_L", "widget_Level_R"});
}

void TestEffectItem::sliderStops_data()
{
    sliderStopColumns();
    // 190 is the position that reads as 0dB in the load test, so stop and scale have to be changed
    // together.
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestEffectItem::sliderStops()
{
    checkSliderStop<EffectItem>();
}

void TestEffectItem::volumeScale()
{
    checkVolumeScale<EffectItem>();
}

QTEST_MAIN(TestEffectItem)
#include "tst_effectitem.moc"
