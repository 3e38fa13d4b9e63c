/*
 * Runs the shared strip checks of StripTestKit against MainputItem, the strip of the main output.
 * The _data slots name a control, the bytes of the output's record and the expected message or
 * display; the matching slots hand the strip type and kStrip to a check template. Two directions
 * are covered: a control writes the table and sends, and a loaded or arriving message makes the
 * strip show what the table holds. Several rows run with and without the loop-back, which
 * separates what the strip shows at once from what it shows when its own change returns.
 */
#include "SHOW/strips/mainputitem.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// The main output: type 10, index 0, row 17.
namespace {
const StripId kStrip = {10, 0, "lineEdit_vol"};

// Edits, sliders, buttons and window signals of this strip, read by nothingActsBeforeLoad(). A
// control added to the strip belongs here too, or that test will not cover it.
const StripControls kControls = {
    {"lineEdit_vol", "lineEdit_DelayL", "lineEdit_DelayR"},
    {"horizontalSlider_Vol", "horizontalSlider_Balance", "horizontalSlider_Delay", "horizontalSlider_Delay_2"},
    {"toolButton_mute", "toolButton_phaser", "toolButton_comp", "toolButton_peq", "toolButton_LHM", "toolButton_bass"},
    {},
    {SIGNAL(sigCompWind(MessageCtl)), SIGNAL(sigPeqWind(MessageCtl)), SIGNAL(sigLHPassWind(MessageCtl)),
     SIGNAL(sigDynamicBassWind(MessageCtl))},
};
} // namespace

class TestMainputItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void controlWritesTableAndSends_data();
    void controlWritesTableAndSends();
    void delaySliderSteps_data();
    void delaySliderSteps();
    void windowButtons_data();
    void windowButtons();
    void loadShowsTexts_data();
    void loadShowsTexts();
    void handledOps_data();
    void handledOps();
    void ignoredOps_data();
    void ignoredOps();
    void maxVolumeClamp_data();
    void maxVolumeClamp();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditPressAndFocusOut_data();
    void volumeEditPressAndFocusOut();
    void delayEditReturn_data();
    void delayEditReturn();
    void delayEditRefused_data();
    void delayEditRefused();
    void delayEditPressAndLeave_data();
    void delayEditPressAndLeave();
    void phaseQuestion_data();
    void phaseQuestion();
    void phaseDeclined_data();
    void phaseDeclined();
    void balanceShowsOnLoopBack_data();
    void balanceShowsOnLoopBack();
    void hiddenParts();
    void levelBarsBothFed();
    void nothingActsBeforeLoad();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

