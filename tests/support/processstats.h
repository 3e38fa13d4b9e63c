#ifndef PROCESSSTATS_H
#define PROCESSSTATS_H

#include <QtGlobal>

#include <algorithm>
#include <vector>

// What the benchmarks read about their own process.
namespace ProcessStats {

// VmRSS of /proc/self/status, in kB; -1 when it cannot be read.
qint64 residentKb();
// Datagrams the system dropped for the UDP sockets bound to this local
// port, because their reader had not taken what came before (the drops of
// /proc/net/udp and udp6).
qint64 udpDrops(quint16 port);
// CPU time of the whole process and of the calling thread, in seconds.
double processCpuSeconds();
double threadCpuSeconds();

// The median of some samples (they are sorted on the way).
double median(std::vector<double> samples);

} // namespace ProcessStats

#endif
