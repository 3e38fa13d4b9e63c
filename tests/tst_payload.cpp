/*
 * Compares the exact bytes AllData::buildPayload returns for a command index and up to four
 * parameters with payloads written out in hex. The function reads its values from static AllData
 * tables, so init() refills them before each test function and each data row, and what a row
 * changes lasts only for that row. Parameter lists shorter than four are padded with -1, which
 * stands for an absent parameter. One group of rows covers the accepted forms, another the
 * addresses that must give an empty payload, and the rest the channel blob, the copy list and the
 * network strings.
 */
#include "share/alldata.h"

#include <QTest>

#include <cstring>

// Known values in the tables; every expected payload below is written from them.
static void fillTables()
{
    // The clearing comes first because the assignments below set only part of each record.
    // Expected payloads count on zero in the rest, such as the empty bands in CH1's EQ block.
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);

    // Rows follow the address types: CH at 0 to 5, ST at 6, DIG at 7 and 8, FX at 9 and 10, AUX at
    // 11 to 16 and MAIN at 17.
    ChannelData &ch1 = AllData::AllChData[0];
    ch1.level = 0xBE;
    ch1.mute = 0x7F;
    ch1.gain = 0x20;
    ch1.feedback = 0x03;
    ch1.phantom = 0x7F;
    ch1.phase = 0x02;
    // Five bytes are copied in one go, so the test depends on their order in the record:
    // threshold, attack, hold, release, switch. That is why the gate switch row expects 15 and the
    // threshold row 11.
    const quint8 gate[] = {0x11, 0x12, 0x13, 0x14, 0x15};
    std::memcpy(&ch1.gateThreshold, gate, sizeof gate);
    // The same for seven bytes. The switch sits fifth, so op 1 expects 25, while gain and knee,
    // ops 6 and 7, expect 26 and 27.
    const quint8 comp[] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27};
    std::memcpy(&ch1.compThreshold, comp, sizeof comp);
    ch1.bassOn = 0x31;
    ch1.bassThreshold = 0x32;
    ch1.bassRate = 0x33;
    ch1.fxSend[0] = 0x41;
    ch1.fxSend[1] = 0x42;
    for (int i = 0; i < 6; ++i) {
        ch1.auxSend[i] = quint8(0x51 + i);
        ch1.auxSendMode[i] = quint8(0x61 + i);
    }
    ch1.toMainLeft = 0x71;
    ch1.toMainRight = 0x72;
    ch1.pan = 0x64;
    ch1.otgSend = 0x73;
    ch1.lowCutFreq = 20000;
    ch1.lowCutType = 0x03;
    ch1.highCutFreq = 16000;
    ch1.highCutType = 0x05;
    ch1.eqOn = 0x7F;
    ch1.bandGain[2] = 200;
    ch1.bandQ[2] = 0x0A;
    ch1.bandFreq[2] = 1000;
    ch1.bandType[2] = 1;
    // Needs both bytes: 336 is 0x0150 and goes out low byte first, as 50 01. The 200 of band 2
    // goes out as C8 00.
    ch1.bandGain[14] = 336;
    ch1.bandQ[14] = 0x1E;
    ch1.bandFreq[14] = 20000;
    ch1.bandType[14] = 2;

    // CH4 is the record channelBlob() sends whole. Its bassOn is set to 7F too, yet the expected
    // blob holds that value nowhere.
    ChannelData &ch4 = AllData::AllChData[3];
    ch4.level = 0x10;
    ch4.gain = 0x22;
    ch4.otgSend = 0x44;
    ch4.bassOn = 0x7F;

    ChannelData &dig1 = AllData::AllChData[7];
    dig1.eqOn = 0x7F;
    dig1.lowCutType = 1;
    dig1.highCutType = 2;
    dig1.lowCutFreq = 100;
    dig1.highCutFreq = 18000;
    dig1.bandType[0] = 1;
    dig1.bandGain[0] = 180;
    dig1.bandQ[0] = 0x14;
    dig1.bandFreq[0] = 500;
    dig1.bandType[4] = 2;
    dig1.bandGain[4] = 0xAA;
    dig1.bandQ[4] = 5;
    dig1.bandFreq[4] = 10000;
    dig1.bandType[5] = 3; // beyond the five bands of a digital input

    ChannelData &fx1 = AllData::AllChData[9];
    fx1.fxPreset = 0x15;
    // The first five bytes of FxParam are filled by position, so entry n holds n + 1: the reverb
    // choice, entry 3, sends 04 and the mode choice, entry 4, sends 05.
    auto *fxBytes = reinterpret_cast<quint8 *>(&fx1.FxParam);
    for (int i = 0; i < 5; ++i)
        fxBytes[i] = quint8(1 + i);
    // Each group counts up from its own high digit, A to E, so bytes from the wrong group or
    // shifted by one place cannot match.
    for (int i = 0; i < 5; ++i)
        fx1.FxParam.wah[i] = quint8(0xA1 + i);
    for (int i = 0; i < 9; ++i)
        fx1.FxParam.distortion[i] = quint8(0xB1 + i);
    for (int i = 0; i < 6; ++i)
        fx1.FxParam.pitch[i] = quint8(0xC1 + i);
    for (int i = 0; i < 12; ++i)
        fx1.FxParam.reverb[i] = quint8(0xD1 + i);
    for (int i = 0; i < 9; ++i)
        fx1.FxParam.modulation[i] = quint8(0xE1 + i);

    // Two different bytes make a swapped order visible: 0x0102 has to leave as 02 01.
    AllData::AllChData[11].delayLeft = 0x0102;
    ChannelData &main = AllData::AllChData[17];
    main.level = 0xC0;
    main.delayLeft = 0x0304;
    main.delayRight = 0x0506;
    // Command 42 sends this value of MAIN even though its row addresses CH index 0: the payload
    // keeps the address 01 00 and ends in 5A.
    main.balance = 0x5A;

    DcaData &dca2 = AllData::AllDcaData[1];
    dca2.mute = 0x7F;
    dca2.level = 0xAA;
    // Members are indexed by channel row, so entry 3 is CH4 and entry 17 is MAIN.
    dca2.member[3] = 0x7F;
    dca2.member[17] = 0x01;
    dca2.member[18] = 0x99; // reserved entry, never sent

    // This table follows the channel rows and goes on beyond them: AUX1 is entry 11, MAIN entry 17
    // and OTG entry 22.
    std::memset(AllData::MaxVolume, 0, sizeof AllData::MaxVolume);
    AllData::MaxVolume[11] = 0xF0;
    AllData::MaxVolume[17] = 250;
    AllData::MaxVolume[22] = 0x33;

    std::memset(AllData::LinkPartner, 0, sizeof AllData::LinkPartner);
    // Partners are zero-based: 1, 0 pairs the first two inputs and 5, 4 the last two. 200 means no
    // partner and goes out as C8.
    const int links[] = {1, 0, 200, 200, 5, 4};
    std::copy(std::begin(links), std::end(links), AllData::LinkPartner);

    AllData::ChargeState = 0x7F;
    AllData::EffectSaveMode = 0x1A;
    AllData::CopyList.clear();
    AllData::IpAddress = QStringLiteral("192.168.1.88");
    AllData::SubnetMask = QStringLiteral("255.255.255.0");
    AllData::Gateway = QStringLiteral("192.168.1.1");
}

