/*
 * Drives an InputItem strip bound to one input channel and checks both directions of traffic. A
 * user action must write the channel's row in AllData::AllChData and send a MessageCtl; a message
 * handed to the strip must make it show what that row now holds. Test slots mostly come in pairs:
 * a _data slot lists rows in the column order set by a StripTestKit helper, and the test slot runs
 * a kit template on InputItem. The channel table is global, so it is reset before every row, while
 * images and the message type are set up once.
 */
#include "SHOW/strips/inputitem.h"
#include "SHOW/strips/stripdisplay.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// The strip under test shows input CH5 on screen: type 1, index 2, row 2.
namespace {
// This id is both the address put into test messages and the key to the table row, so changing the
// index moves both. The on-screen number is the index plus 3, hence CH5 for index 2.
const StripId kStrip = {1, 2, "lineEdit"};

// Must stay above kControls, which copies it: namespace-scope objects in one file are initialised
// in order of definition. SIGNAL() turns the signature into a string, so a misspelt signal still
// compiles and shows up only at run time.
const QByteArray kSendWind = SIGNAL(sigSendWind(MessageCtl));
// The groups are positional: line edits, sliders, tool buttons, clickable areas, then the signals
// that open windows. sendAreaClick() and nothingActsBeforeLoad() learn the strip's controls from
// this list, so a control or window signal added to the strip has to be entered here to be covered
// by them.
const StripControls kControls = {
    {"lineEdit"},
    {"horizontalSlider_Vol", "horizontalSlider_GAIN", "horizontalSlider_Pan", "horizontalSlider_MF"},
    {"toolButton_mute", "toolButton_phaser", "toolButton_48V", "toolButton_ToL", "toolButton_ToR", "toolButton_gate",
     "toolButton_comp", "toolButton_peq", "toolButton_LHM", "toolButton_Copy", "toolButton_bass"},
    {"widget_send"},
    {kSendWind, SIGNAL(sigGateWind(MessageCtl)), SIGNAL(sigCompWind(MessageCtl)), SIGNAL(sigPeqWind(MessageCtl)),
     SIGNAL(sigCopyWind(MessageCtl)), SIGNAL(sigLHPassWind(MessageCtl)), SIGNAL(sigDynamicBassWind(MessageCtl))},
};
} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with the slot of the
// same name plus _data. initTestCase() and init() are reserved names, run once at the start and
// before every data row.
class TestInputItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void styleConstants();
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
    void copyOpsReloadEverything_data();
    void copyOpsReloadEverything();
    void phaseQuestion_data();
    void phaseQuestion();
    void phaseDeclined_data();
    void phaseDeclined();
    void phantom_data();
    void phantom();
    void volumeEditPressAndFocusOut_data();
    void volumeEditPressAndFocusOut();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditTypedKeyByKey_data();
    void volumeEditTypedKeyByKey();
    void sendAreaClick_data();
    void sendAreaClick();
    void nothingActsBeforeLoad();
    void levelBarFollowsLevelData();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

