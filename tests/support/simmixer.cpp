/*
 * Plays a mixer on a UDP socket and a pseudo-terminal: it parses requests, applies them to a mixer
 * state and answers, misbehaving when told to. Each link fills a buffer of its own, and both share
 * parse, which records a request, applies it through take, signals it and then calls answer.
 * Output for either link goes through writeOut. Over UDP nothing can be written until a datagram
 * has come in, because the peer is learned from its sender.
 */
#include "simmixer.h"

#include "monotonicclock.h"
#include "link/loopbackguard.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <utility>

namespace {

const QByteArray RequestMarker("\xAD\x21\x56", 3);
const QByteArray AckMarker("\xFD\x32\xE2", 3);
constexpr int SplitDelayMs = 20;
constexpr int DspUpdateMs = 200;
const QByteArray DspUpdating = QByteArray::fromHex("f1007e");
const QByteArray DspUpdated = QByteArray::fromHex("f1007f");
constexpr int UserModes = 10;
constexpr int PresetMode = 100;
constexpr int LinkEntries = 2152; // dump offset of the link entries

bool isFactoryReset(const QByteArray &payload)
{
    return payload.size() >= 2 && quint8(payload.at(0)) == CommandSet::code(CmdReset)
        && quint8(payload.at(1)) == ResetSub::Factory;
}

quint8 sum(const QByteArray &bytes)
{
    quint8 total = 0;
    for (const char byte : bytes)
        total = static_cast<quint8>(total + static_cast<quint8>(byte));
    return total;
}

// Layout: three marker bytes, sequence number, length with the low byte first, payload, then the
// payload's sum modulo 256. Sequence number 5 with the payload FF F7 gives, after the marker, 05
// 02 00 FF F7 F6.
QByteArray frameOf(const QByteArray &marker, quint8 seq, const QByteArray &payload, bool withSum)
{
    QByteArray frame = marker;
    frame.append(static_cast<char>(seq));
    frame.append(static_cast<char>(payload.size() & 0xFF));
    frame.append(static_cast<char>(payload.size() >> 8));
    frame.append(payload);
    if (withSum)
        frame.append(static_cast<char>(sum(payload)));
    return frame;
}

// A reply without payload ends after its six head bytes and has no sum; answer tells the two kinds
// apart by a size above 6.
QByteArray replyOf(quint8 seq, const QByteArray &payload)
{
    return frameOf(AckMarker, seq, payload, !payload.isEmpty());
}

} // namespace

SimMixer::SimMixer(QObject *parent)
    : QObject(parent),
      modelCode(QByteArray::fromHex("6004"))
{
    // The state reads the zero dump with its links unset (entries 0 would
    // pair no inputs and be refused with a warning); the reply stays zeros.
    QByteArray unlinked(AllData::DumpSize, '\0');
    unlinked.replace(LinkEntries, 6, QByteArray(6, char(AllData::NotLinked)));
    AllData::parseDump(unlinked, mixer.tables());
    // Comes after parseDump, because keepDump also stores what the tables yield at this moment.
    keepDump(QByteArray(AllData::DumpSize, '\0'));
    connect(&serial, &PtyLine::received, this, &SimMixer::readSerial);
}

SimMixer::~SimMixer()
{
    closeSerial();
}

// May be called again: the earlier socket is deleted first. With port 0 the system picks a free
// port, which udpPort then returns.
bool SimMixer::listenUdp(quint16 port)
{
    delete udp;
    udp = new QUdpSocket(this);
    connect(udp, &QUdpSocket::readyRead, this, &SimMixer::readDatagrams);
    if (!udp->bind(QHostAddress::LocalHost, port)) {
        qWarning() << "SimMixer: UDP bind failed:" << udp->errorString();
        return false;
    }
    return true;
}

quint16 SimMixer::udpPort() const
{
    return udp ? udp->localPort() : 0;
}

QHostAddress SimMixer::udpPeer() const
{
    return peer;
}

quint16 SimMixer::udpPeerPort() const
{
    return peerPort;
}

bool SimMixer::openSerial()
{
    closeSerial();
    return serial.open();
}

QString SimMixer::serialPath() const
{
    return serial.path();
}

int SimMixer::portOpens() const
{
    return serial.openedByProgram();
}

// The buffer is emptied so that a request cut off by the hang-up is not joined to the first bytes
// of the next connection.
void SimMixer::hangUpSerial()
{
    serial.hangUp();
    serialBuffer.clear();
}

