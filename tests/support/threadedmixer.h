#ifndef THREADEDMIXER_H
#define THREADEDMIXER_H

#include "simmixer.h"

#include <QThread>

#include <functional>

// A simulated mixer in a thread of its own: its answers, its time stamps and
// the frames it starts do not wait for the GUI thread, so a slow GUI shows as
// a late program and not as a late mixer. Every use of the mixer goes through
// run(), which executes in the mixer's thread; connections made there to the
// mixer's signals with Qt::DirectConnection run in that thread too.
class ThreadedMixer
{
public:
    ThreadedMixer();
    ~ThreadedMixer();
    ThreadedMixer(const ThreadedMixer &) = delete;
    ThreadedMixer &operator=(const ThreadedMixer &) = delete;

    // Runs work in the mixer's thread and returns when it is done.
    void run(const std::function<void(SimMixer &)> &work);
    // Listens on 127.0.0.1 (a free port) and gives the port; 0 on failure.
    quint16 listen();
    // The mixer object, for posting work to it with an own QTimer or
    // QMetaObject::invokeMethod; touch it only in its thread.
    SimMixer *object() const;

private:
    QThread thread;
    SimMixer *mixer = nullptr;
};

#endif
