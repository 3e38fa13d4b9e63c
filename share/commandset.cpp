#include "share/commandset.h"

#include "share/channeltraits.h"
#include "share/logging.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>

// Every payload form is written once, as a walk over its parts. Walked by
// Build, it appends the bytes of a request, reading the values from a set of
// tables at the moment of building; walked by Apply, it reads a request's
// bytes back into a set of tables, as the mixer does. A frequency goes out
// as the low 16 bits of its stored value, which are its first two bytes (the
// records are kept in wire byte order).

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

// Channel number of a channel address as the payload carries it; -1 when the
// address names no channel (unknown type or an index beyond the type).
int channelNumber(int type, int index)
{
    const ChannelTraits *traits = ChannelTraits::of(low(type));
    if (!traits || !traits->hasIndex(low(index)))
        return -1;
    return getChannelNumber(low(type), low(index));
}

bool isDca(int type)
{
    return low(type) == DCA;
}

// A refused payload: false for a form's walk, null for a look-up.
struct Refusal {
    operator bool() const { return false; }
    template <class T>
    operator T *() const
    {
        return nullptr;
    }
};

// A sub-command read from a payload or taken from the parameters.
enum class Selector { None, Known, Bad };

// What both directions share: the tables and the look-ups of an address.
class Walk
{
public:
    explicit Walk(const Tables &tables)
        : m_tables(tables)
    {
    }

    const Tables &tables() const { return m_tables; }

    quint8 *row(int type, int index)
    {
        const int number = channelNumber(type, index);
        if (number < 0 || number >= AllData::ChannelRows)
            return refuse(QStringLiteral("no channel row at type %1 index %2").arg(low(type)).arg(low(index)));
        return reinterpret_cast<quint8 *>(&m_tables.rows[number]);
    }

    DcaData *dca(int group)
    {
        if (group < 0 || group >= AllData::DcaGroups)
            return refuse(QStringLiteral("no DCA group %1").arg(group));
        return &m_tables.dca[group];
    }

    Refusal refuse(const QString &problem)
    {
        qCDebug(lcCommands).noquote() << "payload refused:" << problem;
        return {};
    }

private:
    const Tables &m_tables;
};

// Appends a request's bytes: the parameters as given, the values from the
// tables.
class Build : public Walk
{
public:
    static constexpr bool Applies = false;

    Build(const Tables &tables, const Args &args, QByteArray &out)
        : Walk(tables)
        , m_args(args)
        , m_out(out)
    {
    }

    // Parameter i, appended as its low byte (absent ones as FF).
    int param(int i)
    {
        append(m_out, m_args.p[i]);
        return m_args.p[i];
    }
    // Parameter i if present; nothing when absent.
    bool optionalParam(int i, int *value)
    {
        if (m_args.p[i] == kAbsent)
            return false;
        *value = param(i);
        return true;
    }
    // Parameter i as given, not appended.
    int arg(int i) const { return m_args.p[i]; }
    // A sub-command in parameter i: appended when known; an unknown one
    // makes the payload the code byte alone.
    template <class Known>
    Selector selector(int i, Known known, int *value)
    {
        if (!known(low(m_args.p[i])))
            return Selector::None;
        *value = low(param(i));
        return Selector::Known;
    }
    void field(quint8 *row, const Field &field, std::size_t entry = 0)
    {
        const std::size_t offset = field.offset + entry * field.size;
        m_out.append(reinterpret_cast<const char *>(row + offset), int(field.size));
        if (m_args.carried)
            m_args.carried->append({offset, field.size});
    }
    // A stored byte.
    void byte(quint8 &value) { append(m_out, value); }
    // A stored number, as its low byte.
    void number(int &value) { append(m_out, value); }
    // A byte that the form itself knows (a count, a copy target), appended
    // as its low byte.
    int value(int built)
    {
        append(m_out, built);
        return built;
    }
    // count bytes of a block built elsewhere.
    void block(QByteArray &bytes, int count)
    {
        Q_UNUSED(count)
        m_out += bytes;
    }

private:
    const Args &m_args;
    QByteArray &m_out;
};

// Reads a request's bytes into the tables; with write false it only checks
// that the payload is whole. A payload is taken only when its walk succeeds
// and uses every byte.
class Apply : public Walk
{
public:
    static constexpr bool Applies = true;

