#include "support/settled.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Every slider here has a 10-pixel handle on a groove that fills the widget,
// and is exactly (maximum - minimum + 10) pixels long, so one pixel is one
// value step: x = value on a horizontal slider, y = maximum - value on a
// vertical one (larger values upward).
namespace {
constexpr int kHandle = 10;
constexpr int kLongPressMs = 700; // holding still this long jumps to the stop value

const char *const kStyle =
    "QSlider::groove:vertical{margin:0px; border:none; background:black; width:4px;}"
    "QSlider::groove:horizontal{margin:0px; border:none; background:black; height:4px;}"
    "QSlider::handle{margin:0px; border:none; background:red; width:10px; height:10px;}";

// Whether a scale line crosses the row, near the slider's right edge.
bool brightAt(const QImage &image, int row)
{
    const QColor c = image.pixelColor(image.width() - 2, row);
    return c.red() > 80 && c.green() > 80 && c.blue() > 80;
}

// The slider as it shows on black.
QImage paint(CS_Slider *slider)
{
    slider->setAutoFillBackground(true);
    QPalette palette = slider->palette();
    palette.setColor(QPalette::Window, Qt::black);
    slider->setPalette(palette);
    return slider->grab().toImage();
}

std::unique_ptr<CS_Slider> makeSlider(Qt::Orientation orientation, int minimum, int maximum, int value)
{
    auto slider = std::make_unique<CS_Slider>();
    slider->setOrientation(orientation);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setStyleSheet(QLatin1String(kStyle));
    const int length = maximum - minimum + kHandle;
    if (orientation == Qt::Horizontal)
        slider->setFixedSize(length, 20);
    else
        slider->setFixedSize(60, length);
    slider->show();
    return slider;
}

// The widget point whose value is v (along the slider; across it the middle).
QPoint pointOf(const CS_Slider &slider, int v)
{
    if (slider.orientation() == Qt::Horizontal)
        return QPoint(v - slider.minimum(), 10);
    return QPoint(30, slider.maximum() - v);
}

void sendMove(QWidget *widget, QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A press or release of one button; held: the buttons down after the event.
void sendButton(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The pointer sweeping along the whole slider, one pixel at a time.
void sweep(CS_Slider *slider, Qt::MouseButtons held)
{
    const bool horizontal = slider->orientation() == Qt::Horizontal;
    const int length = horizontal ? slider->width() : slider->height();
    for (int p = 0; p < length; ++p)
        sendMove(slider, horizontal ? QPoint(p, 10) : QPoint(30, p), held);
}

// A key event as the window system delivers it, also one of auto-repeat.
void sendKey(QWidget *widget, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

QList<int> movedValues(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toInt();
    return values;
}
}

class TestCsSlider : public QObject
{
    Q_OBJECT

private slots:
    void geometryAssumption();
    void longPressJump_data();
    void longPressJump();
    void longPressFreezesTheRestOfThePress();
    void clickStep_data();
    void clickStep();
    void releaseAwayFromPressSteps();
    void dragKeepsHandleOffset();
    void pressAloneChangesNothing();
    void movesWithoutPressChangeNothing_data();
    void movesWithoutPressChangeNothing();
    void movesAfterReleaseChangeNothing();
    void keyStrokeReportsTwice_data();
    void keyStrokeReportsTwice();
    void heldKeyReportsEveryRepeat();
    void keyReleaseWithoutItsPressReportsNothing_data();
    void keyReleaseWithoutItsPressReportsNothing();
    void wheelReportsOnceAndIsAccepted();
    void setValueReportsNothing();
    void scaleIsPaintedOnVerticalBothSides();
    void scaleFollowsItsMarksAndRange();
};

// Guards the pixel mapping that the other tests rely on.
void TestCsSlider::geometryAssumption()
{
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    // Press on the handle's leading edge and drag 7 pixels up: +7.
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(30, 150));
    sendMove(slider.get(), QPoint(30, 143));
    QCOMPARE(movedValues(moved), QList<int>{107});
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(30, 143));
}

void TestCsSlider::longPressJump_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("expected");

    const int v = Qt::Vertical;
    const int h = Qt::Horizontal;
    QTest::newRow("fader below stop, value below press: stop") << v << 0 << 250 << 190 << 100 << 150 << 190;
    QTest::newRow("fader above stop, value below press: maximum") << v << 0 << 250 << 190 << 100 << 220 << 250;
    QTest::newRow("fader below stop, value above press: minimum") << v << 0 << 250 << 190 << 230 << 150 << 0;
    QTest::newRow("fader above stop, value above press: stop") << v << 0 << 250 << 190 << 240 << 220 << 190;
    QTest::newRow("fader above stop, value at press: stop") << v << 0 << 250 << 190 << 220 << 220 << 190;
    QTest::newRow("pan at stop, value below: maximum") << h << 0 << 200 << 100 << 40 << 100 << 200;
    QTest::newRow("pan at stop, value above: minimum") << h << 0 << 200 << 100 << 150 << 100 << 0;
    QTest::newRow("pan at stop, value at stop: minimum") << h << 0 << 200 << 100 << 100 << 100 << 0;
}

