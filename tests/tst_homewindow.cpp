#include "SHOW/console/homewindow.h"
#include "support/images.h"
#include "widgets/newvumeter1.h"
#include "widgets/newvumeter2.h"

#include <QFrame>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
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
    void refreshAllSetsMeterCaptionsAndRanges_data();
    void refreshAllSetsMeterCaptionsAndRanges();
    void refreshAllShowsLinks();
    void gettersRefuseOtherNumbers();

private:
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
