#ifndef INIFILE_H
#define INIFILE_H

#include <QString>

// Reads and writes one value of group "config" of an INI file.
class IniFile
{
public:
    static bool readValue(const QString &path, const QString &key, QString &value);
    static bool writeValue(const QString &path, const QString &key, const QString &value);
};

#endif
