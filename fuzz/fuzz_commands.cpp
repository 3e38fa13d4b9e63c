// The mixer's side of the requests: CommandSet::apply, as the simulated mixer
// takes every request payload, on any bytes.
//
// A payload that is refused (an unknown code or a request that is not
// whole) must leave every table as it was. One that is taken must be taken
// again to the same tables: a request sets values, it does not step them.

#include "fuzz/fuzzcheck.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"
#include "share/commandset.h"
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

    const QByteArray payload(reinterpret_cast<const char *>(data), int(size));
    const Fuzz::TableSnapshot before(tables);
    const CommandSet::Applied applied = CommandSet::apply(tables, payload);
    if (applied != CommandSet::Applied::Taken) {
        Fuzz::expectOnly(before, tables, 0, QStringLiteral("a refused request"));
        return 0;
    }
    const Fuzz::TableSnapshot taken(tables);
    if (CommandSet::apply(tables, payload) != CommandSet::Applied::Taken)
        Fuzz::fail(QStringLiteral("a request taken once is refused the second time"));
    Fuzz::expectOnly(taken, tables, 0, QStringLiteral("a request taken twice"));
    return 0;
}