    Apply(const Tables &tables, const QByteArray &payload, bool write)
        : Walk(tables)
        , m_in(payload)
        , m_write(write)
    {
    }

    bool writes() const { return m_write; }
    bool complete() const { return !m_short && m_pos == m_in.size(); }

    int param(int)
    {
        if (m_pos >= m_in.size()) {
            m_short = true;
            return kAbsent;
        }
        return quint8(m_in.at(m_pos++));
    }
    bool optionalParam(int i, int *value)
    {
        if (m_pos >= m_in.size())
            return false;
        *value = param(i);
        return true;
    }
    // A sub-command: none when the payload ends before it, refused when
    // unknown.
    template <class Known>
    Selector selector(int i, Known known, int *value)
    {
        if (!optionalParam(i, value))
            return Selector::None;
        if (known(*value))
            return Selector::Known;
        refuse(QStringLiteral("no sub-command %1").arg(*value));
        return Selector::Bad;
    }
    void field(quint8 *row, const Field &field, std::size_t entry = 0)
    {
        const int size = int(field.size);
        if (!take(size))
            return;
        if (m_write)
            std::memcpy(row + field.offset + entry * field.size, m_in.constData() + m_pos - size, field.size);
    }
    void byte(quint8 &value)
    {
        const int read = param(0);
        if (m_write && read != kAbsent)
            value = quint8(read);
    }
    void number(int &value)
    {
        const int read = param(0);
        if (m_write && read != kAbsent)
            value = read;
    }
    // The byte that the payload holds there, in either pass.
    int value(int) { return param(0); }
    void block(QByteArray &bytes, int count)
    {
        if (take(count))
            bytes = m_in.mid(m_pos - count, count);
    }

private:
    bool take(int count)
    {
        if (m_in.size() - m_pos < count) {
            m_short = true;
            m_pos = m_in.size();
            return false;
        }
        m_pos += count;
        return true;
    }

    const QByteArray &m_in;
    bool m_write;
    int m_pos = 1; // behind the code byte
    bool m_short = false;
};

// A field chosen by a sub-command.
struct SubField {
    int sub;
    Field field;
};

constexpr SubField kBassFields[] = {
    {DynamicsSub::Switch, FIELD(bassOn)}, {BassSub::Threshold, FIELD(bassThreshold)}, {BassSub::Rate, FIELD(bassRate)},
};
constexpr SubField kGateFields[] = {
    {DynamicsSub::Switch, FIELD(gateOn)}, {GateSub::Threshold, FIELD(gateThreshold)},
    {GateSub::Attack, FIELD(gateAttack)}, {GateSub::Hold, FIELD(gateHold)}, {GateSub::Release, FIELD(gateRelease)},
};
constexpr SubField kCompFields[] = {
    {DynamicsSub::Switch, FIELD(compOn)}, {CompSub::Threshold, FIELD(compThreshold)},
    {CompSub::Ratio, FIELD(compRatio)}, {CompSub::Attack, FIELD(compAttack)}, {CompSub::Release, FIELD(compRelease)},
    {CompSub::Gain, FIELD(compGain)}, {CompSub::Knee, FIELD(compKnee)},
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

// p2, p3 (type, index) behind the sub-command, then the sub-command's field.
template <class Io, size_t N>
bool subField(Io &io, const SubField (&fields)[N], int sub)
{
    const int type = io.param(1);
    const int index = io.param(2);
    const SubField *f = findSub(fields, low(sub));
    if (!f)
        return true;
    quint8 *row = io.row(type, index);
    if (!row)
        return false;
    io.field(row, f->field);
    return true;
}

// code, p1 (sub-command), p2, p3 (type, index), then the sub-command's field;
// a sub-command without a field carries nothing more.
template <const auto &Fields>
struct SubFieldForm {
    template <class Io>
    static bool walk(Io &io)
    {
        return subField(io, Fields, io.param(0));
    }
};

// code, p1, p2 (type, index), then a byte of the row.
template <std::size_t Offset>
struct FieldForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const int index = io.param(1);
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        io.field(row, Field{Offset, 1});
        return true;
    }
};

