/*
 * Chooses when a report runs: after the answers when connected, otherwise straight after send
 * returns.
 */
#include "link/successreport.h"

#include "link/requestwatch.h"
#include "share/linkstate.h"

void SuccessReport::afterAnswer(QObject *context, const std::function<void()> &send, std::function<void()> report)
{
    if (LinkState::connected()) {
        RequestWatch::whenAnswered(context, send, std::move(report));
        return;
    }
    send();
    report();
}