void TestMainputItem::initTestCase()
{
    // Signal spies can record an argument type only when it is known to Qt's meta-type system, so
    // this comes before the first test.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestMainputItem::init()
{
    // Strips write into the shared AllData tables, so they are reset before each data row.
    resetTables();
}

void TestMainputItem::controlWritesTableAndSends_data()
{
    controlColumns();
    // Added after the shared columns, so each row ends with the maximum.
    QTest::addColumn<int>("maximum"); // MaxVolume entry 17
    // Byte 0 is the level, and 190 is where it stood before. With a maximum of 250 the dragged 135
    // is stored as it is and op 41 goes out.
    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << bytes({190}) << bytes({135}) << 41 << -1 << 0 << 0
                           << 250;
    // 240 is cut to the maximum of 200 before it reaches the table.
    QTest::newRow("fader above the maximum")
        << "horizontalSlider_Vol" << 240 << 0 << bytes({190}) << bytes({200}) << 41 << -1 << 0 << 0 << 200;
    // A maximum of -1 ends as level 0, not as a negative number wrapped into a byte.
    QTest::newRow("fader, negative maximum")
        << "horizontalSlider_Vol" << 100 << 0 << bytes({190}) << bytes({0}) << 41 << -1 << 0 << 0 << -1;
    // Mute toggles between 0 and 127; a stored 1 also goes to 0 on the click.
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << bytes({0}) << bytes({127}) << 10 << -1 << 0 << 0 << 250;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << bytes({1}) << bytes({0}) << 10 << -1 << 0 << 0
                                 << 250;
    QTest::newRow("balance 0") << "horizontalSlider_Balance" << 0 << 8 << bytes({100}) << bytes({0}) << 42 << -1 << 0
                               << 0 << 250;
    QTest::newRow("balance 200") << "horizontalSlider_Balance" << 200 << 8 << bytes({100}) << bytes({200}) << 42 << -1
                                 << 0 << 0 << 250;
    // Delays take two bytes, low byte first: 120 is 78 00, and 4800 is 0x12C0, stored as C0 12. Op
    // 43 serves both sides and tells them apart by its value, 0 for left (byte 9) and 1 for right
    // (byte 11).
    QTest::newRow("left delay 120") << "horizontalSlider_Delay" << 120 << 9 << bytes({0x00, 0x00})
                                    << bytes({0x78, 0x00}) << 43 << 0 << 0 << 0 << 250;
    QTest::newRow("left delay 4800") << "horizontalSlider_Delay" << 4800 << 9 << bytes({0x00, 0x00})
                                     << bytes({0xC0, 0x12}) << 43 << 0 << 0 << 0 << 250;
    QTest::newRow("right delay 480") << "horizontalSlider_Delay_2" << 480 << 11 << bytes({0x00, 0x00})
                                     << bytes({0xE0, 0x01}) << 43 << 1 << 0 << 0 << 250;
    QTest::newRow("right delay back to 0") << "horizontalSlider_Delay_2" << 0 << 11 << bytes({0xC0, 0x12})
                                           << bytes({0x00, 0x00}) << 43 << 1 << 0 << 0 << 250;
}

void TestMainputItem::controlWritesTableAndSends()
{
    QFETCH(int, maximum);
    // Entry 17 has to be set before the strip is used, since the fader is limited by it.
    AllData::MaxVolume[kStrip.row()] = maximum;
    checkControl<MainputItem>(kStrip);
    // A failed comparison inside checkControl() leaves just that helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    // The strip may read the maximum but must leave it as it was, even when it is negative.
    QCOMPARE(AllData::MaxVolume[kStrip.row()], maximum);
}

void TestMainputItem::delaySliderSteps_data()
{
    delayStepColumns();
    // 48 slider units are one millisecond. Below 480 (10 ms) the slider moves by single units,
    // from 480 on by 48, so 479 and 480 pin the switch.
    QTest::newRow("left 479") << "horizontalSlider_Delay" << 9 << 479 << true << 1;
    QTest::newRow("left 480") << "horizontalSlider_Delay" << 9 << 480 << true << 48;
    QTest::newRow("right 479") << "horizontalSlider_Delay_2" << 11 << 479 << true << 1;
    QTest::newRow("right 480") << "horizontalSlider_Delay_2" << 11 << 480 << true << 48;
    // The step follows the slider itself and does not wait for the change to come back.
    QTest::newRow("left 480 without loop-back") << "horizontalSlider_Delay" << 9 << 480 << false << 48;
    QTest::newRow("right 479 without loop-back") << "horizontalSlider_Delay_2" << 11 << 479 << false << 1;
}

void TestMainputItem::delaySliderSteps()
{
    checkDelaySteps<MainputItem>(kStrip);
}

void TestMainputItem::windowButtons_data()
{
    windowColumns();
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl))) << -1;
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl))) << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl))) << -1;
    QTest::newRow("dynamic bass") << "toolButton_bass" << QByteArray(SIGNAL(sigDynamicBassWind(MessageCtl))) << -1;
}

void TestMainputItem::windowButtons()
{
    checkWindow<MainputItem>(kStrip);
}