void TestCsSlider::longPressJump()
{
    QFETCH(int, orientation);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, stop);
    QFETCH(int, value);
    QFETCH(int, pressed);
    QFETCH(int, expected);

    auto slider = makeSlider(Qt::Orientation(orientation), minimum, maximum, value);
    slider->stopValue = stop;
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    const QPoint at = pointOf(*slider, pressed);
    // The jump comes once the hold time has passed since the press, and
    // before a fence of the hold time started after the press runs out.
    QElapsedTimer held;
    qint64 firstMoveMs = -1;
    bool fenceRunOut = false;
    std::unique_ptr<TimerFence> holdTime;
    connect(slider.get(), &CS_Slider::sliderMoved, this, [&] {
        if (firstMoveMs < 0) {
            firstMoveMs = held.elapsed();
            fenceRunOut = holdTime->hasRunOut();
        }
    });
    held.start();
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, at);
    holdTime = std::make_unique<TimerFence>(kLongPressMs);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, WaitMs);
    QVERIFY2(firstMoveMs >= kLongPressMs, qPrintable(QString::number(firstMoveMs)));
    QVERIFY(!fenceRunOut);
    QCOMPARE(moved.at(0).at(0).toInt(), expected);
    QCOMPARE(slider->value(), expected);
    // The jump happens once: past a second long press time nothing more has
    // moved. Releasing in place adds no click step.
    TimerFence secondLongPress(kLongPressMs);
    QVERIFY(secondLongPress.pass());
    QCOMPARE(moved.count(), 1);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, at);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(slider->value(), expected);
}

void TestCsSlider::longPressFreezesTheRestOfThePress()
{
    // A gain slider never contains the default stop value 190.
    auto slider = makeSlider(Qt::Horizontal, 0, 63, 20);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    const QPoint at = pointOf(*slider, 40);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, at);
    TimerFence longPress(kLongPressMs);
    QVERIFY(longPress.pass());
    QCOMPARE(moved.count(), 0);
    QCOMPARE(slider->value(), 20);
    sendMove(slider.get(), at + QPoint(15, 0));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, at + QPoint(15, 0));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(slider->value(), 20);

    // The next press starts over.
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, at);
    sendMove(slider.get(), at + QPoint(5, 0));
    QCOMPARE(movedValues(moved), QList<int>{25});
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, at + QPoint(5, 0));
}

void TestCsSlider::clickStep_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");   // press y relative to the handle's centre line
    QTest::addColumn<int>("expected");

    QTest::newRow("above the handle: one up") << 100 << -40 << 101;
    QTest::newRow("just above the centre: one up") << 100 << -1 << 101;
    QTest::newRow("below the handle: one down") << 100 << 40 << 99;
    QTest::newRow("on the centre line: unchanged, reported") << 100 << 0 << 100;
    QTest::newRow("at the minimum, below: stays") << 0 << 3 << 0;
    QTest::newRow("at the maximum, above: stays") << 250 << -3 << 250;
}

void TestCsSlider::clickStep()
{
    QFETCH(int, value);
    QFETCH(int, offset);
    QFETCH(int, expected);

    auto slider = makeSlider(Qt::Vertical, 0, 250, value);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QSignalSpy pressed(slider.get(), &CS_Slider::sliderPressed);
    // The handle of value v covers rows 250 - v to 259 - v; its centre line
    // is row 254 - v.
    const QPoint at(30, 254 - value + offset);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, at);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(movedValues(moved), QList<int>{expected});
    QCOMPARE(slider->value(), expected);
}

void TestCsSlider::releaseAwayFromPressSteps()
{
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(30, 60));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(30, 61));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(slider->value(), 100);
}

void TestCsSlider::dragKeepsHandleOffset()
{
    // Value 100: the handle's top edge is row 150. Press 50 pixels above it
    // and drag 10 pixels down: the handle follows by 10 pixels, to value 90.
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(30, 100));
    sendMove(slider.get(), QPoint(30, 110));
    QCOMPARE(movedValues(moved), QList<int>{90});
    sendMove(slider.get(), QPoint(32, 110));   // no change of value: not reported
    sendMove(slider.get(), QPoint(30, 90));
    QCOMPARE(movedValues(moved), (QList<int>{90, 110}));
    // A release after a drag adds no click step, even at the press point.
    sendMove(slider.get(), QPoint(30, 101));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(30, 100));
    QCOMPARE(movedValues(moved), (QList<int>{90, 110, 99}));
    QCOMPARE(slider->value(), 99);
}

