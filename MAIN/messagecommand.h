#ifndef MESSAGECOMMAND_H
#define MESSAGECOMMAND_H

#include "share/alldata.h"

// One device command with its four builder parameters (-1 = absent).
struct DeviceCommand {
    CommandIndex index = CmdUnknown;
    int p[4] = {-1, -1, -1, -1};
};

// The device command of each change message op. Only the ops of the table
// send anything: an op without a row (Op::FxReported among them) maps to no command.
class MessageCommand
{
public:
    MessageCommand() = delete;

    // False when the op sends nothing; else *command is filled from the
    // message's fields.
    static bool command(const MessageCtl &msg, DeviceCommand *command);
};

#endif
