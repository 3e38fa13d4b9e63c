/*
 * Runs the stereo line strip widget, StereoItem, through table-driven checks of what its controls
 * write and send, and of what it shows on load and on incoming messages. The _data slots declare
 * columns, mostly through a shared helper, and add rows; the matching test slot usually hands
 * kStrip to a check template that works through them. The channel table is the state shared by
 * strip and tests: rows give a byte position in it, the bytes there and the expected text, value
 * or style. That table is global, so it is reset before each row, which keeps rows independent of
 * their order.
 */
#include "SHOW/strips/stereoitem.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// The stereo line input: type 6, index 0, row 6.
namespace {
// The third member names the volume edit, the same widget that the volume rows below look at.
const StripId kStrip = {6, 0, "lineEdit"};

// Kept as a QByteArray because the click rows compare against it, with an empty QByteArray
// standing for no signal.
const QByteArray kSendWind = SIGNAL(sigSendWind(MessageCtl));
// The groups are, in order, edits, sliders, buttons, click areas and window signals. All are plain
// strings, so the compiler does not notice a renamed widget or signal. A control added to the
// strip has to be added here too, or the checks that take this list know nothing of it.
const StripControls kControls = {
    {"lineEdit"},
    {"horizontalSlider_Vol", "horizontalSlider_GAIN", "horizontalSlider_Pan"},
    {"toolButton_mute", "toolButton_phaser", "toolButton_ToL", "toolButton_ToR", "toolButton_comp", "toolButton_peq",
     "toolButton_LHM", "toolButton_gate"},
    {"widget_send"},
    {kSendWind, SIGNAL(sigGateWind(MessageCtl)), SIGNAL(sigCompWind(MessageCtl)), SIGNAL(sigPeqWind(MessageCtl)),
     SIGNAL(sigLHPassWind(MessageCtl))},
};
} // namespace

// Qt Test finds the tests through the meta-object, so they must stay private slots of a Q_OBJECT
// class. It pairs a test with its rows purely by the _data suffix: rename one without the other
// and the test runs with no rows, where fetching a column fails.
class TestStereoItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void controlWritesTableAndSends_data();
    void controlWritesTableAndSends();
    void userChangeShowsOnlyAfterLoopBack_data();
    void userChangeShowsOnlyAfterLoopBack();
    void windowButtons_data();
    void windowButtons();
    void loadShowsTexts_data();
    void loadShowsTexts();
    void sendBarsComeFromTheTable();
    void handledOps_data();
    void handledOps();
    void ignoredOps_data();
    void ignoredOps();
    void badDestinationReported_data();
    void badDestinationReported();
    void copyOpsReloadEverything_data();
    void copyOpsReloadEverything();
    void phaseQuestion_data();
    void phaseQuestion();
    void phaseDeclined_data();
    void phaseDeclined();
    void volumeEditPressAndFocusOut_data();
    void volumeEditPressAndFocusOut();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void sendAreaClick_data();
    void sendAreaClick();
    void nothingActsBeforeLoad();
    void levelBarsFollowLevelData();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

// Runs once, before the first test. The type is registered under the exact spelling used in the
// SIGNAL strings, because signal arguments of a custom type can only be recorded by a spy or
// queued if the meta-type system knows them.
void TestStereoItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

// Qt Test calls this before each data row, not just before each test function, so a level or mute
// byte left by one row cannot leak into the next.
void TestStereoItem::init()
{
    resetTables();
}

