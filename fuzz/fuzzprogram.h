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
    // The start of every input, set directly (the windows are not
    // refreshed): the tables as Fuzz::resetTables leaves them, no levels,
    // connected to Key.
    void restore() const;
    // After an input: takes down a busy tip that it put up (it would stay up
    // for seconds, through the inputs after it), then runs what is due:
    // timers, repaints, deferred deletes. Timed as the input's repaint.
    void settle() const;

private:
    FuzzProgram();
    void reconnect() const;
    void openEditors();

    MainWindow *mainWindow = nullptr;
    HomeWindow *homeWindow = nullptr;
};

#endif
