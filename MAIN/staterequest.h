#ifndef STATEREQUEST_H
#define STATEREQUEST_H

#include "share/alldata.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// A request whose answer carries a part of the mixer's state (the dump, the
// network settings, an effect's parameters): the one asked for last, and the
// changes of that part that the mixer was sent after it. The mixer builds
// the answer when the request reaches it, before it takes the requests
// queued behind: applied over the answer as the mixer takes them, they keep
// what the user changed meanwhile. A block of state among them (a load, a
// copy, a reset ...) makes the answer stale: applied over it, what the
// program cannot know of the block (a mode's values) is missing.
class StateRequest
{
public:
    enum class Answer {
        NotAwaited, // not the reply to the request asked for last, or a second copy of it
        Stale,      // as Fresh, but a block of state went to the mixer after the request
        Fresh,      // to be applied, with what went out after the request
    };

    static constexpr int AnyByte = -1;

    // request: the start of the payloads that ask for the answer; part: the
    // first bytes of the change payloads that bear on it (AnyByte matches
    // any), none for every change of the state.
    explicit StateRequest(const QByteArray &request, const QVector<int> &part = {});

    // The dump (FF F2 00), the network settings (FF F2 D1) and the
    // parameters of effect return fx, which the mixer sends as it loads a
    // preset (BF 01 01 04 fx).
    static StateRequest dump();
    static StateRequest network();
    static StateRequest effect(int fx);

    // A request frame of command, numbered number, went to the queue. One
    // that asks for the answer is the one awaited from now on; the answers
    // to earlier ones are no longer awaited.
    void handedOver(CommandIndex command, const QByteArray &frame, quint64 number);
    // What an answer that completes the request numbered answers (0: none)
    // is; an awaited one ends the wait.
    Answer answer(quint64 answers);
    // The changes sent after the request asked for last, applied to tables
    // as the mixer takes them.
    void applyHandedOver(const Tables &tables) const;
    // A change went out after the request asked for last: its answer may
    // lack it.
    bool changedSince() const { return stale || !changes.isEmpty(); }

private:
    bool bearsOn(const QByteArray &payload) const;

    QByteArray request;
    QVector<int> part;
    quint64 awaited = 0; // 0: no answer awaited
    bool stale = false;
    QList<QByteArray> changes; // payloads, in the order handed over
};

#endif
