#include "support/simmixer.h"
#include "support/timing.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <cstring>

namespace {

QByteArray bytes(const char *hexText)
{
    return QByteArray::fromHex(hexText);
}

// A request frame: AD 21 56, sequence, length low and high, payload, sum.
QByteArray requestFrame(quint8 seq, const QByteArray &payload)
{
    QByteArray frame = bytes("AD2156");
    frame += char(seq);
    frame += char(payload.size() & 0xFF);
    frame += char(payload.size() >> 8);
    frame += payload;
    quint8 sum = 0;
    for (const char byte : payload)
        sum = quint8(sum + quint8(byte));
    return frame + char(sum);
}

bool sameTables(const MixerState &a, const MixerState &b)
{
    return std::memcmp(a.rows, b.rows, sizeof a.rows) == 0 && std::memcmp(a.dca, b.dca, sizeof a.dca) == 0
        && std::equal(std::begin(a.linkPartner), std::end(a.linkPartner), b.linkPartner)
        && std::equal(std::begin(a.maxVolume), std::end(a.maxVolume), b.maxVolume) && a.currentMode == b.currentMode
        && a.chargeState == b.chargeState && a.effectSaveMode == b.effectSaveMode && a.ipAddress == b.ipAddress
        && a.subnetMask == b.subnetMask && a.gateway == b.gateway;
}

} // namespace

// The simulated mixer keeps what it is sent: requests arrive on loopback UDP
// as request frames, change its tables, and the dump, network and charging
// replies come from them; what it cannot apply is counted and changes nothing.
class TestSimMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestChangesTheState_data();
    void requestChangesTheState();
    void repliesComeFromTheState();
    void givenDumpComesBackUntilTheStateChanges();
    void heldRepliesGoOldestFirst();
    void resetDropsTheHeldReplies();
    void refusedRequestChangesNothing_data();
    void refusedRequestChangesNothing();
    void userModes();
    void factoryResetBringsTheStartValues();
    void updatesAreReported_data();
    void updatesAreReported();
    void refusedRequestReportsNoUpdate_data();
    void refusedRequestReportsNoUpdate();

private:
    // Sends one request frame.
    void send(quint8 seq, const QByteArray &payload);
    // Sends one request and returns the reply's payload (empty for an empty reply).
    QByteArray ask(const QByteArray &payload);

    SimMixer sim;
    QUdpSocket program;
    quint8 seq = 0;
};

void TestSimMixer::initTestCase()
{
    QVERIFY(sim.listenUdp(0));
    QVERIFY(program.bind(QHostAddress::LocalHost, 0));
}

void TestSimMixer::init()
{
    sim.state() = MixerState();
    sim.reset();
}

void TestSimMixer::send(quint8 seq, const QByteArray &payload)
{
    program.writeDatagram(requestFrame(seq, payload), QHostAddress::LocalHost, sim.udpPort());
}

QByteArray TestSimMixer::ask(const QByteArray &payload)
{
    seq = quint8(seq % 200 + 1);
    send(seq, payload);
    // Frames of the mixer's own, of updates asked before, are passed over.
    QByteArray reply;
    do {
        if (!QTest::qWaitFor([this] { return program.hasPendingDatagrams(); }, 2000))
            return "no reply";
        reply = program.receiveDatagram().data();
    } while (reply.startsWith(bytes("AD2156")));
    if (reply.size() < 6 || !reply.startsWith(bytes("FD32E2")) || quint8(reply.at(3)) != seq)
        return "not a reply";
    const int length = quint8(reply.at(4)) | quint8(reply.at(5)) << 8;
    return reply.mid(6, length);
}

void TestSimMixer::requestChangesTheState_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("fader of CH3") << bytes("01 01 02 BE") << 2 << 0 << bytes("BE");
    QTest::newRow("balance of the main output") << bytes("20 0A 00 5A") << 17 << 8 << bytes("5A");
    QTest::newRow("band 1 of AUX2") << bytes("04 07 01 05 01 F0 00 0A E8 03") << 12 << 109 << bytes("F000");
    QTest::newRow("reverb group of FX2") << bytes("BF 06 04 01 11 12 13 14 15 16 17 18 19 1A 1B 1C") << 10 << 387
                                         << bytes("1112131415161718191A1B1C");
}

