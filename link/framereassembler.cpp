#include "link/framereassembler.h"

#include "share/frameformat.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <utility>
#include <vector>

namespace {

using FrameFormat::HeaderSize;
using FrameFormat::HeadSize;
using FrameFormat::MarkerSize;

using Refusals = FrameReassembler::Refusals;

bool beginsMarker(const char *bytes, int size)
{
    return std::memcmp(bytes, FrameFormat::RequestMarker.constData(), size) == 0
        || std::memcmp(bytes, FrameFormat::ReplyMarker.constData(), size) == 0;
}

} // namespace

// The received bytes of one device. Positions count the bytes of the stream
// since it began, so that they survive the removal of consumed bytes.
//
// A frame whose length reaches beyond the bytes received is held until it is
// whole, or until the stream proves its length false: a later marker begins a
// whole frame, an empty reply or one whose sum is right. The reply awaited
// may carry any bytes in its payload, frame shapes too; only a later frame
// with its own header, the mixer's answer to a resend, proves its length
// false.
//
// To keep every step bounded, each marker is found once (scanned), its header
// read once, its sum checked once in constant time from running sums when its
// frame is whole, and the frames so proven are kept in order of position.
class FrameReassembler::Stream
{
public:
    void append(const QByteArray &chunk);
    void takeFrames(QByteArray &pendingHead, QList<Event> &events, Refusals &refused);
    // Nothing left that a later chunk could complete.
    bool drained() const { return consumed == end(); }
    void compact();

private:
    qint64 end() const { return base + bytes.size(); }
    const char *at(qint64 pos) const { return bytes.constData() + (pos - base); }
    quint8 byteAt(qint64 pos) const { return static_cast<quint8>(*at(pos)); }
    quint32 headAt(qint64 pos) const { return qFromUnaligned<quint32>(at(pos)); }
    quint8 sumOf(qint64 from, qint64 to) const
    {
        return static_cast<quint8>(sums[to - base] - sums[from - base]);
    }

    void readHeader(qint64 pos);
    void scan();
    void checkWholeFrames();
    void prove(qint64 pos);
    bool provenAfter(qint64 pos) const;
    bool provenAfterWithHead(qint64 pos) const;
    void refuseMarker(int &reason, Refusals &refused);
    void dropPlainBytes(Refusals &refused);
    void forgetBefore(qint64 pos);

    QByteArray bytes;             // the stream from position base on
    std::vector<quint8> sums{0};  // sums[i]: low 8 bits of the sum of bytes[0, i)
    qint64 base = 0;
    qint64 consumed = 0;          // every byte before it is taken or dropped
    qint64 scanned = 0;           // every marker before it is known
    std::deque<qint64> markers;   // markers at or after consumed, in order (older ones go lazily)
    std::deque<qint64> headerDue; // markers whose header has not all arrived
    // Frames that are not whole yet, by the position of their end.
    using Due = std::pair<qint64, qint64>; // end, marker
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> wholeDue;
    // Whole frames, with a right sum where they have one, by position and by head.
    std::map<qint64, quint32> proven;
    std::set<std::pair<quint32, qint64>> provenByHead;
};

void FrameReassembler::Stream::append(const QByteArray &chunk)
{
    bytes += chunk;
    const std::size_t needed = sums.size() + static_cast<std::size_t>(chunk.size());
    if (needed > sums.capacity()) // grow geometrically: byte by byte stays linear
        sums.reserve(std::max(needed, 2 * sums.capacity()));
    for (const char byte : chunk)
        sums.push_back(FrameFormat::addToSum(sums.back(), byte));
    while (!headerDue.empty() && headerDue.front() + HeaderSize <= end()) {
        if (headerDue.front() >= consumed) // not inside a frame taken meanwhile
            readHeader(headerDue.front());
        headerDue.pop_front();
    }
    scan();
    checkWholeFrames();
}

void FrameReassembler::Stream::readHeader(qint64 pos)
{
    const int size = FrameFormat::frameSize(FrameFormat::isReplyMarker(at(pos)), FrameFormat::lengthOf(at(pos)));
    wholeDue.push({pos + size, pos});
}

void FrameReassembler::Stream::scan()
{
    for (scanned = qMax(scanned, consumed); scanned + MarkerSize <= end(); ++scanned) {
        const char *bytesAt = at(scanned);
        if (!FrameFormat::isReplyMarker(bytesAt) && !FrameFormat::isRequestMarker(bytesAt))
            continue;
        markers.push_back(scanned);
        if (scanned + HeaderSize <= end())
            readHeader(scanned);
        else
            headerDue.push_back(scanned);
    }
}

