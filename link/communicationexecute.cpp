/*
 * Carries frames to and from the mixer over UDP or a serial port, with one request in flight at a
 * time. onUpdateWrite takes a frame from the queue when none is pending, startPending numbers and
 * sends it, and resendTimer repeats it through reWrite until it is answered or the tries run out;
 * in both cases the next queued frame follows. Received bytes go through parseInput, which passes
 * payloads on, sends acknowledgements and completes the pending request. The object lives in a
 * thread of its own, and SendMutex guards the queue.
 */
#include "link/communicationexecute.h"

#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "link/openserialport.h"
#include "share/alldata.h"
#include "share/frameformat.h"
#include "share/logging.h"
#include "share/refusallog.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

namespace communication {

namespace {
const QString EmptyQueueTarget = QStringLiteral("NULL");
constexpr RefusalLog::Noun kDatagram{"datagram", "datagrams"};
constexpr RefusalLog::Noun kSerialRead{"serial read", "serial reads"};
}

// Created by the first call. C++ runs the initialisation of the static once, even if several
// threads get here together.
CommunicationExecute *CommunicationExecute::getInstance()
{
    static CommunicationExecute *const instance = new CommunicationExecute;
    return instance;
}

CommunicationExecute::CommunicationExecute()
    : resendTimer(new QTimer(this))
    , refusals(new RefusalLog(lcFrames, QStringLiteral("CommunicationExecute"), this))
{
    resendTimer->setSingleShot(true);
    connect(resendTimer, &QTimer::timeout, this, &CommunicationExecute::reWrite);
    clock.start();
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("CommunicationExecute"));
    // resendTimer is a child and moves along. The socket and the serial port become children
    // later, in onDeviceInit, which must therefore run in this thread: Qt wants a child created in
    // the thread of its parent.
    moveToThread(thread);
    thread->start();
}

// SendQueue and SendKeyList run in parallel, so both lose their first entry under the same lock.
// An empty queue gives a record with an empty frame, and that is what the callers test.
SendData CommunicationExecute::takeNext()
{
    QMutexLocker locker(&SendMutex);
    if (SendQueue.isEmpty())
        return SendData{EmptyQueueTarget, QByteArray(), 0};
    SendKeyList.removeFirst();
    return SendQueue.takeFirst();
}

