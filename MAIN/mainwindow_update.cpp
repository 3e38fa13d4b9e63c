#include "MAIN/mainwindow.h"

// The firmware update dialog joins here.
void MainWindow::openUpdateDialog()
{
}
