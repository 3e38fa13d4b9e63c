/*
 * Triggers the main window's menu actions and its closing without a real mixer, and checks the
 * message boxes, the menu marks and the requests handed over. Each test gets a new window with a
 * request recorder; a test that needs a mixer pretends to have one by setting the device address
 * and the connect entry, and plays the mixer's reply through the recorder. Requests normally end
 * at the recorder. Two tests also let them run through the real queue and link to a socket that
 * never answers. Much of the state is global, so cleanup() has to reset it between tests.
 */
#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/mainwindow.h"
#include "MAIN/networkdialog.h"
#include "MAIN/serialportlist.h"
#include "MAIN/updatedialog.h"
#include "SHOW/networkset.h"
#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "link/linksettings.h"
#include "link/requestwatch.h"
#include "link/senddata.h"
#include "share/inifile.h"
#include "support/boxrecorder.h"
#include "support/filedialoganswer.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
#include "support/nofile.h"
#include "support/pipewatch.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "support/settled.h"
#include "widgets/qlineeditip.h"
#include "widgets/qprogressindicator.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {

const QString kMixer = QStringLiteral("127.0.0.1");
// A relative path, so it depends on the working directory of the test process.
const QString kIni = QStringLiteral("./translations/user.ini");

// fromHex() skips characters that are not hex digits, so the spaces merely group the bytes: "F3 00
// 07" gives three bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// While it lives, clicks the OK button of every message box that opens and
// records its title and text.
class OkClicker
{
public:
    // The second lambda may cast without a check and use the OK button directly, because the first
    // one lets through just message boxes that have that button. Title and text are read before
    // the click, since the click closes the box.
    OkClicker()
        : answerer(
              ModalAnswerer::Reach::Every,
              [](QWidget *dialog) { return isMessageBox(dialog) && static_cast<QMessageBox *>(dialog)->button(QMessageBox::Ok); },
              [this](QWidget *dialog) {
                  auto *box = static_cast<QMessageBox *>(dialog);
                  seen << box->windowTitle() + QStringLiteral(": ") + box->text();
                  box->button(QMessageBox::Ok)->click();
              })
    {
    }

    // Declared before the answerer, whose lambda appends to it: members are built in this order
    // and destroyed in reverse, so the list exists for as long as the answerer can fire.
    QStringList seen;

private:
    ModalAnswerer answerer;
};

// While it lives, what a window hands over also reaches the send queue and
// the link, which writes it to a socket that never answers and waits; at its
// end the link closes, and what was written is read away.
class LinkToDeadEnd
{
public:
    LinkToDeadEnd(MainWindow *window, QUdpSocket &deadEnd)
        : deadEnd(deadEnd)
    {
        // The long interval keeps an unanswered request waiting through a test instead of being
        // written again. The interval is a global setting, so the destructor puts the normal one
        // back.
        LinkSettings::setResendInterval(60000);
        // This connection is not undone in the destructor; it ends with the window, which
        // cleanup() deletes after each test.
        QObject::connect(window, &MainWindow::sigDisposeData, HVSendDatahandle::getInstance(),
                         &HVSendDatahandle::onDisposeData);
    }
    // The link is closed first, so that nothing new arrives while the socket is emptied. A
    // datagram left behind would satisfy the next test that waits for hasPendingDatagrams().
    ~LinkToDeadEnd()
    {
        closeLink();
        LinkSettings::setResendInterval(LinkSettings::DeviceResendInterval);
        while (deadEnd.hasPendingDatagrams())
            deadEnd.receiveDatagram();
    }
    // A copy would close the link and reset the interval a second time, while the original is
    // still in use.
    LinkToDeadEnd(const LinkToDeadEnd &) = delete;
    LinkToDeadEnd &operator=(const LinkToDeadEnd &) = delete;

    // Returns once the link has closed, and this thread has heard so.
    static void closeLink()
    {
        // Requests already handed over must get through the workers before the closing, or they
        // could reach the link after it.
        linkWorkersCaughtUp();
        // The blocking connection runs Close in the thread of the link and returns when it is
        // done. Called from that same thread it would deadlock.
        QMetaObject::invokeMethod(communication::CommunicationExecute::getInstance(),
                                  &communication::CommunicationExecute::Close, Qt::BlockingQueuedConnection);
        // What the link reported while closing is queued for this thread and is delivered here.
        handlePostedEvents();
    }

private:
    QUdpSocket &deadEnd;
};

} // namespace

