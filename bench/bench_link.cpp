// The way of a change to the mixer and the cost of the mixer's level reports,
// with the program connected over UDP on loopback to a simulated mixer in a
// thread of its own:
// - a change message (a fader move on the first input strip) until its frame
//   has arrived at the mixer, against a datagram of the same bytes written
//   by a bare QUdpSocket from the GUI thread;
// - a 1000-step fader drag against a mixer that answers each request 20 ms
//   late: how many frames went out against one per round trip, and whether
//   the last value went last;
// - level reports at 50 per second: the process's CPU time against the
//   wall time (one core), with the idle program's share for comparison;
// - a flood from the mixer (dumps at 100 and level reports at 200 per
//   second, junk between them, the probe F1 00 7F every half second): how
//   long the link thread takes to acknowledge a frame and the GUI thread to
//   answer the probe, 99 times of 100, with the same on the idle link.

#include "support/threadedprogram.h"
#include "bench/support/figure.h"
#include "MAIN/mainwindow.h"
#include "SHOW/strips/inputitem.h"
#include "share/alldata.h"
#include "support/consoledump.h"
#include "support/mixerflood.h"
#include "support/processstats.h"
#include "support/timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>
#include <vector>

namespace {

constexpr int Samples = 41;
constexpr int GapMs = 30;
constexpr int DragSteps = 1000;
constexpr int AnswerDelayMs = 20;
constexpr int LevelIntervalMs = 20;
constexpr int LevelSeconds = 10;
constexpr int IdleProbeMs = 5000;
constexpr int FloodMs = 10000;
// Payload of a fader change of the first input strip: 01 01 00 value.
const QByteArray FaderHead = QByteArray::fromHex("010100");

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the mixer received, stamped in its own thread.
class Arrivals
{
public:
    struct Arrival {
        QByteArray payload;
        QByteArray frame;
        qint64 ns;
    };

