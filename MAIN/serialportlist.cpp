/*
 * Lists serial ports through a replaceable source and picks out the adapters by their description.
 * With no source installed, each call asks the system afresh, so a port plugged in later shows up
 * at the next call.
 */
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
    // Built on first use, so it does not depend on the order in which static objects of different
    // files are initialised.
    static SerialPortList::Source source;
    return source;
}

} // namespace

const QString SerialPortList::AdapterDescription = QStringLiteral("CH340");

QList<SerialPortList::Port> SerialPortList::ports()
{
    const Source &source = installed();
    return source ? source() : systemPorts();
}

QStringList SerialPortList::adapterNames()
{
    QStringList names;
    const QList<Port> listed = ports();
    for (const Port &port : listed) {
        if (port.description.contains(AdapterDescription))
            names.append(port.name);
    }
    return names;
}

void SerialPortList::setSource(Source source)
{
    installed() = std::move(source);
}
