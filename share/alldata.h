#ifndef ALLDATA_H
#define ALLDATA_H

#include "share/channeltraits.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

class QLineEdit;

// A channel as one word: type in the low byte, index in the high byte.
using ChannelId = quint16;

inline ChannelId makeChannelId(quint8 type, quint8 index)
{
    return static_cast<ChannelId>(type | (index << 8));
}
inline quint8 channelIdType(ChannelId id) { return static_cast<quint8>(id & 0xFF); }
inline quint8 channelIdIndex(ChannelId id) { return static_cast<quint8>(id >> 8); }

#pragma pack(push, 1)

// Effect parameters of an effect-return row; each group is sent whole.
struct FxParamData {
    quint8 Mode[5];        // [3] reverb/delay choice, [4] mode choice
    quint8 wah[5];         // [4] type selection
    quint8 distortion[9];  // [6] mode selection
    quint8 pitch[6];
    quint8 reverb[12];
    quint8 modulation[9];
};

// One channel row, stored raw in the user-mode file: the offsets are a format.
struct ChannelData {
    quint8 level;
    quint8 mute;
    quint8 reserved2;
    quint8 gain;
    quint8 feedback;
    quint8 phantom;
    quint8 phase;
    quint8 reserved7;
    quint8 balance;
    quint16 delayLeft;
    quint16 delayRight;
    quint8 gateThreshold;
    quint8 gateAttack;
    quint8 gateHold;
    quint8 gateRelease;
    quint8 gateOn;
    quint8 compThreshold;
    quint8 compRatio;
    quint8 compAttack;
    quint8 compRelease;
    quint8 compOn;
    quint8 compGain;
    quint8 compKnee;
    quint8 reserved25;
    quint8 bassOn;
    quint8 bassThreshold;
    quint8 bassRate;
    quint8 fxSend[4];
    quint8 auxSend[12];
    quint8 auxSendMode[12];
    quint8 toMainLeft;
    quint8 toMainRight;
    quint8 pan;
    quint8 otgSend;
    quint8 reserved61[32];
    qint32 lowCutFreq;
    quint8 lowCutType;
    quint8 reserved98[3];
    qint32 highCutFreq;
    quint8 highCutType;
    quint8 eqOn;
    qint16 bandGain[31];
    quint8 bandQ[32];
    qint32 bandFreq[31];
    quint8 bandType[36];
    quint8 fxPreset;
    FxParamData FxParam;
};

// One DCA group; member[n] flags the channel with ChannelNumber n.
struct DcaData {
    quint8 mute;
    quint8 level;
    quint8 member[52];
};

#pragma pack(pop)

static_assert(sizeof(FxParamData) == 46, "FxParam layout");
static_assert(sizeof(ChannelData) == 408, "ChannelData layout");
static_assert(sizeof(DcaData) == 54, "DcaData layout");
static_assert(offsetof(ChannelData, balance) == 8, "ChannelData layout");
static_assert(offsetof(ChannelData, delayLeft) == 9, "ChannelData layout");
static_assert(offsetof(ChannelData, delayRight) == 11, "ChannelData layout");
static_assert(offsetof(ChannelData, gateThreshold) == 13, "ChannelData layout");
static_assert(offsetof(ChannelData, compThreshold) == 18, "ChannelData layout");
static_assert(offsetof(ChannelData, compKnee) == 24, "ChannelData layout");
static_assert(offsetof(ChannelData, bassOn) == 26, "ChannelData layout");
static_assert(offsetof(ChannelData, fxSend) == 29, "ChannelData layout");
static_assert(offsetof(ChannelData, auxSend) == 33, "ChannelData layout");
static_assert(offsetof(ChannelData, auxSendMode) == 45, "ChannelData layout");
static_assert(offsetof(ChannelData, toMainLeft) == 57, "ChannelData layout");
static_assert(offsetof(ChannelData, pan) == 59, "ChannelData layout");
static_assert(offsetof(ChannelData, otgSend) == 60, "ChannelData layout");
static_assert(offsetof(ChannelData, lowCutFreq) == 93, "ChannelData layout");
static_assert(offsetof(ChannelData, lowCutType) == 97, "ChannelData layout");
static_assert(offsetof(ChannelData, highCutFreq) == 101, "ChannelData layout");
static_assert(offsetof(ChannelData, highCutType) == 105, "ChannelData layout");
static_assert(offsetof(ChannelData, eqOn) == 106, "ChannelData layout");
static_assert(offsetof(ChannelData, bandGain) == 107, "ChannelData layout");
static_assert(offsetof(ChannelData, bandQ) == 169, "ChannelData layout");
static_assert(offsetof(ChannelData, bandFreq) == 201, "ChannelData layout");
static_assert(offsetof(ChannelData, bandType) == 325, "ChannelData layout");
static_assert(offsetof(ChannelData, fxPreset) == 361, "ChannelData layout");
static_assert(offsetof(ChannelData, FxParam) == 362, "ChannelData layout");
static_assert(offsetof(DcaData, member) == 2, "DcaData layout");

