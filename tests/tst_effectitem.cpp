#include "SHOW/strips/effectitem.h"
#include "support/images.h"
#include "support/stripchecks.h"

#include <QFrame>

using namespace StripCheck;

// The second effect return: type 4, index 1, row 10.
namespace {
const StripId kStrip = {4, 1, 10, "lineEdit_vol"};

// Byte offsets in the record.
constexpr int kPreset = 361;
constexpr int kWahVariant = 362;
constexpr int kPitchVariant = 364;
constexpr int kReverbVariant = 365;
constexpr int kModulationVariant = 366;
constexpr int kWahSwitch = 367;
constexpr int kDistortionSwitch = 372;
constexpr int kPitchSwitch = 381;
constexpr int kReverbSwitch = 387;
constexpr int kModulationSwitch = 399;

MessageCtl own(int op, int dstType = 0, int dstIndex = 0)
{
    return message(op, kStrip.type, kStrip.index, dstType, dstIndex);
}

const QByteArray kSendWind = SIGNAL(sigSendWind(MessageCtl));
const QByteArray kFxParamWind = SIGNAL(sigFxParamWind(MessageCtl));
const QList<QByteArray> kWindowSignals = {
    kSendWind, SIGNAL(sigPeqWind(MessageCtl)), kFxParamWind, SIGNAL(sigLHPassWind(MessageCtl)),
};
}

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
    void phaseQuestion();
    void phaseDeclined();
    void volumeEditPressAndFocusOut();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void clicks_data();
    void clicks();
    void nothingActsBeforeLoad();
    void levelBarsFollowLevelData();
};

void TestEffectItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestEffectItem::init()
{
    clearTables();
}

void TestEffectItem::controlWritesTableAndSends_data()
{
    controlColumns();
    QTest::newRow("fader") << "horizontalSlider_Vol" << 250 << 0 << 190 << 250 << 41 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << 0 << 127 << 10 << -1 << 0 << 0;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << 1 << 0 << 10 << -1 << 0 << 0;
    QTest::newRow("phase on") << "toolButton_phaser" << -1 << 6 << 0 << 127 << 32 << -1 << 0 << 0;
    QTest::newRow("phase from 2") << "toolButton_phaser" << -1 << 6 << 2 << 0 << 32 << -1 << 0 << 0;
    QTest::newRow("wah on") << "toolButton_FxMode_SW_1" << -1 << kWahSwitch << 0 << 127 << 31 << 3 << 0 << 0;
    QTest::newRow("distortion on") << "toolButton_FxMode_SW_2" << -1 << kDistortionSwitch << 0 << 127 << 31 << 4
                                   << 0 << 0;
    QTest::newRow("pitch on") << "toolButton_FxMode_SW_3" << -1 << kPitchSwitch << 0 << 127 << 31 << 5 << 0 << 0;
    QTest::newRow("reverb on") << "toolButton_FxMode_SW_4" << -1 << kReverbSwitch << 0 << 127 << 31 << 6 << 0 << 0;
    QTest::newRow("reverb off") << "toolButton_FxMode_SW_4" << -1 << kReverbSwitch << 127 << 0 << 31 << 6 << 0 << 0;
    QTest::newRow("reverb from 1") << "toolButton_FxMode_SW_4" << -1 << kReverbSwitch << 1 << 0 << 31 << 6 << 0 << 0;
    QTest::newRow("modulation on") << "toolButton_FxMode_SW_5" << -1 << kModulationSwitch << 0 << 127 << 31 << 7
                                   << 0 << 0;
}

void TestEffectItem::controlWritesTableAndSends()
{
    checkControl<EffectItem>(kStrip);
}

void TestEffectItem::blockSwitchOnAndOffAgain()
{
    StripLoop<EffectItem> loop;
    load(loop.strip, kStrip);
    auto *button = child<QToolButton>(&loop.strip, "toolButton_FxMode_SW_4");
    QCOMPARE(button->text(), QStringLiteral("关"));
    QCOMPARE(button->styleSheet(), Off);
    button->click();
    QCOMPARE(int(rowBytes(kStrip.row)[kReverbSwitch]), 127);
    QCOMPARE(button->text(), QStringLiteral("开"));
    QCOMPARE(button->styleSheet(), GreenOn);
    button->click();
    QCOMPARE(int(rowBytes(kStrip.row)[kReverbSwitch]), 0);
    QCOMPARE(button->text(), QStringLiteral("关"));
    QCOMPARE(button->styleSheet(), Off);
    QCOMPARE(loop.messages.size(), 2);
    for (const MessageCtl &msg : loop.messages)
        checkOwnMessage(msg, kStrip, 31, 6);
}

