#include "MAIN/mainwindow.h"
#include "link/communicationexecute.h"
#include "share/alldata.h"
#include "share/channeltraits.h"
#include "support/consoledump.h"
#include "support/mixerflood.h"
#include "support/processstats.h"
#include "support/programsetup.h"
#include "support/settled.h"
#include "support/threadedprogram.h"
#include "support/timing.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMutex>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// Freed memory held back by AddressSanitizer would show as growth. Qt's
// offscreen platform holds memory to the exit, as for every other test.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=1:detect_leaks=0";
}
#endif

// The program connected over UDP on loopback while the simulated mixer, in a
// thread of its own, floods it: dumps at 100 per second, level reports at 200
// per second, malformed and random frames between them, and a probe
// (F1 00 7F) every half second. The program must stay connected, acknowledge
// every frame of the mixer's from the link thread, answer every probe from the
// GUI thread (how fast is printed), and hold no growing backlog: level reports
// that wait for the GUI thread are applied newest-only, the last one sent
// last; a dump is applied only as the answer to the program's request, so
// the link drops the mixer's own.
class TstConnectionFlood : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void survivesAFlood();

private:
    std::unique_ptr<ThreadedProgram> program;
};

namespace {
constexpr int WarmUpMs = 5000;
constexpr int FloodMs = 30000;
constexpr int SampleMs = 5000;
constexpr qint64 GrowthBoundKb = 10 * 1024;

// The warnings written while the program runs, by any thread: counted and
// measured here instead of written to the terminal, where they would measure
// the terminal; past the test library's limit of warnings the figures below
// would no longer be printed.
struct Warnings {
    QMutex mutex;
    int lines = 0;
    int longest = 0;
    int styleSheet = 0;
    QtMessageHandler passOn = nullptr;
    QElapsedTimer since;
};
Warnings warnings;

void countWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        warnings.passOn(type, context, message);
        return;
    }
    QMutexLocker locker(&warnings.mutex);
    ++warnings.lines;
    warnings.longest = std::max(warnings.longest, int(message.size()));
    warnings.styleSheet += message.startsWith(QLatin1String("QCssParser")) ? 1 : 0;
}

// How long the answers took moves with the machine's load: printed here,
// their targets are scripts/bench's.
void printFigure(const char *what, const QList<double> &ms)
{
    qInfo("%s: %d samples, median %.1f ms, 99%% %.1f ms, worst %.1f ms", what, int(ms.size()), percentile(ms, 0.5),
          percentile(ms, 0.99), percentile(ms, 1.0));
}
} // namespace

void TstConnectionFlood::init()
{
    warnings.lines = 0;
    warnings.longest = 0;
    warnings.styleSheet = 0;
    warnings.since.start();
    warnings.passOn = qInstallMessageHandler(countWarning);
    program = std::make_unique<ThreadedProgram>();
    QVERIFY(program->start());
    const QByteArray first = ConsoleDump::make(0);
    program->mixer().run([&first](SimMixer &m) { m.setDump(first); });
}

void TstConnectionFlood::cleanup()
{
    program.reset();
    qInstallMessageHandler(warnings.passOn);
}

