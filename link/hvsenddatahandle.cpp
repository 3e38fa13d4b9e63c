#include "link/hvsenddatahandle.h"

#include "link/senddata.h"
#include "share/commandset.h"
#include "share/frameformat.h"
#include "share/logging.h"

#include <QMutexLocker>
#include <QThread>

namespace {

constexpr int FrameHeaderSize = FrameFormat::HeaderSize; // the payload starts behind it

// Payload byte n (0: the code) of a frame; -1 where the payload is shorter
// (the frame's last byte is its sum).
int payloadByte(const QByteArray &frame, int n)
{
    const int at = FrameHeaderSize + n;
    return at < frame.size() - 1 ? static_cast<quint8>(frame.at(at)) : -1;
}

// The key rule of a request frame (more than a header long), by the command
// table.
CommandKey keyRule(const QByteArray &frame)
{
    const quint8 code = static_cast<quint8>(frame.at(FrameHeaderSize));
    return CommandSet::key(code, payloadByte(frame, 1), payloadByte(frame, 2));
}

// The bytes of frame that the rule names; empty for a request never merged.
// A short payload gives what there is, its sum byte included.
QByteArray keyOf(const QByteArray &frame, const CommandKey &rule)
{
    return rule.length == CommandKey::NeverMerged ? QByteArray() : frame.mid(FrameHeaderSize, rule.length);
}

// Whether a block request waits behind position at: a newer request may not
// take the place of the one there, as the mixer must get it after the block.
bool blockBehind(int at)
{
    for (int i = at + 1; i < SendQueue.size(); ++i) {
        if (keyRule(SendQueue.at(i).frame).replacing == CommandKey::Block)
            return true;
    }
    return false;
}

} // namespace

HVSendDatahandle *HVSendDatahandle::getInstance()
{
    static HVSendDatahandle *const instance = [] {
        auto *handle = new HVSendDatahandle;
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("HVSendDatahandle"));
        handle->moveToThread(thread);
        thread->start();
        return handle;
    }();
    return instance;
}

QByteArray HVSendDatahandle::coalescingKey(const QByteArray &frame)
{
    if (frame.size() <= FrameHeaderSize)
        return QByteArray();
    return keyOf(frame, keyRule(frame));
}

void HVSendDatahandle::onDisposeData(QString type, ComData &CData)
{
    QMutexLocker locker(&SendMutex);
    const SendData record{type, CData.frame, CData.number};
    if (record.frame.size() <= FrameHeaderSize || record.target.isEmpty()) {
        qCDebug(lcLink) << "HVSendDatahandle: request without frame or device dropped" << Logged::text(record.target);
        return;
    }
    const CommandKey rule = keyRule(record.frame);
    const QByteArray key = keyOf(record.frame, rule);
    int waiting = key.isEmpty() ? -1 : SendKeyList.lastIndexOf(key);
    if (waiting >= 0 && blockBehind(waiting))
        waiting = -1;
    QByteArray replaced;
    if (waiting >= 0 && rule.replacing != CommandKey::InPlace) {
        replaced = SendQueue.takeAt(waiting).frame;
        SendKeyList.removeAt(waiting);
        waiting = -1;
    }
    if (waiting >= 0) {
        replaced = SendQueue.at(waiting).frame;
        SendQueue[waiting] = record;
    } else {
        SendQueue.append(record);
        SendKeyList.append(key);
    }
    emit sigUpdateWrite();
    locker.unlock();
    if (!replaced.isEmpty())
        emit sigReplaced(replaced);
}
