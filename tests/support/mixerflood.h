#ifndef MIXERFLOOD_H
#define MIXERFLOOD_H

#include "simmixer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QRandomGenerator>

class QTimer;

// Floods the program from the simulated mixer's side over UDP, in the
// mixer's thread: dumps and level reports as frames of the mixer's own at
// fixed rates, malformed and random frames between them, and now and then
// the probe F1 00 7F, which the program answers by asking for the dump
// (FF F2 00). Records how long each acknowledgement of a mixer frame and each
// answer to a probe took. Make it, use it and delete it in the mixer's thread.
class MixerFlood : public QObject
{
    Q_OBJECT

public:
    // A rate of 0 sends none of its kind.
    struct Rates {
        int dumpsPerSecond = 100;
        int levelReportsPerSecond = 200;
        int junkPerSecond = 100;
        int probeIntervalMs = 500;
    };

    MixerFlood(SimMixer *mixer, const QList<QByteArray> &dumps, const Rates &rates);
    ~MixerFlood() override;

    void start();
    void stop();

    // Milliseconds from a frame's write to its acknowledgement, and from a
    // probe to the program's dump request; in the order they came.
    QList<double> ackMs() const { return acks; }
    QList<double> probeMs() const { return probes; }
    int framesSent() const { return sent; }
    int probesSent() const { return probeCount; }
    int junkSent() const { return junk; }

private:
    void sendFrame(const QByteArray &payload);
    void sendDump();
    void sendLevels();
    void sendJunk();
    void sendProbe();
    void onAck(SimMixer::Link link, quint8 seq);
    void onRequest(SimMixer::Link link, quint8 seq, const QByteArray &payload);
    QTimer *every(int intervalMs, void (MixerFlood::*send)());

    SimMixer *mixer;
    QList<QByteArray> dumps;
    Rates rates;
    QList<QTimer *> timers;
    QRandomGenerator random{19};
    QElapsedTimer clock;
    qint64 sentAtNs[256] = {};
    quint8 nextSeq = 1;
    qint64 probeAtNs = -1;
    int dumpCount = 0;
    int sent = 0;
    int probeCount = 0;
    int junk = 0;
    QList<double> acks;
    QList<double> probes;
};

#endif
