/*
 * Checks an output strip in three directions: a control writes the table and sends a message,
 * loading shows the table in the controls, and an arriving message refreshes the display. The
 * _data slots hold the expected numbers, and the matching test slots mostly pass them to a
 * StripTestKit check instantiated for OutputItem. The tables in AllData are shared, so init()
 * resets them before a test or data row runs. Several rows come with and without loop-back, which
 * shows what the strip does itself and what waits for the sent message to come back.
 */
#include "SHOW/strips/outputitem.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// The strip under test is AUX3: type 5, index 2, row 13.
namespace {
const StripId kStrip = {5, 2, "lineEdit_vol"};

// Object names of the controls and the window signals for the test that nothing acts before a
// strip is loaded. A control added to the strip is covered there once its name is listed here.
const StripControls kControls = {
    {"lineEdit_vol", "lineEdit_Delay"},
    {"horizontalSlider_Vol", "horizontalSlider_Delay"},
    {"toolButton_mute", "toolButton_phaser", "toolButton_ToL", "toolButton_ToR", "toolButton_comp", "toolButton_peq",
     "toolButton_LHM", "toolButton_bass", "toolButton_copy"},
    {},
    {SIGNAL(sigCompWind(MessageCtl)), SIGNAL(sigPeqWind(MessageCtl)), SIGNAL(sigLHPassWind(MessageCtl)),
     SIGNAL(sigDynamicBassWind(MessageCtl)), SIGNAL(sigCopyOutWind(MessageCtl))},
};
} // namespace

class TestOutputItem : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once at the start and init() before each test function and each
    // of its data rows.
    void initTestCase();
    void init();
    void controlWritesTableAndSends_data();
    void controlWritesTableAndSends();
    void delaySliderSteps_data();
    void delaySliderSteps();
    void windowButtons_data();
    void windowButtons();
    void titles_data();
    void titles();
    void loadShowsTexts_data();
    void loadShowsTexts();
    void handledOps_data();
    void handledOps();
    void ignoredOps_data();
    void ignoredOps();
    void copyDoneReloadsEverything();
    void maxVolumeClamp_data();
    void maxVolumeClamp();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditPressAndFocusOut_data();
    void volumeEditPressAndFocusOut();
    void delayEditReturn_data();
    void delayEditReturn();
    void delayEditTypedKeyByKey_data();
    void delayEditTypedKeyByKey();
    void delayEditRefused_data();
    void delayEditRefused();
    void delayEditPressAndLeave_data();
    void delayEditPressAndLeave();
    void phaseQuestion_data();
    void phaseQuestion();
    void phaseDeclined_data();
    void phaseDeclined();
    void hiddenParts();
    void levelBarLeftOnly();
    void nothingActsBeforeLoad();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

