#ifndef PROCESSSTATS_H
#define PROCESSSTATS_H

#include <QtGlobal>

#include <algorithm>
#include <vector>

// What the benchmarks read about their own process.
namespace ProcessStats {

// VmRSS of /proc/self/status, in kB; -1 when it cannot be read.
qint64 residentKb();
// CPU time of the whole process and of the calling thread, in seconds.
double processCpuSeconds();
double threadCpuSeconds();

// The median of some samples (they are sorted on the way).
double median(std::vector<double> samples);

} // namespace ProcessStats

#endif
