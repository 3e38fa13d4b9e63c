#ifndef SERIALPORTLIST_H
#define SERIALPORTLIST_H

#include <QList>
#include <QString>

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

    SerialPortList() = delete;

    static QList<Port> ports();
    // An empty source restores the system's list.
    static void setSource(Source source);
};

#endif
