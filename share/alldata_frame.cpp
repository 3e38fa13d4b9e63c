#include "share/alldata.h"

namespace {
const QByteArray kRequestMarker = QByteArrayLiteral("\xAD\x21\x56");
const QByteArray kReplyMarker = QByteArrayLiteral("\xFD\x32\xE2");

constexpr quint8 kLastSequence = 201;

quint8 nextSequence(quint8 current)
{
    return current >= kLastSequence ? 1 : static_cast<quint8>(current + 1);
}
}

ComData AllData::buildFrame(CommandIndex index, int p1, int p2, int p3, int p4)
{
    FrameSequence = nextSequence(FrameSequence);
    const char seq = static_cast<char>(FrameSequence);

    ComData data;
    data.replyHead = kReplyMarker + seq;

    const QByteArray payload = buildPayload(index, p1, p2, p3, p4);
    if (payload.isEmpty())
        return data;

    quint8 sum = 0;
    for (char c : payload)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    const auto size = static_cast<quint16>(payload.size());

    data.frame.reserve(payload.size() + 7);
    data.frame += kRequestMarker;
    data.frame += seq;
    data.frame += static_cast<char>(size & 0xFF);
    data.frame += static_cast<char>(size >> 8);
    data.frame += payload;
    data.frame += static_cast<char>(sum);
    return data;
}
