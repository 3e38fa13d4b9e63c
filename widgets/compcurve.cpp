/*
 * Turns compressor parameters into pixel points and painter paths. The constructor works out the
 * corner points, the lift and, if there is a knee, its four end points; afterwards the object does
 * not change. curve() and band() join these points through corner(), which decides between a sharp
 * and a rounded bend.
 */
#include "widgets/compcurve.h"

#include <cmath>

namespace {

// The point at distance r from `from` toward `to`; `from` itself when the
// two coincide (no direction, so no rounding on that side).
QPointF toward(const QPointF &from, const QPointF &to, double r)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return from;
    // With r greater than the length the point lies beyond `to`; reachesEnd() deals with that
    // case.
    return from + d * (r / length);
}

} // namespace

QMargins CompCurve::margins(bool compact)
{
    // left, top, right, bottom
    return compact ? QMargins(2, 2, 2, 2) : QMargins(42, 34, 17, 27);
}

CompCurve::CompCurve(const QSize &size, bool compact, const Params &params)
    : m_plot(size, margins(compact), kDbSpan)
    , m_radius(params.kneeRadius)
{
    const QMargins m = margins(compact);
    const int plotW = m_plot.rect().width();
    const int plotH = m_plot.rect().height();
    // Pixel geometry as the device's own display draws it: whole pixels,
    // the vertical scale in single precision.
    const float v = plotH / float(kDbSpan);
    const int x0 = m.left();
    const int y0 = m.top();
    // In a plot 240 pixels high v is 2, so a threshold of -10 dB lies 50 * 2 = 100 pixels below
    // the top.
    const int yT = static_cast<int>((kDbTop - params.thresholdDb) * v);
    // Cut off to whole pixels: a gain worth less than one pixel gives 0 and no band.
    m_lift = static_cast<int>(params.gainDb * v);
    // Multiplied before the integer division: 360 * 70 / 120 is 210, while 70 / 120 alone would be
    // 0.
    m_threshold = QPoint(x0 + (plotW * (params.thresholdDb - kDbBottom)) / kDbSpan, y0 + yT);
    m_bottom = QPoint(x0, size.height() - m.bottom());
    // With yT = 100, ratio 0 ends at the top (1:1), 75 ends 75 pixels below it, and 100 ends level
    // with the threshold.
    m_end = QPoint(size.width() - m.right(), y0 + (params.ratio * yT) / 100);

    if (hasKnee()) {
        const QPointF t = m_threshold;
        const QPointF tl = lifted(m_threshold);
        m_knee[0] = toward(t, m_bottom, m_radius);
        m_knee[1] = toward(t, m_end, m_radius);
        m_knee[2] = toward(tl, lifted(m_bottom), m_radius);
        m_knee[3] = toward(tl, lifted(m_end), m_radius);
    }
}

double CompCurve::gridY(int k) const
{
    return plot().top() + kGridStep * k * m_plot.vScale();
}

double CompCurve::gridX(int k) const
{
    // Counted from the right edge, since k = 0 is the highest level.
    return plot().left() + kDbSpan * m_plot.hScale() - kGridStep * k * m_plot.hScale();
}

void CompCurve::corner(QPainterPath &path, const QPointF &in, const QPointF &point, const QPointF &out) const
{
    if (!hasKnee()) {
        path.lineTo(point);
        return;
    }
    path.lineTo(in);
    // Both control points lie on the corner, so the bend leaves and joins the straight parts in
    // their own direction, without a kink.
    path.cubicTo(point, point, out);
}

bool CompCurve::reachesEnd() const
{
    // A 30 pixel knee on a 20 pixel segment ends 10 pixels past the end point; a line to that
    // point would run backwards.
    return !hasKnee() || m_end.x() > m_knee[1].x();
}

QPainterPath CompCurve::curve() const
{
    QPainterPath path(lifted(m_bottom));
    corner(path, m_knee[2], lifted(m_threshold), m_knee[3]);
    if (reachesEnd())
        path.lineTo(lifted(m_end));
    return path;
}

QPainterPath CompCurve::band() const
{
    QPainterPath path;
    if (m_lift == 0)
        return path;
    path.moveTo(m_bottom);
    corner(path, m_knee[0], m_threshold, m_knee[1]);
    if (reachesEnd())
        path.lineTo(m_end);
    path.lineTo(lifted(m_end));
    // The outline returns along the lifted curve, so its knee points are passed in reverse order.
    corner(path, m_knee[3], lifted(m_threshold), m_knee[2]);
    path.lineTo(lifted(m_bottom));
    path.closeSubpath();
    return path;
}
