#include "SHOW/strips/outputitem.h"
#include "support/images.h"
#include "support/messageboxanswer.h"
#include "support/striploop.h"
#include "support/striptestkit.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cstring>

using namespace StripTestKit;

// The strip under test is AUX3: type 5, index 2, row 13.
namespace {
constexpr int kType = 5;
constexpr int kIndex = 2;
constexpr int kRow = 13;

MessageCtl own(int op, int value = -1, int dstType = 0, int dstIndex = 0)
{
    return message(op, kType, kIndex, value, dstType, dstIndex);
}

void loadRow(OutputItem &strip)
{
    strip.loadChannel(kType, kIndex, AllData::AllChData[kRow]);
}

// What a drag does: the slider moves, then reports.
void drag(QWidget *strip, const char *slider, int position)
{
    auto *s = child<CS_Slider>(strip, QLatin1String(slider));
    s->setValue(position);
    emit s->sliderMoved(position);
}
}

class TestOutputItem : public QObject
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
    void copyDoneReloadsEverything();
    void maxVolumeClamp_data();
    void maxVolumeClamp();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditPressAndFocusOut();
    void delayEditReturn_data();
    void delayEditReturn();
    void delayEditPressAndLeave();
    void phaseConfirmed();
    void phaseDeclined();
    void hiddenParts();
    void levelBarLeftOnly();
    void nothingActsBeforeLoad();
};

void TestOutputItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestOutputItem::init()
{
    resetTables();
}

void TestOutputItem::controlWritesTableAndSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("moveTo");    // slider position, or -1 for a click
    QTest::addColumn<int>("maximum");   // MaxVolume entry 13
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");

    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 250 << 0 << QByteArray("\xBE", 1)
                           << QByteArray("\x87", 1) << 41 << -1 << 0 << 0;
    QTest::newRow("fader above the maximum") << "horizontalSlider_Vol" << 240 << 200 << 0 << QByteArray("\xBE", 1)
                                             << QByteArray("\xC8", 1) << 41 << -1 << 0 << 0;
    QTest::newRow("fader at the maximum") << "horizontalSlider_Vol" << 200 << 200 << 0 << QByteArray("\xBE", 1)
                                          << QByteArray("\xC8", 1) << 41 << -1 << 0 << 0;
    QTest::newRow("fader, maximum beyond the fader") << "horizontalSlider_Vol" << 250 << 300 << 0
                                                     << QByteArray("\x00", 1) << QByteArray("\xFA", 1) << 41 << -1
                                                     << 0 << 0;
    QTest::newRow("fader, negative maximum") << "horizontalSlider_Vol" << 100 << -5 << 0 << QByteArray("\xBE", 1)
                                             << QByteArray("\x00", 1) << 41 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 250 << 1 << QByteArray("\x00", 1)
                             << QByteArray("\x7F", 1) << 10 << -1 << 0 << 0;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 250 << 1 << QByteArray("\x7F", 1)
                              << QByteArray("\x00", 1) << 10 << -1 << 0 << 0;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 250 << 1 << QByteArray("\x01", 1)
                                 << QByteArray("\x00", 1) << 10 << -1 << 0 << 0;
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 250 << 57 << QByteArray("\x00", 1)
                            << QByteArray("\x7F", 1) << 39 << -1 << 10 << 0;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 250 << 58 << QByteArray("\x7F", 1)
                             << QByteArray("\x00", 1) << 39 << -1 << 10 << 0;
    QTest::newRow("delay 120") << "horizontalSlider_Delay" << 120 << 250 << 9 << QByteArray("\x00\x00", 2)
                               << QByteArray("\x78\x00", 2) << 43 << 0 << 0 << 0;
    QTest::newRow("delay 4800") << "horizontalSlider_Delay" << 4800 << 250 << 9 << QByteArray("\x00\x00", 2)
                                << QByteArray("\xC0\x12", 2) << 43 << 0 << 0 << 0;
    QTest::newRow("delay back to 0") << "horizontalSlider_Delay" << 0 << 250 << 9 << QByteArray("\xC0\x12", 2)
                                     << QByteArray("\x00\x00", 2) << 43 << 0 << 0 << 0;
}

