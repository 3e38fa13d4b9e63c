#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "support/linkprobe.h"
#include "support/testenv.h"

#include <QUdpSocket>
#include <QtTest>

// A UDP port that cannot be bound is reported, not passed off as ready.
class TestSocketInit : public QObject
{
    Q_OBJECT

private slots:
    void failedBindReported();
};

void TestSocketInit::failedBindReported()
{
    QVERIFY(writeLoopbackIni());
    LoopbackGuard::setEnabled(true);
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress));
    LinkSettings::setUdpPorts(holder.localPort(), holder.localPort());

    LinkProbe probe;
    probe.openSocket();
    QTRY_COMPARE(probe.statuses, QStringList{QStringLiteral("SOCKET_INIT_ERROR")});
    probe.openSocket(); // the socket exists: nothing more happens
    probe.sync();
    QCOMPARE(probe.statuses, QStringList{QStringLiteral("SOCKET_INIT_ERROR")});
}

QTEST_MAIN(TestSocketInit)
#include "tst_socketinit.moc"