void TstConnectionFlood::survivesAFlood()
{
    QVERIFY(program->connectToMixer());
    ThreadedMixer &mixer = program->mixer();
    QSignalSpy timeouts(communication::CommunicationExecute::getInstance(),
                        &communication::CommunicationExecute::sigWriteTimeout);

    // Every dump changes every strip.
    const QList<QByteArray> dumps{ConsoleDump::make(1), ConsoleDump::make(0)};
    MixerFlood *flood = nullptr;
    mixer.run([&](SimMixer &m) {
        flood = new MixerFlood(&m, dumps, MixerFlood::Rates());
        flood->start();
    });

    int dumpsApplied = 0;
    int levelsApplied = 0;
    connect(communication::CommunicationExecute::getInstance(), &communication::CommunicationExecute::sigReadyRead,
            this, [&](const QString &, const QByteArray &payload) {
                dumpsApplied += payload.startsWith(QByteArray::fromHex("f200")) ? 1 : 0;
                levelsApplied += payload.startsWith(QByteArray::fromHex("f2f5")) ? 1 : 0;
            });

    QTest::qWait(WarmUpMs);
    QList<qint64> residentKb{ProcessStats::residentKb()};
    for (int waited = 0; waited < FloodMs; waited += SampleMs) {
        QTest::qWait(SampleMs);
        residentKb << ProcessStats::residentKb();
    }
    const qint64 startKb = residentKb.first();
    const qint64 endKb = residentKb.last();

    // The flood ends with a probe and a level report of its own: the dump
    // the probe brings and the report are what the program shows once it
    // has caught up.
    const QByteArray lastDump = ConsoleDump::make(2);
    QByteArray lastLevels(AllData::levelReportSize(), '\0');
    for (int n = 0; n < lastLevels.size(); ++n)
        lastLevels[n] = static_cast<char>(n % 13 - 60);
    QList<double> acks, probes;
    int framesSent = 0, probesSent = 0, junkSent = 0;
    quint16 programPort = 0, mixerPort = 0;
    mixer.run([&](SimMixer &m) {
        flood->stop();
        m.setDump(lastDump);
    });
    // The acknowledgements of the last frames and the answer to the last
    // probe may still be on their way.
    const auto caughtUp = [&mixer, &flood] {
        bool all = false;
        mixer.run([&all, flood](SimMixer &m) {
            const qint64 dropped = ProcessStats::udpDrops(m.udpPeerPort()) + ProcessStats::udpDrops(m.udpPort());
            all = flood->ackMs().size() >= flood->framesSent() - 1 - dropped
                  && flood->probeMs().size() >= flood->probesSent() - 1;
        });
        return all;
    };
    const bool caughtUpInTime = QTest::qWaitFor(caughtUp, WaitMs);
    // What the program still asks of the mixer is answered before the last
    // frames go out: a late answer to its dump request is a dump too.
    const bool settled = QTest::qWaitFor([] { return linkSettled() && linkSettled(); }, WaitMs);
    mixer.run([&](SimMixer &m) {
        acks = flood->ackMs();
        probes = flood->probeMs();
        framesSent = flood->framesSent();
        probesSent = flood->probesSent();
        junkSent = flood->junkSent();
        programPort = m.udpPeerPort();
        mixerPort = m.udpPort();
        delete flood;
        m.clearRecords();
        m.sendFrame(SimMixer::Udp, 1, QByteArray::fromHex("f1007f"));
        m.sendFrame(SimMixer::Udp, 2, QByteArray::fromHex("f2f5") + lastLevels);
    });
    // Once both are acknowledged, the link has handed them to the GUI thread
    // when it has ended what it was doing.
    const auto lastAcknowledged = [&mixer] {
        QList<quint8> seqs;
        mixer.run([&seqs](SimMixer &m) { seqs = m.acks(SimMixer::Udp); });
        return seqs.contains(1) && seqs.contains(2);
    };
    const bool lastArrived = QTest::qWaitFor(lastAcknowledged, WaitMs);
    const bool lastDumpApplied = QTest::qWaitFor([&lastDump] { return AllData::buildDump() == lastDump; }, WaitMs);
    QMetaObject::invokeMethod(communication::CommunicationExecute::getInstance(), [] {}, Qt::BlockingQueuedConnection);
    ThreadedProgram::waitIdle();

    const bool connected = AllData::DeviceAddress == QStringLiteral("127.0.0.1")
                           && program->window()->menuBar()->actions().at(0)->text() == QStringLiteral("&断开");
    qInfo("flood of %d s: %d frames of the mixer's own, %d pieces of junk; %d dumps and %d level reports reached the "
          "GUI thread",
          FloodMs / 1000 + WarmUpMs / 1000, framesSent, junkSent, dumpsApplied, levelsApplied);
    // A datagram that the system dropped while its reader waited for a core
    // never reached it: each costs at most one frame or its acknowledgement.
    const qint64 dropped = ProcessStats::udpDrops(programPort) + ProcessStats::udpDrops(mixerPort);
    qInfo("stays connected: %s, %d write time-outs; every frame acknowledged and every probe answered: %s; "
          "%lld datagrams dropped by the system",
          connected ? "yes" : "NO", int(timeouts.count()), caughtUpInTime ? "yes" : "NO", dropped);
    printFigure("link thread acknowledges a mixer frame", acks);
    printFigure("GUI thread answers the probe F1 00 7F", probes);
    QStringList samples;
    for (qint64 kb : qAsConst(residentKb))
        samples << QString::number(kb / 1024.0, 'f', 1);
    qInfo("resident memory every %d s: %s MB; growth %.1f MB (bound %.0f MB: %s)", SampleMs / 1000,
          qPrintable(samples.join(QStringLiteral(", "))), (endKb - startKb) / 1024.0, GrowthBoundKb / 1024.0,
          endKb - startKb < GrowthBoundKb ? "met" : "NOT met");

    // Refused input is told by the link and by the main window, each at most
    // once a second.
    const qint64 warningBound = 2 * (warnings.since.elapsed() / 1000 + 1);
    int warningLines = 0;
    int longestWarning = 0;
    int styleSheetWarnings = 0;
    {
        QMutexLocker locker(&warnings.mutex);
        warningLines = warnings.lines;
        longestWarning = warnings.longest;
        styleSheetWarnings = warnings.styleSheet;
    }
    qInfo("warnings written: %d lines (bound %lld), the longest %d characters, %d of the style-sheet parser",
          warningLines, warningBound, longestWarning, styleSheetWarnings);

    QVERIFY(connected);
    QCOMPARE(timeouts.count(), 0);
    QVERIFY(warningLines <= warningBound);
    QVERIFY(longestWarning <= 2000);
    QCOMPARE(styleSheetWarnings, 0);
    QVERIFY2(probes.size() >= probesSent - 1, "a probe went unanswered");
    QVERIFY(probes.size() > 0);
    QVERIFY(acks.size() >= framesSent - 1 - dropped);
    QVERIFY(endKb - startKb < GrowthBoundKb);
    QVERIFY2(settled, "the link did not settle after the flood");
    QVERIFY2(lastArrived, "the last probe and level report were not acknowledged");
    QVERIFY2(lastDumpApplied, "the dump the last probe asked for was not applied");
    int at = 0;
    for (int n = 0; n < AllData::ChannelRows; ++n) {
        QCOMPARE(int(AllData::LevelData[n].left), int(qint8(lastLevels.at(at++))));
        if (ChannelTraits::ofNumber(n)->stereo)
            QCOMPARE(int(AllData::LevelData[n].right), int(qint8(lastLevels.at(at++))));
    }
}

QTEST_MAIN(TstConnectionFlood)
#include "tst_connection_flood.moc"
