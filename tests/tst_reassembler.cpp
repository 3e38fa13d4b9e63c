/*
 * Feeds byte streams to FrameReassembler and checks which events come out after which chunk. A
 * frame is a three-byte marker, a sequence byte, a two-byte length, the payload and the payload's
 * byte sum; an empty reply ends after its length. The tests pass feed a device key, the next bytes
 * and the first four bytes of the awaited reply, and expect payloads, acknowledgements of device
 * frames and completions. Much of it concerns false lengths: when a later whole frame proves an
 * unfinished one wrong, and when that one must be kept waiting.
 */
#include "link/framereassembler.h"
#include "share/frameformat.h"
#include "support/replyshapeddump.h"

#include <QRandomGenerator>
#include <QtTest>

// Cutting device byte streams into frames: tables of byte streams and what
// comes out after each chunk.
class TestReassembler : public QObject
{
    Q_OBJECT

private slots:
    void streams_data();
    void streams();
    void replyInsideADump_data();
    void replyInsideADump();
    void longerDumpReplies_data();
    void longerDumpReplies();
    void refusedInputCounted_data();
    void refusedInputCounted();
    void devicesKeepTheirOwnBuffers();
    void clearForgetsPartialFrames();
    void randomCutsOfGoodFramesAmongNoise();
    void randomBytes();
};

namespace {

const QString Key = QStringLiteral("127.0.0.1");
// Stands after the events of each chunk, so a row tells not just what comes out but when.
const QString ChunkEnd = QStringLiteral("--");

QString ackText(quint8 seq)
{
    return QStringLiteral("ack ") + QStringLiteral("%1").arg(seq, 2, 16, QLatin1Char('0')).toUpper();
}

QString describe(const FrameReassembler::Event &event)
{
    switch (event.kind) {
    case FrameReassembler::Event::Payload:
        // A device frame without payload still gives a Payload event, written as the bare word.
        return event.payload.isEmpty() ? QStringLiteral("payload")
                                       : QStringLiteral("payload ") + QString::fromLatin1(event.payload.toHex().toUpper());
    case FrameReassembler::Event::Acknowledge:
        return ackText(event.seq);
    case FrameReassembler::Event::Complete:
        return QStringLiteral("complete");
    }
    return QString();
}

QStringList feedAll(FrameReassembler &reassembler, const QList<QByteArray> &chunks, const QByteArray &pending)
{
    QStringList out;
    // Plays the request in flight: once a chunk completes it, later chunks are fed with nothing
    // awaited. Within a chunk feed has already returned by then, so it must see to it by itself
    // that a second matching reply does not complete again.
    QByteArray head = pending;
    for (const QByteArray &chunk : chunks) {
        for (const auto &event : reassembler.feed(Key, chunk, head)) {
            out.append(describe(event));
            if (event.kind == FrameReassembler::Event::Complete)
                head.clear();
        }
        out.append(ChunkEnd);
    }
    return out;
}

QList<QByteArray> hexChunks(const QStringList &chunks)
{
    QList<QByteArray> bytes;
    // fromHex skips characters that are not hex digits, so the blanks that group the fields in the
    // tables have no effect.
    for (const QString &chunk : chunks)
        bytes.append(QByteArray::fromHex(chunk.toLatin1()));
    return bytes;
}

// claimedLength is separate from the payload so that a frame can lie about its size. A wrong sum
// differs from the right one in its lowest bit, so it cannot match by chance. The sum byte is
// added even for an empty payload, which suits device frames but not replies, whose empty form has
// none.
QByteArray frame(const QByteArray &marker, quint8 seq, const QByteArray &payload, int claimedLength, bool goodSum)
{
    quint8 sum = 0;
    for (const char byte : payload)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    QByteArray bytes = marker;
    bytes.append(static_cast<char>(seq));
    // Low byte first: 2170 is 087A in hex and is sent as 7A 08.
    bytes.append(static_cast<char>(claimedLength & 0xFF));
    bytes.append(static_cast<char>(claimedLength >> 8));
    bytes.append(payload);
    bytes.append(static_cast<char>(goodSum ? sum : sum ^ 0x01));
    return bytes;
}

// The reply to the dump request of sequence 05: F2 00 and the dump.
QByteArray dumpReplyTo05()
{
    const QByteArray payload = QByteArray::fromHex("f200") + replyShapedDump();
    return frame(FrameFormat::ReplyMarker, 0x05, payload, payload.size(), true);
}

// A reply to sequence 01 with F2 00 and a dump of zeros whose data hold marker
// bytes that start no whole frame with the reply's own header.
QByteArray dumpReply()
{
    // The offsets below are within the dump; in the reply they lie 8 further on, behind the six
    // header bytes and F2 00.
    QByteArray dump(2168, '\0');
    dump.replace(100, 6, QByteArray::fromHex("fd32e2020000"));           // the shape of an empty reply to 02
    dump.replace(600, 7, QByteArray::fromHex("ad215600000000"));         // a frame without payload
    dump.replace(1100, 10, QByteArray::fromHex("ad2156050300f1007e00")); // a frame with a wrong sum
    dump.replace(1500, 3, QByteArray::fromHex("fd32e2"));
    // The closing byte is the sum of F2 and the planted bytes, 8D5 in hex, cut to D5; a change to
    // those bytes needs a new one.
    return QByteArray::fromHex("fd32e2017a08f200") + dump + QByteArray::fromHex("d5");
}

} // namespace

