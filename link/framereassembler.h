#ifndef FRAMEREASSEMBLER_H
#define FRAMEREASSEMBLER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// Cuts the byte stream of each device into replies and device-started frames.
// Every received byte is looked at a bounded number of times, however the
// stream is cut into chunks and whatever it holds. A frame takes any length
// its length field states; one that is not whole yet holds at most that many
// bytes behind it (65542 with its header and sum), until it is whole or a
// later frame proves its length false.
class FrameReassembler
{
public:
    struct Event {
        enum Kind {
            Payload,     // a payload with a right sum, to pass on
            Acknowledge, // a device-started frame with sequence `seq` wants its acknowledgement
            Complete     // the reply for pendingHead arrived
        };
        Kind kind;
        quint8 seq;
        QByteArray payload;
        bool reply = false; // a Payload of a reply (FD 32 E2), not of a frame the device started
    };

    // What the input cost: the frame starts refused, by reason, and every
    // byte dropped (those starts and the bytes that begin no frame).
    struct Refusals {
        int falseLength = 0;
        int wrongSum = 0;
        qint64 bytes = 0;
    };

    FrameReassembler();
    ~FrameReassembler();
    FrameReassembler(const FrameReassembler &) = delete;
    FrameReassembler &operator=(const FrameReassembler &) = delete;

    // Appends chunk to the stream of key and takes every complete frame out of
    // it, in stream order. pendingHead is the reply header that completes the
    // request in flight to key (empty for none); it completes at most once.
    // The input refused on the way is added to refused, when given.
    QList<Event> feed(const QString &key, const QByteArray &chunk, QByteArray pendingHead,
                      Refusals *refused = nullptr);

    // Forgets the buffered bytes of every device.
    void clear();

private:
    class Stream;
    QHash<QString, std::shared_ptr<Stream>> streams;
};

#endif
