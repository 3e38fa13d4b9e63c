#include "link/communicationexecute.h"
#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "link/openserialport.h"
#include "support/linkprobe.h"
#include "support/loglines.h"
#include "support/replyshapeddump.h"
#include "support/serialerror.h"
#include "support/settled.h"
#include "support/simmixer.h"
#include "support/testenv.h"
#include "support/timing.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSerialPort>
#include <QUdpSocket>
#include <QtTest>

// The transport worker end to end against the simulated mixer, over UDP on
// 127.0.0.1 and over a pseudo-terminal.
class TestTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestsAndReplies_data();
    void requestsAndReplies();
    void dumpHoldingAReply_data();
    void dumpHoldingAReply();
    void onlyTheAwaitedDumpPasses_data();
    void onlyTheAwaitedDumpPasses();
    void misbehavingMixer_data();
    void misbehavingMixer();
    void givenUpAfterAllSends_data();
    void givenUpAfterAllSends();
    void deviceFramesAcknowledged_data();
    void deviceFramesAcknowledged();
    void closeDuringPendingRequest_data();
    void closeDuringPendingRequest();
    void closeForgetsPartialFrames_data();
    void closeForgetsPartialFrames();
    void longFrameInDatagrams();
    void unknownSenderIgnored();
    void replyFromAnotherDeviceCompletesNothing();
    void targetThatIsNoDevice_data();
    void targetThatIsNoDevice();
    void refusedInputIsToldOnceASecond();
    void serialOpensAnotherNameAfterFailure();
    void serialPortSettings();
    void unknownSerialErrorReopensOnce_data();
    void unknownSerialErrorReopensOnce();
    void pulledAdapterIsReportedOnce();
    void lineGoneErrorsCloseThePort_data();
    void lineGoneErrorsCloseThePort();

private:
    void addLinks();
    QString attach(SimMixer::Link link);
    // Hands over a request, numbered from 1 on in the order handed over.
    quint64 request(const QString &key, const char *frameHex);
    QList<QByteArray> replyPayloads() const;
    bool sendsStop();

    SimMixer sim;
    LinkProbe *probe = nullptr;
    quint64 handed = 0;
};