// The menu actions on the mixer as a whole and the exit, with the link cut
// off: what they hand to the queue, their boxes and the menus' state. The
// watches on a save see the queue and a link that writes to a dead end.
class TestMenuActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedWithoutMixer_data();
    void refusedWithoutMixer();
    void refusalKeepsTheCurrentMode_data();
    void refusalKeepsTheCurrentMode();
    void chargingTogglesWithoutMixer();
    void unsavedFileIsReported();
    void fullDiskKeepsTheOldFile();
    void savedOntoWhatIsNoFile_data();
    void savedOntoWhatIsNoFile();
    void factoryResetAnsweredNo();
    void replacedSaveBringsNoBox();
    void closedLinkBringsNoBox();
    void networkButtonsReachTheMixer();
    void networkResetOverSerialKeepsTheLink();
    void networkResetOverNetworkClosesTheLink();
    void networkResetWithoutMixerChangesNothing();
    void targetAddressStoredWhenChanged_data();
    void targetAddressStoredWhenChanged();
    void aboutBox();
    void updateRefusedWhileTheLinkIsInUse_data();
    void updateRefusedWhileTheLinkIsInUse();
    void updateOpensItsDialogWhileIdle();

    void closeWithoutMixerAsks();
    void closeWithoutMixerConfirmed();
    void closeWithMixerOpensThePrompt();
    void exitSavesThenAsks();
    void exitConfirmedSendsNoticeThenCloses();
    void exitAfterTheLinkDroppedAsksTheOtherQuestion();

private:
    // Entries of the menu bar are found by position: 0 is the connect entry, 5 the charging entry.
    // Inserting an entry before them breaks the tests that count on this.
    QAction *connectAction() const { return window->menuBar()->actions().at(0); }
    QMdiSubWindow *promptSub() const;
    void connectByHand(const QString &key = kMixer);
    // The link reports the reply to recorded request n.
    void answerRequest(int n);

    QUdpSocket deadEnd;
    // The window is declared before the recorder that was built on it, so the recorder is
    // destroyed first; cleanup() keeps the same order.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RequestRecorder> sent;
};

void TestMenuActions::initTestCase()
{
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    // With an empty port list, a serial adapter plugged into the test machine cannot influence the
    // connection attempts.
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
}

void TestMenuActions::init()
{
    // Written anew before each window is built, because a test may store another target address in
    // it.
    QVERIFY(writeLoopbackIni());
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMenuActions::cleanup()
{
    // The recorder goes before the window it was built on. The global values are reset as well,
    // since a device address left over would make the next window believe that a mixer is
    // connected.
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
    AllData::NetworkAddress.clear();
    AllData::ChargeState = 0;
    AllData::CurrentMode = 0;
}

// The state the reply dispatch leaves once the mixer's dump has arrived.
void TestMenuActions::connectByHand(const QString &key)
{
    // The address doubles as the key under which requests are sent, so a test chooses the kind of
    // link with it: an IP address for the network, a device path for the serial adapter. The text
    // of the entry also matters, as it shows that the next trigger disconnects.
    AllData::DeviceAddress = key;
    connectAction()->setText(QStringLiteral("&断开"));
    connectAction()->setEnabled(true);
}

void TestMenuActions::answerRequest(int n)
{
    sent->answer(n);
}

QMdiSubWindow *TestMenuActions::promptSub() const
{
    // The prompt has to exist already, as the search result is used without a check. If its parent
    // is no MDI sub-window, the cast yields null.
    return qobject_cast<QMdiSubWindow *>(window->findChild<exitPrompt *>()->parentWidget());
}

void TestMenuActions::refusedWithoutMixer_data()
{
    QTest::addColumn<QString>("menu");   // empty: the menu bar
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    // The title depends on the action: loading uses "TV6-4", while saving, the reset and the
    // network settings use "RM12-6". The text of the box is the same for all rows.
    QTest::newRow("load mode") << "&加载" << "3" << "TV6-4";
    QTest::newRow("load preset") << "&加载" << "预设模式" << "TV6-4";
    QTest::newRow("load file") << "&加载" << "电脑..." << "TV6-4";
    QTest::newRow("save mode") << "&保存" << "7" << "RM12-6";
    QTest::newRow("save file") << "&保存" << "电脑..." << "RM12-6";
    QTest::newRow("factory reset") << "" << "&恢复出厂设置" << "RM12-6";
    QTest::newRow("network settings") << "" << "设置网络" << "RM12-6";
}

// One box, no dialog, nothing sent, no tip.
void TestMenuActions::refusedWithoutMixer()
{
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QAction *action = menu.isEmpty() ? menuEntry(window.get(), entry) : entryOf(modeMenu(window.get(), menu), entry);
    QVERIFY(action);
    BoxRecorder boxes;
    action->trigger();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, title);
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("网络未连接!"));
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(window->findChild<QProgressIndicator *>()->isHidden());
    // One sub-window is there from the start; a second one would mean that the refused action had
    // opened its window anyway.
    QCOMPARE(window->findChild<QMdiArea *>()->subWindowList().size(), 1);
}

