/*
 * Paints level meters and a busy indicator into images and compares single pixels, light-pixel
 * counts and painted-line counts with values worked out beforehand. A test sets values on a
 * widget, renders it through picture() or rendered() and probes the image, so colour constants and
 * probe positions belong together. A paint device that counts lines covers what pixels can't tell,
 * namely how many scale lines are drawn. Some busy indicator tests also run the event loop, for
 * timer ticks and for repaints on screen. The widgets are local to each test, so no widget state
 * passes from one to the next.
 */
#include "widgets/newvumeter1.h"
#include "widgets/newvumeter2.h"
#include "widgets/qprogressindicator.h"
#include "widgets/vumeter2.h"
#include "support/pixels.h"
#include "support/settled.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <limits>

namespace {

// Colours worked out by hand from the meters' drawing rules, at 100 x 540,
// where one pixel is one canvas unit.
const QColor LitLow(80, 255, 0);           // gradient below its 0.5 stop
const QColor LitAt200(167, 218, 0);        // gradient at y 200.5
const QColor LitAt60(255, 73, 0);          // gradient at y 60.5
// Each channel is (40 * 225 + lit * 30) / 255, rounded: red (9000 + 2400) / 255 = 45, green (9000
// + 7650) / 255 = 65, blue 9000 / 255 = 35.
const QColor MaskedLow(45, 65, 35);        // rgba(40,40,40,225) over LitLow
const QColor MaskedAt200(55, 61, 35);      // the same over LitAt200
const QColor MaskedAt205(54, 61, 35);      // the same over the gradient at y 205.5
const QColor ScaleLine(20, 20, 20);
// A darker() factor below 100 brightens: 55 * 100 / 60 comes to 91 after truncation.
const QColor Body1(91, 91, 91);            // rgb(55,55,55) lightened by darker(60)
const QColor Vu2Mask(30, 30, 30);
const QColor Vu2Body(100, 100, 100);       // rgb(60,60,60) lightened by darker(60)

// Busy indicator: rgba(0,0,0,200) over white, and white capsules over that.
const QColor Shade(55, 55, 55);

// Must stay below 17, the grey step between a capsule of alpha 1 (255) and the next one (238);
// otherwise busyTurnsAndRestarts would pass before the first tick.
constexpr int kPixelTolerance = 4;

QImage picture(QWidget &widget, const QSize &size = QSize(100, 540))
{
    widget.resize(size);
    return widget.grab().toImage();
}

// A paint device that draws nothing and counts the lines painted on it.
class LineCounter : public QPaintDevice
{
public:
    explicit LineCounter(const QSize &size)
        : area(size)
    {
    }

    int lines() const { return engine.lines; }
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return area.width();
        case PdmHeight:
            return area.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidthMM:
            // Millimetres at 96 dpi are pixels * 25.4 / 96, written with integers as 254 / 960:
            // 100 pixels give 26, 540 give 142.
            return area.width() * 254 / 960;
        case PdmHeightMM:
            return area.height() * 254 / 960;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Claims every feature so that QPainter passes lines on as lines; emulating a feature can turn
    // a line into a stroked path, which would go uncounted. Other shapes end in the empty bodies
    // below.
    struct Engine : QPaintEngine {
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        // Lines can arrive in batches, so the argument is added up and not the number of calls.
        void drawLines(const QLineF *, int count) override { lines += count; }
        void drawLines(const QLine *, int count) override { lines += count; }
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        Type type() const override { return User; }
        int lines = 0;
    };

    QSize area;
    // Mutable because paintEngine() is const but has to hand out an engine that painting changes.
    mutable Engine engine;
};

// The lines a widget paints at 100 x 540.
int paintedLines(QWidget &widget)
{
    const QSize size(100, 540);
    widget.resize(size);
    // A new device starts at 0, so the result covers a single render() call.
    LineCounter counter(size);
    widget.render(&counter);
    return counter.lines();
}

// Counts pixels whose red channel lies above the threshold. Lit bar colours can pass 150 too, for
// example red 167 at y 200, so a caption area has to start below the bar's end at y 460.
int lightPixels(const QImage &image, const QRect &area, int threshold = 150)
{
    int count = 0;
    // QRect::bottom() and right() still belong to the rectangle, hence <=: 50 rows from 475 end at
    // 524.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).red() > threshold)
                ++count;
        }
    }
    return count;
}

