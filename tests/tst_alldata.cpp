/*
 * Holds the channel tables, the conversions between values and their texts, and the access to
 * single INI values to fixed expected results. Where a test has a twin ending in _data, the twin
 * fills a table and the test runs once for each row. The tests share one process and with it the
 * static tables of AllData, so a test that fills such a table has to clear it again. The later INI
 * tests work in temporary directories, while iniFile() and iniEmptyArguments() use paths relative
 * to the working directory.
 */
#include "share/alldata.h"
#include "share/channeltraits.h"
#include "share/inifile.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>

// Qt Test finds the tests as private slots and runs them in the order declared here. A new test
// has to be declared in this section to run at all.
class TestAllData : public QObject
{
    Q_OBJECT

private slots:
    void recordLayout();
    void channelNumber_data();
    void channelNumber();
    void channelAddress_data();
    void channelAddress();
    void addressRoundTrip();
    void channelRecord();
    void channelTraits_data();
    void channelTraits();
    void canonicalAddress_data();
    void canonicalAddress();
    void maxVolumeCoversEveryNumber();
    void spareRowsStayZero();
    void faderToText_data();
    void faderToText();
    void textToFader_data();
    void textToFader();
    void faderRoundTrip();
    void typedValuesNeverFallToZero();
    void setFaderText();
    void eqGain();
    void formatters_data();
    void formatters();
    void gainTableBounded();
    void iniFile();
    void iniEmptyArguments();
    void iniFileOfGarbage();
    void iniKeysThatComeBackOtherwise_data();
    void iniKeysThatComeBackOtherwise();
    void iniFullDiskKeepsTheOldFile_data();
    void iniFullDiskKeepsTheOldFile();
    void iniRewriteOfTheSameSizeIsRead();
};

// The records are read as raw bytes here, so size and offsets are part of what must not change. A
// two-byte member at the odd offset 9 is possible only without padding; a member added, removed or
// widened before one of the checked fields moves its offset and fails the test.
void TestAllData::recordLayout()
{
    QCOMPARE(sizeof(ChannelData), size_t(408));
    QCOMPARE(sizeof(DcaData), size_t(54));
    ChannelData rec{};
    const auto *bytes = reinterpret_cast<const unsigned char *>(&rec);
    // Values with differing bytes show the order as well as the place: 0x1234 puts 0x34 at offset
    // 9 and 0x12 at 10, the low byte first. 20000 is 0x4E20, so 0x20 is expected at 257 and 0x4E
    // at 258.
    rec.delayLeft = 0x1234;
    rec.lowCutFreq = 0x01020304;
    rec.bandGain[1] = 0x0102;
    rec.bandFreq[14] = 20000;
    rec.FxParam.Mode[3] = 7;
    rec.FxParam.modulation[8] = 9;
    QCOMPARE(int(bytes[9]), 0x34);
    QCOMPARE(int(bytes[10]), 0x12);
    QCOMPARE(int(bytes[93]), 0x04);
    QCOMPARE(int(bytes[96]), 0x01);
    QCOMPARE(int(bytes[109]), 0x02);
    QCOMPARE(int(bytes[110]), 0x01);
    QCOMPARE(int(bytes[257]), 20000 & 0xFF);
    QCOMPARE(int(bytes[258]), 20000 >> 8);
    QCOMPARE(int(bytes[365]), 7);
    QCOMPARE(int(bytes[407]), 9);
}

// A number is the first number of the type plus the index, and the index is not held to the count
// of the type: type 1 with index 6 gives 6, the number of ST, and type 2 with index 255 gives 7 +
// 255 = 262. Types 10 and 15 have one number whatever the index. An unknown type gives -1.
void TestAllData::channelNumber_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("number");
    QTest::newRow("CH1") << 1 << 0 << 0;
    QTest::newRow("CH6") << 1 << 5 << 5;
    QTest::newRow("CH index 6") << 1 << 6 << 6;
    QTest::newRow("ST") << 6 << 0 << 6;
    QTest::newRow("DIG2") << 2 << 1 << 8;
    QTest::newRow("DIG 255") << 2 << 255 << 262;
    QTest::newRow("FX1") << 4 << 0 << 9;
    QTest::newRow("FX2") << 4 << 1 << 10;
    QTest::newRow("AUX1") << 5 << 0 << 11;
    QTest::newRow("AUX6") << 5 << 5 << 16;
    QTest::newRow("MAIN") << 10 << 0 << 17;
    QTest::newRow("MAIN index 3") << 10 << 3 << 17;
    QTest::newRow("DCA1") << 11 << 0 << 18;
    QTest::newRow("DCA4") << 11 << 3 << 21;
    QTest::newRow("OTG") << 15 << 0 << 22;
    QTest::newRow("OTG index 9") << 15 << 9 << 22;
    QTest::newRow("type 3") << 3 << 0 << -1;
    QTest::newRow("type 0") << 0 << 0 << -1;
    QTest::newRow("type 12") << 12 << 0 << -1;
}

