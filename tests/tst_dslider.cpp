/*
 * Drives a DSlider with synthetic wheel and double-click events and grabs its painting into
 * images, then checks values, signals and single pixels. Each test builds its own sliders, so no
 * state passes from one to the next and their order is free. The input tests watch the signals
 * through spies. The painting tests rely on grab() running the paint code at once, which is also
 * the moment when a value above the limit is brought down.
 */
#include "widgets/dslider.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {
// The tick tests compare pixels for equality with these two greys, so a blended or smoothed line
// would fail them.
const QRgb kMajor = qRgb(150, 150, 150);
const QRgb kMinor = qRgb(100, 100, 100);

std::unique_ptr<DSlider> makeSlider(int minimum, int maximum, int value)
{
    auto slider = std::make_unique<DSlider>();
    slider->setOrientation(Qt::Horizontal);
    // The range has to come before the value: a QSlider starts with 0 to 99 and would cut a value
    // of 127 down to 99.
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->resize(200, 20);
    return slider;
}

void sendWheel(QWidget *widget, QPoint angle)
{
    // The pixel delta stays empty, so the angle alone gives the direction; 120 is one notch of a
    // common wheel. sendEvent returns after the slider has handled the event, so callers can check
    // the result at once.
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(pos, QPointF(widget->mapToGlobal(pos.toPoint())), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Takes the first argument of each recorded signal, so that one comparison covers the values,
// their order and the number of signals.
QList<int> values(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}
}

class TestDSlider : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutLimit();
    void wheelStepsBySingleStep_data();
    void wheelStepsBySingleStep();
    void doubleClickGoesTo120_data();
    void doubleClickGoesTo120();
    void tickMarks();
    void shortSliderDrawsTicksUpward();
    void valueAboveLimitComesDownWhenPainted();
    void valueAtLimitPaintsNormally();
    void noLimitPaintsLikeQSlider();
};

void TestDSlider::startsWithoutLimit()
{
    DSlider slider;
    // -1 stands for no limit.
    QCOMPARE(slider.valueLimit(), -1);
    slider.setValueLimit(30);
    QCOMPARE(slider.valueLimit(), 30);
}

void TestDSlider::wheelStepsBySingleStep_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("expected");
    QTest::newRow("away from the user") << 50 << 1 << QPoint(0, 120) << 51;
    QTest::newRow("toward the user") << 50 << 1 << QPoint(0, -120) << 49;
    QTest::newRow("a small turn is a whole step") << 50 << 1 << QPoint(0, 15) << 51;
    QTest::newRow("single step 5") << 50 << 5 << QPoint(0, 120) << 55;
    // A step goes up only for a delta above 0, so a turn of nothing still takes 50 to 49.
    QTest::newRow("delta 0 steps down") << 50 << 1 << QPoint(0, 0) << 49;
    // The larger axis decides: 120 sideways outweighs -10 and gives 51, where y alone would give
    // 49.
    QTest::newRow("sideways, dominant") << 50 << 1 << QPoint(120, -10) << 51;
    // At either end the value cannot move, yet one sliderMoved with the unchanged 127 or 0 is
    // still expected.
    QTest::newRow("at the top") << 127 << 1 << QPoint(0, 120) << 127;
    QTest::newRow("at the bottom") << 0 << 1 << QPoint(0, -120) << 0;
}

void TestDSlider::wheelStepsBySingleStep()
{
    QFETCH(int, value);
    QFETCH(int, singleStep);
    QFETCH(QPoint, angle);
    QFETCH(int, expected);
    auto slider = makeSlider(0, 127, value);
    slider->setSingleStep(singleStep);
    // The page step differs from both single steps: a slider moving by pages would land on 70
    // instead of 51.
    slider->setPageStep(20);
    QSignalSpy moved(slider.get(), &QSlider::sliderMoved);
    sendWheel(slider.get(), angle);
    QCOMPARE(slider->value(), expected);
    QCOMPARE(values(moved), QList<int>{expected});
}

void TestDSlider::doubleClickGoesTo120_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    QTest::newRow("0-127") << 127 << 120;
    // 120 lies above this range, so the slider stops at its maximum.
    QTest::newRow("maximum 100") << 100 << 100;
}

void TestDSlider::doubleClickGoesTo120()
{
    QFETCH(int, maximum);
    QFETCH(int, expected);
    auto slider = makeSlider(0, maximum, 10);
    QSignalSpy moved(slider.get(), &QSlider::sliderMoved);
    QSignalSpy changed(slider.get(), &QSlider::valueChanged);
    const QPoint centre(100, 10);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, slider->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider.get(), &doubleClick);
    QVERIFY(doubleClick.isAccepted());
    QCOMPARE(slider->value(), expected);
    QCOMPARE(values(changed), QList<int>{expected});
    // Unlike a wheel step, the jump is reported by valueChanged alone, and it must not leave the
    // handle held as a drag would.
    QVERIFY(moved.isEmpty());
    QVERIFY(!slider->isSliderDown());
}

