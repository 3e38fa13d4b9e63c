/*
 * Clicks through UpdateDialog and checks what reaches the outside: the message boxes kept by
 * BoxRecorder, the progress values in barValues and the frames received by SimBootLoader. init()
 * opens the simulator and publishes its port through SerialPortList before it makes the dialog;
 * cleanup() destroys the dialog first. A transfer test writes an image, hands it to choose(),
 * calls clickUpdate() and then polls, because the transfer runs in the dialog's worker thread
 * while its results arrive through the test's event loop.
 */
#include "MAIN/serialportlist.h"
#include "MAIN/updatedialog.h"
#include "support/boxrecorder.h"
#include "support/filedialoganswer.h"
#include "support/settled.h"
#include "support/simbootloader.h"
#include "support/timing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The firmware update dialog as the user runs it, against the simulated boot
// loader offered as a CH340 adapter: picking the file, the transfer, its
// progress, the boxes, closing, and the end of the worker with the dialog.

namespace {

constexpr int QuietMs = 700;
const QString Adapter = QStringLiteral("USB-SERIAL CH340");
const QString NoSuchPort = QStringLiteral("/dev/tv64-no-such-port");

// Byte i is i * 5 + 1 modulo 256. As 5 is odd, 256 consecutive bytes are all different, so two
// neighbouring 128-byte frames swapped or one sent twice would show in the received image: byte 0
// is 1, byte 128 is 641 & 0xFF = 129.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 5 + 1) & 0xFF);
    return bytes;
}

// The threads of this process.
QStringList threadIds()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

int threadCount()
{
    return threadIds().size();
}

// Whether a thread of a dialog's worker runs (the system knows it by the
// name of its QThread).
bool workerThreadRuns()
{
    const QStringList ids = threadIds();
    for (const QString &id : ids) {
        // A thread may end between the listing and this open, which then fails and the id is
        // passed over. The kernel ends the name with a newline, hence the trim, and cuts it to 15
        // characters; the 12 of this one fit.
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(id));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "UpdateThread")
            return true;
    }
    return false;
}

QStringList threadWarnings;

// Qt's warnings about an object used from the wrong thread, such as a timer stopped from outside,
// have the word thread in their text. Nothing is passed on to the handler before, so other
// messages are not printed while this one is installed.
void recordThreadWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && message.contains(QLatin1String("thread"), Qt::CaseInsensitive))
        threadWarnings << message;
}

} // namespace

class TestUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void runsModally();
    void completesTheTransfer();
    void failures_data();
    void failures();
    void noFileChosen();
    void retryStartsFromTheHandshake();
    void lastAdapterIsUsed_data();
    void lastAdapterIsUsed();
    void closingIsRefusedDuringTheWholeTransfer_data();
    void closingIsRefusedDuringTheWholeTransfer();
    void destroyingClosesThePortInItsThread();

private:
    QString writeImage(const QByteArray &bytes, const QString &name = QStringLiteral("image.bin"));
    void offer(const QList<SerialPortList::Port> &ports);
    // Picks path in the dialog's real file dialog.
    bool choose(const QString &path);
    void clickUpdate();
    bool boxesShow(const QString &text) const;
    // Looked up at each call, since destroyingClosesThePortInItsThread() replaces the dialog and a
    // kept pointer would dangle.
    QProgressBar *bar() const { return dialog->findChild<QProgressBar *>(QStringLiteral("progressBar")); }
    QLabel *fileLabel() const { return dialog->findChild<QLabel *>(QStringLiteral("label_address")); }

    QTemporaryDir dir;
    SimBootLoader *boot = nullptr;
    UpdateDialog *dialog = nullptr;
    BoxRecorder *boxes = nullptr;
    QList<int> barValues;
};

void TestUpdateDialog::init()
{
    QVERIFY(dir.isValid());
    boot = new SimBootLoader;
    QVERIFY(boot->openSerial());
    offer({{boot->serialPath(), Adapter}});
    dialog = new UpdateDialog;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    barValues.clear();
    connect(bar(), &QProgressBar::valueChanged, this, [this](int value) { barValues << value; });
    boxes = new BoxRecorder;
}

