/*
 * Checks the windows that copy one channel's settings onto others: CopyWindows for inputs and
 * CopyOutView for aux outputs. Most tests build such a window themselves, give it a source with
 * setChannel(), click target buttons and compare picks() and the button styles. The later ones
 * open the window through MainWindow, press OK, answer the recorded request and then compare the
 * rows, the payload and the message boxes. Picks are row numbers: inputs start at row 0 and aux
 * outputs at row 11. The link table and CopyList in AllData are global, so init() resets them
 * before each test.
 */
#include "MAIN/mainwindow.h"
#include "SHOW/routing/copyoutview.h"
#include "SHOW/routing/copywindows.h"
#include "support/boxrecorder.h"
#include "support/messageboxanswer.h"
#include "support/programsetup.h"
#include "support/rowimage.h"
#include "support/requestrecorder.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <memory>

namespace {

// Styles of the three button states: a picked target, a target free to pick, and the source
// itself. Tests compare them with styleSheet() character by character, so a changed space here
// fails as surely as a changed colour.
const QString kPicked = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    background-color: rgb(41, 83, 41);}"
    "QToolButton:hover{    background-color: rgb(49, 100, 49);}QToolButton:pressed{    background-color: "
    "rgb(49, 100, 49);}");
const QString kFree = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color: rgb(255,255,255);    background-color: rgb(60, 60,60);}"
    "QToolButton:hover{    background-color: rgb(80, 80,80);    border-right:0px;}QToolButton:pressed{    "
    "background-color: rgb(80, 80,80);    border-right:0px;}");
const QString kSource = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(40,40,40);    border-radius: 3px;    color: rgb(150,150,150);    "
    "background-color: rgba(83, 26, 26,0);}QToolButton:hover{    border: 1px solid rgb(150,150,150);}"
    "QToolButton:pressed{    border: 1px solid rgb(150,150,150);} QToolButton::menu-indicator{image:none;} "
    "QLabel{color:rgb(0,0,0);}");

const QString kMixer = QStringLiteral("127.0.0.1");

// Buttons count from 1 while channel indices count from 0, so the channel with index 2 is on
// button 3. A number without a button gives null, so n has to stay within 1 to 6.
QToolButton *target(QWidget *window, int n)
{
    return window->findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(n));
}

QPushButton *pushButton(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

void setLinks(const QList<int> &firstSix)
{
    // Writes all 16 entries, so nothing is left over from an earlier test. The list needs at least
    // six values, because at() does not accept an index past the end.
    for (int n = 0; n < 16; ++n)
        AllData::LinkPartner[n] = n < 6 ? firstSix.at(n) : 0;
}

// The record a copy leaves on a target: the source's, with the target's own
// level and mute.
QByteArray copied(const QByteArray &source, const QByteArray &target)
{
    // QByteArray detaches on the first write, so the caller's source image stays as it was. Both
    // arguments have to be images taken before the copy; a target image taken afterwards would
    // make the check compare the result with itself.
    QByteArray result = source;
    result[0] = target.at(0);
    result[1] = target.at(1);
    return result;
}

// Table entries are partner indices, where 0 names the first channel, so a channel without a
// partner needs this value of its own.
const int u = AllData::NotLinked;

// A copy window of its own for the input or aux output with that index,
// with the target buttons 1-6 of clicks clicked in order.
std::unique_ptr<CopyWindowBase> copyWindow(bool outputs, int index, const QList<int> &clicks = {})
{
    // The source is set before any click because setChannel() drops earlier picks. A click on the
    // source's own button would do nothing, since click() ignores a disabled button.
    std::unique_ptr<CopyWindowBase> copy;
    if (outputs)
        copy = std::make_unique<CopyOutView>();
    else
        copy = std::make_unique<CopyWindows>();
    copy->setChannel(makeChannelId(outputs ? AUX : CH, static_cast<quint8>(index)));
    for (int n : clicks)
        target(copy.get(), n)->click();
    return copy;
}

} // namespace

