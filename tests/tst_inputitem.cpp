#include "SHOW/strips/inputitem.h"
#include "SHOW/strips/stripdisplay.h"
#include "support/images.h"
#include "support/messageboxanswer.h"
#include "support/striploop.h"
#include "support/stripstyles.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

// The strip under test shows input CH3 on screen: type 1, index 2, row 2.
namespace {
constexpr int kType = 1;
constexpr int kIndex = 2;
constexpr int kRow = 2;

// The shared style sheets, as the strips must set them.
const QString &kRedOn = StripStyle::RedOn;
const QString &kYellowOn = StripStyle::YellowOn;
const QString &kRouteOn = StripStyle::RouteOn;
const QString &kRouteOff = StripStyle::RouteOff;
const QString &kRedChunk = StripStyle::RedChunk;
const QString &kGreenChunk = StripStyle::GreenChunk;
const QString &kGreenOn = StripStyle::GreenOn;
const QString &kOff = StripStyle::Off;

using StripStyle::rowBytes;

void clearTables()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair();
}

MessageCtl message(int op, int type = kType, int index = kIndex, int dstType = 0, int dstIndex = 0)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = static_cast<quint8>(type);
    msg.index = static_cast<quint8>(index);
    msg.dstType = static_cast<quint8>(dstType);
    msg.dstIndex = static_cast<quint8>(dstIndex);
    return msg;
}

template <typename T>
T *child(QWidget *strip, const char *name)
{
    T *w = strip->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

QVariant shown(QWidget *strip, const QString &name, const QByteArray &property)
{
    QWidget *w = strip->findChild<QWidget *>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w->property(property.constData());
}

void loadRow(InputItem &strip)
{
    strip.loadChannel(kType, kIndex, AllData::AllChData[kRow]);
}

using StripStyle::activate;

// Counts the mouse releases that reach a widget.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};
}

class TestInputItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void styleConstants();
    void controlWritesTableAndSends_data();
    void controlWritesTableAndSends();
    void userChangeShowsOnlyAfterLoopBack();
    void windowButtons_data();
    void windowButtons();
    void loadShowsTexts_data();
    void loadShowsTexts();
    void handledOps_data();
    void handledOps();
    void copyOpsReloadEverything();
    void phaseConfirmedTwice();
    void phaseDeclined();
    void phantomOffAsksNothing();
    void phantomOnAsks_data();
    void phantomOnAsks();
    void volumeEditPressAndFocusOut();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void sendAreaClick_data();
    void sendAreaClick();
    void nothingActsBeforeLoad();
    void levelBarFollowsLevelData();
};

void TestInputItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestInputItem::init()
{
    clearTables();
}

void TestInputItem::styleConstants()
{
    QCOMPARE(QLatin1String(StripDisplay::RedOnStyle), kRedOn);
    QCOMPARE(QLatin1String(StripDisplay::YellowOnStyle), kYellowOn);
    QCOMPARE(QLatin1String(StripDisplay::RouteOnStyle), kRouteOn);
    QCOMPARE(QLatin1String(StripDisplay::RouteOffStyle), kRouteOff);
    QCOMPARE(QLatin1String(StripDisplay::RedChunkStyle), kRedChunk);
    QCOMPARE(QLatin1String(StripDisplay::GreenChunkStyle), kGreenChunk);
}

void TestInputItem::controlWritesTableAndSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("moveTo");    // slider position, or -1 for a click
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");

    QTest::newRow("fader") << "horizontalSlider_Vol" << 135 << 0 << 190 << 135 << 41 << -1 << 0 << 0;
    QTest::newRow("gain") << "horizontalSlider_GAIN" << 40 << 3 << 0 << 40 << 12 << -1 << 0 << 0;
    QTest::newRow("MF") << "horizontalSlider_MF" << 3 << 4 << 0 << 3 << 40 << -1 << 0 << 0;
    QTest::newRow("pan") << "horizontalSlider_Pan" << 150 << 59 << 100 << 150 << 33 << -1 << 0 << 0;
    QTest::newRow("mute on") << "toolButton_mute" << -1 << 1 << 0 << 127 << 10 << -1 << 0 << 0;
    QTest::newRow("mute off") << "toolButton_mute" << -1 << 1 << 127 << 0 << 10 << -1 << 0 << 0;
    QTest::newRow("mute from 1") << "toolButton_mute" << -1 << 1 << 1 << 0 << 10 << -1 << 0 << 0;
    QTest::newRow("48V off, no question") << "toolButton_48V" << -1 << 5 << 127 << 0 << 34 << -1 << 0 << 0;
    QTest::newRow("ToL on") << "toolButton_ToL" << -1 << 57 << 0 << 127 << 39 << -1 << 10 << 0;
    QTest::newRow("ToR off") << "toolButton_ToR" << -1 << 58 << 127 << 0 << 39 << -1 << 10 << 0;
}

