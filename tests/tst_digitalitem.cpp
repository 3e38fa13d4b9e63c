/*
 * Puts one channel strip, a DigitalItem, through checks that the strip test kit provides as
 * templates. Nearly all the knowledge here is in the data rows: which control belongs to which
 * table byte, which op number it sends, and what the strip shows for a value. The path under test
 * is a circle: a control writes its byte to the table and sends a message, and the strip changes
 * its display when that message comes back and it reads the table again. In each data function the
 * kit's column function has to run before the first row, since the rows must match its columns in
 * order and type. The tables are reset before each row, so no row depends on another.
 */
#include "SHOW/strips/digitalitem.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// The Bluetooth input: type 2, index 1, row 8.
namespace {
// The third part is the object name of the volume edit, the widget that shows texts such as
// -10.0dB.
const StripId kStrip = {2, 1, "lineEdit"};

// SIGNAL() turns a signature into text, which lets a data row carry it; the compiler does not
// notice a misspelt one. It must stay above kControls, which copies it during static
// initialisation.
const QByteArray kSendWind = SIGNAL(sigSendWind(MessageCtl));
// The groups are edits, sliders, buttons, click areas and signals. The click test and the test
// before loading take this list, so a control or signal left out of it is not covered by them.
const StripControls kControls = {
    {"lineEdit"},
    {"horizontalSlider_Vol", "horizontalSlider_Pan"},
    {"toolButton_mute", "toolButton_phaser", "toolButton_ToL", "toolButton_ToR", "toolButton_comp", "toolButton_peq",
     "toolButton_LHM"},
    {"widget_send"},
    {kSendWind, SIGNAL(sigCompWind(MessageCtl)), SIGNAL(sigPeqWind(MessageCtl)), SIGNAL(sigLHPassWind(MessageCtl))},
};
} // namespace

// Most slots come in pairs: the _data slot holds what is special to this strip, and its partner
// hands over to a kit template that fetches the current row itself.
class TestDigitalItem : public QObject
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
    void titles_data();
    void titles();
    void loadShowsTexts_data();
    void loadShowsTexts();
    void sendBarsComeFromTheTable();
    void handledOps_data();
    void handledOps();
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
    void sendAreaClick_data();
    void sendAreaClick();
    void nothingActsBeforeLoad();
    void levelBarsFollowLevelData();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

