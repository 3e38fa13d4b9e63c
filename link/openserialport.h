#ifndef OPENSERIALPORT_H
#define OPENSERIALPORT_H

#include <QSerialPort>
#include <QString>

// Closes port when it is open, names it and opens it for reading and writing;
// once open it runs at baud in both directions, 8 data bits, no parity, one
// stop bit, no flow control. False when the port did not open.
bool openSerialPort(QSerialPort &port, const QString &name, int baud);

// Whether a port that reports error is of no more use: a pulled adapter
// keeps reporting it, at full speed, for as long as its port is open.
bool serialLineGone(QSerialPort::SerialPortError error);

#endif
