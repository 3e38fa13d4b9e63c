/*
 * Checks how AllData::saveUserMode packs the console's global tables into a byte image and how
 * AllData::loadUserMode unpacks or refuses one. The tests fill the tables through small state
 * setters, call one of the two, and compare bytes either with an image written out by hand or with
 * a dump of the whole tables. The tables are global and outlive a test, so init clears them before
 * each test and each data row. The handwritten image does not come from saveUserMode, so a mistake
 * made alike in saving and loading still shows.
 */
#include "share/alldata.h"

#include <QTest>

#include <cstring>

namespace {
void clearTables()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);
    std::memset(AllData::LinkPartner, 0, sizeof AllData::LinkPartner);
    std::memset(AllData::MaxVolume, 0, sizeof AllData::MaxVolume);
}

// Known values in what the image carries, reserved bytes included.
void setImageState()
{
    ChannelData &ch1 = AllData::AllChData[0];
    ch1.level = 0x01;
    ch1.reserved2 = 0x5A;
    ch1.delayLeft = 0x0102;
    ch1.lowCutFreq = 20000;
    ch1.bandFreq[30] = 0x01020304;
    ch1.FxParam.modulation[8] = 0xEE;
    AllData::AllChData[9].fxPreset = 0x15;
    AllData::AllChData[17].level = 0xC0;
    AllData::AllChData[17].FxParam.modulation[8] = 0xEF;
    AllData::AllDcaData[0].mute = 0x7F;
    AllData::AllDcaData[0].level = 0xBE;
    AllData::AllDcaData[0].member[51] = 0x33;
    AllData::AllDcaData[3].member[51] = 0x44;
    // Entries 0-1 and 4-5 point at each other; 200 stands for no partner and is C8 in the image.
    const int links[] = {1, 0, 200, 200, 5, 4};
    std::copy(std::begin(links), std::end(links), AllData::LinkPartner);
    const int maxVolumes[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xFA};
    // The image carries seven maximum volumes, entries 11 to 17 of the table.
    std::copy(std::begin(maxVolumes), std::end(maxVolumes), AllData::MaxVolume + 11);
}

// Values that the image does not carry.
void setOutsideState()
{
    // Each value sits right beside a carried range: rows 0-17, link entries 0-5 and maximum
    // volumes 11-17. A copy that runs one element too far hits one of them.
    AllData::AllChData[18].level = 0x77;
    AllData::LinkPartner[6] = 0x66;
    AllData::MaxVolume[10] = 0x55;
    AllData::MaxVolume[18] = 0x54;
}

// A different state, to see that a refused image leaves it alone.
void setOtherState()
{
    AllData::AllChData[0].level = 0x90;
    AllData::AllChData[5].gain = 0x21;
    AllData::AllChData[17].balance = 0x64;
    AllData::AllDcaData[2].level = 0xA0;
    const int links[] = {200, 200, 3, 2, 200, 200};
    std::copy(std::begin(links), std::end(links), AllData::LinkPartner);
    AllData::MaxVolume[11] = 0x80;
    AllData::MaxVolume[17] = 0x81;
}

// A run of consecutive image bytes from offset on; a run may cross from one table into the next.
struct Bytes {
    int offset;
    const char *hex;
};

// Where the image state shows in the file image of mode 2.
const Bytes kImageBytes[] = {
    {0, "0A 02 02 01 00 5A"},
    {12, "02 01"},
    {96, "20 4E 00 00"},
    {324, "04 03 02 01"},
    {410, "EE"},
    {3 + 9 * 408 + 361, "15"},
    {3 + 17 * 408, "C0"},
    {7346, "EF 7F BE"},
    {7400, "33"},
    {7562, "44 01 00 C8 C8 05 04 F0 F1 F2 F3 F4 F5 FA"},
};

// The layout is 3 header bytes (0A, 02, mode), 18 channel records of 408 bytes from offset 3, 4
// DCA groups of 54 bytes from 7347, 6 link bytes from 7563 and 7 maximum volumes from 7569, 7576
// bytes in all. Row 9's fxPreset is thus at 3 + 9 * 408 + 361 = 4036. Numbers are little-endian:
// 20000 (0x4E20) is 20 4E 00 00. Bytes not listed are zero.
QByteArray handImage()
{
    QByteArray image(7576, '\0');
    for (const Bytes &b : kImageBytes) {
        const QByteArray bytes = QByteArray::fromHex(b.hex);
        // Replaces as many bytes as it inserts, so the image keeps its size.
        image.replace(b.offset, bytes.size(), bytes);
    }
    return image;
}

// Dumps the tables whole, with the entries that an image does not carry, so a comparison also
// catches writes outside the carried ranges.
QByteArray tablesImage()
{
    QByteArray image(reinterpret_cast<const char *>(AllData::AllChData), int(sizeof AllData::AllChData));
    image.append(reinterpret_cast<const char *>(AllData::AllDcaData), int(sizeof AllData::AllDcaData));
    image.append(reinterpret_cast<const char *>(AllData::LinkPartner), int(sizeof AllData::LinkPartner));
    image.append(reinterpret_cast<const char *>(AllData::MaxVolume), int(sizeof AllData::MaxVolume));
    return image;
}

int firstDifference(const QByteArray &a, const QByteArray &b)
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    // Returns -1 for equal arrays. If one is the start of the other, they differ at the shorter
    // one's length.
    return a.size() == b.size() ? -1 : n;
}
}

class TestUserMode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveLayout();
    void saveTakesModeLowByte();
    void loadRestoresTables();
    void refused_data();
    void refused();
    void maxVolumesMissing_data();
    void maxVolumesMissing();
    void longerImageAccepted();
    void badLinkBytes_data();
    void badLinkBytes();
};

