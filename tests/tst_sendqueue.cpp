/*
 * Hands request frames to the send queue through a signal and takes them back with takeNext, to
 * see which waiting requests a new one replaced and in what order the rest leave. The tables write
 * a request as target, bar and hex; small helpers turn that text into bytes and back so that two
 * spellings of one frame compare equal. The queue works in another thread, so a test hands over
 * its requests, calls settle, and only then reads results. Queue and key list are globals shared
 * by the tests, which is why init empties the queue before each row.
 */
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
    // The reference makes the parameter's type name "ComData&". A queued connection looks the type
    // up by that name to copy the argument into the other thread, so initTestCase has to register
    // it beside the plain name.
    void sigDisposeData(QString key, ComData &request);

private slots:
    void initTestCase();
    void init();
    void merging_data();
    void merging();
    void coalescingKey_data();
    void coalescingKey();
    void replacedFramesAreSaid_data();
    void replacedFramesAreSaid();
    void takeNextOnEmptyQueue();

private:
    // Returns before the queue has seen the request; call settle before reading any result.
    void hand(const QString &key, const QByteArray &frame);
    void settle();
    // Counts sigUpdateWrite since init. The connection uses this object as its context, so the
    // count changes only in the test's own thread and needs no lock, but it lags until settle has
    // run the event loop.
    int updates = 0;
    // The numbers of the requests handed over, by frame.
    QMultiHash<QByteArray, quint64> numbers;
};

namespace {

// "key|frame in hex".
QPair<QString, QByteArray> parseRequest(const QString &text)
{
    const int bar = text.indexOf(QLatin1Char('|'));
    // fromHex skips characters that are not hex digits, so the tables may space out the fields:
    // "AD2156 01 0400 010100BE C0" gives 11 bytes, namely 3 + 1 + 2 + 4 + 1.
    return {text.left(bar), QByteArray::fromHex(text.mid(bar + 1).toLatin1())};
}

// Writes a record taken from the queue in the form normalised gives, upper case without spaces, so
// that both sides of a comparison are spelled alike.
QString describe(const SendData &record)
{
    return record.target + QLatin1Char('|') + QString::fromLatin1(record.frame.toHex().toUpper());
}

// Goes through bytes and back to drop spacing and case: "AD2156 01 0200 FFF7 F6" becomes
// "AD2156010200FFF7F6". Without it the spaced rows, and the lower-case ones from net, would never
// equal what describe gives.
QString normalised(const QString &text)
{
    const auto request = parseRequest(text);
    return request.first + QLatin1Char('|') + QString::fromLatin1(request.second.toHex().toUpper());
}

// The bar is part of the constant, so hex text can be appended directly, and the constant alone
// stands for a request without a frame.
const QString Net = QStringLiteral("127.0.0.1|");

// A request to 127.0.0.1 in the form above: AD 21 56, seq, the payload's
// length (low byte first), the payload and the low byte of its sum.
QString net(int seq, const QByteArray &payload)
{
    // Eight bits wide, so the sum wraps at 256: FF + F7 is 1F6, and F6 goes into the frame.
    quint8 sum = 0;
    // The cast to quint8 keeps bytes from 80 up positive where char is signed.
    for (const char byte : payload)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    // The length takes two bytes because a whole state does not fit in one: 2 + 2168 = 2170 bytes
    // is 087A, sent as 7A 08. The sequence number takes one byte and stays outside the sum.
    const QByteArray frame = QByteArray::fromHex("AD2156") + char(seq) + char(payload.size() & 0xFF)
                             + char(payload.size() >> 8) + payload + char(sum);
    return Net + QString::fromLatin1(frame.toHex());
}

// Spaces are skipped here too, so "D1 C0A80158 FFFFFF00 C0A80101" is a payload of 13 bytes.
QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(text);
}

// Blocks of state: a copy of CH3 onto CH5, CH1's EQ, CH2's record, DCA
// group 1's members, the whole state. The queue reads no more than their
// first bytes.
const QByteArray kCopyOntoCh5 = hexBytes("F601020204");
// 65 bytes in all. The fill is zero because only the head matters to the queue; coalescingKey_data
// shows an EQ block keyed by its first four bytes, here F2040100.
const QByteArray kEqBlockCh1 = hexBytes("F204010008") + QByteArray(60, '\0');
// The last byte of the head is the channel counted from zero, 01 for CH2. With the fill the
// payload is 138 bytes, or 8A 00 in the length field.
const QByteArray kRecordBlockCh2 = hexBytes("F2FB0101") + QByteArray(134, '\0');
// Groups count from zero, so 00 is group 1 and 01 is group 2.
const QByteArray kDcaDelete1 = hexBytes("F4FB0B00");
// Two states with different levels share the key F200, since the level lies just behind those two
// bytes. They can therefore meet as old and new value of one key while their frames still differ.
QByteArray state(char ch1Level)
{
    QByteArray dump = hexBytes("F200") + QByteArray(2168, '\0');
    dump[2] = ch1Level;
    return dump;
}

} // namespace

// Runs once, so each connection exists once and a request is neither queued nor counted twice. The
// types are registered before anything is emitted, as a queued call with an unregistered type
// would not be delivered.
void TestSendQueue::initTestCase()
{
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<ComData>("ComData&");
    HVSendDatahandle *queue = HVSendDatahandle::getInstance();
    connect(this, &TestSendQueue::sigDisposeData, queue, &HVSendDatahandle::onDisposeData);
    // With this object as context the lambda runs in the test's thread, through its event loop,
    // whichever thread emits the signal.
    connect(queue, &HVSendDatahandle::sigUpdateWrite, this, [this] { ++updates; });
}

