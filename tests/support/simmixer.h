#ifndef SIMMIXER_H
#define SIMMIXER_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "mixerstate.h"
#include "ptyline.h"

#include "share/commandset.h"

class QUdpSocket;

// Plays the mixer on 127.0.0.1 UDP and on the master side of a pseudo-terminal
// (the program opens serialPath() as its serial port). Parses the program's
// request frames, checks their sums, applies each request to the mixer's own
// tables (state()) as the mixer does, and answers it:
//   FF F7     -> F7 and the model code
//   FF F2 00  -> F2 00 and the dump of the state
//   FF F2 D1  -> D1 and the network settings of the state
//   FF D0     -> D0 and the charging state of the state
//   anything else -> an empty reply (FD 32 E2 seq 00 00)
// A request that no command has, a query it cannot answer, and a request of a
// known command that is not whole are counted, each reported with a warning
// line, and change nothing. The mixer keeps ten user modes of its own:
// F3 00 m stores the settings of the state (channel rows, DCA groups, links,
// maximum volumes) in mode m (1-10), F3 01 m loads them back and makes m the
// current mode; F3 01 64 (the preset mode 100) loads the start values. Every
// mode holds the start values until it is saved into. The factory reset
// F4 FA brings the settings back to the start values. After its reply, each
// of these is followed by frames of the mixer's own: F1 00 7E (the DSP
// updates) at once, F1 00 7F once the update is done; a request left
// unanswered is not followed by them.
// Every frame is recorded. It can start frames of its own, records the
// acknowledgements, and misbehaves on request.
class SimMixer : public QObject
{
    Q_OBJECT

public:
    enum Link { Udp, Serial };
    Q_ENUM(Link)

    // A request frame with a right sum, as received.
    struct Request {
        Link link;
        quint8 seq;
        QByteArray payload;
        QByteArray frame;
        qint64 receivedMs; // monotonic clock (QElapsedTimer::msecsSinceReference)
    };

    explicit SimMixer(QObject *parent = nullptr);
    ~SimMixer() override;

    // UDP on 127.0.0.1; port 0 picks a free one.
    bool listenUdp(quint16 port = 0);
    quint16 udpPort() const;
    // The datagram sender that frames of the simulator's own go to: the
    // sender of the last datagram received.
    QHostAddress udpPeer() const;
    quint16 udpPeerPort() const;

    // A new pseudo-terminal; serialPath() is the slave side to open.
    bool openSerial();
    QString serialPath() const;
    // The adapter is pulled: the line goes dead and every new open of
    // serialPath() fails. The path stays reserved (no other process can get
    // the same pseudo-terminal) until closeSerial().
    void hangUpSerial();
    void closeSerial();
    int portOpens() const; // PtyLine::openedByProgram

    // The mixer's tables: at first the start values with a dump of 2168 zero
    // bytes read into them, the links read as unset; the dump reply is those
    // zero bytes until a request changes the state (setDump).
    MixerState &state();
    const MixerState &state() const;

    // Answers.
    void setModelCode(const QByteArray &code);       // default 60 04
    // The dump is read into the state. Until a request changes what the dump
    // of the state holds, the dump reply is these bytes as given, also
    // where the state cannot keep them (a dump of another length, a second
    // OTG copy that differs, link entries that pair no inputs).
    void setDump(const QByteArray &dump);
    void setNetworkSettings(const QByteArray &bytes); // 12 bytes, into the state
    void setChargeState(quint8 state);               // into the state

