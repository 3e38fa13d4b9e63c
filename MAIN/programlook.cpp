#include "MAIN/programlook.h"

#include <QApplication>
#include <QIcon>

void ProgramLook::apply()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/image/ICO.ico")));
}
