/*
 * Carries a change on one channel over to its partner by asking CommandSet which record bytes the
 * change's device command holds and copying just those.
 */
#include "MAIN/linkfields.h"

#include "MAIN/messagecommand.h"
#include "share/commandset.h"
#include "share/ops.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr qint16 kMirrored[] = {
    Op::Bass,       Op::Mute,        Op::EqBand,     Op::EqSwitch,    Op::GateParam,
    Op::GateSwitch, Op::CompParam,   Op::CompSwitch, Op::LowCutFreq,  Op::HighCutFreq,
    Op::LowCutType, Op::HighCutType, Op::Phantom,    Op::EqBandType,  Op::Level,
};

} // namespace

bool LinkFields::mirrors(qint16 op)
{
    return std::find(std::begin(kMirrored), std::end(kMirrored), op) != std::end(kMirrored);
}

void LinkFields::copy(const MessageCtl &msg, const ChannelData &source, ChannelData *partner)
{
    DeviceCommand command;
    // An op that is not mirrored, or a message without a device command, leaves the partner
    // untouched.
    if (!mirrors(msg.op) || !MessageCommand::command(msg, &command))
        return;
    const auto *from = reinterpret_cast<const char *>(&source);
    auto *to = reinterpret_cast<char *>(partner);
    const QVector<RecordSpan> spans =
        CommandSet::carried(AllData::tables(), command.index, command.p[0], command.p[1], command.p[2], command.p[3]);
    // Offsets count from the start of ChannelData, so the same offset reaches the same field in
    // both records.
    for (const RecordSpan &span : spans)
        std::memcpy(to + span.offset, from + span.offset, span.size);
}
