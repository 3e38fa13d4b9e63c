#include "link/hvsenddatahandle.h"

#include "link/senddata.h"
#include "share/frameformat.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

namespace {

constexpr int FrameHeaderSize = FrameFormat::HeaderSize; // the payload starts behind it
constexpr int AnySubCommand = -1;
constexpr int NeverMerged = 0;

// How many payload bytes, from the command code on, name the parameter that a
// request addresses. The value bytes are never part of the key. The first
// matching row counts; a code without a row uses DefaultKeyLength.
struct KeyRule {
    quint8 code;
    int subCommand;   // second payload byte, or AnySubCommand
    int length;       // NeverMerged: every request stays a request of its own
};

const KeyRule KeyRules[] = {
    {0xF2, 0x00, 2},          // full state: the dump is the value
    {0xF2, AnySubCommand, 4}, // block kind, channel type, index
    {0x06, AnySubCommand, 4}, // gate: sub-parameter, type, index
    {0x05, AnySubCommand, 4}, // compressor: sub-parameter, type, index
    {0x30, AnySubCommand, 4}, // dynamic bass: sub-parameter, type, index
    {0x07, AnySubCommand, 4}, // delay: side, type, index
    {0xBF, 0x01, 5},          // effect preset: selector, type, index
    {0xBF, 0x02, 5},          // effect mode entry: entry, type, index
    {0xBF, AnySubCommand, 4}, // effect group: type, index
    {0x21, AnySubCommand, 5}, // send level: source and destination
    {0x22, AnySubCommand, 5}, // send switch: source and destination
    {0x04, 0x06, 5},          // EQ band type: band, type, index
    {0x04, 0x07, 5},          // EQ band parameters: band, type, index
    {0x04, AnySubCommand, 4}, // EQ switch and filters: type, index
    {0xF4, 0xFB, 4},          // DCA delete: type, index
    {0xD0, AnySubCommand, 1}, // charging switch
    {0xD1, AnySubCommand, 1}, // network settings
    {0xF9, AnySubCommand, 1}, // link table
    {0xF6, AnySubCommand, NeverMerged}, // channel copy
};

// Level and switch commands: code, channel type, index.
constexpr int DefaultKeyLength = 3;

int keyLength(const QByteArray &frame)
{
    const quint8 code = static_cast<quint8>(frame.at(FrameHeaderSize));
    const bool hasSubCommand = frame.size() > FrameHeaderSize + 2; // a second payload byte before the sum
    const int subCommand = hasSubCommand ? static_cast<quint8>(frame.at(FrameHeaderSize + 1)) : AnySubCommand;
    for (const KeyRule &rule : KeyRules) {
        if (rule.code == code && (rule.subCommand == AnySubCommand || rule.subCommand == subCommand))
            return rule.length;
    }
    return DefaultKeyLength;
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
    // A short payload gives what there is, its sum byte included.
    return frame.mid(FrameHeaderSize, keyLength(frame));
}

void HVSendDatahandle::onDisposeData(QString type, ComData &CData)
{
    QMutexLocker locker(&SendMutex);
    const SendData record{type, CData.frame, CData.replyHead};
    if (record.frame.size() <= FrameHeaderSize || record.target.isEmpty()) {
        qDebug() << "HVSendDatahandle: request without frame or device dropped" << record.target;
        return;
    }
    const QByteArray key = coalescingKey(record.frame);
    const int waiting = key.isEmpty() ? -1 : SendKeyList.indexOf(key);
    if (waiting >= 0) {
        SendQueue[waiting] = record;
    } else {
        SendQueue.append(record);
        SendKeyList.append(key);
    }
    emit sigUpdateWrite();
}
