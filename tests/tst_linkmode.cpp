/*
 * Drives the real main window through its six link buttons and checks the result of each click in
 * five places: the AllData link table, the input records, the HomeWindow messages, the payloads
 * sent and the coloured plate behind each pair. One MainWindow serves the whole run, so init()
 * rebuilds the table, rows and recorders before each case. Questions open as modal boxes that
 * block the click, so an answerer has to be in place before the button is pressed. A link exists
 * where two entries name each other; linking copies the clicked input's record onto its partner,
 * unlinking leaves both records as they are.
 */
#include "MAIN/mainwindow.h"
#include "SHOW/console/homewindow.h"
#include "support/linkedpair.h"
#include "support/messageboxanswer.h"
#include "support/programsetup.h"
#include "support/rowimage.h"
#include "support/requestrecorder.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <memory>

namespace {

// Loopback address used as the mixer's: it goes into AllData::DeviceAddress and is expected back
// as the key of each recorded request.
const QString kMixer = QStringLiteral("127.0.0.1");
// Compared with the box text for equality, as is the unlink question below, so a change of wording
// in the program has to be repeated here.
const QString kAsksLink = QStringLiteral("是否开始联调？");
const QString kAsksUnlink = QStringLiteral("是否关闭联调？");
// The plate tests compare the whole style sheet, so the runs of spaces count. The frame's
// "#objectName" is put in front of this text before comparing.
const QString kPlateOrange = QStringLiteral("{                        border:0px;                        "
                                            "background-color: rgb(185, 107, 28);}");
// Same colour with alpha 0: an unlinked plate is transparent rather than without a style.
const QString kPlateClear = QStringLiteral("{                        border:0px;                        "
                                           "background-color: rgba(185, 107, 28, 0);}");

const QString kAsksPhantom = QStringLiteral("是否打开48V供电开关？");
// Position of the phantom value within rowImage(). Expected records are patched here when the
// partner's 48 V state must differ from a plain copy.
constexpr int kPhantomByte = 5;

} // namespace

class TestLinkMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the links or records left by the one before.
    void init();

    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once for each row.
    void linkedPartner_data();
    void linkedPartner();
    void linkCopiesSourceOntoPartner_data();
    void linkCopiesSourceOntoPartner();
    void linkAsksBeforeSwitchingPartnerPhantomOn_data();
    void linkAsksBeforeSwitchingPartnerPhantomOn();
    void mirroringAsksBeforeSwitchingPartnerPhantomOn_data();
    void mirroringAsksBeforeSwitchingPartnerPhantomOn();
    void linkUndoneWhilePartnerIsAsked_data();
    void linkUndoneWhilePartnerIsAsked();
    void unlinkClearsBothEntries();
    void noChangesNothing_data();
    void noChangesNothing();
    void tableIsReadAgainAfterTheQuestion();
    void strayEntryCountsAsUnlinked();
    void linkTextsDoNotFollowTheState();

private:
    QToolButton *linkButton(int n) const
    {
        // Buttons are numbered from 1 while inputs count from 0: button n belongs to input n - 1,
        // and buttons 1 and 2 share pair 0.
        return page->findChild<QToolButton *>(QStringLiteral("toolButton_Link%1").arg(n));
    }
    // Style sheet of the frame behind a pair; pair 0 is buttons 1 and 2, pair 1 is buttons 3 and
    // 4, pair 2 is buttons 5 and 6.
    QString plate(int pair) const { return page->getLinkFrameObj(pair)->styleSheet(); }
    int faderOf(int input) const
    {
        // Each strip has a slider of the same name, so the search goes through the strip first:
        // input 3 is looked up inside widget_4.
        return page->findChild<QWidget *>(QStringLiteral("widget_%1").arg(input + 1))
            ->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))
            ->value();
    }
    // Clicks link button n (1-6) and answers the question.
    AnsweredBox click(int n, QMessageBox::StandardButton answer);

    // Declared before the window, so it is destroyed after it and its port stays taken for as long
    // as the program may send there.
    QUdpSocket deadEnd;
    std::unique_ptr<MainWindow> window;
    // Records the requests of the window, with payload, key and number. Tests empty its list after
    // their setup, so that just the click under test is counted.
    std::unique_ptr<RequestRecorder> sent;
    // Spy on the page's sigDataChange; each entry holds one MessageCtl as its first argument.
    std::unique_ptr<QSignalSpy> messages;
    // Found inside the window and owned by it, so it must not be used after window.reset().
    HomeWindow *page = nullptr;
};

