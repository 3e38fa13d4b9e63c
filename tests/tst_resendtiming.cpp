#include "link/communicationexecute.h"
#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "support/linkprobe.h"
#include "support/simmixer.h"
#include "support/testenv.h"
#include "support/timing.h"

#include <QtTest>

// The device's own resend timing: 21 sends 300 ms apart, then the time-out
// 300 ms after the last, about 6.3 s after the first.
class TestResendTiming : public QObject
{
    Q_OBJECT

private slots:
    void unansweredRequest();
};

void TestResendTiming::unansweredRequest()
{
    QVERIFY(writeLoopbackIni());
    LoopbackGuard::setEnabled(true);
    SimMixer sim;
    QVERIFY(sim.listenUdp());
    LinkSettings::setUdpPorts(0, sim.udpPort());
    sim.setSilent(true);
    LinkProbe probe;
    probe.openSocket();
    QTRY_VERIFY(probe.statuses.contains(QStringLiteral("SOCKET_INIT_DONE")));

    // A plain timer of the right period beside the resend timer, in the
    // link's thread: a busy machine stretches both alike.
    const ReferenceTimer reference(communication::CommunicationExecute::getInstance(), 300);
    const QByteArray frame = QByteArray::fromHex("AD2156 01 0200 FFF7 F6");
    probe.request(QStringLiteral("127.0.0.1"), frame);
    QTRY_COMPARE_WITH_TIMEOUT(probe.timeouts.size(), 1, WaitMs);

    const QList<SimMixer::Request> sends = sim.requests();
    QCOMPARE(sends.size(), 21);
    QCOMPARE(sends.first().payload, QByteArray::fromHex("FFF7"));
    for (const SimMixer::Request &send : sends) // each a copy of the first, with its number
        QCOMPARE(send.frame, sends.first().frame);
    // Receive times jitter with the machine's load; the mean gap does not.
    const qint64 first = sends.first().receivedMs;
    const qint64 last = sends.last().receivedMs;
    const qint64 givenUp = probe.timeouts.at(0).atMs;
    const RatioCheck resends = ratioCheck((last - first) / 20.0, reference.meanPeriodMs(first, last), 1.25);
    QVERIFY2(resends.within, qPrintable(QStringLiteral("20 resends: ") + resends.text));
    const RatioCheck timeout = ratioCheck((givenUp - first) / 21.0, reference.meanPeriodMs(first, givenUp), 1.25);
    QVERIFY2(timeout.within, qPrintable(QStringLiteral("21 periods to the time-out: ") + timeout.text));
    QCOMPARE(probe.timeouts.at(0).bytes, frame);
}

QTEST_MAIN(TestResendTiming)
#include "tst_resendtiming.moc"
