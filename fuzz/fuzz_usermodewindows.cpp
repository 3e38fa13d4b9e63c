// What the program shows of a user-mode file it loaded: the image of any
// bytes into the tables (AllData::loadUserMode with the file mode), then the
// console and every open editor showing them, as after "电脑...". A file
// holds every byte of the channel rows, where a dump leaves some out (the
// high bytes of the frequencies among them).
//
// Showing what was loaded must change no table. Every input starts from the
// same tables, set directly; the windows keep what the file before showed.

#include "MAIN/mainwindow.h"
#include "MAIN/usermodefile.h"
#include "SHOW/console/homewindow.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzprogram.h"
#include "fuzz/inputclock.h"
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
    Fuzz::InputClock input("refused files");
    const FuzzProgram &program = FuzzProgram::instance();
    program.restore();
    static const Tables tables = AllData::tables();
    const QByteArray image(reinterpret_cast<const char *>(data), int(size));
    if (!Fuzz::underTest([&] { return AllData::loadUserMode(UserModeFile::Mode, image); }))
        return 0;
    input.setKind("shown files");

    const Fuzz::TableSnapshot loaded(tables);
    {
        const Fuzz::CallClock call;
        program.console()->refreshAll();
        program.window()->refreshShownWindows();
    }
    program.settle();
    Fuzz::expectOnly(loaded, tables, 0, QStringLiteral("showing a loaded file"));
    return 0;
}
