/*
 * Drives a DcaItem strip through its own child widgets and checks three results side by side: the
 * bytes of the shared table AllDcaData, the messages sent and what the controls show. A typical
 * test fills the global tables, builds the strip, calls load, takes a snapshot with dcaTable,
 * works one control and compares the whole table with the edited snapshot, so a stray write to
 * another group shows up too. The order matters, because the strip takes its looks from the tables
 * at load and acts on nothing before it. AllDcaData and LinkPartner are global and outlive a
 * strip, so init puts them back before each test row.
 */
#include "SHOW/strips/dcaitem.h"
#include "support/images.h"
#include "support/striptestkit.h"

using namespace StripTestKit;

// Most tests use DCA2: type 11, index 1.
namespace {
const StripId kStrip = {11, 1, "lineEdit_Vol"};

// The position in this list is the member number used throughout: 0 to 5 are the inputs, 6 is ST1,
// 7 and 8 DIG, 9 and 10 FX, 11 to 16 AUX and 17 MAIN. Object names and captions differ for the
// inputs: toolButton_CH1 is number 0 and reads CH3, and the row names below follow the captions.
constexpr const char *kButtons[18] = {
    "toolButton_CH1",  "toolButton_CH2",  "toolButton_CH3",  "toolButton_CH4",  "toolButton_CH5",  "toolButton_CH6",
    "toolButton_ST1",  "toolButton_DIG1", "toolButton_DIG2", "toolButton_FX1",  "toolButton_FX2",  "toolButton_AUX1",
    "toolButton_AUX2", "toolButton_AUX3", "toolButton_AUX4", "toolButton_AUX5", "toolButton_AUX6", "toolButton_MAIN",
};

// Byte offset of a member flag in the DCA table.
int memberByte(int group, int number)
{
    // The flags start two bytes into a record, and the mute test relies on mute being byte 0.
    // Member 9 of group 1 is therefore at sizeof(DcaData) + 11. A change to the order of fields in
    // DcaData must be matched here.
    return group * static_cast<int>(sizeof(DcaData)) + 2 + number;
}

QToolButton *memberButton(QWidget *strip, int number)
{
    return child<QToolButton>(strip, QLatin1String(kButtons[number]));
}

// A member toggle names the member channel as its destination.
void checkMemberMessage(const MessageCtl &msg, int group, int number)
{
    // The sender is built from the group passed in, not from kStrip, because a linked click also
    // sends messages in the name of groups other than the strip's own.
    const StripId dca = {kStrip.type, group, kStrip.volumeEdit};
    checkOwnMessage(msg, dca, 49, -1, kChannelAddress[number].type, kChannelAddress[number].index);
}
} // namespace

// Qt Test finds the tests through the private slots. A slot with a matching _data slot runs once
// for each row, and init runs before every one of those runs.
class TestDcaItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void memberButtons_data();
    void memberButtons();
    void linkPartner_data();
    void linkPartner();
    void linkedPairTwice();
    void copyMemberToLinkPartner_data();
    void copyMemberToLinkPartner();
    void memberButtonStyles_data();
    void memberButtonStyles();
    void deleteClearsMembersUpToAux6();
    void mute_data();
    void mute();
    void faderReportsEveryChange();
    void loadSendsNothing_data();
    void loadSendsNothing();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditPressAndFocusOut_data();
    void volumeEditPressAndFocusOut();
    void handledOps_data();
    void handledOps();
    void titles_data();
    void titles();
    void nothingActsBeforeLoad();
    void sliderStops_data();
    void sliderStops();
    void volumeScale();
};

void TestDcaItem::initTestCase()
{
    // A queued connection or a signal spy can carry a custom type only once it is registered, so
    // this comes before the first strip is built.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

// The reset has to come first, since it would otherwise wipe the levels. With the level at 50 the
// fader already stands where load wants it, so a test that sets no level starts without a fader
// move.
void TestDcaItem::init()
{
    resetTables();
    for (DcaData &group : AllData::AllDcaData)
        group.level = 50; // where the form leaves the fader
}

void TestDcaItem::memberButtons_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    const char *texts[18] = {"CH3", "CH4", "CH5", "CH6", "CH7", "CH8", "ST1", "DIG1", "DIG2",
                             "FX1", "FX2", "A1",  "A2",  "A3",  "A4",  "A5",  "A6",   "M"};
    for (int n = 0; n < 18; ++n)
        QTest::newRow(kButtons[n]) << n << QString::fromLatin1(texts[n]) << 0 << 127;
    // Any flag other than zero counts as membership: 5 lights the button, and the click takes it
    // to 0, not to 127.
    QTest::newRow("toolButton_FX1 from 5") << 9 << "FX1" << 5 << 0;
}

