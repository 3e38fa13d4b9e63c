#include "widgets/gatecurve.h"

QMargins GateCurve::margins()
{
    // left, top, right, bottom
    return QMargins(33, 11, 9, 18);
}

GateCurve::GateCurve(const QSize &size, int thresholdDb, int ratio)
{
    const QMargins m = margins();
    const int plotW = size.width() - m.left() - m.right();
    const int plotH = size.height() - m.top() - m.bottom();
    m_plot = QRect(m.left(), m.top(), plotW, plotH);
    m_vScale = plotH / double(kDbSpan);
    m_hScale = plotW / double(kDbSpan);

    // Whole pixels, as the device's own display draws it.
    const int t1 = (plotW * (thresholdDb + kDbSpan)) / kDbSpan;
    const int t2 = (plotH * -thresholdDb) / kDbSpan;
    m_topRight = QPoint(size.width() - m.right(), m.top());
    m_threshold = QPoint(m.left() + t1, m.top() + t2);
    m_foot = QPoint(m.left() + (t1 * ratio) / 100, size.height() - m.bottom());
}

QRect GateCurve::clip() const
{
    return QRect(QPoint(m_plot.left() + 1, m_plot.top() + 1),
                 QPoint(m_plot.left() + m_plot.width() - 1, m_plot.top() + m_plot.height() - 1));
}

double GateCurve::gridY(int k) const
{
    return m_plot.top() + kGridStep * k * m_vScale;
}

double GateCurve::gridX(int k) const
{
    return m_plot.left() + kGridStep * k * m_hScale;
}