void TestOutputItem::controlWritesTableAndSends()
{
    QFETCH(QString, control);
    QFETCH(int, moveTo);
    QFETCH(int, maximum);
    QFETCH(int, byte);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);

    AllData::MaxVolume[kRow] = maximum;
    std::memcpy(rowBytes(kRow) + byte, before.constData(), static_cast<std::size_t>(before.size()));
    StripLoop<OutputItem> loop;
    loadRow(loop.strip);
    QByteArray expected(reinterpret_cast<const char *>(rowBytes(kRow)), sizeof(ChannelData));
    expected.replace(byte, after.size(), after);

    if (moveTo >= 0)
        drag(&loop.strip, qPrintable(control), moveTo);
    else
        child<QToolButton>(&loop.strip, control)->click();

    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(kRow)), sizeof(ChannelData)), expected);
    QCOMPARE(loop.messages.size(), 1);
    const MessageCtl &msg = loop.messages.first();
    QCOMPARE(int(msg.op), op);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), value);
    QCOMPARE(int(msg.dstType), dstType);
    QCOMPARE(int(msg.dstIndex), dstIndex);
    QVERIFY(msg.list.isEmpty());
    for (int row = 0; row < AllData::TableRows; ++row) {
        if (row == kRow)
            continue;
        for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
            QCOMPARE(int(rowBytes(row)[i]), 0);
    }
    QCOMPARE(AllData::MaxVolume[kRow], maximum);
}

void TestOutputItem::delaySliderSteps_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<int>("step");

    QTest::newRow("479") << 479 << true << 1;
    QTest::newRow("480") << 480 << true << 48;
    QTest::newRow("0") << 0 << true << 1;
    QTest::newRow("4800") << 4800 << true << 48;
    QTest::newRow("479 without loop-back") << 479 << false << 1;
    QTest::newRow("480 without loop-back") << 480 << false << 48;
}

void TestOutputItem::delaySliderSteps()
{
    QFETCH(int, position);
    QFETCH(bool, loopBack);
    QFETCH(int, step);

    AllData::AllChData[kRow].delayLeft = position >= 480 ? 0 : 4800;
    StripLoop<OutputItem> loop;
    OutputItem bare;
    OutputItem &strip = loopBack ? loop.strip : bare;
    loadRow(strip);
    drag(&strip, "horizontalSlider_Delay", position);
    auto *slider = child<CS_Slider>(&strip, "horizontalSlider_Delay");
    QCOMPARE(slider->singleStep(), step);
    QCOMPARE(slider->pageStep(), step);
    QCOMPARE(int(AllData::AllChData[kRow].delayLeft), position);
}

void TestOutputItem::windowButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl)));
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl)));
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl)));
    QTest::newRow("dynamic bass") << "toolButton_bass" << QByteArray(SIGNAL(sigDynamicBassWind(MessageCtl)));
    QTest::newRow("copy") << "toolButton_copy" << QByteArray(SIGNAL(sigCopyOutWind(MessageCtl)));
}

void TestOutputItem::windowButtons()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    StripLoop<OutputItem> loop;
    loadRow(loop.strip);
    QSignalSpy opened(&loop.strip, signal.constData());
    child<QToolButton>(&loop.strip, button)->click();
    QCOMPARE(opened.count(), 1);
    const MessageCtl msg = opened.first().first().value<MessageCtl>();
    QCOMPARE(int(msg.op), 0);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), -1);
    QCOMPARE(int(msg.dstType), 0);
    QCOMPARE(int(msg.dstIndex), 0);
    QVERIFY(loop.messages.isEmpty());
    for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
        QCOMPARE(int(rowBytes(kRow)[i]), 0);
}

