/*
 * Turns a widget size, its margins and a dB span into a plot rectangle and the pixels per dB each
 * way.
 */
#include "widgets/curveplot.h"

CurvePlot::CurvePlot(const QSize &size, const QMargins &margins, int dbSpan)
    : m_rect(margins.left(), margins.top(), size.width() - margins.left() - margins.right(),
             size.height() - margins.top() - margins.bottom())
    , m_vScale(m_rect.height() / double(dbSpan))
    , m_hScale(m_rect.width() / double(dbSpan))
{
}

QRect CurvePlot::clip() const
{
    // A plot 100 wide at left 0 clips to columns 1 through 99.
    return QRect(QPoint(m_rect.left() + 1, m_rect.top() + 1),
                 QPoint(m_rect.left() + m_rect.width() - 1, m_rect.top() + m_rect.height() - 1));
}
