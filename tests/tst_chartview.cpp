/*
 * Drives the chart widget from outside and checks three results: the values it stores, the signals
 * it emits and the pixels it draws. Helpers turn Hz and dB into pixel places, build a model, load
 * it into a chart and send mouse events straight to the widget; the tests then read eqData(), a
 * signal spy or a grabbed image. Loading goes between setReady(false) and setReady(true), which
 * also clears the selection. That selection is shared by the charts of the process, so a test with
 * two charts depends on the order in which they are loaded and selected.
 */
#include "widgets/chartview.h"
#include "widgets/eqchartpainter.h"
#include "support/pixels.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

// The chart at its default 670 x 210: the plot starts at (25, 15), is 630 x
// 175 pixels, 210 pixels per decade from 20 Hz and 175 / 42 pixels per dB
// from +18 dB; 0 dB lies on y = 90.
namespace {

// Pixels per unit of natural logarithm: three decades are 3 * ln 10 = 6.91 units, so 630 / 6.91 is
// about 91.2. One pixel is therefore a step of about 1.1 % in Hz, which sets the frequency
// tolerances of the drag tests.
const double kPxPerLn = 630 / (3 * std::log(10.0));
const double kPxPerDb = 175.0 / 42;

// Logarithmic axis, so hz must be above 0. 1 kHz is ln 50 = 3.912 units above 20 Hz and lands on
// 25 + 3.912 * 91.2 = 381.8.
double xOf(double hz)
{
    return 25 + std::log(hz / 20) * kPxPerLn;
}

// Rows grow downwards while dB grow upwards, hence 18 - db: +6 dB lies on 15 + 12 * 175 / 42 = 65,
// and -6 dB on 115.
double yOf(double db)
{
    return 15 + (18 - db) * kPxPerDb;
}

// Rounds to the nearest pixel, whereas the static_cast<int> used for grid lines and handles
// truncates: 1 kHz is column 382 here and 381 there. A value read back from such a point can be
// off by half a pixel, about 0.55 % in Hz or 0.12 dB.
QPoint at(double hz, double db)
{
    return QPointF(xOf(hz), yOf(db)).toPoint();
}

struct Band {
    int type;
    float hz;
    float gain;
    float q;
};

// Fills only as many entries as there are bands and leaves the others as EqChartData constructs
// them. The list has to fit the arrays, because the index is not checked. The cut corners go to
// the two ends of the axis, out of the way of the bands.
EqChartData model(std::initializer_list<Band> bands)
{
    EqChartData data;
    data.bandCount = static_cast<int>(bands.size());
    int b = 0;
    for (const Band &band : bands) {
        data.type[b] = band.type;
        data.frequency[b] = band.hz;
        data.gain[b] = band.gain;
        data.q[b] = band.q;
        ++b;
    }
    data.lowCutHz = 20;
    data.highCutHz = 20000;
    return data;
}

// Eight bands spread out, flat; band 3 and 7 share one handle place at 2 kHz.
EqChartData overlapping()
{
    EqChartData data = model({{3, 40, 0, 1}, {3, 100, 0, 1}, {3, 300, 0, 1}, {0, 2000, 6, 1},
                              {3, 5000, 0, 1}, {3, 8000, 0, 1}, {3, 12000, 0, 1}, {0, 2000, 6, 2}});
    return data;
}

// The values are set while drawing is held, and the last setReady(true) ends the hold. It also
// drops the selection, so a test has to select after loading. The EQ is switched on here, so a
// bypassed chart comes back without its text.
void load(Chartview &chart, const EqChartData &data, bool cutHits = false)
{
    chart.setReady(false);
    chart.setCutHitEnabled(cutHits);
    chart.setEqOn(true);
    chart.setEqData(data);
    chart.setReady(true);
}

// Gives back a chart that has been laid out and can be hit with the mouse. The result is null if
// the window does not appear in time, which is why callers put it through QVERIFY before they use
// it.
std::unique_ptr<Chartview> shownChart(const EqChartData &data, bool cutHits = false)
{
    auto chart = std::make_unique<Chartview>();
    load(*chart, data, cutHits);
    chart->show();
    if (!QTest::qWaitForWindowExposed(chart.get()))
        return nullptr;
    return chart;
}

// sendEvent delivers the event before it returns, so signals and stored values can be checked on
// the next line. It does no hit test on the widget's rectangle either, which lets the drag tests
// use places outside the chart such as y = 400 or y = -50.
void mouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseButtonPress, pos, button, button);
}

// A move is caused by no button, so the held ones go only into the second argument. Tests pass
// sets here that differ from what was pressed before.
void moveTo(QWidget *widget, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

// The set of held buttons is already empty in a release, as Qt reports it after the button has
// gone up.
void release(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void click(QWidget *widget, QPoint pos)
{
    press(widget, pos);
    release(widget, pos);
}

// Takes the first argument of each recorded signal, in the order of emission, so a test can
// compare a whole sequence of selections at once.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toInt();
    return values;
}

// The spy must have recorded at least one signal, since constLast() needs a list that is not
// empty.
GEQ_Param lastParam(const QSignalSpy &spy)
{
    return spy.constLast().at(0).value<GEQ_Param>();
}

// Renders the widget at the moment of the call, without waiting for a paint event. One fixed pixel
// format lets two pictures be compared with == as well as pixel by pixel.
QImage picture(Chartview &chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

constexpr int kPixelTolerance = 6;

const QColor kBackground(25, 25, 25);
// Grid lines are 0.8 pixels wide: they cover their pixel row or column to 80 %.
const QColor kMajorLine(209, 209, 209);   // white
// Alpha 100 of 255 at 80 % cover is a share of 0.31, and 25 + 230 * 0.31 gives about 97. The
// opaque line above is 0.8 * 255 + 0.2 * 25 = 209.
const QColor kMinorLine(97, 97, 97);      // white at alpha 100
const QColor kBlack(0, 0, 0);

// Matches the bright green of the total curve, the selection ring and the high cut's rim. White
// lines fail on red and blue, and the dark green disc (0, 85, 0) of band 1 fails on green.
bool isGreen(const QColor &c)
{
    return c.green() > 150 && c.red() < 120 && c.blue() < 120;
}

// Green somewhere in the 3 x 3 pixels around (x, y).
bool greenAround(const QImage &image, QPointF point)
{
    // One pixel of play in each direction takes up the truncation to whole pixels and the soft
    // edge of the curve. The point must lie at least one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (isGreen(image.pixelColor(static_cast<int>(point.x()) + dx, static_cast<int>(point.y()) + dy)))
                return true;
        }
    }
    return false;
}

// QRect's bottom() and right() are the last row and column inside it, so <= visits exactly width *
// height pixels. The area has to lie within the image.
int count(const QImage &image, const QRect &area, bool (*test)(const QColor &))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}

bool isHatch(const QColor &c)
{
    // rgba(255, 0, 0, 80) over the background: about (97, 17, 17).
    return c.red() > 70 && c.red() < 130 && c.green() < 40;
}

// Opaque grid lines at 209 pass as light too, the faint ones at 97 do not. An area that crosses 0,
// +18 or -24 dB or the frame therefore counts line pixels along with text.
bool isLight(const QColor &c)
{
    return c.red() > 150 && c.green() > 150 && c.blue() > 150;
}

// Both images need the same size, as b is read with the bounds of a. The wide tolerance of 40
// ignores small differences in how glyph edges are blended.
int differing(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            n += Pixels::near(a.pixelColor(x, y), b.pixelColor(x, y), 40) ? 0 : 1;
    }
    return n;
}

