#ifndef COMPCURVE_H
#define COMPCURVE_H

#include "widgets/curveplot.h"

#include <QMargins>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// The compressor's static transfer curve in pixels of a widget of a given
// size: input -80 .. +40 dB from the plot's left to its right edge, output
// +40 .. -80 dB from its top to its bottom edge. Below the threshold the
// curve is 1:1, above it its slope is 1 - ratio / 100 (100 a limiter); a
// knee of radius R pixels rounds the corner at the threshold and the
// make-up gain lifts the whole curve. Every point is finite for any size,
// a plot without area included.
class CompCurve
{
public:
    static constexpr int kDbTop = 40;
    static constexpr int kDbBottom = -80;
    static constexpr int kDbSpan = kDbTop - kDbBottom;
    static constexpr int kGridStep = 20;                     // dB between grid lines
    static constexpr int kGridLines = kDbSpan / kGridStep + 1; // 40, 20, ... -80

    static QMargins margins(bool compact);

    struct Params {
        int thresholdDb;
        int ratio;      // 0 .. 100
        int kneeRadius; // pixels; 0 a hard knee
        int gainDb;     // make-up gain, whole dB
    };

    CompCurve(const QSize &size, bool compact, const Params &params);

    // The plot: its top left corner is the origin (+40 dB out, -80 dB in).
    QRect plot() const { return m_plot.rect(); }
    QRect clip() const { return m_plot.clip(); }

    // Grid line k (0 .. kGridLines - 1) of 40 - 20k dB: the y of its
    // horizontal (output) line and the x of its vertical (input) line.
    double gridY(int k) const;
    double gridX(int k) const;

    // The curve without make-up gain: bottom left (-80 dB in and out), the
    // threshold point and the end at +40 dB in.
    QPoint bottomLeft() const { return m_bottom; }
    QPoint thresholdPoint() const { return m_threshold; }
    QPoint endPoint() const { return m_end; }
    // Make-up gain in pixels; the shown curve lies this much higher.
    int lift() const { return m_lift; }
    QPoint lifted(const QPoint &point) const { return point - QPoint(0, m_lift); }

    bool hasKnee() const { return m_radius != 0; }
    // Where the knee leaves the segments at the threshold point, R pixels
    // from it: 0 toward the bottom left, 1 toward the end; 2 and 3 the same
    // on the lifted curve. A segment of no length leaves at the threshold.
    QPointF kneePoint(int which) const { return m_knee[which]; }

    // The curve that shows: the lifted one.
    QPainterPath curve() const;
    // The band between the curve with and without make-up gain; empty
    // without lift.
    QPainterPath band() const;

private:
    // On to the corner point, rounded from in to out when there is a knee.
    void corner(QPainterPath &path, const QPointF &in, const QPointF &point, const QPointF &out) const;
    // Whether the straight part above the knee shows: the knee may end
    // beyond the end point.
    bool reachesEnd() const;

    CurvePlot m_plot;
    int m_radius = 0;
    int m_lift = 0;
    QPoint m_bottom;
    QPoint m_threshold;
    QPoint m_end;
    QPointF m_knee[4];
};

#endif
