#ifndef HVSENDDATAHANDLE_H
#define HVSENDDATAHANDLE_H

#include "share/alldata.h"

#include <QObject>

// Merges new requests into the send queue, in a thread of its own.
class HVSendDatahandle : public QObject
{
    Q_OBJECT

public:
    static HVSendDatahandle *getInstance();

    // The bytes that name the parameter a request frame addresses, from the
    // command code on; empty for a request that is never merged.
    static QByteArray coalescingKey(const QByteArray &frame);

signals:
    void sigUpdateWrite();
    // A waiting request gave its place to a newer one: frame is never sent.
    void sigReplaced(QByteArray frame);

public slots:
    void onDisposeData(QString type, ComData &CData);

private:
    HVSendDatahandle() = default;
};

#endif