// One program for every test; each starts from unlinked inputs with rows
// that differ byte by byte.
void TestLinkMode::initTestCase()
{
    // Port 0 lets the system pick a free port. It has to be bound before localPort() is read, and
    // the program is prepared with that port before the window is built. A failed QVERIFY leaves
    // the function at once.
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    page = window->findChild<HomeWindow *>();
    QVERIFY(page);
    messages = std::make_unique<QSignalSpy>(page, &HomeWindow::sigDataChange);
    AllData::DeviceAddress = kMixer;
}

void TestLinkMode::cleanupTestCase()
{
    // The spy and the recorder are attached to the window and its page, so they go first and the
    // window last.
    messages.reset();
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
}

void TestLinkMode::init()
{
    // Inputs 0-5 start unlinked. The remaining ten entries get 0, which is itself a valid input
    // number, so code that read past the six inputs would find a plausible partner there.
    for (int n = 0; n < 16; ++n)
        AllData::LinkPartner[n] = n < 6 ? AllData::NotLinked : 0;
    // Rows start at 0x11, 0x22 and so on up to 0x66. As the records differ, a copy from or onto
    // the wrong row shows up in the comparison.
    for (int row = 0; row < 6; ++row)
        fillRow(row, static_cast<quint8>(0x11 * (row + 1)), 3);
    // The page is brought in line with the new table first; clearing afterwards drops whatever the
    // refresh itself may have recorded.
    page->refreshAll();
    messages->clear();
    sent->requests.clear();
}

AnsweredBox TestLinkMode::click(int n, QMessageBox::StandardButton answer)
{
    // Must exist before the click: click() returns after the modal box has closed, so an answerer
    // made later would come too late.
    BoxAnswer seen(answer);
    linkButton(n)->click();
    return seen;
}

void TestLinkMode::linkedPartner_data()
{
    // A partner is expected where two different inputs within 0-5 name each other; the other rows
    // expect -1.
    QTest::addColumn<QList<int>>("entries"); // LinkPartner 0-5
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("partner");

    const int u = AllData::NotLinked;
    QTest::newRow("CH1 with CH2") << QList<int>{1, 0, u, u, u, u} << 0 << 1;
    QTest::newRow("CH2 with CH1") << QList<int>{1, 0, u, u, u, u} << 1 << 0;
    QTest::newRow("CH6 with CH5") << QList<int>{u, u, u, u, 5, 4} << 5 << 4;
    QTest::newRow("not linked") << QList<int>{u, u, u, u, u, u} << 2 << -1;
    QTest::newRow("one entry only") << QList<int>{1, u, u, u, u, u} << 0 << -1;
    QTest::newRow("the other entry only") << QList<int>{1, u, u, u, u, u} << 1 << -1;
    // Input 0 names 1, but 1 names 2, so following the entry and looking back does not return to
    // 0. That inputs 1 and 2 name each other makes no difference to input 0.
    QTest::newRow("entries name a third input") << QList<int>{1, 2, 1, u, u, u} << 0 << -1;
    // Entry 0 names input 0 and so does name itself back; the look-back alone would accept it, and
    // the answer must still be -1.
    QTest::newRow("with itself") << QList<int>{0, u, u, u, u, u} << 0 << -1;
    // Entries 7, -1 and 100000 must be refused before they serve as an index for the look-back,
    // since the table has 16 places.
    QTest::newRow("beyond the inputs") << QList<int>{7, u, u, u, u, u} << 0 << -1;
    QTest::newRow("negative entry") << QList<int>{-1, u, u, u, u, u} << 0 << -1;
    QTest::newRow("huge entry") << QList<int>{100000, u, u, u, u, u} << 0 << -1;
    // Here the asked number is out of range: 6 and 15 lie inside the table but past the six
    // inputs, 16 and -1 lie outside the table.
    QTest::newRow("number 6") << QList<int>{1, 0, u, u, u, u} << 6 << -1;
    QTest::newRow("number 15") << QList<int>{1, 0, u, u, u, u} << 15 << -1;
    QTest::newRow("number 16") << QList<int>{1, 0, u, u, u, u} << 16 << -1;
    QTest::newRow("number -1") << QList<int>{1, 0, u, u, u, u} << -1 << -1;
}

