#include "widgets/comp_view.h"
#include "widgets/compcurve.h"
#include "widgets/gate_view.h"
#include "widgets/gatecurve.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

// The curves at the sizes the editors are designed for. Compressor at
// 340 x 300: margins 34 / 27 / 42 / 17, so the plot starts at (42, 34) and is
// 281 x 239 pixels; the threshold's pixel depth uses v = 239 / 120 =
// 1.991667 (single precision) and is cut to whole pixels. Gate at 340 x 260:
// margins 11 / 18 / 33 / 9, the plot starts at (33, 11) and is 298 x 231.
class TestDynamicsCurves : public QObject
{
    Q_OBJECT

private slots:
    void compWorkedExample();
    void compSoftKneeBeyondEnd();
    void compMakeUpBand();
    void compGainBelowOneDb();
    void compGrid();
    void compCompact();
    void compFiniteAtAnySize_data();
    void compFiniteAtAnySize();
    void compKneeOnSegmentsOfNoLength();
    void compWidgetDrawsTheCurve();
    void compOffLooksLikeOn();
    void compSwitchRecoloursTheCurve();
    void gateKeyPoints_data();
    void gateKeyPoints();
    void gateRatio();
    void gateGrid();
    void gateWidgetDrawsTheCurve();
    void gateLabelsShowWhole_data();
    void gateLabelsShowWhole();
    void gateDegenerateSizes();
    void gateBorderColour();
    void gateCurveRedrawnOnItsGrid();
    void clickRule_data();
    void clickRule();
};

namespace {

constexpr double kTolerance = 0.01;

bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < kTolerance && std::abs(a.y() - b.y()) < kTolerance;
}

// A path as its elements: moveTo / lineTo / the three points of a cubic.
QVector<QPointF> points(const QPainterPath &path)
{
    QVector<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
    return out;
}

QVector<QPainterPath::ElementType> kinds(const QPainterPath &path)
{
    QVector<QPainterPath::ElementType> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.append(path.elementAt(i).type);
    return out;
}

void comparePoints(const QVector<QPointF> &actual, const QVector<QPointF> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        if (!near(actual[i], expected[i]))
            QFAIL(qPrintable(QStringLiteral("point %1: (%2, %3), expected (%4, %5)")
                                 .arg(i)
                                 .arg(actual[i].x())
                                 .arg(actual[i].y())
                                 .arg(expected[i].x())
                                 .arg(expected[i].y())));
    }
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

const QSize kCompSize(340, 300);
const QSize kGateSize(340, 260);

using E = QPainterPath::ElementType;

// Warnings such as "QPainterPath::lineTo: Adding point with invalid
// coordinates" while drawing.
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(text);
}

// A curve widget inside a shown parent, so that every resize reaches it.
template <class View>
struct Shown {
    Shown(const QSize &size)
    {
        parent.resize(800, 600);
        view = new View(&parent);
        view->resize(size);
        parent.show();
    }
    QImage image() const { return view->grab().toImage(); }
    QWidget parent;
    View *view;
};

bool greenAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}

bool redAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

} // namespace

void TestDynamicsCurves::compWorkedExample()
{
    // Threshold -10 dB, ratio byte 50, make-up gain 3 dB, medium knee (20 px).
    const CompCurve curve(kCompSize, false, {-10, 50, 20, 3});
    QCOMPARE(curve.plot(), QRect(42, 34, 281, 239));
    // yT = trunc(50 * 1.991667) = 99; xT = 42 + 281 * 70 / 120 = 42 + 163.
    QCOMPARE(curve.thresholdPoint(), QPoint(205, 133));
    QCOMPARE(curve.bottomLeft(), QPoint(42, 273));
    // The end at +40 dB in: 34 + 50 * 99 / 100.
    QCOMPARE(curve.endPoint(), QPoint(323, 83));
    // trunc(3 * 1.991667)
    QCOMPARE(curve.lift(), 5);
    // 20 px back along (163, -140) of length 214.8697, and on along (118, -50)
    // of length 128.1562.
    QVERIFY(curve.hasKnee());
    QVERIFY(near(curve.kneePoint(0), QPointF(189.828, 146.031)));
    QVERIFY(near(curve.kneePoint(1), QPointF(223.415, 125.197)));
    QVERIFY(near(curve.kneePoint(2), QPointF(189.828, 141.031)));
    QVERIFY(near(curve.kneePoint(3), QPointF(223.415, 120.197)));

    // The curve that shows runs 5 pixels higher, rounded at the threshold.
    const QPainterPath shown = curve.curve();
    QCOMPARE(kinds(shown), (QVector<E>{E::MoveToElement, E::LineToElement, E::CurveToElement,
                                       E::CurveToDataElement, E::CurveToDataElement, E::LineToElement}));
    comparePoints(points(shown), {{42, 268}, {189.828, 141.031}, {205, 128}, {205, 128}, {223.415, 120.197},
                                  {323, 78}});

    // The band: along the plain curve, up at the end, back along the lifted one.
    comparePoints(points(curve.band()), {{42, 273}, {189.828, 146.031}, {205, 133}, {205, 133}, {223.415, 125.197},
                                         {323, 83}, {323, 78}, {223.415, 120.197}, {205, 128}, {205, 128},
                                         {189.828, 141.031}, {42, 268}, {42, 273}});
}

