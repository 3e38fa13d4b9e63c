/*
 * Drives a real MainWindow through its menus, openers, tips and signals, and checks what becomes
 * visible: menu texts, sub-window sizes and titles, the stored address, and datagrams arriving on
 * a loopback socket. One-time setup binds that socket and points the link at its port before a
 * window exists. For each test row, init() writes a loopback ini file and builds a fresh window
 * from it, and cleanup() destroys the window and resets the AllData statics that the tests change.
 * Tests that need another stored address destroy the window first, edit the file and build the
 * window again, because the address is read during construction. Helpers find tool windows by type
 * or class name and answer modal boxes that would otherwise block the test.
 */
#include "MAIN/mainwindow.h"
#include "MAIN/networkdialog.h"
#include "SHOW/editors/compview.h"
#include "SHOW/editors/dynamicbasswindows.h"
#include "SHOW/editors/gateview.h"
#include "SHOW/editors/lhpassview.h"
#include "SHOW/editors/peqview.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/networkset.h"
#include "SHOW/routing/copyoutview.h"
#include "SHOW/routing/copywindows.h"
#include "SHOW/routing/maxvolview.h"
#include "SHOW/routing/sendwindows.h"
#include "link/communicationexecute.h"
#include "link/linksettings.h"
#include "link/loopbackguard.h"
#include "share/inifile.h"
#include "support/images.h"
#include "support/loglines.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
#include "support/nofile.h"
#include "support/onhide.h"
#include "support/pipewatch.h"
#include "support/settled.h"
#include "support/testenv.h"
#include "support/timing.h"
#include "support/tipshows.h"
#include "widgets/qlineeditip.h"
#include "widgets/qprogressindicator.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <functional>
#include <memory>

namespace {
// The path is relative, so it depends on the working directory of the test. It has to name the
// same file the window reads, since tests edit it behind the window's back.
const QString kIni = QStringLiteral("./translations/user.ini");

// What a modal box said before the test closed it.
struct SeenBox {
    QString title;
    QString text;
    // Counts the boxes, while title and text hold only the last one. A test that expects a single
    // box has to check the count as well as the words.
    int count = 0;
};

// Closes every message box that opens while the returned answerer lives.
std::unique_ptr<ModalAnswerer> closeBoxes(SeenBox *seen)
{
    // The lambda keeps the raw pointer, so the SeenBox must outlive the returned answerer. Declare
    // it first in the caller, so that it is destroyed last.
    return std::make_unique<ModalAnswerer>(ModalAnswerer::Reach::Every, isMessageBox, [seen](QWidget *dialog) {
        // The static cast relies on the isMessageBox filter passed above. A wider filter would
        // need a checked cast here.
        auto *box = static_cast<QMessageBox *>(dialog);
        seen->title = box->windowTitle();
        seen->text = box->text();
        ++seen->count;
        // Ends the box's own event loop. Without it the code that opened the box would never
        // return to the test.
        box->done(QMessageBox::Ok);
    });
}

// Finds a window by type anywhere in the application, shown or hidden, and returns null when there
// is none. With two instances alive the result would be whichever is listed first, so it depends
// on one main window existing at a time.
template <class Window>
Window *toolWindow()
{
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}

// The maximum-volume window is made when first opened.
bool maxVolumeShown()
{
    // A null result counts as not shown, so this can be asked before the window has ever been
    // opened.
    const MaxVolView *maxVol = toolWindow<MaxVolView>();
    return maxVol && maxVol->isVisible();
}

// Builds the message the openers take. The value stays -1 unless the caller gives one; of the rows
// here, only the effect row in openerSizesAndCentres_data() does.
MessageCtl channelMessage(quint8 type, quint8 index, int value = -1)
{
    MessageCtl msg;
    msg.type = type;
    msg.index = index;
    msg.value = value;
    return msg;
}

// Returns the texts in menu order with the "&" mnemonic marks left in, so expected lists have to
// contain them too.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        result << action->text();
    return result;
}

// Views one channel row as raw bytes, so that checks can name offsets in the stored layout instead
// of struct fields. There is no range check; the caller keeps the row within the table. A change
// to the struct's packing or field order shifts what the offsets mean.
const quint8 *rowBytes(int row)
{
    return reinterpret_cast<const quint8 *>(&AllData::AllChData[row]);
}
}

// Qt Test runs the private slots in the order they are declared, and pairs each slot with the
// "_data" slot of the same name. init() and cleanup() surround each data row, so rows do not
// inherit an open window from one another.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleAndVersionTexts();
    void menuBarEntriesInOrder();
    void modeMenusInOrder();
    void setCurrentModeChecksBothMenus_data();
    void setCurrentModeChecksBothMenus();
    void chargeTextFollowsState();
    void storedAddressIsKept();
    void missingOrEmptyAddressIsWrittenBack_data();
    void missingOrEmptyAddressIsWrittenBack();
    void storedAddressIsMadeCanonical_data();
    void storedAddressIsMadeCanonical();
    void storedFileThatIsNoFile_data();
    void storedFileThatIsNoFile();
    void startUpTables();
    void consoleIsFirstSubWindow();
    void openerSizesAndCentres_data();
    void openerSizesAndCentres();
    void openingTwiceAddsOnce();
    void closingEditorTakesItOut();
    void closingMaxVolumeHidesIt();
    void closeRuleOfEveryToolWindow_data();
    void closeRuleOfEveryToolWindow();
    void shownEditorsAreRefreshed_data();
    void shownEditorsAreRefreshed();
    void networkWindowNeedsMixer();
    void networkWindowOpensWhenConnected();
    void lastTipWins();
    void tipCallbackRunsAfterItsTime();
    void hideTipDropsCallback();
    void tipCoversDocumentArea();
    void requestsReachTheLink();