void TestDcaItem::memberButtons()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(int, after);

    // The flag must be in place before load, which is when the button takes its look from the
    // table.
    AllData::AllDcaData[kStrip.index].member[number] = static_cast<quint8>(before);
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip);
    QToolButton *button = memberButton(&loop.strip, number);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->property("look").toString(), before ? RouteOn : RouteOff);
    // The snapshot is taken after load and changed in one byte, so the comparison covers the click
    // alone and demands that every other byte stays as it was.
    QByteArray expected = dcaTable();
    expected[memberByte(kStrip.index, number)] = static_cast<char>(after);

    button->click();

    QCOMPARE(dcaTable(), expected);
    QCOMPARE(loop.messages.size(), 1);
    checkMemberMessage(loop.messages.first(), kStrip.index, number);
    QCOMPARE(button->property("look").toString(), after ? RouteOn : RouteOff);
    QVERIFY(otherRowsZero(-1));
}

void TestDcaItem::linkPartner_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("entry");    // LinkPartner[clicked]
    QTest::addColumn<int>("back");     // LinkPartner[entry] where entry is an input, or -1
    QTest::addColumn<int>("mirrored"); // the partner that follows, or -1

    // The partner follows only when both entries name each other and both are inputs. In the first
    // row entry 0 holds 1 and entry 1 holds 0, so clicking number 0 also moves number 1. The fifth
    // row breaks this: entry 1 holds 2, so number 1 stays put.
    QTest::newRow("CH3 linked with CH4, DCA1") << 0 << 0 << 1 << 0 << 1;
    QTest::newRow("CH8 linked with CH7, DCA4") << 3 << 5 << 4 << 5 << 4;
    QTest::newRow("CH4 linked with CH3, DCA2") << 1 << 1 << 0 << 1 << 0;
    QTest::newRow("CH3's entry only") << 0 << 0 << 1 << 200 << -1;
    QTest::newRow("CH4 names CH5") << 0 << 0 << 1 << 2 << -1;
    QTest::newRow("not linked") << 0 << 0 << 200 << -1 << -1;
    QTest::newRow("linked with itself") << 0 << 2 << 2 << -1 << -1;
    QTest::newRow("partner ST1 (not an input)") << 1 << 0 << 6 << -1 << -1;
    QTest::newRow("partner M (not an input)") << 1 << 3 << 17 << -1 << -1;
    QTest::newRow("partner 51 (last flag of the record)") << 1 << 3 << 51 << -1 << -1;
    // These entries are no usable channel number. The click must still work for the clicked
    // channel alone, without using the entry as an index into the flags.
    QTest::newRow("partner 52 (beyond the record)") << 1 << 3 << 52 << -1 << -1;
    QTest::newRow("partner 255") << 2 << 4 << 255 << -1 << -1;
    QTest::newRow("partner -1") << 2 << 4 << -1 << -1 << -1;
    QTest::newRow("partner 100000") << 2 << 4 << 100000 << -1 << -1;
    // Here the clicked channel itself is no input. Its entry is filled in, yet it must be ignored
    // and only one message sent.
    QTest::newRow("ST1 with an entry set") << 0 << 6 << 7 << -1 << -1;
    QTest::newRow("A1 with an entry set") << 0 << 11 << 1 << -1 << -1;
}

