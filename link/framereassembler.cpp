#include "link/framereassembler.h"

#include "share/frameformat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <vector>

namespace {

using FrameFormat::HeaderSize;
using FrameFormat::HeadSize;
using FrameFormat::MarkerSize;

using Refusals = FrameReassembler::Refusals;

bool isMarker(const char *bytes)
{
    return (bytes[0] == '\xFD' || bytes[0] == '\xAD')
        && (FrameFormat::isReplyMarker(bytes) || FrameFormat::isRequestMarker(bytes));
}

bool beginsMarker(const char *bytes, int size)
{
    return std::memcmp(bytes, FrameFormat::RequestMarker.constData(), size) == 0
        || std::memcmp(bytes, FrameFormat::ReplyMarker.constData(), size) == 0;
}

// Frames that are not whole yet, filed by the position where they end: a
// bucket queue of two levels. An end lies at most MaxFrameSize ahead of the
// stream's end; those in a later block of Block positions wait in that
// block's bucket, those in the block of the stream's end each in the bucket
// of its own position. A frame is filed once, moved down once at most and
// taken out once; the stream's growth walks each position once and each
// block once.
class DueFrames
{
public:
    // Files the frame at pos that ends at frameEnd, after the stream's end.
    void file(qint64 pos, qint64 frameEnd, qint64 streamEnd)
    {
        if (blocks.empty()) {
            blocks.assign(BlockSlots, None);
            positions.assign(Block, None);
        }
        const bool ownBlock = frameEnd / Block == streamEnd / Block;
        link(ownBlock ? positions[frameEnd % Block] : blocks[frameEnd / Block % BlockSlots], pos);
        ++(ownBlock ? inPositions : inBlocks);
    }

    // The stream grew from from to to: calls whole(pos, frameEnd) for every
    // frame filed whose end lies up to to. endOf(pos) tells the end of the
    // frame at pos again, or -1 when its bytes are gone.
    template <typename EndOf, typename Whole>
    void grow(qint64 from, qint64 to, EndOf endOf, Whole whole)
    {
        const qint64 fromBlock = from / Block;
        const qint64 lastInBlock = std::min(to, fromBlock * Block + Block - 1);
        for (qint64 end = from + 1; inPositions > 0 && end <= lastInBlock; ++end) {
            for (int node = takeList(positions[end % Block]); node != None; node = release(node)) {
                --inPositions;
                const qint64 pos = positionOf(node, to);
                if (endOf(pos) >= 0)
                    whole(pos, end);
            }
        }
        const qint64 lastBlock = std::min(to / Block, fromBlock + BlockSlots - 1);
        for (qint64 block = fromBlock + 1; inBlocks > 0 && block <= lastBlock; ++block) {
            for (int node = takeList(blocks[block % BlockSlots]); node != None;) {
                --inBlocks;
                const qint64 pos = positionOf(node, to);
                const qint64 end = endOf(pos);
                if (end > to) { // in the block of the new end
                    const int next = nodes[node].next;
                    nodes[node].next = positions[end % Block];
                    positions[end % Block] = node;
                    ++inPositions;
                    node = next;
                    continue;
                }
                if (end >= 0)
                    whole(pos, end);
                node = release(node);
            }
        }
    }

private:
    static constexpr int Block = 256;
    static constexpr int BlockSlots = FrameFormat::MaxFrameSize / Block + 2;
    static constexpr int None = -1;

    // A frame's position is kept as its low 32 bits: it lies less than 2^32
    // behind the stream's end while it waits, and when it is taken out.
    struct Node {
        quint32 pos;
        int next;
    };

    void link(int &head, qint64 pos)
    {
        int node = spare;
        if (node == None) {
            node = static_cast<int>(nodes.size());
            nodes.push_back({});
        } else {
            spare = nodes[node].next;
        }
        nodes[node] = {static_cast<quint32>(pos), head};
        head = node;
    }

    // Empties the list at head; returns its first node.
    static int takeList(int &head)
    {
        const int first = head;
        head = None;
        return first;
    }

    // Frees node; returns the next node of its list.
    int release(int node)
    {
        const int next = nodes[node].next;
        nodes[node].next = spare;
        spare = node;
        return next;
    }

    qint64 positionOf(int node, qint64 streamEnd) const
    {
        return streamEnd - static_cast<quint32>(static_cast<quint32>(streamEnd) - nodes[node].pos);
    }

    std::vector<int> blocks;    // of later blocks, by block number modulo BlockSlots
    std::vector<int> positions; // of the block of the stream's end, by position modulo Block
    std::deque<Node> nodes;
    int spare = None; // the first of the nodes free for use
    int inBlocks = 0;
    int inPositions = 0;
};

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
// To keep every step bounded, each marker is found once when its bytes
// arrive (scanned) and once when the frames are taken, its sum checked once
// in constant time from running sums when its frame is whole, and of the
// frames so proven only the last, and the last of each head, are kept.
class FrameReassembler::Stream
{
public:
    Stream() { lastProvenWithHead.fill(-1); }
    void append(const QByteArray &chunk);
    void takeFrames(QByteArray &pendingHead, QList<Event> &events, Refusals &refused);
    // Nothing left that a later chunk could complete.
    bool drained() const { return consumed == end(); }
    void compact();

private:
    qint64 end() const { return base + bytes.size(); }
    const char *at(qint64 pos) const { return bytes.constData() + (pos - base); }
    quint8 byteAt(qint64 pos) const { return static_cast<quint8>(*at(pos)); }
    quint8 sumOf(qint64 from, qint64 to) const
    {
        return static_cast<quint8>(sums[to - base] - sums[from - base]);
    }
    qint64 frameEnd(qint64 pos) const
    {
        return pos + FrameFormat::frameSize(FrameFormat::isReplyMarker(at(pos)), FrameFormat::lengthOf(at(pos)));
    }
    // Of the 2 * 256 heads, that of the marker at pos.
    int headSlot(qint64 pos) const
    {
        return (FrameFormat::isReplyMarker(at(pos)) ? 256 : 0) + byteAt(pos + FrameFormat::SequenceOffset);
    }

