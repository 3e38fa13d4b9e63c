/*
 * Runs the real main window against a mixer simulated in another thread, from a temporary working
 * directory. start() has to succeed first: connectToMixer(), deliver() and askForDump() use the
 * window it makes without a check. Payloads then come in two ways, over loopback from the mixer or
 * straight through deliver() on the calling thread.
 */
#include "threadedprogram.h"

#include "MAIN/mainwindow.h"
#include "MAIN/serialportlist.h"
#include "programsetup.h"
#include "timing.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

ThreadedProgram::ThreadedProgram()
    : previousDir(QDir::currentPath())
{
}

ThreadedProgram::~ThreadedProgram()
{
    // The window goes while the mixer still runs, and the old directory is current again before
    // workDir's destructor removes the temporary one.
    main.reset();
    QDir::setCurrent(previousDir);
}

bool ThreadedProgram::start()
{
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return false;
    // The port must be known before prepareProgram() can aim the link at it; 0 means the mixer is
    // not listening.
    const quint16 port = simulated.listen();
    if (port == 0 || !prepareProgram(port))
        return false;
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
    main = std::make_unique<MainWindow>();
    QObject::connect(main.get(), &MainWindow::sigDisposeData, main.get(), [this](QString, ComData &request) {
        if (request.frame.mid(6, 3) == QByteArray::fromHex("FFF200"))
            lastDumpRequest = request.number;
    });
    main->resize(Width, Height);
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        return false;
    waitIdle();
    return true;
}

bool ThreadedProgram::connectToMixer()
{
    QAction *connect = main->menuBar()->actions().at(0);
    connect->trigger();
    const bool connected = QTest::qWaitFor(
        [connect] { return connect->isEnabled() && connect->text() == QStringLiteral("&断开"); }, WaitMs);
    waitIdle();
    return connected;
}

MainWindow *ThreadedProgram::window() const
{
    return main.get();
}

ThreadedMixer &ThreadedProgram::mixer()
{
    return simulated;
}

QString ThreadedProgram::mixerKey()
{
    return QStringLiteral("127.0.0.1");
}

void ThreadedProgram::deliver(const QByteArray &payload, quint64 answers)
{
    main->onReadyRead(mixerKey(), payload, answers);
}

quint64 ThreadedProgram::askForDump()
{
    // Cleared first, so that 0 comes back when this delivery makes the window ask for no dump.
    lastDumpRequest = 0;
    deliver(QByteArray::fromHex("F1007F"));
    return lastDumpRequest;
}

void ThreadedProgram::waitIdle()
{
    // A zero timer runs once the posted events before it are handled; the
    // repaints they ask for are posted in turn, hence a few rounds.
    for (int round = 0; round < 3; ++round) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
