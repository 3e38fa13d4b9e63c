#include "fuzz/fuzzprogram.h"

#include "MAIN/mainwindow.h"
#include "SHOW/console/homewindow.h"
#include "fuzz/inputclock.h"
#include "fuzz/resettables.h"
#include "share/refusallog.h"
#include "support/programsetup.h"
#include "widgets/qprogressindicator.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QUdpSocket>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

const QString FuzzProgram::Key = QStringLiteral("127.0.0.1");

namespace {

int argumentCount = 1;
char programName[] = "tv64fuzz";
char *arguments[] = {programName, nullptr};

MessageCtl channel(quint8 type, quint8 index, int value = -1)
{
    MessageCtl ctl;
    ctl.type = type;
    ctl.index = index;
    ctl.value = value;
    return ctl;
}

// Runs now each call that QTimer::singleShot keeps waiting: a timer object
// of the event dispatcher that deletes itself once it has run.
void runSingleShots()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QVector<QPointer<QObject>> waiting;
    for (QObject *child : dispatcher->children()) {
        if (std::strcmp(child->metaObject()->className(), "QSingleShotTimer") == 0)
            waiting.append(child);
    }
    for (const QPointer<QObject> &shot : qAsConst(waiting)) {
        // One that ran before may have taken another with it.
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            shot ? dispatcher->registeredTimers(shot) : QList<QAbstractEventDispatcher::TimerInfo>();
        if (timers.isEmpty())
            continue;
        QTimerEvent due(timers.first().timerId);
        QCoreApplication::sendEvent(shot, &due);
    }
}

// Counts the events that the application hands out while it lives.
class EventCount : public QObject
{
public:
    EventCount() { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
};

// Sends the posted events, then those that they posted in turn (a layout
// that asks its parent's to follow), which wait for the next round, until
// none is left or a round limit is reached.
void sendAllPostedEvents()
{
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds; ++round) {
        EventCount sent;
        QApplication::sendPostedEvents();
        if (sent.count == 0)
            return;
    }
}

} // namespace

FuzzProgram &FuzzProgram::instance()
{
    static FuzzProgram *const program = new FuzzProgram;
    return *program;
}

FuzzProgram::FuzzProgram()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TV64_LOOPBACK_ONLY", "1");
    static QTemporaryDir work; // removed at the exit
    if (!work.isValid() || !QDir::setCurrent(work.path())) {
        std::fprintf(stderr, "fuzz target: no temporary working directory\n");
        std::abort();
    }
    new QApplication(argumentCount, arguments);

    // The mixer's port of the link; nothing answers there.
    auto *deadEnd = new QUdpSocket;
    if (!deadEnd->bind(QHostAddress::LocalHost, 0) || !prepareProgram(deadEnd->localPort())) {
        std::fprintf(stderr, "fuzz target: the program could not be prepared\n");
        std::abort();
    }

    auto *boxCloser = new QTimer;
    QObject::connect(boxCloser, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
    boxCloser->start(10);

    mainWindow = new MainWindow;
    homeWindow = mainWindow->findChild<HomeWindow *>();
    refusedReplies = mainWindow->findChild<RefusalLog *>(QString(), Qt::FindDirectChildrenOnly);
    QObject::disconnect(mainWindow, &MainWindow::sigDisposeData, nullptr, nullptr);
    // The busy tip lies over the whole document area, see-through: showing or
    // taking it down repaints the whole console and every editor beneath,
    // whatever the reply was. It keeps no room here; it is still shown,
    // animated and taken down as the program does.
    for (QProgressIndicator *tip : mainWindow->findChildren<QProgressIndicator *>())
        tip->setFixedSize(0, 0);
    mainWindow->resize(1280, 800);
    mainWindow->show();
    reconnect();
    openEditors();
    settle();
}

void FuzzProgram::restore() const
{
    Fuzz::resetTables(AllData::tables());
    std::fill(std::begin(AllData::LevelData), std::end(AllData::LevelData), LevelPair());
    AllData::FrameSequence = 0;
    reconnect();
}

void FuzzProgram::reconnect() const
{
    AllData::DeviceAddress = Key;
    AllData::NetworkAddress = Key;
}

void FuzzProgram::openEditors()
{
    mainWindow->onSendWind(channel(CH, 0));
    mainWindow->onGateWind(channel(CH, 0));
    mainWindow->onCompWind(channel(CH, 0));
    mainWindow->onPeqWind(channel(CH, 0));
    mainWindow->onDynamicBassWind(channel(CH, 0));
    mainWindow->onLHPassWind(channel(CH, 0));
    mainWindow->onCopyWind(channel(CH, 0));
    mainWindow->onCopyOutWind(channel(AUX, 0));
    mainWindow->onSetMaxVol();
    mainWindow->onSetNetwork();
    mainWindow->onFxParamWind(channel(FX, 0, 0));
}

void FuzzProgram::settle() const
{
    runSingleShots();
    refusedReplies->flush();
    mainWindow->hideTip();
    const Fuzz::RepaintClock repaint;
    QApplication::processEvents();
    sendAllPostedEvents();
    // With no event loop running, processEvents leaves the deletes asked
    // for outside an event handler (the main window's layout makes the
    // document area a geometry animation that ends at once and deletes itself
    // so); they run on request.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
