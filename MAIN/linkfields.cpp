#include "MAIN/linkfields.h"

#include <QDebug>

#include <cstddef>
#include <cstring>

namespace {

constexpr int kAnyValue = -2;
constexpr int kEqBands = 15;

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
    {7, 1, FIELD(bassOn)},
    {7, 2, FIELD(bassThreshold)},
    {7, 3, FIELD(bassRate)},
    {10, kAnyValue, FIELD(mute)},
    {15, kAnyValue, BAND(bandFreq)},
    {15, kAnyValue, BAND(bandGain)},
    {15, kAnyValue, BAND(bandQ)},
    {19, kAnyValue, FIELD(eqOn)},
    {21, kAnyValue, FIELDS(gateThreshold, gateRelease)},
    {22, kAnyValue, FIELD(gateOn)},
    {23, kAnyValue, FIELDS(compThreshold, compRelease)},
    {23, kAnyValue, FIELD(compGain)},
    {24, kAnyValue, FIELD(compOn)},
    {25, kAnyValue, FIELD(lowCutFreq)},
    {26, kAnyValue, FIELD(highCutFreq)},
    {27, kAnyValue, FIELD(lowCutType)},
    {28, kAnyValue, FIELD(highCutType)},
    {34, kAnyValue, FIELD(phantom)},
    {35, kAnyValue, BAND(bandType)},
    {41, kAnyValue, FIELD(level)},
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
            if (msg.value < 0 || msg.value >= kEqBands) {
                qDebug() << "LinkFields: op" << msg.op << "names no EQ band" << msg.value;
                return;
            }
            offset += field.stride * static_cast<std::size_t>(msg.value);
        }
        std::memcpy(to + offset, from + offset, field.size);
    }
}