void TestInputItem::controlWritesTableAndSends()
{
    QFETCH(QString, control);
    QFETCH(int, moveTo);
    QFETCH(int, byte);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);

    rowBytes(kRow)[byte] = static_cast<quint8>(before);
    StripLoop<InputItem> loop;
    loadRow(loop.strip);
    quint8 expected[sizeof(ChannelData)];
    std::memcpy(expected, rowBytes(kRow), sizeof expected);
    expected[byte] = static_cast<quint8>(after);

    if (moveTo >= 0)
        emit child<CS_Slider>(&loop.strip, qPrintable(control))->sliderMoved(moveTo);
    else
        child<QToolButton>(&loop.strip, qPrintable(control))->click();

    QCOMPARE(int(rowBytes(kRow)[byte]), after);
    QVERIFY(std::memcmp(expected, rowBytes(kRow), sizeof expected) == 0);
    QCOMPARE(loop.messages.size(), 1);
    const MessageCtl &msg = loop.messages.first();
    QCOMPARE(int(msg.op), op);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), value);
    QCOMPARE(int(msg.dstType), dstType);
    QCOMPARE(int(msg.dstIndex), dstIndex);
    QVERIFY(msg.list.isEmpty());
    // No other row was touched.
    for (int row = 0; row < AllData::TableRows; ++row) {
        if (row == kRow)
            continue;
        for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
            QCOMPARE(int(rowBytes(row)[i]), 0);
    }
}

void TestInputItem::userChangeShowsOnlyAfterLoopBack()
{
    // Without the loop-back the strip writes and reports, but its display
    // stays as it was.
    InputItem strip;
    loadRow(strip);
    QSignalSpy changes(&strip, &InputItem::sigDataChange);
    child<QToolButton>(&strip, "toolButton_mute")->click();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(int(AllData::AllChData[kRow].mute), 127);
    QCOMPARE(shown(&strip, "toolButton_mute", "styleSheet").toString(), kOff);
    strip.handleMessage(changes.first().first().value<MessageCtl>());
    QCOMPARE(shown(&strip, "toolButton_mute", "styleSheet").toString(), kRedOn);

    emit child<CS_Slider>(&strip, "horizontalSlider_Pan")->sliderMoved(0);
    QCOMPARE(shown(&strip, "label_PAN", "text").toString(), QStringLiteral("声像:L 100%"));
    QCOMPARE(int(AllData::AllChData[kRow].pan), 0);
}

void TestInputItem::windowButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("gate") << "toolButton_gate" << QByteArray(SIGNAL(sigGateWind(MessageCtl)));
    QTest::newRow("compressor") << "toolButton_comp" << QByteArray(SIGNAL(sigCompWind(MessageCtl)));
    QTest::newRow("PEQ") << "toolButton_peq" << QByteArray(SIGNAL(sigPeqWind(MessageCtl)));
    QTest::newRow("cut filters") << "toolButton_LHM" << QByteArray(SIGNAL(sigLHPassWind(MessageCtl)));
    QTest::newRow("copy") << "toolButton_Copy" << QByteArray(SIGNAL(sigCopyWind(MessageCtl)));
    QTest::newRow("dynamic bass") << "toolButton_bass" << QByteArray(SIGNAL(sigDynamicBassWind(MessageCtl)));
}

void TestInputItem::windowButtons()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    StripLoop<InputItem> loop;
    loadRow(loop.strip);
    QSignalSpy opened(&loop.strip, signal.constData());
    child<QToolButton>(&loop.strip, qPrintable(button))->click();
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