void TestOutputItem::initTestCase()
{
    // Signal spies need the argument type registered, under the name that stands in the SIGNAL()
    // texts.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestOutputItem::init()
{
    // Tests write levels and maxima straight into the shared tables; without the reset a row would
    // start from what the previous one left.
    resetTables();
}

void TestOutputItem::controlWritesTableAndSends_data()
{
    controlColumns();
    // Added after the columns of controlColumns(), so the maximum is the last value of a row.
    QTest::addColumn<int>("maximum"); // MaxVolume entry 13
    // A row gives the control, the slider position (-1 for a button), the parameter, its bytes
    // before and after, then the operation with its arguments, and the maximum.
    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << bytes({190}) << bytes({135}) << 41 << -1 << 0 << 0
                           << 250;
    // The stored level is the fader position held between 0 and the maximum: 240 with a maximum of
    // 200 stores 200, and 250 with a maximum of 300 stays 250.
    QTest::newRow("fader above the maximum")
        << "horizontalSlider_Vol" << 240 << 0 << bytes({190}) << bytes({200}) << 41 << -1 << 0 << 0 << 200;
    QTest::newRow("fader at the maximum")
        << "horizontalSlider_Vol" << 200 << 0 << bytes({190}) << bytes({200}) << 41 << -1 << 0 << 0 << 200;
    QTest::newRow("fader, maximum beyond the fader")
        << "horizontalSlider_Vol" << 250 << 0 << bytes({0}) << bytes({250}) << 41 << -1 << 0 << 0 << 300;
    // A negative maximum leaves no valid level but 0, so 100 is stored as 0.
    QTest::newRow("fader, negative maximum")
        << "horizontalSlider_Vol" << 100 << 0 << bytes({190}) << bytes({0}) << 41 << -1 << 0 << 0 << -5;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << bytes({0}) << bytes({127}) << 10 << -1 << 0 << 0 << 250;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 1 << bytes({127}) << bytes({0}) << 10 << -1 << 0 << 0
                              << 250;
    // The button takes a nonzero value as on and goes to 0, not to 127. The display decides
    // differently: loadShowsTexts expects a mute of 1 to look off.
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << bytes({1}) << bytes({0}) << 10 << -1 << 0 << 0
                                 << 250;
    // Both routing buttons send operation 39 with the arguments 10 and 0; they differ in the
    // parameter they write, 57 for left and 58 for right.
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 57 << bytes({0}) << bytes({127}) << 39 << -1 << 10 << 0 << 250;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 58 << bytes({127}) << bytes({0}) << 39 << -1 << 10 << 0
                             << 250;
    // The delay is stored low byte first: 120 is 0x0078 and gives 78 00, 4800 is 0x12C0 and gives
    // C0 12.
    QTest::newRow("delay 120") << "horizontalSlider_Delay" << 120 << 9 << bytes({0x00, 0x00}) << bytes({0x78, 0x00})
                               << 43 << 0 << 0 << 0 << 250;
    QTest::newRow("delay 4800") << "horizontalSlider_Delay" << 4800 << 9 << bytes({0x00, 0x00}) << bytes({0xC0, 0x12})
                                << 43 << 0 << 0 << 0 << 250;
    QTest::newRow("delay back to 0") << "horizontalSlider_Delay" << 0 << 9 << bytes({0xC0, 0x12}) << bytes({0x00, 0x00})
                                     << 43 << 0 << 0 << 0 << 250;
}

void TestOutputItem::controlWritesTableAndSends()
{
    QFETCH(int, maximum);
    AllData::MaxVolume[kStrip.row()] = maximum;
    checkControl<OutputItem>(kStrip);
    // A failed check returns from the template alone, so the test has to ask for the failure
    // before it goes on.
    if (QTest::currentTestFailed())
        return;
    // Holding the level to the maximum must leave the maximum itself as it was, even where it is
    // negative or beyond the fader.
    QCOMPARE(AllData::MaxVolume[kStrip.row()], maximum);
}

void TestOutputItem::delaySliderSteps_data()
{
    delayStepColumns();
    // 48 units make one millisecond. Below 480, which is 10 ms, the slider moves by 1 unit, from
    // there on by 48, a full millisecond; 479 and 480 test both sides of the border. The rows
    // without loop-back expect the same steps, so these can't depend on the returned message.
    QTest::newRow("479") << "horizontalSlider_Delay" << 9 << 479 << true << 1;
    QTest::newRow("480") << "horizontalSlider_Delay" << 9 << 480 << true << 48;
    QTest::newRow("0") << "horizontalSlider_Delay" << 9 << 0 << true << 1;
    QTest::newRow("4800") << "horizontalSlider_Delay" << 9 << 4800 << true << 48;
    QTest::newRow("479 without loop-back") << "horizontalSlider_Delay" << 9 << 479 << false << 1;
    QTest::newRow("480 without loop-back") << "horizontalSlider_Delay" << 9 << 480 << false << 48;
}

void TestOutputItem::delaySliderSteps()
{
    checkDelaySteps<OutputItem>(kStrip);
}

void TestOutputItem::windowButtons_data()
{
    windowColumns();
    // SIGNAL() yields the signature as text, which a data column can hold.
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl))) << -1;
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl))) << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl))) << -1;
    QTest::newRow("dynamic bass") << "toolButton_bass" << QByteArray(SIGNAL(sigDynamicBassWind(MessageCtl))) << -1;
    QTest::newRow("copy") << "toolButton_copy" << QByteArray(SIGNAL(sigCopyOutWind(MessageCtl))) << -1;
}

void TestOutputItem::windowButtons()
{
    checkWindow<OutputItem>(kStrip);
}