void TestDcaItem::linkPartner()
{
    QFETCH(int, group);
    QFETCH(int, clicked);
    QFETCH(int, entry);
    QFETCH(int, back);
    QFETCH(int, mirrored);

    AllData::LinkPartner[clicked] = entry;
    // The entry can be -1 or 100000 in some rows, so it serves as an index only when the row gives
    // a value to write back.
    if (back >= 0)
        AllData::LinkPartner[entry] = back;
    // Every other group holds every channel but the clicked one.
    for (int h = 0; h < AllData::DcaGroups; ++h) {
        // The clicked channel is left out because a channel held by another group has a disabled
        // button, and the click would do nothing. The partner is held by all the other groups, so
        // its removal from each of them can be seen.
        for (int n = 0; n < 18; ++n) {
            if (h != group && n != clicked)
                AllData::AllDcaData[h].member[n] = 127;
        }
    }
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip.type, group);
    QByteArray expected = dcaTable();
    expected[memberByte(group, clicked)] = '\x7F';
    // The partner ends up in exactly one group. For clicked 0 and partner 1 in group 0, byte
    // memberByte(0, 1) becomes 127 and the same flag in the other groups becomes 0.
    if (mirrored >= 0) {
        for (int h = 0; h < AllData::DcaGroups; ++h)
            expected[memberByte(h, mirrored)] = h == group ? '\x7F' : '\0';
    }
    // A click reads the links but must not alter them, so the first 16 entries are kept for
    // comparison.
    int links[16];
    std::memcpy(links, AllData::LinkPartner, sizeof links);

    memberButton(&loop.strip, clicked)->click();

    QCOMPARE(dcaTable(), expected);
    QVERIFY(std::memcmp(links, AllData::LinkPartner, sizeof links) == 0);
    if (mirrored >= 0) {
        // The partner leaves each other group, each told, in group order;
        // then it joins this group, then the clicked channel does.
        QCOMPARE(loop.messages.size(), AllData::DcaGroups + 1);
        int at = 0;
        for (int h = 0; h < AllData::DcaGroups; ++h) {
            if (h != group)
                checkMemberMessage(loop.messages.at(at++), h, mirrored);
        }
        checkMemberMessage(loop.messages.at(at++), group, mirrored);
        checkMemberMessage(loop.messages.at(at), group, clicked);
    } else {
        QCOMPARE(loop.messages.size(), 1);
        checkMemberMessage(loop.messages.at(0), group, clicked);
    }
}

void TestDcaItem::linkedPairTwice()
{
    AllData::LinkPartner[0] = 1;
    AllData::LinkPartner[1] = 0;
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip.type, 0);
    // No other group holds the partner here, so no leaving messages are sent. Each click yields
    // two messages, partner first and clicked channel second, which makes four in all, with the
    // second click's at positions 2 and 3.
    memberButton(&loop.strip, 0)->click();
    QCOMPARE(int(AllData::AllDcaData[0].member[0]), 127);
    QCOMPARE(int(AllData::AllDcaData[0].member[1]), 127);
    memberButton(&loop.strip, 0)->click();
    QCOMPARE(dcaTable().mid(memberByte(0, 0), 18), QByteArray(18, '\0'));
    QCOMPARE(loop.messages.size(), 4);
    checkMemberMessage(loop.messages.at(2), 0, 1);
    checkMemberMessage(loop.messages.at(3), 0, 0);
}

void TestDcaItem::copyMemberToLinkPartner_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("entry"); // LinkPartner[channel], where channel is an entry
    QTest::addColumn<int>("flag");  // this group's flag of the channel
    QTest::addColumn<int>("mirrored");

    // In the first two rows entries 2 and 3 name each other, so the partner takes over the flag
    // whether it is 127 or 0. In the other rows nothing in the table may change.
    QTest::newRow("CH5 in, partner CH6") << 2 << 3 << 127 << 3;
    QTest::newRow("CH5 out, partner CH6") << 2 << 3 << 0 << 3;
    QTest::newRow("CH5 in, CH6's entry not set") << 2 << 3 << 127 << -1;
    QTest::newRow("CH5 not linked") << 2 << 200 << 127 << -1;
    QTest::newRow("CH5 linked with itself") << 2 << 2 << 127 << -1;
    QTest::newRow("CH5, partner 9") << 2 << 9 << 127 << -1;
    QTest::newRow("channel 6") << 6 << 2 << 127 << -1;
    QTest::newRow("channel 15") << 15 << 2 << 127 << -1;
    QTest::newRow("channel 16") << 16 << 0 << 127 << -1;
    QTest::newRow("channel -1") << -1 << 0 << 0 << -1;
    QTest::newRow("channel 4000") << 4000 << 0 << 0 << -1;
}

