#include "threadedmixer.h"

#include <QMetaObject>

ThreadedMixer::ThreadedMixer()
{
    thread.setObjectName(QStringLiteral("ThreadedMixer"));
    thread.start();
    // The mixer is made in its thread: its members that are objects of their
    // own (the serial line) belong to the thread that constructs them.
    auto *anchor = new QObject;
    anchor->moveToThread(&thread);
    QMetaObject::invokeMethod(anchor, [this, anchor] {
        mixer = new SimMixer;
        anchor->deleteLater();
    }, Qt::BlockingQueuedConnection);
}

ThreadedMixer::~ThreadedMixer()
{
    QMetaObject::invokeMethod(mixer, [this] { delete mixer; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

void ThreadedMixer::run(const std::function<void(SimMixer &)> &work)
{
    QMetaObject::invokeMethod(mixer, [this, &work] { work(*mixer); }, Qt::BlockingQueuedConnection);
}

quint16 ThreadedMixer::listen()
{
    quint16 port = 0;
    run([&port](SimMixer &m) {
        if (m.listenUdp(0))
            port = m.udpPort();
    });
    return port;
}

SimMixer *ThreadedMixer::object() const
{
    return mixer;
}
