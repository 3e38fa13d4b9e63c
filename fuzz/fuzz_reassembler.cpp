// The frame reassembler on the streams of two devices, cut at fuzzed points.
//
// Input: a flag byte (odd: a request to device A is in flight), the sequence
// byte of its reply header, then the pieces of the two streams (Fuzz::Pieces;
// a piece with the flag goes to device B). As in the link, the header is
// handed over with device A's pieces until its reply completes.
//
// Every payload passed on must stand in its device's stream as a whole frame
// with a right sum, every acknowledgement must be wanted by a frame with a
// sequence byte, and a reply completes only what is in flight, once.

#include "fuzz/fuzzcheck.h"
#include "fuzz/pieces.h"
#include "link/framereassembler.h"
#include "share/frameformat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const QString DeviceA = QStringLiteral("127.0.0.1");
const QString DeviceB = QStringLiteral("/dev/ttyUSB0");

// The bytes fed to one device. The strings are kept from input to input, so
// that the checks allocate nothing: a target that allocates for each byte it
// looks at measures the allocator.
using Stream = std::string;

// marker seq: a reply header or the start of a device-started frame.
const Stream &head(const QByteArray &marker, quint8 seq)
{
    static Stream bytes;
    bytes.assign(marker.constData(), std::size_t(marker.size()));
    bytes += char(seq);
    return bytes;
}

// marker seq length payload sum, as the mixer frames a payload.
const Stream &frame(const QByteArray &marker, quint8 seq, const QByteArray &payload)
{
    static Stream bytes;
    bytes.assign(head(marker, seq));
    bytes += char(payload.size() & 0xFF);
    bytes += char(payload.size() >> 8);
    bytes.append(payload.constData(), std::size_t(payload.size()));
    bytes += char(FrameFormat::sum(payload));
    return bytes;
}

bool holdsFrame(const Stream &stream, quint8 seq, const QByteArray &payload)
{
    return stream.find(frame(FrameFormat::ReplyMarker, seq, payload)) != Stream::npos
        || stream.find(frame(FrameFormat::RequestMarker, seq, payload)) != Stream::npos;
}

void check(const QList<FrameReassembler::Event> &events, const Stream &stream, const QByteArray &pendingHead)
{
    int completions = 0;
    for (const FrameReassembler::Event &event : events) {
        switch (event.kind) {
        case FrameReassembler::Event::Payload:
            if (event.payload.size() > FrameReassembler::MaxPayload)
                Fuzz::fail(QStringLiteral("a payload of %1 bytes passed on").arg(event.payload.size()));
            if (!holdsFrame(stream, event.seq, event.payload))
                Fuzz::fail(QStringLiteral("payload %1 of sequence %2 is no frame of the stream")
                               .arg(QString::fromLatin1(event.payload.left(16).toHex(' ')))
                               .arg(event.seq));
            break;
        case FrameReassembler::Event::Acknowledge:
            if (event.seq == 0 || stream.find(head(FrameFormat::RequestMarker, event.seq)) == Stream::npos)
                Fuzz::fail(QStringLiteral("acknowledgement of sequence %1 wanted by no frame").arg(event.seq));
            break;
        case FrameReassembler::Event::Complete:
            if (pendingHead.isEmpty() || ++completions > 1
                || stream.find(pendingHead.constData(), 0, std::size_t(pendingHead.size())) == Stream::npos)
                Fuzz::fail(QStringLiteral("a reply completed what was not in flight"));
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::Pieces input(data, size);
    const bool inFlight = input.takeByte() & 1;
    QByteArray pendingHead = FrameFormat::head(FrameFormat::ReplyMarker, input.takeByte());
    if (!inFlight)
        pendingHead.clear();

    static Stream streamA;
    static Stream streamB;
    streamA.clear();
    streamB.clear();
    FrameReassembler reassembler;
    QByteArray piece;
    bool toB = false;
    while (input.next(&piece, &toB)) {
        Stream &stream = toB ? streamB : streamA;
        stream.append(piece.constData(), std::size_t(piece.size()));
        const QByteArray awaited = toB ? QByteArray() : pendingHead;
        const QList<FrameReassembler::Event> events = reassembler.feed(toB ? DeviceB : DeviceA, piece, awaited);
        check(events, stream, awaited);
        for (const FrameReassembler::Event &event : events) {
            if (event.kind == FrameReassembler::Event::Complete)
                pendingHead.clear();
        }
    }
    return 0;
}