void TestInputItem::loadShowsTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray text("text");
    const QByteArray style("styleSheet");
    QTest::newRow("title of index 0") << 0 << 0 << 0 << "label_name" << text << QVariant("通道3");
    QTest::newRow("title of index 5") << 5 << 0 << 0 << "label_name" << text << QVariant("通道8");
    QTest::newRow("gain 0") << 2 << 3 << 0 << "label_GAIN" << text << QVariant("增益:-3.00dB");
    QTest::newRow("gain 3") << 2 << 3 << 3 << "label_GAIN" << text << QVariant("增益:0.00dB");
    QTest::newRow("gain 4") << 2 << 3 << 4 << "label_GAIN" << text << QVariant("增益:+1.00dB");
    QTest::newRow("gain 63") << 2 << 3 << 63 << "label_GAIN" << text << QVariant("增益:+44.30dB");
    QTest::newRow("gain slider") << 2 << 3 << 63 << "horizontalSlider_GAIN" << QByteArray("value") << QVariant(63);
    QTest::newRow("MF 0") << 2 << 4 << 0 << "label_MF" << text << QVariant("反馈:OFF");
    QTest::newRow("MF 5") << 2 << 4 << 5 << "label_MF" << text << QVariant("反馈:FB5");
    QTest::newRow("pan 0") << 2 << 59 << 0 << "label_PAN" << text << QVariant("声像:L 100%");
    QTest::newRow("pan 100") << 2 << 59 << 100 << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("pan 170") << 2 << 59 << 170 << "label_PAN" << text << QVariant("声像:R 70%");
    QTest::newRow("phase 0") << 2 << 6 << 0 << "toolButton_phaser" << text << QVariant(" 0°");
    QTest::newRow("phase 2") << 2 << 6 << 2 << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("phase 2 style") << 2 << 6 << 2 << "toolButton_phaser" << style << QVariant(kYellowOn);
    QTest::newRow("phase 1 is on too") << 2 << 6 << 1 << "toolButton_phaser" << style << QVariant(kYellowOn);
    QTest::newRow("phase 0 style") << 2 << 6 << 0 << "toolButton_phaser" << style << QVariant(kOff);
    QTest::newRow("volume 0") << 2 << 0 << 0 << "lineEdit" << text << QVariant("-120.0dB");
    QTest::newRow("volume 190") << 2 << 0 << 190 << "lineEdit" << text << QVariant("0dB");
    QTest::newRow("volume 135") << 2 << 0 << 135 << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("volume 250") << 2 << 0 << 250 << "lineEdit" << text << QVariant("+10.0dB");
    QTest::newRow("fader") << 2 << 0 << 135 << "horizontalSlider_Vol" << QByteArray("value") << QVariant(135);
    QTest::newRow("mute 127") << 2 << 1 << 127 << "toolButton_mute" << style << QVariant(kRedOn);
    QTest::newRow("mute 1 is off") << 2 << 1 << 1 << "toolButton_mute" << style << QVariant(kOff);
    QTest::newRow("48V 127") << 2 << 5 << 127 << "toolButton_48V" << style << QVariant(kRedOn);
    QTest::newRow("48V 1 is off") << 2 << 5 << 1 << "toolButton_48V" << style << QVariant(kOff);
    QTest::newRow("gate on") << 2 << 17 << 1 << "toolButton_gate" << style << QVariant(kGreenOn);
    QTest::newRow("gate off") << 2 << 17 << 0 << "toolButton_gate" << style << QVariant(kOff);
    QTest::newRow("compressor on") << 2 << 22 << 127 << "toolButton_comp" << style << QVariant(kGreenOn);
    QTest::newRow("PEQ on") << 2 << 106 << 1 << "toolButton_peq" << style << QVariant(kGreenOn);
    QTest::newRow("low cut on") << 2 << 97 << 1 << "toolButton_LHM" << style << QVariant(kGreenOn);
    QTest::newRow("high cut on") << 2 << 105 << 2 << "toolButton_LHM" << style << QVariant(kGreenOn);
    QTest::newRow("cut filters off") << 2 << 97 << 0 << "toolButton_LHM" << style << QVariant(kOff);
    QTest::newRow("bass on") << 2 << 26 << 1 << "toolButton_bass" << style << QVariant(kGreenOn);
    QTest::newRow("bass hidden") << 2 << 26 << 1 << "toolButton_bass" << QByteArray("visible") << QVariant(false);
    QTest::newRow("ToL on") << 2 << 57 << 127 << "toolButton_ToL" << style << QVariant(kRouteOn);
    QTest::newRow("ToL off") << 2 << 57 << 0 << "toolButton_ToL" << style << QVariant(kRouteOff);
    QTest::newRow("ToR on") << 2 << 58 << 1 << "toolButton_ToR" << style << QVariant(kRouteOn);
    QTest::newRow("F1 from byte 29") << 2 << 29 << 201 << "progressBar_F1" << QByteArray("value") << QVariant(201);
    QTest::newRow("F2 from byte 30") << 2 << 30 << 202 << "progressBar_F2" << QByteArray("value") << QVariant(202);
    QTest::newRow("A1 from byte 33") << 2 << 33 << 133 << "progressBar_A1" << QByteArray("value") << QVariant(133);
    QTest::newRow("A6 from byte 38") << 2 << 38 << 138 << "progressBar_A6" << QByteArray("value") << QVariant(138);
    QTest::newRow("A1 pre: red") << 2 << 45 << 127 << "progressBar_A1" << style << QVariant(kRedChunk);
    QTest::newRow("A6 post: green") << 2 << 50 << 0 << "progressBar_A6" << style << QVariant(kGreenChunk);
    QTest::newRow("A6 pre: red") << 2 << 50 << 127 << "progressBar_A6" << style << QVariant(kRedChunk);
    QTest::newRow("OTG from byte 60") << 2 << 60 << 160 << "progressBar_OTG" << QByteArray("value") << QVariant(160);
}

