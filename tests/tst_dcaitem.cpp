#include "SHOW/strips/dcaitem.h"
#include "support/images.h"
#include "support/striploop.h"
#include "support/striptestkit.h"
#include "widgets/cs_slider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cstring>

using namespace StripTestKit;

// Most tests use DCA2: type 11, index 1.
namespace {
constexpr int kType = 11;
constexpr int kIndex = 1;

struct Address {
    int type;
    int index;
};

// The address of every ChannelNumber 0-17, as the mixer names it.
constexpr Address kAddress[18] = {
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {6, 0}, {2, 0}, {2, 1},
    {4, 0}, {4, 1}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {10, 0},
};

constexpr const char *kButtons[18] = {
    "toolButton_CH1",  "toolButton_CH2",  "toolButton_CH3",  "toolButton_CH4",  "toolButton_CH5",
    "toolButton_CH6",  "toolButton_ST1",  "toolButton_DIG1", "toolButton_DIG2", "toolButton_FX1",
    "toolButton_FX2",  "toolButton_AUX1", "toolButton_AUX2", "toolButton_AUX3", "toolButton_AUX4",
    "toolButton_AUX5", "toolButton_AUX6", "toolButton_MAIN",
};

QByteArray dcaTable()
{
    return QByteArray(reinterpret_cast<const char *>(AllData::AllDcaData), sizeof AllData::AllDcaData);
}

// Byte offset of a member flag in the DCA table.
int memberByte(int group, int number)
{
    return group * static_cast<int>(sizeof(DcaData)) + 2 + number;
}

void loadGroup(DcaItem &strip, int index = kIndex)
{
    strip.loadChannel(kType, static_cast<quint8>(index), AllData::AllDcaData[index]);
}

QToolButton *memberButton(QWidget *strip, int number)
{
    return child<QToolButton>(strip, QLatin1String(kButtons[number]));
}

void checkMemberMessage(const MessageCtl &msg, int group, int number)
{
    QCOMPARE(int(msg.op), 49);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), group);
    QCOMPARE(int(msg.dstType), kAddress[number].type);
    QCOMPARE(int(msg.dstIndex), kAddress[number].index);
    QCOMPARE(int(msg.value), -1);
    QVERIFY(msg.list.isEmpty());
}
}

class TestDcaItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void memberButtons_data();
    void memberButtons();
    void memberToggleOff();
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
    void loadSendsOnlyWhenTheFaderMoves_data();
    void loadSendsOnlyWhenTheFaderMoves();
    void volumeEditReturn_data();
    void volumeEditReturn();
    void volumeEditPressAndFocusOut();
    void handledOps_data();
    void handledOps();
    void titles_data();
    void titles();
    void nothingActsBeforeLoad();
};

void TestDcaItem::initTestCase()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    initImages();
}

void TestDcaItem::init()
{
    resetTables();
    for (DcaData &group : AllData::AllDcaData)
        group.level = 50;   // where the form leaves the fader
}

void TestDcaItem::memberButtons_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    const char *texts[18] = {"CH3", "CH4", "CH5", "CH6", "CH7", "CH8", "ST1", "DIG1", "DIG2",
                             "FX1", "FX2", "A1",  "A2",  "A3",  "A4",  "A5",  "A6",   "M"};
    for (int n = 0; n < 18; ++n)
        QTest::newRow(kButtons[n]) << n << QString::fromLatin1(texts[n]);
}

void TestDcaItem::memberButtons()
{
    QFETCH(int, number);
    QFETCH(QString, text);

    StripLoop<DcaItem> loop;
    loadGroup(loop.strip);
    QToolButton *button = memberButton(&loop.strip, number);
    QCOMPARE(button->text(), text);
    QByteArray expected = dcaTable();
    expected[memberByte(kIndex, number)] = '\x7F';

    button->click();

    QCOMPARE(dcaTable(), expected);
    QCOMPARE(loop.messages.size(), 1);
    checkMemberMessage(loop.messages.first(), kIndex, number);
    QCOMPARE(button->styleSheet(), RouteOn);
    for (int row = 0; row < AllData::TableRows; ++row)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(row)), sizeof(ChannelData)),
                 QByteArray(sizeof(ChannelData), '\0'));
}