// One main window serves the whole run, and the tests that use open() work on its copy windows.
// Those keep their picks after closing, so a test has to open them for a source again before it
// counts picks.
class TestCopyWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // QtTest runs the slots in this order and calls a slot once for each row that its _data twin
    // adds, with init() before every row.
    void opensForSource_data();
    void opensForSource();
    void refusesOtherChannelTypes();
    void picksInOrder();
    void partnerPicks_data();
    void partnerPicks();
    void partnerFollowsThePick();
    void selectLinkPartner_data();
    void selectLinkPartner();
    void okWithoutPicksAsks();
    void okHandsOverThePicks();
    void clearKeepsTheSource();
    void newSourceStartsAfresh();

    void copyFromTheWindow_data();
    void copyFromTheWindow();
    void twoWindowsOpenAtOnce();
    void copyThatSwitchesPhantomOnAsks_data();
    void copyThatSwitchesPhantomOnAsks();
    void linkChangeCompletesShownPicks();

private:
    template <class Window>
    Window *tool() const
    {
        return window->findChild<Window *>();
    }
    // A closed window still exists, so being in the area takes three things: a QMdiSubWindow as
    // parent, an area that holds it, and not being hidden.
    bool isInArea(QWidget *tool) const;
    // The program's copy window of the inputs or the aux outputs, opened for
    // the source with that index as its strip opens it.
    CopyWindowBase *open(bool outputs, int index) const;

    // Stays bound for the whole run, so no other program can take the port handed to
    // prepareProgram(). Nothing here reads what arrives on it.
    QUdpSocket deadEnd;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RequestRecorder> sent;
};

void TestCopyWindows::initTestCase()
{
    // Port 0 lets the system choose a free port, which localPort() then reports; binding therefore
    // has to come before prepareProgram().
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    AllData::DeviceAddress = kMixer;
}

void TestCopyWindows::cleanupTestCase()
{
    // The recorder was built on the main window, so it goes first and never outlives the window it
    // was given.
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
}

void TestCopyWindows::init()
{
    setLinks({u, u, u, u, u, u});
    AllData::CopyList.clear();
    sent->requests.clear();
}

bool TestCopyWindows::isInArea(QWidget *tool) const
{
    auto *sub = qobject_cast<QMdiSubWindow *>(tool->parentWidget());
    return sub && sub->mdiArea() && !sub->isHidden();
}

CopyWindowBase *TestCopyWindows::open(bool outputs, int index) const
{
    // Only type and index are filled in, which is enough to name the source. The window is then
    // looked up by its class, which tells the input window from the aux one although both can be
    // open.
    MessageCtl ctl;
    ctl.type = outputs ? AUX : CH;
    ctl.index = static_cast<quint8>(index);
    if (outputs) {
        window->onCopyOutWind(ctl);
        return tool<CopyOutView>();
    }
    window->onCopyWind(ctl);
    return tool<CopyWindows>();
}

void TestCopyWindows::opensForSource_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("source"); // its button, 1-6

    // Input captions run two ahead of the row names: CH1, with index 0, shows as 通道3. Aux buttons
    // use a shorter text than the title, 辅助2 against 辅助输出2.
    const QStringList inputs = {"通道3", "通道4", "通道5", "通道6", "通道7", "通道8"};
    const QStringList auxes = {"辅助1", "辅助2", "辅助3", "辅助4", "辅助5", "辅助6"};
    QTest::newRow("CH1") << false << 0 << "复制 通道3" << inputs << 1;
    QTest::newRow("CH6") << false << 5 << "复制 通道8" << inputs << 6;
    QTest::newRow("AUX2") << true << 1 << "复制 辅助输出2" << auxes << 2;
    QTest::newRow("AUX6") << true << 5 << "复制 辅助输出6" << auxes << 6;
}

