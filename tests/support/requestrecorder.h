#ifndef REQUESTRECORDER_H
#define REQUESTRECORDER_H

#include "MAIN/mainwindow.h"
#include "link/communicationexecute.h"

#include <QList>
#include <QObject>
#include <QString>

// Cuts a main window off the send queue and records every request it hands
// over instead, in order.
class RequestRecorder
{
public:
    struct Request {
        QString key;
        QByteArray frame;
        quint64 number;
    };

    explicit RequestRecorder(MainWindow *window)
    {
        QObject::disconnect(window, &MainWindow::sigDisposeData, nullptr, nullptr);
        QObject::connect(window, &MainWindow::sigDisposeData, window,
                         [this](QString key, ComData &data) { requests.append({key, data.frame, data.number}); });
    }

    // The payloads of the recorded frames (without header and sum).
    QList<QByteArray> payloads() const
    {
        QList<QByteArray> result;
        for (const Request &request : requests)
            result << request.frame.mid(6, request.frame.size() - 7);
        return result;
    }

    // The number of the last recorded request with this payload, that its
    // reply comes with; 0 when none was recorded.
    quint64 numberOf(const QByteArray &payload) const
    {
        for (int n = requests.size() - 1; n >= 0; --n) {
            if (requests.at(n).frame.mid(6, requests.at(n).frame.size() - 7) == payload)
                return requests.at(n).number;
        }
        return 0;
    }

    // The link reports the reply to recorded request n.
    void answer(int n) const
    {
        emit communication::CommunicationExecute::getInstance()->sigAnswered(requests.at(n).frame);
    }

    QStringList keys() const
    {
        QStringList result;
        for (const Request &request : requests)
            result << request.key;
        return result;
    }

    QList<Request> requests;
};

#endif
