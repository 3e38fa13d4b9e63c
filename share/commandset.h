#ifndef COMMANDSET_H
#define COMMANDSET_H

#include "share/alldata.h"

#include <QByteArray>
#include <QVector>

#include <cstddef>

// The device commands, one row each: number, code byte, payload form and
// the coalescing rule of the send queue. AllData::buildPayload, the send
// queue, the reply dispatch, CommandCodes and the link's mirroring (the
// record bytes that a command carries) all read this one table.

// First builder parameter of CmdBlock.
namespace BlockSub {
enum : int { Dump = 0, Eq = 15, ChannelRecord = 51 };
}

// Sub-commands of CmdEq (04): the EQ switch, the cut filters and the bands.
namespace EqSub {
enum : int { Switch = 1, LowCutType = 2, HighCutType = 3, LowCutFreq = 4, HighCutFreq = 5, BandType = 6, Band = 7 };
}

// Sub-command 1 of the dynamics commands (gate 06, compressor 05, dynamic
// bass 30): the processor's switch. Their parameters follow from 2 on.
namespace DynamicsSub {
enum : int { Switch = 1 };
}
namespace GateSub {
enum : int { Threshold = 2, Attack = 3, Hold = 4, Release = 5 };
}
namespace CompSub {
enum : int { Threshold = 2, Ratio = 3, Attack = 4, Release = 5, Gain = 6, Knee = 7 };
}
namespace BassSub {
enum : int { Threshold = 2, Rate = 3 };
}

// Sub-commands of CmdEffect (BF) below the parameter groups 3-7.
namespace EffectSub {
enum : int { UserMode = 1, Mode = 2 };
}

// Selectors of EffectSub::UserMode: store the return's settings into the
// user slot EffectSaveMode, or load the return's preset byte.
namespace EffectUserSelector {
enum : int { Save = 0, Load = 1 };
}

// Selectors of CmdReset (F4).
namespace ResetSub {
enum : int { Factory = 0xFA, DeleteDca = 0xFB };
}

// What follows F2 in a block: the payload's second byte.
namespace BlockKind {
constexpr int Size = 1; // in front of the block's own bytes
enum : quint8 {
    Dump = 0x00,
    Eq = 0x04,
    Channel = 0xFB,
    Effect = 0xBF,    // effect parameters (replies F2 BF 04 fx ...)
    Levels = 0xF5,    // the level report
};
}

// A run of bytes of a channel record.
struct RecordSpan {
    std::size_t offset;
    std::size_t size;
};

struct PayloadArgs {
    CommandIndex index;
    int p[4];
    // When given, the record bytes that the payload carries are appended.
    QVector<RecordSpan> *carried = nullptr;
};

// The coalescing rule of a request in the send queue: how many payload
// bytes, from the code on, name what it changes, and where it goes when it
// replaces a waiting request with the same key.
struct CommandKey {
    enum Replacing {
        InPlace, // into the waiting one's place: the newest value of a parameter
        ToEnd,   // behind all that wait: a query reads the mixer's
                 // state as it stands when it arrives
        Block,   // as ToEnd, and a fence: it sets or takes a block of the
                 // mixer's state (a save, a load, a reset, a copy, a block of
                 // records), so no request queued after it takes the place of
                 // one in front of it
    };
    // Either way, a waiting request with a block behind it stays: the new one
    // goes to the end.

    static constexpr int NeverMerged = 0; // a request of its own, whatever waits
    // The code and the next two payload bytes (for most commands a channel's
    // type and index): the key of every code that names no other.
    static constexpr int DefaultLength = 3;

    int length = DefaultLength;
    Replacing replacing = InPlace;
};

// The key rule for one second payload byte, and for one third payload byte
// where the sub-command's own selector decides.
struct CommandSubKey {
    static constexpr int AnySelector = -1; // any third byte

    int sub = -1; // -1: unused
    int selector = AnySelector;
    CommandKey key = {};
};

struct CommandRow {
    enum Listing {
        Listed,    // in CommandCodes; replies with this code classify as this command
        Unlisted,  // built with its code, but CommandCodes holds 00 at its number
        ReplyOnly, // sent only by the mixer; classifies, not in CommandCodes
    };

    CommandIndex index;
    quint8 code;
    Listing listing;
    const char *name; // for logs
    // Appends the payload behind the code byte from a set of tables; false:
    // nothing is sent. nullptr: the program builds no such request.
    bool (*build)(const Tables &tables, const PayloadArgs &args, QByteArray &payload) = nullptr;
    // Reads a request's payload into a set of tables, as the mixer does;
    // false, with nothing changed, for a payload that is not whole.
    bool (*apply)(const Tables &tables, const QByteArray &payload) = nullptr;
    CommandKey key = {};
    CommandSubKey subKeys[3] = {}; // the first that matches holds
};

namespace CommandSet {

// The row of a command number; nullptr when none.
const CommandRow *byIndex(CommandIndex index);
// The first row that builds requests with this code byte; nullptr when none.
const CommandRow *request(quint8 code);
// The row that a reply with this code byte is classified as; nullptr when none.
const CommandRow *reply(quint8 code);
// The code byte of a command number, listed or not; 0 when none.
quint8 code(CommandIndex index);
// Whether a request of this command only asks or notifies (a query, the
// connect and disconnect notices, the end of a transfer): the mixer's state
// stays as it was.
bool leavesStateAlone(CommandIndex index);

// The coalescing rule of a request with this code and second and third
// payload bytes (-1: none), and of a request payload.
CommandKey key(quint8 code, int second, int third);
CommandKey key(const QByteArray &payload);

// Log name of a request code byte; "?" when no command has it.
const char *name(quint8 code);

// The payload of a command, its values read from a set of tables; empty when
// the command has none or the parameters address nothing.
QByteArray build(const Tables &tables, CommandIndex index, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1);
// The bytes of the addressed channel's record that this payload carries, in
// payload order; empty when it carries none or is not built. The dump and a
// channel's blob go as blocks of their own layout and are not among them.
QVector<RecordSpan> carried(const Tables &tables, CommandIndex index, int p1 = -1, int p2 = -1, int p3 = -1,
                            int p4 = -1);

enum class Applied {
    Taken,     // the tables hold what the request carries
    Unknown,   // no request has this code byte
    Malformed, // a request of a known command that is not whole; nothing changed
};
// A request's payload applied to a set of tables, as the mixer takes it.
// Queries, notices and user-mode requests are taken without a change.
Applied apply(const Tables &tables, const QByteArray &payload);

}

#endif
