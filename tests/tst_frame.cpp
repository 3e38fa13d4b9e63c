#include "share/alldata.h"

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
    QCOMPARE(int(AllData::FrameSequence), 0);
    const ComData c = AllData::buildFrame(CmdQuery, 0xF7, -1, -1, -1);
    QCOMPARE(c.frame, QByteArray::fromHex("AD2156 01 0200 FFF7 F6"));
    QCOMPARE(c.replyHead, QByteArray::fromHex("FD32E2 01"));
    QCOMPARE(int(AllData::FrameSequence), 1);
}

void TestFrame::disconnectNotice()
{
    AllData::FrameSequence = 0x29;
    const ComData c = AllData::buildFrame(CmdNotice, 0);
    QCOMPARE(c.frame, QByteArray::fromHex("AD2156 2A 0200 F000 F0"));
    QCOMPARE(c.replyHead, QByteArray::fromHex("FD32E2 2A"));
}

void TestFrame::sequenceWraps()
{
    AllData::FrameSequence = 200;
    QCOMPARE(AllData::buildFrame(CmdNotice, 0x7F).frame, QByteArray::fromHex("AD2156 C9 0200 F07F 6F"));
    const ComData next = AllData::buildFrame(CmdNotice, 0x7F);
    QCOMPARE(next.frame, QByteArray::fromHex("AD2156 01 0200 F07F 6F"));
    QCOMPARE(next.replyHead, QByteArray::fromHex("FD32E2 01"));
}

void TestFrame::sequenceNeverZero()
{
    AllData::FrameSequence = 0xFE;
    QCOMPARE(AllData::buildFrame(CmdTransfer, 0).replyHead, QByteArray::fromHex("FD32E2 01"));
    for (int i = 0; i < 2 * 201; ++i) {
        const ComData c = AllData::buildFrame(CmdTransfer, 0);
        QVERIFY(c.frame.at(3) != 0);
        QCOMPARE(c.frame.at(3), c.replyHead.at(3));
    }
}

void TestFrame::emptyPayloadUsesSequence()
{
    AllData::FrameSequence = 4;
    const ComData empty = AllData::buildFrame(CmdUpdate);
    QVERIFY(empty.frame.isEmpty());
    QCOMPARE(empty.replyHead, QByteArray::fromHex("FD32E2 05"));
    const ComData badAddress = AllData::buildFrame(CmdLevel, CH, 6);
    QVERIFY(badAddress.frame.isEmpty());
    QCOMPARE(badAddress.replyHead, QByteArray::fromHex("FD32E2 06"));
    QCOMPARE(AllData::buildFrame(CmdTransfer, 0x7F).frame, QByteArray::fromHex("AD2156 07 0200 F57F 74"));
}

void TestFrame::longPayloadLength()
{
    // F2 00 and a 2168-byte dump of zero tables with a level of 10 on CH1:
    // 2170 = 0x087A bytes, sum F2 + 10 = 102.
    AllData::AllChData[0].level = 0x10;
    AllData::FrameSequence = 0x10;
    const ComData c = AllData::buildFrame(CmdBlock, 0);
    QCOMPARE(c.frame.size(), 2170 + 7);
    QCOMPARE(c.frame.left(9), QByteArray::fromHex("AD2156 11 7A08 F200 10"));
    QCOMPARE(c.frame.mid(9, 2167), QByteArray(2167, '\0'));
    QCOMPARE(c.frame.right(1), QByteArray::fromHex("02"));
}

void TestFrame::sumCoversPayloadOnly()
{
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

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
