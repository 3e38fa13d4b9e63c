/*
 * Carries a connection attempt forward one event at a time: a step shows a tip or emits a signal,
 * and the link's status, the model reply or a time-out decides what comes next. attempting,
 * modelQueryKey, modelAnswered and portCandidates hold where the attempt stands, so that events
 * from an earlier one can be told apart and dropped. Once the model reply is accepted,
 * AllData::DeviceAddress holds the key of the link, and a non-empty value means connected.
 * Requests leave through handOver, whichever send function built them.
 */
#include "MAIN/mainwindow.h"

#include "MAIN/serialportlist.h"
#include "SHOW/console/homewindow.h"
#include "link/requestwatch.h"
#include "share/commandset.h"
#include "share/logging.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>

// Connection control: serial adapters first, then the stored network
// address; the model query on each path, the link's status and time-outs.

namespace {

constexpr int kPortTipMs = 4000;
constexpr int kNetworkTipMs = 4000;
constexpr int kLateNetworkTipMs = 10000;
constexpr int kSerialQueryTipMs = 10000;

} // namespace

QByteArray MainWindow::sendTo(const QString &key, CommandIndex command, int p1, int p2, int p3)
{
    ComData request = AllData::buildFrame(command, p1, p2, p3, -1);
    return handOver(key, command, request);
}

// Without a connection nothing is sent, and the empty result tells the caller so.
QByteArray MainWindow::sendToDevice(CommandIndex command, int p1, int p2, int p3, int p4)
{
    if (AllData::DeviceAddress.isEmpty())
        return QByteArray();
    ComData request = AllData::buildFrame(command, p1, p2, p3, p4);
    return handOver(AllData::DeviceAddress, command, request);
}

QByteArray MainWindow::handOver(const QString &key, CommandIndex command, ComData &request)
{
    emit sigDisposeData(key, request);
    if (key.isEmpty())
        return QByteArray();
    // The watch and the four state requests are told of each request with a key, whatever its
    // command: a state reply is later completed with the changes that went out after its query.
    RequestWatch::handedOver(request.frame);
    for (StateRequest *state : {&dumpRequest, &networkRequest, &effectRequests[0], &effectRequests[1]})
        state->handedOver(command, request.frame, request.number);
    return request.frame;
}

void MainWindow::onConnect()
{
    connectAction->setEnabled(false);
    // The same action connects and disconnects; a stored address means there is a link to end.
    if (!AllData::DeviceAddress.isEmpty()) {
        disconnectDevice();
        return;
    }

    attempting = true;
    modelQueryKey.clear();
    modelAnswered = false;
    currentPort.clear();
    portCandidates.clear();
    portCandidates = SerialPortList::adapterNames();
    connectNext();
}

void MainWindow::disconnectDevice()
{
    connectAction->setText(tr("&连接"));
    // The key is kept because the notice still needs it after the address is cleared. With the
    // address empty, sendToDevice sends nothing more and late replies are ignored, while the delay
    // before closing leaves the notice time to go out.
    const QString key = AllData::DeviceAddress;
    AllData::DeviceAddress.clear();
    sendTo(key, CmdNotice, DisconnectNotice);
    QTimer::singleShot(CloseDelayMs, this, [this] {
        emit sigCloseDevice();
        connectAction->setEnabled(true);
        clearLevels();
    });
}

void MainWindow::clearLevels()
{
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair();
    homeWindow->updateLevels();
}

void MainWindow::connectNext()
{
    if (!portCandidates.isEmpty()) {
        openNextPort();
        return;
    }
    if (targetAddress.isEmpty()) {
        endAttempt();
        return;
    }
    queryNetworkModel(kNetworkTipMs, tr("网络联机<%1>，获取型号").arg(targetAddress));
}

void MainWindow::openNextPort()
{
    // Taking the port off the list means it is tried once per attempt; callers check first that
    // the list is not empty. With two adapters, a failure of the first leads here again for the
    // second, and a failure of that one leads to the network.
    currentPort = portCandidates.takeFirst();
    showTip(kPortTipMs, tr("正在初始化串口设备:") + currentPort, &MainWindow::TimerSerialConnect);
    emit sigDeviceInit(currentPort, SerialPortList::AdapterBaudRate);
}

void MainWindow::queryModel(const QString &key)
{
    // Set before the query goes out, as onModelReply accepts a reply only from this key.
    modelQueryKey = key;
    modelAnswered = false;
    sendTo(key, CmdQuery, CommandSet::code(CmdModel));
}