void TestLinkMode::linkedPartner()
{
    QFETCH(QList<int>, entries);
    QFETCH(int, number);
    QFETCH(int, partner);
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = entries.at(n);
    // Reset here too, so the rows for numbers 6 and 15 read a known 0.
    for (int n = 6; n < 16; ++n)
        AllData::LinkPartner[n] = 0;
    QCOMPARE(AllData::linkedPartner(number), partner);
}

void TestLinkMode::linkCopiesSourceOntoPartner_data()
{
    // For button n the source is n - 1, the partner is the other input of the pair and the pair is
    // (n - 1) / 2. Button 4 gives source 3, partner 2, pair 1 and the table {u, u, 3, 2, u, u}.
    // Both odd and even buttons occur, so both copy directions are covered.
    QTest::addColumn<int>("button"); // toolButton_Link1-6
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("pair");
    QTest::addColumn<QList<int>>("table");

    const int u = AllData::NotLinked;
    QTest::newRow("LINK1: CH1 onto CH2") << 1 << 0 << 1 << 0 << QList<int>{1, 0, u, u, u, u};
    QTest::newRow("LINK4: CH4 onto CH3") << 4 << 3 << 2 << 1 << QList<int>{u, u, 3, 2, u, u};
    QTest::newRow("LINK5: CH5 onto CH6") << 5 << 4 << 5 << 2 << QList<int>{u, u, u, u, 5, 4};
}