void TestDigitalItem::initTestCase()
{
    // The signals are named by text, so their arguments are handled at run time, and a spy or
    // queued connection can copy a MessageCtl only once the type is registered. Hence before the
    // first test.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestDigitalItem::init()
{
    // Runs before each row as well as each plain test, because the controls write to tables that
    // outlive the strip.
    resetTables();
}

void TestDigitalItem::controlWritesTableAndSends_data()
{
    controlColumns();
    // Read a row as: set the slider to 135, byte 0 goes from 190 to 135, and op 41 goes out. The
    // last two numbers are the destination type and index, 0 where the op has none. Buttons have
    // -1 instead of a slider position, as they are just clicked.
    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << bytes({190}) << bytes({135}) << 41 << -1 << 0 << 0;
    QTest::newRow("fader to 0") << "horizontalSlider_Vol" << 0 << 0 << bytes({190}) << bytes({0}) << 41 << -1 << 0 << 0;
    QTest::newRow("pan") << "horizontalSlider_Pan" << 200 << 59 << bytes({100}) << bytes({200}) << 33 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << bytes({0}) << bytes({127}) << 10 << -1 << 0 << 0;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 1 << bytes({127}) << bytes({0}) << 10 << -1 << 0 << 0;
    // A press clears 1 to 0 and does not raise it to 127, although loadShowsTexts has the same
    // byte showing as off.
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << bytes({1}) << bytes({0}) << 10 << -1 << 0 << 0;
    QTest::newRow("phase on") << "toolButton_phaser" << -1 << 6 << bytes({0}) << bytes({127}) << 32 << -1 << 0 << 0;
    QTest::newRow("phase off") << "toolButton_phaser" << -1 << 6 << bytes({127}) << bytes({0}) << 32 << -1 << 0 << 0;
    QTest::newRow("phase from 2") << "toolButton_phaser" << -1 << 6 << bytes({2}) << bytes({0}) << 32 << -1 << 0 << 0;
    // ToL and ToR write different bytes, 57 and 58, but send the same op to the same destination,
    // 10 and 0. The message does not tell which one changed, so the receiver has to look at both
    // bytes.
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 57 << bytes({0}) << bytes({127}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToL from 1") << "toolButton_ToL" << -1 << 57 << bytes({1}) << bytes({0}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToR on") << "toolButton_ToR" << -1 << 58 << bytes({0}) << bytes({127}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 58 << bytes({127}) << bytes({0}) << 39 << -1 << 10 << 0;
}

void TestDigitalItem::controlWritesTableAndSends()
{
    checkControl<DigitalItem>(kStrip);
}

void TestDigitalItem::userChangeShowsOnlyAfterLoopBack_data()
{
    loopBackColumns();
    // These have to be QByteArray objects: a plain literal streamed into a row becomes a QString,
    // which does not fit the property column.
    const QByteArray look("look");
    const QByteArray text("text");
    // Byte 57 goes from 0 to 127 at once, while the button keeps its off look until the message
    // has come back. The -1 means that no second byte is prepared; the next row uses that place to
    // set byte 58.
    QTest::newRow("ToL") << "toolButton_ToL" << -1 << 57 << 0 << 127 << -1 << 0 << "toolButton_ToL" << look
                         << QVariant(RouteOff) << QVariant(RouteOn);
    // Coming back, op 39 restyles both routing buttons from the table.
    QTest::newRow("ToL restyles ToR") << "toolButton_ToL" << -1 << 57 << 0 << 127 << 58 << 127 << "toolButton_ToR"
                                      << look << QVariant(RouteOff) << QVariant(RouteOn);
    // The byte is already 0, so the text is the same before and after the message.
    QTest::newRow("pan to 0") << "horizontalSlider_Pan" << 0 << 59 << 0 << 0 << -1 << 0 << "label_PAN" << text
                              << QVariant("声像:L 100%") << QVariant("声像:L 100%");
    // The pan centre is 100, so 170 lies 70 to the right and reads R 70%. Until the message
    // returns, the label still shows the old position 0.
    QTest::newRow("pan to 170") << "horizontalSlider_Pan" << 170 << 59 << 0 << 170 << -1 << 0 << "label_PAN" << text
                                << QVariant("声像:L 100%") << QVariant("声像:R 70%");
}

void TestDigitalItem::userChangeShowsOnlyAfterLoopBack()
{
    checkShownAfterLoopBack<DigitalItem>(kStrip);
}

void TestDigitalItem::windowButtons_data()
{
    windowColumns();
    // Each window button has a signal of its own. The signature is wrapped in a QByteArray to fit
    // the column type, as a bare literal would arrive as a QString.
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl))) << -1;
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl))) << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl))) << -1;
}

void TestDigitalItem::windowButtons()
{
    checkWindow<DigitalItem>(kStrip);
}

void TestDigitalItem::titles_data()
{
    titleColumns();
    // Type 2 has a fixed name for each index. The other types are numbered from one, so input
    // index 2 is channel 3 and aux output index 0 is output 1.
    QTest::newRow("sound card") << 2 << 0 << "声卡";
    QTest::newRow("Bluetooth") << 2 << 1 << "蓝牙";
    QTest::newRow("an input") << 1 << 2 << "通道3";
    QTest::newRow("an aux output") << 5 << 0 << "辅助输出1";
}

