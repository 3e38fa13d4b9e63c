/*
 * Paints a compressor's transfer curve and its dB grid in the hooks that CurveWidget declares. The
 * geometry comes from a CompCurve that curve() builds anew from the current size and parameters,
 * so grid, clip and curve agree without shared cached points. setParams() is the one setter that
 * draws; the colour and compact setters only store their value for later.
 */
#include "widgets/comp_view.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kThresholdOffset = 50; // threshold dB = byte - 50
constexpr int kBandAlpha = 100;

QPen pen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

COMP_VIEW::COMP_VIEW(QWidget *parent)
    : CurveWidget(parent)
{
}

// Values that the curve shows already, in its colours, draw nothing.
void COMP_VIEW::setParams(int threshold, int ratio, int on, int knee, int gain)
{
    // Byte 40 gives -10 dB.
    const int thresholdDb = threshold - kThresholdOffset;
    if (!m_curveRecoloured && thresholdDb == m_thresholdDb && ratio == m_ratio && on == m_on && knee == m_knee
        && gain == m_gain)
        return;
    m_thresholdDb = thresholdDb;
    m_ratio = ratio;
    m_on = on;
    m_knee = knee;
    m_gain = gain;
    m_curveRecoloured = false;
    drawCurve();
}

void COMP_VIEW::setBackgroundColor(const QColor &color)
{
    m_background = color;
}

void COMP_VIEW::setGridColor(const QColor &color)
{
    m_gridColor = color;
}

void COMP_VIEW::setCurveColor(const QColor &color)
{
    m_curveColor = color;
    // Set even for an equal colour; it makes the next setParams() draw although its values are
    // unchanged.
    m_curveRecoloured = true;
}

void COMP_VIEW::setBypassCurveColor(const QColor &color)
{
    m_bypassColor = color;
    m_curveRecoloured = true;
}

void COMP_VIEW::setTextColor(const QColor &color)
{
    m_textColor = color;
}

void COMP_VIEW::setCompact(bool compact)
{
    // Only noted here. The layout in use changes in resizeEvent(), so a curve drawn before that
    // still fits the grid.
    m_compact = compact;
}

CompCurve COMP_VIEW::curve() const
{
    return CompCurve(viewSize(), m_layoutCompact, {m_thresholdDb, m_ratio, m_knee, m_gain});
}

QColor COMP_VIEW::gridBackground() const
{
    return m_background;
}

void COMP_VIEW::paintGrid(QPainter &painter)
{
    const CompCurve geometry = curve();
    const QRect plot = geometry.plot();
    const int bottom = viewSize().height();
    painter.setFont(QFont(QStringLiteral("Norasi"), 10, QFont::Normal, false));
    // Runs from +40 dB at k = 0 down to -80 dB at k = 6. Each k gives one output line and one
    // input line: k = 2 is 0 dB, a third of the way down and two thirds of the way across.
    for (int k = 0; k < CompCurve::kGridLines; ++k) {
        const int db = CompCurve::kDbTop - CompCurve::kGridStep * k;
        const double y = geometry.gridY(k);
        const double x = geometry.gridX(k);
        // The labels need the wide margins: the left 42 pixels hold the boxes that start 40 before
        // the plot, and the top 34 hold the unit, which starts 32 above the first line.
        if (!m_layoutCompact) {
            painter.setPen(pen(m_textColor, 0.5));
            const QString text = QString::number(db);
            painter.drawText(QRectF(plot.left() - 40, y - 7, 30, 15), Qt::AlignRight | Qt::AlignVCenter, text);
            painter.drawText(QRectF(x - 15, bottom - 25, 30, 15), Qt::AlignHCenter | Qt::AlignTop, text);
            if (db == CompCurve::kDbTop)
                painter.drawText(QRectF(plot.left() - 25, y - 32, 30, 15), Qt::AlignRight | Qt::AlignVCenter,
                                 QStringLiteral("(dB)"));
        }
        const bool frame = db == CompCurve::kDbTop || db == CompCurve::kDbBottom;
        painter.setPen(pen(m_gridColor, frame ? 1.2 : 0.2));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left() + plot.width(), y));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.top() + plot.height()));
    }
}

QRect COMP_VIEW::curveClip() const
{
    return curve().clip();
}

void COMP_VIEW::paintCurve(QPainter &painter)
{
    const CompCurve geometry = curve();
    // Any nonzero switch value counts as on.
    const QColor color = m_on ? m_curveColor : m_bypassColor;
    const QPainterPath band = geometry.band();
    // The band is filled first so that the curve's line lies on top of it; without make-up gain in
    // pixels it is empty.
    if (!band.isEmpty()) {
        QColor fill = color;
        fill.setAlpha(kBandAlpha);
        painter.fillPath(band, fill);
    }
    painter.setPen(pen(color, 2.0));
    // drawPath() also fills with the current brush, which would close the open curve into an area.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(geometry.curve());
}

void COMP_VIEW::resizeEvent(QResizeEvent *event)
{
    // Taken over before the base class handles the resize, so whatever that draws uses the new
    // margins.
    m_layoutCompact = m_compact;
    CurveWidget::resizeEvent(event);
}
