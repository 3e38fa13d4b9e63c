#include "share/commandset.h"

#include "share/channeltraits.h"
#include "share/logging.h"

#include <array>
#include <cstddef>

// Payloads read their values from the tables at the moment of building. A
// frequency goes out as the low 16 bits of its stored value, which are its
// first two bytes (the records are kept in wire byte order).

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are kept in wire byte order");

namespace {

using Args = PayloadArgs;
using Row = CommandRow;

constexpr int kAbsent = -1;

// A field of ChannelData: its offset and size in the record.
struct Field {
    std::size_t offset;
    std::size_t size;
};

#define FIELD(member) Field{offsetof(ChannelData, member), sizeof(ChannelData::member)}
#define ENTRY(member) Field{offsetof(ChannelData, member), sizeof(ChannelData::member[0])}
#define FX_GROUP(member) Field{offsetof(ChannelData, FxParam) + offsetof(FxParamData, member), \
                               sizeof(FxParamData::member)}
// A frequency: its low 16 bits.
#define FREQ(member) Field{offsetof(ChannelData, member), 2}

quint8 low(int value)
{
    return static_cast<quint8>(value & 0xFF);
}

void append(QByteArray &out, int value)
{
    out += static_cast<char>(low(value));
}

void appendField(QByteArray &out, const quint8 *row, const Field &field, std::size_t entry = 0)
{
    out.append(reinterpret_cast<const char *>(row + field.offset + entry * field.size), int(field.size));
}

bool refuse(const Args &a, const QString &problem)
{
    qCDebug(lcCommands).noquote() << "command" << int(a.index) << "not built:" << problem;
    return false;
}

// Channel number of a channel address as the payload carries it; -1 when the
// address names no channel (unknown type or an index beyond the type).
int channelNumber(int type, int index)
{
    const ChannelTraits *traits = ChannelTraits::of(low(type));
    if (!traits || !traits->hasIndex(low(index)))
        return -1;
    return getChannelNumber(low(type), low(index));
}

const quint8 *rowBytes(const Args &a, int type, int index)
{
    const int row = channelNumber(type, index);
    if (row < 0 || row >= AllData::ChannelRows) {
        refuse(a, QStringLiteral("no channel row at type %1 index %2").arg(low(type)).arg(low(index)));
        return nullptr;
    }
    return reinterpret_cast<const quint8 *>(&AllData::AllChData[row]);
}

const DcaData *dcaRecord(const Args &a, int group)
{
    if (group < 0 || group >= AllData::DcaGroups) {
        refuse(a, QStringLiteral("no DCA group %1").arg(group));
        return nullptr;
    }
    return &AllData::AllDcaData[group];
}

bool isDca(int type)
{
    return low(type) == DCA;
}

// A field chosen by a sub-command.
struct SubField {
    int sub;
    Field field;
};

constexpr SubField kBassFields[] = {{DynamicsSub::Switch, FIELD(bassOn)}, {2, FIELD(bassThreshold)}, {3, FIELD(bassRate)}};
constexpr SubField kGateFields[] = {
    {DynamicsSub::Switch, FIELD(gateOn)}, {2, FIELD(gateThreshold)}, {3, FIELD(gateAttack)},
    {4, FIELD(gateHold)}, {5, FIELD(gateRelease)},
};
constexpr SubField kCompFields[] = {
    {DynamicsSub::Switch, FIELD(compOn)}, {2, FIELD(compThreshold)}, {3, FIELD(compRatio)}, {4, FIELD(compAttack)},
    {5, FIELD(compRelease)}, {6, FIELD(compGain)}, {7, FIELD(compKnee)},
};
constexpr SubField kDelayFields[] = {{0, FIELD(delayLeft)}, {1, FIELD(delayRight)}};
constexpr SubField kFilterFields[] = {
    {EqSub::Switch, FIELD(eqOn)}, {EqSub::LowCutType, FIELD(lowCutType)},
    {EqSub::HighCutType, FIELD(highCutType)}, {EqSub::LowCutFreq, FREQ(lowCutFreq)},
    {EqSub::HighCutFreq, FREQ(highCutFreq)},
};
constexpr SubField kEffectGroups[] = {
    {3, FX_GROUP(wah)}, {4, FX_GROUP(distortion)}, {5, FX_GROUP(pitch)},
    {6, FX_GROUP(reverb)}, {7, FX_GROUP(modulation)},
};

template <size_t N>
const SubField *findSub(const SubField (&fields)[N], int sub)
{
    for (const SubField &f : fields) {
        if (f.sub == sub)
            return &f;
    }
    return nullptr;
}

