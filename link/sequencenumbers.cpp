/*
 * Hands out sequence numbers in turn, passing over those still held.
 */
#include "link/sequencenumbers.h"

quint8 SequenceNumbers::take(qint64 nowMs)
{
    quint8 seq = last;
    for (int tried = 0; tried < FrameFormat::LastSequence; ++tried) {
        seq = FrameFormat::nextSequence(seq);
        if (freeFrom[seq] <= nowMs) {
            last = seq;
            return seq;
        }
    }
    last = FrameFormat::nextSequence(last);
    return last;
}

void SequenceNumbers::holdUntil(quint8 seq, qint64 untilMs)
{
    // A hold is never shortened: with 500 stored, a call with 300 leaves 500.
    freeFrom[seq] = qMax(freeFrom[seq], untilMs);
}