void TestUpdateDialog::cleanup()
{
    // The dialog goes first: its worker may still hold the simulator's port open and has to close
    // it while the simulator exists. A test may have deleted an object itself and left null, as
    // runsModally() does with boxes; deleting null does nothing.
    delete dialog;
    dialog = nullptr;
    delete boxes;
    boxes = nullptr;
    delete boot;
    boot = nullptr;
    // The source is shared by the whole process and would go on offering the port of a deleted
    // simulator.
    SerialPortList::setSource({});
}

QString TestUpdateDialog::writeImage(const QByteArray &bytes, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // WriteOnly truncates an older image of the same name. A failed or short write gives a null
    // string; on success the file is closed, and so flushed, before the caller gets the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestUpdateDialog::offer(const QList<SerialPortList::Port> &ports)
{
    SerialPortList::setSource([ports] { return ports; });
}

bool TestUpdateDialog::choose(const QString &path)
{
    bool offered = false;
    // Has to stand before the click that opens the file dialog, because the outcome is read right
    // after that click. A wrong title or filter does not stop the choice, but makes choose()
    // return false through offered.
    const FileDialogAnswer files([&offered, &path](QFileDialog *shown) {
        offered = shown->windowTitle() == QStringLiteral("打开数据")
            && shown->nameFilters() == QStringList{QStringLiteral("Velor Files(*.bin)")};
        typeAndAccept(shown, path);
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("file_select")), Qt::LeftButton);
    return files.seen() && !files.refused() && offered && fileLabel()->text() == path;
}

void TestUpdateDialog::clickUpdate()
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("updata")), Qt::LeftButton);
}

bool TestUpdateDialog::boxesShow(const QString &text) const
{
    return boxes->texts().contains(text);
}

void TestUpdateDialog::form()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("固件更新"));
    QCOMPARE(bar()->minimum(), 0);
    QCOMPARE(bar()->maximum(), 100);
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("file_select"))->text(), QStringLiteral("文件选择"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("updata"))->text(), QStringLiteral("更新"));
    QVERIFY(fileLabel()->text().isEmpty());
    QVERIFY(fileLabel()->wordWrap());
}

void TestUpdateDialog::runsModally()
{
    delete boxes;
    boxes = nullptr;
    bool modal = false;
    // Has to exist before run(): seen() and modal are checked as soon as run() returns, so the
    // dialog must be met and closed while run() is still going.
    const NextModal<UpdateDialog> closer([&modal](UpdateDialog *shown) {
        modal = QApplication::activeModalWidget() == shown;
        shown->close();
    });
    UpdateDialog::run(nullptr);
    QVERIFY(closer.seen());
    QVERIFY(modal);
}