void TestDcaItem::copyMemberToLinkPartner()
{
    QFETCH(int, channel);
    QFETCH(int, entry);
    QFETCH(int, flag);
    QFETCH(int, mirrored);

    // The ranges differ on purpose: the link entries used here are 0 to 15, the flags 0 to 17.
    // Channel 16 therefore gets a flag but no entry, while -1 and 4000 get neither and test the
    // bounds check in the strip.
    if (channel >= 0 && channel < 16)
        AllData::LinkPartner[channel] = entry;
    // A mirrored pair names each other.
    if (mirrored >= 0)
        AllData::LinkPartner[entry] = channel;
    if (channel >= 0 && channel < 18)
        AllData::AllDcaData[kStrip.index].member[channel] = static_cast<quint8>(flag);
    // All other groups hold everything, so a copy has to clear the partner in each of them even
    // when the flag being copied is 0.
    for (int h = 0; h < AllData::DcaGroups; ++h) {
        if (h != kStrip.index)
            std::memset(AllData::AllDcaData[h].member, 127, 18);
    }
    // The partner starts with the opposite value, 0 for a flag of 127 and 127 for a flag of 0. The
    // copy must then change the byte, and a call that does nothing cannot pass the mirrored rows.
    AllData::AllDcaData[kStrip.index].member[3] = static_cast<quint8>(127 - flag);
    DcaItem strip;
    QSignalSpy changes(&strip, &DcaItem::sigDataChange);
    load(strip, kStrip);
    // Signals raised while loading are dropped, so the count below belongs to the copy alone.
    changes.clear();
    QByteArray expected = dcaTable();
    if (mirrored >= 0) {
        for (int h = 0; h < AllData::DcaGroups; ++h)
            expected[memberByte(h, mirrored)] = h == kStrip.index ? static_cast<char>(flag) : '\0';
    }

    // The copy writes to the table without a signal, unlike a click on a linked member, which
    // reports each group it changes. A caller that needs the others to know has to tell them
    // itself.
    strip.copyMemberToLinkPartner(channel);

    QCOMPARE(dcaTable(), expected);
    QCOMPARE(changes.count(), 0);
}

void TestDcaItem::memberButtonStyles_data()
{
    QTest::addColumn<int>("group");          // the strip's group
    QTest::addColumn<QList<int>>("holders"); // groups that flag channel 4
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("enabled");

    // Another group's hold outweighs the strip's own. With holders 1 and 3 the button is off and
    // disabled even when seen from group 1, which has the flag itself. Only a channel held by no
    // other group can be clicked.
    QTest::newRow("in no group") << 1 << QList<int>{} << RouteOff << true;
    QTest::newRow("in this group") << 2 << QList<int>{2} << RouteOn << true;
    QTest::newRow("in DCA3, seen from DCA1") << 0 << QList<int>{2} << Off << false;
    QTest::newRow("in DCA3, seen from DCA4") << 3 << QList<int>{2} << Off << false;
    QTest::newRow("in two groups, seen from one") << 1 << QList<int>{1, 3} << Off << false;
    QTest::newRow("in two groups, seen from the other") << 3 << QList<int>{1, 3} << Off << false;
    QTest::newRow("in two groups, seen from neither") << 0 << QList<int>{1, 3} << Off << false;
}

void TestDcaItem::memberButtonStyles()
{
    QFETCH(int, group);
    QFETCH(QList<int>, holders);
    QFETCH(QString, style);
    QFETCH(bool, enabled);

    for (int h : holders)
        AllData::AllDcaData[h].member[4] = 127;
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip.type, group);
    QToolButton *button = memberButton(&loop.strip, 4);
    QCOMPARE(button->property("look").toString(), style);
    QCOMPARE(button->isEnabled(), enabled);
    // The neighbours are in no group.
    QCOMPARE(memberButton(&loop.strip, 3)->property("look").toString(), RouteOff);
    QVERIFY(memberButton(&loop.strip, 5)->isEnabled());

    // A disabled button cannot be clicked.
    button->click();
    // The count of messages shows whether the click got through: an enabled button sends
    // something, a disabled one nothing.
    QCOMPARE(loop.messages.isEmpty(), !enabled);

    // Leaving the other groups frees the channel once the buttons are updated.
    for (int h = 0; h < AllData::DcaGroups; ++h) {
        if (h != group)
            AllData::AllDcaData[h].member[4] = 0;
    }
    // Writing to the table does not repaint anything. The buttons keep their old state until this
    // call reads the flags of all groups again.
    loop.strip.updateMemberButtons();
    QVERIFY(button->isEnabled());
}

