#include "SHOW/strips/digitalitem.h"
#include "support/images.h"
#include "support/stripchecks.h"

using namespace StripCheck;

// The Bluetooth input: type 2, index 1, row 8.
namespace {
const StripId kStrip = {2, 1, 8, "lineEdit"};

MessageCtl own(int op, int dstType = 0, int dstIndex = 0)
{
    return message(op, kStrip.type, kStrip.index, dstType, dstIndex);
}

const QList<QByteArray> kWindowSignals = {
    SIGNAL(sigSendWind(MessageCtl)), SIGNAL(sigCompWind(MessageCtl)), SIGNAL(sigPeqWind(MessageCtl)),
    SIGNAL(sigLHPassWind(MessageCtl)),
};
}

class TestDigitalItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void controlWritesTableAndSends_data();
    void controlWritesTableAndSends();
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
    void phaseQuestion();
    void phaseDeclined();
    void volumeEditPressAndFocusOut();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void sendAreaClick_data();
    void sendAreaClick();
    void nothingActsBeforeLoad();
    void levelBarsFollowLevelData();
};

void TestDigitalItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestDigitalItem::init()
{
    clearTables();
}

void TestDigitalItem::controlWritesTableAndSends_data()
{
    controlColumns();
    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << 190 << 135 << 41 << -1 << 0 << 0;
    QTest::newRow("fader to 0") << "horizontalSlider_Vol" << 0 << 0 << 190 << 0 << 41 << -1 << 0 << 0;
    QTest::newRow("pan") << "horizontalSlider_Pan" << 200 << 59 << 100 << 200 << 33 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << 0 << 127 << 10 << -1 << 0 << 0;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 1 << 127 << 0 << 10 << -1 << 0 << 0;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << 1 << 0 << 10 << -1 << 0 << 0;
    QTest::newRow("phase on") << "toolButton_phaser" << -1 << 6 << 0 << 127 << 32 << -1 << 0 << 0;
    QTest::newRow("phase off") << "toolButton_phaser" << -1 << 6 << 127 << 0 << 32 << -1 << 0 << 0;
    QTest::newRow("phase from 2") << "toolButton_phaser" << -1 << 6 << 2 << 0 << 32 << -1 << 0 << 0;
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 57 << 0 << 127 << 39 << -1 << 10 << 0;
    QTest::newRow("ToL from 1") << "toolButton_ToL" << -1 << 57 << 1 << 0 << 39 << -1 << 10 << 0;
    QTest::newRow("ToR on") << "toolButton_ToR" << -1 << 58 << 0 << 127 << 39 << -1 << 10 << 0;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 58 << 127 << 0 << 39 << -1 << 10 << 0;
}

void TestDigitalItem::controlWritesTableAndSends()
{
    checkControl<DigitalItem>(kStrip);
}

void TestDigitalItem::userChangeShowsOnlyAfterLoopBack()
{
    DigitalItem strip;
    load(strip, kStrip);
    QSignalSpy changes(&strip, &DigitalItem::sigDataChange);
    child<QToolButton>(&strip, "toolButton_ToL")->click();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(int(AllData::AllChData[kStrip.row].toMainLeft), 127);
    QCOMPARE(shown(&strip, "toolButton_ToL", "styleSheet").toString(), RouteOff);
    // Coming back, op 39 restyles both routing buttons from the table.
    AllData::AllChData[kStrip.row].toMainRight = 127;
    strip.handleMessage(changes.first().first().value<MessageCtl>());
    QCOMPARE(shown(&strip, "toolButton_ToL", "styleSheet").toString(), RouteOn);
    QCOMPARE(shown(&strip, "toolButton_ToR", "styleSheet").toString(), RouteOn);

    emit child<CS_Slider>(&strip, "horizontalSlider_Pan")->sliderMoved(0);
    QCOMPARE(int(AllData::AllChData[kStrip.row].pan), 0);
    QCOMPARE(shown(&strip, "label_PAN", "text").toString(), QStringLiteral("声像:L 100%"));
}

void TestDigitalItem::windowButtons_data()
{
    windowColumns();
    QTest::newRow("compressor") << "toolButton_comp" << kWindowSignals[1] << -1;
    QTest::newRow("PEQ") << "toolButton_peq" << kWindowSignals[2] << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << kWindowSignals[3] << -1;
}

void TestDigitalItem::windowButtons()
{
    checkWindow<DigitalItem>(kStrip);
}

void TestDigitalItem::titles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("sound card") << 2 << 0 << "声卡";
    QTest::newRow("Bluetooth") << 2 << 1 << "蓝牙";
    QTest::newRow("an input") << 1 << 2 << "通道3";
    QTest::newRow("an aux output") << 5 << 0 << "辅助输出1";
}

