/*
 * Supplies time figures that stay meaningful on a loaded machine. A ticker moved into the watched
 * object's thread stamps each run-out of its timer there; meanPeriodMs() works on a copy of the
 * stamps, taken under the mutex they share. ratioCheck() then sets such a mean against a measured
 * interval.
 */
#include "timing.h"

#include "monotonicclock.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <algorithm>

class ReferenceTimer::Ticker : public QObject
{
public:
    // The timer is a child of the ticker, so moveToThread() takes it along.
    explicit Ticker(int periodMs)
        : timer(this)
    {
        timer.setSingleShot(true);
        timer.setInterval(periodMs);
        connect(&timer, &QTimer::timeout, this, [this] {
            // Restarted before the lock is taken, so that waiting for a reader does not lengthen
            // the period.
            timer.start();
            QMutexLocker locker(&mutex);
            runOuts << monotonicMs();
        });
    }

    // Calls what in the ticker's thread and returns once it is done.
    template <class Call>
    void inItsThread(Call what)
    {
        // A blocking queued call to the own thread would wait for itself for ever.
        if (thread() == QThread::currentThread())
            what();
        else
            QMetaObject::invokeMethod(this, what, Qt::BlockingQueuedConnection);
    }

    QList<qint64> stamps() const
    {
        QMutexLocker locker(&mutex);
        return runOuts;
    }

    QTimer timer;

private:
    mutable QMutex mutex;
    QList<qint64> runOuts;
};

ReferenceTimer::ReferenceTimer(QObject *beside, int periodMs)
    : ticker(new Ticker(periodMs))
{
    ticker->moveToThread(beside->thread());
    Ticker *started = ticker;
    ticker->inItsThread([started] { started->timer.start(); });
}

ReferenceTimer::~ReferenceTimer()
{
    Ticker *stopped = ticker;
    ticker->inItsThread([stopped] { stopped->timer.stop(); });
    // Deleted by the event loop of its own thread, with the timer already stopped.
    ticker->deleteLater();
}

double ReferenceTimer::meanPeriodMs(qint64 fromMs, qint64 toMs) const
{
    QList<qint64> within;
    for (qint64 at : ticker->stamps()) {
        if (at >= fromMs && at <= toMs)
            within << at;
    }
    // Stamps at 100, 400 and 700 span 600 ms in two periods: 300.
    return within.size() < 2 ? 0 : double(within.last() - within.first()) / (within.size() - 1);
}

RatioCheck ratioCheck(double measuredMs, double referenceMs, double tolerance)
{
    const double ratio = referenceMs > 0 ? measuredMs / referenceMs : 0;
    const bool within = ratio >= 1 / tolerance && ratio <= tolerance;
    return {within, QStringLiteral("%1 ms against the reference's %2 ms: %3 (within %4 to %5)")
                        .arg(measuredMs, 0, 'f', 1)
                        .arg(referenceMs, 0, 'f', 1)
                        .arg(ratio, 0, 'f', 2)
                        .arg(1 / tolerance, 0, 'f', 2)
                        .arg(tolerance, 0, 'f', 2)};
}

double percentile(QList<double> samples, double share)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Ten samples and 0.5 give index 5; a share of 1 gives 10, held to 9.
    return samples.at(std::min<int>(samples.size() - 1, int(share * samples.size())));
}
