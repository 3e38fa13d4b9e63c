#ifndef GATECURVE_H
#define GATECURVE_H

#include "widgets/curveplot.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The noise gate's transfer curve in pixels of a widget of a given size:
// input -100 .. 0 dB from the plot's left to its right edge, output
// 0 .. -100 dB from its top to its bottom edge. Above the threshold the
// signal passes 1:1; below it the curve falls toward the bottom edge, at
// the threshold itself for a ratio of 100 (the gate closes completely).
class GateCurve
{
public:
    static constexpr int kDbSpan = 100;
    static constexpr int kGridStep = 10;                      // dB between grid lines
    static constexpr int kGridLines = kDbSpan / kGridStep + 1;  // 0, -10, ... -100
    static constexpr int kLabelWidth = 30;

    static QMargins margins();

    GateCurve(const QSize &size, int thresholdDb, int ratio);

    // The plot: its top left corner is 0 dB out at -100 dB in.
    QRect plot() const { return m_plot.rect(); }
    QRect clip() const { return m_plot.clip(); }

    // Grid line k (0 .. kGridLines - 1): the y of the horizontal line of
    // -10k dB out and the x of the vertical line of -100 + 10k dB in.
    double gridY(int k) const;
    double gridX(int k) const;

    // 0 dB in and out (the plot's top right corner), the threshold point
    // and the foot of the fall below it.
    QPoint topRight() const { return m_topRight; }
    QPoint thresholdPoint() const { return m_threshold; }
    QPoint foot() const { return m_foot; }

private:
    CurvePlot m_plot;
    QPoint m_topRight;
    QPoint m_threshold;
    QPoint m_foot;
};

#endif
