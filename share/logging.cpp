/*
 * Defines the log categories, with warnings as the lowest level enabled by default, and shortens
 * outside values before they reach a log line.
 */
#include "share/logging.h"

Q_LOGGING_CATEGORY(lcCommands, "tv64.commands", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "tv64.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLink, "tv64.link", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFrames, "tv64.link.frames", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShell, "tv64.shell", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWindows, "tv64.windows", QtWarningMsg)

QString Logged::text(const QString &value)
{
    if (value.size() <= MaxText)
        return value;
    // A text of 70 characters becomes its first 64 and "... (70 characters)".
    return value.left(MaxText) + QStringLiteral("... (%1 characters)").arg(value.size());
}

QString Logged::hex(const QByteArray &bytes)
{
    // Cut before the conversion, so a huge payload costs no more than 16 bytes of hex.
    const QString shown = QString::fromLatin1(bytes.left(MaxBytes).toHex(' '));
    if (bytes.size() <= MaxBytes)
        return shown;
    return shown + QStringLiteral(" ... (%1 bytes)").arg(bytes.size());
}
