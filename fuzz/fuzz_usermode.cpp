// A user-mode file of any bytes, read as the program reads one chosen to be
// loaded: UserModeFile::read, then AllData::loadUserMode with the file mode.
// (fuzz_usermodewindows shows what is loaded.)
//
// A refused file must leave every table as it was. The image saved from the
// tables an accepted one left must load back to the same tables.

#include "MAIN/usermodefile.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// In the temporary directory of the process, made at the first input.
QString imagePath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.vl"));
    if (!dir.isValid())
        Fuzz::fail(QStringLiteral("no temporary directory"));
    return path;
}

void writeFile(const uint8_t *data, std::size_t size)
{
    QFile file(imagePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        Fuzz::fail(QStringLiteral("cannot write %1").arg(imagePath()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Tables tables = AllData::tables();
    Fuzz::resetTables(tables);
    writeFile(data, size);

    const Fuzz::TableSnapshot before(tables);
    QByteArray image;
    if (!UserModeFile::read(imagePath(), &image) || !AllData::loadUserMode(UserModeFile::Mode, image)) {
        Fuzz::expectOnly(before, tables, 0, QStringLiteral("a refused file"));
        return 0;
    }

    const Fuzz::TableSnapshot loaded(tables);
    if (!AllData::loadUserMode(UserModeFile::Mode, AllData::saveUserMode(UserModeFile::Mode)))
        Fuzz::fail(QStringLiteral("the image saved from a loaded file is refused"));
    Fuzz::expectOnly(loaded, tables, 0, QStringLiteral("the image saved from a loaded file"));
    return 0;
}