void TestEffectItem::windowButtons_data()
{
    windowColumns();
    QTest::newRow("PEQ") << "toolButton_peq" << kWindowSignals[1] << -1;
    QTest::newRow("cut filters") << "toolButton_LHM" << kWindowSignals[3] << -1;
    QTest::newRow("mode: preset page") << "toolButton_mode" << kFxParamWind << -1;
}

void TestEffectItem::windowButtons()
{
    checkWindow<EffectItem>(kStrip);
}

void TestEffectItem::blocksOnScreen()
{
    EffectItem strip;
    strip.show();
    load(strip, kStrip);
    for (const char *name : {"frame_REV", "toolButton_FxMode_SW_4", "toolButton_mode"})
        QVERIFY2(child<QWidget>(&strip, name)->isVisible(), name);
    for (const char *name : {"frame_WAH", "toolButton_FxMode_SW_1", "frame_DIS", "toolButton_FxMode_SW_2",
                             "frame_PIT", "toolButton_FxMode_SW_3", "frame_MOD", "toolButton_FxMode_SW_5"})
        QVERIFY2(!child<QWidget>(&strip, name)->isVisible(), name);
    QCOMPARE(shown(&strip, "toolButton_LHM", "styleSheet").toString(), Off);
}

void TestEffectItem::loadShowsTexts_data()
{
    loadColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    QTest::newRow("title") << 0 << 0 << "label_name" << text << QVariant("效果2");
    QTest::newRow("preset 0") << kPreset << 0 << "toolButton_mode" << text << QVariant("");
    QTest::newRow("preset 1") << kPreset << 1 << "toolButton_mode" << text << QVariant("房间 1");
    QTest::newRow("preset 12") << kPreset << 12 << "toolButton_mode" << text << QVariant("混响 + 延时 4");
    QTest::newRow("preset 20") << kPreset << 20 << "toolButton_mode" << text << QVariant("会议");
    QTest::newRow("user 1") << kPreset << 21 << "toolButton_mode" << text << QVariant("用户 - 1");
    QTest::newRow("user 5") << kPreset << 25 << "toolButton_mode" << text << QVariant("用户 - 5");
    QTest::newRow("user 20") << kPreset << 40 << "toolButton_mode" << text << QVariant("用户 - 20");
    QTest::newRow("party 1") << kPreset << 41 << "toolButton_mode" << text << QVariant("PARTY HOUSE1");
    QTest::newRow("party 2") << kPreset << 42 << "toolButton_mode" << text << QVariant("PARTY HOUSE2");
    QTest::newRow("43 counts as user 23") << kPreset << 43 << "toolButton_mode" << text << QVariant("用户 - 23");

    QTest::newRow("wah title") << kWahVariant << 0 << "label_T1" << text << QVariant("哇哇声");
    QTest::newRow("wah 0") << kWahVariant << 0 << "label_Param1" << text << QVariant("哇音灵敏度1");
    QTest::newRow("wah 3") << kWahVariant << 3 << "label_Param1" << text << QVariant("低频振荡器2");
    QTest::newRow("wah 4") << kWahVariant << 4 << "label_Param1" << text << QVariant("");
    QTest::newRow("distortion title") << 0 << 0 << "label_T2" << text << QVariant("失真效果");
    QTest::newRow("distortion variant") << 363 << 5 << "label_Param2" << text << QVariant("失真效果");
    QTest::newRow("pitch title") << kPitchVariant << 0 << "label_T3" << text << QVariant("变调效果");
    QTest::newRow("pitch 0") << kPitchVariant << 0 << "label_Param3" << text << QVariant("Light Detune");
    QTest::newRow("pitch 4") << kPitchVariant << 4 << "label_Param3" << text << QVariant("反馈抑制器");
    QTest::newRow("pitch 5") << kPitchVariant << 5 << "label_Param3" << text << QVariant("");
    QTest::newRow("reverb title") << kReverbVariant << 0 << "label_T4" << text << QVariant("混响/回声");
    QTest::newRow("reverb 0") << kReverbVariant << 0 << "label_Param4" << text << QVariant("小厅堂");
    QTest::newRow("reverb 9") << kReverbVariant << 9 << "label_Param4" << text << QVariant("双延时+混响");
    QTest::newRow("reverb 11") << kReverbVariant << 11 << "label_Param4" << text << QVariant("短延时");
    QTest::newRow("reverb 12") << kReverbVariant << 12 << "label_Param4" << text << QVariant("");
    QTest::newRow("reverb 255") << kReverbVariant << 255 << "label_Param4" << text << QVariant("");
    QTest::newRow("modulation title") << kModulationVariant << 0 << "label_T5" << text << QVariant("调制效果");
    QTest::newRow("modulation 0") << kModulationVariant << 0 << "label_Param5" << text << QVariant("合唱");
    QTest::newRow("modulation 7") << kModulationVariant << 7 << "label_Param5" << text << QVariant("颤音效果");
    QTest::newRow("modulation 8") << kModulationVariant << 8 << "label_Param5" << text << QVariant("");

    QTest::newRow("wah switch on") << kWahSwitch << 1 << "toolButton_FxMode_SW_1" << style << QVariant(GreenOn);
    QTest::newRow("distortion switch on") << kDistortionSwitch << 127 << "toolButton_FxMode_SW_2" << text
                                          << QVariant("开");
    QTest::newRow("pitch switch on") << kPitchSwitch << 2 << "toolButton_FxMode_SW_3" << style << QVariant(GreenOn);
    QTest::newRow("reverb switch on") << kReverbSwitch << 127 << "toolButton_FxMode_SW_4" << text << QVariant("开");
    QTest::newRow("reverb switch off") << kReverbSwitch << 0 << "toolButton_FxMode_SW_4" << text << QVariant("关");
    QTest::newRow("modulation switch on") << kModulationSwitch << 1 << "toolButton_FxMode_SW_5" << style
                                          << QVariant(GreenOn);
    QTest::newRow("the byte after a switch") << kReverbSwitch + 1 << 127 << "toolButton_FxMode_SW_4" << style
                                             << QVariant(Off);

    QTest::newRow("volume 0") << 0 << 0 << "lineEdit_vol" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << 190 << "lineEdit_vol" << text << QVariant("0dB");
    QTest::newRow("fader") << 0 << 100 << "horizontalSlider_Vol" << value << QVariant(100);
    QTest::newRow("mute 127") << 1 << 127 << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 1 << 1 << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("phase 127") << 6 << 127 << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 127 style") << 6 << 127 << "toolButton_phaser" << style << QVariant(YellowOn);
    QTest::newRow("phase 2 is 0°") << 6 << 2 << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2 style") << 6 << 2 << "toolButton_phaser" << style << QVariant(Off);
    QTest::newRow("PEQ on") << 106 << 1 << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 106 << 0 << "toolButton_peq" << style << QVariant(Off);
    QTest::newRow("low cut leaves the button off") << 97 << 1 << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("M from byte 57") << 57 << 127 << "progressBar_ToMain" << value << QVariant(127);
    QTest::newRow("M not from byte 58") << 58 << 127 << "progressBar_ToMain" << value << QVariant(0);
    QTest::newRow("A1 from byte 33") << 33 << 133 << "progressBar_A1" << value << QVariant(133);
    QTest::newRow("A6 from byte 38") << 38 << 138 << "progressBar_A6" << value << QVariant(138);
    QTest::newRow("A3 pre: red") << 47 << 127 << "progressBar_A3" << style << QVariant(RedChunk);
    QTest::newRow("A3 post: green") << 47 << 0 << "progressBar_A3" << style << QVariant(GreenChunk);
    QTest::newRow("OTG from byte 60") << 60 << 160 << "progressBar_OTG" << value << QVariant(160);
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
    QTest::newRow("user 5") << 25 << "用户 - 5";
    QTest::newRow("party 1") << 41 << "PARTY HOUSE1";
    QTest::newRow("preset 20") << 20 << "会议";
    QTest::newRow("preset 8") << 8 << "厅堂 3";
}