void TestSimMixer::requestChangesTheState()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, row);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QCOMPARE(ask(payload), QByteArray());
    const auto *record = reinterpret_cast<const char *>(&sim.state().rows[row]);
    QCOMPARE(QByteArray(record + offset, stored.size()), stored);
    QCOMPARE(sim.unknownCommands() + sim.malformedCommands(), 0);
}

void TestSimMixer::repliesComeFromTheState()
{
    QCOMPARE(ask(bytes("01 01 01 64")), QByteArray()); // CH2 fader
    QCOMPARE(ask(bytes("D1 7F000009 FFFF0000 7F0000FE")), QByteArray());
    QCOMPARE(ask(bytes("D0 7F")), QByteArray());
    QCOMPARE(ask(bytes("F9 01 00 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8")), QByteArray());

    const QByteArray dump = ask(bytes("FF F2 00"));
    QCOMPARE(dump.size(), 2 + 2168);
    QCOMPARE(dump.left(2), bytes("F2 00"));
    QCOMPARE(dump.mid(2 + 137, 1), bytes("64"));                    // CH2 fader
    QCOMPARE(dump.mid(2 + 2152, 6), bytes("01 00 C8 C8 C8 C8"));     // links
    QCOMPARE(ask(bytes("FF F2 D1")), bytes("D1 7F000009 FFFF0000 7F0000FE"));
    QCOMPARE(ask(bytes("FF D0")), bytes("D0 7F"));
    QCOMPARE(ask(bytes("FF F7")), bytes("F7 60 04"));
}

void TestSimMixer::givenDumpComesBackUntilTheStateChanges()
{
    // Link entries 0 pair no inputs, and the two OTG copies of CH1 differ:
    // neither survives the state, so the bytes come back as given at first.
    QByteArray given(2168, '\0');
    given[0] = char(0x20);
    given[132] = char(0x44);
    given[133] = char(0x45);
    sim.setDump(given);
    QCOMPARE(int(sim.state().rows[0].level), 0x20);
    QCOMPARE(ask(bytes("FF F2 00")), bytes("F2 00") + given);

    QCOMPARE(ask(bytes("01 01 00 30")), QByteArray());
    QByteArray fromState = given;
    fromState[0] = char(0x30);
    fromState[133] = char(0x44);
    for (int n = 0; n < 6; ++n)
        fromState[2152 + n] = char(200);
    QCOMPARE(ask(bytes("FF F2 00")), bytes("F2 00") + fromState);
}

// A late mixer builds each held reply as its request arrives and lets the
// oldest go first: the answer to the first dump request holds the fader as
// it was before the move that was answered at once.
void TestSimMixer::heldRepliesGoOldestFirst()
{
    sim.holdRepliesTo(bytes("FF F2 00"));
    send(11, bytes("FF F2 00"));
    QTRY_COMPARE_WITH_TIMEOUT(sim.heldReplies(), 1, WaitMs);
    send(12, bytes("01 01 00 64")); // CH1 fader, answered at once
    QVERIFY(QTest::qWaitFor([this] { return program.hasPendingDatagrams(); }, WaitMs));
    QCOMPARE(program.receiveDatagram().data(), bytes("FD32E2 0C 0000"));
    send(13, bytes("FF F2 00"));
    QTRY_COMPARE_WITH_TIMEOUT(sim.heldReplies(), 2, WaitMs);

    sim.releaseReplies(1);
    QVERIFY(QTest::qWaitFor([this] { return program.hasPendingDatagrams(); }, WaitMs));
    const QByteArray first = program.receiveDatagram().data();
    QCOMPARE(first.left(4), bytes("FD32E2 0B"));
    QCOMPARE(first.mid(6, 3), bytes("F2 00 00")); // CH1 fader at 0: before the move
    QCOMPARE(sim.heldReplies(), 1);
    sim.releaseReplies(1);
    QVERIFY(QTest::qWaitFor([this] { return program.hasPendingDatagrams(); }, WaitMs));
    const QByteArray second = program.receiveDatagram().data();
    QCOMPARE(second.left(4), bytes("FD32E2 0D"));
    QCOMPARE(second.mid(6, 3), bytes("F2 00 64"));
}