// code, p1, p2, then a field of DCA group p2 when p1 is DCA, else of the row.
template <std::size_t Offset, quint8 DcaData::*DcaField>
struct ChannelOrDcaForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const int index = io.param(1);
        if (isDca(type)) {
            DcaData *dca = io.dca(index);
            if (!dca)
                return false;
            io.byte(dca->*DcaField);
            return true;
        }
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        io.field(row, Field{Offset, 1});
        return true;
    }
};

using MuteForm = ChannelOrDcaForm<offsetof(ChannelData, mute), &DcaData::mute>;
using LevelForm = ChannelOrDcaForm<offsetof(ChannelData, level), &DcaData::level>;

// Gain (its two stored bytes), Q and frequency of one band.
template <class Io>
void walkBand(Io &io, quint8 *row, int band)
{
    io.field(row, ENTRY(bandGain), band);
    io.field(row, ENTRY(bandQ), band);
    io.field(row, Field{offsetof(ChannelData, bandFreq) + sizeof(ChannelData::bandFreq[0]) * band, 2});
}

bool validBand(Walk &io, int band)
{
    if (band >= 0 && band < ChannelTraits::MaxEqBands)
        return true;
    return io.refuse(QStringLiteral("no EQ band %1").arg(band));
}

// F2 04 type index [count, filters, bands]: the whole EQ of one channel.
template <class Io>
bool eqBlock(Io &io)
{
    const int type = io.param(1);
    const int index = io.param(2);
    const ChannelTraits *traits = ChannelTraits::of(low(type));
    const int bands = traits ? traits->eqBlockBands : 0;
    if (bands == 0)
        return true;
    quint8 *row = io.row(type, index);
    if (!row)
        return false;
    const int count = io.value(bands);
    if (count != bands)
        return io.refuse(QStringLiteral("EQ block of %1 bands for a channel of %2").arg(count).arg(bands));
    for (const SubField &f : kFilterFields)
        io.field(row, f.field);
    for (int b = 0; b < bands; ++b) {
        io.field(row, ENTRY(bandType), b);
        walkBand(io, row, b);
    }
    return true;
}

// F2 00 and the whole state.
template <class Io>
bool dump(Io &io)
{
    QByteArray bytes;
    if constexpr (!Io::Applies)
        bytes = AllData::buildDump(io.tables());
    io.block(bytes, AllData::DumpSize);
    if constexpr (Io::Applies) {
        if (io.writes() && !AllData::parseDump(bytes, io.tables()))
            return false;
    }
    return true;
}

// F2 FB type index and the channel's blob.
template <class Io>
bool channelRecord(Io &io)
{
    const int type = io.param(1);
    const int index = io.param(2);
    QByteArray blob;
    if constexpr (!Io::Applies)
        blob = AllData::buildChannelBlob(index, io.tables());
    else if (!io.row(type, index))
        return false;
    if constexpr (!Io::Applies) {
        if (blob.isEmpty())
            return false;
    }
    io.block(blob, AllData::ChannelBlobSize);
    if constexpr (Io::Applies) {
        if (io.writes())
            AllData::parseChannelBlob(blob, reinterpret_cast<ChannelData *>(io.row(type, index)));
    }
    return true;
}

// F2 and a block by p1: the builder's parameter names the block, the payload
// the block kind.
struct BlockForm {
    template <class Io>
    static bool walk(Io &io)
    {
        if constexpr (Io::Applies) {
            int kind = 0;
            if (!io.optionalParam(0, &kind))
                return true;
            switch (kind) {
            case BlockKind::Dump:
                return dump(io);
            case BlockKind::Eq:
                return eqBlock(io);
            case BlockKind::Channel:
                return channelRecord(io);
            default:
                return io.refuse(QStringLiteral("no block kind %1").arg(kind));
            }
        } else {
            int kind = 0;
            switch (io.arg(0)) {
            case BlockSub::Dump:
                kind = BlockKind::Dump;
                io.number(kind);
                return dump(io);
            case BlockSub::Eq:
                kind = BlockKind::Eq;
                io.number(kind);
                return eqBlock(io);
            case BlockSub::ChannelRecord:
                kind = BlockKind::Channel;
                io.number(kind);
                return channelRecord(io);
            default:
                return true;
            }
        }
    }
};

// 04 sub ...: the EQ switch, the cut filters and single bands.
struct EqForm {
    static bool known(int sub)
    {
        return sub == EqSub::BandType || sub == EqSub::Band || findSub(kFilterFields, sub);
    }

