#include "MAIN/mainwindow.h"

#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/networkset.h"
#include "link/requestwatch.h"
#include "link/senddata.h"
#include "share/channeltraits.h"
#include "share/commandset.h"
#include "share/frameformat.h"
#include "share/linkstate.h"
#include "share/logging.h"
#include "share/ops.h"
#include "share/refusallog.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <cstring>

// Reply dispatch: what the mixer's payloads carry goes into the tables and
// onto the screens.

namespace {

// The code after F7 that names a TV6-4.
const QByteArray kModelCode = QByteArrayLiteral("\x60\x04");

constexpr int kConnectNotice = 0x7F;
constexpr int kTransferEnd = 127;
constexpr int kDspTipMs = 8000;
constexpr int kTransferTipMs = 20000;
constexpr int kDoneTipMs = 4000;
constexpr int kDoneDelayMs = 500;
constexpr RefusalLog::Noun kReply{"reply", "replies"};
// A block reply's bytes in front of its body: F2 and the block kind.
constexpr int kBlockHead = FrameFormat::CodeSize + BlockKind::Size;

static_assert(ChannelTraits::of(FX)->count == 2, "effectRequests holds one per effect return");

// F2 BF 04 fx, then fxPreset and the FxParam record of effect return fx.
constexpr quint8 kEffectParameters = 0x04;
constexpr int kEffectSize = int(sizeof(ChannelData::fxPreset) + sizeof(FxParamData));
static_assert(offsetof(ChannelData, FxParam) == offsetof(ChannelData, fxPreset) + 1, "fxPreset, then FxParam");
constexpr int kNetworkBytes = 12;

QString addressText(const QByteArray &bytes, int first)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(bytes.at(first)))
        .arg(quint8(bytes.at(first + 1)))
        .arg(quint8(bytes.at(first + 2)))
        .arg(quint8(bytes.at(first + 3)));
}

} // namespace

void MainWindow::onReadyRead(QString send, QByteArray data, quint64 answers, bool started)
{
    if (data.isEmpty())
        return;
    const CommandIndex kind = AllData::commandIndex(quint8(data.at(0)));
    const QByteArray body = data.mid(FrameFormat::CodeSize);
    if (kind == CmdModel) {
        onModelReply(send, body);
        return;
    }
    if (AllData::DeviceAddress.isEmpty() || send != AllData::DeviceAddress) {
        qCDebug(lcShell) << "MainWindow: reply from" << Logged::text(send) << "ignored, connected to"
                         << Logged::text(AllData::DeviceAddress) << ":" << Logged::hex(data);
        return;
    }
    if (kind == CmdBlock && body.size() >= BlockKind::Size && quint8(body.at(0)) == BlockKind::Dump) {
        onDumpReply(body.mid(BlockKind::Size), {answers, started});
        return;
    }

    struct ReplyRoute {
        CommandIndex kind;
        void (MainWindow::*handle)(const QString &, const QByteArray &, Carrier);
    };
    static const ReplyRoute routes[] = {
        {CmdUpdate, &MainWindow::onProgressReply},
        {CmdBlock, &MainWindow::onBlockReply},
        {CmdCharge, &MainWindow::onChargeReply},
        {CmdNetworkReply, &MainWindow::onNetworkReply},
    };
    for (const ReplyRoute &route : routes) {
        if (route.kind == kind) {
            (this->*route.handle)(send, body, {answers, started});
            return;
        }
    }
    qCDebug(lcShell) << "MainWindow: reply ignored:" << Logged::hex(data);
}

void MainWindow::onProgressReply(const QString &key, const QByteArray &body, Carrier)
{
    const int code = body.size() >= 2 ? (quint8(body.at(0)) << 8 | quint8(body.at(1))) : -1;
    switch (code) {
    case 0x007E: // the mixer updates its DSP
        showTip(kDspTipMs, tr("正在更新DSP"), nullptr);
        busy = true;
        dspUpdateReported = true;
        dspUpdateWatch->start(kDspTipMs);
        break;
    case 0x007F: // DSP updated: fetch the state
        onDspUpdated(key);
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
        qCDebug(lcShell) << "MainWindow: progress reply ignored:" << Logged::hex(body);
        break;
    }
}

void MainWindow::sendUpdatingDsp(const std::function<void()> &send)
{
    dspUpdateReported = false;
    RequestWatch::whenAnswered(this, send, [this] {
        if (!dspUpdateReported)
            dspUpdateWatch->start(kDspTipMs);
    });
}

