#ifndef SENDDATA_H
#define SENDDATA_H

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// One waiting request. A target of "NULL" in a result of takeNext means the
// queue was empty.
struct SendData {
    QString target;      // device key: IPv4 address text or serial port name
    QByteArray frame;    // the request frame, as built (its sequence byte is given as it leaves)
    quint64 number = 0;  // ComData::number
};

// The send queue between the queue worker and the transport worker.
// SendKeyList[i] is the coalescing key of SendQueue[i]; an empty key marks a
// request that is never merged. Two equal non-empty keys have a block request
// (CommandKey::Block) waiting between them; a new request merges only with
// the newest.
// SendMutex guards both lists.
extern QList<SendData> SendQueue;
extern QList<QByteArray> SendKeyList;
extern QMutex SendMutex;

// Whether no request waits in the send queue (one may still be in flight).
bool sendQueueEmpty();

#endif
