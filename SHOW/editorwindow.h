#ifndef EDITORWINDOW_H
#define EDITORWINDOW_H

#include "SHOW/channeltitle.h"
#include "share/alldata.h"

#include <QWidget>

// What every editor and routing window of one channel has: the channel it
// shows, its title by channel, refresh and the change message. A window
// shows nothing of a channel and sends nothing before its first setChannel;
// a channel it does not take leaves it as it was. Showing a channel, again
// or anew, is no change: what the controls report while they are filled
// from the tables is the window's own doing, not the user's.
class EditorWindow : public QWidget
{
    Q_OBJECT

public:
    // Type byte 0 until the first accepted setChannel.
    ChannelId channel() const;
    bool hasChannel() const;
    // Shows the stored channel again; nothing before the first setChannel.
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

protected:
    EditorWindow(const ChannelTitleRule &title, QWidget *parent);

    // Whether the window can show the channel; by default any channel with
    // a row of AllChData.
    virtual bool accepts(ChannelId channel) const;
    // Stores an accepted channel, sets the title and loads the controls;
    // false (nothing changed) for a channel the window does not take.
    bool showChannel(ChannelId channel);
    // Fills the controls from the stored channel's tables.
    virtual void load();
    // load() with isLoading() true.
    void reload();
    // Whether load() is filling the controls: a handler that a control runs
    // then stores and sends nothing.
    bool isLoading() const;

    // The stored channel's row; nullptr before the first setChannel or when
    // the channel has none.
    ChannelData *record() const;
    // Emits sigDataChange for the stored channel.
    void sendChange(qint16 op, int value = -1, quint8 dstType = 0, quint8 dstIndex = 0);

private:
    void showTitle();

    const ChannelTitleRule &m_title;
    ChannelId m_channel = 0;
    bool m_loading = false;
};

#endif
