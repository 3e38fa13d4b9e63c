#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "support/linkprobe.h"
#include "support/simmixer.h"
#include "support/testenv.h"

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

    const QByteArray frame = QByteArray::fromHex("AD2156 01 0200 FFF7 F6");
    probe.request(QStringLiteral("127.0.0.1"), frame, QByteArray::fromHex("FD32E201"));
    QTRY_COMPARE_WITH_TIMEOUT(probe.timeouts.size(), 1, 12000);

    const QList<SimMixer::Request> sends = sim.requests();
    QCOMPARE(sends.size(), 21);
    // Receive times jitter with the machine's load; the mean gap does not.
    for (int i = 1; i < sends.size(); ++i) {
        const qint64 gap = sends.at(i).receivedMs - sends.at(i - 1).receivedMs;
        QVERIFY2(gap >= 200 && gap <= 1000, qPrintable(QStringLiteral("send %1 came %2 ms after the one before").arg(i + 1).arg(gap)));
    }
    const qint64 span = sends.last().receivedMs - sends.first().receivedMs;
    QVERIFY2(span >= 20 * 285 && span <= 20 * 360, qPrintable(QStringLiteral("20 resends took %1 ms").arg(span)));
    const qint64 total = probe.timeouts.at(0).atMs - sends.first().receivedMs;
    QVERIFY2(total >= 5900 && total <= 8500, qPrintable(QStringLiteral("time-out %1 ms after the first send").arg(total)));
    QCOMPARE(probe.timeouts.at(0).bytes, frame);
}

QTEST_MAIN(TestResendTiming)
#include "tst_resendtiming.moc"
