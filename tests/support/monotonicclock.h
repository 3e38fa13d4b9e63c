#ifndef MONOTONICCLOCK_H
#define MONOTONICCLOCK_H

#include <QElapsedTimer>

// Now on the monotonic clock, in milliseconds (QElapsedTimer::msecsSinceReference):
// the time stamps of the simulated devices and the link probe, comparable
// with each other.
inline qint64 monotonicMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

#endif
