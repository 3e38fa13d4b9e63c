/*
 * Resolves each link setting on every call: a value set in code first, then for the ports the
 * environment, then the device's default. Each setting is an atomic of its own, so threads need no
 * lock, but a reader may see one new port beside one old.
 */
#include "link/linksettings.h"

#include "share/logging.h"

#include <atomic>

namespace {

// Outside what the setters store: ports from 0, the others from 1.
constexpr int NotSet = -1;

std::atomic<int> localPortSet{NotSet};
std::atomic<int> mixerPortSet{NotSet};
std::atomic<int> resendIntervalSet{NotSet};
std::atomic<int> sendCountSet{NotSet};

quint16 portFromEnvironment(const char *name, quint16 lowest)
{
    const QString text = qEnvironmentVariable(name);
    if (text.isEmpty())
        return LinkSettings::DevicePort;
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // With lowest 1 the text "0" falls back to DevicePort, as "70000" does; with lowest 0 it
    // passes.
    if (!ok || port < lowest || port > 65535) {
        qCWarning(lcLink) << name << "is not a port number:" << Logged::text(text) << "- using" << LinkSettings::DevicePort;
        return LinkSettings::DevicePort;
    }
    return static_cast<quint16>(port);
}

} // namespace

quint16 LinkSettings::localPort()
{
    // Read once, so that the test and the result use the same value.
    const int set = localPortSet;
    return set != NotSet ? static_cast<quint16>(set) : portFromEnvironment("TV64_UDP_LOCAL_PORT", 0);
}

quint16 LinkSettings::mixerPort()
{
    const int set = mixerPortSet;
    return set != NotSet ? static_cast<quint16>(set) : portFromEnvironment("TV64_UDP_MIXER_PORT", 1);
}

int LinkSettings::resendInterval()
{
    const int set = resendIntervalSet;
    return set != NotSet ? set : DeviceResendInterval;
}

int LinkSettings::sendCount()
{
    const int set = sendCountSet;
    return set != NotSet ? set : DeviceSendCount;
}

void LinkSettings::setUdpPorts(quint16 local, quint16 mixer)
{
    localPortSet = local;
    mixerPortSet = mixer;
}

void LinkSettings::setResendInterval(int ms)
{
    resendIntervalSet = qMax(1, ms);
}

void LinkSettings::setSendCount(int count)
{
    sendCountSet = qMax(1, count);
}
