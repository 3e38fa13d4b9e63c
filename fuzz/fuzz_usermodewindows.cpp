// What the program shows of a user-mode file it loaded: the image of any
// bytes into the tables (AllData::loadUserMode with the file mode), then the
// console and every open editor showing them, as after "电脑...". A file
// holds every byte of the channel rows, where a dump leaves some out (the
// high bytes of the frequencies among them).
//
// Showing what was loaded must change no table.

#include "MAIN/mainwindow.h"
#include "MAIN/usermodefile.h"
#include "SHOW/console/homewindow.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzprogram.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    FuzzProgram::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const FuzzProgram &program = FuzzProgram::instance();
    const Tables tables = AllData::tables();
    Fuzz::resetTables(tables);
    program.reconnect();
    const QByteArray image(reinterpret_cast<const char *>(data), int(size));
    if (!AllData::loadUserMode(UserModeFile::Mode, image))
        return 0;

    const Fuzz::TableSnapshot loaded(tables);
    program.console()->refreshAll();
    program.window()->refreshShownWindows();
    program.settle();
    Fuzz::expectOnly(loaded, tables, 0, QStringLiteral("showing a loaded file"));
    return 0;
}
