// The dump reader on any bytes, into a set of tables of the target's own.
//
// A refused dump must leave every table as it was. An accepted one must be
// read to a stable state: the dump built from the tables it left reads back
// to the same tables. And it must keep the values it carries: that dump is
// the accepted one's first AllData::DumpSize bytes as Fuzz::dumpAsRead names
// them (the second copy of each OTG send and the link entries of a pair that
// is none are normalised; the bytes after the dump are not read).

#include "fuzz/asread.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"
#include "support/mixerstate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Fuzz::InputClock clock;
    static MixerState set;
    const Tables tables = set.tables();
    Fuzz::resetTables(tables);

    const QByteArray dump(reinterpret_cast<const char *>(data), int(size));
    const Fuzz::TableSnapshot before(tables);
    if (!Fuzz::underTest([&] { return AllData::parseDump(dump, tables); })) {
        Fuzz::expectOnly(before, tables, 0, QStringLiteral("a refused dump"));
        return 0;
    }
    const Fuzz::TableSnapshot read(tables);
    const QByteArray written = AllData::buildDump(tables);
    Fuzz::expectBytes(written, Fuzz::dumpAsRead(dump), QStringLiteral("the dump of the tables read"));
    if (!AllData::parseDump(written, tables))
        Fuzz::fail(QStringLiteral("the dump of the tables read is refused"));
    Fuzz::expectOnly(read, tables, 0, QStringLiteral("the dump of the tables read"));
    return 0;
}
