// The reply dispatch, MainWindow::onReadyRead, on any payload from the mixer
// the program is connected to or from another sender, with every editor open.
//
// Input: a byte whose bit 0 makes another sender the payload's source, then
// the payload. A reply changes only what it carries: the charging state
// (D0 s), the network settings (D1 and 12 bytes), the whole state (F2 00 and
// the 2168-byte dump), one effect return (F2 BF 04 fx and 47 bytes, fx 0 or
// 1) or the levels (F2 F5 and the report); any other payload, and every
// payload of another sender, changes nothing. The connection stays.
//
// Every input starts from the same tables and levels, set directly: the
// windows keep what the input before showed, as they would between two
// replies of a mixer.

#include "MAIN/mainwindow.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzprogram.h"
#include "fuzz/inputclock.h"
#include "fuzz/tablesnapshot.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString OtherSender = QStringLiteral("127.0.0.2");

struct ReplyShape {
    QByteArray start;
    int minimumSize; // of the whole payload
    unsigned parts;  // Fuzz::Part bits it may change
    bool levels;     // it may change the levels
};

const ReplyShape Shapes[] = {
    {QByteArray::fromHex("d0"), 2, Fuzz::Charge, false},
    {QByteArray::fromHex("d1"), 13, Fuzz::Network, false},
    {QByteArray::fromHex("f200"), 2 + AllData::DumpSize,
     Fuzz::Rows | Fuzz::Dca | Fuzz::Links | Fuzz::MaxVolumes | Fuzz::Mode, false},
    {QByteArray::fromHex("f2bf0400"), 4 + 47, Fuzz::Rows, false},
    {QByteArray::fromHex("f2bf0401"), 4 + 47, Fuzz::Rows, false},
    {QByteArray::fromHex("f2f5"), 2, 0, true}, // a short report changes nothing either
};
const ReplyShape &DumpShape = Shapes[2];

const ReplyShape *shapeOf(const QByteArray &payload)
{
    for (const ReplyShape &shape : Shapes) {
        if (payload.size() >= shape.minimumSize && payload.startsWith(shape.start))
            return &shape;
    }
    return nullptr;
}

bool levelsCleared()
{
    for (const LevelPair &pair : AllData::LevelData) {
        if (pair.left != 0 || pair.right != 0)
            return false;
    }
    return true;
}

QString named(const QByteArray &payload)
{
    return QStringLiteral("reply %1").arg(QString::fromLatin1(payload.left(8).toHex(' ')));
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
    if (size == 0)
        return 0;
    const bool fromOther = data[0] & 1;
    const QByteArray payload(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const ReplyShape *shape = fromOther ? nullptr : shapeOf(payload);
    Fuzz::InputClock input(shape == &DumpShape ? "dumps" : "other replies");

    const FuzzProgram &program = FuzzProgram::instance();
    program.restore();
    static const Tables tables = AllData::tables();
    static const Fuzz::TableSnapshot start(tables);

    {
        const Fuzz::CallClock call;
        program.window()->onReadyRead(fromOther ? OtherSender : FuzzProgram::Key, payload);
    }

    const unsigned changed = start.changedParts(tables) & ~(shape ? shape->parts : 0);
    if (changed != 0)
        Fuzz::fail(QStringLiteral("%1 changed %2").arg(named(payload), Fuzz::TableSnapshot::partNames(changed)));
    if (!levelsCleared() && !(shape && shape->levels))
        Fuzz::fail(QStringLiteral("%1 changed the levels").arg(named(payload)));
    if (AllData::DeviceAddress != FuzzProgram::Key)
        Fuzz::fail(QStringLiteral("%1 changed the connection to \"%2\"").arg(named(payload), AllData::DeviceAddress));
    program.settle();
    return 0;
}
