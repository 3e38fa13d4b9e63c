/*
 * Drives RefusalLog with made-up refusals and compares the exact warning lines it writes. A
 * message handler installed before each test collects those lines with their times, and is taken
 * out again after it. The tests share that list, so each starts from an empty one and counts lines
 * from there.
 */
#include "share/logging.h"
#include "share/refusallog.h"
#include "support/timing.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

// Refused input told as at most one line a second, with what was refused
// from whom.
class TestRefusalLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstRefusalIsToldAtOnce();
    void aFloodIsToldOnceASecond();
    void sendersBeyondTheLineAreCounted();
    void longSenderIsCut();
    void whatIsGatheredIsToldAtTheEnd();
};

namespace {

constexpr RefusalLog::Noun kDatagram{"datagram", "datagrams"};

struct Line {
    QString text;
    // Milliseconds since init() started lineClock, so only differences within one test mean
    // anything.
    qint64 atMs;
};
QList<Line> lines;
QElapsedTimer lineClock;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Other warnings are dropped, neither stored nor passed on, so that the line counts below hold
    // only this category's messages.
    if (type == QtWarningMsg && context.category && QLatin1String(context.category) == QLatin1String("tv64.link.frames"))
        lines.append({message, lineClock.elapsed()});
}

QtMessageHandler previous = nullptr;

} // namespace

void TestRefusalLog::init()
{
    lines.clear();
    lineClock.start();
    previous = qInstallMessageHandler(record);
}

void TestRefusalLog::cleanup()
{
    // record() must not outlive the test, or later messages would land in the list instead of the
    // usual output.
    qInstallMessageHandler(previous);
}

void TestRefusalLog::firstRefusalIsToldAtOnce()
{
    RefusalLog log(lcFrames, QStringLiteral("Link"));
    // A reason with count 0 is left out of the line: "false length" does not appear.
    log.refuse(QStringLiteral("127.0.0.1"), kDatagram, 12, {{"wrong sum", 1}, {"false length", 0}});
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).text, QStringLiteral("Link: refused 1 datagram, 12 bytes from 127.0.0.1 (wrong sum 1)"));
}

// 1000 refusals from two senders at once: the first is told, the others a
// second later in one line, summed by sender and reason.
void TestRefusalLog::aFloodIsToldOnceASecond()
{
    RefusalLog log(lcFrames, QStringLiteral("Link"));
    for (int n = 0; n < 1000; ++n) {
        if (n % 2 == 0)
            log.refuse(QStringLiteral("127.0.0.1"), kDatagram, 65536, {{"too long", 3}, {"wrong sum", n % 4 == 0}});
        else
            log.refuse(QStringLiteral("127.0.0.2"), kDatagram, 10, {{"unknown sender", 1}});
    }
    QCOMPARE(lines.size(), 1);
    // No further refuse() follows; the wait runs the event loop, and the gathered line has to come
    // by itself.
    QTRY_COMPARE_WITH_TIMEOUT(lines.size(), 2, WaitMs);
    QCOMPARE(lines.at(1).text, QStringLiteral("Link: refused 500 datagrams, 5000 bytes from 127.0.0.2 (unknown sender 500); "
                                              "499 datagrams, 32702464 bytes from 127.0.0.1 (too long 1497, wrong sum 249)"));
    // The wait above only sets an upper limit; this checks the lower one.
    QVERIFY(lines.at(1).atMs - lines.at(0).atMs >= RefusalLog::IntervalMs);

    // Quiet for a second: the next refusal is told at once again.
    QTest::qWait(RefusalLog::IntervalMs);
    log.refuse(QStringLiteral("127.0.0.1"), kDatagram, 1, {});
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(2).text, QStringLiteral("Link: refused 1 datagram, 1 byte from 127.0.0.1"));
}

void TestRefusalLog::sendersBeyondTheLineAreCounted()
{
    RefusalLog log(lcFrames, QStringLiteral("Link"));
    // Uses up the line told at once, so that the senders in the loop are gathered.
    log.refuse(QStringLiteral("127.0.0.1"), kDatagram, 1, {});
    for (int n = 0; n < RefusalLog::MaxSenders + 3; ++n)
        log.refuse(QStringLiteral("127.0.1.%1").arg(n), kDatagram, 1, {});
    log.flush();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).text.startsWith(QStringLiteral("Link: refused 1 datagram, 1 byte from 127.0.1.0; ")));
    // Addresses end in 0 to 10; the last one named is 7, so this text holds only while MaxSenders
    // is 8.
    QVERIFY(lines.at(1).text.endsWith(QStringLiteral("1 datagram, 1 byte from 127.0.1.7; 3 more from other senders")));
}

void TestRefusalLog::longSenderIsCut()
{
    RefusalLog log(lcFrames, QStringLiteral("Link"));
    log.refuse(QString(200000, QLatin1Char('9')), kDatagram, 5, {});
    QCOMPARE(lines.size(), 1);
    // 64 characters are kept, followed by the full length.
    QCOMPARE(lines.at(0).text, QStringLiteral("Link: refused 1 datagram, 5 bytes from ") + QString(64, QLatin1Char('9'))
                                   + QStringLiteral("... (200000 characters)"));
}

void TestRefusalLog::whatIsGatheredIsToldAtTheEnd()
{
    {
        RefusalLog log(lcFrames, QStringLiteral("Link"));
        log.refuse(QStringLiteral("127.0.0.1"), kDatagram, 1, {});
        log.refuse(QStringLiteral("127.0.0.1"), kDatagram, 2, {});
        QCOMPARE(lines.size(), 1);
    }
    // The second line was written as log went out of scope, without flush() or a wait.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).text, QStringLiteral("Link: refused 1 datagram, 2 bytes from 127.0.0.1"));
}

QTEST_MAIN(TestRefusalLog)
#include "tst_refusallog.moc"
