/*
 * Cuts the bytes that arrive on a pseudo-terminal into handshake and data frames, records them and
 * writes back answers. The line's received signal feeds readSerial, which collects bytes in buffer
 * and hands whole frames to take; take chooses between a replacement and the regular answer, and
 * writeAnswer sends it. The switches are read as a frame is handled, so a change made from
 * frameReceived already affects the answer to that frame.
 */
#include "simbootloader.h"

#include "monotonicclock.h"

#include <QTimer>

namespace {

const QByteArray FirstHandshake = QByteArray::fromHex("99 55 38 00 04 7F 01 7F FF");
const QByteArray SecondHandshake = QByteArray::fromHex("99 55 38 00 04 7F FF 7F FD");
const QByteArray AskForSecond = QByteArray::fromHex("99 55 7F 01");
const QByteArray Ready = QByteArray::fromHex("99 55 7F FF");
const QByteArray HandshakeStart = QByteArray::fromHex("99 55");
const QByteArray DataStart = QByteArray::fromHex("01 01");
constexpr int HandshakeSize = 9;
constexpr int DataHeadSize = 4; // 01 01 n len
constexpr int PieceDelayMs = 20;

quint8 byteAt(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

quint8 sum(const QByteArray &bytes)
{
    unsigned total = 0;
    for (const char byte : bytes)
        total += static_cast<quint8>(byte);
    return static_cast<quint8>(total);
}

// The check byte brings the sum of the five bytes to 0 modulo 256: number 1 with x 0 gives total 3
// and check FD, and 01+01+01+00+FD is 256. Number 255 with x 0 gives total 257, hence FF.
QByteArray acknowledgement(quint8 number, quint8 x)
{
    const int total = number + x + 2;
    const quint8 check = total <= 256 ? static_cast<quint8>(256 - total) : 0xFF;
    QByteArray answer = DataStart;
    answer.append(static_cast<char>(number));
    answer.append(static_cast<char>(x));
    answer.append(static_cast<char>(check));
    return answer;
}

} // namespace

SimBootLoader::SimBootLoader(QObject *parent)
    : QObject(parent)
{
    connect(&serial, &PtyLine::received, this, &SimBootLoader::readSerial);
}

bool SimBootLoader::openSerial()
{
    buffer.clear();
    return serial.open();
}

QString SimBootLoader::serialPath() const
{
    return serial.path();
}

void SimBootLoader::hangUpSerial()
{
    serial.hangUp();
    buffer.clear();
}

void SimBootLoader::closeSerial()
{
    serial.close();
    buffer.clear();
}

int SimBootLoader::portOpens() const
{
    return serial.openedByProgram();
}

void SimBootLoader::setAckByte(quint8 x) { ackByte = x; }
void SimBootLoader::setSilent(bool on) { silent = on; }
void SimBootLoader::replaceAnswer(int index, const QByteArray &bytes) { replacements.insert(index, bytes); }
void SimBootLoader::setWriteSize(int bytes) { writeSize = bytes; }

QList<SimBootLoader::Frame> SimBootLoader::frames() const
{
    return received;
}

QList<QByteArray> SimBootLoader::frameBytes() const
{
    QList<QByteArray> result;
    for (const Frame &frame : received)
        result.append(frame.bytes);
    return result;
}

QByteArray SimBootLoader::image() const
{
    return assembled;
}

QByteArray SimBootLoader::garbage() const
{
    return junk;
}

// Restarts the image at frame number 1 and the index of replaceAnswer at 0, since that index is
// the size of received. Replacements not yet used and a partly received frame stay.
void SimBootLoader::clearRecords()
{
    received.clear();
    assembled.clear();
    expectedNumber = 1;
    junk.clear();
}

void SimBootLoader::readSerial(const QByteArray &bytes)
{
    buffer.append(bytes);
    while (!buffer.isEmpty()) {
        int size = 0;
        if (buffer.startsWith(HandshakeStart)) {
            size = HandshakeSize;
        } else if (buffer.startsWith(DataStart)) {
            if (buffer.size() < DataHeadSize)
                return;
            // The head, the data and the check byte: an end frame with length 0 takes 5 bytes.
            size = DataHeadSize + byteAt(buffer, 3) + 1;
        } else if (HandshakeStart.startsWith(buffer) || DataStart.startsWith(buffer)) {
            return; // the first byte of a frame
        } else {
            // Dropping a single byte lets a frame that starts at the next one be found: in 01 99
            // 55 only the 01 is junk.
            junk.append(buffer.at(0));
            buffer.remove(0, 1);
            continue;
        }
        if (buffer.size() < size)
            return;
        const QByteArray frame = buffer.left(size);
        buffer.remove(0, size);
        take(frame);
    }
}

void SimBootLoader::take(const QByteArray &frame)
{
    const int index = received.size();
    received.append({frame, monotonicMs()});
    emit frameReceived(frame);
    // A replacement is used up here and answerTo is skipped, so the data of that frame does not
    // enter the image and its number is still expected from a resend. In silence answerTo does
    // run, and the image grows unanswered.
    const QByteArray answer = replacements.contains(index) ? replacements.take(index) : answerTo(frame);
    if (!silent && !answer.isEmpty())
        writeAnswer(answer);
}

QByteArray SimBootLoader::answerTo(const QByteArray &frame)
{
    if (frame == FirstHandshake)
        return AskForSecond;
    if (frame == SecondHandshake)
        return Ready;
    if (!frame.startsWith(DataStart))
        return QByteArray();
    const quint8 number = byteAt(frame, 2);
    const int length = byteAt(frame, 3);
    if (length > 0 && sum(frame) != 0)
        return QByteArray(); // a damaged frame is not acknowledged
    // A resent number is acknowledged again without adding its data twice. After 255 comes 1, not
    // 0.
    if (length > 0 && number == expectedNumber) {
        assembled.append(frame.mid(DataHeadSize, length));
        expectedNumber = expectedNumber == 255 ? 1 : expectedNumber + 1;
    }
    return acknowledgement(number, ackByte);
}

// With writeSize 2, a five-byte answer leaves as 2, 2 and 1 bytes. The timer has this object as
// its context, so the rest is dropped when the object is destroyed.
void SimBootLoader::writeAnswer(const QByteArray &answer)
{
    if (writeSize <= 0 || answer.size() <= writeSize) {
        serial.write(answer);
        return;
    }
    serial.write(answer.left(writeSize));
    const QByteArray rest = answer.mid(writeSize);
    QTimer::singleShot(PieceDelayMs, this, [this, rest] { writeAnswer(rest); });
}
