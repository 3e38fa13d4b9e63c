#include "share/alldata.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <iterator>

// The full-state dump: one record per channel row in a layout of its kind,
// then the DCA groups, links, presets, mode and maximum volumes. Each record
// kind is one table of fields, walked alike by the writer and the reader.

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are kept in wire byte order");

namespace {
enum class Kind : quint8 {
    Bytes,   // count bytes from offset, copied as they are
    Freq,    // count 32-bit frequencies from offset, low 16 bits each
    Doubled, // one byte sent twice; the reader takes the first copy
};

struct Field {
    quint16 offset;
    quint8 count;
    Kind kind;
};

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
    {0, 1, Kind::Bytes},     // level
    {5, 1, Kind::Bytes},     // phantom
    {3, 1, Kind::Bytes},     // gain
    {6, 1, Kind::Bytes},     // phase
    {93, 1, Kind::Freq},     // low-cut frequency
    {101, 1, Kind::Freq},    // high-cut frequency
    {97, 1, Kind::Bytes},    // low-cut type
    {105, 1, Kind::Bytes},   // high-cut type
    {107, 30, Kind::Bytes},  // band gains 0-14
    {169, 15, Kind::Bytes},  // band Q 0-14
    {201, 15, Kind::Freq},   // band frequencies 0-14
    {325, 15, Kind::Bytes},  // band types 0-14
    {106, 1, Kind::Bytes},   // EQ switch
    {13, 5, Kind::Bytes},    // gate
    {18, 7, Kind::Bytes},    // compressor
    {1, 1, Kind::Bytes},     // mute
    {4, 1, Kind::Bytes},     // feedback
    {59, 1, Kind::Bytes},    // pan
    {29, 2, Kind::Bytes},    // sends to FX1, FX2
    {45, 6, Kind::Bytes},    // pre/post of the aux sends
    {33, 6, Kind::Bytes},    // aux sends
    {57, 2, Kind::Bytes},    // to main left, right
    {60, 1, Kind::Doubled},  // OTG send
    {26, 3, Kind::Bytes},    // dynamic bass
};

constexpr Field kDigitalRecord[] = {
    {0, 1, Kind::Bytes},
    {6, 1, Kind::Bytes},
    {93, 1, Kind::Freq},
    {101, 1, Kind::Freq},
    {97, 1, Kind::Bytes},
    {105, 1, Kind::Bytes},
    {107, 10, Kind::Bytes},  // band gains 0-4
    {169, 5, Kind::Bytes},
    {201, 5, Kind::Freq},
    {325, 5, Kind::Bytes},
    {106, 1, Kind::Bytes},
    {13, 5, Kind::Bytes},
    {18, 7, Kind::Bytes},
    {1, 1, Kind::Bytes},
    {59, 1, Kind::Bytes},
    {45, 6, Kind::Bytes},
    {33, 6, Kind::Bytes},
    {57, 2, Kind::Bytes},
    {60, 1, Kind::Doubled},
};

constexpr Field kEffectReturnRecord[] = {
    {0, 1, Kind::Bytes},
    {6, 1, Kind::Bytes},
    {93, 1, Kind::Freq},
    {101, 1, Kind::Freq},
    {97, 1, Kind::Bytes},
    {105, 1, Kind::Bytes},
    {107, 10, Kind::Bytes},
    {169, 5, Kind::Bytes},
    {201, 5, Kind::Freq},
    {106, 1, Kind::Bytes},
    {1, 1, Kind::Bytes},
    {45, 6, Kind::Bytes},
    {33, 6, Kind::Bytes},
    {57, 2, Kind::Bytes},
    {60, 1, Kind::Doubled},
};

// Mode entries 3 and 4, then the five parameter groups.
constexpr Field kEffectParamRecord[] = {
    {365, 43, Kind::Bytes},
};

constexpr Field kAuxRecord[] = {
    {0, 1, Kind::Bytes},
    {9, 2, Kind::Bytes},     // delay
    {6, 1, Kind::Bytes},
    {93, 1, Kind::Freq},
    {101, 1, Kind::Freq},
    {97, 1, Kind::Bytes},
    {105, 1, Kind::Bytes},
    {107, 30, Kind::Bytes},
    {169, 15, Kind::Bytes},
    {201, 15, Kind::Freq},
    {325, 15, Kind::Bytes},
    {106, 1, Kind::Bytes},
    {18, 7, Kind::Bytes},
    {1, 1, Kind::Bytes},
    {26, 3, Kind::Bytes},
};

