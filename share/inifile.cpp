#include "share/inifile.h"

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
    return settings.status() == QSettings::NoError;
}