    // Misbehaviour. Each "next" setting applies to the next reply only.
    // The reports of the next DSP update that go missing, as datagrams lost
    // on the way: its last (F1 00 7F), or both.
    enum class LostReports { None, Done, Both };
    void loseNextUpdateReports(LostReports lost);
    void setSilent(bool silent);                     // record, answer nothing
    void dropRequests(int count);                    // leave the next count requests unanswered
    void splitNextReply(int firstBytes);             // two writes, 20 ms apart
    void joinNextReply(const QByteArray &extraPayload); // one write: the reply, then a second reply of the same sequence
    void corruptNextReply();                         // wrong sum byte
    void falseLengthNextReply(int extraBytes);       // the length claims extraBytes more than follow
    void setWriteSize(int bytes);                    // each write or datagram at most bytes long; 0: whole
    // A request that repeats the one before it on its link (the same
    // sequence byte and payload: a resend) is answered again but not taken
    // again, so a load or a reset answered late updates the DSP once.
    void takeResendsOnce(bool on);
    // A late mixer: the replies to requests with this payload are built as
    // each request arrives (from the state then) and kept until released,
    // the oldest first. Empty: no more are kept; those kept stay.
    void holdRepliesTo(const QByteArray &payload);
    int heldReplies() const;
    void releaseReplies(int count);
    void reset();                                    // all answers well again, none kept, records cleared

    // Frames of the simulator's own: AD 21 56 seq length payload sum.
    void sendFrame(Link link, quint8 seq, const QByteArray &payload);
    // Any bytes, as one write or datagram.
    void sendRaw(Link link, const QByteArray &bytes);

    // Records.
    QList<Request> requests() const;
    QList<QByteArray> requestPayloads() const;
    QList<QByteArray> datagrams() const;   // every datagram received, as it came
    QList<quint8> acks(Link link) const;   // sequence bytes of the acknowledgements received
    int badFrames() const;                 // request frames with a wrong sum
    int unknownCommands() const;           // requests of no command, queries without an answer
    int malformedCommands() const;         // requests of a known command that are not whole
    void clearRecords();

signals:
    void requestReceived(SimMixer::Link link, quint8 seq, const QByteArray &payload);
    void ackReceived(SimMixer::Link link, quint8 seq);
    // After requestReceived, for a request that changed nothing because it is
    // unknown (CommandSet::Applied::Unknown) or malformed.
    void requestRefused(SimMixer::Link link, quint8 seq, const QByteArray &payload, CommandSet::Applied applied);

private:
    void readDatagrams();
    void readSerial(const QByteArray &bytes);
    void parse(Link link);
    struct Answer;
    static const Answer Answers[];
    static const Answer *answerTo(const QByteArray &request);

    // The dump reply is bytes while the state's dump stays as it is now.
    void keepDump(const QByteArray &bytes);
    CommandSet::Applied take(const QByteArray &payload);
    CommandSet::Applied takeUserMode(const QByteArray &payload);
    CommandSet::Applied takeReset(const QByteArray &payload);
    static bool updatesDsp(const QByteArray &payload);
    void reportUpdate(Link link);
    // False when it leaves the request unanswered.
    bool answer(const Request &request);
    QByteArray replyPayload(const QByteArray &request);
    QByteArray modelReply();
    QByteArray dumpReply();
    QByteArray networkReply();
    QByteArray chargeReply();
    void writeOut(Link link, const QByteArray &bytes);
    void writePiece(Link link, const QByteArray &bytes);

    QUdpSocket *udp = nullptr;
    QHostAddress peer;
    quint16 peerPort = 0;
    PtyLine serial;
    QByteArray udpBuffer;
    QByteArray serialBuffer;

    QByteArray modelCode;
    MixerState mixer;
    MixerState userModes[10];
    QByteArray givenDump;      // as setDump had it
    QByteArray givenDumpState; // the dump of the state right after setDump

    bool silent = false;
    int dropCount = 0;
    int splitAt = 0;
    QByteArray joinPayload;
    bool corruptNext = false;
    int falseLengthExtra = 0;
    int writeSize = 0;
    bool resendsTakenOnce = false;
    LostReports lostReports = LostReports::None;
    QByteArray lastUdpFrame;
    QByteArray lastSerialFrame;
    QByteArray holdPayload;
    QList<QPair<Link, QByteArray>> held;

    QList<Request> received;
    QList<QByteArray> receivedDatagrams;
    QList<QPair<Link, quint8>> receivedAcks;
    int badFrameCount = 0;
    int unknownCount = 0;
    int malformedCount = 0;
};

#endif
