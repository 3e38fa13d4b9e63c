/*
 * Takes one session through a failed connection attempt and then a successful one; the slots must
 * run in this order, as the second expects the sequence byte after the first one's.
 */
#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/timing.h"

// A mixer that never answers: the connect tip runs out with "连接超时!", the
// link gives the query up with "通信超时!", and "&连接" works again.
class TestConnectionSilent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silentMixerTimesOut();
    void connectWorksAgain();

private:
    Session session;
};

void TestConnectionSilent::initTestCase()
{
    session.mixer.setSilent(true);
    QVERIFY(session.start());
}

void TestConnectionSilent::silentMixerTimesOut()
{
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 2, WaitMs);

    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("网络联机"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("连接超时!"));
    QCOMPARE(boxes.boxes.at(1).title, QStringLiteral("通信"));
    QCOMPARE(boxes.boxes.at(1).text, QStringLiteral("通信超时!"));
    // The tip runs 4 s; the link sends the query 21 times, 300 ms apart.
    QVERIFY2(boxes.boxes.at(0).atMs >= 3900, qPrintable(QString::number(boxes.boxes.at(0).atMs)));
    // 21 sends have 20 gaps between them, so 20 * 300 ms = 6000 ms pass at the least before the
    // query is given up.
    QVERIFY2(boxes.boxes.at(1).atMs >= 6000, qPrintable(QString::number(boxes.boxes.at(1).atMs)));

    QTRY_COMPARE(session.mixer.requests().size(), 21);
    // The resends keep sequence byte 01, so frames() lists the 21 requests as one; the last byte
    // is the payload's sum, FF + F7 = 1F6, cut to F6.
    QCOMPARE(session.frames(), QList<QByteArray>{hex("AD2156 01 0200 FFF7 F6")});
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));
}

void TestConnectionSilent::connectWorksAgain()
{
    session.mixer.setSilent(false);
    // Drops the 21 unanswered requests, so that the first frame below is the new attempt's.
    session.mixer.clearRecords();
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    // 02 directly follows 01, as the resends took no new number.
    QCOMPARE(session.frames().value(0), hex("AD2156 02 0200 FFF7 F6"));
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestConnectionSilent)
#include "tst_connection_silent.moc"
