#ifndef CURVEPLOT_H
#define CURVEPLOT_H

#include <QMargins>
#include <QRect>
#include <QSize>

// The plot area of a dB-over-dB curve: a widget of a given size less its
// margins, with the same span of dB across and down. A size smaller than
// the margins gives a plot of no or negative extent, never an error.
class CurvePlot
{
public:
    CurvePlot(const QSize &size, const QMargins &margins, int dbSpan);

    // Its top left corner is the plot's origin.
    QRect rect() const { return m_rect; }
    // The plot less its frame, corners included: where a curve may draw.
    QRect clip() const;
    double vScale() const { return m_vScale; } // pixels per dB down
    double hScale() const { return m_hScale; } // pixels per dB across

private:
    QRect m_rect;
    double m_vScale;
    double m_hScale;
};

#endif