void TestReassembler::streams_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QByteArray>("pending");
    QTest::addColumn<QStringList>("events");

    // The marker and sequence that a reply must start with to complete the request.
    const QByteArray seq01 = QByteArray::fromHex("fd32e201");
    // F7, 60 and 04 add up to 15B in hex, whose low byte 5B is the sum.
    const QString modelReply = QStringLiteral("FD32E201 0300 F76004 5B");

    QTest::newRow("reply completing the request") << QStringList{modelReply} << seq01
                                                  << QStringList{"payload F76004", "complete", ChunkEnd};
    QTest::newRow("reply to another request") << QStringList{modelReply} << QByteArray::fromHex("fd32e202")
                                              << QStringList{"payload F76004", ChunkEnd};
    QTest::newRow("reply split after its header") << QStringList{"FD32E201", "0300F760045B"} << seq01
                                                  << QStringList{ChunkEnd, "payload F76004", "complete", ChunkEnd};
    // The leading 01 02 can be dropped, but FD 32 at the chunk's end must be kept, as it may be
    // the start of a marker.
    QTest::newRow("reply split inside its marker") << QStringList{"0102FD32", "E2010300F760045B"} << seq01
                                                   << QStringList{ChunkEnd, "payload F76004", "complete", ChunkEnd};
    QTest::newRow("reply in single bytes")
        << QStringList{"FD", "32", "E2", "01", "03", "00", "F7", "60", "04", "5B"} << seq01
        << QStringList{ChunkEnd, ChunkEnd, ChunkEnd, ChunkEnd, ChunkEnd, ChunkEnd, ChunkEnd, ChunkEnd, ChunkEnd,
                       "payload F76004", "complete", ChunkEnd};
    QTest::newRow("two replies in one chunk, the first completing")
        << QStringList{modelReply + "FD32E202 0200 D07F 4F"} << seq01
        << QStringList{"payload F76004", "complete", "payload D07F", ChunkEnd};
    // Both replies match and arrive in one call; the second is passed on as payload alone.
    QTest::newRow("a request completes once") << QStringList{modelReply + modelReply} << seq01
                                              << QStringList{"payload F76004", "complete", "payload F76004", ChunkEnd};
    QTest::newRow("wrong sum, then the good reply") << QStringList{"FD32E201 0300 F76004 00" + modelReply} << seq01
                                                    << QStringList{"payload F76004", "complete", ChunkEnd};
    QTest::newRow("bytes without a marker dropped") << QStringList{"0102030405", modelReply} << seq01
                                                    << QStringList{ChunkEnd, "payload F76004", "complete", ChunkEnd};
    QTest::newRow("noise between replies") << QStringList{modelReply + "778899 FD32E202 0200 D07F 4F"} << QByteArray()
                                           << QStringList{"payload F76004", "payload D07F", ChunkEnd};
    // An empty reply is whole after six bytes, without a sum, and gives no payload event; when it
    // is not the awaited one it gives no event, as the next two rows show.
    QTest::newRow("empty reply completing the request") << QStringList{"FD32E203 0000"}
                                                        << QByteArray::fromHex("fd32e203")
                                                        << QStringList{"complete", ChunkEnd};
    QTest::newRow("empty reply to another request") << QStringList{"FD32E203 0000"} << QByteArray::fromHex("fd32e204")
                                                    << QStringList{ChunkEnd};
    QTest::newRow("empty reply with nothing in flight") << QStringList{"FD32E203 0000"} << QByteArray()
                                                        << QStringList{ChunkEnd};
    QTest::newRow("device frame with sequence 5") << QStringList{"AD2156 05 0300 F1007E 6F"} << QByteArray()
                                                  << QStringList{"ack 05", "payload F1007E", ChunkEnd};
    // Sequence 0 brings no acknowledgement, but the payload still comes out.
    QTest::newRow("device frame with sequence 0") << QStringList{"AD2156 00 0300 F1007E 6F"} << QByteArray()
                                                  << QStringList{"payload F1007E", ChunkEnd};
    // Unlike an empty reply, a device frame without payload does carry its sum, 00.
    QTest::newRow("device frame without payload") << QStringList{"AD2156 07 0000 00"} << QByteArray()
                                                  << QStringList{"ack 07", "payload", ChunkEnd};
    QTest::newRow("device frame with a wrong sum") << QStringList{"AD2156 05 0300 F1007E 00"} << QByteArray()
                                                   << QStringList{ChunkEnd};
    // The sequence equals the awaited one but the marker does not, so the request stays open.
    QTest::newRow("device frame leaves the request in flight")
        << QStringList{"AD2156 05 0300 F1007E 6F"} << QByteArray::fromHex("fd32e205")
        << QStringList{"ack 05", "payload F1007E", ChunkEnd};
    QTest::newRow("device frame ahead of a partial reply")
        << QStringList{"AD2156 05 0300 F1007E 6F FD32E201 03", "00F760045B"} << seq01
        << QStringList{"ack 05", "payload F1007E", ChunkEnd, "payload F76004", "complete", ChunkEnd};
    // A frame with the right sum is taken as a whole, so the awaited header inside its payload
    // must not complete the request.
    QTest::newRow("reply marker inside a device frame") << QStringList{"AD2156 05 0400 FD32E201 12"} << seq01
                                                        << QStringList{"ack 05", "payload FD32E201", ChunkEnd};
    // 4000 is a length of 64, so the frame would need 71 bytes. The whole reply with the awaited
    // header behind it proves that length false, and the broken start is given up.
    QTest::newRow("false length, the good reply behind it")
        << QStringList{"FD32E201 4000 F76004" + modelReply} << seq01
        << QStringList{"payload F76004", "complete", ChunkEnd};
    QTest::newRow("false length, the good reply in the next chunk")
        << QStringList{"FD32E201 4000 F76004", modelReply} << seq01
        << QStringList{ChunkEnd, "payload F76004", "complete", ChunkEnd};
    // The broken start has the awaited header, so the whole reply to 02 behind it is not enough to
    // give it up: it could be data inside a long reply. A whole frame with the awaited header
    // settles it, and both replies then come out in order.
    QTest::newRow("false length of the pending reply waits for its real answer")
        << QStringList{"FD32E201 4000 F76004 FD32E202 0200 D07F 4F", modelReply} << seq01
        << QStringList{ChunkEnd, "payload D07F", "payload F76004", "complete", ChunkEnd};
    // The same wait over three chunks: 7A08 claims 2170 bytes, and the reply to 0B is held back
    // until the real answer to 01 has arrived.
    QTest::newRow("garbage claiming a dump for the pending reply, the real answer later")
        << QStringList{"FD32E201 7A08 F200 0000 FD32E20B 0100 01 01", "0000", modelReply} << seq01
        << QStringList{ChunkEnd, ChunkEnd, "payload 01", "payload F76004", "complete", ChunkEnd};
    QTest::newRow("garbage of another sequence that never completes, a good reply behind it")
        << QStringList{"FD32E209 7A08 F200 0000", modelReply} << seq01
        << QStringList{ChunkEnd, "payload F76004", "complete", ChunkEnd};
    QTest::newRow("garbage with nothing in flight, a good reply behind it")
        << QStringList{"FD32E201 7A08 F200 0000" + modelReply} << QByteArray()
        << QStringList{"payload F76004", ChunkEnd};
    QTest::newRow("false length of a device frame")
        << QStringList{"AD2156 05 4000 F1007E AD2156 06 0300 F1007E 6F"} << QByteArray()
        << QStringList{"ack 06", "payload F1007E", ChunkEnd};
    // Empty frames show a false length as well.
    QTest::newRow("empty reply with a false length, the good one behind it")
        << QStringList{"FD32E205 C800", "FD32E205 0000"} << QByteArray::fromHex("fd32e205")
        << QStringList{ChunkEnd, "complete", ChunkEnd};
    QTest::newRow("empty reply with a false length, the good one in the same chunk")
        << QStringList{"FD32E205 C800 FD32E205 0000"} << QByteArray::fromHex("fd32e205")
        << QStringList{"complete", ChunkEnd};
    // C800 claims 200 bytes. The empty reply to 03 does not refute that, and since it answers a
    // request that is not awaited, it gives no event later either.
    QTest::newRow("false length of the pending reply waits for an empty reply of its own")
        << QStringList{"FD32E205 C800 FD32E203 0000", "FD32E205 0000"} << QByteArray::fromHex("fd32e205")
        << QStringList{ChunkEnd, "complete", ChunkEnd};
    QTest::newRow("stale header claiming 2048 bytes, the awaited empty reply behind it")
        << QStringList{"FD32E204 0008", "FD32E205 0000"} << QByteArray::fromHex("fd32e205")
        << QStringList{ChunkEnd, "complete", ChunkEnd};
    QTest::newRow("false length of a device frame, a device frame without payload behind it")
        << QStringList{"AD2156 05 4000 F1007E AD2156 06 0000 00"} << QByteArray()
        << QStringList{"ack 06", "payload", ChunkEnd};

    // Fed below in pieces of 1000, 1000 and 177 bytes. The first piece already holds the shape of
    // an empty reply to 02 and a whole device frame, yet nothing may come out, as the reply around
    // them has the awaited header.
    const QByteArray dump = dumpReply();
    QTest::newRow("dump whose data hold marker bytes")
        << QStringList{QString::fromLatin1(dump.left(1000).toHex()), QString::fromLatin1(dump.mid(1000, 1000).toHex()),
                       QString::fromLatin1(dump.mid(2000).toHex())}
        << seq01
        << QStringList{ChunkEnd, ChunkEnd, "payload " + QString::fromLatin1(dump.mid(6, 2170).toHex().toUpper()),
                       "complete", ChunkEnd};
    // The reply ends exactly where the second read ends, and that proves the
    // stale header's length false.
    QTest::newRow("stale header claiming 65535 bytes, a dump reply behind it in two reads")
        << QStringList{"FD32E201 FFFF", QString::fromLatin1(dump.left(1000).toHex()),
                       QString::fromLatin1(dump.mid(1000).toHex())}
        << seq01
        << QStringList{ChunkEnd, ChunkEnd, "payload " + QString::fromLatin1(dump.mid(6, 2170).toHex().toUpper()),
                       "complete", ChunkEnd};
}