void TestEffectItem::setTextShowsWithoutStoring()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    rowBytes(kStrip.row)[kPreset] = 1;
    EffectItem strip;
    strip.setText(value);
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), QStringLiteral("8"));
    QCOMPARE(shown(&strip, "label_name", "text").toString(), QStringLiteral("效果"));
    load(strip, kStrip);
    strip.setText(value);
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), text);
    QCOMPARE(shown(&strip, "label_name", "text").toString(), QStringLiteral("效果2"));
    QCOMPARE(int(rowBytes(kStrip.row)[kPreset]), 1);
    QVERIFY(otherRowsZero(kStrip.row));
    // The next effect parameter message shows the stored preset again.
    strip.handleMessage(own(44));
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), QStringLiteral("房间 1"));
}

void TestEffectItem::handledOps_data()
{
    handledColumns();
    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    QTest::newRow("10 mute") << 1 << 127 << own(10) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("14 OTG") << 60 << 99 << own(14, 15, 0) << "progressBar_OTG" << value << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << 1 << own(19) << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("31 wah") << kWahSwitch << 127 << own(31) << "toolButton_FxMode_SW_1" << style << QVariant(GreenOn);
    QTest::newRow("31 reverb") << kReverbSwitch << 127 << own(31) << "toolButton_FxMode_SW_4" << text
                               << QVariant("开");
    QTest::newRow("31 modulation") << kModulationSwitch << 1 << own(31) << "toolButton_FxMode_SW_5" << style
                                   << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << 127 << own(32) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("32 phase 2") << 6 << 2 << own(32) << "toolButton_phaser" << style << QVariant(Off);
    QTest::newRow("36 A2 red") << 46 << 127 << own(36, 5, 1) << "progressBar_A2" << style << QVariant(RedChunk);
    QTest::newRow("37 A6 from byte 38") << 38 << 78 << own(37, 5, 5) << "progressBar_A6" << value << QVariant(78);
    QTest::newRow("39 M from byte 57") << 57 << 127 << own(39, 10, 0) << "progressBar_ToMain" << value
                                       << QVariant(127);
    QTest::newRow("41 volume") << 0 << 135 << own(41) << "lineEdit_vol" << text << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << 135 << own(41) << "horizontalSlider_Vol" << value << QVariant(135);
    QTest::newRow("44 preset") << kPreset << 25 << own(44) << "toolButton_mode" << text << QVariant("用户 - 5");
    QTest::newRow("44 switch") << kReverbSwitch << 127 << own(44) << "toolButton_FxMode_SW_4" << style
                               << QVariant(GreenOn);
    QTest::newRow("44 reverb") << kReverbVariant << 6 << own(44) << "label_Param4" << text << QVariant("乒乓延时");
    QTest::newRow("44 modulation") << kModulationVariant << 1 << own(44) << "label_Param5" << text
                                   << QVariant("镶边效果");
    QTest::newRow("46 reverb") << kReverbVariant << 10 << own(46) << "label_Param4" << text << QVariant("长延时");
    QTest::newRow("46 modulation") << kModulationVariant << 3 << own(46) << "label_Param5" << text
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
    rowBytes(kStrip.row)[kWahVariant] = 1;
    rowBytes(kStrip.row)[kPitchVariant] = 1;
    rowBytes(kStrip.row)[kReverbSwitch] = 127;
    rowBytes(kStrip.row)[kPreset] = 25;
    strip.handleMessage(own(46));
    QCOMPARE(shown(&strip, "label_Param1", "text").toString(), QStringLiteral("哇音灵敏度1"));
    QCOMPARE(shown(&strip, "label_Param3", "text").toString(), QStringLiteral("Light Detune"));
    QCOMPARE(shown(&strip, "toolButton_FxMode_SW_4", "text").toString(), QStringLiteral("关"));
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), QString());
    strip.handleMessage(own(44));
    QCOMPARE(shown(&strip, "label_Param1", "text").toString(), QStringLiteral("哇音灵敏度1"));
    QCOMPARE(shown(&strip, "label_Param3", "text").toString(), QStringLiteral("Light Detune"));
    QCOMPARE(shown(&strip, "toolButton_FxMode_SW_4", "text").toString(), QStringLiteral("开"));
    QCOMPARE(shown(&strip, "toolButton_mode", "text").toString(), QStringLiteral("用户 - 5"));
}

