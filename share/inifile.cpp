#include "share/inifile.h"

#include "share/logging.h"
#include "share/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {
QString configKey(const QString &key)
{
    return QStringLiteral("config/") + key;
}

bool readWhole(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The file's bytes old with name set to value, as QSettings writes them: in a
// draft in folder, read back from the disk. QSettings' own round trip is not
// exact (a key of a group without a name comes back under another name, a
// key ending in a slash not at all), so the draft is judged by what a cut
// breaks: it must read back with the value, and the file system must take a
// byte more than the draft holds, so that no lack of room cut it short.
bool drafted(const QString &folder, const QByteArray &old, const QString &name, const QString &value,
             QByteArray *bytes, QSettings::Status *status)
{
    const QString draft = folder + QStringLiteral("/draft.ini");
    if (!WholeFile::replace(draft, old))
        return false;
    {
        QSettings settings(draft, QSettings::IniFormat);
        settings.setValue(name, value);
        settings.sync();
        *status = settings.status();
    }
    // Under a name that QSettings has not seen, it reads the disk, not what
    // it kept of the draft.
    const QString written = folder + QStringLiteral("/written.ini");
    return *status != QSettings::AccessError && QFile::rename(draft, written) && readWhole(written, bytes)
        && QSettings(written, QSettings::IniFormat).value(name).toString() == value
        && WholeFile::replace(folder + QStringLiteral("/room"), QByteArray(bytes->size() + 1, '\n'));
}

// QSettings keeps what it read of a file while the file's size and time stay
// the same: a rewrite of the same size within one tick of the file system's
// clock must move the time, or the next read in this run misses it.
void markRewritten(const QString &path, const QDateTime &before)
{
    QFile file(path);
    if (before.isValid() && QFileInfo(path).lastModified() == before && file.open(QIODevice::ReadOnly))
        file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime);
}
} // namespace

bool IniFile::readValue(const QString &path, const QString &key, QString &value)
{
    value.clear();
    // A pipe would hang the reading.
    if (path.isEmpty() || key.isEmpty() || !WholeFile::isFileOrNone(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    value = settings.value(configKey(key)).toString();
    return true;
}

bool IniFile::writeValue(const QString &path, const QString &key, const QString &value)
{
    const QFileInfo target(path);
    if (path.isEmpty() || key.isEmpty() || !WholeFile::isFileOrNone(path))
        return false;
    // QSettings writes through a buffered QSaveFile, whose commit renames a
    // short file over the old one when the disk is full, and reports no
    // error. So it writes a draft beside the file; the draft replaces the
    // file whole once it reads back as it should.
    const QDateTime before = target.exists() ? target.lastModified() : QDateTime();
    QByteArray old;
    if ((target.exists() && !readWhole(path, &old)) || !QDir().mkpath(target.absolutePath()))
        return false;
    const QTemporaryDir scratch(target.absoluteFilePath() + QStringLiteral("-XXXXXX"));
    QByteArray bytes;
    QSettings::Status status = QSettings::NoError;
    if (!scratch.isValid() || !drafted(scratch.path(), old, configKey(key), value, &bytes, &status)
        || !WholeFile::replace(path, bytes))
        return false;
    markRewritten(path, before);
    if (status == QSettings::FormatError) {
        // The lines that could be read are kept.
        qCWarning(lcStore).noquote() << QStringLiteral("%1 held text that is no INI settings; %2 written anew")
                                            .arg(Logged::text(path), configKey(key));
    }
    return true;
}