void TestOutputItem::loadShowsTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    const QByteArray step("singleStep");
    const QByteArray page("pageStep");
    const QByteArray zero(1, '\0');
    QTest::newRow("title of AUX1") << 0 << 0 << zero << "label_name" << text << QVariant("辅助输出1");
    QTest::newRow("title of AUX6") << 5 << 0 << zero << "label_name" << text << QVariant("辅助输出6");
    QTest::newRow("volume 0") << 2 << 0 << zero << "lineEdit_vol" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 2 << 0 << QByteArray("\xBE", 1) << "lineEdit_vol" << text << QVariant("0dB");
    QTest::newRow("volume 250") << 2 << 0 << QByteArray("\xFA", 1) << "lineEdit_vol" << text
                                << QVariant("+10.0dB");
    QTest::newRow("fader 135") << 2 << 0 << QByteArray("\x87", 1) << "horizontalSlider_Vol" << value
                               << QVariant(135);
    QTest::newRow("mute 127") << 2 << 1 << QByteArray("\x7F", 1) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 2 << 1 << QByteArray("\x01", 1) << "toolButton_mute" << style
                                   << QVariant(Off);
    QTest::newRow("phase 0") << 2 << 6 << zero << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 0 style") << 2 << 6 << zero << "toolButton_phaser" << style << QVariant(Off);
    QTest::newRow("phase 2") << 2 << 6 << QByteArray("\x02", 1) << "toolButton_phaser" << text
                             << QVariant(" 180°");
    QTest::newRow("phase 1 text") << 2 << 6 << QByteArray("\x01", 1) << "toolButton_phaser" << text
                                  << QVariant(" 180°");
    QTest::newRow("phase 1 style") << 2 << 6 << QByteArray("\x01", 1) << "toolButton_phaser" << style
                                   << QVariant(YellowOn);
    QTest::newRow("delay 0") << 2 << 9 << QByteArray("\x00\x00", 2) << "lineEdit_Delay" << text
                             << QVariant("延时:0.00ms");
    QTest::newRow("delay 120") << 2 << 9 << QByteArray("\x78\x00", 2) << "lineEdit_Delay" << text
                               << QVariant("延时:2.50ms");
    QTest::newRow("delay 120 slider") << 2 << 9 << QByteArray("\x78\x00", 2) << "horizontalSlider_Delay" << value
                                      << QVariant(120);
    QTest::newRow("delay 120 step") << 2 << 9 << QByteArray("\x78\x00", 2) << "horizontalSlider_Delay" << step
                                    << QVariant(1);
    QTest::newRow("delay 479") << 2 << 9 << QByteArray("\xDF\x01", 2) << "lineEdit_Delay" << text
                               << QVariant("延时:9.98ms");
    QTest::newRow("delay 479 page") << 2 << 9 << QByteArray("\xDF\x01", 2) << "horizontalSlider_Delay" << page
                                    << QVariant(1);
    QTest::newRow("delay 480") << 2 << 9 << QByteArray("\xE0\x01", 2) << "lineEdit_Delay" << text
                               << QVariant("延时:10.00ms");
    QTest::newRow("delay 480 step") << 2 << 9 << QByteArray("\xE0\x01", 2) << "horizontalSlider_Delay" << step
                                    << QVariant(48);
    QTest::newRow("delay 480 page") << 2 << 9 << QByteArray("\xE0\x01", 2) << "horizontalSlider_Delay" << page
                                    << QVariant(48);
    QTest::newRow("delay 4800") << 2 << 9 << QByteArray("\xC0\x12", 2) << "lineEdit_Delay" << text
                                << QVariant("延时:100.00ms");
    QTest::newRow("PEQ on") << 2 << 106 << QByteArray("\x01", 1) << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("PEQ off") << 2 << 106 << zero << "toolButton_peq" << style << QVariant(Off);
    QTest::newRow("compressor on") << 2 << 22 << QByteArray("\x7F", 1) << "toolButton_comp" << style
                                   << QVariant(GreenOn);
    QTest::newRow("bass on") << 2 << 26 << QByteArray("\x01", 1) << "toolButton_bass" << style
                             << QVariant(GreenOn);
    QTest::newRow("low cut shows nothing") << 2 << 97 << QByteArray("\x01", 1) << "toolButton_LHM" << style
                                           << QVariant(Off);
    QTest::newRow("high cut shows nothing") << 2 << 105 << QByteArray("\x02", 1) << "toolButton_LHM" << style
                                            << QVariant(Off);
    QTest::newRow("ToL on") << 2 << 57 << QByteArray("\x7F", 1) << "toolButton_ToL" << style << QVariant(RouteOn);
    QTest::newRow("ToR on from 1") << 2 << 58 << QByteArray("\x01", 1) << "toolButton_ToR" << style
                                   << QVariant(RouteOn);
    QTest::newRow("ToR off") << 2 << 58 << zero << "toolButton_ToR" << style << QVariant(RouteOff);
}