void TestCsSlider::pressAloneChangesNothing()
{
    auto slider = makeSlider(Qt::Horizontal, 0, 200, 50);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QSignalSpy changed(slider.get(), &CS_Slider::valueChanged);
    QSignalSpy pressed(slider.get(), &CS_Slider::sliderPressed);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(150, 10));
    // A move event exactly at the press point is no drag.
    sendMove(slider.get(), QPoint(150, 10));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(slider->value(), 50);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(151, 10));
    QCOMPARE(moved.count(), 0);
}

void TestCsSlider::movesWithoutPressChangeNothing_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("held");
    QTest::newRow("vertical, hover") << int(Qt::Vertical) << int(Qt::NoButton);
    QTest::newRow("horizontal, hover") << int(Qt::Horizontal) << int(Qt::NoButton);
    // A drag that began on another widget.
    QTest::newRow("vertical, button pressed elsewhere") << int(Qt::Vertical) << int(Qt::LeftButton);
}

void TestCsSlider::movesWithoutPressChangeNothing()
{
    QFETCH(int, orientation);
    QFETCH(int, held);
    auto slider = makeSlider(Qt::Orientation(orientation), 0, 250, 100);
    // A hover rule, as the forms' faders have.
    slider->setStyleSheet(QLatin1String(kStyle) + QLatin1String("QSlider::handle:hover{background:blue;}"));
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QSignalSpy changed(slider.get(), &CS_Slider::valueChanged);
    sweep(slider.get(), Qt::MouseButtons(held));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(slider->value(), 100);
}

void TestCsSlider::movesAfterReleaseChangeNothing()
{
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    // Press on the handle's top edge, drag 20 pixels up, release.
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(30, 150));
    sendMove(slider.get(), QPoint(30, 130));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(30, 130));
    QCOMPARE(movedValues(moved), QList<int>{120});
    sweep(slider.get(), Qt::NoButton);
    QCOMPARE(moved.count(), 1);

    // Two buttons pressed on the slider: the drag lasts until both are up.
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    sendButton(slider.get(), QEvent::MouseButtonPress, QPoint(30, 130), Qt::LeftButton, Qt::LeftButton);
    sendButton(slider.get(), QEvent::MouseButtonPress, QPoint(30, 130), Qt::RightButton, both);
    sendMove(slider.get(), QPoint(30, 120), both);
    sendButton(slider.get(), QEvent::MouseButtonRelease, QPoint(30, 120), Qt::LeftButton, Qt::RightButton);
    sendMove(slider.get(), QPoint(30, 115), Qt::RightButton);
    QCOMPARE(movedValues(moved), (QList<int>{120, 130, 135}));
    sendButton(slider.get(), QEvent::MouseButtonRelease, QPoint(30, 115), Qt::RightButton, Qt::NoButton);
    sendMove(slider.get(), QPoint(30, 100), Qt::RightButton);
    QCOMPARE(moved.count(), 3);
    QCOMPARE(slider->value(), 135);
}

void TestCsSlider::keyStrokeReportsTwice_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("letter: unchanged, twice") << int(Qt::Key_A) << 100;
    QTest::newRow("arrow up: one step, twice") << int(Qt::Key_Up) << 101;
}

void TestCsSlider::keyStrokeReportsTwice()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QTest::keyPress(slider.get(), Qt::Key(key));
    QCOMPARE(movedValues(moved), QList<int>{expected});
    QTest::keyRelease(slider.get(), Qt::Key(key));
    QCOMPARE(movedValues(moved), (QList<int>{expected, expected}));
    QCOMPARE(slider->value(), expected);
}

// Held down, the key repeats as a release and a press each time; every one
// of them reports, as the stroke's do.
void TestCsSlider::heldKeyReportsEveryRepeat()
{
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    sendKey(slider.get(), QEvent::KeyPress, Qt::Key_Up);
    sendKey(slider.get(), QEvent::KeyRelease, Qt::Key_Up, true);
    sendKey(slider.get(), QEvent::KeyPress, Qt::Key_Up, true);
    sendKey(slider.get(), QEvent::KeyRelease, Qt::Key_Up);
    QCOMPARE(movedValues(moved), (QList<int>{101, 101, 102, 102}));
    QCOMPARE(slider->value(), 102);
}

void TestCsSlider::keyReleaseWithoutItsPressReportsNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressedBeforeFocusLeft");
    QTest::addColumn<QList<int>>("expected");
    // The press closed a box or chose a menu entry; the release comes to the
    // slider, which has the focus again.
    QTest::newRow("Return after a box") << int(Qt::Key_Return) << false << QList<int>{};
    QTest::newRow("arrow up after a menu") << int(Qt::Key_Up) << false << QList<int>{};
    // The release of that press went to the window that took the focus; this
    // one belongs to a press that went elsewhere.
    QTest::newRow("arrow up pressed before the focus left") << int(Qt::Key_Up) << true << QList<int>{101};
}