using Step = QPair<QByteArray, double>;
using Steps = QList<Step>;

// Calls setters by name so that a data row can fix their order, which decides the outcome in the
// range tests. invokeMethod returns false if the meter has no invokable method of that name taking
// a double, and the check then fails.
void apply(QWidget &meter, const Steps &steps)
{
    for (const Step &step : steps)
        QVERIFY(QMetaObject::invokeMethod(&meter, step.first.constData(), Q_ARG(double, step.second)));
}

// Renders with empty flags, so neither the window background nor child widgets are added. Pixels
// the indicator doesn't touch keep the colour of under, which lets a caller see whether it painted
// at all.
QImage rendered(QProgressIndicator &indicator, const QColor &under = Qt::white)
{
    indicator.ensurePolished();
    QImage image(indicator.size(), QImage::Format_ARGB32);
    image.fill(under);
    indicator.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

void styleAsTip(QProgressIndicator &indicator, const QSize &size)
{
    indicator.setStyleSheet(QStringLiteral("color: rgb(255,255,255);background-color: rgba(0,0,0,200);"));
    indicator.resize(size);
}

// Counts white pixels over the whole row, whether adjacent or not. The bound of 250 keeps out the
// second capsule, which reaches just 238 at alpha 11/12.
int whiteRun(const QImage &image, int row)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, row)) > 250)
            ++count;
    }
    return count;
}

// Event filter that collects the ids of timer events sent to the watched object. The set folds
// repeated ticks of one timer into one entry, so its size is the number of different timers that
// ticked.
class TimerIds : public QObject
{
public:
    QSet<int> ids;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ids.insert(static_cast<QTimerEvent *>(event)->timerId());
        // False lets the event through, so the indicator keeps turning while it is watched.
        return false;
    }
};

}

// Lets a data column hold Steps. The macro specialises a Qt template and has to stand outside the
// unnamed namespace; the alias also spares it a type name with a comma.
Q_DECLARE_METATYPE(Steps)

class TestMeters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data fills the table
    // for the slot of the same name, which then runs once per row.
    void freshMeterIsMaskedWithCaption();
    void consoleRangeFullAndHalf();
    void scaleLines_data();
    void scaleLines();
    void scaleLinesBounded();
    void emptyRangeMasksWholeBar();
    void settersStoreNoSignal();
    void twoBars();
    void captionSize();
    void rightValueIgnoredByOneBar();
    void stretchesWithWidget();
    void vumeter2Range_data();
    void vumeter2Range();
    void vumeter2MaskStaysInsideBar();

    void busyRing();
    void busyTurnsAndRestarts();
    void busyStartTwiceOneTimer();
    void busyStoppedPaintsNothing();
    void busyTinyHasNoCapsules();
    void busyCapsuleWidthFactor();
    void busyText();
    void busyNewTextRepaintsOnlyItsLine();
};

void TestMeters::freshMeterIsMaskedWithCaption()
{
    NewVumeter1 meter;
    const QImage image = picture(meter);
    // One bound serves the whole bar: green under the mask is highest over the low part of the
    // gradient, at 65, and falls further up. The bar runs from y 15 to 460, so these rows stay
    // inside it.
    for (int y = 17; y < 459; ++y)
        QVERIFY2(image.pixelColor(50, y).green() <= MaskedLow.green() + 4,
                 qPrintable(Pixels::describe(image, 50, y, MaskedLow)));
    QCOMPARE_PIXEL(image, 13, 300, Body1);
    QVERIFY(lightPixels(image, QRect(20, 475, 60, 50)) > 20);
    // With the caption emptied the same area must have no light pixel, which ties the count above
    // to the text.
    meter.setText(QString());
    QCOMPARE(lightPixels(picture(meter), QRect(20, 475, 60, 50)), 0);

    Vumeter2 plain;
    const QImage vu = picture(plain);
    QCOMPARE_PIXEL(vu, 50, 300, Vu2Mask);
    QCOMPARE(lightPixels(vu, QRect(20, 475, 60, 50)), 0);
}