namespace {

// Requests as the main window frames them, and the replies the mixer gives.
const char ModelQuery[] = "AD2156 01 0200 FFF7 F6";
const char ChargeQuery[] = "AD2156 02 0200 FFD0 CF";
const char NetworkQuery[] = "AD2156 03 0300 FFF2D1 C2";
const char DumpQuery[] = "AD2156 04 0300 FFF200 F1";
const char ConnectNotice[] = "AD2156 05 0200 F07F 6F";

const QByteArray ModelReply = QByteArray::fromHex("f76004");
const QByteArray ChargeReply = QByteArray::fromHex("d000");
const QByteArray NetworkReply = QByteArray::fromHex("d1 7f000001 ff000000 7f000001");
const QByteArray DumpReply = QByteArray::fromHex("f200") + QByteArray(2168, '\0');

const QString Network = QStringLiteral("127.0.0.1");

// Resends of one request collapsed into one entry.
QList<QByteArray> distinctInOrder(const QList<QByteArray> &payloads)
{
    QList<QByteArray> distinct;
    for (const QByteArray &payload : payloads) {
        if (distinct.isEmpty() || distinct.last() != payload)
            distinct.append(payload);
    }
    return distinct;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A request frame without its sequence byte, which the link gives it as it
// leaves.
QByteArray unnumbered(const QByteArray &frame)
{
    return frame.left(3) + frame.mid(4);
}

// Datagrams refused from sender, as the summary lines count them.
int refusedDatagrams(const QList<LogLines::Line> &lines, const QString &sender)
{
    const QRegularExpression part(QStringLiteral("(\\d+) datagrams?, \\d+ bytes? from ") + QRegularExpression::escape(sender)
                                  + QStringLiteral("(?: |;|$)"));
    int total = 0;
    for (const LogLines::Line &line : lines) {
        for (auto match = part.globalMatch(line.text); match.hasNext();)
            total += match.next().captured(1).toInt();
    }
    return total;
}

} // namespace

void TestTransport::initTestCase()
{
    QVERIFY(writeLoopbackIni());
    LoopbackGuard::setEnabled(true);
    QVERIFY(sim.listenUdp());
    LinkSettings::setUdpPorts(0, sim.udpPort());
    probe = new LinkProbe(this);
    probe->openSocket();
    QTRY_VERIFY(probe->statuses.contains(QStringLiteral("SOCKET_INIT_DONE")));
}

void TestTransport::init()
{
    probe->closeDevice();
    probe->sync();
    sim.closeSerial();
    sim.reset();
    probe->clear();
    LinkSettings::setResendInterval(200);
    LinkSettings::setSendCount(LinkSettings::DeviceSendCount);
}

void TestTransport::addLinks()
{
    QTest::addColumn<SimMixer::Link>("link");
    QTest::newRow("udp") << SimMixer::Udp;
    QTest::newRow("serial") << SimMixer::Serial;
}

// Makes the link ready and returns the device key of the simulated mixer on it.
QString TestTransport::attach(SimMixer::Link link)
{
    if (link == SimMixer::Udp)
        return Network;
    if (!sim.openSerial())
        return QString();
    probe->openSerial(sim.serialPath());
    if (!QTest::qWaitFor([this] { return probe->statuses.contains(QStringLiteral("SERIAL_INIT_DONE")); }))
        return QString();
    return sim.serialPath();
}

quint64 TestTransport::request(const QString &key, const char *frameHex)
{
    probe->request(key, hex(frameHex), ++handed);
    return handed;
}

// True once the link has nothing left to send: no resend is due and the
// queue is empty.
bool TestTransport::sendsStop()
{
    return QTest::qWaitFor([] { return linkSettled(); });
}

QList<QByteArray> TestTransport::replyPayloads() const
{
    QList<QByteArray> payloads;
    for (const auto &reply : probe->replies)
        payloads.append(reply.bytes);
    return payloads;
}

void TestTransport::requestsAndReplies_data()
{
    addLinks();
}

void TestTransport::requestsAndReplies()
{
    QFETCH(SimMixer::Link, link);
    const QString key = attach(link);
    QVERIFY(!key.isEmpty());

    for (const char *frame : {ModelQuery, ChargeQuery, NetworkQuery, DumpQuery, ConnectNotice})
        request(key, frame);
    QTRY_COMPARE(distinctInOrder(replyPayloads()), (QList<QByteArray>{ModelReply, ChargeReply, NetworkReply, DumpReply}));
    for (const auto &reply : probe->replies)
        QCOMPARE(reply.key, key);
    QTRY_COMPARE(distinctInOrder(sim.requestPayloads()),
                 (QList<QByteArray>{hex("fff7"), hex("ffd0"), hex("fff2d1"), hex("fff200"), hex("f07f")}));

    // The empty reply to the notice completed it: no more sends, and the idle
    // link sends the next request at once.
    QVERIFY(sendsStop());
    request(key, "AD2156 06 0200 FFF7 F6");
    QTRY_COMPARE(distinctInOrder(replyPayloads()).size(), 5);
    QCOMPARE(unnumbered(sim.requests().last().frame), unnumbered(hex("AD2156 06 0200 FFF7 F6")));
    QVERIFY(probe->timeouts.isEmpty());
    // Each request left with a number of its own, each resend with its request's.
    QList<quint8> numbers;
    QList<QByteArray> frames;
    for (const auto &got : sim.requests()) {
        if (frames.isEmpty() || frames.last() != got.frame) {
            frames << got.frame;
            numbers << got.seq;
        }
    }
    QCOMPARE(frames.size(), 6);
    QCOMPARE(QSet<quint8>(numbers.cbegin(), numbers.cend()).size(), 6);
}

void TestTransport::dumpHoldingAReply_data()
{
    addLinks();
}

void TestTransport::dumpHoldingAReply()
{
    // The dump arrives in pieces of 1000 bytes; the reply shape at dump
    // offset 4 must not cost it.
    QFETCH(SimMixer::Link, link);
    const QString key = attach(link);
    QVERIFY(!key.isEmpty());
    const auto restore = qScopeGuard([this] { sim.setDump(QByteArray(2168, '\0')); });
    sim.setDump(replyShapedDump());
    sim.setWriteSize(1000);
    LinkSettings::setResendInterval(2000); // no resend crosses the reply

    request(key, DumpQuery);
    request(key, ModelQuery); // sent once the dump completed the first
    QTRY_COMPARE(replyPayloads().size(), 2);
    QCOMPARE(replyPayloads(), (QList<QByteArray>{hex("f200") + replyShapedDump(), ModelReply}));
    QCOMPARE(sim.requestPayloads(), (QList<QByteArray>{hex("fff200"), hex("fff7")}));
    QVERIFY(probe->timeouts.isEmpty());
}

void TestTransport::onlyTheAwaitedDumpPasses_data()
{
    addLinks();
}

// A dump passes on only as the reply that completes the dump request in
// flight, with the number of that request. In one write: a dump of the
// mixer's own, the answer, a late copy of an earlier request's answer, and
// a second copy of the answer; the answer and the mixer's own dump reach
// the window, the copies do not.
void TestTransport::onlyTheAwaitedDumpPasses()
{
    QFETCH(SimMixer::Link, link);
    const QString key = attach(link);
    QVERIFY(!key.isEmpty());
    LinkSettings::setResendInterval(2000); // no resend crosses the replies
    sim.setSilent(true);
    const quint64 asked = request(key, DumpQuery);
    QTRY_COMPARE(sim.requests().size(), 1);
    const quint8 seq = sim.requests().first().seq;
    const quint8 earlier = seq == 1 ? 201 : quint8(seq - 1);

    const auto dump = [](const QByteArray &head, char firstByte) {
        QByteArray payload = hex("f200") + QByteArray(2168, '\0');
        payload[2] = firstByte;
        quint8 sum = 0;
        for (const char byte : payload)
            sum = quint8(sum + quint8(byte));
        return head + char(payload.size() & 0xFF) + char(payload.size() >> 8) + payload + char(sum);
    };
    const QByteArray reply = hex("FD32E2");
    sim.sendRaw(link, dump(hex("AD2156 09"), 1) + dump(reply + char(seq), 2) + dump(reply + char(earlier), 3)
                          + dump(reply + char(seq), 4));
    QVERIFY(QTest::qWaitFor([this, link] { return sim.acks(link).contains(9); }, WaitMs));
    probe->sync();
    QCOMPARE(probe->replies.size(), 2);
    QMap<int, QPair<quint64, bool>> passed; // first dump byte: the request it answers, mixer's own
    for (const auto &passedOn : probe->replies)
        passed.insert(passedOn.bytes.at(2), {passedOn.answers, passedOn.started});
    QCOMPARE(passed, (QMap<int, QPair<quint64, bool>>{{1, {0, true}}, {2, {asked, false}}}));
    QVERIFY(sendsStop());
}

void TestTransport::misbehavingMixer_data()
{
    QTest::addColumn<SimMixer::Link>("link");
    QTest::addColumn<QString>("misbehaviour");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<int>("sends");

    for (const SimMixer::Link link : {SimMixer::Udp, SimMixer::Serial}) {
        const char *name = link == SimMixer::Udp ? "udp" : "serial";
        QTest::addRow("%s: reply split after 4 bytes", name) << link << "split" << QList<QByteArray>{ModelReply} << 1;
        QTest::addRow("%s: two replies in one write", name)
            << link << "join" << QList<QByteArray>{ModelReply, hex("d07f")} << 1;
        QTest::addRow("%s: wrong sum, right on the resend", name) << link << "corrupt" << QList<QByteArray>{ModelReply} << 2;
        QTest::addRow("%s: false length, right on the resend", name)
            << link << "false length" << QList<QByteArray>{ModelReply} << 2;
        QTest::addRow("%s: first two copies dropped", name) << link << "drop" << QList<QByteArray>{ModelReply} << 3;
    }
}

void TestTransport::misbehavingMixer()
{
    QFETCH(SimMixer::Link, link);
    QFETCH(QString, misbehaviour);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(int, sends);
    const QString key = attach(link);
    QVERIFY(!key.isEmpty());

    if (misbehaviour == QLatin1String("split"))
        sim.splitNextReply(4);
    else if (misbehaviour == QLatin1String("join"))
        sim.joinNextReply(hex("d07f"));
    else if (misbehaviour == QLatin1String("corrupt"))
        sim.corruptNextReply();
    else if (misbehaviour == QLatin1String("false length"))
        sim.falseLengthNextReply(64);
    else
        sim.dropRequests(2);

    // A resend that crosses a late reply gets an answer of its own: the
    // payloads expected come first.
    request(key, ModelQuery);
    QTRY_VERIFY(replyPayloads().size() >= payloads.size());
    QCOMPARE(replyPayloads().mid(0, payloads.size()), payloads);
    QVERIFY(sendsStop()); // no resend once the reply is in
    QVERIFY(sim.requests().size() >= sends);
    for (const auto &got : sim.requests()) // the request and its resends
        QCOMPARE(got.frame, sim.requests().first().frame);
    QCOMPARE(unnumbered(sim.requests().first().frame), unnumbered(hex(ModelQuery)));
    QVERIFY(probe->timeouts.isEmpty());
}

void TestTransport::givenUpAfterAllSends_data()
{
    addLinks();
}

void TestTransport::givenUpAfterAllSends()
{
    QFETCH(SimMixer::Link, link);
    const QString key = attach(link);
    QVERIFY(!key.isEmpty());
    LinkSettings::setResendInterval(20);
    sim.setSilent(true);

    request(key, ModelQuery);
    request(key, ChargeQuery);
    QTRY_COMPARE(probe->timeouts.size(), 1);
    QCOMPARE(probe->timeouts.at(0).key, key);
    QCOMPARE(probe->timeouts.at(0).bytes, hex(ModelQuery));
    sim.setSilent(false);

    // The next queued request goes out after the 21st send of the first.
    QTRY_VERIFY(!probe->replies.isEmpty());
    QCOMPARE(distinctInOrder(replyPayloads()), QList<QByteArray>{ChargeReply});
    const QList<SimMixer::Request> got = sim.requests();
    QVERIFY(got.size() > 21);
    for (int i = 0; i < got.size(); ++i)
        QCOMPARE(unnumbered(got.at(i).frame), unnumbered(hex(i < 21 ? ModelQuery : ChargeQuery)));
    QCOMPARE(got.at(20).frame, got.at(0).frame);
    QVERIFY(got.at(21).seq != got.at(0).seq);
    QCOMPARE(probe->timeouts.size(), 1);
}

void TestTransport::deviceFramesAcknowledged_data()
{
    addLinks();
}

void TestTransport::deviceFramesAcknowledged()
{
    QFETCH(SimMixer::Link, link);
    const QString key = attach(link);
    QVERIFY(!key.isEmpty());
    request(key, ModelQuery);
    QTRY_VERIFY(!probe->replies.isEmpty());
    QVERIFY(sendsStop());
    probe->clear();

    sim.sendFrame(link, 5, hex("f1007e"));
    sim.sendFrame(link, 0, hex("f1007f"));
    sim.sendFrame(link, 6, hex("d07f"));
    QTRY_COMPARE(replyPayloads(), (QList<QByteArray>{hex("f1007e"), hex("f1007f"), hex("d07f")}));
    QTRY_COMPARE(sim.acks(link), (QList<quint8>{5, 6}));
    // A request written behind the acknowledgements: once it is answered,
    // the mixer has read every acknowledgement there is.
    request(key, ModelQuery);
    QTRY_VERIFY(replyPayloads().contains(ModelReply));
    QCOMPARE(sim.acks(link), (QList<quint8>{5, 6}));
    for (const auto &got : sim.requests()) // acknowledgements are no requests
        QCOMPARE(unnumbered(got.frame), unnumbered(hex(ModelQuery)));
}

void TestTransport::closeDuringPendingRequest_data()
{
    addLinks();
}

void TestTransport::closeDuringPendingRequest()
{
    QFETCH(SimMixer::Link, link);
    QString key = attach(link);
    QVERIFY(!key.isEmpty());
    LinkSettings::setResendInterval(20);
    sim.setSilent(true);

    request(key, ModelQuery);
    request(key, ChargeQuery);
    probe->sync(); // both queued before the close
    QTRY_VERIFY(!sim.requests().isEmpty());
    probe->closeDevice();
    probe->sync();
    // Closed, the link has nothing left to send.
    QVERIFY(linkSettled());
    for (const auto &got : sim.requests())
        QCOMPARE(unnumbered(got.frame), unnumbered(hex(ModelQuery)));
    QVERIFY(probe->timeouts.isEmpty());

    // The UDP socket stays bound; the serial port is opened anew.
    sim.setSilent(false);
    if (link == SimMixer::Serial)
        key = attach(link);
    request(key, "AD2156 07 0200 FFF7 F6");
    QTRY_VERIFY(!probe->replies.isEmpty());
    QCOMPARE(distinctInOrder(replyPayloads()), QList<QByteArray>{ModelReply});
    QCOMPARE(unnumbered(sim.requests().last().frame), unnumbered(hex("AD2156 07 0200 FFF7 F6")));
    QVERIFY(probe->timeouts.isEmpty());
}

void TestTransport::closeForgetsPartialFrames_data()
{
    addLinks();
}

void TestTransport::closeForgetsPartialFrames()
{
    QFETCH(SimMixer::Link, link);
    QString key = attach(link);
    QVERIFY(!key.isEmpty());
    sim.setSilent(true);
    request(key, ModelQuery);
    QTRY_VERIFY(!sim.requests().isEmpty());
    sim.sendRaw(link, hex("fd32e2") + char(sim.requests().first().seq) + hex("0200 d0")); // the start of its reply
    // Two more copies of the request come after it: the link has waited for
    // events since the bytes arrived, and so has read them.
    const int copies = sim.requests().size();
    QTRY_VERIFY(sim.requests().size() >= copies + 2);
    probe->closeDevice();
    probe->sync();

    if (link == SimMixer::Serial)
        key = attach(link);
    request(key, "AD2156 08 0200 FFF7 F6");
    QTRY_COMPARE(unnumbered(sim.requests().last().frame), unnumbered(hex("AD2156 08 0200 FFF7 F6")));
    sim.sendRaw(link, hex("7f4f")); // would end the reply begun before the close
    sim.setSilent(false);
    QTRY_VERIFY(!replyPayloads().isEmpty());
    QVERIFY(sendsStop());
    QCOMPARE(distinctInOrder(replyPayloads()), QList<QByteArray>{ModelReply});
}

void TestTransport::longFrameInDatagrams()
{
    // F2 00 and a dump of 2168 bytes: length 2170 = 7A 08, sum F2.
    const QByteArray frame = hex("AD2156 0A 7A08 F200") + QByteArray(2168, '\0') + hex("F2");
    probe->request(Network, frame);
    QTRY_VERIFY(!sim.requests().isEmpty());
    QList<int> sizes;
    QByteArray joined;
    for (const QByteArray &datagram : sim.datagrams()) {
        sizes.append(datagram.size());
        joined += datagram;
    }
    QVERIFY(sendsStop()); // its empty reply completed it
    QCOMPARE(sizes.mid(0, 3), (QList<int>{1000, 1000, 177}));
    QCOMPARE(unnumbered(joined.left(frame.size())), unnumbered(frame));
    for (const auto &got : sim.requests())
        QCOMPARE(unnumbered(got.frame), unnumbered(frame));
    QVERIFY(probe->replies.isEmpty());
}

void TestTransport::unknownSenderIgnored()
{
    sim.setSilent(true);
    request(Network, ModelQuery);
    QTRY_VERIFY(!sim.requests().isEmpty());

    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const QHostAddress program(QHostAddress::LocalHost);
    stranger.writeDatagram(hex("FD32E201 0300 F76004 5B"), program, sim.udpPeerPort());
    stranger.writeDatagram(hex("AD2156 05 0300 F1007E 6F"), program, sim.udpPeerPort());
    QTRY_VERIFY(sim.requests().size() >= 3); // still resent: the stranger's reply completed nothing
    QVERIFY(probe->replies.isEmpty());
    QVERIFY(!stranger.hasPendingDatagrams()); // and got no acknowledgement

    sim.setSilent(false);
    QTRY_VERIFY(!probe->replies.isEmpty());
    for (const auto &reply : probe->replies) {
        QCOMPARE(reply.key, Network);
        QCOMPARE(reply.bytes, ModelReply);
    }
    QVERIFY(probe->timeouts.isEmpty());
}

void TestTransport::replyFromAnotherDeviceCompletesNothing()
{
    const QString serial = attach(SimMixer::Serial);
    QVERIFY(!serial.isEmpty());
    sim.setSilent(true);
    request(Network, ModelQuery);
    QTRY_VERIFY(!sim.requests().isEmpty());

    sim.sendRaw(SimMixer::Serial, hex("FD32E201 0300 F76004 5B"));
    QTRY_COMPARE(probe->replies.size(), 1);
    QCOMPARE(probe->replies.at(0).key, serial);
    const int sent = sim.requests().size();
    QTRY_VERIFY(sim.requests().size() > sent); // the network request is still resent

    sim.setSilent(false);
    QTRY_VERIFY(probe->replies.size() >= 2);
    QCOMPARE(probe->replies.at(1).key, Network);
    for (const auto &got : sim.requests())
        QCOMPARE(got.link, SimMixer::Udp);
}

void TestTransport::targetThatIsNoDevice_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("warning");
    QTest::newRow("a name") << QStringLiteral("mixer.local")
                            << QStringLiteral("CommunicationExecute: target mixer.local is no IPv4 address: nothing sent");
    // As from an INI file holding 200,000 characters: the line stays short.
    QTest::newRow("200000 characters")
        << QString(200000, QLatin1Char('1'))
        << QStringLiteral("CommunicationExecute: target ") + QString(64, QLatin1Char('1'))
               + QStringLiteral("... (200000 characters) is no IPv4 address: nothing sent");
    // QHostAddress reads each of these as an IPv4 address, but replies come
    // back under the canonical text only.
    for (const char *text : {"127.1", "0x7f.0.0.1", "2130706433", "127.000.000.001", "256.0.0.1"}) {
        QTest::newRow(text) << QString::fromLatin1(text)
                            << QStringLiteral("CommunicationExecute: target %1 is no IPv4 address: nothing sent")
                                   .arg(QLatin1String(text));
    }
    QTest::newRow("outside loopback")
        << QStringLiteral("10.0.0.1")
        << QStringLiteral("CommunicationExecute: target 10.0.0.1 is outside loopback: the loopback guard sent nothing");
}

