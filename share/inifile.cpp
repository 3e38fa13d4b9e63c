#include "share/inifile.h"

#include "share/logging.h"

#include <QSettings>

namespace {
QString configKey(const QString &key)
{
    return QStringLiteral("config/") + key;
}
}

bool IniFile::readValue(const QString &path, const QString &key, QString &value)
{
    value.clear();
    if (path.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    value = settings.value(configKey(key)).toString();
    return true;
}

bool IniFile::writeValue(const QString &path, const QString &key, const QString &value)
{
    if (path.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(configKey(key), value);
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError: {
        // Found while the file was read for the sync; the file is written all
        // the same, with the lines that could be read kept.
        QString stored;
        if (!readValue(path, key, stored) || stored != value)
            return false;
        qCWarning(lcStore).noquote() << QStringLiteral("%1 held text that is no INI settings; %2 written anew")
                                            .arg(Logged::text(path), configKey(key));
        return true;
    }
    case QSettings::AccessError:
        break;
    }
    return false;
}