// Runs before every data row. A row that fails returns before it has drained the queue, and
// replacedFramesAreSaid never drains it, so what is left over would otherwise merge with the next
// row's requests.
void TestSendQueue::init()
{
    // An empty frame is takeNext's sign that nothing waits, which takeNextOnEmptyQueue checks.
    while (!communication::CommunicationExecute::takeNext().frame.isEmpty()) {
    }
    updates = 0;
}

// Sends one request the way a client of the queue does, by signal, and notes its number so that
// merging can check that frame and number stay together.
void TestSendQueue::hand(const QString &key, const QByteArray &frame)
{
    // The hash is never cleared and its size counts repeated frames too, so the numbers run on
    // from 1 through the whole program and none is used twice. The request is a named variable
    // because the signal takes a non-const reference.
    ComData request{frame, quint64(numbers.size() + 1)};
    numbers.insert(frame, request.number);
    emit sigDisposeData(key, request);
}

// Waits until the handed requests are dealt with, in two steps that must keep this order: first
// the queue's thread, then the signals it sent back to this one.
void TestSendQueue::settle()
{
    // The empty call is posted to the same object behind the requests from hand, and events of
    // equal priority are delivered in order, so its return means their slots have run. It needs
    // the queue to live in another, running thread; in the same thread a blocking call would
    // deadlock.
    QMetaObject::invokeMethod(HVSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
    // Delivers the sigUpdateWrite calls that wait for this thread. Left out, updates would still
    // be short of the number of signals sent.
    QCoreApplication::processEvents();
}

// Each row lists the requests in the order they are handed over, then what takeNext must give back
// in order. The sequence byte, 01, 02 and so on, tells which of two otherwise equal requests was
// kept.
void TestSendQueue::merging_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("queue");
    // Counts accepted requests, not the ones left: a request that replaces another signals as
    // well, so two fader moves that leave one frame still give 2.
    QTest::addColumn<int>("signalled");

    // Both payloads begin with the key 010100 and differ only in the value behind it, BE and then
    // C8. Frame 02 is left.
    QTest::newRow("one fader twice: the newer value only")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 010100C8 CA"}
        << QStringList{Net + "AD2156 02 0400 010100C8 CA"} << 2;
    // The keys are 010100, 010101 and 010100 again. The third request takes the first one's
    // position instead of the end, so 03 leaves before 02.
    QTest::newRow("the newer value takes the older one's place")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 010101BE C1",
                       Net + "AD2156 03 0400 010100C8 CA"}
        << QStringList{Net + "AD2156 03 0400 010100C8 CA", Net + "AD2156 02 0400 010101BE C1"} << 3;
    QTest::newRow("level and mute of one channel stay apart")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 0201007F 82"}
        << QStringList{Net + "AD2156 01 0400 010100BE C0", Net + "AD2156 02 0400 0201007F 82"} << 2;
    // The keys 0407030100 and 0407040100 differ in their third byte, the band. A key that left it
    // out would lose the change to band 3.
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
    // The fifth byte names the effect unit and ends the key, BF01010400 against BF01010401. The
    // preset number behind it is the value, so the next row's two loads for one unit do merge.
    QTest::newRow("effect presets of FX1 and FX2 stay apart")
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0101040107 CD"}
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0101040107 CD"} << 2;
    QTest::newRow("effect preset of FX1 twice")
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0101040006 CB"}
        << QStringList{Net + "AD2156 02 0600 BF0101040006 CB"} << 2;
    // For a save the slot belongs to the key: 17 hex is slot 23 and 18 hex is slot 24. Keyed like
    // a load, by five bytes, the second save would wipe out the first and slot 23 would never be
    // written.
    QTest::newRow("effect saves into user slots 23 and 24 of FX1 both stay, in order")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0100040018 DC"}
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0100040018 DC"} << 2;
    QTest::newRow("effect save into user slot 23 of FX1 twice")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0100040017 DB"}
        << QStringList{Net + "AD2156 02 0600 BF0100040017 DB"} << 2;
    // A save or a load takes the mixer's state as it stands when it arrives:
    // one that replaces a waiting one goes behind what waited after it.
    QTest::newRow("a second save into slot 23 of FX1 goes behind the change after the first")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0900 BF0304000102030405 D5",
                       Net + "AD2156 03 0600 BF0100040017 DB"}
        << QStringList{Net + "AD2156 02 0900 BF0304000102030405 D5", Net + "AD2156 03 0600 BF0100040017 DB"} << 3;
    // The preset differs, 05 and then 06, but the load's key stops before it, so the first load is
    // dropped. The new one joins at the end: in the old place it would run before change 02, which
    // was made after the first load.
    QTest::newRow("a second preset load of FX1 goes behind the change after the first")
        << QStringList{Net + "AD2156 01 0600 BF0101040005 CA", Net + "AD2156 02 0600 BF0201040003 C9",
                       Net + "AD2156 03 0600 BF0101040006 CB"}
        << QStringList{Net + "AD2156 02 0600 BF0201040003 C9", Net + "AD2156 03 0600 BF0101040006 CB"} << 3;
    QTest::newRow("a second save of user mode 3 goes behind the level change after the first")
        << QStringList{Net + "AD2156 01 0300 F30003 F6", Net + "AD2156 02 0400 010100BE C0",
                       Net + "AD2156 03 0300 F30003 F6"}
        << QStringList{Net + "AD2156 02 0400 010100BE C0", Net + "AD2156 03 0300 F30003 F6"} << 3;
    // A payload of two bytes is keyed with its sum byte, F4 + FA = 1EE, hence F4FAEE. Both resets
    // share that key, so the first goes.
    QTest::newRow("a second factory reset goes behind the level change after the first")
        << QStringList{Net + "AD2156 01 0200 F4FA EE", Net + "AD2156 02 0400 010100BE C0", Net + "AD2156 03 0200 F4FA EE"}
        << QStringList{Net + "AD2156 02 0400 010100BE C0", Net + "AD2156 03 0200 F4FA EE"} << 3;
    QTest::newRow("a second delete of DCA group 1 goes behind the level change after the first")
        << QStringList{Net + "AD2156 01 0400 F4FB0B00 FA", Net + "AD2156 02 0400 010100BE C0",
                       Net + "AD2156 03 0400 F4FB0B00 FA"}
        << QStringList{Net + "AD2156 02 0400 010100BE C0", Net + "AD2156 03 0400 F4FB0B00 FA"} << 3;
    // Every block of state sets what it holds as the mixer takes it: a change
    // behind it stays behind it, and a second block goes behind the changes
    // between them.
    QTest::newRow("a gain of CH5 behind a copy onto CH5 goes behind it")
        << QStringList{net(1, hexBytes("09010420")), net(2, kCopyOntoCh5), net(3, hexBytes("09010430"))}
        << QStringList{net(1, hexBytes("09010420")), net(2, kCopyOntoCh5), net(3, hexBytes("09010430"))} << 3;
    // Both band changes have the key 0407030100, yet the first stays because a block waits between
    // them. If B5 took the place of B4, it would reach the mixer before the block, which would
    // then overwrite it.
    QTest::newRow("an EQ band of CH1 behind CH1's EQ block goes behind it")
        << QStringList{net(1, hexBytes("0407030100B4000AE803")), net(2, kEqBlockCh1),
                       net(3, hexBytes("0407030100B5000AE803"))}
        << QStringList{net(1, hexBytes("0407030100B4000AE803")), net(2, kEqBlockCh1),
                       net(3, hexBytes("0407030100B5000AE803"))} << 3;
    // The mirror case: only a plain change lies between the two blocks, so the first block may go.
    // The two payloads are equal, and only the sequence bytes 01 and 03 show which one was kept.
    QTest::newRow("a second EQ block of CH1 goes behind the band change after the first")
        << QStringList{net(1, kEqBlockCh1), net(2, hexBytes("0407030100B4000AE803")), net(3, kEqBlockCh1)}
        << QStringList{net(2, hexBytes("0407030100B4000AE803")), net(3, kEqBlockCh1)} << 3;
    QTest::newRow("a gain of CH2 behind CH2's record block goes behind it")
        << QStringList{net(1, hexBytes("09010120")), net(2, kRecordBlockCh2), net(3, hexBytes("09010130"))}
        << QStringList{net(1, hexBytes("09010120")), net(2, kRecordBlockCh2), net(3, hexBytes("09010130"))} << 3;
    QTest::newRow("a second record block of CH2 goes behind the gain change after the first")
        << QStringList{net(1, kRecordBlockCh2), net(2, hexBytes("09010120")), net(3, kRecordBlockCh2)}
        << QStringList{net(2, hexBytes("09010120")), net(3, kRecordBlockCh2)} << 3;
    // The key is the first five bytes, 210B000100, with 7F and then 00 as its value. In front of
    // the delete the new value would be lost with the group's members.
    QTest::newRow("a DCA member change behind the delete of its group goes behind it")
        << QStringList{net(1, hexBytes("210B0001007F")), net(2, kDcaDelete1), net(3, hexBytes("210B00010000"))}
        << QStringList{net(1, hexBytes("210B0001007F")), net(2, kDcaDelete1), net(3, hexBytes("210B00010000"))} << 3;
    QTest::newRow("a second delete of DCA group 1 goes behind the member change after the first")
        << QStringList{net(1, kDcaDelete1), net(2, hexBytes("210B0001007F")), net(3, kDcaDelete1)}
        << QStringList{net(2, hexBytes("210B0001007F")), net(3, kDcaDelete1)} << 3;
    QTest::newRow("a fader move behind a whole state goes behind it")
        << QStringList{net(1, hexBytes("01010064")), net(2, state(20)), net(3, hexBytes("01010096"))}
        << QStringList{net(1, hexBytes("01010064")), net(2, state(20)), net(3, hexBytes("01010096"))} << 3;
    // The fader move stays although the second state covers it as well: a request is dropped only
    // for a newer one of its own key, not for one that outweighs it.
    QTest::newRow("a second whole state goes behind the fader move after the first")
        << QStringList{net(1, state(20)), net(2, hexBytes("01010064")), net(3, state(30))}
        << QStringList{net(2, hexBytes("01010064")), net(3, state(30))} << 3;
    // Compare the row before: there a plain change lay between the states and the first was
    // dropped; here a block does, and nothing in front of a block is replaced. All three leave as
    // they came.
    QTest::newRow("a second whole state behind a channel block goes behind it")
        << QStringList{net(1, state(20)), net(2, kRecordBlockCh2), net(3, state(30))}
        << QStringList{net(1, state(20)), net(2, kRecordBlockCh2), net(3, state(30))} << 3;
    // The dump request reads the state as it stands when it arrives: a second
    // one goes behind what waits after the first, while a change may still
    // take the place of one in front of it, so that the dump holds it.
    QTest::newRow("a second dump request goes behind the gain change after the first")
        << QStringList{net(1, hexBytes("FFF200")), net(2, hexBytes("09010101")), net(3, hexBytes("FFF200"))}
        << QStringList{net(2, hexBytes("09010101")), net(3, hexBytes("FFF200"))} << 3;
    // The first dump reads the state before the load and the second the state after it, so both
    // must be sent. A load shields what waits in front of it, also from a newer query.
    QTest::newRow("a second dump request behind a load of user mode 3 goes behind it")
        << QStringList{net(1, hexBytes("FFF200")), net(2, hexBytes("F30103")), net(3, hexBytes("FFF200"))}
        << QStringList{net(1, hexBytes("FFF200")), net(2, hexBytes("F30103")), net(3, hexBytes("FFF200"))} << 3;
    // So do the queries of the network settings and of the charging state.
    QTest::newRow("a second network query goes behind the settings set after the first")
        << QStringList{net(1, hexBytes("FFF2D1")), net(2, hexBytes("D1 C0A80158 FFFFFF00 C0A80101")),
                       net(3, hexBytes("FFF2D1"))}
        << QStringList{net(2, hexBytes("D1 C0A80158 FFFFFF00 C0A80101")), net(3, hexBytes("FFF2D1"))} << 3;
    // The query's key is FFD0CF, with the sum byte, and the switch's is D0, so they never replace
    // each other. Only the older query goes, and the new one reads the state after the switch.
    QTest::newRow("a second charging query goes behind the switch set after the first")
        << QStringList{net(1, hexBytes("FFD0")), net(2, hexBytes("D07F")), net(3, hexBytes("FFD0"))}
        << QStringList{net(2, hexBytes("D07F")), net(3, hexBytes("FFD0"))} << 3;
    // A dump request is no barrier, unlike a save or a load: 96 takes the place of 64 in front of
    // it, and the dump then reports the newer level.
    QTest::newRow("a fader move takes its place in front of a dump request")
        << QStringList{net(1, hexBytes("01010064")), net(2, hexBytes("FFF200")), net(3, hexBytes("01010096"))}
        << QStringList{net(3, hexBytes("01010096")), net(2, hexBytes("FFF200"))} << 3;
    // A change that waits in front of a save, a load or a reset keeps its
    // value: a later change goes behind the save, load or reset, as the
    // mixer must take it after.
    QTest::newRow("a fader move behind a load of user mode 2 goes behind it")
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0300 F30102 F6",
                       Net + "AD2156 03 0400 01010096 98"}
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0300 F30102 F6",
                       Net + "AD2156 03 0400 01010096 98"} << 3;
    // If 96 hex took the place of 64 hex, user mode 5 would store a level that was set only after
    // the save was asked for.
    QTest::newRow("a fader move behind a save into user mode 5 goes behind it")
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0300 F30005 F8",
                       Net + "AD2156 03 0400 01010096 98"}
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0300 F30005 F8",
                       Net + "AD2156 03 0400 01010096 98"} << 3;
    QTest::newRow("a fader move behind a factory reset goes behind it")
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0200 F4FA EE",
                       Net + "AD2156 03 0400 01010096 98"}
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0200 F4FA EE",
                       Net + "AD2156 03 0400 01010096 98"} << 3;
    // Both groups have the key BF030400. Moved in front of the load, the values 06 to 0A would be
    // overwritten by the preset.
    QTest::newRow("an effect group of FX1 behind a preset load of FX1 goes behind it")
        << QStringList{Net + "AD2156 01 0900 BF0304000102030405 D5", Net + "AD2156 02 0600 BF0101040005 CA",
                       Net + "AD2156 03 0900 BF030400060708090A EE"}
        << QStringList{Net + "AD2156 01 0900 BF0304000102030405 D5", Net + "AD2156 02 0600 BF0101040005 CA",
                       Net + "AD2156 03 0900 BF030400060708090A EE"} << 3;
    QTest::newRow("an effect group of FX1 behind a save into slot 23 of FX1 goes behind it")
        << QStringList{Net + "AD2156 01 0900 BF0304000102030405 D5", Net + "AD2156 02 0600 BF0100040017 DB",
                       Net + "AD2156 03 0900 BF030400060708090A EE"}
        << QStringList{Net + "AD2156 01 0900 BF0304000102030405 D5", Net + "AD2156 02 0600 BF0100040017 DB",
                       Net + "AD2156 03 0900 BF030400060708090A EE"} << 3;
    // The search for an older value stops at the load: the fourth request finds the third, behind
    // it, and replaces that in place, while the first keeps its value in front.
    QTest::newRow("a third fader move takes the second one's place, behind the load")
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0300 F30102 F6",
                       Net + "AD2156 03 0400 01010096 98", Net + "AD2156 04 0400 010100C8 CA"}
        << QStringList{Net + "AD2156 01 0400 01010064 66", Net + "AD2156 02 0300 F30102 F6",
                       Net + "AD2156 04 0400 010100C8 CA"} << 4;
    // A load shields only what is in front of it. Both moves are behind it, so they merge as
    // usual.
    QTest::newRow("fader moves both behind a load: the newer takes the older one's place")
        << QStringList{Net + "AD2156 01 0300 F30102 F6", Net + "AD2156 02 0400 01010064 66",
                       Net + "AD2156 03 0400 01010096 98"}
        << QStringList{Net + "AD2156 01 0300 F30102 F6", Net + "AD2156 03 0400 01010096 98"} << 3;
    // The save stores the state that the first load brought about. Dropping that load would save
    // something else into mode 5, so the equal second load leaves the first alone.
    QTest::newRow("a second load of user mode 3 behind a save into mode 5 goes behind it")
        << QStringList{Net + "AD2156 01 0300 F30103 F7", Net + "AD2156 02 0300 F30005 F8",
                       Net + "AD2156 03 0300 F30103 F7"}
        << QStringList{Net + "AD2156 01 0300 F30103 F7", Net + "AD2156 02 0300 F30005 F8",
                       Net + "AD2156 03 0300 F30103 F7"} << 3;
    // The third byte separates them, 00 for a save and 01 for a load. Their order matters as well:
    // the save must store the state before the load changes it.
    QTest::newRow("a save and a load of FX1 stay apart")
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0101040005 CA"}
        << QStringList{Net + "AD2156 01 0600 BF0100040017 DB", Net + "AD2156 02 0600 BF0101040005 CA"} << 2;
    QTest::newRow("deletes of DCA groups 1 and 2 stay apart")
        << QStringList{Net + "AD2156 01 0400 F4FB0B00 FA", Net + "AD2156 02 0400 F4FB0B01 FB"}
        << QStringList{Net + "AD2156 01 0400 F4FB0B00 FA", Net + "AD2156 02 0400 F4FB0B01 FB"} << 2;
    // The key is the single byte D0, so the value, 00 or 7F, cannot keep the two apart.
    QTest::newRow("charging switched on and off: the last state only")
        << QStringList{Net + "AD2156 01 0200 D000 D0", Net + "AD2156 02 0200 D07F 4F"}
        << QStringList{Net + "AD2156 02 0200 D07F 4F"} << 2;
    QTest::newRow("network settings twice: the last only")
        << QStringList{Net + "AD2156 01 0D00 D17F000001FF0000007F000001 D0",
                       Net + "AD2156 02 0D00 D17F000002FF0000007F000001 D1"}
        << QStringList{Net + "AD2156 02 0D00 D17F000002FF0000007F000001 D1"} << 2;
    // The key is F9 alone and the 16 bytes behind it are one value: a new table replaces the old
    // one whole, and entries are not merged one by one.
    QTest::newRow("link table twice: the last only")
        << QStringList{Net + "AD2156 01 1100 F9C8C8C8C8C8C8C8C8C8C8C8C8C8C8C8C8 79",
                       Net + "AD2156 02 1100 F90100C8C8C8C8C8C8C8C8C8C8C8C8C8C8 EA"}
        << QStringList{Net + "AD2156 02 1100 F90100C8C8C8C8C8C8C8C8C8C8C8C8C8C8 EA"} << 2;
    // A copy has an empty key, and two empty keys must not count as a match. Otherwise the second
    // copy would push out the first, or any other request without a key.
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
    // The first two bytes are the same, FFF2. Only the third, 00 or D1, tells the queries apart,
    // so it has to be in the key.
    QTest::newRow("dump and network queries stay apart")
        << QStringList{Net + "AD2156 01 0300 FFF200 F1", Net + "AD2156 02 0300 FFF2D1 C2"}
        << QStringList{Net + "AD2156 01 0300 FFF200 F1", Net + "AD2156 02 0300 FFF2D1 C2"} << 2;
    QTest::newRow("loads of user modes 3 and 4 stay apart")
        << QStringList{Net + "AD2156 01 0300 F30103 F7", Net + "AD2156 02 0300 F30104 F8"}
        << QStringList{Net + "AD2156 01 0300 F30103 F7", Net + "AD2156 02 0300 F30104 F8"} << 2;
    // This row and those down to the maximum volumes guard the last byte of a key, the channel or
    // output: here 020100 against 020101. A key one byte too short would let a change on one
    // channel erase the same change on another.
    QTest::newRow("mutes of two channels stay apart")
        << QStringList{Net + "AD2156 01 0400 0201007F 82", Net + "AD2156 02 0400 0201017F 83"}
        << QStringList{Net + "AD2156 01 0400 0201007F 82", Net + "AD2156 02 0400 0201017F 83"} << 2;
    QTest::newRow("gains of two channels stay apart")
        << QStringList{Net + "AD2156 01 0400 09010020 2A", Net + "AD2156 02 0400 09010120 2B"}
        << QStringList{Net + "AD2156 01 0400 09010020 2A", Net + "AD2156 02 0400 09010120 2B"} << 2;
    // Source and destination are both in the key, 2101000500 against 2101000501, so this key needs
    // five bytes where a mute needs three.
    QTest::newRow("one source sending to two destinations stays apart")
        << QStringList{Net + "AD2156 01 0600 2101000500BE E5", Net + "AD2156 02 0600 2101000501BE E6"}
        << QStringList{Net + "AD2156 01 0600 2101000500BE E5", Net + "AD2156 02 0600 2101000501BE E6"} << 2;
    QTest::newRow("the same band type on two channels stays apart")
        << QStringList{Net + "AD2156 01 0600 040603010001 0F", Net + "AD2156 02 0600 040603010101 10"}
        << QStringList{Net + "AD2156 01 0600 040603010001 0F", Net + "AD2156 02 0600 040603010101 10"} << 2;
    QTest::newRow("the same band on two channels stays apart")
        << QStringList{Net + "AD2156 01 0A00 0407030100B4000AE803 B8", Net + "AD2156 02 0A00 0407030101B4000AE803 B9"}
        << QStringList{Net + "AD2156 01 0A00 0407030100B4000AE803 B8", Net + "AD2156 02 0A00 0407030101B4000AE803 B9"} << 2;
    QTest::newRow("EQ switches of two channels stay apart")
        << QStringList{Net + "AD2156 01 0500 040101007F 85", Net + "AD2156 02 0500 040101017F 86"}
        << QStringList{Net + "AD2156 01 0500 040101007F 85", Net + "AD2156 02 0500 040101017F 86"} << 2;
    QTest::newRow("the same gate parameter on two channels stays apart")
        << QStringList{Net + "AD2156 01 0500 0602010040 49", Net + "AD2156 02 0500 0602010140 4A"}
        << QStringList{Net + "AD2156 01 0500 0602010040 49", Net + "AD2156 02 0500 0602010140 4A"} << 2;
    QTest::newRow("the same compressor parameter on two channels stays apart")
        << QStringList{Net + "AD2156 01 0500 0502010040 48", Net + "AD2156 02 0500 0502010140 49"}
        << QStringList{Net + "AD2156 01 0500 0502010040 48", Net + "AD2156 02 0500 0502010140 49"} << 2;
    QTest::newRow("phases of two channels stay apart")
        << QStringList{Net + "AD2156 01 0400 08010001 0A", Net + "AD2156 02 0400 08010101 0B"}
        << QStringList{Net + "AD2156 01 0400 08010001 0A", Net + "AD2156 02 0400 08010101 0B"} << 2;
    QTest::newRow("pans of two channels stay apart")
        << QStringList{Net + "AD2156 01 0400 20010064 85", Net + "AD2156 02 0400 20010164 86"}
        << QStringList{Net + "AD2156 01 0400 20010064 85", Net + "AD2156 02 0400 20010164 86"} << 2;
    QTest::newRow("48 V of two channels stays apart")
        << QStringList{Net + "AD2156 01 0400 0B01007F 8B", Net + "AD2156 02 0400 0B01017F 8C"}
        << QStringList{Net + "AD2156 01 0400 0B01007F 8B", Net + "AD2156 02 0400 0B01017F 8C"} << 2;
    QTest::newRow("feedback of two channels stays apart")
        << QStringList{Net + "AD2156 01 0400 0A010002 0D", Net + "AD2156 02 0400 0A010102 0E"}
        << QStringList{Net + "AD2156 01 0400 0A010002 0D", Net + "AD2156 02 0400 0A010102 0E"} << 2;
    // The key ends with the return, BF030400 against BF030401. The five bytes behind it are one
    // value and are replaced together.
    QTest::newRow("the same effect group on two returns stays apart")
        << QStringList{Net + "AD2156 01 0900 BF0304000102030405 D5", Net + "AD2156 02 0900 BF0304010102030405 D6"}
        << QStringList{Net + "AD2156 01 0900 BF0304000102030405 D5", Net + "AD2156 02 0900 BF0304010102030405 D6"} << 2;
    QTest::newRow("an effect mode entry on two returns stays apart")
        << QStringList{Net + "AD2156 01 0600 BF0201040003 C9", Net + "AD2156 02 0600 BF0201040103 CA"}
        << QStringList{Net + "AD2156 01 0600 BF0201040003 C9", Net + "AD2156 02 0600 BF0201040103 CA"} << 2;
    QTest::newRow("maximum volumes of two outputs stay apart")
        << QStringList{Net + "AD2156 01 0400 D20500C8 9F", Net + "AD2156 02 0400 D20501C8 A0"}
        << QStringList{Net + "AD2156 01 0400 D20500C8 9F", Net + "AD2156 02 0400 D20501C8 A0"} << 2;

    // The length 8A00 is 4 + 134 = 138 bytes. Zeros add nothing to the sum, so F2 + FB + 01 + 00 =
    // 1EE ends the first frame with EE.
    QTest::newRow("channel blocks of CH1 and CH2 stay apart")
        << QStringList{Net + "AD2156 01 8A00 F2FB0100" + QString("00").repeated(134) + "EE",
                       Net + "AD2156 02 8A00 F2FB0101" + QString("00").repeated(134) + "EF"}
        << QStringList{Net + "AD2156 01 8A00 F2FB0100" + QString("00").repeated(134) + "EE",
                       Net + "AD2156 02 8A00 F2FB0101" + QString("00").repeated(134) + "EF"}
        << 2;
    // FF + F7 = 1F6 gives the key FFF7F6, and FF + D0 = 1CF gives FFD0CF. The third request drops
    // the first and goes to the end rather than into its place, so 02 leaves first.
    QTest::newRow("short payloads keyed with their sum")
        << QStringList{Net + "AD2156 01 0200 FFF7 F6", Net + "AD2156 02 0200 FFD0 CF", Net + "AD2156 03 0200 FFF7 F6"}
        << QStringList{Net + "AD2156 02 0200 FFD0 CF", Net + "AD2156 03 0200 FFF7 F6"} << 3;
    // The target is no part of the key: both requests have 010100, so one entry is left, and it
    // carries the newer target along with the newer frame.
    QTest::newRow("the same parameter for another device replaces it")
        << QStringList{Net + "AD2156 01 0400 010100BE C0", "/dev/ttyS9|AD2156 02 0400 010100C8 CA"}
        << QStringList{"/dev/ttyS9|AD2156 02 0400 010100C8 CA"} << 2;
    // Three ways to be refused: no frame at all, a header whose length is zero, and a good frame
    // with an empty target. None may reach the queue or raise the update count.
    QTest::newRow("no frame or no device: dropped unsignalled")
        << QStringList{Net, Net + "AD2156 05 0000", "|AD2156 06 0400 010100BE C0"} << QStringList{} << 0;
}

