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
    };

    explicit RequestRecorder(MainWindow *window)
    {
        QObject::disconnect(window, &MainWindow::sigDisposeData, nullptr, nullptr);
        QObject::connect(window, &MainWindow::sigDisposeData, window,
                         [this](QString key, ComData &data) { requests.append({key, data.frame}); });
    }

    // The payloads of the recorded frames (without header and sum).
    QList<QByteArray> payloads() const
    {
        QList<QByteArray> result;
        for (const Request &request : requests)
            result << request.frame.mid(6, request.frame.size() - 7);
        return result;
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