void TestInputItem::initTestCase()
{
    // MessageCtl travels as a signal argument. Qt needs the type registered under this name before
    // a signal spy or a queued connection can carry it.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestInputItem::init()
{
    // Tests write straight into the global tables, so without this a byte set by one row would
    // still be there for the next, and results would depend on the order of rows.
    resetTables();
}

void TestInputItem::styleConstants()
{
    // The test kit keeps its own copies of these style strings and compares widgets with them. A
    // deliberate style change therefore has to be made in both places; this test fails first and
    // shows which constant differs, instead of leaving only a scatter of failing look checks.
    QCOMPARE(QLatin1String(StripDisplay::RedOnStyle), RedOn);
    QCOMPARE(QLatin1String(StripDisplay::YellowOnStyle), YellowOn);
    QCOMPARE(QLatin1String(StripDisplay::RouteOnStyle), RouteOn);
    QCOMPARE(QLatin1String(StripDisplay::RouteOffStyle), RouteOff);
    QCOMPARE(QLatin1String(StripDisplay::RedChunkStyle), RedChunk);
    QCOMPARE(QLatin1String(StripDisplay::GreenChunkStyle), GreenChunk);
}

void TestInputItem::controlWritesTableAndSends_data()
{
    controlColumns();
    // A row reads: control, slider value or -1 for a click, byte offset in the channel row, bytes
    // before, bytes after, message number, then the message's last three fields. Here moving the
    // fader to 135 changes byte 0 from 190 to 135 and sends message 41.
    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << bytes({190}) << bytes({135}) << 41 << -1 << 0 << 0;
    QTest::newRow("gain") << "horizontalSlider_GAIN" << 40 << 3 << bytes({0}) << bytes({40}) << 12 << -1 << 0 << 0;
    QTest::newRow("MF") << "horizontalSlider_MF" << 3 << 4 << bytes({0}) << bytes({3}) << 40 << -1 << 0 << 0;
    QTest::newRow("pan") << "horizontalSlider_Pan" << 150 << 59 << bytes({100}) << bytes({150}) << 33 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << bytes({0}) << bytes({127}) << 10 << -1 << 0 << 0;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 1 << bytes({127}) << bytes({0}) << 10 << -1 << 0 << 0;
    // Any non-zero byte counts as on when the button is clicked, so 1 goes to 0 and not to 127.
    // The display is stricter: loadShowsTexts_data() expects a mute byte of 1 to look off.
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << bytes({1}) << bytes({0}) << 10 << -1 << 0 << 0;
    // Only switching off fits this table, as it raises no dialog. Switching on asks first and is
    // covered by phantom().
    QTest::newRow("48V off, no question")
        << "toolButton_48V" << -1 << 5 << bytes({127}) << bytes({0}) << 34 << -1 << 0 << 0;
    // The two route buttons share message 39 and destination 10, 0, so the message alone does not
    // tell left from right; only the byte written, 57 or 58, differs.
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 57 << bytes({0}) << bytes({127}) << 39 << -1 << 10 << 0;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 58 << bytes({127}) << bytes({0}) << 39 << -1 << 10 << 0;
}

void TestInputItem::controlWritesTableAndSends()
{
    checkControl<InputItem>(kStrip);
}

void TestInputItem::userChangeShowsOnlyAfterLoopBack_data()
{
    loopBackColumns();
    const QByteArray text("text");
    // The last two values are what the widget shows before and after the message comes back. The
    // click stores 127 at once, yet the button must keep its Off look until the loop-back arrives,
    // so the display follows messages and not the click itself.
    QTest::newRow("mute") << "toolButton_mute" << -1 << 1 << 0 << 127 << -1 << 0 << "toolButton_mute"
                          << QByteArray("look") << QVariant(Off) << QVariant(RedOn);
    // The byte is already 0, so the label reads the same before and after. The row covers a change
    // that leaves the stored value as it was.
    QTest::newRow("pan to 0") << "horizontalSlider_Pan" << 0 << 59 << 0 << 0 << -1 << 0 << "label_PAN" << text
                              << QVariant("声像:L 100%") << QVariant("声像:L 100%");
    QTest::newRow("pan to 170") << "horizontalSlider_Pan" << 170 << 59 << 0 << 170 << -1 << 0 << "label_PAN" << text
                                << QVariant("声像:L 100%") << QVariant("声像:R 70%");
}

void TestInputItem::userChangeShowsOnlyAfterLoopBack()
{
    checkShownAfterLoopBack<InputItem>(kStrip);
}

void TestInputItem::windowButtons_data()
{
    windowColumns();
    // Each button is tied to its own window signal, given as a SIGNAL() string so that the kit can
    // look for it by name.
    QTest::newRow("gate") << "toolButton_gate" << QByteArray(SIGNAL(sigGateWind(MessageCtl))) << -1;
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl))) << -1;
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl))) << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl))) << -1;
    QTest::newRow("copy") << "toolButton_Copy" << QByteArray(SIGNAL(sigCopyWind(MessageCtl))) << -1;
    QTest::newRow("dynamic bass") << "toolButton_bass" << QByteArray(SIGNAL(sigDynamicBassWind(MessageCtl))) << -1;
}

void TestInputItem::windowButtons()
{
    checkWindow<InputItem>(kStrip);
}

void TestInputItem::titles_data()
{
    titleColumns();
    // The shown number is the index plus 3: index 0 gives 3 and index 5 gives 8.
    QTest::newRow("title of index 0") << 1 << 0 << "通道3";
    QTest::newRow("title of index 5") << 1 << 5 << "通道8";
}

void TestInputItem::titles()
{
    checkTitle<InputItem>();
}

void TestInputItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    // A row gives a byte offset, the bytes put there, and the widget property expected after
    // loading. Gain is not one even scale: 3 is 0 dB and 4 is +1 dB, but 63 is +44.30 dB, not the
    // +60 that steps of 1 dB would give.
    QTest::newRow("gain 0") << 3 << bytes({0}) << "label_GAIN" << text << QVariant("增益:-3.00dB");
    QTest::newRow("gain 3") << 3 << bytes({3}) << "label_GAIN" << text << QVariant("增益:0.00dB");
    QTest::newRow("gain 4") << 3 << bytes({4}) << "label_GAIN" << text << QVariant("增益:+1.00dB");
    QTest::newRow("gain 63") << 3 << bytes({63}) << "label_GAIN" << text << QVariant("增益:+44.30dB");
    QTest::newRow("gain slider") << 3 << bytes({63}) << "horizontalSlider_GAIN" << QByteArray("value") << QVariant(63);
    QTest::newRow("MF 0") << 4 << bytes({0}) << "label_MF" << text << QVariant("反馈:OFF");
    QTest::newRow("MF 5") << 4 << bytes({5}) << "label_MF" << text << QVariant("反馈:FB5");
    // The percentage is the distance from the centre value 100: 0 is 100 to the left, 170 is 70 to
    // the right, and 100 itself reads as equal.
    QTest::newRow("pan 0") << 59 << bytes({0}) << "label_PAN" << text << QVariant("声像:L 100%");
    QTest::newRow("pan 100") << 59 << bytes({100}) << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("pan 170") << 59 << bytes({170}) << "label_PAN" << text << QVariant("声像:R 70%");
    QTest::newRow("phase 0") << 6 << bytes({0}) << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2") << 6 << bytes({2}) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 2 style") << 6 << bytes({2}) << "toolButton_phaser" << look << QVariant(YellowOn);
    // Phase lights up for any non-zero byte, although a click stores 2. Mute and 48V differ: for
    // them 1 still looks off.
    QTest::newRow("phase 1 is on too") << 6 << bytes({1}) << "toolButton_phaser" << look << QVariant(YellowOn);
    QTest::newRow("phase 0 style") << 6 << bytes({0}) << "toolButton_phaser" << look << QVariant(Off);
    // Loading shows byte 0 as -120.0dB. After an edit the same level reads -∞, as the volume edit
    // tests expect, so the two texts are not interchangeable.
    QTest::newRow("volume 0") << 0 << bytes({0}) << "lineEdit" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << bytes({190}) << "lineEdit" << text << QVariant("0dB");
    QTest::newRow("volume 135") << 0 << bytes({135}) << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("volume 250") << 0 << bytes({250}) << "lineEdit" << text << QVariant("+10.0dB");
    QTest::newRow("fader") << 0 << bytes({135}) << "horizontalSlider_Vol" << QByteArray("value") << QVariant(135);
    QTest::newRow("mute 127") << 1 << bytes({127}) << "toolButton_mute" << look << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 1 << bytes({1}) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("48V 127") << 5 << bytes({127}) << "toolButton_48V" << look << QVariant(RedOn);
    QTest::newRow("48V 1 is off") << 5 << bytes({1}) << "toolButton_48V" << look << QVariant(Off);
    QTest::newRow("gate on") << 17 << bytes({1}) << "toolButton_gate" << look << QVariant(GreenOn);
    QTest::newRow("gate off") << 17 << bytes({0}) << "toolButton_gate" << look << QVariant(Off);
    QTest::newRow("compressor on") << 22 << bytes({127}) << "toolButton_comp" << look << QVariant(GreenOn);
    QTest::newRow("PEQ on") << 106 << bytes({1}) << "toolButton_peq" << look << QVariant(GreenOn);
    // One button stands for both filters: byte 97 or byte 105 alone is enough to light it, and the
    // high cut value of 2 shows that any non-zero byte will do.
    QTest::newRow("low cut on") << 97 << bytes({1}) << "toolButton_LHM" << look << QVariant(GreenOn);
    QTest::newRow("high cut on") << 105 << bytes({2}) << "toolButton_LHM" << look << QVariant(GreenOn);
    QTest::newRow("cut filters off") << 97 << bytes({0}) << "toolButton_LHM" << look << QVariant(Off);
    QTest::newRow("bass on") << 26 << bytes({1}) << "toolButton_bass" << look << QVariant(GreenOn);
    // The button keeps its look up to date even while it is hidden, so the row above and this one
    // hold together.
    QTest::newRow("bass hidden") << 26 << bytes({1}) << "toolButton_bass" << QByteArray("visible") << QVariant(false);
    QTest::newRow("ToL on") << 57 << bytes({127}) << "toolButton_ToL" << look << QVariant(RouteOn);
    QTest::newRow("ToL off") << 57 << bytes({0}) << "toolButton_ToL" << look << QVariant(RouteOff);
    QTest::newRow("ToR on") << 58 << bytes({1}) << "toolButton_ToR" << look << QVariant(RouteOn);
    // Send levels sit in consecutive bytes: the FX sends at 29 and 30, the aux sends at 33 to 38.
    // A bar's byte is the start of its group plus its zero-based index, so A6 is 33 + 5 = 38.
    QTest::newRow("F1 from byte 29") << 29 << bytes({201}) << "progressBar_F1" << QByteArray("value") << QVariant(201);
    QTest::newRow("F2 from byte 30") << 30 << bytes({202}) << "progressBar_F2" << QByteArray("value") << QVariant(202);
    QTest::newRow("A1 from byte 33") << 33 << bytes({133}) << "progressBar_A1" << QByteArray("value") << QVariant(133);
    QTest::newRow("A6 from byte 38") << 38 << bytes({138}) << "progressBar_A6" << QByteArray("value") << QVariant(138);
    // The bar colour has its own run of bytes starting at 45, apart from the level: 127 gives the
    // red chunk and 0 the green one. A6 is 45 + 5 = 50.
    QTest::newRow("A1 pre: red") << 45 << bytes({127}) << "progressBar_A1" << style << QVariant(RedChunk);
    QTest::newRow("A6 post: green") << 50 << bytes({0}) << "progressBar_A6" << style << QVariant(GreenChunk);
    QTest::newRow("A6 pre: red") << 50 << bytes({127}) << "progressBar_A6" << style << QVariant(RedChunk);
    QTest::newRow("OTG from byte 60") << 60 << bytes({160}) << "progressBar_OTG" << QByteArray("value")
                                      << QVariant(160);
}

