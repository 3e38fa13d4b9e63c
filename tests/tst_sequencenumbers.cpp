#include "link/sequencenumbers.h"

#include <QtTest>

// The sequence bytes the link gives the frames that leave: 1 to 201 in
// turn, a number whose frame was resent passed over while the answers to
// its copies may come.
class TestSequenceNumbers : public QObject
{
    Q_OBJECT

private slots:
    void inTurnFromOne();
    void afterTheLastGiven();
    void heldNumberPassedOverUntilItsTime();
    void allHeldTakesTheNextInTurn();
};

void TestSequenceNumbers::inTurnFromOne()
{
    SequenceNumbers numbers;
    QList<int> taken;
    for (int n = 0; n < 203; ++n)
        taken << numbers.take(0);
    QCOMPARE(taken.mid(0, 3), (QList<int>{1, 2, 3}));
    QCOMPARE(taken.at(200), 201);
    QCOMPARE(taken.mid(201), (QList<int>{1, 2})); // never 0
}

void TestSequenceNumbers::afterTheLastGiven()
{
    QCOMPARE(int(SequenceNumbers(0x20).take(0)), 0x21);
    QCOMPARE(int(SequenceNumbers(201).take(0)), 1);
    QCOMPARE(int(SequenceNumbers(0xFF).take(0)), 1);
}

void TestSequenceNumbers::heldNumberPassedOverUntilItsTime()
{
    SequenceNumbers numbers(4);
    numbers.holdUntil(5, 6300);
    numbers.holdUntil(5, 1000); // a hold is never shortened
    numbers.holdUntil(7, 2000);
    QCOMPARE(int(numbers.take(100)), 6);
    QCOMPARE(int(numbers.take(100)), 8);
    // Held up to its time, taken in its turn from then on.
    SequenceNumbers again(4);
    again.holdUntil(5, 6300);
    QCOMPARE(int(again.take(6299)), 6);
    SequenceNumbers later(4);
    later.holdUntil(5, 6300);
    QCOMPARE(int(later.take(6300)), 5);
}

void TestSequenceNumbers::allHeldTakesTheNextInTurn()
{
    SequenceNumbers numbers(9);
    for (int seq = 1; seq <= 201; ++seq)
        numbers.holdUntil(quint8(seq), 1000);
    QCOMPARE(int(numbers.take(0)), 10);
    QCOMPARE(int(numbers.take(0)), 11);
}

QTEST_GUILESS_MAIN(TestSequenceNumbers)
#include "tst_sequencenumbers.moc"
