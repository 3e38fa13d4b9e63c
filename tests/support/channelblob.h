#ifndef CHANNELBLOB_H
#define CHANNELBLOB_H

#include <QByteArray>
#include <QList>

// The 134-byte single-channel block of an input record, byte by byte from
// the 408 record bytes: level, phantom, gain, phase, the cut frequencies (16
// bits) and types, 15 gains, 15 Qs, 15 frequencies (16 bits), 15 band types,
// EQ on, gate, compressor, mute, MF, pan, effect sends, aux switches, aux
// sends, main L/R and the OTG send twice.
inline QByteArray channelBlob(const QByteArray &record)
{
    QList<int> bytes = {0, 5, 3, 6, 93, 94, 101, 102, 97, 105};
    for (int n = 107; n <= 136; ++n)
        bytes << n;
    for (int n = 169; n <= 183; ++n)
        bytes << n;
    for (int band = 0; band < 15; ++band)
        bytes << 201 + 4 * band << 202 + 4 * band;
    for (int n = 325; n <= 339; ++n)
        bytes << n;
    bytes << 106;
    for (int n = 13; n <= 24; ++n)
        bytes << n;
    bytes << 1 << 4 << 59 << 29 << 30;
    for (int n = 45; n <= 50; ++n)
        bytes << n;
    for (int n = 33; n <= 38; ++n)
        bytes << n;
    bytes << 57 << 58 << 60 << 60;
    QByteArray blob;
    for (int n : qAsConst(bytes))
        blob += record.at(n);
    return blob;
}

// F9 and the 16 link entries, one byte each; entries 6-15 are 0.
inline QByteArray linkTablePayload(const QList<int> &firstSix)
{
    QByteArray payload("\xF9", 1);
    for (int entry : firstSix)
        payload += static_cast<char>(entry);
    payload += QByteArray(10, '\0');
    return payload;
}

#endif