void FrameReassembler::Stream::checkWholeFrames()
{
    while (!wholeDue.empty() && wholeDue.top().first <= end()) {
        const qint64 frameEnd = wholeDue.top().first;
        const qint64 pos = wholeDue.top().second;
        wholeDue.pop();
        if (pos < consumed)
            continue;
        if (frameEnd - pos == HeaderSize || sumOf(pos + HeaderSize, frameEnd - 1) == byteAt(frameEnd - 1))
            prove(pos);
    }
}

void FrameReassembler::Stream::prove(qint64 pos)
{
    proven.emplace(pos, headAt(pos));
    provenByHead.emplace(headAt(pos), pos);
}

bool FrameReassembler::Stream::provenAfter(qint64 pos) const
{
    return proven.upper_bound(pos) != proven.end();
}

bool FrameReassembler::Stream::provenAfterWithHead(qint64 pos) const
{
    const quint32 head = headAt(pos);
    const auto next = provenByHead.upper_bound({head, pos});
    return next != provenByHead.end() && next->first == head;
}

void FrameReassembler::Stream::refuseMarker(int &reason, Refusals &refused)
{
    ++reason;
    refused.bytes += MarkerSize;
    consumed += MarkerSize;
}

// No marker is left: every scanned byte goes, and of the last bytes only those
// that may begin a marker stay.
void FrameReassembler::Stream::dropPlainBytes(Refusals &refused)
{
    qint64 keep = qMax(consumed, scanned);
    while (keep < end() && !beginsMarker(at(keep), static_cast<int>(end() - keep)))
        ++keep;
    refused.bytes += keep - consumed;
    consumed = keep;
}

void FrameReassembler::Stream::takeFrames(QByteArray &pendingHead, QList<Event> &events, Refusals &refused)
{
    for (;;) {
        while (!markers.empty() && markers.front() < consumed)
            markers.pop_front();
        if (markers.empty()) {
            dropPlainBytes(refused);
            return;
        }
        const qint64 pos = markers.front();
        refused.bytes += pos - consumed;
        consumed = pos;
        if (end() - pos < HeaderSize)
            return;
        const bool reply = FrameFormat::isReplyMarker(at(pos));
        const int length = FrameFormat::lengthOf(at(pos));
        const int size = FrameFormat::frameSize(reply, length);
        const bool awaited = pendingHead.size() == HeadSize && std::memcmp(at(pos), pendingHead.constData(), HeadSize) == 0;
        if (end() - pos < size) {
            if (!(awaited ? provenAfterWithHead(pos) : provenAfter(pos)))
                return;
            refuseMarker(refused.falseLength, refused);
            continue;
        }
        const qint64 sumAt = pos + HeaderSize + length;
        if (size > HeaderSize && sumOf(pos + HeaderSize, sumAt) != byteAt(sumAt)) {
            refuseMarker(refused.wrongSum, refused);
            continue;
        }
        const quint8 seq = byteAt(pos + FrameFormat::SequenceOffset);
        const QByteArray payload(at(pos + HeaderSize), length);
        consumed = pos + size;
        if (reply) {
            if (!payload.isEmpty())
                events.append({Event::Payload, seq, payload, true});
            if (awaited) {
                events.append({Event::Complete, seq, QByteArray()});
                pendingHead.clear();
            }
        } else {
            if (seq != 0)
                events.append({Event::Acknowledge, seq, QByteArray()});
            events.append({Event::Payload, seq, payload});
        }
    }
}

void FrameReassembler::Stream::forgetBefore(qint64 pos)
{
    while (!proven.empty() && proven.begin()->first < pos) {
        provenByHead.erase({proven.begin()->second, proven.begin()->first});
        proven.erase(proven.begin());
    }
}

// Drops the consumed bytes once they are at least as many as those kept, so
// that each byte is moved a bounded number of times.
void FrameReassembler::Stream::compact()
{
    forgetBefore(consumed);
    const qint64 dead = consumed - base;
    if (dead == 0 || dead < end() - consumed)
        return;
    bytes.remove(0, static_cast<int>(dead));
    sums.erase(sums.begin(), sums.begin() + dead);
    base = consumed;
}

FrameReassembler::FrameReassembler() = default;
FrameReassembler::~FrameReassembler() = default;

QList<FrameReassembler::Event> FrameReassembler::feed(const QString &key, const QByteArray &chunk,
                                                      QByteArray pendingHead, Refusals *refused)
{
    QList<Event> events;
    if (chunk.isEmpty())
        return events;
    std::shared_ptr<Stream> &stream = streams[key];
    if (!stream)
        stream = std::make_shared<Stream>();
    Refusals cost;
    stream->append(chunk);
    stream->takeFrames(pendingHead, events, cost);
    if (stream->drained())
        streams.remove(key);
    else
        stream->compact();
    if (refused) {
        refused->falseLength += cost.falseLength;
        refused->wrongSum += cost.wrongSum;
        refused->bytes += cost.bytes;
    }
    return events;
}

void FrameReassembler::clear()
{
    streams.clear();
}