void TestDigitalItem::titles()
{
    // The form's texts until the first load.
    DigitalItem fresh;
    // A strip that has not been loaded, so these are the texts from the form and not from a table.
    QCOMPARE(shown(&fresh, "label_name", "text").toString(), QStringLiteral("数字"));
    QCOMPARE(shown(&fresh, "label_PAN", "text").toString(), QStringLiteral("L"));
    checkTitle<DigitalItem>();
}

void TestDigitalItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    // The scale is not linear: 135 to 160 is 25 steps for 5 dB, 160 to 190 is 30 steps for the
    // same 5 dB, and 190 is 0 dB. One factor cannot turn a position into a level.
    QTest::newRow("volume 0") << 0 << bytes({0}) << "lineEdit" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << bytes({190}) << "lineEdit" << text << QVariant("0dB");
    QTest::newRow("volume 160") << 0 << bytes({160}) << "lineEdit" << text << QVariant("-5.0dB");
    QTest::newRow("volume 215") << 0 << bytes({215}) << "lineEdit" << text << QVariant("+5.0dB");
    QTest::newRow("fader") << 0 << bytes({215}) << "horizontalSlider_Vol" << value << QVariant(215);
    // Mute lights at 127, and the next row shows that 1 does not light it. Routing differs: there
    // 1 counts as on.
    QTest::newRow("mute 127") << 1 << bytes({127}) << "toolButton_mute" << look << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 1 << bytes({1}) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("phase 127") << 6 << bytes({127}) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 127 style") << 6 << bytes({127}) << "toolButton_phaser" << look << QVariant(YellowOn);
    // Only 127 is shown as 180°; a stray value such as 2 reads as 0° and has the off look.
    QTest::newRow("phase 2 is 0°") << 6 << bytes({2}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2 style") << 6 << bytes({2}) << "toolButton_phaser" << look << QVariant(Off);
    QTest::newRow("phase 0") << 6 << bytes({0}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("compressor on") << 22 << bytes({127}) << "toolButton_comp" << look << QVariant(GreenOn);
    QTest::newRow("compressor off") << 22 << bytes({0}) << "toolButton_comp" << look << QVariant(Off);
    // PEQ lights for 2 here and for 1 in handledOps, so it does not need 127 as mute does.
    QTest::newRow("PEQ on") << 106 << bytes({2}) << "toolButton_peq" << look << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 106 << bytes({0}) << "toolButton_peq" << look << QVariant(Off);
    // The bytes of the two cut filters do not light their button, which stays off even with a
    // filter on.
    QTest::newRow("low cut leaves the button off") << 97 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("high cut leaves the button off") << 105 << bytes({1}) << "toolButton_LHM" << style << QVariant(Off);
    // Pan runs from 0 to 200 with 100 in the middle, so the distance from 100 is the percentage
    // shown.
    QTest::newRow("pan 0") << 59 << bytes({0}) << "label_PAN" << text << QVariant("声像:L 100%");
    QTest::newRow("pan 100") << 59 << bytes({100}) << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("pan 200") << 59 << bytes({200}) << "label_PAN" << text << QVariant("声像:R 100%");
    QTest::newRow("pan slider") << 59 << bytes({170}) << "horizontalSlider_Pan" << value << QVariant(170);
    QTest::newRow("ToL on") << 57 << bytes({127}) << "toolButton_ToL" << look << QVariant(RouteOn);
    QTest::newRow("ToL 1 is on") << 57 << bytes({1}) << "toolButton_ToL" << look << QVariant(RouteOn);
    QTest::newRow("ToL off") << 57 << bytes({0}) << "toolButton_ToL" << look << QVariant(RouteOff);
    QTest::newRow("ToR on") << 58 << bytes({127}) << "toolButton_ToR" << look << QVariant(RouteOn);
    QTest::newRow("ToR off") << 58 << bytes({0}) << "toolButton_ToR" << look << QVariant(RouteOff);
    // The six aux levels lie in consecutive bytes: bar A1 reads byte 33 and A6 reads 33 + 5 = 38.
    QTest::newRow("A1 from byte 33") << 33 << bytes({133}) << "progressBar_A1" << value << QVariant(133);
    QTest::newRow("A6 from byte 38") << 38 << bytes({138}) << "progressBar_A6" << value << QVariant(138);
    // The pre/post switches follow the same pattern from byte 45, so A6 has 45 + 5 = 50. Zero is
    // post and green; 127 and 1 are both pre and red.
    QTest::newRow("A1 pre: red") << 45 << bytes({127}) << "progressBar_A1" << style << QVariant(RedChunk);
    QTest::newRow("A1 post: green") << 45 << bytes({0}) << "progressBar_A1" << style << QVariant(GreenChunk);
    QTest::newRow("A2 post: green") << 46 << bytes({0}) << "progressBar_A2" << style << QVariant(GreenChunk);
    QTest::newRow("A6 pre: red") << 50 << bytes({1}) << "progressBar_A6" << style << QVariant(RedChunk);
    // The OTG level stands apart from the aux levels, in byte 60.
    QTest::newRow("OTG from byte 60") << 60 << bytes({160}) << "progressBar_OTG" << value << QVariant(160);
}

void TestDigitalItem::loadShowsTexts()
{
    checkLoad<DigitalItem>(kStrip);
}

void TestDigitalItem::sendBarsComeFromTheTable()
{
    checkSendBarsFromTable<DigitalItem>(kStrip, QStringLiteral("toolButton_mute"), RedOn);
}

void TestDigitalItem::handledOps_data()
{
    handledColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    // The message is not given the new value. The 127 is put into byte 1, and the strip has to
    // fetch it from there when op 10 arrives.
    QTest::newRow("10 mute") << 1 << bytes({127}) << message(kStrip, 10) << "toolButton_mute" << look
                             << QVariant(RedOn);
    // Destination type 15 with index 0 is OTG; op 14 reaches no other bar on this strip.
    QTest::newRow("14 OTG") << 60 << bytes({99}) << message(kStrip, 14, -1, 15, 0) << "progressBar_OTG" << value
                            << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << bytes({1}) << message(kStrip, 19) << "toolButton_peq" << look
                            << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << bytes({1}) << message(kStrip, 24) << "toolButton_comp" << look
                                   << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << bytes({127}) << message(kStrip, 32) << "toolButton_phaser" << text
                              << QVariant(" 180°");
    QTest::newRow("32 phase 2") << 6 << bytes({2}) << message(kStrip, 32) << "toolButton_phaser" << look
                                << QVariant(Off);
    QTest::newRow("33 pan") << 59 << bytes({100}) << message(kStrip, 33) << "label_PAN" << text
                            << QVariant("声像:L = R ");
    // The destination index counts from 0 while the bars count from 1: index 3 is A4, and its
    // switch is byte 45 + 3 = 48.
    QTest::newRow("36 A4 red") << 48 << bytes({127}) << message(kStrip, 36, -1, 5, 3) << "progressBar_A4" << style
                               << QVariant(RedChunk);
    QTest::newRow("37 A3 from byte 35") << 35 << bytes({77}) << message(kStrip, 37, -1, 5, 2) << "progressBar_A3"
                                        << value << QVariant(77);
    QTest::newRow("37 A6 from byte 38") << 38 << bytes({78}) << message(kStrip, 37, -1, 5, 5) << "progressBar_A6"
                                        << value << QVariant(78);
    // Both routing rows send the very same message and differ only in the byte that is set, so the
    // strip must refresh both buttons on op 39.
    QTest::newRow("39 ToL") << 57 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToL" << look
                            << QVariant(RouteOn);
    QTest::newRow("39 ToR") << 58 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToR" << look
                            << QVariant(RouteOn);
    // Op 41 has to move two widgets, the text here and the fader in the next row, or they would
    // disagree about the level.
    QTest::newRow("41 volume") << 0 << bytes({135}) << message(kStrip, 41) << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << bytes({135}) << message(kStrip, 41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
}

void TestDigitalItem::handledOps()
{
    checkHandled<DigitalItem>(kStrip);
}

void TestDigitalItem::ignoredOps_data()
{
    ignoredColumns();
    // Op numbers the strip must leave alone, even when the message carries its own type and index.
    // None of them appears in handledOps; an op the strip learns to handle has to move from here
    // to there. Each gets a row name of its own, so a failure tells which one reacted.
    for (int op : {4, 7, 12, 22, 27, 28, 31, 34, 38, 40, 42, 43, 44, 46, 49, 50, 51, 52})
        QTest::addRow("op %d", op) << message(kStrip, op, -1, 4, 0);
    QTest::newRow("another type") << message(10, 2, 0);
    QTest::newRow("another index") << message(41, kStrip.type, kStrip.index + 1);
    // The sound card has the same type and differs only in the index, so comparing the type is not
    // enough.
    QTest::newRow("the other digital input") << message(41, kStrip.type, 0);
    QTest::newRow("14 to an aux output") << message(kStrip, 14, -1, 5, 0);
    QTest::newRow("14 to OTG 1") << message(kStrip, 14, -1, 15, 1);
    // Valid aux indexes are 0 to 5. Index 6 is the first one past A6: 45 + 6 = 51 is no longer a
    // switch of these bars.
    QTest::newRow("36 to aux 6") << message(kStrip, 36, -1, 5, 6);
    QTest::newRow("36 to aux 255") << message(kStrip, 36, -1, 5, 255);
    QTest::newRow("37 to aux 6") << message(kStrip, 37, -1, 5, 6);
    QTest::newRow("37 to aux 11") << message(kStrip, 37, -1, 5, 11);
    QTest::newRow("37 to aux 255") << message(kStrip, 37, -1, 5, 255);
    QTest::newRow("38 to FX 13") << message(kStrip, 38, -1, 4, 13);
}

void TestDigitalItem::ignoredOps()
{
    checkIgnored<DigitalItem>(kStrip);
}

void TestDigitalItem::badDestinationReported_data()
{
    badDestinationColumns();
    // The columns are op, destination type and destination index.
    QTest::newRow("36 to aux 6") << 36 << 5 << 6;
    QTest::newRow("37 to aux 11") << 37 << 5 << 11;
    // Op 38 changes no widget on this strip, yet a destination it cannot have is expected to be
    // reported all the same.
    QTest::newRow("38 to FX 2") << 38 << 4 << 2;
    QTest::newRow("14 to OTG 1") << 14 << 15 << 1;
}

void TestDigitalItem::badDestinationReported()
{
    checkBadDestinationReported<DigitalItem>(kStrip);
}

void TestDigitalItem::phaseQuestion_data()
{
    phaseColumns();
    // Starting from 0, two presses in a row: the first stores 127 and shows 180°, the second goes
    // back to 0 and 0°.
    QTest::newRow("0, 127, 0") << 0 << " 0°" << QList<int>{127, 0} << QStringList{" 180°", " 0°"};
}

void TestDigitalItem::phaseQuestion()
{
    checkPhaseQuestion<DigitalItem>(kStrip);
}

void TestDigitalItem::phaseDeclined_data()
{
    phaseDeclinedColumns();
    // Declining leaves both the byte and the text as they were.
    QTest::newRow("at 127") << 127 << " 180°";
}

void TestDigitalItem::phaseDeclined()
{
    checkPhaseDeclined<DigitalItem>(kStrip);
}

void TestDigitalItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // Pressing the edit takes the unit off for typing, and losing the focus puts it back: -10.0dB,
    // -10.0, -10.0dB. At position 0 the press gives -120.0, but leaving the edit shows -∞.
    QTest::newRow("135, then 0") << 135 << "-10.0dB"
                                 << "-10.0"
                                 << "-10.0dB" << 0 << "-120.0"
                                 << "-∞";
}

void TestDigitalItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<DigitalItem>(kStrip);
}