void TestLinkMode::linkCopiesSourceOntoPartner()
{
    QFETCH(int, button);
    QFETCH(int, source);
    QFETCH(int, partner);
    QFETCH(int, pair);
    QFETCH(QList<int>, table);

    // Both images are taken before the click, while the partner still holds its own record;
    // linkedRecord() needs the old partner row as well as the source.
    const QByteArray sourceBefore = rowImage(source);
    const QByteArray expected = linkedRecord(sourceBefore, rowImage(partner));
    QCOMPARE(plate(pair), QLatin1Char('#') + page->getLinkFrameObj(pair)->objectName() + kPlateClear);

    const AnsweredBox box = click(button, QMessageBox::Yes);

    QVERIFY(box.shown);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.text, kAsksLink);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // The question is parented to link button 1 whichever button was clicked, so rows 4 and 5
    // expect button 1 here too.
    QCOMPARE(box.parent, static_cast<QWidget *>(linkButton(1)));

    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], table.at(n));
    QCOMPARE(rowImage(partner), expected);
    QCOMPARE(rowImage(source), sourceBefore);
    // The four inputs outside the pair keep their first byte, for example 0x55 for row 4 when CH1
    // is linked onto CH2.
    for (int row = 0; row < 6; ++row) {
        if (row != source && row != partner)
            QCOMPARE(rowImage(row).at(0), char(0x11 * (row + 1)));
    }

    // Op 51, op 4, then the dynamic bass that the record block does not carry.
    QCOMPARE(messages->count(), 5);
    // Order matters: 51 announces the new link, 4 follows with 51 as its value. Both name the
    // partner, not the clicked source, because the partner's record is what changed.
    const auto first = messages->at(0).at(0).value<MessageCtl>();
    const auto second = messages->at(1).at(0).value<MessageCtl>();
    QCOMPARE(int(first.op), 51);
    QCOMPARE(int(first.type), 1);
    QCOMPARE(int(first.index), partner);
    QCOMPARE(first.value, -1);
    QCOMPARE(int(second.op), 4);
    QCOMPARE(int(second.type), 1);
    QCOMPARE(int(second.index), partner);
    QCOMPARE(second.value, 51);
    // Messages 2, 3 and 4 carry the values 1, 2 and 3, one for each dynamic bass field.
    for (int field = 1; field <= 3; ++field) {
        const auto bass = messages->at(1 + field).at(0).value<MessageCtl>();
        QCOMPARE(int(bass.op), 7);
        QCOMPARE(int(bass.type), 1);
        QCOMPARE(int(bass.index), partner);
        QCOMPARE(bass.value, field);
    }
    for (int n = 0; n < messages->count(); ++n) {
        const auto msg = messages->at(n).at(0).value<MessageCtl>();
        QCOMPARE(int(msg.dstType), 0);
        QCOMPARE(int(msg.dstIndex), 0);
        QVERIFY(msg.list.isEmpty());
    }

    const QList<QByteArray> payloads = linkPayloads(table, source, partner, expected);
    QCOMPARE(sent->payloads(), payloads);
    // Builds a list with the mixer's address once per payload, so this also proves that no request
    // went to another address.
    QCOMPARE(sent->keys(), QStringList(QVector<QString>(payloads.size(), kMixer).toList()));

    QCOMPARE(plate(pair), QLatin1Char('#') + page->getLinkFrameObj(pair)->objectName() + kPlateOrange);
    for (int other = 0; other < 3; ++other) {
        if (other != pair)
            QVERIFY(plate(other).endsWith(kPlateClear));
    }
    // The partner's strip reloaded from its new record.
    QCOMPARE(faderOf(partner), int(quint8(sourceBefore.at(0))));
}

void TestLinkMode::linkAsksBeforeSwitchingPartnerPhantomOn_data()
{
    QTest::addColumn<int>("sourcePhantom");
    QTest::addColumn<int>("partnerPhantom");
    // Stored as int because that is the column type; the test casts it back. NoButton stands for
    // closing the box without choosing.
    QTest::addColumn<int>("answer"); // to the 48 V question, if it comes
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("partnerAfter");

    QTest::newRow("source on, partner off: yes") << 127 << 0 << int(QMessageBox::Yes) << true << 127;
    QTest::newRow("source on, partner off: no") << 127 << 0 << int(QMessageBox::No) << true << 0;
    QTest::newRow("source on, partner off: closed") << 127 << 0 << int(QMessageBox::NoButton) << true << 0;
    // Nothing would be switched on in this row and the two after it, so no second box may appear
    // and the No stays unused. With the source off, the partner drops from 127 to 0 without being
    // asked.
    QTest::newRow("partner already on") << 127 << 127 << int(QMessageBox::No) << false << 127;
    QTest::newRow("source off") << 0 << 127 << int(QMessageBox::No) << false << 0;
    QTest::newRow("both off") << 0 << 0 << int(QMessageBox::No) << false << 0;
}

