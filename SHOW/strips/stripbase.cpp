/*
 * Holds the machinery the console strips share, built around a channel id and row that bindChannel
 * sets. Helpers look the record up through that id, change it and then emit sigDataChange, so a
 * receiver can read the new value from the table. Without a record they return before changing or
 * sending. The volume code goes through levelField, which lets the same edit and fader serve
 * channels and DCA groups. Watched children report to the strip's event filter, where a press, a
 * release and a loss of focus each have their own rule.
 */
#include "SHOW/strips/stripbase.h"

#include "SHOW/strips/stripdisplay.h"
#include "SHOW/volumefader.h"
#include "share/logging.h"
#include "share/ops.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"
#include "widgets/groundimage.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QRect>

namespace {

// A release counts as a click in place from 4 pixels before to 5 pixels
// after the press point on each axis.
constexpr int kClickBefore = 4;
constexpr int kClickAfter = 5;
}

StripBase::StripBase(QWidget *parent)
    : QWidget(parent)
{
}

bool StripBase::event(QEvent *event)
{
    // Runs at polish time because the base constructor comes before the derived one has built its
    // child frames. The flag keeps a frame from getting a second GroundImage.
    if (event->type() == QEvent::Polish && !m_groundsCached) {
        m_groundsCached = true;
        // Plain frames only: a label is a frame too, and paints its text.
        for (QFrame *frame : findChildren<QFrame *>()) {
            if (frame->metaObject() == &QFrame::staticMetaObject && !frame->styleSheet().isEmpty())
                new GroundImage(frame);
        }
    }
    return QWidget::event(event);
}

ChannelId StripBase::channelId() const
{
    return m_channel;
}

bool StripBase::hasChannel() const
{
    return channelIdType(m_channel) != 0;
}

QString StripBase::channelName() const
{
    // A type without traits gives an empty name.
    const ChannelTraits *traits = ChannelTraits::of(channelIdType(m_channel));
    return traits ? traits->channelName(channelIdIndex(m_channel)) : QString();
}

int StripBase::row() const
{
    return m_row;
}

void StripBase::setVolumeControls(QLineEdit *edit, CS_Slider *fader)
{
    m_volumeEdit = edit;
    m_fader = fader;
    watch(edit);
    VolumeFader::setScale(fader);
}

QLineEdit *StripBase::volumeEdit() const
{
    return m_volumeEdit;
}

void StripBase::watch(QWidget *child)
{
    child->installEventFilter(this);
}

// A strip with a single bar passes null for the right one; the left bar must exist.
void StripBase::setLevelBars(DLevelBar *left, DLevelBar *right)
{
    m_levelLeft = left;
    m_levelRight = right;
    setUpLevelBar(left);
    if (right)
        setUpLevelBar(right);
}

void StripBase::setUpLevelBar(DLevelBar *bar)
{
    bar->setColors(QColor(0xFF, 0, 0), QColor(0xFF, 0xFF, 0), QColor(0, 0xFF, 0), 255);
    bar->setRange(0, 11);
    // The zones 7, 3 and 1 add up to the 11 steps of the range, so change both together.
    bar->setZones(7, 3, 1);
    bar->setSegmentLength(3);
    bar->setSegmentGap(1);
    bar->setValue(0);
}

SendBars &StripBase::sendBars()
{
    return m_sendBars;
}

void StripBase::bindChannel(quint8 type, quint8 index)
{
    // Id and row must change together: record() looks up by the id, updateLevel() by the row. A
    // channel without a record is still bound and only reported.
    m_channel = makeChannelId(type, index);
    m_row = getChannelNumber(type, index);
    if (!record() && !dcaRecord())
        qCWarning(lcWindows) << "strip loaded with channel" << type << index << ", which has no record: its controls stay idle";
}

ChannelData *StripBase::record() const
{
    if (!hasChannel())
        return nullptr;
    return AllData::channelRecord(channelIdType(m_channel), channelIdIndex(m_channel));
}

