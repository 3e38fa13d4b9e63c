// The cutting of a firmware image into numbered frames, as the firmware
// worker sends it (UpdateThread::imageFrame from the image's start, each
// frame numbered by UpdateThread::nextFrameNumber after the one before).
//
// Input: the check byte e that the end frame is to carry, then the image.
//
// The frames must be data frames 01 01 n len data check, numbered 1, 2, ...
// 255, then 1 again, each with 128 data bytes but the last, which has 1-128,
// and a check byte that makes the frame's sum 0 modulo 256; then the end
// frame 01 01 n 00 e with the next number. Their data, put together, must be
// the image.

#include "MAIN/updatethread.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int FullFrame = 128;
constexpr int LengthAt = 3; // 01 01 n len

quint8 at(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

// Why frame is not the data frame numbered number that the bytes of the
// image from offset on ask for; empty when it is.
QString dataFrameFault(const QByteArray &frame, int number, int remaining)
{
    if (frame.size() < LengthAt + 2 || at(frame, 0) != 0x01 || at(frame, 1) != 0x01)
        return QStringLiteral("no 01 01 at its start");
    if (at(frame, 2) != number)
        return QStringLiteral("numbered %1, not %2").arg(at(frame, 2)).arg(number);
    const int length = at(frame, LengthAt);
    const int expected = qMin(remaining, FullFrame);
    if (length != expected)
        return QStringLiteral("%1 data bytes, not %2").arg(length).arg(expected);
    if (frame.size() != LengthAt + 1 + length + 1)
        return QStringLiteral("%1 bytes long for %2 data bytes").arg(frame.size()).arg(length);
    quint8 sum = 0;
    for (const char byte : frame)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    if (sum != 0)
        return QStringLiteral("its bytes sum to %1 modulo 256").arg(sum);
    return QString();
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(12).toHex(' ')) + (bytes.size() > 12 ? QStringLiteral(" ...") : QString());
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
    if (size == 0)
        return 0;
    const auto endCheck = static_cast<quint8>(data[0]);
    const QByteArray image = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), int(size - 1));

    QByteArray joined;
    int number = 1;
    int expectedNumber = 1;
    for (int count = 1;; ++count) {
        const QByteArray frame =
            Fuzz::underTest([&] { return UpdateThread::imageFrame(image, joined.size(), number, endCheck); });
        const int remaining = image.size() - joined.size();
        if (remaining == 0) {
            const QByteArray end = QByteArray::fromHex("0101") + char(expectedNumber) + '\0' + char(endCheck);
            if (frame != end)
                Fuzz::fail(QStringLiteral("image of %1 bytes: end frame %2 is %3, not %4")
                               .arg(image.size())
                               .arg(count)
                               .arg(hexOf(frame), hexOf(end)));
            break;
        }
        const QString fault = dataFrameFault(frame, expectedNumber, remaining);
        if (!fault.isEmpty())
            Fuzz::fail(QStringLiteral("image of %1 bytes: frame %2 (%3) is %4")
                           .arg(image.size())
                           .arg(count)
                           .arg(hexOf(frame), fault));
        joined.append(frame.constData() + LengthAt + 1, at(frame, LengthAt));
        number = Fuzz::underTest([&] { return UpdateThread::nextFrameNumber(number); });
        expectedNumber = expectedNumber % 255 + 1;
    }
    if (joined != image)
        Fuzz::fail(QStringLiteral("the frames of an image of %1 bytes put together differ from it").arg(image.size()));
    return 0;
}
