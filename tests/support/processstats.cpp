/*
 * Takes the process figures afresh on each call, from the Linux /proc text tables and the CPU
 * clocks, so a caller measures a stretch of work by subtracting two readings.
 */
#include "processstats.h"

#include <QFile>

#include <ctime>

namespace ProcessStats {

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The label is six characters long: "VmRSS:   5124 kB" leaves "5124 kB", whose first word
        // is the number.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 udpDrops(quint16 port)
{
    qint64 drops = 0;
    for (const QString &table : {QStringLiteral("/proc/net/udp"), QStringLiteral("/proc/net/udp6")}) {
        QFile file(table);
        // A table that cannot be opened adds nothing, so a result of 0 can also mean unreadable
        // tables.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // sl local_address rem_address st queues tr retrnsmt uid timeout inode ref pointer drops
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (int n = 1; n < lines.size(); ++n) {
            const QList<QByteArray> fields = lines.at(n).simplified().split(' ');
            // The port is the hexadecimal part after the colon: 0100007F:1F90 is port 8080.
            if (fields.size() >= 13 && fields.at(1).split(':').value(1).toUInt(nullptr, 16) == port)
                drops += fields.at(12).toLongLong();
        }
    }
    return drops;
}

namespace {
double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
}

double processCpuSeconds()
{
    return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double threadCpuSeconds()
{
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t mid = samples.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

} // namespace ProcessStats