void TestMeters::consoleRangeFullAndHalf()
{
    NewVumeter1 meter;
    meter.setText(QStringLiteral("A1"));
    meter.setMaxValue(11);
    meter.setMinValue(0);

    QCOMPARE_PIXEL(picture(meter), 50, 440, MaskedLow);

    meter.setLeftValue(11);
    QImage image = picture(meter);
    QCOMPARE_PIXEL(image, 50, 440, LitLow);
    QCOMPARE_PIXEL(image, 50, 200, LitAt200);
    QCOMPARE_PIXEL(image, 50, 60, LitAt60);

    // The bar is 445 units high, so the mask takes 445 * (11 - 5.5) / 11 = 222.5 of it, starting
    // at y 15. Row 200 lies above its edge, row 280 below.
    meter.setLeftValue(5.5);  // mask 222.5 units: down to y 237.5
    image = picture(meter);
    QCOMPARE_PIXEL(image, 50, 200, MaskedAt200);
    QCOMPARE_PIXEL(image, 50, 280, LitLow);
}

void TestMeters::scaleLines_data()
{
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QList<int>>("lines");   // rows drawn dark
    QTest::addColumn<QList<int>>("clear");   // rows between them

    // Eleven parts of 445 / 11 = 40.45 units are counted up from y 460: 460 - 40.45 = 419.5 falls
    // in row 419, the next at 379.1 in row 379. The ends get no line, so 11 parts have 10 lines.
    QTest::newRow("console range 11")
        << 11.0 << QList<int>{419, 379, 338, 298, 257, 217, 176, 136, 95, 55}
        << QList<int>{440, 400, 360, 318, 278, 237, 196, 156, 115, 75, 35};
    QTest::newRow("two segments") << 2.0 << QList<int>{237} << QList<int>{440, 300, 200, 100};
    QTest::newRow("below one: none") << 0.5 << QList<int>{} << QList<int>{440, 300, 237, 100};
}

void TestMeters::scaleLines()
{
    QFETCH(double, maxValue);
    QFETCH(QList<int>, lines);
    QFETCH(QList<int>, clear);

    NewVumeter1 meter;
    meter.setMaxValue(maxValue);
    // The range comes first because a value is clamped to the range in force when it is set. At
    // the maximum the mask is gone and clear rows show the bright gradient.
    meter.setLeftValue(maxValue);
    const QImage image = picture(meter);
    for (const int y : lines)
        QCOMPARE_PIXEL(image, 50, y, ScaleLine);
    for (const int y : clear)
        QVERIFY2(!Pixels::near(image.pixelColor(50, y), ScaleLine, 20),
                 qPrintable(Pixels::describe(image, 50, y, ScaleLine)));
}

void TestMeters::scaleLinesBounded()
{
    NewVumeter1 one;
    NewVumeter2 two;
    one.setMaxValue(1e12);
    // 1e300 is beyond what an integer type can hold, so the number of lines must come from the
    // bar's height and not from the range.
    two.setMaxValue(1e300);
    // At most one line per canvas unit of height (540), on each of the
    // meter's one or two bars: the scale covers the bar.
    QVERIFY(paintedLines(one) <= 540);
    QVERIFY(paintedLines(two) <= 2 * 540);
    const QImage imageOne = picture(one);
    const QImage imageTwo = picture(two);
    // Lines one unit apart leave no gap, so a row inside the bar has the line colour although no
    // value was set.
    QCOMPARE_PIXEL(imageOne, 50, 300, ScaleLine);
    QCOMPARE_PIXEL(imageTwo, 30, 300, ScaleLine);
}

void TestMeters::emptyRangeMasksWholeBar()
{
    NewVumeter1 one;
    one.setMaxValue(11);
    one.setLeftValue(11);
    // Raising the minimum last makes the range 11 to 11, where a share of the range can't be
    // computed. The bar is expected to be masked although the value equals the maximum.
    one.setMinValue(11);
    QCOMPARE_PIXEL(picture(one), 50, 440, MaskedLow);

    NewVumeter2 two;
    two.setLeftValue(127);
    two.setRightValue(127);
    // The values stay at 127 while the range shrinks to 0 to 0; they now lie above it, and both
    // bars must be masked all the same.
    two.setMaxValue(0);
    two.setMinValue(0);
    const QImage image = picture(two);
    QCOMPARE_PIXEL(image, 30, 440, MaskedLow);
    QCOMPARE_PIXEL(image, 65, 440, MaskedLow);

    Vumeter2 plain;
    plain.setLeftValue(127);
    plain.setMinValue(127);
    QCOMPARE_PIXEL(picture(plain), 50, 300, Vu2Mask);
}