void TestInputItem::loadShowsTexts()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    rowBytes(index)[byte] = static_cast<quint8>(value);
    InputItem strip;
    strip.show();
    strip.loadChannel(kType, static_cast<quint8>(index), AllData::AllChData[index]);
    QCOMPARE(shown(&strip, control, property), expected);
}

void TestInputItem::handledOps_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray text("text");
    const QByteArray style("styleSheet");
    const QByteArray value("value");
    QTest::newRow("7 bass") << 26 << 1 << message(7) << "toolButton_bass" << style << QVariant(kGreenOn);
    QTest::newRow("10 mute") << 1 << 127 << message(10) << "toolButton_mute" << style << QVariant(kRedOn);
    QTest::newRow("12 gain") << 3 << 63 << message(12) << "label_GAIN" << text << QVariant("增益:+44.30dB");
    QTest::newRow("14 OTG") << 60 << 99 << message(14, kType, kIndex, 15, 0) << "progressBar_OTG" << value
                            << QVariant(99);
    QTest::newRow("19 PEQ") << 106 << 1 << message(19) << "toolButton_peq" << style << QVariant(kGreenOn);
    QTest::newRow("22 gate") << 17 << 1 << message(22) << "toolButton_gate" << style << QVariant(kGreenOn);
    QTest::newRow("24 compressor") << 22 << 1 << message(24) << "toolButton_comp" << style << QVariant(kGreenOn);
    QTest::newRow("27 low cut") << 97 << 1 << message(27) << "toolButton_LHM" << style << QVariant(kGreenOn);
    QTest::newRow("28 high cut") << 105 << 1 << message(28) << "toolButton_LHM" << style << QVariant(kGreenOn);
    QTest::newRow("32 phase") << 6 << 2 << message(32) << "toolButton_phaser" << text << QVariant(" 180°");
    QTest::newRow("33 pan") << 59 << 100 << message(33) << "label_PAN" << text << QVariant("声像:L = R ");
    QTest::newRow("34 48V") << 5 << 127 << message(34) << "toolButton_48V" << style << QVariant(kRedOn);
    QTest::newRow("36 A4 red") << 48 << 127 << message(36, kType, kIndex, 5, 3) << "progressBar_A4" << style
                               << QVariant(kRedChunk);
    QTest::newRow("37 A3 from byte 35") << 35 << 77 << message(37, kType, kIndex, 5, 2) << "progressBar_A3"
                                        << value << QVariant(77);
    QTest::newRow("38 F2 from byte 30") << 30 << 88 << message(38, kType, kIndex, 4, 1) << "progressBar_F2"
                                        << value << QVariant(88);
    QTest::newRow("39 ToL") << 57 << 127 << message(39, kType, kIndex, 10, 0) << "toolButton_ToL" << style
                            << QVariant(kRouteOn);
    QTest::newRow("39 ToR") << 58 << 127 << message(39, kType, kIndex, 10, 0) << "toolButton_ToR" << style
                            << QVariant(kRouteOn);
    QTest::newRow("40 MF") << 4 << 2 << message(40) << "label_MF" << text << QVariant("反馈:FB2");
    QTest::newRow("41 volume") << 0 << 135 << message(41) << "lineEdit" << text << QVariant("-10.0dB");
    QTest::newRow("41 fader") << 0 << 135 << message(41) << "horizontalSlider_Vol" << value << QVariant(135);

    // Ignored: the strip keeps what it showed after loading zeros.
    QTest::newRow("unknown op 4") << 1 << 127 << message(4) << "toolButton_mute" << style << QVariant(kOff);
    QTest::newRow("other channel") << 1 << 127 << message(10, kType, 3) << "toolButton_mute" << style
                                   << QVariant(kOff);
    QTest::newRow("other type") << 1 << 127 << message(10, 5, kIndex) << "toolButton_mute" << style
                                << QVariant(kOff);
    QTest::newRow("14 to an aux output") << 60 << 99 << message(14, kType, kIndex, 5, 0) << "progressBar_OTG"
                                         << value << QVariant(0);
    QTest::newRow("14 to OTG 1") << 60 << 99 << message(14, kType, kIndex, 15, 1) << "progressBar_OTG" << value
                                 << QVariant(0);
    QTest::newRow("37 to aux 6") << 39 << 77 << message(37, kType, kIndex, 5, 6) << "progressBar_A6" << value
                                 << QVariant(0);
    QTest::newRow("37 to aux 11 leaves OTG") << 44 << 77 << message(37, kType, kIndex, 5, 11) << "progressBar_OTG"
                                             << value << QVariant(0);
    QTest::newRow("37 to aux 255") << 33 << 77 << message(37, kType, kIndex, 5, 255) << "progressBar_A1" << value
                                   << QVariant(0);
    QTest::newRow("38 to FX 2 leaves A1") << 31 << 66 << message(38, kType, kIndex, 4, 2) << "progressBar_A1"
                                          << value << QVariant(0);
    QTest::newRow("36 to aux 6") << 51 << 127 << message(36, kType, kIndex, 5, 6) << "progressBar_A6" << style
                                 << QVariant(kGreenChunk);
}

