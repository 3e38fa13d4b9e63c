#include "fuzz/asread.h"

#include "fuzz/fuzzcheck.h"
#include "share/alldata.h"

namespace Fuzz {

namespace {

// The dump records that end in the OTG send twice: where the first of them
// starts in the dump, how long each is, how many follow, and where the first
// copy of the send stands in a record (the second follows it).
struct DoubledSend {
    int first;
    int size;
    int count;
    int at;
};
constexpr DoubledSend DumpSends[] = {
    {0, 137, 7, 132},  // input records, rows 0-6
    {959, 69, 2, 67},  // digital-input records, rows 7, 8
    {1097, 51, 2, 49}, // effect-return records, rows 9, 10
};
constexpr DoubledSend BlobSend = {0, AllData::ChannelBlobSize, 1, 132};
constexpr int DumpLinks = 2152;
constexpr int NotLinked = AllData::NotLinked;

void keepFirstCopy(QByteArray &bytes, const DoubledSend &send)
{
    for (int n = 0; n < send.count; ++n) {
        const int at = send.first + n * send.size + send.at;
        bytes[at + 1] = bytes.at(at);
    }
}

int entry(const char *entries, int n)
{
    return static_cast<quint8>(entries[n]);
}

} // namespace

void pairLinks(char *entries)
{
    for (int n = 0; n < 6; n += 2) {
        const bool unlinked = entry(entries, n) == NotLinked && entry(entries, n + 1) == NotLinked;
        const bool paired = entry(entries, n) == n + 1 && entry(entries, n + 1) == n;
        if (!unlinked && !paired) {
            entries[n] = static_cast<char>(NotLinked);
            entries[n + 1] = static_cast<char>(NotLinked);
        }
    }
}

QByteArray dumpAsRead(const QByteArray &dump)
{
    QByteArray kept = dump.left(AllData::DumpSize);
    for (const DoubledSend &send : DumpSends)
        keepFirstCopy(kept, send);
    pairLinks(kept.data() + DumpLinks);
    return kept;
}

QByteArray blobAsRead(const QByteArray &blob)
{
    QByteArray kept = blob;
    keepFirstCopy(kept, BlobSend);
    return kept;
}

void expectBytes(const QByteArray &written, const QByteArray &expected, const QString &what)
{
    if (written == expected)
        return;
    int at = 0;
    while (at < written.size() && at < expected.size() && written.at(at) == expected.at(at))
        ++at;
    const auto byteAt = [at](const QByteArray &bytes) {
        return at < bytes.size() ? QStringLiteral("%1").arg(quint8(bytes.at(at)), 2, 16, QLatin1Char('0'))
                                 : QStringLiteral("the end");
    };
    fail(QStringLiteral("%1: %2 bytes written back, %3 expected; byte %4 is %5 instead of %6")
             .arg(what)
             .arg(written.size())
             .arg(expected.size())
             .arg(at)
             .arg(byteAt(written), byteAt(expected)));
}

} // namespace Fuzz
