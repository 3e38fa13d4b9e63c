#include "widgets/dlevelbar.h"

#include "SHOW/strips/stripbase.h"

#include "support/eventtally.h"
#include "support/settled.h"

#include <QImage>
#include <QTest>

#include <memory>

// Bars are read back by rendering them into a transparent image: a lit
// segment has alpha 255, an unlit one alpha 100, the gaps and the frame 0.
// The host's ground is see-through, so that the bar shows its segments alone.
namespace {
constexpr int kWidth = 10;

struct Bar {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    DLevelBar *bar = new DLevelBar(host.get());

    Bar()
    {
        QPalette clear;
        clear.setBrush(QPalette::Window, Qt::transparent);
        host->setPalette(clear);
    }
};

void place(Bar &b, int height)
{
    b.host->resize(40, height + 10);
    b.bar->setGeometry(0, 0, kWidth, height);
    b.host->show();
}

QImage render(DLevelBar *bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Top row of segment i with length 3 and gap 1 on a bar of height h.
int segmentTop(int height, int segment)
{
    return height - 4 - 4 * (segment - 1);
}

enum Zone { Green, Yellow, Red, Blue };

bool hasZoneColor(const QColor &c, Zone zone)
{
    switch (zone) {
    case Green: return c.red() < 10 && c.green() > 245 && c.blue() < 10;
    case Yellow: return c.red() > 245 && c.green() > 245 && c.blue() < 10;
    case Red: return c.red() > 245 && c.green() < 10 && c.blue() < 10;
    case Blue: return c.red() < 10 && c.green() < 10 && c.blue() > 245;
    }
    return false;
}

Zone zoneOf(int segment, int lowEnd, int midEnd)
{
    return segment <= lowEnd ? Green : (segment <= midEnd ? Yellow : Red);
}
}

class TestDLevelBar : public QObject
{
    Q_OBJECT

private slots:
    void segments_data();
    void segments();
    void topSegmentGeometry_data();
    void topSegmentGeometry();
    void topSegmentLightsWithTheOneBelow();
    void valueIsClamped();
    void clampedRepeatsRepaintNothing();
    void badRangesAreIgnored();
    void valueSetBeforeShownAppearsAtFirstResize();
    void plainSettersWaitForResize();
};

void TestDLevelBar::segments_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("segments");   // K, the topmost segment's number
    QTest::addColumn<int>("lowEnd");
    QTest::addColumn<int>("midEnd");
    QTest::addColumn<int>("lit");

    // 10 x 150: 37 segments, step 11/37, green 1-23, yellow 24-33, red 34-37.
    const int litBy150[] = {0, 4, 7, 11, 14, 17, 21, 23, 27, 30, 33, 37};
    for (int v = 0; v <= 11; ++v)
        QTest::addRow("150 high, value %d", v) << 150 << v << 37 << 23 << 33 << litBy150[v];
    // 10 x 153: the zone step still counts 37, but there are 38 segments.
    QTest::newRow("153 high, value 10") << 153 << 10 << 38 << 23 << 33 << 33;
    QTest::newRow("153 high, value 11") << 153 << 11 << 38 << 23 << 33 << 38;
    // 10 x 42: 10 segments, step 1.1, green 1-6, yellow 7-8, red 9-10.
    QTest::newRow("42 high, value 5") << 42 << 5 << 10 << 6 << 8 << 5;
    QTest::newRow("42 high, value 7") << 42 << 7 << 10 << 6 << 8 << 6;
    QTest::newRow("42 high, value 8") << 42 << 8 << 10 << 6 << 8 << 7;
    QTest::newRow("42 high, value 10") << 42 << 10 << 10 << 6 << 8 << 8;
    QTest::newRow("42 high, value 11") << 42 << 11 << 10 << 6 << 8 << 10;
}

