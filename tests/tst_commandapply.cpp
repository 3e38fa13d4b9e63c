/*
 * Feeds request payloads to CommandSet::apply and compares the state it leaves with a copy taken
 * before the call. The first three tests share one path: a data row supplies a payload, a start
 * state is built, apply writes into the copy through tables(), and changes() turns each difference
 * into a string. The resulting list must equal the expected one, so a write to a wrong place fails
 * a row just as a missing write does. The last test needs no state and checks how leavesStateAlone
 * sorts the command codes.
 */
#include "share/commandset.h"
#include "support/consoledump.h"
#include "support/mixerstate.h"

#include <QTest>

#include <cstring>

// Qt Test keeps data columns by meta type, so addColumn and QFETCH can carry an Applied value only
// with this declaration.
Q_DECLARE_METATYPE(CommandSet::Applied)

namespace {

// Every byte and value in which two states differ, as "r<row>.<offset>=<hex>"
// for the channel rows, "d<group>.<offset>=<hex>" for the DCA groups, and
// named entries for the rest.
QStringList changes(const MixerState &before, const MixerState &after)
{
    // Entries come out in the order of the steps below: channel rows, DCA groups, links, maximum
    // volumes, then the single values, with offsets rising inside a record. The tests compare
    // whole lists, so an expected list has to keep this order too.
    QStringList result;
    // Compares raw memory, so an offset in a test is the position of the byte inside ChannelData
    // or DcaData. Moving a field in either struct moves the expected offsets. A two-byte value
    // gives up to two entries, since a byte that keeps its old value gives none.
    const auto bytes = [&result](const char *prefix, int record, const void *was, const void *is, int size) {
        const auto *a = static_cast<const quint8 *>(was);
        const auto *b = static_cast<const quint8 *>(is);
        for (int n = 0; n < size; ++n) {
            if (a[n] != b[n])
                result << QStringLiteral("%1%2.%3=%4").arg(QLatin1String(prefix)).arg(record).arg(n).arg(b[n], 2, 16, QLatin1Char('0'));
        }
    };
    // Index and value print in decimal here, unlike the hex of the byte entries: a payload byte C8
    // shows up as 200.
    const auto numbers = [&result](const char *name, const int *was, const int *is, int count) {
        for (int n = 0; n < count; ++n) {
            if (was[n] != is[n])
                result << QStringLiteral("%1%2=%3").arg(QLatin1String(name)).arg(n).arg(is[n]);
        }
    };
    const auto value = [&result](const char *name, const QString &was, const QString &is) {
        if (was != is)
            result << QStringLiteral("%1=%2").arg(QLatin1String(name), is);
    };
    for (int row = 0; row < AllData::ChannelRows; ++row)
        bytes("r", row, &before.rows[row], &after.rows[row], sizeof(ChannelData));
    for (int group = 0; group < AllData::DcaGroups; ++group)
        bytes("d", group, &before.dca[group], &after.dca[group], sizeof(DcaData));
    numbers("link", before.linkPartner, after.linkPartner, 16);
    numbers("max", before.maxVolume, after.maxVolume, AllData::ChannelNumbers);
    value("mode", QString::number(before.currentMode), QString::number(after.currentMode));
    value("charge", QString::number(before.chargeState), QString::number(after.chargeState));
    value("slot", QString::number(before.effectSaveMode), QString::number(after.effectSaveMode));
    value("ip", before.ipAddress, after.ipAddress);
    value("mask", before.subnetMask, after.subnetMask);
    value("gw", before.gateway, after.gateway);
    return result;
}

// The start values and a few marks: CH3 at fader 80 with gain 21, AUX1 with
// dynamic-bass rate 45, DCA2 with CH4 and the main output as members.
MixerState markedState()
{
    // The marks give copy, delete and reset requests something to move or clear. A DCA member is
    // indexed by channel row, so CH4 is member 3 and the main output is member 17.
    MixerState state;
    state.rows[2].level = 0x80;
    state.rows[2].gain = 0x21;
    state.rows[11].bassRate = 0x45;
    state.dca[1].member[3] = 0x7F;
    state.dca[1].member[17] = 0x7F;
    return state;
}

// Clears the tables so that a block, which writes many bytes at once, shows up as its nonzero
// bytes alone. User mode, charge state, effect slot and the addresses are not cleared and keep
// their start values.
MixerState zeroState()
{
    MixerState state;
    // Filling with raw zeros works only while ChannelData and DcaData hold plain data; a field
    // with its own constructor, such as a QString, could not be cleared this way.
    std::memset(state.rows, 0, sizeof state.rows);
    std::memset(state.dca, 0, sizeof state.dca);
    std::fill(std::begin(state.linkPartner), std::end(state.linkPartner), 0);
    std::fill(std::begin(state.maxVolume), std::end(state.maxVolume), 0);
    return state;
}

QByteArray bytes(const char *hexText)
{
    // fromHex skips characters that are not hex digits, so the spaces in the payload texts are
    // free to group bytes by meaning.
    return QByteArray::fromHex(hexText);
}

// Builds the expected entries for a run of neighbouring offsets. The values passed must differ
// from the start state at each offset, because changes() does not report a byte that stayed the
// same.
QStringList range(int row, int first, const QByteArray &values)
{
    QStringList result;
    // The quint8 cast keeps a byte of 80 or more at two hex digits; where char is signed it would
    // otherwise be widened as a negative number.
    for (int n = 0; n < values.size(); ++n)
        result << QStringLiteral("r%1.%2=%3").arg(row).arg(first + n).arg(quint8(values.at(n)), 2, 16, QLatin1Char('0'));
    return result;
}

} // namespace