// Every send goes nowhere and is told once.
void TestTransport::targetThatIsNoDevice()
{
    QFETCH(QString, target);
    QFETCH(QString, warning);
    const LogLines log;
    LinkSettings::setResendInterval(10);
    LinkSettings::setSendCount(3);
    request(target, ModelQuery);
    QTRY_COMPARE(probe->timeouts.size(), 1);
    QCOMPARE(probe->timeouts.at(0).key, target);
    QVERIFY(sim.datagrams().isEmpty());
    QCOMPARE(log.warningTexts("tv64.link"), QStringList{warning});
}

// A flood of junk datagrams from the mixer, the first of 60,000 bytes, and
// datagrams of a stranger: at most one summary line a second, which together
// count them all. (As many as the socket's buffer holds, so none is lost.)
void TestTransport::refusedInputIsToldOnceASecond()
{
    const LogLines log;
    sim.setSilent(true);
    request(Network, ModelQuery);
    QTRY_VERIFY(!sim.requests().isEmpty());
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    QByteArray junk(60000, '\0');
    for (int n = 0; n < junk.size(); ++n)
        junk[n] = static_cast<char>(n * 7 + n / 251);
    constexpr int kJunk = 50;
    constexpr int kStranger = 5;
    QElapsedTimer flood;
    flood.start();
    for (int n = 0; n < kJunk; ++n) {
        sim.sendRaw(SimMixer::Udp, n == 0 ? junk : junk.left(1000));
        if (n < kStranger)
            stranger.writeDatagram(hex("FD32E201 0300 F76004 5B"), QHostAddress::LocalHost, sim.udpPeerPort());
    }

    QTRY_COMPARE_WITH_TIMEOUT(refusedDatagrams(log.warnings("tv64.link.frames"), Network), kJunk, WaitMs);
    QTRY_COMPARE(refusedDatagrams(log.warnings("tv64.link.frames"), QStringLiteral("127.0.0.2")), kStranger);
    const QList<LogLines::Line> lines = log.warnings("tv64.link.frames");
    for (int n = 1; n < lines.size(); ++n)
        QVERIFY(lines.at(n).atMs - lines.at(n - 1).atMs >= 1000);
    QVERIFY(lines.size() <= 2 + flood.elapsed() / 1000);
    QVERIFY(lines.at(0).text.startsWith(QStringLiteral("CommunicationExecute: refused ")));
}

