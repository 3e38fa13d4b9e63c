/*
 * Builds link frames and reads the fields of raw header bytes; lengthOf gives the length from
 * which frameSize works out the bytes on the wire. No state is kept between calls, and callers
 * must supply as many bytes as each function reads.
 */
#include "share/frameformat.h"

#include <cstring>

namespace FrameFormat {

const QByteArray RequestMarker = QByteArrayLiteral("\xAD\x21\x56");
const QByteArray ReplyMarker = QByteArrayLiteral("\xFD\x32\xE2");

bool isRequestMarker(const char *bytes)
{
    return std::memcmp(bytes, RequestMarker.constData(), MarkerSize) == 0;
}

bool isReplyMarker(const char *bytes)
{
    return std::memcmp(bytes, ReplyMarker.constData(), MarkerSize) == 0;
}

quint8 sum(const char *bytes, int size)
{
    quint8 total = 0;
    for (int i = 0; i < size; ++i)
        total = addToSum(total, bytes[i]);
    return total;
}

quint8 sum(const QByteArray &bytes)
{
    return sum(bytes.constData(), bytes.size());
}

int lengthOf(const char *header)
{
    // The casts keep bytes from 0x80 up from turning negative as char: 2C 01 gives 0x2C + 0x100 =
    // 300.
    return static_cast<quint8>(header[LengthOffset]) | (static_cast<quint8>(header[LengthOffset + 1]) << 8);
}

int frameSize(bool reply, int length)
{
    // With length 0 a reply takes 6 bytes, a request 7, its sum byte being 0.
    return reply && length == 0 ? HeaderSize : HeaderSize + length + 1;
}

QByteArray head(const QByteArray &marker, quint8 seq)
{
    return marker + static_cast<char>(seq);
}

QByteArray frame(const QByteArray &marker, quint8 seq, const QByteArray &payload)
{
    const auto length = static_cast<quint16>(payload.size());
    QByteArray bytes;
    bytes.reserve(HeaderSize + payload.size() + 1);
    bytes += head(marker, seq);
    bytes += static_cast<char>(length & 0xFF);
    bytes += static_cast<char>(length >> 8);
    bytes += payload;
    bytes += static_cast<char>(sum(payload));
    return bytes;
}

QByteArray withSequence(QByteArray frame, quint8 seq)
{
    // The sum covers the payload alone, so it still holds after this change.
    frame[SequenceOffset] = static_cast<char>(seq);
    return frame;
}

} // namespace FrameFormat