void TestStereoItem::controlWritesTableAndSends_data()
{
    // Columns must exist before the first newRow. The cells read: control, slider value (-1 for a
    // button, which has none), table byte, bytes before, bytes after, op sent, then the three
    // trailing message arguments, the last two being destination type and index.
    controlColumns();
    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << bytes({190}) << bytes({135}) << 41 << -1 << 0 << 0;
    QTest::newRow("fader to 0") << "horizontalSlider_Vol" << 0 << 0 << bytes({190}) << bytes({0}) << 41 << -1 << 0 << 0;
    QTest::newRow("gain") << "horizontalSlider_GAIN" << 63 << 3 << bytes({0}) << bytes({63}) << 12 << -1 << 0 << 0;
    QTest::newRow("pan") << "horizontalSlider_Pan" << 200 << 59 << bytes({100}) << bytes({200}) << 33 << -1 << 0 << 0;
    // A click writes 127 or 0 and nothing in between. The direction depends on whether the old
    // byte is zero, not on whether it is 127: a stored 1 goes to 0, although the load rows show a
    // mute byte of 1 as off. Phase behaves the same way from 2.
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << bytes({0}) << bytes({127}) << 10 << -1 << 0 << 0;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 1 << bytes({127}) << bytes({0}) << 10 << -1 << 0 << 0;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << bytes({1}) << bytes({0}) << 10 << -1 << 0 << 0;
    QTest::newRow("phase on") << "toolButton_phaser" << -1 << 6 << bytes({0}) << bytes({127}) << 32 << -1 << 0 << 0;
    QTest::newRow("phase off") << "toolButton_phaser" << -1 << 6 << bytes({127}) << bytes({0}) << 32 << -1 << 0 << 0;
    QTest::newRow("phase from 2") << "toolButton_phaser" << -1 << 6 << bytes({2}) << bytes({0}) << 32 << -1 << 0 << 0;
    // Both routing buttons send op 39 with destination 10, 0, so the message does not tell left
    // from right; only the table byte does, 57 for left and 58 for right.
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 57 << bytes({0}) << bytes({127}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToL from 1") << "toolButton_ToL" << -1 << 57 << bytes({1}) << bytes({0}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToR on") << "toolButton_ToR" << -1 << 58 << bytes({0}) << bytes({127}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 58 << bytes({127}) << bytes({0}) << 39 << -1 << 10 << 0;
}

void TestStereoItem::controlWritesTableAndSends()
{
    checkControl<StereoItem>(kStrip);
}

void TestStereoItem::userChangeShowsOnlyAfterLoopBack_data()
{
    // The cells after the control and its value are: table byte, value before, value after, a
    // second byte with its value (-1 for none), then the widget, the property, and what it shows
    // before and after the loop back.
    loopBackColumns();
    const QByteArray look("look");
    QTest::newRow("ToL") << "toolButton_ToL" << -1 << 57 << 0 << 127 << -1 << 0 << "toolButton_ToL" << look
                         << QVariant(RouteOff) << QVariant(RouteOn);
    // Coming back, op 39 restyles both routing buttons from the table.
    QTest::newRow("ToL restyles ToR") << "toolButton_ToL" << -1 << 57 << 0 << 127 << 58 << 127 << "toolButton_ToR"
                                      << look << QVariant(RouteOff) << QVariant(RouteOn);
    // The value goes from 0 to 4, so the label must stay at -3.00dB while the change is only sent
    // and move to +1.00dB when the message comes back.
    QTest::newRow("gain") << "horizontalSlider_GAIN" << 4 << 3 << 0 << 4 << -1 << 0 << "label_GAIN"
                          << QByteArray("text") << QVariant("增益:-3.00dB") << QVariant("增益:+1.00dB");
}

void TestStereoItem::userChangeShowsOnlyAfterLoopBack()
{
    checkShownAfterLoopBack<StereoItem>(kStrip);
}

void TestStereoItem::windowButtons_data()
{
    windowColumns();
    // The explicit QByteArray matters: Qt Test stores a bare string literal as a QString, and a
    // cell whose type differs from its column's makes the run fail.
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl))) << -1;
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl))) << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl))) << -1;
    QTest::newRow("gate") << "toolButton_gate" << QByteArray(SIGNAL(sigGateWind(MessageCtl))) << -1;
}

void TestStereoItem::windowButtons()
{
    checkWindow<StereoItem>(kStrip);
}

