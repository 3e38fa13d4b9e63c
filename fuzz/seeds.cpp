// Writes the seed corpus of every fuzz target into DIR/<target>/, made with
// the program's own builders: request frames (AllData::buildFrame), reply
// frames (FrameFormat::frame), request payloads (CommandSet::build), dumps
// (AllData::buildDump) and user-mode images (AllData::saveUserMode).
//
// usage: fuzz_seeds DIR

#include "MAIN/updatethread.h"
#include "MAIN/usermodefile.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/pieces.h"
#include "fuzz/resettables.h"
#include "share/commandset.h"
#include "share/frameformat.h"
#include "support/mixerstate.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

class Corpus
{
public:
    Corpus(const QString &root, const QString &target)
        : dir(root + QLatin1Char('/') + target)
    {
        if (!QDir().mkpath(dir))
            std::fprintf(stderr, "fuzz_seeds: cannot make %s\n", qPrintable(dir));
    }

    void add(const QByteArray &bytes)
    {
        QFile file(QStringLiteral("%1/seed-%2").arg(dir).arg(++count, 3, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
            ok = false;
        }
    }

    bool ok = true;

private:
    QString dir;
    int count = 0;
};

// Tables that hold more than the start values: linked inputs, DCA members,
// a user mode, presets, moved faders and bands.
void varyTables(const Tables &tables)
{
    Fuzz::resetTables(tables);
    tables.linkPartner[0] = 1;
    tables.linkPartner[1] = 0;
    tables.dca[1].member[3] = 1;
    tables.dca[2].level = 200;
    *tables.currentMode = 3;
    tables.maxVolume[12] = 180;
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        ChannelData &ch = tables.rows[row];
        ch.level = static_cast<quint8>(17 * row);
        ch.gain = static_cast<quint8>(row);
        ch.bandGain[2] = 240;
        ch.bandFreq[4] = 12000;
        ch.fxPreset = static_cast<quint8>(row + 20);
    }
    tables.copyList->append(1);
    tables.copyList->append(2);
}

// The channel rows of the tables set as the program's own, for the builders
// that read those.
void useAsProgramTables(const Tables &tables)
{
    const Tables own = AllData::tables();
    std::memcpy(static_cast<void *>(own.rows), tables.rows, sizeof(ChannelData) * AllData::ChannelRows);
    std::memcpy(static_cast<void *>(own.dca), tables.dca, sizeof(DcaData) * AllData::DcaGroups);
    std::copy(tables.linkPartner, tables.linkPartner + 16, own.linkPartner);
    std::copy(tables.maxVolume, tables.maxVolume + AllData::ChannelNumbers, own.maxVolume);
    *own.currentMode = *tables.currentMode;
    *own.copyList = *tables.copyList;
}

struct Request {
    CommandIndex index;
    int p[4];
};

