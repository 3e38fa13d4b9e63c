/*
 * A slider with its own mouse handling: a click steps the value by one toward the pointer, a drag
 * moves the handle, and a long press jumps to the minimum, the stop value or the maximum. A press
 * records position, direction and grip offset and starts the timer. A move stops the timer and a
 * release while it still runs is a click; once it has fired, m_longPressFired blocks both until
 * the next press. A vertical slider can also show a labelled scale, kept as an image between
 * paints.
 */
#include "widgets/cs_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {
constexpr int kLongPressMs = 700;

// The values index the target array in onTimerLPress(), so both must keep the same order.
enum JumpTarget { ToMinimum, ToStop, ToMaximum };

// Long-press target by the pressed value against the stop value (rows:
// below, at, above) and by whether the current value lies below the pressed
// one (columns: no, yes).
constexpr JumpTarget kJumpTable[3][2] = {
    {ToMinimum, ToStop},
    {ToMinimum, ToMaximum},
    {ToStop, ToMaximum},
};

int sign(int a)
{
    return (a > 0) - (a < 0);
}
}

CS_Slider::CS_Slider(QWidget *parent)
    : QSlider(parent)
{
    m_longPressTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the hold must last the full time.
    m_longPressTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_longPressTimer, &QTimer::timeout, this, &CS_Slider::onTimerLPress);
}

QRect CS_Slider::handleRect(const QStyleOptionSlider &option) const
{
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

CS_Slider::Track CS_Slider::track(const QStyleOptionSlider &option) const
{
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = handleRect(option);
    Track t;
    int last;
    if (orientation() == Qt::Horizontal) {
        t.start = groove.x();
        // The last position at which the handle still fits: a groove of 200 pixels from 0 and a
        // handle of 20 give 199 - 20 + 1 = 180.
        last = groove.right() - handle.width() + 1;
    } else {
        t.start = groove.y();
        last = groove.bottom() - handle.height() + 1;
    }
    t.span = last - t.start;
    t.upsideDown = option.upsideDown;
    return t;
}

int CS_Slider::pixelToValue(int pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const Track t = track(option);
    // `pos` is where the handle's leading edge would be; positions outside the track give the
    // value at the nearer end.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - t.start, t.span, t.upsideDown);
}

int CS_Slider::pressCoordinate() const
{
    return orientation() == Qt::Horizontal ? m_pressX : m_pressY;
}

void CS_Slider::report(int value)
{
    setValue(value);
    // setValue() emits sliderMoved() only while the slider is marked as down, which the press
    // handler here does not do.
    emit sliderMoved(value);
}

void CS_Slider::setScale(const QList<int> &positions, const QStringList &texts)
{
    m_scalePositions = positions;
    m_scaleTexts = texts;
    // Positions and texts are not part of ScaleShape, so a change of them has to drop the image.
    m_scaleImage = QPixmap();
    update();
}

bool CS_Slider::ScaleShape::operator==(const ScaleShape &other) const
{
    return size == other.size && minimum == other.minimum && maximum == other.maximum && span == other.span
        && upsideDown == other.upsideDown && half == other.half;
}

bool CS_Slider::showsScale() const
{
    return tickPosition() == TicksBothSides && orientation() == Qt::Vertical && !m_scalePositions.isEmpty();
}

CS_Slider::ScaleShape CS_Slider::scaleShape(const QStyleOptionSlider &option) const
{
    const Track t = track(option);
    ScaleShape shape;
    shape.size = size();
    shape.minimum = minimum();
    shape.maximum = maximum();
    shape.span = t.span;
    shape.upsideDown = t.upsideDown;
    shape.half = handleRect(option).height() / 2;
    return shape;
}

void CS_Slider::drawScale(const ScaleShape &shape)
{
    const qreal ratio = devicePixelRatioF();
    // Made in device pixels and then given the ratio, so the painter works in widget coordinates
    // and the lines stay sharp.
    m_scaleImage = QPixmap(shape.size * ratio);
    m_scaleImage.setDevicePixelRatio(ratio);
    m_scaleImage.fill(Qt::transparent);
    m_scaleShape = shape;
    QPainter painter(&m_scaleImage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    painter.setFont(font());
    for (int i = 0; i < m_scalePositions.size(); ++i) {
        // The style gives the handle's top edge, and half its height moves the line to its centre:
        // 90 + 10 = 100 for a handle of 20.
        const int y = QStyle::sliderPositionFromValue(shape.minimum, shape.maximum, m_scalePositions.at(i), shape.span,
                                                      shape.upsideDown)
            + shape.half;
        painter.drawLine(0, y, shape.size.width(), y);
        if (i < m_scaleTexts.size())
            painter.drawText(QPoint(0, y - 2), m_scaleTexts.at(i));
    }
}

void CS_Slider::mousePressEvent(QMouseEvent *event)
{
    // Only buttons pressed on the slider count, so a move with a button pressed elsewhere is no
    // drag.
    m_heldButtons |= event->button();
    m_longPressFired = false;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = handleRect(option);
    m_pressX = qRound(event->localPos().x());
    m_pressY = qRound(event->localPos().y());
    if (orientation() == Qt::Horizontal) {
        const int centre = (handle.left() + handle.right()) / 2;
        // 0 exactly at the handle's centre; a click there leaves the value as it is.
        m_direction = sign(m_pressX - centre);
        // Keeps a drag relative even when it starts beside the handle: with the handle at 100 and
        // a press at 160 the offset is 60, and moving to 165 puts the handle at 105 instead of
        // under the pointer.
        m_handleOffset = m_pressX - handle.left();
    } else {
        // Larger values lie upward.
        const int centre = (handle.top() + handle.bottom()) / 2;
        m_direction = sign(centre - m_pressY);
        m_handleOffset = m_pressY - handle.top();
    }
    emit sliderPressed();
    m_longPressTimer.start(kLongPressMs);
}

void CS_Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & m_heldButtons) || m_longPressFired)
        return;
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());
    // A move event within the same pixel must not end the long press.
    if (x == m_pressX && y == m_pressY)
        return;
    // Also turns the press into a drag for good: with the timer stopped, a release back at the
    // press point is no click.
    m_longPressTimer.stop();
    const int pos = (orientation() == Qt::Horizontal ? x : y) - m_handleOffset;
    const int v = pixelToValue(pos);
    if (v != value())
        report(v);
}