// An IPv4 address mapped into IPv6 comes out in plain dotted form. parseInput compares this text
// with pendingTarget, so the two have to be written alike.
QString CommunicationExecute::addressText(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

QByteArray CommunicationExecute::ackFrame(uchar seq) const
{
    return FrameFormat::head(FrameFormat::ReplyMarker, seq);
}

void CommunicationExecute::onDeviceInit()
{
    // The socket is created once and Close leaves it in place, so a later link uses the same one.
    if (udpSocket)
        return;
    udpSocket = new QUdpSocket(this);
    connect(udpSocket, &QUdpSocket::readyRead, this, &CommunicationExecute::readDatagrams);
    const quint16 port = LinkSettings::localPort();
    if (udpSocket->bind(QHostAddress::Any, port)) {
        emit sigDeviceStatus(QStringLiteral("SOCKET_INIT_DONE"));
    } else {
        qCWarning(lcLink) << "CommunicationExecute: UDP bind to port" << port << "failed:" << udpSocket->errorString();
        emit sigDeviceStatus(QStringLiteral("SOCKET_INIT_ERROR"));
    }
}

void CommunicationExecute::onDeviceInit(QString Port, int Rate)
{
    // Close deletes the port, so it may have to be made again. One that is still there keeps its
    // connections; connecting it twice would run each slot twice per signal.
    if (!serialPort) {
        serialPort = new QSerialPort(this);
        connect(serialPort, &QSerialPort::readyRead, this, &CommunicationExecute::readSerial);
        connect(serialPort, &QSerialPort::errorOccurred, this, &CommunicationExecute::SerialError);
    }
    // Set before the port opens, so even after a failed opening pathOf takes this key for the
    // serial path, and write drops its frames instead of trying them as a network address.
    portName = Port;
    if (!openSerialPort(*serialPort, Port, Rate)) {
        emit sigDeviceStatus(QStringLiteral("SERIAL_INIT_ERROR"));
        return;
    }
    emit sigDeviceStatus(QStringLiteral("SERIAL_INIT_DONE"));
}

CommunicationExecute::Path CommunicationExecute::pathOf(const QString &key) const
{
    return !portName.isEmpty() && key == portName ? Path::Serial : Path::Network;
}

void CommunicationExecute::write(Path path, const QString &target, const QByteArray &data)
{
    if (path == Path::Network) {
        writeDatagrams(target, data);
    } else if (serialPort && serialPort->isOpen()) {
        serialPort->write(data);
    }
}

void CommunicationExecute::writeDatagrams(const QString &target, const QByteArray &data)
{
    if (!udpSocket || !udpSocket->isValid())
        return;
    // Only an address in its canonical form: replies come back under that
    // text, and QHostAddress also takes "127.1" or "2130706433" for 127.0.0.1.
    // The text of the last datagrams' target was read already.
    const bool known = !networkTarget.isNull() && target == networkTargetText;
    if (!known && AllData::canonicalAddress(target) != target) {
        refuseTarget(target, QStringLiteral("is no IPv4 address: nothing sent"));
        return;
    }
    const QHostAddress address = known ? networkTarget : QHostAddress(target);
    if (!LoopbackGuard::allows(address)) {
        refuseTarget(target, QStringLiteral("is outside loopback: the loopback guard sent nothing"));
        return;
    }
    // readDatagrams accepts datagrams from networkTarget alone, so it is set before the first
    // piece leaves. A target refused above does not get here and leaves the former one in force.
    networkTarget = address;
    networkTargetText = target;
    closedTarget.clear();
    const quint16 port = LinkSettings::mixerPort();
    bool sent = true;
    // A frame of two and a half times MaxDatagram goes out as two full pieces and a half one,
    // since mid stops at the end of the data. A failed piece does not stop those after it.
    for (int offset = 0; offset < data.size(); offset += MaxDatagram) {
        const QByteArray piece = data.mid(offset, MaxDatagram);
        if (udpSocket->writeDatagram(piece, address, port) != piece.size()) {
            sent = false;
            refuseTarget(target, QStringLiteral("did not take a datagram: ") + udpSocket->errorString());
        }
    }
    // Forgotten only when all pieces went out, so that the next failure of this target is logged
    // again.
    if (sent)
        refusedTarget.clear();
}

// Logs a target once until another one is refused or a send succeeds; otherwise each resend would
// repeat the warning.
void CommunicationExecute::refuseTarget(const QString &target, const QString &why)
{
    if (target == refusedTarget)
        return;
    refusedTarget = target;
    qCWarning(lcLink).noquote() << QStringLiteral("CommunicationExecute: target %1 %2").arg(Logged::text(target), why);
}

void CommunicationExecute::send()
{
    write(pathOf(pendingTarget), pendingTarget, pendingWire);
    // Started even if write sent nothing, so a request to a closed port or a refused target still
    // ends in a time-out and does not block the queue.
    resendTimer->start(LinkSettings::resendInterval());
}

// Only a frame that leaves takes a number: the requests that the queue
// merged never use one up.
void CommunicationExecute::startPending(const SendData &record)
{
    const quint8 seq = sequences.take(clock.elapsed());
    pendingTarget = record.target;
    // The frame as it was queued, before withSequence: sigAnswered and sigWriteTimeout hand it
    // back in this form. While it is not empty, a request is in flight. The resends use
    // pendingWire and so repeat the same number.
    pendingFrame = record.frame;
    pendingWire = FrameFormat::withSequence(record.frame, seq);
    pendingHead = FrameFormat::head(FrameFormat::ReplyMarker, seq);
    pendingNumber = record.number;
    retryCount = 0;
    send();
}

// pendingTarget keeps its old text, which does no harm because parseInput looks at pendingFrame
// first.
void CommunicationExecute::clearPending()
{
    resendTimer->stop();
    pendingHead.clear();
    pendingFrame.clear();
    pendingWire.clear();
    pendingNumber = 0;
    retryCount = 0;
}

void CommunicationExecute::completePending()
{
    // Must come before clearPending, which empties pendingFrame.
    emit sigAnswered(pendingFrame);
    clearPending();
    const SendData next = takeNext();
    if (!next.frame.isEmpty())
        startPending(next);
}

void CommunicationExecute::onUpdateWrite()
{
    // A request that finds another one in flight stays in the queue; completePending or reWrite
    // fetches it later.
    if ((!serialPort && !udpSocket) || !pendingFrame.isEmpty())
        return;
    const SendData next = takeNext();
    if (!next.frame.isEmpty())
        startPending(next);
}

void CommunicationExecute::reWrite()
{
    if (pendingFrame.isEmpty())
        return;
    ++retryCount;
    // With a send count of 3, startPending sends once, the first and second time-outs send again,
    // and the third gives up: three sends in all. A count of 1 means no resend.
    if (retryCount < LinkSettings::sendCount()) {
        qCDebug(lcLink) << "重发数据";
        // The mixer answers within the longest resend span, or never.
        const qint64 span = qint64(LinkSettings::resendInterval()) * LinkSettings::sendCount();
        // The span counts from this resend, so each one moves the end forward: with 200 ms and a
        // send count of 3, a resend at 1000 ms gives 1600 ms.
        sequences.holdUntil(quint8(pendingHead.at(FrameFormat::SequenceOffset)), clock.elapsed() + span);
        send();
        return;
    }
    emit sigWriteTimeout(pendingTarget, pendingFrame);
    clearPending();
    const SendData next = takeNext();
    if (next.frame.isEmpty())
        return;
    qCDebug(lcLink) << "重发数据";
    startPending(next);
}

void CommunicationExecute::readData()
{
    readDatagrams();
    readSerial();
}

void CommunicationExecute::readDatagrams()
{
    while (udpSocket && udpSocket->hasPendingDatagrams()) {
        // Taken from the socket before the sender is checked; a refused datagram left there would
        // keep the loop running forever.
        const QNetworkDatagram datagram = udpSocket->receiveDatagram();
        const QHostAddress source = datagram.senderAddress();
        if (networkTarget.isNull() || !source.isEqual(networkTarget, QHostAddress::ConvertV4MappedToIPv4)) {
            if (!fromClosedMixer(source))
                refusals->refuse(addressText(source), kDatagram, datagram.data().size(), {{"unknown sender", 1}});
            continue;
        }
        parseInput(datagram.data(), addressText(source), Path::Network);
    }
}

// A link closed without a disconnect notice (new network settings, a
// time-out) leaves the mixer streaming its levels: its datagrams are
// expected, and dropped with one debug line when they begin.
bool CommunicationExecute::fromClosedMixer(const QHostAddress &source)
{
    if (closedTarget.isNull() || !source.isEqual(closedTarget, QHostAddress::ConvertV4MappedToIPv4))
        return false;
    if (!closedTargetHeard) {
        closedTargetHeard = true;
        qCDebug(lcFrames).noquote() << QStringLiteral("CommunicationExecute: %1 still sends after the link closed; "
                                                      "its datagrams are dropped")
                                           .arg(addressText(source));
    }
    return true;
}

void CommunicationExecute::readSerial()
{
    while (serialPort && serialPort->bytesAvailable() > 0)
        parseInput(serialPort->readAll(), portName, Path::Serial);
}

void CommunicationExecute::parseInput(const QByteArray &chunk, const QString &key, Path path)
{
    // The answer must come from the pending target and by the path the request took. Otherwise
    // awaited stays empty and no payload of this chunk counts as the answer.
    const bool waitingForKey = !pendingFrame.isEmpty() && key == pendingTarget && pathOf(pendingTarget) == path;
    const QByteArray awaited = waitingForKey ? pendingHead : QByteArray();
    // Copied before the loop, because completePending may start the next request and overwrite
    // pendingNumber and pendingHead while events of this chunk are still to come.
    const quint64 awaitedNumber = pendingNumber;
    FrameReassembler::Refusals refused;
    const auto events = receiveBuffers.feed(key, chunk, awaited, &refused);
    if (refused.bytes > 0) {
        refusals->refuse(key, path == Path::Network ? kDatagram : kSerialRead, refused.bytes,
                         {{"false length", refused.falseLength},
                          {"wrong sum", refused.wrongSum}});
    }
    bool completed = false;
    for (const FrameReassembler::Event &event : events) {
        switch (event.kind) {
        case FrameReassembler::Event::Payload: {
            // If number 7 is awaited, a reply numbered 7 is passed on with the request's number
            // and a reply numbered 6 with 0. After a Complete event, the rest of the chunk gets 0
            // too.
            const bool completes = event.reply && !completed && !awaited.isEmpty()
                                   && event.seq == quint8(awaited.at(FrameFormat::SequenceOffset));
            pass(key, event.payload, completes ? awaitedNumber : 0, !event.reply);
            break;
        }
        case FrameReassembler::Event::Acknowledge:
            // Goes straight back the way the chunk came, past the queue and the resend timer, so
            // it does not wait for the request in flight.
            write(path, key, ackFrame(event.seq));
            break;
        case FrameReassembler::Event::Complete:
            completed = true;
            completePending();
            break;
        }
    }
}

void CommunicationExecute::pass(const QString &key, const QByteArray &payload, quint64 answers, bool started)
{
    const LatestPayloads::Kind kind = LatestPayloads::kindOf(payload);
    // A dump the mixer started holds no answer: it does not take the place
    // of one that waits.
    if (kind == LatestPayloads::KindCount || (kind == LatestPayloads::Dump && started)) {
        if (LatestPayloads::closesPlaces(payload))
            latest.close();
        emit sigReadyRead(key, payload, answers, started);
        return;
    }
    if (kind == LatestPayloads::Dump && answers == 0) {
        qCDebug(lcFrames) << "CommunicationExecute: a dump that answers no request in flight dropped";
        return;
    }
    const qint64 ticket = latest.put(kind, key, payload, answers, started);
    if (ticket < 0)
        return;
    // Posted to the GUI thread behind the payloads passed before it; what it
    // takes is the newest of its kind by then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [this, ticket] {
        // Runs in the GUI thread, so sigReadyRead is emitted there, while the direct emit above
        // happens in the thread that parsed the input. latest is thus used from both.
        const LatestPayloads::Payload newest = latest.take(ticket);
        emit sigReadyRead(newest.key, newest.bytes, newest.answers, newest.started);
    }, Qt::QueuedConnection);
}

