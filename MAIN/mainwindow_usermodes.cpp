#include "MAIN/mainwindow.h"

#include "MAIN/usermodefile.h"
#include "SHOW/console/homewindow.h"
#include "link/requestwatch.h"
#include "share/commandset.h"
#include "share/linkstate.h"
#include "share/logging.h"

#include <QAction>
#include <QMessageBox>

// User modes: the ten modes and the preset stored in the mixer, and the
// whole state as a file on the computer.

namespace {

const QString kLoadTitle = QStringLiteral("TV6-4");
const QString kSaveTitle = QStringLiteral("RM12-6");
const QString kSavedTitle = QStringLiteral("TV6-4");

// The user mode number of the preset.
constexpr int kPresetMode = 100;
// F5 00: a state transfer starts.
constexpr int kTransferStart = 0;
constexpr int kLoadTipMs = 4000;

} // namespace

void MainWindow::onUserModeLoad(QAction *action)
{
    if (!LinkState::connectedOrRefuse(this, kLoadTitle)) {
        setCurrentMode(AllData::CurrentMode);
        return;
    }
    if (action == loadFileAction) {
        loadUserModeFile();
    } else if (action == presetAction) {
        loadMode(kPresetMode);
    } else if (loadModeActions.contains(action)) {
        AllData::CurrentMode = loadModeActions.indexOf(action) + 1;
        loadMode(AllData::CurrentMode);
    }
}

void MainWindow::loadMode(int mode)
{
    busy = true;
    showTip(kLoadTipMs, tr("正在更新数据"), nullptr);
    sendToDevice(CmdTransfer, kTransferStart);
    sendUpdatingDsp([this, mode] { sendToDevice(CmdUserMode, LoadUserMode, mode); });
    setCurrentMode(AllData::CurrentMode);
}

// A file that is refused changes nothing and sends nothing; an accepted one
// replaces the state and goes to the mixer as a full dump.
void MainWindow::loadUserModeFile()
{
    const QString path = UserModeFile::chooseToOpen(this);
    if (path.isEmpty())
        return;
    // The link may have dropped while the dialog was open.
    if (!LinkState::connectedOrRefuse(this, kLoadTitle))
        return;
    QByteArray image;
    if (!UserModeFile::read(path, &image) || !AllData::loadUserMode(UserModeFile::Mode, image)) {
        QMessageBox::information(this, AllData::Model, tr("数据错误，请核对数据!"));
        return;
    }
    homeWindow->refreshAll();
    refreshShownWindows();
    busy = true;
    sendToDevice(CmdTransfer, kTransferStart);
    sendToDevice(CmdBlock, BlockSub::Dump);
}

void MainWindow::onUserModeSave(QAction *action)
{
    if (!LinkState::connectedOrRefuse(this, kSaveTitle)) {
        setCurrentMode(AllData::CurrentMode);
        return;
    }
    if (action == saveFileAction) {
        saveUserModeFile();
    } else if (saveModeActions.contains(action)) {
        // The marks show the mode the mixer runs, not the one saved into.
        setCurrentMode(AllData::CurrentMode);
        const int mode = saveModeActions.indexOf(action) + 1;
        RequestWatch::whenAnswered(
            this, [this, mode] { sendToDevice(CmdUserMode, SaveUserMode, mode); },
            [] { QMessageBox::about(nullptr, kSavedTitle, tr("保存完成!")); });
    }
}

void MainWindow::saveUserModeFile()
{
    const QString path = UserModeFile::chooseToSave(this);
    if (path.isEmpty())
        return;
    if (!UserModeFile::write(path, AllData::saveUserMode(UserModeFile::Mode))) {
        QMessageBox::information(this, kSavedTitle, tr("数据保存中，出现未知错误!"));
        return;
    }
    QMessageBox::about(nullptr, kSavedTitle, tr("数据保存完成!"));
}