// A set of parameter tables: the program's own (AllData::tables()) or those
// of a stand-in for the mixer. The dump and the payload forms read and write
// a set through this view, in either direction, so each layout is written
// once.
struct Tables {
    ChannelData *rows;      // the channel rows 0-17
    DcaData *dca;           // the four DCA groups
    int *linkPartner;       // 16 entries
    int *maxVolume;         // by ChannelNumber, 23 entries
    int *currentMode;
    int *chargeState;
    int *effectSaveMode;
    QList<int> *copyList;
    QString *ipAddress;
    QString *subnetMask;
    QString *gateway;
};

struct LevelPair {
    int left = 0;
    int right = 0;
};

// The message of one change; parameter values are read from the tables.
struct MessageCtl {
    qint16 op = 0;
    quint8 type = 0;
    quint8 index = 0;
    qint32 value = -1;
    quint8 dstType = 0;
    quint8 dstIndex = 0;
    QList<quint16> list;
};
Q_DECLARE_METATYPE(MessageCtl)

// One request ready for the send queue. The link gives the frame the
// sequence byte it leaves with; a reply passed on names the request it
// completes by its number.
struct ComData {
    QByteArray frame;   // empty when the payload was
    quint64 number = 0; // of its own in the run; 0: none
};
Q_DECLARE_METATYPE(ComData)

// Device command numbers 0-55 (AllData::CommandCodes holds their codes).
// AllData::buildPayload builds every named one except the reply-only ones.
enum CommandIndex : int {
    CmdUnknown = -1,
    CmdNotice = 0,        // F0: connect / disconnect notice
    CmdUpdate = 1,        // F1: update progress (reply only)
    CmdModel = 2,         // F7: model (reply only)
    CmdQuery = 3,         // FF: queries
    CmdBlock = 4,         // F2: data blocks (dump, EQ block, channel blob)
    CmdUserMode = 5,      // F3: load / save a user mode
    CmdTransfer = 6,      // F5: state transfer notice
    CmdBass = 7,          // 30: dynamic bass
    CmdCharge = 8,        // D0: charging switch
    CmdNetwork = 9,       // D1: network settings
    CmdMute = 10,         // 02
    CmdCode03 = 11,       // 03 (reply only)
    CmdGain = 12,         // 09
    CmdSendMode = 13,     // 22: pre/post switch of a send
    CmdSendLevel = 14,    // 21: send level, routing, DCA membership
    CmdEq = 15,           // 04: EQ and cut filters
    CmdReset = 20,        // F4: factory reset, DCA delete
    CmdGate = 21,         // 06
    CmdComp = 23,         // 05
    CmdPhase = 32,        // 08
    CmdPan = 33,          // 20
    CmdPhantom = 34,      // 0B
    CmdFeedback = 40,     // 0A
    CmdLevel = 41,        // 01
    CmdBalance = 42,      // 20, main output balance
    CmdDelay = 43,        // 07
    CmdEffect = 44,       // BF: effect processors
    CmdLinkTable = 51,    // F9
    CmdCopy = 52,         // F6: channel copy
    CmdMaxVolume = 53,    // D2
    CmdNetworkReply = 54, // D1 as a reply
};

int getChannelNumber(quint8 type, quint8 index);
void getChannelAddress(int number, quint8 *type, quint8 *index);

// The process-wide parameter store; never instantiated.
class AllData : public QObject
{
    Q_OBJECT

public:
    AllData() = delete;

    static constexpr int ChannelRows = 18;   // rows 0-17 of AllChData carry channels
    static constexpr int TableRows = 100;
    static constexpr int DcaGroups = 4;
    static constexpr int ChannelNumbers = 23; // 0-22
    static constexpr int NotLinked = 200;
    static constexpr int MaxFader = 250;      // fader position of +10 dB
    // Effect preset numbers of the user effect slots; 1-20, 41 and 42 are factory presets.
    static constexpr int FirstUserEffectSlot = 21;
    static constexpr int LastUserEffectSlot = 40;

    // Tables
    static ChannelData AllChData[TableRows];
    static DcaData AllDcaData[DcaGroups];
    static int LinkPartner[16];
    static int MaxVolume[ChannelNumbers];
    static LevelPair LevelData[ChannelRows];
    static QList<int> CopyList;
    static int CurrentMode;
    static int ChargeState;
    static quint8 FrameSequence;  // of the last frame built
    static quint64 RequestCount;  // the number of the last request built
    static int EffectSaveMode;
    static QString DeviceAddress;
    static QString NetworkAddress;
    static QString IpAddress;
    static QString SubnetMask;
    static QString Gateway;
    static QStringList IpParts;
    static QString Version;
    static QString Model;
    static QString ReleaseDate;

    static constexpr int CommandCount = 56;
    static constexpr int DumpSize = 2168;
    static constexpr int ChannelBlobSize = 134;
    static constexpr int UserModeSize = 7576;

    // Code byte of each command number; 00 where none is listed.
    static const std::array<quint8, CommandCount> CommandCodes;

    static const float GainTable[64];
    static const float RateTable[128];
    static const float DbTable[128];

    static const char *const GreenOnStyle;
    static const char *const OffStyle;