void TestOutputItem::titles_data()
{
    titleColumns();
    // Index 0 is titled 1 and index 5 is titled 6, so the strip under test, at index 2, carries
    // the number 3.
    QTest::newRow("title of AUX1") << 5 << 0 << "辅助输出1";
    QTest::newRow("title of AUX6") << 5 << 5 << "辅助输出6";
}

void TestOutputItem::titles()
{
    checkTitle<OutputItem>();
}

void TestOutputItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    const QByteArray step("singleStep");
    const QByteArray page("pageStep");
    // Levels don't follow the decibels evenly: 190 is 0 dB, 60 steps more are +10 dB, but 55 steps
    // less are already -10 dB. Loading a level of 0 shows -120.0dB, while leaving the edit shows
    // -∞.
    QTest::newRow("volume 0") << 0 << bytes({0}) << "lineEdit_vol" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << bytes({190}) << "lineEdit_vol" << text << QVariant("0dB");
    QTest::newRow("volume 250") << 0 << bytes({250}) << "lineEdit_vol" << text << QVariant("+10.0dB");
    QTest::newRow("fader 135") << 0 << bytes({135}) << "horizontalSlider_Vol" << value << QVariant(135);
    QTest::newRow("mute 127") << 1 << bytes({127}) << "toolButton_mute" << look << QVariant(RedOn);
    // Mute lights at 127 and not at 1, whereas PEQ, bass and the routing buttons in this table
    // light at 1.
    QTest::newRow("mute 1 is off") << 1 << bytes({1}) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("phase 0") << 6 << bytes({0}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 0 style") << 6 << bytes({0}) << "toolButton_phaser" << look << QVariant(Off);
    QTest::newRow("phase 2") << 6 << bytes({2}) << "toolButton_phaser" << text << QVariant(" 180°");
    // A stored 1 is shown like 2, with the text of 180° and the yellow look, although the button
    // itself writes 0 or 2.
    QTest::newRow("phase 1 text") << 6 << bytes({1}) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 1 style") << 6 << bytes({1}) << "toolButton_phaser" << look << QVariant(YellowOn);
    // The text is the stored delay divided by 48, with two decimals: 120 / 48 = 2.50, and 479 / 48
    // = 9.979 is shown as 9.98.
    QTest::newRow("delay 0") << 9 << bytes({0x00, 0x00}) << "lineEdit_Delay" << text << QVariant("延时:0.00ms");
    QTest::newRow("delay 120") << 9 << bytes({0x78, 0x00}) << "lineEdit_Delay" << text << QVariant("延时:2.50ms");
    QTest::newRow("delay 120 slider") << 9 << bytes({0x78, 0x00}) << "horizontalSlider_Delay" << value << QVariant(120);
    QTest::newRow("delay 120 step") << 9 << bytes({0x78, 0x00}) << "horizontalSlider_Delay" << step << QVariant(1);
    QTest::newRow("delay 479") << 9 << bytes({0xDF, 0x01}) << "lineEdit_Delay" << text << QVariant("延时:9.98ms");
    QTest::newRow("delay 479 page") << 9 << bytes({0xDF, 0x01}) << "horizontalSlider_Delay" << page << QVariant(1);
    QTest::newRow("delay 480") << 9 << bytes({0xE0, 0x01}) << "lineEdit_Delay" << text << QVariant("延时:10.00ms");
    QTest::newRow("delay 480 step") << 9 << bytes({0xE0, 0x01}) << "horizontalSlider_Delay" << step << QVariant(48);
    QTest::newRow("delay 480 page") << 9 << bytes({0xE0, 0x01}) << "horizontalSlider_Delay" << page << QVariant(48);
    QTest::newRow("delay 4800") << 9 << bytes({0xC0, 0x12}) << "lineEdit_Delay" << text << QVariant("延时:100.00ms");
    QTest::newRow("PEQ on") << 106 << bytes({1}) << "toolButton_peq" << look << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 106 << bytes({0}) << "toolButton_peq" << look << QVariant(Off);
    QTest::newRow("compressor on") << 22 << bytes({127}) << "toolButton_comp" << look << QVariant(GreenOn);
    QTest::newRow("bass on") << 26 << bytes({1}) << "toolButton_bass" << look << QVariant(GreenOn);
    // A cut that is switched on must leave its button plain, both for parameter 97 and for 105.
    QTest::newRow("low cut shows nothing") << 97 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("high cut shows nothing") << 105 << bytes({2}) << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("ToL on") << 57 << bytes({127}) << "toolButton_ToL" << look << QVariant(RouteOn);
    QTest::newRow("ToR on from 1") << 58 << bytes({1}) << "toolButton_ToR" << look << QVariant(RouteOn);
    QTest::newRow("ToR off") << 58 << bytes({0}) << "toolButton_ToR" << look << QVariant(RouteOff);
}

