#include "SHOW/strips/mainputitem.h"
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

// The main output: type 10, index 0, row 17.
namespace {
constexpr int kType = 10;
constexpr int kIndex = 0;
constexpr int kRow = 17;

MessageCtl own(int op, int value = -1)
{
    return message(op, kType, kIndex, value);
}

void loadRow(MainputItem &strip)
{
    strip.loadChannel(kType, kIndex, AllData::AllChData[kRow]);
}

void drag(QWidget *strip, const char *slider, int position)
{
    auto *s = child<CS_Slider>(strip, QLatin1String(slider));
    s->setValue(position);
    emit s->sliderMoved(position);
}

QByteArray recordBytes(int row)
{
    return QByteArray(reinterpret_cast<const char *>(rowBytes(row)), sizeof(ChannelData));
}
}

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
    void maxVolumeClamp_data();
    void maxVolumeClamp();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditPressAndFocusOut();
    void delayEditReturn_data();
    void delayEditReturn();
    void delayEditPressAndLeave_data();
    void delayEditPressAndLeave();
    void phaseFromNinetyDegrees();
    void phaseDeclined();
    void balanceShowsOnLoopBack();
    void hiddenParts();
    void levelBarsBothFed();
    void nothingActsBeforeLoad();
};

void TestMainputItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestMainputItem::init()
{
    resetTables();
}

void TestMainputItem::controlWritesTableAndSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("moveTo");    // slider position, or -1 for a click
    QTest::addColumn<int>("maximum");   // MaxVolume entry 17
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");

    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 250 << 0 << QByteArray("\xBE", 1)
                           << QByteArray("\x87", 1) << 41 << -1;
    QTest::newRow("fader above the maximum") << "horizontalSlider_Vol" << 240 << 200 << 0 << QByteArray("\xBE", 1)
                                             << QByteArray("\xC8", 1) << 41 << -1;
    QTest::newRow("fader, negative maximum") << "horizontalSlider_Vol" << 100 << -1 << 0 << QByteArray("\xBE", 1)
                                             << QByteArray("\x00", 1) << 41 << -1;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 250 << 1 << QByteArray("\x00", 1)
                             << QByteArray("\x7F", 1) << 10 << -1;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 250 << 1 << QByteArray("\x01", 1)
                                 << QByteArray("\x00", 1) << 10 << -1;
    QTest::newRow("balance 0") << "horizontalSlider_Balance" << 0 << 250 << 8 << QByteArray("\x64", 1)
                               << QByteArray("\x00", 1) << 42 << -1;
    QTest::newRow("balance 200") << "horizontalSlider_Balance" << 200 << 250 << 8 << QByteArray("\x64", 1)
                                 << QByteArray("\xC8", 1) << 42 << -1;
    QTest::newRow("left delay 120") << "horizontalSlider_Delay" << 120 << 250 << 9 << QByteArray("\x00\x00", 2)
                                    << QByteArray("\x78\x00", 2) << 43 << 0;
    QTest::newRow("left delay 4800") << "horizontalSlider_Delay" << 4800 << 250 << 9 << QByteArray("\x00\x00", 2)
                                     << QByteArray("\xC0\x12", 2) << 43 << 0;
    QTest::newRow("right delay 480") << "horizontalSlider_Delay_2" << 480 << 250 << 11
                                     << QByteArray("\x00\x00", 2) << QByteArray("\xE0\x01", 2) << 43 << 1;
    QTest::newRow("right delay back to 0") << "horizontalSlider_Delay_2" << 0 << 250 << 11
                                           << QByteArray("\xC0\x12", 2) << QByteArray("\x00\x00", 2) << 43 << 1;
}