void TestDigitalItem::volumeEditReturn_data()
{
    volumeReturnColumns();
    // The focus is cleared before the message goes out: its loop-back has
    // the last word, so position 0 ends as -120.0dB, not -∞.
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << 1 << "-10.0dB";
    // The columns are the starting position, the text entered, the position stored, the number of
    // messages sent and the text at the end.
    QTest::newRow("+5") << 190 << "+5" << 215 << 1 << "+5.0dB";
    // Below the bottom of the scale the level is held at -120 dB, position 0, and still sent.
    QTest::newRow("-200 is bounded") << 190 << "-200" << 0 << 1 << "-120.0dB";
    QTest::newRow("-120 ends as -120.0dB") << 190 << "-120" << 0 << 1 << "-120.0dB";
    QTest::newRow("-∞ stores 0") << 135 << "-∞" << 0 << 1 << "-120.0dB";
    // Text that is not a number is dropped: no message goes out, and the edit returns to the
    // stored level.
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << 0 << "-10.0dB";
    QTest::newRow("empty keeps the level") << 215 << "" << 215 << 0 << "+5.0dB";
    // No message means no loop-back, so the text that losing the focus sets remains: -∞, where the
    // rows that send end as -120.0dB.
    QTest::newRow("no number at 0") << 0 << "x" << 0 << 0 << "-∞";
}