void TestDSlider::tickMarks()
{
    // 240 pixels high: major step (240 - 40) / 8 = 25, minor step 6.25.
    DSlider slider;
    slider.setOrientation(Qt::Vertical);
    slider.setTickPosition(QSlider::TicksBothSides);
    slider.setRange(0, 100);
    slider.resize(80, 240);
    const QImage image = slider.grab().toImage();
    // Beside the style's own tick marks at the edges and the groove in the middle.
    const int left = 15;
    const int right = 70;
    for (int i = 0; i <= 8; ++i) {
        const int y = 20 + 25 * i;
        QCOMPARE(image.pixel(left, y), kMajor);
        QCOMPARE(image.pixel(right, y), kMajor);
        if (i == 8)
            break;
        for (int j = 1; j <= 3; ++j) {
            // The cast drops the fraction: for i = 0 the rows 26.25, 32.5 and 38.75 become 26, 32
            // and 38.
            const int minor = static_cast<int>(20 + 25 * i + 6.25 * j);
            QCOMPARE(image.pixel(left, minor), kMinor);
            QCOMPARE(image.pixel(right, minor), kMinor);
        }
    }
    // The rows right beside some major and minor lines must be free of both greys, which proves
    // the lines one pixel thick.
    for (int y : {19, 21, 25, 27, 44, 46, 219, 221})
        QVERIFY2(image.pixel(left, y) != kMajor && image.pixel(left, y) != kMinor, qPrintable(QString::number(y)));
    // A minor line runs from x = 1 to 10 pixels before the groove and from
    // 11 pixels after it to W - 1; a major line runs across.
    const int minorRow = 26;
    int gapStart = 1;
    while (image.pixel(gapStart, minorRow) == kMinor)
        ++gapStart;
    int gapEnd = 78;
    while (image.pixel(gapEnd, minorRow) == kMinor)
        --gapEnd;
    QVERIFY(gapStart > left && gapEnd < right);
    // 21 is the sum of the two clearances, 10 and 11 pixels; the groove's own width may only add
    // to it.
    QVERIFY2(gapEnd - gapStart + 1 >= 21, qPrintable(QStringLiteral("%1-%2").arg(gapStart).arg(gapEnd)));
    // Row 23 holds no tick line, so an equal pixel in column 0 shows that the minor line has not
    // started there.
    QCOMPARE(image.pixel(0, minorRow), image.pixel(0, 23));
    QCOMPARE(image.pixel(79, minorRow), kMinor);
    // This column lies inside the gap of the minor lines, where a major line must still be
    // visible.
    QCOMPARE(image.pixel(gapStart + 2, 45), kMajor);
}

void TestDSlider::shortSliderDrawsTicksUpward()
{
    // 32 pixels high: major step -1, so the lines run from y = 20 up to y = 12.
    DSlider slider;
    slider.setOrientation(Qt::Vertical);
    slider.setTickPosition(QSlider::TicksBothSides);
    slider.resize(80, 32);
    const QImage image = slider.grab().toImage();
    // Nine major lines one row apart merge into a solid block, and the rows just outside it must
    // stay free.
    for (int y = 12; y <= 20; ++y)
        QCOMPARE(image.pixel(15, y), kMajor);
    QVERIFY(image.pixel(15, 21) != kMajor);
    QVERIFY(image.pixel(15, 11) != kMajor);
}

void TestDSlider::valueAboveLimitComesDownWhenPainted()
{
    auto limited = makeSlider(0, 127, 100);
    limited->setValueLimit(50);
    // The spy starts after the limit is set, so the one change it records comes from the painting,
    // not from setValueLimit.
    QSignalSpy changed(limited.get(), &QSlider::valueChanged);
    const QImage shown = limited->grab().toImage();
    QCOMPARE(limited->value(), 50);
    QCOMPARE(values(changed), QList<int>{50});

    auto plain = makeSlider(0, 127, 50);
    QCOMPARE(shown, plain->grab().toImage());
    // Makes sure that the values 50 and 100 look different at all; otherwise the comparison above
    // would prove nothing.
    QVERIFY(shown != makeSlider(0, 127, 100)->grab().toImage());
}

void TestDSlider::valueAtLimitPaintsNormally()
{
    auto limited = makeSlider(0, 127, 50);
    limited->setValueLimit(50);
    QSignalSpy changed(limited.get(), &QSlider::valueChanged);
    const QImage shown = limited->grab().toImage();
    QCOMPARE(limited->value(), 50);
    // The limit itself is an allowed value: only a value above it is changed by painting.
    QVERIFY(changed.isEmpty());
    QCOMPARE(shown, makeSlider(0, 127, 50)->grab().toImage());
}

void TestDSlider::noLimitPaintsLikeQSlider()
{
    for (QSlider::TickPosition ticks : {QSlider::NoTicks, QSlider::TicksBelow}) {
        auto slider = makeSlider(0, 127, 70);
        slider->setTickPosition(ticks);
        QSlider plain;
        plain.setOrientation(Qt::Horizontal);
        plain.setRange(0, 127);
        plain.setValue(70);
        plain.setTickPosition(ticks);
        plain.resize(200, 20);
        QCOMPARE(slider->grab().toImage(), plain.grab().toImage());
    }
}

QTEST_MAIN(TestDSlider)
#include "tst_dslider.moc"