// Rows give a byte offset, the bytes stored there and what one property of one widget must show
// after loading.
void TestMainputItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    const QByteArray step("singleStep");
    QTest::newRow("title") << 0 << bytes({0}) << "label_name" << text << QVariant("主输出");
    // The ends and the zero point of the fader scale: level 0 reads -120.0dB, 190 reads 0dB and
    // 250 reads +10.0dB.
    QTest::newRow("volume 0") << 0 << bytes({0}) << "lineEdit_vol" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << bytes({190}) << "lineEdit_vol" << text << QVariant("0dB");
    QTest::newRow("volume 250") << 0 << bytes({250}) << "lineEdit_vol" << text << QVariant("+10.0dB");
    QTest::newRow("mute 127") << 1 << bytes({127}) << "toolButton_mute" << look << QVariant(RedOn);
    // The red look needs 127, the value the mute button writes; a stored 1 loads as off.
    QTest::newRow("mute 1 is off") << 1 << bytes({1}) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("phase 0") << 6 << bytes({0}) << "toolButton_phaser" << text << QVariant("0°");
    QTest::newRow("phase 0 style") << 6 << bytes({0}) << "toolButton_phaser" << look << QVariant(Off);
    QTest::newRow("phase 1") << 6 << bytes({1}) << "toolButton_phaser" << text << QVariant("90°");
    QTest::newRow("phase 1 style") << 6 << bytes({1}) << "toolButton_phaser" << look << QVariant(YellowOn);
    QTest::newRow("phase 2") << 6 << bytes({2}) << "toolButton_phaser" << text << QVariant("180°");
    QTest::newRow("phase 2 style") << 6 << bytes({2}) << "toolButton_phaser" << look << QVariant(YellowOn);
    // 3 has no text of its own, so the caption the button came with stays. The yellow look is
    // expected for 1, 2 and 3 alike.
    QTest::newRow("phase 3 keeps the text") << 6 << bytes({3}) << "toolButton_phaser" << text << QVariant("相位");
    QTest::newRow("phase 3 style") << 6 << bytes({3}) << "toolButton_phaser" << look << QVariant(YellowOn);
    // The percentage is the distance from the centre at 100, with L below and R above: 137 gives R
    // 37%, 0 gives L 100%.
    QTest::newRow("balance 0") << 8 << bytes({0}) << "label_Balance" << text << QVariant("平衡：L 100%");
    QTest::newRow("balance 100") << 8 << bytes({100}) << "label_Balance" << text << QVariant("平衡：L = R ");
    QTest::newRow("balance 200") << 8 << bytes({200}) << "label_Balance" << text << QVariant("平衡：R 100%");
    QTest::newRow("balance 137") << 8 << bytes({137}) << "label_Balance" << text << QVariant("平衡：R 37%");
    QTest::newRow("balance slider") << 8 << bytes({137}) << "horizontalSlider_Balance" << value << QVariant(137);
    // 120 / 48 = 2.50 ms; likewise 4800 / 48 gives the 100.00 ms of the right delay below.
    QTest::newRow("left delay 120") << 9 << bytes({0x78, 0x00}) << "lineEdit_DelayL" << text
                                    << QVariant("左延时:2.50ms");
    QTest::newRow("left delay slider") << 9 << bytes({0x78, 0x00}) << "horizontalSlider_Delay" << value
                                       << QVariant(120);
    // DF 01 is 479 and E0 01 is 480, so loading has to choose the slider step by the same limit as
    // dragging.
    QTest::newRow("left delay 479 step") << 9 << bytes({0xDF, 0x01}) << "horizontalSlider_Delay" << step << QVariant(1);
    QTest::newRow("left delay 480 step") << 9 << bytes({0xE0, 0x01}) << "horizontalSlider_Delay" << step
                                         << QVariant(48);
    QTest::newRow("right delay 4800") << 11 << bytes({0xC0, 0x12}) << "lineEdit_DelayR" << text
                                      << QVariant("右延时:100.00ms");
    QTest::newRow("right delay 0") << 11 << bytes({0x00, 0x00}) << "lineEdit_DelayR" << text
                                   << QVariant("右延时:0.00ms");
    QTest::newRow("right delay slider") << 11 << bytes({0xC0, 0x12}) << "horizontalSlider_Delay_2" << value
                                        << QVariant(4800);
    QTest::newRow("right delay 480 page")
        << 11 << bytes({0xE0, 0x01}) << "horizontalSlider_Delay_2" << QByteArray("pageStep") << QVariant(48);
    QTest::newRow("PEQ on") << 106 << bytes({1}) << "toolButton_peq" << look << QVariant(GreenOn);
    QTest::newRow("compressor off") << 22 << bytes({0}) << "toolButton_comp" << look << QVariant(Off);
    QTest::newRow("bass on") << 26 << bytes({1}) << "toolButton_bass" << look << QVariant(GreenOn);
    // The cut filter button has no lit state: a filter that is on leaves it with the off style.
    QTest::newRow("cut filters show nothing") << 97 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    // The test sets the maximum to 200, yet 230 is shown: loading displays the stored level, the
    // limit applies when the user changes it.
    QTest::newRow("level above the maximum shown as stored")
        << 0 << bytes({230}) << "horizontalSlider_Vol" << value << QVariant(230);
}

void TestMainputItem::loadShowsTexts()
{
    AllData::MaxVolume[kStrip.row()] = 200;
    checkLoad<MainputItem>(kStrip);
}

