/*
 * Ties a call-back to the fate of request frames, either by polling the send queue or by listening
 * for replies. A watch is a child of its context and deletes itself when it ends. The polling kind
 * waits for a flag set in the queue worker's thread, then for its frame to leave SendQueue. The
 * answering kind gathers frames through handedOver while send runs, then strikes them off as
 * sigAnswered names them.
 */
#include "link/requestwatch.h"

#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "link/senddata.h"

#include <QMutexLocker>

#include <algorithm>

namespace {
constexpr int kPollMs = 10;
}

RequestWatch *RequestWatch::collecting = nullptr;

void RequestWatch::whenWritten(QObject *context, const QByteArray &frame, int limitMs, std::function<void()> done)
{
    if (frame.isEmpty()) {
        done();
        return;
    }
    auto *watch = new RequestWatch(context, std::move(done));
    watch->frame = frame;
    watch->limitMs = limitMs;
    // Shared with the queued call, which may still run after the watch is gone.
    watch->queued = std::make_shared<std::atomic<bool>>(false);
    // The request reached the queue worker as a queued call from this
    // thread; a call queued after it runs there once the frame is in the queue.
    QMetaObject::invokeMethod(
        HVSendDatahandle::getInstance(), [queued = watch->queued] { queued->store(true); }, Qt::QueuedConnection);
    connect(&watch->timer, &QTimer::timeout, watch, &RequestWatch::poll);
    watch->clock.start();
    watch->timer.start(kPollMs);
}

void RequestWatch::whenAnswered(QObject *context, const std::function<void()> &send, std::function<void()> done)
{
    auto *watch = new RequestWatch(context, std::move(done));
    // Listening before anything is handed over: no reply can come first.
    auto *link = communication::CommunicationExecute::getInstance();
    connect(link, &communication::CommunicationExecute::sigAnswered, watch, &RequestWatch::answered);
    connect(link, &communication::CommunicationExecute::sigClosed, watch, &RequestWatch::abandon);
    connect(HVSendDatahandle::getInstance(), &HVSendDatahandle::sigReplaced, watch, &RequestWatch::replaced);
    // Put back after send, so a nested whenAnswered leaves the outer watch's collecting intact.
    RequestWatch *const outer = collecting;
    collecting = watch;
    send();
    collecting = outer;
    if (watch->unanswered.isEmpty())
        delete watch;
}

void RequestWatch::handedOver(const QByteArray &frame)
{
    if (collecting && !frame.isEmpty())
        collecting->unanswered.append(frame);
}

RequestWatch::RequestWatch(QObject *context, std::function<void()> done)
    : QObject(context)
    , done(std::move(done))
{
}

void RequestWatch::poll()
{
    // Until the flag is set, a frame missing from the queue only means that the worker has not
    // taken it in yet.
    if (!clock.hasExpired(limitMs) && (!queued->load() || waiting(frame)))
        return;
    timer.stop();
    finish();
}

void RequestWatch::answered(const QByteArray &frame)
{
    // One answer strikes off one entry, so two equal frames need two answers. After abandon the
    // list is empty and nothing can finish.
    if (unanswered.removeOne(frame) && unanswered.isEmpty())
        finish();
}

void RequestWatch::replaced(const QByteArray &frame)
{
    if (unanswered.contains(frame))
        abandon();
}

// No answer comes: the watch hopes for none from now on, and ends.
void RequestWatch::abandon()
{
    unanswered.clear();
    deleteLater();
}

void RequestWatch::finish()
{
    // Moved to a local, so the running function survives if it deletes the context and the watch
    // with it.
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
