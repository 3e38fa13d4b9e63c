#ifndef FRAMEFORMAT_H
#define FRAMEFORMAT_H

#include <QByteArray>
#include <QtGlobal>

// The envelope of every message on the parameter link: a three-byte marker,
// a sequence byte, the payload length (16 bits, low byte first), the payload
// and the low 8 bits of the payload's sum. An empty reply is the bare header,
// without a sum byte; every other frame carries one.
namespace FrameFormat {

constexpr int MarkerSize = 3;
constexpr int HeadSize = 4;   // marker and sequence: the reply header
constexpr int HeaderSize = 6; // marker, sequence, length
constexpr int SequenceOffset = 3;
constexpr int LengthOffset = 4;
constexpr int CodeSize = 1;   // the payload's first byte: a request's command code, a reply's kind
constexpr int MaxFrameSize = HeaderSize + 0xFFFF + 1; // the longest length, its sum byte

// Request frames carry 1, 2 ... 201, then 1 again; 0 never.
constexpr quint8 FirstSequence = 1;
constexpr quint8 LastSequence = 201;
constexpr quint8 nextSequence(quint8 current)
{
    return current >= LastSequence ? FirstSequence : static_cast<quint8>(current + 1);
}

extern const QByteArray RequestMarker; // AD 21 56: requests and frames the mixer starts
extern const QByteArray ReplyMarker;   // FD 32 E2: replies and acknowledgements

// Whether the three bytes at bytes are the marker.
bool isRequestMarker(const char *bytes);
bool isReplyMarker(const char *bytes);

// The sum that closes a frame: the low 8 bits of the sum of the payload's
// bytes. addToSum adds one byte to a running sum.
constexpr quint8 addToSum(quint8 sum, char byte)
{
    return static_cast<quint8>(sum + static_cast<quint8>(byte));
}
quint8 sum(const char *bytes, int size);
quint8 sum(const QByteArray &bytes);

// The length field of the header that begins at header (HeaderSize bytes).
int lengthOf(const char *header);

// Bytes on the wire of a frame whose length field is length.
int frameSize(bool reply, int length);

// marker and seq: a reply header, or the acknowledgement of a frame the mixer started.
QByteArray head(const QByteArray &marker, quint8 seq);

// marker, seq, the length of payload, payload and its sum.
QByteArray frame(const QByteArray &marker, quint8 seq, const QByteArray &payload);

// frame (a header long at least) with the sequence byte seq.
QByteArray withSequence(QByteArray frame, quint8 seq);

} // namespace FrameFormat

#endif
