/*
 * Turns the whole mixer state into one byte string of fixed layout and back, and does the same for
 * the settings of a single channel. walkDump names the items in order and hands each to an io
 * object: Writer appends it to a byte array, Reader takes it from the input at a running position,
 * so both directions share one layout. The field tables hold raw offsets into ChannelData, so they
 * depend on its member order. Reader checks no lengths itself; the parse functions test the size
 * first and write nothing when that test fails.
 */
#include "share/alldata.h"

#include "share/logging.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

// The full-state dump: one record per channel row in a layout of its kind,
// then the DCA groups, links, presets, mode and maximum volumes. Each record
// kind is one table of fields, walked alike by the writer and the reader.

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are kept in wire byte order");

namespace {
// Doubled works for a count of 1 only: wireSize would reckon two bytes per count, while the writer
// sends just the first byte twice.
enum class Kind : quint8 {
    Bytes,   // count bytes from offset, copied as they are
    Freq,    // count 32-bit frequencies from offset, low 16 bits each
    Doubled, // one byte sent twice; the reader takes the first copy
};

// A field may run past the member that names it. The five gate bytes, for example, start at
// gateThreshold and take in the members stored behind it, so reordering ChannelData changes the
// dump without changing any record size.
struct Field {
    quint16 offset;
    quint8 count;
    Kind kind;
};

// Offset of a record field; the dump fields are named through the record.
#define at(member) quint16(offsetof(ChannelData, member))

// Bytes taken in the dump, not in the row: 15 band frequencies fill 60 bytes of the row but 30 on
// the wire.
constexpr int wireSize(const Field &f)
{
    return f.kind == Kind::Bytes ? f.count : 2 * f.count;
}

template <size_t N>
constexpr int recordSize(const Field (&fields)[N])
{
    int size = 0;
    for (const Field &f : fields)
        size += wireSize(f);
    return size;
}

constexpr Field kInputRecord[] = {
    {at(level), 1, Kind::Bytes},
    {at(phantom), 1, Kind::Bytes},
    {at(gain), 1, Kind::Bytes},
    {at(phase), 1, Kind::Bytes},
    {at(lowCutFreq), 1, Kind::Freq},
    {at(highCutFreq), 1, Kind::Freq},
    {at(lowCutType), 1, Kind::Bytes},
    {at(highCutType), 1, Kind::Bytes},
    {at(bandGain), 30, Kind::Bytes},        // band gains 0-14
    {at(bandQ), 15, Kind::Bytes},           // band Q 0-14
    {at(bandFreq), 15, Kind::Freq},         // band frequencies 0-14
    {at(bandType), 15, Kind::Bytes},        // band types 0-14
    {at(eqOn), 1, Kind::Bytes},             // EQ switch
    {at(gateThreshold), 5, Kind::Bytes},    // gate
    {at(compThreshold), 7, Kind::Bytes},    // compressor
    {at(mute), 1, Kind::Bytes},
    {at(feedback), 1, Kind::Bytes},
    {at(pan), 1, Kind::Bytes},
    {at(fxSend), 2, Kind::Bytes},           // sends to FX1, FX2
    {at(auxSendMode), 6, Kind::Bytes},      // pre/post of the aux sends
    {at(auxSend), 6, Kind::Bytes},          // aux sends
    {at(toMainLeft), 2, Kind::Bytes},       // to main left, right
    {at(otgSend), 1, Kind::Doubled},        // OTG send
    {at(bassOn), 3, Kind::Bytes},           // dynamic bass
};

constexpr Field kDigitalRecord[] = {
    {at(level), 1, Kind::Bytes},
    {at(phase), 1, Kind::Bytes},
    {at(lowCutFreq), 1, Kind::Freq},
    {at(highCutFreq), 1, Kind::Freq},
    {at(lowCutType), 1, Kind::Bytes},
    {at(highCutType), 1, Kind::Bytes},
    {at(bandGain), 10, Kind::Bytes},        // band gains 0-4
    {at(bandQ), 5, Kind::Bytes},
    {at(bandFreq), 5, Kind::Freq},
    {at(bandType), 5, Kind::Bytes},
    {at(eqOn), 1, Kind::Bytes},
    {at(gateThreshold), 5, Kind::Bytes},
    {at(compThreshold), 7, Kind::Bytes},
    {at(mute), 1, Kind::Bytes},
    {at(pan), 1, Kind::Bytes},
    {at(auxSendMode), 6, Kind::Bytes},
    {at(auxSend), 6, Kind::Bytes},
    {at(toMainLeft), 2, Kind::Bytes},
    {at(otgSend), 1, Kind::Doubled},
};

// Band types, gate and compressor are not part of this record, so loading a dump leaves those
// members of the effect rows as they were.
constexpr Field kEffectReturnRecord[] = {
    {at(level), 1, Kind::Bytes},
    {at(phase), 1, Kind::Bytes},
    {at(lowCutFreq), 1, Kind::Freq},
    {at(highCutFreq), 1, Kind::Freq},
    {at(lowCutType), 1, Kind::Bytes},
    {at(highCutType), 1, Kind::Bytes},
    {at(bandGain), 10, Kind::Bytes},
    {at(bandQ), 5, Kind::Bytes},
    {at(bandFreq), 5, Kind::Freq},
    {at(eqOn), 1, Kind::Bytes},
    {at(mute), 1, Kind::Bytes},
    {at(auxSendMode), 6, Kind::Bytes},
    {at(auxSend), 6, Kind::Bytes},
    {at(toMainLeft), 2, Kind::Bytes},
    {at(otgSend), 1, Kind::Doubled},
};

// Mode entries 3 and 4, then the five parameter groups.
constexpr Field kEffectParamRecord[] = {
    {at(FxParam.Mode[3]), 43, Kind::Bytes},
};

constexpr Field kAuxRecord[] = {
    {at(level), 1, Kind::Bytes},
    {at(delayLeft), 2, Kind::Bytes},        // delay
    {at(phase), 1, Kind::Bytes},
    {at(lowCutFreq), 1, Kind::Freq},
    {at(highCutFreq), 1, Kind::Freq},
    {at(lowCutType), 1, Kind::Bytes},
    {at(highCutType), 1, Kind::Bytes},
    {at(bandGain), 30, Kind::Bytes},
    {at(bandQ), 15, Kind::Bytes},
    {at(bandFreq), 15, Kind::Freq},
    {at(bandType), 15, Kind::Bytes},
    {at(eqOn), 1, Kind::Bytes},
    {at(compThreshold), 7, Kind::Bytes},
    {at(mute), 1, Kind::Bytes},
    {at(bassOn), 3, Kind::Bytes},
};

constexpr Field kMainRecord[] = {
    {at(level), 1, Kind::Bytes},
    {at(delayLeft), 4, Kind::Bytes},        // left and right delay
    {at(phase), 1, Kind::Bytes},
    {at(lowCutFreq), 1, Kind::Freq},
    {at(highCutFreq), 1, Kind::Freq},
    {at(lowCutType), 1, Kind::Bytes},
    {at(highCutType), 1, Kind::Bytes},
    {at(bandGain), 30, Kind::Bytes},
    {at(bandQ), 15, Kind::Bytes},
    {at(bandFreq), 15, Kind::Freq},
    {at(bandType), 15, Kind::Bytes},
    {at(eqOn), 1, Kind::Bytes},
    {at(compThreshold), 7, Kind::Bytes},
    {at(mute), 1, Kind::Bytes},
    {at(bassOn), 3, Kind::Bytes},
    {at(balance), 1, Kind::Bytes},
};

#undef at

// The sums are checked at compile time because one wrong count would shift every later item of the
// dump. They can't catch two swapped fields of equal size.
static_assert(recordSize(kInputRecord) == 137, "input record");
static_assert(recordSize(kDigitalRecord) == 69, "digital-input record");
static_assert(recordSize(kEffectReturnRecord) == 51, "effect-return record");
// Two mode entries and groups of 5, 9, 6, 12 and 9 bytes make 43.
static_assert(recordSize(kEffectParamRecord) == 43, "effect-parameter record");
static_assert(recordSize(kAuxRecord) == 112, "aux-output record");
static_assert(recordSize(kMainRecord) == 115, "main-output record");

struct Section {
    const Field *fields;
    int fieldCount;
    int firstRow;
    int rows;
};

template <size_t N>
constexpr Section section(const Field (&fields)[N], int firstRow, int rows)
{
    return {fields, int(N), firstRow, rows};
}

// The order here is the order on the wire. Rows 9 and 10 come twice: first their channel settings,
// then their effect parameters, which lie in a separate part of the same row.
constexpr Section kSections[] = {
    section(kInputRecord, 0, 7),
    section(kDigitalRecord, 7, 2),
    section(kEffectReturnRecord, 9, 2),
    section(kEffectParamRecord, 9, 2),
    section(kAuxRecord, 11, 6),
    section(kMainRecord, 17, 1),
};

// One membership byte for each channel row, 0 to 17.
constexpr int kDcaMembers = 18;
// Must stay equal to the array size that checkLinkPairs takes.
constexpr int kDumpLinks = 6;
// Maximum volumes are dumped for the output rows only: aux 11 to 16 and main 17.
constexpr int kFirstMaxVolume = 11;
constexpr int kLastMaxVolume = 17;

// The pointer is writable even though the tables come in as const, since Reader stores through it
// and Writer only reads.
quint8 *rowBytes(const Tables &tables, int row)
{
    return reinterpret_cast<quint8 *>(&tables.rows[row]);
}

// Calls io for every item of the dump in order; the one description of the
// layout beyond the channel records.
template <typename Io>
void walkDump(const Tables &tables, Io &io)
{
    for (const Section &s : kSections) {
        for (int row = s.firstRow; row < s.firstRow + s.rows; ++row)
            io.record(rowBytes(tables, row), s.fields, s.fieldCount);
    }
    // Levels of all groups come first, then all mutes, then the member lists, so a group's data is
    // not contiguous in the dump.
    for (int g = 0; g < AllData::DcaGroups; ++g)
        io.byte(tables.dca[g].level);
    for (int g = 0; g < AllData::DcaGroups; ++g)
        io.byte(tables.dca[g].mute);
    for (int g = 0; g < AllData::DcaGroups; ++g) {
        for (int n = 0; n < kDcaMembers; ++n)
            io.byte(tables.dca[g].member[n]);
    }
    io.links(tables.linkPartner);
    const ChannelTraits *returns = ChannelTraits::of(FX);
    for (int n = 0; n < returns->count; ++n)
        io.byte(tables.rows[returns->base + n].fxPreset);
    // The mode and the maximum volumes are ints in memory but a single byte each in the dump, so
    // only values from 0 to 255 survive a round trip.
    io.number(*tables.currentMode);
    for (int n = kFirstMaxVolume; n <= kLastMaxVolume; ++n)
        io.number(tables.maxVolume[n]);
}

struct Writer {
    QByteArray out;

