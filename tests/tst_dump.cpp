/*
 * Checks the conversion between the global AllData tables and a dump of 2168 bytes, in both
 * directions. One pair of helpers fills the tables with known values, one set that belongs in the
 * dump and one that must stay out of it; the expected bytes are written out by hand, apart from
 * the code under test. Writing is checked by comparing dumps, reading by comparing raw images of
 * all the tables. The tables outlive a test, so they are cleared before each one.
 */
#include "share/alldata.h"

#include <QTest>

#include <cstring>

namespace {
void clearTables()
{
    // sizeof covers the whole arrays, including entries that the dump never carries, so that raw
    // images of the tables can be compared later. Zero is merely a known start here: a channel
    // without a link partner holds 200, not 0.
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);
    std::memset(AllData::LinkPartner, 0, sizeof AllData::LinkPartner);
    std::memset(AllData::MaxVolume, 0, sizeof AllData::MaxVolume);
    AllData::CurrentMode = 0;
}

// Known values in fields that the dump carries.
void setCarriedState()
{
    // The row number decides the kind of record: 0 to 6 are inputs, 7 and 8 digital inputs, 9 and
    // 10 effect returns, 11 to 16 aux outputs and 17 the main output. Mostly the first and last
    // row of a kind and the first and last element of an array are set, so a wrong record size or
    // array length shifts a known byte.
    ChannelData *rows = AllData::AllChData;
    ChannelData &ch1 = rows[0];
    ch1.level = 0x01;
    ch1.phantom = 0x7F;
    ch1.gain = 0x20;
    ch1.phase = 0x02;
    ch1.lowCutFreq = 20000;
    // 65535 here and 50000 in the last band do not fit a signed 16-bit number, so a signed read
    // would turn them negative.
    ch1.highCutFreq = 65535;
    ch1.lowCutType = 3;
    ch1.highCutType = 4;
    ch1.bandGain[0] = 180;
    ch1.bandGain[14] = 360;
    ch1.bandQ[0] = 0x0A;
    ch1.bandQ[14] = 0x0B;
    ch1.bandFreq[0] = 100;
    ch1.bandFreq[14] = 50000;
    ch1.bandType[0] = 1;
    ch1.bandType[14] = 2;
    ch1.eqOn = 0x7F;
    // The gate values go in as one run of five bytes starting at gateThreshold, in the order in
    // which the dump holds them from offset 101; the seven compressor bytes follow from 106.
    const quint8 gate[] = {0x11, 0x12, 0x13, 0x14, 0x15};
    std::memcpy(&ch1.gateThreshold, gate, sizeof gate);
    const quint8 comp[] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27};
    std::memcpy(&ch1.compThreshold, comp, sizeof comp);
    ch1.mute = 0x7E;
    ch1.feedback = 0x05;
    ch1.pan = 0x64;
    ch1.fxSend[0] = 0x41;
    ch1.fxSend[1] = 0x42;
    for (int i = 0; i < 6; ++i) {
        ch1.auxSendMode[i] = quint8(0x61 + i);
        ch1.auxSend[i] = quint8(0x51 + i);
    }
    ch1.toMainLeft = 0x71;
    ch1.toMainRight = 0x72;
    ch1.otgSend = 0x73;
    ch1.bassOn = 0x31;
    ch1.bassThreshold = 0x32;
    ch1.bassRate = 0x33;

    rows[6].level = 0x06;
    rows[6].bassRate = 0x36;

    ChannelData &dig1 = rows[7];
    dig1.level = 0x07;
    dig1.phase = 0x7F;
    dig1.lowCutFreq = 1000;
    dig1.lowCutType = 0x61;
    dig1.highCutType = 0x62;
    // A digital input carries five bands, so index 4 is the last one.
    dig1.bandGain[4] = 200;
    dig1.bandQ[4] = 0x44;
    dig1.bandFreq[4] = 0x1234;
    dig1.bandType[4] = 3;
    dig1.eqOn = 0x7F;
    dig1.gateThreshold = 0x17;
    dig1.gateOn = 0x18;
    dig1.compThreshold = 0x28;
    dig1.compKnee = 2;
    dig1.mute = 0x7F;
    dig1.pan = 0x65;
    dig1.auxSendMode[0] = 0x7F;
    dig1.auxSendMode[5] = 0x7D;
    dig1.auxSend[0] = 0x57;
    dig1.auxSend[5] = 0x58;
    dig1.toMainLeft = 0x7F;
    dig1.toMainRight = 0x7C;
    dig1.otgSend = 0x74;
    rows[8].level = 0x08;
    rows[8].otgSend = 0x75;

    ChannelData &fx1 = rows[9];
    fx1.level = 0x09;
    fx1.phase = 0x7B;
    fx1.lowCutFreq = 20;
    fx1.bandFreq[4] = 10000;
    fx1.eqOn = 0x7F;
    fx1.mute = 0x7A;
    fx1.auxSendMode[0] = 0x79;
    fx1.auxSend[0] = 0x59;
    fx1.auxSend[5] = 0x5A;
    fx1.toMainLeft = 0xBE;
    fx1.toMainRight = 0x78;
    fx1.otgSend = 0x76;
    fx1.fxPreset = 0x15;
    // The effect-parameter record starts at Mode[3]. Its 43 bytes are 2 modes, 5 wah, 9
    // distortion, 6 pitch, 12 reverb and 9 modulation values, and the ends of each group are
    // marked here.
    fx1.FxParam.Mode[3] = 0x03;
    fx1.FxParam.Mode[4] = 0x04;
    fx1.FxParam.wah[0] = 0xA1;
    fx1.FxParam.wah[4] = 0xA5;
    fx1.FxParam.distortion[0] = 0xB1;
    fx1.FxParam.distortion[8] = 0xB9;
    fx1.FxParam.pitch[0] = 0xC1;
    fx1.FxParam.pitch[5] = 0xC6;
    fx1.FxParam.reverb[0] = 0xD1;
    fx1.FxParam.reverb[11] = 0xDC;
    fx1.FxParam.modulation[0] = 0xE1;
    fx1.FxParam.modulation[8] = 0xE9;
    ChannelData &fx2 = rows[10];
    fx2.level = 0x0A;
    fx2.otgSend = 0x77;
    fx2.fxPreset = 41;
    fx2.FxParam.Mode[3] = 0x13;
    fx2.FxParam.modulation[8] = 0xF9;

    ChannelData &aux1 = rows[11];
    aux1.level = 0x0B;
    aux1.delayLeft = 0x0102;
    aux1.phase = 0x02;
    aux1.lowCutFreq = 20000;
    aux1.bandType[14] = 4;
    aux1.eqOn = 0x7F;
    aux1.compThreshold = 0x2A;
    aux1.compKnee = 1;
    aux1.mute = 0x7F;
    aux1.bassOn = 0x7F;
    aux1.bassThreshold = 0x3A;
    aux1.bassRate = 0x3B;
    rows[16].level = 0x10;
    rows[16].bassRate = 0x3C;

    ChannelData &main = rows[17];
    main.level = 0xC0;
    // The main record carries both delays where an aux record has the left one only. With the
    // balance byte at its end this makes 115 bytes against 112.
    main.delayLeft = 0x0304;
    main.delayRight = 0x0506;
    main.phase = 0x01;
    main.highCutFreq = 20000;
    main.lowCutType = 6;
    main.highCutType = 5;
    main.bandGain[0] = 160;
    main.bandQ[0] = 0x0C;
    main.bandFreq[0] = 1000;
    main.bandType[0] = 1;
    main.eqOn = 0x7F;
    main.compThreshold = 0x2B;
    main.compKnee = 2;
    main.mute = 0x7F;
    main.bassOn = 0x7F;
    main.bassRate = 0x3D;
    main.balance = 0x5A;

    // The dump groups these by kind: four levels, four mutes, then 18 members for each of the
    // four. Member 5 of entry 2 is therefore at 2080 + 2 * 18 + 5 = 2121.
    DcaData *dca = AllData::AllDcaData;
    dca[0].level = 0xBE;
    dca[3].level = 0xFA;
    dca[1].mute = 0x7F;
    dca[0].member[0] = 1;
    dca[0].member[17] = 2;
    dca[2].member[5] = 3;
    dca[3].member[17] = 4;

    // Partners come in the pairs 0-1, 2-3 and 4-5, each naming the other; 200 means none.
    const int links[] = {1, 0, 200, 200, 5, 4};
    std::copy(std::begin(links), std::end(links), AllData::LinkPartner);
    AllData::CurrentMode = 100;
    // Maximum volumes are carried for rows 11 to 17, so these are the first and last of seven.
    AllData::MaxVolume[11] = 0xF0;
    AllData::MaxVolume[17] = 0xFA;
}