void TestDigitalItem::titles()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, title);
    DigitalItem strip;
    QCOMPARE(shown(&strip, "label_name", "text").toString(), QStringLiteral("数字"));
    QCOMPARE(shown(&strip, "label_PAN", "text").toString(), QStringLiteral("L"));
    strip.loadChannel(static_cast<quint8>(type), static_cast<quint8>(index), ChannelData());
    QCOMPARE(shown(&strip, "label_name", "text").toString(), title);
}

void TestDigitalItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    QTest::newRow("volume 0") << 0 << 0 << "lineEdit" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << 190 << "lineEdit" << text << QVariant("0dB");
    QTest::newRow("volume 160") << 0 << 160 << "lineEdit" << text << QVariant("-5.0dB");
    QTest::newRow("volume 215") << 0 << 215 << "lineEdit" << text << QVariant("+5.0dB");
    QTest::newRow("fader") << 0 << 215 << "horizontalSlider_Vol" << value << QVariant(215);
    QTest::newRow("mute 127") << 1 << 127 << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 1 << 1 << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("phase 127") << 6 << 127 << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 127 style") << 6 << 127 << "toolButton_phaser" << style << QVariant(YellowOn);
    QTest::newRow("phase 2 is 0°") << 6 << 2 << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2 style") << 6 << 2 << "toolButton_phaser" << style << QVariant(Off);
    QTest::newRow("phase 0") << 6 << 0 << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("compressor on") << 22 << 127 << "toolButton_comp" << style << QVariant(GreenOn);
    QTest::newRow("compressor off") << 22 << 0 << "toolButton_comp" << style << QVariant(Off);
    QTest::newRow("PEQ on") << 106 << 2 << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 106 << 0 << "toolButton_peq" << style << QVariant(Off);
    QTest::newRow("low cut leaves the button off") << 97 << 1 << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("high cut leaves the button off") << 105 << 1 << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("pan 0") << 59 << 0 << "label_PAN" << text << QVariant("声像:L 100%");
    QTest::newRow("pan 100") << 59 << 100 << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("pan 200") << 59 << 200 << "label_PAN" << text << QVariant("声像:R 100%");
    QTest::newRow("pan slider") << 59 << 170 << "horizontalSlider_Pan" << value << QVariant(170);
    QTest::newRow("ToL on") << 57 << 127 << "toolButton_ToL" << style << QVariant(RouteOn);
    QTest::newRow("ToL 1 is on") << 57 << 1 << "toolButton_ToL" << style << QVariant(RouteOn);
    QTest::newRow("ToL off") << 57 << 0 << "toolButton_ToL" << style << QVariant(RouteOff);
    QTest::newRow("ToR on") << 58 << 127 << "toolButton_ToR" << style << QVariant(RouteOn);
    QTest::newRow("ToR off") << 58 << 0 << "toolButton_ToR" << style << QVariant(RouteOff);
    QTest::newRow("A1 from byte 33") << 33 << 133 << "progressBar_A1" << value << QVariant(133);
    QTest::newRow("A6 from byte 38") << 38 << 138 << "progressBar_A6" << value << QVariant(138);
    QTest::newRow("A1 pre: red") << 45 << 127 << "progressBar_A1" << style << QVariant(RedChunk);
    QTest::newRow("A1 post: green") << 45 << 0 << "progressBar_A1" << style << QVariant(GreenChunk);
    QTest::newRow("A2 post: green") << 46 << 0 << "progressBar_A2" << style << QVariant(GreenChunk);
    QTest::newRow("A6 pre: red") << 50 << 1 << "progressBar_A6" << style << QVariant(RedChunk);
    QTest::newRow("OTG from byte 60") << 60 << 160 << "progressBar_OTG" << value << QVariant(160);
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
    const QByteArray value("value");
    QTest::newRow("10 mute") << 1 << 127 << own(10) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("14 OTG") << 60 << 99 << own(14, 15, 0) << "progressBar_OTG" << value << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << 1 << own(19) << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << 1 << own(24) << "toolButton_comp" << style << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << 127 << own(32) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("32 phase 2") << 6 << 2 << own(32) << "toolButton_phaser" << style << QVariant(Off);
    QTest::newRow("33 pan") << 59 << 100 << own(33) << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("36 A4 red") << 48 << 127 << own(36, 5, 3) << "progressBar_A4" << style << QVariant(RedChunk);
    QTest::newRow("37 A3 from byte 35") << 35 << 77 << own(37, 5, 2) << "progressBar_A3" << value << QVariant(77);
    QTest::newRow("37 A6 from byte 38") << 38 << 78 << own(37, 5, 5) << "progressBar_A6" << value << QVariant(78);
    QTest::newRow("39 ToL") << 57 << 127 << own(39, 10, 0) << "toolButton_ToL" << style << QVariant(RouteOn);
    QTest::newRow("39 ToR") << 58 << 127 << own(39, 10, 0) << "toolButton_ToR" << style << QVariant(RouteOn);
    QTest::newRow("41 volume") << 0 << 135 << own(41) << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << 135 << own(41) << "horizontalSlider_Vol" << value << QVariant(135);
}