void TestOutputItem::loadShowsTexts()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    const int row = 11 + index;
    std::memcpy(rowBytes(row) + byte, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    OutputItem strip;
    strip.loadChannel(kType, static_cast<quint8>(index), AllData::AllChData[row]);
    QCOMPARE(shown(&strip, control, property.constData()), expected);
}

void TestOutputItem::handledOps_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    const QByteArray on("\x7F", 1);
    QTest::newRow("7 bass") << 26 << on << own(7) << "toolButton_bass" << style << QVariant(GreenOn);
    QTest::newRow("10 mute") << 1 << on << own(10) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("19 PEQ") << 106 << on << own(19) << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << on << own(24) << "toolButton_comp" << style << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << QByteArray("\x02", 1) << own(32) << "toolButton_phaser" << text
                              << QVariant(" 180°");
    QTest::newRow("39 ToL") << 57 << on << own(39, -1, 10, 0) << "toolButton_ToL" << style << QVariant(RouteOn);
    QTest::newRow("39 ToR") << 58 << on << own(39, -1, 10, 0) << "toolButton_ToR" << style << QVariant(RouteOn);
    QTest::newRow("41 volume") << 0 << QByteArray("\x87", 1) << own(41) << "lineEdit_vol" << text
                               << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << QByteArray("\x87", 1) << own(41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
    QTest::newRow("43 delay") << 9 << QByteArray("\x78\x00", 2) << own(43, 0) << "lineEdit_Delay" << text
                              << QVariant("延时:2.50ms");
    QTest::newRow("43 delay, value not read") << 9 << QByteArray("\x78\x00", 2) << own(43, 1) << "lineEdit_Delay"
                                              << text << QVariant("延时:2.50ms");

    // Ignored: the strip keeps what it showed after loading zeros.
    QTest::newRow("51 link copy") << 1 << on << own(51) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("27 low cut") << 97 << on << own(27) << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("42 balance") << 0 << QByteArray("\x87", 1) << own(42) << "lineEdit_vol" << text
                                << QVariant("-120.0dB");
    QTest::newRow("unknown op 4") << 1 << on << own(4) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("37 send, destination out of range") << 1 << on << own(37, -1, 5, 200) << "toolButton_mute"
                                                       << style << QVariant(Off);
    QTest::newRow("38 send, destination out of range") << 1 << on << own(38, -1, 4, 255) << "toolButton_mute"
                                                       << style << QVariant(Off);
    QTest::newRow("AUX2 arriving at AUX3") << 1 << on << message(10, kType, 1) << "toolButton_mute" << style
                                           << QVariant(Off);
    QTest::newRow("main output arriving at AUX3") << 1 << on << message(10, 10, kIndex) << "toolButton_mute"
                                                  << style << QVariant(Off);
}

void TestOutputItem::handledOps()
{
    QFETCH(int, byte);
    QFETCH(QByteArray, bytes);
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    OutputItem strip;
    loadRow(strip);
    for (int row : {kRow - 1, kRow, 17})
        std::memcpy(rowBytes(row) + byte, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property.constData()), expected);
}

void TestOutputItem::copyDoneReloadsEverything()
{
    OutputItem strip;
    loadRow(strip);
    ChannelData &r = AllData::AllChData[kRow];
    r.level = 135;
    r.mute = 127;
    r.phase = 2;
    r.delayLeft = 480;
    r.eqOn = 1;
    r.compOn = 1;
    r.bassOn = 1;
    r.toMainLeft = 127;
    r.toMainRight = 127;
    strip.handleMessage(own(52));
    QCOMPARE(shown(&strip, "lineEdit_vol", "text").toString(), QStringLiteral("-10.0dB"));
    QCOMPARE(shown(&strip, "horizontalSlider_Vol", "value").toInt(), 135);
    QCOMPARE(shown(&strip, "toolButton_mute", "styleSheet").toString(), RedOn);
    QCOMPARE(shown(&strip, "toolButton_phaser", "text").toString(), QStringLiteral(" 180°"));
    QCOMPARE(shown(&strip, "lineEdit_Delay", "text").toString(), QStringLiteral("延时:10.00ms"));
    QCOMPARE(shown(&strip, "horizontalSlider_Delay", "singleStep").toInt(), 48);
    QCOMPARE(shown(&strip, "toolButton_peq", "styleSheet").toString(), GreenOn);
    QCOMPARE(shown(&strip, "toolButton_comp", "styleSheet").toString(), GreenOn);
    QCOMPARE(shown(&strip, "toolButton_bass", "styleSheet").toString(), GreenOn);
    QCOMPARE(shown(&strip, "toolButton_ToL", "styleSheet").toString(), RouteOn);
    QCOMPARE(shown(&strip, "toolButton_ToR", "styleSheet").toString(), RouteOn);
    QCOMPARE(shown(&strip, "label_name", "text").toString(), QStringLiteral("辅助输出3"));
}