private:
    // Held by pointer so that a test can destroy the window and construct it again halfway
    // through. Anything that uses it, area() included, needs it to be non-null.
    std::unique_ptr<MainWindow> window;
    QUdpSocket mixer;   // stands in for the mixer on loopback
    // Not cleared between tests, so the first entry is the first status received in the whole run.
    QStringList statuses; // recorded in the test thread, queued from the worker
    // Looked up afresh on each call, because the area belongs to the current window and goes away
    // with it.
    QMdiArea *area() const { return window->findChild<QMdiArea *>(); }
    // The sub-window in the area that holds the window of this class.
    QMdiSubWindow *subWindowOf(const QString &className) const
    {
        // Only sub-windows still listed in the area are seen, so an editor that was closed is not
        // found here, although toolWindow() would still find it. The class name must match
        // exactly; a derived class would not count.
        for (QMdiSubWindow *candidate : area()->subWindowList()) {
            if (className == QLatin1String(candidate->widget()->metaObject()->className()))
                return candidate;
        }
        return nullptr;
    }
};

void TestMainWindow::initTestCase()
{
    initImages();
    // A queued signal looks its argument types up by the name written in its signature. The
    // reference form is therefore registered beside the plain one; an unregistered name would make
    // Qt drop the queued call with a warning.
    qRegisterMetaType<ComData>("ComData&");
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<MessageCtl>("MessageCtl");
    // Set before any window is built, because the menu tests compare the menu fonts with this
    // value.
    menuPointSize = static_cast<float>(QApplication::font().pointSizeF());

    // Port 0 lets the system pick a free port, so parallel runs do not collide. The number is
    // known only after binding, which is why the link settings come after this line.
    QVERIFY(mixer.bind(QHostAddress::LocalHost, 0));
    // Switched on before the first window can start the link, and not switched off again by any
    // test.
    LoopbackGuard::setEnabled(true);
    LinkSettings::setUdpPorts(0, mixer.localPort());
    // Connected before the first window exists, so that its first status is not missed. Passing
    // this as context makes the lambda run in the test's thread, so the list needs no lock.
    connect(communication::CommunicationExecute::getInstance(),
            &communication::CommunicationExecute::sigDeviceStatus, this,
            [this](const QString &text) { statuses.append(text); });
}

void TestMainWindow::init()
{
    // Must come before the window is constructed, since construction reads the stored address.
    QVERIFY(writeLoopbackIni());
    window = std::make_unique<MainWindow>();
    window->resize(1280, 800);
    window->show();
    // Visibility and geometry checks need a window that is really on screen. The wait also lets
    // the first layout happen before a test measures anything.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::cleanup()
{
    // The window goes first, so that it is no longer there to see the statics change. These
    // outlive it and would otherwise leak a "connected" address or a charge state into the next
    // test.
    window.reset();
    AllData::DeviceAddress.clear();
    AllData::ChargeState = 0;
}

void TestMainWindow::titleAndVersionTexts()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("TV6-4 V3.0.9"));
    QCOMPARE(AllData::Version, QStringLiteral("V3.0.9"));
    QCOMPARE(AllData::Model, QStringLiteral("TV6-4"));
    QCOMPARE(AllData::ReleaseDate, QStringLiteral("2023.04.15"));
}

void TestMainWindow::menuBarEntriesInOrder()
{
    const QStringList expected = {
        QStringLiteral("&连接"), QStringLiteral("&目标IP"), QStringLiteral("&加载/保存"),
        QStringLiteral("&恢复出厂设置"), QStringLiteral("&固件更新"), QStringLiteral("充电关"),
        QStringLiteral("设置网络"), QStringLiteral("最大音量"), QStringLiteral("&关于"),
    };
    // Other tests reach entries by position in this list: 2 is load/save, 5 the charge text, 6 the
    // network and 7 the maximum volume. Inserting or moving an entry means updating those indexes
    // too.
    QCOMPARE(texts(window->menuBar()->actions()), expected);

    // The cast drops the fraction: a default font of 10.5 points gives menus of 10 points.
    const int points = static_cast<int>(menuPointSize);
    QCOMPARE(window->menuBar()->font().pointSize(), points);
    for (const QAction *action : window->menuBar()->actions())
        QCOMPARE(action->font().pointSize(), points);
}

