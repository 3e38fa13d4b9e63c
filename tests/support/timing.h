#ifndef TIMING_H
#define TIMING_H

#include <QList>
#include <QString>
#include <QtGlobal>

#include <limits>

class QObject;

// How a test asserts time. A busy machine stretches every timer and every
// hop between threads, so a figure of milliseconds is no bound:
// - Count events, or check their order, where that says what matters
//   (TimerFence in settled.h: a timer started before it runs out first).
// - Wait for a state with a generous limit (WaitMs): a wait, not a bound.
// - A lower bound that the program's own timer makes certain (nothing is
//   sent before the timer that sends it has run out, and both ends are
//   stamped in that order on one clock) holds under any load.
// - Any other interval is compared with a ReferenceTimer of the period it
//   should have, running beside the timer under test in that timer's thread
//   over the same span: ratioCheck(), with a tolerance that a wrong constant
//   still breaks (1.25 fails 500 ms where 300 ms is right).
// - A figure that cannot be put so is printed; its target lives in bench/.
constexpr int WaitMs = 60000;

// A plain single-shot QTimer of a known period in the thread of another
// object, restarted each time it runs out, as a resend timer is; its
// run-outs are stamped on the monotonic clock (monotonicMs()). It runs from
// construction to destruction; destroy it before that thread ends.
class ReferenceTimer
{
public:
    ReferenceTimer(QObject *beside, int periodMs);
    ~ReferenceTimer();
    ReferenceTimer(const ReferenceTimer &) = delete;
    ReferenceTimer &operator=(const ReferenceTimer &) = delete;

    // Its mean period from its first run-out at or after fromMs to its last
    // at or before toMs (monotonic clock); 0 when fewer than two run-outs
    // fall in between.
    double meanPeriodMs(qint64 fromMs, qint64 toMs = std::numeric_limits<qint64>::max()) const;

private:
    class Ticker;
    Ticker *ticker;
};

// A measured interval against a reference: whether their ratio lies within
// [1 / tolerance, tolerance], and both figures for the failure message.
struct RatioCheck {
    bool within;
    QString text;
};
RatioCheck ratioCheck(double measuredMs, double referenceMs, double tolerance);

// The sample below which share of the samples lie (0.5: the median).
double percentile(QList<double> samples, double share);

#endif