    void record(const quint8 *row, const Field *fields, int count)
    {
        for (const Field *f = fields; f != fields + count; ++f) {
            const char *at = reinterpret_cast<const char *>(row + f->offset);
            switch (f->kind) {
            case Kind::Bytes:
                out.append(at, f->count);
                break;
            case Kind::Freq:
                // Stored frequencies are four bytes apart; the first two are the low half in
                // little-endian order. 1000 goes out as E8 03.
                for (int k = 0; k < f->count; ++k)
                    out.append(at + 4 * k, 2);
                break;
            case Kind::Doubled:
                out.append(*at).append(*at);
                break;
            }
        }
    }
    void byte(quint8 value) { out.append(static_cast<char>(value)); }
    void number(int value) { out.append(static_cast<char>(value & 0xFF)); }
    void links(const int *partners)
    {
        for (int n = 0; n < kDumpLinks; ++n)
            number(partners[n]);
    }
};

// The caller must supply at least as many bytes as the walk consumes, and keep them alive while
// the reader is in use, as it holds only a pointer.
struct Reader {
    const quint8 *in;
    int pos = 0;
    // Links are parked here instead of going straight to the table, so that parseDump can check
    // them as pairs before they are stored.
    int linkBytes[kDumpLinks] = {};

    void record(quint8 *row, const Field *fields, int count)
    {
        for (const Field *f = fields; f != fields + count; ++f) {
            quint8 *at = row + f->offset;
            switch (f->kind) {
            case Kind::Bytes:
                std::memcpy(at, in + pos, f->count);
                break;
            case Kind::Freq:
                // The upper two bytes are cleared because the row holds 32-bit values: E8 03
                // becomes E8 03 00 00, and nothing of an earlier larger value remains.
                for (int k = 0; k < f->count; ++k) {
                    at[4 * k] = in[pos + 2 * k];
                    at[4 * k + 1] = in[pos + 2 * k + 1];
                    at[4 * k + 2] = 0;
                    at[4 * k + 3] = 0;
                }
                break;
            case Kind::Doubled:
                *at = in[pos];
                break;
            }
            // One step for all kinds, so wireSize has to agree with what Writer appends. For
            // Doubled it also skips the second copy.
            pos += wireSize(*f);
        }
    }
    void byte(quint8 &value) { value = in[pos++]; }
    void number(int &value) { value = in[pos++]; }
    // Ignores the table it is given, but still consumes the six bytes so that the presets after
    // them are read from the right place.
    void links(const int *)
    {
        for (int &link : linkBytes)
            number(link);
    }
};

// The single-channel blob: the input record up to the dynamic bass, which
// it leaves out.
constexpr int kBlobFields = int(std::size(kInputRecord)) - 1;
// The three bytes of dynamic bass come off the 137 of the input record, which leaves 134.
static_assert(recordSize(kInputRecord) - wireSize(kInputRecord[kBlobFields]) == AllData::ChannelBlobSize,
              "the blob is the input record without its last field");
}

