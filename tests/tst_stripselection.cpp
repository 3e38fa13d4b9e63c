/*
 * Sends mouse presses and releases to the strip meters of one HomeWindow and checks what a
 * selection does: which scroll area moves, which container gets a border and how the blink runs
 * and ends. The page is built once and shared by the tests, so init() clears the selection and
 * puts both scroll bars at kBefore before each test function and data row. Most tests call
 * onTimerCH() themselves instead of waiting, which lets them check the styles after each single
 * step. One test leaves the blink to the real timer.
 */
#include "SHOW/console/homewindow.h"
#include "support/images.h"
#include "support/timing.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Every strip container in ChannelNumber order.
const char *const kContainers[] = {
    "widget_CH1", "widget_CH2", "widget_CH3", "widget_CH4", "widget_CH5", "widget_CH6",
    "widget_ST1", "widget_DIG1", "widget_DIG2", "widget_FX1", "widget_FX2",
    "widget_AUX1", "widget_AUX2", "widget_AUX3", "widget_AUX4", "widget_AUX5", "widget_AUX6",
    "widget_MAIN",
};

// Both main strip sheets are compared as exact text, so even a changed space in the page's own
// sheet makes the tests fail.
const QString kMainPlain = QStringLiteral("QWidget#widget_MAIN{background-color: rgb(80, 80,80);}");
const QString kMainMarked =
    QStringLiteral("QWidget#widget_MAIN{ background-color: rgb(80, 80,80);border:1px solid rgb(85, 255, 255);}");

// Gives the exact sheet a container must hold while its border shows, so "widget_CH1" gives
// "QWidget#widget_CH1{ border:1px solid rgb(85, 255, 255);}". The main strip needs its own text
// because its background stays in the sheet beside the border.
QString marked(const QString &container)
{
    if (container == QLatin1String("widget_MAIN"))
        return kMainMarked;
    return QStringLiteral("QWidget#") + container + QStringLiteral("{ border:1px solid rgb(85, 255, 255);}");
}

// A value the scroll bars hold before a click, so that a scroll shows.
constexpr int kBefore = 37;

} // namespace

class TestStripSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void clickSelectsStrip_data();
    void clickSelectsStrip();
    void releaseOutsideTheClickSelectsNothing_data();
    void releaseOutsideTheClickSelectsNothing();
    void blinksTwice();
    void mainKeepsItsBackground();
    void newSelectionEndsTheBlink();
    void timerEndsTheBlink();
    void typeWithoutAreaSelectsNothing();

private:
    QWidget *child(const char *name) const { return page->findChild<QWidget *>(QLatin1String(name)); }
    QScrollBar *bar(const char *area) const
    {
        // The area must exist under this name, since the result is used without a null check.
        return page->findChild<QScrollArea *>(QLatin1String(area))->horizontalScrollBar();
    }
    // Searches by type alone, so it gives the blink timer only as long as no other QTimer in the
    // page's tree is found first.
    QTimer *blinkTimer() const { return page->findChild<QTimer *>(); }
    // Press at the meter's centre and release offset from there, both with
    // their own global positions.
    void click(const char *meter, const QPoint &releaseOffset);
    // The containers that show something other than their plain style.
    QStringList markedContainers() const;

    std::unique_ptr<HomeWindow> page;
};

void TestStripSelection::initTestCase()
{
    initImages();
    page = std::make_unique<HomeWindow>();
    page->refreshAll();
    page->resize(800, 480);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Input positions up to 1113 must be reachable unclamped. Only the FX2 row, at 2505, may lie
    // past the end. The output bar just has to reach kBefore, as its rows may be clamped.
    QVERIFY(bar("scrollArea_in")->maximum() > 1113);
    QVERIFY(bar("scrollArea_out")->maximum() > kBefore);
}

void TestStripSelection::init()
{
    // The tests count on this call leaving the timer stopped and no border showing. The bars are
    // set after it, so a scroll it might cause does not last.
    page->selectStrip(0, 0, 0);
    bar("scrollArea_in")->setValue(kBefore);
    bar("scrollArea_out")->setValue(kBefore);
}