// One request of each form, addressed to channels that have it.
const Request Requests[] = {
    {CmdNotice, {0x7F, -1, -1, -1}},
    {CmdQuery, {0xF7, -1, -1, -1}},
    {CmdQuery, {0xF2, 0x00, -1, -1}},
    {CmdBlock, {BlockSub::Dump, -1, -1, -1}},
    {CmdBlock, {BlockSub::Eq, CH, 0, -1}},
    {CmdBlock, {BlockSub::Eq, DIG, 1, -1}},
    {CmdBlock, {BlockSub::ChannelRecord, CH, 3, -1}},
    {CmdUserMode, {1, 4, -1, -1}},
    {CmdTransfer, {0, -1, -1, -1}},
    {CmdBass, {DynamicsSub::Switch, CH, 2, -1}},
    {CmdBass, {BassSub::Rate, AUX, 1, -1}},
    {CmdCharge, {-1, -1, -1, -1}},
    {CmdNetwork, {-1, -1, -1, -1}},
    {CmdMute, {CH, 5, -1, -1}},
    {CmdMute, {DCA, 2, -1, -1}},
    {CmdGain, {CH, 1, -1, -1}},
    {CmdSendMode, {CH, 0, AUX, 3}},
    {CmdSendLevel, {CH, 0, AUX, 5}},
    {CmdSendLevel, {DIG, 1, MAIN, 0}},
    {CmdSendLevel, {CH, 4, FX, 1}},
    {CmdSendLevel, {CH, 6, OTG, 0}},
    {CmdSendLevel, {DCA, 3, CH, 2}},
    {CmdEq, {EqSub::Switch, CH, 0, -1}},
    {CmdEq, {EqSub::LowCutFreq, AUX, 2, -1}},
    {CmdEq, {EqSub::HighCutType, MAIN, 0, -1}},
    {CmdEq, {EqSub::Band, 14, CH, 6}},
    {CmdEq, {EqSub::BandType, 4, FX, 1}},
    {CmdReset, {ResetSub::Factory, -1, -1, -1}},
    {CmdReset, {ResetSub::DeleteDca, DCA, 1, -1}},
    {CmdGate, {GateSub::Release, CH, 3, -1}},
    {CmdComp, {CompSub::Knee, AUX, 5, -1}},
    {CmdPhase, {FX, 0, -1, -1}},
    {CmdPan, {CH, 2, -1, -1}},
    {CmdPhantom, {CH, 6, -1, -1}},
    {CmdFeedback, {CH, 0, -1, -1}},
    {CmdLevel, {CH, 1, -1, -1}},
    {CmdLevel, {DCA, 0, -1, -1}},
    {CmdBalance, {MAIN, 0, -1, -1}},
    {CmdDelay, {1, MAIN, 0, -1}},
    {CmdEffect, {4, FX, 0, -1}},
    {CmdEffect, {EffectSub::Mode, 3, FX, 1}},
    {CmdEffect, {EffectSub::UserMode, 1, FX, 0}},
    {CmdEffect, {EffectSub::UserMode, 0, FX, 1}},
    {CmdLinkTable, {CH, 0, -1, -1}},
    {CmdCopy, {CH, 0, -1, -1}},
    {CmdMaxVolume, {AUX, 1, -1, -1}},
};

QByteArray build(const Tables &tables, const Request &r)
{
    return CommandSet::build(tables, r.index, r.p[0], r.p[1], r.p[2], r.p[3]);
}

QByteArray replyFrame(quint8 seq, const QByteArray &payload)
{
    return FrameFormat::frame(FrameFormat::ReplyMarker, seq, payload);
}

// F2 BF 04 fx, then the return's preset byte and effect parameters.
QByteArray effectReply(const Tables &tables, int fx)
{
    const ChannelData &row = tables.rows[ChannelTraits::of(FX)->base + fx];
    QByteArray payload = hex("f2bf04") + char(fx);
    payload.append(reinterpret_cast<const char *>(&row.fxPreset), int(1 + sizeof(FxParamData)));
    return payload;
}

// F2 F5 and one level byte per channel row, two for a stereo one.
QByteArray levelReply()
{
    QByteArray payload = hex("f2f5");
    for (int n = 0; n < AllData::levelReportSize(); ++n)
        payload.append(static_cast<char>(n * 9 - 100));
    return payload;
}

// The replies the mixer sends, as payloads.
QList<QByteArray> replyPayloads(const Tables &tables)
{
    QList<QByteArray> payloads = {
        build(tables, {CmdBlock, {BlockSub::Dump, -1, -1, -1}}), // F2 00 and the dump
        build(tables, {CmdCharge, {-1, -1, -1, -1}}),
        build(tables, {CmdNetwork, {-1, -1, -1, -1}}),
        effectReply(tables, 0),
        effectReply(tables, 1),
        levelReply(),
        hex("f7 60 04"),
        hex("f1 00 7e"),
        hex("f1 00 7f"),
        hex("f1 f2 7e"),
        hex("f1 f2 7f"),
    };
    return payloads;
}

