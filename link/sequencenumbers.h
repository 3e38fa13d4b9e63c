#ifndef SEQUENCENUMBERS_H
#define SEQUENCENUMBERS_H

#include "share/frameformat.h"

#include <QtGlobal>

#include <array>

// The sequence bytes of the request frames as they leave, 1 to 201 in turn.
// A reply names its request by this byte alone: a number whose frame went
// out more than once is passed over until the answers to its copies can no
// longer come, so that a late answer to a copy completes nothing newer. A
// number whose frame went out once is used again when its turn comes round.
// Taking never waits: with one request in flight, and each copy holding its
// number for one resend span only, free numbers are always left; were none
// left, the next in turn is taken.
class SequenceNumbers
{
public:
    // The first number taken is the one after last.
    explicit SequenceNumbers(quint8 last = 0)
        : last(last)
    {
    }

    // The next free number after the one taken last, at nowMs.
    quint8 take(qint64 nowMs);
    // A frame with number seq went out again: an answer to one of its copies
    // may come until untilMs.
    void holdUntil(quint8 seq, qint64 untilMs);

private:
    quint8 last;
    // By number: the time from which it may be taken again.
    std::array<qint64, FrameFormat::LastSequence + 1> freeFrom{};
};

#endif