    template <class Io>
    static bool walk(Io &io)
    {
        int sub = 0;
        const Selector selected = io.selector(0, known, &sub);
        if (selected != Selector::Known)
            return selected == Selector::None;
        if (sub != EqSub::BandType && sub != EqSub::Band)
            return subField(io, kFilterFields, sub);
        const int band = io.param(1);
        const int type = io.param(2);
        const int index = io.param(3);
        if (!validBand(io, band))
            return false;
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        if (sub == EqSub::BandType)
            io.field(row, ENTRY(bandType), band);
        else
            walkBand(io, row, band);
        return true;
    }
};

constexpr int kFxModes = sizeof(FxParamData::Mode);

// BF sub ...: effect presets, modes and parameter groups.
struct EffectForm {
    static bool known(int sub)
    {
        return sub == EffectSub::UserMode || sub == EffectSub::Mode || findSub(kEffectGroups, sub);
    }

    template <class Io>
    static bool walk(Io &io)
    {
        int sub = 0;
        const Selector selected = io.selector(0, known, &sub);
        if (selected != Selector::Known)
            return selected == Selector::None;
        if (sub != EffectSub::UserMode && sub != EffectSub::Mode)
            return subField(io, kEffectGroups, sub);
        const int selector = io.param(1);
        const int type = io.param(2);
        const int index = io.param(3);
        if (sub == EffectSub::UserMode && selector == EffectUserSelector::Save) {
            io.number(*io.tables().effectSaveMode);
            return true;
        }
        if (sub == EffectSub::UserMode && selector != EffectUserSelector::Load)
            return true;
        if (sub == EffectSub::Mode && (selector < 0 || selector >= kFxModes))
            return io.refuse(QStringLiteral("no effect mode entry %1").arg(selector));
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        if (sub == EffectSub::UserMode)
            io.field(row, FIELD(fxPreset));
        else
            io.field(row, Field{offsetof(ChannelData, FxParam) + offsetof(FxParamData, Mode), 1}, selector);
        return true;
    }
};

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
struct SendLevelForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const int index = io.param(1);
        const int dstType = io.param(2);
        const int dstIndex = io.param(3);
        const int dstNumber = channelNumber(dstType, dstIndex);
        if (isDca(type)) {
            DcaData *dca = io.dca(index);
            if (!dca)
                return false;
            if (dstNumber < 0 || dstNumber >= AllData::ChannelRows)
                return io.refuse(QStringLiteral("no DCA member at type %1 index %2").arg(low(dstType)).arg(low(dstIndex)));
            io.byte(dca->member[dstNumber]);
            return true;
        }
        const SendValue *value = nullptr;
        for (const SendValue &v : kSendValues) {
            if (v.dstType == low(dstType))
                value = &v;
        }
        if (!value)
            return true;
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        if (value->byDstIndex && dstNumber < 0)
            return io.refuse(QStringLiteral("no send destination at type %1 index %2").arg(low(dstType)).arg(low(dstIndex)));
        io.field(row, value->field, value->byDstIndex ? low(dstIndex) : 0);
        return true;
    }
};

// 22 type index dstType dstIndex [pre/post switch of an aux send].
struct SendModeForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const int index = io.param(1);
        const int dstType = io.param(2);
        const int dstIndex = io.param(3);
        if (low(dstType) != AUX)
            return true;
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        if (channelNumber(dstType, dstIndex) < 0)
            return io.refuse(QStringLiteral("no aux output %1").arg(low(dstIndex)));
        io.field(row, ENTRY(auxSendMode), low(dstIndex));
        return true;
    }
};

// The four decimal parts of a dotted IPv4 text; false unless it has exactly
// four parts 0-255.
bool addressBytes(const QString &text, int (&bytes)[4])
{
    AllData::splitAddress(text);
    if (AllData::IpParts.size() != 4)
        return false;
    for (int n = 0; n < 4; ++n) {
        const QString &part = AllData::IpParts.at(n);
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
        bytes[n] = int(value);
    }
    return true;
}

// D1 and the mixer's address, mask and gateway, four bytes each.
struct NetworkForm {
    template <class Io>
    static bool walk(Io &io)
    {
        for (QString *text : {io.tables().ipAddress, io.tables().subnetMask, io.tables().gateway}) {
            int bytes[4] = {};
            if (!Io::Applies && !addressBytes(*text, bytes))
                return io.refuse(QStringLiteral("not an IPv4 address: \"%1\"").arg(*text));
            for (int &b : bytes)
                io.number(b);
            if constexpr (Io::Applies) {
                if (io.writes())
                    *text = QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
            }
        }
        return true;
    }
};