void TestMainWindow::modeMenusInOrder()
{
    QMenu *modes = window->menuBar()->actions().at(2)->menu();
    QVERIFY(modes);
    QCOMPARE(texts(modes->actions()), (QStringList{QStringLiteral("&加载"), QStringLiteral("&保存")}));

    QStringList numbers;
    for (int n = 1; n <= 10; ++n)
        numbers << QString::number(n);
    QMenu *load = modes->actions().at(0)->menu();
    QMenu *save = modes->actions().at(1)->menu();
    // The load menu has one entry more than the save menu: after the ten numbers come the preset
    // mode and the computer entry, while saving offers only the computer.
    const QStringList loadTexts = numbers + QStringList{QStringLiteral("预设模式"), QStringLiteral("电脑...")};
    const QStringList saveTexts = numbers + QStringList{QStringLiteral("电脑...")};
    QCOMPARE(texts(load->actions()), loadTexts);
    QCOMPARE(texts(save->actions()), saveTexts);

    for (QMenu *menu : {load, save}) {
        const QList<QAction *> actions = menu->actions();
        QActionGroup *group = actions.at(0)->actionGroup();
        QVERIFY(group);
        QVERIFY(group->isExclusive());
        for (int i = 0; i < actions.size(); ++i) {
            // Indexes 0 to 9 are modes 1 to 10. From index 10 on the entries are plain commands,
            // so they must be neither checkable nor part of the exclusive group.
            const bool numbered = i < 10;
            QCOMPARE(actions.at(i)->isCheckable(), numbered);
            QCOMPARE(actions.at(i)->actionGroup() == group, numbered);
        }
    }
    // The groups have to be separate: in one shared exclusive group, checking mode 3 in the load
    // menu would uncheck mode 3 in the save menu.
    QVERIFY(load->actions().at(0)->actionGroup() != save->actions().at(0)->actionGroup());
    QCOMPARE(load->font().pointSize(), static_cast<int>(menuPointSize));
    QCOMPARE(save->font().pointSize(), static_cast<int>(menuPointSize));
}

void TestMainWindow::setCurrentModeChecksBothMenus_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("checked");   // 0: none
    QTest::newRow("mode 1") << 1 << 1;
    QTest::newRow("mode 3") << 3 << 3;
    QTest::newRow("mode 10") << 10 << 10;
    // A mode without a numbered entry. It must clear the check left by an earlier mode, which an
    // exclusive group does not do on its own.
    QTest::newRow("preset mode") << 100 << 0;
}

void TestMainWindow::setCurrentModeChecksBothMenus()
{
    QFETCH(int, mode);
    QFETCH(int, checked);
    QMenu *modes = window->menuBar()->actions().at(2)->menu();
    QMenu *load = modes->actions().at(0)->menu();
    QMenu *save = modes->actions().at(1)->menu();

    // Starts from a checked mode, so each row also proves that the old check goes away. With mode
    // 3, entry 4 must be cleared and entry 3 set; with mode 100, n == 0 holds for no n from 1 to
    // 10, so nothing may stay checked.
    window->setCurrentMode(4);
    window->setCurrentMode(mode);
    for (QMenu *menu : {load, save}) {
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(menu->actions().at(n - 1)->isChecked(), n == checked);
    }
}

void TestMainWindow::chargeTextFollowsState()
{
    QAction *charge = window->menuBar()->actions().at(5);
    QCOMPARE(charge->text(), QStringLiteral("充电关"));
    // Writing the state alone changes no text. The test takes one route for each direction: the
    // general refresh for on, the direct update for off.
    AllData::ChargeState = 127;
    window->refreshShownWindows();
    QCOMPARE(charge->text(), QStringLiteral("充电开"));
    AllData::ChargeState = 0;
    window->updateChargeText();
    QCOMPARE(charge->text(), QStringLiteral("充电关"));
}

void TestMainWindow::storedAddressIsKept()
{
    QSettings ini(kIni, QSettings::IniFormat);
    // init() has just built a window from this file, so the check shows that construction leaves a
    // usable address as it was.
    QCOMPARE(ini.value(QStringLiteral("config/IP")).toString(), QStringLiteral("127.0.0.1"));
}

void TestMainWindow::missingOrEmptyAddressIsWrittenBack_data()
{
    QTest::addColumn<bool>("keyPresent");
    QTest::newRow("no key") << false;
    QTest::newRow("empty value") << true;
}

// The stored value is taken away only for the construction under test; the
// link's loopback guard stays on and nothing in here connects.
void TestMainWindow::missingOrEmptyAddressIsWrittenBack()
{
    QFETCH(bool, keyPresent);
    // The window from init() has already read the loopback address; only a new construction reads
    // the changed file.
    window.reset();
    {
        // The inner scope matters: the QSettings destructor writes the change to disk before the
        // next window reads it.
        QSettings ini(kIni, QSettings::IniFormat);
        if (keyPresent)
            ini.setValue(QStringLiteral("config/IP"), QString());
        else
            ini.remove(QStringLiteral("config/IP"));
    }
    window = std::make_unique<MainWindow>();

    QSettings ini(kIni, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("config/IP")).toString(), QStringLiteral("192.168.1.1"));
    // The window is gone before the file is put back, so it cannot write its own address over the
    // loopback one. If a check above fails, the next init() still restores the file.
    window.reset();
    QVERIFY(writeLoopbackIni());
}