void TestCopyWindows::opensForSource()
{
    QFETCH(bool, outputs);
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(int, source);

    const auto copy = copyWindow(outputs, index);
    QCOMPARE(copy->windowTitle(), title);
    QCOMPARE(copy->objectName(), QStringLiteral("CopyWindows"));
    QCOMPARE(pushButton(copy.get(), "pushButton_cancel")->text(), QStringLiteral("清除"));
    QCOMPARE(pushButton(copy.get(), "pushButton_OK")->text(), QStringLiteral("确定"));
    for (int n = 1; n <= 6; ++n) {
        QToolButton *button = target(copy.get(), n);
        QCOMPARE(button->text(), captions.at(n - 1));
        QCOMPARE(button->isEnabled(), n != source);
        QCOMPARE(button->styleSheet(), n == source ? kSource : kFree);
    }
    // Choosing a source neither picks a target nor touches the global list.
    QVERIFY(copy->picks().isEmpty());
    QVERIFY(AllData::CopyList.isEmpty());
}

void TestCopyWindows::refusesOtherChannelTypes()
{
    CopyWindows inputs;
    inputs.setChannel(makeChannelId(CH, 2));
    // Both calls must be ignored: the first has the wrong type, the second an index past the six
    // inputs. The title stays at 通道5, which belongs to index 2, and button 3 stays the disabled
    // source.
    inputs.setChannel(makeChannelId(AUX, 0));
    inputs.setChannel(makeChannelId(CH, 6));
    QCOMPARE(inputs.windowTitle(), QStringLiteral("复制 通道5"));
    QVERIFY(!target(&inputs, 3)->isEnabled());

    CopyOutView outputs;
    outputs.setChannel(makeChannelId(CH, 0));
    outputs.setChannel(makeChannelId(MAIN, 0));
    // With both calls refused the window never had a source, so it still shows the title it was
    // created with.
    QCOMPARE(outputs.windowTitle(), QStringLiteral("Form"));
    QVERIFY(!outputs.hasChannel());
}

void TestCopyWindows::picksInOrder()
{
    CopyWindows copy;
    copy.setChannel(makeChannelId(CH, 0));
    for (int n : {4, 2, 6})
        target(&copy, n)->click();
    // Picks keep the order of the clicks, not of the buttons: 4, 2, 6 become 3, 1, 5. Unpicking
    // button 2 then takes out the 1 and leaves the others in order.
    QCOMPARE(copy.picks(), (QList<int>{3, 1, 5}));
    target(&copy, 2)->click();
    QCOMPARE(copy.picks(), (QList<int>{3, 5}));
    const QString styles[] = {kSource, kFree, kFree, kPicked, kFree, kPicked};
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(target(&copy, n)->styleSheet(), styles[n - 1]);
    QVERIFY(AllData::CopyList.isEmpty());

    CopyOutView out;
    out.setChannel(makeChannelId(AUX, 2));
    for (int n : {6, 1})
        target(&out, n)->click();
    // Aux picks are rows, so button 6 gives 11 + 5 = 16 and button 1 gives 11.
    QCOMPARE(out.picks(), (QList<int>{16, 11}));
}

void TestCopyWindows::partnerPicks_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<QList<int>>("links");
    QTest::addColumn<int>("source");      // index of the source
    QTest::addColumn<QList<int>>("clicks"); // buttons 1-6
    QTest::addColumn<QList<int>>("picks");

    // In {u, u, 3, 2, u, u} the entries 2 and 3 name each other, which makes them a pair. The
    // clicked channel comes first in the picks and its partner follows, so button 4 gives 3, 2
    // instead of 2, 3.
    QTest::newRow("CH3 picks its partner CH4") << false << QList<int>{u, u, 3, 2, u, u} << 0 << QList<int>{3}
                                               << QList<int>{2, 3};
    QTest::newRow("CH3 twice unpicks both") << false << QList<int>{u, u, 3, 2, u, u} << 0 << QList<int>{3, 3}
                                            << QList<int>{};
    QTest::newRow("CH4 picks CH3") << false << QList<int>{u, u, 3, 2, u, u} << 0 << QList<int>{4}
                                   << QList<int>{3, 2};
    // The source can't be its own target, so clicking its partner picks that one channel alone.
    QTest::newRow("partner is the source") << false << QList<int>{1, 0, u, u, u, u} << 0 << QList<int>{2}
                                           << QList<int>{1};
    // Entry 2 names 3, but entry 3 does not name 2. A link counts only when both entries agree, so
    // the click picks just the one channel.
    QTest::newRow("stray entry: CH3 alone") << false << QList<int>{u, u, 3, u, u, u} << 0 << QList<int>{3}
                                            << QList<int>{2};
    QTest::newRow("stray entry naming the source") << false << QList<int>{u, u, 0, u, u, u} << 0
                                                   << QList<int>{3} << QList<int>{2};
    // The table describes inputs only. Entries 1 and 2 both have partners in it, yet the aux picks
    // are just the two clicked rows, 12 and 13.
    QTest::newRow("aux targets have no partners") << true << QList<int>{1, 0, 3, 2, 5, 4} << 0
                                                  << QList<int>{2, 3} << QList<int>{12, 13};
}