void TestStereoItem::loadShowsTexts_data()
{
    loadColumns();
    // Property names are QByteArray while widget names stay plain literals and become QString, so
    // the two kinds of cell are not interchangeable.
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    QTest::newRow("title") << 0 << bytes({0}) << "label_name" << text << QVariant("线路1/2");
    // The fader scale is not linear. 190 is 0dB; the 30 steps down to 160 cost 5 dB, while the 25
    // steps up to 215 gain 5 dB. The bottom value 0 reads -120.0dB on load, not the -∞ that the
    // edit shows after losing focus.
    QTest::newRow("volume 0") << 0 << bytes({0}) << "lineEdit" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << bytes({190}) << "lineEdit" << text << QVariant("0dB");
    QTest::newRow("volume 160") << 0 << bytes({160}) << "lineEdit" << text << QVariant("-5.0dB");
    QTest::newRow("volume 215") << 0 << bytes({215}) << "lineEdit" << text << QVariant("+5.0dB");
    QTest::newRow("fader") << 0 << bytes({215}) << "horizontalSlider_Vol" << value << QVariant(215);
    // Mute and phase light up at 127 but not at small non-zero values: mute 1 and phase 2 count as
    // off. The routing, gate and PEQ rows below differ, as there 1 or 2 is already on. Do not
    // merge the two rules.
    QTest::newRow("mute 127") << 1 << bytes({127}) << "toolButton_mute" << look << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 1 << bytes({1}) << "toolButton_mute" << look << QVariant(Off);
    // Gain starts at -3 dB and reaches 0 dB at 3, but it is not 1 dB per step throughout: that
    // would make 63 read +60 dB, where +44.30dB is expected.
    QTest::newRow("gain 0") << 3 << bytes({0}) << "label_GAIN" << text << QVariant("增益:-3.00dB");
    QTest::newRow("gain 3") << 3 << bytes({3}) << "label_GAIN" << text << QVariant("增益:0.00dB");
    QTest::newRow("gain 4") << 3 << bytes({4}) << "label_GAIN" << text << QVariant("增益:+1.00dB");
    QTest::newRow("gain 63") << 3 << bytes({63}) << "label_GAIN" << text << QVariant("增益:+44.30dB");
    QTest::newRow("gain slider") << 3 << bytes({20}) << "horizontalSlider_GAIN" << value << QVariant(20);
    QTest::newRow("phase 127") << 6 << bytes({127}) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 127 style") << 6 << bytes({127}) << "toolButton_phaser" << look << QVariant(YellowOn);
    QTest::newRow("phase 2 is 0°") << 6 << bytes({2}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2 style") << 6 << bytes({2}) << "toolButton_phaser" << look << QVariant(Off);
    QTest::newRow("phase 0") << 6 << bytes({0}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("gate on") << 17 << bytes({1}) << "toolButton_gate" << look << QVariant(GreenOn);
    QTest::newRow("gate off") << 17 << bytes({0}) << "toolButton_gate" << look << QVariant(Off);
    QTest::newRow("compressor on") << 22 << bytes({127}) << "toolButton_comp" << look << QVariant(GreenOn);
    QTest::newRow("compressor off") << 22 << bytes({0}) << "toolButton_comp" << look << QVariant(Off);
    QTest::newRow("PEQ on") << 106 << bytes({2}) << "toolButton_peq" << look << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 106 << bytes({0}) << "toolButton_peq" << look << QVariant(Off);
    // Switching on either filter byte, 97 or 105, must not light the filter button, unlike gate,
    // compressor and PEQ, whose buttons follow their bytes.
    QTest::newRow("low cut leaves the button off") << 97 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("high cut leaves the button off") << 105 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    // Pan runs from 0 to 200 with 100 as the centre, and the label gives the distance from the
    // centre in percent, so both ends read 100%.
    QTest::newRow("pan 0") << 59 << bytes({0}) << "label_PAN" << text << QVariant("声像:L 100%");
    QTest::newRow("pan 100") << 59 << bytes({100}) << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("pan 200") << 59 << bytes({200}) << "label_PAN" << text << QVariant("声像:R 100%");
    QTest::newRow("pan slider") << 59 << bytes({170}) << "horizontalSlider_Pan" << value << QVariant(170);
    QTest::newRow("ToL on") << 57 << bytes({127}) << "toolButton_ToL" << look << QVariant(RouteOn);
    QTest::newRow("ToL 1 is on") << 57 << bytes({1}) << "toolButton_ToL" << look << QVariant(RouteOn);
    QTest::newRow("ToL off") << 57 << bytes({0}) << "toolButton_ToL" << look << QVariant(RouteOff);
    QTest::newRow("ToR on") << 58 << bytes({127}) << "toolButton_ToR" << look << QVariant(RouteOn);
    QTest::newRow("ToR off") << 58 << bytes({0}) << "toolButton_ToR" << look << QVariant(RouteOff);
    // The six aux sends lie in consecutive bytes: levels from 33 to 38 and pre/post modes from 45
    // to 50. Testing the first and last bar catches an offset that is wrong by one. In the mode
    // bytes, non-zero is pre (red) and 0 is post (green).
    QTest::newRow("A1 from byte 33") << 33 << bytes({133}) << "progressBar_A1" << value << QVariant(133);
    QTest::newRow("A6 from byte 38") << 38 << bytes({138}) << "progressBar_A6" << value << QVariant(138);
    QTest::newRow("A1 pre: red") << 45 << bytes({127}) << "progressBar_A1" << style << QVariant(RedChunk);
    QTest::newRow("A1 post: green") << 45 << bytes({0}) << "progressBar_A1" << style << QVariant(GreenChunk);
    QTest::newRow("A2 post: green") << 46 << bytes({0}) << "progressBar_A2" << style << QVariant(GreenChunk);
    QTest::newRow("A6 pre: red") << 50 << bytes({1}) << "progressBar_A6" << style << QVariant(RedChunk);
    QTest::newRow("OTG from byte 60") << 60 << bytes({160}) << "progressBar_OTG" << value << QVariant(160);
}

void TestStereoItem::loadShowsTexts()
{
    checkLoad<StereoItem>(kStrip);
}

void TestStereoItem::sendBarsComeFromTheTable()
{
    checkSendBarsFromTable<StereoItem>(kStrip, QStringLiteral("toolButton_mute"), RedOn);
}

void TestStereoItem::handledOps_data()
{
    // The cells are: table byte, bytes stored there, message, widget, property, expected value.
    // The expected value follows from the stored bytes and not from anything given to message(),
    // so a handled op has to make the strip read the table again.
    handledColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    QTest::newRow("10 mute") << 1 << bytes({127}) << message(kStrip, 10) << "toolButton_mute" << look
                             << QVariant(RedOn);
    QTest::newRow("12 gain") << 3 << bytes({63}) << message(kStrip, 12) << "label_GAIN" << text
                             << QVariant("增益:+44.30dB");
    QTest::newRow("12 gain slider") << 3 << bytes({63}) << message(kStrip, 12) << "horizontalSlider_GAIN" << value
                                    << QVariant(63);
    // The OTG send is addressed as destination 15, index 0; the same op with index 1 or with an
    // aux destination is among the ignored rows.
    QTest::newRow("14 OTG") << 60 << bytes({99}) << message(kStrip, 14, -1, 15, 0) << "progressBar_OTG" << value
                            << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << bytes({1}) << message(kStrip, 19) << "toolButton_peq" << look
                            << QVariant(GreenOn);
    QTest::newRow("22 gate") << 17 << bytes({1}) << message(kStrip, 22) << "toolButton_gate" << look
                             << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << bytes({1}) << message(kStrip, 24) << "toolButton_comp" << look
                                   << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << bytes({127}) << message(kStrip, 32) << "toolButton_phaser" << text
                              << QVariant(" 180°");
    QTest::newRow("32 phase 2") << 6 << bytes({2}) << message(kStrip, 32) << "toolButton_phaser" << look
                                << QVariant(Off);
    QTest::newRow("33 pan") << 59 << bytes({100}) << message(kStrip, 33) << "label_PAN" << text
                            << QVariant("声像:L = R ");
    // Destination 5 is an aux output and its index is added to the first mode byte: index 3 gives
    // 45 + 3 = 48, shown on bar A4, as the bar names count from 1.
    QTest::newRow("36 A4 red") << 48 << bytes({127}) << message(kStrip, 36, -1, 5, 3) << "progressBar_A4" << style
                               << QVariant(RedChunk);
    // The level op uses the same index on the level bytes: index 2 gives 33 + 2 = 35 and bar A3.
    QTest::newRow("37 A3 from byte 35") << 35 << bytes({77}) << message(kStrip, 37, -1, 5, 2) << "progressBar_A3"
                                        << value << QVariant(77);
    QTest::newRow("37 A6 from byte 38") << 38 << bytes({78}) << message(kStrip, 37, -1, 5, 5) << "progressBar_A6"
                                        << value << QVariant(78);
    // The message is identical for both routing rows; only the byte set and the button looked at
    // differ, which shows that one op 39 refreshes either side.
    QTest::newRow("39 ToL") << 57 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToL" << look
                            << QVariant(RouteOn);
    QTest::newRow("39 ToR") << 58 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToR" << look
                            << QVariant(RouteOn);
    QTest::newRow("41 volume") << 0 << bytes({135}) << message(kStrip, 41) << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << bytes({135}) << message(kStrip, 41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
}

void TestStereoItem::handledOps()
{
    checkHandled<StereoItem>(kStrip);
}

void TestStereoItem::ignoredOps_data()
{
    ignoredColumns();
    // These ops are addressed to this very strip, so it is the op itself that must be passed over,
    // not a foreign address.
    for (int op : {4, 7, 27, 28, 31, 34, 38, 40, 42, 43, 44, 46, 49, 50})
        QTest::addRow("op %d", op) << message(kStrip, op, -1, 4, 0);
    // Ops 10 and 41 are handled when they carry this strip's address, so these two rows test the
    // address alone: first a different type, then the right type with the next index.
    QTest::newRow("another type") << message(10, 2, 0);
    QTest::newRow("another index") << message(41, kStrip.type, kStrip.index + 1);
    QTest::newRow("14 to an aux output") << message(kStrip, 14, -1, 5, 0);
    QTest::newRow("14 to OTG 1") << message(kStrip, 14, -1, 15, 1);
    // Valid aux indexes end at 5. 6 is the first one past the end and 255 lies far outside; used
    // as an offset, 6 would reach byte 45 + 6 = 51, which belongs to no aux mode.
    QTest::newRow("36 to aux 6") << message(kStrip, 36, -1, 5, 6);
    QTest::newRow("36 to aux 255") << message(kStrip, 36, -1, 5, 255);
    QTest::newRow("37 to aux 6") << message(kStrip, 37, -1, 5, 6);
    QTest::newRow("37 to aux 11") << message(kStrip, 37, -1, 5, 11);
    QTest::newRow("37 to aux 255") << message(kStrip, 37, -1, 5, 255);
    QTest::newRow("38 to FX 13") << message(kStrip, 38, -1, 4, 13);
}

void TestStereoItem::ignoredOps()
{
    checkIgnored<StereoItem>(kStrip);
}

void TestStereoItem::badDestinationReported_data()
{
    badDestinationColumns();
    // The cells are op, destination type and destination index. These destinations leave the
    // display alone, as in the ignored rows, but here the strip must also report them.
    QTest::newRow("36 to aux 6") << 36 << 5 << 6;
    QTest::newRow("37 to aux 11") << 37 << 5 << 11;
    QTest::newRow("38 to FX 2") << 38 << 4 << 2;
    QTest::newRow("14 to OTG 1") << 14 << 15 << 1;
}

void TestStereoItem::badDestinationReported()
{
    checkBadDestinationReported<StereoItem>(kStrip);
}

void TestStereoItem::copyOpsReloadEverything_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("51 link copy") << 51;
    QTest::newRow("52 copy done") << 52;
}

void TestStereoItem::copyOpsReloadEverything()
{
    QFETCH(int, op);
    StereoItem strip;
    load(strip, kStrip);
    // A reference, so the assignments below change the global table itself. The strip has already
    // loaded and is told nothing of them until the message arrives.
    ChannelData &r = AllData::AllChData[kStrip.row()];
    r.level = 135;
    r.mute = 127;
    r.gain = 63;
    r.phase = 127;
    r.pan = 100;
    r.gateOn = 1;
    // Array indexes count from 0 and bar names from 1: auxSend[2] is expected on A3, and
    // auxSendMode[5] on A6.
    r.auxSend[2] = 77;
    r.auxSendMode[5] = 127;
    r.otgSend = 44;
    r.toMainRight = 127;
    // One message has to bring all the changed fields onto the screen. The left routing button was
    // not touched, so it must still be off, which shows that the right side's 127 does not spill
    // over.
    strip.handleMessage(message(kStrip, op));
    checkShown(&strip, {
                           {"lineEdit", "text", "-10.0dB"},
                           {"toolButton_mute", "look", RedOn},
                           {"label_GAIN", "text", "增益:+44.30dB"},
                           {"toolButton_phaser", "text", " 180°"},
                           {"label_PAN", "text", "声像:L = R "},
                           {"toolButton_gate", "look", GreenOn},
                           {"progressBar_A3", "value", 77},
                           {"progressBar_A6", "styleSheet", RedChunk},
                           {"progressBar_OTG", "value", 44},
                           {"toolButton_ToR", "look", RouteOn},
                           {"toolButton_ToL", "look", RouteOff},
                       });
}

void TestStereoItem::phaseQuestion_data()
{
    phaseColumns();
    // The two lists run in step: starting from 0, the first change stores 127 and shows 180°, the
    // second stores 0 and shows 0° again.
    QTest::newRow("0, 127, 0") << 0 << " 0°" << QList<int>{127, 0} << QStringList{" 180°", " 0°"};
}

void TestStereoItem::phaseQuestion()
{
    checkPhaseQuestion<StereoItem>(kStrip);
}

void TestStereoItem::phaseDeclined_data()
{
    phaseDeclinedColumns();
    // Starts from the switched-on state, so a refusal that still wrote the toggled value would be
    // visible as 0°.
    QTest::newRow("at 127") << 127 << " 180°";
}

void TestStereoItem::phaseDeclined()
{
    checkPhaseDeclined<StereoItem>(kStrip);
}

void TestStereoItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // For each level the texts are the one while editing, without the unit, and the one after
    // focus is lost. The first level also has its loaded text in front. At 0 the edit offers
    // -120.0, a number that can be typed over, and then settles on -∞.
    QTest::newRow("135, then 0") << 135 << "-10.0dB"
                                 << "-10.0"
                                 << "-10.0dB" << 0 << "-120.0"
                                 << "-∞";
}

void TestStereoItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<StereoItem>(kStrip);
}

