/*
 * Stands in for the device by calling the link's parser and resend step directly, and reads the
 * pending request back from the link's own fields. Only run() changes threads; the other methods
 * touch that state from whichever thread calls them.
 */
#include "fuzz/linkdriver.h"

#include "link/communicationexecute.h"
#include "link/linksettings.h"
#include "link/senddata.h"
#include "share/frameformat.h"

#include <QMutexLocker>

#include <limits>

const QString LinkDriver::Key = QStringLiteral("127.0.0.1");

LinkDriver::LinkDriver()
    : link(communication::CommunicationExecute::getInstance())
{
    LinkSettings::setResendInterval(std::numeric_limits<int>::max());
}

void LinkDriver::run(const std::function<void()> &work) const
{
    // The caller blocks until work has run, so a call from the link's own thread would deadlock.
    QMetaObject::invokeMethod(link, work, Qt::BlockingQueuedConnection);
}

void LinkDriver::reset(quint8 firstSeq) const
{
    link->Close();
    // The number passed is one below the first to leave: 0x21 becomes 0x20, and 0 wraps to 255.
    link->sequences = SequenceNumbers(quint8(firstSeq - 1));
}

void LinkDriver::queue() const
{
    // The model query: AD 21 56 seq 02 00 FF F7 F6.
    const QByteArray payload = QByteArray::fromHex("fff7");
    {
        // Both lists grow under one lock, as dropQueue() clears both under one, which keeps their
        // lengths in step.
        QMutexLocker locker(&SendMutex);
        SendQueue.append({Key, FrameFormat::frame(FrameFormat::RequestMarker, FrameFormat::FirstSequence, payload), 1});
        SendKeyList.append(QByteArray());
    }
    // What onUpdateWrite does once a device is open.
    if (link->pendingFrame.isEmpty())
        link->startPending(communication::CommunicationExecute::takeNext());
}

void LinkDriver::dropQueue() const
{
    QMutexLocker locker(&SendMutex);
    SendQueue.clear();
    SendKeyList.clear();
}

void LinkDriver::receive(const QByteArray &bytes) const
{
    link->parseInput(bytes, Key, communication::CommunicationExecute::Path::Network);
}

void LinkDriver::expire() const
{
    link->reWrite();
}

bool LinkDriver::inFlight() const
{
    return !link->pendingFrame.isEmpty();
}

QByteArray LinkDriver::awaitedHead() const
{
    return link->pendingHead;
}