void TestCsSlider::keyReleaseWithoutItsPressReportsNothing()
{
    QFETCH(int, key);
    QFETCH(bool, pressedBeforeFocusLeft);
    QFETCH(QList<int>, expected);
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    if (pressedBeforeFocusLeft) {
        sendKey(slider.get(), QEvent::KeyPress, Qt::Key(key));
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(slider.get(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(slider.get(), &in);
    }
    sendKey(slider.get(), QEvent::KeyRelease, Qt::Key(key));
    QCOMPARE(movedValues(moved), expected);
    QCOMPARE(slider->value(), expected.isEmpty() ? 100 : expected.last());

    // The next stroke reports as ever.
    moved.clear();
    QTest::keyClick(slider.get(), Qt::Key_Down);
    QCOMPARE(slider->value(), expected.isEmpty() ? 99 : expected.last() - 1);
    QCOMPARE(movedValues(moved), (QList<int>{slider->value(), slider->value()}));
}

void TestCsSlider::wheelReportsOnceAndIsAccepted()
{
    auto slider = makeSlider(Qt::Vertical, 0, 250, 250);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    const QPoint at(30, 100);
    QWheelEvent up(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    up.ignore();
    QApplication::sendEvent(slider.get(), &up);
    QVERIFY(up.isAccepted());
    QCOMPARE(movedValues(moved), QList<int>{250});   // at the bound: unchanged, reported

    QWheelEvent down(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider.get(), &down);
    QCOMPARE(moved.count(), 2);
    QVERIFY(slider->value() < 250);
    QCOMPARE(moved.at(1).at(0).toInt(), slider->value());
}

void TestCsSlider::setValueReportsNothing()
{
    auto slider = makeSlider(Qt::Vertical, 0, 250, 100);
    QSignalSpy moved(slider.get(), &CS_Slider::sliderMoved);
    QSignalSpy changed(slider.get(), &CS_Slider::valueChanged);
    slider->setValue(120);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(changed.count(), 1);
}

void TestCsSlider::scaleIsPaintedOnVerticalBothSides()
{
    // Line of a scale position p: row (250 - p) + 5 (half the handle).

    auto vertical = makeSlider(Qt::Vertical, 0, 250, 0);
    vertical->setTickPosition(QSlider::TicksBothSides);
    vertical->setScale({190, 60}, QStringList{QStringLiteral("0"), QStringLiteral("-40")});
    const QImage scaled = paint(vertical.get());
    QVERIFY(brightAt(scaled, 65) || brightAt(scaled, 64));
    QVERIFY(brightAt(scaled, 195) || brightAt(scaled, 194));
    QVERIFY(!brightAt(scaled, 130));

    vertical->setTickPosition(QSlider::TicksLeft);
    const QImage oneSide = paint(vertical.get());
    QVERIFY(!brightAt(oneSide, 65) && !brightAt(oneSide, 64));
}

// The scale is drawn once and copied; new marks, a new range or a new size
// draw it anew.
void TestCsSlider::scaleFollowsItsMarksAndRange()
{
    // Line of position p on 0..250: row (250 - p) + 5; on 0..125 at twice
    // the pixels per step.
    auto slider = makeSlider(Qt::Vertical, 0, 250, 0);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setScale({190}, QStringList{QStringLiteral("0")});
    QVERIFY(brightAt(paint(slider.get()), 65) || brightAt(paint(slider.get()), 64));

    slider->setScale({60}, QStringList{QStringLiteral("-40")});
    QImage image = paint(slider.get());
    QVERIFY(brightAt(image, 195) || brightAt(image, 194));
    QVERIFY(!brightAt(image, 65) && !brightAt(image, 64));

    slider->setRange(0, 125);
    image = paint(slider.get());
    QVERIFY(brightAt(image, 135) || brightAt(image, 134));
    QVERIFY(!brightAt(image, 195) && !brightAt(image, 194));

    slider->setFixedSize(60, 135);
    image = paint(slider.get());
    QVERIFY(brightAt(image, 70) || brightAt(image, 69));

    // A new font: the texts as a slider drawn first in that font shows them.
    QFont large = slider->font();
    large.setPixelSize(20);
    slider->setFont(large);
    auto fresh = makeSlider(Qt::Vertical, 0, 125, 0);
    fresh->setFixedSize(60, 135);
    fresh->setTickPosition(QSlider::TicksBothSides);
    fresh->setScale({60}, QStringList{QStringLiteral("-40")});
    fresh->setFont(large);
    QCOMPARE(paint(slider.get()), paint(fresh.get()));
}

QTEST_MAIN(TestCsSlider)
#include "tst_cs_slider.moc"