void TestMainputItem::handledOps_data()
{
    handledColumns();
    const QByteArray text("text");
    const QByteArray look("look");
    const QByteArray value("value");
    // Each row changes the table behind the strip's back and then delivers the op; the display
    // must follow the table, as the message carries no new level or state itself.
    QTest::newRow("7 bass") << 26 << bytes({127}) << message(kStrip, 7) << "toolButton_bass" << look
                            << QVariant(GreenOn);
    QTest::newRow("10 mute") << 1 << bytes({127}) << message(kStrip, 10) << "toolButton_mute" << look
                             << QVariant(RedOn);
    QTest::newRow("19 PEQ") << 106 << bytes({127}) << message(kStrip, 19) << "toolButton_peq" << look
                            << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << bytes({127}) << message(kStrip, 24) << "toolButton_comp" << look
                                   << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << bytes({1}) << message(kStrip, 32) << "toolButton_phaser" << text
                              << QVariant("90°");
    QTest::newRow("41 volume") << 0 << bytes({135}) << message(kStrip, 41) << "lineEdit_vol" << text
                               << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << bytes({135}) << message(kStrip, 41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
    QTest::newRow("42 balance") << 8 << bytes({100}) << message(kStrip, 42) << "label_Balance" << text
                                << QVariant("平衡：L = R ");
    QTest::newRow("43 value 0: left") << 9 << bytes({0x78, 0x00}) << message(kStrip, 43, 0) << "lineEdit_DelayL" << text
                                      << QVariant("左延时:2.50ms");
    QTest::newRow("43 value 1: right") << 11 << bytes({0x78, 0x00}) << message(kStrip, 43, 1) << "lineEdit_DelayR"
                                       << text << QVariant("右延时:2.50ms");
    // Any value tried here other than 0 selects the right delay, so 7 acts like 1.
    QTest::newRow("43 value 7: right") << 11 << bytes({0x78, 0x00}) << message(kStrip, 43, 7)
                                       << "horizontalSlider_Delay_2" << value << QVariant(120);
    // The right delay's bytes have changed but the message names the left one, so the right edit
    // must keep its old 0.00ms. The next row checks the reverse.
    QTest::newRow("43 value 0 leaves the right delay") << 11 << bytes({0x78, 0x00}) << message(kStrip, 43, 0)
                                                       << "lineEdit_DelayR" << text << QVariant("右延时:0.00ms");
    QTest::newRow("43 value 1 leaves the left delay")
        << 9 << bytes({0x78, 0x00}) << message(kStrip, 43, 1) << "lineEdit_DelayL" << text << QVariant("左延时:0.00ms");
}

void TestMainputItem::handledOps()
{
    checkHandled<MainputItem>(kStrip);
}

void TestMainputItem::ignoredOps_data()
{
    ignoredColumns();
    // These ops must leave the strip alone even though they carry its own type and index, so the
    // op decides, not just the address.
    QTest::newRow("51 link copy") << message(kStrip, 51);
    QTest::newRow("52 copy done") << message(kStrip, 52);
    QTest::newRow("39 routing") << message(kStrip, 39);
    QTest::newRow("33 pan") << message(kStrip, 33);
    QTest::newRow("28 high cut") << message(kStrip, 28);
    // Destination 200 must not be used as an index; the message is dropped like the others.
    QTest::newRow("37 send, destination out of range") << message(kStrip, 37, -1, 5, 200);
    QTest::newRow("AUX6 arriving at the main output") << message(10, 5, 5);
}

void TestMainputItem::ignoredOps()
{
    checkIgnored<MainputItem>(kStrip);
}

void TestMainputItem::maxVolumeClamp_data()
{
    maxVolumeColumns();
    // A request above the maximum moves the fader and the edit back at once,
    // with or without the loop-back.
    QTest::newRow("drag 240, back") << false << true << 200 << 240 << 200 << 200 << "+2.0dB";
    QTest::newRow("drag 240, no loop-back") << false << false << 200 << 240 << 200 << 200 << "+2.0dB";
    // Within the limit the fader is at 150 at once, while the edit keeps the 0dB of the start
    // level, since its text waits for the loop-back.
    QTest::newRow("drag under the maximum, no loop-back") << false << false << 200 << 150 << 150 << 150 << "0dB";
    // 255 lies above the 250 tried here, so the level passes uncut.
    QTest::newRow("drag, maximum 255 from a dump") << false << true << 255 << 250 << 250 << 250 << "+10.0dB";
    QTest::newRow("type 10 dB, back") << true << true << 200 << 10 << 200 << 200 << "+2.0dB";
    QTest::newRow("type 10 dB, no loop-back") << true << false << 200 << 10 << 200 << 200 << "+2.0dB";
    // The reverse case: the typed -10 is stored as 135 and the edit shows it, but the fader stays
    // at 190 until the change comes back.
    QTest::newRow("type -10 dB, no loop-back") << true << false << 200 << -10 << 135 << 190 << "-10.0dB";
}

void TestMainputItem::maxVolumeClamp()
{
    checkMaxVolumeClamp<MainputItem>(kStrip);
}

void TestMainputItem::volumeEditReturn_data()
{
    volumeReturnColumns();
    // Columns run from start level and typed text to stored level, number of sends and final text:
    // from 190, "-10dB" stores 135 and sends once.
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << 1 << "-10.0dB";
    // Minus infinity is taken with or without a space and stored as level 0; the edit then reads
    // -∞, not the -120.0dB that loading shows.
    QTest::newRow("-∞ stores 0") << 190 << "-∞" << 0 << 1 << "-∞";
    QTest::newRow("- ∞ stores 0") << 135 << "- ∞" << 0 << 1 << "-∞";
    // Text that is no number sends nothing and puts the text of the current level back: 150 reads
    // -7.0dB again.
    QTest::newRow("no number keeps the level") << 150 << "abc" << 150 << 0 << "-7.0dB";
    QTest::newRow("two points keep the level") << 100 << "1.2.3" << 100 << 0 << "-24.0dB";
}

void TestMainputItem::volumeEditReturn()
{
    checkVolumeReturn<MainputItem>(kStrip);
}

void TestMainputItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // Pressing into the edit strips the unit, leaving restores it. At level 0 the text goes from
    // -120.0dB to -120.0 and comes back as -∞; at 135 it goes from -10.0 to -10.0dB.
    QTest::newRow("0, then 135") << 0 << "-120.0dB"
                                 << "-120.0"
                                 << "-∞" << 135 << "-10.0"
                                 << "-10.0dB";
}

void TestMainputItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<MainputItem>(kStrip);
}

void TestMainputItem::delayEditReturn_data()
{
    delayReturnColumns();
    // Typed milliseconds times 48: 2.5 gives 120, stored as 78 00, with a slider step of 1 because
    // 120 lies below 480.
    QTest::newRow("right 2.5") << "lineEdit_DelayR"
                               << "horizontalSlider_Delay_2" << 11 << "2.5" << true << bytes({0x78, 0x00}) << 1 << 120
                               << 1 << "右延时:2.50ms";
    QTest::newRow("left 2.5") << "lineEdit_DelayL"
                              << "horizontalSlider_Delay" << 9 << "2.5" << true << bytes({0x78, 0x00}) << 0 << 120 << 1
                              << "左延时:2.50ms";
    // 150 ms would be 7200 units and is held at 4800, which is 100 ms; the step becomes 48. At the
    // other end -3 is held at 0.
    QTest::newRow("left 150 is bounded") << "lineEdit_DelayL"
                                         << "horizontalSlider_Delay" << 9 << "150" << true << bytes({0xC0, 0x12}) << 0
                                         << 4800 << 48 << "左延时:100.00ms";
    QTest::newRow("right -3 is bounded") << "lineEdit_DelayR"
                                         << "horizontalSlider_Delay_2" << 11 << "-3" << true << bytes({0x00, 0x00}) << 1
                                         << 0 << 1 << "右延时:0.00ms";
    // Typed over the text an edit left, whose label is "延时:" for both.
    QTest::newRow("left 3 over the text after an edit")
        << "lineEdit_DelayL"
        << "horizontalSlider_Delay" << 9 << "延时:3ms" << true << bytes({0x90, 0x00}) << 0 << 144 << 1
        << "左延时:3.00ms";
}

void TestMainputItem::delayEditReturn()
{
    checkDelayReturn<MainputItem>(kStrip);
}