void TestMenuActions::refusalKeepsTheCurrentMode_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("current");
    QTest::newRow("load another mode") << "&加载" << 3 << 4;
    QTest::newRow("load the current mode") << "&加载" << 4 << 4;
    QTest::newRow("save another mode") << "&保存" << 7 << 4;
    // 100 stands for no current mode: no entry may then be marked in either menu.
    QTest::newRow("no current mode") << "&加载" << 3 << 100;
}

void TestMenuActions::refusalKeepsTheCurrentMode()
{
    QFETCH(QString, menu);
    QFETCH(int, entry);
    QFETCH(int, current);
    AllData::CurrentMode = current;
    window->setCurrentMode(current);
    const QList<int> marks = current == 100 ? QList<int>() : QList<int>{current};
    BoxRecorder boxes;
    // Entries count from 1 and actions from 0, so mode 3 is at index 2. Triggering a checkable
    // action flips its own mark, so a refusal has to restore the marks; with mode 4 current and 3
    // refused, both menus must still show just 4.
    modeMenu(window.get(), menu)->actions().at(entry - 1)->trigger();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(checkedModes(loadMenu(window.get())), marks);
    QCOMPARE(checkedModes(saveMenu(window.get())), marks);
}

void TestMenuActions::chargingTogglesWithoutMixer()
{
    QAction *charge = window->menuBar()->actions().at(5);
    QCOMPARE(charge->text(), QStringLiteral("充电关"));
    charge->trigger();
    QCOMPARE(charge->text(), QStringLiteral("充电开"));
    // Switched on the state is 127, off it is 0. It changes even without a mixer; it is the
    // request that is left out.
    QCOMPARE(AllData::ChargeState, 127);
    charge->trigger();
    QCOMPARE(charge->text(), QStringLiteral("充电关"));
    QCOMPARE(AllData::ChargeState, 0);
    QVERIFY(sent->requests.isEmpty());
}