class TestPayload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void forms_data();
    void forms();
    void channelBlob();
    void copyList();
    void refusedAddresses_data();
    void refusedAddresses();
    void network_data();
    void network();
    void splitAddress_data();
    void splitAddress();
};

void TestPayload::init()
{
    fillTables();
}

void TestPayload::forms_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("params");
    QTest::addColumn<QByteArray>("payload");
    // fromHex() skips characters that are not hex digits, so the spaces only group the bytes, and
    // an empty string stands for an empty payload.
    const auto row = [](const char *name, int index, QList<int> params, const char *hex) {
        QTest::newRow(name) << index << params << QByteArray::fromHex(hex);
    };
    // A band takes six bytes: type, two of gain, Q, two of frequency.
    const QByteArray zeroBand(6, '\0');

    row("connect notice", 0, {0x7F}, "F0 7F");
    row("disconnect notice", 0, {0}, "F0 00");
    row("notice alone", 0, {}, "F0");
    row("model query", 3, {0xF7}, "FF F7");
    row("dump query", 3, {0xF2, 0}, "FF F2 00");
    row("network query", 3, {0xF2, 0xD1}, "FF F2 D1");
    row("query of four", 3, {1, 2, 3, 4}, "FF 01 02 03 04");
    row("block other", 4, {99}, "F2");
    row("block absent", 4, {}, "F2");
    // The + binds tighter than <<, so the pieces join into one payload column. After F2 04 come
    // type, index, band count, EQ switch, both cut types and both cut frequencies, then the bands.
    // DIG1 sends five, the first with gain 180 as B4 00 and frequency 500 as F4 01.
    QTest::newRow("EQ block DIG1") << 4 << QList<int>{15, DIG, 0}
        << QByteArray::fromHex("F2 04 02 00 05  7F 01 02 6400 5046"
                               "01 B400 14 F401") + zeroBand + zeroBand + zeroBand
               + QByteArray::fromHex("02 AA00 05 1027");
    // Two empty bands, band 2, eleven empty bands and band 14 make the fifteen announced by 0F.
    QTest::newRow("EQ block CH1") << 4 << QList<int>{15, CH, 0}
        << QByteArray::fromHex("F2 04 01 00 0F  7F 03 05 204E 803E") + zeroBand + zeroBand
               + QByteArray::fromHex("01 C800 0A E803") + QByteArray(11 * 6, '\0')
               + QByteArray::fromHex("02 5001 1E 204E");
    // For an address without an EQ the payload stops after the index: no count and no bands.
    row("EQ block DCA", 4, {15, DCA, 2}, "F2 04 0B 02");
    row("EQ block OTG", 4, {15, OTG, 0}, "F2 04 0F 00");
    row("user mode load", 5, {1, 3}, "F3 01 03");
    row("user mode save preset", 5, {0, 100}, "F3 00 64");
    // Both parameters are absent here, and the low byte of -1 is FF.
    row("user mode absent", 5, {}, "F3 FF FF");
    row("transfer start", 6, {0}, "F5 00");
    row("transfer end", 6, {127}, "F5 7F");
    row("bass switch", 7, {1, CH, 0}, "30 01 01 00 31");
    row("bass threshold", 7, {2, CH, 0}, "30 02 01 00 32");
    row("bass rate", 7, {3, CH, 0}, "30 03 01 00 33");
    row("bass other", 7, {0, CH, 0}, "30 00 01 00");
    row("charge ignores p1", 8, {5}, "D0 7F");
    row("network", 9, {}, "D1 C0A80158 FFFFFF00 C0A80101");
    row("mute", 10, {CH, 0}, "02 01 00 7F");
    row("mute DCA2", 10, {DCA, 1}, "02 0B 01 7F");
    row("gain", 12, {CH, 0}, "09 01 00 20");
    // AUX3 is entry 2 of auxSendMode, 0x61 + 2 = 63. With FX as the target the payload ends after
    // the two addresses.
    row("send switch AUX3", 13, {CH, 0, AUX, 2}, "22 01 00 05 02 63");
    row("send switch FX", 13, {CH, 0, FX, 0}, "22 01 00 04 00");
    row("send AUX4", 14, {CH, 0, AUX, 3}, "21 01 00 05 03 54");
    row("route MAIN", 14, {CH, 0, MAIN, 0}, "21 01 00 0A 00 71 72");
    row("send FX2", 14, {CH, 0, FX, 1}, "21 01 00 04 01 42");
    row("send OTG", 14, {CH, 0, OTG, 0}, "21 01 00 0F 00 73");
    row("send other", 14, {CH, 0, DIG, 0}, "21 01 00 02 00");
    row("DCA2 member CH4", 14, {DCA, 1, CH, 3}, "21 0B 01 01 03 7F");
    row("DCA2 member MAIN", 14, {DCA, 1, MAIN, 0}, "21 0B 01 0A 00 01");
    row("DCA1 member AUX1", 14, {DCA, 0, AUX, 0}, "21 0B 00 05 00 00");
    row("EQ switch", 15, {1, CH, 0}, "04 01 01 00 7F");
    row("low-cut type", 15, {2, CH, 0}, "04 02 01 00 03");
    row("high-cut type", 15, {3, CH, 0}, "04 03 01 00 05");
    row("low-cut 20000 Hz", 15, {4, CH, 0}, "04 04 01 00 20 4E");
    row("high-cut 16000 Hz", 15, {5, CH, 0}, "04 05 01 00 80 3E");
    // Ops 6 and 7 take the band before the address, so their parameters are op, band, type, index.
    row("band type", 15, {6, 2, CH, 0}, "04 06 02 01 00 01");
    row("band 2", 15, {7, 2, CH, 0}, "04 07 02 01 00 C8 00 0A E8 03");
    row("band 14", 15, {7, 14, CH, 0}, "04 07 0E 01 00 50 01 1E 20 4E");
    // An unknown EQ op leaves only the command byte. The bass, gate and delay commands keep op and
    // address in the same case.
    row("EQ other", 15, {9, CH, 0}, "04");
    row("factory reset", 20, {0xFA}, "F4 FA");
    row("delete DCA3", 20, {251, DCA, 2}, "F4 FB 0B 02");
    row("gate switch", 21, {1, CH, 0}, "06 01 01 00 15");
    row("gate threshold", 21, {2, CH, 0}, "06 02 01 00 11");
    row("gate attack", 21, {3, CH, 0}, "06 03 01 00 12");
    row("gate hold", 21, {4, CH, 0}, "06 04 01 00 13");
    row("gate release", 21, {5, CH, 0}, "06 05 01 00 14");
    row("gate other", 21, {6, CH, 0}, "06 06 01 00");
    row("comp switch", 23, {1, CH, 0}, "05 01 01 00 25");
    row("comp threshold", 23, {2, CH, 0}, "05 02 01 00 21");
    row("comp ratio", 23, {3, CH, 0}, "05 03 01 00 22");
    row("comp attack", 23, {4, CH, 0}, "05 04 01 00 23");
    row("comp release", 23, {5, CH, 0}, "05 05 01 00 24");
    row("comp gain", 23, {6, CH, 0}, "05 06 01 00 26");
    row("comp knee", 23, {7, CH, 0}, "05 07 01 00 27");
    row("phase", 32, {CH, 0}, "08 01 00 02");
    row("pan", 33, {CH, 0}, "20 01 00 64");
    row("phantom", 34, {CH, 0}, "0B 01 00 7F");
    row("feedback", 40, {CH, 0}, "0A 01 00 03");
    row("level", 41, {CH, 0}, "01 01 00 BE");
    row("level MAIN", 41, {MAIN, 0}, "01 0A 00 C0");
    row("level DCA2", 41, {DCA, 1}, "01 0B 01 AA");
    row("balance of MAIN", 42, {CH, 0}, "20 01 00 5A");
    row("delay AUX1", 43, {0, AUX, 0}, "07 00 05 00 02 01");
    row("delay MAIN left", 43, {0, MAIN, 0}, "07 00 0A 00 04 03");
    row("delay MAIN right", 43, {1, MAIN, 0}, "07 01 0A 00 06 05");
    row("delay other", 43, {2, MAIN, 0}, "07 02 0A 00");
    row("effect save slot", 44, {1, 0, FX, 0}, "BF 01 00 04 00 1A");
    row("effect preset", 44, {1, 1, FX, 0}, "BF 01 01 04 00 15");
    row("effect selector other", 44, {1, 2, FX, 0}, "BF 01 02 04 00");
    row("effect reverb choice", 44, {2, 3, FX, 0}, "BF 02 03 04 00 04");
    row("effect mode choice", 44, {2, 4, FX, 0}, "BF 02 04 04 00 05");
    row("wah group", 44, {3, FX, 0}, "BF 03 04 00 A1A2A3A4A5");
    row("distortion group", 44, {4, FX, 0}, "BF 04 04 00 B1B2B3B4B5B6B7B8B9");
    row("pitch group", 44, {5, FX, 0}, "BF 05 04 00 C1C2C3C4C5C6");
    row("reverb group", 44, {6, FX, 0}, "BF 06 04 00 D1D2D3D4D5D6D7D8D9DADBDC");
    row("modulation group", 44, {7, FX, 0}, "BF 07 04 00 E1E2E3E4E5E6E7E8E9");
    row("effect other", 44, {8, FX, 0}, "BF");
    row("link table", 51, {}, "F9 01 00 C8 C8 05 04 00000000000000000000");
    // The count covers the index 2 as well as the list, so an empty list gives 01.
    row("copy, empty list", 52, {CH, 2}, "F6 01 01 02");
    row("max volume AUX1", 53, {AUX, 0}, "D2 05 00 F0");
    row("max volume MAIN", 53, {MAIN, 0}, "D2 0A 00 FA");
    row("max volume OTG", 53, {OTG, 0}, "D2 0F 00 33");
    for (int index : {1, 2, 11, 16, 54, 55, 56, -1})
        row(qPrintable(QStringLiteral("no form %1").arg(index)), index, {}, "");
}