void TestStereoItem::volumeEditReturn_data()
{
    // The cells are: level before, typed text, level after, number of messages sent, and the final
    // text.
    volumeReturnColumns();
    // Sent before the focus is cleared: the focus-out rule has the last word.
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << 1 << "-10.0dB";
    QTest::newRow("+5") << 190 << "+5" << 215 << 1 << "+5.0dB";
    // Input below the scale is clamped to its bottom, so -200 stores 0 just as -120 does, and a
    // message is still sent.
    QTest::newRow("-200 is bounded") << 190 << "-200" << 0 << 1 << "-∞";
    QTest::newRow("-120 ends as -∞") << 190 << "-120" << 0 << 1 << "-∞";
    QTest::newRow("-∞ stores 0") << 135 << "-∞" << 0 << 1 << "-∞";
    // Text that is not a number, or no text at all, sends nothing, and the edit returns to the
    // text of the stored level: 135 gives -10.0dB again.
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << 0 << "-10.0dB";
    QTest::newRow("empty keeps the level") << 215 << "" << 215 << 0 << "+5.0dB";
    QTest::newRow("no number at 0") << 0 << "x" << 0 << 0 << "-∞";
}

void TestStereoItem::volumeEditReturn()
{
    checkVolumeReturn<StereoItem>(kStrip);
}