void TestDynamicsCurves::compSoftKneeBeyondEnd()
{
    // Threshold +20 dB, limiter, soft knee (50 px): yT = trunc(20 * 1.991667)
    // = 39; xT = 42 + 281 * 100 / 120 = 276; the limiter's end is level with T.
    const CompCurve curve(kCompSize, false, {20, 100, 50, 0});
    QCOMPARE(curve.thresholdPoint(), QPoint(276, 73));
    QCOMPARE(curve.endPoint(), QPoint(323, 73));
    QVERIFY(near(curve.kneePoint(1), QPointF(326, 73)));
    // 50 px back along (234, -200) of length 307.8246.
    QVERIFY(near(curve.kneePoint(0), QPointF(237.991, 105.486)));
    // The knee ends right of E: no straight part after it.
    const QPainterPath shown = curve.curve();
    QCOMPARE(kinds(shown), (QVector<E>{E::MoveToElement, E::LineToElement, E::CurveToElement,
                                       E::CurveToDataElement, E::CurveToDataElement}));
    comparePoints(points(shown), {{42, 273}, {237.991, 105.486}, {276, 73}, {276, 73}, {326, 73}});
    QVERIFY(curve.band().isEmpty());
}

void TestDynamicsCurves::compMakeUpBand()
{
    // Threshold -50 dB, ratio 0 (1:1 everywhere), 5 dB gain, hard knee:
    // yT = trunc(90 * 1.991667) = 179; xT = 42 + 281 * 30 / 120 = 112;
    // lift trunc(5 * 1.991667) = 9.
    const CompCurve curve(kCompSize, false, {-50, 0, 0, 5});
    QCOMPARE(curve.thresholdPoint(), QPoint(112, 213));
    QCOMPARE(curve.endPoint(), QPoint(323, 34));
    QCOMPARE(curve.lift(), 9);
    QVERIFY(!curve.hasKnee());
    comparePoints(points(curve.curve()), {{42, 264}, {112, 204}, {323, 25}});
    comparePoints(points(curve.band()),
                  {{42, 273}, {112, 213}, {323, 34}, {323, 25}, {112, 204}, {42, 264}, {42, 273}});
}

void TestDynamicsCurves::compGainBelowOneDb()
{
    // Gain byte 1 halves to 0 dB: the curve lies on the plain line, no band.
    const CompCurve curve(kCompSize, false, {-10, 50, 0, 0});
    QCOMPARE(curve.lift(), 0);
    QVERIFY(curve.band().isEmpty());
    comparePoints(points(curve.curve()), {{42, 273}, {205, 133}, {323, 83}});
}

void TestDynamicsCurves::compGrid()
{
    const CompCurve curve(kCompSize, false, {-10, 0, 0, 0});
    // Seven lines 20 dB = 39.8333 px apart down, 46.8333 px apart across,
    // +40 dB in at the right edge.
    const double ys[] = {34, 73.8333, 113.6667, 153.5, 193.3333, 233.1667, 273};
    const double xs[] = {323, 276.1667, 229.3333, 182.5, 135.6667, 88.8333, 42};
    for (int k = 0; k < CompCurve::kGridLines; ++k) {
        QVERIFY(std::abs(curve.gridY(k) - ys[k]) < kTolerance);
        QVERIFY(std::abs(curve.gridX(k) - xs[k]) < kTolerance);
    }
    QCOMPARE(curve.clip(), QRect(QPoint(43, 35), QPoint(322, 272)));
}