// LINK3: CH3 onto CH4. Phantom power goes on only after the partner's own
// 48 V question; declined, the partner keeps it off and the rest of the
// link is the same.
void TestLinkMode::linkAsksBeforeSwitchingPartnerPhantomOn()
{
    QFETCH(int, sourcePhantom);
    QFETCH(int, partnerPhantom);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, partnerAfter);
    const int source = 2;
    const int partner = 3;
    AllData::AllChData[source].phantom = static_cast<quint8>(sourcePhantom);
    AllData::AllChData[partner].phantom = static_cast<quint8>(partnerPhantom);
    // The phantom values were written straight into the table, so the page is refreshed and the
    // recorders are emptied once more before the click.
    page->refreshAll();
    messages->clear();
    sent->requests.clear();
    const QByteArray sourceBefore = rowImage(source);
    QByteArray expected = linkedRecord(sourceBefore, rowImage(partner));
    // linkedRecord() describes the full copy; this byte alone depends on the answer. After No with
    // the source at 127 the partner is expected at 0, the rest as copied.
    expected[kPhantomByte] = char(partnerAfter);

    // Answers are used in order: Yes for the link question, then the row's answer for the 48 V
    // question. The texts checked below show how many boxes came.
    BoxAnswers boxes({QMessageBox::Yes, QMessageBox::StandardButton(answer)});
    linkButton(3)->click();

    QCOMPARE(boxes.texts(), asked ? (QStringList{kAsksLink, kAsksPhantom}) : QStringList{kAsksLink});
    if (asked) {
        // Box 1 is the partner's question. It hangs on the 48 V button of the partner's own strip,
        // widget_4, so that the user sees which channel is meant.
        const AnsweredBox &box = boxes.seen.at(1);
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QWidget *partnerStrip = page->findChild<QWidget *>(QStringLiteral("widget_%1").arg(partner + 1));
        QCOMPARE(box.parent, partnerStrip->findChild<QWidget *>(QStringLiteral("toolButton_48V")));
    }
    QCOMPARE(rowImage(partner), expected);
    QCOMPARE(rowImage(source), sourceBefore);
    const int u = AllData::NotLinked;
    const QList<int> table{u, u, 3, 2, u, u};
    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], table.at(n));
    // Declining 48 V does not shorten the sequence: the same five messages go out, and the
    // payloads carry the partner's record with the phantom value it really kept.
    QCOMPARE(messages->count(), 5);
    QCOMPARE(sent->payloads(), linkPayloads(table, source, partner, expected));
    QCOMPARE(plate(1), QStringLiteral("#frame_Link_2") + kPlateOrange);
}

void TestLinkMode::mirroringAsksBeforeSwitchingPartnerPhantomOn_data()
{
    QTest::addColumn<int>("phantom");        // of CH3 and CH4 before the click
    QTest::addColumn<int>("partnerPhantom");
    QTest::addColumn<int>("answer");         // to CH4's question, if it comes
    QTest::addColumn<QStringList>("asked");  // the boxes' texts, CH3's first
    QTest::addColumn<int>("partnerAfter");
    QTest::addColumn<QList<QByteArray>>("payloads");

    // The third byte is the input counted from 0 and the last its phantom value: 02 and 7F mean
    // CH3 at 127.
    const QByteArray ch3On = QByteArray::fromHex("0B01027F");
    const QByteArray ch4On = QByteArray::fromHex("0B01037F");
    const QStringList twice{kAsksPhantom, kAsksPhantom};
    QTest::newRow("partner off: yes") << 0 << 0 << int(QMessageBox::Yes) << twice << 127
                                      << QList<QByteArray>{ch3On, ch4On};
    QTest::newRow("partner off: no") << 0 << 0 << int(QMessageBox::No) << twice << 0 << QList<QByteArray>{ch3On};
    QTest::newRow("partner off: closed") << 0 << 0 << int(QMessageBox::NoButton) << twice << 0
                                         << QList<QByteArray>{ch3On};
    // CH4 is already at 127, so there is nothing to ask, yet its command is still expected after
    // CH3's.
    QTest::newRow("partner already on") << 0 << 127 << int(QMessageBox::No) << QStringList{kAsksPhantom} << 127
                                        << QList<QByteArray>{ch3On, ch4On};
    // Switching off needs no consent on either channel, so no box is expected and both commands
    // end in 00.
    QTest::newRow("switched off: no question") << 127 << 0 << int(QMessageBox::No) << QStringList() << 0
                                               << QList<QByteArray>{QByteArray::fromHex("0B010200"),
                                                                    QByteArray::fromHex("0B010300")};
}