// What the chart draws for a text in bold "Norasi" of the given pixel size.
void drawText(QImage &image, int pixelSize, const std::function<void(QPainter &)> &draw)
{
    // The painter ends when the function returns, so the image is complete before a caller
    // compares it. Hint, font and pen have to match the chart's own text, or the comparison in the
    // text tests fails.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Norasi"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(QPen(QBrush(Qt::white), 1));
    draw(painter);
}

}

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data supplies the rows for the test of the same name, which then runs once per row.
class TestChartview : public QObject
{
    Q_OBJECT

private slots:
    void beforeFirstLayout();
    void setEqDataClamps();
    void bandCountIsClamped_data();
    void bandCountIsClamped();
    void selectionOnlyBelowBandCount();
    void selectionIsShared();
    void selectedBandSetters();
    void cutOperations();
    void cutSliderMapping();
    void zeroQAndZeroCutFrequencyAreSafe();
    void outOfRangeValuesDrawnAtTheirLimits();
    void otherBandsStayDrawnWhateverTheSelection();

    void pressOnEmptyArea();
    void overlappingHandlesCycle();
    void cutHandlesBeforeBands();
    void hitListClearedBySetEqDataAndSetReady();
    void leftDragBand_data();
    void leftDragBand();
    void leftDragFlatBandKeepsGain();
    void rightDragQ_data();
    void rightDragQ();
    void rightDragOfCutChangesNothing();
    void leftDragCut();
    void hoverChangesNothing();
    void otherButtonsChangeNothing();
    void noDataDrawsAndReportsNothing();
    void dragIgnoredWithoutPlotArea();
    void resizeKeepsSelection();

    void gridPixels();
    void totalCurvePixels();
    void flatModelOnZeroLine();
    void bandAreaPixels();
    void handlePixels();
    void infoTexts();
    void infoTextDrawn();
    void bypassDrawnOnTop();
    void redrawShowsNothingOfTheOneBefore();
    void holdEndsOnTheChartAsDrawnAfresh_data();
    void holdEndsOnTheChartAsDrawnAfresh();
};

void TestChartview::beforeFirstLayout()
{
    // The chart is not shown in this test, so no plot area has been worked out. The slider
    // position depends on one and stays -1, even after data has been loaded.
    Chartview chart;
    QCOMPARE(chart.size(), QSize(670, 210));
    QCOMPARE(chart.cutSliderPosition(0), -1);
    QCOMPARE(chart.cutSliderPosition(1), -1);
    load(chart, model({{0, 1000, 6, 1}}), true);
    QCOMPARE(chart.selected(), -1);
    QCOMPARE(chart.cutSliderPosition(0), -1);
    // The slider mapping does not need a layout.
    chart.setSelected(Chartview::LowCutItem);
    // Half way on the logarithmic scale is 20 * 1000^0.5 = 632.46 Hz. The call returns the whole
    // Hz and stores that same 632, not the fraction.
    QCOMPARE(chart.sliderToCutFrequency(0, 500), 632);
    QCOMPARE(chart.eqData().lowCutHz, 632.0f);
}

void TestChartview::setEqDataClamps()
{
    // Only the band frequencies are limited on the way in. 1000.5 Hz keeps its fraction here,
    // unlike a value that goes through setSelectedFrequency(), which is cut to whole Hz.
    Chartview chart;
    EqChartData data = model({{0, 10, 40, 0}, {1, 30000, -30, 0.2f}, {2, 1000.5f, 3, 0.7f}});
    data.lowCutHz = 10;
    data.highCutHz = 50000;
    data.lowCutType = 12;
    data.reserved = 77;
    chart.setEqData(data);
    const EqChartData stored = chart.eqData();
    QCOMPARE(stored.frequency[0], 20.0f);
    QCOMPARE(stored.frequency[1], 20000.0f);
    QCOMPARE(stored.frequency[2], 1000.5f);
    // Gains, Q values and the cut fields are kept as they came.
    QCOMPARE(stored.gain[0], 40.0f);
    QCOMPARE(stored.gain[1], -30.0f);
    QCOMPARE(stored.q[0], 0.0f);
    QCOMPARE(stored.lowCutHz, 10.0f);
    QCOMPARE(stored.highCutHz, 50000.0f);
    QCOMPARE(stored.lowCutType, 12);
    QCOMPARE(stored.reserved, 77);
    QCOMPARE(stored.bandCount, 3);
}

void TestChartview::bandCountIsClamped_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    // Negative counts all become -1, which stays distinct from a count of 0. The upper limit is
    // 15, so 16 is the first value to be cut.
    QTest::newRow("-1") << -1 << -1;
    QTest::newRow("-7") << -7 << -1;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("15") << 15 << 15;
    QTest::newRow("16") << 16 << 15;
    QTest::newRow("31") << 31 << 15;
    QTest::newRow("1000") << 1000 << 15;
}

void TestChartview::bandCountIsClamped()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    auto chart = shownChart(model({}));
    QVERIFY(chart);
    // The count is written past what model() filled in, so up to 15 bands with their constructed
    // values take part in the drawing below.
    EqChartData data = model({});
    data.bandCount = given;
    chart->setEqData(data);
    QCOMPARE(chart->eqData().bandCount, stored);
    chart->grab();   // draws without reading past the model
}

void TestChartview::selectionOnlyBelowBandCount()
{
    auto chart = shownChart(model({{0, 100, 0, 1}, {0, 1000, 0, 1}}));
    QVERIFY(chart);
    chart->setSelected(1);
    QCOMPARE(chart->selected(), 1);
    // With two bands the indexes 0 and 1 are valid and 2 is the first one refused. 99, 101 and 201
    // lie next to the cut items 100 and 200, and -2 lies below the value for no selection. A
    // refused item leaves the old selection standing instead of clearing it.
    for (const int item : {2, 30, 31, 99, 101, 150, 201, -2}) {
        chart->setSelected(item);
        QCOMPARE(chart->selected(), 1);
    }
    // A cut item can be selected from code even though cut hits are off in this chart; that switch
    // concerns the mouse.
    chart->setSelected(Chartview::HighCutItem);
    QCOMPARE(chart->selected(), 200);
    chart->setSelected(-1);
    QCOMPARE(chart->selected(), -1);

    // Band types are set by index and need no selection, which is -1 at this point. Indexes 2 and
    // -1 name no band of this model, so only the last of the three calls takes effect.
    chart->setBandType(2, 1);
    QCOMPARE(chart->bandType(2), 0);
    chart->setBandType(-1, 1);
    chart->setBandType(1, 2);
    QCOMPARE(chart->bandType(1), 2);
}

void TestChartview::selectionIsShared()
{
    auto first = shownChart(model({{0, 100, 0, 1}, {0, 1000, 0, 1}, {0, 2000, 0, 1}, {0, 5000, 0, 1}}));
    auto second = shownChart(overlapping());
    QVERIFY(first && second);
    // Both charts are loaded before this, since ending a hold in the second one would clear the
    // selection made in the first.
    first->setSelected(3);
    QCOMPARE(second->selected(), 3);
    click(second.get(), QPoint(300, 180));   // empty plot area
    QCOMPARE(first->selected(), -1);
    click(second.get(), at(2000, 6));
    // The first chart has only four bands and still reports 7: selected() returns the shared item
    // without checking it against the chart's own band count.
    QCOMPARE(first->selected(), 7);
}