void TestUpdateDialog::completesTheTransfer()
{
    // 300 bytes go out as 128, 128 and 44, which gives 128 * 100 / 300 = 42 and 256 * 100 / 300 =
    // 85. The 0 reported before them is not in barValues, because the bar already stands at 0 and
    // valueChanged is emitted on a change alone.
    const QByteArray image = pattern(300);
    QVERIFY(choose(writeImage(image)));
    clickUpdate();
    QVERIFY(!dialog->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(boxesShow(QStringLiteral("更新已经完成")), WaitMs);
    QCOMPARE(boxes->boxes.size(), 1);
    QCOMPARE(boxes->boxes.at(0).title, QStringLiteral("更新"));
    // 0 after the first acknowledgement, then 42, 85, 100; back to 0 after the box.
    QCOMPARE(barValues, (QList<int>{42, 85, 100, 0}));
    QVERIFY(dialog->isEnabled());
    QCOMPARE(boot->image(), image);
    // The worker itself leaves its port open after a transfer, so this closing comes from the
    // dialog. After a failure the port stays open, see retryStartsFromTheHandshake().
    QTRY_COMPARE(boot->portOpens(), 0);
}

void TestUpdateDialog::failures_data()
{
    // The column sent tells whether a frame must have reached the simulator. It is true for the
    // pulled adapter too, as the line is cut on receipt of a frame.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sent");

    QTest::newRow("silence") << "silence" << QStringLiteral("设备没有响应") << true;
    QTest::newRow("adapter pulled") << "hang-up" << QStringLiteral("设备出现错") << true;
    QTest::newRow("no adapter") << "no adapter" << QStringLiteral("设备没有响应") << false;
    QTest::newRow("empty image") << "empty" << QStringLiteral("更新文件是空的!") << false;
    QTest::newRow("image gone") << "gone" << QStringLiteral("更新文件无法读取!") << false;
    QTest::newRow("image is a pipe") << "pipe" << QStringLiteral("更新文件无法读取!") << false;
    QTest::newRow("image too large") << "large" << QStringLiteral("更新文件大于16MB!") << false;
}

void TestUpdateDialog::failures()
{
    QFETCH(QString, failure);
    QFETCH(QString, text);
    QFETCH(bool, sent);

    const QString path = writeImage(pattern(300));
    // The image is good when it is chosen and spoiled afterwards, so these cases need the file to
    // be checked at the click on the update button.
    QVERIFY(choose(path));
    // The hang-up is silent as well, so that no answer can reach the worker ahead of the end of
    // the line.
    boot->setSilent(failure == QLatin1String("silence") || failure == QLatin1String("hang-up"));
    if (failure == QLatin1String("hang-up"))
        connect(boot, &SimBootLoader::frameReceived, boot, &SimBootLoader::hangUpSerial);
    // The name differs in case alone and must already count as no match.
    if (failure == QLatin1String("no adapter"))
        offer({{boot->serialPath(), QStringLiteral("USB-SERIAL ch340")}});
    QFile file(path);
    if (failure == QLatin1String("empty"))
        QVERIFY(file.resize(0));
    if (failure == QLatin1String("gone"))
        QVERIFY(file.remove());
    if (failure == QLatin1String("large"))
        QVERIFY(file.resize(16 * 1024 * 1024 + 1));
    const QByteArray pipe = QFile::encodeName(path);
    const bool isPipe = failure == QLatin1String("pipe");
    if (isPipe)
        QVERIFY(file.remove() && mkfifo(pipe.constData(), 0600) == 0);
    // A worker that opened the pipe would wait for a writer: this one lets
    // it go on, so that a failure does not hang the test. The next image is
    // a file again.
    const auto unblock = qScopeGuard([&pipe, isPipe] {
        if (!isPipe)
            return;
        // With O_NONBLOCK this open fails at once when nobody reads the pipe, so the guard itself
        // cannot hang. If a reader waits, it goes on and finds the end of the file after the
        // close. The guard also runs when a failed check returns early.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        QFile::remove(QFile::decodeName(pipe));
    });

    clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes->boxes.isEmpty(), WaitMs);
    QCOMPARE(boxes->texts(), QStringList{text});
    QCOMPARE(boxes->boxes.at(0).title, QStringLiteral("更新"));
    QVERIFY(dialog->isEnabled());
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(!boot->frames().isEmpty(), sent);
    QTest::qWait(QuietMs);
    QCOMPARE(boxes->boxes.size(), 1);
}

void TestUpdateDialog::noFileChosen()
{
    QSignalSpy started(dialog, &UpdateDialog::ReadyWrite);
    clickUpdate();
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("请先选择更新文件!")});
    QCOMPARE(boxes->boxes.at(0).title, QStringLiteral("更新"));
    QVERIFY(dialog->isEnabled());
    // The worker was not asked: nothing can reach the boot loader.
    QCOMPARE(started.count(), 0);
    QVERIFY(boot->frames().isEmpty());
}

// After a failure the port stays open; the next "更新" starts from the first handshake.
void TestUpdateDialog::retryStartsFromTheHandshake()
{
    const QByteArray image = pattern(200);
    QVERIFY(choose(writeImage(image)));
    boot->setSilent(true);
    clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(boxesShow(QStringLiteral("设备没有响应")), WaitMs);
    QCOMPARE(boot->portOpens(), 1);

    boot->setSilent(false);
    // Drops the frames of the failed try, so that frame 0 below is the first of the second one.
    boot->clearRecords();
    clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(boxesShow(QStringLiteral("更新已经完成")), WaitMs);
    QCOMPARE(boot->frameBytes().value(0), QByteArray::fromHex("99 55 38 00 04 7F 01 7F FF"));
    QCOMPARE(boot->image(), image);
}

void TestUpdateDialog::lastAdapterIsUsed_data()
{
    QTest::addColumn<bool>("simulatorLast");
    QTest::newRow("the boot loader listed last") << true;
    QTest::newRow("the boot loader listed first") << false;
}