void TestMainputItem::delayEditRefused_data()
{
    delayRefusedColumns();
    QTest::newRow("right x") << "lineEdit_DelayR" << "horizontalSlider_Delay_2" << 11 << "x";
    // A comma is not accepted as the decimal sign, with or without the unit, so 2,5 is refused
    // rather than read as 2 or 25.
    QTest::newRow("right 2,5") << "lineEdit_DelayR" << "horizontalSlider_Delay_2" << 11 << "2,5";
    QTest::newRow("left 2,5ms") << "lineEdit_DelayL" << "horizontalSlider_Delay" << 9 << "2,5ms";
}

void TestMainputItem::delayEditRefused()
{
    checkDelayRefused<MainputItem>(kStrip);
}

void TestMainputItem::delayEditPressAndLeave_data()
{
    delayLeaveColumns();
    // Until the next refresh of that delay the edit reads "延时:".
    QTest::newRow("left") << "lineEdit_DelayL" << 9 << "左延时:2.50ms";
    QTest::newRow("right") << "lineEdit_DelayR" << 11 << "右延时:2.50ms";
}

void TestMainputItem::delayEditPressAndLeave()
{
    checkDelayPressAndLeave<MainputItem>(kStrip);
}

void TestMainputItem::phaseQuestion_data()
{
    phaseColumns();
    // Starting at 1, the question offers the two other phases: 0 for 0° and 2 for 180°.
    QTest::newRow("from 90 degrees") << 1 << "90°" << QList<int>{0, 2} << QStringList{"0°", "180°"};
}

void TestMainputItem::phaseQuestion()
{
    checkPhaseQuestion<MainputItem>(kStrip);
}

void TestMainputItem::phaseDeclined_data()
{
    phaseDeclinedColumns();
    // Declining the question leaves the stored 2 and the button's 180° in place.
    QTest::newRow("at 2") << 2 << "180°";
}

void TestMainputItem::phaseDeclined()
{
    checkPhaseDeclined<MainputItem>(kStrip);
}

void TestMainputItem::balanceShowsOnLoopBack_data()
{
    loopBackColumns();
    // The slider is at 30 at once, but the label keeps "L = R" until the change returns; then 100
    // - 30 gives L 70%.
    QTest::newRow("balance 100 to 30") << "horizontalSlider_Balance" << 30 << 8 << 100 << 30 << -1 << 0
                                       << "label_Balance" << QByteArray("text") << QVariant("平衡：L = R ")
                                       << QVariant("平衡：L 70%");
}

void TestMainputItem::balanceShowsOnLoopBack()
{
    checkShownAfterLoopBack<MainputItem>(kStrip);
}

void TestMainputItem::hiddenParts()
{
    StripLoop<MainputItem> loop;
    loop.strip.show();
    load(loop.strip, kStrip);
    // isHidden() asks whether the widget itself was hidden, so the result does not depend on the
    // state of its parents.
    QVERIFY(child<QWidget>(&loop.strip, "toolButton_bass")->isHidden());
    QVERIFY(!child<QWidget>(&loop.strip, "widget_Level_L")->isHidden());
    QVERIFY(!child<QWidget>(&loop.strip, "widget_Level_R")->isHidden());
    // Switching the bass on and delivering op 7 turns the button's look green but must not bring
    // the hidden button back.
    AllData::AllChData[kStrip.row()].bassOn = 1;
    loop.strip.handleMessage(message(kStrip, 7));
    QVERIFY(child<QWidget>(&loop.strip, "toolButton_bass")->isHidden());
    QCOMPARE(shown(&loop.strip, "toolButton_bass", "look").toString(), GreenOn);
}

void TestMainputItem::levelBarsBothFed()
{
    // Both bars are named because the main output has a left and a right level, and each has to
    // receive its own feed.
    checkLevelBars<MainputItem>(kStrip, QSize(120, 580), {"widget_Level_L", "widget_Level_R"});
}

void TestMainputItem::nothingActsBeforeLoad()
{
    // Until a strip is loaded it does not know its type and index, so using its controls must
    // neither write a row nor send.
    checkNothingBeforeLoad<MainputItem>(kStrip, kControls);
}

void TestMainputItem::sliderStops_data()
{
    sliderStopColumns();
    // 100 is the balance centre that reads "L = R", and 190 is the fader level that reads 0dB.
    QTest::newRow("balance at the centre") << "horizontalSlider_Balance" << 100;
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestMainputItem::sliderStops()
{
    checkSliderStop<MainputItem>();
}

void TestMainputItem::volumeScale()
{
    checkVolumeScale<MainputItem>();
}

QTEST_MAIN(TestMainputItem)
#include "tst_mainputitem.moc"
