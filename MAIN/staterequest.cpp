/*
 * Tracks the latest state request and collects, in order, the change payloads handed over after
 * it. handedOver() watches the outgoing frames, answer() decides by number whether a reply is the
 * awaited one, and applyHandedOver() replays the collected changes over the tables. Collecting
 * ends with the answer, but the list stays until the next matching request clears it.
 */
#include "MAIN/staterequest.h"

#include "share/channeltraits.h"
#include "share/commandset.h"
#include "share/frameformat.h"

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result += char(value);
    return result;
}

} // namespace

StateRequest::StateRequest(const QByteArray &request, const QVector<int> &part)
    : request(request)
    , part(part)
{
}

StateRequest StateRequest::dump()
{
    return StateRequest(bytes({CommandSet::code(CmdQuery), CommandSet::code(CmdBlock), BlockKind::Dump}));
}

StateRequest StateRequest::network()
{
    const int code = CommandSet::code(CmdNetwork);
    return StateRequest(bytes({CommandSet::code(CmdQuery), CommandSet::code(CmdBlock), code}), {code});
}

StateRequest StateRequest::effect(int fx)
{
    const int code = CommandSet::code(CmdEffect);
    return StateRequest(bytes({code, EffectSub::UserMode, EffectUserSelector::Load, FX, fx}), {code, AnyByte, FX, fx});
}

void StateRequest::handedOver(CommandIndex command, const QByteArray &frame, quint64 number)
{
    if (frame.size() <= FrameFormat::HeaderSize)
        return;
    const QByteArray payload = frame.mid(FrameFormat::HeaderSize, FrameFormat::lengthOf(frame.constData()));
    if (payload.startsWith(request)) {
        awaited = number;
        stale = false;
        changes.clear();
        return;
    }
    if (awaited == 0 || CommandSet::leavesStateAlone(command) || !bearsOn(payload))
        return;
    const CommandKey rule = CommandSet::key(payload);
    // A block is also added to the list below; stale is reset only by the next matching request.
    if (rule.replacing == CommandKey::Block)
        stale = true;
    // A drag sends one parameter over and over: its newest value serves.
    const bool sameParameter = rule.length != CommandKey::NeverMerged && !changes.isEmpty()
                               && changes.last().left(rule.length) == payload.left(rule.length);
    // Only the last entry is compared, so the order between different parameters survives: A1, A2,
    // B, A3 is kept as A2, B, A3.
    if (sameParameter)
        changes.last() = payload;
    else
        changes.append(payload);
}

bool StateRequest::bearsOn(const QByteArray &payload) const
{
    // This check also keeps at(i) below within the payload. The pattern of effect(2), for example,
    // takes any second byte but needs FX and 2 in the third and fourth.
    if (payload.size() < part.size())
        return false;
    for (int i = 0; i < part.size(); ++i) {
        if (part.at(i) != AnyByte && part.at(i) != quint8(payload.at(i)))
            return false;
    }
    return true;
}

StateRequest::Answer StateRequest::answer(quint64 answers)
{
    if (awaited == 0 || answers != awaited)
        return Answer::NotAwaited;
    awaited = 0;
    return stale ? Answer::Stale : Answer::Fresh;
}

void StateRequest::applyHandedOver(const Tables &tables) const
{
    for (const QByteArray &payload : changes)
        CommandSet::apply(tables, payload);
}