void TestPayload::forms()
{
    QFETCH(int, index);
    QFETCH(QList<int>, params);
    QFETCH(QByteArray, payload);
    while (params.size() < 4)
        params.append(-1);
    QCOMPARE(AllData::buildPayload(static_cast<CommandIndex>(index), params[0], params[1], params[2],
                                   params[3]).toHex(' '),
             payload.toHex(' '));
}

void TestPayload::channelBlob()
{
    // The level is byte 0 and the gain byte 2. The last two bytes both carry otgSend, 44.
    QByteArray blob(134, '\0');
    blob[0] = 0x10;
    blob[2] = 0x22;
    blob[132] = 0x44;
    blob[133] = 0x44;
    QCOMPARE(AllData::buildPayload(CmdBlock, 51, CH, 3).toHex(' '),
             (QByteArray::fromHex("F2 FB 01 03") + blob).toHex(' '));
}

void TestPayload::copyList()
{
    // Three entries and the index 2 make the count 04. Only the low byte of an entry is sent, so
    // 261, 0x0105, goes out as 05.
    AllData::CopyList = {3, 4, 261};
    QCOMPARE(AllData::buildPayload(CmdCopy, CH, 2), QByteArray::fromHex("F6 01 04 02 03 04 05"));
}

void TestPayload::refusedAddresses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("params");
    const auto row = [](const char *name, int index, QList<int> params) {
        QTest::newRow(name) << index << params;
    };
    // Mostly the first index past the end: CH and AUX run from 0 to 5, DIG and FX from 0 to 1, DCA
    // from 0 to 3. The types 0, 3 and 12 address nothing.
    row("mute CH index 6", 10, {CH, 6});
    row("mute DIG3", 10, {DIG, 2});
    row("mute type 3", 10, {3, 0});
    row("mute DCA5", 10, {DCA, 4});
    row("mute DCA absent", 10, {DCA, -1});
    row("level DCA5", 41, {DCA, 4});
    row("gain of a DCA", 12, {DCA, 0});
    row("gain of OTG", 12, {OTG, 0});
    row("phase absent", 32, {});
    row("bass CH7", 7, {1, CH, 6});
    row("gate FX3", 21, {1, FX, 2});
    row("comp type 0", 23, {2, 0, 0});
    row("delay index absent", 43, {0, CH, -1});
    row("send switch AUX7", 13, {CH, 0, AUX, 6});
    row("send switch from ST2", 13, {ST, 1, AUX, 0});
    row("send AUX7", 14, {CH, 0, AUX, 6});
    row("send FX3", 14, {CH, 0, FX, 2});
    row("send from DIG3", 14, {DIG, 2, AUX, 0});
    row("member of DCA5", 14, {DCA, 4, CH, 0});
    row("DCA as member", 14, {DCA, 0, DCA, 1});
    row("OTG as member", 14, {DCA, 0, OTG, 0});
    row("CH7 as member", 14, {DCA, 0, CH, 6});
    row("EQ switch DIG3", 15, {1, DIG, 2});
    row("band 15", 15, {6, 15, CH, 0});
    row("band absent", 15, {7, -1, CH, 0});
    row("band of AUX7", 15, {7, 0, AUX, 6});
    row("EQ block DIG3", 4, {15, DIG, 2});
    // The blob is addressed by row, and 17 is the last one.
    row("blob of row 18", 4, {51, CH, 18});
    row("blob absent", 4, {51, CH, -1});
    row("preset FX3", 44, {1, 1, FX, 2});
    row("mode entry 5", 44, {2, 5, FX, 0});
    row("mode entry absent", 44, {2, -1, FX, 0});
    row("group FX3", 44, {3, FX, 2});
    // FX has the value 4, so this reads as op 4 on type 1, CH, with the index absent.
    row("group of op 44", 44, {FX, 1});
    row("max volume CH7", 53, {CH, 6});
    row("max volume DCA5", 53, {DCA, 4});
    row("max volume type 3", 53, {3, 0});
    row("max volume type 12", 53, {12, 0});
}

