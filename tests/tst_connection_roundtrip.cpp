#include "support/roundtrip.h"

// The round trip over UDP on 127.0.0.1.
class TestConnectionRoundTrip : public RoundTripTest
{
    Q_OBJECT

public:
    TestConnectionRoundTrip()
        : RoundTripTest(SimMixer::Udp)
    {
    }
};

QTEST_MAIN(TestConnectionRoundTrip)
#include "tst_connection_roundtrip.moc"