// CH3 and CH4 linked, CH3's 48 V button clicked and its own question
// answered Yes: the mirroring switches CH4's phantom power on only after
// CH4's question; declined, CH4 keeps it off and hears nothing of it.
void TestLinkMode::mirroringAsksBeforeSwitchingPartnerPhantomOn()
{
    QFETCH(int, phantom);
    QFETCH(int, partnerPhantom);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(int, partnerAfter);
    QFETCH(QList<QByteArray>, payloads);
    const int u = AllData::NotLinked;
    const QList<int> table{u, u, 3, 2, u, u};
    // Written directly instead of clicking a link button, so CH4 keeps its own record and no link
    // traffic comes first.
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = table.at(n);
    AllData::AllChData[2].phantom = static_cast<quint8>(phantom);
    AllData::AllChData[3].phantom = static_cast<quint8>(partnerPhantom);
    page->refreshAll();
    sent->requests.clear();
    // Taken before the click, with just the phantom byte patched: mirroring one control must not
    // touch the rest of CH4's record.
    QByteArray partnerExpected = rowImage(3);
    partnerExpected[kPhantomByte] = char(partnerAfter);
    auto phantomButton = [this](int input) {
        return page->findChild<QWidget *>(QStringLiteral("widget_%1").arg(input + 1))
            ->findChild<QToolButton *>(QStringLiteral("toolButton_48V"));
    };

    BoxAnswers boxes({QMessageBox::Yes, QMessageBox::StandardButton(answer)});
    phantomButton(2)->click();

    QCOMPARE(boxes.texts(), asked);
    // Box 0 belongs to CH3's 48 V button and box 1 to CH4's. With no boxes the loop body does not
    // run.
    for (int n = 0; n < boxes.seen.size(); ++n)
        QCOMPARE(boxes.seen.at(n).parent, static_cast<QWidget *>(phantomButton(n == 0 ? 2 : 3)));
    // The click toggles CH3 whatever CH4 answers: 0 becomes 127 and 127 becomes 0.
    QCOMPARE(int(AllData::AllChData[2].phantom), phantom ? 0 : 127);
    QCOMPARE(rowImage(3), partnerExpected);
    QCOMPARE(sent->payloads(), payloads);
}

void TestLinkMode::linkUndoneWhilePartnerIsAsked_data()
{
    QTest::addColumn<bool>("byDump"); // else the link table changes
    QTest::newRow("a dump read meanwhile") << true;
    QTest::newRow("the link table changed") << false;
}

