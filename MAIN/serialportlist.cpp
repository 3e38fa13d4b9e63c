#include "MAIN/serialportlist.h"

#include <QSerialPortInfo>

namespace {

QList<SerialPortList::Port> systemPorts()
{
    QList<SerialPortList::Port> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append({info.portName(), info.description()});
    return ports;
}

SerialPortList::Source &installed()
{
    static SerialPortList::Source source;
    return source;
}

} // namespace

QList<SerialPortList::Port> SerialPortList::ports()
{
    const Source &source = installed();
    return source ? source() : systemPorts();
}

void SerialPortList::setSource(Source source)
{
    installed() = std::move(source);
}
