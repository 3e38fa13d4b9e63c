#ifndef REQUESTWATCH_H
#define REQUESTWATCH_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// Calls back in the GUI thread once a request frame just handed to the send
// queue has left it again: the link takes a request and writes it in one
// step of its thread (or drops the whole queue when it closes). After limitMs
// it calls back all the same. So an action can close the link, or quit,
// after its last request went out instead of dropping it from the queue.
class RequestWatch : public QObject
{
    Q_OBJECT

public:
    // An empty frame (nothing was sent) calls back at once. The call-back is
    // dropped with context.
    static void whenWritten(QObject *context, const QByteArray &frame, int limitMs, std::function<void()> done);

private:
    RequestWatch(QObject *context, const QByteArray &frame, int limitMs, std::function<void()> done);
    void poll();
    static bool waiting(const QByteArray &frame);

    QByteArray frame;
    int limitMs;
    std::function<void()> done;
    // Set in the queue worker's thread once it has taken in the frame.
    std::shared_ptr<std::atomic<bool>> queued;
    QTimer timer;
    QElapsedTimer clock;
};

#endif