void TestChartview::selectedBandSetters()
{
    auto chart = shownChart(model({{0, 100, 0, 1}, {0, 1000, 0, 1}}));
    QVERIFY(chart);
    // With nothing selected the three setters have no band to write to and leave the model alone.
    chart->setSelectedFrequency(500);
    chart->setSelectedGain(5);
    chart->setSelectedQ(3);
    QCOMPARE(chart->eqData().frequency[0], 100.0f);   // nothing selected
    QCOMPARE(chart->eqData().gain[0], 0.0f);

    chart->setSelected(1);
    // The frequency loses its fraction and is then held within 20 to 20000 Hz. Gain and Q are
    // stored as given, 40 dB and Q 0 included, and are limited only where they are drawn.
    chart->setSelectedFrequency(12345.7f);
    QCOMPARE(chart->eqData().frequency[1], 12345.0f);
    chart->setSelectedFrequency(5);
    QCOMPARE(chart->eqData().frequency[1], 20.0f);
    chart->setSelectedFrequency(1e9f);
    QCOMPARE(chart->eqData().frequency[1], 20000.0f);
    chart->setSelectedGain(40);
    QCOMPARE(chart->eqData().gain[1], 40.0f);
    chart->setSelectedQ(0);
    QCOMPARE(chart->eqData().q[1], 0.0f);
    chart->grab();

    // Item 100 is a cut handle and not a band index, so a gain set now must reach no band.
    chart->setSelected(Chartview::LowCutItem);
    chart->setSelectedGain(-3);
    QCOMPARE(chart->eqData().gain[1], 40.0f);
}

void TestChartview::cutOperations()
{
    EqChartData data = model({{0, 1000, 0, 1}});
    data.lowCutHz = 100;
    data.highCutHz = 10000;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    // The cut setters work only while a cut handle is selected. With band 0 selected they change
    // nothing, and the slider call returns 0 instead of a frequency.
    chart->setSelected(0);
    chart->setCutFrequency(0, 300);
    QCOMPARE(chart->sliderToCutFrequency(0, 500), 0);
    chart->setCutFrequencyFromX(0, 300);
    QCOMPARE(chart->eqData().lowCutHz, 100.0f);

    chart->setSelected(Chartview::LowCutItem);
    chart->setCutFrequency(0, 5);
    QCOMPARE(chart->eqData().lowCutHz, 20.0f);
    chart->setCutFrequency(0, 30000);
    QCOMPARE(chart->eqData().lowCutHz, 20000.0f);
    // The first argument picks the cut, 0 for low and 1 for high, whichever of the two handles is
    // selected. 2 names neither and is ignored.
    chart->setCutFrequency(1, 5000);   // either cut while a cut handle is selected
    QCOMPARE(chart->eqData().highCutHz, 5000.0f);
    chart->setCutFrequency(2, 7000);
    QCOMPARE(chart->eqData().lowCutHz, 20000.0f);
    QCOMPARE(chart->eqData().highCutHz, 5000.0f);

    // Columns left of 25 and right of 655 stand for the ends of the axis. 1 kHz rounds to column
    // 382, which reads back as about 1002.4 Hz and so needs the tolerance of 3.
    chart->setCutFrequencyFromX(0, 0);
    QCOMPARE(chart->eqData().lowCutHz, 20.0f);
    chart->setCutFrequencyFromX(0, 700);
    QCOMPARE(chart->eqData().lowCutHz, 20000.0f);
    chart->setCutFrequencyFromX(0, static_cast<int>(std::lround(xOf(1000))));
    QVERIFY(qAbs(chart->eqData().lowCutHz - 1000) < 3);

    // Cut types are plain stored numbers with no limit, so 99 comes back unchanged.
    chart->setLowCutType(4);
    chart->setHighCutType(99);
    QCOMPARE(chart->eqData().lowCutType, 4);
    QCOMPARE(chart->eqData().highCutType, 99);
}

void TestChartview::cutSliderMapping()
{
    auto chart = shownChart(model({}), true);
    QVERIFY(chart);
    chart->setSelected(Chartview::HighCutItem);
    QCOMPARE(chart->sliderToCutFrequency(1, 0), 20);
    QCOMPARE(chart->eqData().highCutHz, 20.0f);
    QCOMPARE(chart->cutSliderPosition(1), 0);
    QCOMPARE(chart->sliderToCutFrequency(1, 1000), 20000);
    QCOMPARE(chart->eqData().highCutHz, 20000.0f);
    // One step of slack, because the way back goes through a logarithm and may fall just short of
    // 1000.
    QVERIFY(chart->cutSliderPosition(1) >= 999);
    QCOMPARE(chart->sliderToCutFrequency(1, 500), 632);
    QVERIFY(qAbs(chart->cutSliderPosition(1) - 500) <= 1);
    // Position p stands for 20 * 1000^(p / 1000) Hz, stored as whole Hz, so the way back can lose
    // steps at the low end. 250 gives 112 Hz and returns as 249; 50 gives 28 Hz and returns as 48,
    // two steps lower. The expected position is therefore worked out from the stored Hz and not
    // from p.
    for (const int p : {50, 250, 750, 950}) {
        const double expected = 20 * std::pow(1000.0, p / 1000.0);
        const int hz = chart->sliderToCutFrequency(1, p);
        QVERIFY(qAbs(hz - expected) <= 1 + expected * 1e-4);
        // Back from the whole Hz stored: 1000 log10(hz / 20) / 3.
        QVERIFY(qAbs(chart->cutSliderPosition(1) - std::floor(1000 * std::log10(hz / 20.0) / 3)) <= 1);
    }
    QCOMPARE(chart->sliderToCutFrequency(2, 500), 0);
}

void TestChartview::zeroQAndZeroCutFrequencyAreSafe()
{
    // Q 0 and cut corners at 0 Hz are kept, drawn as Q 0.1 and 20 Hz.
    EqChartData data = model({{0, 1000, 6, 0}, {1, 100, 6, 0}, {2, 8000, 6, 0}});
    data.lowCutHz = 0;
    data.lowCutType = 4;
    data.highCutHz = 0;
    data.highCutType = 4;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    QCOMPARE(chart->eqData().q[0], 0.0f);
    QCOMPARE(chart->eqData().highCutHz, 0.0f);
    // 0 Hz has no place on a logarithmic axis. It counts as 20 Hz here, which is slider position
    // 0, while the stored value stays 0.
    QCOMPARE(chart->cutSliderPosition(0), 0);
    QCOMPARE(chart->cutSliderPosition(1), 0);
    chart->setSelected(0);
    const QImage image = picture(*chart);
    // Both cut handles sit on the left edge of the 0 dB line.
    QVERIFY(count(image, QRect(18, 83, 15, 15), isLight) > 10);
    // Both cut handles share this place, and the high cut is found first.
    click(chart.get(), QPoint(25, 90));
    QCOMPARE(chart->selected(), 200);
}

void TestChartview::outOfRangeValuesDrawnAtTheirLimits()
{
    // The gains of +40 and -40 dB lie outside the drawn range of 18 dB either way, so the handles
    // stop at rows 15 and 165. The stored gain is still 40 at the end.
    EqChartData data = model({{0, 1000, 40, 1}, {0, 200, -40, 1}});
    data.highCutHz = 50000;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    const QImage image = picture(*chart);
    // Handles at +18 dB and -18 dB, the high cut on the right edge.
    QCOMPARE_PIXEL(image, at(1000, 18).x(), at(1000, 18).y() + 5, QColor(170, 0, 0));
    QCOMPARE_PIXEL(image, at(200, -18).x(), at(200, -18).y() + 5, QColor(0, 85, 0));
    QVERIFY(isGreen(image.pixelColor(655 - 6, 90)));
    QCOMPARE(chart->cutSliderPosition(1), 1000);
    QCOMPARE(chart->eqData().gain[0], 40.0f);
}