void TestDcaItem::memberToggleOff()
{
    AllData::AllDcaData[kIndex].member[9] = 5;
    StripLoop<DcaItem> loop;
    loadGroup(loop.strip);
    QCOMPARE(memberButton(&loop.strip, 9)->styleSheet(), RouteOn);
    memberButton(&loop.strip, 9)->click();
    QCOMPARE(int(dcaBytes(kIndex)[2 + 9]), 0);
    QCOMPARE(memberButton(&loop.strip, 9)->styleSheet(), RouteOff);
    memberButton(&loop.strip, 9)->click();
    QCOMPARE(int(dcaBytes(kIndex)[2 + 9]), 127);
    QCOMPARE(loop.messages.size(), 2);
}

void TestDcaItem::linkPartner_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("entry");       // LinkPartner[clicked]
    QTest::addColumn<int>("mirrored");    // the partner that follows, or -1

    QTest::newRow("CH3 linked with CH4, DCA1") << 0 << 0 << 1 << 1;
    QTest::newRow("CH8 linked with CH7, DCA4") << 3 << 5 << 4 << 4;
    QTest::newRow("CH4 linked with CH3, DCA2") << 1 << 1 << 0 << 0;
    QTest::newRow("not linked") << 0 << 0 << 200 << -1;
    QTest::newRow("linked with itself") << 0 << 2 << 2 << -1;
    QTest::newRow("partner ST1 (not an input)") << 1 << 0 << 6 << -1;
    QTest::newRow("partner M (not an input)") << 1 << 3 << 17 << -1;
    QTest::newRow("partner 51 (last flag of the record)") << 1 << 3 << 51 << -1;
    QTest::newRow("partner 52 (beyond the record)") << 1 << 3 << 52 << -1;
    QTest::newRow("partner 255") << 2 << 4 << 255 << -1;
    QTest::newRow("partner -1") << 2 << 4 << -1 << -1;
    QTest::newRow("partner 100000") << 2 << 4 << 100000 << -1;
    QTest::newRow("ST1 with an entry set") << 0 << 6 << 7 << -1;
    QTest::newRow("A1 with an entry set") << 0 << 11 << 1 << -1;
}