void TestOutputItem::maxVolumeClamp_data()
{
    QTest::addColumn<bool>("typed");      // Return in the volume edit, else the fader
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("request");     // fader position, or the dB typed
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("fader");
    QTest::addColumn<QString>("edit");

    // Loaded at 190 ("0dB"). The strip itself never moves the fader back:
    // only the loop-back does.
    QTest::newRow("drag 240, back") << false << true << 200 << 240 << 200 << 200 << "+2.0dB";
    QTest::newRow("drag 240, no loop-back") << false << false << 200 << 240 << 200 << 240 << "0dB";
    QTest::newRow("drag under the maximum") << false << true << 200 << 150 << 150 << 150 << "-7.0dB";
    QTest::newRow("drag, maximum 255 from a dump") << false << true << 255 << 250 << 250 << 250 << "+10.0dB";
    QTest::newRow("type 10 dB, back") << true << true << 200 << 10 << 200 << 200 << "+2.0dB";
    QTest::newRow("type 10 dB, no loop-back") << true << false << 200 << 10 << 200 << 190 << "+2.0dB";
    QTest::newRow("type 2 dB at the maximum") << true << true << 200 << 2 << 200 << 200 << "+2.0dB";
    QTest::newRow("type -10 dB under the maximum") << true << true << 200 << -10 << 135 << 135 << "-10.0dB";
}

void TestOutputItem::maxVolumeClamp()
{
    QFETCH(bool, typed);
    QFETCH(bool, loopBack);
    QFETCH(int, maximum);
    QFETCH(int, request);
    QFETCH(int, stored);
    QFETCH(int, fader);
    QFETCH(QString, edit);

    AllData::MaxVolume[kRow] = maximum;
    AllData::AllChData[kRow].level = 190;
    StripLoop<OutputItem> loop;
    OutputItem bare;
    OutputItem &strip = loopBack ? loop.strip : bare;
    QSignalSpy changes(&strip, &OutputItem::sigDataChange);
    QVERIFY(activate(&strip));
    loadRow(strip);
    if (typed)
        QVERIFY(typeReturn(child<QLineEdit>(&strip, "lineEdit_vol"), QString::number(request)));
    else
        drag(&strip, "horizontalSlider_Vol", request);

    QCOMPARE(int(AllData::AllChData[kRow].level), stored);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(int(changes.first().first().value<MessageCtl>().op), 41);
    QCOMPARE(shown(&strip, "horizontalSlider_Vol", "value").toInt(), fader);
    QCOMPARE(shown(&strip, "lineEdit_vol", "text").toString(), edit);
    QCOMPARE(AllData::MaxVolume[kRow], maximum);
}

void TestOutputItem::volumeEditReturn_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shown");

    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << true << "-10.0dB";
    QTest::newRow("+10 dB") << 190 << "+10 dB" << 250 << true << "+10.0dB";
    QTest::newRow("-120") << 190 << "-120" << 0 << true << "-∞";
    QTest::newRow("-∞ stores 0") << 190 << "-∞" << 0 << true << "-∞";
    QTest::newRow("- ∞ stores 0") << 135 << "- ∞" << 0 << true << "-∞";
    QTest::newRow("no number keeps the level") << 150 << "abc" << 150 << false << "-7.0dB";
    QTest::newRow("empty keeps the level") << 100 << "" << 100 << false << "-24.0dB";
    QTest::newRow("a dash keeps 0") << 0 << "-" << 0 << false << "-∞";
}