void TestChartview::otherBandsStayDrawnWhateverTheSelection()
{
    // The +12 dB peak lies on row 40 and the 0 dB line on row 90, so rows 50 to 79 are filled by
    // band 0. The area holds 300 pixels; hatching covers only part of them, so more than 60 is
    // enough.
    const QRect area(static_cast<int>(xOf(1000)) - 5, 50, 10, 30);   // band 0 at +12 dB
    auto chart = shownChart(model({{0, 1000, 12, 1}, {0, 100, -12, 1}}));
    auto other = shownChart(model({}), true);
    QVERIFY(chart && other);
    chart->setSelected(0);
    // The other chart moves the shared selection to a cut handle; a redraw
    // here still shows band 0.
    other->setSelected(Chartview::LowCutItem);
    // Setting the EQ switch to the value it already has is used here to make this chart draw
    // again, after the selection was changed through the other one.
    chart->setEqOn(true);
    QVERIFY(count(picture(*chart), area, isHatch) > 60);

    // New data while a band is selected: the other bands are drawn from it.
    chart->setSelected(1);
    // Band 0 goes from +12 to -12 dB, so its area moves from above the 0 dB line to rows 100 to
    // 129 below it. A leftover of the old curve would still show in the upper area.
    chart->setEqData(model({{0, 1000, -12, 1}, {0, 100, -12, 1}}));
    chart->setSelected(1);
    chart->setSelectedGain(-6);
    QImage image = picture(*chart);
    QCOMPARE(count(image, area, isHatch), 0);
    QVERIFY(count(image, QRect(area.x(), 100, 10, 30), isHatch) > 60);
    // A band type changed through the owner while another is selected.
    chart->setBandType(0, 3);
    image = picture(*chart);
    QCOMPARE(count(image, QRect(area.x(), 100, 10, 30), isHatch), 0);
}

void TestChartview::pressOnEmptyArea()
{
    // The chart needs a neighbour that can hold the focus first, hence a window with a line edit.
    // focusWidget() of the window is asked because it does not depend on the window being active
    // on the desktop.
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 100, 25);
    auto *chart = new Chartview(&window);
    chart->move(0, 30);
    window.resize(670, 240);
    load(*chart, overlapping());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QCOMPARE(window.focusWidget(), edit);
    chart->setSelected(3);
    const QImage before = picture(*chart);
    QSignalSpy select(chart, &Chartview::selectChang);
    QSignalSpy value(chart, &Chartview::valueChange);

    // Row 180 is about -21.6 dB, lower than the lowest row a band handle can take, so this press
    // meets no handle. It clears the selection, reports -1 and takes the focus.
    click(chart, QPoint(300, 180));
    QCOMPARE(chart->selected(), -1);
    QCOMPARE(ints(select), QList<int>{-1});
    QCOMPARE(window.focusWidget(), chart);
    // A drag after a press on nothing does nothing.
    press(chart, QPoint(300, 180));
    moveTo(chart, QPoint(350, 100));
    QCOMPARE(value.count(), 0);
    // Redrawn without a highlight: no selection ring.
    const QPoint ring = at(2000, 6) + QPoint(0, 11);
    QVERIFY(isGreen(before.pixelColor(ring)));
    QVERIFY(!isGreen(picture(*chart).pixelColor(ring)));
}

void TestChartview::overlappingHandlesCycle()
{
    auto chart = shownChart(overlapping());
    QVERIFY(chart);
    QSignalSpy select(chart.get(), &Chartview::selectChang);
    // Bands 3 and 7 share this place. The first press takes the higher number, the next one in the
    // same region takes the other, and then the cycle starts again.
    const QPoint point = at(2000, 6);
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 7);
    click(chart.get(), point + QPoint(3, -2));   // still inside the same region
    QCOMPARE(chart->selected(), 3);
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 7);
    QCOMPARE(ints(select), (QList<int>{7, 3, 7}));
}

void TestChartview::cutHandlesBeforeBands()
{
    EqChartData data = model({{0, 1000, 0, 1}});
    data.lowCutHz = 1000;
    data.highCutHz = 1000;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    // Three handles lie on one point. The high cut comes first, then the low cut, then the band,
    // and a fourth press wraps round to the high cut.
    const QPoint point = at(1000, 0);
    QList<int> order;
    for (int i = 0; i < 4; ++i) {
        click(chart.get(), point);
        order << chart->selected();
    }
    QCOMPARE(order, (QList<int>{200, 100, 0, 200}));

    // With cut hits off the same point passes over both cut handles, and the first press finds the
    // band.
    chart->setCutHitEnabled(false);
    load(*chart, data, false);
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 0);
}

void TestChartview::hitListClearedBySetEqDataAndSetReady()
{
    auto chart = shownChart(overlapping());
    QVERIFY(chart);
    const QPoint point = at(2000, 6);
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 7);
    // Setting data starts the cycle anew, so the next press finds 7 again; a cycle that went on
    // would give 3.
    chart->setEqData(overlapping());
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 7);
    chart->setReady(false);
    chart->setReady(true);
    QCOMPARE(chart->selected(), -1);
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 7);
    // A smaller model never hands out a band it no longer has.
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 3);
    // Band 3 was picked last, so a cycle that went on would give 7 next. With four bands only 0 to
    // 3 exist, and 3 is the one left at this place.
    EqChartData fewer = overlapping();
    fewer.bandCount = 4;
    chart->setEqData(fewer);
    click(chart.get(), point);
    QCOMPARE(chart->selected(), 3);
}

void TestChartview::leftDragBand_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("hz");
    QTest::addColumn<float>("gain");
    // The gain column holds the intended value; the test also works out the exact one from the
    // pixel row. Targets outside the plot must end on the limits of 20 Hz, 20 kHz and 18 dB either
    // way, since the pointer may leave the plot or the widget during a drag.
    QTest::newRow("to 2 kHz, -6 dB") << at(2000, -6) << 2000 << -6.0f;
    QTest::newRow("to 200 Hz, +12 dB") << at(200, 12) << 200 << 12.0f;
    QTest::newRow("left of the plot") << QPoint(5, 90) << 20 << 0.0f;
    QTest::newRow("on the left edge") << QPoint(25, 90) << 20 << 0.0f;
    QTest::newRow("right of the plot") << QPoint(668, 90) << 20000 << 0.0f;
    QTest::newRow("on the right edge") << QPoint(655, 90) << 20000 << 0.0f;
    QTest::newRow("down into the -24 dB area") << at(1000, -23) << 1000 << -18.0f;
    QTest::newRow("below the widget") << QPoint(at(1000, 0).x(), 400) << 1000 << -18.0f;
    QTest::newRow("above the widget") << QPoint(at(1000, 0).x(), -50) << 1000 << 18.0f;
}

void TestChartview::leftDragBand()
{
    QFETCH(QPoint, target);
    QFETCH(int, hz);
    QFETCH(float, gain);
    auto chart = shownChart(model({{0, 100, 0, 1}, {0, 1000, 3, 0.7f}}));
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    press(chart.get(), at(1000, 3));
    QCOMPARE(chart->selected(), 1);
    // A press selects but reports no value. The two moves that follow give one signal each and the
    // release adds none, hence the count of 2.
    QCOMPARE(value.count(), 0);
    moveTo(chart.get(), at(1500, 0));
    moveTo(chart.get(), target);
    release(chart.get(), target);
    QCOMPARE(value.count(), 2);

    const EqChartData data = chart->eqData();
    // A target at 1 kHz lies on column 382, which reads as about 1002 Hz and is within 0.3 %. At
    // the low end the floor of 1 Hz applies instead. Targets on or beyond an edge have to give the
    // end value exactly.
    QVERIFY2(qAbs(data.frequency[1] - hz) <= std::max(1.0, hz * 0.003), qPrintable(QString::number(data.frequency[1])));
    if (hz == 20 || hz == 20000)
        QCOMPARE(data.frequency[1], float(hz));
    // Gain from the pixel row: 18 - (y - 15) / (175 / 42), within [-18, 18].
    const float expectedGain = qBound(-18.0f, float(18 - (target.y() - 15) / kPxPerDb), 18.0f);
    QVERIFY(qAbs(data.gain[1] - expectedGain) < 1e-4);
    QVERIFY(qAbs(data.gain[1] - gain) < 0.2f);
    const GEQ_Param param = lastParam(value);
    // The id packs two numbers, the item in the upper 16 bits and the whole Hz in the lower ones:
    // band 1 at 2000 Hz is 65536 + 2000 = 67536. The highest frequency, 20000, fits in 16 bits.
    QCOMPARE(param.id, (1 << 16) | static_cast<int>(data.frequency[1]));
    QCOMPARE(param.item(), 1);
    QCOMPARE(param.gain, data.gain[1]);
    QCOMPARE(param.q, 0.7f);
    QCOMPARE(data.frequency[0], 100.0f);
}