void TestMainputItem::controlWritesTableAndSends()
{
    QFETCH(QString, control);
    QFETCH(int, moveTo);
    QFETCH(int, maximum);
    QFETCH(int, byte);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, op);
    QFETCH(int, value);

    AllData::MaxVolume[kRow] = maximum;
    std::memcpy(rowBytes(kRow) + byte, before.constData(), static_cast<std::size_t>(before.size()));
    StripLoop<MainputItem> loop;
    loadRow(loop.strip);
    QByteArray expected = recordBytes(kRow);
    expected.replace(byte, after.size(), after);

    if (moveTo >= 0)
        drag(&loop.strip, qPrintable(control), moveTo);
    else
        child<QToolButton>(&loop.strip, control)->click();

    QCOMPARE(recordBytes(kRow), expected);
    QCOMPARE(loop.messages.size(), 1);
    const MessageCtl &msg = loop.messages.first();
    QCOMPARE(int(msg.op), op);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), value);
    QCOMPARE(int(msg.dstType), 0);
    QCOMPARE(int(msg.dstIndex), 0);
    QVERIFY(msg.list.isEmpty());
    for (int row = 0; row < AllData::TableRows; ++row) {
        if (row != kRow)
            QCOMPARE(recordBytes(row), QByteArray(sizeof(ChannelData), '\0'));
    }
}

void TestMainputItem::delaySliderSteps_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<int>("step");

    QTest::newRow("left 479") << "horizontalSlider_Delay" << 479 << true << 1;
    QTest::newRow("left 480") << "horizontalSlider_Delay" << 480 << true << 48;
    QTest::newRow("right 479") << "horizontalSlider_Delay_2" << 479 << true << 1;
    QTest::newRow("right 480") << "horizontalSlider_Delay_2" << 480 << true << 48;
    QTest::newRow("left 480 without loop-back") << "horizontalSlider_Delay" << 480 << false << 48;
    QTest::newRow("right 479 without loop-back") << "horizontalSlider_Delay_2" << 479 << false << 1;
}

void TestMainputItem::delaySliderSteps()
{
    QFETCH(QString, slider);
    QFETCH(int, position);
    QFETCH(bool, loopBack);
    QFETCH(int, step);

    const quint16 start = position >= 480 ? 0 : 4800;
    AllData::AllChData[kRow].delayLeft = start;
    AllData::AllChData[kRow].delayRight = start;
    StripLoop<MainputItem> loop;
    MainputItem bare;
    MainputItem &strip = loopBack ? loop.strip : bare;
    loadRow(strip);
    drag(&strip, qPrintable(slider), position);
    auto *s = child<CS_Slider>(&strip, slider);
    QCOMPARE(s->singleStep(), step);
    QCOMPARE(s->pageStep(), step);
}

void TestMainputItem::windowButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl)));
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl)));
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl)));
    QTest::newRow("dynamic bass") << "toolButton_bass" << QByteArray(SIGNAL(sigDynamicBassWind(MessageCtl)));
}

void TestMainputItem::windowButtons()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    StripLoop<MainputItem> loop;
    loadRow(loop.strip);
    QSignalSpy opened(&loop.strip, signal.constData());
    child<QToolButton>(&loop.strip, button)->click();
    QCOMPARE(opened.count(), 1);
    const MessageCtl msg = opened.first().first().value<MessageCtl>();
    QCOMPARE(int(msg.op), 0);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), -1);
    QVERIFY(loop.messages.isEmpty());
    QCOMPARE(recordBytes(kRow), QByteArray(sizeof(ChannelData), '\0'));
}