// Values in fields that the dump does not carry; they never show in it and
// a dump never changes them.
void setUncarriedState()
{
    // No carried field uses the value 0x99, so it stands out if it leaks into a dump. Several of
    // these elements sit just past a carried array, such as band 15 after 0 to 14, to catch a loop
    // that runs one too far.
    ChannelData *rows = AllData::AllChData;
    rows[0].reserved2 = 0x99;
    rows[0].bandGain[15] = 0x99;
    rows[0].bandType[15] = 0x99;
    rows[0].fxPreset = 0x99;
    rows[0].FxParam.Mode[3] = 0x99;
    rows[0].delayLeft = 0x9999;
    rows[7].bandGain[5] = 0x99;
    rows[7].bassOn = 0x99;
    rows[7].gain = 0x99;
    rows[9].bandType[0] = 0x99;
    rows[9].gateThreshold = 0x99;
    rows[9].compThreshold = 0x99;
    rows[9].fxSend[0] = 0x99;
    rows[9].pan = 0x99;
    rows[9].FxParam.Mode[0] = 0x99;
    rows[9].FxParam.Mode[2] = 0x99;
    rows[11].pan = 0x99;
    rows[11].auxSend[0] = 0x99;
    rows[11].gateOn = 0x99;
    rows[11].delayRight = 0x9999;
    rows[17].otgSend = 0x99;
    rows[17].reserved61[0] = 0x99;
    AllData::AllDcaData[0].member[18] = 0x99;
    AllData::LinkPartner[6] = 0x99;
    AllData::LinkPartner[15] = 0x99;
    AllData::MaxVolume[10] = 0x99;
    AllData::MaxVolume[18] = 0x99;
}

