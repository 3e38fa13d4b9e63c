/*
 * Qt tests for the path from a control message to the bytes sent to the mixer, and for copying an
 * edit to a linked channel. A fixture refills the global AllData tables before each data row. The
 * payload test then passes a message through MessageCommand::command and hands the resulting index
 * and four parameters to AllData::buildPayload, which must yield the expected bytes. The link
 * tests check which ops LinkFields mirrors and exactly which bytes of a channel record it
 * overwrites. Table values and expected bytes are paired by hand, so changing one means changing
 * the other.
 */
#include "MAIN/linkfields.h"
#include "MAIN/messagecommand.h"
#include "share/alldata.h"

#include <QTest>

#include <cstring>

// Known values in the tables; every expected payload below is written from them.
static void fillTables()
{
    // The clearing comes first so that fields not set below read as zero. The CH2 blob and the
    // DIG1 block spell out those zeros for the bands left unset.
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);

    // Rows count from 0, so CH2 is row 1 and is addressed as type CH, index 1. Most neighbouring
    // fields get different values (gate 0x31 to 0x35, compressor 0x41 to 0x47), so a builder that
    // picks the wrong neighbour produces a visibly wrong byte.
    ChannelData &ch2 = AllData::AllChData[1];
    ch2.level = 0xA0;
    ch2.mute = 0x7F;
    ch2.gain = 0x19;
    ch2.feedback = 0x04;
    ch2.phantom = 0x7F;
    ch2.phase = 0x02;
    ch2.gateThreshold = 0x31;
    ch2.gateAttack = 0x32;
    ch2.gateHold = 0x33;
    ch2.gateRelease = 0x34;
    ch2.gateOn = 0x35;
    ch2.compThreshold = 0x41;
    ch2.compRatio = 0x42;
    ch2.compAttack = 0x43;
    ch2.compRelease = 0x44;
    ch2.compOn = 0x45;
    ch2.compGain = 0x46;
    ch2.compKnee = 0x47;
    ch2.bassOn = 0x51;
    ch2.bassThreshold = 0x52;
    ch2.bassRate = 0x53;
    ch2.fxSend[0] = 0x61;
    ch2.fxSend[1] = 0x62;
    // The sends become 0x71 to 0x76 and the modes alternate 0x00 and 0x7F. AUX2 is entry 1, so op
    // 36 expects mode 0x7F; AUX3 is entry 2, so op 37 expects level 0x73.
    for (int i = 0; i < 6; ++i) {
        ch2.auxSend[i] = quint8(0x71 + i);
        ch2.auxSendMode[i] = (i % 2) ? 0x7F : 0x00;
    }
    ch2.toMainLeft = 0x7F;
    ch2.toMainRight = 0x00;
    ch2.pan = 0x55;
    ch2.otgSend = 0x66;
    // Multi-byte values go out low byte first: 120 is 0x0078 and is expected as 78 00, while 18000
    // is 0x4650 and is expected as 50 46.
    ch2.lowCutFreq = 120;
    ch2.lowCutType = 0x01;
    ch2.highCutFreq = 18000;
    ch2.highCutType = 0x02;
    ch2.eqOn = 0x7F;
    ch2.bandGain[3] = 195;
    ch2.bandQ[3] = 0x07;
    ch2.bandFreq[3] = 2500;
    ch2.bandType[3] = 0x04;

    // One table holds several kinds of strip, one range after another. DIG index 0 is row 7, FX
    // index 0 is row 9, AUX index 1 is row 12 and MAIN index 0 is row 17.
    ChannelData &dig1 = AllData::AllChData[7];
    dig1.eqOn = 0x7F;
    dig1.lowCutType = 0x03;
    dig1.highCutType = 0x01;
    dig1.lowCutFreq = 40;
    dig1.highCutFreq = 12000;
    dig1.bandType[1] = 0x02;
    dig1.bandGain[1] = 0x00B4;
    dig1.bandQ[1] = 0x09;
    dig1.bandFreq[1] = 800;
    dig1.bandType[5] = 0x05; // beyond the five bands of a digital input

    ChannelData &fx1 = AllData::AllChData[9];
    fx1.fxPreset = 0x17;
    fx1.FxParam.Mode[4] = 0x03;
    for (int i = 0; i < 5; ++i)
        fx1.FxParam.wah[i] = quint8(0x81 + i);
    for (int i = 0; i < 12; ++i)
        fx1.FxParam.reverb[i] = quint8(0x91 + i);

    // The delay message picks the side through its value: 0 reads delayLeft, 1 reads delayRight.
    // AUX2 with value 0 therefore expects 23 01, and MAIN with value 1 expects 00 02.
    AllData::AllChData[12].delayLeft = 0x0123;
    ChannelData &main = AllData::AllChData[17];
    main.balance = 0x6E;
    main.delayRight = 0x0200;

    DcaData &dca2 = AllData::AllDcaData[1];
    dca2.mute = 0x01;
    dca2.level = 0xB4;
    // The member array is indexed by channel row, so entry 1 is the CH2 that the op 49 row names
    // as its destination.
    dca2.member[1] = 0x7F;

    std::memset(AllData::MaxVolume, 0, sizeof AllData::MaxVolume);
    AllData::MaxVolume[1] = 0xC8;

    // Rows 0 and 1 name each other as partners. The op 51 payload is F9 followed by these 16
    // entries as single bytes, with 200 appearing as C8. The copy writes 16 elements, so
    // LinkPartner must have room for that many.
    const int links[16] = {1, 0, 200, 200, 200, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(links), std::end(links), AllData::LinkPartner);

    // These two values live outside the channel rows: the save mode is the last byte expected for
    // op 48, and the copy list supplies the last two bytes for op 52.
    AllData::EffectSaveMode = 0x19;
    AllData::CopyList = {4, 5};
}