// Hands over a row's requests, waits, then drains the queue with takeNext as a sender would, so
// the order checked is the order of leaving and not just the contents of the list.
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
        // The queue's thread uses these globals too, so the sizes are read under their mutex. The
        // braces release it before takeNext is called below.
        QMutexLocker locker(&SendMutex);
        // Keys and records are kept in two parallel lists. Their sizes must agree even for copies,
        // whose key is empty, or later positions would point at the wrong record.
        QCOMPARE(SendKeyList.size(), SendQueue.size());
    }
    QStringList left;
    for (SendData next = communication::CommunicationExecute::takeNext(); !next.frame.isEmpty();
         next = communication::CommunicationExecute::takeNext()) {
        // The same frame occurs in many rows, and the hash keeps the numbers of all of them, so
        // the test asks whether the number is among them. A replacement that took over the new
        // frame but kept the old number would fail here.
        QVERIFY(numbers.values(next.frame).contains(next.number));
        left.append(describe(next));
    }
    QStringList expected;
    for (const QString &text : queue)
        expected.append(normalised(text));
    QCOMPARE(left, expected);
}

// The parameter each request names: its key, from the command code on. A
// payload shorter than its key gives its sum byte too, so where such a
// request's key ends shows with a byte more; a copy has no key.
void TestSendQueue::coalescingKey_data()
{
    // Rows give the bare payload; coalescingKey puts the header and the sum around it.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("key");

    const auto hex = [](const char *text) { return QByteArray::fromHex(text); };
    // F0 + 7F = 16F, so the sum byte 6F fills the third place of the key. In the next row the
    // payload has a third byte of its own, 00, and that is used instead.
    QTest::newRow("notice") << hex("F07F") << hex("F07F6F");
    QTest::newRow("notice, a byte longer") << hex("F07F00") << hex("F07F00");
    QTest::newRow("model query") << hex("FFF7") << hex("FFF7F6");
    QTest::newRow("dump query") << hex("FFF200") << hex("FFF200");
    // Two bytes are enough for the whole state, while the blocks in the next two rows need four to
    // tell one channel from another.
    QTest::newRow("full dump") << hex("F200") + QByteArray(2168, '\0') << hex("F200");
    QTest::newRow("channel block") << hex("F2FB0100") + QByteArray(134, '\0') << hex("F2FB0100");
    QTest::newRow("EQ block") << hex("F2040201050000001400204E") + QByteArray(30, '\0') << hex("F2040201");
    QTest::newRow("user mode") << hex("F30103") << hex("F30103");
    QTest::newRow("transfer notice") << hex("F500") << hex("F500F5");
    QTest::newRow("transfer notice, a byte longer") << hex("F57F00") << hex("F57F00");
    QTest::newRow("dynamic bass") << hex("300101007F") << hex("30010100");
    // The key is only one byte long and the payload has two, so no sum byte gets in.
    QTest::newRow("charging") << hex("D07F") << hex("D0");
    QTest::newRow("network settings") << hex("D17F000001FF0000007F000001") << hex("D1");
    QTest::newRow("mute") << hex("0201007F") << hex("020100");
    QTest::newRow("gain") << hex("09010020") << hex("090100");
    QTest::newRow("pre/post") << hex("22010005007F") << hex("2201000500");
    QTest::newRow("send level") << hex("2101000500BE") << hex("2101000500");
    QTest::newRow("EQ switch") << hex("040101007F") << hex("04010100");
    QTest::newRow("low-cut frequency") << hex("040405021400") << hex("04040502");
    QTest::newRow("EQ band type") << hex("040603010001") << hex("0406030100");
    QTest::newRow("EQ band") << hex("0407030100B4000AE803") << hex("0407030100");
    QTest::newRow("factory reset") << hex("F4FA") << hex("F4FAEE");
    QTest::newRow("factory reset, a byte longer") << hex("F4FA00") << hex("F4FA00");
    QTest::newRow("DCA delete") << hex("F4FB0B01") << hex("F4FB0B01");
    QTest::newRow("gate") << hex("0602010040") << hex("06020100");
    QTest::newRow("compressor") << hex("0502010040") << hex("05020100");
    QTest::newRow("phase") << hex("08010001") << hex("080100");
    QTest::newRow("pan") << hex("20010064") << hex("200100");
    QTest::newRow("balance") << hex("200A0080") << hex("200A00");
    QTest::newRow("48 V") << hex("0B01007F") << hex("0B0100");
    QTest::newRow("feedback") << hex("0A010002") << hex("0A0100");
    QTest::newRow("fader") << hex("010100BE") << hex("010100");
    QTest::newRow("delay") << hex("070005000A00") << hex("07000500");
    QTest::newRow("effect group") << hex("BF0304000102030405") << hex("BF030400");
    // Load and save share BF01, and the third byte decides the length: five bytes for a load,
    // which leaves the preset out, and six for the save below, which takes the slot in.
    QTest::newRow("effect load") << hex("BF0101040005") << hex("BF01010400");
    QTest::newRow("effect save") << hex("BF0100040017") << hex("BF0100040017");
    QTest::newRow("effect mode entry") << hex("BF0201040003") << hex("BF02010400");
    QTest::newRow("link table") << hex("F9") + QByteArray(16, char(0xC8)) << hex("F9");
    // An empty key means the request neither replaces another nor is replaced.
    QTest::newRow("copy") << hex("F601020003") << QByteArray();
    QTest::newRow("maximum volume") << hex("D20500C8") << hex("D20500");
    // A code without a rule of its own gets its first three bytes as key, 990102 here, with 03
    // left as the value.
    QTest::newRow("unknown code") << hex("99010203") << hex("990102");
}