DcaData *StripBase::dcaRecord() const
{
    const int index = channelIdIndex(m_channel);
    // The index is checked here because it addresses the DCA table directly.
    if (channelIdType(m_channel) != DCA || index >= AllData::DcaGroups)
        return nullptr;
    return &AllData::AllDcaData[index];
}

bool StripBase::isOwn(const MessageCtl &msg) const
{
    // Testing hasChannel first keeps an unloaded strip from claiming a message whose id happens to
    // equal the initial 0.
    return hasChannel() && makeChannelId(msg.type, msg.index) == m_channel;
}

const ChannelData *StripBase::ownRecord(const MessageCtl &msg) const
{
    return isOwn(msg) ? record() : nullptr;
}

quint8 *StripBase::levelField() const
{
    // Null when the channel has neither kind of record; callers must check before writing.
    if (DcaData *dca = dcaRecord())
        return &dca->level;
    if (ChannelData *r = record())
        return &r->level;
    return nullptr;
}

void StripBase::showVolume(int position)
{
    if (m_volumeEdit)
        m_volumeEdit->setText(AllData::faderToText(position) + QStringLiteral("dB"));
    if (m_fader)
        m_fader->setValue(position);
}

void StripBase::updateLevel()
{
    // The row indexes LevelData directly, so the initial -1 and rows past the table are turned
    // away here.
    if (!hasChannel() || m_row < 0 || m_row >= AllData::ChannelRows)
        return;
    const LevelPair &level = AllData::LevelData[m_row];
    if (m_levelLeft)
        m_levelLeft->setValue(level.left);
    if (m_levelRight)
        m_levelRight->setValue(level.right);
}

// Sets no destination. Type and index are cut to one byte, so they must lie within 0 to 255.
void StripBase::sendMessage(int op, int type, int index, int value)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = static_cast<quint8>(type);
    msg.index = static_cast<quint8>(index);
    msg.value = value;
    emit sigDataChange(msg);
}

// Names a source and a destination channel and sets no value.
void StripBase::sendMessage(int op, ChannelId channel, ChannelId destination)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = channelIdType(channel);
    msg.index = channelIdIndex(channel);
    msg.dstType = channelIdType(destination);
    msg.dstIndex = channelIdIndex(destination);
    emit sigDataChange(msg);
}

void StripBase::sendChange(int op, int value)
{
    sendMessage(op, channelIdType(m_channel), channelIdIndex(m_channel), value);
}

void StripBase::sendRouteChange()
{
    sendMessage(Op::ToMain, m_channel, makeChannelId(MAIN, 0));
}

MessageCtl StripBase::windowMessage(int value) const
{
    // The op is not set; the signal that carries the message tells which window is meant.
    MessageCtl msg;
    msg.type = channelIdType(m_channel);
    msg.index = channelIdIndex(m_channel);
    msg.value = value;
    return msg;
}

quint8 StripBase::toggled(quint8 value)
{
    // Any nonzero value counts as on and becomes 0.
    return value == 0 ? StripDisplay::SwitchOn : 0;
}

void StripBase::storeValue(quint8 ChannelData::*field, int value, int op)
{
    ChannelData *r = record();
    if (!r)
        return;
    // Bounding before the cast stops wrap-around: 300 is stored as 255, where a bare cast would
    // give 44.
    r->*field = static_cast<quint8>(qBound(0, value, 255));
    sendChange(op);
}

void StripBase::toggleSwitch(quint8 ChannelData::*field, int op)
{
    ChannelData *r = record();
    if (!r)
        return;
    r->*field = toggled(r->*field);
    sendChange(op);
}

void StripBase::toggleRoute(quint8 ChannelData::*field)
{
    ChannelData *r = record();
    if (!r)
        return;
    r->*field = toggled(r->*field);
    sendRouteChange();
}

void StripBase::togglePhase(QWidget *button, quint8 onValue)
{
    if (!record())
        return;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(button, QString(), tr("是否要切换相位？"), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::NoButton);
    // The question box runs its own event loop, so the strip may be bound anew or the phase
    // changed while it is open. The record is therefore fetched again and the flip starts from its
    // present value.
    ChannelData *r = record();
    if (answer == QMessageBox::No || !r)
        return;
    r->phase = r->phase == 0 ? onValue : 0;
    sendChange(Op::Phase);
}