void TestChartview::leftDragFlatBandKeepsGain()
{
    // Types 3 and 4 follow the pointer sideways only. Their handles still sit at the stored gain,
    // which is why the presses are aimed at +5 and -5 dB.
    auto chart = shownChart(model({{3, 1000, 5, 1}, {4, 5000, -5, 1}}));
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    press(chart.get(), at(1000, 5));
    moveTo(chart.get(), at(300, -10));
    QCOMPARE(chart->eqData().gain[0], 5.0f);
    QVERIFY(qAbs(chart->eqData().frequency[0] - 300) <= 1);
    // No release comes before this press; the new press by itself moves the drag over to band 1.
    press(chart.get(), at(5000, -5));
    QCOMPARE(chart->selected(), 1);
    moveTo(chart.get(), at(4000, 10));
    QCOMPARE(chart->eqData().gain[1], -5.0f);
    QCOMPARE(value.count(), 2);
}

void TestChartview::rightDragQ_data()
{
    QTest::addColumn<float>("pressQ");
    QTest::addColumn<int>("dx");
    QTest::addColumn<float>("q");
    // Ten pixels change Q by 1, counted from the Q at the press and held within 0.3 and 15. A
    // distance of one pixel leaves Q as it is. So 15 px give 1 + 1.5 = 2.5, while 20 px to the
    // left would give -1 and stop at 0.3.
    QTest::newRow("1 px right") << 1.0f << 1 << 1.0f;
    QTest::newRow("1 px left") << 1.0f << -1 << 1.0f;
    QTest::newRow("2 px right") << 1.0f << 2 << 1.2f;
    QTest::newRow("15 px right: real division") << 1.0f << 15 << 2.5f;
    QTest::newRow("100 px right") << 1.0f << 100 << 11.0f;
    QTest::newRow("20 px left") << 1.0f << -20 << 0.3f;
    QTest::newRow("above 15") << 14.0f << 20 << 15.0f;
    QTest::newRow("from Q 0") << 0.0f << 4 << 0.4f;
}

void TestChartview::rightDragQ()
{
    QFETCH(float, pressQ);
    QFETCH(int, dx);
    QFETCH(float, q);
    auto chart = shownChart(model({{0, 1000, 6, pressQ}}));
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    const QPoint start = at(1000, 6);
    press(chart.get(), start, Qt::RightButton);
    QCOMPARE(chart->selected(), 0);
    // Only the horizontal distance from the press counts.
    moveTo(chart.get(), start + QPoint(dx / 2, 30), Qt::RightButton);
    moveTo(chart.get(), start + QPoint(dx, -40), Qt::RightButton);
    release(chart.get(), start + QPoint(dx, -40), Qt::RightButton);
    QVERIFY(qAbs(chart->eqData().q[0] - q) < 1e-5);
    QCOMPARE(chart->eqData().gain[0], 6.0f);
    QCOMPARE(chart->eqData().frequency[0], 1000.0f);
    // Both moves send a signal, even in the rows where a distance of one pixel leaves Q unchanged.
    QCOMPARE(value.count(), 2);
    QVERIFY(qAbs(lastParam(value).q - q) < 1e-5);
    QCOMPARE(lastParam(value).id, 1000);
}

void TestChartview::rightDragOfCutChangesNothing()
{
    EqChartData data = model({});
    data.lowCutHz = 200;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    // The right button selects a cut handle like the left one does, but a cut has no Q for it to
    // drag.
    press(chart.get(), at(200, 0), Qt::RightButton);
    QCOMPARE(chart->selected(), 100);
    moveTo(chart.get(), at(2000, 0), Qt::RightButton);
    QCOMPARE(value.count(), 0);
    QCOMPARE(chart->eqData().lowCutHz, 200.0f);
}

void TestChartview::leftDragCut()
{
    EqChartData data = model({});
    data.lowCutHz = 20;
    data.highCutHz = 20000;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    press(chart.get(), QPoint(25, 90));
    QCOMPARE(chart->selected(), 100);
    // A cut reports only when its frequency changes, so a move beyond the edge where it already
    // rests is silent.
    moveTo(chart.get(), QPoint(3, 60));   // already at 20 Hz: nothing at all
    QCOMPARE(value.count(), 0);
    // The row is ignored, as a cut handle stays on the 0 dB line. 500 Hz rounds to column 319,
    // which reads back as about 502.4 Hz.
    moveTo(chart.get(), at(500, 10));
    QCOMPARE(value.count(), 1);
    const float hz = chart->eqData().lowCutHz;
    QVERIFY(qAbs(hz - 500) <= 500 * 0.007);   // half a pixel
    QCOMPARE(lastParam(value).id, (100 << 16) | static_cast<int>(hz));
    moveTo(chart.get(), QPoint(5, 90));
    QCOMPARE(chart->eqData().lowCutHz, 20.0f);
    QCOMPARE(value.count(), 2);
    release(chart.get(), QPoint(5, 90));

    press(chart.get(), QPoint(655, 90));
    QCOMPARE(chart->selected(), 200);
    moveTo(chart.get(), QPoint(669, 90));
    QCOMPARE(value.count(), 2);
    moveTo(chart.get(), at(8000, 0));
    QVERIFY(qAbs(chart->eqData().highCutHz - 8000) <= 8000 * 0.007);
    moveTo(chart.get(), QPoint(669, 90));
    QCOMPARE(chart->eqData().highCutHz, 20000.0f);
    QCOMPARE(lastParam(value).id, (200 << 16) | (20000 & 0xFFFF));
    // Two signals came from the low cut and two from the high cut, out to 8 kHz and back to the
    // edge. The move to column 669 before that found the cut already at 20 kHz.
    QCOMPARE(value.count(), 4);
}

void TestChartview::hoverChangesNothing()
{
    EqChartData data = overlapping();
    data.lowCutHz = 100;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    QSignalSpy select(chart.get(), &Chartview::selectChang);
    const QImage before = picture(*chart);
    // The points are a shared band handle, a cut handle, an empty place and a single band handle.
    // The picture afterwards has to equal the first one exactly, so there is no highlight under
    // the pointer.
    for (const QPoint &p : {at(2000, 6), at(100, 0), QPoint(300, 100), at(5000, 0)})
        moveTo(chart.get(), p, Qt::NoButton);
    QCOMPARE(value.count(), 0);
    QCOMPARE(select.count(), 0);
    QCOMPARE(chart->selected(), -1);
    QCOMPARE(picture(*chart), before);

    // After a release a move changes nothing either, whatever it claims to hold.
    press(chart.get(), at(2000, 6));
    release(chart.get(), at(2000, 6));
    const EqChartData held = chart->eqData();
    // The release ended the drag, so the held buttons that a later move reports are not enough to
    // start it again.
    moveTo(chart.get(), at(300, -6), Qt::LeftButton);
    moveTo(chart.get(), at(300, -6), Qt::RightButton);
    QCOMPARE(value.count(), 0);
    QCOMPARE(chart->eqData().frequency[7], held.frequency[7]);
    QCOMPARE(chart->eqData().gain[7], held.gain[7]);
}