void reassemblerSeeds(Corpus &corpus, const Tables &tables)
{
    const ComData dumpQuery = AllData::buildFrame(CmdQuery, CommandSet::code(CmdBlock), BlockKind::Dump);
    const quint8 seq = static_cast<quint8>(dumpQuery.frame.at(FrameFormat::SequenceOffset));
    const QByteArray dumpReply = replyFrame(seq, build(tables, {CmdBlock, {BlockSub::Dump, -1, -1, -1}}));
    const QByteArray emptyReply = FrameFormat::head(FrameFormat::ReplyMarker, seq) + hex("0000");
    // Frames the mixer starts, with a sequence byte that wants an acknowledgement.
    const QByteArray levels = FrameFormat::frame(FrameFormat::RequestMarker, 9, levelReply());
    const QByteArray request = dumpQuery.frame;
    QByteArray wrongSum = replyFrame(seq, hex("d0 01"));
    wrongSum[wrongSum.size() - 1] = char(wrongSum.at(wrongSum.size() - 1) ^ 0x55);
    const QByteArray falseLength = FrameFormat::head(FrameFormat::ReplyMarker, seq) + hex("7a08 f200");
    const QByteArray garbage = hex("00 fd 32 ad 21 56 ff");

    const QByteArray inFlight = hex("01") + char(seq);
    const QByteArray idle = hex("00 00");
    corpus.add(inFlight + Fuzz::Pieces::encode(dumpReply, {128}));
    corpus.add(inFlight + Fuzz::Pieces::encode(dumpReply, {1, 7, 128, 3}));
    corpus.add(inFlight + Fuzz::Pieces::encode(emptyReply + levels, {2, 5}));
    corpus.add(idle + Fuzz::Pieces::encode(levels + request + levels, {128}));
    corpus.add(inFlight + Fuzz::Pieces::encode(garbage + wrongSum + falseLength + replyFrame(seq, hex("d0 00")), {4}));
    corpus.add(inFlight + Fuzz::Pieces::encode(falseLength + dumpReply, {64, 128}));
    // The two devices at once: flagged pieces go to the second one.
    corpus.add(inFlight + Fuzz::Pieces::encode(dumpReply.left(50), {50})
               + Fuzz::Pieces::encode(levels, {50}, true) + Fuzz::Pieces::encode(dumpReply.mid(50), {128}));
    // Before the awaited reply: an empty reply whose length claims 200, a
    // stale header that claims 2048.
    const QByteArray staleHeader = FrameFormat::head(FrameFormat::ReplyMarker, quint8(seq + 1)) + hex("0008");
    corpus.add(inFlight + Fuzz::Pieces::encode(FrameFormat::head(FrameFormat::ReplyMarker, seq) + hex("c800"), {6}));
    corpus.add(inFlight + Fuzz::Pieces::encode(staleHeader, {128}));
}

struct Reply {
    QByteArray payload;
    bool fromOther = false;
    bool late = false; // a dump: a copy of the answer to the request before
};

// Replies as the reply target reads them: each after a byte whose bit 0
// names another sender and whose bit 2 makes a dump a late copy; each but
// the last with bit 1 of that byte and the payload's length, low byte first.
QByteArray replyInput(const QList<Reply> &replies)
{
    QByteArray input;
    for (int n = 0; n < replies.size(); ++n) {
        const Reply &reply = replies.at(n);
        const bool more = n + 1 < replies.size();
        input.append(static_cast<char>((reply.fromOther ? 1 : 0) | (more ? 2 : 0) | (reply.late ? 4 : 0)));
        if (more) {
            input.append(static_cast<char>(reply.payload.size() & 0xFF));
            input.append(static_cast<char>(reply.payload.size() >> 8));
        }
        input.append(reply.payload);
    }
    return input;
}

void replySeeds(Corpus &corpus, const Tables &start, const Tables &varied)
{
    for (const QByteArray &payload : replyPayloads(varied)) {
        corpus.add(replyInput({{payload}}));
        corpus.add(replyInput({{payload, true}}));
    }
    const QByteArray dump = build(varied, {CmdBlock, {BlockSub::Dump, -1, -1, -1}});
    // What follows the state once read: an effect return, the levels, the
    // charging state and the network settings.
    corpus.add(replyInput({{dump},
                           {effectReply(varied, 0)},
                           {levelReply()},
                           {build(varied, {CmdCharge, {-1, -1, -1, -1}})},
                           {build(varied, {CmdNetwork, {-1, -1, -1, -1}})}}));
    // The mixer updates its DSP, the program fetches the state, the
    // transfer runs and ends.
    corpus.add(replyInput({{hex("f1 00 7e")}, {hex("f1 00 7f")}, {hex("f1 f2 7e")}, {dump}, {hex("f1 f2 7f")}}));
    // The windows show one state, then another.
    corpus.add(replyInput({{dump}, {build(start, {CmdBlock, {BlockSub::Dump, -1, -1, -1}})}}));
    // A late copy of the answer before a newer state.
    corpus.add(replyInput({{dump}, {build(start, {CmdBlock, {BlockSub::Dump, -1, -1, -1}}), false, true}}));
    // The levels, with a reply of another sender between them.
    corpus.add(replyInput({{levelReply()}, {dump, true}, {levelReply()}, {hex("f2 f5")}}));
}

