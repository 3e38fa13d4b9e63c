#include "MAIN/mainwindow.h"

#include "MAIN/linkfields.h"
#include "MAIN/messagecommand.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/routing/copywindows.h"
#include "share/channeltraits.h"
#include "share/logging.h"
#include "share/ops.h"

#include <QMessageBox>

// Change messages: the channel copy, the device command, the mirroring to a
// linked partner and the console's redisplay, in this order.


void MainWindow::onMessageHandle(MessageCtl msg)
{
    CopyHandle(msg);
    messageToCommand(msg);
    LinkHandle(msg);
    if (msg.op == Op::LinkTable && isShown(Tool::Copy))
        tool<CopyWindows>(Tool::Copy)->selectLinkPartner(makeChannelId(msg.type, msg.index));
    if (msg.op == Op::CopyDone)
        refreshShownWindows();
    homeWindow->onMessageHandle(msg);
}

void MainWindow::messageToCommand(const MessageCtl &msg)
{
    DeviceCommand command;
    if (!MessageCommand::command(msg, &command))
        return;
    if (msg.op != Op::CopyDone) {
        sendToDevice(command.index, command.p[0], command.p[1], command.p[2], command.p[3]);
        return;
    }
    // The copy command carries the targets as CopyHandle left them; the
    // picked list itself stays as the copy windows made it.
    const QList<int> picked = AllData::CopyList;
    AllData::CopyList = copyTargets;
    sendToDevice(command.index, command.p[0], command.p[1], command.p[2], command.p[3]);
    AllData::CopyList = picked;
}

void MainWindow::CopyHandle(MessageCtl msg)
{
    if (msg.op != Op::CopyDone)
        return;
    copyTargets.clear();
    if (AllData::CopyList.isEmpty())
        return;
    const ChannelData *source = AllData::channelRecord(msg.type, msg.index);
    if (!source) {
        qCWarning(lcShell) << "MainWindow: copy from type" << msg.type << "index" << msg.index << "refused: no channel row";
        return;
    }
    const int sourceNumber = getChannelNumber(msg.type, msg.index);

    for (int target : qAsConst(AllData::CopyList)) {
        quint8 type = 0;
        quint8 index = 0;
        getChannelAddress(target, &type, &index);
        if (target < 0 || target >= AllData::ChannelRows || type != msg.type) {
            qCWarning(lcShell) << "MainWindow: copy target" << target << "skipped: not a channel of type" << msg.type;
            continue;
        }
        ChannelData &row = AllData::AllChData[target];
        const quint8 level = row.level;
        const quint8 mute = row.mute;
        row = *source;
        row.level = level;
        row.mute = mute;
        const int firstAux = ChannelTraits::of(AUX)->base;
        copyTargets.append(sourceNumber >= firstAux ? target - firstAux : target);

        MessageCtl shown = msg;
        shown.type = type;
        shown.index = index;
        homeWindow->onMessageHandle(shown);
    }
    if (!copyTargets.isEmpty())
        QMessageBox::information(this, tr("通道复制"), tr("复制成功"));
}

void MainWindow::LinkHandle(MessageCtl msg)
{
    if (msg.type != CH || !LinkFields::mirrors(msg.op))
        return;
    const int partner = AllData::linkedPartner(msg.index);
    if (partner < 0)
        return;

    LinkFields::copy(msg, AllData::AllChData[msg.index], &AllData::AllChData[partner]);
    MessageCtl mirrored = msg;
    getChannelAddress(partner, &mirrored.type, &mirrored.index);
    messageToCommand(mirrored);
    homeWindow->onMessageHandle(mirrored);
}
