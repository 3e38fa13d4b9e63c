// The reply dispatch, MainWindow::onReadyRead, on any payload from the mixer
// the program is connected to or from another sender, with every editor open.
//
// Input: a byte whose bit 0 makes another sender the payload's source, then
// the payload. A reply changes only what it carries: the charging state
// (D0 s), the network settings (D1 and 12 bytes), the whole state (F2 00 and
// the 2168-byte dump), one effect return (F2 BF 04 fx and 47 bytes, fx 0 or
// 1) or the levels (F2 F5 and the report); any other payload, and every
// payload of another sender, changes nothing. The connection stays.

#include "MAIN/mainwindow.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzprogram.h"
#include "fuzz/resettables.h"
#include "fuzz/tablesnapshot.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

const QString OtherSender = QStringLiteral("127.0.0.2");

struct ReplyShape {
    const char *start; // hex
    int minimumSize;   // of the whole payload
    unsigned parts;    // Fuzz::Part bits it may change
    bool levels;       // it may change the levels
};

const ReplyShape Shapes[] = {
    {"d0", 2, Fuzz::Charge, false},
    {"d1", 13, Fuzz::Network, false},
    {"f200", 2 + 2168, Fuzz::Rows | Fuzz::Dca | Fuzz::Links | Fuzz::MaxVolumes | Fuzz::Mode, false},
    {"f2bf0400", 4 + 47, Fuzz::Rows, false},
    {"f2bf0401", 4 + 47, Fuzz::Rows, false},
    {"f2f5", 2, 0, true}, // a short report changes nothing either
};

const ReplyShape *shapeOf(const QByteArray &payload)
{
    for (const ReplyShape &shape : Shapes) {
        if (payload.size() >= shape.minimumSize && payload.startsWith(QByteArray::fromHex(shape.start)))
            return &shape;
    }
    return nullptr;
}

QByteArray levels()
{
    return QByteArray(reinterpret_cast<const char *>(AllData::LevelData), int(sizeof(AllData::LevelData)));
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
    const FuzzProgram &program = FuzzProgram::instance();
    const Tables tables = AllData::tables();
    Fuzz::resetTables(tables);
    program.reconnect();
    program.settle();

    const bool fromOther = data[0] & 1;
    const QByteArray payload(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const ReplyShape *shape = fromOther ? nullptr : shapeOf(payload);
    const Fuzz::TableSnapshot before(tables);
    const QByteArray levelsBefore = levels();

    program.window()->onReadyRead(fromOther ? OtherSender : FuzzProgram::Key, payload);

    Fuzz::expectOnly(before, tables, shape ? shape->parts : 0,
                     QStringLiteral("reply %1").arg(QString::fromLatin1(payload.left(8).toHex(' '))));
    if (levels() != levelsBefore && !(shape && shape->levels))
        Fuzz::fail(QStringLiteral("reply %1 changed the levels").arg(QString::fromLatin1(payload.left(8).toHex(' '))));
    if (AllData::DeviceAddress != FuzzProgram::Key)
        Fuzz::fail(QStringLiteral("reply %1 changed the connection to \"%2\"")
                       .arg(QString::fromLatin1(payload.left(8).toHex(' ')), AllData::DeviceAddress));
    program.settle();
    return 0;
}