    // Centre frequencies of the EQ bands at start-up, in Hz.
    static const int StartBandFreq[ChannelTraits::MaxEqBands];
    // The program's own tables.
    static Tables tables();

    // Writes the start-up values into rows 0-17, LinkPartner and MaxVolume.
    static void setStartValues();
    static void setStartValues(const Tables &tables);
    // A channel copy: the target takes the source's record but keeps its own
    // fader level and mute.
    static void copyRecord(const ChannelData &source, ChannelData *target);
    // Deleting a DCA group clears its member flags up to the last aux output;
    // the main output's flag stays.
    static void deleteDcaMembers(DcaData *group);

    // The level report: one signed byte per channel row in row order, two
    // (left, right) for the stereo ones. A short report changes nothing.
    static int levelReportSize();
    static bool readLevelReport(const QByteArray &levels);

    // The row of a channel, or nullptr when (type, index) names none of rows 0-17.
    static ChannelData *channelRecord(quint8 type, quint8 index);
    // The link partner of an input (ChannelNumber 0-5): the input that its
    // LinkPartner entry names when that input's entry names it back; -1 for
    // any other number, an unlinked input or a stray entry.
    static int linkedPartner(int number);
    // The MaxVolume entry of a channel number; 0 for a number outside the table.
    static int maxVolume(int number);
    // GainTable by a stored gain byte, bounded to the table.
    static float gainDb(int gainStep);

    // Device commands and frames
    static quint8 commandCode(CommandIndex index);
    static CommandIndex commandIndex(int code);
    // Empty when the index has no payload or the parameters address nothing.
    static QByteArray buildPayload(CommandIndex index, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1);
    static ComData buildFrame(CommandIndex index, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1);
    static void splitAddress(const QString &text);
    // A dotted IPv4 text of four decimal parts (one to three digits, 0-255)
    // in its canonical form, every part read as a decimal number
    // ("192.168.001.010" gives "192.168.1.10"); empty for any other text.
    static QString canonicalAddress(const QString &text);

    // Full-state dump and single-channel blob, of the program's own tables
    // or of another set
    static QByteArray buildDump();
    static QByteArray buildDump(const Tables &tables);
    static QByteArray buildChannelBlob(int record);
    static QByteArray buildChannelBlob(int record, const Tables &tables);
    // A dump shorter than DumpSize changes nothing and gives false.
    static bool parseDump(const QByteArray &dump);
    static bool parseDump(const QByteArray &dump, const Tables &tables);
    // A blob of exactly ChannelBlobSize bytes into one row; false otherwise.
    static bool parseChannelBlob(const QByteArray &blob, ChannelData *row);

    // User-mode file image; a refused image changes nothing
    static QByteArray saveUserMode(int mode);
    static bool loadUserMode(int mode, const QByteArray &image);

    // Fader law
    static QString faderToText(int position);
    static int textToFader(const QString &text);
    static void setFaderText(QLineEdit *edit, int position);

    // EQ gain
    static float gainToDb(int step);
    static int dbToGain(float db);

    // Strip texts
    static QString balanceText(int value);
    static QString feedbackText(int value);
    static QString delayText(int samples);
    // The number that typed text reads as whole, in its ASCII forms
    // (asciiNumberForms), once the blanks around it and after its sign and
    // the unit after it (in any case) are taken off: a sign, digits and at
    // most one point ("-1.5", "+10", ".5"). Empty when what is left is not
    // one number: with a comma, a second sign, a letter or a blank among the
    // digits ("-1,5", "1-5", "1 5"), or a sign alone.
    static QString numericText(const QString &text, const QString &unit);
    // Text with the minus sign U+2212, the full-width minus, digits and
    // full stop and the ideographic full stops (a Chinese input method types
    // these) in their ASCII forms; every other character as it is, so
    // positions in the text stay.
    static QString asciiNumberForms(const QString &text);
    static QString channelTypeName(int type);
    static QString presetName(int preset);
    // What names an effect preset number on screen: the factory presets by
    // presetName, the user slots 21-40 as "用户 - 1" to "用户 - 20"; any
    // other number names nothing.
    static QString presetText(int preset);

    // Dynamics
    static QString thresholdText(int step);
    static QString ratioText(int step);
    static QString attackText(int step);
    static QString releaseText(int step);
    static QString compGainText(int step);
    static int compGainValue(int step);
    static int kneeWidth(int knee);
    static QString gateThresholdText(int step);
    static QString gateReleaseText(int step);

    // Effect parameters, 0-127 steps
    static QString msText(int step);
    static QString ms20Text(int step);
    static QString ms1200Text(int step);
    static QString hz1200Text(int step);
    static QString hz8000Text(int step);
    static QString hz1500To8000Text(int step);
    static QString percentText(int step);
    static QString percent200Text(int step);
    static QString pitchText(int step);
    static QString rateTableText(int step);
    static QString dbTableText(int step);

private:
    // Link entries 0-5 as read from the mixer or a file: a pair is kept only
    // when both entries are NotLinked or name each other, else both become NotLinked.
    static void checkLinkPairs(int (&links)[6]);
};

#endif
