#ifndef PIECES_H
#define PIECES_H

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Reads a fuzz input as a stream cut into pieces: each piece is a count byte
// c and the 1 + c % 128 bytes after it (fewer at the end of the input); bit 7
// of c is the piece's own flag, for the target to use.
class Pieces
{
public:
    Pieces(const uint8_t *data, std::size_t size);

    bool atEnd() const { return pos >= size; }
    // The next byte on its own; 0 at the end.
    quint8 takeByte();
    // The next piece, as raw data of the input (valid while the input is);
    // false at the end.
    bool next(QByteArray *piece, bool *flag);

    // A stream as pieces, each as long as the next of lengths (1-128, taken
    // in turn), all with the flag given.
    static QByteArray encode(const QByteArray &stream, const QList<int> &lengths, bool flag = false);

private:
    const uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
};

} // namespace Fuzz

#endif