// code, p1 (sub-command), p2, p3 (type, index), then the sub-command's field.
template <const auto &Fields>
bool subFieldForm(const Args &a, QByteArray &out)
{
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, a.p[2]);
    const SubField *f = findSub(Fields, low(a.p[0]));
    if (!f)
        return true;
    const quint8 *row = rowBytes(a, a.p[1], a.p[2]);
    if (!row)
        return false;
    appendField(out, row, f->field);
    return true;
}

// code, p1, p2 (type, index), then a byte of the row.
bool channelField(const Args &a, QByteArray &out, const Field &field)
{
    const quint8 *row = rowBytes(a, a.p[0], a.p[1]);
    if (!row)
        return false;
    append(out, a.p[0]);
    append(out, a.p[1]);
    appendField(out, row, field);
    return true;
}

// code, p1, p2, then a field of DCA group p2 when p1 is DCA, else of the row.
bool channelOrDcaField(const Args &a, QByteArray &out, const Field &field, quint8 DcaData::*dcaField)
{
    if (!isDca(a.p[0]))
        return channelField(a, out, field);
    const DcaData *dca = dcaRecord(a, a.p[1]);
    if (!dca)
        return false;
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, dca->*dcaField);
    return true;
}

// Gain (its two stored bytes), Q and frequency of one band.
void appendBand(QByteArray &out, const quint8 *row, int band)
{
    appendField(out, row, ENTRY(bandGain), band);
    appendField(out, row, ENTRY(bandQ), band);
    out.append(reinterpret_cast<const char *>(row + offsetof(ChannelData, bandFreq))
                   + sizeof(ChannelData::bandFreq[0]) * band, 2);
}

// F2 04 type index [count, filters, bands]: the whole EQ of one channel.
bool eqBlock(const Args &a, QByteArray &out)
{
    append(out, BlockKind::Eq);
    append(out, a.p[1]);
    append(out, a.p[2]);
    const ChannelTraits *traits = ChannelTraits::of(low(a.p[1]));
    const int bands = traits ? traits->eqBlockBands : 0;
    if (bands == 0)
        return true;
    const quint8 *row = rowBytes(a, a.p[1], a.p[2]);
    if (!row)
        return false;
    append(out, bands);
    for (const SubField &f : kFilterFields)
        appendField(out, row, f.field);
    for (int b = 0; b < bands; ++b) {
        appendField(out, row, ENTRY(bandType), b);
        appendBand(out, row, b);
    }
    return true;
}

bool block(const Args &a, QByteArray &out)
{
    switch (a.p[0]) {
    case BlockSub::Dump:
        append(out, BlockKind::Dump);
        out += AllData::buildDump();
        return true;
    case BlockSub::Eq:
        return eqBlock(a, out);
    case BlockSub::ChannelRecord: {
        const QByteArray blob = AllData::buildChannelBlob(a.p[2]);
        if (blob.isEmpty())
            return false;
        append(out, BlockKind::Channel);
        append(out, a.p[1]);
        append(out, a.p[2]);
        out += blob;
        return true;
    }
    default:
        return true;
    }
}

bool validBand(const Args &a, int band)
{
    if (band >= 0 && band < ChannelTraits::MaxEqBands)
        return true;
    return refuse(a, QStringLiteral("no EQ band %1").arg(band));
}

// 04 sub ...: the EQ switch, the cut filters and single bands.
bool eq(const Args &a, QByteArray &out)
{
    const int sub = low(a.p[0]);
    if (sub != EqSub::BandType && sub != EqSub::Band) {
        if (!findSub(kFilterFields, sub))
            return true;
        return subFieldForm<kFilterFields>(a, out);
    }
    if (!validBand(a, a.p[1]))
        return false;
    const quint8 *row = rowBytes(a, a.p[2], a.p[3]);
    if (!row)
        return false;
    for (int p : a.p)
        append(out, p);
    if (sub == EqSub::BandType)
        appendField(out, row, ENTRY(bandType), a.p[1]);
    else
        appendBand(out, row, a.p[1]);
    return true;
}

constexpr int kFxModes = sizeof(FxParamData::Mode);