void TestMeters::settersStoreNoSignal()
{
    NewVumeter2 meter;
    // A spy records what is emitted after its creation, so both are set up before the first
    // setter.
    QSignalSpy left(&meter, &NewVumeter2::valueLChanged);
    QSignalSpy right(&meter, &NewVumeter2::valueRChanged);
    meter.setMaxValue(11);
    meter.setLeftValue(200);
    meter.setRightValue(-5);
    meter.setMaxValue(22);  // left keeps its clamped 11: half of the new range
    picture(meter);
    QCOMPARE(left.count(), 0);
    QCOMPARE(right.count(), 0);
    const QImage image = picture(meter);
    // Half of 0 to 22 puts the mask edge at y 237.5. Lines are now 445 / 22 = 20.2 units apart;
    // row 205 lies between those at 217 and 197, row 308 between 318 and 298.
    QCOMPARE_PIXEL(image, 30, 205, MaskedAt205);
    QCOMPARE_PIXEL(image, 30, 308, LitLow);
    QCOMPARE_PIXEL(image, 65, 308, MaskedLow);
}

void TestMeters::twoBars()
{
    NewVumeter2 meter;
    meter.setMaxValue(11);
    meter.setLeftValue(11);
    QImage image = picture(meter);
    QCOMPARE_PIXEL(image, 30, 440, LitLow);
    QCOMPARE_PIXEL(image, 65, 440, MaskedLow);
    QCOMPARE_PIXEL(image, 30, 419, ScaleLine);
    // Scale lines lie over the mask, so they show on the right bar too, which is still at 0.
    QCOMPARE_PIXEL(image, 65, 419, ScaleLine);
    QCOMPARE_PIXEL(image, 46, 419, LitLow);  // the gap between the two halves of a line

    meter.setRightValue(11);
    meter.setLeftValue(0);
    image = picture(meter);
    QCOMPARE_PIXEL(image, 30, 440, MaskedLow);
    QCOMPARE_PIXEL(image, 65, 440, LitLow);

    NewVumeter1 one;
    one.setMaxValue(11);
    one.setLeftValue(11);
    QCOMPARE_PIXEL(picture(one), 46, 419, ScaleLine);
}

void TestMeters::captionSize()
{
    NewVumeter2 meter;
    meter.setText(QStringLiteral("M"));
    const QRect caption(20, 465, 60, 70);
    const int large = lightPixels(picture(meter), caption);
    meter.setFont(12);
    const int small = lightPixels(picture(meter), caption);
    QVERIFY(small > 0);
    QVERIFY(large > 3 * small);
}

void TestMeters::rightValueIgnoredByOneBar()
{
    NewVumeter1 meter;
    meter.setMaxValue(11);
    const QImage before = picture(meter);
    meter.setRightValue(11);
    QCOMPARE(picture(meter), before);
}

void TestMeters::stretchesWithWidget()
{
    NewVumeter1 meter;
    meter.setMaxValue(11);
    meter.setLeftValue(11);
    // Twice the size doubles the probe points: row 440 becomes 880, line row 419 becomes 838 and
    // body column 13 becomes 26.
    const QImage image = picture(meter, QSize(200, 1080));
    QCOMPARE_PIXEL(image, 100, 880, LitLow);
    QCOMPARE_PIXEL(image, 100, 838, ScaleLine);
    QCOMPARE_PIXEL(image, 26, 600, Body1);
}

