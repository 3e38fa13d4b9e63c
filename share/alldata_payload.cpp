#include "share/alldata.h"

#include <QDebug>

// Payloads read their values from the tables at the moment of building.
// Byte [n] below is byte n of a ChannelData record; a frequency goes out as
// the low 16 bits of its stored value, which are its first two bytes.

namespace {
struct Args {
    CommandIndex index;
    int p[4];
};

constexpr int kAbsent = -1;
constexpr int kEqBands = 15;
constexpr int kFxModes = 5;

quint8 low(int value)
{
    return static_cast<quint8>(value & 0xFF);
}

void append(QByteArray &out, int value)
{
    out += static_cast<char>(low(value));
}

void appendPresent(QByteArray &out, const Args &a, int count)
{
    for (int i = 0; i < count; ++i) {
        if (a.p[i] != kAbsent)
            append(out, a.p[i]);
    }
}

void appendBytes(QByteArray &out, const quint8 *bytes, int size)
{
    out.append(reinterpret_cast<const char *>(bytes), size);
}

void report(const Args &a, const QString &problem)
{
    qDebug().noquote() << "command" << int(a.index) << "not built:" << problem;
}

// Channel number of a channel address as the payload carries it; -1 when the
// address names no channel (unknown type or an index beyond the type).
int channelNumber(int type, int index)
{
    const int number = getChannelNumber(low(type), low(index));
    if (number < 0)
        return -1;
    quint8 t = 0;
    quint8 i = 0;
    getChannelAddress(number, &t, &i);
    return t == low(type) ? number : -1;
}

const quint8 *rowBytes(const Args &a, int type, int index)
{
    const int row = channelNumber(type, index);
    if (row < 0 || row >= AllData::ChannelRows) {
        report(a, QStringLiteral("no channel row at type %1 index %2").arg(low(type)).arg(low(index)));
        return nullptr;
    }
    return reinterpret_cast<const quint8 *>(&AllData::AllChData[row]);
}

const DcaData *dcaRecord(const Args &a, int group)
{
    if (group < 0 || group >= AllData::DcaGroups) {
        report(a, QStringLiteral("no DCA group %1").arg(group));
        return nullptr;
    }
    return &AllData::AllDcaData[group];
}

bool isDca(int type)
{
    return low(type) == DCA;
}

// A field chosen by a sub-command: size bytes of the record from offset on.
struct SubField {
    int sub;
    int offset;
    int size;
};

// Dynamic bass: switch, threshold, rate.
constexpr SubField kBassFields[] = {{1, 26, 1}, {2, 27, 1}, {3, 28, 1}};
// Noise gate: switch, threshold, attack, hold, release.
constexpr SubField kGateFields[] = {{1, 17, 1}, {2, 13, 1}, {3, 14, 1}, {4, 15, 1}, {5, 16, 1}};
// Compressor: switch, threshold, ratio, attack, release, make-up gain, knee.
constexpr SubField kCompFields[] = {
    {1, 22, 1}, {2, 18, 1}, {3, 19, 1}, {4, 20, 1}, {5, 21, 1}, {6, 23, 1}, {7, 24, 1},
};
// Delay: left, right (two stored bytes each).
constexpr SubField kDelayFields[] = {{0, 9, 2}, {1, 11, 2}};
// EQ switch, low-cut type, high-cut type, low-cut and high-cut frequency.
constexpr SubField kFilterFields[] = {{1, 106, 1}, {2, 97, 1}, {3, 105, 1}, {4, 93, 2}, {5, 101, 2}};
// Effect parameter groups: wah-wah, distortion, pitch shift, reverb/delay, modulation.
constexpr SubField kEffectGroups[] = {{3, 367, 5}, {4, 372, 9}, {5, 381, 6}, {6, 387, 12}, {7, 399, 9}};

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
template <size_t N>
QByteArray subFieldForm(const Args &a, quint8 code, const SubField (&fields)[N])
{
    QByteArray out(1, static_cast<char>(code));
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, a.p[2]);
    const SubField *f = findSub(fields, low(a.p[0]));
    if (!f)
        return out;
    const quint8 *row = rowBytes(a, a.p[1], a.p[2]);
    if (!row)
        return {};
    appendBytes(out, row + f->offset, f->size);
    return out;
}