void TestDigitalItem::handledOps()
{
    checkHandled<DigitalItem>(kStrip);
}

void TestDigitalItem::ignoredOps_data()
{
    ignoredColumns();
    for (int op : {4, 7, 12, 22, 27, 28, 31, 34, 38, 40, 42, 43, 44, 46, 49, 50, 51, 52})
        QTest::addRow("op %d", op) << own(op, 4, 0);
    QTest::newRow("another type") << message(10, 2, 0);
    QTest::newRow("another index") << message(41, kStrip.type, kStrip.index + 1);
    QTest::newRow("the other digital input") << message(41, kStrip.type, 0);
    QTest::newRow("14 to an aux output") << own(14, 5, 0);
    QTest::newRow("14 to OTG 1") << own(14, 15, 1);
    QTest::newRow("36 to aux 6") << own(36, 5, 6);
    QTest::newRow("36 to aux 255") << own(36, 5, 255);
    QTest::newRow("37 to aux 6") << own(37, 5, 6);
    QTest::newRow("37 to aux 11") << own(37, 5, 11);
    QTest::newRow("37 to aux 255") << own(37, 5, 255);
    QTest::newRow("38 to FX 13") << own(38, 4, 13);
}

void TestDigitalItem::ignoredOps()
{
    checkIgnored<DigitalItem>(kStrip);
}

void TestDigitalItem::badDestinationReported_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");
    QTest::newRow("36 to aux 6") << 36 << 5 << 6;
    QTest::newRow("37 to aux 11") << 37 << 5 << 11;
    QTest::newRow("38 to FX 2") << 38 << 4 << 2;
    QTest::newRow("14 to OTG 1") << 14 << 15 << 1;
}

void TestDigitalItem::badDestinationReported()
{
    QFETCH(int, op);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);
    checkBadDestinationReported<DigitalItem>(kStrip, op, dstType, dstIndex);
}

void TestDigitalItem::phaseQuestion()
{
    checkPhaseQuestion<DigitalItem>(kStrip);
}

void TestDigitalItem::phaseDeclined()
{
    checkPhaseDeclined<DigitalItem>(kStrip);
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
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << true << "-10.0dB";
    QTest::newRow("+5") << 190 << "+5" << 215 << true << "+5.0dB";
    QTest::newRow("-200 is bounded") << 190 << "-200" << 0 << true << "-120.0dB";
    QTest::newRow("-120 ends as -120.0dB") << 190 << "-120" << 0 << true << "-120.0dB";
    QTest::newRow("-∞ stores 0") << 135 << "-∞" << 0 << true << "-120.0dB";
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << false << "-10.0dB";
    QTest::newRow("empty keeps the level") << 215 << "" << 215 << false << "+5.0dB";
    QTest::newRow("no number at 0") << 0 << "x" << 0 << false << "-∞";
}

void TestDigitalItem::volumeEditReturn()
{
    checkVolumeReturn<DigitalItem>(kStrip);
}

void TestDigitalItem::sendAreaClick_data()
{
    clickColumns();
    const QByteArray send = kWindowSignals[0];
    QTest::newRow("in place") << "widget_send" << QPoint(0, 0) << send << -1;
    QTest::newRow("5 right and below") << "widget_send" << QPoint(5, 5) << send << -1;
    QTest::newRow("4 left and above") << "widget_send" << QPoint(-4, -4) << send << -1;
    QTest::newRow("6 right") << "widget_send" << QPoint(6, 0) << QByteArray() << -1;
    QTest::newRow("6 below") << "widget_send" << QPoint(0, 6) << QByteArray() << -1;
    QTest::newRow("5 left") << "widget_send" << QPoint(-5, 0) << QByteArray() << -1;
    QTest::newRow("volume edit in place") << "lineEdit" << QPoint(1, 1) << QByteArray() << -1;
    QTest::newRow("volume edit 6 away") << "lineEdit" << QPoint(6, 6) << QByteArray() << -1;
}

void TestDigitalItem::sendAreaClick()
{
    checkClick<DigitalItem>(kStrip, kWindowSignals);
}

void TestDigitalItem::nothingActsBeforeLoad()
{
    checkNothingBeforeLoad<DigitalItem>(
        kStrip, {"horizontalSlider_Vol", "horizontalSlider_Pan"},
        {"toolButton_mute", "toolButton_phaser", "toolButton_ToL", "toolButton_ToR", "toolButton_comp",
         "toolButton_peq", "toolButton_LHM"},
        kWindowSignals, {"widget_send"});
}

void TestDigitalItem::levelBarsFollowLevelData()
{
    checkLevelBars<DigitalItem>(kStrip, QSize(130, 652));
}

QTEST_MAIN(TestDigitalItem)
#include "tst_digitalitem.moc"
