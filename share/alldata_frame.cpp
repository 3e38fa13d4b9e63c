/*
 * Builds one request, advancing the shared sequence and request count even if the payload is
 * empty, in which case no frame is set.
 */
#include "share/alldata.h"

#include "share/frameformat.h"

ComData AllData::buildFrame(CommandIndex index, int p1, int p2, int p3, int p4)
{
    FrameSequence = FrameFormat::nextSequence(FrameSequence);

    ComData data;
    data.number = ++RequestCount;

    const QByteArray payload = buildPayload(index, p1, p2, p3, p4);
    if (!payload.isEmpty())
        data.frame = FrameFormat::frame(FrameFormat::RequestMarker, FrameSequence, payload);
    return data;
}
