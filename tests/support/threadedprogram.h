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

    // A payload as the link hands it to the main window, in a frame with
    // this head (marker and sequence byte).
    void deliver(const QByteArray &payload, const QByteArray &head = QByteArray());
    // The program asks for the dump, as after the mixer's DSP was updated
    // (F1 00 7F); the head of the reply that answers the request. The
    // mixer's own answer comes later: once a dump with this head has been
    // delivered, it changes nothing.
    QByteArray askForDump();

    // Runs the GUI thread's event loop until it has nothing left to do: every
    // posted event handled, every pending repaint done.
    static void waitIdle();

private:
    QTemporaryDir workDir;
    QString previousDir;
    ThreadedMixer simulated;
    std::unique_ptr<MainWindow> main;
    QByteArray lastDumpRequest; // the frame
};

#endif
