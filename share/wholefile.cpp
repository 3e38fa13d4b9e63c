#include "share/wholefile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}
}

bool WholeFile::isFileOrNone(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() || (!info.exists() && !info.isSymLink());
}

bool WholeFile::replace(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!isFileOrNone(path))
        return fail(error, QStringLiteral("not a regular file"));
    // Unbuffered: a buffered QSaveFile writes only while it commits, and its
    // commit renames a short file over the old one when that write fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(error, file.errorString());
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short count comes without an error: the next write is the one
        // that the full disk refuses.
        const QString why = written < 0 ? file.errorString()
                                        : QStringLiteral("%1 of %2 bytes written").arg(written).arg(bytes.size());
        file.cancelWriting();
        return fail(error, why);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}