// CH3 and CH4 linked, 48 V off, CH3's 48 V button clicked: while CH4's
// question is open the link is undone. Yes then leaves CH4 alone; only CH3's
// command goes out.
void TestLinkMode::linkUndoneWhilePartnerIsAsked()
{
    QFETCH(bool, byDump);
    const int u = AllData::NotLinked;
    const QList<int> table{u, u, 3, 2, u, u};
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = table.at(n);
    AllData::AllChData[2].phantom = 0;
    AllData::AllChData[3].phantom = 0;
    // Sending the rows once through build and parse brings them to the form a dump leaves behind.
    // The CH4 image taken below then stays comparable after the second dump.
    if (byDump) // the rows as a dump carries them
        QVERIFY(AllData::parseDump(AllData::buildDump()));
    page->refreshAll();
    sent->requests.clear();
    const QByteArray ch4 = rowImage(3);
    auto *ch3Phantom = page->findChild<QWidget *>(QStringLiteral("widget_3"))
                           ->findChild<QToolButton *>(QStringLiteral("toolButton_48V"));

    QStringList asked;
    // Handles each message box of the click in turn. The link is undone inside the callback,
    // before Yes is pressed, so it happens while CH4's question is still open.
    const ModalAnswerer answerer(ModalAnswerer::Reach::Every, isMessageBox, [&](QWidget *dialog) {
        auto *box = static_cast<QMessageBox *>(dialog);
        asked << box->text();
        if (asked.size() == 2) { // CH4's
            if (byDump) { // the mixer's DSP was updated: the program asks for the dump
                QByteArray dump = AllData::buildDump();
                // The dump holds the link entries of the six inputs as single bytes from offset
                // 2152; setting them to NotLinked makes the dump undo the link.
                dump.replace(2152, 6, QByteArray(6, char(u)));
                // Has to come first: it makes the program send FFF200, and the dump that follows
                // is delivered with the number of that recorded request.
                window->onReadyRead(kMixer, QByteArray::fromHex("F1007F"));
                window->onReadyRead(kMixer, QByteArray::fromHex("F200") + dump,
                                    sent->numberOf(QByteArray::fromHex("FFF200")));
            } else {
                AllData::LinkPartner[2] = u;
                AllData::LinkPartner[3] = u;
            }
        }
        box->button(QMessageBox::Yes)->click();
    });
    ch3Phantom->click();

    QCOMPARE(asked, (QStringList{kAsksPhantom, kAsksPhantom}));
    QCOMPARE(int(AllData::AllChData[2].phantom), 127);
    // Although CH4's question was answered Yes, its record is unchanged, so the link has to be
    // looked up again after the box closes.
    QCOMPARE(rowImage(3), ch4);
    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], u);
    const QByteArray ch3On = QByteArray::fromHex("0B01027F");
    // CH3's change went out before the dump was asked for, so the dump
    // holds it; the dump's own end of transfer follows.
    if (byDump)
        QTRY_COMPARE_WITH_TIMEOUT(sent->payloads(),
                                  (QList<QByteArray>{ch3On, QByteArray::fromHex("FFF200"), QByteArray::fromHex("F57F")}),
                                  WaitMs);
    else
        QCOMPARE(sent->payloads(), QList<QByteArray>{ch3On});
}

void TestLinkMode::unlinkClearsBothEntries()
{
    // Links from CH4's side, then unlinks below from CH3's, which shows that either button of the
    // pair can undo the link.
    QVERIFY(click(4, QMessageBox::Yes).shown);
    messages->clear();
    sent->requests.clear();
    const QByteArray ch3 = rowImage(2);
    const QByteArray ch4 = rowImage(3);

    const AnsweredBox box = click(3, QMessageBox::Yes);

    QCOMPARE(box.text, kAsksUnlink);
    QCOMPARE(box.parent, static_cast<QWidget *>(linkButton(1)));
    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], int(AllData::NotLinked));
    // Unlinking separates the two inputs but restores nothing: both keep the records they had
    // while linked.
    QCOMPARE(rowImage(2), ch3);
    QCOMPARE(rowImage(3), ch4);
    // One message instead of the five of linking, since no record was copied. It names input 3,
    // the partner of the clicked input 2.
    QCOMPARE(messages->count(), 1);
    const auto msg = messages->at(0).at(0).value<MessageCtl>();
    QCOMPARE(int(msg.op), 51);
    QCOMPARE(int(msg.type), 1);
    QCOMPARE(int(msg.index), 3);
    QCOMPARE(msg.value, -1);
    const int u = AllData::NotLinked;
    QCOMPARE(sent->payloads(), QList<QByteArray>{linkTablePayload({u, u, u, u, u, u})});
    QCOMPARE(plate(1), QStringLiteral("#frame_Link_2") + kPlateClear);
}

void TestLinkMode::noChangesNothing_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("answer");
    QTest::newRow("no to linking") << false << int(QMessageBox::No);
    QTest::newRow("closing the link question") << false << int(QMessageBox::NoButton);
    QTest::newRow("no to unlinking") << true << int(QMessageBox::No);
}