void TestTransport::serialOpensAnotherNameAfterFailure()
{
    probe->openSerial(QStringLiteral("/dev/tv64-no-such-port"));
    QTRY_VERIFY(probe->statuses.contains(QStringLiteral("SERIAL_INIT_ERROR")));
    QVERIFY(!probe->statuses.contains(QStringLiteral("SERIAL_INIT_DONE")));
    const QString key = attach(SimMixer::Serial);
    QVERIFY(!key.isEmpty());
    request(key, ModelQuery);
    QTRY_VERIFY(!probe->replies.isEmpty());
    QCOMPARE(probe->replies.at(0).key, key);
    QCOMPARE(sim.requests().at(0).link, SimMixer::Serial);
}

void TestTransport::serialPortSettings()
{
    QSerialPort port;
    QVERIFY(!openSerialPort(port, QStringLiteral("/dev/tv64-no-such-port"), 115200));
    QVERIFY(!port.isOpen());
    QVERIFY(sim.openSerial());
    for (int time = 0; time < 2; ++time) { // a second open closes the port first
        QVERIFY(openSerialPort(port, sim.serialPath(), 115200));
        QVERIFY(port.isOpen());
        QCOMPARE(port.baudRate(QSerialPort::Input), 115200);
        QCOMPARE(port.baudRate(QSerialPort::Output), 115200);
        QCOMPARE(port.dataBits(), QSerialPort::Data8);
        QCOMPARE(port.parity(), QSerialPort::NoParity);
        QCOMPARE(port.stopBits(), QSerialPort::OneStop);
        QCOMPARE(port.flowControl(), QSerialPort::NoFlowControl);
    }
}

