/*
 * Computes the chart's dB values from the model, at one frequency or over a fixed series of sample
 * frequencies. totalSamples() calls totalDb() for each point, which adds bandDb() for the used
 * bands and cutSectionDb() for the present cut sections; the filters act in series, so their dB
 * values add up. Nothing is cached, so each call works from the model as passed.
 */
#include "widgets/eqresponse.h"

#include <cmath>

namespace EqResponse {

namespace {

// The row index is the cut type. Each nonzero Q is one second-order section worth 12 dB per
// octave, so a row with four falls at 48.
constexpr CutQSet kCutQSets[kCutTypes] = {
    {0, 0, 0, 0},                    // Bypass
    {0.707f, 0, 0, 0},               // Butterworth 12 dB/oct
    {0.577f, 0, 0, 0},               // Bessel 12 dB/oct
    {0.5f, 0, 0, 0},                 // Linkwitz-Riley 12 dB/oct
    {1.306f, 0.5412f, 0, 0},         // Butterworth 24 dB/oct
    {0.577f, 0.577f, 0, 0},          // Bessel 24 dB/oct
    {0.707f, 0.707f, 0, 0},          // Linkwitz-Riley 24 dB/oct
    {2.536f, 0.9f, 0.601f, 0.51f},
    {0.577f, 0.577f, 0.577f, 0.577f},
    {0.5412f, 1.306f, 0.5412f, 1.306f},
};

// Index ranges for sampleHz(). Total index 743 is 10 octaves and 23 steps up, the last one below
// 20 kHz; band indices 248 to 252 all land on the 20 kHz cap.
constexpr int kTotalFirst = 27;
constexpr int kTotalLast = 743;
constexpr int kTotalPerOctave = 72;
constexpr int kBandFirst = 8;
constexpr int kBandLast = 252;
constexpr int kBandPerOctave = 24;

float toDb(float magnitude)
{
    return 20.0f * std::log(magnitude) / kLn10;
}

// w is f / f0 and a is 10^(dB / 40). At w = 1 the magnitude is a squared: +6 dB gives a = 1.41, a
// squared = 2.0 and so 6 dB again. With a = 1 it is 1 at any w, which is how Flat gives 0 dB.
float peakingMagnitude(float w, float a, float q)
{
    const float e = 1.0f - w * w;
    const float den = e * e + (w / (a * q)) * (w / (a * q));
    const float re = (e * e + (w / q) * (w / q)) / den;
    const float im = (e * w * a / q - e * w / (a * q)) / den;
    return std::sqrt(re * re + im * im);
}

// The low shelf; the high shelf is the same at w = f0 / f.
float shelfMagnitude(float w, float a, float q)
{
    // The magnitude tends to a squared, the full gain, for small w and to 1 for large w; at w = 1
    // it is a, half the gain in dB.
    const float sa = std::sqrt(a);
    const float w2 = w * w;
    const float e = 1.0f - a * w2;
    const float den = e * e + a * (w / q) * (w / q);
    const float re = a * ((a - w2) * e + a * (w / q) * (w / q)) / den;
    const float im = a * sa * w * (w2 + 1.0f - a * w2 - a) / (q * den);
    return std::sqrt(re * re + im * im);
}

}

CutQSet cutQSet(int type)
{
    if (type < 0 || type >= kCutTypes)
        return kCutQSets[0];
    return kCutQSets[type];
}

float clamped(float value, float lo, float hi)
{
    // The negated comparison is what sends NaN to lo.
    if (!(value >= lo))
        return lo;
    return value > hi ? hi : value;
}

float bandDb(int type, float centreHz, float gainDb, float q, float hz)
{
    if (type < Peaking || type > Flat)
        return 0.0f;
    const float f0 = clamped(centreHz, kMinHz, kMaxHz);
    const float qc = clamped(q, kMinQ, kMaxQ);
    const float a = type == Flat ? 1.0f
                                 : std::pow(10.0f, clamped(gainDb, kMinGainDb, kMaxGainDb) / 40.0f);
    switch (type) {
    case LowShelf:
        return toDb(shelfMagnitude(hz / f0, a, qc));
    case HighShelf:
        return toDb(shelfMagnitude(f0 / hz, a, qc));
    default:
        return toDb(peakingMagnitude(hz / f0, a, qc));
    }
}

float cutSectionDb(bool highPass, float cornerHz, float q, float hz)
{
    const float fc = clamped(cornerHz, kMinHz, kMaxHz);
    // Inverting the ratio turns the low pass into a high pass. At the corner r = 1 and the
    // magnitude equals q, so 0.707 gives -3 dB.
    const float r = highPass ? fc / hz : hz / fc;
    const float e = 1.0f - r * r;
    const float d = r / q;
    const float den = e * e + d * d;
    return toDb(std::sqrt((e / den) * (e / den) + (d / den) * (d / den)));
}

float cutsDb(float lowCutHz, const CutQSet &low, float highCutHz, const CutQSet &high, float hz)
{
    float db = 0.0f;
    for (std::size_t k = 0; k < low.size(); ++k) {
        // Absent sections must be skipped, because cutSectionDb() divides by q.
        if (low[k] != 0.0f)
            db += cutSectionDb(true, lowCutHz, low[k], hz);
        if (high[k] != 0.0f)
            db += cutSectionDb(false, highCutHz, high[k], hz);
    }
    return db;
}

float totalDb(const EqChartData &data, float hz)
{
    float db = 0.0f;
    const int bands = usedBands(data);
    for (int b = 0; b < bands; ++b)
        db += bandDb(data.type[b], data.frequency[b], data.gain[b], data.q[b], hz);
    return db + cutsDb(data.lowCutHz, cutQSet(data.lowCutType), data.highCutHz, cutQSet(data.highCutType), hz);
}

int usedBands(const EqChartData &data)
{
    return qBound(0, data.bandCount, static_cast<int>(EqChartData::kMaxBands));
}

float sampleHz(int i, int perOctave)
{
    // For i = 100 at 72 per octave, 100 / 72 = 1 gives a base of 31.25 Hz, and the other 28 steps
    // raise it to about 40.9 Hz.
    const float base = i < perOctave
                           ? 15.625f
                           : static_cast<float>(static_cast<int>(std::pow(2.0f, static_cast<float>(i / perOctave))))
                                 * 15.625f;
    const float hz = std::pow(2.0f, static_cast<float>(i % perOctave) / static_cast<float>(perOctave)) * base;
    return hz >= kMaxHz ? kMaxHz : hz;
}

QVector<Sample> totalSamples(const EqChartData &data)
{
    QVector<Sample> samples;
    samples.reserve(kTotalLast - kTotalFirst + 1);
    for (int i = kTotalFirst; i <= kTotalLast; ++i) {
        const float hz = sampleHz(i, kTotalPerOctave);
        samples.append({hz, totalDb(data, hz)});
    }
    return samples;
}

QVector<Sample> bandSamples(const EqChartData &data, int band)
{
    QVector<Sample> samples;
    // Checked against the 31 slots and not bandCount, so a band that the total leaves out can
    // still be sampled.
    if (band < 0 || band >= EqChartData::kBandSlots)
        return samples;
    samples.reserve(kBandLast - kBandFirst + 1);
    for (int i = kBandFirst; i <= kBandLast; ++i) {
        const float hz = sampleHz(i, kBandPerOctave);
        samples.append({hz, bandDb(data.type[band], data.frequency[band], data.gain[band], data.q[band], hz)});
    }
    return samples;
}

}
