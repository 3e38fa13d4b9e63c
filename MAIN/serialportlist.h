#ifndef SERIALPORTLIST_H
#define SERIALPORTLIST_H

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The serial ports of the system as name and description pairs, in the
// system's order. Tests install a source of their own, for instance to offer
// a pseudo-terminal as an adapter.
class SerialPortList
{
public:
    struct Port {
        QString name;
        QString description;
    };
    using Source = std::function<QList<Port>()>;

    // The USB-serial adapter that the mixer is reached through.
    static const QString AdapterDescription; // "CH340", in a port's description
    static constexpr int AdapterBaudRate = 115200;

    SerialPortList() = delete;

    static QList<Port> ports();
    // The names of the ports whose description contains AdapterDescription
    // (exact case), in listed order.
    static QStringList adapterNames();
    // An empty source restores the system's list.
    static void setSource(Source source);
};

#endif
