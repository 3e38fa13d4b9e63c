// Start-up: from starting the process to the first shown main window, and the
// resident memory once it is shown and idle, each against a bare QMainWindow
// holding a QMdiArea started the same way in the same run. Each start is a
// process of its own (this program, run again with --child); the starts of
// the two kinds alternate and the medians are compared.

#include "support/threadedprogram.h"
#include "bench/support/figure.h"
#include "support/processstats.h"
#include "MAIN/mainwindow.h"
#include "MAIN/programlook.h"
#include "share/alldata.h"
#include "support/images.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

constexpr int Starts = 7;
const QString ShownLine = QStringLiteral("shown");

// Prints ShownLine once the window has been exposed and painted, then the
// resident memory once the event loop is idle, and quits.
class FirstShown : public QObject
{
public:
    explicit FirstShown(QWidget *window)
        : window(window)
    {
        // Creating the native window here makes windowHandle() non-null before the window is
        // shown, so the filter is in place for its first expose.
        window->winId();
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An expose event also arrives when a window stops being visible, hence isExposed(); seen
        // keeps later exposes from printing a second pair of lines.
        if (event->type() == QEvent::Expose && !seen && window->windowHandle()->isExposed()) {
            seen = true;
            // The expose is painted before the next zero timer runs.
            QTimer::singleShot(0, this, [] {
                // Qt::endl flushes, so the parent gets the line at once and stops its clock; the
                // wait for idle comes after it and stays out of the start time.
                QTextStream(stdout) << ShownLine << Qt::endl;
                ThreadedProgram::waitIdle();
                QTextStream(stdout) << ProcessStats::residentKb() << Qt::endl;
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window;
    bool seen = false;
};

// The program's own start: what its entry point does.
int runProgram(int argc, char *argv[])
{
    // Qt reads this attribute when the application object is built, so it has to be set before
    // that.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    initImages();
    // Queued connections look argument types up by name, so the reference spelling is registered
    // beside the plain one.
    qRegisterMetaType<ComData>("ComData&");
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<MessageCtl>("MessageCtl");
    menuPointSize = static_cast<float>(QApplication::font().pointSizeF());
    ProgramLook::apply();
    MainWindow window;
    // Built after the window and before it is shown: it sees the first expose, and is destroyed
    // before the window it points to.
    FirstShown shown(&window);
    window.showMaximized();
    return app.exec();
}

int runBare(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    FirstShown shown(&window);
    window.showMaximized();
    return app.exec();
}

struct Start {
    double ms = 0;
    double residentKb = 0;
};

// Runs one child and fills start from its two output lines; false when it times out, prints
// anything else or exits with an error. A child still running then is killed as QProcess is
// destroyed.
bool startOnce(const QString &kind, const QString &workDir, Start *start)
{
    QProcess child;
    child.setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TV64_LOOPBACK_ONLY"), QStringLiteral("1"));
    env.insert(QStringLiteral("TV64_UDP_LOCAL_PORT"), QStringLiteral("0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    // Started before the child, so that creating the process counts as well.
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    QByteArray out;
    // Output may come in parts, so reading goes on to the first newline; each wait has its own
    // limit of 20 s.
    while (!out.contains('\n') && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    start->ms = timer.nsecsElapsed() / 1e6;
    if (!child.waitForFinished(20000))
        return false;
    out += child.readAllStandardOutput();
    const QList<QByteArray> lines = out.trimmed().split('\n');
    // For example "shown\n51200\n" trims and splits into two lines and gives 51200 KB.
    if (lines.size() != 2 || lines.at(0).trimmed() != ShownLine.toLatin1())
        return false;
    start->residentKb = lines.at(1).trimmed().toDouble();
    return child.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before any application object exists; the children inherit it, so both kinds run on the
    // same platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A child branches off before the QCoreApplication below, because a process may hold only one
    // application object.
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return QByteArray(argv[2]) == "program" ? runProgram(argc, argv) : runBare(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()) || !writeLoopbackIni()) {
        QTextStream(stderr) << "bench_startup: no working directory" << Qt::endl;
        return 1;
    }
    std::vector<double> programMs, bareMs, programKb, bareKb;
    for (int n = 0; n < Starts; ++n) {
        Start program, bare;
        if (!startOnce(QStringLiteral("program"), workDir.path(), &program)
            || !startOnce(QStringLiteral("bare"), workDir.path(), &bare)) {
            QTextStream(stderr) << "bench_startup: a start did not show its window" << Qt::endl;
            return 1;
        }
        programMs.push_back(program.ms);
        bareMs.push_back(bare.ms);
        programKb.push_back(program.residentKb);
        bareKb.push_back(bare.residentKb);
    }
    // Medians of 300 ms and 120 ms, say, give 2.5, printed as "2.50x" and within the target.
    const double startRatio = ProcessStats::median(programMs) / ProcessStats::median(bareMs);
    Figure{QStringLiteral("start to first shown main window"), msText(ProcessStats::median(programMs)),
           QStringLiteral("bare window ") + msText(ProcessStats::median(bareMs)), ratioText(startRatio),
           QStringLiteral("<= 3x"), startRatio <= 3.0}
        .print();
    const double memoryRatio = ProcessStats::median(programKb) / ProcessStats::median(bareKb);
    const auto mb = [](double kb) { return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB"); };
    Figure{QStringLiteral("resident memory after start"), mb(ProcessStats::median(programKb)),
           QStringLiteral("bare window ") + mb(ProcessStats::median(bareKb)), ratioText(memoryRatio),
           QStringLiteral("<= 1.5x"), memoryRatio <= 1.5}
        .print();
    // A missed target shows only as FAIL in its line; the exit code is 1 only when the set-up or a
    // start failed.
    return 0;
}