// Nothing can be created in /proc, not even by root.
void TestMenuActions::unsavedFileIsReported()
{
    connectByHand();
    // The file dialog is modal and blocks trigger(), so whatever answers it must be in place
    // before the action is triggered. The same holds for the boxes.
    const FileDialogAnswer files([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("/proc/tv64-mode.vl")); });
    BoxRecorder boxes;
    entryOf(saveMenu(window.get()), QStringLiteral("电脑..."))->trigger();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("TV6-4"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("数据保存中，出现未知错误!"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/tv64-mode.vl")));
    QVERIFY(sent->requests.isEmpty());
}

// Saved over a good file on a disk with room for half the image (the
// file-size limit fails the writes beyond it as a full disk does).
void TestMenuActions::fullDiskKeepsTheOldFile()
{
    connectByHand();
    const QString existing = QDir::current().filePath(QStringLiteral("existing.vl"));
    // Longer than the limit of 4096 set below and made of one repeated byte, so the final
    // comparison detects a shortened file as well as a partly overwritten one.
    const QByteArray old(7576, '\x5a');
    QVERIFY(writeFile(existing, old));
    const FileDialogAnswer files([&](QFileDialog *dialog) { typeAndAccept(dialog, existing); });
    // The answers are used in order: first Yes to replacing the file, then OK for the failure
    // report.
    BoxAnswers boxes({QMessageBox::Yes, QMessageBox::Ok}); // replace it; the report
    {
        // The limit applies to the whole process, so the block keeps it to the save itself and
        // lifts it before the results are checked.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        entryOf(saveMenu(window.get()), QStringLiteral("电脑..."))->trigger();
    }
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY(boxes.seen.at(0).text.contains(QStringLiteral("existing.vl")));
    QCOMPARE(boxes.seen.at(1).title, QStringLiteral("TV6-4"));
    QCOMPARE(boxes.seen.at(1).text, QStringLiteral("数据保存中，出现未知错误!"));
    QCOMPARE(fileBytes(existing), old);
    // Hidden files are included, so a half-written helper file whose name starts with "existing"
    // would also be found.
    QCOMPARE(QDir::current().entryList({QStringLiteral("existing*")}, QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("existing.vl")});
    QVERIFY(sent->requests.isEmpty());
}

void TestMenuActions::savedOntoWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("link to a pipe") << "link to a pipe";
    QTest::newRow("device node") << "device node";
    QTest::newRow("link to a device node") << "link to a device node";
    QTest::newRow("link loop") << "link loop";
}

// The name of a pipe or a device node, or of a link to one, chosen to save
// into: the dialog asks whether to replace it, then the save is refused and
// it stays as it was. A link to itself is saved into without the question,
// and refused the same way.
void TestMenuActions::savedOntoWhatIsNoFile()
{
    QFETCH(QString, kind);
    connectByHand();
    const QString name = QDir::current().filePath(QStringLiteral("onto.vl"));
    // Set up before anything is created, so the name is removed on every way out of the test, also
    // when a check fails, the row is skipped or make() got only part of the way.
    const auto cleanUp = qScopeGuard([&] { NoFile::remove(kind, name); });
    const QString made = NoFile::make(kind, name);
    // make() returns an empty text on success and otherwise the reason, which becomes the message
    // of the skipped row.
    if (!made.isEmpty())
        QSKIP(qPrintable(made));
    const QString thing = NoFile::target(kind, name);
    const QString before = NoFile::state(name);
    const bool asked = kind != QLatin1String("link loop");
    const FileDialogAnswer files([&](QFileDialog *dialog) { typeAndAccept(dialog, name); });
    BoxAnswers boxes(asked ? QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::Ok}
                           : QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    int opened = 0;
    {
        // The watch is set on the target, so for the link row it is the pipe itself that is
        // observed. The rows without a pipe have no watch and leave the count at 0.
        const std::unique_ptr<PipeWatch> watch =
            kind.contains(QLatin1String("pipe")) ? std::make_unique<PipeWatch>(thing) : nullptr;
        entryOf(saveMenu(window.get()), QStringLiteral("电脑..."))->trigger();
        opened = watch ? watch->readers() : 0;
    }
    // The dialog must have accepted the name; otherwise the refusal would come from the dialog and
    // not from the save being tested.
    QVERIFY(!files.refused());
    QCOMPARE(boxes.seen.size(), asked ? 2 : 1);
    if (asked)
        QVERIFY(boxes.seen.at(0).text.contains(QStringLiteral("onto.vl")));
    QCOMPARE(boxes.seen.last().title, QStringLiteral("TV6-4"));
    QCOMPARE(boxes.seen.last().text, QStringLiteral("数据保存中，出现未知错误!"));
    QCOMPARE(opened, 0);
    // The state taken before the save must match exactly, so the name may neither be replaced by a
    // regular file nor change in another way.
    QCOMPARE(NoFile::state(name), before);
    QVERIFY(sent->requests.isEmpty());
}

