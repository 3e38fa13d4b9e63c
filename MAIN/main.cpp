/*
 * Starts the program: the message structs are registered so that queued signals can carry them,
 * and the look is applied before the window is built.
 */
#include "MAIN/mainwindow.h"
#include "MAIN/programlook.h"
#include "share/alldata.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt honours this attribute only when it is set before the QApplication exists.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(image);
    qRegisterMetaType<ComData>("ComData&");
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<MessageCtl>("MessageCtl");
    menuPointSize = static_cast<float>(QApplication::font().pointSizeF());
    ProgramLook::apply();
    MainWindow window;
    window.showMaximized();
    return app.exec();
}
