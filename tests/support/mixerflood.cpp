/*
 * Timers drive the traffic: their slots build payloads, and sendFrame() numbers a frame and notes
 * its time, from which onAck() works out the delay. A probe is timed separately, from sendProbe()
 * to the matching request in onRequest(), with at most one outstanding. Both measurements read the
 * one clock started in the constructor.
 */
#include "mixerflood.h"

#include "share/alldata.h"

#include <QTimer>

namespace {
const QByteArray DumpHead = QByteArray::fromHex("f200");
const QByteArray LevelsHead = QByteArray::fromHex("f2f5");
const QByteArray Probe = QByteArray::fromHex("f1007f");
const QByteArray DumpRequest = QByteArray::fromHex("fff200");
const QByteArray FrameMarker = QByteArray::fromHex("ad2156");
constexpr quint8 ProbeCommand = 0xF1;
constexpr int MaxJunk = 64;
constexpr double NsPerMs = 1e6;
}

MixerFlood::MixerFlood(SimMixer *mixer, const QList<QByteArray> &dumps, const Rates &rates)
    : mixer(mixer)
    , dumps(dumps)
    , rates(rates)
{
    connect(mixer, &SimMixer::ackReceived, this, &MixerFlood::onAck);
    connect(mixer, &SimMixer::requestReceived, this, &MixerFlood::onRequest);
    clock.start();
}

MixerFlood::~MixerFlood()
{
    stop();
}

QTimer *MixerFlood::every(int intervalMs, void (MixerFlood::*send)())
{
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, send);
    timers << timer;
    return timer;
}

// Call it once: stop() keeps the timers in the list, so a second call would add another set and
// run both.
void MixerFlood::start()
{
    // Whole milliseconds: 200 a second gives 5 ms, but 300 gives 3 ms, which is about 333 a
    // second.
    if (rates.dumpsPerSecond > 0)
        every(1000 / rates.dumpsPerSecond, &MixerFlood::sendDump);
    if (rates.levelReportsPerSecond > 0)
        every(1000 / rates.levelReportsPerSecond, &MixerFlood::sendLevels);
    if (rates.junkPerSecond > 0)
        every(1000 / rates.junkPerSecond, &MixerFlood::sendJunk);
    every(rates.probeIntervalMs, &MixerFlood::sendProbe);
    for (QTimer *timer : qAsConst(timers))
        timer->start();
}

void MixerFlood::stop()
{
    for (QTimer *timer : qAsConst(timers))
        timer->stop();
}

void MixerFlood::sendFrame(const QByteArray &payload)
{
    // Sequence 0 asks for no acknowledgement: 1 to 255 in turn.
    const quint8 seq = nextSeq;
    nextSeq = nextSeq == 255 ? 1 : nextSeq + 1;
    // Stamped before the write, so the delay includes it. The entry is overwritten when its number
    // comes round 255 frames later, so an acknowledgement has to arrive before that to be measured
    // against its own frame.
    sentAtNs[seq] = clock.nsecsElapsed();
    mixer->sendFrame(SimMixer::Udp, seq, payload);
    ++sent;
}

void MixerFlood::sendDump()
{
    // Takes the dumps in turn, so the list must not be empty unless the dump rate is 0.
    sendFrame(DumpHead + dumps.at(dumpCount++ % dumps.size()));
}

void MixerFlood::sendLevels()
{
    QByteArray levels(AllData::levelReportSize(), '\0');
    for (char &level : levels)
        level = static_cast<char>(random.bounded(-60, 13));
    sendFrame(LevelsHead + levels);
}

void MixerFlood::sendJunk()
{
    ++junk;
    // The upper bound is exclusive: 1 to 63 bytes, so the size fits one length byte and
    // bytes.at(0) below exists.
    QByteArray bytes(random.bounded(1, MaxJunk), '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    switch (random.bounded(4)) {
    case 0: // bytes of no frame
        mixer->sendRaw(SimMixer::Udp, bytes);
        break;
    case 1: { // a frame with a wrong sum
        QByteArray frame = FrameMarker;
        frame += static_cast<char>(random.bounded(1, 256));
        frame += static_cast<char>(bytes.size());
        frame += '\0';
        frame += bytes;
        quint8 sum = 0;
        for (char byte : qAsConst(bytes))
            sum = static_cast<quint8>(sum + quint8(byte));
        // One above the true sum, modulo 256: bytes 10 and 20 add up to 30, and 31 is sent.
        frame += static_cast<char>(sum + 1);
        mixer->sendRaw(SimMixer::Udp, frame);
        break;
    }
    case 2: { // a frame claiming more than follows
        QByteArray frame = FrameMarker;
        frame += '\x01';
        // The length has its low byte first: FF 07 claims 2047 bytes, while at most 63 follow.
        frame += static_cast<char>(0xFF);
        frame += '\x07';
        mixer->sendRaw(SimMixer::Udp, frame + bytes);
        break;
    }
    default: // a well-made frame of random bytes (never the probe's command)
        // A stray probe would draw a dump request that onRequest() would take for the answer to
        // the timed one.
        if (quint8(bytes.at(0)) == ProbeCommand)
            bytes[0] = 0;
        sendFrame(bytes);
        break;
    }
}

void MixerFlood::sendProbe()
{
    // A request does not tell which probe it answers, so the next probe waits for it; while an
    // answer is missing, no further probe goes out.
    if (probeAtNs >= 0)
        return;
    // The mixer's own records would grow with the flood.
    mixer->clearRecords();
    ++probeCount;
    probeAtNs = clock.nsecsElapsed();
    sendFrame(Probe);
}

void MixerFlood::onAck(SimMixer::Link, quint8 seq)
{
    acks << (clock.nsecsElapsed() - sentAtNs[seq]) / NsPerMs;
}

void MixerFlood::onRequest(SimMixer::Link, quint8, const QByteArray &payload)
{
    if (probeAtNs < 0 || payload != DumpRequest)
        return;
    probes << (clock.nsecsElapsed() - probeAtNs) / NsPerMs;
    // -1 means that no probe is outstanding, since 0 is a possible clock reading.
    probeAtNs = -1;
}
