#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "link/senddata.h"

#include <QMutexLocker>
#include <QtTest>

// The send queue: which waiting requests a new one replaces, and in what order
// they leave.
class TestSendQueue : public QObject
{
    Q_OBJECT

signals:
    void sigDisposeData(QString key, ComData &request);

private slots:
    void initTestCase();
    void init();
    void merging_data();
    void merging();
    void fullDumpReplacesFullDump();
    void takeNextOnEmptyQueue();

private:
    void hand(const QString &key, const QByteArray &frame);
    void settle();
    int updates = 0;
};

namespace {

// "key|frame in hex"; the reply header is FD 32 E2 and the frame's sequence byte.
QPair<QString, QByteArray> parseRequest(const QString &text)
{
    const int bar = text.indexOf(QLatin1Char('|'));
    return {text.left(bar), QByteArray::fromHex(text.mid(bar + 1).toLatin1())};
}

QString describe(const SendData &record)
{
    return record.target + QLatin1Char('|') + QString::fromLatin1(record.frame.toHex().toUpper());
}

QString normalised(const QString &text)
{
    const auto request = parseRequest(text);
    return request.first + QLatin1Char('|') + QString::fromLatin1(request.second.toHex().toUpper());
}

const QString Net = QStringLiteral("127.0.0.1|");

} // namespace

void TestSendQueue::initTestCase()
{
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<ComData>("ComData&");
    HVSendDatahandle *queue = HVSendDatahandle::getInstance();
    connect(this, &TestSendQueue::sigDisposeData, queue, &HVSendDatahandle::onDisposeData);
    connect(queue, &HVSendDatahandle::sigUpdateWrite, this, [this] { ++updates; });
}

void TestSendQueue::init()
{
    while (!communication::CommunicationExecute::takeNext().frame.isEmpty()) {
    }
    updates = 0;
}

void TestSendQueue::hand(const QString &key, const QByteArray &frame)
{
    ComData request{frame, frame.size() > 3 ? QByteArray::fromHex("fd32e2") + frame.mid(3, 1)
                                            : QByteArray::fromHex("fd32e205")};
    emit sigDisposeData(key, request);
}

void TestSendQueue::settle()
{
    QMetaObject::invokeMethod(HVSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
}

void TestSendQueue::merging_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<int>("signalled");

    QTest::newRow("one fader twice: the newer value only")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 010100C8 CA"}
        << QStringList{Net + "AD2156 02 0400 010100C8 CA"} << 2;
    QTest::newRow("the newer value takes the older one's place")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 010101BE C1",
                       Net + "AD2156 03 0400 010100C8 CA"}
        << QStringList{Net + "AD2156 03 0400 010100C8 CA", Net + "AD2156 02 0400 010101BE C1"} << 3;
    QTest::newRow("level and mute of one channel stay apart")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 0201007F 82"}
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 0201007F 82"} << 2;
    QTest::newRow("EQ parameters of bands 3 and 4 stay apart")
        << QStringList{Net + "AD2156 01 0A00 0407030100B40028E803 D6", Net + "AD2156 02 0A00 0407040100B40028E803 D7"}
        << QStringList{Net + "AD2156 01 0A00 0407030100B40028E803 D6", Net + "AD2156 02 0A00 0407040100B40028E803 D7"}
        << 2;
    QTest::newRow("EQ switch of one channel twice")
        << QStringList{Net + "AD2156 01 0500 040101007F 85", Net + "AD2156 02 0500 0401010000 06"}
        << QStringList{Net + "AD2156 02 0500 0401010000 06"} << 2;
    QTest::newRow("gate threshold and attack stay apart")
        << QStringList{Net + "AD2156 01 0500 0602010040 49", Net + "AD2156 02 0500 0603010010 1A"}
        << QStringList{Net + "AD2156 01 0500 0602010040 49", Net + "AD2156 02 0500 0603010010 1A"} << 2;
    QTest::newRow("effect presets of FX1 and FX2 stay apart")
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0101040107 CD"}
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0101040107 CD"} << 2;
    QTest::newRow("effect preset of FX1 twice")
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0101040006 CB"}
        << QStringList{Net + "AD2156 02 0600 BF0101040006 CB"} << 2;
    QTest::newRow("effect saves into user slots 23 and 24 of FX1 both stay, in order")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0100040018 DC"}
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0100040018 DC"} << 2;
    QTest::newRow("effect save into user slot 23 of FX1 twice")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0100040017 DB"}
        << QStringList{Net + "AD2156 02 0600 BF0100040017 DB"} << 2;
    QTest::newRow("a save and a load of FX1 stay apart")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0101040005 CA"}
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0101040005 CA"} << 2;
    QTest::newRow("deletes of DCA groups 1 and 2 stay apart")
        << QStringList{Net + "AD2156 01 0400 F4FB0B00 FA", Net + "AD2156 02 0400 F4FB0B01 FB"}
        << QStringList{Net + "AD2156 01 0400 F4FB0B00 FA", Net + "AD2156 02 0400 F4FB0B01 FB"} << 2;
    QTest::newRow("charging switched on and off: the last state only")
        << QStringList{Net + "AD2156 01 0200 D000 D0", Net + "AD2156 02 0200 D07F 4F"}
        << QStringList{Net + "AD2156 02 0200 D07F 4F"} << 2;
    QTest::newRow("network settings twice: the last only")
        << QStringList{Net + "AD2156 01 0D00 D17F000001FF0000007F000001 D0",
                       Net + "AD2156 02 0D00 D17F000002FF0000007F000001 D1"}
        << QStringList{Net + "AD2156 02 0D00 D17F000002FF0000007F000001 D1"} << 2;
    QTest::newRow("link table twice: the last only")
        << QStringList{Net + "AD2156 01 1100 F9C8C8C8C8C8C8C8C8C8C8C8C8C8C8C8C8 79",
                       Net + "AD2156 02 1100 F90100C8C8C8C8C8C8C8C8C8C8C8C8C8C8 EA"}
        << QStringList{Net + "AD2156 02 1100 F90100C8C8C8C8C8C8C8C8C8C8C8C8C8C8 EA"} << 2;
    QTest::newRow("two equal copies are both sent")
        << QStringList{Net + "AD2156 01 0500 F601020007 00", Net + "AD2156 02 0500 F601020007 00"}
        << QStringList{Net + "AD2156 01 0500 F601020007 00", Net + "AD2156 02 0500 F601020007 00"} << 2;
    QTest::newRow("dynamic bass of two channels stays apart")
        << QStringList{Net + "AD2156 01 0500 300101007F B1", Net + "AD2156 02 0500 300101017F B2"}
        << QStringList{Net + "AD2156 01 0500 300101007F B1", Net + "AD2156 02 0500 300101017F B2"} << 2;
    QTest::newRow("delays of two aux outputs stay apart")
        << QStringList{Net + "AD2156 01 0600 070005000A00 16", Net + "AD2156 02 0600 070005010A00 17"}
        << QStringList{Net + "AD2156 01 0600 070005000A00 16", Net + "AD2156 02 0600 070005010A00 17"} << 2;
    QTest::newRow("send switches to two destinations stay apart")
        << QStringList{Net + "AD2156 01 0600 22010005007F A7", Net + "AD2156 02 0600 22010005017F A8"}
        << QStringList{Net + "AD2156 01 0600 22010005007F A7", Net + "AD2156 02 0600 22010005017F A8"} << 2;
    QTest::newRow("short payloads keyed with their sum")
        << QStringList{Net + "AD2156 01 0200 FFF7 F6", Net + "AD2156 02 0200 FFD0 CF", Net + "AD2156 03 0200 FFF7 F6"}
        << QStringList{Net + "AD2156 03 0200 FFF7 F6", Net + "AD2156 02 0200 FFD0 CF"} << 3;
    QTest::newRow("the same parameter for another device replaces it")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", "/dev/ttyS9|AD2156 02 0400 010100C8 CA"}
        << QStringList{"/dev/ttyS9|AD2156 02 0400 010100C8 CA"} << 2;
    QTest::newRow("no frame or no device: dropped unsignalled")
        << QStringList{Net, Net + "AD2156 05 0000", "|AD2156 06 0400 010100BE C0"} << QStringList{} << 0;
}

