// Linked into every test executable: the test runs in a new empty working
// directory of its own, removed when the test ends, wherever it was started.
// So it finds no translations/user.ini or data/*.vl left by an earlier run,
// also when run by hand from its build folder, again and again.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

void enterFreshFolder()
{
    folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tv64test-XXXXXX")));
    if (!folder->isValid() || !QDir::setCurrent(folder->path()))
        qFatal("no fresh working directory for the test: %s", qPrintable(folder->errorString()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(enterFreshFolder)