void TestCopyWindows::partnerPicks()
{
    QFETCH(bool, outputs);
    QFETCH(QList<int>, links);
    QFETCH(int, source);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, picks);
    setLinks(links);
    const auto copy = copyWindow(outputs, source, clicks);
    QCOMPARE(copy->picks(), picks);
    const int base = outputs ? 11 : 0;
    for (int n = 1; n <= 6; ++n) {
        // The source button is skipped because it has a style of its own, whatever the picks are.
        if (n != source + 1)
            QCOMPARE(target(copy.get(), n)->styleSheet(), picks.contains(base + n - 1) ? kPicked : kFree);
    }
}

// A pair linked behind the window's back (by a state dump) with one of
// them picked: a click picks or unpicks both together.
void TestCopyWindows::partnerFollowsThePick()
{
    CopyWindows copy;
    copy.setChannel(makeChannelId(CH, 0));
    target(&copy, 4)->click();
    setLinks({u, u, 3, 2, u, u});
    // Channel 3 is already picked, so this click only appends 2 and must not add 3 a second time.
    // The next click finds both picked and removes both.
    target(&copy, 3)->click();
    QCOMPARE(copy.picks(), (QList<int>{3, 2}));
    target(&copy, 3)->click();
    QVERIFY(copy.picks().isEmpty());
}

void TestCopyWindows::selectLinkPartner_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("links"); // after the clicks
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");        // channel of the link message
    QTest::addColumn<QList<int>>("picks");

    // The message may name either side of the pair. Here 2 is picked and the message is for 3, so
    // 3 is appended; in the next row the roles are swapped and the result is 3, 2.
    QTest::newRow("CH3 picked, CH3/CH4 linked") << false << 0 << QList<int>{3} << QList<int>{u, u, 3, 2, u, u}
                                                << int(CH) << 3 << QList<int>{2, 3};
    QTest::newRow("CH4 picked, message for CH3") << false << 0 << QList<int>{4} << QList<int>{u, u, 3, 2, u, u}
                                                 << int(CH) << 2 << QList<int>{3, 2};
    QTest::newRow("CH2 picked, CH1/CH2 linked: CH1 is the source")
        << false << 0 << QList<int>{2} << QList<int>{1, 0, u, u, u, u} << int(CH) << 0 << QList<int>{1};
    // A link change only completes a pick that exists. With neither side picked, the pair stays
    // out and the unrelated pick 4 is kept.
    QTest::newRow("neither picked") << false << 0 << QList<int>{5} << QList<int>{u, u, 3, 2, u, u} << int(CH) << 3
                                    << QList<int>{4};
    QTest::newRow("both picked") << false << 0 << QList<int>{3, 4} << QList<int>{u, u, 3, 2, u, u} << int(CH) << 3
                                 << QList<int>{2, 3};
    QTest::newRow("unlinked") << false << 0 << QList<int>{3} << QList<int>{u, u, u, u, u, u} << int(CH) << 3
                              << QList<int>{2};
    QTest::newRow("one entry only") << false << 0 << QList<int>{3} << QList<int>{u, u, 3, u, u, u} << int(CH) << 2
                                    << QList<int>{2};
    // Entry 5 names 4 in the table, but an aux message must not bring in an input's partner, so
    // row 16 stays the only pick.
    QTest::newRow("aux window, AUX6") << true << 0 << QList<int>{6} << QList<int>{1, 0, 3, 2, 5, 4} << int(AUX)
                                      << 5 << QList<int>{16};
    QTest::newRow("aux window, AUX1") << true << 2 << QList<int>{1} << QList<int>{1, 0, 3, 2, 5, 4} << int(AUX)
                                      << 0 << QList<int>{11};
    // Type 0 is neither CH nor AUX, so the message is ignored although its index 2 is picked and
    // has a partner.
    QTest::newRow("no channel type") << false << 0 << QList<int>{3} << QList<int>{u, u, 3, 2, u, u} << 0 << 2
                                     << QList<int>{2};
}

