/*
 * Checks frame building and parsing byte for byte. Judged by the expected bytes, a frame is a
 * three-byte marker, a sequence number, a two-byte length with the low byte first, the payload and
 * one check byte. AllData::buildFrame draws its payload from the shared tables and its number from
 * the shared counter FrameSequence, while the FrameFormat helpers are given everything as
 * arguments. The tables are cleared before each test and data row, but the counter carries over,
 * so tests that expect a certain number set it first, apart from the opening one.
 */
#include "share/alldata.h"
#include "share/frameformat.h"

#include <QTest>

#include <cstring>

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void modelQueryIsFirstFrame();
    void disconnectNotice();
    void sequenceWraps();
    void sequenceNeverZero();
    void emptyPayloadUsesSequence();
    void longPayloadLength();
    void sumCoversPayloadOnly();
    void commandCode_data();
    void commandCode();
    void commandIndex_data();
    void commandIndex();
    void framing_data();
    void framing();
    void sums_data();
    void sums();
    void frameSizes_data();
    void frameSizes();
};

void TestFrame::init()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);
    std::memset(AllData::LinkPartner, 0, sizeof AllData::LinkPartner);
    std::memset(AllData::MaxVolume, 0, sizeof AllData::MaxVolume);
    AllData::CurrentMode = 0;
}

void TestFrame::modelQueryIsFirstFrame()
{
    // Holds just while no frame has been built in this process, so this slot has to stay declared
    // first: Qt runs the slots in that order.
    QCOMPARE(int(AllData::FrameSequence), 0);
    // The -1 arguments add no bytes: the payload stays FF F7, length 2.
    const ComData c = AllData::buildFrame(CmdQuery, 0xF7, -1, -1, -1);
    QCOMPARE(c.frame, QByteArray::fromHex("AD2156 01 0200 FFF7 F6"));
    QCOMPARE(int(AllData::FrameSequence), 1);
}

void TestFrame::disconnectNotice()
{
    // The counter holds the last number used, so 29 here puts 2A in the frame.
    AllData::FrameSequence = 0x29;
    const ComData c = AllData::buildFrame(CmdNotice, 0);
    QCOMPARE(c.frame, QByteArray::fromHex("AD2156 2A 0200 F000 F0"));
}

void TestFrame::sequenceWraps()
{
    // 200 is C8, so the next frame carries C9, 201, the highest number; the one after starts again
    // at 1, skipping 0.
    AllData::FrameSequence = 200;
    QCOMPARE(AllData::buildFrame(CmdNotice, 0x7F).frame, QByteArray::fromHex("AD2156 C9 0200 F07F 6F"));
    const ComData next = AllData::buildFrame(CmdNotice, 0x7F);
    QCOMPARE(next.frame, QByteArray::fromHex("AD2156 01 0200 F07F 6F"));
}

void TestFrame::sequenceNeverZero()
{
    // A counter already past 201 also restarts at 1. The loop then covers 402 frames, two full
    // rounds of 201 numbers, reading byte 3, which follows the marker.
    AllData::FrameSequence = 0xFE;
    QCOMPARE(AllData::buildFrame(CmdTransfer, 0).frame.at(3), char(0x01));
    for (int i = 0; i < 2 * 201; ++i)
        QVERIFY(AllData::buildFrame(CmdTransfer, 0).frame.at(3) != 0);
}

void TestFrame::emptyPayloadUsesSequence()
{
    // A command without payload yields an empty frame yet uses up a number: the two empty calls
    // take 5 and 6, so the third frame carries 7.
    AllData::FrameSequence = 4;
    QVERIFY(AllData::buildFrame(CmdUpdate).frame.isEmpty());
    QVERIFY(AllData::buildFrame(CmdLevel, CH, 6).frame.isEmpty());
    QCOMPARE(AllData::buildFrame(CmdTransfer, 0x7F).frame, QByteArray::fromHex("AD2156 07 0200 F57F 74"));
}

