#include "support/boxrecorder.h"
#include "support/loglines.h"
#include "support/session.h"
#include "support/timing.h"

#include <QSettings>

// A stored target address that the link refuses. "127.1" is read by
// QHostAddress as 127.0.0.1, but replies come back under "127.0.0.1" only:
// it is refused as "256.0.0.1" is. Nothing reaches the mixer, one warning
// names the stored text, and the attempt ends as for a mixer that never
// answers; the stored text stays as it was.
class TestConnectionRefusedAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedAndTimedOut_data();
    void refusedAndTimedOut();

private:
    Session session;
};

namespace {
const QString kIni = QStringLiteral("./translations/user.ini");
}

void TestConnectionRefusedAddress::initTestCase()
{
    QVERIFY(session.start());
}

void TestConnectionRefusedAddress::refusedAndTimedOut_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("two parts") << "127.1";
    QTest::newRow("part above 255") << "256.0.0.1";
}

void TestConnectionRefusedAddress::refusedAndTimedOut()
{
    QFETCH(QString, stored);
    // The address is read when the main window is made.
    session.window.reset();
    QVERIFY(IniFile::writeValue(kIni, QStringLiteral("IP"), stored));
    session.window = std::make_unique<MainWindow>();
    session.window->resize(1280, 800);
    session.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
    session.mixer.clearRecords();

    const LogLines log;
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 2, WaitMs);

    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("网络联机"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("连接超时!"));
    QCOMPARE(boxes.boxes.at(1).title, QStringLiteral("通信"));
    QCOMPARE(boxes.boxes.at(1).text, QStringLiteral("通信超时!"));
    QVERIFY(session.mixer.requests().isEmpty());
    const QString refusal = QStringLiteral("CommunicationExecute: target %1 is no IPv4 address: nothing sent").arg(stored);
    QCOMPARE(log.warningTexts("tv64.*"), QStringList{refusal});
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));
    QCOMPARE(QSettings(kIni, QSettings::IniFormat).value(QStringLiteral("config/IP")).toString(), stored);
}

QTEST_MAIN(TestConnectionRefusedAddress)
#include "tst_connection_refusedaddress.moc"
