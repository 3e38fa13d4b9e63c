/*
 * Turns a widget size into a plot rectangle and scales, then converts between pixels, Hz, dB and
 * slider steps with those stored values. Frequency runs on a natural-log axis measured from 20 Hz,
 * dB linearly downwards from +18. The constructor works everything out once, so a new widget size
 * needs a new object.
 */
#include "widgets/eqplotgeometry.h"

#include "widgets/eqresponse.h"

#include <cmath>

namespace {
using EqResponse::kLn10;
constexpr float kLn20 = 2.995732273553991f;
constexpr float kLn20Inverse = 2.9957323f;
constexpr float kInverseBase = 2.71828f;
constexpr float kLn25Over20 = 0.2231435513142097f;
constexpr float kInfoDb = -15;
}

EqPlotGeometry::EqPlotGeometry(float widgetWidth, float widgetHeight)
{
    width = widgetWidth - kLeftMargin - kRightMargin - 10;
    height = widgetHeight - kTopMargin - kBottomMargin - 10;
    right = static_cast<int>(left + width);
    pxPerDb = height / static_cast<float>(std::abs(kDbTop) + std::abs(kDbBottom));
    pxPerLn = width / 3 / kLn10;
    zeroDbY = top + kDbTop * pxPerDb;
    infoPos = QPointF(left + pxPerLn * kLn25Over20, top + (kDbTop - kInfoDb) * pxPerDb);
    // Has to come after pxPerDb, which dbLineYs() reads. Taking its last value puts the frame's
    // lower end on the last grid line.
    bottom = static_cast<int>(dbLineYs().constLast());
}

float EqPlotGeometry::offset(float hz) const
{
    return (std::log(hz) - kLn20) * pxPerLn;
}

float EqPlotGeometry::x(float hz) const
{
    return offset(hz) + left;
}

float EqPlotGeometry::y(float db) const
{
    return (kDbTop - db) * pxPerDb + top;
}

int EqPlotGeometry::frequencyAt(float px) const
{
    if (pxPerLn == 0)
        return static_cast<int>(EqResponse::kMinHz);
    const float hz = std::pow(kInverseBase, (px - left) / pxPerLn + kLn20Inverse);
    return static_cast<int>(EqResponse::clamped(hz, EqResponse::kMinHz, EqResponse::kMaxHz));
}

float EqPlotGeometry::dbAt(float py) const
{
    return kDbTop - (py - top) / pxPerDb;
}

int EqPlotGeometry::sliderToHz(int position) const
{
    if (position <= 0)
        return static_cast<int>(EqResponse::kMinHz);
    if (position >= kSliderSteps)
        return static_cast<int>(EqResponse::kMaxHz);
    const float steps = static_cast<float>(position);
    // The width cancels out, so both branches agree up to rounding: position 500 adds half of 3 ln
    // 10 to ln 20, about 632 Hz.
    const float exponent = (pxPerLn == 0 ? 3 * kLn10 / kSliderSteps * steps : width / kSliderSteps * steps / pxPerLn)
                           + kLn20Inverse;
    const float hz = std::pow(kInverseBase, exponent);
    return static_cast<int>(EqResponse::clamped(hz, EqResponse::kMinHz, EqResponse::kMaxHz));
}

// Truncates, as sliderToHz() does, so a round trip can land a step lower: position 500 gives 632
// Hz, and 632 Hz gives 499.
int EqPlotGeometry::sliderPosition(float hz) const
{
    if (!(width > 0))
        return -1;
    const float fc = EqResponse::clamped(hz, EqResponse::kMinHz, EqResponse::kMaxHz);
    return static_cast<int>(offset(fc) / (width / kSliderSteps));
}

QVector<float> EqPlotGeometry::dbLineYs() const
{
    QVector<float> ys;
    float y = top;
    for (int db = kDbTop; db >= kDbBottom; db -= kDbStep) {
        ys.append(y);
        y += kDbStep * pxPerDb;
    }
    return ys;
}