// One run of expected bytes, at its distance from the start of the dump. The spaces in the hex
// text are skipped by fromHex. Numbers of two bytes have the low byte first: 20000 is 0x4E20 and
// is written as 204E.
struct Bytes {
    int offset;
    const char *hex;
};

// Where the carried state shows in the dump.
const Bytes kCarriedBytes[] = {
    // input record of row 0
    {0, "01 7F 20 02 204E FFFF 03 04 B400"}, {38, "6801 0A"}, {54, "0B 6400"}, {83, "50C3 01"},
    {99, "02 7F 1112131415 21222324252627 7E 05 64 4142 616263646566 515253545556 71 72 73 73 313233"},
    // row 6
    {822, "06"}, {958, "36"},
    // digital-input records of rows 7, 8
    {959, "07 7F E803"}, {965, "61 62"}, {975, "C800"}, {981, "44"}, {990, "3412"}, {996, "03 7F 17"},
    {1002, "18 28"}, {1009, "02 7F 65 7F"}, {1017, "7D 57"}, {1023, "58 7F 7C 74 74"},
    {1028, "08"}, {1095, "75 75"},
    // effect-return records of rows 9, 10
    {1097, "09 7B 1400"}, {1128, "1027 7F 7A 79"}, {1138, "59"}, {1143, "5A BE 78 76 76"},
    {1148, "0A"}, {1197, "77 77"},
    // effect-parameter records of rows 9, 10
    {1199, "03 04 A1"}, {1205, "A5 B1"}, {1214, "B9 C1"}, {1220, "C6 D1"}, {1232, "DC E1"}, {1241, "E9"},
    {1242, "13"}, {1284, "F9"},
    // aux-output records of rows 11, 16
    {1285, "0B 0201 02 204E"}, {1384, "04 7F 2A"}, {1392, "01 7F 7F 3A 3B"},
    {1845, "10"}, {1956, "3C"},
    // main-output record of row 17
    {1957, "C0 0403 0605 01"}, {1965, "204E 06 05 A000"}, {1999, "0C"}, {2014, "E803"}, {2044, "01"},
    {2059, "7F 2B"}, {2066, "02 7F 7F 00 3D 5A"},
    // DCA levels, mutes and members
    {2072, "BE 00 00 FA 00 7F"}, {2080, "01"}, {2097, "02"}, {2121, "03"}, {2151, "04"},
    // links, presets, mode, maximum volumes
    {2152, "01 00 C8 C8 05 04 15 29 64 F0"}, {2167, "FA"},
};