void TestEffectItem::ignoredOps_data()
{
    ignoredColumns();
    for (int op : {4, 7, 12, 22, 24, 27, 28, 33, 34, 38, 40, 42, 43, 49, 50, 51, 52})
        QTest::addRow("op %d", op) << own(op, 4, 0);
    QTest::newRow("38 to FX 1") << own(38, 4, 1);
    QTest::newRow("another type") << message(10, 2, kStrip.index);
    QTest::newRow("the other effect return") << message(41, kStrip.type, 0);
    QTest::newRow("14 to an aux output") << own(14, 5, 0);
    QTest::newRow("14 to OTG 1") << own(14, 15, 1);
    QTest::newRow("36 to aux 6") << own(36, 5, 6);
    // Bar 17 is the main routing bar: a send to aux 6 or effect 8 must not reach it.
    QTest::newRow("37 to aux 6") << own(37, 5, 6);
    QTest::newRow("38 to FX 8") << own(38, 4, 8);
    QTest::newRow("37 to aux 11") << own(37, 5, 11);
    QTest::newRow("37 to aux 255") << own(37, 5, 255);
}

void TestEffectItem::ignoredOps()
{
    checkIgnored<EffectItem>(kStrip);
}

void TestEffectItem::badDestinationReported_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");
    QTest::newRow("36 to aux 6") << 36 << 5 << 6;
    QTest::newRow("37 to aux 6") << 37 << 5 << 6;
    QTest::newRow("38 to FX 8") << 38 << 4 << 8;
    QTest::newRow("14 to OTG 1") << 14 << 15 << 1;
}

