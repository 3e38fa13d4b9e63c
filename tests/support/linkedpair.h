#ifndef LINKEDPAIR_H
#define LINKEDPAIR_H

#include "support/channelblob.h"

#include <QByteArray>
#include <QList>

// What a link of two inputs leaves in the partner's record and sends.

// The bytes of a record that a link leaves on the partner: input gain and
// MF, the delay, and the sends, routing and pan.
inline bool keptOnPartner(int byte)
{
    return byte == 3 || byte == 4 || byte == 9 || byte == 10 || (byte >= 29 && byte <= 59);
}

// The source's record with the partner's own bytes, as a link leaves it.
inline QByteArray linkedRecord(const QByteArray &source, const QByteArray &partner)
{
    QByteArray record = partner;
    for (int n = 0; n < record.size(); ++n) {
        if (!keptOnPartner(n))
            record[n] = source.at(n);
    }
    return record;
}

// What a link sends: the link table, the partner's record as a channel
// block, then the partner's dynamic bass (switch, threshold, rate), each
// mirrored to the source, which holds the same byte.
inline QList<QByteArray> linkPayloads(const QList<int> &table, int source, int partner, const QByteArray &partnerAfter)
{
    const QByteArray blobHead = QByteArray::fromHex("F2FB01") + char(partner);
    QList<QByteArray> payloads{linkTablePayload(table), blobHead + channelBlob(partnerAfter)};
    for (int field = 1; field <= 3; ++field) {
        const char bassByte = partnerAfter.at(25 + field);
        payloads << QByteArray::fromHex("30") + char(field) + char(1) + char(partner) + bassByte
                 << QByteArray::fromHex("30") + char(field) + char(1) + char(source) + bassByte;
    }
    return payloads;
}

#endif