void TestInputItem::loadShowsTexts()
{
    checkLoad<InputItem>(kStrip);
}

void TestInputItem::sendBarsComeFromTheTable()
{
    checkSendBarsFromTable<InputItem>(kStrip, QStringLiteral("toolButton_mute"), RedOn);
}

void TestInputItem::handledOps_data()
{
    handledColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray look("look");
    const QByteArray value("value");
    // The byte is placed in the table and the message only says what changed. No message here
    // holds the expected value, so a strip that failed to read the table again would show the old
    // state.
    QTest::newRow("7 bass") << 26 << bytes({1}) << message(kStrip, 7) << "toolButton_bass" << look
                            << QVariant(GreenOn);
    QTest::newRow("10 mute") << 1 << bytes({127}) << message(kStrip, 10) << "toolButton_mute" << look
                             << QVariant(RedOn);
    QTest::newRow("12 gain") << 3 << bytes({63}) << message(kStrip, 12) << "label_GAIN" << text
                             << QVariant("增益:+44.30dB");
    // The last two message arguments are destination type and index. In these rows type 4 is FX, 5
    // is aux, 10 is the main route and 15 is OTG.
    QTest::newRow("14 OTG") << 60 << bytes({99}) << message(kStrip, 14, -1, 15, 0) << "progressBar_OTG" << value
                            << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << bytes({1}) << message(kStrip, 19) << "toolButton_peq" << look
                            << QVariant(GreenOn);
    QTest::newRow("22 gate") << 17 << bytes({1}) << message(kStrip, 22) << "toolButton_gate" << look
                             << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << bytes({1}) << message(kStrip, 24) << "toolButton_comp" << look
                                   << QVariant(GreenOn);
    QTest::newRow("27 low cut") << 97 << bytes({1}) << message(kStrip, 27) << "toolButton_LHM" << look
                                << QVariant(GreenOn);
    QTest::newRow("28 high cut") << 105 << bytes({1}) << message(kStrip, 28) << "toolButton_LHM" << look
                                 << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << bytes({2}) << message(kStrip, 32) << "toolButton_phaser" << text
                              << QVariant(" 180°");
    QTest::newRow("33 pan") << 59 << bytes({100}) << message(kStrip, 33) << "label_PAN" << text
                            << QVariant("声像:L = R ");
    QTest::newRow("34 48V") << 5 << bytes({127}) << message(kStrip, 34) << "toolButton_48V" << look << QVariant(RedOn);
    // Destination index 3 picks both the bar A4 and its colour byte, 45 + 3 = 48. Message 37 uses
    // the same index for the level byte, so index 2 means 33 + 2 = 35 and bar A3.
    QTest::newRow("36 A4 red") << 48 << bytes({127}) << message(kStrip, 36, -1, 5, 3) << "progressBar_A4" << style
                               << QVariant(RedChunk);
    QTest::newRow("37 A3 from byte 35") << 35 << bytes({77}) << message(kStrip, 37, -1, 5, 2) << "progressBar_A3"
                                        << value << QVariant(77);
    QTest::newRow("38 F2 from byte 30") << 30 << bytes({88}) << message(kStrip, 38, -1, 4, 1) << "progressBar_F2"
                                        << value << QVariant(88);
    // This row and the next send the same message but expect different buttons, so handling 39 has
    // to refresh both route buttons.
    QTest::newRow("39 ToL") << 57 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToL" << look
                            << QVariant(RouteOn);
    QTest::newRow("39 ToR") << 58 << bytes({127}) << message(kStrip, 39, -1, 10, 0) << "toolButton_ToR" << look
                            << QVariant(RouteOn);
    QTest::newRow("40 MF") << 4 << bytes({2}) << message(kStrip, 40) << "label_MF" << text << QVariant("反馈:FB2");
    // Message 41 updates two widgets from one byte: the text of the volume edit here and the fader
    // position in the next row.
    QTest::newRow("41 volume") << 0 << bytes({135}) << message(kStrip, 41) << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << bytes({135}) << message(kStrip, 41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
}

void TestInputItem::handledOps()
{
    checkHandled<InputItem>(kStrip);
}

void TestInputItem::ignoredOps_data()
{
    ignoredColumns();
    QTest::newRow("unknown op 4") << message(kStrip, 4);
    // Index 3 is the neighbouring input. The row after it keeps index 2 but changes the type to 5,
    // so the strip has to match both parts of the address before it reacts.
    QTest::newRow("other channel") << message(10, 1, 3);
    QTest::newRow("other type") << message(10, 5, 2);
    QTest::newRow("14 to an aux output") << message(kStrip, 14, -1, 5, 0);
    QTest::newRow("14 to OTG 1") << message(kStrip, 14, -1, 15, 1);
    // Valid aux indexes are 0 to 5. These rows try the first one past the end and some far beyond,
    // and no bar may change, not even one that belongs to another kind of send.
    QTest::newRow("37 to aux 6") << message(kStrip, 37, -1, 5, 6);
    QTest::newRow("37 to aux 11 leaves OTG") << message(kStrip, 37, -1, 5, 11);
    QTest::newRow("37 to aux 255") << message(kStrip, 37, -1, 5, 255);
    QTest::newRow("38 to FX 2 leaves A1") << message(kStrip, 38, -1, 4, 2);
    QTest::newRow("36 to aux 6") << message(kStrip, 36, -1, 5, 6);
}

void TestInputItem::ignoredOps()
{
    checkIgnored<InputItem>(kStrip);
}

void TestInputItem::badDestinationReported_data()
{
    badDestinationColumns();
    // Columns are message number, destination type and index. Such messages must be reported as
    // well as ignored; each row here has a twin in ignoredOps_data().
    QTest::newRow("36 to aux 6") << 36 << 5 << 6;
    QTest::newRow("37 to aux 11") << 37 << 5 << 11;
    QTest::newRow("38 to FX 2") << 38 << 4 << 2;
    QTest::newRow("14 to OTG 1") << 14 << 15 << 1;
}

void TestInputItem::badDestinationReported()
{
    checkBadDestinationReported<InputItem>(kStrip);
}

void TestInputItem::copyOpsReloadEverything_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("51 link copy") << 51;
    QTest::newRow("52 copy done") << 52;
}