// Tests the key function directly, without putting anything into the queue.
void TestSendQueue::coalescingKey()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, key);
    quint8 sum = 0;
    for (const char byte : payload)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    // For the gain row this builds AD 21 56 01 04 00 09 01 00 20 2A. The key begins behind the six
    // header bytes, 09 01 00, so neither the sequence number nor the length can influence it.
    const QByteArray frame = QByteArray::fromHex("AD215601") + char(payload.size() & 0xFF) + char(payload.size() >> 8)
                             + payload + char(sum);
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(HVSendDatahandle::coalescingKey(frame).toHex(' '), key.toHex(' '));
}

// What waits for the answer to a request learns when it is dropped.
void TestSendQueue::replacedFramesAreSaid_data()
{
    // The rows name no target, as the test sends them all to one.
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("replaced"); // frames in hex
    QTest::newRow("a fader move in place")
        << QStringList{"AD2156 01 0400 01010064 66", "AD2156 02 0400 01010096 98"}
        << QStringList{"AD2156 01 0400 01010064 66"};
    // The old save is reported although the new one does not take its place: what counts is that
    // it was dropped, not where its successor went.
    QTest::newRow("a save of user mode 3 behind a change")
        << QStringList{"AD2156 01 0300 F30003 F6", "AD2156 02 0400 010100BE C0", "AD2156 03 0300 F30003 F6"}
        << QStringList{"AD2156 01 0300 F30003 F6"};
    // The load keeps the first move in the queue, so it will still be sent and nothing may be
    // reported.
    QTest::newRow("a fader move in front of a load stays")
        << QStringList{"AD2156 01 0400 01010064 66", "AD2156 02 0300 F30102 F6", "AD2156 03 0400 01010096 98"}
        << QStringList{};
    QTest::newRow("two copies stay") << QStringList{"AD2156 01 0500 F601020007 00", "AD2156 02 0500 F601020007 00"}
                                     << QStringList{};
    QTest::newRow("a dump request behind a change")
        << QStringList{"AD2156 01 0300 FFF200 F1", "AD2156 02 0400 09010101 0C", "AD2156 03 0300 FFF200 F1"}
        << QStringList{"AD2156 01 0300 FFF200 F1"};
}