void TestCopyWindows::selectLinkPartner()
{
    QFETCH(bool, outputs);
    QFETCH(int, source);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, links);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QList<int>, picks);

    const auto copy = copyWindow(outputs, source, clicks);
    // The links change only after the clicks; set earlier, the clicks themselves would already
    // have picked the partners.
    setLinks(links);
    copy->selectLinkPartner(makeChannelId(static_cast<quint8>(type), static_cast<quint8>(index)));
    QCOMPARE(copy->picks(), picks);
    // The remainder by 11 turns both kinds of row into a button: input 3 gives button 4, aux 16
    // gives 5 + 1 = 6.
    for (int id : qAsConst(picks))
        QCOMPARE(target(copy.get(), id % 11 + 1)->styleSheet(), kPicked);
}

void TestCopyWindows::okWithoutPicksAsks()
{
    CopyWindows copy;
    copy.setChannel(makeChannelId(CH, 1));
    copy.show();
    QSignalSpy messages(&copy, &EditorWindow::sigDataChange);
    // A value put there beforehand shows that OK without picks leaves the list alone; an empty
    // list could not tell that from being cleared.
    AllData::CopyList = {4};
    BoxAnswer box(QMessageBox::Ok);
    pushButton(&copy, "pushButton_OK")->click();

    QVERIFY(box.shown);
    QCOMPARE(box.title, QStringLiteral("通道复制"));
    QCOMPARE(box.text, QStringLiteral("请选择通道"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(messages.count(), 0);
    QVERIFY(copy.isVisible());
    QCOMPARE(AllData::CopyList, QList<int>{4});
}

void TestCopyWindows::okHandsOverThePicks()
{
    CopyWindows copy;
    copy.setChannel(makeChannelId(CH, 0));
    copy.show();
    target(&copy, 4)->click();
    target(&copy, 2)->click();
    QList<int> listAtMessage;
    QList<MessageCtl> messages;
    connect(&copy, &EditorWindow::sigDataChange, [&](MessageCtl msg) {
        messages << msg;
        // The message's own list is empty and the picks travel in AllData::CopyList, so the window
        // has to fill that before it emits. Reading it inside the handler checks this order, which
        // a look after the click could not.
        listAtMessage = AllData::CopyList;
    });
    pushButton(&copy, "pushButton_OK")->click();

    QCOMPARE(messages.size(), 1);
    QCOMPARE(int(messages.at(0).op), 52);
    QCOMPARE(int(messages.at(0).type), 1);
    QCOMPARE(int(messages.at(0).index), 0);
    QCOMPARE(messages.at(0).value, -1);
    QCOMPARE(int(messages.at(0).dstType), 0);
    QCOMPARE(int(messages.at(0).dstIndex), 0);
    QVERIFY(messages.at(0).list.isEmpty());
    QCOMPARE(listAtMessage, (QList<int>{3, 1}));
    QVERIFY(!copy.isVisible());
}

void TestCopyWindows::clearKeepsTheSource()
{
    CopyOutView copy;
    copy.setChannel(makeChannelId(AUX, 3));
    copy.show();
    for (int n : {1, 2, 6})
        target(&copy, n)->click();
    // Despite its object name this button is labelled 清除: it drops the picks and leaves the window
    // open with its source.
    pushButton(&copy, "pushButton_cancel")->click();
    QVERIFY(copy.picks().isEmpty());
    QVERIFY(copy.isVisible());
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(target(&copy, n)->styleSheet(), n == 4 ? kSource : kFree);
        QCOMPARE(target(&copy, n)->isEnabled(), n != 4);
    }
}

void TestCopyWindows::newSourceStartsAfresh()
{
    CopyWindows copy;
    copy.setChannel(makeChannelId(CH, 0));
    target(&copy, 3)->click();
    // The old source becomes an ordinary target again, the old pick is forgotten, and button 2
    // takes over as the disabled source.
    copy.setChannel(makeChannelId(CH, 1));
    QVERIFY(copy.picks().isEmpty());
    QVERIFY(target(&copy, 1)->isEnabled());
    QCOMPARE(target(&copy, 1)->styleSheet(), kFree);
    QCOMPARE(target(&copy, 3)->styleSheet(), kFree);
    QVERIFY(!target(&copy, 2)->isEnabled());
    QCOMPARE(target(&copy, 2)->styleSheet(), kSource);
}

void TestCopyWindows::copyFromTheWindow_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<int>("index");         // of the source
    QTest::addColumn<QList<int>>("clicks"); // buttons 1-6, in order
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<QByteArray>("payload");

    // After the first two bytes comes the number of channels that follow, source included, then
    // the source and the targets in click order: 03, then 01, 05, 00.
    QTest::newRow("CH2 onto CH6 and CH1") << false << 1 << QList<int>{6, 1} << QList<int>{5, 0}
                                          << QByteArray::fromHex("F6 01 03 01 05 00");
    // Rows 16 and 13 go out as aux indices 05 and 02, which is the row minus 11.
    QTest::newRow("AUX1 onto AUX6 and AUX3: by aux index") << true << 0 << QList<int>{6, 3} << QList<int>{16, 13}
                                                           << QByteArray::fromHex("F6 05 03 00 05 02");
}

