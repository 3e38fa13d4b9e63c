#ifndef FUZZPROGRAM_H
#define FUZZPROGRAM_H

#include <QString>

class HomeWindow;
class MainWindow;

// The program for the targets that go through its windows: one main window
// per process on the offscreen platform, made in a temporary working
// directory whose translations/user.ini holds IP=127.0.0.1, with the loopback
// guard on. It is cut off the send queue (its requests are dropped, so the
// link writes nothing), connected to Key, and every editor is open, so that
// a change reaches every window that shows it. Modal boxes are closed as
// they open.
class FuzzProgram
{
public:
    static const QString Key;

    // Makes the program at the first call.
    static FuzzProgram &instance();

    MainWindow *window() const { return mainWindow; }
    HomeWindow *console() const { return homeWindow; }
    // Connected to Key again, should a reply have changed that.
    void reconnect() const;
    // Runs what is due: timers, repaints, deferred deletes.
    void settle() const;

private:
    FuzzProgram();
    void openEditors();

    MainWindow *mainWindow = nullptr;
    HomeWindow *homeWindow = nullptr;
};

#endif