void TestAllData::channelNumber()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(int, number);
    QCOMPARE(getChannelNumber(quint8(type), quint8(index)), number);
}

// The way back from a number to type and index. -1 counts as type 1, and its index wraps in the
// byte to 255; a number above 22 gives type 0 and index 0.
void TestAllData::channelAddress_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1 << 1 << 255;
    QTest::newRow("0") << 0 << 1 << 0;
    QTest::newRow("5") << 5 << 1 << 5;
    QTest::newRow("6") << 6 << 6 << 0;
    QTest::newRow("7") << 7 << 2 << 0;
    QTest::newRow("8") << 8 << 2 << 1;
    QTest::newRow("9") << 9 << 4 << 0;
    QTest::newRow("10") << 10 << 4 << 1;
    QTest::newRow("11") << 11 << 5 << 0;
    QTest::newRow("16") << 16 << 5 << 5;
    QTest::newRow("17") << 17 << 10 << 0;
    QTest::newRow("18") << 18 << 11 << 0;
    QTest::newRow("21") << 21 << 11 << 3;
    QTest::newRow("22") << 22 << 15 << 0;
    QTest::newRow("23") << 23 << 0 << 0;
    QTest::newRow("1000") << 1000 << 0 << 0;
}

void TestAllData::channelAddress()
{
    QFETCH(int, number);
    QFETCH(int, type);
    QFETCH(int, index);
    // 99 is in no row, so an output that the function leaves unwritten fails the comparison.
    quint8 t = 99;
    quint8 i = 99;
    getChannelAddress(number, &t, &i);
    QCOMPARE(int(t), type);
    QCOMPARE(int(i), index);
}

// Holds from number to address and back. The other direction is not one to one: type 10 with index
// 0 and with index 3 both give 17.
void TestAllData::addressRoundTrip()
{
    for (int n = 0; n <= 22; ++n) {
        quint8 t = 0;
        quint8 i = 0;
        getChannelAddress(n, &t, &i);
        QCOMPARE(getChannelNumber(t, i), n);
    }
}

// A record lies in the row of its channel number. Unlike getChannelNumber(), this lookup does hold
// the index to the count: CH with index 6 gives null and not the record of ST. DCA and OTG have
// numbers but no record, so callers must expect null for them too.
void TestAllData::channelRecord()
{
    QCOMPARE(AllData::channelRecord(CH, 0), &AllData::AllChData[0]);
    QCOMPARE(AllData::channelRecord(ST, 0), &AllData::AllChData[6]);
    QCOMPARE(AllData::channelRecord(AUX, 5), &AllData::AllChData[16]);
    QCOMPARE(AllData::channelRecord(MAIN, 0), &AllData::AllChData[17]);
    QVERIFY(!AllData::channelRecord(CH, 6));
    QVERIFY(!AllData::channelRecord(DIG, 2));
    QVERIFY(!AllData::channelRecord(DCA, 0));
    QVERIFY(!AllData::channelRecord(OTG, 0));
    QVERIFY(!AllData::channelRecord(3, 0));
}

// One row for each type, with base and count giving its run of numbers: AUX starts at 11 and has
// 6, so MAIN follows at 17. An empty list of names leaves the channel names of that type
// unchecked.
void TestAllData::channelTraits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QStringList>("names");     // of index 0 and the last index
    QTest::addColumn<int>("eqBands");
    QTest::addColumn<int>("eqBlockBands");
    QTest::addColumn<int>("cutPoints");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<int>("eqTypes");
    QTest::addColumn<QString>("processors"); // g gate, c compressor, b dynamic bass
    // The names of the inputs start at 3: index 0 is 通道3 and index 5 is 通道8.
    QTest::newRow("inputs") << int(CH) << 0 << 6 << "通道" << QStringList{"通道3", "通道8"} << 8 << 15 << 15 << false
                            << 3 << "gcb";
    QTest::newRow("line input") << int(ST) << 6 << 1 << "线路1/2" << QStringList() << 15 << 15 << 15 << true << 3
                                << "gcb";
    QTest::newRow("digital") << int(DIG) << 7 << 2 << "数字" << QStringList{"声卡", "蓝牙"} << 5 << 5 << 5 << true
                             << 3 << "gc";
    QTest::newRow("effect returns") << int(FX) << 9 << 2 << "效果" << QStringList{"效果1", "效果2"} << 5 << 5 << 5
                                    << true << 0 << "";
    QTest::newRow("aux outputs") << int(AUX) << 11 << 6 << "辅助输出" << QStringList{"辅助输出1", "辅助输出6"} << 15
                                 << 15 << 15 << false << 5 << "cb";
    QTest::newRow("main") << int(MAIN) << 17 << 1 << "主输出" << QStringList{"主输出1", "主输出1"} << 15 << 15 << 15
                          << true << 5 << "cb";
    QTest::newRow("DCA") << int(DCA) << 18 << 4 << "DCA" << QStringList{"DCA1", "DCA4"} << 15 << 0 << 15 << false
                         << 0 << "";
    QTest::newRow("OTG") << int(OTG) << 22 << 1 << "" << QStringList() << 15 << 0 << 15 << false << 0 << "";
}

