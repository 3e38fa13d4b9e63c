#ifndef SETTLED_H
#define SETTLED_H

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

// States after which something the program might still do has been done,
// to show that it did nothing more: no wait on a guess of time.

// Handles every event handed to this thread so far: what a queued call or
// a zero-time timer would do has been done.
inline void handlePostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A precise timer of this thread that runs out after every timer of the
// thread started before it with no longer an interval (a coarse one may
// run out up to 5 % late): timers of one thread run out in the order they
// are due. Once it has run out, what those timers do has been done.
class TimerFence
{
public:
    explicit TimerFence(int ms)
    {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.start(ms + ms / 20 + 1);
    }

    // Handles events until the fence has run out, then what its timers
    // posted; false when it did not within limitMs.
    bool pass(int limitMs = 60000)
    {
        if (!QTest::qWaitFor([this] { return !timer.isActive(); }, limitMs))
            return false;
        handlePostedEvents();
        return true;
    }

    // Whether it has run out: asked when a timer started before it runs
    // out, false however late both run on a busy machine.
    bool hasRunOut() const { return !timer.isActive(); }

private:
    QTimer timer;
};

// Whether a timer that is a direct child of owner is running, asked in
// owner's thread. Blocks for a round trip to that thread.
bool childTimerRuns(QObject *owner);

// Returns once the send-queue worker, then the link, have handled every call
// queued to them so far: a request handed to the queue before has been taken
// by an idle link. Handles no event of this thread.
void linkWorkersCaughtUp();

// Whether the link has nothing left to do: every request handed to the send
// queue so far (also those still posted in this thread) has been written and
// answered, or given up, and the queue is empty; what the link passed on has
// been handled here. Blocks for a round trip to each worker thread.
bool linkSettled();

#endif