QByteArray handDump()
{
    // The records add up to 7 * 137 + 2 * 69 + 2 * 51 + 2 * 43 + 6 * 112 + 115 = 2072 bytes, and
    // the DCA data, links, presets, mode and maximum volumes take the last 96. Bytes without an
    // entry in the table above stay 0, so they are checked too.
    QByteArray dump(2168, '\0');
    for (const Bytes &b : kCarriedBytes) {
        const QByteArray bytes = QByteArray::fromHex(b.hex);
        // As many bytes are taken out as are put in, so the length and the later offsets hold.
        dump.replace(b.offset, bytes.size(), bytes);
    }
    return dump;
}

// Every table the dump may touch, as raw bytes.
QByteArray tablesImage()
{
    QByteArray image(reinterpret_cast<const char *>(AllData::AllChData), int(sizeof AllData::AllChData));
    image.append(reinterpret_cast<const char *>(AllData::AllDcaData), int(sizeof AllData::AllDcaData));
    image.append(reinterpret_cast<const char *>(AllData::LinkPartner), int(sizeof AllData::LinkPartner));
    image.append(reinterpret_cast<const char *>(AllData::MaxVolume), int(sizeof AllData::MaxVolume));
    image.append(reinterpret_cast<const char *>(&AllData::CurrentMode), int(sizeof AllData::CurrentMode));
    return image;
}

// Returns the index of the first unequal byte, or -1 for equal arrays. If one array is the start
// of the other, the result is the shorter length: 3 for sizes 3 and 5.
int firstDifference(const QByteArray &a, const QByteArray &b)
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    return a.size() == b.size() ? -1 : n;
}
}

class TestDump : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesEveryRecordKind();
    void readsEveryRecordKind();
    void frequencyReadsUnsigned();
    void otgFromFirstCopy();
    void longerDumpReadToItsEnd();
    void shortDumpRefused_data();
    void shortDumpRefused();
    void linkBytes_data();
    void linkBytes();
    void channelBlob();
};

// Qt Test calls this before each test function and again before each data row, so no row sees what
// an earlier one parsed.
void TestDump::init()
{
    clearTables();
}

void TestDump::writesEveryRecordKind()
{
    setCarriedState();
    setUncarriedState();
    const QByteArray dump = AllData::buildDump();
    const QByteArray expected = handDump();
    // With the sizes known to be equal, a difference found next is a real byte and can be quoted
    // in the message.
    QCOMPARE(dump.size(), 2168);
    const int at = firstDifference(dump, expected);
    QVERIFY2(at < 0, qPrintable(QStringLiteral("dump differs at offset %1: %2 instead of %3")
                                    .arg(at)
                                    .arg(QString(dump.mid(at, 4).toHex(' ')))
                                    .arg(QString(expected.mid(at, 4).toHex(' ')))));
}

void TestDump::readsEveryRecordKind()
{
    setUncarriedState();
    // Sets all bits of the number, so a read that stored just two bytes would leave the upper ones
    // set instead of giving 20000.
    AllData::AllChData[0].lowCutFreq = -1;
    QVERIFY(AllData::parseDump(handDump()));
    const QByteArray read = tablesImage();

    // Builds the tables a correct read must leave. Comparing them whole also shows that the 0x99
    // fields and the fields never set were left alone.
    clearTables();
    setUncarriedState();
    setCarriedState();
    const int at = firstDifference(read, tablesImage());
    QVERIFY2(at < 0, qPrintable(QStringLiteral("tables differ at byte %1").arg(at)));
}