void TestMainputItem::loadShowsTexts_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    const QByteArray step("singleStep");
    const QByteArray zero(1, '\0');
    QTest::newRow("title") << 0 << zero << "label_name" << text << QVariant("主输出");
    QTest::newRow("volume 0") << 0 << zero << "lineEdit_vol" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 0 << QByteArray("\xBE", 1) << "lineEdit_vol" << text << QVariant("0dB");
    QTest::newRow("volume 250") << 0 << QByteArray("\xFA", 1) << "lineEdit_vol" << text << QVariant("+10.0dB");
    QTest::newRow("mute 127") << 1 << QByteArray("\x7F", 1) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("mute 1 is off") << 1 << QByteArray("\x01", 1) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("phase 0") << 6 << zero << "toolButton_phaser" << text << QVariant("0°");
    QTest::newRow("phase 0 style") << 6 << zero << "toolButton_phaser" << style << QVariant(Off);
    QTest::newRow("phase 1") << 6 << QByteArray("\x01", 1) << "toolButton_phaser" << text << QVariant("90°");
    QTest::newRow("phase 1 style") << 6 << QByteArray("\x01", 1) << "toolButton_phaser" << style
                                   << QVariant(YellowOn);
    QTest::newRow("phase 2") << 6 << QByteArray("\x02", 1) << "toolButton_phaser" << text << QVariant("180°");
    QTest::newRow("phase 2 style") << 6 << QByteArray("\x02", 1) << "toolButton_phaser" << style
                                   << QVariant(YellowOn);
    QTest::newRow("phase 3 keeps the text") << 6 << QByteArray("\x03", 1) << "toolButton_phaser" << text
                                            << QVariant("相位");
    QTest::newRow("phase 3 style") << 6 << QByteArray("\x03", 1) << "toolButton_phaser" << style
                                   << QVariant(YellowOn);
    QTest::newRow("balance 0") << 8 << zero << "label_Balance" << text << QVariant("平衡：L 100%");
    QTest::newRow("balance 100") << 8 << QByteArray("\x64", 1) << "label_Balance" << text
                                 << QVariant("平衡：L = R ");
    QTest::newRow("balance 200") << 8 << QByteArray("\xC8", 1) << "label_Balance" << text
                                 << QVariant("平衡：R 100%");
    QTest::newRow("balance 137") << 8 << QByteArray("\x89", 1) << "label_Balance" << text
                                 << QVariant("平衡：R 37%");
    QTest::newRow("balance slider") << 8 << QByteArray("\x89", 1) << "horizontalSlider_Balance" << value
                                    << QVariant(137);
    QTest::newRow("left delay 120") << 9 << QByteArray("\x78\x00", 2) << "lineEdit_DelayL" << text
                                    << QVariant("左延时:2.50ms");
    QTest::newRow("left delay slider") << 9 << QByteArray("\x78\x00", 2) << "horizontalSlider_Delay" << value
                                       << QVariant(120);
    QTest::newRow("left delay 479 step") << 9 << QByteArray("\xDF\x01", 2) << "horizontalSlider_Delay" << step
                                         << QVariant(1);
    QTest::newRow("left delay 480 step") << 9 << QByteArray("\xE0\x01", 2) << "horizontalSlider_Delay" << step
                                         << QVariant(48);
    QTest::newRow("right delay 4800") << 11 << QByteArray("\xC0\x12", 2) << "lineEdit_DelayR" << text
                                      << QVariant("右延时:100.00ms");
    QTest::newRow("right delay 0") << 11 << QByteArray("\x00\x00", 2) << "lineEdit_DelayR" << text
                                   << QVariant("右延时:0.00ms");
    QTest::newRow("right delay slider") << 11 << QByteArray("\xC0\x12", 2) << "horizontalSlider_Delay_2" << value
                                        << QVariant(4800);
    QTest::newRow("right delay 480 page") << 11 << QByteArray("\xE0\x01", 2) << "horizontalSlider_Delay_2"
                                          << QByteArray("pageStep") << QVariant(48);
    QTest::newRow("PEQ on") << 106 << QByteArray("\x01", 1) << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("compressor off") << 22 << zero << "toolButton_comp" << style << QVariant(Off);
    QTest::newRow("bass on") << 26 << QByteArray("\x01", 1) << "toolButton_bass" << style << QVariant(GreenOn);
    QTest::newRow("cut filters show nothing") << 97 << QByteArray("\x01", 1) << "toolButton_LHM" << style
                                              << QVariant(Off);
    QTest::newRow("level above the maximum shown as stored") << 0 << QByteArray("\xE6", 1)
                                                             << "horizontalSlider_Vol" << value << QVariant(230);
}