// Picked in the window of the program, copied by it.
void TestCopyWindows::copyFromTheWindow()
{
    QFETCH(bool, outputs);
    QFETCH(int, index);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, targets);
    QFETCH(QByteArray, payload);
    QByteArray before[AllData::ChannelRows];
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        // Each row gets its own start value, so a copy from the wrong row shows up. The cast wraps
        // at 256, as row 14 does with 267 becoming 11, but the odd factor keeps the values
        // distinct.
        fillRow(row, static_cast<quint8>(0x13 * row + 1), 5);
        before[row] = rowImage(row);
    }
    const int source = (outputs ? 11 : 0) + index;
    CopyWindowBase *copy = open(outputs, index);
    QVERIFY(isInArea(copy));
    for (int n : qAsConst(clicks))
        target(copy, n)->click();

    BoxRecorder boxes;
    pushButton(copy, "pushButton_OK")->click();
    // Success may be reported only once the request has been answered, so no box is allowed
    // between the click and the answer.
    QVERIFY(boxes.boxes.isEmpty());
    sent->answer(0);

    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("通道复制"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("复制成功"));
    // Every row is compared, not just the targets, so a stray write to the source or to an
    // unrelated channel fails too.
    for (int row = 0; row < AllData::ChannelRows; ++row)
        QCOMPARE(rowImage(row), targets.contains(row) ? copied(before[source], before[row]) : before[row]);
    QCOMPARE(sent->payloads(), QList<QByteArray>{payload});
    QVERIFY(AllData::CopyList.isEmpty());
    QVERIFY(!isInArea(copy));
}