void TestDynamicsCurves::compCompact()
{
    QCOMPARE(CompCurve(kCompSize, true, {-10, 0, 0, 0}).plot(), QRect(2, 2, 336, 296));

    // The widget takes the flag at its next resize.
    Shown<COMP_VIEW> shown(kCompSize);
    shown.view->setCompact(true);
    QCOMPARE(shown.view->curve().plot(), QRect(42, 34, 281, 239));
    shown.view->resize(341, 300);
    QCOMPARE(shown.view->curve().plot(), QRect(2, 2, 337, 296));
}

void TestDynamicsCurves::compFiniteAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("no size") << QSize(0, 0);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("margins only") << QSize(59, 61);
    QTest::newRow("one pixel of plot") << QSize(60, 62);
    QTest::newRow("no plot height") << QSize(340, 61);
    QTest::newRow("no plot width") << QSize(59, 300);
    QTest::newRow("the size") << kCompSize;
}

void TestDynamicsCurves::compFiniteAtAnySize()
{
    QFETCH(QSize, size);
    for (bool compact : {false, true}) {
        for (int threshold : {-50, -10, 20}) {
            for (int ratio : {0, 100}) {
                for (int knee : {20, 50}) {
                    const CompCurve curve(size, compact, {threshold, ratio, knee, 5});
                    for (int k = 0; k < 4; ++k)
                        QVERIFY(finite(curve.kneePoint(k)));
                    for (const QPointF &p : points(curve.curve()) + points(curve.band()))
                        QVERIFY(finite(p));
                }
            }
        }
    }
    // The widget draws at that size without a warning about bad coordinates.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    {
        Shown<COMP_VIEW> shown(size);
        shown.view->setParams(40, 100, 127, 50, 5);
        shown.view->setParams(0, 0, 127, 20, 3);
        shown.image();
    }
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

void TestDynamicsCurves::compKneeOnSegmentsOfNoLength()
{
    // A plot without area: bottom left, threshold and end are one point, so
    // neither segment has a direction and the knee leaves at the threshold.
    const CompCurve flat(QSize(59, 61), false, {-10, 100, 50, 0});
    QCOMPARE(flat.thresholdPoint(), QPoint(42, 34));
    QCOMPARE(flat.bottomLeft(), QPoint(42, 34));
    QCOMPARE(flat.endPoint(), QPoint(42, 34));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(flat.kneePoint(k), QPointF(42, 34));
}

void TestDynamicsCurves::compWidgetDrawsTheCurve()
{
    Shown<COMP_VIEW> shown(kCompSize);
    shown.view->setBackgroundColor(Qt::black);
    // Threshold byte 40 (-10 dB), ratio 50, on, medium knee, 3 dB.
    shown.view->setParams(40, 50, 127, 20, 3);
    const QImage image = shown.image();
    // Half way along the lifted 1:1 part (42, 268) .. (189.8, 141.0), and on
    // the straight part above the knee (223.4, 120.2) .. (323, 78).
    QVERIFY(greenAt(image, 116, 204));
    QVERIFY(greenAt(image, 273, 98));
    // The band between the two curves is a dim green, above the curve it is dark.
    const QColor band = image.pixelColor(116, 207);
    QVERIFY(band.green() > 20 && band.green() < 150);
    QCOMPARE(image.pixelColor(116, 190), QColor(Qt::black));
}

void TestDynamicsCurves::compOffLooksLikeOn()
{
    Shown<COMP_VIEW> shown(kCompSize);
    shown.view->setParams(40, 50, 127, 20, 3);
    const QImage on = shown.image();
    shown.view->setParams(40, 50, 0, 20, 3);
    QCOMPARE(shown.image(), on);
    // Only a bypass colour of its own would tell them apart.
    shown.view->setBypassCurveColor(Qt::red);
    shown.view->setParams(40, 50, 0, 20, 3);
    QVERIFY(shown.image() != on);
}

