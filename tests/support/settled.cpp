#include "settled.h"

#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "link/senddata.h"

#include <QMutexLocker>

bool linkSettled()
{
    handlePostedEvents();
    // Queued calls are handled in order: an empty call behind them returns
    // once they are done. The queue worker first, as it may wake the link.
    QMetaObject::invokeMethod(HVSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
    // The link resends a written request on its timer until the reply comes.
    bool waitsForReply = false;
    auto *link = communication::CommunicationExecute::getInstance();
    QMetaObject::invokeMethod(
        link,
        [link, &waitsForReply] {
            const QList<QTimer *> timers = link->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
            for (const QTimer *timer : timers)
                waitsForReply = waitsForReply || timer->isActive();
        },
        Qt::BlockingQueuedConnection);
    bool queued = false;
    {
        QMutexLocker locker(&SendMutex);
        queued = !SendQueue.isEmpty();
    }
    // What the link passed on before the round trip: its replies and time-outs.
    handlePostedEvents();
    return !waitsForReply && !queued;
}