void TestDcaItem::linkPartner()
{
    QFETCH(int, group);
    QFETCH(int, clicked);
    QFETCH(int, entry);
    QFETCH(int, mirrored);

    AllData::LinkPartner[clicked] = entry;
    // Every other group holds every channel but the clicked one.
    for (int h = 0; h < AllData::DcaGroups; ++h) {
        for (int n = 0; n < 18; ++n) {
            if (h != group && n != clicked)
                AllData::AllDcaData[h].member[n] = 127;
        }
    }
    StripLoop<DcaItem> loop;
    loadGroup(loop.strip, group);
    QByteArray expected = dcaTable();
    expected[memberByte(group, clicked)] = '\x7F';
    if (mirrored >= 0) {
        for (int h = 0; h < AllData::DcaGroups; ++h)
            expected[memberByte(h, mirrored)] = h == group ? '\x7F' : '\0';
    }
    int links[16];
    std::memcpy(links, AllData::LinkPartner, sizeof links);

    memberButton(&loop.strip, clicked)->click();

    QCOMPARE(dcaTable(), expected);
    QVERIFY(std::memcmp(links, AllData::LinkPartner, sizeof links) == 0);
    if (mirrored >= 0) {
        QCOMPARE(loop.messages.size(), 2);
        checkMemberMessage(loop.messages.at(0), group, mirrored);
        checkMemberMessage(loop.messages.at(1), group, clicked);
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
    loadGroup(loop.strip, 0);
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
    QTest::addColumn<int>("entry");       // LinkPartner[channel], where channel is an entry
    QTest::addColumn<int>("flag");        // this group's flag of the channel
    QTest::addColumn<int>("mirrored");

    QTest::newRow("CH5 in, partner CH6") << 2 << 3 << 127 << 3;
    QTest::newRow("CH5 out, partner CH6") << 2 << 3 << 0 << 3;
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

    if (channel >= 0 && channel < 16)
        AllData::LinkPartner[channel] = entry;
    if (channel >= 0 && channel < 18)
        AllData::AllDcaData[kIndex].member[channel] = static_cast<quint8>(flag);
    for (int h = 0; h < AllData::DcaGroups; ++h) {
        if (h != kIndex)
            std::memset(AllData::AllDcaData[h].member, 127, 18);
    }
    AllData::AllDcaData[kIndex].member[3] = static_cast<quint8>(127 - flag);
    DcaItem strip;
    QSignalSpy changes(&strip, &DcaItem::sigDataChange);
    loadGroup(strip);
    changes.clear();
    QByteArray expected = dcaTable();
    if (mirrored >= 0) {
        for (int h = 0; h < AllData::DcaGroups; ++h)
            expected[memberByte(h, mirrored)] = h == kIndex ? static_cast<char>(flag) : '\0';
    }

    strip.copyMemberToLinkPartner(channel);

    QCOMPARE(dcaTable(), expected);
    QCOMPARE(changes.count(), 0);
}

void TestDcaItem::memberButtonStyles_data()
{
    QTest::addColumn<int>("group");       // the strip's group
    QTest::addColumn<QList<int>>("holders");    // groups that flag channel 4
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("enabled");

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
    loadGroup(loop.strip, group);
    QToolButton *button = memberButton(&loop.strip, 4);
    QCOMPARE(button->styleSheet(), style);
    QCOMPARE(button->isEnabled(), enabled);
    // The neighbours are in no group.
    QCOMPARE(memberButton(&loop.strip, 3)->styleSheet(), RouteOff);
    QVERIFY(memberButton(&loop.strip, 5)->isEnabled());

    // A disabled button cannot be clicked.
    button->click();
    QCOMPARE(loop.messages.isEmpty(), !enabled);

    // Leaving the other groups frees the channel once the buttons are updated.
    for (int h = 0; h < AllData::DcaGroups; ++h) {
        if (h != group)
            AllData::AllDcaData[h].member[4] = 0;
    }
    loop.strip.updateMemberButtons();
    QVERIFY(button->isEnabled());
}

void TestDcaItem::deleteClearsMembersUpToAux6()
{
    std::memset(AllData::AllDcaData[kIndex].member, 127, 18);
    AllData::AllDcaData[kIndex].member[18] = 9;
    AllData::AllDcaData[kIndex].mute = 127;
    AllData::AllDcaData[kIndex].level = 77;
    StripLoop<DcaItem> loop;
    loadGroup(loop.strip);
    loop.messages.clear();
    QByteArray expected = dcaTable();
    for (int n = 0; n <= 16; ++n)
        expected[memberByte(kIndex, n)] = '\0';

    child<QToolButton>(&loop.strip, "toolButton_delete")->click();

    QCOMPARE(dcaTable(), expected);
    QCOMPARE(int(AllData::AllDcaData[kIndex].member[17]), 127);
    QCOMPARE(loop.messages.size(), 1);
    const MessageCtl &msg = loop.messages.first();
    QCOMPARE(int(msg.op), 50);
    QCOMPARE(int(msg.type), kType);
    QCOMPARE(int(msg.index), kIndex);
    QCOMPARE(int(msg.value), -1);
    // The strip does not follow op 50 itself; the console page updates the
    // member buttons of every group after it.
    QCOMPARE(memberButton(&loop.strip, 0)->styleSheet(), RouteOn);
    loop.strip.updateMemberButtons();
    for (int n = 0; n <= 16; ++n)
        QCOMPARE(memberButton(&loop.strip, n)->styleSheet(), RouteOff);
    QCOMPARE(memberButton(&loop.strip, 17)->styleSheet(), RouteOn);
}

void TestDcaItem::mute_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("style");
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

    AllData::AllDcaData[kIndex].mute = static_cast<quint8>(before);
    StripLoop<DcaItem> loop;
    loadGroup(loop.strip);
    auto *button = child<QToolButton>(&loop.strip, "toolButton_mute");
    QCOMPARE(button->styleSheet(), loaded);
    QByteArray expected = dcaTable();
    expected[kIndex * static_cast<int>(sizeof(DcaData))] = static_cast<char>(after);
    button->click();
    QCOMPARE(dcaTable(), expected);
    QCOMPARE(loop.messages.size(), 1);
    QCOMPARE(int(loop.messages.first().op), 10);
    QCOMPARE(int(loop.messages.first().type), kType);
    QCOMPARE(int(loop.messages.first().index), kIndex);
    QCOMPARE(int(loop.messages.first().value), -1);
    QCOMPARE(button->styleSheet(), style);
}

