#ifndef DEMOMIXER_H
#define DEMOMIXER_H

#include <QObject>
#include <QTimer>

#include "support/simmixer.h"

// A simulated mixer for watching the program work: answers on 127.0.0.1 with
// a console state worth looking at, keeps every change it is sent, prints
// every request it receives (and marks those it cannot apply) and, once the
// program has connected, reports moving levels ten times a second.
class DemoMixer : public QObject
{
    Q_OBJECT

public:
    explicit DemoMixer(QObject *parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const;

private:
    void onRequest(SimMixer::Link link, quint8 seq, const QByteArray &payload);
    void onRefused(SimMixer::Link link, quint8 seq, const QByteArray &payload, CommandSet::Applied applied);
    void sendLevels();

    SimMixer mixer;
    QTimer levelTimer;
    int tick = 0;
    int refused = 0;
};

#endif
