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
        quint64 answers;  // the number of the request a payload's reply completes; 0: none
        bool started;     // a payload came in a frame the mixer started
    };

    explicit LinkProbe(QObject *parent = nullptr);

    // A request as the main window hands it over, numbered number.
    void request(const QString &key, const QByteArray &frame, quint64 number = 0);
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
    void onReadyRead(QString key, QByteArray payload, quint64 answers, bool started);
    void onWriteTimeout(QString key, QByteArray frame);
    void onDeviceStatus(QString status);

private:
};

#endif
