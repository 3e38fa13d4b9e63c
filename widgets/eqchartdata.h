#ifndef EQCHARTDATA_H
#define EQCHARTDATA_H

#include <QtGlobal>

// The curve model an editor hands to its response chart, by value. Only the
// first bandCount bands are used; bandCount -1 means no data yet.
struct EqChartData {
    static constexpr int kBandSlots = 31;
    static constexpr int kMaxBands = 15;   // one handle colour per band

    float frequency[kBandSlots] = {};      // Hz
    float gain[kBandSlots] = {};           // dB
    float q[kBandSlots] = {};
    qint32 type[kBandSlots] = {};          // 0 peaking, 1 low shelf, 2 high shelf, 3 flat
    float lowCutHz = 0;
    float highCutHz = 0;
    qint32 lowCutType = 0;                 // 0..9, see EqResponse::cutQSet
    qint32 highCutType = 0;
    qint32 bandCount = -1;
    qint32 reserved = 0;
};

#endif