void TestAllData::channelTraits()
{
    QFETCH(int, type);
    QFETCH(int, base);
    QFETCH(int, count);
    QFETCH(QString, typeName);
    QFETCH(QStringList, names);
    QFETCH(int, eqBands);
    QFETCH(int, eqBlockBands);
    QFETCH(int, cutPoints);
    QFETCH(bool, stereo);
    QFETCH(int, eqTypes);
    QFETCH(QString, processors);

    const ChannelTraits *traits = ChannelTraits::of(quint8(type));
    // Stops here on null, since the lines below go through the pointer.
    QVERIFY(traits);
    QCOMPARE(traits->base, base);
    QCOMPARE(traits->count, count);
    QCOMPARE(traits->typeName(), typeName);
    QCOMPARE(AllData::channelTypeName(type), typeName);
    if (!names.isEmpty()) {
        QCOMPARE(traits->channelName(0), names.first());
        // The last index catches a name that is right only for the first channel; with a count of
        // 1 both checks ask for index 0.
        QCOMPARE(traits->channelName(quint8(count - 1)), names.last());
    }
    QCOMPARE(traits->eqBands, eqBands);
    QCOMPARE(traits->eqBlockBands, eqBlockBands);
    QCOMPARE(traits->cutPoints, cutPoints);
    QCOMPARE(traits->stereo, stereo);
    QCOMPARE(traits->eqTypes, eqTypes);
    QCOMPARE(traits->has(ChannelTraits::Gate), processors.contains('g'));
    QCOMPARE(traits->has(ChannelTraits::Comp), processors.contains('c'));
    QCOMPARE(traits->has(ChannelTraits::Bass), processors.contains('b'));
    // Compares pointers: each number of the run must lead to the very same traits object, for FX
    // the numbers 9 and 10.
    for (int n = base; n < base + count; ++n)
        QCOMPARE(ChannelTraits::ofNumber(n), traits);
}

// An accepted address has four parts of one to three digits, each at most 255, and comes back
// without leading zeros. Anything else gives an empty string, which callers can test for.
void TestAllData::canonicalAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");
    QTest::newRow("canonical") << "192.168.1.10" << "192.168.1.10";
    // 010 is read as ten; read as octal it would become 8.
    QTest::newRow("leading zeros, decimal") << "192.168.001.010" << "192.168.1.10";
    QTest::newRow("all zeros") << "000.00.0.000" << "0.0.0.0";
    QTest::newRow("loopback") << "127.000.000.001" << "127.0.0.1";
    QTest::newRow("top") << "255.255.255.255" << "255.255.255.255";
    QTest::newRow("part above 255") << "192.168.1.256" << "";
    // Refused for its length alone, although the value 10 would fit.
    QTest::newRow("four digits") << "192.168.1.0010" << "";
    QTest::newRow("three parts") << "192.168.1" << "";
    QTest::newRow("five parts") << "1.2.3.4.5" << "";
    QTest::newRow("empty part") << "1..3.4" << "";
    QTest::newRow("sign") << "1.2.3.+4" << "";
    QTest::newRow("blank") << "1.2.3. 4" << "";
    QTest::newRow("empty") << "" << "";
}

void TestAllData::canonicalAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    QCOMPARE(AllData::canonicalAddress(text), canonical);
}

// Each row gets a value of its own, and none is 0, so a neighbour's row or a wrong fallback shows:
// number 22 must give 23, and 0 can only mean a number outside the table. 262 is what
// getChannelNumber() makes of type 2 with index 255.
void TestAllData::maxVolumeCoversEveryNumber()
{
    for (int n = 0; n <= 22; ++n)
        AllData::MaxVolume[n] = n + 1;
    QCOMPARE(AllData::maxVolume(22), 23);
    QCOMPARE(AllData::maxVolume(17), 18);
    QCOMPARE(AllData::maxVolume(-1), 0);
    QCOMPARE(AllData::maxVolume(262), 0);
    // The table is static and would carry these values into the tests that follow.
    std::memset(AllData::MaxVolume, 0, sizeof AllData::MaxVolume);
}

