#ifndef STRIPLOOP_H
#define STRIPLOOP_H

#include "share/alldata.h"

#include <QList>
#include <QObject>

namespace StripTestKit {

// The loop-back part of the strip test kit: a strip whose change messages
// come straight back to its handleMessage, as the console page and the main
// window bring them back in the program. Every message is recorded in the
// order of sending.
template <typename Strip>
class StripLoop
{
public:
    StripLoop()
    {
        QObject::connect(&strip, &Strip::sigDataChange, &strip, [this](MessageCtl msg) {
            messages << msg;
            strip.handleMessage(msg);
        });
    }

    Strip strip;
    QList<MessageCtl> messages;
};

} // namespace StripTestKit

#endif