void TestReassembler::streams()
{
    QFETCH(QStringList, chunks);
    QFETCH(QByteArray, pending);
    QFETCH(QStringList, events);

    FrameReassembler reassembler;
    QCOMPARE(feedAll(reassembler, hexChunks(chunks), pending), events);
}

void TestReassembler::replyInsideADump_data()
{
    QTest::addColumn<QList<int>>("sizes"); // of the chunks, in order

    // 2177 bytes: 6 of header, 2170 of payload and the sum. The sizes in a row must add up to
    // this, which the test checks after its loop.
    const int total = dumpReplyTo05().size();
    QTest::newRow("datagrams of 1000 bytes") << QList<int>{1000, 1000, 177};
    QTest::newRow("one chunk") << QList<int>{total};
    QList<int> ones;
    while (ones.size() < total)
        ones.append(1);
    QTest::newRow("bytes one by one") << ones;
    // cut runs from 1 to 2176, so both parts have at least one byte and the reply is split at each
    // possible place.
    for (int cut = 1; cut < total; ++cut)
        QTest::addRow("cut after byte %d", cut) << QList<int>{cut, total - cut};
}

void TestReassembler::replyInsideADump()
{
    QFETCH(QList<int>, sizes);
    const QByteArray reply = dumpReplyTo05();
    // These checks hold the fixture to its purpose: it must claim 7A08, and at offset 12 the dump
    // must contain the whole reply FD32E20B 0100 01 01. Without that inner reply the test would
    // prove nothing about replies inside a dump.
    QCOMPARE(reply.size(), 2177);
    QCOMPARE(reply.left(8), QByteArray::fromHex("fd32e2057a08f200"));
    QCOMPARE(reply.mid(8 + 4, 8), QByteArray::fromHex("fd32e20b01000101"));

    FrameReassembler reassembler;
    const QByteArray pending = QByteArray::fromHex("fd32e205");
    QStringList events;
    int pos = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const auto got = reassembler.feed(Key, reply.mid(pos, sizes.at(i)), pending);
        pos += sizes.at(i);
        // Before the last piece the outer reply is unfinished, so an event here can come only from
        // the bytes inside it.
        if (i + 1 < sizes.size() && !got.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 before the reply was whole").arg(describe(got.first()))));
        for (const auto &event : got)
            events.append(event.kind == FrameReassembler::Event::Payload && event.payload == reply.mid(6, 2170)
                              ? QStringLiteral("the dump")
                              : describe(event));
    }
    QCOMPARE(pos, reply.size());
    QCOMPARE(events, (QStringList{"the dump", "complete"}));

    // The stream goes on behind it.
    const auto next = reassembler.feed(Key, QByteArray::fromHex("fd32e2060300f760045b"), QByteArray::fromHex("fd32e206"));
    // Payload and completion together show that no byte of the dump was left over to spoil the
    // next frame.
    QCOMPARE(next.size(), 2);
    QCOMPARE(next.at(0).payload, QByteArray::fromHex("f76004"));
    QCOMPARE(next.at(1).kind, FrameReassembler::Event::Complete);
}

