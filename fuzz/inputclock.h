#ifndef INPUTCLOCK_H
#define INPUTCLOCK_H

#include <chrono>

// Where a target's time goes. An InputClock at the top of
// LLVMFuzzerTestOneInput times the input; a CallClock around the call the
// target exists for times that call, a RepaintClock the event processing
// that follows it (the windows drawing what the call changed, part of the
// time outside the call). The rest is the target's own: its resets,
// snapshots and checks. At the exit each kind of input gets a line on
// stderr, read by scripts/fuzz (the repaint only where there is one):
//
//   fuzz time: all: 1200 inputs, 1530/s, 3.1% outside the call (repaint 1.2%)
//
// The rate counts an input's time up to the next input's start, so that it
// holds libFuzzer's own work between inputs as well.
namespace Fuzz {

using Clock = std::chrono::steady_clock;

class InputClock
{
public:
    // kind: a string literal naming the inputs that are counted apart as
    // well (nullptr: only in "all"); setKind may name it later in the input.
    explicit InputClock(const char *kind = nullptr);
    ~InputClock();
    InputClock(const InputClock &) = delete;
    InputClock &operator=(const InputClock &) = delete;

    void setKind(const char *kind) { this->kind = kind; }

    // Time in the spans of this input so far.
    Clock::duration call{};
    Clock::duration repaint{};

private:
    Clock::time_point start;
    const char *kind;
};

enum class Span { Call, Repaint };

template <Span S>
class SpanClock
{
public:
    SpanClock();
    ~SpanClock();
    SpanClock(const SpanClock &) = delete;
    SpanClock &operator=(const SpanClock &) = delete;

private:
    Clock::time_point start;
};

using CallClock = SpanClock<Span::Call>;
using RepaintClock = SpanClock<Span::Repaint>;

extern template class SpanClock<Span::Call>;
extern template class SpanClock<Span::Repaint>;

// What call() gives, timed as the call under test.
template <class F>
auto underTest(F call)
{
    const CallClock clock;
    return call();
}

} // namespace Fuzz

#endif
