#ifndef LINKSETTINGS_H
#define LINKSETTINGS_H

#include <QtGlobal>

// Ports and resend timing of the transport worker. The defaults are the
// device's. Tests set other values in code before the worker starts; the two
// ports can also come from the environment (TV64_UDP_LOCAL_PORT,
// TV64_UDP_MIXER_PORT), so that a simulated mixer on this machine can serve
// the program. A value set in code wins over the environment.
class LinkSettings
{
public:
    LinkSettings() = delete;

    static constexpr quint16 DevicePort = 8080;
    static constexpr int DeviceResendInterval = 300; // ms
    static constexpr int DeviceSendCount = 21;       // first send and 20 resends

    static quint16 localPort();   // bound by the UDP socket; 0 picks a free port
    static quint16 mixerPort();   // addressed on the mixer
    static int resendInterval();
    static int sendCount();

    static void setUdpPorts(quint16 local, quint16 mixer);
    static void setResendInterval(int ms);
    static void setSendCount(int count);
};

#endif
