#include "settled.h"

#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "link/senddata.h"

bool childTimerRuns(QObject *owner)
{
    bool runs = false;
    QMetaObject::invokeMethod(
        owner,
        [owner, &runs] {
            const QList<QTimer *> timers = owner->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
            for (const QTimer *timer : timers)
                runs = runs || timer->isActive();
        },
        Qt::BlockingQueuedConnection);
    return runs;
}

void linkWorkersCaughtUp()
{
    // Queued calls are handled in order: an empty call behind them returns
    // when they are done. The queue worker first, as it may wake the link.
    QMetaObject::invokeMethod(HVSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(communication::CommunicationExecute::getInstance(), [] {}, Qt::BlockingQueuedConnection);
}

bool linkSettled()
{
    handlePostedEvents();
    // Queued calls are handled in order: an empty call behind them returns
    // once they are done. The queue worker first, as it may wake the link.
    QMetaObject::invokeMethod(HVSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
    // The link resends a written request on its timer until the reply comes.
    const bool waitsForReply = childTimerRuns(communication::CommunicationExecute::getInstance());
    const bool queued = !sendQueueEmpty();
    // What the link passed on before the round trip: its replies and time-outs.
    handlePostedEvents();
    return !waitsForReply && !queued;
}