void TestFrame::longPayloadLength()
{
    // F2 00 and a 2168-byte dump of zero tables with a level of 10 on CH1:
    // 2170 = 0x087A bytes, sum F2 + 10 = 102.
    AllData::AllChData[0].level = 0x10;
    AllData::FrameSequence = 0x10;
    const ComData c = AllData::buildFrame(CmdBlock, 0);
    // The 7 extra bytes are marker 3, number 1, length 2 and check byte 1.
    QCOMPARE(c.frame.size(), 2170 + 7);
    QCOMPARE(c.frame.left(9), QByteArray::fromHex("AD2156 11 7A08 F200 10"));
    // Nine bytes precede this stretch, three of them payload, which leaves 2170 - 3 = 2167 zeros
    // before the check byte.
    QCOMPARE(c.frame.mid(9, 2167), QByteArray(2167, '\0'));
    QCOMPARE(c.frame.right(1), QByteArray::fromHex("02"));
}

void TestFrame::sumCoversPayloadOnly()
{
    // Equal payloads under numbers 31 and 32 must end in the same check byte, F3 + 01 + 03 = F7.
    AllData::FrameSequence = 0x30;
    const QByteArray a = AllData::buildFrame(CmdUserMode, 1, 3).frame;
    const QByteArray b = AllData::buildFrame(CmdUserMode, 1, 3).frame;
    QCOMPARE(a, QByteArray::fromHex("AD2156 31 0300 F30103 F7"));
    QCOMPARE(b, QByteArray::fromHex("AD2156 32 0300 F30103 F7"));
}

void TestFrame::commandCode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    // Indexes without a code give 0, and so do numbers such as -1 and 1000.
    const int table[][2] = {
        {0, 0xF0}, {1, 0xF1}, {2, 0xF7}, {3, 0xFF}, {4, 0xF2}, {5, 0xF3}, {6, 0xF5},
        {7, 0x30}, {8, 0xD0}, {9, 0x00}, {10, 0x02}, {11, 0x03}, {12, 0x09}, {13, 0x22},
        {14, 0x21}, {15, 0x04}, {16, 0x00}, {20, 0xF4}, {21, 0x06}, {22, 0x00}, {23, 0x05},
        {32, 0x08}, {33, 0x20}, {34, 0x00}, {40, 0x0A}, {41, 0x01}, {42, 0x00}, {43, 0x07},
        {44, 0xBF}, {51, 0xF9}, {52, 0xF6}, {53, 0x00}, {54, 0x00}, {55, 0x00}, {56, 0x00},
        {-1, 0x00}, {1000, 0x00},
    };
    for (const auto &row : table)
        QTest::newRow(qPrintable(QString::number(row[0]))) << row[0] << row[1];
}

void TestFrame::commandCode()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QCOMPARE(int(AllData::commandCode(static_cast<CommandIndex>(index))), code);
}

void TestFrame::commandIndex_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    // Codes are cut to their low byte: 1F7 finds F7 and -1 finds FF. Unknown codes give -1. This
    // is no exact inverse of the other table, as D1 gives 54 while 54 gives 00.
    const int table[][2] = {
        {0x01, 41}, {0x02, 10}, {0x03, 11}, {0x04, 15}, {0x05, 23}, {0x06, 21}, {0x07, 43},
        {0x08, 32}, {0x09, 12}, {0x0A, 40}, {0x20, 33}, {0x21, 14}, {0x22, 13}, {0x30, 7},
        {0xBF, 44}, {0xD0, 8}, {0xD1, 54}, {0xF0, 0}, {0xF1, 1}, {0xF2, 4}, {0xF3, 5},
        {0xF4, 20}, {0xF5, 6}, {0xF6, 52}, {0xF7, 2}, {0xF9, 51}, {0xFF, 3},
        {0x00, -1}, {0x0B, -1}, {0xD2, -1}, {0xFB, -1}, {0x1F7, 2}, {-1, 3},
    };
    for (const auto &row : table)
        QTest::newRow(qPrintable(QString::number(row[0], 16))) << row[0] << row[1];
}

