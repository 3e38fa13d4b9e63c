/*
 * Keeps the id of the channel on show and leads every display of it through reload(), which flags
 * the time load() is running. showChannel() stores the id first because title, load() and record()
 * all read it; refresh() repeats the display for the same id. record() looks the row up on each
 * call, so no pointer is cached here.
 */
#include "SHOW/editorwindow.h"

#include <QScopedValueRollback>

// Only a reference to the title rule is kept, so the rule has to outlive the window.
EditorWindow::EditorWindow(const ChannelTitleRule &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
}

ChannelId EditorWindow::channel() const
{
    return m_channel;
}

bool EditorWindow::hasChannel() const
{
    return channelIdType(m_channel) != 0;
}

void EditorWindow::refresh()
{
    if (!hasChannel())
        return;
    showTitle();
    reload();
}

bool EditorWindow::accepts(ChannelId channel) const
{
    return AllData::channelRecord(channelIdType(channel), channelIdIndex(channel)) != nullptr;
}

bool EditorWindow::showChannel(ChannelId channel)
{
    if (!accepts(channel))
        return false;
    m_channel = channel;
    showTitle();
    reload();
    return true;
}

void EditorWindow::load()
{
}

void EditorWindow::reload()
{
    // Restores the previous value on every way out, so a nested reload() does not end the outer
    // one's loading state.
    const QScopedValueRollback<bool> loading(m_loading, true);
    load();
}

bool EditorWindow::isLoading() const
{
    return m_loading;
}

ChannelData *EditorWindow::record() const
{
    return hasChannel() ? AllData::channelRecord(channelIdType(m_channel), channelIdIndex(m_channel)) : nullptr;
}

void EditorWindow::sendChange(qint16 op, int value, quint8 dstType, quint8 dstIndex)
{
    if (!hasChannel())
        return;
    MessageCtl msg;
    msg.op = op;
    msg.type = channelIdType(m_channel);
    msg.index = channelIdIndex(m_channel);
    msg.value = value;
    msg.dstType = dstType;
    msg.dstIndex = dstIndex;
    emit sigDataChange(msg);
}

void EditorWindow::showTitle()
{
    setWindowTitle(channelTitle(m_title, channelIdType(m_channel), channelIdIndex(m_channel)));
}