void SimMixer::closeSerial()
{
    hangUpSerial();
    serial.close();
}

MixerState &SimMixer::state() { return mixer; }
const MixerState &SimMixer::state() const { return mixer; }
void SimMixer::setModelCode(const QByteArray &code) { modelCode = code; }
void SimMixer::setChargeState(quint8 state) { mixer.chargeState = state; }

void SimMixer::setDump(const QByteArray &bytes)
{
    AllData::parseDump(bytes, mixer.tables());
    keepDump(bytes);
}

// Remembers the bytes as given next to the dump built from the tables. dumpReply compares with the
// second to learn whether the state still is the one these bytes set, so the tables must have been
// filled from them before.
void SimMixer::keepDump(const QByteArray &bytes)
{
    givenDump = bytes;
    givenDumpState = AllData::buildDump(mixer.tables());
}

// Puts the command code in front of the bytes and applies them as a request from the program would
// be, so the same checks hold. Refused settings lead only to a warning.
void SimMixer::setNetworkSettings(const QByteArray &bytes)
{
    const QByteArray request = QByteArray(1, char(CommandSet::code(CmdNetwork))) + bytes;
    if (CommandSet::apply(mixer.tables(), request) != CommandSet::Applied::Taken)
        qWarning() << "SimMixer: no network settings in" << bytes.toHex(' ');
}
void SimMixer::setSilent(bool on) { silent = on; }
void SimMixer::dropRequests(int count) { dropCount = count; }
// Stays armed until a reply is longer than firstBytes: with 10, a six-byte reply goes out whole
// and the next longer one is split.
void SimMixer::splitNextReply(int firstBytes) { splitAt = firstBytes; }
void SimMixer::joinNextReply(const QByteArray &extraPayload) { joinPayload = extraPayload; }
// Waits for a reply that has a payload, as others carry no sum to spoil.
void SimMixer::corruptNextReply() { corruptNext = true; }
void SimMixer::falseLengthNextReply(int extraBytes) { falseLengthExtra = extraBytes; }
void SimMixer::setWriteSize(int bytes) { writeSize = bytes; }
void SimMixer::takeResendsOnce(bool on) { resendsTakenOnce = on; }
void SimMixer::loseNextUpdateReports(LostReports lost) { lostReports = lost; }
void SimMixer::holdRepliesTo(const QByteArray &payload) { holdPayload = payload; }
int SimMixer::heldReplies() const { return held.size(); }

// Writes the oldest replies first, even in silence. A count above the number held releases them
// all.
void SimMixer::releaseReplies(int count)
{
    for (int n = 0; n < count && !held.isEmpty(); ++n) {
        const QPair<Link, QByteArray> reply = held.takeFirst();
        writeOut(reply.first, reply.second);
    }
}

// Ends all misbehaviour and drops held replies unsent. The mixer state, the user modes, the kept
// dump, the model code and partly received bytes stay, and a timer already started for the rest of
// a split reply or for an update report still fires.
void SimMixer::reset()
{
    silent = false;
    dropCount = 0;
    splitAt = 0;
    joinPayload.clear();
    corruptNext = false;
    falseLengthExtra = 0;
    writeSize = 0;
    resendsTakenOnce = false;
    lostReports = LostReports::None;
    holdPayload.clear();
    held.clear();
    clearRecords();
}

// Uses the request marker, as the simulated mixer is the one asking here; acknowledgements that
// come back are collected by parse and read with acks.
void SimMixer::sendFrame(Link link, quint8 seq, const QByteArray &payload)
{
    writeOut(link, frameOf(RequestMarker, seq, payload, true));
}

void SimMixer::sendRaw(Link link, const QByteArray &bytes)
{
    writeOut(link, bytes);
}

QList<SimMixer::Request> SimMixer::requests() const
{
    return received;
}

QList<QByteArray> SimMixer::requestPayloads() const
{
    QList<QByteArray> payloads;
    for (const Request &request : received)
        payloads.append(request.payload);
    return payloads;
}

QList<QByteArray> SimMixer::datagrams() const
{
    return receivedDatagrams;
}

QList<quint8> SimMixer::acks(Link link) const
{
    QList<quint8> seqs;
    for (const auto &ack : receivedAcks) {
        if (ack.first == link)
            seqs.append(ack.second);
    }
    return seqs;
}

