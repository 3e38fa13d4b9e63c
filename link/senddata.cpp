/*
 * Defines the shared send queue, its key list and their mutex.
 */
#include "link/senddata.h"

#include <QMutexLocker>

QList<SendData> SendQueue;
QList<QByteArray> SendKeyList;
QMutex SendMutex;

bool sendQueueEmpty()
{
    QMutexLocker locker(&SendMutex);
    return SendQueue.isEmpty();
}