void TestTransport::unknownSerialErrorReopensOnce_data()
{
    QTest::addColumn<bool>("pulled");
    QTest::newRow("line still there: reopened") << false;
    QTest::newRow("adapter pulled: one failed reopen") << true;
}

void TestTransport::unknownSerialErrorReopensOnce()
{
    QFETCH(bool, pulled);
    const QString key = attach(SimMixer::Serial);
    QVERIFY(!key.isEmpty());
    if (pulled)
        sim.hangUpSerial();

    // The device reports an unknown error; every error that closing and
    // reopening report is taken for an unknown one again.
    auto *link = communication::CommunicationExecute::getInstance();
    QMetaObject::invokeMethod(
        link,
        [link] {
            auto *port = link->findChild<QSerialPort *>();
            if (!port)
                return;
            auto repeats = std::make_shared<int>(0);
            QObject::connect(port, &QSerialPort::errorOccurred, port, [port, repeats](QSerialPort::SerialPortError error) {
                if (error != QSerialPort::UnknownError && ++*repeats <= 3)
                    emit port->errorOccurred(QSerialPort::UnknownError);
            });
            emit port->errorOccurred(QSerialPort::UnknownError);
        },
        Qt::BlockingQueuedConnection);
    probe->sync();

    QVERIFY(probe->statuses.count(QStringLiteral("SERIAL_ERROR: 11")) >= 2);
    QCOMPARE(probe->statuses.count(QStringLiteral("SERIAL_OPEN_ERROR")), pulled ? 1 : 0);
    if (!pulled) {
        request(key, ModelQuery);
        QTRY_VERIFY(!probe->replies.isEmpty());
    }
}

