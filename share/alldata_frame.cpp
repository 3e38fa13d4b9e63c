#include "share/alldata.h"

#include "share/frameformat.h"

namespace {
constexpr quint8 kLastSequence = 201;

quint8 nextSequence(quint8 current)
{
    return current >= kLastSequence ? 1 : static_cast<quint8>(current + 1);
}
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