// The default value of -1 serves ops whose field is fixed by the op alone. The destination pair
// matters for routing ops such as 14, 36 to 39 and 49.
static MessageCtl message(int op, quint8 type, quint8 index, int value = -1, quint8 dstType = 0,
                          quint8 dstIndex = 0)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = type;
    msg.index = index;
    msg.value = value;
    msg.dstType = dstType;
    msg.dstIndex = dstIndex;
    return msg;
}

static QByteArray hex(const char *text)
{
    // fromHex skips characters that are not hex digits, so the spaces in the expected strings only
    // group bytes for the reader.
    return QByteArray::fromHex(text);
}

// The 134-byte blob of CH2 as the fixture fills it.
static QByteArray ch2Blob()
{
    // The blob has its own order, which is not that of the record in memory: mute is byte 1 of
    // ChannelData but comes at offset 113 here, after the compressor. The sizes add up as 10 for
    // the head, 30 for gains, 15 for Q, 30 for frequencies, 15 for types, 13 for switch and
    // dynamics, 17 for mute to sends and 4 for the outputs.
    return hex("A0 7F 19 02 7800 5046 01 02"                  // level, phantom, gain, phase, cuts
               "0000 0000 0000 C300 0000 0000 0000 0000"     // band gains 0-7
               "0000 0000 0000 0000 0000 0000 0000"          // band gains 8-14
               "000000 07 0000000000000000000000"            // band Q
               "0000 0000 0000 C409 0000 0000 0000 0000"     // band frequencies 0-7
               "0000 0000 0000 0000 0000 0000 0000"          // band frequencies 8-14
               "000000 04 0000000000000000000000"            // band types
               "7F 3132333435 41424344454647"                // EQ switch, gate, compressor
               "7F 04 55 6162 007F007F007F 717273747576"     // mute, MF, pan, sends
               "7F 00 66 66");                               // to main L/R, OTG twice
}

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test reserves this name and runs the slot before every data row, so no row sees table
    // changes left by an earlier one.
    void init();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs the test once
    // per row. Renaming one without the other breaks the pairing.
    void payloadOfEveryOp_data();
    void payloadOfEveryOp();
    void opsWithoutCommandSendNothing_data();
    void opsWithoutCommandSendNothing();
    void mirroredOps_data();
    void mirroredOps();
    void mirroredFields_data();
    void mirroredFields();
};

void TestMessages::init()
{
    fillTables();
}

