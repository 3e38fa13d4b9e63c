#ifndef OPS_H
#define OPS_H

#include <QtGlobal>

// Operation codes of the change messages (MessageCtl::op). The device
// command of each is MessageCommand's table; the fields a link mirrors are
// LinkFields'.
namespace Op {
enum : qint16 {
    Block = 4,         // a data block of one channel: value 15 the EQ, 51 the whole record
    Bass = 7,          // dynamic bass; value 1 switch, 2 threshold, 3 rate
    Mute = 10,
    Gain = 12,
    OtgSend = 14,      // send level to the OTG output
    EqBand = 15,       // gain, Q and frequency of band value
    EqSwitch = 19,
    GateParam = 21,    // value 2 threshold, 3 attack, 4 hold, 5 release
    GateSwitch = 22,
    CompParam = 23,    // value 2 threshold, 3 ratio, 4 attack, 5 release, 6 gain, 7 knee
    CompSwitch = 24,
    LowCutFreq = 25,
    HighCutFreq = 26,
    LowCutType = 27,
    HighCutType = 28,
    FxBlock = 31,      // effect type buttons of a return strip; value 3-7 the group
    Phase = 32,
    Pan = 33,
    Phantom = 34,
    EqBandType = 35,   // filter type of band value
    AuxSendMode = 36,  // pre/post switch of the send to the aux output dst
    AuxSend = 37,
    FxSend = 38,
    ToMain = 39,       // routing to the main output
    Feedback = 40,
    Level = 41,
    Balance = 42,
    Delay = 43,        // value 0 left, 1 right
    FxReported = 44,   // effect parameters the mixer has just reported
    FxGroup = 45,      // effect parameter group value 3-7
    FxMode = 46,       // effect mode entry value
    FxUserLoad = 47,
    FxUserSave = 48,
    DcaMember = 49,    // membership of dst in the DCA group
    DcaDelete = 50,
    LinkTable = 51,
    CopyDone = 52,
    MaxVolume = 53,
};
}

#endif