// BF sub ...: effect presets, modes and parameter groups.
bool effect(const Args &a, QByteArray &out)
{
    const int sub = low(a.p[0]);
    if (sub != EffectSub::UserMode && sub != EffectSub::Mode) {
        if (!findSub(kEffectGroups, sub))
            return true;
        return subFieldForm<kEffectGroups>(a, out);
    }
    for (int p : a.p)
        append(out, p);
    const int selector = a.p[1];
    if (sub == EffectSub::UserMode && selector == EffectUserSelector::Save) {
        append(out, AllData::EffectSaveMode);
        return true;
    }
    if (sub == EffectSub::UserMode && selector != EffectUserSelector::Load)
        return true;
    if (sub == EffectSub::Mode && (selector < 0 || selector >= kFxModes))
        return refuse(a, QStringLiteral("no effect mode entry %1").arg(selector));
    const quint8 *row = rowBytes(a, a.p[2], a.p[3]);
    if (!row)
        return false;
    if (sub == EffectSub::UserMode)
        appendField(out, row, FIELD(fxPreset));
    else
        appendField(out, row, Field{offsetof(ChannelData, FxParam) + offsetof(FxParamData, Mode), 1}, selector);
    return true;
}

// The value of a send by destination type, plus the destination index where
// each destination has its own byte.
struct SendValue {
    quint8 dstType;
    Field field;
    bool byDstIndex;
};

constexpr SendValue kSendValues[] = {
    {AUX, ENTRY(auxSend), true},
    {MAIN, Field{offsetof(ChannelData, toMainLeft), 2}, false}, // to main left, right
    {FX, ENTRY(fxSend), true},
    {OTG, FIELD(otgSend), false},
};
static_assert(offsetof(ChannelData, toMainRight) == offsetof(ChannelData, toMainLeft) + 1,
              "the main routing goes out as one two-byte field");

// 21 type index dstType dstIndex, value: DCA membership when the channel is
// a DCA group, else the send of the channel to the destination.
bool sendLevel(const Args &a, QByteArray &out)
{
    for (int p : a.p)
        append(out, p);
    const int dstType = low(a.p[2]);
    const int dstNumber = channelNumber(a.p[2], a.p[3]);
    if (isDca(a.p[0])) {
        const DcaData *dca = dcaRecord(a, a.p[1]);
        if (!dca)
            return false;
        if (dstNumber < 0 || dstNumber >= AllData::ChannelRows)
            return refuse(a, QStringLiteral("no DCA member at type %1 index %2").arg(dstType).arg(low(a.p[3])));
        append(out, dca->member[dstNumber]);
        return true;
    }
    const SendValue *value = nullptr;
    for (const SendValue &v : kSendValues) {
        if (v.dstType == dstType)
            value = &v;
    }
    if (!value)
        return true;
    const quint8 *row = rowBytes(a, a.p[0], a.p[1]);
    if (!row)
        return false;
    if (value->byDstIndex && dstNumber < 0)
        return refuse(a, QStringLiteral("no send destination at type %1 index %2").arg(dstType).arg(low(a.p[3])));
    appendField(out, row, value->field, value->byDstIndex ? low(a.p[3]) : 0);
    return true;
}

// 22 type index dstType dstIndex [pre/post switch of an aux send].
bool sendMode(const Args &a, QByteArray &out)
{
    for (int p : a.p)
        append(out, p);
    if (low(a.p[2]) != AUX)
        return true;
    const quint8 *row = rowBytes(a, a.p[0], a.p[1]);
    if (!row)
        return false;
    if (channelNumber(a.p[2], a.p[3]) < 0)
        return refuse(a, QStringLiteral("no aux output %1").arg(low(a.p[3])));
    appendField(out, row, ENTRY(auxSendMode), low(a.p[3]));
    return true;
}

// Appends the four parts of a dotted IPv4 text; false unless it has
// exactly four decimal parts 0-255.
bool appendAddress(QByteArray &out)
{
    if (AllData::IpParts.size() != 4)
        return false;
    QByteArray bytes;
    for (const QString &part : qAsConst(AllData::IpParts)) {
        if (part.isEmpty())
            return false;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || value > 255)
            return false;
        append(bytes, int(value));
    }
    out += bytes;
    return true;
}

bool network(const Args &a, QByteArray &out)
{
    for (const QString *text : {&AllData::IpAddress, &AllData::SubnetMask, &AllData::Gateway}) {
        AllData::splitAddress(*text);
        if (!appendAddress(out))
            return refuse(a, QStringLiteral("not an IPv4 address: \"%1\"").arg(*text));
    }
    return true;
}

bool copy(const Args &a, QByteArray &out)
{
    append(out, a.p[0]);
    append(out, AllData::CopyList.size() + 1);
    append(out, a.p[1]);
    for (int target : qAsConst(AllData::CopyList))
        append(out, target);
    return true;
}