// Every query to the target address marks it as the network link's, whichever
// way the attempt came to the network.
void MainWindow::queryNetworkModel(int msec, const QString &text)
{
    showTip(msec, text, &MainWindow::TimerNetwrokConnect);
    queryModel(targetAddress);
    AllData::NetworkAddress = targetAddress;
}

// An attempt that gives up closes what it opened and makes "&连接" usable again.
void MainWindow::endAttempt()
{
    attempting = false;
    modelQueryKey.clear();
    modelAnswered = false;
    portCandidates.clear();
    hideTip();
    emit sigCloseDevice();
    connectAction->setText(tr("&连接"));
    connectAction->setEnabled(true);
}

void MainWindow::onDeviceStatus(QString status)
{
    struct StatusRoute {
        const char *word;
        void (MainWindow::*handle)();
    };
    static const StatusRoute routes[] = {
        {"SERIAL_INIT_ERROR", &MainWindow::onPortNotOpened},
        {"SERIAL_OPEN_ERROR", &MainWindow::onPortLost},
        {"SERIAL_INIT_DONE", &MainWindow::onPortOpened},
    };
    for (const StatusRoute &route : routes) {
        // The word may stand anywhere in the status; a status with none of the three changes
        // nothing.
        if (status.contains(QLatin1String(route.word))) {
            (this->*route.handle)();
            return;
        }
    }
}

void MainWindow::onPortNotOpened()
{
    if (!attempting)
        return;
    if (!portCandidates.isEmpty())
        openNextPort();
    else if (!targetAddress.isEmpty())
        queryNetworkModel(kNetworkTipMs, tr("网络联机，获取型号"));
    else
        endAttempt();
}

void MainWindow::onPortLost()
{
    if (!targetAddress.isEmpty())
        QMessageBox::information(this, tr("串口设备"), tr("串口出错!"));
}

void MainWindow::onPortOpened()
{
    if (!attempting)
        return;
    if (!currentPort.isEmpty()) {
        // A mixer silent on an opened port ends in the time-out message, not in a try over the
        // network, hence this handler and not TimerSerialConnect.
        showTip(kSerialQueryTipMs, tr("串口联机，获取型号"), &MainWindow::TimerNetwrokConnect);
        queryModel(currentPort);
    } else if (!targetAddress.isEmpty()) {
        queryNetworkModel(kNetworkTipMs, tr("网络联机，获取型号"));
    }
}

void MainWindow::TimerSerialConnect()
{
    if (targetAddress.isEmpty()) {
        endAttempt();
        return;
    }
    // The port reported neither success nor failure in time: the network is queried next, ahead of
    // any ports still listed.
    queryNetworkModel(kLateNetworkTipMs, tr("网络联机，获取型号"));
}

void MainWindow::TimerNetwrokConnect()
{
    // The mixer accepted the model meanwhile: the connection is made.
    if (!AllData::DeviceAddress.isEmpty())
        return;
    // A query still waiting for its reply is ended by the link's time-out.
    const bool queryWaiting = attempting && !modelQueryKey.isEmpty() && !modelAnswered;
    // A reply from another model sets modelAnswered but keeps modelQueryKey, so the attempt is
    // ended here.
    if (!queryWaiting)
        endAttempt();
    QMessageBox::information(this, tr("网络联机"), tr("连接超时!"));
}

void MainWindow::onWriteTimeout(QString key, QByteArray frame)
{
    const bool ofLink = !AllData::DeviceAddress.isEmpty() && key == AllData::DeviceAddress;
    // onNetworkReset clears the device address while its settings are still on their way;
    // closingLink keeps that link's time-out recognisable.
    const bool ofClosingLink = !closingLink.isEmpty() && key == closingLink;
    const bool ofAttempt = attempting && key == modelQueryKey;
    if (!ofLink && !ofClosingLink && !ofAttempt) {
        qCDebug(lcShell) << "MainWindow: time-out of an abandoned request to" << Logged::text(key)
                         << "ignored:" << Logged::hex(frame);
        return;
    }
    emit sigCloseDevice();
    clearLevels();
    AllData::DeviceAddress.clear();
    // Emptied so that a closeAfterNetworkSet already queued returns at once and reports no
    // success.
    closingLink.clear();
    attempting = false;
    modelQueryKey.clear();
    modelAnswered = false;
    portCandidates.clear();
    connectAction->setEnabled(true);
    connectAction->setText(tr("&连接"));
    hideTip();
    // The box comes last because events are still handled while it is open, and they must find the
    // link already given up.
    QMessageBox::information(this, tr("通信"), tr("通信超时!"));
}