// Each window copies only what was picked in it.
void TestCopyWindows::twoWindowsOpenAtOnce()
{
    for (int row = 0; row < AllData::ChannelRows; ++row)
        fillRow(row, static_cast<quint8>(0x0D * row + 7), 5);
    const QByteArray ch1 = rowImage(0);
    const QByteArray ch3 = rowImage(2);
    const QByteArray aux2 = rowImage(12);
    const QByteArray aux4 = rowImage(14);
    QByteArray rows[AllData::ChannelRows];
    // Taken before either copy, so that the untouched rows can be compared after the first one.
    for (int row = 0; row < AllData::ChannelRows; ++row)
        rows[row] = rowImage(row);

    CopyWindowBase *inputs = open(false, 0);
    target(inputs, 3)->click();
    CopyWindowBase *outputs = open(true, 1);
    target(outputs, 4)->click();
    QVERIFY(isInArea(inputs));
    QVERIFY(isInArea(outputs));
    // Opening and clicking in the aux window must not disturb the picks or the colours of the
    // input window.
    QCOMPARE(inputs->picks(), QList<int>{2});
    QCOMPARE(target(inputs, 3)->styleSheet(), kPicked);

    BoxRecorder boxes;
    pushButton(inputs, "pushButton_OK")->click();
    sent->answer(0);

    QCOMPARE(rowImage(2), copied(ch1, ch3));
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        if (row != 2)
            QCOMPARE(rowImage(row), rows[row]);
    }
    // Only the input pick is sent. Row 14, picked in the other window, is missing from the payload
    // and stays picked there.
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("F6 01 02 00 02")});
    QVERIFY(AllData::CopyList.isEmpty());
    QVERIFY(!isInArea(inputs));
    QVERIFY(isInArea(outputs));
    QCOMPARE(outputs->picks(), QList<int>{14});
    QCOMPARE(target(outputs, 4)->styleSheet(), kPicked);

    // Forgets the first request, so the payload check further down sees the second copy alone.
    sent->requests.clear();
    pushButton(outputs, "pushButton_OK")->click();
    sent->answer(0);

    QCOMPARE(rowImage(14), copied(aux2, aux4));
    QCOMPARE(rowImage(2), copied(ch1, ch3));
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("F6 05 02 01 03")});
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("复制成功"), QStringLiteral("复制成功")}));
    QVERIFY(AllData::CopyList.isEmpty());
}

void TestCopyWindows::copyThatSwitchesPhantomOnAsks_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<QList<int>>("phantoms"); // of the window's six channels
    QTest::addColumn<QList<int>>("clicks");   // buttons 1-6; the source is button 1
    QTest::addColumn<int>("answer");          // to the 48 V question, if it comes
    QTest::addColumn<int>("askedOver");       // the input whose 48 V button it opens over; -1: none
    QTest::addColumn<QByteArray>("payload");  // empty: no copy

    const int on = 127;
    QTest::newRow("CH1 on CH3 off: yes") << false << QList<int>{on, 0, 0, 0, 0, 0} << QList<int>{3}
                                         << int(QMessageBox::Yes) << 2 << QByteArray::fromHex("F6 01 02 00 02");
    QTest::newRow("CH1 on CH3 off: no") << false << QList<int>{on, 0, 0, 0, 0, 0} << QList<int>{3}
                                        << int(QMessageBox::No) << 2 << QByteArray();
    QTest::newRow("CH1 on CH3 off: closed") << false << QList<int>{on, 0, 0, 0, 0, 0} << QList<int>{3}
                                            << int(QMessageBox::NoButton) << 2 << QByteArray();
    // Channels 0 and 1 are on and the picks are 1, 4, 2. Row 1 is on already, so row 4 is the
    // first that would be switched on and the question opens there, though row 2 would go on as
    // well.
    QTest::newRow("asked once, over the first picked that goes on")
        << false << QList<int>{on, on, 0, 0, 0, 0} << QList<int>{2, 5, 3} << int(QMessageBox::No) << 4
        << QByteArray();
    QTest::newRow("three targets: yes") << false << QList<int>{on, on, 0, 0, 0, 0} << QList<int>{2, 5, 3}
                                        << int(QMessageBox::Yes) << 4 << QByteArray::fromHex("F6 01 04 00 01 04 02");
    // The answer would be No, yet the copy is made: the target is on already, so the question
    // never comes.
    QTest::newRow("targets already on") << false << QList<int>{on, 0, on, 0, 0, 0} << QList<int>{3}
                                        << int(QMessageBox::No) << -1 << QByteArray::fromHex("F6 01 02 00 02");
    QTest::newRow("source off") << false << QList<int>{0, on, 0, 0, 0, 0} << QList<int>{2, 3}
                                << int(QMessageBox::No) << -1 << QByteArray::fromHex("F6 01 03 00 01 02");
    QTest::newRow("aux outputs have no 48 V") << true << QList<int>{on, 0, 0, 0, 0, 0} << QList<int>{2}
                                              << int(QMessageBox::No) << -1 << QByteArray::fromHex("F6 05 02 00 01");
}