void TestMainWindow::storedAddressIsMadeCanonical_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    QTest::newRow("leading zeros") << "127.000.000.001" << "127.0.0.1";
    // The parts are read in base ten: "010" becomes 10, where an octal reading would give 8.
    QTest::newRow("decimal, not octal") << "192.168.001.010" << "192.168.1.10";
    QTest::newRow("zero parts") << "010.0.00.000" << "10.0.0.0";
    QTest::newRow("canonical stays") << "10.20.30.40" << "10.20.30.40";
    // Text that does not parse as an address is left untouched; it is not replaced by the default,
    // unlike an empty value.
    QTest::newRow("not an address stays") << "mixer" << "mixer";
}

// Only the stored text changes for the construction under test; nothing in
// here connects.
void TestMainWindow::storedAddressIsMadeCanonical()
{
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    window.reset();
    // The temporary QSettings is destroyed at the end of this statement, which puts the text on
    // disk before the window is built.
    QSettings(kIni, QSettings::IniFormat).setValue(QStringLiteral("config/IP"), stored);
    window = std::make_unique<MainWindow>();

    QCOMPARE(QSettings(kIni, QSettings::IniFormat).value(QStringLiteral("config/IP")).toString(), kept);
    window.reset();
    QVERIFY(writeLoopbackIni());
}

void TestMainWindow::storedFileThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    // One row for each kind that NoFile offers, so a new kind is tested without a change here.
    for (const QString &kind : NoFile::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// In place of user.ini, things of the test's own in its working directory
// (NoFile): a pipe (read, it would hang the start), a device node, a link
// to one, a link that leads nowhere or to itself. None is read or written:
// the program starts with the default address and says so once, and an
// address entered later is not written either. A reader of a pipe is let go
// and counted.
void TestMainWindow::storedFileThatIsNoFile()
{
    QFETCH(QString, kind);
    window.reset();
    QVERIFY(QFile::remove(kIni));
    // Set up before the special file is made, so the ordinary ini file comes back on a skip or a
    // failed check as well. The order inside counts: first the window that uses the path, then the
    // odd entry, then a regular file in its place.
    const auto cleanUp = qScopeGuard([&] {
        window.reset();
        NoFile::remove(kind, kIni);
        writeLoopbackIni();
    });
    // A non-empty answer is the reason this kind could not be made here, and the row is skipped
    // with that text.
    const QString made = NoFile::make(kind, kIni);
    if (!made.isEmpty())
        QSKIP(qPrintable(made));
    const QString pipeTarget = NoFile::target(kind, kIni);
    // Taken before any window sees the path. Comparing it after the start and again after the
    // address is entered shows that the entry was not replaced or altered.
    const QString before = NoFile::state(kIni);

    QStringList started;
    int readers = 0;
    {
        // The watch has to exist before the window is built, because construction is where a read
        // would hang. Kinds without a pipe get no watch and count as zero readers.
        const std::unique_ptr<PipeWatch> watch =
            kind.contains(QLatin1String("pipe")) ? std::make_unique<PipeWatch>(pipeTarget) : nullptr;
        const LogLines log;
        window = std::make_unique<MainWindow>();
        started = log.warningTexts("tv64.*");
        readers = watch ? watch->readers() : 0;
    }
    QCOMPARE(readers, 0);
    // Comparing the whole list, not just looking for the text, also proves that the warning comes
    // once and that no other one in this category does.
    QCOMPARE(started, QStringList{QStringLiteral("MainWindow: ./translations/user.ini is no regular file: the target "
                                                 "address is 192.168.1.1, and nothing is written there")});
    QCOMPARE(NoFile::state(kIni), before);

    QString shown;
    QStringList entered;
    {
        const PipeWatch watch(pipeTarget);
        const LogLines log;
        // Prepared before the menu entry is triggered: the modal dialog holds trigger() until it
        // closes, so the answer must already be waiting. It notes the address on offer, types
        // another and presses OK.
        const NextModal<NetWorkDialog> answer([&](NetWorkDialog *dialog) {
            auto *edit = dialog->findChild<QLineEditIP *>(QStringLiteral("lineEdit_net"));
            shown = edit->ip();
            edit->setIp(QStringLiteral("127.0.0.7"));
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        menuEntry(window.get(), QStringLiteral("&目标IP"))->trigger();
        // trigger() has returned, so the dialog is closed and the attempt to store the address is
        // over; the log is complete at this point.
        entered = log.warningTexts("tv64.*");
        readers = watch.readers();
    }
    QCOMPARE(shown, QStringLiteral("192.168.1.1"));
    QCOMPARE(readers, 0);
    QCOMPARE(entered, QStringList{QStringLiteral("MainWindow: the target address could not be written to "
                                                 "\"./translations/user.ini\"")});
    QCOMPARE(NoFile::state(kIni), before);
}

void TestMainWindow::startUpTables()
{
    for (int n = 0; n < 6; ++n)
        QCOMPARE(AllData::LinkPartner[n], 200);
    for (int n = 0; n < 18; ++n)
        QCOMPARE(AllData::MaxVolume[n], 250);

    // Band centre frequencies as stored: int32 little-endian at 201 + 4b.
    const quint8 freq[15][2] = {
        {0x32, 0x00}, {0x82, 0x00}, {0xD2, 0x00}, {0x22, 0x01}, {0x72, 0x01},
        {0xC2, 0x01}, {0x12, 0x02}, {0x76, 0x02}, {0xDA, 0x02}, {0x3E, 0x03},
        {0xA2, 0x03}, {0x06, 0x04}, {0x6A, 0x04}, {0xCE, 0x04}, {0x32, 0x05},
    };
    // Checks the raw bytes of all 18 rows against the same expected values; only byte 361 depends
    // on the row.
    for (int row = 0; row < 18; ++row) {
        const quint8 *b = rowBytes(row);
        QCOMPARE(int(b[0]), 0);     // level
        QCOMPARE(int(b[1]), 127);   // mute
        QCOMPARE(int(b[2]), 127);
        QCOMPARE(int(b[6]), 0);     // phase
        QCOMPARE(int(b[8]), 100);   // balance
        QCOMPARE(int(b[22]), 0);    // compressor on
        QCOMPARE(int(b[23]), 0);    // compressor gain
        QCOMPARE(int(b[24]), 0);    // knee
        QCOMPARE(int(b[57]), 0);    // to main L
        QCOMPARE(int(b[58]), 0);    // to main R
        QCOMPARE(int(b[59]), 100);  // pan
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b + 93), 4), QByteArray::fromHex("14000000"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b + 101), 4), QByteArray::fromHex("204e0000"));
        QCOMPARE(int(b[106]), 0);   // EQ on
        // The per-band fields lie in separate runs with different strides. For band 14, the
        // two-byte field is at 135 and 136, the single bytes at 183 and 339, and the four-byte
        // field at 257 to 260.
        for (int band = 0; band < 15; ++band) {
            QCOMPARE(int(b[107 + 2 * band]), 0xB4);
            QCOMPARE(int(b[108 + 2 * band]), 0x00);
            QCOMPARE(int(b[169 + band]), 3);
            QCOMPARE(int(b[201 + 4 * band]), int(freq[band][0]));
            QCOMPARE(int(b[202 + 4 * band]), int(freq[band][1]));
            QCOMPARE(int(b[203 + 4 * band]), 0);
            QCOMPARE(int(b[204 + 4 * band]), 0);
            QCOMPARE(int(b[325 + band]), 0);
        }
        // Rows 9 and 10 start with 1 here and the others with 0, so the rows are not
        // interchangeable copies.
        QCOMPARE(int(b[361]), (row == 9 || row == 10) ? 1 : 0);
    }
}