constexpr Field kMainRecord[] = {
    {0, 1, Kind::Bytes},
    {9, 4, Kind::Bytes},     // left and right delay
    {6, 1, Kind::Bytes},
    {93, 1, Kind::Freq},
    {101, 1, Kind::Freq},
    {97, 1, Kind::Bytes},
    {105, 1, Kind::Bytes},
    {107, 30, Kind::Bytes},
    {169, 15, Kind::Bytes},
    {201, 15, Kind::Freq},
    {325, 15, Kind::Bytes},
    {106, 1, Kind::Bytes},
    {18, 7, Kind::Bytes},
    {1, 1, Kind::Bytes},
    {26, 3, Kind::Bytes},
    {8, 1, Kind::Bytes},     // balance
};

static_assert(recordSize(kInputRecord) == 137, "input record");
static_assert(recordSize(kDigitalRecord) == 69, "digital-input record");
static_assert(recordSize(kEffectReturnRecord) == 51, "effect-return record");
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

constexpr Section kSections[] = {
    section(kInputRecord, 0, 7),
    section(kDigitalRecord, 7, 2),
    section(kEffectReturnRecord, 9, 2),
    section(kEffectParamRecord, 9, 2),
    section(kAuxRecord, 11, 6),
    section(kMainRecord, 17, 1),
};

constexpr int kDcaMembers = 18;
constexpr int kDumpLinks = 6;
constexpr int kFirstMaxVolume = 11;
constexpr int kLastMaxVolume = 17;

quint8 *rowBytes(int row)
{
    return reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
}

// Calls io for every item of the dump in order; the one description of the
// layout beyond the channel records.
template <typename Io>
void walkDump(Io &io)
{
    for (const Section &s : kSections) {
        for (int row = s.firstRow; row < s.firstRow + s.rows; ++row)
            io.record(rowBytes(row), s.fields, s.fieldCount);
    }
    for (DcaData &dca : AllData::AllDcaData)
        io.byte(dca.level);
    for (DcaData &dca : AllData::AllDcaData)
        io.byte(dca.mute);
    for (DcaData &dca : AllData::AllDcaData) {
        for (int n = 0; n < kDcaMembers; ++n)
            io.byte(dca.member[n]);
    }
    io.links();
    io.byte(AllData::AllChData[9].fxPreset);
    io.byte(AllData::AllChData[10].fxPreset);
    io.number(AllData::CurrentMode);
    for (int n = kFirstMaxVolume; n <= kLastMaxVolume; ++n)
        io.number(AllData::MaxVolume[n]);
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
    void links()
    {
        for (int n = 0; n < kDumpLinks; ++n)
            number(AllData::LinkPartner[n]);
    }
};

struct Reader {
    const quint8 *in;
    int pos = 0;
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
            pos += wireSize(*f);
        }
    }
    void byte(quint8 &value) { value = in[pos++]; }
    void number(int &value) { value = in[pos++]; }
    void links()
    {
        for (int &link : linkBytes)
            number(link);
    }
};
}

QByteArray AllData::buildDump()
{
    Writer w;
    w.out.reserve(DumpSize);
    walkDump(w);
    Q_ASSERT(w.out.size() == DumpSize);
    return w.out;
}

QByteArray AllData::buildChannelBlob(int record)
{
    if (record < 0 || record >= ChannelRows) {
        qDebug() << "no channel row" << record << "for a channel blob";
        return {};
    }
    Writer w;
    w.record(rowBytes(record), kInputRecord, int(std::size(kInputRecord)));
    return w.out.left(ChannelBlobSize);
}

bool AllData::parseDump(const QByteArray &dump)
{
    if (dump.size() < DumpSize) {
        qWarning() << "state dump of" << dump.size() << "bytes refused, expected" << DumpSize;
        return false;
    }
    Reader r{reinterpret_cast<const quint8 *>(dump.constData())};
    walkDump(r);
    checkLinkPairs(r.linkBytes);
    std::copy(std::begin(r.linkBytes), std::end(r.linkBytes), LinkPartner);
    return true;
}

void AllData::checkLinkPairs(int (&links)[6])
{
    for (int n = 0; n < 6; n += 2) {
        const bool unlinked = links[n] == NotLinked && links[n + 1] == NotLinked;
        const bool paired = links[n] == n + 1 && links[n + 1] == n;
        if (!unlinked && !paired) {
            qWarning().noquote() << QStringLiteral("link entries %1, %2 hold %3, %4: both stored as not linked")
                                        .arg(n).arg(n + 1).arg(links[n]).arg(links[n + 1]);
            links[n] = NotLinked;
            links[n + 1] = NotLinked;
        }
    }
}
