/*
 * Works out the gate curve's three points in widget pixels once, in the constructor, and places
 * grid lines by the plot's scale.
 */
#include "widgets/gatecurve.h"

QMargins GateCurve::margins()
{
    // left, top, right, bottom
    return QMargins(33, 11, 9, 18);
}

GateCurve::GateCurve(const QSize &size, int thresholdDb, int ratio)
    : m_plot(size, margins(), kDbSpan)
{
    const QMargins m = margins();
    const int plotW = m_plot.rect().width();
    const int plotH = m_plot.rect().height();

    // Whole pixels, as the device's own display draws it.
    const int t1 = (plotW * (thresholdDb + kDbSpan)) / kDbSpan;
    // In a 200 px square plot, -20 dB gives t1 = 160 and t2 = 40; a ratio of 50 then puts the foot
    // 80 px right of the left margin.
    const int t2 = (plotH * -thresholdDb) / kDbSpan;
    m_topRight = QPoint(size.width() - m.right(), m.top());
    m_threshold = QPoint(m.left() + t1, m.top() + t2);
    m_foot = QPoint(m.left() + (t1 * ratio) / 100, size.height() - m.bottom());
}

double GateCurve::gridY(int k) const
{
    return plot().top() + kGridStep * k * m_plot.vScale();
}

double GateCurve::gridX(int k) const
{
    return plot().left() + kGridStep * k * m_plot.hScale();
}