void TestMainputItem::loadShowsTexts()
{
    QFETCH(int, byte);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    AllData::MaxVolume[kRow] = 200;
    std::memcpy(rowBytes(kRow) + byte, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    StripLoop<MainputItem> loop;
    loadRow(loop.strip);
    QCOMPARE(shown(&loop.strip, control, property.constData()), expected);
    QVERIFY(loop.messages.isEmpty());
}

void TestMainputItem::handledOps_data()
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
    const QByteArray delay("\x78\x00", 2);
    QTest::newRow("7 bass") << 26 << on << own(7) << "toolButton_bass" << style << QVariant(GreenOn);
    QTest::newRow("10 mute") << 1 << on << own(10) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("19 PEQ") << 106 << on << own(19) << "toolButton_peq" << style << QVariant(GreenOn);
    QTest::newRow("24 compressor") << 22 << on << own(24) << "toolButton_comp" << style << QVariant(GreenOn);
    QTest::newRow("32 phase") << 6 << QByteArray("\x01", 1) << own(32) << "toolButton_phaser" << text
                              << QVariant("90°");
    QTest::newRow("41 volume") << 0 << QByteArray("\x87", 1) << own(41) << "lineEdit_vol" << text
                               << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << QByteArray("\x87", 1) << own(41) << "horizontalSlider_Vol" << value
                              << QVariant(135);
    QTest::newRow("42 balance") << 8 << QByteArray("\x64", 1) << own(42) << "label_Balance" << text
                                << QVariant("平衡：L = R ");
    QTest::newRow("43 value 0: left") << 9 << delay << own(43, 0) << "lineEdit_DelayL" << text
                                      << QVariant("左延时:2.50ms");
    QTest::newRow("43 value 1: right") << 11 << delay << own(43, 1) << "lineEdit_DelayR" << text
                                       << QVariant("右延时:2.50ms");
    QTest::newRow("43 value 7: right") << 11 << delay << own(43, 7) << "horizontalSlider_Delay_2" << value
                                       << QVariant(120);

    // Ignored: the strip keeps what it showed after loading zeros.
    QTest::newRow("43 value 0 leaves the right delay") << 11 << delay << own(43, 0) << "lineEdit_DelayR" << text
                                                       << QVariant("右延时:0.00ms");
    QTest::newRow("43 value 1 leaves the left delay") << 9 << delay << own(43, 1) << "lineEdit_DelayL" << text
                                                      << QVariant("左延时:0.00ms");
    QTest::newRow("51 link copy") << 1 << on << own(51) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("52 copy done") << 1 << on << own(52) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("39 routing") << 1 << on << own(39) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("33 pan") << 8 << QByteArray("\x64", 1) << own(33) << "label_Balance" << text
                            << QVariant("平衡：L 100%");
    QTest::newRow("28 high cut") << 105 << on << own(28) << "toolButton_LHM" << style << QVariant(Off);
    QTest::newRow("37 send, destination out of range") << 1 << on << message(37, kType, kIndex, -1, 5, 200)
                                                       << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("AUX6 arriving at the main output") << 1 << on << message(10, 5, 5) << "toolButton_mute"
                                                      << style << QVariant(Off);
}

void TestMainputItem::handledOps()
{
    QFETCH(int, byte);
    QFETCH(QByteArray, bytes);
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    MainputItem strip;
    loadRow(strip);
    for (int row : {16, kRow})
        std::memcpy(rowBytes(row) + byte, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property.constData()), expected);
}

