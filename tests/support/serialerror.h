#ifndef SERIALERROR_H
#define SERIALERROR_H

#include <QSerialPort>

class QObject;

// Has the serial port that owner holds as its child report error times in
// a row, in owner's thread, as a failing adapter does; false when owner
// holds no port. Blocks for a round trip to that thread.
bool raiseSerialError(QObject *owner, QSerialPort::SerialPortError error, int times);

#endif