int SimMixer::badFrames() const
{
    return badFrameCount;
}

int SimMixer::unknownCommands() const
{
    return unknownCount;
}

int SimMixer::malformedCommands() const
{
    return malformedCount;
}

void SimMixer::clearRecords()
{
    received.clear();
    receivedDatagrams.clear();
    receivedAcks.clear();
    badFrameCount = 0;
    unknownCount = 0;
    malformedCount = 0;
}

void SimMixer::readDatagrams()
{
    while (udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udp->receiveDatagram();
        peer = datagram.senderAddress();
        peerPort = static_cast<quint16>(datagram.senderPort());
        receivedDatagrams.append(datagram.data());
        udpBuffer.append(datagram.data());
    }
    // Parsed only after all waiting datagrams are read, so the replies go to the sender of the
    // last one. The shared buffer also lets a request span several datagrams.
    parse(Udp);
}

void SimMixer::readSerial(const QByteArray &bytes)
{
    serialBuffer.append(bytes);
    parse(Serial);
}

// Takes acknowledgements and requests from the link's buffer in the order they arrived until the
// rest holds no complete one. That rest stays for the next call.
void SimMixer::parse(Link link)
{
    QByteArray &buffer = link == Udp ? udpBuffer : serialBuffer;
    for (;;) {
        const int request = buffer.indexOf(RequestMarker);
        const int ack = buffer.indexOf(AckMarker);
        int start = request;
        // Whichever marker comes first is handled first; bytes before it are thrown away.
        if (start < 0 || (ack >= 0 && ack < start))
            start = ack;
        if (start < 0) {
            // The last two bytes may be the start of a three-byte marker: after AD 21 the next
            // read can bring the 56.
            buffer = buffer.right(2);
            return;
        }
        buffer.remove(0, start);
        if (buffer.startsWith(AckMarker)) {
            if (buffer.size() < 4)
                return;
            const quint8 seq = static_cast<quint8>(buffer.at(3));
            buffer.remove(0, 4);
            receivedAcks.append({link, seq});
            emit ackReceived(link, seq);
            continue;
        }
        if (buffer.size() < 6)
            return;
        const int length = static_cast<quint8>(buffer.at(4)) | (static_cast<quint8>(buffer.at(5)) << 8);
        // Six head bytes and the sum surround the payload, hence 7. A length field of 2C 01 means
        // 300 bytes, so 307 must be there.
        if (buffer.size() < length + 7)
            return;
        const QByteArray payload = buffer.mid(6, length);
        if (sum(payload) != static_cast<quint8>(buffer.at(6 + length))) {
            qWarning() << "SimMixer: request with a wrong sum";
            ++badFrameCount;
            // Removes the marker alone. If the length was wrong, the supposed payload may contain
            // the next real request, and the search goes on inside it.
            buffer.remove(0, 3);
            continue;
        }
        const Request got{link, static_cast<quint8>(buffer.at(3)), payload, buffer.left(length + 7), monotonicMs()};
        // Removed before any signal is emitted, so a slot that leads back into parse does not meet
        // the same request again.
        buffer.remove(0, length + 7);
        received.append(got);
        QByteArray &last = link == Udp ? lastUdpFrame : lastSerialFrame;
        // Compares the whole frame, sequence number included, with the previous one on the same
        // link. The last frame is kept even while the switch is off, so a resend is recognised
        // right after switching on.
        const bool repeated = resendsTakenOnce && got.frame == last;
        last = got.frame;
        // A repeated frame counts as taken without touching the state; it is still recorded,
        // signalled and answered.
        const CommandSet::Applied applied = repeated ? CommandSet::Applied::Taken : take(got.payload);
        // Emitted between applying and answering: a slot sees the new state, and a switch it sets,
        // such as silence, already affects this reply.
        emit requestReceived(link, got.seq, got.payload);
        if (applied != CommandSet::Applied::Taken) {
            const bool unknown = applied == CommandSet::Applied::Unknown;
            ++(unknown ? unknownCount : malformedCount);
            qWarning().noquote() << "SimMixer:" << (unknown ? "unknown" : "malformed") << "request"
                                 << got.payload.toHex(' ').toUpper() << "not applied";
            emit requestRefused(link, got.seq, got.payload, applied);
        }
        // answer stands first because it must run for refused and repeated requests too. A request
        // left without a reply brings no update reports, while a held reply counts as answered and
        // its reports go out ahead of it.
        if (answer(got) && applied == CommandSet::Applied::Taken && !repeated && updatesDsp(got.payload))
            reportUpdate(link);
    }
}