void TestMenuActions::factoryResetAnsweredNo()
{
    connectByHand();
    BoxAnswer question(QMessageBox::No);
    menuEntry(window.get(), QStringLiteral("&恢复出厂设置"))->trigger();
    QVERIFY(question.shown);
    QCOMPARE(question.title, QString());
    QCOMPARE(question.text, QStringLiteral("恢复出厂设置 ？"));
    // The reset is offered with Yes and No. After No, neither a request nor the progress indicator
    // may appear.
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(window->findChild<QProgressIndicator *>()->isHidden());
}

// A second click on a save that still waits takes its place in the queue:
// one box, with the answer to the second. Sequence numbers come round after
// 201 frames; the first frame answered then brings no second box.
void TestMenuActions::replacedSaveBringsNoBox()
{
    connectByHand();
    const LinkToDeadEnd link(window.get(), deadEnd);
    BoxRecorder boxes;
    // This request occupies the link, which waits for an answer that does not come. The saves
    // therefore stay in the queue, where the second can replace the first; on an idle link the
    // first would already have been written.
    window->menuBar()->actions().at(5)->trigger(); // charging: written, and it waits
    QTRY_VERIFY(deadEnd.hasPendingDatagrams());
    entryOf(saveMenu(window.get()), QStringLiteral("7"))->trigger();
    entryOf(saveMenu(window.get()), QStringLiteral("7"))->trigger();
    linkWorkersCaughtUp();
    handlePostedEvents();
    // The recorder sits before the queue and sees both saves. D0 7F is the charging state 127, and
    // the last byte of the saves is mode 7.
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("D0 7F"), hex("F3 00 07"), hex("F3 00 07")}));
    {
        // The link's threads use the queue too, so it is read under its mutex. The block releases
        // the lock before the answers are played.
        QMutexLocker locker(&SendMutex);
        QCOMPARE(SendQueue.size(), 1);
        // The frame left in the queue must be that of the second save, since its answer is the one
        // that brings the box.
        QCOMPARE(SendQueue.first().frame, sent->requests.at(2).frame);
    }
    QVERIFY(boxes.boxes.isEmpty());

    answerRequest(2);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("保存完成!")});
    // The frame of the replaced save is answered late. Nothing may still be waiting for it, so the
    // list of boxes stays at one.
    answerRequest(1);
    handlePostedEvents();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("保存完成!")});
    QVERIFY(window->findChildren<RequestWatch *>().isEmpty());
}

// The link closes with the save unanswered (as after a time-out): the same
// frame answered later brings no box.
void TestMenuActions::closedLinkBringsNoBox()
{
    connectByHand();
    const LinkToDeadEnd link(window.get(), deadEnd);
    BoxRecorder boxes;
    entryOf(saveMenu(window.get()), QStringLiteral("7"))->trigger();
    // Nothing was sent before, so the save is written at once. Waiting for the datagram makes sure
    // that the link closes with a written request and not with a queued one.
    QTRY_VERIFY(deadEnd.hasPendingDatagrams());
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F3 00 07")});
    LinkToDeadEnd::closeLink();
    // Played after the closing. The watch on the save must have given up by then, or a box would
    // report a completed save.
    answerRequest(0);
    handlePostedEvents();
    QVERIFY(boxes.boxes.isEmpty());
}

void TestMenuActions::networkButtonsReachTheMixer()
{
    connectByHand(QStringLiteral("/dev/ttyUSB0"));
    window->onSetNetwork();
    auto *settings = window->findChild<NetworkSet *>();
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Refresh"))->click();
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("FF F2 D1")});
    // The request carries the key of the current device, here the serial path and not an IP
    // address.
    QCOMPARE(sent->keys(), QStringList{QStringLiteral("/dev/ttyUSB0")});
}

// Over the serial adapter the link outlives the mixer's new address; the
// box comes with the mixer's answer.
void TestMenuActions::networkResetOverSerialKeepsTheLink()
{
    connectByHand(QStringLiteral("/dev/ttyUSB0"));
    // The network address differs from the device address, which marks the link as a serial one.
    // In the next test both are equal.
    AllData::NetworkAddress = kMixer;
    window->onSetNetwork();
    auto *settings = window->findChild<NetworkSet *>();
    settings->setAddresses(QStringLiteral("10.1.2.3"), QStringLiteral("255.255.0.0"), QStringLiteral("10.1.0.1"));
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("D1 0A010203 FFFF0000 0A010001")});
    handlePostedEvents();
    QVERIFY(boxes.boxes.isEmpty());
    answerRequest(0);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("网络设置"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("设置成功"));
    // Over the network the link would close once a watch saw the settings
    // written; none waits, and nothing posted closes it.
    QTRY_VERIFY(window->findChildren<RequestWatch *>().isEmpty());
    handlePostedEvents();
    QCOMPARE(closed.size(), 0);
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(connectAction()->text(), QStringLiteral("&断开"));
}

