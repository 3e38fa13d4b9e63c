/*
 * Checks the store that holds payloads until they are taken. put() returns a ticket of zero or
 * more when a payload opens a place, and -1 when it only replaces the one waiting there. take()
 * hands the contents back by ticket, and close() makes the next put() open a new place. A place
 * belongs to one kind from one device, and every test builds its own store.
 */
#include "link/latestpayloads.h"

#include <QtTest>

// Dumps (F2 00 ...) and level reports (F2 F5 ...) waiting for the GUI thread
// keep the newest only; the other payloads keep their order with them.
class TstLatestPayloads : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void newestTakesThePlace();
    void kindsWaitApart();
    void devicesWaitApart();
    void readPayloadClosesThePlaces();
    void takenPlaceIsNotReused();
};

namespace {
const QString Mixer = QStringLiteral("127.0.0.1");
const QByteArray DumpA = QByteArray::fromHex("f200") + QByteArray(2168, '\x01');
const QByteArray DumpB = QByteArray::fromHex("f200") + QByteArray(2168, '\x02');
const QByteArray LevelsA = QByteArray::fromHex("f2f5") + QByteArray(24, '\x03');
const QByteArray LevelsB = QByteArray::fromHex("f2f5") + QByteArray(24, '\x04');
// The dumps come as the replies to requests 5 and 6, the level reports in
// frames of the mixer's own.
constexpr quint64 AnswersDumpA = 5;
constexpr quint64 AnswersDumpB = 6;
constexpr quint64 OfTheMixer = 0;
}

void TstLatestPayloads::kinds_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("closes");
    QTest::newRow("dump") << DumpA << int(LatestPayloads::Dump) << false;
    QTest::newRow("levels") << LevelsA << int(LatestPayloads::Levels) << false;
    // Two bytes name a kind: F2 00 without a body is still a dump, while the lone F2 below has no
    // second byte to go by, so it is no kind and closes the places.
    QTest::newRow("bare F2 00") << QByteArray::fromHex("f200") << int(LatestPayloads::Dump) << false;
    QTest::newRow("effect parameters") << QByteArray::fromHex("f2bf0400") << int(LatestPayloads::KindCount) << true;
    QTest::newRow("lone F2") << QByteArray::fromHex("f2") << int(LatestPayloads::KindCount) << true;
    QTest::newRow("probe F1 00 7F") << QByteArray::fromHex("f1007f") << int(LatestPayloads::KindCount) << true;
    QTest::newRow("model F7 60 04") << QByteArray::fromHex("f76004") << int(LatestPayloads::KindCount) << true;
    QTest::newRow("unknown 5A") << QByteArray::fromHex("5a0000") << int(LatestPayloads::KindCount) << false;
    QTest::newRow("empty") << QByteArray() << int(LatestPayloads::KindCount) << false;
}

void TstLatestPayloads::kinds()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(bool, closes);
    QCOMPARE(int(LatestPayloads::kindOf(payload)), kind);
    // The dump and levels rows carry false only to fill the column; closesPlaces() is asked about
    // the payloads that are of no waiting kind.
    if (kind == LatestPayloads::KindCount)
        QCOMPARE(LatestPayloads::closesPlaces(payload), closes);
}

void TstLatestPayloads::newestTakesThePlace()
{
    LatestPayloads latest;
    const qint64 ticket = latest.put(LatestPayloads::Dump, Mixer, DumpA, AnswersDumpA, false);
    QVERIFY(ticket >= 0);
    // The first ticket stays the only one for the place. It now yields the second dump together
    // with its own request number, 6 and not 5.
    QCOMPARE(latest.put(LatestPayloads::Dump, Mixer, DumpB, AnswersDumpB, false), qint64(-1));
    const LatestPayloads::Payload taken = latest.take(ticket);
    QCOMPARE(taken.key, Mixer);
    QCOMPARE(taken.bytes, DumpB);
    QCOMPARE(taken.answers, AnswersDumpB);
}

void TstLatestPayloads::kindsWaitApart()
{
    LatestPayloads latest;
    const qint64 dump = latest.put(LatestPayloads::Dump, Mixer, DumpA, AnswersDumpA, false);
    const qint64 levels = latest.put(LatestPayloads::Levels, Mixer, LevelsA, OfTheMixer, true);
    QVERIFY(levels >= 0 && levels != dump);
    QCOMPARE(latest.put(LatestPayloads::Levels, Mixer, LevelsB, OfTheMixer, true), qint64(-1));
    // Replacing the level report must leave the waiting dump alone, although two puts came after
    // it.
    QCOMPARE(latest.take(dump).bytes, DumpA);
    QCOMPARE(latest.take(levels).bytes, LevelsB);
}

void TstLatestPayloads::devicesWaitApart()
{
    LatestPayloads latest;
    const qint64 network = latest.put(LatestPayloads::Dump, Mixer, DumpA, AnswersDumpA, false);
    // Same kind under another key: this dump must open its own place, not replace the mixer's.
    const qint64 serial = latest.put(LatestPayloads::Dump, QStringLiteral("/dev/ttyUSB0"), DumpB, AnswersDumpB, false);
    QVERIFY(serial >= 0 && serial != network);
    QCOMPARE(latest.take(network).bytes, DumpA);
    QCOMPARE(latest.take(serial).bytes, DumpB);
}

void TstLatestPayloads::readPayloadClosesThePlaces()
{
    LatestPayloads latest;
    const qint64 before = latest.put(LatestPayloads::Dump, Mixer, DumpA, AnswersDumpA, false);
    // Without this call the next put() would return -1 and DumpA would be replaced; with it both
    // dumps wait, each under its own ticket.
    latest.close();
    const qint64 after = latest.put(LatestPayloads::Dump, Mixer, DumpB, AnswersDumpB, false);
    QVERIFY(after >= 0 && after != before);
    QCOMPARE(latest.take(before).bytes, DumpA);
    QCOMPARE(latest.take(after).bytes, DumpB);
}

void TstLatestPayloads::takenPlaceIsNotReused()
{
    LatestPayloads latest;
    const qint64 first = latest.put(LatestPayloads::Levels, Mixer, LevelsA, OfTheMixer, true);
    QCOMPARE(latest.take(first).bytes, LevelsA);
    // The place was emptied by take(), so this needs a new ticket. A -1 would leave the report
    // waiting with no ticket to fetch it.
    const qint64 second = latest.put(LatestPayloads::Levels, Mixer, LevelsB, OfTheMixer, true);
    QVERIFY(second >= 0 && second != first);
    QCOMPARE(latest.take(second).bytes, LevelsB);
    // A ticket works once; taking it again gives empty bytes.
    QVERIFY(latest.take(second).bytes.isEmpty());
}

QTEST_GUILESS_MAIN(TstLatestPayloads)
#include "tst_latestpayloads.moc"
