#ifndef EQPLOTGEOMETRY_H
#define EQPLOTGEOMETRY_H

#include <QPointF>
#include <QRectF>
#include <QVector>

// Where the response chart puts its plot inside a widget of a given size and
// how frequency and dB map to pixels: a log axis of three decades
// (20 Hz .. 20 kHz) across, +18 dB .. -24 dB down. A default-constructed
// geometry has no area (the widget was never laid out).
class EqPlotGeometry
{
public:
    static constexpr float kLeftMargin = 20;
    static constexpr float kTopMargin = 10;
    static constexpr float kRightMargin = 10;
    static constexpr float kBottomMargin = 15;
    static constexpr int kDbTop = 18;
    static constexpr int kDbBottom = -24;
    static constexpr int kDbStep = 3;       // one grid line every 3 dB
    static constexpr int kSliderSteps = 1000;

    EqPlotGeometry() = default;
    EqPlotGeometry(float width, float height);

    bool hasArea() const { return width > 0 && height > 0; }
    QRectF plotRect() const { return QRectF(left, top, width, height); }

    // Distance of hz from the plot's left edge (20 Hz).
    float offset(float hz) const;
    float x(float hz) const;
    float y(float db) const;
    // Inverse of x, truncated to whole Hz; 20 Hz while there is no area.
    int frequencyAt(float px) const;
    float dbAt(float py) const;

    // Cut-filter slider 0..1000 <-> corner frequency, about 20 x 1000^(p/1000).
    int sliderToHz(int position) const;
    // -1 while the plot has no width.
    int sliderPosition(float hz) const;

    // The y of the dB grid lines from +18 dB down to -24 dB, each one step
    // below the previous; the last is the plot's bottom edge.
    QVector<float> dbLineYs() const;

    float left = kLeftMargin + 5;
    float top = kTopMargin + 5;
    float width = 0;
    float height = 0;
    int right = 0;
    int bottom = 0;
    float pxPerDb = 0;
    float pxPerLn = 0;   // pixels per unit of ln(Hz)
    float zeroDbY = 0;
    QPointF infoPos;     // base point of the info text, at 25 Hz on the -15 dB line
};

#endif