void TestInputItem::handledOps()
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    InputItem strip;
    loadRow(strip);
    rowBytes(kRow)[byte] = static_cast<quint8>(value);
    rowBytes(kRow + 1)[byte] = static_cast<quint8>(value);
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property), expected);
}

void TestInputItem::copyOpsReloadEverything()
{
    for (int op : {51, 52}) {
        clearTables();
        InputItem strip;
        loadRow(strip);
        ChannelData &r = AllData::AllChData[kRow];
        r.level = 135;
        r.mute = 127;
        r.gain = 63;
        r.pan = 100;
        r.auxSend[2] = 77;
        r.toMainRight = 127;
        r.bassOn = 1;
        strip.handleMessage(message(op));
        QCOMPARE(shown(&strip, "lineEdit", "text").toString(), QStringLiteral("-10.0dB"));
        QCOMPARE(shown(&strip, "toolButton_mute", "styleSheet").toString(), kRedOn);
        QCOMPARE(shown(&strip, "label_GAIN", "text").toString(), QStringLiteral("增益:+44.30dB"));
        QCOMPARE(shown(&strip, "label_PAN", "text").toString(), QStringLiteral("声像:L = R "));
        QCOMPARE(shown(&strip, "progressBar_A3", "value").toInt(), 77);
        QCOMPARE(shown(&strip, "toolButton_ToR", "styleSheet").toString(), kRouteOn);
        QCOMPARE(shown(&strip, "toolButton_bass", "styleSheet").toString(), kGreenOn);
    }
}

void TestInputItem::phaseConfirmedTwice()
{
    StripLoop<InputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    auto *phase = child<QToolButton>(&loop.strip, "toolButton_phaser");

    AnsweredBox box;
    answerNextBox(QMessageBox::Yes, &box);
    phase->click();
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("是否要切换相位？"));
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.parent, phase);
    QCOMPARE(int(AllData::AllChData[kRow].phase), 2);
    QCOMPARE(phase->text(), QStringLiteral(" 180°"));
    QCOMPARE(phase->styleSheet(), kYellowOn);

    AnsweredBox second;
    answerNextBox(QMessageBox::Yes, &second);
    phase->click();
    QVERIFY(second.shown);
    QCOMPARE(int(AllData::AllChData[kRow].phase), 0);
    QCOMPARE(phase->text(), QStringLiteral(" 0°"));
    QCOMPARE(phase->styleSheet(), kOff);

    QCOMPARE(loop.messages.size(), 2);
    for (const MessageCtl &msg : loop.messages) {
        QCOMPARE(int(msg.op), 32);
        QCOMPARE(int(msg.type), kType);
        QCOMPARE(int(msg.index), kIndex);
        QCOMPARE(int(msg.value), -1);
    }
}

