/*
 * Computes, without any widget state, how much of a bar stays dark and where its scale lines fall.
 */
#include "metergeometry.h"

#include <QtGlobal>

#include <cmath>

double MeterGeometry::maskHeight(double value, double minValue, double maxValue,
                                 double barHeight)
{
    const double range = maxValue - minValue;
    if (!(range > 0))
        return barHeight;
    const double height = barHeight - std::fabs((value - minValue) * barHeight / range);
    if (!std::isfinite(height))
        return barHeight;
    return qBound(0.0, height, barHeight);
}

QVector<int> MeterGeometry::scaleLines(double maxValue, double bottom, double barHeight)
{
    // A maxValue of 1000 on a 400-unit bar is cut to 400 segments, so the step is 1 unit instead
    // of 0.4.
    const double segments = maxValue > barHeight ? barHeight : maxValue;
    QVector<int> lines;
    if (!(segments >= 1))
        return lines;
    const double step = barHeight / segments;
    for (int i = 1; i <= segments; ++i)
        lines.append(static_cast<int>(bottom - i * step));
    return lines;
}
