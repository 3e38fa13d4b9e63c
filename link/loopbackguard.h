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
};

#endif
