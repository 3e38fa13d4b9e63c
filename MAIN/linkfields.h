#ifndef LINKFIELDS_H
#define LINKFIELDS_H

#include "share/alldata.h"

// What a change of a linked input carries over to its partner: the ops that
// are mirrored, and of each exactly the record bytes that its device command
// carries, so that the partner's record holds what the mixer is told of it.
class LinkFields
{
public:
    LinkFields() = delete;

    // Whether a message of this op is mirrored to the partner (sent and shown
    // for it), also when its value selects no field.
    static bool mirrors(qint16 op);

    // Copies from source onto partner the bytes that the device command of
    // msg carries; nothing for an op that is not mirrored.
    static void copy(const MessageCtl &msg, const ChannelData &source, ChannelData *partner);
};

#endif