// With a bypass colour of its own, the switch alone changes the curve's
// colour, both ways. (116, 204) lies on the curve of compWidgetDrawsTheCurve.
void TestDynamicsCurves::compSwitchRecoloursTheCurve()
{
    Shown<COMP_VIEW> shown(kCompSize);
    shown.view->setBypassCurveColor(Qt::red);
    shown.view->setParams(40, 50, 127, 20, 3);
    QVERIFY(greenAt(shown.image(), 116, 204));
    shown.view->setParams(40, 50, 0, 20, 3);
    QVERIFY(redAt(shown.image(), 116, 204));
    shown.view->setParams(40, 50, 127, 20, 3);
    QVERIFY(greenAt(shown.image(), 116, 204));
}

void TestDynamicsCurves::gateKeyPoints_data()
{
    QTest::addColumn<int>("dB");
    QTest::addColumn<QPoint>("threshold");
    QTest::addColumn<QPoint>("foot");
    // t1 = 298 (dB + 100) / 100 and t2 = 231 (-dB) / 100, in whole pixels.
    QTest::newRow("-60 dB") << -60 << QPoint(33 + 119, 11 + 138) << QPoint(152, 242);
    QTest::newRow("-20 dB") << -20 << QPoint(33 + 238, 11 + 46) << QPoint(271, 242);
    // The threshold at the bottom left corner: the 1:1 diagonal alone.
    QTest::newRow("-100 dB") << -100 << QPoint(33, 242) << QPoint(33, 242);
}

void TestDynamicsCurves::gateKeyPoints()
{
    QFETCH(int, dB);
    QFETCH(QPoint, threshold);
    QFETCH(QPoint, foot);
    const GateCurve curve(kGateSize, dB, 100);
    QCOMPARE(curve.plot(), QRect(33, 11, 298, 231));
    QCOMPARE(curve.topRight(), QPoint(331, 11));
    QCOMPARE(curve.thresholdPoint(), threshold);
    QCOMPARE(curve.foot(), foot);
}

void TestDynamicsCurves::gateRatio()
{
    // The foot lies at ratio percent of t1 = 119 from the left edge.
    QCOMPARE(GateCurve(kGateSize, -60, 50).foot(), QPoint(33 + 59, 242));
    QCOMPARE(GateCurve(kGateSize, -60, 0).foot(), QPoint(33, 242));

    Shown<GATE_VIEW> shown(kGateSize);
    QCOMPARE(shown.view->getLiRaVal(), 100);
    shown.view->setLiRaVal(50);
    shown.view->setLiLeVal(20);
    QCOMPARE(shown.view->getLiLeVal(), -60);
    QCOMPARE(shown.view->curve().foot(), QPoint(92, 242));
}

void TestDynamicsCurves::gateGrid()
{
    const GateCurve curve(kGateSize, -60, 100);
    // Eleven lines 10 dB = 23.1 px apart down and 29.8 px apart across.
    for (int k = 0; k < GateCurve::kGridLines; ++k) {
        QVERIFY(std::abs(curve.gridY(k) - (11 + 23.1 * k)) < kTolerance);
        QVERIFY(std::abs(curve.gridX(k) - (33 + 29.8 * k)) < kTolerance);
    }
    QCOMPARE(curve.gridY(10), 242.0);
    QCOMPARE(curve.gridX(10), 331.0);
    QCOMPARE(curve.clip(), QRect(QPoint(34, 12), QPoint(330, 241)));
}

void TestDynamicsCurves::gateWidgetDrawsTheCurve()
{
    Shown<GATE_VIEW> shown(kGateSize);
    shown.view->setLiLeVal(20);
    const QImage image = shown.image();
    // On the 1:1 part from (331, 11) to (152, 149), half way, and on the
    // drop at x = 152; beside the drop nothing green.
    QVERIFY(greenAt(image, 241, 80));
    QVERIFY(greenAt(image, 152, 200));
    QVERIFY(!greenAt(image, 172, 200));
}

void TestDynamicsCurves::gateLabelsShowWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("editor's size") << kGateSize;
    QTest::newRow("small") << QSize(120, 100);
}