void TestMainWindow::consoleIsFirstSubWindow()
{
    const QList<QMdiSubWindow *> subs = area()->subWindowList();
    // Tool windows are not in the area at start. Later tests count on this: one listed sub-window
    // means only the console, two mean that one tool window was added.
    QCOMPARE(subs.size(), 1);
    QCOMPARE(QString(subs.first()->widget()->metaObject()->className()), QStringLiteral("HomeWindow"));
    QCOMPARE(subs.first()->geometry(), QRect(0, 0, 1280, 800));
    QCOMPARE(subs.first()->widget()->windowTitle(), QStringLiteral(" "));
}

using Opener = void (MainWindow::*)(MessageCtl);
// Lets a pointer to a member function travel through a test data column. It has to stand at
// namespace scope, ahead of the functions that use the type as a column.
Q_DECLARE_METATYPE(Opener)

void TestMainWindow::openerSizesAndCentres_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QString>("title");

    // A minimum of (0, 0) and a maximum of QWIDGETSIZE_MAX are Qt's values for a widget without
    // limits, so these rows check that the opener sets none.
    const QSize none(0, 0);
    const QSize open(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("send") << &MainWindow::onSendWind << "SendWindows" << int(CH) << -1
                          << QSize(680, 340) << none << open << QStringLiteral("通道3  派送到 ");
    QTest::newRow("gate") << &MainWindow::onGateWind << "GateView" << int(CH) << -1
                          << QSize(620, 340) << none << open << QString();
    QTest::newRow("comp") << &MainWindow::onCompWind << "CompView" << int(CH) << -1
                          << QSize(620, 380) << none << open << QString();
    // The invalid QSize() skips the exact size check. Minimum and maximum height are both 600, so
    // the height is fixed while the width may grow from 850.
    QTest::newRow("peq") << &MainWindow::onPeqWind << "PeqView" << int(CH) << -1
                         << QSize() << QSize(850, 600) << QSize(QWIDGETSIZE_MAX, 600)
                         << QStringLiteral("均衡器  通道3");
    // Size, minimum and maximum are equal, which makes this window fixed in both directions. An
    // empty title means the title is not compared.
    QTest::newRow("effect") << &MainWindow::onFxParamWind << "EffParam" << int(FX) << 3
                            << QSize(700, 380) << QSize(700, 380) << QSize(700, 380) << QString();
    QTest::newRow("dynamic bass") << &MainWindow::onDynamicBassWind << "DynamicBassWindows" << int(CH) << -1
                                  << QSize(300, 260) << none << open << QString();
    QTest::newRow("copy") << &MainWindow::onCopyWind << "CopyWindows" << int(CH) << -1
                          << QSize(380, 190) << none << open << QStringLiteral("复制 通道3");
    QTest::newRow("cut") << &MainWindow::onLHPassWind << "LHPassView" << int(DIG) << -1
                         << QSize() << QSize(300, 300) << open << QString();
    QTest::newRow("aux copy") << &MainWindow::onCopyOutWind << "CopyOutView" << int(AUX) << -1
                              << QSize(630, 200) << none << open << QStringLiteral("复制 辅助输出1");
}