void TestSendQueue::merging()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, queue);
    QFETCH(int, signalled);

    for (const QString &text : requests) {
        const auto request = parseRequest(text);
        hand(request.first, request.second);
    }
    settle();
    QCOMPARE(updates, signalled);
    {
        QMutexLocker locker(&SendMutex);
        QCOMPARE(SendKeyList.size(), SendQueue.size());
    }
    QStringList left;
    for (SendData next = communication::CommunicationExecute::takeNext(); !next.frame.isEmpty();
         next = communication::CommunicationExecute::takeNext()) {
        QCOMPARE(next.replyHead, QByteArray::fromHex("fd32e2") + next.frame.mid(3, 1));
        left.append(describe(next));
    }
    QStringList expected;
    for (const QString &text : queue)
        expected.append(normalised(text));
    QCOMPARE(left, expected);
}

void TestSendQueue::fullDumpReplacesFullDump()
{
    // F2 00 and 2168 dump bytes: length 2170 = 7A 08; the sum is F2 plus the dump's.
    QByteArray older = QByteArray::fromHex("ad2156017a08f200") + QByteArray(2168, '\0') + QByteArray::fromHex("f2");
    QByteArray newer = QByteArray::fromHex("ad2156027a08f200") + QByteArray(2168, '\0') + QByteArray::fromHex("f3");
    newer[8] = 0x01;
    const QByteArray block = QByteArray::fromHex("ad2156030400f2fb0100ee");
    hand(QStringLiteral("127.0.0.1"), older);
    hand(QStringLiteral("127.0.0.1"), block);
    hand(QStringLiteral("127.0.0.1"), newer);
    settle();
    QCOMPARE(communication::CommunicationExecute::takeNext().frame, newer);
    QCOMPARE(communication::CommunicationExecute::takeNext().frame, block);
    QVERIFY(communication::CommunicationExecute::takeNext().frame.isEmpty());
}

void TestSendQueue::takeNextOnEmptyQueue()
{
    const SendData none = communication::CommunicationExecute::takeNext();
    QCOMPARE(none.target, QStringLiteral("NULL"));
    QVERIFY(none.frame.isEmpty());
    QVERIFY(none.replyHead.isEmpty());
    QMutexLocker locker(&SendMutex);
    QVERIFY(SendQueue.isEmpty());
    QVERIFY(SendKeyList.isEmpty());
}

QTEST_MAIN(TestSendQueue)
#include "tst_sendqueue.moc"