    void scan();
    void checkWhole(qint64 pos, qint64 frameEnd);
    qint64 nextMarker(qint64 from) const;
    void refuseMarker(int &reason, Refusals &refused);
    void dropPlainBytes(Refusals &refused);

    QByteArray bytes;             // the stream from position base on
    std::vector<quint8> sums{0};  // sums[i]: low 8 bits of the sum of bytes[0, i)
    qint64 base = 0;
    qint64 consumed = 0;          // every byte before it is taken or dropped
    qint64 scanned = 0;           // every whole header before it is read
    DueFrames due;
    // Of the whole frames with a right sum where they have one, the last
    // position, and the last of each head (-1: none).
    qint64 lastProven = -1;
    std::array<qint64, 2 * 256> lastProvenWithHead;
};

void FrameReassembler::Stream::append(const QByteArray &chunk)
{
    const qint64 from = end();
    bytes += chunk;
    const std::size_t needed = sums.size() + static_cast<std::size_t>(chunk.size());
    if (needed > sums.capacity()) // grow geometrically: byte by byte stays linear
        sums.reserve(std::max(needed, 2 * sums.capacity()));
    for (const char byte : chunk)
        sums.push_back(FrameFormat::addToSum(sums.back(), byte));
    due.grow(from, end(),
             [this](qint64 pos) { return pos < consumed ? qint64(-1) : frameEnd(pos); },
             [this](qint64 pos, qint64 frameEnd) { checkWhole(pos, frameEnd); });
    scan();
}

// Reads the header of every marker that has all of it; a marker whose header
// has not all arrived waits for the next chunk.
void FrameReassembler::Stream::scan()
{
    for (scanned = qMax(scanned, consumed); scanned + MarkerSize <= end(); ++scanned) {
        if (!isMarker(at(scanned)))
            continue;
        if (scanned + HeaderSize > end())
            return;
        const qint64 frameEndAt = frameEnd(scanned);
        if (frameEndAt <= end())
            checkWhole(scanned, frameEndAt);
        else
            due.file(scanned, frameEndAt, end());
    }
}

void FrameReassembler::Stream::checkWhole(qint64 pos, qint64 frameEndAt)
{
    if (frameEndAt - pos != HeaderSize && sumOf(pos + HeaderSize, frameEndAt - 1) != byteAt(frameEndAt - 1))
        return;
    lastProven = std::max(lastProven, pos);
    qint64 &lastOfHead = lastProvenWithHead[static_cast<std::size_t>(headSlot(pos))];
    lastOfHead = std::max(lastOfHead, pos);
}

// The first marker at or after from, or -1.
qint64 FrameReassembler::Stream::nextMarker(qint64 from) const
{
    for (qint64 pos = from; pos + MarkerSize <= end(); ++pos) {
        if (isMarker(at(pos)))
            return pos;
    }
    return -1;
}

void FrameReassembler::Stream::refuseMarker(int &reason, Refusals &refused)
{
    ++reason;
    refused.bytes += MarkerSize;
    consumed += MarkerSize;
}

// No marker is left: every byte goes but the last ones that may begin a marker.
void FrameReassembler::Stream::dropPlainBytes(Refusals &refused)
{
    qint64 keep = qMax(consumed, end() - (MarkerSize - 1));
    while (keep < end() && !beginsMarker(at(keep), static_cast<int>(end() - keep)))
        ++keep;
    refused.bytes += keep - consumed;
    consumed = keep;
}

void FrameReassembler::Stream::takeFrames(QByteArray &pendingHead, QList<Event> &events, Refusals &refused)
{
    for (;;) {
        const qint64 pos = nextMarker(consumed);
        if (pos < 0) {
            dropPlainBytes(refused);
            return;
        }
        refused.bytes += pos - consumed;
        consumed = pos;
        if (end() - pos < HeaderSize)
            return;
        const bool reply = FrameFormat::isReplyMarker(at(pos));
        const int length = FrameFormat::lengthOf(at(pos));
        const int size = FrameFormat::frameSize(reply, length);
        const bool awaited = pendingHead.size() == HeadSize && std::memcmp(at(pos), pendingHead.constData(), HeadSize) == 0;
        if (end() - pos < size) {
            const qint64 lastProof = awaited ? lastProvenWithHead[static_cast<std::size_t>(headSlot(pos))] : lastProven;
            if (lastProof <= pos)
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

// Drops the consumed bytes once they are at least as many as those kept, so
// that each byte is moved a bounded number of times.
void FrameReassembler::Stream::compact()
{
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
