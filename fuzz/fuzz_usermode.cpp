// A user-mode file of any bytes, read as the program reads one chosen to be
// loaded: UserModeFile::read, then AllData::loadUserMode with the file mode.
// (fuzz_usermodewindows shows what is loaded.)
//
// A refused file must leave every table as it was. The image saved from the
// tables an accepted one left must load back to the same tables, and it must
// be the file's own bytes (the first image's worth of them; the rest is
// never read), but for:
// - the link entries of a pair that is none (Fuzz::pairLinks), stored as
//   not linked;
// - the maximum volumes of a file that stops within their block: the block
//   is not read, so the volumes saved are those held before.

#include "MAIN/usermodefile.h"
#include "fuzz/asread.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"
#include "share/channeltraits.h"
#include "support/mixerstate.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The image after its three-byte header, the channel rows and the DCA
// groups: six link entries, then the maximum volumes of AUX1-AUX6 and MAIN,
// one byte each.
constexpr int LinksAt = 3 + AllData::ChannelRows * int(sizeof(ChannelData))
                        + AllData::DcaGroups * int(sizeof(DcaData));
constexpr int MaxVolumesAt = LinksAt + 6;
constexpr int MaxVolumes = AllData::UserModeSize - MaxVolumesAt;

// The image that saving must give once file is loaded over the tables
// before.
QByteArray imageAsLoaded(const QByteArray &file, const Tables &before)
{
    QByteArray image = file.left(AllData::UserModeSize);
    Fuzz::pairLinks(image.data() + LinksAt);
    if (image.size() < AllData::UserModeSize) {
        image.truncate(MaxVolumesAt);
        const int first = ChannelTraits::of(AUX)->base;
        for (int n = 0; n < MaxVolumes; ++n)
            image.append(static_cast<char>(before.maxVolume[first + n] & 0xFF));
    }
    return image;
}

// The start of every input in tables of their own, for what a file leaves
// as it was.
const Tables &startTables()
{
    static MixerState start;
    static const Tables tables = [] {
        Fuzz::resetTables(start.tables());
        return start.tables();
    }();
    return tables;
}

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
    const Fuzz::InputClock clock;
    static const Tables tables = AllData::tables();
    Fuzz::resetTables(tables);
    static const Fuzz::TableSnapshot before(tables);
    writeFile(data, size);

    QByteArray image;
    if (!Fuzz::underTest([&] {
            return UserModeFile::read(imagePath(), &image) && AllData::loadUserMode(UserModeFile::Mode, image);
        })) {
        Fuzz::expectOnly(before, tables, 0, QStringLiteral("a refused file"));
        return 0;
    }

    const Fuzz::TableSnapshot loaded(tables);
    const QByteArray saved = AllData::saveUserMode(UserModeFile::Mode);
    Fuzz::expectBytes(saved, imageAsLoaded(image, startTables()), QStringLiteral("the image saved from a loaded file"));
    if (!AllData::loadUserMode(UserModeFile::Mode, saved))
        Fuzz::fail(QStringLiteral("the image saved from a loaded file is refused"));
    Fuzz::expectOnly(loaded, tables, 0, QStringLiteral("the image saved from a loaded file"));
    return 0;
}
