#include "MAIN/messagecommand.h"

#include <QDebug>

namespace {

// Where a builder parameter comes from: a field of the message or a constant.
enum class From { None, Type, Index, Value, DstType, DstIndex, Constant };

struct Param {
    From from;
    int constant;
};

constexpr Param N{From::None, 0};
constexpr Param T{From::Type, 0};
constexpr Param I{From::Index, 0};
constexpr Param V{From::Value, 0};
constexpr Param DT{From::DstType, 0};
constexpr Param DI{From::DstIndex, 0};
constexpr Param c(int value)
{
    return Param{From::Constant, value};
}

struct OpRow {
    qint16 op;
    CommandIndex index;
    Param p[4];
};

constexpr OpRow kOps[] = {
    {4, CmdBlock, {V, T, I, N}},           // data block: 15 EQ, 51 channel blob
    {7, CmdBass, {V, T, I, N}},            // dynamic bass
    {10, CmdMute, {T, I, N, N}},
    {12, CmdGain, {T, I, N, N}},
    {14, CmdSendLevel, {T, I, DT, DI}},    // send to the OTG output
    {15, CmdEq, {c(7), V, T, I}},          // band v: gain, Q, frequency
    {19, CmdEq, {c(1), T, I, N}},          // EQ switch
    {21, CmdGate, {V, T, I, N}},
    {22, CmdGate, {c(1), T, I, N}},        // gate switch
    {23, CmdComp, {V, T, I, N}},
    {24, CmdComp, {c(1), T, I, N}},        // compressor switch
    {25, CmdEq, {c(4), T, I, N}},          // low-cut frequency
    {26, CmdEq, {c(5), T, I, N}},          // high-cut frequency
    {27, CmdEq, {c(2), T, I, N}},          // low-cut type
    {28, CmdEq, {c(3), T, I, N}},          // high-cut type
    {31, CmdEffect, {V, T, I, N}},         // effect strip type buttons
    {32, CmdPhase, {T, I, N, N}},
    {33, CmdPan, {T, I, N, N}},
    {34, CmdPhantom, {T, I, N, N}},
    {35, CmdEq, {c(6), V, T, I}},          // band v: filter type
    {36, CmdSendMode, {T, I, DT, DI}},     // pre/post
    {37, CmdSendLevel, {T, I, DT, DI}},    // aux send
    {38, CmdSendLevel, {T, I, DT, DI}},    // effect send
    {39, CmdSendLevel, {T, I, DT, DI}},    // routing to the main output
    {40, CmdFeedback, {T, I, N, N}},
    {41, CmdLevel, {T, I, N, N}},
    {42, CmdBalance, {T, I, N, N}},
    {43, CmdDelay, {V, T, I, N}},
    {45, CmdEffect, {V, T, I, N}},         // effect parameter group
    {46, CmdEffect, {c(2), V, T, I}},      // effect mode entry
    {47, CmdEffect, {c(1), V, T, I}},      // load an effect user mode
    {48, CmdEffect, {c(1), V, T, I}},      // save an effect user mode
    {49, CmdSendLevel, {T, I, DT, DI}},    // DCA membership
    {50, CmdReset, {c(251), T, I, N}},     // delete a DCA group
    {51, CmdLinkTable, {T, I, N, N}},
    {52, CmdCopy, {T, I, N, N}},
    {53, CmdMaxVolume, {T, I, N, N}},
};

// Effect parameters the mixer has just reported: they are the mixer's own,
// nothing goes back.
constexpr qint16 kReportedEffectOp = 44;

int parameter(const Param &param, const MessageCtl &msg)
{
    switch (param.from) {
    case From::None:
        return -1;
    case From::Type:
        return msg.type;
    case From::Index:
        return msg.index;
    case From::Value:
        return msg.value;
    case From::DstType:
        return msg.dstType;
    case From::DstIndex:
        return msg.dstIndex;
    case From::Constant:
        return param.constant;
    }
    return -1;
}

} // namespace

bool MessageCommand::command(const MessageCtl &msg, DeviceCommand *command)
{
    for (const OpRow &row : kOps) {
        if (row.op != msg.op)
            continue;
        command->index = row.index;
        for (int n = 0; n < 4; ++n)
            command->p[n] = parameter(row.p[n], msg);
        return true;
    }
    if (msg.op != kReportedEffectOp)
        qDebug() << "MessageCommand: op" << msg.op << "has no device command; nothing sent";
    return false;
}
