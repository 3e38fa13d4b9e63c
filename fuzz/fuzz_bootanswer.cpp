// The firmware worker's reading of the boot loader's answers
// (UpdateThread::readAnswer), on answers cut at fuzzed points.
//
// Input: the number of the frame in flight (0: a handshake), then the pieces
// of the answer (Fuzz::Pieces). As the worker does, the pieces gather until
// they make an answer; the byte after each answer numbers the frame that the
// next answer is for.
//
// Only the exact answers of the boot loader may count: 99 55 7F 01 and
// 99 55 7F FF to a handshake, 01 01 n x c with c = 256 - (n + x + 2) (FF when
// that sum passes 256) to frame n.

#include "MAIN/updatethread.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/pieces.h"

#include <cstddef>
#include <cstdint>

namespace {

using Answer = UpdateThread::Answer;

quint8 at(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

// Why the bytes received do not make the answer judged; empty when they do.
QString mismatch(int frame, const QByteArray &bytes, const Answer &answer)
{
    const bool handshake = frame == 0;
    const QByteArray start = handshake ? QByteArray::fromHex("99 55 7F") : QByteArray::fromHex("01 01") + char(frame);
    const bool longEnough = bytes.size() >= (handshake ? 4 : 5);
    const bool begun = start.startsWith(bytes.left(start.size()));
    const bool handshakeStart = handshake && longEnough && bytes.startsWith(start);
    const bool ackStart = !handshake && longEnough && bytes.startsWith(start);
    switch (answer.kind) {
    case Answer::Partial:
        return longEnough || !begun ? QStringLiteral("left waiting") : QString();
    case Answer::Refused:
        return !longEnough && begun ? QStringLiteral("the beginning of an answer refused") : QString();
    case Answer::SendSecond:
        return handshakeStart && at(bytes, 3) == 0x01 ? QString() : QStringLiteral("no 99 55 7F 01");
    case Answer::Ready:
        return handshakeStart && at(bytes, 3) == 0xFF ? QString() : QStringLiteral("no 99 55 7F FF");
    case Answer::Accepted:
    case Answer::WrongCheck: {
        if (!ackStart)
            return QStringLiteral("no acknowledgement of frame %1").arg(frame);
        const int total = frame + at(bytes, 3) + 2;
        const int check = total <= 256 ? 256 - total : 0xFF;
        const bool right = at(bytes, 4) == check;
        if (right != (answer.kind == Answer::Accepted))
            return QStringLiteral("check byte %1 judged wrongly (%2 expected)").arg(at(bytes, 4)).arg(check);
        if (answer.kind == Answer::Accepted && answer.check != check)
            return QStringLiteral("check byte %1 given as %2").arg(check).arg(answer.check);
        return QString();
    }
    }
    return QStringLiteral("no such answer");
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
    Fuzz::Pieces input(data, size);
    int frame = input.takeByte();
    QByteArray received;
    QByteArray piece;
    bool flag = false;
    while (input.next(&piece, &flag)) {
        received += piece;
        const Answer answer = Fuzz::underTest([&] { return UpdateThread::readAnswer(frame, received); });
        const QString problem = mismatch(frame, received, answer);
        if (!problem.isEmpty())
            Fuzz::fail(QStringLiteral("frame %1, answer %2: %3")
                           .arg(frame)
                           .arg(QString::fromLatin1(received.toHex(' ')), problem));
        if (answer.kind == Answer::Partial)
            continue;
        received.clear();
        frame = input.takeByte();
    }
    return 0;
}