// Dumps longer than 2168 bytes, as another firmware may send them, in
// datagrams of 1000 bytes: F2 00, the reply-shaped dump and more bytes.
void TestReassembler::longerDumpReplies_data()
{
    QTest::addColumn<int>("payloadSize");
    QTest::addColumn<QByteArray>("lengthBytes");
    // 6 + 2173 + 1 makes a reply of 2180 bytes, and 4002 makes 4009. The reply's size must not be
    // a multiple of 1000: with 3000 the loop in the test would stop after 2000 bytes and the last
    // slice would start at 3000.
    QTest::newRow("2173 bytes") << 2173 << QByteArray::fromHex("7d08");
    QTest::newRow("4002 bytes") << 4002 << QByteArray::fromHex("a20f");
}

void TestReassembler::longerDumpReplies()
{
    QFETCH(int, payloadSize);
    QFETCH(QByteArray, lengthBytes);
    const QByteArray payload = QByteArray::fromHex("f200") + replyShapedDump() + QByteArray(payloadSize - 2170, '\x5a');
    const QByteArray reply = frame(FrameFormat::ReplyMarker, 0x05, payload, payload.size(), true);
    QCOMPARE(reply.mid(4, 2), lengthBytes);

    FrameReassembler reassembler;
    const QByteArray pending = QByteArray::fromHex("fd32e205");
    // Stops ahead of the last piece: for 2180 bytes it feeds the pieces at 0 and 1000, and the
    // call after the loop sends the 180 bytes from 2000 on.
    for (int pos = 0; pos + 1000 < reply.size(); pos += 1000)
        QCOMPARE(reassembler.feed(Key, reply.mid(pos, 1000), pending).size(), 0);
    const auto events = reassembler.feed(Key, reply.mid(reply.size() / 1000 * 1000), pending);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(0).kind, FrameReassembler::Event::Payload);
    QCOMPARE(events.at(0).payload, payload);
    QCOMPARE(events.at(1).kind, FrameReassembler::Event::Complete);
}