void TestMessages::payloadOfEveryOp_data()
{
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QByteArray>("payload");

    // For op 4 the value selects the form: 15 gives this EQ block, 51 the full channel blob. Each
    // band takes six bytes: type, gain, Q and frequency. Band 1 is thus 02, B4 00, 09, 20 03, with
    // 800 being 0x0320. The type 0x05 stored in band 5 must not appear, because the block ends
    // after band 4.
    QTest::newRow("4 EQ block DIG1") << message(4, DIG, 0, 15)
        << hex("F2 04 02 00 05 7F 03 01 2800 E02E"
               "00 0000 00 0000"
               "02 B400 09 2003"
               "00 0000 00 0000"
               "00 0000 00 0000"
               "00 0000 00 0000");
    QTest::newRow("4 channel blob CH2") << message(4, CH, 1, 51) << hex("F2 FB 01 01") + ch2Blob();
    QTest::newRow("7 bass switch") << message(7, CH, 1, 1) << hex("30 01 01 01 51");
    QTest::newRow("7 bass threshold") << message(7, CH, 1, 2) << hex("30 02 01 01 52");
    QTest::newRow("7 bass rate") << message(7, CH, 1, 3) << hex("30 03 01 01 53");
    QTest::newRow("10 mute CH2") << message(10, CH, 1) << hex("02 01 01 7F");
    QTest::newRow("10 mute DCA2") << message(10, DCA, 1) << hex("02 0B 01 01");
    QTest::newRow("12 gain") << message(12, CH, 1) << hex("09 01 01 19");
    QTest::newRow("14 OTG send") << message(14, CH, 1, -1, OTG, 0) << hex("21 01 01 0F 00 66");
    // The band number goes ahead of the channel address: 03 is the band, 01 01 is CH2. Gain 195, Q
    // 7 and frequency 2500 (0x09C4) follow.
    QTest::newRow("15 band 3") << message(15, CH, 1, 3) << hex("04 07 03 01 01 C300 07 C409");
    QTest::newRow("19 EQ switch") << message(19, CH, 1, 1) << hex("04 01 01 01 7F");
    QTest::newRow("21 gate threshold") << message(21, CH, 1, 2) << hex("06 02 01 01 31");
    QTest::newRow("21 gate release") << message(21, CH, 1, 5) << hex("06 05 01 01 34");
    QTest::newRow("22 gate switch") << message(22, CH, 1) << hex("06 01 01 01 35");
    QTest::newRow("23 comp ratio") << message(23, CH, 1, 3) << hex("05 03 01 01 42");
    QTest::newRow("23 comp knee") << message(23, CH, 1, 7) << hex("05 07 01 01 47");
    QTest::newRow("24 comp switch") << message(24, CH, 1, 1) << hex("05 01 01 01 45");
    QTest::newRow("25 low-cut frequency") << message(25, CH, 1, 4) << hex("04 04 01 01 7800");
    // With no value given, the op alone must select the frequency, so the payload equals that of
    // the row above.
    QTest::newRow("25 low-cut from the edit") << message(25, CH, 1) << hex("04 04 01 01 7800");
    QTest::newRow("26 high-cut frequency") << message(26, CH, 1, 5) << hex("04 05 01 01 5046");
    QTest::newRow("27 low-cut type") << message(27, CH, 1, 2) << hex("04 02 01 01 01");
    QTest::newRow("28 high-cut type") << message(28, CH, 1, 3) << hex("04 03 01 01 02");
    // The value 6 reappears as the second byte and selects the reverb group, just as value 3
    // selects the wah group for op 45.
    QTest::newRow("31 strip reverb group") << message(31, FX, 0, 6)
        << hex("BF 06 04 00 9192939495969798999A9B9C");
    QTest::newRow("32 phase") << message(32, CH, 1) << hex("08 01 01 02");
    QTest::newRow("33 pan") << message(33, CH, 1) << hex("20 01 01 55");
    QTest::newRow("34 phantom") << message(34, CH, 1) << hex("0B 01 01 7F");
    QTest::newRow("35 band 3 type") << message(35, CH, 1, 3) << hex("04 06 03 01 01 04");
    QTest::newRow("36 pre/post AUX2") << message(36, CH, 1, -1, AUX, 1) << hex("22 01 01 05 01 7F");
    QTest::newRow("37 send AUX3") << message(37, CH, 1, -1, AUX, 2) << hex("21 01 01 05 02 73");
    QTest::newRow("38 send FX2") << message(38, CH, 1, -1, FX, 1) << hex("21 01 01 04 01 62");
    QTest::newRow("39 to main") << message(39, CH, 1, -1, MAIN, 0) << hex("21 01 01 0A 00 7F 00");
    QTest::newRow("40 MF") << message(40, CH, 1) << hex("0A 01 01 04");
    QTest::newRow("41 fader CH2") << message(41, CH, 1) << hex("01 01 01 A0");
    QTest::newRow("41 fader DCA2") << message(41, DCA, 1) << hex("01 0B 01 B4");
    QTest::newRow("42 balance") << message(42, MAIN, 0) << hex("20 0A 00 6E");
    QTest::newRow("43 delay main right") << message(43, MAIN, 0, 1) << hex("07 01 0A 00 0002");
    QTest::newRow("43 delay AUX2") << message(43, AUX, 1, 0) << hex("07 00 05 01 2301");
    QTest::newRow("45 wah group") << message(45, FX, 0, 3) << hex("BF 03 04 00 8182838485");
    // Here the value is an index into Mode rather than a group number: it becomes the third byte,
    // and Mode[4] supplies the final 03.
    QTest::newRow("46 mode entry 4") << message(46, FX, 0, 4) << hex("BF 02 04 04 00 03");
    QTest::newRow("47 load effect mode") << message(47, FX, 0, 1) << hex("BF 01 01 04 00 17");
    QTest::newRow("48 save effect mode") << message(48, FX, 0, 0) << hex("BF 01 00 04 00 19");
    QTest::newRow("49 DCA member") << message(49, DCA, 1, -1, CH, 1) << hex("21 0B 01 01 01 7F");
    QTest::newRow("50 DCA delete") << message(50, DCA, 2) << hex("F4 FB 0B 02");
    QTest::newRow("51 link table") << message(51, CH, 0)
        << hex("F9 01 00 C8 C8 C8 C8 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("52 copy CH4") << message(52, CH, 3) << hex("F6 01 03 03 04 05");
    QTest::newRow("53 maximum volume") << message(53, CH, 1) << hex("D2 01 01 C8");
}

void TestMessages::payloadOfEveryOp()
{
    QFETCH(MessageCtl, msg);
    QFETCH(QByteArray, payload);

    DeviceCommand command;
    // QVERIFY leaves the test when no command is produced, so buildPayload is reached only with a
    // command that was filled in.
    QVERIFY(MessageCommand::command(msg, &command));
    const QByteArray built = AllData::buildPayload(command.index, command.p[0], command.p[1],
                                                   command.p[2], command.p[3]);
    // Comparing as spaced hex makes a failure print readable bytes.
    QCOMPARE(built.toHex(' '), payload.toHex(' '));
}

void TestMessages::opsWithoutCommandSendNothing_data()
{
    QTest::addColumn<int>("op");
    // Under a general "command = op" rule these would disconnect, change the
    // user mode, reset the mixer, or reach the builder with a bad address.
    QTest::newRow("0 notice") << 0;
    QTest::newRow("5 user mode") << 5;
    QTest::newRow("20 factory reset") << 20;
    QTest::newRow("44 effect parameters received") << 44;
    QTest::newRow("3 query") << 3;
    QTest::newRow("6 transfer notice") << 6;
    QTest::newRow("8 charging") << 8;
    QTest::newRow("9 network") << 9;
    QTest::newRow("13") << 13;
    QTest::newRow("54") << 54;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
}

void TestMessages::opsWithoutCommandSendNothing()
{
    QFETCH(int, op);
    DeviceCommand command;
    // FX 0 with value 0 is an address that op 48 accepts in the payload test, so a refusal here
    // comes from the op and not from the address.
    QVERIFY(!MessageCommand::command(message(op, FX, 0, 0), &command));
    QCOMPARE(int(command.index), int(CmdUnknown));
}

void TestMessages::mirroredOps_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("mirrored");
    // Each op in this list also has at least one row in mirroredFields_data that names the bytes
    // it copies. A newly mirrored op needs an entry in both places.
    const int mirrored[] = {7, 10, 15, 19, 21, 22, 23, 24, 25, 26, 27, 28, 34, 35, 41};
    for (int op : mirrored)
        QTest::addRow("%d", op) << op << true;
    const int notMirrored[] = {0, 4, 12, 14, 31, 32, 33, 36, 37, 38, 39, 40, 42, 43,
                               44, 45, 46, 47, 48, 49, 50, 51, 52, 53};
    for (int op : notMirrored)
        QTest::addRow("%d", op) << op << false;
}

