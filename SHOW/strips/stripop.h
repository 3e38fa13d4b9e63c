#ifndef STRIPOP_H
#define STRIPOP_H

// Operation codes of the change messages that the strips send and handle.
namespace StripOp {
enum : int {
    Bass = 7,
    Mute = 10,
    Gain = 12,
    OtgSend = 14,
    EqSwitch = 19,
    GateSwitch = 22,
    CompSwitch = 24,
    LowCutType = 27,
    HighCutType = 28,
    FxBlock = 31,
    Phase = 32,
    Pan = 33,
    Phantom = 34,
    AuxSendMode = 36,
    AuxSend = 37,
    FxSend = 38,
    ToMain = 39,
    Feedback = 40,
    Level = 41,
    Balance = 42,
    Delay = 43,
    FxParams = 44,
    FxVariant = 46,
    DcaMember = 49,
    DcaDelete = 50,
    LinkCopy = 51,
    CopyDone = 52,
};
}

#endif
