#include "SHOW/console/homewindow.h"
#include "support/images.h"
#include "widgets/newvumeter1.h"
#include "widgets/newvumeter2.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Every strip of the page by object name.
const char *const kStrips[] = {
    "widget_1", "widget_2", "widget_3", "widget_4", "widget_5", "widget_6",
};

MessageCtl message(int op, quint8 type, quint8 index)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = type;
    msg.index = index;
    return msg;
}

void setAllLevels(quint8 level)
{
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row].level = level;
    for (DcaData &dca : AllData::AllDcaData)
        dca.level = level;
}

// What a meter paints itself, on black.
QImage paintedMeter(QWidget *meter)
{
    QImage image(meter->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    meter->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
}

class TestHomeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void meterBarIsHidden();
    void routesByTypeAndIndex_data();
    void routesByTypeAndIndex();
    void forwardsStripSignals_data();
    void forwardsStripSignals();
    void refreshAllLoadsEveryStrip();
    void refreshAllSetsMeterCaptionsAndRanges_data();
    void refreshAllSetsMeterCaptionsAndRanges();
    void refreshAllShowsLinks();
    void gettersRefuseOtherNumbers();

private:
    QWidget *strip(const char *name) const { return page->findChild<QWidget *>(QLatin1String(name)); }
    QSlider *fader(const char *name) const
    {
        return strip(name)->findChild<QSlider *>(QStringLiteral("horizontalSlider_Vol"));
    }

    std::unique_ptr<HomeWindow> page;
};

void TestHomeWindow::initTestCase()
{
    initImages();
    qRegisterMetaType<MessageCtl>("MessageCtl");
}

void TestHomeWindow::init()
{
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row] = ChannelData();
    for (DcaData &dca : AllData::AllDcaData)
        dca = DcaData();
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = AllData::NotLinked;
    for (int n = 0; n < AllData::ChannelRows; ++n)
        AllData::MaxVolume[n] = 250;
    page = std::make_unique<HomeWindow>();
    page->refreshAll();
}

void TestHomeWindow::cleanup()
{
    page.reset();
}

void TestHomeWindow::meterBarIsHidden()
{
    auto *bar = page->findChild<QWidget *>(QStringLiteral("widget"));
    QVERIFY(bar);
    page->show();
    QVERIFY(bar->isHidden());
    QVERIFY(!page->getLevel_1_Object(0)->isVisible());
    QCOMPARE(page->windowTitle(), QStringLiteral(" "));
}

void TestHomeWindow::routesByTypeAndIndex_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("receiver");   // empty: no strip

    QTest::newRow("CH1") << 1 << 0 << "widget_1";
    QTest::newRow("CH6") << 1 << 5 << "widget_6";
    QTest::newRow("CH index 6") << 1 << 6 << "";
    QTest::newRow("type 0") << 0 << 0 << "";
    QTest::newRow("type 3") << 3 << 0 << "";
    QTest::newRow("OTG") << 15 << 0 << "";
}

// Every table level is raised, then one fader message is routed: only the
// receiving strip re-reads its level.
void TestHomeWindow::routesByTypeAndIndex()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, receiver);

    setAllLevels(0);
    page->refreshAll();
    setAllLevels(123);
    page->onMessageHandle(message(41, static_cast<quint8>(type), static_cast<quint8>(index)));

    for (const char *name : kStrips)
        QCOMPARE(fader(name)->value(), receiver == QLatin1String(name) ? 123 : 0);
}

void TestHomeWindow::forwardsStripSignals_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QByteArray>("signal");

    const char *inputs[] = {"widget_1", "widget_2", "widget_3", "widget_4", "widget_5", "widget_6"};
    auto rows = [](const char *const *names, int count, std::initializer_list<const char *> signalNames) {
        for (int i = 0; i < count; ++i) {
            for (const char *signal : signalNames)
                QTest::newRow(QByteArray(names[i]).append(' ').append(signal).constData())
                    << QString::fromLatin1(names[i]) << QByteArray(signal);
        }
    };
    rows(inputs, 6, {"sigSendWind", "sigGateWind", "sigCompWind", "sigPeqWind", "sigLHPassWind",
                     "sigDynamicBassWind", "sigCopyWind", "sigDataChange"});
}

// A strip signal comes out of the page once, with the strip's message unchanged.
void TestHomeWindow::forwardsStripSignals()
{
    QFETCH(QString, strip);
    QFETCH(QByteArray, signal);

    const QByteArray signature = signal + "(MessageCtl)";
    const int pageIndex = page->metaObject()->indexOfSignal(signature.constData());
    QVERIFY(pageIndex >= 0);
    QSignalSpy spy(page.get(), page->metaObject()->method(pageIndex));

    QWidget *sender = this->strip(strip.toLatin1().constData());
    MessageCtl msg;
    msg.op = 41;
    msg.type = 2;
    msg.index = 1;
    msg.value = 5;
    msg.dstType = 15;
    msg.dstIndex = 3;
    QVERIFY(QMetaObject::invokeMethod(sender, signal.constData(), Qt::DirectConnection, Q_ARG(MessageCtl, msg)));

    QCOMPARE(spy.count(), 1);
    const MessageCtl out = spy.first().first().value<MessageCtl>();
    QCOMPARE(int(out.op), 41);
    QCOMPARE(int(out.type), 2);
    QCOMPARE(int(out.index), 1);
    QCOMPARE(int(out.value), 5);
    QCOMPARE(int(out.dstType), 15);
    QCOMPARE(int(out.dstIndex), 3);
    QVERIFY(out.list.isEmpty());
}

