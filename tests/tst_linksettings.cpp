/*
 * Checks which source wins for the link's settings: a value set in code, then the environment
 * variable, then the built-in default. The settings are static and shared by the whole process,
 * while init() clears just the environment. The test that sets values in code therefore stands
 * last, as Qt Test runs the slots in the order they are declared.
 */
#include "link/linksettings.h"

#include <QtTest>

// The link's ports and resend timing: the device's defaults, the two ports
// from the environment, and values set in code.
class TestLinkSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void deviceDefaults();
    void portsFromEnvironment_data();
    void portsFromEnvironment();
    void codeWinsOverEnvironment();
};

void TestLinkSettings::init()
{
    qunsetenv("TV64_UDP_LOCAL_PORT");
    qunsetenv("TV64_UDP_MIXER_PORT");
}

void TestLinkSettings::deviceDefaults()
{
    QCOMPARE(LinkSettings::localPort(), quint16(8080));
    QCOMPARE(LinkSettings::mixerPort(), quint16(8080));
    QCOMPARE(LinkSettings::resendInterval(), 300);
    QCOMPARE(LinkSettings::sendCount(), 21);
}

void TestLinkSettings::portsFromEnvironment_data()
{
    // An empty value means that the variable stays unset. The expected ports are int, so rows
    // compare without a cast.
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QByteArray>("mixer");
    QTest::addColumn<int>("localPort");
    QTest::addColumn<int>("mixerPort");

    QTest::newRow("both set") << QByteArray("40001") << QByteArray("40002") << 40001 << 40002;
    // Port 0 is accepted for the local side, where binding to it picks a free port, but as a
    // destination it is useless and gives way to 8080.
    QTest::newRow("local 0 picks a free port") << QByteArray("0") << QByteArray() << 0 << 8080;
    QTest::newRow("mixer 0 is no port") << QByteArray() << QByteArray("0") << 8080 << 8080;
    // 65535 is the largest port, so 70000 and 65536 fall back to the default instead of being cut
    // to 16 bits.
    QTest::newRow("above 65535") << QByteArray("70000") << QByteArray("65536") << 8080 << 8080;
    QTest::newRow("not a number") << QByteArray("udp") << QByteArray("-1") << 8080 << 8080;
}

void TestLinkSettings::portsFromEnvironment()
{
    QFETCH(QByteArray, local);
    QFETCH(QByteArray, mixer);
    QFETCH(int, localPort);
    QFETCH(int, mixerPort);
    if (!local.isEmpty())
        qputenv("TV64_UDP_LOCAL_PORT", local);
    if (!mixer.isEmpty())
        qputenv("TV64_UDP_MIXER_PORT", mixer);
    QCOMPARE(int(LinkSettings::localPort()), localPort);
    QCOMPARE(int(LinkSettings::mixerPort()), mixerPort);
}

void TestLinkSettings::codeWinsOverEnvironment()
{
    qputenv("TV64_UDP_LOCAL_PORT", "40001");
    qputenv("TV64_UDP_MIXER_PORT", "40002");
    // The local 0 counts as a set value here too and must not let 40001 through.
    LinkSettings::setUdpPorts(0, 40102);
    LinkSettings::setResendInterval(25);
    LinkSettings::setSendCount(3);
    QCOMPARE(int(LinkSettings::localPort()), 0);
    QCOMPARE(int(LinkSettings::mixerPort()), 40102);
    QCOMPARE(LinkSettings::resendInterval(), 25);
    QCOMPARE(LinkSettings::sendCount(), 3);
}

QTEST_MAIN(TestLinkSettings)
#include "tst_linksettings.moc"
