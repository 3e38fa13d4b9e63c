#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

// The adapter's status comes late: the network is asked meanwhile (and never
// answers), then the adapter opens and its mixer answers. The time-out of the
// abandoned network query does not tear down the serial link.
class TestConnectionAbandoned : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lateTimeoutOfNetworkQueryIsIgnored();

private:
    Session session;   // its mixer plays the silent network side
    SimMixer adapter;  // the mixer behind the serial adapter
};

void TestConnectionAbandoned::initTestCase()
{
    // The network query is given up after 5 sends; everything after it gets
    // the device's 21 again.
    LinkSettings::setSendCount(5);
    session.mixer.setSilent(true);
    QVERIFY(adapter.openSerial());
    QVERIFY(session.start({{adapter.serialPath(), QStringLiteral("USB-SERIAL CH340")}}));
}

void TestConnectionAbandoned::lateTimeoutOfNetworkQueryIsIgnored()
{
    BoxRecorder boxes;
    QSignalSpy timeouts(communication::CommunicationExecute::getInstance(),
                        &communication::CommunicationExecute::sigWriteTimeout);
    // Restored in the link's thread, before it sends the next request.
    connect(communication::CommunicationExecute::getInstance(), &communication::CommunicationExecute::sigWriteTimeout,
            this, [] { LinkSettings::setSendCount(LinkSettings::DeviceSendCount); }, Qt::DirectConnection);
    session.connectAction()->trigger();
    // As if the adapter's 4 s had passed without a status. The link takes
    // the network query before this thread handles the adapter's status (a
    // query for the model still waiting in the queue would give its place
    // to the adapter's).
    session.window->TimerSerialConnect();
    linkWorkersCaughtUp();

    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(timeouts.size(), 1);
    QCOMPARE(timeouts.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, adapter.serialPath());
    QCOMPARE(session.mixer.requests().size(), 5);
    QTRY_VERIFY(distinctPayloads(adapter).size() >= 6);
    const QList<QByteArray> expected = {hex("FFF7"), hex("F07F"), hex("FFD0"), hex("FFF200"), hex("FFF2D1"), hex("F57F")};
    QCOMPARE(distinctPayloads(adapter).mid(0, 6), expected);
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestConnectionAbandoned)
#include "tst_connection_abandoned.moc"