void TestMenuActions::networkResetOverNetworkClosesTheLink()
{
    connectByHand();
    // Equal to the device address, so the program takes the link for a network link and closes it
    // after the reset.
    AllData::NetworkAddress = kMixer;
    window->onSetNetwork();
    auto *settings = window->findChild<NetworkSet *>();
    settings->setAddresses(QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), QStringLiteral("127.0.0.1"));
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    // Two boxes open in this test, the warning and the later success report. The warning comes
    // before anything is sent and needs its OK for the reset to go on.
    OkClicker boxes;
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    QCOMPARE(boxes.seen, QStringList{QStringLiteral("设置网络: 当前网口连接，设置网络后会导致连接断开！")});
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("D1 7F000001 FF000000 7F000001")});
    // The window counts as disconnected right away, while the link itself stays open until the
    // settings have been written. The remaining watch waits for that and then has sigCloseDevice
    // emitted.
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QCOMPARE(connectAction()->text(), QStringLiteral("&连接"));
    QCOMPARE(window->findChildren<RequestWatch *>().size(), 1); // it closes the link
    QTRY_COMPARE(closed.size(), 1);
    QVERIFY(connectAction()->isEnabled());
    // The box follows the settings' going out.
    QCOMPARE(boxes.seen, (QStringList{QStringLiteral("设置网络: 当前网口连接，设置网络后会导致连接断开！"),
                                      QStringLiteral("网络设置: 设置成功")}));
}

// No mixer and no network attempt yet: two empty addresses are no network
// link, and the serial attempt that runs is left alone.
void TestMenuActions::networkResetWithoutMixerChangesNothing()
{
    // Lists one port, so that the connect entry starts a serial attempt. The attempt is under way
    // while the entry is disabled, which is what the test checks at its end.
    SerialPortList::setSource([] {
        return QList<SerialPortList::Port>{{QStringLiteral("/dev/tv64-no-such-port"), QStringLiteral("USB-SERIAL CH340")}};
    });
    connectAction()->trigger();
    // The source is shared by all tests and is put back before the first check, since a failing
    // check leaves the function at once.
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
    QVERIFY(AllData::NetworkAddress.isEmpty());
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    window->onNetworkReset();
    QCOMPARE(closed.size(), 0);
    QVERIFY(!connectAction()->isEnabled());
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(sent->requests.isEmpty());
}

void TestMenuActions::targetAddressStoredWhenChanged_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("stored");
    QTest::newRow("changed") << "127.0.0.7" << true << "127.0.0.7";
    QTest::newRow("cancelled") << "127.0.0.7" << false << "127.0.0.1";
    QTest::newRow("unchanged") << "127.0.0.1" << true << "127.0.0.1";
}

