#ifndef TESTENV_H
#define TESTENV_H

#include "share/inifile.h"

#include <QDir>

// Every test that lets the program connect points it at loopback first.
inline bool writeLoopbackIni()
{
    QDir().mkpath(QStringLiteral("translations"));
    return IniFile::writeValue(QStringLiteral("./translations/user.ini"),
                               QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
}

#endif