void TestStereoItem::sendAreaClick_data()
{
    clickColumns();
    // These points fix how far from the press the release may land and still count as a click. The
    // limits are not symmetric: +5 is accepted and +6 is not, while -4 is accepted and -5 is not.
    QTest::newRow("in place") << "widget_send" << QPoint(0, 0) << kSendWind << -1;
    QTest::newRow("5 right and below") << "widget_send" << QPoint(5, 5) << kSendWind << -1;
    QTest::newRow("4 left and above") << "widget_send" << QPoint(-4, -4) << kSendWind << -1;
    QTest::newRow("6 right") << "widget_send" << QPoint(6, 0) << QByteArray() << -1;
    QTest::newRow("6 below") << "widget_send" << QPoint(0, 6) << QByteArray() << -1;
    QTest::newRow("5 left") << "widget_send" << QPoint(-5, 0) << QByteArray() << -1;
    // The volume edit opens no window, whether the release lands on the spot or outside the
    // limits.
    QTest::newRow("volume edit in place") << "lineEdit" << QPoint(1, 1) << QByteArray() << -1;
    QTest::newRow("volume edit 6 away") << "lineEdit" << QPoint(6, 6) << QByteArray() << -1;
}

void TestStereoItem::sendAreaClick()
{
    checkClick<StereoItem>(kStrip, kControls);
}

void TestStereoItem::nothingActsBeforeLoad()
{
    checkNothingBeforeLoad<StereoItem>(kStrip, kControls);
}

void TestStereoItem::levelBarsFollowLevelData()
{
    // Being stereo, this strip names two level bar widgets, left and right.
    checkLevelBars<StereoItem>(kStrip, QSize(130, 648), {"widget_Level_L", "widget_Level_R"});
}

void TestStereoItem::sliderStops_data()
{
    sliderStopColumns();
    // The stops are the neutral positions of the two scales: 100 is the value labelled L = R and
    // 190 the one labelled 0dB. A change of either scale has to be carried over here.
    QTest::newRow("pan at the centre") << "horizontalSlider_Pan" << 100;
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestStereoItem::sliderStops()
{
    checkSliderStop<StereoItem>();
}

void TestStereoItem::volumeScale()
{
    checkVolumeScale<StereoItem>();
}

// The class is declared in this source file, so its moc output must be included below, after the
// class definition; without it the meta-object is undefined at link time.
QTEST_MAIN(TestStereoItem)
#include "tst_stereoitem.moc"