void TestInputItem::phaseDeclined()
{
    AllData::AllChData[kRow].phase = 2;
    StripLoop<InputItem> loop;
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

void TestInputItem::phantomOffAsksNothing()
{
    AllData::AllChData[kRow].phantom = 127;
    StripLoop<InputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    child<QToolButton>(&loop.strip, "toolButton_48V")->click();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(int(AllData::AllChData[kRow].phantom), 0);
    QCOMPARE(loop.messages.size(), 1);
    QCOMPARE(int(loop.messages.first().op), 34);
    QCOMPARE(shown(&loop.strip, "toolButton_48V", "styleSheet").toString(), kOff);
}

void TestInputItem::phantomOnAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("messages");
    QTest::newRow("Yes switches on") << int(QMessageBox::Yes) << 127 << 1;
    QTest::newRow("No leaves it off") << int(QMessageBox::No) << 0 << 0;
}

void TestInputItem::phantomOnAsks()
{
    QFETCH(int, answer);
    QFETCH(int, stored);
    QFETCH(int, messages);
    StripLoop<InputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    auto *button = child<QToolButton>(&loop.strip, "toolButton_48V");
    AnsweredBox box;
    answerNextBox(QMessageBox::StandardButton(answer), &box);
    button->click();
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("是否打开48V供电开关？"));
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.parent, button);
    QCOMPARE(int(AllData::AllChData[kRow].phantom), stored);
    QCOMPARE(loop.messages.size(), messages);
    if (messages)
        QCOMPARE(int(loop.messages.first().op), 34);
    QCOMPARE(button->styleSheet(), stored ? kRedOn : kOff);
}

void TestInputItem::volumeEditPressAndFocusOut()
{
    StripLoop<InputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit");
    QCOMPARE(edit->text(), QStringLiteral("-120.0dB"));

    // Every press shows the bare number of the stored level, also while typing.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-120.0"));
    edit->setText(QStringLiteral("-3"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-120.0"));

    // Leaving without Return discards the typing: "-∞" for position 0.
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("-3"));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-∞"));

    AllData::AllChData[kRow].level = 100;
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-24.0dB"));
    QVERIFY(loop.messages.isEmpty());
}

void TestInputItem::volumeEditReturn_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shown");

    QTest::newRow("-10dB") << 190 << "-10dB" << 135 << true << "-10.0dB";
    QTest::newRow("-10") << 190 << "-10" << 135 << true << "-10.0dB";
    QTest::newRow("+10 dB") << 190 << "+10 dB" << 250 << true << "+10.0dB";
    QTest::newRow("12 is bounded") << 190 << "12" << 250 << true << "+10.0dB";
    QTest::newRow("-120") << 190 << "-120" << 0 << true << "-∞";
    QTest::newRow("-∞ stores 0") << 190 << "-∞" << 0 << true << "-∞";
    QTest::newRow("- ∞ stores 0") << 135 << "- ∞" << 0 << true << "-∞";
    QTest::newRow("-∞ at 0 stays 0") << 0 << "-∞" << 0 << true << "-∞";
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << false << "-10.0dB";
    QTest::newRow("a dash keeps the level") << 0 << "-" << 0 << false << "-∞";
    QTest::newRow("empty keeps the level") << 100 << "" << 100 << false << "-24.0dB";
    QTest::newRow("two points keep the level") << 100 << "1.2.3" << 100 << false << "-24.0dB";
}

void TestInputItem::volumeEditReturn()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, sent);
    QFETCH(QString, shown);

    AllData::AllChData[kRow].level = static_cast<quint8>(level);
    StripLoop<InputItem> loop;
    QVERIFY(activate(&loop.strip));
    loadRow(loop.strip);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);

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

