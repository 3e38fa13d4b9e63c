/*
 * Follows one outstanding dump request: asked() starts an empty record, handedOver() collects
 * later changes or marks the dump stale, answer() judges the reply, and applyHandedOver() replays
 * the changes in order.
 */
#include "MAIN/dumprequest.h"

#include "share/commandset.h"
#include "share/frameformat.h"

void DumpRequest::asked(const QByteArray &replyHead)
{
    awaitedHead = replyHead;
    stale = false;
    changes.clear();
}

void DumpRequest::handedOver(CommandIndex command, const QByteArray &frame)
{
    if (awaitedHead.isEmpty() || frame.size() <= FrameFormat::HeaderSize || CommandSet::leavesStateAlone(command))
        return;
    const QByteArray payload = frame.mid(FrameFormat::HeaderSize, FrameFormat::lengthOf(frame.constData()));
    const CommandKey rule = CommandSet::key(payload);
    if (rule.replacing == CommandKey::Block) {
        stale = true;
        changes.clear();
        return;
    }
    if (stale)
        return;
    // A drag sends one parameter over and over: its newest value serves.
    const bool sameParameter = rule.length != CommandKey::NeverMerged && !changes.isEmpty()
                               && changes.last().left(rule.length) == payload.left(rule.length);
    // Only the last entry is compared: A1, A2, B1, A3 is kept as A2, B1, A3, so the order between
    // different parameters holds.
    if (sameParameter)
        changes.last() = payload;
    else
        changes.append(payload);
}

DumpRequest::Answer DumpRequest::answer(const QByteArray &head)
{
    if (awaitedHead.isEmpty() || head != awaitedHead)
        return Answer::NotAwaited;
    // Cleared so that a repeated reply gives NotAwaited; changes stays filled for
    // applyHandedOver().
    awaitedHead.clear();
    return stale ? Answer::Stale : Answer::Fresh;
}

void DumpRequest::applyHandedOver(const Tables &tables) const
{
    for (const QByteArray &payload : changes)
        CommandSet::apply(tables, payload);
}