void MainWindow::onDspUpdated(const QString &key)
{
    dspUpdateReported = true;
    dspUpdateWatch->stop();
    busy = false;
    askForDump(key);
}

// Without a mixer nothing is asked; a connection made meanwhile asks for
// the state itself.
void MainWindow::onDspUpdateLost()
{
    if (!LinkState::connected() || awaitingFirstDump)
        return;
    qCDebug(lcShell) << "MainWindow: no report that the DSP update is done; fetching the state";
    onDspUpdated(AllData::DeviceAddress);
}

void MainWindow::onModelReply(const QString &key, const QByteArray &body)
{
    if (modelQueryKey.isEmpty() || key != modelQueryKey) {
        qCDebug(lcShell) << "MainWindow: model reply from" << Logged::text(key) << "ignored, not asked";
        return;
    }
    if (body.size() < kModelCode.size() || body.left(kModelCode.size()) != kModelCode) {
        qCWarning(lcShell) << "MainWindow: the mixer at" << Logged::text(key) << "is another model:" << Logged::hex(body);
        modelAnswered = true;
        return;
    }

    busy = false;
    portCandidates.clear();
    attempting = false;
    modelQueryKey.clear();
    sendTo(key, CmdNotice, kConnectNotice);
    sendTo(key, CmdQuery, CommandSet::code(CmdCharge));
    askForDump(key);
    AllData::DeviceAddress = key;
    awaitingFirstDump = true;
    sendToDevice(CmdQuery, CommandSet::code(CmdBlock), CommandSet::code(CmdNetwork));
}

void MainWindow::onBlockReply(const QString &, const QByteArray &body, Carrier carrier)
{
    if (body.isEmpty()) {
        qCDebug(lcShell) << "MainWindow: empty block reply ignored";
        return;
    }
    switch (quint8(body.at(0))) {
    case BlockKind::Effect:
        onEffectReply(body.mid(BlockKind::Size), carrier);
        break;
    case BlockKind::Levels:
        onLevelReply(body.mid(BlockKind::Size));
        break;
    default:
        qCDebug(lcShell) << "MainWindow: block reply ignored:" << Logged::hex(body);
        break;
    }
}

void MainWindow::askForDump(const QString &key)
{
    sendTo(key, CmdQuery, CommandSet::code(CmdBlock), BlockKind::Dump);
    dumpOutdated = false;
}

// Once no request waits, the dump goes out next and holds every change
// handed over so far; asked behind a line of waiting requests, it would miss
// more of what the user changes meanwhile. The link's answers call it again.
void MainWindow::askForDumpAgainWhenIdle()
{
    if (!dumpOutdated)
        return;
    if (!LinkState::connected()) {
        dumpOutdated = false;
        return;
    }
    if (sendQueueEmpty())
        askForDump(AllData::DeviceAddress);
}

// Only the reply to the dump asked for last is applied, once. The requests
// that went out after it are applied over it, as the mixer takes them after
// it built the dump; after a block of state it is stale and not applied. A
// dump refused while connecting ends the connection; one refused later
// changes nothing. One that may lack a change is fetched again, and so is
// the state after a dump that the mixer sent of its own accord: applied as
// it came, it could bring back values older than the user's last changes.
void MainWindow::onDumpReply(const QByteArray &dump, Carrier carrier)
{
    if (carrier.started) {
        qCDebug(lcShell) << "MainWindow: the mixer sent its state unasked; it is asked for";
        dumpOutdated = true;
        askForDumpAgainWhenIdle();
        return;
    }
    switch (dumpRequest.answer(carrier.answers)) {
    case StateRequest::Answer::NotAwaited:
        qCDebug(lcShell) << "MainWindow: dump of request" << carrier.answers << "ignored, not the one asked for last";
        return;
    case StateRequest::Answer::Stale:
        qCDebug(lcShell) << "MainWindow: dump of request" << carrier.answers << "ignored, built before a block of state";
        dumpOutdated = true;
        askForDumpAgainWhenIdle();
        return;
    case StateRequest::Answer::Fresh:
        break;
    }
    if (!AllData::parseDump(dump)) {
        if (!awaitingFirstDump)
            return;
        awaitingFirstDump = false;
        hideTip();
        disconnectDevice();
        QMessageBox::information(this, AllData::Model, tr("数据错误，请核对数据!"));
        return;
    }
    dumpRequest.applyHandedOver(AllData::tables());
    const bool awaited = awaitingFirstDump || tipShown();
    awaitingFirstDump = false;
    homeWindow->refreshAll();
    setCurrentMode(AllData::CurrentMode);
    refreshShownWindows();
    connectAction->setText(tr("&断开"));
    // The tip ends a wait that the user sees: the connection's first dump, or
    // one that comes while a tip is up (a DSP update, a transfer). A dump
    // asked for again while the user works comes in quietly: the overlay
    // would darken and repaint the whole console. Half a second later the
    // dump hides its own tip only: one shown since (a DSP update reported
    // meanwhile) stays.
    if (awaited)
        showTip(kDoneTipMs, tr("数据更新完成"), nullptr);
    const int doneTip = awaited ? tipsShown : -1;
    QTimer::singleShot(kDoneDelayMs, this, [this, doneTip] {
        if (doneTip == tipsShown)
            hideTip();
        connectAction->setEnabled(true);
        if (!busy)
            sendToDevice(CmdTransfer, kTransferEnd);
    });
    if (dumpRequest.changedSince()) {
        dumpOutdated = true;
        askForDumpAgainWhenIdle();
    }
}