// The table has more rows than there are channel records; the rows from ChannelRows on are
// compared byte by byte with zero. The network defaults and the frame sequence are checked here as
// well, so no earlier test may change them.
void TestAllData::spareRowsStayZero()
{
    const auto *bytes = reinterpret_cast<const char *>(&AllData::AllChData[AllData::ChannelRows]);
    const QByteArray spare(bytes, int(sizeof(ChannelData)) * (AllData::TableRows - AllData::ChannelRows));
    QCOMPARE(spare, QByteArray(spare.size(), '\0'));
    QCOMPARE(AllData::IpAddress, QStringLiteral("192.168.1.88"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.255.255.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("192.168.1.1"));
    QCOMPARE(int(AllData::FrameSequence), 0);
}

void TestAllData::faderToText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // The rows lie around the positions where the step changes. The texts fit steps of 2 dB up to
    // 34, 0.4 dB from 35 to 135, 0.2 dB to 160, a sixth of a dB to 190, 0.2 dB to 215 and a
    // seventh above. Position 110 is thus -50 + 75 * 0.4 = -20.0. Values above zero carry a plus
    // sign, and zero stands without sign or decimals.
    const QList<QPair<int, QString>> cases = {
        {0, "-120.0"}, {1, "-118.0"}, {34, "-52.0"}, {35, "-50.0"}, {110, "-20.0"},
        {134, "-10.4"}, {135, "-10.0"}, {159, "-5.2"}, {160, "-5.0"}, {161, "-4.8"},
        {187, "-0.5"}, {189, "-0.2"}, {190, "0"}, {191, "+0.2"}, {214, "+4.8"},
        {215, "+5.0"}, {216, "+5.1"}, {249, "+9.9"}, {250, "+10.0"},
    };
    for (const auto &c : cases)
        QTest::newRow(qPrintable(QString::number(c.first))) << c.first << c.second;
}

void TestAllData::faderToText()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(AllData::faderToText(position), text);
}

void TestAllData::textToFader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    // Values beyond the ends are held to 0 and 250, so -130 and 12 are accepted. Text that is no
    // number, the empty text included, gives 190, the position of 0 dB. Between two positions one
    // of them is taken: -51 lies midway between -52 and -50 and goes to 34, while -50.5 goes to
    // 35.
    const QList<QPair<QString, int>> cases = {
        {"- ∞", 0}, {"-120", 0}, {"-120.0", 0}, {"-130", 0}, {"-119.9", 0},
        {"-52", 34}, {"-51", 34}, {"-50.5", 35}, {"-50", 35}, {"-10.4", 134},
        {"-10.0", 135}, {"-5.2", 159}, {"-5.0", 160}, {"-0.2", 189}, {"-0.1", 190},
        {"0", 190}, {"abc", 190}, {"", 190}, {"0.2", 191}, {"4.8", 214}, {"4.9", 214},
        {"5", 215}, {"10", 250}, {"12", 250},
    };
    // The empty text gets a name that can be read in the test's output.
    for (const auto &c : cases)
        QTest::newRow(qPrintable(c.first.isEmpty() ? QStringLiteral("empty") : c.first)) << c.first << c.second;
}

void TestAllData::textToFader()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(AllData::textToFader(text), position);
}

// Works only while each of the 251 positions has a text of its own after rounding to a tenth.
// Position 216 is about 5.14 dB, shown as +5.1, and that text must lead back to 216.
void TestAllData::faderRoundTrip()
{
    for (int p = 0; p <= 250; ++p)
        QCOMPARE(AllData::textToFader(AllData::faderToText(p)), p);
}

void TestAllData::typedValuesNeverFallToZero()
{
    // Counts in whole tenths, from -119.9 to 10.0 dB, so that no rounding error adds up over the
    // loop.
    for (int tenth = -1199; tenth <= 100; ++tenth) {
        const int p = AllData::textToFader(QString::number(tenth / 10.0, 'f', 1));
        QVERIFY(p >= 0 && p <= 250);
        // -52.0 dB is position 34, so no value from there upwards may land lower. Below it,
        // position 0 is allowed: -119.9 does give 0.
        if (tenth >= -520)
            QVERIFY2(p >= 34, qPrintable(QString::number(tenth)));
    }
}

// The line edit shows position 0 as "- ∞", where faderToText() gives "-120.0"; textToFader() takes
// either back to 0. The other positions show the same text as faderToText().
void TestAllData::setFaderText()
{
    QLineEdit edit;
    AllData::setFaderText(&edit, 0);
    QCOMPARE(edit.text(), QStringLiteral("- ∞"));
    AllData::setFaderText(&edit, 190);
    QCOMPARE(edit.text(), QStringLiteral("0"));
    AllData::setFaderText(&edit, 35);
    QCOMPARE(edit.text(), QStringLiteral("-50.0"));
}

