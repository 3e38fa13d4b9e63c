/*
 * Quietens Qt's logging for a fuzz run, and turns a failed check into an abort once its message is
 * on stderr.
 */
#include "fuzz/fuzzcheck.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Qt aborts as soon as the handler returns from a fatal message, so its text goes out here.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

void silenceLogging()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler(dropMessage);
}

void fail(const QString &problem)
{
    std::fprintf(stderr, "fuzz target: %s\n", qPrintable(problem));
    std::abort();
}

} // namespace Fuzz
