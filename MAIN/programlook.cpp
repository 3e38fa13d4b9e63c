/*
 * Sets the application-wide icon and font size; the rest of the current application font is
 * carried over.
 */
#include "MAIN/programlook.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace {
constexpr int kInterfacePointSize = 9;
}

void ProgramLook::apply()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/image/ICO.ico")));
    QFont font = QApplication::font();
    font.setPointSize(kInterfacePointSize);
    QApplication::setFont(font);
}