void TestMainWindow::openerSizesAndCentres()
{
    QFETCH(Opener, opener);
    QFETCH(QString, window);
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QString, title);

    (this->window.get()->*opener)(channelMessage(static_cast<quint8>(type), 0, value));

    QMdiSubWindow *sub = subWindowOf(window);
    QVERIFY(sub);
    QVERIFY(sub->isVisible());
    QVERIFY(sub->widget()->isVisible());
    // An invalid size marks a window of which only the limits are prescribed, not the size it
    // opens with.
    if (size.isValid())
        QCOMPARE(sub->size(), size);
    QCOMPARE(sub->minimumSize(), minimum);
    QCOMPARE(sub->maximumSize(), maximum);
    // QRect::center() rounds to whole pixels. Across a width of 1280, a window 680 wide that
    // starts at 300 ends at 979, and both horizontal centres come to 639.
    QCOMPARE(sub->geometry().center(), this->window->centralWidget()->geometry().center());
    if (!title.isEmpty())
        QCOMPARE(sub->widget()->windowTitle(), title);
}

void TestMainWindow::openingTwiceAddsOnce()
{
    window->onSendWind(channelMessage(CH, 0));
    window->onSendWind(channelMessage(DIG, 1));
    // The console plus one send window: the second call reuses the first window and shows the new
    // channel in it, which the title confirms.
    QCOMPARE(area()->subWindowList().size(), 2);
    QCOMPARE(toolWindow<SendWindows>()->windowTitle(), QStringLiteral("蓝牙  派送到 "));
}

void TestMainWindow::closingEditorTakesItOut()
{
    window->onSendWind(channelMessage(CH, 0));
    SendWindows *send = toolWindow<SendWindows>();
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(send->parentWidget());
    QVERIFY(sub);
    QVERIFY(area()->subWindowList().contains(sub));

    // A size other than the opening one, so that the check after reopening proves the opener sets
    // the size again instead of keeping what the user left.
    sub->resize(400, 200);
    QVERIFY(sub->close());
    QVERIFY(!area()->subWindowList().contains(sub));
    QVERIFY(sub->isHidden());
    // Closing takes the sub-window out of the area's list but does not delete it, and the editor
    // stays inside. The pointer therefore remains valid, and reopening must bring back this same
    // object.
    QCOMPARE(send->parentWidget(), sub);

    window->onSendWind(channelMessage(CH, 1));
    QVERIFY(area()->subWindowList().contains(sub));
    QVERIFY(sub->isVisible());
    QCOMPARE(sub->size(), QSize(680, 340));
    QCOMPARE(sub->geometry().center(), window->centralWidget()->geometry().center());
}

void TestMainWindow::closingMaxVolumeHidesIt()
{
    window->onSetMaxVol();
    MaxVolView *maxVol = toolWindow<MaxVolView>();
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(maxVol->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->isVisible());
    QCOMPARE(sub->size(), QSize(550, 370));

    QVERIFY(sub->close());
    // Unlike the editors, this window stays listed when closed and is merely hidden, so a list of
    // sub-windows may contain ones that cannot be seen.
    QVERIFY(area()->subWindowList().contains(sub));
    QVERIFY(sub->isHidden());

    // Entry 7 is the maximum volume. Going through the menu also proves that the action is wired
    // to the opener.
    window->menuBar()->actions().at(7)->trigger();
    QVERIFY(sub->isVisible());
    QVERIFY(maxVol->isVisible());
}

using ToolOpener = std::function<void(MainWindow *)>;
Q_DECLARE_METATYPE(ToolOpener)

namespace {
// Wraps an opener that takes a message into the same call shape as those that take none, so one
// column can hold both. The message carries index 0 and the value -1.
ToolOpener opening(Opener opener, quint8 type)
{
    return [opener, type](MainWindow *window) { (window->*opener)(channelMessage(type, 0)); };
}
}

void TestMainWindow::closeRuleOfEveryToolWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<ToolOpener>("open");
    QTest::addColumn<bool>("staysInArea");
    QTest::newRow("send") << "SendWindows" << opening(&MainWindow::onSendWind, CH) << false;
    QTest::newRow("gate") << "GateView" << opening(&MainWindow::onGateWind, CH) << false;
    QTest::newRow("comp") << "CompView" << opening(&MainWindow::onCompWind, CH) << false;
    QTest::newRow("peq") << "PeqView" << opening(&MainWindow::onPeqWind, CH) << false;
    QTest::newRow("effect") << "EffParam" << opening(&MainWindow::onFxParamWind, FX) << false;
    QTest::newRow("dynamic bass") << "DynamicBassWindows" << opening(&MainWindow::onDynamicBassWind, CH) << false;
    QTest::newRow("copy") << "CopyWindows" << opening(&MainWindow::onCopyWind, CH) << false;
    QTest::newRow("cut") << "LHPassView" << opening(&MainWindow::onLHPassWind, CH) << false;
    QTest::newRow("aux copy") << "CopyOutView" << opening(&MainWindow::onCopyOutWind, AUX) << false;
    QTest::newRow("maximum volume") << "MaxVolView" << ToolOpener(&MainWindow::onSetMaxVol) << true;
    // This window opens only with a device address set, so the row sets one itself. cleanup()
    // clears it again.
    QTest::newRow("network") << "NetworkSet" << ToolOpener([](MainWindow *window) {
        AllData::DeviceAddress = QStringLiteral("127.0.0.1");
        window->onSetNetwork();
    }) << true;
}