// Delivers both events with sendEvent(), which returns only after the widget has handled them, so
// callers can check the result at once. The global point is fixed and need not match the widget's
// place on screen; local and global move by the same offset.
void TestStripSelection::click(const char *meter, const QPoint &releaseOffset)
{
    QWidget *widget = child(meter);
    const QPoint local = widget->rect().center();
    const QPoint global(500, 300);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The release names the left button as its cause but lists no button as still held, as Qt does
    // for a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, local + releaseOffset, global + releaseOffset, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Returns names in the order of kContainers. Plain means an empty sheet, except for widget_MAIN,
// where it means exactly kMainPlain; any other text counts as marked.
QStringList TestStripSelection::markedContainers() const
{
    QStringList result;
    for (const char *name : kContainers) {
        const QString style = child(name)->styleSheet();
        const bool plain = QLatin1String(name) == QLatin1String("widget_MAIN") ? style == kMainPlain : style.isEmpty();
        if (!plain)
            result << QLatin1String(name);
    }
    return result;
}

void TestStripSelection::clickSelectsStrip_data()
{
    QTest::addColumn<QString>("meter");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("area"); // empty: none scrolls
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("release");

    // Names the row after its meter and releases exactly where the press was.
    auto row = [](const char *meter, const char *container, const char *area, int position) {
        QTest::newRow(meter) << QString::fromLatin1(meter) << QString::fromLatin1(container)
                             << QString::fromLatin1(area) << position << QPoint(0, 0);
    };
    // CH1 to CH6 share a position in pairs, 270 apart. From ST1 to FX1 the step is 94 (831, 925,
    // 1019, 1113), and the outputs use the same step from 0, so AUX3 is at 2 * 94 = 188.
    row("widget_LEV_1", "widget_CH1", "scrollArea_in", 0);
    row("widget_LEV_2", "widget_CH2", "scrollArea_in", 0);
    row("widget_LEV_3", "widget_CH3", "scrollArea_in", 270);
    row("widget_LEV_4", "widget_CH4", "scrollArea_in", 270);
    row("widget_LEV_5", "widget_CH5", "scrollArea_in", 540);
    row("widget_LEV_6", "widget_CH6", "scrollArea_in", 540);
    row("widget_LEV_ST1", "widget_ST1", "scrollArea_in", 831);
    row("widget_LEV_DIG_1", "widget_DIG1", "scrollArea_in", 925);
    row("widget_LEV_DIG_2", "widget_DIG2", "scrollArea_in", 1019);
    row("widget_LEV_FX1", "widget_FX1", "scrollArea_in", 1113);
    row("widget_LEV_FX2", "widget_FX2", "scrollArea_in", 2505);
    row("widget_OUT_1", "widget_AUX1", "scrollArea_out", 0);
    row("widget_OUT_2", "widget_AUX2", "scrollArea_out", 94);
    row("widget_OUT_3", "widget_AUX3", "scrollArea_out", 188);
    row("widget_OUT_4", "widget_AUX4", "scrollArea_out", 282);
    row("widget_OUT_5", "widget_AUX5", "scrollArea_out", 376);
    row("widget_OUT_6", "widget_AUX6", "scrollArea_out", 470);
    // The empty area equals neither scroll area's name, so both bars are expected to stay at
    // kBefore.
    row("widget_LEV_MAIN", "widget_MAIN", "", 0);
    // These two rows hold the largest offsets that still count as a click; one pixel more is
    // tested in releaseOutsideTheClickSelectsNothing_data().
    QTest::newRow("AUX3, released 5 right and 5 down")
        << "widget_OUT_3" << "widget_AUX3" << "scrollArea_out" << 188 << QPoint(5, 5);
    QTest::newRow("CH3, released 4 left and 4 up")
        << "widget_LEV_3" << "widget_CH3" << "scrollArea_in" << 270 << QPoint(-4, -4);
}

void TestStripSelection::clickSelectsStrip()
{
    QFETCH(QString, meter);
    QFETCH(QString, container);
    QFETCH(QString, area);
    QFETCH(int, position);
    QFETCH(QPoint, release);

    click(meter.toLatin1().constData(), release);

    for (const char *name : {"scrollArea_in", "scrollArea_out"}) {
        QScrollBar *scroll = bar(name);
        // A position past the end is cut to the bar's maximum, as QScrollBar itself does. The area
        // that is not named must still hold kBefore.
        const int expected = area == QLatin1String(name) ? qMin(position, scroll->maximum()) : kBefore;
        QCOMPARE(scroll->value(), expected);
    }
    QVERIFY(blinkTimer()->isActive());
    QCOMPARE(blinkTimer()->interval(), 300);
    QVERIFY(!blinkTimer()->isSingleShot());
    // The click starts the timer but draws nothing yet; the border comes with the first tick.
    QVERIFY(markedContainers().isEmpty());

    page->onTimerCH();
    QCOMPARE(markedContainers(), QStringList{container});
    QCOMPARE(child(container.toLatin1().constData())->styleSheet(), marked(container));
}

void TestStripSelection::releaseOutsideTheClickSelectsNothing_data()
{
    QTest::addColumn<QPoint>("release");
    // Each of the first four rows passes the limit on one side only. The limits are uneven: 5
    // right or down still selects, but 5 left or up does not.
    QTest::newRow("6 right") << QPoint(6, 0);
    QTest::newRow("6 down") << QPoint(0, 6);
    QTest::newRow("5 left") << QPoint(-5, 0);
    QTest::newRow("5 up") << QPoint(0, -5);
    QTest::newRow("far away") << QPoint(300, 200);
}

void TestStripSelection::releaseOutsideTheClickSelectsNothing()
{
    QFETCH(QPoint, release);
    click("widget_OUT_3", release);
    QCOMPARE(bar("scrollArea_out")->value(), kBefore);
    QCOMPARE(bar("scrollArea_in")->value(), kBefore);
    QVERIFY(!blinkTimer()->isActive());
    // A tick without a selection must not draw a border either, so the tick is forced although the
    // timer is stopped.
    page->onTimerCH();
    QVERIFY(markedContainers().isEmpty());
}

// The border shows at the first and third tick; the fourth ends the blink.
void TestStripSelection::blinksTwice()
{
    click("widget_OUT_3", QPoint(5, 5));
    const QStringList aux3{QStringLiteral("widget_AUX3")};
    const QStringList none;
    // Entry 0 is the state after the first tick. The fifth tick comes after the end of the blink
    // and must change nothing.
    const QStringList afterTick[] = {aux3, none, aux3, none, none};
    const bool runningAfterTick[] = {true, true, true, false, false};
    for (int tick = 0; tick < 5; ++tick) {
        page->onTimerCH();
        QCOMPARE(markedContainers(), afterTick[tick]);
        QCOMPARE(blinkTimer()->isActive(), runningAfterTick[tick]);
    }
}

void TestStripSelection::mainKeepsItsBackground()
{
    // Compares the whole sheet at each step, since markedContainers() would not tell a lost
    // background from a border.
    click("widget_LEV_MAIN", QPoint(1, -1));
    QCOMPARE(child("widget_MAIN")->styleSheet(), kMainPlain);
    const QString afterTick[] = {kMainMarked, kMainPlain, kMainMarked, kMainPlain};
    for (const QString &style : afterTick) {
        page->onTimerCH();
        QCOMPARE(child("widget_MAIN")->styleSheet(), style);
    }
    QVERIFY(!blinkTimer()->isActive());
}

void TestStripSelection::newSelectionEndsTheBlink()
{
    click("widget_LEV_1", QPoint(0, 0));
    page->onTimerCH();
    QCOMPARE(markedContainers(), QStringList{QStringLiteral("widget_CH1")});

    // The second click comes while CH1 shows its border. That border must go at once, without a
    // tick, and the next tick must mark FX2 alone.
    click("widget_LEV_FX2", QPoint(0, 0));
    QVERIFY(markedContainers().isEmpty());
    QVERIFY(blinkTimer()->isActive());
    page->onTimerCH();
    QCOMPARE(markedContainers(), QStringList{QStringLiteral("widget_FX2")});
}

// Left to its timer, the blink ends with every border gone.
void TestStripSelection::timerEndsTheBlink()
{
    click("widget_LEV_DIG_2", QPoint(0, 0));
    // Runs the event loop, so the real timer ticks. Four ticks of 300 ms take about 1.2 s, and
    // WaitMs has to be longer than that.
    QTRY_VERIFY_WITH_TIMEOUT(!blinkTimer()->isActive(), WaitMs);
    QVERIFY(markedContainers().isEmpty());
}

void TestStripSelection::typeWithoutAreaSelectsNothing()
{
    // Position 100 differs from kBefore, so a scroll to it would show in either bar.
    page->selectStrip(11, 0, 100);
    QVERIFY(!blinkTimer()->isActive());
    QCOMPARE(bar("scrollArea_in")->value(), kBefore);
    QCOMPARE(bar("scrollArea_out")->value(), kBefore);
}

QTEST_MAIN(TestStripSelection)
#include "tst_stripselection.moc"
