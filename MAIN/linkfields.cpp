#include "MAIN/linkfields.h"

#include "share/commandset.h"
#include "share/logging.h"
#include "share/ops.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kAnyValue = -2;

// size bytes at offset; with a stride the field is one of band value's,
// at offset + stride * value.
struct Field {
    qint16 op;
    int value; // kAnyValue or the value that selects the field
    std::size_t offset;
    std::size_t size;
    std::size_t stride;
};

#define FIELD(member) offsetof(ChannelData, member), sizeof(ChannelData::member), 0
#define FIELDS(first, last) offsetof(ChannelData, first), \
    offsetof(ChannelData, last) + sizeof(ChannelData::last) - offsetof(ChannelData, first), 0
#define BAND(member) offsetof(ChannelData, member), sizeof(ChannelData::member[0]), sizeof(ChannelData::member[0])

constexpr Field kFields[] = {
    {Op::Bass, DynamicsSub::Switch, FIELD(bassOn)},
    {Op::Bass, BassSub::Threshold, FIELD(bassThreshold)},
    {Op::Bass, BassSub::Rate, FIELD(bassRate)},
    {Op::Mute, kAnyValue, FIELD(mute)},
    {Op::EqBand, kAnyValue, BAND(bandFreq)},
    {Op::EqBand, kAnyValue, BAND(bandGain)},
    {Op::EqBand, kAnyValue, BAND(bandQ)},
    {Op::EqSwitch, kAnyValue, FIELD(eqOn)},
    {Op::GateParam, kAnyValue, FIELDS(gateThreshold, gateRelease)},
    {Op::GateSwitch, kAnyValue, FIELD(gateOn)},
    {Op::CompParam, kAnyValue, FIELDS(compThreshold, compRelease)},
    {Op::CompParam, kAnyValue, FIELD(compGain)},
    {Op::CompSwitch, kAnyValue, FIELD(compOn)},
    {Op::LowCutFreq, kAnyValue, FIELD(lowCutFreq)},
    {Op::HighCutFreq, kAnyValue, FIELD(highCutFreq)},
    {Op::LowCutType, kAnyValue, FIELD(lowCutType)},
    {Op::HighCutType, kAnyValue, FIELD(highCutType)},
    {Op::Phantom, kAnyValue, FIELD(phantom)},
    {Op::EqBandType, kAnyValue, BAND(bandType)},
    {Op::Level, kAnyValue, FIELD(level)},
};

#undef FIELD
#undef FIELDS
#undef BAND

} // namespace

bool LinkFields::mirrors(qint16 op)
{
    for (const Field &field : kFields) {
        if (field.op == op)
            return true;
    }
    return false;
}

void LinkFields::copy(const MessageCtl &msg, const ChannelData &source, ChannelData *partner)
{
    const auto *from = reinterpret_cast<const char *>(&source);
    auto *to = reinterpret_cast<char *>(partner);
    for (const Field &field : kFields) {
        if (field.op != msg.op || (field.value != kAnyValue && field.value != msg.value))
            continue;
        std::size_t offset = field.offset;
        if (field.stride != 0) {
            if (msg.value < 0 || msg.value >= ChannelTraits::MaxEqBands) {
                qCDebug(lcShell) << "LinkFields: op" << msg.op << "names no EQ band" << msg.value;
                return;
            }
            offset += field.stride * static_cast<std::size_t>(msg.value);
        }
        std::memcpy(to + offset, from + offset, field.size);
    }
}

QVector<LinkFields::Span> LinkFields::spans()
{
    QVector<Span> result;
    for (const Field &field : kFields) {
        const int bands = field.stride != 0 ? ChannelTraits::MaxEqBands : 1;
        for (int band = 0; band < bands; ++band)
            result.append({field.offset + field.stride * static_cast<std::size_t>(band), field.size});
    }
    return result;
}
