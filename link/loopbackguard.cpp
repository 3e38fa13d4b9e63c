/*
 * Decides whether an address may be used: while the guard is on, only IPv4 loopback passes. Until
 * setEnabled() is called, each check reads the environment anew, and an unset or non-numeric
 * variable leaves the guard off.
 */
#include "link/loopbackguard.h"

#include <QHostAddress>

#include <atomic>

namespace {

enum Setting { FromEnvironment, On, Off };

std::atomic<int> setting{FromEnvironment};

} // namespace

void LoopbackGuard::setEnabled(bool on)
{
    setting = on ? On : Off;
}

bool LoopbackGuard::isEnabled()
{
    const int now = setting;
    if (now == FromEnvironment)
        return qEnvironmentVariableIntValue("TV64_LOOPBACK_ONLY") != 0;
    return now == On;
}

bool LoopbackGuard::allows(const QHostAddress &address)
{
    return !isEnabled() || isLoopback(address);
}

bool LoopbackGuard::isLoopback(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 && (ipv4 >> 24) == 127;
}