// code, p1, p2 (type, index), then the row's byte at offset.
QByteArray channelField(const Args &a, quint8 code, int offset)
{
    const quint8 *row = rowBytes(a, a.p[0], a.p[1]);
    if (!row)
        return {};
    QByteArray out(1, static_cast<char>(code));
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, row[offset]);
    return out;
}

// code, p1, p2, then a field of DCA group p2 when p1 is DCA, else of the row.
QByteArray channelOrDcaField(const Args &a, quint8 code, int offset, quint8 DcaData::*dcaField)
{
    if (!isDca(a.p[0]))
        return channelField(a, code, offset);
    const DcaData *dca = dcaRecord(a, a.p[1]);
    if (!dca)
        return {};
    QByteArray out(1, static_cast<char>(code));
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, dca->*dcaField);
    return out;
}

constexpr int kBandGain = 107; // 2 bytes per band
constexpr int kBandQ = 169;
constexpr int kBandFreq = 201; // 4 bytes per band
constexpr int kBandType = 325;

// Gain (its two stored bytes), Q and frequency of one band.
void appendBand(QByteArray &out, const quint8 *row, int band)
{
    appendBytes(out, row + kBandGain + 2 * band, 2);
    append(out, row[kBandQ + band]);
    appendBytes(out, row + kBandFreq + 4 * band, 2);
}

struct BandCount {
    quint8 type;
    int bands;
};

constexpr BandCount kEqBlockBands[] = {
    {DIG, 5}, {FX, 5}, {CH, 15}, {AUX, 15}, {ST, 15}, {MAIN, 15},
};

// F2 04 type index [count, filters, bands]: the whole EQ of one channel.
QByteArray eqBlock(const Args &a)
{
    QByteArray out = QByteArrayLiteral("\xF2\x04");
    append(out, a.p[1]);
    append(out, a.p[2]);
    int bands = 0;
    for (const BandCount &b : kEqBlockBands) {
        if (b.type == low(a.p[1]))
            bands = b.bands;
    }
    if (bands == 0)
        return out;
    const quint8 *row = rowBytes(a, a.p[1], a.p[2]);
    if (!row)
        return {};
    append(out, bands);
    append(out, row[106]);
    append(out, row[97]);
    append(out, row[105]);
    appendBytes(out, row + 93, 2);
    appendBytes(out, row + 101, 2);
    for (int b = 0; b < bands; ++b) {
        append(out, row[kBandType + b]);
        appendBand(out, row, b);
    }
    return out;
}

QByteArray block(const Args &a)
{
    switch (a.p[0]) {
    case 0:
        return QByteArrayLiteral("\xF2\x00") + AllData::buildDump();
    case 15:
        return eqBlock(a);
    case 51: {
        const QByteArray blob = AllData::buildChannelBlob(a.p[2]);
        if (blob.isEmpty())
            return {};
        QByteArray out = QByteArrayLiteral("\xF2\xFB");
        append(out, a.p[1]);
        append(out, a.p[2]);
        return out + blob;
    }
    default:
        return QByteArrayLiteral("\xF2");
    }
}

bool validBand(const Args &a, int band)
{
    if (band >= 0 && band < kEqBands)
        return true;
    report(a, QStringLiteral("no EQ band %1").arg(band));
    return false;
}

// 04 sub ...: the EQ switch, the cut filters and single bands.
QByteArray eq(const Args &a)
{
    const int sub = low(a.p[0]);
    if (sub != 6 && sub != 7) {
        if (!findSub(kFilterFields, sub))
            return QByteArrayLiteral("\x04");
        return subFieldForm(a, 0x04, kFilterFields);
    }
    if (!validBand(a, a.p[1]))
        return {};
    const quint8 *row = rowBytes(a, a.p[2], a.p[3]);
    if (!row)
        return {};
    QByteArray out(1, '\x04');
    for (int p : a.p)
        append(out, p);
    if (sub == 6)
        append(out, row[kBandType + a.p[1]]);
    else
        appendBand(out, row, a.p[1]);
    return out;
}

