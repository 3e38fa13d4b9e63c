#include "link/communicationexecute.h"

#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "share/frameformat.h"

#include <QDebug>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

namespace communication {

namespace {
const QString EmptyQueueTarget = QStringLiteral("NULL");
}

CommunicationExecute *CommunicationExecute::getInstance()
{
    static CommunicationExecute *const instance = new CommunicationExecute;
    return instance;
}

CommunicationExecute::CommunicationExecute()
    : resendTimer(new QTimer(this))
{
    resendTimer->setSingleShot(true);
    connect(resendTimer, &QTimer::timeout, this, &CommunicationExecute::reWrite);
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("CommunicationExecute"));
    moveToThread(thread);
    thread->start();
}

SendData CommunicationExecute::takeNext()
{
    QMutexLocker locker(&SendMutex);
    if (SendQueue.isEmpty())
        return SendData{EmptyQueueTarget, QByteArray(), QByteArray()};
    SendKeyList.removeFirst();
    return SendQueue.takeFirst();
}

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
    if (udpSocket)
        return;
    udpSocket = new QUdpSocket(this);
    connect(udpSocket, &QUdpSocket::readyRead, this, &CommunicationExecute::readData);
    const quint16 port = LinkSettings::localPort();
    if (udpSocket->bind(QHostAddress::Any, port)) {
        emit sigDeviceStatus(QStringLiteral("SOCKET_INIT_DONE"));
    } else {
        qWarning() << "CommunicationExecute: UDP bind to port" << port << "failed:" << udpSocket->errorString();
        emit sigDeviceStatus(QStringLiteral("SOCKET_INIT_ERROR"));
    }
}

void CommunicationExecute::onDeviceInit(QString Port, int Rate)
{
    if (serialPort) {
        if (serialPort->isOpen())
            serialPort->close();
    } else {
        serialPort = new QSerialPort(this);
        connect(serialPort, &QSerialPort::readyRead, this, &CommunicationExecute::readData);
        connect(serialPort, &QSerialPort::errorOccurred, this, &CommunicationExecute::SerialError);
    }
    portName = Port;
    serialPort->setPortName(Port);
    if (!serialPort->open(QIODevice::ReadWrite)) {
        emit sigDeviceStatus(QStringLiteral("SERIAL_INIT_ERROR"));
        return;
    }
    serialPort->setBaudRate(Rate);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    emit sigDeviceStatus(QStringLiteral("SERIAL_INIT_DONE"));
}

void CommunicationExecute::write(const QString &target, const QByteArray &data)
{
    if (!portName.isEmpty() && target == portName) {
        if (serialPort && serialPort->isOpen())
            serialPort->write(data);
        return;
    }
    writeDatagrams(target, data);
}

void CommunicationExecute::writeDatagrams(const QString &target, const QByteArray &data)
{
    if (!udpSocket || !udpSocket->isValid())
        return;
    QHostAddress address;
    if (!address.setAddress(target) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        qWarning() << "CommunicationExecute: no device named" << target;
        return;
    }
    if (!LoopbackGuard::allows(address)) {
        qWarning() << "CommunicationExecute: loopback guard refused a datagram to" << target;
        return;
    }
    networkTarget = address;
    const quint16 port = LinkSettings::mixerPort();
    for (int offset = 0; offset < data.size(); offset += MaxDatagram) {
        const QByteArray piece = data.mid(offset, MaxDatagram);
        if (udpSocket->writeDatagram(piece, address, port) != piece.size())
            qWarning() << "CommunicationExecute: datagram to" << target << "not sent:" << udpSocket->errorString();
    }
}

void CommunicationExecute::send(const QString &target, const QByteArray &frame)
{
    write(target, frame);
    resendTimer->start(LinkSettings::resendInterval());
}

void CommunicationExecute::startPending(const SendData &record)
{
    pendingTarget = record.target;
    pendingHead = record.replyHead;
    pendingFrame = record.frame;
    retryCount = 0;
    send(pendingTarget, pendingFrame);
}

void CommunicationExecute::completePending()
{
    resendTimer->stop();
    pendingHead.clear();
    pendingFrame.clear();
    retryCount = 0;
    const SendData next = takeNext();
    if (!next.frame.isEmpty())
        startPending(next);
}

void CommunicationExecute::onUpdateWrite()
{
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
    if (retryCount < LinkSettings::sendCount()) {
        qDebug() << "重发数据";
        send(pendingTarget, pendingFrame);
        return;
    }
    emit sigWriteTimeout(pendingTarget, pendingFrame);
    pendingHead.clear();
    pendingFrame.clear();
    retryCount = 0;
    const SendData next = takeNext();
    if (next.frame.isEmpty())
        return;
    qDebug() << "重发数据";
    startPending(next);
}

void CommunicationExecute::readData()
{
    QObject *from = sender();
    if (udpSocket && from == udpSocket) {
        while (udpSocket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = udpSocket->receiveDatagram();
            const QHostAddress source = datagram.senderAddress();
            if (networkTarget.isNull() || !source.isEqual(networkTarget, QHostAddress::ConvertV4MappedToIPv4)) {
                qDebug() << "CommunicationExecute: datagram from" << source.toString() << "ignored";
                continue;
            }
            parseInput(datagram.data(), addressText(source));
        }
    } else if (serialPort && from == serialPort) {
        while (serialPort->bytesAvailable() > 0)
            parseInput(serialPort->readAll(), portName);
    }
}

void CommunicationExecute::parseInput(const QByteArray &chunk, const QString &key)
{
    const bool waitingForKey = !pendingFrame.isEmpty() && key == pendingTarget;
    const auto events = receiveBuffers.feed(key, chunk, waitingForKey ? pendingHead : QByteArray());
    for (const FrameReassembler::Event &event : events) {
        switch (event.kind) {
        case FrameReassembler::Event::Payload:
            emit sigReadyRead(key, event.payload);
            break;
        case FrameReassembler::Event::Acknowledge:
            write(key, ackFrame(event.seq));
            break;
        case FrameReassembler::Event::Complete:
            completePending();
            break;
        }
    }
}

void CommunicationExecute::Close()
{
    qDebug() << "CommunicationExecute::Close()" << serialPort;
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
    pendingHead.clear();
    pendingFrame.clear();
    retryCount = 0;
    resendTimer->stop();
    receiveBuffers.clear();
    networkTarget.clear();
}

void CommunicationExecute::SerialError(QSerialPort::SerialPortError error)
{
    emit sigDeviceStatus(QStringLiteral("SERIAL_ERROR: %1").arg(static_cast<int>(error)));
    if (error != QSerialPort::UnknownError || reopening || !serialPort)
        return;
    // Closing and opening notify errors of their own; none of them may reopen again.
    reopening = true;
    serialPort->close();
    const bool reopened = serialPort->open(QIODevice::ReadWrite);
    reopening = false;
    if (!reopened)
        emit sigDeviceStatus(QStringLiteral("SERIAL_OPEN_ERROR"));
}

} // namespace communication
