// The dump reader on any bytes, into a set of tables of the target's own.
//
// A refused dump must leave every table as it was. An accepted one must be
// read to a stable state: the dump built from the tables it left reads back
// to the same tables.

#include "fuzz/fuzzcheck.h"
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
    static MixerState set;
    const Tables tables = set.tables();
    Fuzz::resetTables(tables);

    const QByteArray dump(reinterpret_cast<const char *>(data), int(size));
    const Fuzz::TableSnapshot before(tables);
    if (!AllData::parseDump(dump, tables)) {
        Fuzz::expectOnly(before, tables, 0, QStringLiteral("a refused dump"));
        return 0;
    }
    const Fuzz::TableSnapshot read(tables);
    if (!AllData::parseDump(AllData::buildDump(tables), tables))
        Fuzz::fail(QStringLiteral("the dump of the tables read is refused"));
    Fuzz::expectOnly(read, tables, 0, QStringLiteral("the dump of the tables read"));
    return 0;
}