void TestMainWindow::closeRuleOfEveryToolWindow()
{
    QFETCH(QString, window);
    QFETCH(ToolOpener, open);
    QFETCH(bool, staysInArea);

    // The data column is named like the member and hides it in this function; the main window has
    // to be reached through this->.
    open(this->window.get());
    QMdiSubWindow *sub = subWindowOf(window);
    QVERIFY(sub);
    QVERIFY(sub->isVisible());
    QVERIFY(sub->close());
    QVERIFY(sub->isHidden());
    QCOMPARE(area()->subWindowList().contains(sub), staysInArea);
    // Whether or not it stays listed, the tool window must still sit in its sub-window after
    // closing, or it could not be shown again.
    QCOMPARE(sub->widget()->parentWidget(), sub);
}

void TestMainWindow::shownEditorsAreRefreshed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<ToolOpener>("open");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("send") << "SendWindows" << opening(&MainWindow::onSendWind, CH) << "通道3  派送到 " << true;
    QTest::newRow("gate") << "GateView" << opening(&MainWindow::onGateWind, CH) << "噪声门  通道3" << true;
    QTest::newRow("comp") << "CompView" << opening(&MainWindow::onCompWind, CH) << "压限器  通道3" << true;
    QTest::newRow("peq") << "PeqView" << opening(&MainWindow::onPeqWind, CH) << "均衡器  通道3" << true;
    QTest::newRow("effect") << "EffParam" << opening(&MainWindow::onFxParamWind, FX) << "效果数据 效果1" << true;
    QTest::newRow("dynamic bass") << "DynamicBassWindows" << opening(&MainWindow::onDynamicBassWind, CH)
                                  << "动态低音  通道3" << true;
    QTest::newRow("cut") << "LHPassView" << opening(&MainWindow::onLHPassWind, CH) << "均衡器高低通  通道3" << true;
    // The two copy windows are the exceptions: a refresh leaves them alone even while they are
    // open.
    QTest::newRow("copy") << "CopyWindows" << opening(&MainWindow::onCopyWind, CH) << "复制 通道3" << false;
    QTest::newRow("aux copy") << "CopyOutView" << opening(&MainWindow::onCopyOutWind, AUX) << "复制 辅助输出1"
                              << false;
}

// A refresh shows the window's channel again, title and all.
void TestMainWindow::shownEditorsAreRefreshed()
{
    QFETCH(QString, window);
    QFETCH(ToolOpener, open);
    QFETCH(QString, title);
    QFETCH(bool, refreshed);

    open(this->window.get());
    QMdiSubWindow *sub = subWindowOf(window);
    QVERIFY(sub);
    QCOMPARE(sub->widget()->windowTitle(), title);
    // A marker no window sets itself. If the title is back after the refresh, the window was
    // loaded again; if "-" remains, it was passed over.
    sub->widget()->setWindowTitle(QStringLiteral("-"));
    this->window->refreshShownWindows();
    QCOMPARE(sub->widget()->windowTitle(), refreshed ? title : QStringLiteral("-"));

    // Closed, it is left alone.
    sub->widget()->setWindowTitle(QStringLiteral("-"));
    QVERIFY(sub->close());
    this->window->refreshShownWindows();
    QCOMPARE(sub->widget()->windowTitle(), QStringLiteral("-"));
}

void TestMainWindow::networkWindowNeedsMixer()
{
    SeenBox seen;
    auto closer = closeBoxes(&seen);
    // The box is modal, so this call returns only after the closer has dismissed it. With no
    // device address set, the window must not be opened at all.
    window->menuBar()->actions().at(6)->trigger();
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, QStringLiteral("RM12-6"));
    QCOMPARE(seen.text, QStringLiteral("网络未连接!"));
    QCOMPARE(area()->subWindowList().size(), 1);
}

void TestMainWindow::networkWindowOpensWhenConnected()
{
    // A non-empty device address is enough to count as connected here; no mixer has to answer.
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
    window->onSetNetwork();
    NetworkSet *network = toolWindow<NetworkSet>();
    QVERIFY(network);
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(network->parentWidget());
    QVERIFY(area()->subWindowList().contains(sub));
    QVERIFY(sub->isVisible());
    QCOMPARE(sub->size(), QSize(310, 200));
    QCOMPARE(network->windowTitle(), QStringLiteral("设置网络"));

    QVERIFY(sub->close());
    QVERIFY(area()->subWindowList().contains(sub));
    QVERIFY(sub->isHidden());
}