void TestLinkMode::noChangesNothing()
{
    QFETCH(bool, linked);
    QFETCH(int, answer);
    // The link is set in the table by hand, so the frames need a redraw to show the plate that
    // must still be there after No.
    if (linked) {
        AllData::LinkPartner[4] = 5;
        AllData::LinkPartner[5] = 4;
        page->showLinkFrames();
    }
    int links[16];
    // All 16 entries are kept and compared, so a stray write beyond the six inputs would be
    // noticed as well.
    std::copy(std::begin(AllData::LinkPartner), std::end(AllData::LinkPartner), links);
    const QByteArray ch5 = rowImage(4);
    const QByteArray ch6 = rowImage(5);
    const QString plateBefore = plate(2);

    // Button 6 belongs to input 5, hence rows 4 and 5 and plate 2.
    const AnsweredBox box = click(6, QMessageBox::StandardButton(answer));

    QVERIFY(box.shown);
    QCOMPARE(box.text, linked ? kAsksUnlink : kAsksLink);
    QVERIFY(std::equal(std::begin(links), std::end(links), std::begin(AllData::LinkPartner)));
    QCOMPARE(rowImage(4), ch5);
    QCOMPARE(rowImage(5), ch6);
    QCOMPARE(messages->count(), 0);
    QVERIFY(sent->requests.isEmpty());
    QCOMPARE(plate(2), plateBefore);
}

// A state dump may link the pair while the link question is open: the
// answer acts on the table as it is then.
void TestLinkMode::tableIsReadAgainAfterTheQuestion()
{
    bool asked = false;
    // The box asks about linking, but the pair is linked by the time Yes is pressed. Yes therefore
    // unlinks: both entries are cleared, CH2 is not overwritten and one message goes out instead
    // of five.
    const NextModal<QMessageBox> answer([&asked](QMessageBox *box) {
        asked = box->text() == kAsksLink;
        AllData::LinkPartner[0] = 1;
        AllData::LinkPartner[1] = 0;
        box->button(QMessageBox::Yes)->click();
    });
    const QByteArray ch2 = rowImage(1);
    linkButton(1)->click();

    QVERIFY(asked);
    QCOMPARE(AllData::LinkPartner[0], int(AllData::NotLinked));
    QCOMPARE(AllData::LinkPartner[1], int(AllData::NotLinked));
    QCOMPARE(rowImage(1), ch2);
    QCOMPARE(messages->count(), 1);
}

// An entry whose partner does not name it back is no link: the plate stays
// clear, the button offers to link, and linking sets both entries.
void TestLinkMode::strayEntryCountsAsUnlinked()
{
    // Input 2 names 3, but 3 names 0; input 0 names 7, which is no input. Neither pair is linked,
    // though three entries are set.
    AllData::LinkPartner[2] = 3;
    AllData::LinkPartner[3] = 0;
    AllData::LinkPartner[0] = 7;
    page->refreshAll();
    QCOMPARE(plate(0), QStringLiteral("#frame_Link_1") + kPlateClear);
    QCOMPARE(plate(1), QStringLiteral("#frame_Link_2") + kPlateClear);

    // Entry 2 already held 3; linking corrects entry 3 from 0 to 2 and leaves the stray 7 of input
    // 0 for the next click.
    QCOMPARE(click(3, QMessageBox::Yes).text, kAsksLink);
    QCOMPARE(AllData::LinkPartner[2], 3);
    QCOMPARE(AllData::LinkPartner[3], 2);
    QCOMPARE(plate(1), QStringLiteral("#frame_Link_2") + kPlateOrange);

    QCOMPARE(click(1, QMessageBox::Yes).text, kAsksLink);
    QCOMPARE(AllData::LinkPartner[0], 1);
    QCOMPARE(AllData::LinkPartner[1], 0);
}

void TestLinkMode::linkTextsDoNotFollowTheState()
{
    const QString texts[] = {QStringLiteral("通道3<联调>通道4"), QStringLiteral("通道5<联调>通道6"),
                             QStringLiteral("通道7<联调>通道8")};
    QVERIFY(click(2, QMessageBox::Yes).shown);
    page->refreshAll();
    // Buttons 1 and 2 share text 0, 3 and 4 text 1, 5 and 6 text 2. Pair 0 is linked at this point
    // and the refresh must not reword it.
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(linkButton(n)->text(), texts[(n - 1) / 2]);
}

QTEST_MAIN(TestLinkMode)
#include "tst_linkmode.moc"
