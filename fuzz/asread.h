#ifndef ASREAD_H
#define ASREAD_H

#include <QByteArray>
#include <QString>

// What the readers keep of the bytes they take, for the value checks: the
// bytes that written back out from the tables must give, by the formats'
// own layouts. Only the bytes named here are normalised; every other byte a
// format carries must come back as it was.
namespace Fuzz {

// Link entries 0-5 (one byte each) as the dump and file readers store them:
// a pair 0-1, 2-3 or 4-5 whose entries neither name each other nor are both
// 200 (not linked) is stored as 200, 200.
void pairLinks(char *entries);

// The first AllData::DumpSize bytes of a dump as the dump reader keeps them:
// each input, digital-input and effect-return record carries the OTG send
// twice and the reader keeps the first copy, so the second comes back as the
// first; the link entries as pairLinks.
QByteArray dumpAsRead(const QByteArray &dump);

// A channel blob (the input record up to the dynamic bass) as
// AllData::parseChannelBlob keeps it: the OTG send's second copy as the first.
QByteArray blobAsRead(const QByteArray &blob);

// Fails, naming what and the first byte that differs, unless written equals
// expected.
void expectBytes(const QByteArray &written, const QByteArray &expected, const QString &what);

} // namespace Fuzz

#endif
