#ifndef METERGEOMETRY_H
#define METERGEOMETRY_H

#include <QVector>

// Arithmetic shared by the level meters, in canvas units.
class MeterGeometry
{
public:
    MeterGeometry() = delete;

    // Height of the dark mask hanging from the top of a bar of barHeight
    // units; an empty range lights nothing and the mask never leaves the bar.
    static double maskHeight(double value, double minValue, double maxValue, double barHeight);

    // The y of each scale line of a bar that ends at bottom: maxValue
    // segments, but never more lines than the bar has units.
    static QVector<int> scaleLines(double maxValue, double bottom, double barHeight);
};

#endif