void TestDcaItem::deleteClearsMembersUpToAux6()
{
    // Everything in the record gets a value other than its cleared one, so the comparison shows
    // that mute, level, MAIN at 17 and the flag at 18 survive the delete.
    std::memset(AllData::AllDcaData[kStrip.index].member, 127, 18);
    AllData::AllDcaData[kStrip.index].member[18] = 9;
    AllData::AllDcaData[kStrip.index].mute = 127;
    AllData::AllDcaData[kStrip.index].level = 77;
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip);
    loop.messages.clear();
    QByteArray expected = dcaTable();
    // The delete stops at 16, the last AUX. MAIN is number 17 and stays a member.
    for (int n = 0; n <= 16; ++n)
        expected[memberByte(kStrip.index, n)] = '\0';

    child<QToolButton>(&loop.strip, "toolButton_delete")->click();

    QCOMPARE(dcaTable(), expected);
    QCOMPARE(int(AllData::AllDcaData[kStrip.index].member[17]), 127);
    QCOMPARE(loop.messages.size(), 1);
    checkOwnMessage(loop.messages.first(), kStrip, 50, -1);
    // The strip does not follow op 50 itself; the console page updates the
    // member buttons of every group after it.
    QCOMPARE(memberButton(&loop.strip, 0)->property("look").toString(), RouteOn);
    loop.strip.updateMemberButtons();
    for (int n = 0; n <= 16; ++n)
        QCOMPARE(memberButton(&loop.strip, n)->property("look").toString(), RouteOff);
    QCOMPARE(memberButton(&loop.strip, 17)->property("look").toString(), RouteOn);
}

void TestDcaItem::mute_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("style");
    // Mute differs from the member flags in its look: a stored 1 is shown as off, though the click
    // still treats it as set and takes it to 0. Only 0 goes to 127.
    QTest::newRow("on") << 0 << 127 << Off << RedOn;
    QTest::newRow("off") << 127 << 0 << RedOn << Off;
    QTest::newRow("from 1") << 1 << 0 << Off << Off;
}

void TestDcaItem::mute()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, loaded);
    QFETCH(QString, style);

    AllData::AllDcaData[kStrip.index].mute = static_cast<quint8>(before);
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip);
    auto *button = child<QToolButton>(&loop.strip, "toolButton_mute");
    QCOMPARE(button->property("look").toString(), loaded);
    QByteArray expected = dcaTable();
    // Mute is the first byte of the record, so the offset is just the group times the record size.
    expected[kStrip.index * static_cast<int>(sizeof(DcaData))] = static_cast<char>(after);
    button->click();
    QCOMPARE(dcaTable(), expected);
    QCOMPARE(loop.messages.size(), 1);
    checkOwnMessage(loop.messages.first(), kStrip, 10, -1);
    QCOMPARE(button->property("look").toString(), style);
}

void TestDcaItem::faderReportsEveryChange()
{
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip);
    QVERIFY(loop.messages.isEmpty());
    auto *fader = child<CS_Slider>(&loop.strip, "horizontalSlider_Vol");

    // Any change of the fader's value reports, whatever moved it.
    fader->setValue(200);
    QCOMPARE(int(AllData::AllDcaData[kStrip.index].level), 200);
    QCOMPARE(loop.messages.size(), 1);
    checkOwnMessage(loop.messages.first(), kStrip, 41, -1);
    QCOMPARE(shown(&loop.strip, "lineEdit_Vol", "text").toString(), QStringLiteral("+2.0dB"));

    fader->setFocus();
    QTest::keyClick(fader, Qt::Key_Down);
    QCOMPARE(int(AllData::AllDcaData[kStrip.index].level), 199);
    QCOMPARE(loop.messages.size(), 2);

    // So does a value set by a message from elsewhere.
    AllData::AllDcaData[kStrip.index].level = 135;
    loop.strip.handleMessage(message(kStrip, 41));
    QCOMPARE(loop.messages.size(), 3);
    QCOMPARE(fader->value(), 135);
}

