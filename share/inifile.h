#ifndef INIFILE_H
#define INIFILE_H

#include <QString>

// Reads and writes one value of group "config" of an INI file. A file that
// is there but is no regular file (a folder, a pipe, a device; a link is
// followed, and one that leads nowhere is none) is neither read nor written:
// both give false.
class IniFile
{
public:
    static bool readValue(const QString &path, const QString &key, QString &value);
    // Replaces the file whole, the other settings in it kept, or leaves it as
    // it was (false): a full disk never leaves a part of it.
    static bool writeValue(const QString &path, const QString &key, const QString &value);
};

#endif