void TestOutputItem::volumeEditReturn()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, sent);
    QFETCH(QString, shown);

    AllData::AllChData[kRow].level = static_cast<quint8>(level);
    StripLoop<OutputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_vol");
    QVERIFY(typeReturn(edit, typed));

    QCOMPARE(int(AllData::AllChData[kRow].level), stored);
    QCOMPARE(loop.messages.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(int(loop.messages.first().op), 41);
        QCOMPARE(int(loop.messages.first().type), kType);
        QCOMPARE(int(loop.messages.first().index), kIndex);
        QCOMPARE(int(loop.messages.first().value), -1);
    }
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    QCOMPARE(child<CS_Slider>(&loop.strip, "horizontalSlider_Vol")->value(), stored);
}

void TestOutputItem::volumeEditPressAndFocusOut()
{
    AllData::AllChData[kRow].level = 150;
    StripLoop<OutputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_vol");
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-7.0"));
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("-3"));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-7.0dB"));

    AllData::AllChData[kRow].level = 0;
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-120.0"));
    QTRY_VERIFY(edit->hasFocus());
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-∞"));
    QVERIFY(loop.messages.isEmpty());
}

void TestOutputItem::delayEditReturn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<QByteArray>("bytes");    // bytes 9 and 10
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");

    QTest::newRow("2.5") << "2.5" << true << QByteArray("\x78\x00", 2) << 120 << 1 << "延时:2.50ms";
    QTest::newRow("2.5 with its unit") << "延时:2.5ms" << true << QByteArray("\x78\x00", 2) << 120 << 1
                                      << "延时:2.50ms";
    QTest::newRow("150 is bounded") << "150" << true << QByteArray("\xC0\x12", 2) << 4800 << 48
                                    << "延时:100.00ms";
    QTest::newRow("100") << "100" << true << QByteArray("\xC0\x12", 2) << 4800 << 48 << "延时:100.00ms";
    QTest::newRow("-3 is bounded") << "-3" << true << QByteArray("\x00\x00", 2) << 0 << 1 << "延时:0.00ms";
    QTest::newRow("no number stores 0") << "abc" << true << QByteArray("\x00\x00", 2) << 0 << 1
                                        << "延时:0.00ms";
    QTest::newRow("33.3 is truncated") << "33.3" << true << QByteArray("\x3E\x06", 2) << 1598 << 48
                                       << "延时:33.29ms";
    // Without the loop-back the focus-out text is shown and the steps stay.
    QTest::newRow("2.5 without loop-back") << "2.5" << false << QByteArray("\x78\x00", 2) << 120 << 48
                                           << "延时:2.50ms";
}

void TestOutputItem::delayEditReturn()
{
    QFETCH(QString, typed);
    QFETCH(bool, loopBack);
    QFETCH(QByteArray, bytes);
    QFETCH(int, slider);
    QFETCH(int, step);
    QFETCH(QString, shown);

    AllData::AllChData[kRow].delayLeft = 2400;
    StripLoop<OutputItem> loop;
    OutputItem bare;
    OutputItem &strip = loopBack ? loop.strip : bare;
    QSignalSpy changes(&strip, &OutputItem::sigDataChange);
    QVERIFY(activate(&strip));
    loadRow(strip);
    auto *edit = child<QLineEdit>(&strip, "lineEdit_Delay");
    QVERIFY(typeReturn(edit, typed));

    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(kRow)) + 9, 2), bytes);
    QCOMPARE(changes.count(), 1);
    const MessageCtl msg = changes.first().first().value<MessageCtl>();
    QCOMPARE(int(msg.op), 43);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), 0);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    auto *delaySlider = child<CS_Slider>(&strip, "horizontalSlider_Delay");
    QCOMPARE(delaySlider->value(), slider);
    QCOMPARE(delaySlider->singleStep(), step);
    QCOMPARE(delaySlider->pageStep(), step);
}

void TestOutputItem::delayEditPressAndLeave()
{
    AllData::AllChData[kRow].delayLeft = 120;
    StripLoop<OutputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_Delay");
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("2.50"));
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("7"));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("延时:2.50ms"));
    QCOMPARE(int(AllData::AllChData[kRow].delayLeft), 120);
    QVERIFY(loop.messages.isEmpty());
}

