#ifndef SIMBOOTLOADER_H
#define SIMBOOTLOADER_H

#include "ptyline.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

// Plays the mixer's boot loader on the master side of a pseudo-terminal (the
// program opens serialPath() as its serial port):
//   99 55 38 00 04 7F 01 7F FF (first handshake)  -> 99 55 7F 01
//   99 55 38 00 04 7F FF 7F FD (second handshake) -> 99 55 7F FF
//   01 01 n len data check (sum 0 modulo 256)     -> 01 01 n x c
//   01 01 n 00 e (end frame)                      -> 01 01 n x c
// with c = 256 - (n + x + 2), or FF when n + x + 2 exceeds 256. Every frame
// is recorded, and the image is put together from the data frames in the
// order of their numbers. Misbehaves on request.
class SimBootLoader : public QObject
{
    Q_OBJECT

public:
    struct Frame {
        QByteArray bytes;
        qint64 receivedMs; // monotonic clock (QElapsedTimer::msecsSinceReference)
    };

    explicit SimBootLoader(QObject *parent = nullptr);

    bool openSerial();
    QString serialPath() const;
    void hangUpSerial(); // the adapter is pulled (PtyLine::hangUp)
    void closeSerial();
    int portOpens() const; // PtyLine::openedByProgram

    // Answers.
    void setAckByte(quint8 x);                                 // x of the acknowledgements; default 00
    void setSilent(bool silent);                               // record, answer nothing
    // The answer to frame number index (counted from 0 over every frame
    // received, the handshakes and resends included) is bytes instead.
    void replaceAnswer(int index, const QByteArray &bytes);
    void setWriteSize(int bytes); // each answer in writes of at most bytes, 20 ms apart; 0: whole

    // Records.
    QList<Frame> frames() const;
    QList<QByteArray> frameBytes() const;
    QByteArray image() const;   // data of the data frames, each frame number taken once in turn
    QByteArray garbage() const; // received bytes that began no frame
    void clearRecords();

signals:
    // Emitted before the frame is answered.
    void frameReceived(const QByteArray &frame);

private:
    void readSerial(const QByteArray &bytes);
    void take(const QByteArray &frame);
    QByteArray answerTo(const QByteArray &frame);
    void writeAnswer(const QByteArray &answer);

    PtyLine serial;
    QByteArray buffer;
    quint8 ackByte = 0;
    bool silent = false;
    QHash<int, QByteArray> replacements;
    int writeSize = 0;

    QList<Frame> received;
    QByteArray assembled;
    int expectedNumber = 1;
    QByteArray junk;
};

#endif