// F6 type count index targets: the channel copy. The mixer copies the
// source's record onto each target (aux outputs name their targets by aux
// index).
struct CopyForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const QList<int> &list = *io.tables().copyList;
        const int count = io.value(list.size() + 1);
        const int index = io.param(1);
        QList<int> targets;
        for (int n = 0; n < count - 1; ++n)
            targets.append(io.value(Io::Applies ? 0 : list.at(n)));
        if constexpr (Io::Applies)
            return copyOnMixer(io, type, index, targets);
        return true;
    }

    static bool copyOnMixer(Apply &io, int type, int index, const QList<int> &targets)
    {
        if (!io.complete())
            return true;
        quint8 *source = io.row(type, index);
        if (!source)
            return false;
        const int sourceNumber = channelNumber(type, index);
        const ChannelTraits *aux = ChannelTraits::of(AUX);
        for (int target : targets) {
            const int number = sourceNumber >= aux->base ? aux->base + target : target;
            const ChannelTraits *traits = ChannelTraits::ofNumber(number);
            if (!traits || traits->type != low(type) || number == sourceNumber)
                return io.refuse(QStringLiteral("no copy target %1 for type %2").arg(target).arg(low(type)));
            if (io.writes())
                AllData::copyRecord(*reinterpret_cast<const ChannelData *>(source), &io.tables().rows[number]);
        }
        return true;
    }
};

// D2 type index and the channel's maximum volume.
struct MaxVolumeForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const int index = io.param(1);
        const int number = channelNumber(type, index);
        if (number < 0)
            return io.refuse(QStringLiteral("no channel at type %1 index %2").arg(low(type)).arg(low(index)));
        io.number(io.tables().maxVolume[number]);
        return true;
    }
};

// F9 and the 16 link entries.
struct LinkTableForm {
    template <class Io>
    static bool walk(Io &io)
    {
        for (int n = 0; n < 16; ++n)
            io.number(io.tables().linkPartner[n]);
        return true;
    }
};

// 20 type index and the channel's pan. The main output has no pan: the
// mixer takes 20 addressed to it as its balance (the request of CmdBalance).
struct PanForm {
    template <class Io>
    static bool walk(Io &io)
    {
        const int type = io.param(0);
        const int index = io.param(1);
        quint8 *row = io.row(type, index);
        if (!row)
            return false;
        io.field(row, Io::Applies && low(type) == MAIN ? FIELD(balance) : FIELD(pan));
        return true;
    }
};

// 20 type index and the main output's balance, whatever the address.
struct BalanceForm {
    template <class Io>
    static bool walk(Io &io)
    {
        io.param(0);
        io.param(1);
        io.byte(io.tables().rows[ChannelTraits::of(MAIN)->base].balance);
        return true;
    }
};

struct ChargeForm {
    template <class Io>
    static bool walk(Io &io)
    {
        io.number(*io.tables().chargeState);
        return true;
    }
};

// The first Count parameters that are present; nothing changes in the tables.
template <int Count>
struct PresentParams {
    template <class Io>
    static bool walk(Io &io)
    {
        int value = 0;
        for (int i = 0; i < Count; ++i)
            io.optionalParam(i, &value);
        return true;
    }
};

// The first Count parameters, absent ones as FF; nothing changes in the tables.
template <int Count>
struct FixedParams {
    template <class Io>
    static bool walk(Io &io)
    {
        for (int i = 0; i < Count; ++i)
            io.param(i);
        return true;
    }
};

// F4: the factory reset and the delete of a DCA group.
struct ResetForm {
    template <class Io>
    static bool walk(Io &io)
    {
        int selector = 0;
        if (!io.optionalParam(0, &selector))
            return true;
        int type = 0;
        int index = 0;
        const bool typed = io.optionalParam(1, &type);
        const bool addressed = io.optionalParam(2, &index) && typed;
        if constexpr (Io::Applies) {
            if (low(selector) == ResetSub::Factory && !addressed) {
                if (io.writes())
                    AllData::setStartValues(io.tables());
            } else if (low(selector) == ResetSub::DeleteDca && addressed && isDca(type)) {
                DcaData *group = io.dca(index);
                if (!group)
                    return false;
                if (io.writes())
                    AllData::deleteDcaMembers(group);
            } else {
                return io.refuse(QStringLiteral("no reset %1").arg(selector));
            }
        }
        return true;
    }
};

} // namespace

