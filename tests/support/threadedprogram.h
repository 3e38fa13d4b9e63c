#ifndef THREADEDPROGRAM_H
#define THREADEDPROGRAM_H

#include "threadedmixer.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MainWindow;

// The program as the benchmarks and the flood test run it: the main window
// shown at 1600 x 1000 on the offscreen platform, in a temporary working
// directory whose translations/user.ini holds IP=127.0.0.1, the link limited
// to loopback and aimed at a simulated mixer in a thread of its own.
class ThreadedProgram
{
public:
    static constexpr int Width = 1600;
    static constexpr int Height = 1000;

    ThreadedProgram();
    ~ThreadedProgram();

    // Makes and shows the main window; false when the working directory or
    // the mixer could not be set up.
    bool start();
    // "&连接" as a user chooses it, until the dump has arrived and "&断开"
    // is offered.
    bool connectToMixer();

    MainWindow *window() const;
    ThreadedMixer &mixer();
    // The device key of the mixer.
    static QString mixerKey();

    // A payload as the link hands it to the main window, in the reply that
    // completes the request numbered answers (0: none).
    void deliver(const QByteArray &payload, quint64 answers = 0);
    // The program asks for the dump, as after the mixer's DSP was updated
    // (F1 00 7F); the number of the request. The mixer's own answer comes
    // later: once a dump answering this number has been delivered, it
    // changes nothing.
    quint64 askForDump();

    // Runs the GUI thread's event loop until it has nothing left to do: every
    // posted event handled, every pending repaint done.
    static void waitIdle();

private:
    QTemporaryDir workDir;
    QString previousDir;
    ThreadedMixer simulated;
    std::unique_ptr<MainWindow> main;
    quint64 lastDumpRequest = 0; // its number
};

#endif