void TestMainputItem::maxVolumeClamp_data()
{
    QTest::addColumn<bool>("typed");      // Return in the volume edit, else the fader
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("request");     // fader position, or the dB typed
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("fader");
    QTest::addColumn<QString>("edit");

    // Loaded at 190 ("0dB"). A request above the maximum moves the fader
    // and the edit back at once, with or without the loop-back.
    QTest::newRow("drag 240, back") << false << true << 200 << 240 << 200 << 200 << "+2.0dB";
    QTest::newRow("drag 240, no loop-back") << false << false << 200 << 240 << 200 << 200 << "+2.0dB";
    QTest::newRow("drag under the maximum, no loop-back") << false << false << 200 << 150 << 150 << 150 << "0dB";
    QTest::newRow("drag, maximum 255 from a dump") << false << true << 255 << 250 << 250 << 250 << "+10.0dB";
    QTest::newRow("type 10 dB, back") << true << true << 200 << 10 << 200 << 200 << "+2.0dB";
    QTest::newRow("type 10 dB, no loop-back") << true << false << 200 << 10 << 200 << 200 << "+2.0dB";
    QTest::newRow("type -10 dB, no loop-back") << true << false << 200 << -10 << 135 << 190 << "-10.0dB";
}

void TestMainputItem::maxVolumeClamp()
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
    StripLoop<MainputItem> loop;
    MainputItem bare;
    MainputItem &strip = loopBack ? loop.strip : bare;
    QSignalSpy changes(&strip, &MainputItem::sigDataChange);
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

void TestMainputItem::volumeEditReturn_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shown");

    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << true << "-10.0dB";
    QTest::newRow("-∞ stores 0") << 190 << "-∞" << 0 << true << "-∞";
    QTest::newRow("- ∞ stores 0") << 135 << "- ∞" << 0 << true << "-∞";
    QTest::newRow("no number keeps the level") << 150 << "abc" << 150 << false << "-7.0dB";
    QTest::newRow("two points keep the level") << 100 << "1.2.3" << 100 << false << "-24.0dB";
}

void TestMainputItem::volumeEditReturn()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, sent);
    QFETCH(QString, shown);

    AllData::AllChData[kRow].level = static_cast<quint8>(level);
    StripLoop<MainputItem> loop;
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

void TestMainputItem::volumeEditPressAndFocusOut()
{
    AllData::AllChData[kRow].level = 0;
    StripLoop<MainputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_vol");
    QCOMPARE(edit->text(), QStringLiteral("-120.0dB"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-120.0"));
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("5"));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-∞"));
    QCOMPARE(int(AllData::AllChData[kRow].level), 0);
    QVERIFY(loop.messages.isEmpty());
}

void TestMainputItem::delayEditReturn_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");

    QTest::newRow("right 2.5") << "lineEdit_DelayR" << "horizontalSlider_Delay_2" << "2.5" << 11
                               << QByteArray("\x78\x00", 2) << 1 << 120 << "右延时:2.50ms";
    QTest::newRow("left 2.5") << "lineEdit_DelayL" << "horizontalSlider_Delay" << "2.5" << 9
                              << QByteArray("\x78\x00", 2) << 0 << 120 << "左延时:2.50ms";
    QTest::newRow("left 150 is bounded") << "lineEdit_DelayL" << "horizontalSlider_Delay" << "150" << 9
                                         << QByteArray("\xC0\x12", 2) << 0 << 4800 << "左延时:100.00ms";
    QTest::newRow("right -3 is bounded") << "lineEdit_DelayR" << "horizontalSlider_Delay_2" << "-3" << 11
                                         << QByteArray("\x00\x00", 2) << 1 << 0 << "右延时:0.00ms";
    QTest::newRow("right, no number stores 0") << "lineEdit_DelayR" << "horizontalSlider_Delay_2" << "x" << 11
                                               << QByteArray("\x00\x00", 2) << 1 << 0 << "右延时:0.00ms";
}