void dumpSeeds(Corpus &corpus, const Tables &start, const Tables &varied)
{
    corpus.add(AllData::buildDump(start));
    corpus.add(AllData::buildDump(varied));
    corpus.add(AllData::buildDump(varied).left(AllData::DumpSize - 1));
    QByteArray strayLinks = AllData::buildDump(varied);
    strayLinks[2152] = 4; // a link entry that names no partner back
    corpus.add(strayLinks);
}

void userModeSeeds(Corpus &corpus, const Tables &varied)
{
    Fuzz::resetTables(AllData::tables());
    corpus.add(AllData::saveUserMode(UserModeFile::Mode));
    useAsProgramTables(varied);
    const QByteArray image = AllData::saveUserMode(UserModeFile::Mode);
    corpus.add(image);
    corpus.add(image.left(AllData::UserModeSize - 7)); // without the maximum volumes
    corpus.add(image.left(AllData::UserModeSize - 8));
    corpus.add(AllData::saveUserMode(UserModeFile::Mode + 1));
}

// A file whose linked CH1 and CH2 differ in fields that the link mirrors
// and that the editors show in lists (the high-cut type, the knee), and
// whose first DCA group stands above the fader's top: showing it must leave
// every one of them as it is.
void linkedPairSeed(Corpus &corpus, const Tables &varied)
{
    useAsProgramTables(varied);
    AllData::AllChData[0].highCutType = 1;
    AllData::AllChData[1].highCutType = 0;
    AllData::AllChData[0].compKnee = 2;
    AllData::AllChData[1].compKnee = 1;
    AllData::AllDcaData[0].level = 255;
    corpus.add(AllData::saveUserMode(UserModeFile::Mode));
}

void commandSeeds(Corpus &corpus, const Tables &varied)
{
    for (const Request &r : Requests) {
        const QByteArray payload = build(varied, r);
        if (!payload.isEmpty())
            corpus.add(payload);
    }
}

void bootAnswerSeeds(Corpus &corpus)
{
    // The frame number, then each answer as one piece and the number of the
    // frame that the next answer is for.
    const QByteArray ask = hex("03 99 55 7f 01");
    const QByteArray ready = hex("03 99 55 7f ff");
    corpus.add(hex("00") + ask + hex("00") + ready + hex("01") + hex("04 01 01 01 00 fd"));
    corpus.add(hex("01") + hex("00 01") + hex("03 01 01 00 fd"));
    corpus.add(hex("ff") + hex("04 01 01 ff 00 ff") + hex("01") + hex("04 01 01 01 00 fd"));
    corpus.add(hex("02") + hex("04 01 01 02 05 f7"));
    corpus.add(hex("00") + hex("01 99 55 01 7f 01"));
}

// The link with a request of sequence 21 in flight: replies, resends (00), a
// request queued (45: it leaves with 22), and a false length that held back
// the answers to the resends.
void linkSeeds(Corpus &corpus, const Tables &tables)
{
    const quint8 seq = 0x21;
    const QByteArray head = FrameFormat::head(FrameFormat::ReplyMarker, seq);
    const QByteArray emptyReply = head + hex("0000");
    const QByteArray dumpReply = replyFrame(seq, build(tables, {CmdBlock, {BlockSub::Dump, -1, -1, -1}}));
    const QByteArray inFlight = hex("01") + char(seq);
    const QByteArray resend = Fuzz::Pieces::encode(hex("00"), {1}, true);
    corpus.add(inFlight + Fuzz::Pieces::encode(emptyReply, {3}));
    corpus.add(inFlight + Fuzz::Pieces::encode(dumpReply, {128}) + Fuzz::Pieces::encode(hex("45"), {1}, true));
    corpus.add(inFlight + Fuzz::Pieces::encode(head + hex("c800"), {128}) + resend
               + Fuzz::Pieces::encode(emptyReply, {128}));
    const QByteArray allSends = Fuzz::Pieces::encode(QByteArray(21, '\0'), {21}, true);
    corpus.add(inFlight + allSends + Fuzz::Pieces::encode(emptyReply, {128}));
}