void TestUserMode::init()
{
    clearTables();
}

void TestUserMode::saveLayout()
{
    setImageState();
    setOutsideState();
    const QByteArray image = AllData::saveUserMode(2);
    const QByteArray expected = handImage();
    QCOMPARE(image.size(), 7576);
    const int at = firstDifference(image, expected);
    QVERIFY2(at < 0, qPrintable(QStringLiteral("image differs at offset %1: %2 instead of %3")
                                    .arg(at)
                                    .arg(QString(image.mid(at, 4).toHex(' ')))
                                    .arg(QString(expected.mid(at, 4).toHex(' ')))));
}

void TestUserMode::saveTakesModeLowByte()
{
    // Of 0x105 the low byte 05 is kept and the 01 above it dropped.
    QCOMPARE(AllData::saveUserMode(0x105).left(3), QByteArray::fromHex("0A 02 05"));
    QByteArray image = handImage();
    image[2] = 0x05;
    QVERIFY(AllData::loadUserMode(5, image));
    QCOMPARE(int(AllData::AllChData[17].level), 0xC0);
}

void TestUserMode::loadRestoresTables()
{
    // Nonzero values elsewhere make sure that zeros are loaded too: row 5's gain must go from 0x21
    // back to 0.
    setOtherState();
    setOutsideState();
    QVERIFY(AllData::loadUserMode(2, handImage()));
    // Taken before the expected state is built, since both live in the same tables.
    const QByteArray loaded = tablesImage();

    clearTables();
    setImageState();
    setOutsideState();
    const int at = firstDifference(loaded, tablesImage());
    QVERIFY2(at < 0, qPrintable(QStringLiteral("tables differ at byte %1").arg(at)));
}

void TestUserMode::refused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("image");
    const QByteArray good = handImage();
    QByteArray badMarker = good;
    badMarker[0] = 0x0B;
    QByteArray badVersion = good;
    badVersion[1] = 0x03;
    QTest::newRow("wrong first byte") << 2 << badMarker;
    QTest::newRow("wrong second byte") << 2 << badVersion;
    QTest::newRow("other mode") << 3 << good;
    QTest::newRow("empty") << 2 << QByteArray();
    QTest::newRow("two bytes") << 2 << good.left(2);
    QTest::newRow("header only") << 2 << good.left(3);
    // One byte short of the 7347 that the header and 18 records take.
    QTest::newRow("records cut") << 2 << good.left(7346);
    // Ends inside the first DCA group, just before its member[51].
    QTest::newRow("DCA groups cut") << 2 << good.left(7400);
    // One link byte short; with 7569 bytes the image is accepted.
    QTest::newRow("links cut") << 2 << good.left(7568);
}

void TestUserMode::refused()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, image);
    setOtherState();
    const QByteArray before = tablesImage();
    QVERIFY(!AllData::loadUserMode(mode, image));
    QCOMPARE(firstDifference(tablesImage(), before), -1);
}

void TestUserMode::maxVolumesMissing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("none") << 7569;
    QTest::newRow("six of seven") << 7575;
}

void TestUserMode::maxVolumesMissing()
{
    QFETCH(int, size);
    setOtherState();
    QVERIFY(AllData::loadUserMode(2, handImage().left(size)));
    // The other tables load while the maximum volumes keep their old values. Entry 11 stays 0x80
    // even when the image has F0 for it, because the seven are taken together or not at all.
    QCOMPARE(int(AllData::AllChData[17].level), 0xC0);
    QCOMPARE(AllData::LinkPartner[0], 1);
    QCOMPARE(AllData::MaxVolume[11], 0x80);
    QCOMPARE(AllData::MaxVolume[12], 0);
    QCOMPARE(AllData::MaxVolume[17], 0x81);
}

void TestUserMode::longerImageAccepted()
{
    setOutsideState();
    QVERIFY(AllData::loadUserMode(2, handImage() + QByteArray::fromHex("01 02 03")));
    QCOMPARE(AllData::MaxVolume[17], 0xFA);
    // The first extra byte, 01, would land here if loading ran past the seventh maximum volume.
    QCOMPARE(AllData::MaxVolume[18], 0x54);
}

void TestUserMode::badLinkBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("links");
    QTest::newRow("good") << QByteArray::fromHex("01 00 03 02 C8 C8") << QList<int>{1, 0, 3, 2, 200, 200};
    // Entry 0 names 1, but 1 names no partner, so the half link is dropped and the pair 4-5 stays.
    QTest::newRow("one side only") << QByteArray::fromHex("01 C8 C8 C8 05 04")
                                   << QList<int>{200, 200, 200, 200, 5, 4};
    QTest::newRow("beyond any table") << QByteArray::fromHex("FF 00 C8 C8 05 04")
                                      << QList<int>{200, 200, 200, 200, 5, 4};
    // 0-2 and 1-3 do name each other, yet they are dropped: the pairs accepted here are 0-1, 2-3
    // and 4-5.
    QTest::newRow("crossed pairs") << QByteArray::fromHex("02 03 00 01 C8 C8")
                                   << QList<int>{200, 200, 200, 200, 200, 200};
}

void TestUserMode::badLinkBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, links);
    QByteArray image = handImage();
    image.replace(7563, 6, bytes);
    QVERIFY(AllData::loadUserMode(2, image));
    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], links.at(n));
    // Bad link bytes do not refuse the image; the rest of it is still loaded.
    QCOMPARE(int(AllData::AllChData[0].reserved2), 0x5A);
}

QTEST_MAIN(TestUserMode)
#include "tst_usermode.moc"