// A pulled adapter's port reports a read error at every turn of the event
// loop: the link closes it and reports once. The request in flight goes on
// until it times out.
void TestTransport::pulledAdapterIsReportedOnce()
{
    const QString key = attach(SimMixer::Serial);
    QVERIFY(!key.isEmpty());
    QCOMPARE(sim.portOpens(), 1);
    LinkSettings::setSendCount(3);
    sim.setSilent(true);
    request(key, ModelQuery);
    QTRY_COMPARE(sim.requests().size(), 1);
    probe->clear();

    sim.hangUpSerial();
    QTRY_COMPARE(sim.portOpens(), 0);
    QTRY_COMPARE(probe->timeouts.size(), 1);
    probe->sync();
    QCOMPARE(probe->statuses.size(), 1);
    QVERIFY(probe->statuses.at(0).startsWith(QLatin1String("SERIAL_ERROR: ")));
}

void TestTransport::lineGoneErrorsCloseThePort_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<QString>("status");
    QTest::newRow("resource: the device was removed") << QSerialPort::ResourceError << QStringLiteral("SERIAL_ERROR: 9");
    QTest::newRow("read") << QSerialPort::ReadError << QStringLiteral("SERIAL_ERROR: 8");
    QTest::newRow("write") << QSerialPort::WriteError << QStringLiteral("SERIAL_ERROR: 7");
}

// Each error by which a dead line shows, reported again and again: one
// status, and the port is closed.
void TestTransport::lineGoneErrorsCloseThePort()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(QString, status);
    QVERIFY(!attach(SimMixer::Serial).isEmpty());
    QCOMPARE(sim.portOpens(), 1);
    probe->clear();

    QVERIFY(raiseSerialError(communication::CommunicationExecute::getInstance(), error, 3));
    probe->sync();
    QCOMPARE(probe->statuses, QStringList{status});
    QCOMPARE(sim.portOpens(), 0);
}

QTEST_MAIN(TestTransport)
#include "tst_transport.moc"