void TestPayload::refusedAddresses()
{
    QFETCH(int, index);
    QFETCH(QList<int>, params);
    while (params.size() < 4)
        params.append(-1);
    QCOMPARE(AllData::buildPayload(static_cast<CommandIndex>(index), params[0], params[1], params[2],
                                   params[3]),
             QByteArray());
}

void TestPayload::network_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("good") << "10.0.0.7" << "255.255.0.0" << "10.0.0.1"
                          << QByteArray::fromHex("D1 0A000007 FFFF0000 0A000001");
    // Parts are read as decimal: 010 is 10, not octal 8.
    QTest::newRow("leading zeros") << "010.000.0.7" << "255.255.0.0" << "10.0.0.1"
                                   << QByteArray::fromHex("D1 0A000007 FFFF0000 0A000001");
    // One bad part in any of the three strings refuses the whole payload, down to the command
    // byte.
    const QByteArray none;
    QTest::newRow("three parts") << "10.0.0" << "255.255.0.0" << "10.0.0.1" << none;
    QTest::newRow("five parts") << "10.0.0.7" << "255.255.0.0.0" << "10.0.0.1" << none;
    QTest::newRow("256") << "10.0.0.7" << "255.255.0.0" << "10.0.0.256" << none;
    QTest::newRow("empty part") << "10..0.7" << "255.255.0.0" << "10.0.0.1" << none;
    QTest::newRow("letters") << "a.b.c.d" << "255.255.0.0" << "10.0.0.1" << none;
    QTest::newRow("negative") << "10.0.0.-1" << "255.255.0.0" << "10.0.0.1" << none;
    QTest::newRow("plus sign") << "+10.0.0.7" << "255.255.0.0" << "10.0.0.1" << none;
    QTest::newRow("space") << "10.0.0.7 " << "255.255.0.0" << "10.0.0.1" << none;
    QTest::newRow("empty") << "10.0.0.7" << "" << "10.0.0.1" << none;
    QTest::newRow("huge") << "10.0.0.99999999999999999999" << "255.255.0.0" << "10.0.0.1" << none;
}

void TestPayload::network()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QByteArray, payload);
    AllData::IpAddress = address;
    AllData::SubnetMask = mask;
    AllData::Gateway = gateway;
    QCOMPARE(AllData::buildPayload(CmdNetwork).toHex(' '), payload.toHex(' '));
}

void TestPayload::splitAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("address") << "192.168.1.88" << QStringList{"192", "168", "1", "88"};
    QTest::newRow("double dot") << "1..2" << QStringList{"1", "", "2"};
    QTest::newRow("untrimmed") << " 1.2 " << QStringList{" 1", "2 "};
    // An empty text gives no parts at all, where a plain QString::split() would return one empty
    // string.
    QTest::newRow("empty") << "" << QStringList{};
}

void TestPayload::splitAddress()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    // Leftovers of an earlier call: the split has to replace the shared list, not append to it.
    AllData::IpParts = QStringList{"left", "over"};
    AllData::splitAddress(text);
    QCOMPARE(AllData::IpParts, parts);
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below or
// its meta-object would be missing at link time.
QTEST_MAIN(TestPayload)
#include "tst_payload.moc"