void TestDigitalItem::volumeEditReturn()
{
    checkVolumeReturn<DigitalItem>(kStrip);
}

void TestDigitalItem::sendAreaClick_data()
{
    clickColumns();
    // The rows mark the limits of what still counts as a click: offsets from -4 to 5 do, while 6
    // to the right or below and 5 to the left do not. The range is not symmetric, so both sides
    // need their own rows.
    QTest::newRow("in place") << "widget_send" << QPoint(0, 0) << kSendWind << -1;
    QTest::newRow("5 right and below") << "widget_send" << QPoint(5, 5) << kSendWind << -1;
    QTest::newRow("4 left and above") << "widget_send" << QPoint(-4, -4) << kSendWind << -1;
    QTest::newRow("6 right") << "widget_send" << QPoint(6, 0) << QByteArray() << -1;
    QTest::newRow("6 below") << "widget_send" << QPoint(0, 6) << QByteArray() << -1;
    QTest::newRow("5 left") << "widget_send" << QPoint(-5, 0) << QByteArray() << -1;
    // The volume edit must not ask for the send window, wherever the click ends.
    QTest::newRow("volume edit in place") << "lineEdit" << QPoint(1, 1) << QByteArray() << -1;
    QTest::newRow("volume edit 6 away") << "lineEdit" << QPoint(6, 6) << QByteArray() << -1;
}

void TestDigitalItem::sendAreaClick()
{
    checkClick<DigitalItem>(kStrip, kControls);
}

void TestDigitalItem::nothingActsBeforeLoad()
{
    // A strip is built without a type or index and learns them when loaded, so a control that
    // acted earlier would have no table entry of its own to write to.
    checkNothingBeforeLoad<DigitalItem>(kStrip, kControls);
}

void TestDigitalItem::levelBarsFollowLevelData()
{
    // Both level bars are named, left and right, so that a bar following the wrong side can be
    // told apart.
    checkLevelBars<DigitalItem>(kStrip, QSize(130, 652), {"widget_Level_L", "widget_Level_R"});
}

void TestDigitalItem::sliderStops_data()
{
    sliderStopColumns();
    // The two stops are the neutral positions: 100 is the pan position shown as L = R, and 190 is
    // the fader position shown as 0dB.
    QTest::newRow("pan at the centre") << "horizontalSlider_Pan" << 100;
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestDigitalItem::sliderStops()
{
    checkSliderStop<DigitalItem>();
}

void TestDigitalItem::volumeScale()
{
    checkVolumeScale<DigitalItem>();
}

// Supplies main() with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDigitalItem)
#include "tst_digitalitem.moc"
