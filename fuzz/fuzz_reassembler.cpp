// The frame reassembler on the streams of two devices, cut at fuzzed points.
//
// Input: a flag byte (bit 0: a request to device A is in flight; bit 1: its
// reply carries a payload), the sequence byte of its reply header, then the
// pieces of the two streams (Fuzz::Pieces; a piece with the flag goes to
// device B). As in the link, the header is handed over with device A's pieces
// until its reply completes.
//
// Every payload passed on must stand in its device's stream as a whole frame
// with a right sum, every acknowledgement must be wanted by a frame with a
// sequence byte, and a reply completes only what is in flight, once. After
// the input, the reply to the request in flight to device A (or to the next
// one, of the same sequence byte) completes it within two copies, whatever
// the streams held before.

#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/pieces.h"
#include "link/framereassembler.h"
#include "share/frameformat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const QString DeviceA = QStringLiteral("127.0.0.1");
const QString DeviceB = QStringLiteral("/dev/ttyUSB0");

using FrameFormat::MarkerSize;

// The reply awaited, after its header FD 32 E2 seq: empty, or the model's answer.
const QByteArray AwaitedReplyTails[] = {QByteArray::fromHex("0000"), QByteArray::fromHex("0300 f76004 5b")};

// What one device was fed. The strings are kept from input to input, so
// that the checks allocate nothing: a target that allocates for each byte it
// looks at measures the allocator.
class Device
{
public:
    std::string bytes;
    // The frames are taken in stream order: each is looked for from the end
    // of the one before, so that every byte is searched a bounded number of
    // times.
    std::size_t lastStart = std::string::npos; // of the last frame found
    std::size_t searchFrom = 0;

    void restart()
    {
        bytes.clear();
        lastStart = std::string::npos;
        searchFrom = 0;
    }

    // Takes the first frame in the bytes not yet taken that is either
    // marker followed by tail; false when there is none. Both markers share
    // the tail, so it is looked for once.
    bool takeFrame(const std::string &tail)
    {
        for (std::size_t at = bytes.find(tail, searchFrom + MarkerSize); at != std::string::npos;
             at = bytes.find(tail, at + 1)) {
            const char *marker = bytes.data() + at - MarkerSize;
            if (FrameFormat::isReplyMarker(marker) || FrameFormat::isRequestMarker(marker))
                return take(at - MarkerSize, MarkerSize + tail.size());
        }
        return false;
    }
    // Takes the first of bytesWanted in the bytes not yet taken.
    bool takeBytes(const std::string &bytesWanted)
    {
        const std::size_t at = bytes.find(bytesWanted, searchFrom);
        return at != std::string::npos && take(at, bytesWanted.size());
    }
    bool holds(const std::string &bytesWanted) const { return bytes.find(bytesWanted, searchFrom) != std::string::npos; }
    bool lastBeginsWith(const QByteArray &head) const
    {
        return lastStart != std::string::npos
            && bytes.compare(lastStart, std::size_t(head.size()), head.constData(), std::size_t(head.size())) == 0;
    }

private:
    bool take(std::size_t at, std::size_t size)
    {
        lastStart = at;
        searchFrom = at + size;
        return true;
    }
};

// marker seq: a reply header or the start of a device-started frame.
const std::string &head(const QByteArray &marker, quint8 seq)
{
    static std::string bytes;
    bytes.assign(marker.constData(), std::size_t(marker.size()));
    bytes += char(seq);
    return bytes;
}

// seq length payload sum: a frame of the payload as the mixer sends it,
// after its marker.
void frameTail(quint8 seq, const QByteArray &payload, std::string &bytes)
{
    bytes.assign(1, char(seq));
    bytes += char(payload.size() & 0xFF);
    bytes += char(payload.size() >> 8);
    bytes.append(payload.constData(), std::size_t(payload.size()));
    bytes += char(FrameFormat::sum(payload));
}

// Whether the events complete the request in flight.
bool check(const QList<FrameReassembler::Event> &events, Device &device, const QByteArray &pendingHead)
{
    static std::string tail;
    int completions = 0;
    for (const FrameReassembler::Event &event : events) {
        switch (event.kind) {
        case FrameReassembler::Event::Payload:
            frameTail(event.seq, event.payload, tail);
            if (!device.takeFrame(tail))
                Fuzz::fail(QStringLiteral("payload %1 of sequence %2 is no frame of the stream")
                               .arg(QString::fromLatin1(event.payload.left(16).toHex(' ')))
                               .arg(event.seq));
            break;
        case FrameReassembler::Event::Acknowledge: // before the payload of its frame
            if (event.seq == 0 || !device.holds(head(FrameFormat::RequestMarker, event.seq)))
                Fuzz::fail(QStringLiteral("acknowledgement of sequence %1 wanted by no frame").arg(event.seq));
            break;
        case FrameReassembler::Event::Complete: // after the payload of its reply, if it has one
            if (pendingHead.isEmpty() || ++completions > 1
                || !(device.lastBeginsWith(pendingHead)
                     || device.takeBytes(std::string(pendingHead.constData(), std::size_t(pendingHead.size())))))
                Fuzz::fail(QStringLiteral("a reply completed what was not in flight"));
            break;
        }
    }
    return completions > 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Fuzz::InputClock clock;
    Fuzz::Pieces input(data, size);
    const quint8 flags = input.takeByte();
    const QByteArray awaitedHead = FrameFormat::head(FrameFormat::ReplyMarker, input.takeByte());
    QByteArray pendingHead = flags & 1 ? awaitedHead : QByteArray();

    static Device deviceA;
    static Device deviceB;
    deviceA.restart();
    deviceB.restart();
    FrameReassembler reassembler;
    QByteArray piece;
    bool toB = false;
    while (input.next(&piece, &toB)) {
        Device &device = toB ? deviceB : deviceA;
        device.bytes.append(piece.constData(), std::size_t(piece.size()));
        const QByteArray awaited = toB ? QByteArray() : pendingHead;
        const QList<FrameReassembler::Event> events =
            Fuzz::underTest([&] { return reassembler.feed(toB ? DeviceB : DeviceA, piece, awaited); });
        if (check(events, device, awaited))
            pendingHead.clear();
    }

    if (pendingHead.isEmpty())
        pendingHead = awaitedHead;
    const QByteArray reply = pendingHead + AwaitedReplyTails[(flags >> 1) & 1];
    for (int copy = 0; copy < 2; ++copy) {
        deviceA.bytes.append(reply.constData(), std::size_t(reply.size()));
        const QList<FrameReassembler::Event> events =
            Fuzz::underTest([&] { return reassembler.feed(DeviceA, reply, pendingHead); });
        if (check(events, deviceA, pendingHead))
            return 0;
    }
    Fuzz::fail(QStringLiteral("two copies of the awaited reply did not complete its request"));
}
