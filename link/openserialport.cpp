/*
 * Opens a serial port with fixed line settings and sorts its error codes into those that end its
 * use and the rest.
 */
#include "link/openserialport.h"

#include <algorithm>
#include <iterator>

namespace {
const QSerialPort::SerialPortError kLineGone[] = {QSerialPort::ResourceError, QSerialPort::ReadError,
                                                  QSerialPort::WriteError};
}

bool openSerialPort(QSerialPort &port, const QString &name, int baud)
{
    // QSerialPort refuses to open a port that is already open, so a reused object is closed first.
    if (port.isOpen())
        port.close();
    port.setPortName(name);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.setBaudRate(baud);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool serialLineGone(QSerialPort::SerialPortError error)
{
    return std::find(std::begin(kLineGone), std::end(kLineGone), error) != std::end(kLineGone);
}
