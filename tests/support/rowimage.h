#ifndef ROWIMAGE_H
#define ROWIMAGE_H

#include "share/alldata.h"

#include <QByteArray>

// The 408 bytes of a row of AllChData, to fill and to compare.
inline QByteArray rowImage(int row)
{
    return QByteArray(reinterpret_cast<const char *>(&AllData::AllChData[row]), int(sizeof(ChannelData)));
}

// Fills a row with bytes that differ from byte to byte: seed, seed + step, ...
inline void fillRow(int row, quint8 seed, int step)
{
    auto *bytes = reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
    for (int n = 0; n < int(sizeof(ChannelData)); ++n)
        bytes[n] = static_cast<quint8>(seed + step * n);
}

#endif
