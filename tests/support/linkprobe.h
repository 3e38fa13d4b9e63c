#ifndef LINKPROBE_H
#define LINKPROBE_H

#include "share/alldata.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Stands where the main window stands: wires the send-queue worker and the
// transport worker with the same signals and slots, drives them and records
// what comes back (in the thread that made the probe).
class LinkProbe : public QObject
{
    Q_OBJECT

public:
    struct Received {
        QString key;
        QByteArray bytes; // a payload, or the frame of a request given up
        qint64 atMs;      // monotonic clock (QElapsedTimer::msecsSinceReference)
        QByteArray head;  // of the frame that carried a payload
    };

    explicit LinkProbe(QObject *parent = nullptr);

    // A request as the main window hands it over.
    void request(const QString &key, const QByteArray &frame, const QByteArray &replyHead);
    void openSocket();
    void openSerial(const QString &port, int rate = 115200);
    void closeDevice();

    // Returns once both workers have handled everything sent to them so far
    // and what they sent back has been recorded.
    void sync();

    QList<Received> replies;
    QList<Received> timeouts;
    QStringList statuses;
    void clear();

signals:
    void sigDisposeData(QString key, ComData &request);
    void sigDeviceInit();
    void sigDeviceInit(QString port, int baud);
    void sigCloseDevice();

public slots:
    void onReadyRead(QString key, QByteArray payload, QByteArray head);
    void onWriteTimeout(QString key, QByteArray frame);
    void onDeviceStatus(QString status);

private:
};

#endif