// The mixer's side of every request: what each payload changes in a set of
// tables, byte by byte, and the requests it refuses whole.
class TestCommandApply : public QObject
{
    Q_OBJECT

private slots:
    void taken_data();
    void taken();
    void blocks_data();
    void blocks();
    void refused_data();
    void refused();
    void leavesStateAlone_data();
    void leavesStateAlone();
};

void TestCommandApply::taken_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    // Channel type and index together pick the row, after the sub-command where there is one. Type
    // 01 starts at row 0, 06 at row 6, 02 at row 7, 04 at row 9, 05 at row 11 and 0A at row 17;
    // type 0B picks a DCA group instead. So 01 02 here is row 2, and 05 02 in the AUX3 delay is
    // row 11 + 2 = 13.
    QTest::newRow("fader of CH3") << bytes("01 01 02 BE") << QStringList{"r2.0=be"};
    QTest::newRow("fader of DCA2") << bytes("01 0B 01 AA") << QStringList{"d1.1=aa"};
    QTest::newRow("mute of CH1") << bytes("02 01 00 00") << QStringList{"r0.1=00"};
    // A DCA group keeps its mute at offset 0 and its level at offset 1, the reverse of a channel
    // row.
    QTest::newRow("mute of DCA4") << bytes("02 0B 03 7F") << QStringList{"d3.0=7f"};
    QTest::newRow("gain of the line input") << bytes("09 06 00 21") << QStringList{"r6.3=21"};
    QTest::newRow("MF of CH6") << bytes("0A 01 05 03") << QStringList{"r5.4=03"};
    QTest::newRow("48 V of CH1") << bytes("0B 01 00 7F") << QStringList{"r0.5=7f"};
    QTest::newRow("phase of DIG2") << bytes("08 02 01 01") << QStringList{"r8.6=01"};
    QTest::newRow("pan of DIG1") << bytes("20 02 00 40") << QStringList{"r7.59=40"};
    QTest::newRow("balance of the main output") << bytes("20 0A 00 5A") << QStringList{"r17.8=5a"};
    // Two-byte numbers arrive and are stored low byte first: 34 12 is 0x1234, with 34 at offset 9
    // and 12 at offset 10. The byte after the code chooses the delay, 00 for offsets 9 and 10, 01
    // for 11 and 12.
    QTest::newRow("delay of AUX3") << bytes("07 00 05 02 34 12") << QStringList{"r13.9=34", "r13.10=12"};
    QTest::newRow("right delay of the main output") << bytes("07 01 0A 00 78 56") << QStringList{"r17.11=78", "r17.12=56"};
    QTest::newRow("bass switch") << bytes("30 01 01 00 7F") << QStringList{"r0.26=7f"};
    QTest::newRow("bass threshold") << bytes("30 02 05 01 40") << QStringList{"r12.27=40"};
    QTest::newRow("bass rate") << bytes("30 03 0A 00 11") << QStringList{"r17.28=11"};
    QTest::newRow("gate switch") << bytes("06 01 01 01 7F") << QStringList{"r1.17=7f"};
    QTest::newRow("gate threshold") << bytes("06 02 06 00 10") << QStringList{"r6.13=10"};
    QTest::newRow("gate attack") << bytes("06 03 01 00 11") << QStringList{"r0.14=11"};
    QTest::newRow("gate hold") << bytes("06 04 01 00 12") << QStringList{"r0.15=12"};
    QTest::newRow("gate release") << bytes("06 05 02 00 13") << QStringList{"r7.16=13"};
    QTest::newRow("compressor switch") << bytes("05 01 0A 00 7F") << QStringList{"r17.22=7f"};
    QTest::newRow("compressor threshold") << bytes("05 02 05 05 20") << QStringList{"r16.18=20"};
    QTest::newRow("compressor ratio") << bytes("05 03 01 00 21") << QStringList{"r0.19=21"};
    QTest::newRow("compressor attack") << bytes("05 04 01 00 22") << QStringList{"r0.20=22"};
    QTest::newRow("compressor release") << bytes("05 05 01 00 23") << QStringList{"r0.21=23"};
    QTest::newRow("compressor gain") << bytes("05 06 01 00 24") << QStringList{"r0.23=24"};
    QTest::newRow("compressor knee") << bytes("05 07 01 00 25") << QStringList{"r0.24=25"};
    QTest::newRow("EQ switch") << bytes("04 01 05 00 7F") << QStringList{"r11.106=7f"};
    QTest::newRow("low-cut type") << bytes("04 02 01 01 03") << QStringList{"r1.97=03"};
    QTest::newRow("high-cut type") << bytes("04 03 01 01 02") << QStringList{"r1.105=02"};
    QTest::newRow("low cut at 20000 Hz") << bytes("04 04 01 00 20 4E") << QStringList{"r0.93=20", "r0.94=4e"};
    QTest::newRow("high cut at 5000 Hz") << bytes("04 05 02 01 88 13") << QStringList{"r8.101=88", "r8.102=13"};
    // Each band property has its own array: gain at 107 + 2 * band, Q at 169 + band, frequency at
    // 201 + 4 * band, type at 325 + band. Band 2 thus has its type at 327, and band 14 below lands
    // at 135, 183 and 257. Its gain F0 00 is 240, which is 60 above the 180 that stands for 0 dB,
    // so one step is 0.1 dB.
    QTest::newRow("type of band 2") << bytes("04 06 02 01 00 03") << QStringList{"r0.327=03"};
    // Band 14 of the main output: gain +6 dB, Q 10, 20000 Hz (from 1330 Hz).
    QTest::newRow("band 14") << bytes("04 07 0E 0A 00 F0 00 0A 20 4E")
                             << QStringList{"r17.135=f0", "r17.183=0a", "r17.257=20", "r17.258=4e"};
    QTest::newRow("send to AUX3") << bytes("21 01 00 05 02 60") << QStringList{"r0.35=60"};
    // A send to the main output carries two value bytes, stored side by side, where the other
    // sends carry one.
    QTest::newRow("to the main output") << bytes("21 01 00 0A 00 7F 7F") << QStringList{"r0.57=7f", "r0.58=7f"};
    QTest::newRow("send to FX2") << bytes("21 02 01 04 01 33") << QStringList{"r8.30=33"};
    QTest::newRow("send to the OTG output") << bytes("21 01 03 0F 00 44") << QStringList{"r3.60=44"};
    // The membership byte sits at 2 + the member's row, so CH5 in row 4 gives offset 6.
    QTest::newRow("CH5 joins DCA3") << bytes("21 0B 02 01 04 7F") << QStringList{"d2.6=7f"};
    QTest::newRow("pre/post of the send to AUX5") << bytes("22 01 00 05 04 7F") << QStringList{"r0.49=7f"};
    QTest::newRow("effect preset 42 on FX1") << bytes("BF 01 01 04 00 2A") << QStringList{"r9.361=2a"};
    // Sub-command 01 00 touches no channel row and only records the slot number, 0x17 = 23, while
    // 01 01 above writes the preset into the effect's own row.
    QTest::newRow("effect save into slot 23") << bytes("BF 01 00 04 00 17") << QStringList{"slot=23"};
    QTest::newRow("reverb algorithm of FX2") << bytes("BF 02 03 04 01 05") << QStringList{"r10.365=05"};
    // The value bytes of a group are copied in order to one run of offsets. The runs of the five
    // groups join without a gap: 367 for 5 bytes, 372 for 9, 381 for 6, 387 for 12 and 399 for 9.
    QTest::newRow("wah-wah group") << bytes("BF 03 04 00 01 02 03 04 05") << range(9, 367, bytes("0102030405"));
    QTest::newRow("distortion group") << bytes("BF 04 04 01 21 22 23 24 25 26 27 28 29")
                                      << range(10, 372, bytes("212223242526272829"));
    QTest::newRow("pitch group") << bytes("BF 05 04 00 31 32 33 34 35 36") << range(9, 381, bytes("313233343536"));
    QTest::newRow("reverb group") << bytes("BF 06 04 01 11 12 13 14 15 16 17 18 19 1A 1B 1C")
                                  << range(10, 387, bytes("1112131415161718191A1B1C"));
    QTest::newRow("modulation group") << bytes("BF 07 04 00 41 42 43 44 45 46 47 48 49")
                                      << range(9, 399, bytes("414243444546474849"));
    // Entries 2 and 3 are missing on purpose: the payload sends C8 for them and the start table
    // already holds 200 there, so they do not count as changes.
    QStringList links{"link0=1", "link1=0", "link4=5", "link5=4"};
    for (int n = 6; n < 16; ++n)
        links << QStringLiteral("link%1=200").arg(n);
    QTest::newRow("link table") << bytes("F9 01 00 C8 C8 05 04 C8 C8 C8 C8 C8 C8 C8 C8 C8 C8") << links;
    // The targets keep their fader level and mute.
    QTest::newRow("copy CH3 onto CH4 and CH5") << bytes("F6 01 03 02 03 04") << QStringList{"r3.3=21", "r4.3=21"};
    // The count after the type includes the source: 02 covers source 0 and target 2. A count of 1,
    // as in the next row, names the source alone and is taken without changing anything.
    QTest::newRow("copy AUX1 onto AUX3") << bytes("F6 05 02 00 02") << QStringList{"r13.28=45"};
    QTest::newRow("copy to no target") << bytes("F6 01 01 02") << QStringList{};
    // Maximum volumes are indexed by channel row, so AUX2 is entry 11 + 1 = 12.
    QTest::newRow("maximum volume of AUX2") << bytes("D2 05 01 C8") << QStringList{"max12=200"};
    QTest::newRow("charging on") << bytes("D0 7F") << QStringList{"charge=127"};
    QTest::newRow("network settings") << bytes("D1 C0A80158 FFFFFF00 C0A80101")
                                      << QStringList{"ip=192.168.1.88", "mask=255.255.255.0", "gw=192.168.1.1"};
    // Members up to the last aux output leave; the main output stays.
    QTest::newRow("delete DCA2") << bytes("F4 FB 0B 01") << QStringList{"d1.5=00"};
    // Of the marks only the fader of CH3 goes back to 00; its gain, the bass rate of AUX1 and the
    // DCA members outlast this reset.
    QTest::newRow("factory reset") << bytes("F4 FA") << QStringList{"r2.0=00"};
    // These are accepted, not refused, although no table changes. F2 without a block kind belongs
    // here, while F2 with the kind 77 is malformed.
    for (const char *unchanged : {"FF F7", "FF F2 00", "FF F2 D1", "FF D0", "F0 7F", "F0 00", "F5 00", "F5 7F",
                                  "F3 01 03", "F3 00 07", "F2"})
        QTest::addRow("%s changes nothing", unchanged) << bytes(unchanged) << QStringList{};
}