bool MainWindow::takeAnswer(StateRequest &request, Carrier carrier, const char *what,
                            const std::function<void()> &write)
{
    if (!carrier.started && request.answer(carrier.answers) == StateRequest::Answer::NotAwaited) {
        qCDebug(lcShell) << "MainWindow:" << what << "of request" << carrier.answers
                         << "ignored, not the one asked for last";
        return false;
    }
    write();
    if (!carrier.started)
        request.applyHandedOver(AllData::tables());
    return true;
}

void MainWindow::onEffectReply(const QByteArray &body, Carrier carrier)
{
    if (body.isEmpty() || quint8(body.at(0)) != kEffectParameters) {
        qCDebug(lcShell) << "MainWindow: effect reply ignored:" << Logged::hex(body);
        return;
    }
    const int fx = body.size() > 1 ? quint8(body.at(1)) : -1;
    const ChannelTraits *returns = ChannelTraits::of(FX);
    if (fx < 0 || fx >= returns->count || body.size() < 2 + kEffectSize) {
        refusedReplies->refuse(AllData::DeviceAddress, kReply, body.size() + kBlockHead,
                               {{"effect parameters not whole", 1}});
        return;
    }
    // A late copy, or one that a newer load makes void, would put back
    // values the user has changed since.
    const bool taken = takeAnswer(effectRequests[fx], carrier, "effect parameters", [&] {
        std::memcpy(&AllData::AllChData[returns->base + fx].fxPreset, body.constData() + 2, kEffectSize);
    });
    if (!taken)
        return;

    if (!isShown(Tool::Effects))
        return;
    tool<EffParam>(Tool::Effects)->refresh();
    MessageCtl reported;
    reported.op = Op::FxReported;
    reported.type = FX;
    reported.index = static_cast<quint8>(fx);
    onMessageHandle(reported);
}

void MainWindow::onLevelReply(const QByteArray &levels)
{
    if (!AllData::readLevelReport(levels)) {
        refusedReplies->refuse(AllData::DeviceAddress, kReply, levels.size() + kBlockHead,
                               {{"level report not whole", 1}});
        return;
    }
    homeWindow->updateLevels();
}

void MainWindow::onChargeReply(const QString &, const QByteArray &body, Carrier)
{
    if (!body.isEmpty())
        AllData::ChargeState = qint8(body.at(0));
    updateChargeText();
}

void MainWindow::onNetworkReply(const QString &key, const QByteArray &body, Carrier carrier)
{
    if (body.size() < kNetworkBytes) {
        refusedReplies->refuse(key, kReply, body.size() + FrameFormat::CodeSize, {{"network settings not whole", 1}});
        return;
    }
    // The answer to a query behind which new settings went out holds the old ones.
    const bool taken = takeAnswer(networkRequest, carrier, "network settings", [&] {
        AllData::IpAddress = addressText(body, 0);
        AllData::SubnetMask = addressText(body, 4);
        AllData::Gateway = addressText(body, 8);
    });
    if (!taken)
        return;
    // A window not made yet is given the addresses when it first opens.
    if (isMade(Tool::Network))
        tool<NetworkSet>(Tool::Network)->setAddresses(AllData::IpAddress, AllData::SubnetMask, AllData::Gateway);
}