void TestOutputItem::loadShowsTexts()
{
    checkLoad<OutputItem>(kStrip);
}

void TestOutputItem::handledOps_data()
{
    handledColumns();
    const QByteArray text("text");
    const QByteArray look("look");
    const QByteArray value("value");
    // The number at the start of a row name is the operation. The message says what changed and on
    // which strip; the value to show comes from the table bytes given in the row.
    QTest::newRow("7 bass") << 26 << bytes({127}) << message(kStrip, 7) << "toolButton_bass" << look
                            << QVariant(GreenOn);
    QTest::newRow("10 mute") << 1 << bytes({127}) << message(kStrip, 10) << "toolButton_mute" << look
                             << QVariant(RedOn);
    QTest::newRow("19 PEQ") << 106 << bytes({127}) << message(kStrip, 19) << "toolButton_peq" << look
                            << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << bytes({127}) << message(kStrip, 24) << "toolButton_comp" << look
                                   << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << bytes({2}) << message(kStrip, 32) << "toolButton_phaser" << text
                              << QVariant(" 180°");
    // This row and the next use the same message, which doesn't tell the two sides apart, so the
    // strip has to refresh both buttons from parameters 57 and 58.
    QTest::newRow("39 ToL") << 57 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToL" << look
                            << QVariant(RouteOn);
    QTest::newRow("39 ToR") << 58 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToR" << look
                            << QVariant(RouteOn);
    QTest::newRow("41 volume") << 0 << bytes({135}) << message(kStrip, 41) << "lineEdit_vol" << text
                               << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << bytes({135}) << message(kStrip, 41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
    QTest::newRow("43 delay") << 9 << bytes({0x78, 0x00}) << message(kStrip, 43, 0) << "lineEdit_Delay" << text
                              << QVariant("延时:2.50ms");
    // The message carries 1 while the table holds 120; the expected 2.50ms follows the table.
    QTest::newRow("43 delay, value not read")
        << 9 << bytes({0x78, 0x00}) << message(kStrip, 43, 1) << "lineEdit_Delay" << text << QVariant("延时:2.50ms");
}

void TestOutputItem::handledOps()
{
    checkHandled<OutputItem>(kStrip);
}

void TestOutputItem::ignoredOps_data()
{
    ignoredColumns();
    QTest::newRow("51 link copy") << message(kStrip, 51);
    QTest::newRow("27 low cut") << message(kStrip, 27);
    QTest::newRow("42 balance") << message(kStrip, 42);
    QTest::newRow("unknown op 4") << message(kStrip, 4);
    // The last argument is the destination. 200 and 255 are outside its range, and such a message
    // must pass without a change to the strip.
    QTest::newRow("37 send, destination out of range") << message(kStrip, 37, -1, 5, 200);
    QTest::newRow("38 send, destination out of range") << message(kStrip, 38, -1, 4, 255);
    // These rows use an operation the strip does handle, sent to another address: first the same
    // type with index 1, then type 10, once with the strip's own index 2. Type and index both have
    // to match.
    QTest::newRow("AUX2 arriving at AUX3") << message(10, 5, 1);
    QTest::newRow("main output arriving at AUX3") << message(10, 10, 2);
    QTest::newRow("main output 0 arriving at AUX3") << message(10, 10, 0);
}

void TestOutputItem::ignoredOps()
{
    checkIgnored<OutputItem>(kStrip);
}

void TestOutputItem::copyDoneReloadsEverything()
{
    OutputItem strip;
    load(strip, kStrip);
    // Writing through this reference changes the table behind the loaded strip, so the new values
    // can reach the controls only through the message sent below.
    ChannelData &r = AllData::AllChData[kStrip.row()];
    r.level = 135;
    r.mute = 127;
    r.phase = 2;
    r.delayLeft = 480;
    r.eqOn = 1;
    r.compOn = 1;
    r.bassOn = 1;
    r.toMainLeft = 127;
    r.toMainRight = 127;
    // One message has to refresh all the parts checked here. Level 135 must read -10.0dB, and a
    // delay of 480 must read 10.00ms and also switch the slider to steps of 48.
    strip.handleMessage(message(kStrip, 52));
    checkShown(&strip, {
                           {"lineEdit_vol", "text", "-10.0dB"},
                           {"horizontalSlider_Vol", "value", 135},
                           {"toolButton_mute", "look", RedOn},
                           {"toolButton_phaser", "text", " 180°"},
                           {"lineEdit_Delay", "text", "延时:10.00ms"},
                           {"horizontalSlider_Delay", "singleStep", 48},
                           {"toolButton_peq", "look", GreenOn},
                           {"toolButton_comp", "look", GreenOn},
                           {"toolButton_bass", "look", GreenOn},
                           {"toolButton_ToL", "look", RouteOn},
                           {"toolButton_ToR", "look", RouteOn},
                           {"label_name", "text", "辅助输出3"},
                       });
}

void TestOutputItem::maxVolumeClamp_data()
{
    // A row says whether the level is typed or dragged and whether the message comes back, then
    // gives the maximum, the input, the stored level, the fader position and the text.
    maxVolumeColumns();
    // The strip itself never moves the fader back: only the loop-back does.
    QTest::newRow("drag 240, back") << false << true << 200 << 240 << 200 << 200 << "+2.0dB";
    // The table is held to 200, but the fader stays at 240 where it was dragged, and the text
    // keeps the earlier 0dB until a message comes back.
    QTest::newRow("drag 240, no loop-back") << false << false << 200 << 240 << 200 << 240 << "0dB";
    QTest::newRow("drag under the maximum") << false << true << 200 << 150 << 150 << 150 << "-7.0dB";
    QTest::newRow("drag, maximum 255 from a dump") << false << true << 255 << 250 << 250 << 250 << "+10.0dB";
    QTest::newRow("type 10 dB, back") << true << true << 200 << 10 << 200 << 200 << "+2.0dB";
    // 10 dB would be level 250, so 200 is stored. The edit shows the stored +2.0dB by itself,
    // while the fader waits at 190 for the message.
    QTest::newRow("type 10 dB, no loop-back") << true << false << 200 << 10 << 200 << 190 << "+2.0dB";
    QTest::newRow("type 2 dB at the maximum") << true << true << 200 << 2 << 200 << 200 << "+2.0dB";
    QTest::newRow("type -10 dB under the maximum") << true << true << 200 << -10 << 135 << 135 << "-10.0dB";
}

void TestOutputItem::maxVolumeClamp()
{
    checkMaxVolumeClamp<OutputItem>(kStrip);
}

void TestOutputItem::volumeEditReturn_data()
{
    volumeReturnColumns();
    // After the stored level comes 1 where the text is accepted and 0 where it is refused and the
    // old level stays.
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << 1 << "-10.0dB";
    QTest::newRow("+10 dB") << 190 << "+10 dB" << 250 << 1 << "+10.0dB";
    QTest::newRow("-120") << 190 << "-120" << 0 << 1 << "-∞";
    // The infinity sign is accepted as input, with or without a space after the minus, because the
    // edit shows it itself for level 0.
    QTest::newRow("-∞ stores 0") << 190 << "-∞" << 0 << 1 << "-∞";
    QTest::newRow("- ∞ stores 0") << 135 << "- ∞" << 0 << 1 << "-∞";
    // Text without a number must not be read as 0 dB: the level stays at 150 and the edit goes
    // back to -7.0dB.
    QTest::newRow("no number keeps the level") << 150 << "abc" << 150 << 0 << "-7.0dB";
    QTest::newRow("empty keeps the level") << 100 << "" << 100 << 0 << "-24.0dB";
    QTest::newRow("a dash keeps 0") << 0 << "-" << 0 << 0 << "-∞";
}

void TestOutputItem::volumeEditReturn()
{
    checkVolumeReturn<OutputItem>(kStrip);
}

void TestOutputItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // Pressing the edit strips the unit for typing and leaving it puts the unit back: -7.0dB,
    // -7.0, -7.0dB. At level 0 the press shows -120.0 in place of the sign, and leaving shows -∞.
    QTest::newRow("150, then 0") << 150 << "-7.0dB"
                                 << "-7.0"
                                 << "-7.0dB" << 0 << "-120.0"
                                 << "-∞";
}

void TestOutputItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<OutputItem>(kStrip);
}

void TestOutputItem::delayEditReturn_data()
{
    delayReturnColumns();
    // Without the loop-back the focus-out text is shown and the steps stay.
    QTest::newRow("2.5") << "lineEdit_Delay"
                         << "horizontalSlider_Delay" << 9 << "2.5" << true << bytes({0x78, 0x00}) << 0 << 120 << 1
                         << "延时:2.50ms";
    // The label and the unit that the edit shows around the number may stay in the text when
    // Return is pressed.
    QTest::newRow("2.5 with its unit") << "lineEdit_Delay"
                                       << "horizontalSlider_Delay" << 9 << "延时:2.5ms" << true << bytes({0x78, 0x00})
                                       << 0 << 120 << 1 << "延时:2.50ms";
    QTest::newRow("full-width 2.5") << "lineEdit_Delay"
                                    << "horizontalSlider_Delay" << 9 << QString::fromUtf8("\uFF12\uFF0E\uFF15") << true
                                    << bytes({0x78, 0x00}) << 0 << 120 << 1 << "延时:2.50ms";
    // 150 ms would be 7200 units; the delay is held to 4800, which is 100 ms. At the other end -3
    // becomes 0.
    QTest::newRow("150 is bounded") << "lineEdit_Delay"
                                    << "horizontalSlider_Delay" << 9 << "150" << true << bytes({0xC0, 0x12}) << 0
                                    << 4800 << 48 << "延时:100.00ms";
    QTest::newRow("100") << "lineEdit_Delay"
                         << "horizontalSlider_Delay" << 9 << "100" << true << bytes({0xC0, 0x12}) << 0 << 4800 << 48
                         << "延时:100.00ms";
    QTest::newRow("-3 is bounded") << "lineEdit_Delay"
                                   << "horizontalSlider_Delay" << 9 << "-3" << true << bytes({0x00, 0x00}) << 0 << 0
                                   << 1 << "延时:0.00ms";
    // 33.3 * 48 = 1598.4 is cut to 1598, or 0x063E, stored as 3E 06. The text is worked out from
    // the stored units, 1598 / 48 = 33.29, and not from what was typed.
    QTest::newRow("33.3 is truncated") << "lineEdit_Delay"
                                       << "horizontalSlider_Delay" << 9 << "33.3" << true << bytes({0x3E, 0x06}) << 0
                                       << 1598 << 48 << "延时:33.29ms";
    // The step of 48 remains although 120 lies below 480: with typed input the step changes on the
    // returned message.
    QTest::newRow("2.5 without loop-back")
        << "lineEdit_Delay"
        << "horizontalSlider_Delay" << 9 << "2.5" << false << bytes({0x78, 0x00}) << 0 << 120 << 48 << "延时:2.50ms";
}