bool maxVolume(const Args &a, QByteArray &out)
{
    const int number = channelNumber(a.p[0], a.p[1]);
    if (number < 0)
        return refuse(a, QStringLiteral("no channel at type %1 index %2").arg(low(a.p[0])).arg(low(a.p[1])));
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, AllData::MaxVolume[number]);
    return true;
}

bool linkTable(const Args &, QByteArray &out)
{
    for (int partner : AllData::LinkPartner)
        append(out, partner);
    return true;
}

// The main output's balance, whatever the address.
bool balance(const Args &a, QByteArray &out)
{
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, AllData::AllChData[ChannelTraits::of(MAIN)->base].balance);
    return true;
}

bool charge(const Args &, QByteArray &out)
{
    append(out, AllData::ChargeState);
    return true;
}

// The first count parameters that are present.
template <int Count>
bool presentParams(const Args &a, QByteArray &out)
{
    for (int i = 0; i < Count; ++i) {
        if (a.p[i] != kAbsent)
            append(out, a.p[i]);
    }
    return true;
}

// The first count parameters, absent ones as FF.
template <int Count>
bool fixedParams(const Args &a, QByteArray &out)
{
    for (int i = 0; i < Count; ++i)
        append(out, a.p[i]);
    return true;
}

template <std::size_t Offset>
bool field(const Args &a, QByteArray &out)
{
    return channelField(a, out, Field{Offset, 1});
}

bool mute(const Args &a, QByteArray &out)
{
    return channelOrDcaField(a, out, FIELD(mute), &DcaData::mute);
}

bool level(const Args &a, QByteArray &out)
{
    return channelOrDcaField(a, out, FIELD(level), &DcaData::level);
}

constexpr Row::SubKey kNoSubKey{-1, 0};

constexpr Row kCommands[] = {
    {CmdNotice, 0xF0, Row::Listed, "notice", presentParams<1>, 3, {kNoSubKey, kNoSubKey}},
    {CmdUpdate, 0xF1, Row::Listed, "update", nullptr, 3, {kNoSubKey, kNoSubKey}},
    {CmdModel, 0xF7, Row::Listed, "model", nullptr, 3, {kNoSubKey, kNoSubKey}},
    {CmdQuery, 0xFF, Row::Listed, "query", presentParams<4>, 3, {kNoSubKey, kNoSubKey}},
    // Block kind, channel type and index; the whole state is one parameter.
    {CmdBlock, 0xF2, Row::Listed, "block", block, 4, {{BlockKind::Dump, 2}, kNoSubKey}},
    {CmdUserMode, 0xF3, Row::Listed, "user mode", fixedParams<2>, 3, {kNoSubKey, kNoSubKey}},
    {CmdTransfer, 0xF5, Row::Listed, "transfer", fixedParams<1>, 3, {kNoSubKey, kNoSubKey}},
    {CmdBass, 0x30, Row::Listed, "dynamic bass", subFieldForm<kBassFields>, 4, {kNoSubKey, kNoSubKey}},
    {CmdCharge, 0xD0, Row::Listed, "charging", charge, 1, {kNoSubKey, kNoSubKey}},
    {CmdNetwork, 0xD1, Row::Unlisted, "network", network, 1, {kNoSubKey, kNoSubKey}},
    {CmdMute, 0x02, Row::Listed, "mute", mute, 3, {kNoSubKey, kNoSubKey}},
    {CmdCode03, 0x03, Row::Listed, "03", nullptr, 3, {kNoSubKey, kNoSubKey}},
    {CmdGain, 0x09, Row::Listed, "gain", field<offsetof(ChannelData, gain)>, 3, {kNoSubKey, kNoSubKey}},
    // Source type and index, destination type and index.
    {CmdSendMode, 0x22, Row::Listed, "pre/post", sendMode, 5, {kNoSubKey, kNoSubKey}},
    {CmdSendLevel, 0x21, Row::Listed, "send", sendLevel, 5, {kNoSubKey, kNoSubKey}},
    // Band sub-commands name the band, type and index; the others type and index.
    {CmdEq, 0x04, Row::Listed, "EQ", eq, 4, {{EqSub::BandType, 5}, {EqSub::Band, 5}}},
    {CmdReset, 0xF4, Row::Listed, "reset/DCA", presentParams<3>, 3, {{ResetSub::DeleteDca, 4}, kNoSubKey}},
    {CmdGate, 0x06, Row::Listed, "gate", subFieldForm<kGateFields>, 4, {kNoSubKey, kNoSubKey}},
    {CmdComp, 0x05, Row::Listed, "compressor", subFieldForm<kCompFields>, 4, {kNoSubKey, kNoSubKey}},
    {CmdPhase, 0x08, Row::Listed, "phase", field<offsetof(ChannelData, phase)>, 3, {kNoSubKey, kNoSubKey}},
    {CmdPan, 0x20, Row::Listed, "pan", field<offsetof(ChannelData, pan)>, 3, {kNoSubKey, kNoSubKey}},
    {CmdPhantom, 0x0B, Row::Unlisted, "48V", field<offsetof(ChannelData, phantom)>, 3, {kNoSubKey, kNoSubKey}},
    {CmdFeedback, 0x0A, Row::Listed, "MF", field<offsetof(ChannelData, feedback)>, 3, {kNoSubKey, kNoSubKey}},
    {CmdLevel, 0x01, Row::Listed, "fader", level, 3, {kNoSubKey, kNoSubKey}},
    {CmdBalance, 0x20, Row::Unlisted, "balance", balance, 3, {kNoSubKey, kNoSubKey}},
    {CmdDelay, 0x07, Row::Listed, "delay", subFieldForm<kDelayFields>, 4, {kNoSubKey, kNoSubKey}},
    // Group, type and index; presets and mode entries also name their selector.
    {CmdEffect, 0xBF, Row::Listed, "effect", effect, 4, {{EffectSub::UserMode, 5}, {EffectSub::Mode, 5}}},
    {CmdLinkTable, 0xF9, Row::Listed, "link table", linkTable, 1, {kNoSubKey, kNoSubKey}},
    {CmdCopy, 0xF6, Row::Listed, "copy", copy, Row::NeverMerged, {kNoSubKey, kNoSubKey}},
    {CmdMaxVolume, 0xD2, Row::Unlisted, "maximum volume", maxVolume, 3, {kNoSubKey, kNoSubKey}},
    {CmdNetworkReply, 0xD1, Row::ReplyOnly, "network settings", nullptr, 3, {kNoSubKey, kNoSubKey}},
};

