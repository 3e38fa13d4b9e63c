#include "link/framereassembler.h"

#include "share/frameformat.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcFrames, "tv64.link.frames")

using FrameFormat::HeaderSize;
using FrameFormat::HeadSize;
using FrameFormat::MarkerSize;
using FrameFormat::ReplyMarker;
using FrameFormat::RequestMarker;

int lengthAt(const QByteArray &buffer, int pos)
{
    return FrameFormat::lengthOf(buffer.constData() + pos);
}

bool sumMatches(const QByteArray &buffer, int pos, int length)
{
    return FrameFormat::sum(buffer.constData() + pos + HeaderSize, length)
        == static_cast<quint8>(buffer.at(pos + HeaderSize + length));
}

int nextMarker(const QByteArray &buffer, int from)
{
    const int reply = buffer.indexOf(ReplyMarker, from);
    const int request = buffer.indexOf(RequestMarker, from);
    if (reply < 0)
        return request;
    if (request < 0)
        return reply;
    return qMin(reply, request);
}

// Evidence that the frame at the start of the buffer claims a false length: a
// later marker that starts a complete frame with a payload and a right sum.
// Frames without payload do not count: a dump full of zero bytes holds their
// shape wherever its data contain marker bytes. With sameHead set, only a
// frame that begins with those bytes counts.
bool completeFrameFollows(const QByteArray &buffer, const QByteArray &sameHead)
{
    for (int pos = nextMarker(buffer, MarkerSize); pos >= 0; pos = nextMarker(buffer, pos + 1)) {
        if (buffer.size() - pos < HeaderSize)
            return false;
        const int length = lengthAt(buffer, pos);
        if (length > 0 && length <= FrameReassembler::MaxPayload
            && buffer.size() - pos >= HeaderSize + length + 1 && sumMatches(buffer, pos, length)
            && (sameHead.isEmpty() || buffer.mid(pos, HeadSize) == sameHead))
            return true;
    }
    return false;
}

// Without a marker only the bytes that may begin one are worth keeping.
void keepMarkerStart(QByteArray &buffer)
{
    for (int n = MarkerSize - 1; n > 0; --n) {
        const QByteArray tail = buffer.right(n);
        if (ReplyMarker.startsWith(tail) || RequestMarker.startsWith(tail)) {
            buffer = tail;
            return;
        }
    }
    buffer.clear();
}

} // namespace

QList<FrameReassembler::Event> FrameReassembler::feed(const QString &key, const QByteArray &chunk,
                                                      QByteArray pendingHead)
{
    QList<Event> events;
    if (chunk.isEmpty())
        return events;
    QByteArray buffer = buffers.take(key) + chunk;
    for (;;) {
        const int start = nextMarker(buffer, 0);
        if (start < 0) {
            keepMarkerStart(buffer);
            break;
        }
        buffer.remove(0, start);
        if (buffer.size() < HeaderSize)
            break;
        const bool reply = buffer.startsWith(ReplyMarker);
        const int length = lengthAt(buffer, 0);
        if (length > MaxPayload) {
            qCWarning(lcFrames) << key << "frame length" << length << "above" << MaxPayload << "dropped";
            buffer.remove(0, MarkerSize);
            continue;
        }
        const int size = FrameFormat::frameSize(reply, length);
        if (buffer.size() < size) {
            // The reply awaited may carry any bytes, frame shapes too: only
            // the mixer's answer to a resend proves its length false.
            const bool awaited = !pendingHead.isEmpty() && buffer.startsWith(pendingHead);
            if (!completeFrameFollows(buffer, awaited ? pendingHead : QByteArray()))
                break;
            qCWarning(lcFrames) << key << "frame with false length" << length << "dropped";
            buffer.remove(0, MarkerSize);
            continue;
        }
        if (size > HeaderSize && !sumMatches(buffer, 0, length)) {
            qCWarning(lcFrames) << key << "frame with wrong sum dropped";
            buffer.remove(0, MarkerSize);
            continue;
        }
        const QByteArray head = buffer.left(HeadSize);
        const quint8 seq = static_cast<quint8>(buffer.at(3));
        const QByteArray payload = buffer.mid(HeaderSize, length);
        buffer.remove(0, size);
        if (reply) {
            if (!payload.isEmpty())
                events.append({Event::Payload, seq, payload});
            if (!pendingHead.isEmpty() && head == pendingHead) {
                events.append({Event::Complete, seq, QByteArray()});
                pendingHead.clear();
            }
        } else {
            if (seq != 0)
                events.append({Event::Acknowledge, seq, QByteArray()});
            events.append({Event::Payload, seq, payload});
        }
    }
    if (!buffer.isEmpty())
        buffers.insert(key, buffer);
    return events;
}

void FrameReassembler::clear()
{
    buffers.clear();
}
