#include "MAIN/mainwindow.h"

#include "MAIN/linkfields.h"
#include "MAIN/messagecommand.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/routing/copywindows.h"
#include "link/successreport.h"
#include "share/channeltraits.h"
#include "share/logging.h"
#include "share/ops.h"

#include <QMessageBox>

// Change messages: the channel copy, the device command, the mirroring to a
// linked partner and the console's redisplay, in this order.

void MainWindow::onMessageHandle(MessageCtl msg)
{
    CopyHandle(msg);
    // A copy that was made is reported once the mixer has answered its command.
    if (msg.op == Op::CopyDone && !AllData::CopyList.isEmpty()) {
        SuccessReport::afterAnswer(
            this, [this, msg] { messageToCommand(msg); },
            [this] { QMessageBox::information(this, tr("通道复制"), tr("复制成功")); });
    } else {
        messageToCommand(msg);
    }
    LinkHandle(msg);
    if (msg.op == Op::LinkTable) {
        // Linked, the channel holds its source's record now; unlinked, as it was.
        if (isShown(Tool::Copy))
            tool<CopyWindows>(Tool::Copy)->selectLinkPartner(makeChannelId(msg.type, msg.index));
        refreshShownWindowsOf(makeChannelId(msg.type, msg.index));
    }
    if (msg.op == Op::CopyDone) {
        // The copy command has gone out with its targets; a later copy names its own.
        AllData::CopyList.clear();
        refreshShownWindows();
    }
    homeWindow->onMessageHandle(msg);
}

void MainWindow::messageToCommand(const MessageCtl &msg)
{
    DeviceCommand command;
    if (MessageCommand::command(msg, &command))
        sendToDevice(command.index, command.p[0], command.p[1], command.p[2], command.p[3]);
}

// Copies the source's record onto each target of CopyList but the target's
// own level and mute, and leaves in CopyList the targets of the copy
// command: only channels of the source's type other than the source, aux
// outputs by their aux index.
void MainWindow::CopyHandle(MessageCtl msg)
{
    if (msg.op != Op::CopyDone || AllData::CopyList.isEmpty())
        return;
    const ChannelData *source = AllData::channelRecord(msg.type, msg.index);
    if (!source) {
        qCWarning(lcShell) << "MainWindow: copy from type" << msg.type << "index" << msg.index << "refused: no channel row";
        AllData::CopyList.clear();
        return;
    }
    const int sourceNumber = getChannelNumber(msg.type, msg.index);
    const int firstAux = ChannelTraits::of(AUX)->base;

    QList<int> targets;
    for (int target : qAsConst(AllData::CopyList)) {
        quint8 type = 0;
        quint8 index = 0;
        getChannelAddress(target, &type, &index);
        if (target < 0 || target >= AllData::ChannelRows || type != msg.type || target == sourceNumber) {
            qCWarning(lcShell) << "MainWindow: copy target" << target << "skipped: not another channel of type"
                               << msg.type;
            continue;
        }
        AllData::copyRecord(*source, &AllData::AllChData[target]);
        targets.append(sourceNumber >= firstAux ? target - firstAux : target);

        MessageCtl shown = msg;
        shown.type = type;
        shown.index = index;
        homeWindow->onMessageHandle(shown);
    }
    AllData::CopyList = targets;
}

void MainWindow::LinkHandle(MessageCtl msg)
{
    if (msg.type != CH || !LinkFields::mirrors(msg.op))
        return;
    const int partner = AllData::linkedPartner(msg.index);
    if (partner < 0)
        return;
    // Phantom power goes on at the partner only after its own question;
    // declined, the partner keeps it off and hears nothing of the change.
    // The link may have changed while the question was open.
    if (msg.op == Op::Phantom
        && (!homeWindow->mayTakePhantom(msg.index, {partner}) || AllData::linkedPartner(msg.index) != partner))
        return;

    LinkFields::copy(msg, AllData::AllChData[msg.index], &AllData::AllChData[partner]);
    MessageCtl mirrored = msg;
    getChannelAddress(partner, &mirrored.type, &mirrored.index);
    messageToCommand(mirrored);
    refreshShownWindowsOf(makeChannelId(mirrored.type, mirrored.index));
    homeWindow->onMessageHandle(mirrored);
}
