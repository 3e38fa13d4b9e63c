// The link's own reading and resending (communication::CommunicationExecute)
// with a request in flight to a network mixer, driven without a device.
//
// Input: a flag byte (bit 0: a request is in flight from the start; bit 1:
// the reply awaited at the end carries a payload), the sequence byte that
// the first request leaves with, then Fuzz::Pieces: a piece without the
// flag is bytes from the mixer; each byte of a flagged piece is an event:
// even, the resend timer runs out (after the 21st send the request is given
// up and the next queued one goes out); odd, a request is queued.
//
// After the input, with nothing more queued, the reply to the request in
// flight (or, when none is, to a new request) completes it within two
// copies, whatever the mixer sent before.

#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/linkdriver.h"
#include "fuzz/pieces.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

int argumentCount = 1;
char programName[] = "fuzz_link";
char *arguments[] = {programName, nullptr};

// The reply awaited, after its header FD 32 E2 seq: empty, or the model's answer.
const QByteArray AwaitedReplyTails[] = {QByteArray::fromHex("0000"), QByteArray::fromHex("0300 f76004 5b")};

const LinkDriver &driver()
{
    static const LinkDriver instance;
    return instance;
}

void events(const QByteArray &piece)
{
    for (const char event : piece) {
        const auto code = static_cast<quint8>(event);
        if (code & 1)
            driver().queue();
        else
            Fuzz::underTest([] { driver().expire(); });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    new QCoreApplication(argumentCount, arguments);
    driver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Fuzz::InputClock clock;
    Fuzz::Pieces input(data, size);
    const quint8 flags = input.takeByte();
    const quint8 seq = input.takeByte();
    driver().run([&] {
        driver().reset(seq);
        if (flags & 1)
            driver().queue();
        QByteArray piece;
        bool flagged = false;
        while (input.next(&piece, &flagged)) {
            if (flagged)
                events(piece);
            else
                Fuzz::underTest([&] { driver().receive(piece); });
        }

        driver().dropQueue();
        if (!driver().inFlight())
            driver().queue();
        const QByteArray reply = driver().awaitedHead() + AwaitedReplyTails[(flags >> 1) & 1];
        for (int copy = 0; copy < 2; ++copy) {
            Fuzz::underTest([&] { driver().receive(reply); });
            if (!driver().inFlight())
                return;
        }
        Fuzz::fail(QStringLiteral("two copies of the awaited reply did not complete its request"));
    });
    // The payloads the link posted to this thread.
    QCoreApplication::sendPostedEvents();
    return 0;
}