void TestCommandApply::taken()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    const MixerState before = markedState();
    // Apply works in place on this copy, so the original stays as the reference for changes().
    MixerState after = before;
    QCOMPARE(CommandSet::apply(after.tables(), payload), CommandSet::Applied::Taken);
    QCOMPARE(changes(before, after), expected);
}

// Blocks, applied to zero-filled tables.
void TestCommandApply::blocks_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    // Level 55, gain 33, mute on, OTG send 44 (its second copy 45 is not read).
    QByteArray blob(134, '\0');
    // The blob has its own layout, which apply translates to row offsets: blob 0 goes to 0, 2 to
    // 3, 113 to 1 and 132 to 60.
    blob[0] = char(0x55);
    blob[2] = char(0x33);
    blob[113] = char(0x7F);
    blob[132] = char(0x44);
    blob[133] = char(0x45);
    QTest::newRow("channel blob of CH4") << bytes("F2 FB 01 03") + blob
                                         << QStringList{"r3.0=55", "r3.1=7f", "r3.3=33", "r3.60=44"};

    // DIG1: EQ on, cut types 1 and 2, cuts 100 Hz and 18000 Hz; band 0 a
    // type-1 band at 0 dB, Q 14, 500 Hz; band 4 type 2, gain AA, Q 5, 10000 Hz.
    QByteArray eq = bytes("F2 04 02 00 05 7F 01 02 6400 5046");
    // A band record is six bytes: type, gain in two, Q, frequency in two. F4 01 is 0x01F4 = 500
    // Hz. The 18 zero bytes that follow are bands 1 to 3, and the header's 05 announces five
    // records in all.
    eq += bytes("01 B400 14 F401");
    eq += QByteArray(18, '\0');
    eq += bytes("02 AA00 05 1027");
    QTest::newRow("EQ block of DIG1")
        << eq
        << QStringList{"r7.93=64", "r7.97=01", "r7.101=50", "r7.102=46", "r7.105=02", "r7.106=7f", "r7.107=b4",
                       "r7.115=aa", "r7.169=14", "r7.173=05", "r7.201=f4", "r7.202=01", "r7.217=10", "r7.218=27",
                       "r7.325=01", "r7.329=02"};

    // The dump starts with CH1 in the same layout as the single channel blob, so its OTG send is
    // again at 132. The expected list is complete, which means the rest of the dump must leave the
    // zeroed tables and the other values as they are.
    QByteArray dump = ConsoleDump::unlinked();
    dump[0] = char(0xBE);      // CH1 fader
    dump[132] = char(0x44);    // CH1 OTG send, then a second copy that is not read
    dump[133] = char(0x45);
    dump[2160] = 3;            // user mode 3
    dump[2161] = char(0xC8);   // maximum volume of AUX1
    QStringList fromDump{"r0.0=be", "r0.60=44"};
    for (int n = 0; n < 6; ++n)
        fromDump << QStringLiteral("link%1=200").arg(n);
    fromDump << "max11=200"
             << "mode=3";
    QTest::newRow("whole state") << bytes("F2 00") + dump << fromDump;
}