void TestDLevelBar::segments()
{
    QFETCH(int, height);
    QFETCH(int, value);
    QFETCH(int, segments);
    QFETCH(int, lowEnd);
    QFETCH(int, midEnd);
    QFETCH(int, lit);

    Bar b;
    StripBase::setUpLevelBar(b.bar);
    place(b, height);
    b.bar->setValue(value);
    const QImage image = render(b.bar);

    for (int i = 1; i <= segments; ++i) {
        // The middle row of a normal segment; the topmost one may be
        // stretched or filled up to row 1, its own top row is still its.
        const int row = i == segments ? qMax(1, segmentTop(height, i)) : segmentTop(height, i) + 1;
        const QColor c = image.pixelColor(4, row);
        QVERIFY2(hasZoneColor(c, zoneOf(i, lowEnd, midEnd)), qPrintable(QStringLiteral("segment %1").arg(i)));
        QCOMPARE(c.alpha(), i <= lit ? 255 : 100);
        // Its columns 1 to 8 only; columns 0 and 9 stay empty.
        QCOMPARE(image.pixelColor(1, row).alpha(), c.alpha());
        QCOMPARE(image.pixelColor(8, row).alpha(), c.alpha());
        QCOMPARE(image.pixelColor(0, row).alpha(), 0);
        QCOMPARE(image.pixelColor(9, row).alpha(), 0);
        if (i < segments) {
            // The gap row above it is empty.
            QCOMPARE(image.pixelColor(4, segmentTop(height, i) - 1).alpha(), 0);
        }
    }
    QCOMPARE(image.pixelColor(4, height - 1).alpha(), 0);
    QCOMPARE(image.pixelColor(4, 0).alpha(), 0);
}

void TestDLevelBar::topSegmentGeometry_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("topRows");   // rows 1.. of the topmost segment, filler included
    QTest::addColumn<int>("emptyRow");          // a gap row below it, or -1

    // 150: segment 37 stretched to rows 1-4.
    QTest::newRow("stretched, 150") << 150 << QList<int>{1, 2, 3, 4} << 5;
    // 153: segment 38 at rows 1-3.
    QTest::newRow("stretched, 153") << 153 << QList<int>{1, 2, 3} << 4;
    // 151: segment 37 at rows 3-5, a filler at row 1, row 2 the gap.
    QTest::newRow("with filler, 151") << 151 << QList<int>{1, 3, 4, 5} << 2;
}

void TestDLevelBar::topSegmentGeometry()
{
    QFETCH(int, height);
    QFETCH(QList<int>, topRows);
    QFETCH(int, emptyRow);

    Bar b;
    StripBase::setUpLevelBar(b.bar);
    place(b, height);
    b.bar->setValue(11);
    const QImage image = render(b.bar);
    for (int row : topRows) {
        QVERIFY2(hasZoneColor(image.pixelColor(4, row), Red), qPrintable(QString::number(row)));
        QCOMPARE(image.pixelColor(4, row).alpha(), 255);
    }
    QCOMPARE(image.pixelColor(4, emptyRow).alpha(), 0);
    QCOMPARE(image.pixelColor(4, 0).alpha(), 0);
}

void TestDLevelBar::topSegmentLightsWithTheOneBelow()
{
    // Range 0-37 over 37 segments: one value unit per segment. The value 36
    // lights 36 segments, and the topmost (37) with them.
    Bar b;
    StripBase::setUpLevelBar(b.bar);
    b.bar->setRange(0, 37);
    b.bar->setZones(23, 10, 4);
    place(b, 150);
    b.bar->setValue(35);
    QImage image = render(b.bar);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 35) + 1).alpha(), 255);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 36) + 1).alpha(), 100);
    QCOMPARE(image.pixelColor(4, 2).alpha(), 100);

    b.bar->setValue(36);
    image = render(b.bar);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 36) + 1).alpha(), 255);
    QCOMPARE(image.pixelColor(4, 2).alpha(), 255);
}

