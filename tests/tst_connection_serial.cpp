#include "support/session.h"
#include "support/timing.h"

// The serial path: a pseudo-terminal offered as a CH340 adapter; a port whose
// description names the adapter in small letters is no candidate.
class TestConnectionSerial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectsOverTheAdapter();
    void disconnectSendsTheNoticeOverTheAdapter();

private:
    Session session;
};

void TestConnectionSerial::initTestCase()
{
    QVERIFY(session.mixer.openSerial());
    // The simulated mixer answers from the GUI thread; a long resend interval
    // keeps a busy moment from doubling requests, so the sequence bytes stay exact.
    LinkSettings::setResendInterval(2000);
    QVERIFY(session.start({{QStringLiteral("/dev/tv64-no-such-port"), QStringLiteral("usb-serial ch340")},
                           {session.mixer.serialPath(), QStringLiteral("USB-SERIAL CH340")}}));
}

void TestConnectionSerial::connectsOverTheAdapter()
{
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, session.mixer.serialPath());

    // Only the upper-case adapter was opened, and it opened at once.
    QCOMPARE(session.openingStatuses(), (QStringList{QStringLiteral("SOCKET_INIT_DONE"), QStringLiteral("SERIAL_INIT_DONE")}));

    QTRY_COMPARE(session.frames().size(), 6);
    const QList<QByteArray> expected = {
        hex("AD2156 01 0200 FFF7 F6"),
        hex("AD2156 02 0200 F07F 6F"),
        hex("AD2156 03 0200 FFD0 CF"),
        hex("AD2156 04 0300 FFF200 F1"),
        hex("AD2156 05 0300 FFF2D1 C2"),
        hex("AD2156 06 0200 F57F 74"),
    };
    QCOMPARE(session.frames(), expected);
    for (const SimMixer::Request &request : session.mixer.requests())
        QCOMPARE(request.link, SimMixer::Serial);
    QVERIFY(session.mixer.datagrams().isEmpty());
}

void TestConnectionSerial::disconnectSendsTheNoticeOverTheAdapter()
{
    session.mixer.clearRecords();
    session.connectAction()->trigger();
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QTRY_COMPARE(session.frames(hex("F0")), QList<QByteArray>{hex("AD2156 07 0200 F000 F0")});
    QCOMPARE(session.requestsStartingWith(hex("F0")).at(0).link, SimMixer::Serial);
    QTRY_VERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));
}

QTEST_MAIN(TestConnectionSerial)
#include "tst_connection_serial.moc"
