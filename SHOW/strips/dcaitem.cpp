/*
 * Runs the strip of one group whose record is among AllData::AllDcaData. User actions change the
 * record first and then send a message; handleMessage answers messages for this group by redrawing
 * from the record, not from the message. Membership reaches across groups: a button's state
 * depends on the other groups' flags, and a linked channel takes its partner along, so
 * allButtonDCA may change and report other groups too. The flag loading keeps fader changes made
 * by loadChannel from being stored and sent.
 */
#include "SHOW/strips/dcaitem.h"
#include "ui_dcaitem.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/logging.h"
#include "share/ops.h"

#include <QButtonGroup>
#include <QScopedValueRollback>
#include <QVector>

namespace {
// Member buttons by the ChannelNumber of their channel.
SwitchButton *Ui::DcaItem::*const kMemberButtons[] = {
    &Ui::DcaItem::toolButton_CH1,  &Ui::DcaItem::toolButton_CH2,  &Ui::DcaItem::toolButton_CH3,
    &Ui::DcaItem::toolButton_CH4,  &Ui::DcaItem::toolButton_CH5,  &Ui::DcaItem::toolButton_CH6,
    &Ui::DcaItem::toolButton_ST1,  &Ui::DcaItem::toolButton_DIG1, &Ui::DcaItem::toolButton_DIG2,
    &Ui::DcaItem::toolButton_FX1,  &Ui::DcaItem::toolButton_FX2,  &Ui::DcaItem::toolButton_AUX1,
    &Ui::DcaItem::toolButton_AUX2, &Ui::DcaItem::toolButton_AUX3, &Ui::DcaItem::toolButton_AUX4,
    &Ui::DcaItem::toolButton_AUX5, &Ui::DcaItem::toolButton_AUX6, &Ui::DcaItem::toolButton_MAIN,
};
// Comes to 18. A position in the table is both the button id and the index into DcaData::member,
// so the order of the entries matters.
constexpr int kMembers = static_cast<int>(sizeof kMemberButtons / sizeof kMemberButtons[0]);

}

DcaItem::DcaItem(QWidget *parent)
    : StripBase(parent)
    , ui(new Ui::DcaItem)
    , memberGroup(new QButtonGroup)
{
    // setupUi also connects the on_... slots by name, so renaming a widget or a slot breaks the
    // link between them.
    ui->setupUi(this);
    setVolumeControls(ui->lineEdit_Vol, ui->horizontalSlider_Vol);
    // Any number of channels are members: the switches are not exclusive.
    memberGroup->setExclusive(false);
    for (int n = 0; n < kMembers; ++n)
        memberGroup->addButton(ui->*kMemberButtons[n], n);
    // idClicked comes from clicks only, so redrawing the buttons does not toggle a membership.
    connect(memberGroup, &QButtonGroup::idClicked, this, &DcaItem::allButtonDCA);
}

DcaItem::~DcaItem()
{
    // The button group was created without a parent, so nothing else deletes it.
    delete memberGroup;
    delete ui;
}

void DcaItem::loadChannel(quint8 type, quint8 index, DcaData data)
{
    // The fader follows the record here: no change of the user's.
    const QScopedValueRollback<bool> quiet(loading, true);
    // Binding comes first: updateMemberButtons works from the bound group's record and not from
    // data.
    bindChannel(type, index);
    showTitle();
    showVolume(data.level);
    showMute(data.mute);
    updateMemberButtons();
}

void DcaItem::handleMessage(const MessageCtl &msg)
{
    const DcaData *group = isOwn(msg) ? dcaRecord() : nullptr;
    if (!group)
        return;
    switch (msg.op) {
    case Op::Mute: showMute(group->mute); break;
    case Op::Level: showVolume(group->level); break;
    case Op::DcaMember: updateMemberButtons(); break;
    default: break;
    }
}