void TestDLevelBar::valueIsClamped()
{
    Bar b;
    StripBase::setUpLevelBar(b.bar);
    place(b, 150);
    b.bar->setValue(20);
    QImage image = render(b.bar);
    QCOMPARE(image.pixelColor(4, 2).alpha(), 255);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 1) + 1).alpha(), 255);

    b.bar->setValue(-5);
    image = render(b.bar);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 1) + 1).alpha(), 100);
    QCOMPARE(image.pixelColor(4, 2).alpha(), 100);
}

// Silence is reported far below the range, again and again: only a report
// that moves the shown level repaints the bar.
void TestDLevelBar::clampedRepeatsRepaintNothing()
{
    Bar b;
    StripBase::setUpLevelBar(b.bar);
    place(b, 150);
    QVERIFY(QTest::qWaitForWindowExposed(b.host.get()));
    // A repaint asked for is done once the events posted so far are handled.
    handlePostedEvents();
    EventTally tally{QEvent::Paint};
    b.bar->setValue(-40);
    b.bar->setValue(-60);
    handlePostedEvents();
    QCOMPARE(tally.count(QEvent::Paint), 0);
    b.bar->setValue(30);
    handlePostedEvents();
    QVERIFY(tally.count(QEvent::Paint) > 0);
    const int paints = tally.count(QEvent::Paint);
    b.bar->setValue(12);
    handlePostedEvents();
    QCOMPARE(tally.count(QEvent::Paint), paints);
    QCOMPARE(render(b.bar).pixelColor(4, 2).alpha(), 255);
}

void TestDLevelBar::badRangesAreIgnored()
{
    Bar b;
    StripBase::setUpLevelBar(b.bar);
    place(b, 150);
    b.bar->setRange(5, 5);
    b.bar->setRange(7, 3);
    b.bar->setMinimum(11);
    b.bar->setMinimum(12);
    b.bar->setMaximum(0);
    b.bar->setMaximum(-1);
    // Still 0 to 11: the value 1 lights 4 segments.
    b.bar->setValue(1);
    const QImage image = render(b.bar);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 4) + 1).alpha(), 255);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 5) + 1).alpha(), 100);
}

void TestDLevelBar::valueSetBeforeShownAppearsAtFirstResize()
{
    Bar b;
    StripBase::setUpLevelBar(b.bar);
    b.bar->setValue(11);
    place(b, 150);
    const QImage image = render(b.bar);
    QCOMPARE(image.pixelColor(4, 2).alpha(), 255);
    QCOMPARE(image.pixelColor(4, segmentTop(150, 1) + 1).alpha(), 255);
}

void TestDLevelBar::plainSettersWaitForResize()
{
    Bar b;
    StripBase::setUpLevelBar(b.bar);
    place(b, 150);
    b.bar->setValue(11);
    b.bar->setColors(QColor(0, 0, 0xFF), QColor(0, 0, 0xFF), QColor(0, 0, 0xFF), 255);
    b.bar->setSegmentLength(5);
    // Nothing changes on screen until the next resize...
    QImage image = render(b.bar);
    QVERIFY(hasZoneColor(image.pixelColor(4, 2), Red));
    QVERIFY(hasZoneColor(image.pixelColor(4, segmentTop(150, 1) + 1), Green));
    QCOMPARE(image.pixelColor(4, segmentTop(150, 1) - 1).alpha(), 0);
    // ...then the bar is drawn with the new colours and segment length.
    b.bar->setGeometry(0, 0, kWidth, 151);
    image = render(b.bar);
    QVERIFY(hasZoneColor(image.pixelColor(4, 2), Blue));
    // Length 5, gap 1 on 151 rows: segment 1 covers rows 145-149.
    for (int row = 145; row <= 149; ++row)
        QVERIFY(hasZoneColor(image.pixelColor(4, row), Blue));
    QCOMPARE(image.pixelColor(4, 144).alpha(), 0);
}

QTEST_MAIN(TestDLevelBar)
#include "tst_dlevelbar.moc"