// The fader follows the loaded level; that is no change: nothing is sent,
// and a level above the fader's top stays stored as it is.
void TestDcaItem::loadSendsNothing_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("fader");
    // At 50 the fader does not move at all, while at 135 it does and must still stay silent. At
    // 255 it stops at 250, and a report of that move would overwrite the stored 255 with 250.
    QTest::newRow("level where the fader stands") << 50 << 50;
    QTest::newRow("level elsewhere") << 135 << 135;
    QTest::newRow("level above the fader's top") << 255 << 250;
}

void TestDcaItem::loadSendsNothing()
{
    QFETCH(int, level);
    QFETCH(int, fader);
    AllData::AllDcaData[kStrip.index].level = static_cast<quint8>(level);
    StripLoop<DcaItem> loop;
    load(loop.strip, kStrip);
    QCOMPARE(loop.messages.size(), 0);
    QCOMPARE(int(AllData::AllDcaData[kStrip.index].level), level);
    QCOMPARE(child<CS_Slider>(&loop.strip, "horizontalSlider_Vol")->value(), fader);

    // Moving it afterwards is a change again.
    child<CS_Slider>(&loop.strip, "horizontalSlider_Vol")->setValue(200);
    QCOMPARE(loop.messages.size(), 1);
    QCOMPARE(int(AllData::AllDcaData[kStrip.index].level), 200);
}

void TestDcaItem::volumeEditReturn_data()
{
    volumeReturnColumns();
    // The focus is cleared before sending: the loop-back has the last word;
    // the fader reports its own move.
    QTest::newRow("-10 from 190") << 190 << "-10" << 135 << 2 << "-10.0dB";
    QTest::newRow("-10 where the fader stands") << 135 << "-10dB" << 135 << 1 << "-10.0dB";
    QTest::newRow("-∞ from 190") << 190 << "-∞" << 0 << 2 << "-120.0dB";
    QTest::newRow("- ∞ from 190") << 190 << "- ∞" << 0 << 2 << "-120.0dB";
    QTest::newRow("-120 at 0") << 0 << "-120" << 0 << 1 << "-120.0dB";
    // Text without a number sends nothing, so no loop-back rewrites the field. That is why level 0
    // ends as -∞ here but as -120.0dB in the rows that do send.
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << 0 << "-10.0dB";
    QTest::newRow("no number at 0") << 0 << "dB" << 0 << 0 << "-∞";
}

void TestDcaItem::volumeEditReturn()
{
    checkVolumeReturn<DcaItem>(kStrip);
}

void TestDcaItem::volumeEditPressAndFocusOut_data()
{
    volumePressColumns();
    // Level 0 has a text of its own, -∞, besides the numeric -120.0 with and without the unit.
    // Level 135 has only the number, with and without dB.
    QTest::newRow("0, then 135") << 0 << "-120.0dB"
                                 << "-120.0"
                                 << "-∞" << 135 << "-10.0"
                                 << "-10.0dB";
}

void TestDcaItem::volumeEditPressAndFocusOut()
{
    checkVolumePressAndFocusOut<DcaItem>(kStrip);
}