QByteArray AllData::buildDump()
{
    return buildDump(tables());
}

QByteArray AllData::buildDump(const Tables &tables)
{
    Writer w;
    w.out.reserve(DumpSize);
    walkDump(tables, w);
    Q_ASSERT(w.out.size() == DumpSize);
    return w.out;
}

QByteArray AllData::buildChannelBlob(int record)
{
    return buildChannelBlob(record, tables());
}

// Uses the input layout for whichever row is asked for, outputs included. A row number out of
// range gives an empty array, which callers can test for.
QByteArray AllData::buildChannelBlob(int record, const Tables &tables)
{
    if (record < 0 || record >= ChannelRows) {
        qCDebug(lcStore) << "no channel row" << record << "for a channel blob";
        return {};
    }
    Writer w;
    w.record(rowBytes(tables, record), kInputRecord, kBlobFields);
    return w.out;
}

// The size must match exactly, and the row is untouched if it doesn't. The row's dynamic bass
// keeps its values on success, since the blob doesn't carry it.
bool AllData::parseChannelBlob(const QByteArray &blob, ChannelData *row)
{
    if (blob.size() != ChannelBlobSize)
        return false;
    Reader r{reinterpret_cast<const quint8 *>(blob.constData())};
    r.record(reinterpret_cast<quint8 *>(row), kInputRecord, kBlobFields);
    return true;
}

