#ifndef FUZZCHECK_H
#define FUZZCHECK_H

#include <QString>

// What every fuzz target does besides its own checks.
namespace Fuzz {

// Turns every log line off, so that a target measures the code and not the
// terminal: a disabled category formats nothing. Fatal messages still show.
void silenceLogging();

// Ends the run as a crash that libFuzzer records with its input.
[[noreturn]] void fail(const QString &problem);

} // namespace Fuzz

#endif