// Drops the queue and the request in flight without sigAnswered or sigWriteTimeout; sigClosed
// comes last, when the state is already reset.
void CommunicationExecute::Close()
{
    qCDebug(lcLink) << "CommunicationExecute::Close()" << serialPort;
    if (serialPort) {
        serialPort->close();
        delete serialPort;
        serialPort = nullptr;
    }
    {
        QMutexLocker locker(&SendMutex);
        SendQueue.clear();
        SendKeyList.clear();
    }
    portName.clear();
    clearPending();
    // Removes half-received frames, which would otherwise be joined to the first bytes of the next
    // link.
    receiveBuffers.clear();
    // Without a current target, as in a second Close, the closed one stays remembered.
    // networkTargetText is left alone, since writeDatagrams ignores it while networkTarget is
    // null.
    if (!networkTarget.isNull()) {
        closedTarget = networkTarget;
        closedTargetHeard = false;
        networkTarget.clear();
    }
    emit sigClosed();
}

void CommunicationExecute::SerialError(QSerialPort::SerialPortError error)
{
    // Reported once: the dead port is closed, so it reports no more. The
    // requests in flight time out as they would.
    if (serialLineGone(error) && serialPort && !reopening) {
        if (!serialPort->isOpen())
            return;
        serialPort->close();
    }
    emit sigDeviceStatus(QStringLiteral("SERIAL_ERROR: %1").arg(static_cast<int>(error)));
    if (error != QSerialPort::UnknownError || reopening || !serialPort)
        return;
    // Closing and opening notify errors of their own; none of them may reopen again.
    reopening = true;
    // Errors raised by close and open call this slot directly, in the same thread; with reopening
    // set they report their status and return. The port object keeps its name and settings, so
    // open needs the mode only.
    serialPort->close();
    const bool reopened = serialPort->open(QIODevice::ReadWrite);
    reopening = false;
    if (!reopened)
        emit sigDeviceStatus(QStringLiteral("SERIAL_OPEN_ERROR"));
}

} // namespace communication