// A copy that would switch a target's phantom power on asks first, once,
// over the 48 V button of the first such target; declined, no copy is made
// and the window stays open with its picks.
void TestCopyWindows::copyThatSwitchesPhantomOnAsks()
{
    QFETCH(bool, outputs);
    QFETCH(QList<int>, phantoms);
    QFETCH(QList<int>, clicks);
    QFETCH(int, answer);
    QFETCH(int, askedOver);
    QFETCH(QByteArray, payload);
    const int base = outputs ? 11 : 0;
    QByteArray before[AllData::ChannelRows];
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        fillRow(row, static_cast<quint8>(0x0B * row + 3), 7);
        // Phantom values go into the six rows of the window under test, and the image is taken
        // after that, so it includes them.
        if (row >= base && row < base + 6)
            AllData::AllChData[row].phantom = static_cast<quint8>(phantoms.at(row - base));
        before[row] = rowImage(row);
    }
    CopyWindowBase *copy = open(outputs, 0);
    for (int n : qAsConst(clicks))
        target(copy, n)->click();
    const QList<int> picks = copy->picks();

    // When the question is accepted, the second answer closes the success box that follows.
    BoxAnswers boxes({QMessageBox::StandardButton(answer), QMessageBox::Ok});
    pushButton(copy, "pushButton_OK")->click();
    // A declined copy sends nothing, so there may be no request to answer.
    if (!sent->requests.isEmpty())
        sent->answer(0);

    const bool asked = askedOver >= 0;
    const bool made = !payload.isEmpty();
    QStringList texts;
    if (asked)
        texts << QStringLiteral("是否打开48V供电开关？");
    if (made)
        texts << QStringLiteral("复制成功");
    QCOMPARE(boxes.texts(), texts);
    if (asked) {
        // The 48 V button is looked up inside the strip of the expected input, so index 2 means
        // the button within widget_3.
        QWidget *strip = window->findChild<QWidget *>(QStringLiteral("widget_%1").arg(askedOver + 1));
        QCOMPARE(boxes.seen.at(0).parent, strip->findChild<QWidget *>(QStringLiteral("toolButton_48V")));
        QCOMPARE(boxes.seen.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    }
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        const bool copied = made && picks.contains(row);
        // The local bool hides the helper of the same name, hence the leading colons.
        QCOMPARE(rowImage(row), copied ? ::copied(before[base], before[row]) : before[row]);
    }
    QCOMPARE(sent->payloads(), made ? QList<QByteArray>{payload} : QList<QByteArray>{});
    QCOMPARE(isInArea(copy), !made);
    // The picks are the same whether the copy was made or declined; closing the window does not
    // clear them.
    QCOMPARE(copy->picks(), picks);
}

// Linking from the console while the input copy window is shown completes
// its picks; a window outside the area is left alone.
void TestCopyWindows::linkChangeCompletesShownPicks()
{
    CopyWindowBase *copy = open(false, 0);
    target(copy, 3)->click();
    MessageCtl link;
    link.op = 51;
    link.type = CH;
    link.index = 3;
    // The message names only channel 3; the partner 2 comes from the table, so the table has to be
    // filled first.
    setLinks({u, u, 3, 2, u, u});
    window->onMessageHandle(link);
    QCOMPARE(copy->picks(), (QList<int>{2, 3}));

    copy->close();
    QVERIFY(!isInArea(copy));
    setLinks({u, u, u, u, u, u});
    // Setting the same source again also drops the picks. Otherwise the click on button 3 would
    // unpick row 2, left over from before the window closed.
    copy->setChannel(makeChannelId(CH, 0));
    target(copy, 3)->click();
    setLinks({u, u, 3, 2, u, u});
    window->onMessageHandle(link);
    QCOMPARE(copy->picks(), QList<int>{2});
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCopyWindows)
#include "tst_copywindows.moc"
