#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

// A mixer of another model answers the query: nothing is accepted, the tip
// runs out with "连接超时!", the attempt closes what it opened and "&连接"
// works again.
class TestConnectionWrongModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void otherModelIsNotConnected();
    void rightModelConnectsAfterwards();

private:
    Session session;
};

void TestConnectionWrongModel::initTestCase()
{
    session.mixer.setModelCode(hex("6005"));
    QVERIFY(session.start());
}

void TestConnectionWrongModel::otherModelIsNotConnected()
{
    QSignalSpy closed(session.window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 1, WaitMs);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("网络联机"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("连接超时!"));
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));
    QCOMPARE(closed.size(), 1);

    // The query was answered: the link waits for nothing that could time out.
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QCOMPARE(session.frames(), QList<QByteArray>{hex("AD2156 01 0200 FFF7 F6")});
}

void TestConnectionWrongModel::rightModelConnectsAfterwards()
{
    session.mixer.setModelCode(hex("6004"));
    session.mixer.clearRecords();
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
}

QTEST_MAIN(TestConnectionWrongModel)
#include "tst_connection_wrongmodel.moc"