    void add(const QByteArray &payload, const QByteArray &frame)
    {
        QMutexLocker locker(&mutex);
        list.push_back({payload, frame, nowNs()});
    }
    std::vector<Arrival> take()
    {
        QMutexLocker locker(&mutex);
        std::vector<Arrival> result;
        result.swap(list);
        return result;
    }

private:
    QMutex mutex;
    std::vector<Arrival> list;
};

InputItem *firstStrip(MainWindow *window)
{
    return window->findChild<InputItem *>(QStringLiteral("widget_1"));
}

void moveFader(InputItem *strip, int value)
{
    QMetaObject::invokeMethod(strip, "on_horizontalSlider_Vol_sliderMoved", Qt::DirectConnection, Q_ARG(int, value));
}

// Waits for the fader frame carrying value; its arrival time, or -1.
qint64 arrivalOf(Arrivals &arrivals, int value, QByteArray *frame)
{
    const QByteArray payload = FaderHead + char(value);
    qint64 at = -1;
    const bool arrived = QTest::qWaitFor([&] {
        for (const Arrivals::Arrival &arrival : arrivals.take()) {
            if (arrival.payload == payload) {
                at = arrival.ns;
                *frame = arrival.frame;
            }
        }
        return at >= 0;
    }, 2000);
    return arrived ? at : -1;
}

void changeToWire(ThreadedProgram &program, Arrivals &arrivals)
{
    InputItem *strip = firstStrip(program.window());
    QUdpSocket bare;
    quint16 mixerPort = 0;
    program.mixer().run([&mixerPort](SimMixer &m) { mixerPort = m.udpPort(); });
    std::vector<double> changeUs, bareUs;
    for (int n = 0; n < Samples; ++n) {
        const int value = 100 + n % 2;
        QByteArray frame;
        QTest::qWait(GapMs);
        arrivals.take();
        const qint64 start = nowNs();
        moveFader(strip, value);
        const qint64 arrived = arrivalOf(arrivals, value, &frame);
        if (arrived < 0)
            continue;
        changeUs.push_back((arrived - start) / 1e3);

        QTest::qWait(GapMs);
        arrivals.take();
        const qint64 bareStart = nowNs();
        bare.writeDatagram(frame, QHostAddress::LocalHost, mixerPort);
        QByteArray again;
        const qint64 bareArrived = arrivalOf(arrivals, value, &again);
        if (bareArrived >= 0)
            bareUs.push_back((bareArrived - bareStart) / 1e3);
    }
    const double change = ProcessStats::median(changeUs);
    const double reference = ProcessStats::median(bareUs);
    const double ratio = reference > 0 ? change / reference : 0;
    const auto us = [](double v) { return QString::number(v, 'f', 0) + QStringLiteral(" us"); };
    Figure{QStringLiteral("change message to its first byte on the UDP wire"), us(change),
           QStringLiteral("raw QUdpSocket write ") + us(reference), ratioText(ratio), QStringLiteral("<= 2x"),
           !changeUs.empty() && ratio <= 2.0}
        .print();
}

int dragValue(int step)
{
    // Up and down the fader's travel; the last step ends on 137.
    const int period = 2 * AllData::MaxFader;
    const int phase = (step + 137 + period - (DragSteps - 1) % period) % period;
    return phase <= AllData::MaxFader ? phase : period - phase;
}

void faderDrag(ThreadedProgram &program, Arrivals &arrivals)
{
    // The mixer answers every request 20 ms late.
    QMetaObject::Connection late;
    program.mixer().run([&late](SimMixer &m) {
        m.setSilent(true);
        late = QObject::connect(&m, &SimMixer::requestReceived, &m,
                                [&m](SimMixer::Link link, quint8 seq, const QByteArray &) {
                                    QTimer::singleShot(AnswerDelayMs, &m, [&m, link, seq] {
                                        m.sendRaw(link, QByteArray::fromHex("fd32e2") + char(seq)
                                                            + QByteArray(2, '\0'));
                                    });
                                });
    });
    InputItem *strip = firstStrip(program.window());
    QTest::qWait(200);
    arrivals.take();
    QElapsedTimer drag;
    drag.start();
    for (int step = 0; step < DragSteps; ++step) {
        moveFader(strip, dragValue(step));
        QTest::qWait(1);
    }
    const double dragMs = drag.nsecsElapsed() / 1e6;
    QTest::qWait(500);
    program.mixer().run([&late](SimMixer &m) {
        QObject::disconnect(late);
        m.setSilent(false);
    });

    int frames = 0;
    int lastValue = -1;
    for (const Arrivals::Arrival &arrival : arrivals.take()) {
        if (arrival.payload.size() == FaderHead.size() + 1 && arrival.payload.startsWith(FaderHead)) {
            ++frames;
            lastValue = quint8(arrival.payload.back());
        }
    }
    const double allowed = dragMs / AnswerDelayMs + 1;
    const bool lastRight = lastValue == dragValue(DragSteps - 1);
    Figure{QStringLiteral("1000-step fader drag against a mixer answering after 20 ms"),
           QStringLiteral("%1 frames in %2, last value %3").arg(frames).arg(msText(dragMs)).arg(lastRight ? "right" : "WRONG"),
           QStringLiteral("one frame per round trip"), QStringLiteral("%1 frames").arg(frames),
           QStringLiteral("<= %1 frames, last value last").arg(int(allowed)), frames <= allowed && lastRight}
        .print();
}

// The process's share of one core over some seconds of its event loop.
double coreShare(int seconds)
{
    const double cpuStart = ProcessStats::processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    return (ProcessStats::processCpuSeconds() - cpuStart) / (wall.nsecsElapsed() / 1e9);
}

void levelReports(ThreadedProgram &program)
{
    const double idle = coreShare(LevelSeconds / 2);
    QTimer *sender = nullptr;
    program.mixer().run([&sender](SimMixer &m) {
        sender = new QTimer(&m);
        sender->setTimerType(Qt::PreciseTimer);
        QObject::connect(sender, &QTimer::timeout, &m, [&m] {
            QByteArray levels = QByteArray::fromHex("f2f5");
            for (int n = 0; n < AllData::levelReportSize(); ++n)
                levels += static_cast<char>(QRandomGenerator::global()->bounded(-60, 13));
            m.sendFrame(SimMixer::Udp, 0, levels);
        });
        sender->start(LevelIntervalMs);
    });
    QTest::qWait(1000);
    const double share = coreShare(LevelSeconds);
    program.mixer().run([sender](SimMixer &) { delete sender; });
    Figure{QStringLiteral("level reports at 50 per second"), percentText(share) + QStringLiteral(" of a core"),
           QStringLiteral("one core (idle: %1)").arg(percentText(idle)), percentText(share), QStringLiteral("<= 3.0%"), share <= 0.03}
        .print();
}

struct Answers {
    QList<double> acks;
    QList<double> probes;
};

// The acknowledgement and probe times of a flood at these rates.
Answers runFlood(ThreadedProgram &program, const MixerFlood::Rates &rates, int ms)
{
    const QList<QByteArray> dumps{ConsoleDump::make(1), ConsoleDump::make(0)};
    MixerFlood *flood = nullptr;
    program.mixer().run([&](SimMixer &m) {
        flood = new MixerFlood(&m, dumps, rates);
        flood->start();
    });
    QTest::qWait(ms);
    program.mixer().run([flood](SimMixer &) { flood->stop(); });
    QTest::qWait(1000); // the last answers
    Answers answers;
    program.mixer().run([&answers, flood](SimMixer &) {
        answers = {flood->ackMs(), flood->probeMs()};
        delete flood;
    });
    return answers;
}

void floodAnswers(ThreadedProgram &program)
{
    MixerFlood::Rates probesOnly;
    probesOnly.dumpsPerSecond = 0;
    probesOnly.levelReportsPerSecond = 0;
    probesOnly.junkPerSecond = 0;
    const Answers idle = runFlood(program, probesOnly, IdleProbeMs);
    const Answers flooded = runFlood(program, MixerFlood::Rates(), FloodMs);
    const auto row = [](const QString &name, const QList<double> &ms, const QList<double> &idleMs, double targetMs) {
        const double p99 = percentile(ms, 0.99);
        Figure{name, QStringLiteral("%1 (%2 samples)").arg(msText(p99)).arg(ms.size()),
               QStringLiteral("idle link: ") + msText(percentile(idleMs, 0.99)), msText(p99),
               QStringLiteral("<= ") + msText(targetMs), !ms.isEmpty() && p99 <= targetMs}
            .print();
    };
    row(QStringLiteral("link thread acknowledges a mixer frame in a flood, 99%"), flooded.acks, idle.acks, 50);
    row(QStringLiteral("GUI thread answers the probe F1 00 7F in a flood, 99%"), flooded.probes, idle.probes, 250);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ThreadedProgram program;
    if (!program.start() || !program.connectToMixer()) {
        QTextStream(stderr) << "bench_link: the program did not connect to the simulated mixer" << Qt::endl;
        return 1;
    }
    QTest::qWait(700);
    Arrivals arrivals;
    program.mixer().run([&arrivals](SimMixer &m) {
        QObject::connect(&m, &SimMixer::requestReceived, &m,
                         [&arrivals, &m](SimMixer::Link, quint8, const QByteArray &payload) {
                             arrivals.add(payload, m.requests().isEmpty() ? QByteArray() : m.requests().last().frame);
                         });
    });
    changeToWire(program, arrivals);
    faderDrag(program, arrivals);
    levelReports(program);
    floodAnswers(program);
    return 0;
}