void TestDump::frequencyReadsUnsigned()
{
    QByteArray dump = handDump();
    QVERIFY(AllData::parseDump(dump));
    QCOMPARE(AllData::AllChData[0].lowCutFreq, 20000);
    // Read as signed 16-bit numbers, this would be -1 and the band frequency below -15536.
    QCOMPARE(AllData::AllChData[0].highCutFreq, 65535);
    QCOMPARE(AllData::AllChData[0].bandFreq[14], 50000);
}

void TestDump::otgFromFirstCopy()
{
    QByteArray dump = handDump();
    // An input record holds the OTG send twice, at 132 and 133. With the copies made unequal, the
    // first must win, and the second must still be stepped over so that bassOn is read from 134.
    dump[132] = 0x70;
    dump[133] = 0x10;
    QVERIFY(AllData::parseDump(dump));
    QCOMPARE(int(AllData::AllChData[0].otgSend), 0x70);
    QCOMPARE(int(AllData::AllChData[0].bassOn), 0x31);
}

void TestDump::longerDumpReadToItsEnd()
{
    QVERIFY(AllData::parseDump(handDump() + QByteArray::fromHex("01 02 03")));
    QCOMPARE(AllData::MaxVolume[17], 0xFA);
    // The first surplus byte is 1; a read running past offset 2167 would store it here.
    QCOMPARE(AllData::MaxVolume[18], 0);
}

void TestDump::shortDumpRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    // 137 bytes are exactly the first input record, which could be read in full, but a partial
    // dump is still refused.
    QTest::newRow("one record") << 137;
    QTest::newRow("one byte short") << 2167;
}

void TestDump::shortDumpRefused()
{
    QFETCH(int, size);
    setUncarriedState();
    const QByteArray before = tablesImage();
    QVERIFY(!AllData::parseDump(handDump().left(size)));
    // The refusal has to come before the first write: no table may be left half updated.
    QCOMPARE(firstDifference(tablesImage(), before), -1);
}

void TestDump::linkBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("links");
    // The bytes are the six partners as sent, the links what the tables must hold after parsing. A
    // pair survives only if each side names the other; otherwise both sides become 200, which is
    // C8 in hex.
    const auto row = [](const char *name, const char *hex, QList<int> links) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << links;
    };
    row("all linked", "01 00 03 02 05 04", {1, 0, 3, 2, 5, 4});
    row("none linked", "C8 C8 C8 C8 C8 C8", {200, 200, 200, 200, 200, 200});
    // Channel 0 names 1, but 1 names nobody, so both lose the link; 2 and 3 fail the other way
    // round, while 4 and 5 stay linked.
    row("one side only", "01 C8 C8 02 05 04", {200, 200, 200, 200, 5, 4});
    row("outside the pair", "02 00 C8 C8 C8 C8", {200, 200, 200, 200, 200, 200});
    row("linked to itself", "00 01 C8 C8 C8 C8", {200, 200, 200, 200, 200, 200});
    // 4 names 5 correctly, but 5 names 0x63 = 99, so the valid half is dropped as well.
    row("beyond any table", "FF FF C8 C8 05 63", {200, 200, 200, 200, 200, 200});
    // Channel 1 does name 0 here, but 0 names itself, so no link results.
    row("zeros", "00 00 00 00 00 00", {200, 200, 200, 200, 200, 200});
}

void TestDump::linkBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, links);
    QByteArray dump = handDump();
    // Just the six link bytes are swapped, so the rest of the dump stays valid.
    dump.replace(2152, 6, bytes);
    QVERIFY(AllData::parseDump(dump));
    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], links.at(n));
}

void TestDump::channelBlob()
{
    setCarriedState();
    const QByteArray dump = handDump();
    // The blob is the input record without its last three bytes, the bass fields: 134 of 137. Hex
    // text makes a mismatch readable in the test log.
    QCOMPARE(AllData::buildChannelBlob(0).toHex(' '), dump.left(134).toHex(' '));
    QCOMPARE(AllData::buildChannelBlob(6).toHex(' '), dump.mid(822, 134).toHex(' '));
    // 18 is one past the main output's row; a row number outside the table gives an empty blob.
    QVERIFY(AllData::buildChannelBlob(18).isEmpty());
    QVERIFY(AllData::buildChannelBlob(-1).isEmpty());
}

QTEST_MAIN(TestDump)
#include "tst_dump.moc"
