#include "SHOW/networkset.h"
#include "support/consoledump.h"
#include "support/loglines.h"
#include "support/menus.h"
#include "support/seenboxes.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QUdpSocket>

// A link closed without a disconnect notice, by new network settings or by a
// time-out, leaves the mixer streaming its level reports. The terminal stays
// quiet about them; a stranger's datagrams are still told.
class TestConnectionClosedMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void streamAfterTheCloseIsQuiet_data();
    void streamAfterTheCloseIsQuiet();

private:
    void closeByNetworkSettings();
    void closeByTimeOut();
    // Waits until the mixer has streamed count more level reports.
    bool streamed(int count);

    Session session;
    QTimer stream;
    int reports = 0;
    int closes = 0;
};

namespace {

constexpr int kStreamMs = 20;
constexpr int kSilentResendMs = 100;
// A level report as the mixer starts it: F2 F5 and 24 level bytes, 33 bytes in all.
const QByteArray kLevelPayload = hex("F2F5") + QByteArray(24, '\x05');
const QByteArray kLevelFrame = hex("AD2156 00 1A00 F2F5") + QByteArray(24, '\x05') + hex("5F");
const QString kStranger = QStringLiteral("127.0.0.2");
const QString kStrangerLine =
    QStringLiteral("tv64.link.frames: CommunicationExecute: refused 1 datagram, 33 bytes from 127.0.0.2 (unknown sender 1)");

} // namespace

void TestConnectionClosedMixer::initTestCase()
{
    session.mixer.setDump(ConsoleDump::unlinked());
    QVERIFY(session.start());
    stream.setInterval(kStreamMs);
    connect(&stream, &QTimer::timeout, this, [this] {
        session.mixer.sendFrame(SimMixer::Udp, 0, kLevelPayload);
        ++reports;
    });
    connect(communication::CommunicationExecute::getInstance(), &communication::CommunicationExecute::sigClosed, this,
            [this] { ++closes; });
}

// Connected, and the mixer streams its levels.
void TestConnectionClosedMixer::init()
{
    session.mixer.reset();
    QVERIFY(session.connectAndSettle());
    stream.start();
    QVERIFY(streamed(5));
    closes = 0;
}

void TestConnectionClosedMixer::cleanup()
{
    stream.stop();
    QLoggingCategory::setFilterRules(QString());
    LinkSettings::setResendInterval(LinkSettings::DeviceResendInterval);
}

bool TestConnectionClosedMixer::streamed(int count)
{
    const int until = reports + count;
    return QTest::qWaitFor([&] { return reports >= until; }, WaitMs);
}

void TestConnectionClosedMixer::closeByNetworkSettings()
{
    menuEntry(session.window.get(), QStringLiteral("设置网络"))->trigger();
    auto *settings = session.window->findChild<NetworkSet *>();
    settings->setAddresses(QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), QStringLiteral("127.0.0.1"));
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
}

void TestConnectionClosedMixer::closeByTimeOut()
{
    LinkSettings::setResendInterval(kSilentResendMs);
    session.mixer.setSilent(true);
    session.window->menuBar()->actions().at(5)->trigger(); // charging
}

void TestConnectionClosedMixer::streamAfterTheCloseIsQuiet_data()
{
    QTest::addColumn<bool>("byTimeOut");
    QTest::addColumn<bool>("traces"); // the link's frame traces on
    QTest::newRow("new network settings") << false << false;
    QTest::newRow("a time-out") << true << false;
    QTest::newRow("a time-out, traces on") << true << true;
}

// The mixer streams on after the close for more than the second in which
// the link tells what it refused: nothing is printed of it (with the traces
// on, one line), while a stranger's datagram, before and after, is told as
// ever.
void TestConnectionClosedMixer::streamAfterTheCloseIsQuiet()
{
    QFETCH(bool, byTimeOut);
    QFETCH(bool, traces);
    if (traces)
        QLoggingCategory::setFilterRules(QStringLiteral("tv64.link.frames.debug=true"));
    SeenBoxes boxes(session, QByteArray());
    LogLines log;
    if (byTimeOut)
        closeByTimeOut();
    else
        closeByNetworkSettings();
    const QString lastBox = byTimeOut ? QStringLiteral("通信超时!") : QStringLiteral("设置成功");
    QTRY_VERIFY_WITH_TIMEOUT(closes > 0 && !boxes.boxes.isEmpty() && boxes.boxes.last().text == lastBox, WaitMs);
    QVERIFY(AllData::DeviceAddress.isEmpty());

    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(kStranger), 0));
    const quint16 program = session.mixer.udpPeerPort();
    for (int told = 1; told <= 2; ++told) {
        QVERIFY(streamed(10));
        // Behind the mixer's reports: once it is told, they have been read.
        stranger.writeDatagram(kLevelFrame, QHostAddress::LocalHost, program);
        QTRY_COMPARE_WITH_TIMEOUT(log.count(kStranger), told, WaitMs);
    }
    stream.stop();

    // The program's own lines (the offscreen platform remarks on each box shown).
    QStringList lines = log.shown().filter(QRegularExpression(QStringLiteral("^tv64\\.")));
    const QStringList expected{kStrangerLine, kStrangerLine};
    if (traces) {
        QCOMPARE(lines.filter(QStringLiteral("127.0.0.1")).size(), 1);
        lines = lines.filter(kStranger);
    }
    QVERIFY2(lines == expected, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(closes, 1);
}

QTEST_MAIN(TestConnectionClosedMixer)
#include "tst_connection_closedmixer.moc"