void TestMeters::vumeter2Range_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("maskedAt150");
    QTest::addColumn<bool>("maskedAt330");

    QTest::newRow("fresh") << Steps{} << true << true;
    QTest::newRow("full") << Steps{{"setLeftValue", 127}} << false << false;
    QTest::newRow("half") << Steps{{"setLeftValue", 63.5}} << true << false;
    // 200 is cut to 127, the maximum in force, and 127 is half of 254. In the next row -5 becomes
    // 0, the middle of -10 to 10.
    QTest::newRow("clamped to the maximum")
        << Steps{{"setLeftValue", 200}, {"setMaxValue", 254}} << true << false;
    QTest::newRow("clamped to the minimum")
        << Steps{{"setLeftValue", -5}, {"setMinValue", -10}, {"setMaxValue", 10}} << true
        << false;
    // A minimum of 200 above the maximum of 127 gives the range 127 to 200, with 163.5 in its
    // middle. The row below does the same with -1 to 0.
    QTest::newRow("minimum above maximum swaps")
        << Steps{{"setMinValue", 200}, {"setLeftValue", 163.5}} << true << false;
    QTest::newRow("maximum below minimum swaps")
        << Steps{{"setMaxValue", -1}, {"setLeftValue", -0.5}} << true << false;
    // 100 outlasts the maximum of 50 and is half of 200 again; the setter for the range must leave
    // the stored value alone.
    QTest::newRow("new range does not clamp the value")
        << Steps{{"setLeftValue", 100}, {"setMaxValue", 50}, {"setMaxValue", 200}} << true
        << false;
    QTest::newRow("value above a lowered maximum")
        << Steps{{"setLeftValue", 100}, {"setMaxValue", 50}} << false << false;
    QTest::newRow("empty range") << Steps{{"setLeftValue", 127}, {"setMinValue", 127}} << true
                                 << true;
}

void TestMeters::vumeter2Range()
{
    QFETCH(Steps, steps);
    QFETCH(bool, maskedAt150);
    QFETCH(bool, maskedAt330);

    Vumeter2 meter;
    apply(meter, steps);
    const QImage image = picture(meter);
    QCOMPARE(Pixels::near(image.pixelColor(50, 150), Vu2Mask, kPixelTolerance), maskedAt150);
    QCOMPARE(Pixels::near(image.pixelColor(50, 330), Vu2Mask, kPixelTolerance), maskedAt330);
    if (!maskedAt330)
        QCOMPARE_PIXEL(image, 50, 330, LitLow);
}

void TestMeters::vumeter2MaskStaysInsideBar()
{
    Vumeter2 meter;
    meter.setLeftValue(100);
    meter.setMaxValue(50);
    // The share to mask would be (90 - 100) / 40 = -0.25. It has to be held at 0, or the mask
    // would reach upwards over the body at y 7.
    meter.setMinValue(90);  // range 50 to 90: the value lies beyond it
    QCOMPARE_PIXEL(picture(meter), 50, 7, Vu2Body);
}

void TestMeters::busyRing()
{
    QProgressIndicator indicator;
    styleAsTip(indicator, QSize(100, 100));
    indicator.startAnimation();
    const QImage image = rendered(indicator);
    QCOMPARE_PIXEL(image, 5, 95, Shade);
    // Capsule i has alpha 1 - i / 12, and white over the grey 55 gives 55 + 200 * alpha: 205 for
    // capsule 3, 155 for capsule 6.
    QCOMPARE_PIXEL(image, 48, 43, QColor(255, 255, 255));  // capsule 0 at the top
    QCOMPARE_PIXEL(image, 49, 43, QColor(255, 255, 255));
    QCOMPARE_PIXEL(image, 43, 48, QColor(205, 205, 205));  // capsule 3, alpha 0.75, at the left
    QCOMPARE_PIXEL(image, 48, 55, QColor(155, 155, 155));  // capsule 6, alpha 0.5, below
    QCOMPARE_PIXEL(image, 49, 49, Shade);                   // the hole in the middle
}

void TestMeters::busyTurnsAndRestarts()
{
    QProgressIndicator indicator;
    styleAsTip(indicator, QSize(100, 100));
    indicator.startAnimation();
    QCOMPARE_PIXEL(rendered(indicator), 48, 43, QColor(255, 255, 255));
    // One tick on, capsule 1 (alpha 11/12) has come round to the top.
    QTRY_VERIFY_WITH_TIMEOUT(Pixels::near(rendered(indicator).pixelColor(48, 43), QColor(238, 238, 238), kPixelTolerance),
                             20000);
    // No events are processed between this restart and the render, so no tick can turn the ring in
    // between.
    indicator.startAnimation();
    QCOMPARE_PIXEL(rendered(indicator), 48, 43, QColor(255, 255, 255));
}

void TestMeters::busyStartTwiceOneTimer()
{
    QProgressIndicator indicator;
    TimerIds timers;
    indicator.installEventFilter(&timers);
    indicator.startAnimation();
    indicator.startAnimation();
    // Each timer started has ticked once the fence, as long as one step, has run out.
    TimerFence ticked(indicator.animationDelay());
    QVERIFY(ticked.pass());
    QCOMPARE(timers.ids.size(), 1);
    indicator.stopAnimation();
    // Cleared after the stop, so that the set can hold nothing but ticks that came later.
    timers.ids.clear();
    TimerFence stopped(indicator.animationDelay());
    QVERIFY(stopped.pass());
    QCOMPARE(timers.ids.size(), 0);
}