// Checks the reports for dropped requests by frame and in order; an empty expected list means that
// no report may come at all.
void TestSendQueue::replacedFramesAreSaid()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, replaced);
    // Created after init has emptied the queue and before the first request, so it holds this
    // row's reports only.
    QSignalSpy said(HVSendDatahandle::getInstance(), &HVSendDatahandle::sigReplaced);
    for (const QString &frame : requests)
        hand(QStringLiteral("127.0.0.1"), QByteArray::fromHex(frame.toLatin1()));
    settle();
    QStringList saidFrames;
    // qAsConst keeps the range loop from detaching the spy's list.
    for (const QList<QVariant> &arguments : qAsConst(said))
        saidFrames << QString::fromLatin1(arguments.at(0).toByteArray().toHex().toUpper());
    QStringList expected;
    // Through bytes and back, to drop the spaces of the table as normalised does.
    for (const QString &frame : replaced)
        expected << QString::fromLatin1(QByteArray::fromHex(frame.toLatin1()).toHex().toUpper());
    QCOMPARE(saidFrames, expected);
}

// Pins the record that stands for an empty queue. The loops in init and merging end on its empty
// frame, so a change to that would make them run on or stop early.
void TestSendQueue::takeNextOnEmptyQueue()
{
    const SendData none = communication::CommunicationExecute::takeNext();
    QCOMPARE(none.target, QStringLiteral("NULL"));
    QVERIFY(none.frame.isEmpty());
    // Zero cannot be mistaken for a real request here, as hand starts counting at 1.
    QCOMPARE(none.number, quint64(0));
    // Locked after takeNext has returned, then both lists are checked: taking from an empty queue
    // must not leave an entry in either.
    QMutexLocker locker(&SendMutex);
    QVERIFY(SendQueue.isEmpty());
    QVERIFY(SendKeyList.isEmpty());
}

// Also creates the application object that settle needs to process events.
QTEST_MAIN(TestSendQueue)
#include "tst_sendqueue.moc"