void TestCommandApply::blocks()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    const MixerState before = zeroState();
    MixerState after = before;
    QCOMPARE(CommandSet::apply(after.tables(), payload), CommandSet::Applied::Taken);
    QCOMPARE(changes(before, after), expected);
}

void TestCommandApply::refused_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<CommandSet::Applied>("applied");

    // Malformed means that apply knows the code but the length, an index or a sub-command does not
    // fit. Unknown, further down, covers codes it does not handle and the empty payload, which has
    // no code at all.
    const auto malformed = [](const char *name, const QByteArray &payload) {
        QTest::newRow(name) << payload << CommandSet::Applied::Malformed;
    };
    malformed("fader without its value", bytes("01 01 02"));
    malformed("fader with a byte too many", bytes("01 01 02 BE 00"));
    malformed("fader of a seventh input", bytes("01 01 06 BE"));
    malformed("fader of a fifth DCA group", bytes("01 0B 04 BE"));
    malformed("fader of type 3", bytes("01 03 00 BE"));
    malformed("DCA membership of the OTG output", bytes("21 0B 00 0F 00 7F"));
    malformed("send to a seventh aux output", bytes("21 01 00 05 06 10"));
    malformed("no EQ sub-command 9", bytes("04 09 01 00 7F"));
    // Band indexes of an input run from 0 to 14, so 0F is the first one past the end.
    malformed("no EQ band 15", bytes("04 06 0F 01 00 01"));
    malformed("EQ band cut short", bytes("04 07 00 01 00 B4 00 03 E8"));
    malformed("no effect mode entry 5", bytes("BF 02 05 04 00 01"));
    malformed("effect group cut short", bytes("BF 03 04 00 01 02 03 04"));
    malformed("copy CH1 onto itself", bytes("F6 01 02 00 00"));
    malformed("copy an input onto an aux output", bytes("F6 01 02 00 0B"));
    // The source is the marked CH3, so a copy that began before the length was checked would show
    // up as r3.3=21.
    malformed("copy list longer than its count", bytes("F6 01 02 02 03 04"));
    malformed("copy list shorter than its count", bytes("F6 01 04 02 03 04"));
    malformed("no reset 33", bytes("F4 33"));
    malformed("DCA delete of an input", bytes("F4 FB 01 00"));
    malformed("network settings cut short", bytes("D1 7F 00"));
    malformed("short dump", bytes("F2 00") + QByteArray(100, '\0'));
    malformed("EQ block of a digital input with 15 bands", bytes("F2 04 02 00 0F") + QByteArray(6 + 15 * 6, '\0'));
    malformed("no block kind 77", bytes("F2 77"));
    malformed("channel blob cut short", bytes("F2 FB 01 00") + QByteArray(133, '\0'));
    malformed("link table cut short", bytes("F9 C8 C8"));
    malformed("maximum volume of type 3", bytes("D2 03 00 C8"));

    const auto unknown = [](const char *name, const QByteArray &payload) {
        QTest::newRow(name) << payload << CommandSet::Applied::Unknown;
    };
    unknown("empty", QByteArray());
    unknown("code 55", bytes("55 01 00"));
    unknown("code 03", bytes("03 01 00 00"));
    unknown("update progress", bytes("F1 00 7E"));
    // The connection tests feed this same payload to the window as the mixer's answer; as a
    // request to the mixer it has no meaning here.
    unknown("model", bytes("F7 60 04"));
}

