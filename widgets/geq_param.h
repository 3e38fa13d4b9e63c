#ifndef GEQ_PARAM_H
#define GEQ_PARAM_H

#include <QMetaType>
#include <QtGlobal>

// One drag step on the response chart. id holds the dragged item in its high
// 16 bits (0..30 a band, 100 the low cut, 200 the high cut) and the frequency
// in Hz in its low 16 bits; gain and q mean something for bands only.
struct GEQ_Param {
    float gain = 0;
    float q = 0;
    qint32 id = 0;

    int item() const { return id >> 16; }
    int frequency() const { return id & 0xFFFF; }
    static qint32 makeId(int item, int hz) { return static_cast<qint32>((item << 16) | (hz & 0xFFFF)); }
};

Q_DECLARE_METATYPE(GEQ_Param)

#endif
