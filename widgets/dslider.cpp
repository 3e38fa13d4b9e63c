/*
 * Extends QSlider with fixed wheel steps, a double-click position, its own tick lines and an upper
 * limit. The limit is enforced in paintEvent(): setValueLimit() only stores it and asks for a
 * repaint, so value() can lie above it until then.
 */
#include "widgets/dslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace {
// Nine major lines from 20 pixels below the top to 20 above the bottom,
// three minor lines in each gap.
constexpr int kTickMargin = 20;
constexpr int kMajorGaps = 8;
constexpr int kMinorLines = 3;
// The minor lines leave this much room beside the groove.
constexpr int kGrooveClearLeft = 10;
constexpr int kGrooveClearRight = 11;
const QColor kMajorColour(150, 150, 150);
const QColor kMinorColour(100, 100, 100);
}

DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
{
}

void DSlider::setValueLimit(int limit)
{
    m_valueLimit = limit;
    update();
}

int DSlider::valueLimit() const
{
    return m_valueLimit;
}

void DSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Qt bounds the position to the range, so a slider that ends below 120 goes to its end.
    setSliderPosition(DoubleClickPosition);
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    // The dominant direction's delta, as the single delta of older wheel events.
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    // setValue() stops at the ends of the range, yet sliderMoved() is sent there too, with the
    // position unchanged.
    setValue(delta > 0 ? value() + singleStep() : value() - singleStep());
    emit sliderMoved(sliderPosition());
    event->accept();
}

void DSlider::paintEvent(QPaintEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    if (tickPosition() == TicksBothSides)
        paintTicks(painter, option);

    if (m_valueLimit == NoLimit || m_valueLimit >= value()) {
        // The base opens its own painter on this widget, and only one may be active at a time.
        painter.end();
        QSlider::paintEvent(event);
        return;
    }
    // This emits valueChanged() from within the paint and asks for another one, which takes the
    // branch above when the limit lies in the range.
    setValue(m_valueLimit);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    // The option was filled before the value came down, so it still holds the old position.
    option.sliderPosition = m_valueLimit;
    option.sliderValue = m_valueLimit;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void DSlider::paintTicks(QPainter &painter, const QStyleOptionSlider &option)
{
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // Height 200 gives (200 - 40) / 8 = 20 pixels between major lines and 5 between minor ones:
    // 20, 25, 30, 35, 40 and so on to 180. Fractions are cut only when a line is drawn, so they do
    // not add up down the scale.
    const float major = static_cast<float>(height() - 2 * kTickMargin) / kMajorGaps;
    const float minor = major / (kMinorLines + 1);
    const int right = width() - 1;
    for (int i = 0; i <= kMajorGaps; ++i) {
        const float y = static_cast<float>(i) * major + kTickMargin;
        painter.setPen(QPen(kMajorColour, 1, Qt::SolidLine));
        painter.drawLine(1, static_cast<int>(y), right, static_cast<int>(y));
        // The last major line has no gap below it to fill.
        if (i == kMajorGaps)
            break;
        painter.setPen(QPen(kMinorColour, 1, Qt::SolidLine));
        for (int j = 1; j <= kMinorLines; ++j) {
            const int t = static_cast<int>(y + static_cast<float>(j) * minor);
            painter.drawLine(1, t, groove.left() - kGrooveClearLeft, t);
            painter.drawLine(groove.right() + kGrooveClearRight, t, right, t);
        }
    }
}
