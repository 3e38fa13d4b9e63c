#include "support/boxrecorder.h"
#include "support/consoledump.h"
#include "support/menus.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

#include <cstring>

// A mixer whose dump is short: refused at connect, it ends the attempt as a
// disconnect does; refused later, it changes nothing.
class TestConnectionShortDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shortDumpAtConnectEndsTheAttempt();
    void shortDumpWhileConnectedChangesNothing();

private:
    Session session;
};

namespace {

constexpr int kShortDump = 2000;
const char kShortWarning[] = "state dump of 2000 bytes refused, expected 2168";

QByteArray rowTables()
{
    return QByteArray(reinterpret_cast<const char *>(AllData::AllChData), sizeof AllData::AllChData);
}

} // namespace

void TestConnectionShortDump::initTestCase()
{
    LinkSettings::setResendInterval(1000);
    QVERIFY(session.start());
}

void TestConnectionShortDump::shortDumpAtConnectEndsTheAttempt()
{
    QTest::ignoreMessage(QtWarningMsg, kShortWarning); // the simulated mixer's own tables
    session.mixer.setDump(QByteArray(kShortDump, '\x11'));
    const QByteArray before = rowTables();
    QSignalSpy closed(session.window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    QTest::ignoreMessage(QtWarningMsg, kShortWarning);
    session.connectAction()->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{QStringLiteral("数据错误，请核对数据!")}, WaitMs);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("TV6-4"));
    QTRY_VERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(closed.size() >= 1);
    // Behind the model query, the notice, the charging, dump and network queries.
    QTRY_COMPARE(session.frames(hex("F0 00")), QList<QByteArray>{hex("AD2156 06 0200 F000 F0")});
    QCOMPARE(rowTables(), before);

    // Not connected: a mode load is refused and sends nothing.
    session.mixer.clearRecords();
    entryOf(loadMenu(session.window.get()), QStringLiteral("5"))->trigger();
    QCOMPARE(boxes.texts().last(), QStringLiteral("网络未连接!"));
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QVERIFY(session.mixer.requests().isEmpty());
    // Past the connection tip: no time-out box follows.
    QVERIFY(TimerFence(4000).pass());
    QCOMPARE(boxes.boxes.size(), 2);
}

void TestConnectionShortDump::shortDumpWhileConnectedChangesNothing()
{
    QByteArray dump = ConsoleDump::unlinked();
    dump[0] = char(190); // CH1 fader
    session.mixer.setDump(dump);
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    const QByteArray before = rowTables();

    BoxRecorder boxes;
    QTest::ignoreMessage(QtWarningMsg, kShortWarning); // the simulated mixer's own tables
    session.mixer.setDump(QByteArray(kShortDump, '\x11'));
    session.mixer.clearRecords();
    // The mixer's DSP was updated: the program asks for the dump.
    QTest::ignoreMessage(QtWarningMsg, kShortWarning);
    session.mixer.sendFrame(SimMixer::Udp, 0, hex("F1 00 7F"));
    QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("FF F2 00")).size(), 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QVERIFY(TimerFence(500).pass()); // what a dump taken would do after it
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(rowTables(), before);
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
}

QTEST_MAIN(TestConnectionShortDump)
#include "tst_connection_shortdump.moc"
