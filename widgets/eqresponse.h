#ifndef EQRESPONSE_H
#define EQRESPONSE_H

#include "widgets/eqchartdata.h"

#include <QVector>

#include <array>

// Magnitude response of the EQ as the chart draws it: analog prototypes of
// the bands and of the cut filters, evaluated in single precision. Pure
// functions; nothing here knows about widgets or pixels.
namespace EqResponse {

// Evaluation range. Values outside it are evaluated at the nearest limit
// (the model keeps them as they are), so nothing divides by zero or takes
// the logarithm of zero.
constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kMinGainDb = -18.0f;
constexpr float kMaxGainDb = 18.0f;
constexpr float kMinQ = 0.1f;    // the smallest Q a stored index (Q x 10) gives
constexpr float kMaxQ = 25.5f;   // the largest
constexpr float kLn10 = 2.302585092994046f;

enum BandType { Peaking = 0, LowShelf = 1, HighShelf = 2, Flat = 3 };

// Q of the up to four second-order sections of a cut filter; 0 = absent.
using CutQSet = std::array<float, 4>;
constexpr int kCutTypes = 10;

// The section set of cut type 0..9; any other type is a bypass (no section).
CutQSet cutQSet(int type);

// clamp to [lo, hi]; NaN gives lo.
float clamped(float value, float lo, float hi);

// dB of one band at f. Types other than 0..3 give 0 dB.
float bandDb(int type, float centreHz, float gainDb, float q, float hz);
// dB of one second-order section: a high pass (low cut) or a low pass (high cut).
float cutSectionDb(bool highPass, float cornerHz, float q, float hz);
// dB of both cut filters: for each section, the low cut's, then the high cut's.
float cutsDb(float lowCutHz, const CutQSet &low, float highCutHz, const CutQSet &high, float hz);
// Sum of the first bandCount bands (band order) plus both cut filters.
float totalDb(const EqChartData &data, float hz);

// Number of bands a model uses: bandCount limited to 0..15.
int usedBands(const EqChartData &data);

// Sample frequency i at n points per octave, from 15.625 Hz, capped at 20 kHz.
float sampleHz(int i, int perOctave);

struct Sample {
    float hz;
    float db;
};

// The total response at 717 points, 1/72 octave apart (20.26 Hz .. 19965.6 Hz).
QVector<Sample> totalSamples(const EqChartData &data);
// One band alone at 245 points, 1/24 octave apart (19.69 Hz .. 20 kHz).
QVector<Sample> bandSamples(const EqChartData &data, int band);

}

#endif