void TestCommandApply::refused()
{
    QFETCH(QByteArray, payload);
    QFETCH(CommandSet::Applied, applied);
    const MixerState before = markedState();
    MixerState after = before;
    QCOMPARE(CommandSet::apply(after.tables(), payload), applied);
    // An empty list proves that nothing was written before the refusal, so the checks have to come
    // ahead of the first write.
    QCOMPARE(changes(before, after), QStringList());
}

// Only the queries (FF), the connect and disconnect notices (F0) and the end
// of a transfer (F5) leave the mixer's state as it was; every other request
// the program sends may change it, saves, loads and the charging switch among them.
void TestCommandApply::leavesStateAlone_data()
{
    // The code travels as an int, which needs no meta type declaration, and is cast back to
    // CommandIndex for the call.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("alone");

    QTest::newRow("FF query") << int(CmdQuery) << true;
    QTest::newRow("F0 notice") << int(CmdNotice) << true;
    QTest::newRow("F5 transfer") << int(CmdTransfer) << true;
    QTest::newRow("F2 block") << int(CmdBlock) << false;
    // The answer goes by command code, not by actual effect: the F3 payloads in taken_data change
    // no table, yet the code still counts as one that may.
    QTest::newRow("F3 user mode") << int(CmdUserMode) << false;
    QTest::newRow("F4 reset") << int(CmdReset) << false;
    QTest::newRow("D0 charging") << int(CmdCharge) << false;
    QTest::newRow("D1 network") << int(CmdNetwork) << false;
    QTest::newRow("01 level") << int(CmdLevel) << false;
    QTest::newRow("F6 copy") << int(CmdCopy) << false;
    QTest::newRow("BF effect") << int(CmdEffect) << false;
}

void TestCommandApply::leavesStateAlone()
{
    QFETCH(int, command);
    QFETCH(bool, alone);
    QCOMPARE(CommandSet::leavesStateAlone(CommandIndex(command)), alone);
}

QTEST_MAIN(TestCommandApply)
#include "tst_commandapply.moc"
