#include "support/roundtrip.h"

// The round trip over the serial path: a pseudo-terminal offered as a CH340
// adapter.
class TestConnectionRoundTripSerial : public RoundTripTest
{
    Q_OBJECT

public:
    TestConnectionRoundTripSerial()
        : RoundTripTest(SimMixer::Serial)
    {
    }
};

QTEST_MAIN(TestConnectionRoundTripSerial)
#include "tst_connection_roundtripserial.moc"