void TestInputItem::copyOpsReloadEverything()
{
    QFETCH(int, op);
    InputItem strip;
    // Loading comes before the table is changed, so the widgets still show the reset state. Had
    // the row been filled first, load() itself would have shown the new values and the message
    // would prove nothing.
    load(strip, kStrip);
    ChannelData &r = AllData::AllChData[kStrip.row()];
    r.level = 135;
    r.mute = 127;
    // The fields are picked to reach different widgets: 63 must read +44.30dB, and auxSend[2]
    // feeds the third bar, A3. A reload that skips one group of controls therefore fails on that
    // widget.
    r.gain = 63;
    r.pan = 100;
    r.auxSend[2] = 77;
    r.toMainRight = 127;
    r.bassOn = 1;
    // Either message must refresh the whole strip, unlike the numbers in handledOps_data(), which
    // are each tied to one setting.
    strip.handleMessage(message(kStrip, op));
    checkShown(&strip, {
                           {"lineEdit", "text", "-10.0dB"},
                           {"toolButton_mute", "look", RedOn},
                           {"label_GAIN", "text", "增益:+44.30dB"},
                           {"label_PAN", "text", "声像:L = R "},
                           {"progressBar_A3", "value", 77},
                           {"toolButton_ToR", "look", RouteOn},
                           {"toolButton_bass", "look", GreenOn},
                       });
}