void TestMainWindow::lastTipWins()
{
    auto *tip = window->findChild<QProgressIndicator *>();
    QVERIFY(tip);
    QVERIFY(tip->isHidden());

    // Both times are far longer than the test, so neither tip ends by itself and the checks see
    // only the effect of the second call replacing the first.
    window->showTip(5000, QStringLiteral("正在初始化串口设备:ttyUSB0"), &MainWindow::onSetMaxVol);
    window->showTip(5000, QStringLiteral("正在更新数据"), nullptr);
    QVERIFY(tip->isVisible());
    QVERIFY(tip->isAnimated());

    // The shown text is what a fresh indicator with the second text paints.
    QVERIFY(tipShows(window.get(), QStringLiteral("正在更新数据")));
    QVERIFY(!tipShows(window.get(), QStringLiteral("正在初始化串口设备:ttyUSB0")));
}

void TestMainWindow::tipCallbackRunsAfterItsTime()
{
    auto *tip = window->findChild<QProgressIndicator *>();
    // The last tip's time, not the first's, hides the tip; then its call-back runs.
    QElapsedTimer clock;
    qint64 hiddenAtMs = -1;
    bool calledBackBeforeHidden = false;
    const OnHide hidden(tip, [&] {
        // Only the first hiding is recorded. Asking for the maximum-volume window at that very
        // moment shows the order: had the call-back run before the tip was hidden, the window
        // would already be visible.
        if (hiddenAtMs < 0) {
            hiddenAtMs = clock.elapsed();
            calledBackBeforeHidden = maxVolumeShown();
        }
    });
    // Started before the tips, so the measured time cannot fall short of the tip's own. If the
    // first tip's timer were still running, the tip would vanish after about 50 ms and fail the
    // 1500 ms check.
    clock.start();
    window->showTip(50, QStringLiteral("a"), nullptr);
    window->showTip(1500, QStringLiteral("b"), &MainWindow::onSetMaxVol);
    QVERIFY(tip->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(maxVolumeShown(), WaitMs);
    QVERIFY2(hiddenAtMs >= 1500, qPrintable(QString::number(hiddenAtMs)));
    QVERIFY(!calledBackBeforeHidden);
    QVERIFY(tip->isHidden());
    QVERIFY(!tip->isAnimated());
}

void TestMainWindow::hideTipDropsCallback()
{
    auto *tip = window->findChild<QProgressIndicator *>();
    window->showTip(50, QStringLiteral("a"), &MainWindow::onSetMaxVol);
    window->hideTip();
    QVERIFY(tip->isHidden());
    QVERIFY(!tip->isAnimated());
    // Waits out the time the dropped tip would have had. Without this wait, the check below would
    // pass simply because it came too early.
    TimerFence tipTime(50);
    QVERIFY(tipTime.pass());
    QVERIFY(!maxVolumeShown());

    window->showTip(50, QStringLiteral("b"), &MainWindow::onSetMaxVol);
    // Replacing a tip drops its call-back too, even if the new tip brings none.
    window->showTip(50, QStringLiteral("c"), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(tip->isHidden(), WaitMs);
    // The call-back runs after the hiding, so pending events get a chance to run before the test
    // concludes that nothing was called.
    QCoreApplication::processEvents();
    QVERIFY(!maxVolumeShown());
}

void TestMainWindow::tipCoversDocumentArea()
{
    auto *tip = window->findChild<QProgressIndicator *>();
    window->showTip(5000, QStringLiteral("正在重置设置"), nullptr);
    QCOMPARE(tip->geometry(), window->centralWidget()->geometry());
    window->resize(900, 600);
    // The window system may apply a new size later, so the size is awaited before the geometries
    // are compared.
    QTRY_COMPARE(window->size(), QSize(900, 600));
    QCOMPARE(tip->geometry(), window->centralWidget()->geometry());
    window->hideTip();
}

// The first window asked the transport worker for its UDP socket; a request
// handed to the queue then leaves as a datagram, and closing drops it.
void TestMainWindow::requestsReachTheLink()
{
    QTRY_VERIFY(!statuses.isEmpty());
    QCOMPARE(statuses.first(), QStringLiteral("SOCKET_INIT_DONE"));

    ComData query;
    // fromHex() skips the spaces, which only group the digits; the frame is nine bytes long and
    // must arrive unchanged.
    query.frame = QByteArray::fromHex("ad215601 0200 fff7 f6");
    emit window->sigDisposeData(QStringLiteral("127.0.0.1"), query);

    QTRY_VERIFY(mixer.hasPendingDatagrams());
    // The buffer is sized from the waiting datagram before it is read, so a longer one would fail
    // the comparison instead of being cut to fit.
    QByteArray datagram(int(mixer.pendingDatagramSize()), 0);
    mixer.readDatagram(datagram.data(), datagram.size());
    QCOMPARE(datagram, QByteArray::fromHex("ad2156010200fff7f6"));

    // Closed, the link has nothing left to send: the query is not sent again.
    emit window->sigCloseDevice();
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    // Copies sent before the link closed may still be waiting in the socket. Reading with no
    // buffer discards a datagram whole.
    while (mixer.hasPendingDatagrams())
        mixer.readDatagram(nullptr, 0);
    QVERIFY(!mixer.hasPendingDatagrams());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