void TestOutputItem::delayEditReturn()
{
    checkDelayReturn<OutputItem>(kStrip);
}

void TestOutputItem::delayEditTypedKeyByKey_data()
{
    delayReturnColumns();
    // Typed key by key, the edit passes through partial texts such as "2." and has to let them
    // stand, along with spaces and a unit in capitals.
    QTest::newRow("2.5") << "lineEdit_Delay"
                         << "horizontalSlider_Delay" << 9 << "2.5" << true << bytes({0x78, 0x00}) << 0 << 120 << 1
                         << "延时:2.50ms";
    QTest::newRow("2.5ms") << "lineEdit_Delay"
                           << "horizontalSlider_Delay" << 9 << "2.5ms" << true << bytes({0x78, 0x00}) << 0 << 120
                           << 1 << "延时:2.50ms";
    QTest::newRow(" 2.5 MS") << "lineEdit_Delay"
                             << "horizontalSlider_Delay" << 9 << " 2.5 MS" << true << bytes({0x78, 0x00}) << 0 << 120
                             << 1 << "延时:2.50ms";
    QTest::newRow("25") << "lineEdit_Delay"
                        << "horizontalSlider_Delay" << 9 << "25" << true << bytes({0xB0, 0x04}) << 0 << 1200 << 48
                        << "延时:25.00ms";
}

