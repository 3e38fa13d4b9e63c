#ifndef LOOPBACKGUARD_H
#define LOOPBACKGUARD_H

class QHostAddress;

// While on, the transport worker refuses every datagram to an address outside
// 127.0.0.0/8. Off in the program; tests switch it on with setEnabled(true),
// a whole program run with TV64_LOOPBACK_ONLY=1 in its environment. A value
// set in code wins over the environment.
class LoopbackGuard
{
public:
    LoopbackGuard() = delete;

    static void setEnabled(bool on);
    static bool isEnabled();

    // Whether a datagram may go to address.
    static bool allows(const QHostAddress &address);
    // Whether address is in 127.0.0.0/8 (an IPv4-mapped form counts too).
    static bool isLoopback(const QHostAddress &address);
};

#endif
