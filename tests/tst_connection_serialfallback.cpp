/*
 * Offers a session two ports, triggers one connection attempt and checks, by the opening statuses
 * and the link of each request, that it went on to the second port.
 */
#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/timing.h"

// Two CH340 adapters whose first port does not open: the second one is tried
// and the mixer behind it connects; the network is not asked.
class TestConnectionSerialFallback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondAdapterConnects();

private:
    Session session;
};

void TestConnectionSerialFallback::initTestCase()
{
    // Opened before the session starts, because the port list below takes its second path from the
    // mixer.
    QVERIFY(session.mixer.openSerial());
    QVERIFY(session.start({{QStringLiteral("/dev/tv64-no-such-port"), QStringLiteral("USB-SERIAL CH340")},
                           {session.mixer.serialPath(), QStringLiteral("USB-SERIAL CH340 (COM4)")}}));
}

void TestConnectionSerialFallback::secondAdapterConnects()
{
    BoxRecorder boxes;
    session.connectAction()->trigger();
    // Enabled again means only that the attempt has ended, as it also does after a failed one; the
    // text tells which.
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, session.mixer.serialPath());
    QCOMPARE(session.openingStatuses(), (QStringList{QStringLiteral("SOCKET_INIT_DONE"),
                                                 QStringLiteral("SERIAL_INIT_ERROR"),
                                                 QStringLiteral("SERIAL_INIT_DONE")}));
    // With nothing sent, value(0) is an empty array and the comparison fails, so the loop below
    // cannot pass on an empty list.
    QCOMPARE(session.frames().value(0), hex("AD2156 01 0200 FFF7 F6"));
    for (const SimMixer::Request &request : session.mixer.requests())
        QCOMPARE(request.link, SimMixer::Serial);
    QVERIFY(session.mixer.datagrams().isEmpty());
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestConnectionSerialFallback)
#include "tst_connection_serialfallback.moc"
