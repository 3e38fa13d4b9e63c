/*
 * A request travels by signal to the send queue, whose sigUpdateWrite feeds the transport;
 * replies, timeouts and status texts return to the probe's slots, which append them to plain lists
 * without a lock. Read those lists in the probe's thread, after sync().
 */
#include "linkprobe.h"

#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "monotonicclock.h"
#include "settled.h"

#include <QCoreApplication>

LinkProbe::LinkProbe(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ComData>("ComData");
    // A queued signal finds its argument types by name, and sigDisposeData declares a ComData &,
    // so the reference spelling is registered as well.
    qRegisterMetaType<ComData>("ComData&");
    HVSendDatahandle *queue = HVSendDatahandle::getInstance();
    auto *link = communication::CommunicationExecute::getInstance();
    using communication::CommunicationExecute;
    connect(this, &LinkProbe::sigDisposeData, queue, &HVSendDatahandle::onDisposeData);
    connect(queue, &HVSendDatahandle::sigUpdateWrite, link, &CommunicationExecute::onUpdateWrite);
    connect(link, &CommunicationExecute::sigReadyRead, this, &LinkProbe::onReadyRead);
    connect(link, &CommunicationExecute::sigDeviceStatus, this, &LinkProbe::onDeviceStatus);
    connect(link, &CommunicationExecute::sigWriteTimeout, this, &LinkProbe::onWriteTimeout);
    connect(this, qOverload<>(&LinkProbe::sigDeviceInit), link, qOverload<>(&CommunicationExecute::onDeviceInit));
    connect(this, qOverload<QString, int>(&LinkProbe::sigDeviceInit), link,
            qOverload<QString, int>(&CommunicationExecute::onDeviceInit));
    connect(this, &LinkProbe::sigCloseDevice, link, &CommunicationExecute::Close);
}

void LinkProbe::request(const QString &key, const QByteArray &frame, quint64 number)
{
    ComData data{frame, number};
    emit sigDisposeData(key, data);
}

void LinkProbe::openSocket()
{
    emit sigDeviceInit();
}

void LinkProbe::openSerial(const QString &port, int rate)
{
    emit sigDeviceInit(port, rate);
}

void LinkProbe::closeDevice()
{
    emit sigCloseDevice();
}

void LinkProbe::sync()
{
    // The order matters: the workers' signals must already be queued to this thread when
    // processEvents() delivers them to the slots below.
    linkWorkersCaughtUp();
    QCoreApplication::processEvents();
}

void LinkProbe::clear()
{
    // A reply still queued to this thread is appended after the clearing; sync() first to drop it
    // too.
    replies.clear();
    timeouts.clear();
    statuses.clear();
}

void LinkProbe::onReadyRead(QString key, QByteArray payload, quint64 answers, bool started)
{
    // The time is that of this slot's run, so a wait in the event loop counts in it.
    replies.append({key, payload, monotonicMs(), answers, started});
}

void LinkProbe::onWriteTimeout(QString key, QByteArray frame)
{
    timeouts.append({key, frame, monotonicMs(), 0, false});
}

void LinkProbe::onDeviceStatus(QString status)
{
    statuses.append(status);
}
