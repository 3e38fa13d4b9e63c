/*
 * Supplies the gate's grid and curve to CurveWidget: the slots store a parameter and call
 * drawGrid() or drawCurve() for what depends on it, and the paint overrides provide the content.
 * Coordinates come from a GateCurve that curve() builds afresh from the current size, threshold
 * and ratio, so labels, lines, clip and curve agree without stored geometry.
 */
#include "widgets/gate_view.h"

#include "share/logging.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

namespace {

QPen pen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

GATE_VIEW::GATE_VIEW(QWidget *parent)
    : CurveWidget(parent)
{
}

GateCurve GATE_VIEW::curve() const
{
    return GateCurve(viewSize(), m_thresholdDb, m_ratio);
}

// The grid stands on the size and the border colour alone: a threshold or
// a ratio draws the curve on the grid drawn before.
// A value that the curve shows already draws nothing.
void GATE_VIEW::setLiLeVal(int val)
{
    // val 0 to 50 covers the -100 to 0 dB axis; 40 gives -20 dB. The result is even, so it can
    // never equal the initial -1, and the first call draws whatever its value.
    const int thresholdDb = 2 * val - GateCurve::kDbSpan;
    if (thresholdDb == m_thresholdDb)
        return;
    m_thresholdDb = thresholdDb;
    drawCurve();
}

void GATE_VIEW::setLiRaVal(int val)
{
    // The ratio starts at 100, so a first call with 100 draws nothing.
    if (val == m_ratio)
        return;
    m_ratio = val;
    drawCurve();
}

void GATE_VIEW::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    redraw();
}

void GATE_VIEW::redraw()
{
    drawGrid();
    drawCurve();
}

QColor GATE_VIEW::gridBackground() const
{
    return Qt::transparent;
}

QFont GATE_VIEW::gridFont()
{
    // gridLabels() measures with this font and paintGrid() draws with it; two different fonts
    // would break the fit of the labels.
    return QFont(QStringLiteral("youyuan"), 10, QFont::Normal, false);
}

QVector<GATE_VIEW::GridLabel> GATE_VIEW::gridLabels() const
{
    const GateCurve geometry = curve();
    const QRect plot = geometry.plot();
    const int left = plot.left();
    const int bottom = plot.top() + plot.height();
    constexpr int lw = GateCurve::kLabelWidth;
    const QFontMetricsF metrics(gridFont());
    // The output labels end 5 px left of the plot, moved right as far as
    // their text would start left of the widget ("-100" in a wide font).
    auto outputLabel = [&](qreal top, const QString &text) {
        // With left at 33, a 24 px text ends at 28. A 35 px text widens the box to 35 and moves
        // its end to 35, so it starts at 0.
        const qreal textWidth = metrics.horizontalAdvance(text);
        const qreal width = qMax<qreal>(lw, textWidth);
        const qreal right = qMax<qreal>(left - 5, textWidth);
        return GridLabel{QRectF(right - width, top, width, 20), Qt::AlignRight, text};
    };
    auto inputLabel = [&](double x, const QString &text) {
        return GridLabel{QRectF(x - lw / 2, bottom + 1, lw, 20), Qt::AlignHCenter, text};
    };

    QVector<GridLabel> labels;
    for (int k = 0; k < GateCurve::kGridLines; ++k) {
        const double y = geometry.gridY(k);
        const double x = geometry.gridX(k);
        const QString outputDb = QString::number(-GateCurve::kGridStep * k);
        const QString inputDb = QString::number(-GateCurve::kDbSpan + GateCurve::kGridStep * k);
        // The ends differ from the even lines between them: k = 0 writes the output 0 and the
        // shared -100, k = 10 only the input 0. In between, k = 2 writes -20 for the output and
        // -80 for the input, and odd lines stay bare.
        if (k == 0) {
            labels << GridLabel{QRectF(left - lw - 10, y - 6, lw + 3, 20), Qt::AlignRight, QStringLiteral("0")};
            // The corner's one label stands for both axes.
            labels << outputLabel(bottom - 2, inputDb);
        } else if (k == GateCurve::kGridLines - 1) {
            labels << inputLabel(x, inputDb);
        } else if (k % 2 == 0) {
            labels << outputLabel(y - 10, outputDb) << inputLabel(x, inputDb);
        }
    }
    return labels;
}

void GATE_VIEW::paintGrid(QPainter &painter)
{
    const GateCurve geometry = curve();
    const QRect plot = geometry.plot();
    // left + width, because QRect::right() is one pixel less.
    const int right = plot.left() + plot.width();
    const int bottom = plot.top() + plot.height();
    painter.setFont(gridFont());
    painter.setPen(pen(Qt::white, 0.5));
    for (const GridLabel &label : gridLabels())
        painter.drawText(label.rect, label.flags, label.text);
    for (int k = 0; k < GateCurve::kGridLines; ++k) {
        const double y = geometry.gridY(k);
        const double x = geometry.gridX(k);
        const bool frame = k == 0 || k == GateCurve::kGridLines - 1;
        painter.setPen(pen(m_borderColor, frame ? 1.0 : 0.5));
        painter.drawLine(QPointF(plot.left(), y), QPointF(right, y));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, bottom));
    }
}

QRect GATE_VIEW::curveClip() const
{
    return curve().clip();
}

void GATE_VIEW::paintCurve(QPainter &painter)
{
    const GateCurve geometry = curve();
    painter.setPen(pen(Qt::green, 2.0));
    // The 1:1 part runs from 0 dB down to the threshold, then the fall goes to the foot; at ratio
    // 100 both have the same x and the fall is vertical.
    painter.drawLine(geometry.topRight(), geometry.thresholdPoint());
    painter.drawLine(geometry.thresholdPoint(), geometry.foot());
}

void GATE_VIEW::resizeEvent(QResizeEvent *event)
{
    qCDebug(lcWindows) << "GATE_VIEW::resizeEvent" << event->size().width() << event->size().height();
    // The override only adds the log line, so the event has to be passed on to the base class.
    CurveWidget::resizeEvent(event);
}