// The gain is stored in tenths of a dB with 180 as the middle: 185 is (185 - 180) / 10 = 0.5 dB,
// and 0 to 360 covers -18 to +18 dB.
void TestAllData::eqGain()
{
    QCOMPARE(AllData::gainToDb(0), -18.0f);
    QCOMPARE(AllData::gainToDb(180), 0.0f);
    QCOMPARE(AllData::gainToDb(360), 18.0f);
    QCOMPARE(AllData::gainToDb(185), 0.5f);
    QCOMPARE(AllData::dbToGain(1.0f), 190);
    QCOMPARE(AllData::dbToGain(-1.0f), 170);
    QCOMPARE(AllData::dbToGain(18.0f), 360);
    QCOMPARE(AllData::dbToGain(-18.0f), 0);
    QCOMPARE(AllData::dbToGain(0.0f), 180);
    // A tenth such as 0.1 has no exact float, so the way back must still land on the right whole
    // step, for all 361 of them.
    for (int step = 0; step <= 360; ++step)
        QCOMPARE(AllData::dbToGain(AllData::gainToDb(step)), step);
}

// Each row calls its formatter while the table is built; formatters() merely compares the two
// strings. The expected texts are UTF-8 literals, hence the helper that converts them.
void TestAllData::formatters_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *name, const QString &actual, const char *expected) {
        QTest::newRow(name) << actual << QString::fromUtf8(expected);
    };
    // 100 is the middle, and the percentage is the distance from it: 60 gives 100 - 60 = 40 to the
    // left.
    row("balance 0", AllData::balanceText(0), "L 100%");
    row("balance 60", AllData::balanceText(60), "L 40%");
    row("balance 100", AllData::balanceText(100), "L = R ");
    row("balance 200", AllData::balanceText(200), "R 100%");
    row("feedback 0", AllData::feedbackText(0), "OFF");
    row("feedback 3", AllData::feedbackText(3), "FB3");
    row("feedback -1", AllData::feedbackText(-1), "");
    row("delay 0", AllData::delayText(0), "0.00");
    row("delay 48", AllData::delayText(48), "1.00");
    // 48 units are one millisecond: 100 / 48 = 2.083, shown with two decimals.
    row("delay 100", AllData::delayText(100), "2.08");
    const QString dB = QStringLiteral("dB");
    // numericText() gives the bare number as text, or an empty string when what is left without
    // the unit is not exactly one number.
    auto numeric = [&dB](const char *text) { return AllData::numericText(QString::fromUtf8(text), dB); };
    row("numeric", numeric("-10.5dB"), "-10.5");
    row("numeric with blanks", numeric(" - 10.5 DB "), "-10.5");
    row("numeric plus", numeric("+10"), "+10");
    row("numeric point first", numeric(".5"), ".5");
    row("numeric minus sign", numeric("\u221220dB"), "-20");
    row("numeric full-width", numeric("\uFF0D\uFF11\uFF10\uFF0E\uFF15"), "-10.5");
    // The ends of the full-width digits. The leading zero stays, because the result is text and
    // not a converted number.
    row("numeric full-width 0 and 9", numeric("\uFF10\uFF19"), "09");
    row("numeric ideographic full stop", numeric("5\u30025"), "5.5");
    row("numeric halfwidth ideographic full stop", numeric("5\uFF615"), "5.5");
    row("numeric ms", AllData::numericText(QStringLiteral("2.5 ms"), QStringLiteral("ms")), "2.5");
    // No one number: nothing joins the digits around it.
    row("numeric comma", numeric("-1,5"), "");
    row("numeric full-width comma", numeric("1\uFF0C000"), "");
    row("numeric two signs", numeric("+-10.5"), "");
    row("numeric sign inside", numeric("1-5"), "");
    row("numeric blank inside", numeric("1 5"), "");
    row("numeric two points", numeric("1.2.3"), "");
    row("numeric letter after the unit", numeric("-10.5dB x"), "");
    // The unit comes off only at the end.
    row("numeric unit inside", numeric("1dB5"), "");
    row("numeric unit first", numeric("dB-5"), "");
    row("numeric another unit", numeric("2.5ms"), "");
    row("numeric sign alone", numeric("-"), "");
    row("numeric unit alone", numeric("dB"), "");
    row("numeric empty", numeric(""), "");
    // Minus signs, full stop and digits turn into ASCII; the full-width plus is left as it is.
    // U+FF1A comes right after the full-width 9 and marks where the range of digits must end.
    row("ASCII forms keep the rest",
        AllData::asciiNumberForms(QString::fromUtf8("\u2212\uFF0D\uFF0E\uFF10\uFF19 x\uFF0B\uFF1A")),
        "--.09 x\uFF0B\uFF1A");
    row("type 1", AllData::channelTypeName(1), "通道");
    row("type 2", AllData::channelTypeName(2), "数字");
    row("type 4", AllData::channelTypeName(4), "效果");
    row("type 5", AllData::channelTypeName(5), "辅助输出");
    row("type 6", AllData::channelTypeName(6), "线路1/2");
    row("type 10", AllData::channelTypeName(10), "主输出");
    row("type 11", AllData::channelTypeName(11), "DCA");
    row("type 15", AllData::channelTypeName(15), "");
    row("preset 1", AllData::presetName(1), "房间 1");
    row("preset 12", AllData::presetName(12), "混响 + 延时 4");
    row("preset 13", AllData::presetName(13), "混响+延时 5");
    row("preset 20", AllData::presetName(20), "会议");
    // The names have a gap: 21 is empty, yet 42 has a name again.
    row("preset 21", AllData::presetName(21), "");
    row("preset 42", AllData::presetName(42), "PARTY HOUSE2");
    row("threshold 0", AllData::thresholdText(0), "-50");
    row("threshold 50", AllData::thresholdText(50), "0");
    // The texts fit 100 / (100 - value): 50 gives 2.00 and 99 gives 100.00. At 100 the divisor
    // would be zero, so that value reads INF, as does -1.
    row("ratio 0", AllData::ratioText(0), "1.00");
    row("ratio 50", AllData::ratioText(50), "2.00");
    row("ratio 99", AllData::ratioText(99), "100.00");
    row("ratio 100", AllData::ratioText(100), "INF");
    row("ratio -1", AllData::ratioText(-1), "INF");
    // The scale runs to 500 at 127, so 10 gives 10 * 500 / 127 = 39. At 26 it would give 102; the
    // round 100 is expected instead.
    row("attack 26", AllData::attackText(26), "100");
    row("attack 127", AllData::attackText(127), "500");
    row("attack 10", AllData::attackText(10), "39");
    // The same holds on the scale that runs to 2000: 10 gives 157, but 32 is expected as 500 and
    // not as the computed 503.
    row("release 32", AllData::releaseText(32), "500");
    row("release 10", AllData::releaseText(10), "157");
    row("comp gain 7", AllData::compGainText(7), "3.5");
    // Two per step from -100: 60 gives -100 + 120 = 20.
    row("gate threshold 0", AllData::gateThresholdText(0), "-100");
    row("gate threshold 60", AllData::gateThresholdText(60), "20");
    row("gate release 10", AllData::gateReleaseText(10), "157");
    row("gate release 127", AllData::gateReleaseText(127), "2000");
    // The effect values run from 0 to 127. What a value outside gives differs between the
    // formatters: often zero, but here and below also the lower end of the range, such as 18 ms or
    // 1500 Hz.
    row("ms 5", AllData::msText(5), "5 ms");
    row("ms 128", AllData::msText(128), "0 ms");
    row("ms -1", AllData::msText(-1), "0 ms");
    row("ms20 0", AllData::ms20Text(0), "0.66 ms");
    row("ms20 127", AllData::ms20Text(127), "20.00 ms");
    row("ms20 128", AllData::ms20Text(128), "0 ms");
    row("ms1200 0", AllData::ms1200Text(0), "18 ms");
    row("ms1200 127", AllData::ms1200Text(127), "1200 ms");
    // 18 + 64 * 1182 / 127 is 613.7; the fraction is cut off, not rounded.
    row("ms1200 64", AllData::ms1200Text(64), "613 ms");
    row("ms1200 -1", AllData::ms1200Text(-1), "18 ms");
    // 64 * 1200 / 127 is 604.7, cut to 604 before the two decimals are added. The 62 Hz below
    // comes from 62.99 in the same way.
    row("hz1200 64", AllData::hz1200Text(64), "604.00 Hz");
    row("hz1200 200", AllData::hz1200Text(200), "0 Hz");
    row("hz8000 127", AllData::hz8000Text(127), "8000 Hz");
    row("hz8000 1", AllData::hz8000Text(1), "62 Hz");
    row("hz1500 0", AllData::hz1500To8000Text(0), "1500 Hz");
    row("hz1500 127", AllData::hz1500To8000Text(127), "8000 Hz");
    row("hz1500 128", AllData::hz1500To8000Text(128), "1500 Hz");
    row("percent 64", AllData::percentText(64), "50.00 %");
    row("percent -5", AllData::percentText(-5), "0 %");
    row("percent200 127", AllData::percent200Text(127), "200 %");
    row("percent200 64", AllData::percent200Text(64), "100 %");
    // 64 is the middle, and the pitch goes 12 steps either way, from 52 to 76. Beyond that it
    // falls back to 0 and is not held to -12 or 12: 51 gives 0.
    row("pitch 64", AllData::pitchText(64), "0");
    row("pitch 52", AllData::pitchText(52), "-12");
    row("pitch 76", AllData::pitchText(76), "12");
    row("pitch 51", AllData::pitchText(51), "0");
    row("rate 0", AllData::rateTableText(0), "0.02 Hz");
    row("rate 127", AllData::rateTableText(127), "5.80 Hz");
    row("rate 128", AllData::rateTableText(128), "0 Hz");
    row("db 0", AllData::dbTableText(0), "-12.00 dB");
    row("db 64", AllData::dbTableText(64), "0.00 dB");
    row("db 127", AllData::dbTableText(127), "6.00 dB");
    // The fallback has no decimals, which tells it apart from the "-12.00 dB" of entry 0.
    row("db 128", AllData::dbTableText(128), "-12 dB");
}

