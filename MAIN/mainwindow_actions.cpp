#include "MAIN/mainwindow.h"

#include "MAIN/dabout.h"
#include "MAIN/networkdialog.h"
#include "MAIN/updatedialog.h"
#include "link/requestwatch.h"
#include "share/commandset.h"
#include "share/linkstate.h"

#include <QAction>
#include <QMessageBox>

#include <limits>

// The actions on the mixer as a whole: factory reset, charging, its network
// settings, the target address, the about box and the firmware update.

namespace {

const QString kResetTitle = QStringLiteral("RM12-6");
const QString kUpdateTitle = QStringLiteral("更新");
constexpr int kResetTipMs = 4000;
constexpr int kChargeOn = 127;

} // namespace

void MainWindow::onRestoreFactory()
{
    if (!LinkState::connectedOrRefuse(this, kResetTitle))
        return;
    if (QMessageBox::question(this, QString(), tr("恢复出厂设置 ？")) != QMessageBox::Yes)
        return;
    // The link may have dropped while the question was open.
    if (!LinkState::connectedOrRefuse(this, kResetTitle))
        return;
    showTip(kResetTipMs, tr("正在重置设置"), nullptr);
    sendUpdatingDsp([this] { sendToDevice(CmdReset, ResetSub::Factory); });
}

// The switch changes also without a mixer; the request carries the new state.
void MainWindow::onCheckedChange()
{
    AllData::ChargeState = AllData::ChargeState != 0 ? 0 : kChargeOn;
    updateChargeText();
    sendToDevice(CmdCharge);
}

void MainWindow::onNetworkConfigure()
{
    const QString before = targetAddress;
    NetWorkDialog::editAddress(this, &targetAddress);
    if (targetAddress != before)
        storeTargetAddress();
}

void MainWindow::onNetworkRefresh()
{
    sendToDevice(CmdQuery, CommandSet::code(CmdBlock), CommandSet::code(CmdNetwork));
}

// The settings window has stored the new addresses. Over the serial line
// "设置成功" comes with the mixer's answer. A link over the network ends with
// them, as the mixer moves to its new address: it is closed once the
// settings have gone out, not before, its meters fall to zero and the box
// follows. A time-out first brings only its own box.
void MainWindow::onNetworkReset()
{
    if (!LinkState::connected())
        return;
    if (!LinkState::overNetwork()) {
        RequestWatch::whenAnswered(
            this, [this] { sendToDevice(CmdNetwork); }, [this] { reportNetworkSet(); });
        return;
    }
    const QByteArray request = sendToDevice(CmdNetwork);
    closingLink = AllData::DeviceAddress;
    connectAction->setText(tr("&连接"));
    connectAction->setEnabled(false);
    AllData::DeviceAddress.clear();
    // Each request before the settings is answered or times out, and a
    // time-out closes the link: the watch needs no limit of its own.
    RequestWatch::whenWritten(this, request, std::numeric_limits<int>::max(), [this] {
        // Behind the time-out that the link may have reported just before it
        // wrote the settings.
        QMetaObject::invokeMethod(this, [this] { closeAfterNetworkSet(); }, Qt::QueuedConnection);
    });
}

void MainWindow::closeAfterNetworkSet()
{
    if (closingLink.isEmpty())
        return;
    closingLink.clear();
    emit sigCloseDevice();
    connectAction->setEnabled(true);
    clearLevels();
    reportNetworkSet();
}

void MainWindow::reportNetworkSet()
{
    QMessageBox::information(this, tr("网络设置"), tr("设置成功"));
}

void MainWindow::about()
{
    const QString text = tr("版本：") + AllData::Version + QStringLiteral("\n\n") + tr("型号：") + AllData::Model
        + QStringLiteral("\n\n") + tr("日期：") + AllData::ReleaseDate;
    DAbout box(this, text, tr("关于"));
    box.exec();
}

bool MainWindow::linkChanging() const
{
    return attempting || !connectAction->isEnabled();
}

// The update talks to the adapter itself: not while the link holds it or
// a connection attempt may open it.
void MainWindow::onUpdate()
{
    if (LinkState::connected() || linkChanging()) {
        QMessageBox::information(this, kUpdateTitle, tr("请先断开设备后再更新!"));
        return;
    }
    UpdateDialog::run(nullptr);
}