// What a chunk costs: the bytes dropped, and the frame starts refused by
// reason (false length, wrong sum).
void TestReassembler::refusedInputCounted_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QList<qint64>>("refused"); // bytes, false length, wrong sum

    const QByteArray modelReply = QByteArray::fromHex("FD32E201 0300 F76004 5B");
    QByteArray falseLengths;
    // 10922 starts of 6 bytes are 65532 bytes, just under 64 KiB. They carry sequence 09 while 01
    // is awaited, so the empty reply to 03 behind them is enough to prove their lengths false.
    for (int i = 0; i < 10922; ++i)
        falseLengths += QByteArray::fromHex("FD32E209 FFFF");
    // Held to the end that its length claims, then found wrong: sum FF, not 00.
    const QByteArray longest = QByteArray::fromHex("FD32E209 FFFF") + QByteArray(65535, '\x01') + QByteArray(1, '\0');

    QTest::newRow("good reply: nothing") << modelReply << QList<qint64>{0, 0, 0};
    // Ten bytes of the bad frame and three of noise make 13; the noise counts as dropped bytes but
    // not as a refused start.
    QTest::newRow("wrong sum and noise") << QByteArray::fromHex("FD32E201 0300 F76004 00 778899") + modelReply
                                         << QList<qint64>{13, 0, 1};
    QTest::newRow("false length") << QByteArray::fromHex("FD32E209 7A08 F200 0000") + modelReply
                                  << QList<qint64>{10, 1, 0};
    QTest::newRow("64 KiB of false lengths in one datagram, an empty reply behind them")
        << falseLengths + QByteArray::fromHex("FD32E203 0000") << QList<qint64>{65532, 10922, 0};
    // 6 + 65535 + 1 is 65542. The frame does reach its claimed end, so it counts as a wrong sum
    // and not as a false length.
    QTest::newRow("the longest length, given up at its end") << longest << QList<qint64>{65542, 0, 1};
}

