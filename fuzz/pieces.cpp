/*
 * Walks an input once, front to back, through a position shared by single bytes and pieces, and
 * builds such input for the seeds.
 */
#include "fuzz/pieces.h"

#include <algorithm>

namespace Fuzz {

Pieces::Pieces(const uint8_t *data, std::size_t size)
    : data(data)
    , size(size)
{
}

quint8 Pieces::takeByte()
{
    return atEnd() ? 0 : data[pos++];
}

bool Pieces::next(QByteArray *piece, bool *flag)
{
    if (atEnd())
        return false;
    const quint8 count = data[pos++];
    *flag = (count & 0x80) != 0;
    // A count byte 0x85 asks for 6 bytes; one that ends the input gives an empty piece, still
    // returned as true.
    const std::size_t length = std::min<std::size_t>(1 + (count & 0x7F), size - pos);
    *piece = QByteArray::fromRawData(reinterpret_cast<const char *>(data + pos), int(length));
    pos += length;
    return true;
}

QByteArray Pieces::encode(const QByteArray &stream, const QList<int> &lengths, bool flag)
{
    QByteArray out;
    int turn = 0;
    for (int pos = 0; pos < stream.size();) {
        const int wanted = lengths.isEmpty() ? 128 : qBound(1, lengths.at(turn++ % lengths.size()), 128);
        const int length = qMin(wanted, stream.size() - pos);
        // Stored less one, so that 128 fits in seven bits: 0x7F, or 0xFF with the flag.
        out.append(static_cast<char>((length - 1) | (flag ? 0x80 : 0)));
        out.append(stream.mid(pos, length));
        pos += length;
    }
    return out;
}

} // namespace Fuzz