void DcaItem::updateMemberButtons()
{
    const DcaData *group = dcaRecord();
    if (!group)
        return;
    for (int n = 0; n < kMembers; ++n) {
        bool inOtherGroup = false;
        for (const DcaData &other : AllData::AllDcaData) {
            // Groups are told apart by address, so dcaRecord() has to point into AllDcaData and
            // not at a copy.
            if (&other != group && other.member[n] != 0)
                inOtherGroup = true;
        }
        SwitchButton *button = ui->*kMemberButtons[n];
        // Membership elsewhere wins: even with this group's flag set too, the button is disabled
        // and drawn as no member.
        button->setEnabled(!inOtherGroup);
        StripDisplay::showMember(button, inOtherGroup ? 0 : group->member[n]);
    }
}

void DcaItem::copyMemberToLinkPartner(int channel)
{
    DcaData *group = dcaRecord();
    const int partner = AllData::linkedPartner(channel);
    if (!group || partner < 0)
        return;
    group->member[partner] = group->member[channel];
    // The partner is cleared in the other groups even when the copied flag is 0, which leaves it
    // in no group. Nothing is sent from here; allButtonDCA does the reporting.
    for (DcaData &other : AllData::AllDcaData) {
        if (&other != group)
            other.member[partner] = 0;
    }
    qCDebug(lcWindows) << "DCA" << channelIdIndex(channelId()) + 1 << ": member flag of channel" << channel
             << "copied to its link partner" << partner;
}

bool DcaItem::eventFilter(QObject *watched, QEvent *event)
{
    filterVolumeEdit(watched, event);
    return StripBase::eventFilter(watched, event);
}

void DcaItem::showTitle()
{
    ui->label_name->setText(channelName());
}

void DcaItem::showMute(int value)
{
    StripDisplay::showRedSwitch(ui->toolButton_mute, value);
}

void DcaItem::sendMember(ChannelId group, int number)
{
    quint8 type = 0;
    quint8 index = 0;
    getChannelAddress(number, &type, &index);
    // The message names the channel but not whether it is in or out, so the flag has to be stored
    // before this call.
    sendMessage(Op::DcaMember, group, makeChannelId(type, index));
}

void DcaItem::on_horizontalSlider_Vol_valueChanged(int value)
{
    DcaData *group = dcaRecord();
    if (loading || !group)
        return;
    // Bounded before the cast: 260 is stored as 250, where the bare cast would wrap to 4.
    group->level = static_cast<quint8>(qBound(0, value, 250));
    sendChange(Op::Level);
}

void DcaItem::on_lineEdit_Vol_returnPressed()
{
    returnVolume(FocusOrder::ClearFirst);
}

void DcaItem::on_toolButton_mute_clicked()
{
    DcaData *group = dcaRecord();
    if (!group)
        return;
    group->mute = toggled(group->mute);
    sendChange(Op::Mute);
}

void DcaItem::on_toolButton_delete_clicked()
{
    DcaData *group = dcaRecord();
    if (!group)
        return;
    // One message stands for the whole group; no sendMember follows for the single channels.
    AllData::deleteDcaMembers(group);
    sendChange(Op::DcaDelete);
}

void DcaItem::allButtonDCA(int id)
{
    DcaData *group = dcaRecord();
    if (!group || id < 0 || id >= kMembers)
        return;
    group->member[id] = group->member[id] != 0 ? 0 : StripDisplay::SwitchOn;
    const int partner = AllData::linkedPartner(id);
    if (partner >= 0) {
        // The partner leaves the other groups it was in: the mixer hears of
        // each, or its next dump brings the old membership back.
        QVector<int> leftGroups;
        // Collected before the copy below, which clears the very flags tested here. Say this is
        // group 0 and channel 2 is linked to 3, which is in group 1: leftGroups becomes {1}, and
        // the messages are channel 3 for group 1, channel 3 for group 0, then channel 2 for group
        // 0.
        for (int g = 0; g < AllData::DcaGroups; ++g) {
            if (&AllData::AllDcaData[g] != group && AllData::AllDcaData[g].member[partner] != 0)
                leftGroups.append(g);
        }
        copyMemberToLinkPartner(id);
        for (int g : leftGroups)
            sendMember(makeChannelId(DCA, quint8(g)), partner);
        sendMember(channelId(), partner);
    }
    sendMember(channelId(), id);
}