void TestReassembler::refusedInputCounted()
{
    QFETCH(QByteArray, chunk);
    QFETCH(QList<qint64>, refused);

    FrameReassembler reassembler;
    FrameReassembler::Refusals cost;
    reassembler.feed(Key, chunk, QByteArray::fromHex("fd32e201"), &cost);
    QCOMPARE((QList<qint64>{cost.bytes, cost.falseLength, cost.wrongSum}), refused);
}

void TestReassembler::devicesKeepTheirOwnBuffers()
{
    FrameReassembler reassembler;
    const QByteArray head = QByteArray::fromHex("fd32e201");
    QVERIFY(reassembler.feed(QStringLiteral("127.0.0.1"), QByteArray::fromHex("fd32e2010300"), head).isEmpty());
    // These bytes would finish the first device's frame; under another key there is no header
    // before them, so they must give nothing and leave that frame waiting.
    QVERIFY(reassembler.feed(QStringLiteral("/dev/pts/7"), QByteArray::fromHex("f760045b"), head).isEmpty());
    const auto events = reassembler.feed(QStringLiteral("127.0.0.1"), QByteArray::fromHex("f760045b"), head);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(0).payload, QByteArray::fromHex("f76004"));
    QCOMPARE(events.at(1).kind, FrameReassembler::Event::Complete);
}

void TestReassembler::clearForgetsPartialFrames()
{
    FrameReassembler reassembler;
    const QByteArray head = QByteArray::fromHex("fd32e201");
    QVERIFY(reassembler.feed(Key, QByteArray::fromHex("fd32e2010300f7"), head).isEmpty());
    reassembler.clear();
    // Without clear() these three bytes would finish the reply begun above; after it they belong
    // to no frame.
    QVERIFY(reassembler.feed(Key, QByteArray::fromHex("60045b"), head).isEmpty());
    // An empty reply gives the completion alone, hence 1; it also shows that the leftover bytes do
    // not block what follows.
    QCOMPARE(reassembler.feed(Key, QByteArray::fromHex("fd32e2030000"), QByteArray::fromHex("fd32e203")).size(), 1);
}

namespace {

// Bytes that never form or begin a marker.
QByteArray plainBytes(QRandomGenerator &random, int count)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        // AD and FD are the first bytes of the two markers, so leaving them out is enough.
        const char byte = static_cast<char>(random.bounded(256));
        if (byte != '\xAD' && byte != '\xFD')
            bytes.append(byte);
    }
    return bytes;
}

} // namespace

