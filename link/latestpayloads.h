#ifndef LATESTPAYLOADS_H
#define LATESTPAYLOADS_H

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

// The payloads on their way from the link thread to the GUI thread that a
// later payload of the same kind makes void: the state dump (F2 00) and the
// level report (F2 F5). While one of them still waits for the GUI thread, a
// newer one of its kind from the same device takes its place, so a GUI that
// falls behind a flood applies the newest only and nothing piles up. Any
// other payload the program reads closes the waiting places first: a dump
// that arrives after it is applied after it, as it came.
class LatestPayloads
{
public:
    enum Kind { Dump, Levels, KindCount };

    struct Payload {
        QString key;
        QByteArray bytes;
        quint64 answers = 0; // the number of the request its reply completes; 0: none
        bool started = false; // in a frame the mixer started
    };

    // The kind of a payload; KindCount for every other payload.
    static Kind kindOf(const QByteArray &payload);
    // Whether a payload of no kind closes the waiting places: those of the
    // commands the program reads.
    static bool closesPlaces(const QByteArray &payload);

    // Puts a payload of a kind. Gives the ticket to take it with when it got a
    // new place, or -1 when it took the place of one still waiting (whose
    // ticket takes it).
    qint64 put(Kind kind, const QString &key, const QByteArray &bytes, quint64 answers, bool started);
    // Later payloads get places of their own.
    void close();
    // Takes the payload of a ticket: the newest that took its place.
    Payload take(qint64 ticket);

private:
    QMutex mutex;
    QHash<qint64, Payload> places;
    qint64 open[KindCount] = {-1, -1};
    qint64 nextTicket = 0;
};

#endif