void TestMessages::mirroredOps()
{
    QFETCH(int, op);
    QFETCH(bool, mirrored);
    QCOMPARE(LinkFields::mirrors(static_cast<qint16>(op)), mirrored);
}

void TestMessages::mirroredFields_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("bytes"); // record bytes that take the source's value

    // The numbers are byte offsets into ChannelData, in ascending order because the test scans
    // upwards. Inserting, resizing or reordering a record field shifts them.
    QTest::newRow("7 bass switch") << 7 << 1 << QList<int>{26};
    QTest::newRow("7 bass threshold") << 7 << 2 << QList<int>{27};
    QTest::newRow("7 bass rate") << 7 << 3 << QList<int>{28};
    QTest::newRow("7 other value") << 7 << 0 << QList<int>{};
    QTest::newRow("10 mute") << 10 << -1 << QList<int>{1};
    // A frequency goes out as its low 16 bits: the partner keeps its own high ones.
    QTest::newRow("15 band 3") << 15 << 3 << QList<int>{113, 114, 172, 213, 214};
    // Offsets follow from the band: gain starts at 107 + 2 * band, Q at 169 + band, frequency at
    // 201 + 4 * band. Band 14 gives 135, 183 and 257. Frequencies take four bytes, of which the
    // first two are copied; those are the low half on a little-endian host.
    QTest::newRow("15 band 14") << 15 << 14 << QList<int>{135, 136, 183, 257, 258};
    // Valid bands run from 0 to 14. A band on either side of that range must leave the partner
    // untouched.
    QTest::newRow("15 band 15 is none") << 15 << 15 << QList<int>{};
    QTest::newRow("15 band -1 is none") << 15 << -1 << QList<int>{};
    QTest::newRow("19 EQ switch") << 19 << 1 << QList<int>{106};
    // A dynamics parameter: the one field that the value names.
    QTest::newRow("21 gate threshold") << 21 << 2 << QList<int>{13};
    QTest::newRow("21 gate attack") << 21 << 3 << QList<int>{14};
    QTest::newRow("21 gate hold") << 21 << 4 << QList<int>{15};
    QTest::newRow("21 gate release") << 21 << 5 << QList<int>{16};
    QTest::newRow("21 other value") << 21 << 6 << QList<int>{};
    QTest::newRow("22 gate switch") << 22 << -1 << QList<int>{17};
    QTest::newRow("23 comp threshold") << 23 << 2 << QList<int>{18};
    QTest::newRow("23 comp ratio") << 23 << 3 << QList<int>{19};
    QTest::newRow("23 comp attack") << 23 << 4 << QList<int>{20};
    QTest::newRow("23 comp release") << 23 << 5 << QList<int>{21};
    // Values 2 to 5 map to bytes 18 to 21, but gain skips to 23 because byte 22 is the compressor
    // switch, which op 24 mirrors by itself.
    QTest::newRow("23 comp gain") << 23 << 6 << QList<int>{23};
    QTest::newRow("23 comp knee") << 23 << 7 << QList<int>{24};
    QTest::newRow("23 other value") << 23 << 8 << QList<int>{};
    QTest::newRow("24 comp switch") << 24 << 1 << QList<int>{22};
    QTest::newRow("25 low-cut frequency") << 25 << -1 << QList<int>{93, 94};
    QTest::newRow("26 high-cut frequency") << 26 << 5 << QList<int>{101, 102};
    QTest::newRow("27 low-cut type") << 27 << 2 << QList<int>{97};
    QTest::newRow("28 high-cut type") << 28 << 3 << QList<int>{105};
    QTest::newRow("34 phantom") << 34 << -1 << QList<int>{5};
    QTest::newRow("35 band 0 type") << 35 << 0 << QList<int>{325};
    QTest::newRow("35 band 14 type") << 35 << 14 << QList<int>{339};
    QTest::newRow("35 band 15 is none") << 35 << 15 << QList<int>{};
    QTest::newRow("41 fader") << 41 << -1 << QList<int>{0};
    QTest::newRow("12 gain is not mirrored") << 12 << -1 << QList<int>{};
    QTest::newRow("32 phase is not mirrored") << 32 << -1 << QList<int>{};
}

void TestMessages::mirroredFields()
{
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(QList<int>, bytes);

    ChannelData source;
    ChannelData partner;
    // The source is filled with one nonzero pattern and the partner with zeros, so every copied
    // byte shows up as nonzero, including one copied by mistake.
    std::memset(&source, 0x5A, sizeof source);
    std::memset(&partner, 0x00, sizeof partner);
    LinkFields::copy(message(op, CH, 0, value), source, &partner);

    const auto *row = reinterpret_cast<const quint8 *>(&partner);
    QList<int> changed;
    for (int n = 0; n < int(sizeof partner); ++n) {
        if (row[n] != 0)
            changed << n;
    }
    // The whole record was scanned, so this catches both a missing byte and an extra one. The loop
    // after it checks that the bytes hold the source's pattern and not some other nonzero value.
    QCOMPARE(changed, bytes);
    for (int n : qAsConst(changed))
        QCOMPARE(int(row[n]), 0x5A);
}

// The test class is declared in this .cpp with Q_OBJECT, so the generated moc file has to be
// included after it for its meta-object code to be compiled in.
QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