void TestChartview::otherButtonsChangeNothing()
{
    auto chart = shownChart(model({{0, 1000, 6, 1}}));
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    press(chart.get(), at(1000, 6));
    // The drag answers to the left button alone or the right button alone. Both together, the
    // middle button or none leave the band where it is.
    moveTo(chart.get(), at(300, -6), Qt::LeftButton | Qt::RightButton);
    moveTo(chart.get(), at(300, -6), Qt::MiddleButton);
    moveTo(chart.get(), at(300, -6), Qt::NoButton);
    QCOMPARE(value.count(), 0);
    QCOMPARE(chart->eqData().frequency[0], 1000.0f);
}

void TestChartview::noDataDrawsAndReportsNothing()
{
    auto empty = shownChart(EqChartData());
    QVERIFY(empty);
    const QImage grid = picture(*empty);

    EqChartData none;
    none.lowCutHz = 1000;
    none.highCutHz = 2000;
    auto chart = shownChart(none, true);
    QVERIFY(chart);
    // Without data even the bypass text is left out, so the picture must equal the bare grid. The
    // same holds below with a cut item selected: the selection is accepted, but nothing is drawn
    // for it.
    chart->setEqOn(false);
    QCOMPARE(picture(*chart), grid);
    chart->setSelected(Chartview::LowCutItem);
    QCOMPARE(chart->selected(), 100);
    QCOMPARE(picture(*chart), grid);

    QSignalSpy select(chart.get(), &Chartview::selectChang);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    press(chart.get(), at(1000, 0));
    moveTo(chart.get(), at(300, 0));
    release(chart.get(), at(300, 0));
    QCOMPARE(select.count(), 0);
    QCOMPARE(value.count(), 0);
    // On a chart with data a press that hits nothing clears the selection. Here the press is
    // ignored altogether, so the cut item stays selected.
    QCOMPARE(chart->selected(), 100);
    QCOMPARE(chart->eqData().lowCutHz, 1000.0f);

    // Data that once had handles goes back to none: nothing to hit.
    EqChartData once = model({{0, 1000, 0, 1}});
    once.lowCutHz = 1000;
    // Loading gives the chart a band and a low cut at the point that is pressed next. Once the
    // empty data is set, neither may answer or remain in the picture.
    load(*chart, once, true);
    chart->setEqData(none);
    press(chart.get(), at(1000, 0));
    QCOMPARE(select.count(), 0);
    QCOMPARE(picture(*chart), grid);
}

void TestChartview::dragIgnoredWithoutPlotArea()
{
    auto chart = shownChart(model({{0, 1000, 6, 1}}));
    QVERIFY(chart);
    QSignalSpy value(chart.get(), &Chartview::valueChange);
    press(chart.get(), at(1000, 6));
    QCOMPARE(chart->selected(), 0);
    // The margins are 25 pixels on the left and 15 on the right, more than the whole width of 30.
    // With no plot area a pixel cannot be turned into Hz or dB, so both kinds of drag must do
    // nothing.
    chart->resize(30, 30);   // no plot left
    QTRY_COMPARE(chart->size(), QSize(30, 30));
    moveTo(chart.get(), QPoint(20, 20));
    moveTo(chart.get(), QPoint(5, 5), Qt::RightButton);
    QCOMPARE(value.count(), 0);
    QCOMPARE(chart->eqData().frequency[0], 1000.0f);
    QCOMPARE(chart->cutSliderPosition(0), -1);
    const QImage image = picture(*chart);
    QCOMPARE_PIXEL(image, 15, 15, kBackground);
}

void TestChartview::resizeKeepsSelection()
{
    auto chart = shownChart(overlapping());
    QVERIFY(chart);
    chart->setSelected(3);
    // The spies are created after the chart was shown, so they count only the resize below.
    QSignalSpy range(chart.get(), &Chartview::RangeChange);
    QSignalSpy size(chart.get(), &Chartview::sizeChange);
    chart->resize(1200, 400);
    QTRY_COMPARE(size.count(), 1);
    QCOMPARE(range.count(), 1);
    QCOMPARE(chart->selected(), 3);
    // The margins stay fixed while the plot grows: 1200 - 15 = 1185 on the right, and 400 - 15 -
    // 20 = 365 pixels in height.
    QCOMPARE(chart->plotRight(), 1185);
    QCOMPARE(chart->plotLeft(), 25.0f);
    // The handle follows the new scale: 2 kHz is two decades in, 1160 / 3 a decade.
    const QImage image = picture(*chart);
    const QPointF centre(25 + 2 * 1160.0 / 3, 15 + 12 * 365.0 / 42);
    QVERIFY(isGreen(image.pixelColor((centre + QPointF(0, 11)).toPoint())));
}

void TestChartview::gridPixels()
{
    auto chart = shownChart(EqChartData());
    QVERIFY(chart);
    const QImage image = picture(*chart);
    QCOMPARE(image.size(), QSize(670, 210));
    QCOMPARE_PIXEL(image, 100, 50, kBackground);
    QCOMPARE_PIXEL(image, 5, 100, kBackground);
    // dB lines every 12.5 pixels from y = 15; 0, +18 and -24 dB opaque.
    QCOMPARE_PIXEL(image, 100, 15, kMajorLine);
    QCOMPARE_PIXEL(image, 100, 90, kMajorLine);
    QCOMPARE_PIXEL(image, 100, 190, kMajorLine);
    // The faint lines fall on half pixels, +15 dB on 15 + 12.5 = 27.5, and are drawn in the
    // truncated row 27.
    QCOMPARE_PIXEL(image, 100, 27, kMinorLine);    // +15 dB
    QCOMPARE_PIXEL(image, 100, 52, kMinorLine);    // +9 dB
    QCOMPARE_PIXEL(image, 100, 152, kMinorLine);   // -15 dB
    // The frame left and right.
    QCOMPARE_PIXEL(image, 25, 50, kMajorLine);
    QCOMPARE_PIXEL(image, 655, 50, kMajorLine);
    // Frequency lines at trunc(x(f)): 1 kHz and 1.1 kHz, 10 kHz and 11 kHz,
    // none between 11 kHz and 20 kHz.
    for (const int hz : {30, 50, 100, 200, 500, 1000, 1100, 2000, 5000, 10000, 11000}) {
        const int x = static_cast<int>(xOf(hz));
        QCOMPARE_PIXEL(image, x, 50, kMinorLine);
        // Two columns further on the background is back, which shows that the line is one column
        // wide and not blurred.
        QCOMPARE_PIXEL(image, x + 2, 50, kBackground);
    }
    // 11 kHz is column 600, so this loop checks columns 601 to 654, up to the frame at 655.
    for (int x = static_cast<int>(xOf(11000)) + 1; x < 655; ++x)
        QCOMPARE_PIXEL(image, x, 50, kBackground);
    // Labels below the plot and left of it.
    for (const int hz : {20, 50, 100, 1000, 20000})
        QVERIFY(count(image, QRect(static_cast<int>(xOf(hz)) - 12, 193, 24, 15), isLight) > 5);
    for (const int db : {18, 12, 6, 0, -6, -12, -18})
        QVERIFY(count(image, QRect(5, static_cast<int>(yOf(db)) - 8, 20, 16), isLight) > 3);
    // Only multiples of 6 dB carry a label, so nothing light may appear beside +3 dB. The area
    // ends at column 24 and so leaves out the white frame at 25.
    QVERIFY(count(image, QRect(5, static_cast<int>(yOf(3)) - 5, 20, 10), isLight) == 0);
}

