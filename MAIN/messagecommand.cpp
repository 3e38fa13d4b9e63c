#include "MAIN/messagecommand.h"

#include "share/commandset.h"
#include "share/logging.h"
#include "share/ops.h"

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
    {Op::Block, CmdBlock, {V, T, I, N}},                       // data block: 15 EQ, 51 channel blob
    {Op::Bass, CmdBass, {V, T, I, N}},                         // dynamic bass
    {Op::Mute, CmdMute, {T, I, N, N}},
    {Op::Gain, CmdGain, {T, I, N, N}},
    {Op::OtgSend, CmdSendLevel, {T, I, DT, DI}},               // send to the OTG output
    {Op::EqBand, CmdEq, {c(EqSub::Band), V, T, I}},            // band v: gain, Q, frequency
    {Op::EqSwitch, CmdEq, {c(EqSub::Switch), T, I, N}},        // EQ switch
    {Op::GateParam, CmdGate, {V, T, I, N}},
    {Op::GateSwitch, CmdGate, {c(DynamicsSub::Switch), T, I, N}}, // gate switch
    {Op::CompParam, CmdComp, {V, T, I, N}},
    {Op::CompSwitch, CmdComp, {c(DynamicsSub::Switch), T, I, N}}, // compressor switch
    {Op::LowCutFreq, CmdEq, {c(EqSub::LowCutFreq), T, I, N}},  // low-cut frequency
    {Op::HighCutFreq, CmdEq, {c(EqSub::HighCutFreq), T, I, N}}, // high-cut frequency
    {Op::LowCutType, CmdEq, {c(EqSub::LowCutType), T, I, N}},  // low-cut type
    {Op::HighCutType, CmdEq, {c(EqSub::HighCutType), T, I, N}}, // high-cut type
    {Op::FxBlock, CmdEffect, {V, T, I, N}},                    // effect strip type buttons
    {Op::Phase, CmdPhase, {T, I, N, N}},
    {Op::Pan, CmdPan, {T, I, N, N}},
    {Op::Phantom, CmdPhantom, {T, I, N, N}},
    {Op::EqBandType, CmdEq, {c(EqSub::BandType), V, T, I}},    // band v: filter type
    {Op::AuxSendMode, CmdSendMode, {T, I, DT, DI}},            // pre/post
    {Op::AuxSend, CmdSendLevel, {T, I, DT, DI}},               // aux send
    {Op::FxSend, CmdSendLevel, {T, I, DT, DI}},                // effect send
    {Op::ToMain, CmdSendLevel, {T, I, DT, DI}},                // routing to the main output
    {Op::Feedback, CmdFeedback, {T, I, N, N}},
    {Op::Level, CmdLevel, {T, I, N, N}},
    {Op::Balance, CmdBalance, {T, I, N, N}},
    {Op::Delay, CmdDelay, {V, T, I, N}},
    {Op::FxGroup, CmdEffect, {V, T, I, N}},                    // effect parameter group
    {Op::FxMode, CmdEffect, {c(EffectSub::Mode), V, T, I}},    // effect mode entry
    {Op::FxUserLoad, CmdEffect, {c(EffectSub::UserMode), V, T, I}}, // load an effect user mode
    {Op::FxUserSave, CmdEffect, {c(EffectSub::UserMode), V, T, I}}, // save an effect user mode
    {Op::DcaMember, CmdSendLevel, {T, I, DT, DI}},             // DCA membership
    {Op::DcaDelete, CmdReset, {c(ResetSub::DeleteDca), T, I, N}}, // delete a DCA group
    {Op::LinkTable, CmdLinkTable, {T, I, N, N}},
    {Op::CopyDone, CmdCopy, {T, I, N, N}},
    {Op::MaxVolume, CmdMaxVolume, {T, I, N, N}},
};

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
    if (msg.op != Op::FxReported)
        qCDebug(lcShell) << "MessageCommand: op" << msg.op << "has no device command; nothing sent";
    return false;
}