void TestAllData::formatters()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// An index outside the gain table takes the nearest end: -3 reads entry 0, and 200 reads entry 63,
// the last.
void TestAllData::gainTableBounded()
{
    QCOMPARE(AllData::gainDb(0), -2.0f);
    QCOMPARE(AllData::gainDb(7), 4.8f);
    QCOMPARE(AllData::gainDb(63), 45.3f);
    QCOMPARE(AllData::gainDb(200), 45.3f);
    QCOMPARE(AllData::gainDb(-3), -2.0f);
    // Whole number here: 7 halves to 3, while compGainText(7) shows 3.5.
    QCOMPARE(AllData::compGainValue(7), 3);
    QCOMPARE(AllData::kneeWidth(1), 20);
    QCOMPARE(AllData::kneeWidth(2), 50);
    // Any width is tied to 1 or 2 in these checks; 3 has none and gives 0.
    QCOMPARE(AllData::kneeWidth(3), 0);
}

void TestAllData::iniFile()
{
    const QString path = QStringLiteral("./translations/user.ini");
    // A key that is not there is no failure: the read returns true and empties the variable, so
    // that an old value cannot pass for a stored one. This first read therefore needs a working
    // directory whose user.ini has no IP yet.
    QString value = QStringLiteral("stale");
    QVERIFY(IniFile::readValue(path, QStringLiteral("IP"), value));
    QVERIFY(value.isEmpty());
    QVERIFY(IniFile::writeValue(path, QStringLiteral("IP"), QStringLiteral("127.0.0.1")));
    QVERIFY(IniFile::readValue(path, QStringLiteral("IP"), value));
    QCOMPARE(value, QStringLiteral("127.0.0.1"));
    QVERIFY(IniFile::readValue(path, QStringLiteral("Other"), value));
    QVERIFY(value.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("[config]"));
    QVERIFY(text.contains("IP=127.0.0.1"));

    // No directory can be made below /proc, so the write has to report failure.
    QVERIFY(!IniFile::writeValue(QStringLiteral("/proc/tv64-none/user.ini"), QStringLiteral("IP"),
                                 QStringLiteral("1.2.3.4")));
}

