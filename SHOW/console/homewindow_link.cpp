#include "SHOW/console/homewindow.h"
#include "ui_homewindow.h"

#include "SHOW/strips/inputitem.h"
#include "share/commandset.h"
#include "share/ops.h"

#include <QMessageBox>

#include <cstddef>
#include <cstring>

// Link mode: the six link buttons join the input pairs CH1/CH2, CH3/CH4 and
// CH5/CH6; the channel under the clicked button is the source.

namespace {
// The partner's own bytes that a link leaves in place: input gain and MF,
// the delay, and the sends, routing and pan.
struct KeptBytes {
    std::size_t first;
    std::size_t end; // one past the last
};
constexpr KeptBytes kKeptOnPartner[] = {
    {offsetof(ChannelData, gain), offsetof(ChannelData, feedback) + sizeof(ChannelData::feedback)},
    {offsetof(ChannelData, delayLeft), offsetof(ChannelData, delayLeft) + sizeof(ChannelData::delayLeft)},
    {offsetof(ChannelData, fxSend), offsetof(ChannelData, pan) + sizeof(ChannelData::pan)},
};
// The dynamic-bass fields of a request, switch, threshold and rate.
constexpr int kBassFields[] = {DynamicsSub::Switch, BassSub::Threshold, BassSub::Rate};
}

void HomeWindow::allButtonLink(int num)
{
    if (num < 0 || num >= ChannelTraits::of(CH)->count)
        return;
    const int partner = num ^ 1;
    const bool linked = AllData::linkedPartner(num) == partner;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(ui->toolButton_Link1, QString(), linked ? tr("是否关闭联调？") : tr("是否开始联调？"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    // The table may have changed while the question was open.
    if (AllData::linkedPartner(num) == partner) {
        unlinkPair(num, partner);
    } else {
        linkPair(num, partner, mayTakePhantom(num, {partner}) ? PartnerPhantom::Copied : PartnerPhantom::Kept);
    }
    showLinkFrames();
}

bool HomeWindow::mayTakePhantom(int source, const QList<int> &targets)
{
    if (AllData::AllChData[source].phantom == 0)
        return true;
    for (const int target : targets) {
        if (AllData::AllChData[target].phantom == 0)
            return inputs.at(target)->confirmPhantomOn();
    }
    return true;
}

void HomeWindow::linkPair(int source, int partner, PartnerPhantom phantom)
{
    AllData::LinkPartner[source] = partner;
    AllData::LinkPartner[partner] = source;

    ChannelData &target = AllData::AllChData[partner];
    const ChannelData own = target;
    target = AllData::AllChData[source];
    for (const KeptBytes &kept : kKeptOnPartner) {
        std::memcpy(reinterpret_cast<char *>(&target) + kept.first,
                    reinterpret_cast<const char *>(&own) + kept.first, kept.end - kept.first);
    }
    if (phantom == PartnerPhantom::Kept)
        target.phantom = own.phantom;

    sendMessage(Op::LinkTable, partner, -1);
    sendMessage(Op::Block, partner, BlockSub::ChannelRecord);
    // The record block carries no dynamic bass: the partner's copy of it
    // goes to the mixer on its own.
    for (const int field : kBassFields)
        sendMessage(Op::Bass, partner, field);
}

void HomeWindow::unlinkPair(int source, int partner)
{
    AllData::LinkPartner[source] = AllData::NotLinked;
    AllData::LinkPartner[partner] = AllData::NotLinked;
    sendMessage(Op::LinkTable, partner, -1);
}

void HomeWindow::sendMessage(int op, int channel, int value)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    getChannelAddress(channel, &msg.type, &msg.index);
    msg.value = value;
    emit sigDataChange(msg);
}
