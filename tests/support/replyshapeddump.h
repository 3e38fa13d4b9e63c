#ifndef REPLYSHAPEDDUMP_H
#define REPLYSHAPEDDUMP_H

#include <QByteArray>

// An ordinary mixer state whose 2168-byte dump holds a complete reply with a
// right sum: CH1 with low cut 13053 Hz (FD 32), high cut 3042 Hz (E2 0B), cut
// types 1 and 0 and band-0 gain +7.7 dB (180 + 77 = 01 01) puts
// FD 32 E2 0B 01 00 01 01 at dump offset 4: sequence 0B, length 1, payload 01,
// sum 01. Every other byte is 0.
inline QByteArray replyShapedDump()
{
    const auto putLe16 = [](QByteArray &bytes, int pos, int value) {
        bytes[pos] = static_cast<char>(value & 0xFF);
        bytes[pos + 1] = static_cast<char>(value >> 8);
    };
    QByteArray dump(2168, '\0');
    putLe16(dump, 4, 13053);    // CH1 low cut frequency
    putLe16(dump, 6, 3042);     // CH1 high cut frequency
    dump[8] = 1;                // low cut type
    dump[9] = 0;                // high cut type
    putLe16(dump, 10, 180 + 77); // band-0 gain
    return dump;
}

#endif
