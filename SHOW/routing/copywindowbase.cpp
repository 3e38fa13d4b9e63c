/*
 * Lets the user pick target channels for a copy of the channel shown. Button ids are channel
 * numbers, so picked, sourceNumber and the link partners compare directly. setChannel starts an
 * empty selection, clicks toggle a target together with its link partner, and OK hands the list
 * over in AllData::CopyList before sending the change. load() repaints the buttons from picked and
 * can run at any time without losing the selection.
 */
#include "SHOW/routing/copywindowbase.h"
#include "ui_copywindows.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/ops.h"
#include "share/stylesheet.h"

#include <QButtonGroup>
#include <QMessageBox>

CopyWindowBase::CopyWindowBase(const ChannelTitleRule &title, const Targets &targets, QWidget *parent)
    : EditorWindow(title, parent)
    , ui(new Ui::CopyWindows)
    , targetGroup(new QButtonGroup(this))
    , traits(*ChannelTraits::of(targets.type))
{
    ui->setupUi(this);
    QToolButton *const buttons[] = {
        ui->toolButton_1, ui->toolButton_2, ui->toolButton_3,
        ui->toolButton_4, ui->toolButton_5, ui->toolButton_6,
    };
    // The form has six buttons, so the channel type may have at most six channels.
    for (int n = 0; n < traits.count; ++n)
        targetGroup->addButton(buttons[n], traits.base + n);
    connect(targetGroup, &QButtonGroup::idClicked, this, &CopyWindowBase::allButtonPointSlot);
    // Comes after the group is filled, because the captions are set by walking its buttons.
    updateTexts(targets.caption);
}

CopyWindowBase::~CopyWindowBase()
{
    delete ui;
}

void CopyWindowBase::setChannel(ChannelId channel)
{
    // Checked before the picks are cleared, so a refused channel leaves the current selection
    // alone.
    if (!accepts(channel))
        return;
    picked.clear();
    showChannel(channel);
}

bool CopyWindowBase::accepts(ChannelId channel) const
{
    return channelIdType(channel) == traits.type && traits.hasIndex(channelIdIndex(channel));
}

void CopyWindowBase::load()
{
    sourceNumber = getChannelNumber(channelIdType(channel()), channelIdIndex(channel()));
    for (QAbstractButton *button : targetGroup->buttons()) {
        const int id = targetGroup->id(button);
        setTargetEnabled(id, id != sourceNumber);
        // The source is never a target: disabled, in the off style.
        if (id == sourceNumber)
            setTargetStyle(id, AllData::OffStyle);
        else
            setTargetStyle(id, picked.contains(id) ? StripDisplay::RouteOnStyle : StripDisplay::RouteOffStyle);
    }
}

const QList<int> &CopyWindowBase::picks() const
{
    return picked;
}

void CopyWindowBase::setPhantomGuard(PhantomGuard guard)
{
    phantomGuard = std::move(guard);
}

void CopyWindowBase::allButtonPointSlot(int id)
{
    const bool pick = !picked.contains(id);
    setPicked(id, pick);
    // The partner takes the clicked button's new state, not the opposite of its own: if only the
    // partner was picked, a click leaves both picked. A negative number means no partner, and the
    // source is left out as it cannot be its own target.
    const int partner = AllData::linkedPartner(id);
    if (partner >= 0 && partner != sourceNumber)
        setPicked(partner, pick);
}

void CopyWindowBase::selectLinkPartner(ChannelId channel)
{
    const int number = getChannelNumber(channelIdType(channel), channelIdIndex(channel));
    const int partner = AllData::linkedPartner(number);
    // Acts when exactly one of the pair is picked. The missing one is then added; a pick is never
    // taken away here.
    if (partner < 0 || picked.contains(number) == picked.contains(partner))
        return;
    const int missing = picked.contains(number) ? partner : number;
    if (missing != sourceNumber)
        setPicked(missing, true);
}

void CopyWindowBase::on_pushButton_OK_clicked()
{
    if (picked.isEmpty()) {
        QMessageBox::information(this, tr("通道复制"), tr("请选择通道"));
        return;
    }
    // The guard is optional. When it returns false, the window stays open with the picks kept.
    if (phantomGuard && !phantomGuard(sourceNumber, picked))
        return;
    // Set before the change is sent, since sendChange gets only the operation and not the list.
    AllData::CopyList = picked;
    sendChange(Op::CopyDone);
    close();
}

void CopyWindowBase::on_pushButton_cancel_clicked()
{
    // Empties the selection and repaints; the window stays open.
    picked.clear();
    load();
}

void CopyWindowBase::updateTexts(const char *caption)
{
    // Without a caption the buttons keep the form's texts. Otherwise they count from 1: id
    // traits.base + 2 gets number 3.
    if (caption) {
        for (QAbstractButton *button : targetGroup->buttons())
            button->setText(tr(caption) + QString::number(targetGroup->id(button) - traits.base + 1));
    }
    ui->pushButton_cancel->setText(tr("清除"));
    ui->pushButton_OK->setText(tr("确定"));
}

void CopyWindowBase::setPicked(int id, bool on)
{
    // The check keeps each channel in the list once, even when a partner was already picked.
    if (on && !picked.contains(id))
        picked.append(id);
    else if (!on)
        picked.removeAll(id);
    setTargetStyle(id, on ? StripDisplay::RouteOnStyle : StripDisplay::RouteOffStyle);
}

void CopyWindowBase::setTargetStyle(int id, const char *style)
{
    // QButtonGroup gives nullptr for an unknown id, which is skipped.
    if (QAbstractButton *button = targetGroup->button(id))
        StyleSheet::apply(button, QLatin1String(style));
}

void CopyWindowBase::setTargetEnabled(int id, bool enabled)
{
    if (QAbstractButton *button = targetGroup->button(id))
        button->setEnabled(enabled);
}
