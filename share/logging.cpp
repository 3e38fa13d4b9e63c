#include "share/logging.h"

Q_LOGGING_CATEGORY(lcCommands, "tv64.commands", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "tv64.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLink, "tv64.link", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFrames, "tv64.link.frames", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShell, "tv64.shell", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWindows, "tv64.windows", QtWarningMsg)