// The two directions of one form.
template <class Form>
bool buildWith(const Tables &tables, const PayloadArgs &args, QByteArray &payload)
{
    Build io(tables, args, payload);
    return Form::walk(io);
}

template <class Form>
bool applyWith(const Tables &tables, const QByteArray &payload)
{
    Apply check(tables, payload, false);
    if (!Form::walk(check) || !check.complete())
        return false;
    Apply write(tables, payload, true);
    return Form::walk(write);
}

namespace {

using Key = CommandKey;
constexpr int kAnySelector = CommandSubKey::AnySelector;
constexpr quint8 kBlockCode = 0xF2;

#define FORM(Form) buildWith<Form>, applyWith<Form>
#define BYTE_FIELD(member) FORM(FieldForm<offsetof(ChannelData, member)>)

constexpr Row kCommands[] = {
    {CmdNotice, 0xF0, Row::Listed, "notice", FORM(PresentParams<1>)},
    {CmdUpdate, 0xF1, Row::Listed, "update"},
    {CmdModel, 0xF7, Row::Listed, "model"},
    // A query (the dump FF F2 00, the network settings FF F2 D1, the
    // charging state FF D0 ...) is answered with the state as it stands then.
    {CmdQuery, 0xFF, Row::Listed, "query", FORM(PresentParams<4>), {Key::DefaultLength, Key::ToEnd}},
    // Block kind, channel type and index; the whole state is one parameter.
    // Each block sets the records it holds.
    {CmdBlock, kBlockCode, Row::Listed, "block", FORM(BlockForm), {4, Key::Block},
     {{BlockKind::Dump, kAnySelector, {2, Key::Block}}}},
    // Saves and loads the mode: the mixer's state as it stands then.
    {CmdUserMode, 0xF3, Row::Listed, "user mode", FORM(FixedParams<2>), {Key::DefaultLength, Key::Block}},
    {CmdTransfer, 0xF5, Row::Listed, "transfer", FORM(FixedParams<1>)},
    {CmdBass, 0x30, Row::Listed, "dynamic bass", FORM(SubFieldForm<kBassFields>), {4}},
    {CmdCharge, 0xD0, Row::Listed, "charging", FORM(ChargeForm), {1}},
    {CmdNetwork, 0xD1, Row::Unlisted, "network", FORM(NetworkForm), {1}},
    {CmdMute, 0x02, Row::Listed, "mute", FORM(MuteForm)},
    {CmdCode03, 0x03, Row::Listed, "03"},
    {CmdGain, 0x09, Row::Listed, "gain", BYTE_FIELD(gain)},
    // Source type and index, destination type and index.
    {CmdSendMode, 0x22, Row::Listed, "pre/post", FORM(SendModeForm), {5}},
    {CmdSendLevel, 0x21, Row::Listed, "send", FORM(SendLevelForm), {5}},
    // Band sub-commands name the band, type and index; the others type and index.
    {CmdEq, 0x04, Row::Listed, "EQ", FORM(EqForm), {4},
     {{EqSub::BandType, kAnySelector, {5}}, {EqSub::Band, kAnySelector, {5}}}},
    // The factory reset puts the whole state back; a delete names its group
    // and clears all its members.
    {CmdReset, 0xF4, Row::Listed, "reset/DCA", FORM(ResetForm), {},
     {{ResetSub::Factory, kAnySelector, {Key::DefaultLength, Key::Block}},
      {ResetSub::DeleteDca, kAnySelector, {4, Key::Block}}}},
    {CmdGate, 0x06, Row::Listed, "gate", FORM(SubFieldForm<kGateFields>), {4}},
    {CmdComp, 0x05, Row::Listed, "compressor", FORM(SubFieldForm<kCompFields>), {4}},
    {CmdPhase, 0x08, Row::Listed, "phase", BYTE_FIELD(phase)},
    {CmdPan, 0x20, Row::Listed, "pan", FORM(PanForm)},
    {CmdPhantom, 0x0B, Row::Unlisted, "48V", BYTE_FIELD(phantom)},
    {CmdFeedback, 0x0A, Row::Listed, "MF", BYTE_FIELD(feedback)},
    {CmdLevel, 0x01, Row::Listed, "fader", FORM(LevelForm)},
    // Its requests share the code of CmdPan, whose form applies them.
    {CmdBalance, 0x20, Row::Unlisted, "balance", buildWith<BalanceForm>},
    {CmdDelay, 0x07, Row::Listed, "delay", FORM(SubFieldForm<kDelayFields>), {4}},
    // Group, type and index; presets and mode entries also name their
    // selector, and a save names its user slot. A save or a load of a
    // return's settings takes them as they stand then.
    {CmdEffect, 0xBF, Row::Listed, "effect", FORM(EffectForm), {4},
     {{EffectSub::UserMode, EffectUserSelector::Save, {6, Key::Block}},
      {EffectSub::UserMode, kAnySelector, {5, Key::Block}},
      {EffectSub::Mode, kAnySelector, {5}}}},
    {CmdLinkTable, 0xF9, Row::Listed, "link table", FORM(LinkTableForm), {1}},
    // Sets the whole record of its destinations.
    {CmdCopy, 0xF6, Row::Listed, "copy", FORM(CopyForm), {Key::NeverMerged, Key::Block}},
    {CmdMaxVolume, 0xD2, Row::Unlisted, "maximum volume", FORM(MaxVolumeForm)},
    {CmdNetworkReply, 0xD1, Row::ReplyOnly, "network settings"},
};

#undef FORM
#undef BYTE_FIELD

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

CommandKey CommandSet::key(quint8 code, int second, int third)
{
    const Row *row = request(code);
    if (!row)
        return CommandKey{};
    for (const CommandSubKey &subKey : row->subKeys) {
        if (subKey.sub >= 0 && subKey.sub == second && (subKey.selector == kAnySelector || subKey.selector == third))
            return subKey.key;
    }
    return row->key;
}

CommandKey CommandSet::key(const QByteArray &payload)
{
    if (payload.isEmpty())
        return CommandKey{};
    const auto byteAt = [&payload](int n) { return n < payload.size() ? int(low(payload.at(n))) : -1; };
    return key(low(payload.at(0)), byteAt(1), byteAt(2));
}

bool CommandSet::leavesStateAlone(CommandIndex index)
{
    static constexpr CommandIndex kAskingOnly[] = {CmdQuery, CmdNotice, CmdTransfer};
    return std::find(std::begin(kAskingOnly), std::end(kAskingOnly), index) != std::end(kAskingOnly);
}

const char *CommandSet::name(quint8 code)
{
    const Row *row = request(code);
    return row ? row->name : "?";
}

QByteArray CommandSet::build(const Tables &tables, CommandIndex index, int p1, int p2, int p3, int p4)
{
    const Row *row = byIndex(index);
    if (!row || !row->build) {
        qCDebug(lcCommands) << "command" << int(index) << "has no payload";
        return {};
    }
    QByteArray payload(1, static_cast<char>(row->code));
    if (!row->build(tables, Args{index, {p1, p2, p3, p4}}, payload)) {
        qCDebug(lcCommands) << "command" << int(index) << "not built";
        return {};
    }
    return payload;
}

QVector<RecordSpan> CommandSet::carried(const Tables &tables, CommandIndex index, int p1, int p2, int p3, int p4)
{
    const Row *row = byIndex(index);
    QVector<RecordSpan> spans;
    QByteArray payload;
    if (!row || !row->build || !row->build(tables, Args{index, {p1, p2, p3, p4}, &spans}, payload))
        return {};
    return spans;
}

CommandSet::Applied CommandSet::apply(const Tables &tables, const QByteArray &payload)
{
    const Row *row = payload.isEmpty() ? nullptr : request(low(payload.at(0)));
    if (!row || !row->apply)
        return Applied::Unknown;
    return row->apply(tables, payload) ? Applied::Taken : Applied::Malformed;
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
    return CommandSet::build(tables(), index, p1, p2, p3, p4);
}

void AllData::splitAddress(const QString &text)
{
    IpParts.clear();
    if (!text.isEmpty())
        IpParts = text.split(QLatin1Char('.'));
}