void TestOutputItem::delayEditTypedKeyByKey()
{
    checkDelayReturn<OutputItem>(kStrip, Typing::Keys);
}

// 2,5 is no 25 ms; a text without a number is no 0 ms.
void TestOutputItem::delayEditRefused_data()
{
    delayRefusedColumns();
    // Dropping the offending characters isn't enough: 2,5 and 2 5 would both turn into 25 and
    // store ten times the delay meant.
    for (const char *typed : {"2,5", "2,5ms", "1-5", "-", "1.2.3", "2 5", "abc", "ms", ""})
        QTest::newRow(*typed ? typed : "nothing") << "lineEdit_Delay" << "horizontalSlider_Delay" << 9 << typed;
}

void TestOutputItem::delayEditRefused()
{
    checkDelayRefused<OutputItem>(kStrip);
}

void TestOutputItem::delayEditPressAndLeave_data()
{
    delayLeaveColumns();
    // Pressing the edit and leaving it without typing must bring back the full text with label and
    // unit.
    QTest::newRow("delay") << "lineEdit_Delay" << 9 << "延时:2.50ms";
}

void TestOutputItem::delayEditPressAndLeave()
{
    checkDelayPressAndLeave<OutputItem>(kStrip);
}

void TestOutputItem::phaseQuestion_data()
{
    phaseColumns();
    // Starting from 1, which counts as 180°, each confirmed press flips the phase: 0, then 2, then
    // 0. The value 1 is not written back.
    QTest::newRow("1, 0, 2, 0") << 1 << " 180°" << QList<int>{0, 2, 0} << QStringList{" 0°", " 180°", " 0°"};
}

void TestOutputItem::phaseQuestion()
{
    checkPhaseQuestion<OutputItem>(kStrip);
}

void TestOutputItem::phaseDeclined_data()
{
    phaseDeclinedColumns();
    // When the question is declined, the phase stays at 2 and the button keeps its text.
    QTest::newRow("at 2") << 2 << " 180°";
}

void TestOutputItem::phaseDeclined()
{
    checkPhaseDeclined<OutputItem>(kStrip);
}

void TestOutputItem::hiddenParts()
{
    StripLoop<OutputItem> loop;
    loop.strip.show();
    load(loop.strip, kStrip);
    // isHidden() asks whether the widget itself was hidden. isVisible() would also be false
    // because of a hidden parent and so prove less.
    for (const char *name : {"frame_LR", "toolButton_bass", "widget_Level_R"})
        QVERIFY2(child<QWidget>(&loop.strip, QLatin1String(name))->isHidden(), name);
    QVERIFY(!child<QWidget>(&loop.strip, "widget_Level_L")->isHidden());

    // The hidden routing buttons still follow op 39.
    child<QToolButton>(&loop.strip, "toolButton_ToR")->click();
    // click() works on a hidden button as long as it is enabled. The press stores 127 for the
    // right side.
    QCOMPARE(int(AllData::AllChData[kStrip.row()].toMainRight), 127);
    QCOMPARE(shown(&loop.strip, "toolButton_ToR", "look").toString(), RouteOn);
    // The left button is refreshed by the same operation but its table value is still 0, so it
    // must stay off.
    QCOMPARE(shown(&loop.strip, "toolButton_ToL", "look").toString(), RouteOff);
}

void TestOutputItem::levelBarLeftOnly()
{
    // Only the left level widget is listed, matching hiddenParts, where the right one is hidden.
    checkLevelBars<OutputItem>(kStrip, QSize(90, 580), {"widget_Level_L"});
}

void TestOutputItem::nothingActsBeforeLoad()
{
    checkNothingBeforeLoad<OutputItem>(kStrip, kControls);
}

void TestOutputItem::sliderStops_data()
{
    sliderStopColumns();
    // 190 is the level of 0 dB on the fader.
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestOutputItem::sliderStops()
{
    checkSliderStop<OutputItem>();
}

void TestOutputItem::volumeScale()
{
    checkVolumeScale<OutputItem>();
}

// The test class is declared in this source file with Q_OBJECT, so the generated moc code has to
// be included after it.
QTEST_MAIN(TestOutputItem)
#include "tst_outputitem.moc"
