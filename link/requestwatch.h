#ifndef REQUESTWATCH_H
#define REQUESTWATCH_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// Calls back in the GUI thread once requests handed to the send queue have
// got somewhere: whenWritten once a frame has left the queue (the link takes
// a request and writes it in one step of its thread, or drops the whole queue
// when it closes), so an action can close the link, or quit, after its last
// request went out instead of dropping it from the queue; whenAnswered once
// the mixer has answered, so an action reports a success only when there is
// one. The call-back is dropped with context.
class RequestWatch : public QObject
{
    Q_OBJECT

public:
    // After limitMs it calls back all the same. An empty frame (nothing was
    // sent) calls back at once.
    static void whenWritten(QObject *context, const QByteArray &frame, int limitMs, std::function<void()> done);
    // Calls back once the reply that completes each request that send hands
    // over has arrived. Nothing handed over, the link closed first (a
    // time-out closes it), or a request replaced in the queue by a newer one
    // (that one's watch reports it): no call-back, also when an equal frame
    // is answered later.
    static void whenAnswered(QObject *context, const std::function<void()> &send, std::function<void()> done);
    // Whatever hands a request frame to the send queue tells it here.
    static void handedOver(const QByteArray &frame);

private:
    RequestWatch(QObject *context, std::function<void()> done);
    void poll();
    void answered(const QByteArray &frame);
    void replaced(const QByteArray &frame);
    void abandon();
    void finish();
    static bool waiting(const QByteArray &frame);

    std::function<void()> done;

    // whenWritten
    QByteArray frame;
    int limitMs = 0;
    // Set in the queue worker's thread once it has taken in the frame.
    std::shared_ptr<std::atomic<bool>> queued;
    QTimer timer;
    QElapsedTimer clock;

    // whenAnswered: the frames whose replies have not arrived yet.
    QList<QByteArray> unanswered;
    // The watch that the frames handed over belong to, while its send runs.
    static RequestWatch *collecting;
};

#endif