void TestDcaItem::faderReportsEveryChange()
{
    StripLoop<DcaItem> loop;
    loadGroup(loop.strip);
    QVERIFY(loop.messages.isEmpty());
    auto *fader = child<CS_Slider>(&loop.strip, "horizontalSlider_Vol");
    QCOMPARE(fader->scalePositions, (QList<int>{160, 135, 110, 85, 60, 35, 0, 190, 215, 250}));

    // Any change of the fader's value reports, whatever moved it.
    fader->setValue(200);
    QCOMPARE(int(AllData::AllDcaData[kIndex].level), 200);
    QCOMPARE(loop.messages.size(), 1);
    QCOMPARE(int(loop.messages.first().op), 41);
    QCOMPARE(int(loop.messages.first().type), kType);
    QCOMPARE(int(loop.messages.first().index), kIndex);
    QCOMPARE(int(loop.messages.first().value), -1);
    QCOMPARE(shown(&loop.strip, "lineEdit_Vol", "text").toString(), QStringLiteral("+2.0dB"));

    fader->setFocus();
    QTest::keyClick(fader, Qt::Key_Down);
    QCOMPARE(int(AllData::AllDcaData[kIndex].level), 199);
    QCOMPARE(loop.messages.size(), 2);

    // So does a value set by a message from elsewhere.
    AllData::AllDcaData[kIndex].level = 135;
    loop.strip.handleMessage(message(41, kType, kIndex));
    QCOMPARE(loop.messages.size(), 3);
    QCOMPARE(fader->value(), 135);
}

void TestDcaItem::loadSendsOnlyWhenTheFaderMoves_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("messages");
    QTest::newRow("level where the fader stands") << 50 << 0;
    QTest::newRow("level elsewhere") << 135 << 1;
}

void TestDcaItem::loadSendsOnlyWhenTheFaderMoves()
{
    QFETCH(int, level);
    QFETCH(int, messages);
    AllData::AllDcaData[kIndex].level = static_cast<quint8>(level);
    StripLoop<DcaItem> loop;
    loadGroup(loop.strip);
    QCOMPARE(loop.messages.size(), messages);
    for (const MessageCtl &msg : loop.messages) {
        QCOMPARE(int(msg.op), 41);
        QCOMPARE(int(msg.index), kIndex);
    }
    QCOMPARE(int(AllData::AllDcaData[kIndex].level), level);
}

void TestDcaItem::volumeEditReturn_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("shown");

    // The focus is cleared before sending: the loop-back has the last word.
    QTest::newRow("-10 from 190") << 190 << "-10" << 135 << 2 << "-10.0dB";
    QTest::newRow("-10 where the fader stands") << 135 << "-10dB" << 135 << 1 << "-10.0dB";
    QTest::newRow("-∞ from 190") << 190 << "-∞" << 0 << 2 << "-120.0dB";
    QTest::newRow("- ∞ from 190") << 190 << "- ∞" << 0 << 2 << "-120.0dB";
    QTest::newRow("-120 at 0") << 0 << "-120" << 0 << 1 << "-120.0dB";
    QTest::newRow("no number keeps the level") << 135 << "abc" << 135 << 0 << "-10.0dB";
    QTest::newRow("no number at 0") << 0 << "dB" << 0 << 0 << "-∞";
}

void TestDcaItem::volumeEditReturn()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(int, messages);
    QFETCH(QString, shown);

    AllData::AllDcaData[kIndex].level = static_cast<quint8>(level);
    StripLoop<DcaItem> loop;
    QVERIFY(activate(&loop.strip));
    loadGroup(loop.strip);
    loop.messages.clear();
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_Vol");
    QVERIFY(typeReturn(edit, typed));

    QCOMPARE(int(AllData::AllDcaData[kIndex].level), stored);
    QCOMPARE(loop.messages.size(), messages);
    for (const MessageCtl &msg : loop.messages) {
        QCOMPARE(int(msg.op), 41);
        QCOMPARE(int(msg.type), kType);
        QCOMPARE(int(msg.index), kIndex);
        QCOMPARE(int(msg.value), -1);
    }
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    QCOMPARE(child<CS_Slider>(&loop.strip, "horizontalSlider_Vol")->value(), stored);
}