// After a reset the replies held before never go out: the next datagram
// is the reply to the next request.
void TestSimMixer::resetDropsTheHeldReplies()
{
    sim.holdRepliesTo(bytes("FF F2 00"));
    send(21, bytes("FF F2 00"));
    QTRY_COMPARE_WITH_TIMEOUT(sim.heldReplies(), 1, WaitMs);
    sim.reset();
    QCOMPARE(sim.heldReplies(), 0);
    sim.releaseReplies(1);
    QCOMPARE(ask(bytes("FF F7")), bytes("F7 60 04"));
}

void TestSimMixer::refusedRequestChangesNothing_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("warning");

    const auto row = [](const char *name, const char *payload, bool unknown) {
        const QByteArray bytes = QByteArray::fromHex(payload);
        QTest::newRow(name) << bytes << unknown
                            << QStringLiteral("SimMixer: %1 request %2 not applied")
                                   .arg(QLatin1String(unknown ? "unknown" : "malformed"),
                                        QString::fromLatin1(bytes.toHex(' ').toUpper()));
    };
    row("code 55", "55 01 00", true);
    row("the model as a request", "F7 60 04", true);
    row("a query without an answer", "FF F2 BF", true);
    row("fader without its value", "01 01 02", false);
    row("fader of a seventh input", "01 01 06 BE", false);
    row("load of user mode 11", "F3 01 0B", false);
    row("save into the preset mode", "F3 00 64", false);
    row("user mode selector 2", "F3 02 01", false);
    row("user mode cut short", "F3 01", false);
}

void TestSimMixer::refusedRequestChangesNothing()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, unknown);
    QFETCH(QString, warning);
    const MixerState before = sim.state();
    QTest::ignoreMessage(QtWarningMsg, warning.toLatin1());
    QCOMPARE(ask(payload), QByteArray());
    QVERIFY(sameTables(sim.state(), before));
    QCOMPARE(sim.unknownCommands(), unknown ? 1 : 0);
    QCOMPARE(sim.malformedCommands(), unknown ? 0 : 1);
}

// Ten modes of the mixer's own: a save keeps the settings, a load brings
// them back and makes the mode current; a mode never saved and the preset
// mode hold the start values.
void TestSimMixer::userModes()
{
    ask(bytes("01 01 00 0A"));                                         // CH1 fader 10
    ask(bytes("F9 01 00 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8")); // CH1 and CH2 linked
    ask(bytes("D2 05 00 C8"));                                         // AUX1 at most 200
    ask(bytes("D0 7F"));                                               // charging on
    QCOMPARE(ask(bytes("F3 00 03")), QByteArray());
    ask(bytes("01 01 00 14"));
    ask(bytes("F9 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8"));
    QCOMPARE(int(sim.state().rows[0].level), 0x14);

    QCOMPARE(ask(bytes("F3 01 03")), QByteArray());
    QCOMPARE(int(sim.state().rows[0].level), 0x0A);
    QCOMPARE(sim.state().linkPartner[0], 1);
    QCOMPARE(sim.state().maxVolume[11], 200);
    QCOMPARE(sim.state().currentMode, 3);
    QCOMPARE(sim.state().chargeState, 127); // not a setting of a mode

    const MixerState start;
    QCOMPARE(ask(bytes("F3 01 05")), QByteArray());
    QCOMPARE(sim.state().currentMode, 5);
    sim.state().currentMode = start.currentMode;
    sim.state().chargeState = start.chargeState;
    QVERIFY(sameTables(sim.state(), start));

    ask(bytes("01 01 00 0A"));
    QCOMPARE(ask(bytes("F3 01 64")), QByteArray());
    QCOMPARE(sim.state().currentMode, 100);
    QCOMPARE(int(sim.state().rows[0].level), 0);
    QCOMPARE(sim.unknownCommands() + sim.malformedCommands(), 0);
}

