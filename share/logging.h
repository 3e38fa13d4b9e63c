#ifndef LOGGING_H
#define LOGGING_H

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// The program's log categories. Debug lines are off by default; warnings
// show. QT_LOGGING_RULES="tv64.*.debug=true" turns the traces on.
Q_DECLARE_LOGGING_CATEGORY(lcCommands) // tv64.commands: payloads not built
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // tv64.store: dumps and user-mode images
Q_DECLARE_LOGGING_CATEGORY(lcLink)     // tv64.link: the transport and the send queue
Q_DECLARE_LOGGING_CATEGORY(lcFrames)   // tv64.link.frames: received bytes refused
Q_DECLARE_LOGGING_CATEGORY(lcShell)    // tv64.shell: connecting and the replies
Q_DECLARE_LOGGING_CATEGORY(lcWindows)  // tv64.windows: strips, console and tool windows

// What a log line shows of a value from outside (an address from the INI
// file, a device key, a payload): at most a bounded part of it, and how long
// it was when it is cut.
namespace Logged {
constexpr int MaxText = 64;  // characters
constexpr int MaxBytes = 16; // bytes shown in hex
QString text(const QString &value);
QString hex(const QByteArray &bytes);
}

#endif