#undef FIELD
#undef ENTRY
#undef FX_GROUP
#undef FREQ

constexpr std::array<quint8, AllData::CommandCount> listedCodes()
{
    std::array<quint8, AllData::CommandCount> codes{};
    for (const Row &row : kCommands) {
        if (row.listing == Row::Listed)
            codes[static_cast<std::size_t>(row.index)] = row.code;
    }
    return codes;
}

} // namespace

const std::array<quint8, AllData::CommandCount> AllData::CommandCodes = listedCodes();

const CommandRow *CommandSet::byIndex(CommandIndex index)
{
    for (const Row &row : kCommands) {
        if (row.index == index)
            return &row;
    }
    return nullptr;
}

const CommandRow *CommandSet::request(quint8 code)
{
    for (const Row &row : kCommands) {
        if (row.code == code && row.build)
            return &row;
    }
    return nullptr;
}

const CommandRow *CommandSet::reply(quint8 code)
{
    for (const Row &row : kCommands) {
        if (row.code == code && row.listing != Row::Unlisted)
            return &row;
    }
    return nullptr;
}

quint8 CommandSet::code(CommandIndex index)
{
    const Row *row = byIndex(index);
    return row ? row->code : 0;
}

int CommandSet::keyLength(quint8 code, int second)
{
    const Row *row = request(code);
    if (!row)
        return 3;
    for (const Row::SubKey &subKey : row->subKeys) {
        if (subKey.sub >= 0 && subKey.sub == second)
            return subKey.length;
    }
    return row->keyLength;
}

const char *CommandSet::name(quint8 code)
{
    const Row *row = request(code);
    return row ? row->name : "?";
}

quint8 AllData::commandCode(CommandIndex index)
{
    if (index < 0 || index >= CommandCount)
        return 0;
    return CommandCodes[static_cast<std::size_t>(index)];
}

CommandIndex AllData::commandIndex(int code)
{
    const Row *row = CommandSet::reply(low(code));
    return row ? row->index : CmdUnknown;
}

QByteArray AllData::buildPayload(CommandIndex index, int p1, int p2, int p3, int p4)
{
    const Row *row = CommandSet::byIndex(index);
    if (!row || !row->build) {
        qCDebug(lcCommands) << "command" << int(index) << "has no payload";
        return {};
    }
    QByteArray payload(1, static_cast<char>(row->code));
    if (!row->build(Args{index, {p1, p2, p3, p4}}, payload))
        return {};
    return payload;
}

void AllData::splitAddress(const QString &text)
{
    IpParts.clear();
    if (!text.isEmpty())
        IpParts = text.split(QLatin1Char('.'));
}
