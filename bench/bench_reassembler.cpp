// How the cost of reassembly grows with the input: per byte, a longer input
// of the same kind should cost the same (growth about 1x). Each case is
// measured against a plain copy of the same bytes in the same chunks, so the
// figures hold on a slow machine too. The largest input of a case is a
// figure against each smaller one: its cost per byte, and its cost against
// the copy.

#include "bench/support/figure.h"
#include "link/framereassembler.h"
#include "share/frameformat.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

const QString Key = QStringLiteral("127.0.0.1");
constexpr int Runs = 5;
constexpr qint64 RunNs = 20 * 1000 * 1000; // each run repeats its work for at least this long
constexpr int Batch = 16;                   // passes between two looks at the clock, which weigh on a short copy
constexpr double MaxGrowth = 1.2;           // of the largest input against a smaller one, per byte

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
            for (int pass = 0; pass < Batch; ++pass)
                work();
            passes += Batch;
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

// The reference: the same chunks appended to one buffer. The buffer is
// allocated once, so that the copy costs the same per byte at every size.
double copy(const QList<QByteArray> &chunks)
{
    int size = 0;
    for (const QByteArray &chunk : chunks)
        size += chunk.size();
    QByteArray buffer;
    buffer.reserve(size);
    return fastest([&chunks, &buffer] {
        buffer.resize(0);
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
    std::vector<int> sizes; // growing; the last is measured against each of the others
};

const Case Cases[] = {
    {"markers in one datagram", markers, 1 << 20, {8 * 1024, 16 * 1024, 64 * 1024}},
    {"dump headers byte by byte", dumpHeaders, 1, {2170, 4 * 2170}},
};

QString sizeText(int size)
{
    return size % 1024 == 0 ? QStringLiteral("%1 KiB").arg(size / 1024) : QStringLiteral("%1 bytes").arg(size);
}

// The cost of the largest input against that of a smaller one.
void growthFigure(const QString &name, int size, double measured, int smallSize, double reference, const QString &unit)
{
    const double growth = measured / reference;
    const auto text = [&unit](int bytes, double value) {
        return QStringLiteral("%1: %2 %3").arg(sizeText(bytes), QString::number(value, 'f', 1), unit);
    };
    Figure{name, text(size, measured), text(smallSize, reference), ratioText(growth),
           QStringLiteral("<= ") + ratioText(MaxGrowth), growth <= MaxGrowth}
        .print();
}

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
        std::vector<double> perByte;
        std::vector<double> vsCopy;
        for (const int size : c.sizes) {
            const QList<QByteArray> chunks = cut(c.bytes(size), std::min(c.chunk, size));
            const double spent = reassemble(chunks);
            perByte.push_back(spent / size);
            vsCopy.push_back(spent / copy(chunks));
            out << QStringLiteral("%1 %2 %3 %4\n")
                       .arg(QString::fromLatin1(c.name), -28)
                       .arg(size, 6)
                       .arg(perByte.back(), 9, 'f', 1)
                       .arg(vsCopy.back(), 9, 'f', 1);
        }
        out << Qt::endl;
        const std::size_t last = c.sizes.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            const QString name = QStringLiteral("reassembling %1 of %2 against %3")
                                     .arg(QString::fromLatin1(c.name), sizeText(c.sizes[last]), sizeText(c.sizes[i]));
            growthFigure(name + QStringLiteral(", per byte"), c.sizes[last], perByte[last], c.sizes[i], perByte[i],
                         QStringLiteral("ns/byte"));
            growthFigure(name + QStringLiteral(", against a copy"), c.sizes[last], vsCopy[last], c.sizes[i], vsCopy[i],
                         QStringLiteral("x copy"));
        }
    }
    return 0;
}
