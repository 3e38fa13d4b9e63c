#include "MAIN/mainwindow.h"

#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/networkset.h"

#include <QAction>
#include <QDebug>
#include <QTimer>

#include <cstring>

// Reply dispatch: what the mixer's payloads carry goes into the tables and
// onto the screens.

namespace {

// The code after F7 that names a TV6-4.
const QByteArray kModelCode = QByteArrayLiteral("\x60\x04");

constexpr int kQueryDump = 0xF2;
constexpr int kQueryNetwork = 0xD1;
constexpr int kQueryCharge = 0xD0;
constexpr int kConnectNotice = 0x7F;
constexpr int kTransferEnd = 127;
constexpr int kDspTipMs = 8000;
constexpr int kTransferTipMs = 20000;
constexpr int kDoneTipMs = 4000;
constexpr int kDoneDelayMs = 500;

// Block replies after F2: the sub-code and what follows it.
constexpr quint8 kDumpBlock = 0x00;
constexpr quint8 kEffectBlock = 0xBF;
constexpr quint8 kLevelBlock = 0xF5;
constexpr quint8 kEffectParameters = 0x04;
constexpr int kEffectSize = 47;        // fxPreset and the FxParam record
constexpr int kEffectOffset = 361;     // of fxPreset in the record
constexpr int kFirstEffectRow = 9;
constexpr int kEffectReturns = 2;
constexpr int kLevelBytes = 24;
constexpr qint16 kOpEffectReported = 44;
constexpr int kNetworkBytes = 12;

// The level report: each entry takes one byte (left only) or two (left,
// right) for its channel number, in this order.
struct LevelEntry {
    int number;
    bool stereo;
};
constexpr LevelEntry kLevelEntries[] = {
    {0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false},
    {6, true}, {7, true}, {8, true}, {9, true}, {10, true},
    {11, false}, {12, false}, {13, false}, {14, false}, {15, false}, {16, false},
    {17, true},
};

QString addressText(const QByteArray &bytes, int first)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(bytes.at(first)))
        .arg(quint8(bytes.at(first + 1)))
        .arg(quint8(bytes.at(first + 2)))
        .arg(quint8(bytes.at(first + 3)));
}

} // namespace

void MainWindow::onReadyRead(QString send, QByteArray data)
{
    if (data.isEmpty())
        return;
    const CommandIndex kind = AllData::commandIndex(quint8(data.at(0)));
    const QByteArray body = data.mid(1);
    if (kind == CmdModel) {
        onModelReply(send, body);
        return;
    }
    if (AllData::DeviceAddress.isEmpty() || send != AllData::DeviceAddress) {
        qDebug() << "MainWindow: reply from" << send << "ignored, connected to" << AllData::DeviceAddress
                 << ":" << data.left(8).toHex(' ');
        return;
    }

    struct ReplyRoute {
        CommandIndex kind;
        void (MainWindow::*handle)(const QString &, const QByteArray &);
    };
    static const ReplyRoute routes[] = {
        {CmdUpdate, &MainWindow::onProgressReply},
        {CmdBlock, &MainWindow::onBlockReply},
        {CmdCharge, &MainWindow::onChargeReply},
        {CmdNetworkReply, &MainWindow::onNetworkReply},
    };
    for (const ReplyRoute &route : routes) {
        if (route.kind == kind) {
            (this->*route.handle)(send, body);
            return;
        }
    }
    qDebug() << "MainWindow: reply ignored:" << data.left(8).toHex(' ');
}

void MainWindow::onProgressReply(const QString &key, const QByteArray &body)
{
    const int code = body.size() >= 2 ? (quint8(body.at(0)) << 8 | quint8(body.at(1))) : -1;
    switch (code) {
    case 0x007E: // the mixer updates its DSP
        showTip(kDspTipMs, tr("正在更新DSP"), nullptr);
        busy = true;
        break;
    case 0x007F: // DSP updated: fetch the state
        busy = false;
        sendTo(key, CmdQuery, kQueryDump, 0);
        break;
    case 0xF27E: // a state transfer runs
        showTip(kTransferTipMs, tr("正在更新数据"), nullptr);
        break;
    case 0xF27F: // the transfer is done
        hideTip();
        busy = false;
        sendToDevice(CmdTransfer, kTransferEnd);
        break;
    default:
        qDebug() << "MainWindow: progress reply ignored:" << body.toHex(' ');
        break;
    }
}