void TestHomeWindow::refreshAllLoadsEveryStrip()
{
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row].level = static_cast<quint8>(10 + row);
    for (int g = 0; g < AllData::DcaGroups; ++g)
        AllData::AllDcaData[g].level = static_cast<quint8>(100 + g);
    page->refreshAll();

    const int expected[] = {10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(fader(kStrips[i])->value(), expected[i]);

    // The input strips count from 3, the effect returns from 1.
    QCOMPARE(strip("widget_1")->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("通道3"));
    QCOMPARE(strip("widget_6")->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("通道8"));
}

void TestHomeWindow::refreshAllSetsMeterCaptionsAndRanges_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::newRow("CH1") << 0 << "1";
    QTest::newRow("CH2") << 1 << "2";
    QTest::newRow("CH3") << 2 << "3";
    QTest::newRow("CH4") << 3 << "4";
    QTest::newRow("CH5") << 4 << "5";
    QTest::newRow("CH6") << 5 << "6";
    QTest::newRow("line input") << 6 << "ST";
    QTest::newRow("sound card") << 7 << "C1";
    QTest::newRow("bluetooth") << 8 << "B1";
    QTest::newRow("FX1") << 9 << "1";
    QTest::newRow("FX2") << 10 << "2";
    QTest::newRow("AUX1") << 11 << "A1";
    QTest::newRow("AUX2") << 12 << "A2";
    QTest::newRow("AUX3") << 13 << "A3";
    QTest::newRow("AUX4") << 14 << "A4";
    QTest::newRow("AUX5") << 15 << "A5";
    QTest::newRow("AUX6") << 16 << "A6";
    QTest::newRow("main") << 17 << "M";
}

// A page meter paints like a fresh meter given the caption and the range 0 to 11.
void TestHomeWindow::refreshAllSetsMeterCaptionsAndRanges()
{
    QFETCH(int, number);
    QFETCH(QString, caption);

    const bool stereo = (number >= 6 && number <= 10) || number == 17;
    QImage shown;
    QImage expected;
    QImage untouched;
    if (stereo) {
        NewVumeter2 *meter = page->getLevel_2_Object(number);
        QVERIFY(meter);
        paintedMeter(meter);   // lets the hidden bar's layout settle first
        shown = paintedMeter(meter);
        NewVumeter2 reference;
        reference.resize(meter->size());
        untouched = paintedMeter(&reference);
        reference.setText(caption);
        reference.setMaxValue(11);
        reference.setMinValue(0);
        expected = paintedMeter(&reference);
    } else {
        NewVumeter1 *meter = page->getLevel_1_Object(number);
        QVERIFY(meter);
        paintedMeter(meter);   // lets the hidden bar's layout settle first
        shown = paintedMeter(meter);
        NewVumeter1 reference;
        reference.resize(meter->size());
        untouched = paintedMeter(&reference);
        reference.setText(caption);
        reference.setMaxValue(11);
        reference.setMinValue(0);
        expected = paintedMeter(&reference);
    }
    QVERIFY(expected != untouched);
    QCOMPARE(shown, expected);
}

void TestHomeWindow::refreshAllShowsLinks()
{
    AllData::LinkPartner[0] = 1;
    AllData::LinkPartner[1] = 0;
    page->refreshAll();

    const QString pair1 = QStringLiteral("通道3<联调>通道4");
    const QString pair2 = QStringLiteral("通道5<联调>通道6");
    const QString pair3 = QStringLiteral("通道7<联调>通道8");
    const QString expected[] = {pair1, pair1, pair2, pair2, pair3, pair3};
    for (int n = 1; n <= 6; ++n) {
        auto *button = page->findChild<QToolButton *>(QStringLiteral("toolButton_Link%1").arg(n));
        QCOMPARE(button->text(), expected[n - 1]);
    }

    QCOMPARE(page->getLinkFrameObj(0)->styleSheet(),
             QStringLiteral("#frame_Link_1{                        border:0px;                        "
                            "background-color: rgb(185, 107, 28);}"));
    QCOMPARE(page->getLinkFrameObj(1)->styleSheet(),
             QStringLiteral("#frame_Link_2{                        border:0px;                        "
                            "background-color: rgb(185, 107, 28, 0);}"));
    QCOMPARE(page->getLinkFrameObj(2)->objectName(), QStringLiteral("frame_Link_3"));
}

void TestHomeWindow::gettersRefuseOtherNumbers()
{
    QVERIFY(!page->getLevel_1_Object(6));
    QVERIFY(!page->getLevel_1_Object(17));
    QVERIFY(!page->getLevel_1_Object(-1));
    QVERIFY(!page->getLevel_2_Object(5));
    QVERIFY(!page->getLevel_2_Object(11));
    QVERIFY(!page->getLinkFrameObj(3));
    QCOMPARE(page->getLevel_1_Object(11)->objectName(), QStringLiteral("widget_OUT_1"));
    QCOMPARE(page->getLevel_2_Object(17)->objectName(), QStringLiteral("widget_LEV_MAIN"));
}

QTEST_MAIN(TestHomeWindow)
#include "tst_homewindow.moc"