bool AllData::parseDump(const QByteArray &dump)
{
    return parseDump(dump, tables());
}

bool AllData::parseDump(const QByteArray &dump, const Tables &tables)
{
    // Checked before the walk, which writes into the tables as it goes and could not be undone
    // halfway. Bytes beyond DumpSize are accepted and ignored.
    if (dump.size() < DumpSize) {
        qCWarning(lcStore) << "state dump of" << dump.size() << "bytes refused, expected" << DumpSize;
        return false;
    }
    Reader r{reinterpret_cast<const quint8 *>(dump.constData())};
    walkDump(tables, r);
    // Runs before the copy, so the link table never receives a half-linked pair from a dump.
    checkLinkPairs(r.linkBytes);
    std::copy(std::begin(r.linkBytes), std::end(r.linkBytes), tables.linkPartner);
    return true;
}

// Entries are taken as the pairs 0-1, 2-3 and 4-5. A pair is valid if both sides are unlinked or
// each names the other: entries 2 and 3 must hold 3 and 2. Anything else, such as a link in one
// direction only, clears both sides.
void AllData::checkLinkPairs(int (&links)[6])
{
    for (int n = 0; n < 6; n += 2) {
        const bool unlinked = links[n] == NotLinked && links[n + 1] == NotLinked;
        const bool paired = links[n] == n + 1 && links[n + 1] == n;
        if (!unlinked && !paired) {
            qCWarning(lcStore).noquote() << QStringLiteral("link entries %1, %2 hold %3, %4: both stored as not linked")
                                        .arg(n).arg(n + 1).arg(links[n]).arg(links[n + 1]);
            links[n] = NotLinked;
            links[n + 1] = NotLinked;
        }
    }
}