void TestDcaItem::volumeEditPressAndFocusOut()
{
    AllData::AllDcaData[kIndex].level = 0;
    StripLoop<DcaItem> loop;
    QVERIFY(activate(&loop.strip));
    loadGroup(loop.strip);
    loop.messages.clear();
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_Vol");
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-120.0"));
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("3"));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-∞"));

    AllData::AllDcaData[kIndex].level = 135;
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10.0"));
    QTRY_VERIFY(edit->hasFocus());
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-10.0dB"));
    QVERIFY(loop.messages.isEmpty());
}

void TestDcaItem::handledOps_data()
{
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray style("styleSheet");
    QTest::newRow("10 mute") << message(10, kType, kIndex) << "toolButton_mute" << style << QVariant(RedOn);
    QTest::newRow("41 volume") << message(41, kType, kIndex) << "lineEdit_Vol" << QByteArray("text")
                               << QVariant("-10.0dB");
    QTest::newRow("41 fader") << message(41, kType, kIndex) << "horizontalSlider_Vol" << QByteArray("value")
                              << QVariant(135);
    QTest::newRow("49 members") << message(49, kType, kIndex, -1, 1, 0) << "toolButton_CH1" << style
                                << QVariant(RouteOn);
    QTest::newRow("49 other groups' members") << message(49, kType, kIndex, -1, 2, 0) << "toolButton_DIG1"
                                              << style << QVariant(Off);

    // Ignored: the strip keeps what it showed after loading.
    QTest::newRow("50 delete") << message(50, kType, kIndex) << "toolButton_CH1" << style << QVariant(RouteOff);
    QTest::newRow("52 copy done") << message(52, kType, kIndex) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("51 link copy") << message(51, kType, kIndex) << "toolButton_CH1" << style
                                  << QVariant(RouteOff);
    QTest::newRow("32 phase") << message(32, kType, kIndex) << "lineEdit_Vol" << QByteArray("text")
                              << QVariant("-24.0dB");
    QTest::newRow("DCA3 arriving at DCA2") << message(10, kType, 2) << "toolButton_mute" << style << QVariant(Off);
    QTest::newRow("CH4 arriving at DCA2") << message(10, 1, kIndex) << "toolButton_mute" << style << QVariant(Off);
}

void TestDcaItem::handledOps()
{
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    AllData::AllDcaData[kIndex].level = 100;
    DcaItem strip;
    loadGroup(strip);
    for (int h : {kIndex, 2}) {
        AllData::AllDcaData[h].mute = 127;
        AllData::AllDcaData[h].level = 135;
    }
    AllData::AllDcaData[kIndex].member[0] = 127;
    AllData::AllDcaData[0].member[7] = 127;
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property.constData()), expected);
}

void TestDcaItem::titles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("DCA1") << 0 << "DCA1";
    QTest::newRow("DCA4") << 3 << "DCA4";
}

void TestDcaItem::titles()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    DcaItem strip;
    loadGroup(strip, index);
    QCOMPARE(shown(&strip, "label_name", "text").toString(), title);
}

void TestDcaItem::nothingActsBeforeLoad()
{
    AllData::AllDcaData[kIndex].member[2] = 127;
    AllData::LinkPartner[2] = 3;
    StripLoop<DcaItem> loop;
    QVERIFY(activate(&loop.strip));
    const QByteArray before = dcaTable();

    auto *fader = child<CS_Slider>(&loop.strip, "horizontalSlider_Vol");
    fader->setValue(180);
    auto *edit = child<QLineEdit>(&loop.strip, "lineEdit_Vol");
    edit->setText(QStringLiteral("-10"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10"));
    QVERIFY(typeReturn(edit, QStringLiteral("-10")));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-10"));
    for (const char *button : {"toolButton_mute", "toolButton_delete", "toolButton_CH1", "toolButton_MAIN"})
        child<QToolButton>(&loop.strip, QLatin1String(button))->click();
    loop.strip.updateMemberButtons();
    loop.strip.copyMemberToLinkPartner(2);
    loop.strip.handleMessage(message(41, 0, 0));

    QVERIFY(loop.messages.isEmpty());
    QCOMPARE(dcaTable(), before);
}

QTEST_MAIN(TestDcaItem)
#include "tst_dcaitem.moc"