void TestMainputItem::delayEditReturn()
{
    QFETCH(QString, edit);
    QFETCH(QString, slider);
    QFETCH(QString, typed);
    QFETCH(int, byte);
    QFETCH(QByteArray, bytes);
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(QString, shown);

    AllData::AllChData[kRow].delayLeft = 2400;
    AllData::AllChData[kRow].delayRight = 2400;
    StripLoop<MainputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    QByteArray expected = recordBytes(kRow);
    expected.replace(byte, bytes.size(), bytes);
    auto *e = child<QLineEdit>(&loop.strip, edit);
    QVERIFY(typeReturn(e, typed));

    QCOMPARE(recordBytes(kRow), expected);
    QCOMPARE(loop.messages.size(), 1);
    QCOMPARE(int(loop.messages.first().op), 43);
    QCOMPARE(int(loop.messages.first().type), kType);
    QCOMPARE(int(loop.messages.first().index), kIndex);
    QCOMPARE(int(loop.messages.first().value), value);
    QVERIFY(!e->hasFocus());
    QCOMPARE(e->text(), shown);
    auto *s = child<CS_Slider>(&loop.strip, slider);
    QCOMPARE(s->value(), position);
    const int step = position >= 480 ? 48 : 1;
    QCOMPARE(s->singleStep(), step);
    QCOMPARE(s->pageStep(), step);
}

void TestMainputItem::delayEditPressAndLeave_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("shownAtLoad");
    QTest::newRow("left") << "lineEdit_DelayL" << "左延时:2.50ms";
    QTest::newRow("right") << "lineEdit_DelayR" << "右延时:2.50ms";
}

void TestMainputItem::delayEditPressAndLeave()
{
    QFETCH(QString, edit);
    QFETCH(QString, shownAtLoad);

    AllData::AllChData[kRow].delayLeft = 120;
    AllData::AllChData[kRow].delayRight = 120;
    StripLoop<MainputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *e = child<QLineEdit>(&loop.strip, edit);
    QCOMPARE(e->text(), shownAtLoad);
    QTest::mouseClick(e, Qt::LeftButton);
    QCOMPARE(e->text(), QStringLiteral("2.50"));
    QTRY_VERIFY(e->hasFocus());
    e->setText(QStringLiteral("9"));
    e->clearFocus();
    // Until the next refresh of that delay the edit reads "延时:".
    QCOMPARE(e->text(), QStringLiteral("延时:2.50ms"));
    QVERIFY(loop.messages.isEmpty());
}

void TestMainputItem::phaseFromNinetyDegrees()
{
    AllData::AllChData[kRow].phase = 1;
    StripLoop<MainputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    auto *phase = child<QToolButton>(&loop.strip, "toolButton_phaser");
    QCOMPARE(phase->text(), QStringLiteral("90°"));
    const int expected[] = {0, 2};
    const char *texts[] = {"0°", "180°"};
    for (int i = 0; i < 2; ++i) {
        AnsweredBox box;
        answerNextBox(QMessageBox::Yes, &box);
        phase->click();
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("是否要切换相位？"));
        QCOMPARE(box.title, QString());
        QCOMPARE(box.parent, phase);
        QCOMPARE(int(AllData::AllChData[kRow].phase), expected[i]);
        QCOMPARE(phase->text(), QString::fromUtf8(texts[i]));
        QCOMPARE(phase->styleSheet(), expected[i] ? YellowOn : Off);
    }
    QCOMPARE(loop.messages.size(), 2);
    for (const MessageCtl &msg : loop.messages) {
        QCOMPARE(int(msg.op), 32);
        QCOMPARE(int(msg.type), kType);
        QCOMPARE(int(msg.index), kIndex);
        QCOMPARE(int(msg.value), -1);
    }
}