// The end frame's check byte, then the image: none, one byte, a full frame
// of zeros, a frame's worth and one byte more, the three frames of 300
// bytes, and 255 full frames and one byte more, so that the frame numbers
// start again at 1.
void firmwareFrameSeeds(Corpus &corpus)
{
    QByteArray image;
    for (int n = 0; n < 255 * UpdateThread::MaxFrameData + 1; ++n)
        image.append(static_cast<char>(n * 7 + n / 256));
    corpus.add(hex("00"));
    corpus.add(hex("fa") + image.left(1));
    corpus.add(hex("7d") + QByteArray(UpdateThread::MaxFrameData, '\0'));
    corpus.add(hex("fa") + image.left(UpdateThread::MaxFrameData + 1));
    corpus.add(hex("fa") + image.left(300));
    corpus.add(hex("ff") + image);
}

// Target addresses: canonical, with leading zeros, refused, a value line
// that the INI reader reads apart (quoted, a list, an escape), and lines
// behind it that QSettings writes back under another name or not at all.
const char *const Addresses[] = {
    "192.168.1.10", "192.168.001.010", "127.000.000.001", "255.255.255.255", "0.0.0.0", "1.2.3.256",
    "192.168.1.0010", "1.2.3", "1.2.3.4.5", "1..3.4", "1.2.3.+4", "1.2.3. 4", "\"10.0.0.1\"", "10.0.0.1,2",
    "10.0.\\x30.1", "10.0.0.1\n[\n=x", "10.0.0.1\nk/=x",
};

void addressSeeds(Corpus &corpus)
{
    for (const char *address : Addresses)
        corpus.add(address);
}

// The address the dialog opens with as one piece, then the keys pressed.
void addressEditorSeeds(Corpus &corpus)
{
    const auto typed = [&](const QByteArray &opening, const QByteArray &keys) {
        corpus.add(Fuzz::Pieces::encode(opening, {opening.size()}) + keys);
    };
    typed("127.0.0.10", "\b\b100");
    typed("192.168.001.010", "");
    typed("127.0.0.1", "<<\b\x7f" "9");
    typed("127.0.0.1", "a9.8.7.6");
    typed("10.0.0.1", "HxA");
    typed("1.2.3.4", "<<<<<<<<<<<<...999");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    Fuzz::silenceLogging();
    const QString root = QString::fromLocal8Bit(argv[1]);
    MixerState start;
    Fuzz::resetTables(start.tables());
    MixerState varied;
    varyTables(varied.tables());

    Corpus reassembler(root, QStringLiteral("fuzz_reassembler"));
    Corpus replies(root, QStringLiteral("fuzz_replies"));
    Corpus dump(root, QStringLiteral("fuzz_dump"));
    Corpus userMode(root, QStringLiteral("fuzz_usermode"));
    Corpus userModeWindows(root, QStringLiteral("fuzz_usermodewindows"));
    Corpus commands(root, QStringLiteral("fuzz_commands"));
    Corpus bootAnswer(root, QStringLiteral("fuzz_bootanswer"));
    Corpus link(root, QStringLiteral("fuzz_link"));
    Corpus firmwareFrames(root, QStringLiteral("fuzz_firmwareframes"));
    Corpus address(root, QStringLiteral("fuzz_address"));
    Corpus addressEditor(root, QStringLiteral("fuzz_addresseditor"));
    reassemblerSeeds(reassembler, varied.tables());
    replySeeds(replies, start.tables(), varied.tables());
    dumpSeeds(dump, start.tables(), varied.tables());
    userModeSeeds(userMode, varied.tables());
    userModeSeeds(userModeWindows, varied.tables());
    linkedPairSeed(userModeWindows, varied.tables());
    commandSeeds(commands, varied.tables());
    bootAnswerSeeds(bootAnswer);
    linkSeeds(link, varied.tables());
    firmwareFrameSeeds(firmwareFrames);
    addressSeeds(address);
    addressEditorSeeds(addressEditor);
    for (const Corpus *corpus : {&reassembler, &replies, &dump, &userMode, &userModeWindows, &commands, &bootAnswer,
                                 &link, &firmwareFrames, &address, &addressEditor}) {
        if (!corpus->ok)
            return 1;
    }
    return 0;
}