void TestEffectItem::badDestinationReported()
{
    QFETCH(int, op);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);
    checkBadDestinationReported<EffectItem>(kStrip, op, dstType, dstIndex);
}

void TestEffectItem::phaseQuestion()
{
    checkPhaseQuestion<EffectItem>(kStrip);
}

void TestEffectItem::phaseDeclined()
{
    checkPhaseDeclined<EffectItem>(kStrip);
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
    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << true << "-10.0dB";
    QTest::newRow("0") << 135 << "0" << 190 << true << "0dB";
    QTest::newRow("-120 ends as -120.0dB") << 190 << "-120" << 0 << true << "-120.0dB";
    QTest::newRow("-∞ stores 0") << 135 << "-∞" << 0 << true << "-120.0dB";
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << false << "-10.0dB";
    QTest::newRow("no number at 0") << 0 << "dB" << 0 << false << "-∞";
}

void TestEffectItem::volumeEditReturn()
{
    checkVolumeReturn<EffectItem>(kStrip);
}

void TestEffectItem::clicks_data()
{
    clickColumns();
    QTest::newRow("send area") << "widget_send" << QPoint(0, 0) << kSendWind << -1;
    QTest::newRow("send area 5 away") << "widget_send" << QPoint(5, 5) << kSendWind << -1;
    QTest::newRow("send area 6 away") << "widget_send" << QPoint(6, 0) << QByteArray() << -1;
    QTest::newRow("wah frame: page 0") << "frame_WAH" << QPoint(0, 0) << kFxParamWind << 0;
    QTest::newRow("distortion frame: page 1") << "frame_DIS" << QPoint(-4, 5) << kFxParamWind << 1;
    QTest::newRow("pitch frame: page 2") << "frame_PIT" << QPoint(1, 1) << kFxParamWind << 2;
    QTest::newRow("reverb frame: page 3") << "frame_REV" << QPoint(0, 0) << kFxParamWind << 3;
    QTest::newRow("reverb frame 6 away") << "frame_REV" << QPoint(0, 6) << QByteArray() << -1;
    QTest::newRow("reverb frame 5 left") << "frame_REV" << QPoint(-5, 0) << QByteArray() << -1;
    QTest::newRow("modulation frame: page 4") << "frame_MOD" << QPoint(5, -4) << kFxParamWind << 4;
    QTest::newRow("volume edit") << "lineEdit_vol" << QPoint(0, 0) << QByteArray() << -1;
    QTest::newRow("volume edit 6 away") << "lineEdit_vol" << QPoint(6, 6) << QByteArray() << -1;
}

void TestEffectItem::clicks()
{
    checkClick<EffectItem>(kStrip, kWindowSignals);
}

void TestEffectItem::nothingActsBeforeLoad()
{
    checkNothingBeforeLoad<EffectItem>(
        kStrip, {"horizontalSlider_Vol"},
        {"toolButton_mute", "toolButton_phaser", "toolButton_peq", "toolButton_LHM", "toolButton_mode",
         "toolButton_FxMode_SW_1", "toolButton_FxMode_SW_2", "toolButton_FxMode_SW_3", "toolButton_FxMode_SW_4",
         "toolButton_FxMode_SW_5"},
        kWindowSignals, {"widget_send", "frame_REV", "frame_WAH"});
}

void TestEffectItem::levelBarsFollowLevelData()
{
    checkLevelBars<EffectItem>(kStrip, QSize(130, 649));
}

QTEST_MAIN(TestEffectItem)
#include "tst_effectitem.moc"