// An empty path or key is refused with false. A refused read still empties the variable, and a
// refused write leaves no file behind.
void TestAllData::iniEmptyArguments()
{
    QString value = QStringLiteral("held");
    QVERIFY(!IniFile::readValue(QStringLiteral("x.ini"), QString(), value));
    QVERIFY(value.isEmpty());
    // Filled again, as the read before has emptied it.
    value = QStringLiteral("held");
    QVERIFY(!IniFile::readValue(QString(), QStringLiteral("IP"), value));
    QVERIFY(value.isEmpty());
    QVERIFY(!IniFile::writeValue(QString(), QStringLiteral("IP"), QStringLiteral("1")));
    QVERIFY(!IniFile::writeValue(QStringLiteral("x.ini"), QString(), QStringLiteral("1")));
    QVERIFY(!QFile::exists(QStringLiteral("x.ini")));
}

namespace {
// A message handler is a plain function and cannot capture a local variable, so the list lives at
// file scope and is cleared before use.
QStringList storeWarnings;
void recordStoreWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category && QLatin1String(context.category) == QLatin1String("tv64.store"))
        storeWarnings << message;
}
} // namespace

// A file of binary garbage is no INI file: the value is written all the
// same, and the warning says so.
void TestAllData::iniFileOfGarbage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("user.ini"));
    // 131 is odd, so n * 131 + 7 runs through all 256 byte values before it repeats: 7, 138, 13
    // and so on. Zero bytes, line ends and brackets are thus among the 4000 bytes.
    QByteArray garbage(4000, '\0');
    for (int n = 0; n < garbage.size(); ++n)
        garbage[n] = static_cast<char>(n * 131 + 7);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
    file.close();

    storeWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordStoreWarning);
    const bool written = IniFile::writeValue(path, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    // Put back before the first check: a failing QVERIFY returns from the function and would leave
    // the recording handler installed.
    qInstallMessageHandler(previous);
    QVERIFY(written);
    // Compares the whole list, so a second warning fails as well as a missing one.
    QCOMPARE(storeWarnings, QStringList{path + QStringLiteral(" held text that is no INI settings; config/IP written anew")});
    QString value;
    QVERIFY(IniFile::readValue(path, QStringLiteral("IP"), value));
    QCOMPARE(value, QStringLiteral("127.0.0.1"));
}

