#ifndef STRIPBASE_H
#define STRIPBASE_H

#include "share/alldata.h"
#include "SHOW/strips/sendbars.h"

#include <QPoint>
#include <QWidget>

class CS_Slider;
class DLevelBar;
class QLineEdit;

// What every console strip shares: the channel it is bound to, the change
// message and its two forms, the volume fader and edit, the level bars, the
// send bars, the control shapes (value slider, toggle, confirmed toggle,
// window button) and the rules of the watched children.
//
// A strip never refreshes itself on a user change: it writes the table and
// emits sigDataChange; its display follows when the message comes back
// through the strip's handleMessage. Until the first loadChannel no control
// acts and nothing is emitted.
class StripBase : public QWidget
{
    Q_OBJECT

public:
    explicit StripBase(QWidget *parent);
    // The colours, range, zones and segments of every strip's level bars.
    static void setUpLevelBar(DLevelBar *bar);

    // Type byte 0 until the first loadChannel.
    ChannelId channelId() const;
    bool hasChannel() const;
    // ChannelNumber of the channel; -1 before the first loadChannel.
    int row() const;
    // The channel's name on screen ("通道3", "声卡"); empty before the first
    // loadChannel.
    QString channelName() const;

    // Volume edit text (fader law + "dB") and fader position; emits nothing
    // of its own.
    void showVolume(int position);
    // Feeds the level bars from LevelData of the channel.
    void updateLevel();

    void sendMessage(int op, int type, int index, int value);
    void sendMessage(int op, ChannelId channel, ChannelId destination);

signals:
    void sigDataChange(MessageCtl msg);

protected:
    // Before the strip first shows, its styled frames take their ground from
    // an image (GroundImage): a dump repaints every frame under its children.
    bool event(QEvent *event) override;

    enum class Watch {
        Pass,      // hand the event on
        Swallow,   // a release away from its press: the filter returns true
        Click,     // a release in place on a watched child, channel loaded
    };
    enum class FocusOrder {
        SendFirst,    // store, send, then clear the edit's focus
        ClearFirst,   // store, clear the focus, then send
    };
    // How a volume above the strip's limit shows: when the message comes
    // back, or at once (fader and edit go back to the limit before storing).
    enum class ClampShown {
        OnLoopBack,
        AtOnce,
    };

    // Construction
    void setVolumeControls(QLineEdit *edit, CS_Slider *fader);
    QLineEdit *volumeEdit() const;
    void watch(QWidget *child);
    // Sets up the bars that updateLevel feeds (left value, right value).
    void setLevelBars(DLevelBar *left, DLevelBar *right = nullptr);
    SendBars &sendBars();

    // Channel
    void bindChannel(quint8 type, quint8 index);
    // The strip's row of AllChData / DCA record; nullptr before the first
    // loadChannel or when the channel has none.
    ChannelData *record() const;
    DcaData *dcaRecord() const;
    bool isOwn(const MessageCtl &msg) const;
    // The row when the message is for this strip, else nullptr.
    const ChannelData *ownRecord(const MessageCtl &msg) const;

    // Messages for the strip's own channel
    void sendChange(int op, int value = -1);
    // Op 39 in the second form, to the main output.
    void sendRouteChange();
    MessageCtl windowMessage(int value = -1) const;
    // Window button: emits one of the strip's window signals, once a channel
    // is loaded.
    template <typename Strip>
    void openWindow(void (Strip::*signal)(MessageCtl), int value = -1)
    {
        if (hasChannel())
            emit (static_cast<Strip *>(this)->*signal)(windowMessage(value));
    }

    // Control shapes
    static quint8 toggled(quint8 value);
    void storeValue(quint8 ChannelData::*field, int value, int op);
    void toggleSwitch(quint8 ChannelData::*field, int op);
    void toggleRoute(quint8 ChannelData::*field);
    // Asks first; unless declined, phase := onValue from 0, else 0; op 32.
    void togglePhase(QWidget *button, quint8 onValue);
    // Off at once; on only after Yes; op 34.
    void togglePhantom(QWidget *button);
    // Asks over the 48 V button whether phantom power may go on; true for Yes.
    static bool confirmPhantomOn(QWidget *button);
    // Return in the volume edit: stores the typed position (at most limit)
    // and sends op 41. "-∞" means position 0; text without a number stores
    // nothing and shows the stored level again.
    void returnVolume(FocusOrder order, int limit = 250, ClampShown shown = ClampShown::OnLoopBack);
    bool typedVolume(int *position) const;
    void restoreVolume();

    // Event filter rules. filterWatched: the press point, the volume edit's
    // press and focus-out, and the click-in-place rule of the strips with a
    // send area. filterVolumeEdit: the volume edit's press and focus-out only.
    Watch filterWatched(QObject *watched, QEvent *event);
    void filterVolumeEdit(QObject *watched, QEvent *event);

private:
    quint8 *levelField() const;

    int m_row = -1;
    ChannelId m_channel = 0;
    QPoint m_pressPoint;
    QLineEdit *m_volumeEdit = nullptr;
    CS_Slider *m_fader = nullptr;
    DLevelBar *m_levelLeft = nullptr;
    DLevelBar *m_levelRight = nullptr;
    SendBars m_sendBars;
    bool m_groundsCached = false;
};

#endif