// BF sub ...: effect presets, modes and parameter groups.
QByteArray effect(const Args &a)
{
    const int sub = low(a.p[0]);
    if (sub != 1 && sub != 2) {
        if (!findSub(kEffectGroups, sub))
            return QByteArrayLiteral("\xBF");
        return subFieldForm(a, 0xBF, kEffectGroups);
    }
    QByteArray out = QByteArrayLiteral("\xBF");
    for (int p : a.p)
        append(out, p);
    const int selector = a.p[1];
    if (sub == 1 && selector == 0) {
        append(out, AllData::EffectSaveMode);
        return out;
    }
    if (sub == 1 && selector != 1)
        return out;
    if (sub == 2 && (selector < 0 || selector >= kFxModes)) {
        report(a, QStringLiteral("no effect mode entry %1").arg(selector));
        return {};
    }
    const quint8 *row = rowBytes(a, a.p[2], a.p[3]);
    if (!row)
        return {};
    append(out, sub == 1 ? row[361] : row[362 + selector]);
    return out;
}

// The value of a send by destination type: size bytes from offset, plus the
// destination index where each destination has its own byte.
struct SendValue {
    quint8 dstType;
    int offset;
    int size;
    bool byDstIndex;
};

constexpr SendValue kSendValues[] = {
    {AUX, 33, 1, true},   // aux send levels
    {MAIN, 57, 2, false}, // to main left, right
    {FX, 29, 1, true},    // effect send levels
    {OTG, 60, 1, false},  // OTG send level
};

// 21 type index dstType dstIndex, value: DCA membership when the channel is
// a DCA group, else the send of the channel to the destination.
QByteArray sendLevel(const Args &a)
{
    QByteArray out(1, '\x21');
    for (int p : a.p)
        append(out, p);
    const int dstType = low(a.p[2]);
    const int dstNumber = channelNumber(a.p[2], a.p[3]);
    if (isDca(a.p[0])) {
        const DcaData *dca = dcaRecord(a, a.p[1]);
        if (!dca)
            return {};
        if (dstNumber < 0 || dstNumber >= AllData::ChannelRows) {
            report(a, QStringLiteral("no DCA member at type %1 index %2").arg(dstType).arg(low(a.p[3])));
            return {};
        }
        append(out, dca->member[dstNumber]);
        return out;
    }
    const SendValue *value = nullptr;
    for (const SendValue &v : kSendValues) {
        if (v.dstType == dstType)
            value = &v;
    }
    if (!value)
        return out;
    const quint8 *row = rowBytes(a, a.p[0], a.p[1]);
    if (!row)
        return {};
    if (value->byDstIndex && dstNumber < 0) {
        report(a, QStringLiteral("no send destination at type %1 index %2").arg(dstType).arg(low(a.p[3])));
        return {};
    }
    const int offset = value->offset + (value->byDstIndex ? low(a.p[3]) : 0);
    appendBytes(out, row + offset, value->size);
    return out;
}

// 22 type index dstType dstIndex [pre/post switch of an aux send].
QByteArray sendMode(const Args &a)
{
    QByteArray out(1, '\x22');
    for (int p : a.p)
        append(out, p);
    if (low(a.p[2]) != AUX)
        return out;
    const quint8 *row = rowBytes(a, a.p[0], a.p[1]);
    if (!row)
        return {};
    if (channelNumber(a.p[2], a.p[3]) < 0) {
        report(a, QStringLiteral("no aux output %1").arg(low(a.p[3])));
        return {};
    }
    append(out, row[45 + low(a.p[3])]);
    return out;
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

QByteArray network(const Args &a)
{
    QByteArray out(1, '\xD1');
    for (const QString *text : {&AllData::IpAddress, &AllData::SubnetMask, &AllData::Gateway}) {
        AllData::splitAddress(*text);
        if (!appendAddress(out)) {
            report(a, QStringLiteral("not an IPv4 address: \"%1\"").arg(*text));
            return {};
        }
    }
    return out;
}

QByteArray copy(const Args &a)
{
    QByteArray out(1, '\xF6');
    append(out, a.p[0]);
    append(out, AllData::CopyList.size() + 1);
    append(out, a.p[1]);
    for (int target : AllData::CopyList)
        append(out, target);
    return out;
}

QByteArray maxVolume(const Args &a)
{
    const int number = channelNumber(a.p[0], a.p[1]);
    if (number < 0) {
        report(a, QStringLiteral("no channel at type %1 index %2").arg(low(a.p[0])).arg(low(a.p[1])));
        return {};
    }
    QByteArray out(1, '\xD2');
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, AllData::MaxVolume[number]);
    return out;
}

