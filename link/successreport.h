#ifndef SUCCESSREPORT_H
#define SUCCESSREPORT_H

#include <functional>

class QObject;

// A box that reports what the mixer has done comes once the mixer has
// answered every request that send hands over; a time-out closes the link
// first, and then it never comes. With no mixer connected nothing goes out
// and only the tables have changed: it comes at once. The report is dropped
// with context.
class SuccessReport
{
public:
    SuccessReport() = delete;

    static void afterAnswer(QObject *context, const std::function<void()> &send, std::function<void()> report);
};

#endif
