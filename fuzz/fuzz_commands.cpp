// The mixer's side of the requests: CommandSet::apply, as the simulated mixer
// takes every request payload, on any bytes.
//
// A payload that is refused (an unknown code or a request that is not
// whole) must leave every table as it was. One that is taken must be taken
// again to the same tables: a request sets values, it does not step them.
// And the tables must hold what it carried: the request built back from
// them (CommandSet::build with the payload's own address bytes as the
// parameters) is the payload itself, but for:
// - F2 00 and a dump: the dump as Fuzz::dumpAsRead names it;
// - F2 FB type index and a blob: the blob as Fuzz::blobAsRead names it, and
//   the index byte as the number of the row it named (the builder sends the
//   blob of record p3, meant for the inputs, whose index is their row);
// - F6 type count index targets, the channel copy: the mixer keeps no copy
//   list, so only the type and the index come back; instead every target
//   row must hold the source's record with its own fader level and mute,
//   and no other row may change.
// A request 20 addressed to the main output is its balance (CmdBalance).

#include "fuzz/asread.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"
#include "share/commandset.h"
#include "support/mixerstate.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int byteAt(const QByteArray &payload, int at)
{
    return at < payload.size() ? quint8(payload.at(at)) : -1;
}

// The builder parameter of CmdBlock that names each block kind.
int blockSub(int kind)
{
    switch (kind) {
    case BlockKind::Dump:
        return BlockSub::Dump;
    case BlockKind::Eq:
        return BlockSub::Eq;
    case BlockKind::Channel:
        return BlockSub::ChannelRecord;
    default:
        return kind;
    }
}

// The start of every input: the tables as Fuzz::resetTables leaves them,
// but each row with a fader level, a mute and a reserved byte of its own,
// so that a copy from one row onto another shows.
void startTables(const Tables &tables)
{
    Fuzz::resetTables(tables);
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        tables.rows[row].level = quint8(row);
        tables.rows[row].mute = quint8(0x40 + row);
        tables.rows[row].reserved2 = quint8(0x80 + row);
    }
}

constexpr int CopyType = 1;
constexpr int CopyCount = 2;
constexpr int CopyIndex = 3;

// The rows that the channel copy in payload must leave: those of before,
// each target given the source's record but its own level and mute. An aux
// output names its targets by aux index, any other source by channel number.
void copyAsTaken(const QByteArray &payload, ChannelData *rows)
{
    const int source = getChannelNumber(quint8(byteAt(payload, CopyType)), quint8(byteAt(payload, CopyIndex)));
    const int aux = ChannelTraits::of(AUX)->base;
    for (int at = CopyIndex + 1; at < payload.size(); ++at) {
        const int target = (source >= aux ? aux : 0) + byteAt(payload, at);
        const ChannelData kept = rows[target];
        rows[target] = rows[source];
        rows[target].level = kept.level;
        rows[target].mute = kept.mute;
    }
}

// The request built back from the tables, and the bytes it must hold.
struct WrittenBack {
    QByteArray written;
    QByteArray expected;
};

WrittenBack writeBack(const Tables &tables, const QByteArray &payload)
{
    const CommandRow *row = CommandSet::request(quint8(payload.at(0)));
    CommandIndex index = row->index;
    int p[4];
    for (int n = 0; n < 4; ++n)
        p[n] = byteAt(payload, 1 + n);
    QByteArray expected = payload;
    switch (index) {
    case CmdPan:
        if (p[0] == MAIN)
            index = CmdBalance;
        break;
    case CmdBlock:
        p[0] = blockSub(p[0]);
        if (p[0] == BlockSub::Dump) {
            expected = payload.left(2) + Fuzz::dumpAsRead(payload.mid(2));
        } else if (p[0] == BlockSub::ChannelRecord) {
            p[2] = getChannelNumber(quint8(p[1]), quint8(p[2]));
            expected = payload.left(3) + char(p[2]) + Fuzz::blobAsRead(payload.mid(4));
        }
        break;
    case CmdCopy:
        p[1] = p[CopyIndex - 1];
        expected = payload.left(CopyCount) + char(1) + char(p[1]);
        break;
    default:
        break;
    }
    return {CommandSet::build(tables, index, p[0], p[1], p[2], p[3]), expected};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Fuzz::InputClock clock;
    static MixerState set;
    static const Tables tables = set.tables();
    startTables(tables);
    static const Fuzz::TableSnapshot before(tables);
    static MixerState start;
    startTables(start.tables());

    const QByteArray payload(reinterpret_cast<const char *>(data), int(size));
    const CommandSet::Applied applied = Fuzz::underTest([&] { return CommandSet::apply(tables, payload); });
    if (applied != CommandSet::Applied::Taken) {
        Fuzz::expectOnly(before, tables, 0, QStringLiteral("a refused request"));
        return 0;
    }
    const QString what = QStringLiteral("request %1").arg(QString::fromLatin1(payload.left(8).toHex(' ')));
    const WrittenBack back = writeBack(tables, payload);
    Fuzz::expectBytes(back.written, back.expected, what);
    if (CommandSet::request(quint8(payload.at(0)))->index == CmdCopy) {
        copyAsTaken(payload, start.rows);
        if (std::memcmp(start.rows, tables.rows, sizeof start.rows) != 0)
            Fuzz::fail(what + QStringLiteral(": the rows are not the copy's"));
    }

    const Fuzz::TableSnapshot taken(tables);
    if (CommandSet::apply(tables, payload) != CommandSet::Applied::Taken)
        Fuzz::fail(QStringLiteral("a request taken once is refused the second time"));
    Fuzz::expectOnly(taken, tables, 0, QStringLiteral("a request taken twice"));
    return 0;
}