void TestMenuActions::targetAddressStoredWhenChanged()
{
    QFETCH(QString, entered);
    QFETCH(bool, ok);
    QFETCH(QString, stored);
    // An address left as it was is not written again: the file keeps a
    // time of its own.
    QVERIFY(IniFile::writeValue(kIni, QStringLiteral("Other"), QStringLiteral("x")));
    const QDateTime before(QDate(2001, 2, 3), QTime(4, 5, 6));
    QFile ini(kIni);
    // ReadWrite opens the file without emptying it, and setFileTime() needs an open file. A time
    // far in the past cannot be mistaken for that of a new write.
    QVERIFY(ini.open(QIODevice::ReadWrite) && ini.setFileTime(before, QFileDevice::FileModificationTime));
    ini.close();
    QString shownAddress;
    // The dialog runs modally inside trigger(), so the handler has to be installed first and has
    // to end the dialog itself. It reads the shown address before entering the new one.
    const NextModal<NetWorkDialog> answer([&](NetWorkDialog *dialog) {
        auto *edit = dialog->findChild<QLineEditIP *>(QStringLiteral("lineEdit_net"));
        shownAddress = edit->ip();
        edit->setIp(entered);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    menuEntry(window.get(), QStringLiteral("&目标IP"))->trigger();
    QCOMPARE(shownAddress, kMixer);
    QString value;
    QVERIFY(IniFile::readValue(kIni, QStringLiteral("IP"), value));
    QCOMPARE(value, stored);
    // Applies to the cancelled row and to the unchanged one: the value alone could not tell an
    // untouched file from one rewritten with the same address.
    if (stored == kMixer)
        QCOMPARE(QFileInfo(kIni).lastModified(), before);
}

void TestMenuActions::aboutBox()
{
    QString title;
    QString text;
    QWidget *parent = nullptr;
    // The handler closes the box, so title, text and parent are copied out beforehand and compared
    // after trigger() has returned.
    const NextModal<DAbout> answer([&](DAbout *box) {
        title = box->windowTitle();
        text = box->findChild<QLabel *>(QStringLiteral("textBrowser"))->text();
        parent = box->parentWidget();
        box->close();
    });
    menuEntry(window.get(), QStringLiteral("&关于"))->trigger();
    QCOMPARE(title, QStringLiteral("关于"));
    QCOMPARE(text, QStringLiteral("版本：V3.0.9\n\n型号：TV6-4\n\n日期：2023.04.15"));
    QCOMPARE(parent, window.get());
}

void TestMenuActions::updateRefusedWhileTheLinkIsInUse_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("connected") << "connected";
    QTest::newRow("connection attempt") << "attempt";
    QTest::newRow("disconnecting") << "disconnecting";
}

void TestMenuActions::updateRefusedWhileTheLinkIsInUse()
{
    QFETCH(QString, state);
    if (state == QLatin1String("attempt")) {
        // The same entry starts an attempt or a disconnection, depending on the state. Here no
        // mixer is set, so it starts connecting; in the other branch connectByHand() comes first
        // and the trigger disconnects.
        connectAction()->trigger();
    } else {
        connectByHand();
        if (state == QLatin1String("disconnecting"))
            connectAction()->trigger();
    }
    BoxRecorder boxes;
    menuEntry(window.get(), QStringLiteral("&固件更新"))->trigger();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("更新"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("请先断开设备后再更新!"));
}

void TestMenuActions::updateOpensItsDialogWhileIdle()
{
    // Rejecting the dialog ends its modal loop; without that, trigger() would not return.
    const NextModal<UpdateDialog> closer([](UpdateDialog *dialog) { dialog->reject(); });
    BoxRecorder boxes;
    menuEntry(window.get(), QStringLiteral("&固件更新"))->trigger();
    QVERIFY(closer.seen());
    QCOMPARE(boxes.boxes.size(), 0);
}

void TestMenuActions::closeWithoutMixerAsks()
{
    BoxAnswer question(QMessageBox::No);
    // close() returns false when the window refuses the close event, which is how the answer No
    // shows here.
    QVERIFY(!window->close());
    QVERIFY(question.shown);
    QCOMPARE(question.title, QStringLiteral("TV6-4"));
    QCOMPARE(question.text, QStringLiteral("你确定要退出程序？"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(window->isVisible());
}

void TestMenuActions::closeWithoutMixerConfirmed()
{
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxAnswer question(QMessageBox::Yes);
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // The signal does not come from within close() but later from the event loop, so the count is
    // still 0 here and reaches 1 while QTRY_COMPARE processes events.
    QCOMPARE(closed.size(), 0);
    QTRY_COMPARE(closed.size(), 1);
    QVERIFY(sent->requests.isEmpty());
}

void TestMenuActions::closeWithMixerOpensThePrompt()
{
    connectByHand();
    BoxRecorder boxes;
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QMdiSubWindow *sub = promptSub();
    // The prompt is a sub-window inside the main window and not a box of its own, so close()
    // returns false at once and the decision follows later.
    QVERIFY(window->findChild<QMdiArea *>()->subWindowList().contains(sub));
    QVERIFY(sub->isVisible());
    QCOMPARE(sub->height(), 150);
    QCOMPARE(sub->minimumWidth(), 200);
    QCOMPARE(sub->geometry().center(), window->centralWidget()->geometry().center());
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(sent->requests.isEmpty());

    // Its close button only hides it; the program goes on.
    QVERIFY(sub->close());
    QVERIFY(sub->isHidden());
    // Still in the list after its closing, so the sub-window is kept and can be shown again the
    // next time.
    QVERIFY(window->findChild<QMdiArea *>()->subWindowList().contains(sub));
    QVERIFY(window->isVisible());
}

void TestMenuActions::exitSavesThenAsks()
{
    connectByHand();
    AllData::CurrentMode = 4;
    window->setCurrentMode(4);
    QVERIFY(!window->close());
    auto *prompt = window->findChild<exitPrompt *>();
    // Index 4 is the fifth entry, so the save goes to mode 5, the last byte of F3 00 05. It
    // differs from the current mode 4, so a wrongly moved mark would be seen below.
    prompt->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(4);
    BoxAnswer question(QMessageBox::No);
    prompt->findChild<QPushButton *>(QStringLiteral("pushButton_saveData"))->click();
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F3 00 05")});
    QVERIFY(promptSub()->isHidden());
    // The posted events are handled first, so a question that opened without waiting for the
    // mixer's answer would have appeared by now.
    handlePostedEvents();
    QVERIFY(!question.shown); // until the mixer has answered the save
    answerRequest(0);
    QTRY_VERIFY(question.shown);
    QCOMPARE(question.title, QStringLiteral("TV6-4"));
    QCOMPARE(question.text, QStringLiteral("数据保存完成，你确定要退出程序？"));
    QVERIFY(promptSub()->isHidden());
    QVERIFY(window->isVisible());
    // Saving into mode 5 on the way out does not make it the current mode; both menus keep their
    // mark on 4.
    QCOMPARE(checkedModes(loadMenu(window.get())), QList<int>{4});
    QCOMPARE(checkedModes(saveMenu(window.get())), QList<int>{4});

    // Closing again opens the prompt again.
    QVERIFY(!window->close());
    QVERIFY(promptSub()->isVisible());
}

void TestMenuActions::exitConfirmedSendsNoticeThenCloses()
{
    connectByHand();
    QVERIFY(!window->close());
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxAnswer question(QMessageBox::Yes);
    window->findChild<exitPrompt *>()->findChild<QPushButton *>(QStringLiteral("pushButton_saveData"))->click();
    answerRequest(0);
    QTRY_VERIFY(question.shown);
    // The combo box was left alone and gives mode 1. F0 00 follows once the question has been
    // answered with Yes, so it stands after the save.
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("F3 00 01"), hex("F0 00")}));
    QCOMPARE(sent->keys(), (QStringList{kMixer, kMixer}));
    // The window does not close within the click: answer, question, notice and closing follow one
    // another through the event loop, hence the waiting checks.
    QTRY_VERIFY(!window->isVisible());
    QTRY_COMPARE(closed.size(), 1);
}

// The link dropped while the prompt was open: nothing is saved, and the
// question is the one without a mixer.
void TestMenuActions::exitAfterTheLinkDroppedAsksTheOtherQuestion()
{
    connectByHand();
    QVERIFY(!window->close());
    // Clearing the address is enough to count as disconnected. The prompt was opened with a mixer,
    // so the save button has to look at the address again when it is clicked.
    AllData::DeviceAddress.clear();
    BoxAnswer question(QMessageBox::Yes);
    window->findChild<exitPrompt *>()->findChild<QPushButton *>(QStringLiteral("pushButton_saveData"))->click();
    // No answer from a mixer is awaited here, so the question opens and the window closes within
    // the click, and plain checks are enough.
    QVERIFY(question.shown);
    QCOMPARE(question.title, QStringLiteral("TV6-4"));
    QCOMPARE(question.text, QStringLiteral("你确定要退出程序？"));
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(promptSub()->isHidden());
    QVERIFY(!window->isVisible());
}

// As the test class is defined in this source file, its moc output has to be included after it.
QTEST_MAIN(TestMenuActions)
#include "tst_menuactions.moc"