void MainWindow::onModelReply(const QString &key, const QByteArray &body)
{
    if (modelQueryKey.isEmpty() || key != modelQueryKey) {
        qDebug() << "MainWindow: model reply from" << key << "ignored, not asked";
        return;
    }
    if (body.size() < kModelCode.size() || body.left(kModelCode.size()) != kModelCode) {
        qWarning() << "MainWindow: the mixer at" << key << "is another model:" << body.toHex(' ');
        modelAnswered = true;
        return;
    }

    busy = false;
    portCandidates.clear();
    attempting = false;
    modelQueryKey.clear();
    sendTo(key, CmdNotice, kConnectNotice);
    sendTo(key, CmdQuery, kQueryCharge);
    sendTo(key, CmdQuery, kQueryDump, 0);
    AllData::DeviceAddress = key;
    sendToDevice(CmdQuery, kQueryDump, kQueryNetwork);
}

void MainWindow::onBlockReply(const QString &, const QByteArray &body)
{
    if (body.isEmpty()) {
        qDebug() << "MainWindow: empty block reply ignored";
        return;
    }
    switch (quint8(body.at(0))) {
    case kDumpBlock:
        onDumpReply(body.mid(1));
        break;
    case kEffectBlock:
        onEffectReply(body.mid(1));
        break;
    case kLevelBlock:
        onLevelReply(body.mid(1));
        break;
    default:
        qDebug() << "MainWindow: block reply ignored:" << body.left(8).toHex(' ');
        break;
    }
}

void MainWindow::onDumpReply(const QByteArray &dump)
{
    if (!AllData::parseDump(dump))
        return;
    homeWindow->refreshAll();
    setCurrentMode(AllData::CurrentMode);
    refreshShownWindows();
    connectAction->setText(tr("&断开"));
    showTip(kDoneTipMs, tr("数据更新完成"), nullptr);
    QTimer::singleShot(kDoneDelayMs, this, [this] {
        hideTip();
        connectAction->setEnabled(true);
        if (!busy)
            sendToDevice(CmdTransfer, kTransferEnd);
    });
}

void MainWindow::onEffectReply(const QByteArray &body)
{
    if (body.isEmpty() || quint8(body.at(0)) != kEffectParameters) {
        qDebug() << "MainWindow: effect reply ignored:" << body.left(4).toHex(' ');
        return;
    }
    const int fx = body.size() > 1 ? quint8(body.at(1)) : -1;
    if (fx < 0 || fx >= kEffectReturns || body.size() < 2 + kEffectSize) {
        qWarning() << "MainWindow: effect parameters refused: effect" << fx << "with"
                   << body.size() - 2 << "bytes, expected 0 or 1 with" << kEffectSize;
        return;
    }
    auto *record = reinterpret_cast<char *>(&AllData::AllChData[kFirstEffectRow + fx]);
    std::memcpy(record + kEffectOffset, body.constData() + 2, kEffectSize);

    if (!isShown(effParamSub))
        return;
    effParam->refresh();
    MessageCtl reported;
    reported.op = kOpEffectReported;
    reported.type = FX;
    reported.index = static_cast<quint8>(fx);
    onMessageHandle(reported);
}

void MainWindow::onLevelReply(const QByteArray &levels)
{
    if (levels.size() < kLevelBytes) {
        qWarning() << "MainWindow: level report of" << levels.size() << "bytes refused, expected" << kLevelBytes;
        return;
    }
    int at = 0;
    for (const LevelEntry &entry : kLevelEntries) {
        LevelPair &level = AllData::LevelData[entry.number];
        level.left = qint8(levels.at(at++));
        if (entry.stereo)
            level.right = qint8(levels.at(at++));
    }
    homeWindow->updateLevels();
}

void MainWindow::onChargeReply(const QString &, const QByteArray &body)
{
    if (!body.isEmpty())
        AllData::ChargeState = qint8(body.at(0));
    updateChargeText();
}

void MainWindow::onNetworkReply(const QString &, const QByteArray &body)
{
    if (body.size() < kNetworkBytes) {
        qWarning() << "MainWindow: network settings of" << body.size() << "bytes refused, expected" << kNetworkBytes;
        return;
    }
    AllData::IpAddress = addressText(body, 0);
    AllData::SubnetMask = addressText(body, 4);
    AllData::Gateway = addressText(body, 8);
    networkSet->setAddresses(AllData::IpAddress, AllData::SubnetMask, AllData::Gateway);
}