void TestFrame::commandIndex()
{
    QFETCH(int, code);
    QFETCH(int, index);
    QCOMPARE(int(AllData::commandIndex(code)), index);
}

void TestFrame::framing_data()
{
    QTest::addColumn<bool>("reply");
    QTest::addColumn<int>("seq");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("model query") << false << 0x01 << QByteArray::fromHex("FFF7")
                                 << QByteArray::fromHex("AD2156 01 0200 FFF7 F6");
    QTest::newRow("disconnect notice") << false << 0x2A << QByteArray::fromHex("F000")
                                       << QByteArray::fromHex("AD2156 2A 0200 F000 F0");
    QTest::newRow("device frame without payload") << false << 0x07 << QByteArray()
                                                  << QByteArray::fromHex("AD2156 07 0000 00");
    QTest::newRow("model reply") << true << 0x01 << QByteArray::fromHex("F76004")
                                 << QByteArray::fromHex("FD32E2 01 0300 F76004 5B");
    // 300 is 012C, so the length bytes are 2C 01, and 300 ones add up to the same 12C, leaving 2C
    // as check byte.
    QByteArray long300(300, '\x01');
    QTest::newRow("300-byte payload") << false << 0x03 << long300
                                      << QByteArray::fromHex("AD2156 03 2C01") + long300 + QByteArray::fromHex("2C");
}

void TestFrame::framing()
{
    QFETCH(bool, reply);
    QFETCH(int, seq);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    const QByteArray &marker = reply ? FrameFormat::ReplyMarker : FrameFormat::RequestMarker;
    QCOMPARE(FrameFormat::frame(marker, static_cast<quint8>(seq), payload), frame);
    QCOMPARE(FrameFormat::head(marker, static_cast<quint8>(seq)), frame.left(4));
    // lengthOf gets a bare pointer, so the buffer must already hold the six header bytes.
    QCOMPARE(FrameFormat::lengthOf(frame.constData()), payload.size());
    QCOMPARE(FrameFormat::isReplyMarker(frame.constData()), reply);
    QCOMPARE(FrameFormat::isRequestMarker(frame.constData()), !reply);
}

void TestFrame::sums_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sum");
    QTest::newRow("nothing") << QByteArray() << 0x00;
    QTest::newRow("model query: 1F6 keeps F6") << QByteArray::fromHex("FFF7") << 0xF6;
    QTest::newRow("firmware handshake") << QByteArray::fromHex("7F017F") << 0xFF;
    // 01 + 01 + 01 + 80 + 7D = 100, so a frame summed with its own check byte gives 0.
    QTest::newRow("firmware data frame and its check byte")
        << QByteArray::fromHex("010101 80") + QByteArray(128, '\0') + QByteArray::fromHex("7D") << 0x00;
    QTest::newRow("2170 bytes of FF") << QByteArray(2170, '\xFF') << 0x86; // 2170 x FF = 87186
}

void TestFrame::sums()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sum);
    QCOMPARE(int(FrameFormat::sum(bytes)), sum);
}

void TestFrame::frameSizes_data()
{
    QTest::addColumn<bool>("reply");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    // An empty reply has no check byte and ends after 6 bytes; the rows below add 7 to the payload
    // length.
    QTest::newRow("empty reply: the bare header") << true << 0 << 6;
    QTest::newRow("device frame without payload keeps its sum") << false << 0 << 7;
    QTest::newRow("reply with payload") << true << 3 << 10;
    QTest::newRow("full dump") << true << 2170 << 2177;
}

void TestFrame::frameSizes()
{
    QFETCH(bool, reply);
    QFETCH(int, length);
    QFETCH(int, size);
    QCOMPARE(FrameFormat::frameSize(reply, length), size);
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