void TestInputItem::phaseQuestion_data()
{
    phaseColumns();
    // Starting at 0, the first accepted click stores 2 and the second returns to 0, with the label
    // following each time. The value 1 is never stored by a click.
    QTest::newRow("0, 2, 0") << 0 << " 0°" << QList<int>{2, 0} << QStringList{" 180°", " 0°"};
}

void TestInputItem::phaseQuestion()
{
    checkPhaseQuestion<InputItem>(kStrip);
}

void TestInputItem::phaseDeclined_data()
{
    phaseDeclinedColumns();
    // One value and one label are enough, because declining must leave both as they were.
    QTest::newRow("at 2") << 2 << " 180°";
}

void TestInputItem::phaseDeclined()
{
    checkPhaseDeclined<InputItem>(kStrip);
}

void TestInputItem::phantom_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("answer"); // to the question; -1: no question expected
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("messages");
    // Columns are the starting byte, the answer, the byte expected afterwards and the number of
    // messages sent. Declining must send nothing at all, not a message that repeats the old value.
    QTest::newRow("off asks nothing") << 127 << -1 << 0 << 1;
    QTest::newRow("on, Yes switches on") << 0 << int(QMessageBox::Yes) << 127 << 1;
    QTest::newRow("on, No leaves it off") << 0 << int(QMessageBox::No) << 0 << 0;
}

void TestInputItem::phantom()
{
    QFETCH(int, before);
    QFETCH(int, answer);
    QFETCH(int, stored);
    QFETCH(int, messages);

    // Set before load(), so that the button starts in the matching state and the click goes the
    // intended way.
    AllData::AllChData[kStrip.row()].phantom = static_cast<quint8>(before);
    StripLoop<InputItem> loop;
    loop.strip.show();
    load(loop.strip, kStrip);
    auto *button = child<QToolButton>(&loop.strip, "toolButton_48V");
    if (answer < 0) {
        QVERIFY(!clickRaisesBox(button));
    } else {
        // The answer has to be prepared before the click: the question is modal, so click() does
        // not return until the box is closed.
        BoxAnswer box{QMessageBox::StandardButton(answer)};
        button->click();
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("是否打开48V供电开关？"));
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // The box must belong to the clicked button itself, not to the strip.
        QCOMPARE(box.parent, button);
    }
    QCOMPARE(int(AllData::AllChData[kStrip.row()].phantom), stored);
    QCOMPARE(loop.messages.size(), messages);
    // When no message is expected the list is empty and this loop checks nothing; the size
    // comparison above covers that case.
    for (const MessageCtl &msg : loop.messages)
        checkOwnMessage(msg, kStrip, 34, -1);
    // Reading the look last shows that it agrees with the stored byte: red for 127, and off both
    // after switching off and after answering No.
    QCOMPARE(button->property("look").toString(), stored ? RedOn : Off);
}

void TestInputItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // Pressing strips the unit for editing, so -120.0dB becomes -120.0. Losing focus puts back the
    // display form, which for level 0 is -∞. The second half repeats this at 100, where -24.0
    // becomes -24.0dB again.
    QTest::newRow("0, then 100") << 0 << "-120.0dB"
                                 << "-120.0"
                                 << "-∞" << 100 << "-24.0"
                                 << "-24.0dB";
}

void TestInputItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<InputItem>(kStrip);
}