// The queries the mixer answers, and what with.
struct SimMixer::Answer {
    const char *request; // hex
    QByteArray (SimMixer::*reply)();
};

const SimMixer::Answer SimMixer::Answers[] = {
    {"fff7", &SimMixer::modelReply},
    {"fff200", &SimMixer::dumpReply},
    {"fff2d1", &SimMixer::networkReply},
    {"ffd0", &SimMixer::chargeReply},
};

// Matches the whole payload, so a listed query with extra bytes finds nothing. The entries hold
// member functions rather than bytes because the replies are built from the state at the time of
// asking.
const SimMixer::Answer *SimMixer::answerTo(const QByteArray &request)
{
    for (const Answer &answer : Answers) {
        if (request == QByteArray::fromHex(answer.request))
            return &answer;
    }
    return nullptr;
}

// A request applied to the state; queries and user modes are the
// simulator's own business.
CommandSet::Applied SimMixer::take(const QByteArray &payload)
{
    // An empty payload has no first byte to read; it goes on with code 0.
    const quint8 code = payload.isEmpty() ? 0 : quint8(payload.at(0));
    if (code == CommandSet::code(CmdQuery) && !answerTo(payload))
        return CommandSet::Applied::Unknown;
    if (code == CommandSet::code(CmdUserMode))
        return takeUserMode(payload);
    if (code == CommandSet::code(CmdReset))
        return takeReset(payload);
    return CommandSet::apply(mixer.tables(), payload);
}

// F3 01 m loads user mode m, F3 00 m saves into it.
CommandSet::Applied SimMixer::takeUserMode(const QByteArray &payload)
{
    // Applied first because the reads of bytes 1 and 2 below rely on a shorter payload having been
    // refused.
    const CommandSet::Applied applied = CommandSet::apply(mixer.tables(), payload);
    if (applied != CommandSet::Applied::Taken)
        return applied;
    const int mode = quint8(payload.at(2));
    // Modes 1 to 10 lie at indexes 0 to 9, so F3 01 03 loads userModes[2]. Mode 100 can be loaded,
    // which gives the settings of a new MixerState, but not saved into.
    const bool stored = mode >= 1 && mode <= UserModes;
    switch (payload.at(1)) {
    case 1:
        if (!stored && mode != PresetMode)
            return CommandSet::Applied::Malformed;
        mixer.takeSettings(stored ? userModes[mode - 1] : MixerState());
        mixer.currentMode = mode;
        return applied;
    case 0:
        if (!stored)
            return CommandSet::Applied::Malformed;
        // Saving copies the settings and leaves currentMode as it is; only loading changes it.
        userModes[mode - 1].takeSettings(mixer);
        return applied;
    default:
        return CommandSet::Applied::Malformed;
    }
}

// F4 FA resets the settings; F4 FB deletes a DCA group as the tables do.
CommandSet::Applied SimMixer::takeReset(const QByteArray &payload)
{
    const CommandSet::Applied applied = CommandSet::apply(mixer.tables(), payload);
    if (applied == CommandSet::Applied::Taken && isFactoryReset(payload))
        mixer.takeSettings(MixerState());
    return applied;
}

// True for saving a user mode as well as for loading one, since only the command code is compared.
bool SimMixer::updatesDsp(const QByteArray &payload)
{
    return payload.startsWith(char(CommandSet::code(CmdUserMode))) || isFactoryReset(payload);
}

// Frames of its own, without a sequence number (no acknowledgement asked).
void SimMixer::reportUpdate(Link link)
{
    // Takes the setting and clears it in one step, so it covers this update alone; the timer gets
    // its own copy. Both drops the two reports, any other value except None only the second.
    // Silence switched on within the 200 ms also stops the second.
    const LostReports lost = std::exchange(lostReports, LostReports::None);
    if (lost != LostReports::Both)
        sendFrame(link, 0, DspUpdating);
    QTimer::singleShot(DspUpdateMs, this, [this, link, lost] {
        if (!silent && lost == LostReports::None)
            sendFrame(link, 0, DspUpdated);
    });
}

