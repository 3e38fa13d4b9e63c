/*
 * Emits a serial port's error signal in the thread of the object that owns the port.
 */
#include "serialerror.h"

#include <QObject>

bool raiseSerialError(QObject *owner, QSerialPort::SerialPortError error, int times)
{
    bool raised = false;
    // Blocking keeps raised alive for the lambda; a call from owner's own thread would deadlock.
    QMetaObject::invokeMethod(
        owner,
        [owner, error, times, &raised] {
            QSerialPort *port = owner->findChild<QSerialPort *>();
            if (!port)
                return;
            for (int n = 0; n < times; ++n)
                emit port->errorOccurred(error);
            raised = true;
        },
        Qt::BlockingQueuedConnection);
    return raised;
}