void CS_Slider::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());
    // An active timer means that the pointer has neither moved nor been held for the full time. At
    // an end of the range the value stays, but sliderMoved() is still emitted.
    if (!m_longPressFired && x == m_pressX && y == m_pressY && m_longPressTimer.isActive())
        report(qBound(minimum(), value() + m_direction, maximum()));
    m_longPressTimer.stop();
    m_heldButtons &= event->buttons();
    QSlider::mouseReleaseEvent(event);
}

void CS_Slider::onTimerLPress()
{
    // Set before the range check, so a long press blocks drag and click even when the stop value
    // lies outside the range and no jump follows.
    m_longPressFired = true;
    if (stopValue < minimum() || stopValue > maximum())
        return;
    const int pressed = pixelToValue(pressCoordinate());
    // With range 0 to 100, stop value 50 and a press at 70, a current value of 20 selects the
    // maximum, while 90 selects the stop value.
    const JumpTarget target = kJumpTable[sign(pressed - stopValue) + 1][value() < pressed ? 1 : 0];
    const int targets[] = {minimum(), stopValue, maximum()};
    report(targets[target]);
}

void CS_Slider::wheelEvent(QWheelEvent *event)
{
    QAbstractSlider::wheelEvent(event);
    emit sliderMoved(sliderPosition());
    // Accepted even when the value cannot move further, so the wheel does not go on to scroll a
    // parent.
    event->accept();
}

void CS_Slider::keyPressEvent(QKeyEvent *event)
{
    m_heldKeys.insert(event->key());
    QAbstractSlider::keyPressEvent(event);
    emit sliderMoved(sliderPosition());
}

void CS_Slider::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
    // A key pressed in another widget and released here is not in the set and reports nothing.
    if (m_heldKeys.remove(event->key()))
        emit sliderMoved(sliderPosition());
}

// The releases of keys held now go to the widget that takes the focus.
void CS_Slider::focusOutEvent(QFocusEvent *event)
{
    m_heldKeys.clear();
    QSlider::focusOutEvent(event);
}

// The scale's texts are drawn in the slider's font.
void CS_Slider::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_scaleImage = QPixmap();
    QSlider::changeEvent(event);
}

void CS_Slider::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (showsScale()) {
        const ScaleShape shape = scaleShape(option);
        // The image is redrawn when its geometry or the screen's pixel ratio changes, or after a
        // setter or a font change dropped it.
        if (m_scaleImage.isNull() || !(shape == m_scaleShape) || m_scaleImage.devicePixelRatioF() != devicePixelRatioF())
            drawScale(shape);
        painter.drawPixmap(0, 0, m_scaleImage);
    }

    // Without the tick mark subcontrol the style adds no ticks of its own to the scale. Groove and
    // handle are drawn after it and cover its lines.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