void TestDcaItem::handledOps_data()
{
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray look("look");
    // These rows show values that were written after load, so each passes only if the op makes the
    // strip read the table again. Op 49 also has to take in the other groups, as DIG1 is held by
    // group 0 and must turn off here.
    QTest::newRow("10 mute") << message(kStrip, 10) << "toolButton_mute" << look << QVariant(RedOn);
    QTest::newRow("41 volume") << message(kStrip, 41) << "lineEdit_Vol" << QByteArray("text") << QVariant("-10.0dB");
    QTest::newRow("41 fader") << message(kStrip, 41) << "horizontalSlider_Vol" << QByteArray("value") << QVariant(135);
    QTest::newRow("49 members") << message(kStrip, 49, -1, 1, 0) << "toolButton_CH1" << look << QVariant(RouteOn);
    QTest::newRow("49 other groups' members")
        << message(kStrip, 49, -1, 2, 0) << "toolButton_DIG1" << look << QVariant(Off);

    // Ignored: the strip keeps what it showed after loading.
    QTest::newRow("50 delete") << message(kStrip, 50) << "toolButton_CH1" << look << QVariant(RouteOff);
    QTest::newRow("52 copy done") << message(kStrip, 52) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("51 link copy") << message(kStrip, 51) << "toolButton_CH1" << look << QVariant(RouteOff);
    QTest::newRow("32 phase") << message(kStrip, 32) << "lineEdit_Vol" << QByteArray("text") << QVariant("-24.0dB");
    // Both records are muted by the time the message arrives, so a strip that failed to compare
    // type and index would turn red.
    QTest::newRow("DCA3 arriving at DCA2") << message(10, 11, 2) << "toolButton_mute" << look << QVariant(Off);
    QTest::newRow("CH4 arriving at DCA2") << message(10, 1, 1) << "toolButton_mute" << look << QVariant(Off);
}

void TestDcaItem::handledOps()
{
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    // Loading at 100 gives -24.0dB, which the ignored ops must leave on show. The table is changed
    // only after load, behind the strip's back, so old and new state can be told apart.
    AllData::AllDcaData[kStrip.index].level = 100;
    DcaItem strip;
    load(strip, kStrip);
    for (int h : {kStrip.index, 2}) {
        AllData::AllDcaData[h].mute = 127;
        AllData::AllDcaData[h].level = 135;
    }
    AllData::AllDcaData[kStrip.index].member[0] = 127;
    // Number 7 is DIG1, flagged by another group only, while number 0 above is flagged by this
    // one. The two op 49 rows look at one of them each.
    AllData::AllDcaData[0].member[7] = 127;
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property), expected);
}

void TestDcaItem::titles_data()
{
    titleColumns();
    QTest::newRow("DCA1") << 11 << 0 << "DCA1";
    QTest::newRow("DCA4") << 11 << 3 << "DCA4";
}

void TestDcaItem::titles()
{
    checkTitle<DcaItem>();
}

void TestDcaItem::nothingActsBeforeLoad()
{
    // A set flag and a link entry give the strip something to act on, so an unchanged table means
    // more than it would with empty ones.
    AllData::AllDcaData[kStrip.index].member[2] = 127;
    AllData::LinkPartner[2] = 3;
    StripLoop<DcaItem> loop;
    QVERIFY(activate(&loop.strip));
    const QByteArray before = dcaTable();

    useEveryControl(&loop.strip, {{"lineEdit_Vol"},
                                  {"horizontalSlider_Vol"},
                                  {"toolButton_mute", "toolButton_delete", "toolButton_CH1", "toolButton_MAIN"},
                                  {},
                                  {}});
    // A failed check inside a helper returns from the helper only, so the test has to ask for the
    // result and stop by itself.
    if (QTest::currentTestFailed())
        return;
    // The public methods are called directly as well, since they can be reached without any
    // control and must also do nothing until load has given the strip its group.
    loop.strip.updateMemberButtons();
    loop.strip.copyMemberToLinkPartner(2);
    loop.strip.handleMessage(message(41, 0, 0));

    QVERIFY(loop.messages.isEmpty());
    QCOMPARE(dcaTable(), before);
}

void TestDcaItem::sliderStops_data()
{
    sliderStopColumns();
    // The stop lies at 190, the fader value for 0 dB. On the same scale 200 reads +2.0dB, 135
    // reads -10.0dB and 100 reads -24.0dB, so the steps are not equal in dB.
    QTest::newRow("fader at 0 dB") << "horizontalSlider_Vol" << 190;
}

void TestDcaItem::sliderStops()
{
    checkSliderStop<DcaItem>();
}

void TestDcaItem::volumeScale()
{
    checkVolumeScale<DcaItem>();
}

// The strips are widgets and need the application object that this macro creates. The moc include
// after it is required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestDcaItem)
#include "tst_dcaitem.moc"