void TestMeters::busyStoppedPaintsNothing()
{
    QProgressIndicator indicator;
    styleAsTip(indicator, QSize(100, 100));
    indicator.setText(QStringLiteral("正在更新数据"));
    const QColor sentinel(255, 0, 255);
    // Same size, format and fill as rendered() uses, so the images are equal exactly when the
    // indicator changed no pixel, its text included.
    const QImage blank = [&] {
        QImage image(indicator.size(), QImage::Format_ARGB32);
        image.fill(sentinel);
        return image;
    }();
    QCOMPARE(rendered(indicator, sentinel), blank);
    indicator.startAnimation();
    QVERIFY(rendered(indicator, sentinel) != blank);
    indicator.stopAnimation();
    QCOMPARE(rendered(indicator, sentinel), blank);

    indicator.setDisplayedWhenStopped(true);
    QCOMPARE_PIXEL(rendered(indicator), 48, 43, QColor(255, 255, 255));
}

void TestMeters::busyTinyHasNoCapsules()
{
    QProgressIndicator indicator;
    styleAsTip(indicator, QSize(14, 14));
    indicator.startAnimation();
    const QImage image = rendered(indicator);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 14; ++x)
            QCOMPARE_PIXEL(image, x, y, Shade);
    }
}

void TestMeters::busyCapsuleWidthFactor()
{
    QProgressIndicator indicator;
    styleAsTip(indicator, QSize(164, 164));
    indicator.startAnimation();
    // One pixel of widget size switches the factor: the capsule is 3.5 wide at 164 and 2.3 at 165,
    // hence 3 and 2 white pixels in the row.
    QCOMPARE(whiteRun(rendered(indicator), 70), 3);  // capsule 10 x 0.35
    indicator.resize(165, 165);
    QCOMPARE(whiteRun(rendered(indicator), 70), 2);  // capsule 10 x 0.23
}

void TestMeters::busyText()
{
    QProgressIndicator indicator;
    styleAsTip(indicator, QSize(300, 100));
    indicator.startAnimation();
    // The ring sits around the centre at x 150, so this corner is dark until there is text.
    const QRect corner(0, 0, 120, 25);
    QCOMPARE(lightPixels(rendered(indicator), corner), 0);
    indicator.setText(QStringLiteral("正在更新数据"));
    QVERIFY(lightPixels(rendered(indicator), corner) > 20);
}

// A tip over a console: a new line repaints the line's area, not what lies
// under the rest of the see-through tip; the window shows what a full
// repaint shows.
void TestMeters::busyNewTextRepaintsOnlyItsLine()
{
    QWidget host;
    host.resize(400, 300);
    QWidget *under = new QWidget(&host);
    under->setGeometry(250, 200, 100, 60);
    under->setStyleSheet(QStringLiteral("background-color: rgb(200, 30, 30);"));
    under->setAttribute(Qt::WA_StyledBackground);
    // Created after its sibling, the tip is stacked above it. It is see-through, so repainting the
    // part over the sibling would repaint the sibling as well.
    QProgressIndicator *tip = new QProgressIndicator(&host);
    styleAsTip(*tip, host.size());
    // Keeps the tip visible without an animation, whose ticks would cause repaints of their own.
    tip->setDisplayedWhenStopped(true);
    tip->setText(QStringLiteral("正在更新数据"));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Paints still pending from showing the window have to be done before the counters are
    // installed.
    handlePostedEvents();

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } count, tipCount;
    under->installEventFilter(&count);
    tip->installEventFilter(&tipCount);
    tip->setText(QStringLiteral("数据更新完成"));
    handlePostedEvents();
    QVERIFY(tipCount.paints > 0); // the repaint is done
    QCOMPARE(count.paints, 0);
    under->removeEventFilter(&count);
    tip->removeEventFilter(&tipCount);

    // The screen holds the result of the partial repaint, while host.grab() paints everything
    // anew. Both are brought to RGB32 because images of different formats don't compare equal.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(host.winId()).toImage();
    const QImage full = host.grab().toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), full.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestMeters)
#include "tst_meters.moc"
