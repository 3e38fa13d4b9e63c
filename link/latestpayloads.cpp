/*
 * Holds payloads under numbered tickets between put() and take(), with a mutex over places, open
 * tickets and counter. Each kind has at most one open place, which put() overwrites for the same
 * device until take() or close() ends that.
 */
#include "link/latestpayloads.h"

#include "share/commandset.h"

#include <QMutexLocker>

LatestPayloads::Kind LatestPayloads::kindOf(const QByteArray &payload)
{
    if (payload.size() < 2 || quint8(payload.at(0)) != CommandSet::code(CmdBlock))
        return KindCount;
    switch (quint8(payload.at(1))) {
    case BlockKind::Dump:
        return Dump;
    case BlockKind::Levels:
        return Levels;
    default:
        return KindCount;
    }
}

bool LatestPayloads::closesPlaces(const QByteArray &payload)
{
    return !payload.isEmpty() && CommandSet::reply(quint8(payload.at(0))) != nullptr;
}

qint64 LatestPayloads::put(Kind kind, const QString &key, const QByteArray &bytes, quint64 answers, bool started)
{
    QMutexLocker locker(&mutex);
    // Two dumps from one key before any take: the first gets ticket 0, the second overwrites it
    // and returns -1, so ticket 0 yields the newer bytes.
    const qint64 current = open[kind];
    auto place = places.find(current);
    if (current >= 0 && place != places.end() && place->key == key) {
        place->bytes = bytes;
        place->answers = answers;
        place->started = started;
        return -1;
    }
    const qint64 ticket = nextTicket++;
    places.insert(ticket, Payload{key, bytes, answers, started});
    open[kind] = ticket;
    return ticket;
}

void LatestPayloads::close()
{
    QMutexLocker locker(&mutex);
    // The payloads stay in places, and their tickets still take them.
    for (qint64 &ticket : open)
        ticket = -1;
}

LatestPayloads::Payload LatestPayloads::take(qint64 ticket)
{
    QMutexLocker locker(&mutex);
    for (qint64 &current : open) {
        if (current == ticket)
            current = -1;
    }
    return places.take(ticket);
}
