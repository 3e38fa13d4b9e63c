#include "MAIN/mainwindow.h"

#include "link/requestwatch.h"
#include "share/commandset.h"
#include "share/linkstate.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

// Leaving the program: with a mixer connected the exit prompt offers to save
// the state into a user mode first; the mixer then gets the disconnect notice.

namespace {

const QString kExitTitle = QStringLiteral("TV6-4");
// How long the exit waits for the disconnect notice to go out.
constexpr int kNoticeWaitMs = 1000;

} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (exitConfirmed) {
        event->accept();
        closeLinkLater();
        return;
    }
    if (LinkState::connected()) {
        openSubWindow(Tool::ExitPrompt);
        event->ignore();
        return;
    }
    if (QMessageBox::question(this, kExitTitle, tr("你确定要退出程序？")) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    closeLinkLater();
}

void MainWindow::closeLinkLater()
{
    QTimer::singleShot(CloseDelayMs, this, [this] { emit sigCloseDevice(); });
}

void MainWindow::hideExitPrompt()
{
    if (!isMade(Tool::ExitPrompt))
        return;
    toolWindows[int(Tool::ExitPrompt)].window->hide();
    toolWindows[int(Tool::ExitPrompt)].sub->hide();
}

void MainWindow::onExitSaveData(int mode)
{
    hideExitPrompt();
    // The link dropped while the prompt was open: nothing can be saved.
    if (!LinkState::connected()) {
        close();
        return;
    }
    setCurrentMode(AllData::CurrentMode);
    RequestWatch::whenAnswered(
        this, [this, mode] { sendToDevice(CmdUserMode, SaveUserMode, mode); }, [this] { askToLeaveAfterSave(); });
}

// The mixer has saved the state.
void MainWindow::askToLeaveAfterSave()
{
    if (QMessageBox::question(this, kExitTitle, tr("数据保存完成，你确定要退出程序？")) != QMessageBox::Yes) {
        exitConfirmed = false;
        return;
    }
    const QByteArray notice = sendTo(AllData::DeviceAddress, CmdNotice, DisconnectNotice);
    exitConfirmed = true;
    RequestWatch::whenWritten(this, notice, kNoticeWaitMs, [this] { close(); });
}