void TestInputItem::volumeEditReturn_data()
{
    volumeReturnColumns();
    // Columns are the starting level, the typed text, the level stored, the messages sent and the
    // text shown afterwards. The unit is optional, so this row and the next must both store 135.
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << 1 << "-10.0dB";
    QTest::newRow("-10") << 190 << "-10" << 135 << 1 << "-10.0dB";
    QTest::newRow("+10 dB") << 190 << "+10 dB" << 250 << 1 << "+10.0dB";
    // Input above the top of the scale is held at +10 dB, level 250, and is still accepted and
    // sent.
    QTest::newRow("12 is bounded") << 190 << "12" << 250 << 1 << "+10.0dB";
    QTest::newRow("-120") << 190 << "-120" << 0 << 1 << "-∞";
    QTest::newRow("-∞ stores 0") << 190 << "-∞" << 0 << 1 << "-∞";
    QTest::newRow("- ∞ stores 0") << 135 << "- ∞" << 0 << 1 << "-∞";
    // Accepted input is sent even if the level stays the same, so this expects one message, while
    // rejected text expects none.
    QTest::newRow("-∞ at 0 stays 0") << 0 << "-∞" << 0 << 1 << "-∞";
    // Rejected text is replaced by the current level in display form, so abc does not stay in the
    // field: level 135 reads -10.0dB again.
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << 0 << "-10.0dB";
    QTest::newRow("a dash keeps the level") << 0 << "-" << 0 << 0 << "-∞";
    QTest::newRow("empty keeps the level") << 100 << "" << 100 << 0 << "-24.0dB";
    QTest::newRow("two points keep the level") << 100 << "1.2.3" << 100 << 0 << "-24.0dB";
    // A minus sign pasted from a document and the full-width forms of a
    // Chinese input method read as their ASCII forms.
    QTest::newRow("minus sign -20") << 190 << QString::fromUtf8("\u221220") << 110 << 1 << "-20.0dB";
    // Levels are whole steps, so the result is rounded to the nearest one. Around here a step is
    // 0.4 dB: 135 is -10.0 and 134 is -10.4, which is closer to -10.5 than 133 at -10.8.
    QTest::newRow("full-width -10.5") << 190 << QString::fromUtf8("\uFF0D\uFF11\uFF10\uFF0E\uFF15") << 134 << 1
                                      << "-10.4dB";
    QTest::newRow("-20") << 190 << "-20" << 110 << 1 << "-20.0dB";
    QTest::newRow("-∞ with a minus sign stores 0") << 190 << QString::fromUtf8("\u2212\u221E") << 0 << 1 << "-∞";
    QTest::newRow("-∞ with a full-width minus stores 0") << 135 << QString::fromUtf8("\uFF0D \u221E") << 0 << 1
                                                         << "-∞";
    // A comma, ASCII or full-width, makes no number: it joins no digits.
    QTest::newRow("-1,0dB keeps the level") << 190 << "-1,0dB" << 190 << 0 << "0dB";
    QTest::newRow("-1,0 with a full-width comma keeps the level")
        << 190 << QString::fromUtf8("-1\uFF0C0") << 190 << 0 << "0dB";
}

// Typed key by key at 0 dB: a text that reads whole as one number of dB is
// the level; any other keeps the level and sends nothing (-1,5 is no -15).
void TestInputItem::volumeEditTypedKeyByKey_data()
{
    volumeReturnColumns();
    // Typing passes through "-" and "-1" on the way, yet exactly one message is expected, so
    // half-typed text must not be acted on.
    QTest::newRow("-1.5") << 190 << "-1.5" << 181 << 1 << "-1.5dB";
    QTest::newRow("-1.5dB") << 190 << "-1.5dB" << 181 << 1 << "-1.5dB";
    QTest::newRow(" -1.5 dB") << 190 << " -1.5 dB" << 181 << 1 << "-1.5dB";
    QTest::newRow("-1.5db") << 190 << "-1.5db" << 181 << 1 << "-1.5dB";
    QTest::newRow("- 1.5") << 190 << "- 1.5" << 181 << 1 << "-1.5dB";
    QTest::newRow("+5.0dB") << 190 << "+5.0dB" << 215 << 1 << "+5.0dB";
    // -15 lies midway between two steps, 122 at -15.2 and 123 at -14.8, and the lower one is
    // expected. The field then shows the stored level, not the number that was typed.
    QTest::newRow("-15") << 190 << "-15" << 122 << 1 << "-15.2dB";
    QTest::newRow("-120 is off") << 190 << "-120" << 0 << 1 << "-∞";
    // The level is already 190, but a valid number still counts as a change and is sent.
    QTest::newRow("0 again") << 190 << "0" << 190 << 1 << "0dB";
    QTest::newRow("-1,5") << 190 << "-1,5" << 190 << 0 << "0dB";
    QTest::newRow("-1,5dB") << 190 << "-1,5dB" << 190 << 0 << "0dB";
    QTest::newRow("1-5") << 190 << "1-5" << 190 << 0 << "0dB";
    QTest::newRow("--1.5") << 190 << "--1.5" << 190 << 0 << "0dB";
    QTest::newRow("-") << 190 << "-" << 190 << 0 << "0dB";
    QTest::newRow("1.2.3") << 190 << "1.2.3" << 190 << 0 << "0dB";
    QTest::newRow("1 5") << 190 << "1 5" << 190 << 0 << "0dB";
    QTest::newRow("-1.5 x") << 190 << "-1.5 x" << 190 << 0 << "0dB";
    QTest::newRow("dB") << 190 << "dB" << 190 << 0 << "0dB";
    QTest::newRow("nothing") << 190 << "" << 190 << 0 << "0dB";
}

