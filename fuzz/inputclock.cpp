/*
 * Adds up how long inputs take in one static Times and prints the totals at the exit. An
 * InputClock registers itself there as the current input, a SpanClock that ends meanwhile adds its
 * time to that input, and the InputClock's destructor books the sums under "all" and under its
 * kind. The span up to the next input is known only when that one starts, so it is booked then, to
 * the kind kept in last.
 */
#include "fuzz/inputclock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace Fuzz {

namespace {

struct Tally {
    const char *kind = nullptr;
    long inputs = 0;
    Clock::duration span{};    // from each input's start to the next one's
    Clock::duration inInput{}; // in LLVMFuzzerTestOneInput
    Clock::duration call{};
    Clock::duration repaint{};
};

constexpr int MaxKinds = 4;

struct Times {
    Tally all;
    Tally kinds[MaxKinds];
    int kindCount = 0;
    InputClock *input = nullptr;   // the input being timed
    Tally *last = nullptr;         // the kind of the input before
    Clock::time_point lastStart{}; // and its start
    bool started = false;
};

Times &times()
{
    static Times t;
    return t;
}

Tally *tallyOf(const char *kind)
{
    Times &t = times();
    if (!kind)
        return nullptr;
    for (int n = 0; n < t.kindCount; ++n) {
        if (std::strcmp(t.kinds[n].kind, kind) == 0)
            return &t.kinds[n];
    }
    // A fifth kind gets no tally of its own: its inputs count in "all" alone.
    if (t.kindCount == MaxKinds)
        return nullptr;
    t.kinds[t.kindCount].kind = kind;
    return &t.kinds[t.kindCount++];
}

void addSpan(Clock::time_point end)
{
    Times &t = times();
    const Clock::duration span = end - t.lastStart;
    t.all.span += span;
    if (t.last)
        t.last->span += span;
}

double percent(Clock::duration part, Clock::duration whole)
{
    return whole.count() > 0 ? 100.0 * double(part.count()) / double(whole.count()) : 0.0;
}

void print(const Tally &t, const char *name)
{
    if (t.inputs == 0)
        return;
    const double seconds = std::chrono::duration<double>(t.span).count();
    // With 10 ms in the input and 9 ms of it in the call, 10.0% is outside the call.
    std::fprintf(stderr, "fuzz time: %s: %ld inputs, %.0f/s, %.1f%% outside the call", name, t.inputs,
                 seconds > 0 ? double(t.inputs) / seconds : 0.0, percent(t.inInput - t.call, t.inInput));
    if (t.repaint.count() > 0)
        std::fprintf(stderr, " (repaint %.1f%%)", percent(t.repaint, t.inInput));
    std::fprintf(stderr, "\n");
}

void report()
{
    Times &t = times();
    addSpan(Clock::now()); // the last input's runs to the exit
    print(t.all, "all");
    for (int n = 0; n < t.kindCount; ++n)
        print(t.kinds[n], t.kinds[n].kind);
}

} // namespace

InputClock::InputClock(const char *kind)
    : start(Clock::now())
    , kind(kind)
{
    Times &t = times();
    // The first input has no span before it to close; it registers the report instead, so that
    // this happens once per process.
    if (t.started)
        addSpan(start);
    else
        std::atexit(report);
    t.started = true;
    t.input = this;
}

InputClock::~InputClock()
{
    Times &t = times();
    const Clock::duration spent = Clock::now() - start;
    // The kind is looked up only here, so a setKind() halfway counts the whole input under the new
    // name.
    Tally *const kindTally = tallyOf(kind);
    for (Tally *tally : {&t.all, kindTally}) {
        if (!tally)
            continue;
        ++tally->inputs;
        tally->inInput += spent;
        tally->call += call;
        tally->repaint += repaint;
    }
    t.input = nullptr;
    t.last = kindTally;
    t.lastStart = start;
}

template <Span S>
SpanClock<S>::SpanClock()
    : start(Clock::now())
{
}

template <Span S>
SpanClock<S>::~SpanClock()
{
    // Null between inputs, as when a target makes FuzzProgram before its first one: that time is
    // dropped.
    InputClock *input = times().input;
    if (input)
        (S == Span::Call ? input->call : input->repaint) += Clock::now() - start;
}

// The header declares both extern and the member bodies are visible only here, so targets would
// not link without these two lines.
template class SpanClock<Span::Call>;
template class SpanClock<Span::Repaint>;

} // namespace Fuzz