void TestMainputItem::phaseDeclined()
{
    AllData::AllChData[kRow].phase = 2;
    StripLoop<MainputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    auto *phase = child<QToolButton>(&loop.strip, "toolButton_phaser");
    AnsweredBox box;
    answerNextBox(QMessageBox::No, &box);
    phase->click();
    QVERIFY(box.shown);
    QCOMPARE(int(AllData::AllChData[kRow].phase), 2);
    QCOMPARE(phase->text(), QStringLiteral("180°"));
    QVERIFY(loop.messages.isEmpty());
}

void TestMainputItem::balanceShowsOnLoopBack()
{
    MainputItem strip;
    QSignalSpy changes(&strip, &MainputItem::sigDataChange);
    AllData::AllChData[kRow].balance = 100;
    loadRow(strip);
    drag(&strip, "horizontalSlider_Balance", 30);
    QCOMPARE(int(AllData::AllChData[kRow].balance), 30);
    QCOMPARE(shown(&strip, "label_Balance", "text").toString(), QStringLiteral("平衡：L = R "));
    QCOMPARE(changes.count(), 1);
    strip.handleMessage(changes.first().first().value<MessageCtl>());
    QCOMPARE(shown(&strip, "label_Balance", "text").toString(), QStringLiteral("平衡：L 70%"));
    QCOMPARE(child<CS_Slider>(&strip, "horizontalSlider_Balance")->stopValue, 100);
}

void TestMainputItem::hiddenParts()
{
    StripLoop<MainputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    QVERIFY(child<QWidget>(&loop.strip, "toolButton_bass")->isHidden());
    QVERIFY(!child<QWidget>(&loop.strip, "widget_Level_L")->isHidden());
    QVERIFY(!child<QWidget>(&loop.strip, "widget_Level_R")->isHidden());
    AllData::AllChData[kRow].bassOn = 1;
    loop.strip.handleMessage(own(7));
    QVERIFY(child<QWidget>(&loop.strip, "toolButton_bass")->isHidden());
    QCOMPARE(shown(&loop.strip, "toolButton_bass", "styleSheet").toString(), GreenOn);
}

void TestMainputItem::levelBarsBothFed()
{
    MainputItem strip;
    strip.resize(120, 580);
    strip.show();
    auto *left = child<DLevelBar>(&strip, "widget_Level_L");
    auto *right = child<DLevelBar>(&strip, "widget_Level_R");
    QTRY_VERIFY(left->height() > 100 && right->height() > 100);
    AllData::LevelData[kRow] = {11, 0};
    strip.updateLevel();
    QVERIFY(!topSegmentLit(left));
    loadRow(strip);
    strip.updateLevel();
    QVERIFY(topSegmentLit(left));
    QVERIFY(!topSegmentLit(right));
    AllData::LevelData[kRow] = {0, 11};
    strip.updateLevel();
    QVERIFY(!topSegmentLit(left));
    QVERIFY(topSegmentLit(right));
}

void TestMainputItem::nothingActsBeforeLoad()
{
    StripLoop<MainputItem> loop;
    QVERIFY(activate(&loop.strip));
    for (const char *name : {"lineEdit_vol", "lineEdit_DelayL", "lineEdit_DelayR"}) {
        auto *edit = child<QLineEdit>(&loop.strip, QLatin1String(name));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(typeReturn(edit, QStringLiteral("7")));
        edit->clearFocus();
        QCOMPARE(edit->text(), QStringLiteral("7"));
    }
    for (const char *slider : {"horizontalSlider_Vol", "horizontalSlider_Balance", "horizontalSlider_Delay",
                               "horizontalSlider_Delay_2"})
        drag(&loop.strip, slider, 150);
    for (const char *button : {"toolButton_mute", "toolButton_phaser", "toolButton_comp"})
        child<QToolButton>(&loop.strip, QLatin1String(button))->click();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(loop.messages.isEmpty());
    for (int row = 0; row < AllData::TableRows; ++row)
        QCOMPARE(recordBytes(row), QByteArray(sizeof(ChannelData), '\0'));
}

QTEST_MAIN(TestMainputItem)
#include "tst_mainputitem.moc"