void TestChartview::totalCurvePixels()
{
    EqChartData data = model({{0, 1000, 6, 1.4f}, {1, 100, -6, 0.7f}});
    auto chart = shownChart(data);
    QVERIFY(chart);
    // Handles, band areas and the selection are turned off so that the green found near the
    // expected points comes from the total curve.
    chart->setDrawHandles(false);
    chart->setDrawBandCurves(false);
    chart->setSelected(-1);
    const QImage image = picture(*chart);
    // Peaking band and low shelf by their textbook magnitudes.
    const auto expectedDb = [](double f) {
        // With this a the peak formula gives a^4, which is the full +6 dB, at the centre where e
        // is 0. The shelf tends to b^4 = -6 dB towards 0 Hz and to 0 dB far above 100 Hz. The
        // filters work one after the other, so their dB values add up.
        const double a = std::pow(10.0, 6 / 40.0);
        const double w = f / 1000, e = 1 - w * w;
        const double peak = 10 * std::log10((e * e + std::pow(w * a / 1.4, 2)) / (e * e + std::pow(w / (a * 1.4), 2)));
        const double b = std::pow(10.0, -6 / 40.0);
        const double v = f / 100;
        const double shelf = 10 * std::log10(b * b * (std::pow(b - v * v, 2) + b * std::pow(v / 0.7, 2))
                                              / (std::pow(1 - b * v * v, 2) + b * std::pow(v / 0.7, 2)));
        return peak + shelf;
    };
    for (const double f : {25.0, 60.0, 150.0, 400.0, 700.0, 1000.0, 1500.0, 3000.0, 15000.0}) {
        const QPointF point(xOf(f), yOf(expectedDb(f)));
        QVERIFY2(greenAround(image, point), qPrintable(QString::number(f)));
        // Eight pixels are about 1.9 dB. No green that far above or below bounds the curve from
        // both sides, so a thick line or a second curve would fail.
        QVERIFY(!greenAround(image, point + QPointF(0, -8)));
        QVERIFY(!greenAround(image, point + QPointF(0, 8)));
    }
}

void TestChartview::flatModelOnZeroLine()
{
    EqChartData data = model({{3, 100, 12, 1}, {3, 1000, -12, 0.5f}, {3, 10000, 6, 4}});
    auto chart = shownChart(data);
    QVERIFY(chart);
    chart->setDrawHandles(false);
    // The cut handles lie on the 0 dB line as well, and the rim of the high cut is green, so they
    // have to be out of the way before the curve is checked there.
    chart->setShowHpfHandle(false);
    chart->setShowLpfHandle(false);
    chart->setSelected(-1);
    const QImage image = picture(*chart);
    for (int x = 30; x < 650; x += 7) {
        QVERIFY(isGreen(image.pixelColor(x, 89)) || isGreen(image.pixelColor(x, 90)));
        QVERIFY(!isGreen(image.pixelColor(x, 86)));
        QVERIFY(!isGreen(image.pixelColor(x, 93)));
    }
    // Flat bands fill no area.
    QCOMPARE(count(image, QRect(26, 16, 628, 172), isHatch), 0);
}

void TestChartview::bandAreaPixels()
{
    auto chart = shownChart(model({{0, 1000, 12, 1}, {0, 100, -12, 1}}));
    QVERIFY(chart);
    chart->setDrawHandles(false);
    chart->setSelected(-1);
    const QImage image = picture(*chart);
    // Between the +12 dB band and the 0 dB line, and between the -12 dB one
    // and the line, hatched red; above, below and away from them nothing.
    QVERIFY(count(image, QRect(static_cast<int>(xOf(1000)) - 5, 50, 10, 30), isHatch) > 60);
    QVERIFY(count(image, QRect(static_cast<int>(xOf(100)) - 5, 100, 10, 30), isHatch) > 60);
    QCOMPARE(count(image, QRect(static_cast<int>(xOf(1000)) - 5, 16, 10, 20), isHatch), 0);
    QCOMPARE(count(image, QRect(static_cast<int>(xOf(1000)) - 5, 95, 10, 90), isHatch), 0);
    QCOMPARE(count(image, QRect(static_cast<int>(xOf(100)) - 5, 16, 10, 70), isHatch), 0);

    // The selected band's area is drawn as well, from the same curve.
    chart->setSelected(0);
    QVERIFY(count(picture(*chart), QRect(static_cast<int>(xOf(1000)) - 5, 50, 10, 30), isHatch) > 60);
    // This switch also covers the selected band, so no hatching is left anywhere in the plot.
    chart->setDrawBandCurves(false);
    chart->setSelected(1);
    QCOMPARE(count(picture(*chart), QRect(26, 16, 628, 172), isHatch), 0);
}

void TestChartview::handlePixels()
{
    EqChartData data = model({{0, 1000, 6, 1}, {0, 300, -6, 1}, {0, 5000, 0, 1}});
    data.lowCutHz = 60;
    data.highCutHz = 12000;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    QImage image = picture(*chart);
    // Inside the disc, below the number: the band's colour.
    QCOMPARE_PIXEL(image, static_cast<int>(xOf(1000)), static_cast<int>(yOf(6)) + 5, QColor(170, 0, 0));
    QCOMPARE_PIXEL(image, static_cast<int>(xOf(300)), static_cast<int>(yOf(-6)) + 5, QColor(0, 85, 0));
    QCOMPARE_PIXEL(image, static_cast<int>(xOf(5000)), static_cast<int>(yOf(0)) + 5, QColor(170, 0, 127));
    // The number in white.
    QVERIFY(count(image, QRect(static_cast<int>(xOf(1000)) - 4, static_cast<int>(yOf(6)) - 7, 9, 10), isLight) > 4);
    // Cut handles on the 0 dB line: white in the middle, red (low) or green
    // (high) towards the rim.
    const QColor lowRim = image.pixelColor(static_cast<int>(xOf(60)) + 6, 90);
    QVERIFY(lowRim.red() > 200 && lowRim.green() < 140 && lowRim.blue() < 140);
    const QColor highRim = image.pixelColor(static_cast<int>(xOf(12000)) + 6, 90);
    QVERIFY(highRim.green() > 200 && highRim.red() < 140 && highRim.blue() < 140);
    // Row 91 is used because the 0 dB line itself is drawn in row 90 and would count as light
    // without a handle.
    QVERIFY(isLight(image.pixelColor(static_cast<int>(xOf(60)), 91)));
    QVERIFY(isLight(image.pixelColor(static_cast<int>(xOf(12000)), 91)));

    // The selected handle gets a green ring with black between ring and disc.
    chart->setSelected(0);
    image = picture(*chart);
    // From this centre the disc, the black gap at 9 pixels and the ring at 11 pixels are checked
    // in turn.
    const QPoint centre(static_cast<int>(xOf(1000)), static_cast<int>(yOf(6)));
    QVERIFY2(Pixels::near(image.pixelColor(centre.x(), centre.y() + 9), kBlack, 12),
             qPrintable(Pixels::describe(image, centre.x(), centre.y() + 9, kBlack)));
    QVERIFY(isGreen(image.pixelColor(centre.x(), centre.y() + 11)));
    QVERIFY(isGreen(image.pixelColor(centre.x() - 11, centre.y())));
    // Selecting another item has to take the ring away from band 0 and put it round the high cut's
    // handle.
    chart->setSelected(Chartview::HighCutItem);
    image = picture(*chart);
    QVERIFY(!isGreen(image.pixelColor(centre.x(), centre.y() + 11)));
    QVERIFY(isGreen(image.pixelColor(static_cast<int>(xOf(12000)), 90 + 11)));

    // Hidden handles are not drawn.
    chart->setShowHpfHandle(false);
    chart->setShowLpfHandle(false);
    chart->setDrawHandles(false);
    chart->setSelected(-1);
    image = picture(*chart);
    QVERIFY(!Pixels::near(image.pixelColor(static_cast<int>(xOf(1000)), static_cast<int>(yOf(6)) + 5), QColor(170, 0, 0), 30));
    QVERIFY(!isLight(image.pixelColor(static_cast<int>(xOf(60)), 91)));
}

