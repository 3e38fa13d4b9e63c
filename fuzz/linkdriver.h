#ifndef LINKDRIVER_H
#define LINKDRIVER_H

#include <QByteArray>
#include <QString>

#include <functional>

namespace communication {
class CommunicationExecute;
}

// Drives the link's own reading and resending with no device: requests to
// the network mixer Key, the bytes it sends back and the expiries of the
// resend timer, handed to the link in its thread. The link's resend timer is
// set beyond any run, so that only expire() resends.
class LinkDriver
{
public:
    static const QString Key;

    LinkDriver();

    // Runs work in the link's thread; returns when it is done. The calls
    // below belong in it.
    void run(const std::function<void()> &work) const;

    // Nothing in flight, nothing queued, no bytes held; the requests leave
    // with the sequence bytes from firstSeq on (a byte outside 1 to 201:
    // from 1 on).
    void reset(quint8 firstSeq) const;
    // A request queued, as the send queue hands it over: written at once
    // when nothing is in flight.
    void queue() const;
    // Forgets the queued requests; the one in flight stays.
    void dropQueue() const;
    // Bytes read from Key.
    void receive(const QByteArray &bytes) const;
    // The resend timer ran out.
    void expire() const;

    bool inFlight() const;
    // The reply header that completes the request in flight.
    QByteArray awaitedHead() const;

private:
    communication::CommunicationExecute *link;
};

#endif
