#ifndef DUMPREQUEST_H
#define DUMPREQUEST_H

#include "share/alldata.h"

#include <QByteArray>
#include <QList>

// The dump asked for last and what the mixer was sent after it. The mixer
// builds the dump when the request reaches it, before it takes the requests
// queued behind: applied over the dump as the mixer takes them, they keep
// what the user changed meanwhile. After a block of state (a load, a copy,
// a reset ...) the dump is stale as a whole.
class DumpRequest
{
public:
    enum class Answer {
        NotAwaited, // not the reply to the dump asked for last, or a second copy of it
        Stale,      // a block of state went to the mixer after the request
        Fresh,      // to be applied, with what went out after the request
    };

    // A dump request went to the queue; replyHead is the header of its reply.
    // The answers to earlier ones are no longer awaited.
    void asked(const QByteArray &replyHead);
    // A request frame of command went to the queue.
    void handedOver(CommandIndex command, const QByteArray &frame);
    // What a dump that came in a frame with this head is; an awaited one ends
    // the wait.
    Answer answer(const QByteArray &head);
    // The requests that changed the state after the dump asked for last,
    // applied to tables as the mixer takes them.
    void applyHandedOver(const Tables &tables) const;
    // A request that changes the state went out after the dump asked for
    // last: its answer may lack it.
    bool changedSince() const { return stale || !changes.isEmpty(); }

private:
    QByteArray awaitedHead; // empty: no answer awaited
    bool stale = false;
    QList<QByteArray> changes; // payloads, in the order handed over
};

#endif