void TestInputItem::sendAreaClick_data()
{
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("click");

    QTest::newRow("in place") << "widget_send" << QPoint(0, 0) << true;
    QTest::newRow("5 right and below") << "widget_send" << QPoint(5, 5) << true;
    QTest::newRow("4 left and above") << "widget_send" << QPoint(-4, -4) << true;
    QTest::newRow("5 right, 4 above") << "widget_send" << QPoint(5, -4) << true;
    QTest::newRow("6 right") << "widget_send" << QPoint(6, 0) << false;
    QTest::newRow("6 below") << "widget_send" << QPoint(0, 6) << false;
    QTest::newRow("5 left") << "widget_send" << QPoint(-5, 0) << false;
    QTest::newRow("5 above") << "widget_send" << QPoint(0, -5) << false;
    QTest::newRow("volume edit in place") << "lineEdit" << QPoint(1, 1) << true;
    QTest::newRow("volume edit 6 away") << "lineEdit" << QPoint(6, 6) << false;
}

void TestInputItem::sendAreaClick()
{
    QFETCH(QString, watched);
    QFETCH(QPoint, offset);
    QFETCH(bool, click);

    StripLoop<InputItem> loop;
    loop.strip.show();
    loadRow(loop.strip);
    QSignalSpy opened(&loop.strip, &InputItem::sigSendWind);
    QWidget *target = loop.strip.findChild<QWidget *>(watched);
    ReleaseCounter counter;
    target->parentWidget()->installEventFilter(&counter);

    const QPoint local(20, 10);
    QCursor::setPos(target->mapToGlobal(local));
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QCursor::setPos(target->mapToGlobal(local + offset));
    QTest::mouseRelease(target, Qt::LeftButton, {}, local + offset);

    const bool sendArea = watched == QLatin1String("widget_send");
    QCOMPARE(opened.count(), click && sendArea ? 1 : 0);
    if (opened.count()) {
        const MessageCtl msg = opened.first().first().value<MessageCtl>();
        QCOMPARE(int(msg.type), kType);
        QCOMPARE(int(msg.index), kIndex);
        QCOMPARE(int(msg.value), -1);
    }
    // A release away from its press never reaches the child (nor its parent).
    if (!click)
        QCOMPARE(counter.releases, 0);
    else if (sendArea)
        QCOMPARE(counter.releases, 1);
    QVERIFY(loop.messages.isEmpty());
}

void TestInputItem::nothingActsBeforeLoad()
{
    StripLoop<InputItem> loop;
    QVERIFY(activate(&loop.strip));
    QSignalSpy opened(&loop.strip, &InputItem::sigSendWind);
    QSignalSpy gate(&loop.strip, &InputItem::sigGateWind);

    // The send area does not open the send window.
    auto *send = child<QWidget>(&loop.strip, "widget_send");
    QCursor::setPos(send->mapToGlobal(QPoint(20, 10)));
    QTest::mouseClick(send, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(opened.count(), 0);

    // The volume edit neither rewrites its text nor stores or sends on Return.
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit");
    edit->setText(QStringLiteral("-10"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-10"));

    // No other control writes or reports either.
    emit child<CS_Slider>(&loop.strip, "horizontalSlider_Vol")->sliderMoved(200);
    child<QToolButton>(&loop.strip, "toolButton_mute")->click();
    child<QToolButton>(&loop.strip, "toolButton_ToL")->click();
    child<QToolButton>(&loop.strip, "toolButton_gate")->click();
    child<QToolButton>(&loop.strip, "toolButton_phaser")->click();
    child<QToolButton>(&loop.strip, "toolButton_48V")->click();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(gate.count(), 0);
    QVERIFY(loop.messages.isEmpty());
    for (int row = 0; row < AllData::TableRows; ++row) {
        for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
            QCOMPARE(int(rowBytes(row)[i]), 0);
    }

    // A message for type 0, index 0 is no message for an unloaded strip.
    loop.strip.handleMessage(message(10, 0, 0));
    AllData::LevelData[0].left = 11;
    loop.strip.updateLevel();
}

void TestInputItem::levelBarFollowsLevelData()
{
    InputItem strip;
    strip.resize(130, 669);
    strip.show();
    auto *bar = child<DLevelBar>(&strip, "widget_Level");
    QTRY_VERIFY(bar->height() > 100);
    auto topLit = [bar] {
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(4, 2).alpha() == 255;
    };
    AllData::LevelData[kRow].left = 11;
    strip.updateLevel();
    QVERIFY(!topLit());
    loadRow(strip);
    strip.updateLevel();
    QVERIFY(topLit());
    AllData::LevelData[kRow].left = 0;
    AllData::LevelData[kRow].right = 11;
    strip.updateLevel();
    QVERIFY(!topLit());
}

QTEST_MAIN(TestInputItem)
#include "tst_inputitem.moc"
