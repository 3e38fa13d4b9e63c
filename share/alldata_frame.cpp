#include "share/alldata.h"

#include "share/frameformat.h"

const quint8 AllData::CommandCodes[AllData::CommandCount] = {
    0xF0, 0xF1, 0xF7, 0xFF, 0xF2, 0xF3, 0xF5, 0x30, 0xD0, 0x00, // 0-9
    0x02, 0x03, 0x09, 0x22, 0x21, 0x04, 0x00, 0x00, 0x00, 0x00, // 10-19
    0xF4, 0x06, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 20-29
    0x00, 0x00, 0x08, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 30-39
    0x0A, 0x01, 0x00, 0x07, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00, // 40-49
    0x00, 0xF9, 0xF6, 0x00, 0x00, 0x00,                         // 50-55
};

namespace {
struct ReplyCode {
    quint8 code;
    CommandIndex index;
};

// Codes that only the mixer sends and that have no entry in CommandCodes.
constexpr ReplyCode kReplyOnlyCodes[] = {
    {0xD1, CmdNetworkReply},
};

constexpr quint8 kLastSequence = 201;

quint8 nextSequence(quint8 current)
{
    return current >= kLastSequence ? 1 : static_cast<quint8>(current + 1);
}
}

quint8 AllData::commandCode(CommandIndex index)
{
    if (index < 0 || index >= CommandCount)
        return 0;
    return CommandCodes[index];
}

CommandIndex AllData::commandIndex(int code)
{
    const auto byte = static_cast<quint8>(code & 0xFF);
    if (byte == 0)
        return CmdUnknown;
    for (int i = 0; i < CommandCount; ++i) {
        if (CommandCodes[i] == byte)
            return static_cast<CommandIndex>(i);
    }
    for (const ReplyCode &r : kReplyOnlyCodes) {
        if (r.code == byte)
            return r.index;
    }
    return CmdUnknown;
}

ComData AllData::buildFrame(CommandIndex index, int p1, int p2, int p3, int p4)
{
    FrameSequence = nextSequence(FrameSequence);

    ComData data;
    data.replyHead = FrameFormat::head(FrameFormat::ReplyMarker, FrameSequence);

    const QByteArray payload = buildPayload(index, p1, p2, p3, p4);
    if (!payload.isEmpty())
        data.frame = FrameFormat::frame(FrameFormat::RequestMarker, FrameSequence, payload);
    return data;
}