void StripBase::togglePhantom(QWidget *button)
{
    ChannelData *r = record();
    if (!r)
        return;
    // Read before any question is asked, since only switching on needs an answer.
    if (r->phantom != 0) {
        r->phantom = 0;
        sendChange(Op::Phantom);
        return;
    }
    const bool confirmed = confirmPhantomOn(button);
    // Fetched again because messages can be handled while the box is open.
    r = record();
    if (!confirmed || !r)
        return;
    r->phantom = StripDisplay::SwitchOn;
    sendChange(Op::Phantom);
}

// Phantom power can damage a microphone or line device not made for it.
bool StripBase::confirmPhantomOn(QWidget *button)
{
    return QMessageBox::information(button, QString(), tr("是否打开48V供电开关？"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool StripBase::typedVolume(int *position) const
{
    return m_volumeEdit && VolumeFader::typedPosition(m_volumeEdit->text(), position);
}

void StripBase::restoreVolume()
{
    // The level is shown before the focus goes; the focus-out filter then puts the edit into its
    // display form, with the off text for level 0.
    if (quint8 *level = levelField())
        showVolume(*level);
    if (m_volumeEdit)
        m_volumeEdit->clearFocus();
}

void StripBase::returnVolume(FocusOrder order, int limit, ClampShown shown)
{
    quint8 *level = levelField();
    if (!level || !m_volumeEdit)
        return;
    int position = 0;
    if (!typedVolume(&position)) {
        qCDebug(lcWindows) << "volume edit: no level in" << Logged::text(m_volumeEdit->text());
        restoreVolume();
        return;
    }
    // With a limit of 200 and 230 typed, AtOnce puts edit and fader at 200 now; either way 200 is
    // stored below.
    if (position > limit && shown == ClampShown::AtOnce)
        showVolume(limit);
    *level = static_cast<quint8>(qBound(0, qMin(limit, position), int(AllData::MaxFader)));
    // Losing focus makes the filter rewrite the edit from the stored level, so both orders clear
    // it only after storing. They differ in whether receivers of the message run before or after
    // that rewrite.
    if (order == FocusOrder::ClearFirst)
        m_volumeEdit->clearFocus();
    sendChange(Op::Level);
    if (order == FocusOrder::SendFirst)
        m_volumeEdit->clearFocus();
}

void StripBase::filterVolumeEdit(QObject *watched, QEvent *event)
{
    if (watched != m_volumeEdit)
        return;
    const quint8 *level = levelField();
    if (!level)
        return;
    // A press leaves the bare number for typing, without the unit; focus-out adds "dB" again, or
    // shows the off text for level 0.
    if (event->type() == QEvent::MouseButtonPress)
        m_volumeEdit->setText(AllData::faderToText(*level));
    else if (event->type() == QEvent::FocusOut)
        m_volumeEdit->setText(*level != 0 ? AllData::faderToText(*level) + QStringLiteral("dB")
                                          : VolumeFader::offText());
}

StripBase::Watch StripBase::filterWatched(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Kept in screen coordinates, so press and release compare correctly whichever child
        // receives them.
        m_pressPoint = QCursor::pos();
        filterVolumeEdit(watched, event);
        return Watch::Pass;
    case QEvent::MouseButtonRelease: {
        // Both corners belong to the rectangle: after a press at x = 100, releases from 96 to 105
        // count as in place and 106 does not.
        const QRect inPlace(m_pressPoint - QPoint(kClickBefore, kClickBefore),
                            m_pressPoint + QPoint(kClickAfter, kClickAfter));
        if (!inPlace.contains(QCursor::pos()))
            return Watch::Swallow;
        // A release in place on a strip without a channel is passed on, so it opens nothing.
        return hasChannel() ? Watch::Click : Watch::Pass;
    }
    case QEvent::FocusOut:
        filterVolumeEdit(watched, event);
        return Watch::Pass;
    default:
        return Watch::Pass;
    }
}
