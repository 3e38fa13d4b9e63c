#ifndef COMMUNICATIONEXECUTE_H
#define COMMUNICATIONEXECUTE_H

#include "link/framereassembler.h"
#include "link/latestpayloads.h"
#include "link/senddata.h"
#include "link/sequencenumbers.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QSerialPort>
#include <QString>

class LinkDriver;
class QTimer;
class QUdpSocket;
class RefusalLog;

namespace communication {

// The link to the mixer: writes the queued requests one at a time over the
// serial port or UDP, resends them until their reply arrives, and passes on
// every payload that comes back. Lives in a thread of its own; the serial port
// and the UDP socket are created by its slots in that thread.
class CommunicationExecute : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxDatagram = 1000;

    static CommunicationExecute *getInstance();

    // Removes and returns the oldest waiting request; target "NULL" when none waits.
    static SendData takeNext();

    // The device key of a network sender: its dotted IPv4 text.
    static QString addressText(const QHostAddress &address);

    // The acknowledgement of a device-started frame: FD 32 E2 seq.
    QByteArray ackFrame(uchar seq) const;

signals:
    // answers: the number (ComData::number) of the request that the reply
    // carrying payload completes; 0 for a reply that completes none and for
    // a frame the mixer started (started).
    void sigReadyRead(QString key, QByteArray payload, quint64 answers, bool started);
    void sigDeviceStatus(QString status);
    // frame: the request's, as it was handed over.
    void sigWriteTimeout(QString key, QByteArray frame);
    // The reply that completes a request arrived; frame is the request's, as
    // it was handed over.
    void sigAnswered(QByteArray frame);
    // The link closed: the requests waiting and in flight are dropped.
    void sigClosed();

public slots:
    void onUpdateWrite();
    void Close();
    void readData(); // reads what either device holds; each device's readyRead reads its own
    void reWrite();
    void SerialError(QSerialPort::SerialPortError error);
    void onDeviceInit();
    void onDeviceInit(QString Port, int Rate);

private:
    // Drives the reading and resending below with no device, for fuzzing.
    friend class ::LinkDriver;

    // The way to a device: the serial port, or UDP to an IPv4 address.
    enum class Path { Serial, Network };

    CommunicationExecute();

    // The serial port's name is the serial device key; every other key is a network one.
    Path pathOf(const QString &key) const;
    void write(Path path, const QString &target, const QByteArray &data);
    void writeDatagrams(const QString &target, const QByteArray &data);
    // Writes the request in flight and waits for its answer for one resend interval.
    void send();
    void startPending(const SendData &record);
    void clearPending(); // nothing in flight, no resend due
    void completePending();
    void readSerial();
    void readDatagrams();
    // Whether a datagram comes from the mixer of the link closed last.
    bool fromClosedMixer(const QHostAddress &source);
    void parseInput(const QByteArray &chunk, const QString &key, Path path);
    // Hands a payload to the GUI thread; a dump or level report that still
    // waits there is replaced by a newer one. A reply's dump passes only as
    // the reply that completes the request in flight (answers, its number):
    // any other is a late copy. One that the mixer started passes as it came.
    void pass(const QString &key, const QByteArray &payload, quint64 answers, bool started);
    // Warns once for a target that cannot be written to, until a datagram
    // goes out again.
    void refuseTarget(const QString &target, const QString &why);

    QSerialPort *serialPort = nullptr;
    QString portName;
    QUdpSocket *udpSocket = nullptr;
    QTimer *resendTimer = nullptr;
    FrameReassembler receiveBuffers;
    LatestPayloads latest;
    SequenceNumbers sequences;
    QElapsedTimer clock; // of the sends, for the numbers they hold
    QByteArray pendingFrame; // as handed over; empty: nothing in flight
    QByteArray pendingWire;  // as written: with the number it left with
    QByteArray pendingHead;  // FD 32 E2 and that number
    quint64 pendingNumber = 0;
    QString pendingTarget;
    int retryCount = 0;
    QHostAddress networkTarget; // the mixer the datagrams went to; the only sender listened to
    QString networkTargetText;  // the key it was read from
    QHostAddress closedTarget;  // the mixer of the link closed last, until datagrams go out again
    bool closedTargetHeard = false; // it has sent since the close
    QString refusedTarget;      // the last target warned about
    RefusalLog *refusals = nullptr;
    bool reopening = false;
};

} // namespace communication

#endif
