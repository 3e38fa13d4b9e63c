// Applying a full state dump: the reply handed to the main window, the
// tables filled, the console and the shown windows refreshed, until the GUI
// thread is idle again (the repaints included). The reference is the time
// the dump's reply frame takes on the serial line at 115200 baud.

#include "support/threadedprogram.h"
#include "bench/support/figure.h"
#include "support/processstats.h"
#include "share/alldata.h"
#include "share/commandset.h"
#include "share/frameformat.h"
#include "support/consoledump.h"
#include "support/eventtally.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>

#include <vector>

namespace {

constexpr int Samples = 15;
// The tip of a finished dump goes 500 ms later; every sample starts without it.
constexpr int SettleMs = 600;
constexpr int BitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr int BaudRate = 115200;

QByteArray dumpReply(const QByteArray &dump)
{
    QByteArray payload;
    payload += static_cast<char>(CommandSet::code(CmdBlock));
    payload += static_cast<char>(BlockKind::Dump);
    return payload + dump;
}

double serialMs(const QByteArray &payload)
{
    const int frameBytes = FrameFormat::HeaderSize + payload.size() + 1;
    return 1000.0 * frameBytes * BitsPerByte / BaudRate;
}

struct Applied {
    double ms;
    int styleChanges;
    int paletteChanges;
    int paints;
};

// Applies the dumps in turn, Samples times; the median time, and the events
// of the last sample.
Applied apply(ThreadedProgram &program, const QList<QByteArray> &dumps)
{
    std::vector<double> times;
    Applied last{};
    for (int n = 0; n < Samples; ++n) {
        QTest::qWait(SettleMs);
        ThreadedProgram::waitIdle();
        const quint64 asked = program.askForDump();
        EventTally tally{QEvent::StyleChange, QEvent::PaletteChange, QEvent::Paint};
        QElapsedTimer timer;
        timer.start();
        program.deliver(dumps.at(n % dumps.size()), asked);
        ThreadedProgram::waitIdle();
        times.push_back(timer.nsecsElapsed() / 1e6);
        last = {0, tally.count(QEvent::StyleChange), tally.count(QEvent::PaletteChange), tally.count(QEvent::Paint)};
    }
    last.ms = ProcessStats::median(times);
    return last;
}

void report(const QString &name, const Applied &applied, double referenceMs, double target)
{
    QTextStream(stdout) << name << ": " << applied.styleChanges << " style and " << applied.paletteChanges
                        << " palette changes, " << applied.paints << " paint events" << Qt::endl;
    const double share = applied.ms / referenceMs;
    Figure{name, msText(applied.ms), QStringLiteral("serial transfer ") + msText(referenceMs), percentText(share),
           QStringLiteral("<= ") + percentText(target), share <= target}
        .print();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ThreadedProgram program;
    if (!program.start() || !program.connectToMixer()) {
        QTextStream(stderr) << "bench_dump: the program did not connect to the simulated mixer" << Qt::endl;
        return 1;
    }

    const QByteArray first = dumpReply(ConsoleDump::make(0));
    const QByteArray second = dumpReply(ConsoleDump::make(1));
    QByteArray faderMoved = ConsoleDump::make(0);
    faderMoved[0] = char(quint8(faderMoved.at(0)) + 10); // the level of CH1
    const QByteArray oneFader = dumpReply(faderMoved);
    const double referenceMs = serialMs(first);

    program.deliver(first, program.askForDump());
    report(QStringLiteral("applying a full dump that changes nothing"), apply(program, {first}), referenceMs, 0.03);
    report(QStringLiteral("applying a dump that moves one fader"), apply(program, {oneFader, first}), referenceMs,
           0.03);
    report(QStringLiteral("applying a dump that changes every strip"), apply(program, {second, first}), referenceMs,
           0.10);
    return 0;
}