// Every scale label's text lies inside its rectangle and the widget, so
// that nothing clips it: the corner shows "-100", not "100".
void TestDynamicsCurves::gateLabelsShowWhole()
{
    QFETCH(QSize, size);
    Shown<GATE_VIEW> shown(size);
    const QVector<GATE_VIEW::GridLabel> labels = shown.view->gridLabels();
    QCOMPARE(labels.size(), 11);
    QCOMPARE(labels.at(1).text, QStringLiteral("-100"));
    const QFontMetricsF metrics(GATE_VIEW::gridFont());
    const QRectF widget(shown.view->rect());
    for (const GATE_VIEW::GridLabel &label : labels) {
        const QRectF text = metrics.boundingRect(label.rect, label.flags, label.text);
        QVERIFY2(label.rect.contains(text) && widget.contains(text), qPrintable(label.text));
    }
}

void TestDynamicsCurves::gateDegenerateSizes()
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    {
        Shown<GATE_VIEW> shown(QSize(0, 0));
        for (const QSize &size : {QSize(1, 1), QSize(42, 29), QSize(43, 30), QSize(0, 260), QSize(340, 0)}) {
            shown.view->resize(size);
            shown.view->setLiLeVal(20);
            shown.image();
        }
    }
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

void TestDynamicsCurves::gateBorderColour()
{
    Shown<GATE_VIEW> shown(kGateSize);
    shown.view->setLiLeVal(20);
    // The frame's top line at y = 11, left of the curve.
    const QColor before = shown.image().pixelColor(100, 11);
    QVERIFY(before.red() > 0 && before.red() == before.blue());
    shown.view->setBorderColor(QColor(255, 0, 0));
    const QColor after = shown.image().pixelColor(100, 11);
    QVERIFY(after.red() > 200 && after.green() == 0);
}

void TestDynamicsCurves::gateCurveRedrawnOnItsGrid()
{
    // A view whose curve moved shows what a view given the last values
    // first shows: the grid whole, nothing of the curve before.
    Shown<GATE_VIEW> moved(kGateSize);
    moved.view->setBorderColor(QColor(0, 0, 255));
    moved.view->setLiRaVal(100);
    moved.view->setLiLeVal(45);
    moved.image();
    moved.view->setLiLeVal(20);
    moved.view->setLiRaVal(30);
    Shown<GATE_VIEW> fresh(kGateSize);
    fresh.view->setBorderColor(QColor(0, 0, 255));
    fresh.view->setLiRaVal(30);
    fresh.view->setLiLeVal(20);
    QCOMPARE(moved.image(), fresh.image());
}

void TestDynamicsCurves::clickRule_data()
{
    QTest::addColumn<bool>("gate");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("clicked");
    // A release from 9 pixels before to 10 pixels after the press clicks.
    for (bool gate : {false, true}) {
        const char *view = gate ? "gate " : "compressor ";
        auto row = [&](const char *name, QPoint press, QPoint release, bool clicked) {
            QTest::newRow(qPrintable(QString::fromLatin1(view) + QLatin1String(name)))
                << gate << press << release << clicked;
        };
        row("in place", {100, 100}, {100, 100}, true);
        row("corner of the square", {100, 100}, {110, 91}, true);
        row("other corner", {100, 100}, {91, 110}, true);
        row("one right of it", {100, 100}, {111, 100}, false);
        row("one above it", {100, 100}, {100, 90}, false);
        row("one left of it", {50, 50}, {40, 60}, false);
    }
}

void TestDynamicsCurves::clickRule()
{
    QFETCH(bool, gate);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, clicked);
    std::unique_ptr<Shown<COMP_VIEW>> comp;
    std::unique_ptr<Shown<GATE_VIEW>> gateView;
    CurveWidget *view;
    if (gate) {
        gateView = std::make_unique<Shown<GATE_VIEW>>(kGateSize);
        view = gateView->view;
    } else {
        comp = std::make_unique<Shown<COMP_VIEW>>(kCompSize);
        view = comp->view;
    }
    QSignalSpy spy(view, &CurveWidget::clicked);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(spy.count(), clicked ? 1 : 0);
}

QTEST_MAIN(TestDynamicsCurves)
#include "tst_dynamicscurves.moc"