void TestChartview::infoTexts()
{
    // Gain is shown by way of steps: +3 dB is step 180 + 30 = 210 and prints as (210 - 180) / 10 =
    // 3.0. Hz are cut to whole numbers, so 1000.9 shows as 1000, while Q is rounded, so 1.26 shows
    // as 1.3.
    QCOMPARE(EqChartPainter::bandInfoText(1000, 3, 0.7f), QStringLiteral("F:1000  G:3.0  Q:0.7"));
    QCOMPARE(EqChartPainter::bandInfoText(1000.9f, -3, 1.26f), QStringLiteral("F:1000  G:-3.0  Q:1.3"));
    // The gain in the device's 0.1 dB steps: +2.95 dB is step 209.
    QCOMPARE(EqChartPainter::bandInfoText(20, 2.95f, 15), QStringLiteral("F:20  G:2.9  Q:15.0"));
    // Below 0 dB the step is truncated toward 0 dB's step 180 from below:
    // -3.05 dB is step 149.5, shown as step 149.
    QCOMPARE(EqChartPainter::bandInfoText(20000, -3.05f, 0.3f), QStringLiteral("F:20000  G:-3.1  Q:0.3"));
    QCOMPARE(EqChartPainter::cutInfoText(632.9f), QStringLiteral("F:632"));
}

void TestChartview::infoTextDrawn()
{
    EqChartData data = model({{0, 1000, 3, 0.7f}});
    data.lowCutHz = 80;
    auto chart = shownChart(data, true);
    QVERIFY(chart);
    // With handles and band areas hidden, a selection changes nothing in the picture but the text,
    // so the expected image can be made from the chart without a selection.
    chart->setShowHpfHandle(false);
    chart->setDrawHandles(false);
    chart->setDrawBandCurves(false);
    const struct {
        int item;
        QString text;
    } cases[] = {{0, QStringLiteral("F:1000  G:3.0  Q:0.7")}, {Chartview::LowCutItem, QStringLiteral("F:80")}};
    // The baseline starts at 25 Hz, which is 20 * 1.25 and lies on column 45.35, at the height of
    // the -15 dB line.
    const QPointF base(25 + kPxPerLn * std::log(1.25), 152.5);
    for (const auto &c : cases) {
        chart->setSelected(-1);
        // The picture has to be taken while nothing is selected, or the chart's own text would
        // already be in it before the expected one is drawn.
        QImage expected = picture(*chart);
        drawText(expected, 12, [&](QPainter &p) { p.drawText(base, c.text); });
        chart->setSelected(c.item);
        const QImage actual = picture(*chart);
        QVERIFY(count(actual, QRect(40, 135, 200, 25), isLight) > 50);
        QVERIFY2(differing(actual, expected) < 10, qPrintable(c.text));
    }
}

void TestChartview::bypassDrawnOnTop()
{
    auto chart = shownChart(model({{0, 1000, 0, 1}, {0, 700, 0, 1}}));
    QVERIFY(chart);
    // Taken while the EQ is on, so that the only bypass text in it is the one drawn by hand on the
    // next lines.
    QImage expected = picture(*chart);
    drawText(expected, 50, [](QPainter &p) {
        p.drawText(QRectF(25, 15, 630, 175), Qt::AlignCenter, QStringLiteral("EQ BYPASS"));
    });
    chart->setEqOn(false);
    const QImage actual = picture(*chart);
    QVERIFY(differing(actual, expected) < 10);
    // A redraw with a selection keeps it on top.
    chart->setSelected(1);
    // Grid lines, labels and handles also count as light, so only the difference between the two
    // pictures tells how many pixels belong to the text.
    const int withText = count(picture(*chart), QRect(25, 15, 630, 175), isLight);
    chart->setEqOn(true);
    QVERIFY(withText - count(picture(*chart), QRect(25, 15, 630, 175), isLight) > 1000);
}

// A redraw paints into the frame of the redraw before: whether all bands, a
// selected one or no data are drawn, nothing of the curves before shows.
void TestChartview::redrawShowsNothingOfTheOneBefore()
{
    const EqChartData before = model({{0, 60, 18, 1}, {0, 300, -18, 4}, {0, 6000, 12, 0.5f}});
    const EqChartData after = model({{0, 1000, 6, 2}});
    auto redrawn = shownChart(before);
    auto fresh = shownChart(after);
    QVERIFY(redrawn && fresh);
    // The chart drew three strong curves before this. Its picture now has to match exactly that of
    // a chart which has shown only the new model.
    load(*redrawn, after);
    QCOMPARE(picture(*redrawn), picture(*fresh));

    fresh->setSelected(0);
    const QImage selected = picture(*fresh);
    // This load also clears the selection that fresh was using, which is why the picture of fresh
    // was taken first.
    load(*redrawn, before);
    redrawn->setSelected(1);
    load(*redrawn, after);
    redrawn->setSelected(0);
    QCOMPARE(picture(*redrawn), selected);

    fresh->setSelected(Chartview::NoItem);
    redrawn->setSelected(Chartview::NoItem);
    load(*fresh, EqChartData());
    // The curves are drawn once more before the data is taken away, so the last comparison covers
    // the step from a full chart to a bare grid.
    load(*redrawn, before);
    load(*redrawn, EqChartData());
    QCOMPARE(picture(*redrawn), picture(*fresh));
}

void TestChartview::holdEndsOnTheChartAsDrawnAfresh_data()
{
    QTest::addColumn<int>("selected");   // before the hold
    QTest::addColumn<bool>("eqOnBefore");
    QTest::addColumn<bool>("eqOnAfter"); // set while drawing stops
    // In the first two rows no value changes during the hold, so the end of the hold itself has to
    // redraw the chart to remove the highlight.
    QTest::newRow("a band selected, nothing changed") << 1 << true << true;
    QTest::newRow("a cut selected, nothing changed") << int(Chartview::HighCutItem) << true << true;
    // The last two rows change nothing but the EQ switch, so the bypass text must appear or vanish
    // when the hold ends.
    QTest::newRow("only the EQ switched off") << int(Chartview::NoItem) << true << false;
    QTest::newRow("only the EQ switched on") << int(Chartview::NoItem) << false << true;
}

// A refresh stops drawing, sets what it reads and starts again: the chart
// then shows what a chart drawn afresh from the same values shows, with the
// selection cleared.
void TestChartview::holdEndsOnTheChartAsDrawnAfresh()
{
    QFETCH(int, selected);
    QFETCH(bool, eqOnBefore);
    QFETCH(bool, eqOnAfter);
    const EqChartData data = model({{0, 1000, 6, 1}, {0, 300, -6, 1}});
    auto fresh = shownChart(data, true);
    auto held = shownChart(data, true);
    QVERIFY(fresh && held);
    fresh->setEqOn(eqOnAfter);
    // This picture has to be taken before held selects anything, because that selection would
    // apply to fresh as well.
    const QImage expected = picture(*fresh);
    held->setEqOn(eqOnBefore);
    held->setSelected(selected);
    QCOMPARE(held->selected(), selected);

    held->setReady(false);
    // Set while drawing is held; the effect may show only after setReady(true), which is where the
    // pictures are compared.
    held->setEqOn(eqOnAfter);
    held->setReady(true);
    QCOMPARE(held->selected(), int(Chartview::NoItem));
    QCOMPARE(picture(*held), expected);
}

// Supplies main() with an application object for the widgets. The include after it is needed
// because a class with Q_OBJECT is declared in a .cpp file and its generated code has to be
// compiled together with it.
QTEST_MAIN(TestChartview)
#include "tst_chartview.moc"
