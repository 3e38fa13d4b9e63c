// How the cost of reassembly grows with the input: per byte, a four times
// longer input of the same kind should cost the same (growth about 1x).
// Each case is measured against a plain copy of the same bytes in the same
// chunks, so the figures hold on a slow machine too.

#include "link/framereassembler.h"
#include "share/frameformat.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

const QString Key = QStringLiteral("127.0.0.1");
constexpr int Runs = 5;
constexpr qint64 RunNs = 20 * 1000 * 1000; // each run repeats its work for at least this long

// Markers and nothing else: the length field of each, made of marker bytes,
// claims 57906 bytes. Those whole within the input are refused for their sum,
// the others wait for more.
QByteArray markers(int size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += FrameFormat::ReplyMarker;
    return bytes.left(size);
}

// Headers of replies that claim a whole dump and never get it.
QByteArray dumpHeaders(int size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += QByteArray::fromHex("fd32e2017a08");
    return bytes.left(size);
}

QList<QByteArray> cut(const QByteArray &bytes, int chunk)
{
    QList<QByteArray> chunks;
    for (int pos = 0; pos < bytes.size(); pos += chunk)
        chunks.append(bytes.mid(pos, chunk));
    return chunks;
}

// Nanoseconds of one pass of work: the fastest of a few runs, each the
// average over as many passes as fill RunNs.
double fastest(const std::function<void()> &work)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        qint64 passes = 0;
        do {
            work();
            ++passes;
        } while (timer.nsecsElapsed() < RunNs);
        best = std::min(best, double(timer.nsecsElapsed()) / double(passes));
    }
    return best;
}

double reassemble(const QList<QByteArray> &chunks)
{
    return fastest([&chunks] {
        FrameReassembler reassembler;
        for (const QByteArray &chunk : chunks)
            reassembler.feed(Key, chunk, QByteArray());
    });
}

// The reference: the same chunks appended to one buffer.
double copy(const QList<QByteArray> &chunks)
{
    return fastest([&chunks] {
        QByteArray buffer;
        for (const QByteArray &chunk : chunks)
            buffer.append(chunk.constData(), chunk.size());
        volatile char last = buffer.isEmpty() ? 0 : buffer.at(buffer.size() - 1);
        (void)last;
    });
}

struct Case {
    const char *name;
    QByteArray (*bytes)(int size);
    int chunk;
    int small;
    int large;
};

const Case Cases[] = {
    {"markers in one datagram", markers, 1 << 20, 16 * 1024, 64 * 1024},
    {"dump headers byte by byte", dumpHeaders, 1, 2170, 4 * 2170},
};

} // namespace

int main()
{
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("case"), -28)
               .arg(QStringLiteral("bytes"), 6)
               .arg(QStringLiteral("ns/byte"), 9)
               .arg(QStringLiteral("x copy"), 9);
    for (const Case &c : Cases) {
        double perByte[2] = {};
        double vsCopy[2] = {};
        const int sizes[2] = {c.small, c.large};
        for (int i = 0; i < 2; ++i) {
            const QList<QByteArray> chunks = cut(c.bytes(sizes[i]), std::min(c.chunk, sizes[i]));
            const double spent = reassemble(chunks);
            perByte[i] = spent / sizes[i];
            vsCopy[i] = spent / copy(chunks);
            out << QStringLiteral("%1 %2 %3 %4\n")
                       .arg(QString::fromLatin1(c.name), -28)
                       .arg(sizes[i], 6)
                       .arg(perByte[i], 9, 'f', 1)
                       .arg(vsCopy[i], 9, 'f', 1);
        }
        out << QStringLiteral("%1 growth per byte x%2: %3x (against the copy: %4x)\n\n")
                   .arg(QString::fromLatin1(c.name))
                   .arg(c.large / c.small)
                   .arg(perByte[1] / perByte[0], 0, 'f', 2)
                   .arg(vsCopy[1] / vsCopy[0], 0, 'f', 2);
    }
    return 0;
}
