/*
 * Polls the shared send queue on a timer until a given frame is gone from it, then runs the
 * callback once and deletes itself. Each watch is a child of its context and dies with it.
 */
#include "MAIN/requestwatch.h"

#include "link/hvsenddatahandle.h"
#include "link/senddata.h"

#include <QMutexLocker>

#include <algorithm>

namespace {
constexpr int kPollMs = 10;
}

void RequestWatch::whenWritten(QObject *context, const QByteArray &frame, int limitMs, std::function<void()> done)
{
    if (frame.isEmpty()) {
        done();
        return;
    }
    new RequestWatch(context, frame, limitMs, std::move(done));
}

RequestWatch::RequestWatch(QObject *context, const QByteArray &frame, int limitMs, std::function<void()> done)
    : QObject(context)
    , frame(frame)
    , limitMs(limitMs)
    , done(std::move(done))
    , queued(std::make_shared<std::atomic<bool>>(false))
{
    // The request reached the queue worker as a queued call from this
    // thread; a call queued after it runs there once the frame is in the queue.
    QMetaObject::invokeMethod(
        HVSendDatahandle::getInstance(), [queued = queued] { queued->store(true); }, Qt::QueuedConnection);
    connect(&timer, &QTimer::timeout, this, &RequestWatch::poll);
    clock.start();
    timer.start(kPollMs);
}

void RequestWatch::poll()
{
    // The limit overrides both other tests. Before it, a missing frame counts as written only once
    // queued is set, because until then it may not have reached the queue.
    if (!clock.hasExpired(limitMs) && (!queued->load() || waiting(frame)))
        return;
    timer.stop();
    // Moved to a local first: the callback may destroy the context, and this object with it.
    const std::function<void()> callback = std::move(done);
    deleteLater();
    callback();
}

bool RequestWatch::waiting(const QByteArray &frame)
{
    QMutexLocker locker(&SendMutex);
    return std::any_of(SendQueue.cbegin(), SendQueue.cend(),
                       [&frame](const SendData &request) { return request.frame == frame; });
}
