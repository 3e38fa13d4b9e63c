#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/qprogressindicator.h"

// A mixer that accepts the model but lets the state requests wait past the
// connect tip's 4 s: the accepted connection shows no "连接超时!" and
// completes when the answers come.
class TestConnectionSlowMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void acceptedConnectionShowsNoTimeout();

private:
    Session session;
    bool slowed = false;
};

void TestConnectionSlowMixer::initTestCase()
{
    QVERIFY(session.start());
    // The first 18 sends of the connect notice (5.4 s) go unanswered; the
    // answer of a request follows its requestReceived.
    connect(&session.mixer, &SimMixer::requestReceived, this,
            [this](SimMixer::Link, quint8, const QByteArray &payload) {
                if (payload == hex("F07F") && !slowed) {
                    slowed = true;
                    session.mixer.dropRequests(18);
                }
            });
}

void TestConnectionSlowMixer::acceptedConnectionShowsNoTimeout()
{
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_COMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));

    // The connect tip runs out while the dump is still awaited.
    auto *tip = session.window->findChild<QProgressIndicator *>();
    QVERIFY(tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(tip->isHidden(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    // The tip's end ran its call-back, which would have shown the box.
    handlePostedEvents();
    QCOMPARE(boxes.texts(), QStringList());

    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    // A late answer may come twice; the first six requests are the connection's.
    QTRY_VERIFY(distinctPayloads(session.mixer).size() >= 6);
    const QList<QByteArray> expected = {hex("FFF7"), hex("F07F"), hex("FFD0"), hex("FFF200"), hex("FFF2D1"), hex("F57F")};
    QCOMPARE(distinctPayloads(session.mixer).mid(0, 6), expected);
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestConnectionSlowMixer)
#include "tst_connection_slowmixer.moc"
