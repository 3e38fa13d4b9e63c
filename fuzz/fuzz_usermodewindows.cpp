// What the program shows of a user-mode file it loaded: the image of any
// bytes into the tables (AllData::loadUserMode with the file mode), then the
// console and every open editor showing them, as after "电脑...". A file
// holds every byte of the channel rows, where a dump leaves some out (the
// high bytes of the frequencies among them).
//
// Showing what was loaded must change no table: a DCA fader that stops at
// its top (250) leaves a group level above it stored, and a linked pair
// keeps what each of its inputs held.
//
// Every input starts from the same tables, set directly, and the same
// windows: they show the start tables before each file, so that what a
// window would store could not hang on the input before.

#include "MAIN/mainwindow.h"
#include "MAIN/usermodefile.h"
#include "SHOW/console/homewindow.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzprogram.h"
#include "fuzz/inputclock.h"
#include "fuzz/tablesnapshot.h"

#include <cstddef>
#include <cstdint>

namespace {

// Sets the start tables, shows them in every window and sets them again.
// What that leaves to the event loop (the repaint among it) runs with the
// next file's.
void showStart(const FuzzProgram &program)
{
    program.restore();
    program.console()->refreshAll();
    program.window()->refreshShownWindows();
    program.restore();
}

} // namespace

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
    const auto load = [&] { return AllData::loadUserMode(UserModeFile::Mode, image); };
    if (!Fuzz::underTest(load))
        return 0;
    input.setKind("shown files");
    // The windows show what the file before left; the start tables instead,
    // then the file loaded again over them.
    showStart(program);
    load();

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