// A request that is no listed query gets an empty payload, which makes its reply a bare
// acknowledgement.
QByteArray SimMixer::replyPayload(const QByteArray &request)
{
    const Answer *answer = answerTo(request);
    return answer ? (this->*answer->reply)() : QByteArray();
}

QByteArray SimMixer::modelReply()
{
    return QByteArray(1, char(CommandSet::code(CmdModel))) + modelCode;
}

QByteArray SimMixer::dumpReply()
{
    QByteArray reply = CommandSet::build(mixer.tables(), CmdBlock, BlockSub::Dump);
    // While the tables still yield what they did when the dump was given, the given bytes go out
    // unchanged, including any that the tables do not reproduce. Once a setting differs, the
    // rebuilt dump is sent; setting it back brings the given bytes again. The first two bytes of
    // the reply precede the dump and are kept.
    if (!givenDumpState.isEmpty() && reply.mid(2) == givenDumpState)
        reply = reply.left(2) + givenDump;
    return reply;
}

QByteArray SimMixer::networkReply()
{
    return CommandSet::build(mixer.tables(), CmdNetwork);
}

QByteArray SimMixer::chargeReply()
{
    return CommandSet::build(mixer.tables(), CmdCharge);
}

// Builds the reply, applies the misbehaviour that is armed and writes it; true when it was written
// or held. The order matters: the sum and length are altered while the reply is still a single
// frame, then the extra frame is joined, and the split cuts the joined bytes.
bool SimMixer::answer(const Request &request)
{
    // Tested before dropCount, so requests that arrive in silence do not use up the drops.
    if (silent)
        return false;
    if (dropCount > 0) {
        --dropCount;
        return false;
    }
    QByteArray reply = replyOf(request.seq, replyPayload(request.payload));
    // Held with the contents of the moment of asking, not of the release. It skips the steps
    // below, so what is armed there waits for another reply.
    if (!holdPayload.isEmpty() && request.payload == holdPayload) {
        held.append({request.link, reply});
        return true;
    }
    const int length = reply.size() > 6 ? reply.size() - 7 : 0;
    if (corruptNext && reply.size() > 6) {
        // XOR with a nonzero value changes the sum byte whatever it was, so the check must fail.
        reply[reply.size() - 1] = static_cast<char>(reply.at(reply.size() - 1) ^ 0x5A);
        corruptNext = false;
    }
    if (falseLengthExtra > 0) {
        // A payload of 2 bytes with 3 extra claims 5, and a receiver that trusts the length waits
        // for bytes that are not coming. A bare acknowledgement claims 3 in the same way.
        const int claimed = length + falseLengthExtra;
        reply[4] = static_cast<char>(claimed & 0xFF);
        reply[5] = static_cast<char>(claimed >> 8);
        falseLengthExtra = 0;
    }
    if (!joinPayload.isEmpty()) {
        // The extra frame carries the same sequence number and a correct sum.
        reply.append(replyOf(request.seq, joinPayload));
        joinPayload.clear();
    }
    if (splitAt > 0 && splitAt < reply.size()) {
        const QByteArray rest = reply.mid(splitAt);
        writeOut(request.link, reply.left(splitAt));
        const Link link = request.link;
        QTimer::singleShot(SplitDelayMs, this, [this, link, rest] { writeOut(link, rest); });
        splitAt = 0;
        return true;
    }
    writeOut(request.link, reply);
    return true;
}

// Cuts without a pause: 9 bytes with writeSize 4 leave as 4, 4 and 1. Over UDP the pieces are
// separate datagrams.
void SimMixer::writeOut(Link link, const QByteArray &bytes)
{
    if (writeSize <= 0 || bytes.size() <= writeSize) {
        writePiece(link, bytes);
        return;
    }
    for (int pos = 0; pos < bytes.size(); pos += writeSize)
        writePiece(link, bytes.mid(pos, writeSize));
}

void SimMixer::writePiece(Link link, const QByteArray &bytes)
{
    if (link == Serial) {
        serial.write(bytes);
        return;
    }
    // The peer is null until the first datagram has been received.
    if (!udp || peer.isNull()) {
        qWarning() << "SimMixer: no UDP peer to write to";
        return;
    }
    // The simulated mixer answers on 127.0.0.0/8 only, whatever sent to it.
    if (!LoopbackGuard::isLoopback(peer)) {
        qWarning() << "SimMixer: refusing to write to" << peer.toString();
        return;
    }
    udp->writeDatagram(bytes, peer, peerPort);
}