void TestInputItem::volumeEditTypedKeyByKey()
{
    // Uses the same check and columns as volumeEditReturn(); only the way the text gets into the
    // field differs.
    checkVolumeReturn<InputItem>(kStrip, Typing::Keys);
}

void TestInputItem::volumeEditReturn()
{
    checkVolumeReturn<InputItem>(kStrip);
}

void TestInputItem::sendAreaClick_data()
{
    clickColumns();
    // The offset decides whether the click counts. The accepted range is uneven: up to 5 pixels
    // right or below, but only 4 left or above, so 6 and -5 are the first values refused. An empty
    // signal name means that no window may open.
    QTest::newRow("in place") << "widget_send" << QPoint(0, 0) << kSendWind << -1;
    QTest::newRow("5 right and below") << "widget_send" << QPoint(5, 5) << kSendWind << -1;
    QTest::newRow("4 left and above") << "widget_send" << QPoint(-4, -4) << kSendWind << -1;
    QTest::newRow("5 right, 4 above") << "widget_send" << QPoint(5, -4) << kSendWind << -1;
    QTest::newRow("6 right") << "widget_send" << QPoint(6, 0) << QByteArray() << -1;
    QTest::newRow("6 below") << "widget_send" << QPoint(0, 6) << QByteArray() << -1;
    QTest::newRow("5 left") << "widget_send" << QPoint(-5, 0) << QByteArray() << -1;
    QTest::newRow("5 above") << "widget_send" << QPoint(0, -5) << QByteArray() << -1;
    // The volume edit must not open the send window, whether the offset is inside the accepted
    // range or outside it.
    QTest::newRow("volume edit in place") << "lineEdit" << QPoint(1, 1) << QByteArray() << -1;
    QTest::newRow("volume edit 6 away") << "lineEdit" << QPoint(6, 6) << QByteArray() << -1;
}

void TestInputItem::sendAreaClick()
{
    checkClick<InputItem>(kStrip, kControls);
}

void TestInputItem::nothingActsBeforeLoad()
{
    // Every other test that operates the controls loads the strip first. Here it has no channel
    // yet, so acting on a control could only touch a row that was never chosen.
    checkNothingBeforeLoad<InputItem>(kStrip, kControls);
}

void TestInputItem::levelBarFollowsLevelData()
{
    checkLevelBars<InputItem>(kStrip, QSize(130, 669), {"widget_Level"});
}

void TestInputItem::sliderStops_data()
{
    sliderStopColumns();
    // Both values are the neutral points seen elsewhere in this file: pan 100 reads L = R, and
    // fader 190 reads 0dB.
    QTest::newRow("pan at the centre") << "horizontalSlider_Pan" << 100;
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestInputItem::sliderStops()
{
    checkSliderStop<InputItem>();
}

void TestInputItem::volumeScale()
{
    // No strip id is passed, since the scale does not depend on the channel. It is uneven: 110 to
    // 135 covers 10 dB in steps of 0.4, while 190 to 215 covers 5 dB in steps of 0.2.
    checkVolumeScale<InputItem>();
}

// Supplies main() with the application object that widgets need before they can be created. The
// moc output is included below because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestInputItem)
#include "tst_inputitem.moc"