void TestUpdateDialog::lastAdapterIsUsed()
{
    QFETCH(bool, simulatorLast);
    const SerialPortList::Port simulator{boot->serialPath(), Adapter};
    const SerialPortList::Port other{NoSuchPort, Adapter};
    // Ends both lists, so taking the last port regardless of its name fails in either row. In the
    // second row the last adapter cannot be opened; that is reported as no response, and the
    // worker must not fall back to the simulator.
    const SerialPortList::Port bluetooth{QStringLiteral("/dev/tv64-bluetooth"), QStringLiteral("Bluetooth")};
    offer(simulatorLast ? QList<SerialPortList::Port>{other, simulator, bluetooth}
                        : QList<SerialPortList::Port>{simulator, other, bluetooth});
    QVERIFY(choose(writeImage(pattern(10))));
    clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes->boxes.isEmpty(), WaitMs);
    QCOMPARE(boxes->texts(), QStringList{simulatorLast ? QStringLiteral("更新已经完成") : QStringLiteral("设备没有响应")});
    QCOMPARE(boot->frames().isEmpty(), !simulatorLast);
}

void TestUpdateDialog::closingIsRefusedDuringTheWholeTransfer_data()
{
    // The simulator answers silentFrom frames and then falls silent. Frames 0 and 1 are the
    // handshakes, so 5 leaves the fourth data frame unanswered. The third acknowledgement counts
    // the two frames before it: 256 * 100 / 512 = 50.
    QTest::addColumn<int>("silentFrom");
    QTest::addColumn<int>("shown");

    // 512 bytes are four frames: acknowledging the third shows 50.
    QTest::newRow("during the handshakes") << 0 << 0;
    QTest::newRow("while the first frame waits") << 2 << 0;
    QTest::newRow("at 50 %") << 5 << 50;
}

void TestUpdateDialog::closingIsRefusedDuringTheWholeTransfer()
{
    QFETCH(int, silentFrom);
    QFETCH(int, shown);

    connect(boot, &SimBootLoader::frameReceived, this, [this, silentFrom] {
        if (boot->frames().size() > silentFrom)
            boot->setSilent(true);
    });
    QVERIFY(choose(writeImage(pattern(512))));
    clickUpdate();
    // From here the worker repeats one frame every 300 ms and gives up after ten writes, so both
    // attempts to close have to be made within about three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(boot->frames().size(), silentFrom + 1, WaitMs);
    QTRY_COMPARE(bar()->value(), shown);

    const QString wait = QStringLiteral("请等待固件更新完成!");
    dialog->close();
    // One attempt gives one box. QDialog's own closeEvent() calls reject(), so a refusal in both
    // places would show two here.
    QTRY_COMPARE(boxes->texts(), QStringList{wait});
    QVERIFY(dialog->isVisible());
    dialog->reject(); // as the Escape key does
    QTRY_COMPARE(boxes->texts(), (QStringList{wait, wait}));
    QVERIFY(dialog->isVisible());

    // Once the transfer has failed, the dialog closes.
    QTRY_VERIFY_WITH_TIMEOUT(boxesShow(QStringLiteral("设备没有响应")), WaitMs);
    QVERIFY(dialog->close());
    QVERIFY(!dialog->isVisible());
}

void TestUpdateDialog::destroyingClosesThePortInItsThread()
{
    // Without a dialog: a thread that has been waited for may take a moment to leave the list.
    delete dialog;
    dialog = nullptr;
    QTRY_VERIFY(!workerThreadRuns());
    const int threads = threadCount();
    threadWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordThreadWarnings);

    dialog = new UpdateDialog;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(threadCount(), threads + 1);
    QTRY_VERIFY(workerThreadRuns()); // the thread names itself as it starts
    QVERIFY(choose(writeImage(pattern(300))));
    boot->setSilent(true);
    clickUpdate();
    // Two frames from a silent device are the first handshake and its resend, so the dialog is
    // destroyed with the port open and the resend timer running.
    QTRY_COMPARE(boot->frames().size(), 2);
    QCOMPARE(boot->portOpens(), 1);

    delete dialog;
    dialog = nullptr;
    // Compared without polling: the destructor may return only after the worker has closed the
    // port.
    QCOMPARE(boot->portOpens(), 0);
    QTRY_COMPARE(threadCount(), threads);
    // The worker's thread has ended: nothing more is written.
    QVERIFY(!workerThreadRuns());
    const int written = boot->frames().size();
    handlePostedEvents();
    QCOMPARE(boot->frames().size(), written);
    qInstallMessageHandler(previous);
    QCOMPARE(threadWarnings, QStringList());
    QVERIFY(boxes->boxes.isEmpty());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