void TestSimMixer::factoryResetBringsTheStartValues()
{
    ask(bytes("01 01 00 0A"));                                         // CH1 fader 10
    ask(bytes("09 01 01 20"));                                         // CH2 gain 32
    ask(bytes("01 0B 00 64"));                                         // DCA1 at 100
    ask(bytes("F9 01 00 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8")); // CH1 and CH2 linked
    ask(bytes("D2 05 00 C8"));                                         // AUX1 at most 200
    QCOMPARE(ask(bytes("F4 FA")), QByteArray());
    QVERIFY(sameTables(sim.state(), MixerState()));
    QCOMPARE(sim.unknownCommands() + sim.malformedCommands(), 0);
}

// A user mode saved or loaded and the factory reset: the reply, then F1 00 7E
// and F1 00 7F as frames of the mixer's own without a sequence number.
void TestSimMixer::updatesAreReported_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("save into mode 3") << bytes("F3 00 03");
    QTest::newRow("load mode 10") << bytes("F3 01 0A");
    QTest::newRow("load the preset") << bytes("F3 01 64");
    QTest::newRow("factory reset") << bytes("F4 FA");
}

void TestSimMixer::updatesAreReported()
{
    QFETCH(QByteArray, payload);
    // A mixer of its own: no frame of an earlier update comes in between.
    SimMixer mixer;
    QVERIFY(mixer.listenUdp(0));
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
    socket.writeDatagram(requestFrame(9, payload), QHostAddress::LocalHost, mixer.udpPort());
    QList<QByteArray> received;
    QVERIFY(QTest::qWaitFor(
        [&] {
            while (socket.hasPendingDatagrams())
                received << socket.receiveDatagram().data();
            return received.size() >= 3;
        },
        5000));
    QCOMPARE(received, (QList<QByteArray>{bytes("FD32E2 09 0000"), bytes("AD2156 00 0300 F1007E 6F"),
                                          bytes("AD2156 00 0300 F1007F 70")}));
    QCOMPARE(mixer.unknownCommands() + mixer.malformedCommands(), 0);
}

void TestSimMixer::refusedRequestReportsNoUpdate_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("load of user mode 11") << bytes("F3 01 0B");
    QTest::newRow("save into the preset mode") << bytes("F3 00 64");
    QTest::newRow("user mode selector 2") << bytes("F3 02 01");
    QTest::newRow("user mode cut short") << bytes("F3 01");
}

// A user-mode request that the mixer refuses is answered and brings no
// update. A save into mode 3 behind it brings its own pair only.
void TestSimMixer::refusedRequestReportsNoUpdate()
{
    QFETCH(QByteArray, payload);
    SimMixer mixer;
    QVERIFY(mixer.listenUdp(0));
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
    QTest::ignoreMessage(QtWarningMsg,
                         QStringLiteral("SimMixer: malformed request %1 not applied")
                             .arg(QString::fromLatin1(payload.toHex(' ').toUpper()))
                             .toLatin1());
    socket.writeDatagram(requestFrame(9, payload), QHostAddress::LocalHost, mixer.udpPort());
    socket.writeDatagram(requestFrame(10, bytes("F3 00 03")), QHostAddress::LocalHost, mixer.udpPort());
    // Until the first end of an update: an update of the refused request
    // would have begun and ended before it.
    const QByteArray updated = bytes("AD2156 00 0300 F1007F 70");
    QList<QByteArray> received;
    QVERIFY(QTest::qWaitFor(
        [&] {
            while (socket.hasPendingDatagrams())
                received << socket.receiveDatagram().data();
            return received.contains(updated);
        },
        WaitMs));
    QCOMPARE(received, (QList<QByteArray>{bytes("FD32E2 09 0000"), bytes("FD32E2 0A 0000"),
                                          bytes("AD2156 00 0300 F1007E 6F"), updated}));
    QCOMPARE(mixer.malformedCommands(), 1);
}

QTEST_MAIN(TestSimMixer)
#include "tst_simmixer.moc"