void TestReassembler::randomCutsOfGoodFramesAmongNoise()
{
    // Good frames separated by noise: plain bytes, frames with a wrong sum and
    // frames with a false length. Cut anywhere, every good frame comes out
    // once and in order.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        // A fixed seed makes a failing stream repeatable. Contents and cuts are drawn from the
        // same generator, so one more draw changes what follows it.
        QRandomGenerator random(seed);
        QByteArray stream;
        QStringList expected;
        bool evidenceDue = false;
        for (int item = 0; item < 30; ++item) {
            const bool reply = random.bounded(2) == 0;
            const QByteArray marker = reply ? FrameFormat::ReplyMarker : FrameFormat::RequestMarker;
            const auto seq = static_cast<quint8>(random.bounded(256));
            // At least one byte, so that a good frame gives a payload event with bytes, as the
            // expectations below are written.
            const QByteArray payload = plainBytes(random, 1 + random.bounded(40));
            // After a false length the next item must be a good frame without noise, since that
            // frame is the proof; 0 adds no noise.
            const int noise = evidenceDue ? 0 : random.bounded(4);
            if (noise == 1) {
                stream += plainBytes(random, 1 + random.bounded(10));
            } else if (noise == 2) {
                stream += frame(marker, seq, payload, payload.size(), false);
            } else if (noise == 3) {
                // A false length is found out by the good frame that follows at once.
                stream += frame(marker, seq, payload.left(3), 0xFFFF, true).left(9);
                // This item adds no good frame of its own; the next one does. If it is the last
                // item, the stream ends with an unfinished frame and nothing is expected for it.
                evidenceDue = true;
                continue;
            }
            evidenceDue = false;
            stream += frame(marker, seq, payload, payload.size(), true);
            if (!reply && seq != 0)
                expected.append(ackText(seq));
            expected.append("payload " + QString::fromLatin1(payload.toHex().toUpper()));
        }
        FrameReassembler reassembler;
        QStringList got;
        for (int pos = 0; pos < stream.size();) {
            // Takes 1 to 64 bytes; the last cut may reach past the end, where mid() returns what
            // is left.
            const int size = 1 + random.bounded(64);
            for (const auto &event : reassembler.feed(Key, stream.mid(pos, size), QByteArray()))
                got.append(describe(event));
            pos += size;
        }
        QCOMPARE(got, expected);
    }
}

void TestReassembler::randomBytes()
{
    // Arbitrary input with many markers: nothing breaks, and a good reply
    // after it still comes through.
    const QByteArray pieces[] = {FrameFormat::ReplyMarker, FrameFormat::RequestMarker,
                                 QByteArray::fromHex("0000"), QByteArray::fromHex("7a08"), QByteArray::fromHex("ffff")};
    for (quint32 seed = 1; seed <= 50; ++seed) {
        QRandomGenerator random(seed);
        FrameReassembler reassembler;
        for (int chunk = 0; chunk < 200; ++chunk) {
            QByteArray bytes;
            while (bytes.size() < 50) {
                // About a third of the draws add a marker or a length of 0, 2170 or 65535, so
                // broken starts are frequent and can outlast their chunk.
                if (random.bounded(3) == 0)
                    bytes += pieces[random.bounded(5)];
                else
                    bytes.append(static_cast<char>(random.bounded(256)));
            }
            // Sequence 01 is awaited throughout, so a start with that header can hold back the
            // bytes behind it; the feed after the loop, with nothing awaited, ends such a wait.
            reassembler.feed(Key, bytes, QByteArray::fromHex("fd32e201"));
        }
        // With no reply awaited, a whole frame shows every false length before it.
        reassembler.feed(Key, QByteArray::fromHex("AD2156 00 0000 00"), QByteArray());
        const auto events = reassembler.feed(Key, QByteArray::fromHex("fd32e2090300f760045b"), QByteArray::fromHex("fd32e209"));
        QVERIFY(!events.isEmpty());
        QCOMPARE(events.last().kind, FrameReassembler::Event::Complete);
    }
}

QTEST_MAIN(TestReassembler)
#include "tst_reassembler.moc"
