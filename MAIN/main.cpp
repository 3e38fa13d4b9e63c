#include "share/alldata.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qRegisterMetaType<ComData>("ComData");
    qRegisterMetaType<ComData>("ComData&");
    qRegisterMetaType<MessageCtl>("MessageCtl");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TV6-4 V3.0.9"));
    window.showMaximized();
    return app.exec();
}