void TestOutputItem::phaseConfirmed()
{
    AllData::AllChData[kRow].phase = 1;
    StripLoop<OutputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    auto *phase = child<QToolButton>(&loop.strip, "toolButton_phaser");
    const int expected[] = {0, 2, 0};
    const char *texts[] = {" 0°", " 180°", " 0°"};
    for (int i = 0; i < 3; ++i) {
        AnsweredBox box;
        answerNextBox(QMessageBox::Yes, &box);
        phase->click();
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("是否要切换相位？"));
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.parent, phase);
        QCOMPARE(int(AllData::AllChData[kRow].phase), expected[i]);
        QCOMPARE(phase->text(), QString::fromUtf8(texts[i]));
        QCOMPARE(phase->styleSheet(), expected[i] ? YellowOn : Off);
    }
    QCOMPARE(loop.messages.size(), 3);
    for (const MessageCtl &msg : loop.messages) {
        QCOMPARE(int(msg.op), 32);
        QCOMPARE(int(msg.type), kType);
        QCOMPARE(int(msg.index), kIndex);
        QCOMPARE(int(msg.value), -1);
    }
}

void TestOutputItem::phaseDeclined()
{
    AllData::AllChData[kRow].phase = 2;
    StripLoop<OutputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    auto *phase = child<QToolButton>(&loop.strip, "toolButton_phaser");
    AnsweredBox box;
    answerNextBox(QMessageBox::No, &box);
    phase->click();
    QVERIFY(box.shown);
    QCOMPARE(int(AllData::AllChData[kRow].phase), 2);
    QCOMPARE(phase->text(), QStringLiteral(" 180°"));
    QVERIFY(loop.messages.isEmpty());
}

void TestOutputItem::hiddenParts()
{
    StripLoop<OutputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    for (const char *name : {"frame_LR", "toolButton_bass", "widget_Level_R"})
        QVERIFY2(child<QWidget>(&loop.strip, QLatin1String(name))->isHidden(), name);
    QVERIFY(!child<QWidget>(&loop.strip, "widget_Level_L")->isHidden());

    // The hidden routing buttons still follow op 39.
    child<QToolButton>(&loop.strip, "toolButton_ToR")->click();
    QCOMPARE(int(AllData::AllChData[kRow].toMainRight), 127);
    QCOMPARE(shown(&loop.strip, "toolButton_ToR", "styleSheet").toString(), RouteOn);
    QCOMPARE(shown(&loop.strip, "toolButton_ToL", "styleSheet").toString(), RouteOff);
}

void TestOutputItem::levelBarLeftOnly()
{
    OutputItem strip;
    strip.resize(90, 580);
    strip.show();
    auto *left = child<DLevelBar>(&strip, "widget_Level_L");
    QTRY_VERIFY(left->height() > 100);
    loadRow(strip);
    AllData::LevelData[kRow] = {11, 0};
    strip.updateLevel();
    QVERIFY(topSegmentLit(left));
    AllData::LevelData[kRow] = {0, 11};
    strip.updateLevel();
    QVERIFY(!topSegmentLit(left));
    QVERIFY(child<QWidget>(&strip, "widget_Level_R")->isHidden());
}

void TestOutputItem::nothingActsBeforeLoad()
{
    StripLoop<OutputItem> loop;
    QVERIFY(activate(&loop.strip));
    QSignalSpy peq(&loop.strip, &OutputItem::sigPeqWind);

    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_vol");
    edit->setText(QStringLiteral("-10"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10"));
    QVERIFY(typeReturn(edit, QStringLiteral("-10")));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-10"));

    auto *delay = child<QLineEdit>(&loop.strip, "lineEdit_Delay");
    QVERIFY(typeReturn(delay, QStringLiteral("5")));
    delay->clearFocus();
    QCOMPARE(delay->text(), QStringLiteral("5"));

    drag(&loop.strip, "horizontalSlider_Vol", 200);
    drag(&loop.strip, "horizontalSlider_Delay", 480);
    for (const char *button : {"toolButton_mute", "toolButton_ToL", "toolButton_phaser", "toolButton_peq"})
        child<QToolButton>(&loop.strip, QLatin1String(button))->click();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(peq.count(), 0);
    QVERIFY(loop.messages.isEmpty());
    for (int row = 0; row < AllData::TableRows; ++row) {
        for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
            QCOMPARE(int(rowBytes(row)[i]), 0);
    }
    loop.strip.handleMessage(message(41, 0, 0));
    AllData::LevelData[kRow].left = 11;
    loop.strip.updateLevel();
}

QTEST_MAIN(TestOutputItem)
#include "tst_outputitem.moc"
