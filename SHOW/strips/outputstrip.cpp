/*
 * Adds a volume ceiling and a list of delays to the common strip. A user action is bounded or
 * parsed, then written to the channel record, and only then announced through sendChange, so a
 * receiver that reads the record finds the new value. A delay has to be registered with addDelay
 * before its number is used; an unknown number is ignored. The event filter switches the edits
 * between typing and display text on a press and when focus leaves.
 */
#include "SHOW/strips/outputstrip.h"

#include "share/logging.h"
#include "share/ops.h"
#include "widgets/cs_slider.h"

#include <QEvent>
#include <QLineEdit>

namespace {
}

OutputStrip::OutputStrip(QWidget *parent)
    : StripBase(parent)
{
}

// An entry below 0 gives 0 and one above MaxFader gives MaxFader, so callers get a valid fader
// position.
int OutputStrip::volumeLimit() const
{
    return qBound(0, AllData::maxVolume(row()), int(AllData::MaxFader));
}

void OutputStrip::moveVolume(int position, ClampShown shown)
{
    ChannelData *r = record();
    if (!r)
        return;
    const int limit = volumeLimit();
    if (position > limit && shown == ClampShown::AtOnce)
        showVolume(limit);
    // With a limit of 200, a position of 230 is stored as 200, while 150 is stored unchanged.
    r->level = static_cast<quint8>(qBound(0, qMin(position, limit), int(AllData::MaxFader)));
    sendChange(Op::Level);
}

void OutputStrip::returnLimitedVolume(ClampShown shown)
{
    returnVolume(FocusOrder::SendFirst, volumeLimit(), shown);
}

void OutputStrip::addDelay(QLineEdit *edit, CS_Slider *slider, DelayControl::Field field, const QString &label)
{
    // A new entry can move the vector's storage, so a pointer from delay() must not be kept across
    // this call.
    m_delays.emplace_back(edit, slider, field, label);
    watch(edit);
}

const DelayControl *OutputStrip::delay(int which) const
{
    if (which < 0 || which >= static_cast<int>(m_delays.size()))
        return nullptr;
    return &m_delays[static_cast<std::size_t>(which)];
}

void OutputStrip::showDelayOf(int which, int samples) const
{
    if (const DelayControl *d = delay(which))
        d->show(samples);
}

void OutputStrip::moveDelay(int which, int position)
{
    const DelayControl *d = delay(which);
    ChannelData *r = record();
    if (!d || !r)
        return;
    d->store(*r, position);
    // The message carries the number of the delay, not its length; the length is in the record.
    sendChange(Op::Delay, which);
    d->setSteps(position);
}

void OutputStrip::returnDelay(int which)
{
    const DelayControl *d = delay(which);
    ChannelData *r = record();
    if (!d || !r)
        return;
    int samples = 0;
    if (!d->typedSamples(d->edit()->text(), &samples)) {
        qCDebug(lcWindows) << "delay edit: no delay in" << Logged::text(d->edit()->text());
        d->edit()->clearFocus(); // shows the stored delay
        return;
    }
    // Storing comes before clearFocus because the focus-out filter rewrites the edit from the
    // stored delay.
    d->store(*r, samples);
    d->edit()->clearFocus();
    d->slider()->setValue(samples);
    sendChange(Op::Delay, which);
}

void OutputStrip::filterDelayEdit(const DelayControl &delay, QEvent *event) const
{
    const ChannelData *r = record();
    if (!r)
        return;
    if (event->type() == QEvent::MouseButtonPress)
        delay.showForTyping(delay.stored(*r));
    else if (event->type() == QEvent::FocusOut)
        delay.showAfterEdit(delay.stored(*r));
}

bool OutputStrip::eventFilter(QObject *watched, QEvent *event)
{
    filterVolumeEdit(watched, event);
    if (event->type() == QEvent::FocusOut && watched == volumeEdit()) {
        if (const ChannelData *r = record())
            qCDebug(lcWindows) << "volume edit left at level" << r->level << "row" << row();
    }
    for (const DelayControl &d : m_delays) {
        if (watched == d.edit())
            filterDelayEdit(d, event);
    }
    return StripBase::eventFilter(watched, event);
}
