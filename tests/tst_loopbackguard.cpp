/*
 * Asks the guard about addresses with its switch off, on through the environment and set in code.
 * The switch is shared by the whole process and nothing here takes back setEnabled(), so the test
 * calling it stands last in declaration order, which is the order Qt Test runs the slots in.
 */
#include "link/loopbackguard.h"

#include <QHostAddress>
#include <QtTest>

// The guard that keeps test datagrams on this machine. Only asks; sends nothing.
class TestLoopbackGuard : public QObject
{
    Q_OBJECT

private slots:
    void offInTheProgram();
    void fromEnvironment_data();
    void fromEnvironment();
    void addresses_data();
    void addresses();
    void codeWinsOverEnvironment();
};

void TestLoopbackGuard::offInTheProgram()
{
    // The variable may be set by whoever starts the tests, so it is removed to see the default:
    // guard off, a LAN address allowed.
    qunsetenv("TV64_LOOPBACK_ONLY");
    QVERIFY(!LoopbackGuard::isEnabled());
    QVERIFY(LoopbackGuard::allows(QHostAddress(QStringLiteral("192.168.1.1"))));
}

void TestLoopbackGuard::fromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    // A variable that exists but is empty counts as off, like "0".
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestLoopbackGuard::fromEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    qputenv("TV64_LOOPBACK_ONLY", value);
    QCOMPARE(LoopbackGuard::isEnabled(), on);
}

void TestLoopbackGuard::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("127.0.0.2") << "127.0.0.2" << true;
    QTest::newRow("127.255.255.254") << "127.255.255.254" << true;
    // An IPv4 address in its IPv6-mapped form is judged by the IPv4 part: loopback passes, the
    // mapped LAN address below does not.
    QTest::newRow("IPv4-mapped loopback") << "::ffff:127.0.0.1" << true;
    QTest::newRow("the mixer's default") << "192.168.1.1" << false;
    QTest::newRow("10.0.0.1") << "10.0.0.1" << false;
    QTest::newRow("126.255.255.255") << "126.255.255.255" << false;
    QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
    QTest::newRow("0.0.0.0") << "0.0.0.0" << false;
    QTest::newRow("broadcast") << "255.255.255.255" << false;
    QTest::newRow("IPv4-mapped LAN") << "::ffff:192.168.1.1" << false;
    // Even with the guard on, plain IPv6 loopback is refused; just IPv4 loopback passes.
    QTest::newRow("IPv6 loopback") << "::1" << false;
}

void TestLoopbackGuard::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    qputenv("TV64_LOOPBACK_ONLY", "1");
    QCOMPARE(LoopbackGuard::allows(QHostAddress(address)), allowed);
}

void TestLoopbackGuard::codeWinsOverEnvironment()
{
    qputenv("TV64_LOOPBACK_ONLY", "0");
    // Each half sets the environment to the opposite of the value in code, so a pass cannot come
    // from the variable.
    LoopbackGuard::setEnabled(true);
    QVERIFY(!LoopbackGuard::allows(QHostAddress(QStringLiteral("192.168.1.1"))));
    qputenv("TV64_LOOPBACK_ONLY", "1");
    LoopbackGuard::setEnabled(false);
    QVERIFY(LoopbackGuard::allows(QHostAddress(QStringLiteral("192.168.1.1"))));
}

QTEST_MAIN(TestLoopbackGuard)
#include "tst_loopbackguard.moc"