QByteArray linkTable(const Args &)
{
    QByteArray out(1, '\xF9');
    for (int partner : AllData::LinkPartner)
        append(out, partner);
    return out;
}

QByteArray balance(const Args &a)
{
    QByteArray out(1, '\x20');
    append(out, a.p[0]);
    append(out, a.p[1]);
    append(out, AllData::AllChData[17].balance);
    return out;
}

QByteArray charge(const Args &)
{
    QByteArray out(1, '\xD0');
    append(out, AllData::ChargeState);
    return out;
}

// code, then the first count parameters that are present.
template <quint8 Code, int Count>
QByteArray presentParams(const Args &a)
{
    QByteArray out(1, static_cast<char>(Code));
    appendPresent(out, a, Count);
    return out;
}

// code, then the first count parameters, absent ones as FF.
template <quint8 Code, int Count>
QByteArray fixedParams(const Args &a)
{
    QByteArray out(1, static_cast<char>(Code));
    for (int i = 0; i < Count; ++i)
        append(out, a.p[i]);
    return out;
}

template <quint8 Code, int Offset>
QByteArray field(const Args &a)
{
    return channelField(a, Code, Offset);
}

QByteArray mute(const Args &a)
{
    return channelOrDcaField(a, 0x02, 1, &DcaData::mute);
}

QByteArray level(const Args &a)
{
    return channelOrDcaField(a, 0x01, 0, &DcaData::level);
}

QByteArray bass(const Args &a)
{
    return subFieldForm(a, 0x30, kBassFields);
}

QByteArray gate(const Args &a)
{
    return subFieldForm(a, 0x06, kGateFields);
}

QByteArray comp(const Args &a)
{
    return subFieldForm(a, 0x05, kCompFields);
}

QByteArray delay(const Args &a)
{
    return subFieldForm(a, 0x07, kDelayFields);
}

struct Form {
    CommandIndex index;
    QByteArray (*build)(const Args &);
};

constexpr Form kForms[] = {
    {CmdNotice, presentParams<0xF0, 1>},
    {CmdQuery, presentParams<0xFF, 4>},
    {CmdBlock, block},
    {CmdUserMode, fixedParams<0xF3, 2>},
    {CmdTransfer, fixedParams<0xF5, 1>},
    {CmdBass, bass},
    {CmdCharge, charge},
    {CmdNetwork, network},
    {CmdMute, mute},
    {CmdGain, field<0x09, 3>},
    {CmdSendMode, sendMode},
    {CmdSendLevel, sendLevel},
    {CmdEq, eq},
    {CmdReset, presentParams<0xF4, 3>},
    {CmdGate, gate},
    {CmdComp, comp},
    {CmdPhase, field<0x08, 6>},
    {CmdPan, field<0x20, 59>},
    {CmdPhantom, field<0x0B, 5>},
    {CmdFeedback, field<0x0A, 4>},
    {CmdLevel, level},
    {CmdBalance, balance},
    {CmdDelay, delay},
    {CmdEffect, effect},
    {CmdLinkTable, linkTable},
    {CmdCopy, copy},
    {CmdMaxVolume, maxVolume},
};
}

QByteArray AllData::buildPayload(CommandIndex index, int p1, int p2, int p3, int p4)
{
    for (const Form &f : kForms) {
        if (f.index == index)
            return f.build(Args{index, {p1, p2, p3, p4}});
    }
    qDebug().noquote() << "command" << int(index) << "has no payload";
    return {};
}

void AllData::splitAddress(const QString &text)
{
    IpParts.clear();
    if (!text.isEmpty())
        IpParts = text.split(QLatin1Char('.'));
}
