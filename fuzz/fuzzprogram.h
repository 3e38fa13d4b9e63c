#ifndef FUZZPROGRAM_H
#define FUZZPROGRAM_H

#include <QString>

class HomeWindow;
class MainWindow;
class RefusalLog;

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
    // connected to Key, no request sent yet (the frame sequence at 0).
    void restore() const;
    // After an input: runs at once what it left to run later (the end of a
    // state transfer, half a second after a dump: it would run in the middle
    // of a later input), empties the log of refused replies, takes down a
    // busy tip that it put up (it would stay up for seconds, through the
    // inputs after it), then runs what is due: timers, repaints, what those
    // post in turn (a layout asks its parent's to follow: left waiting, it
    // would run, and draw, in the next input), deferred deletes. The event
    // processing is timed as the input's repaint.
    void settle() const;

private:
    FuzzProgram();
    void reconnect() const;
    void openEditors();

    MainWindow *mainWindow = nullptr;
    HomeWindow *homeWindow = nullptr;
    RefusalLog *refusedReplies = nullptr;
};

#endif