// Lines that QSettings reads under another name than it writes them, or
// writes so that they no longer read: the value is written all the same, and
// reads back.
void TestAllData::iniKeysThatComeBackOtherwise_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("warns");
    // A group header without its closing bracket is no INI text.
    QTest::newRow("a key of a group without a name")
        << QByteArray("[config]\nIP=1.2.3.4\n[\n=x\n") << QByteArray("[General]\n=x\n\n[config]\nIP=127.0.0.1\n")
        << true;
    QTest::newRow("a key that starts with a slash")
        << QByteArray("[config]\nIP=1.2.3.4\n[\nk=x\n") << QByteArray("[General]\nk=x\n\n[config]\nIP=127.0.0.1\n")
        << true;
    QTest::newRow("a key that ends in a slash")
        << QByteArray("[config]\nIP=1.2.3.4\nk/=x\n") << QByteArray("[config]\nIP=127.0.0.1\nk\\=x\n") << false;
}

void TestAllData::iniKeysThatComeBackOtherwise()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, expected);
    QFETCH(bool, warns);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("user.ini"));
    QVERIFY(writeFile(path, old));
    const QString warning = path + QStringLiteral(" held text that is no INI settings; config/IP written anew");
    // Has to be announced before the write. Qt Test fails the test if an announced message does
    // not come.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(IniFile::writeValue(path, QStringLiteral("IP"), QStringLiteral("127.0.0.1")));
    // Compares the whole file, so the foreign key must survive the new IP, and the layout must
    // match too.
    QCOMPARE(fileBytes(path), expected);
    QString value;
    QVERIFY(IniFile::readValue(path, QStringLiteral("IP"), value));
    QCOMPARE(value, QStringLiteral("127.0.0.1"));
}

// The file-size limit fails the writes beyond it as a full disk does. A
// kilobyte holds a part of the old file's draft, not all of it.
void TestAllData::iniFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QByteArray>("old");
    // 27 bytes before the filler, 2000 of filler and a line end make 2028 bytes, so 1024 is about
    // half of it.
    const QByteArray note = "[config]\nIP=127.0.0.1\nNote=" + QByteArray(2000, 'n') + "\n";
    QTest::newRow("no room") << 0 << note;
    QTest::newRow("room for a part") << 1024 << note;
    // The draft of the old file fits; the settings, 6 bytes longer with the
    // new value, are cut inside the last value, well after the new one.
    const QByteArray last = "[config]\nIP=127.0.0.1\n\n[zz]\nNote=" + QByteArray(200, 'n') + "\n";
    // The old text has 234 bytes and the limit is 236. With the new address it would need 240, so
    // the last 4 bytes are missing: a file that still parses and already holds the new IP, but has
    // lost the end of Note.
    QTest::newRow("room for all but the end of the last value") << int(last.size()) + 2 << last;
}

void TestAllData::iniFullDiskKeepsTheOldFile()
{
    QFETCH(int, room);
    QFETCH(QByteArray, old);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("user.ini"));
    QVERIFY(writeFile(path, old));
    bool written = true;
    {
        // The block ends the limit's lifetime before the checks, which read the file and may write
        // to the test's log.
        const FileSizeLimit limit{rlim_t(room)};
        QVERIFY(limit.isSet());
        written = IniFile::writeValue(path, QStringLiteral("IP"), QStringLiteral("127.100.100.100"));
    }
    QVERIFY(!written);
    QCOMPARE(fileBytes(path), old);
    // Hidden files are listed too, so a draft left behind by the failed write would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("user.ini")});
    QString value;
    QVERIFY(IniFile::readValue(path, QStringLiteral("IP"), value));
    QCOMPARE(value, QStringLiteral("127.0.0.1"));
}

// Replaced again and again by a file of the same size: each read sees the
// new value, also when the file's time would not have moved.
void TestAllData::iniRewriteOfTheSameSizeIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("user.ini"));
    const QStringList values = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")};
    // Both addresses have nine characters, so size tells nothing about the change, and writes this
    // close together may carry the same file time. A reader that relied on either would return the
    // previous value.
    for (int n = 0; n < 100; ++n) {
        const QString &next = values.at(n % 2);
        QVERIFY(IniFile::writeValue(path, QStringLiteral("IP"), next));
        QString value;
        QVERIFY(IniFile::readValue(path, QStringLiteral("IP"), value));
        QCOMPARE(value, next);
    }
    // The last round is n = 99, an odd one, so the second address must be in the file, and nothing
    // may have piled up beside it.
    QCOMPARE(fileBytes(path), QByteArray("[config]\nIP=127.0.0.2\n"));
}

// Makes the application object before the tests run; setFaderText() needs it for its QLineEdit.
QTEST_MAIN(TestAllData)
#include "tst_alldata.moc"
