#include "support/boxrecorder.h"
#include "support/consoledump.h"
#include "support/menus.h"
#include "support/roundtrip.h"
#include "support/settled.h"
#include "support/threadedprogram.h"
#include "support/timing.h"
#include "MAIN/mainwindow.h"
#include "SHOW/strips/dcaitem.h"
#include "SHOW/strips/inputitem.h"
#include "link/communicationexecute.h"
#include "link/linksettings.h"
#include "share/frameformat.h"
#include "share/linkstate.h"
#include "widgets/cs_slider.h"

#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>

#include <functional>

// Dumps that the mixer built before it had a change of the user's, copies
// of them, and dumps that older requests asked for. The mixer builds a dump
// when the request reaches it, and takes the changes queued behind the
// request after it has answered: the console keeps the user's values
// throughout, steps a key from what it shows, ignores every copy and every
// answer to an older request, and ends on the mixer's state. The mixer runs
// in a thread of its own: it keeps the answers the test holds back, and
// answers the rest at once however busy the GUI thread is.
class TestConnectionLateDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lateCopyAfterChanges();
    void keysDuringModeLoad_data();
    void keysDuringModeLoad();
    void changesDuringModeLoadTakenInTheirOrder();
    void secondDspUpdateAsksBehindAChange();
    void oldAnswerAfterANewerLoad();
    void oldAnswerWithTheNumberComeRound();
    void lateEmptyReplyWithTheNumberComeRound();
    void askedAgainOnceNoRequestWaits();
    void dumpTheMixerSendsItself();

private:
    CS_Slider *control(int strip, const char *name) const;
    CS_Slider *dcaFader(int group) const;
    QAction *connectAction() const { return program.window()->menuBar()->actions().at(0); }
    // Connected, with the mixer's state on the console and the link idle.
    void ensureConnected();
    void disconnectIfConnected();
    void loadMode(int mode) { entryOf(loadMenu(program.window()), QString::number(mode))->trigger(); }
    void saveMode(int mode);
    // Mode 4 holds CH1 at 50, mode 5 at 200.
    void saveModes4And5();
    // A fader moved as a user drags it, through the positions in turn.
    void drag(CS_Slider *fader, std::initializer_list<int> positions);
    void drag(int strip, int position) { drag(control(strip, "horizontalSlider_Vol"), {position}); }

    // The mixer's side.
    QList<SimMixer::Request> received();
    void clearRecords();
    void holdRepliesTo(const QByteArray &payload);
    int heldReplies();
    void releaseReplies(int count);
    QByteArray mixerDump();
    TableImage mixerTables();
    // The sequence bytes of the dump requests the mixer received.
    QSet<quint8> dumpRequests();
    // The sequence byte of the request the mixer received last.
    quint8 lastSequence();
    // The mixer sends a frame of its own behind what it wrote before, and the
    // program has read and handled all of it.
    void flushMixerFrames();

    // The load of mode since the records were cleared has ended: the dump
    // asked for last has been applied and the transfer closed.
    bool loadDone(int mode);
    // The link has nothing left to do, what it passed on has been handled,
    // and a dump applied by then asked for nothing more.
    static bool idle() { return linkSettled() && linkSettled(); }
    // Waits until a state has been reached once: a transfer end sent later
    // keeps the link busy for a moment again.
    static bool reached(const std::function<bool()> &state) { return QTest::qWaitFor(state, WaitMs); }
    void expectTablesOfTheMixer();

    ThreadedProgram program;
    int dumpsTaken = 0;    // dumps that the link passed on
    int dumpsAsked = 0;    // dump requests that the program handed to the queue
    quint8 mixerSeq = 100; // of the frames the mixer starts
};

namespace {

const QByteArray kDumpRequest = QByteArray::fromHex("FFF200");
const QByteArray kDspUpdated = QByteArray::fromHex("F1007F");
const QByteArray kTransferEnd = QByteArray::fromHex("F57F");
// Dump offsets in the input record of row r: its fader and its gain.
constexpr int kInputRecord = 137;
constexpr int kLevelAt = 0;
constexpr int kGainAt = 2;
constexpr int kDcaLevels = 2072;
constexpr int kDcaGroups = 4;

// The mixer's state at first: zeros, no input linked, the DCA groups at 0 dB,
// so that their faders move when the dump is loaded (and send nothing).
QByteArray startDump()
{
    QByteArray dump = ConsoleDump::unlinked();
    dump.replace(kDcaLevels, kDcaGroups, QByteArray(kDcaGroups, char(190)));
    return dump;
}

QByteArray faderPayload(int strip, int position)
{
    return QByteArray::fromHex("0101") + char(strip) + char(position);
}

} // namespace

CS_Slider *TestConnectionLateDump::control(int strip, const char *name) const
{
    auto *item = program.window()->findChild<InputItem *>(QStringLiteral("widget_%1").arg(strip + 1));
    return item->findChild<CS_Slider *>(QLatin1String(name));
}

CS_Slider *TestConnectionLateDump::dcaFader(int group) const
{
    auto *item = program.window()->findChild<DcaItem *>(QStringLiteral("widget_DCA%1").arg(group + 1));
    return item->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
}

void TestConnectionLateDump::ensureConnected()
{
    if (!LinkState::connected())
        QVERIFY(program.connectToMixer());
    QVERIFY(reached(idle));
}

void TestConnectionLateDump::disconnectIfConnected()
{
    if (!LinkState::connected())
        return;
    connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(connectAction()->isEnabled() && connectAction()->text() == QStringLiteral("&连接"),
                             WaitMs);
}

void TestConnectionLateDump::saveMode(int mode)
{
    BoxRecorder boxes;
    entryOf(saveMenu(program.window()), QString::number(mode))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{QStringLiteral("保存完成!")}, WaitMs);
    // The mixer updates after the save, and the program fetches its state.
    QVERIFY(reached([this] {
        QList<QByteArray> payloads;
        for (const SimMixer::Request &request : received())
            payloads << request.payload;
        return payloads.lastIndexOf(kTransferEnd) > payloads.lastIndexOf(kDumpRequest)
               && payloads.contains(kDumpRequest) && idle();
    }));
}

void TestConnectionLateDump::saveModes4And5()
{
    drag(0, 50);
    QVERIFY(reached(idle));
    clearRecords();
    saveMode(4);
    drag(0, 200);
    QVERIFY(reached(idle));
    clearRecords();
    saveMode(5);
}

void TestConnectionLateDump::drag(CS_Slider *fader, std::initializer_list<int> positions)
{
    int from = fader->value();
    for (const int position : positions) {
        QVERIFY(position != from);
        from = position;
    }
    fader->setSliderDown(true);
    for (const int position : positions)
        fader->setSliderPosition(position);
    fader->setSliderDown(false);
}

QList<SimMixer::Request> TestConnectionLateDump::received()
{
    QList<SimMixer::Request> requests;
    program.mixer().run([&requests](SimMixer &m) { requests = m.requests(); });
    return requests;
}

void TestConnectionLateDump::clearRecords()
{
    program.mixer().run([](SimMixer &m) { m.clearRecords(); });
}

void TestConnectionLateDump::holdRepliesTo(const QByteArray &payload)
{
    program.mixer().run([payload](SimMixer &m) { m.holdRepliesTo(payload); });
}

int TestConnectionLateDump::heldReplies()
{
    int held = 0;
    program.mixer().run([&held](SimMixer &m) { held = m.heldReplies(); });
    return held;
}

void TestConnectionLateDump::releaseReplies(int count)
{
    program.mixer().run([count](SimMixer &m) { m.releaseReplies(count); });
}

QByteArray TestConnectionLateDump::mixerDump()
{
    QByteArray dump;
    program.mixer().run([&dump](SimMixer &m) { dump = AllData::buildDump(m.state().tables()); });
    return dump;
}

TableImage TestConnectionLateDump::mixerTables()
{
    TableImage image;
    program.mixer().run([&image](SimMixer &m) { image = TableImage::of(m.state()); });
    return image;
}

QSet<quint8> TestConnectionLateDump::dumpRequests()
{
    QSet<quint8> seqs;
    for (const SimMixer::Request &request : received()) {
        if (request.payload == kDumpRequest)
            seqs.insert(request.seq);
    }
    return seqs;
}

quint8 TestConnectionLateDump::lastSequence()
{
    const QList<SimMixer::Request> requests = received();
    return requests.isEmpty() ? 0 : requests.last().seq;
}

void TestConnectionLateDump::flushMixerFrames()
{
    const quint8 seq = mixerSeq++;
    // The program ignores this progress report; its acknowledgement comes
    // once the link has read what came before it.
    program.mixer().run([seq](SimMixer &m) { m.sendFrame(SimMixer::Udp, seq, QByteArray::fromHex("F10000")); });
    QVERIFY(reached([this, seq] {
        QList<quint8> acks;
        program.mixer().run([&acks](SimMixer &m) { acks = m.acks(SimMixer::Udp); });
        return acks.contains(seq);
    }));
    QVERIFY(reached(idle));
}

bool TestConnectionLateDump::loadDone(int mode)
{
    QList<QByteArray> payloads;
    for (const SimMixer::Request &request : received())
        payloads << request.payload;
    const int load = payloads.indexOf(QByteArray::fromHex("F301") + char(mode));
    if (load < 0)
        return false;
    const int dump = payloads.lastIndexOf(kDumpRequest);
    return dump > load && payloads.lastIndexOf(kTransferEnd) > dump && idle();
}

void TestConnectionLateDump::expectTablesOfTheMixer()
{
    const QStringList differ = differences(mixerTables(), TableImage::ofProgram());
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestConnectionLateDump::initTestCase()
{
    QVERIFY(program.start());
    const QByteArray start = startDump();
    program.mixer().run([&start](SimMixer &m) {
        m.setDump(start);
        m.takeResendsOnce(true);
    });
    connect(communication::CommunicationExecute::getInstance(), &communication::CommunicationExecute::sigReadyRead,
            this, [this](const QString &, const QByteArray &payload) {
                if (payload.startsWith(QByteArray::fromHex("F200")))
                    ++dumpsTaken;
            });
    connect(program.window(), &MainWindow::sigDisposeData, this, [this](const QString &, ComData &request) {
        if (request.frame.mid(FrameFormat::HeaderSize, kDumpRequest.size()) == kDumpRequest)
            ++dumpsAsked;
    });
}

// The mixer answers the dump request of the connection later than the link
// resends it, so its dump comes three times; ten changes are made and taken
// by the mixer before the later copies arrive. They change nothing.
void TestConnectionLateDump::lateCopyAfterChanges()
{
    disconnectIfConnected();
    const QByteArray start = startDump();
    program.mixer().run([&start](SimMixer &m) { m.setDump(start); });
    holdRepliesTo(kDumpRequest);
    connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() >= 3, WaitMs);
    holdRepliesTo(QByteArray());
    releaseReplies(1);
    QTRY_VERIFY_WITH_TIMEOUT(connectAction()->isEnabled(), WaitMs);
    QCOMPARE(connectAction()->text(), QStringLiteral("&断开"));
    QVERIFY(reached(idle));
    clearRecords();

    QList<QSignalSpy *> shown;
    for (int strip = 1; strip < 6; ++strip) {
        drag(strip, 100 + 10 * strip);
        QTest::keyClick(control(strip, "horizontalSlider_GAIN"), Qt::Key_Up);
        shown << new QSignalSpy(control(strip, "horizontalSlider_Vol"), &QAbstractSlider::valueChanged)
              << new QSignalSpy(control(strip, "horizontalSlider_GAIN"), &QAbstractSlider::valueChanged);
    }
    QVERIFY(reached(idle));
    QByteArray changed = startDump();
    for (int strip = 1; strip < 6; ++strip) {
        changed[kInputRecord * strip + kLevelAt] = char(100 + 10 * strip);
        changed[kInputRecord * strip + kGainAt] = 1;
    }
    QCOMPARE(mixerDump(), changed);
    QCOMPARE(AllData::buildDump(), changed);

    const int dumpsBefore = dumpsTaken;
    releaseReplies(heldReplies());
    flushMixerFrames();
    QCOMPARE(dumpsTaken, dumpsBefore);
    QCOMPARE(mixerDump(), changed);
    expectTablesOfTheMixer();
    for (QSignalSpy *spy : qAsConst(shown))
        QCOMPARE(spy->count(), 0);
    qDeleteAll(shown);
    QCOMPARE(control(5, "horizontalSlider_Vol")->value(), 150);
    QCOMPARE(control(5, "horizontalSlider_GAIN")->value(), 1);
    QVERIFY(dumpRequests().isEmpty());
}

void TestConnectionLateDump::keysDuringModeLoad_data()
{
    QTest::addColumn<int>("presses");
    // Copies of the dump at least: 1 answers at once, 3 after the link's
    // second resend.
    QTest::addColumn<int>("copies");
    QTest::newRow("dump at once") << 5 << 1;
    QTest::newRow("dump late") << 5 << 3;
    QTest::newRow("no key, dump late") << 0 << 3;
}

// Mode 3 is loaded from the menu; as soon as the mixer receives the dump
// request, the up key goes to CH1's focused gain control. The mixer builds
// the dump when the request arrives, and takes the steps after it has
// answered. Each step starts from the value shown, which never goes back.
void TestConnectionLateDump::keysDuringModeLoad()
{
    QFETCH(int, presses);
    QFETCH(int, copies);
    ensureConnected();
    CS_Slider *gain = control(0, "horizontalSlider_GAIN");
    gain->setFocus();
    // From mode 3 as it is loaded: CH1's gain at 0 on both sides.
    clearRecords();
    loadMode(3);
    QVERIFY(reached([this] { return loadDone(3); }));
    QCOMPARE(int(quint8(mixerDump().at(kGainAt))), 0);
    QCOMPARE(gain->value(), 0);

    clearRecords();
    holdRepliesTo(kDumpRequest);
    loadMode(3);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() > 0, WaitMs);
    QSignalSpy shown(gain, &QAbstractSlider::valueChanged);
    for (int n = 0; n < presses; ++n)
        QTest::keyClick(gain, Qt::Key_Up);
    // Late: the link resends the request while the mixer keeps its answers.
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() >= copies, WaitMs);
    holdRepliesTo(QByteArray());
    releaseReplies(heldReplies());

    QVERIFY(reached([this] { return loadDone(3); }));
    flushMixerFrames();
    QCOMPARE(int(quint8(mixerDump().at(kGainAt))), presses);
    expectTablesOfTheMixer();
    QCOMPARE(gain->value(), presses);
    QList<int> values;
    for (const QList<QVariant> &arguments : qAsConst(shown))
        values << arguments.at(0).toInt();
    QList<int> steps;
    for (int n = 1; n <= presses; ++n)
        steps << n;
    QCOMPARE(values, steps);
    // The update after the load asks for the dump; its answer may lack the
    // keys, so once more.
    QCOMPARE(dumpRequests().size(), presses > 0 ? 2 : 1);
}

// Mode 3 is loaded from the menu; while its dump is held, CH2's fader moves,
// then DCA1's fader goes to 50 and on to 60. The mixer takes them in that
// order after it built the dump; applied over the dump in the same order,
// they leave DCA1 at 60, and its fader never goes back.
void TestConnectionLateDump::changesDuringModeLoadTakenInTheirOrder()
{
    ensureConnected();
    CS_Slider *dca = dcaFader(0);
    const int position = control(1, "horizontalSlider_Vol")->value() == 120 ? 121 : 120;
    clearRecords();
    holdRepliesTo(kDumpRequest);
    loadMode(3);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() > 0, WaitMs);
    drag(1, position);
    drag(dca, {50, 60});
    QSignalSpy shown(dca, &QAbstractSlider::valueChanged);
    holdRepliesTo(QByteArray());
    releaseReplies(heldReplies());

    QVERIFY(reached([this] { return loadDone(3); }));
    flushMixerFrames();
    QCOMPARE(int(quint8(mixerDump().at(kDcaLevels))), 60);
    expectTablesOfTheMixer();
    QCOMPARE(dca->value(), 60);
    QList<int> values;
    for (const QList<QVariant> &arguments : qAsConst(shown))
        values << arguments.at(0).toInt();
    QCOMPARE(values, QList<int>());
}

// The mixer reports two DSP updates while its answer to a fader move is
// late: the first dump request waits, CH2's gain goes up, and the second
// dump request goes behind the gain, so that its dump holds it.
void TestConnectionLateDump::secondDspUpdateAsksBehindAChange()
{
    ensureConnected();
    CS_Slider *gain = control(1, "horizontalSlider_GAIN");
    const int before = gain->value();
    const int position = control(0, "horizontalSlider_Vol")->value() == 120 ? 121 : 120;
    clearRecords();
    holdRepliesTo(faderPayload(0, position));
    drag(0, position);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() > 0, WaitMs);

    const int asked = dumpsAsked;
    const auto dspUpdated = [this] {
        const quint8 seq = mixerSeq++;
        program.mixer().run([seq](SimMixer &m) { m.sendFrame(SimMixer::Udp, seq, kDspUpdated); });
    };
    dspUpdated();
    QTRY_COMPARE_WITH_TIMEOUT(dumpsAsked, asked + 1, WaitMs);
    QTest::keyClick(gain, Qt::Key_Up);
    dspUpdated();
    QTRY_COMPARE_WITH_TIMEOUT(dumpsAsked, asked + 2, WaitMs);
    holdRepliesTo(QByteArray());
    releaseReplies(heldReplies());

    QVERIFY(reached([this] { return !dumpRequests().isEmpty() && idle(); }));
    flushMixerFrames();
    QList<QByteArray> payloads;
    for (const SimMixer::Request &request : received()) {
        if (payloads.isEmpty() || payloads.last() != request.payload)
            payloads << request.payload;
    }
    const QByteArray step = QByteArray::fromHex("090101") + char(before + 1);
    QVERIFY(payloads.indexOf(step) >= 0);
    QVERIFY(payloads.indexOf(step) < payloads.indexOf(kDumpRequest));
    QCOMPARE(dumpRequests().size(), 1);
    QCOMPARE(int(quint8(mixerDump().at(kInputRecord + kGainAt))), before + 1);
    QCOMPARE(gain->value(), before + 1);
    expectTablesOfTheMixer();
}

// Mode 4 holds CH1 at 50, mode 5 at 200. After mode 4 and then mode 5 have
// been loaded, a copy of the answer to mode 4's dump request arrives (a
// resend answered twice, a datagram come late): it changes nothing, and the
// console stays on the mixer's state.
void TestConnectionLateDump::oldAnswerAfterANewerLoad()
{
    ensureConnected();
    saveModes4And5();

    clearRecords();
    loadMode(4);
    QVERIFY(reached([this] { return loadDone(4); }));
    QCOMPARE(control(0, "horizontalSlider_Vol")->value(), 50);
    const QList<quint8> mode4Dumps = dumpRequests().values();
    QCOMPARE(mode4Dumps.size(), 1);
    const QByteArray mode4Dump = mixerDump();

    clearRecords();
    loadMode(5);
    QVERIFY(reached([this] { return loadDone(5); }));
    QCOMPARE(control(0, "horizontalSlider_Vol")->value(), 200);
    QSignalSpy shown(control(0, "horizontalSlider_Vol"), &QAbstractSlider::valueChanged);

    clearRecords();
    const QByteArray copy =
        FrameFormat::frame(FrameFormat::ReplyMarker, mode4Dumps.first(), QByteArray::fromHex("F200") + mode4Dump);
    program.mixer().run([&copy](SimMixer &m) { m.sendRaw(SimMixer::Udp, copy); });
    flushMixerFrames();
    QCOMPARE(shown.count(), 0);
    QCOMPARE(control(0, "horizontalSlider_Vol")->value(), 200);
    expectTablesOfTheMixer();
    QVERIFY(dumpRequests().isEmpty());
}

namespace {

// The sequence byte n steps before seq: 1 to 201 go round.
quint8 before(quint8 seq, int n)
{
    return quint8((seq - 1 - n + 2 * 201) % 201 + 1);
}

} // namespace

// The mixer answers every copy of a dump request late. Mode 4's request was
// resent, mode 4 is loaded; a fader is then stepped, each step answered at
// once, until the next request but one would carry the number of mode 4's
// request again. Mode 5 is loaded, and a late copy of the answer to mode
// 4's request arrives while mode 5's dump request waits. A number whose
// request went out more than once is not given again while its copies may
// be answered: mode 5's request carries another, the copy completes nothing,
// and mode 5's own answer is applied.
void TestConnectionLateDump::oldAnswerWithTheNumberComeRound()
{
    ensureConnected();
    // The copies of a resent request may be answered for twenty-one resend
    // intervals after its last send: long enough for the steps below.
    LinkSettings::setResendInterval(1000);
    const auto restore = qScopeGuard([] { LinkSettings::setResendInterval(LinkSettings::DeviceResendInterval); });
    saveModes4And5();

    clearRecords();
    holdRepliesTo(kDumpRequest);
    loadMode(4);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() >= 2, WaitMs); // the request and a resend
    const quint8 mode4 = dumpRequests().values().first();
    // A load's dump request is the loadRequests-th request of the load.
    QList<QByteArray> loadFrames;
    for (const SimMixer::Request &request : received()) {
        if (!loadFrames.contains(request.frame))
            loadFrames << request.frame;
    }
    int loadRequests = 0;
    while (loadFrames.at(loadRequests).mid(FrameFormat::HeaderSize, kDumpRequest.size()) != kDumpRequest)
        ++loadRequests;
    ++loadRequests;
    releaseReplies(1);
    QVERIFY(reached([this] { return loadDone(4) && heldReplies() >= 1; }));
    QCOMPARE(control(0, "horizontalSlider_Vol")->value(), 50);

    // Up to the steps, from where mode 5's dump request would get mode 4's number.
    for (int step = 0; lastSequence() != before(mode4, loadRequests); ++step) {
        QVERIFY(step < 2 * 201);
        drag(1, 60 + step % 2);
        QVERIFY(reached(idle));
    }
    clearRecords();
    loadMode(5);
    QVERIFY(reached([this] { return !dumpRequests().isEmpty(); }));
    QVERIFY(!dumpRequests().contains(mode4));
    const int mode4Copies = heldReplies() - 1;
    QVERIFY(mode4Copies >= 1);
    releaseReplies(1); // a late copy of mode 4's answer
    holdRepliesTo(QByteArray());
    releaseReplies(heldReplies());

    QVERIFY(reached([this] { return loadDone(5); }));
    flushMixerFrames();
    QCOMPARE(control(0, "horizontalSlider_Vol")->value(), 200);
    expectTablesOfTheMixer();
}

// Every reply of the mixer comes a second time, late. CH3's gain is
// answered, CH2's fader is dragged through as many positions as bring the
// frame builder's sequence round, and CH4's gain goes to a mixer that
// hears nothing; then the late copy of CH3's answer arrives. The drag's
// steps merged in the queue used up no number on the wire, so the copy
// completes nothing: CH4's gain is sent again until the mixer has it.
void TestConnectionLateDump::lateEmptyReplyWithTheNumberComeRound()
{
    ensureConnected();
    const auto setGain = [this](int strip, int value) {
        CS_Slider *gain = control(strip, "horizontalSlider_GAIN");
        gain->setSliderDown(true);
        gain->setSliderPosition(value);
        gain->setSliderDown(false);
    };
    clearRecords();
    quint8 built = 0; // the sequence byte of CH3's gain request as built
    const QMetaObject::Connection watch =
        connect(program.window(), &MainWindow::sigDisposeData, this, [&built](const QString &, ComData &request) {
            if (request.frame.mid(FrameFormat::HeaderSize, 3) == QByteArray::fromHex("090102"))
                built = quint8(request.frame.at(FrameFormat::SequenceOffset));
        });
    setGain(2, control(2, "horizontalSlider_GAIN")->value() == 5 ? 6 : 5);
    disconnect(watch);
    QVERIFY(built != 0);
    QVERIFY(reached(idle));
    const quint8 ch3 = lastSequence();
    const QByteArray lateCopy = FrameFormat::head(FrameFormat::ReplyMarker, ch3) + QByteArray(2, '\0');

    // The mixer takes the first step late: the others merge behind it.
    const int from = control(1, "horizontalSlider_Vol")->value() < 100 ? 120 : 10;
    holdRepliesTo(faderPayload(1, from));
    drag(1, from);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() > 0, WaitMs);
    for (int step = 0; AllData::FrameSequence != before(built, 1); ++step)
        drag(1, from + 1 + step % 2);
    holdRepliesTo(QByteArray());
    releaseReplies(heldReplies());
    QVERIFY(reached(idle));

    program.mixer().run([](SimMixer &m) { m.setSilent(true); });
    clearRecords();
    const int ch4Gain = control(3, "horizontalSlider_GAIN")->value() == 7 ? 8 : 7;
    setGain(3, ch4Gain);
    QTRY_VERIFY_WITH_TIMEOUT(!received().isEmpty(), WaitMs);
    program.mixer().run([&lateCopy](SimMixer &m) { m.sendRaw(SimMixer::Udp, lateCopy); });
    // Resent after the copy came: the copy completed nothing.
    const int sends = received().size();
    QTRY_VERIFY_WITH_TIMEOUT(received().size() > sends + 1, WaitMs);
    program.mixer().run([](SimMixer &m) { m.setSilent(false); });
    QVERIFY(reached(idle));
    flushMixerFrames();
    QCOMPARE(int(quint8(mixerDump().at(kInputRecord * 3 + kGainAt))), ch4Gain);
    expectTablesOfTheMixer();
}

// A mode load's dump is held while CH2 and CH3 move; the mixer holds its
// answer to CH2's move, so that CH3's move still waits when the dump is
// applied; CH4 moves after. The state is asked for again once no request
// waits, so that one more dump holds all three moves.
void TestConnectionLateDump::askedAgainOnceNoRequestWaits()
{
    ensureConnected();
    const int positions[] = {0, 60, 70, 80};
    for (int strip = 1; strip < 4; ++strip)
        QVERIFY(control(strip, "horizontalSlider_Vol")->value() != positions[strip]);
    clearRecords();
    holdRepliesTo(kDumpRequest);
    loadMode(3);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() > 0, WaitMs);
    drag(1, positions[1]);
    drag(2, positions[2]);

    const int taken = dumpsTaken;
    holdRepliesTo(faderPayload(1, positions[1]));
    releaseReplies(1);
    QTRY_COMPARE_WITH_TIMEOUT(dumpsTaken, taken + 1, WaitMs);
    ThreadedProgram::waitIdle();
    QCOMPARE(control(1, "horizontalSlider_Vol")->value(), positions[1]);
    QCOMPARE(control(2, "horizontalSlider_Vol")->value(), positions[2]);
    drag(3, positions[3]);
    QTRY_VERIFY_WITH_TIMEOUT(heldReplies() > 0, WaitMs);
    holdRepliesTo(QByteArray());
    releaseReplies(heldReplies());

    QVERIFY(reached([this] { return loadDone(3); }));
    flushMixerFrames();
    for (int strip = 1; strip < 4; ++strip) {
        QCOMPARE(int(quint8(mixerDump().at(kInputRecord * strip + kLevelAt))), positions[strip]);
        QCOMPARE(control(strip, "horizontalSlider_Vol")->value(), positions[strip]);
    }
    expectTablesOfTheMixer();
    QCOMPARE(dumpRequests().size(), 2);
}

// The mixer's CH1 goes to 77 at the mixer, and the mixer sends its state of
// its own accord, built before it took CH2's move that has just gone out.
// The program asks for the state: the console comes to 77 through the
// answer, and CH2 never steps back.
void TestConnectionLateDump::dumpTheMixerSendsItself()
{
    ensureConnected();
    const int ch2 = control(1, "horizontalSlider_Vol")->value() == 90 ? 91 : 90;
    const QByteArray ch2Before = mixerDump().mid(kInputRecord + kLevelAt, 1);
    QVERIFY(control(0, "horizontalSlider_Vol")->value() != 77);
    clearRecords();
    drag(1, ch2);
    QVERIFY(reached(idle));
    QSignalSpy ch2Shown(control(1, "horizontalSlider_Vol"), &QAbstractSlider::valueChanged);
    const quint8 seq = mixerSeq++;
    program.mixer().run([seq, &ch2Before](SimMixer &m) {
        m.state().rows[0].level = 77;
        QByteArray dump = AllData::buildDump(m.state().tables());
        dump.replace(kInputRecord + kLevelAt, 1, ch2Before);
        m.sendFrame(SimMixer::Udp, seq, QByteArray::fromHex("F200") + dump);
    });
    QVERIFY(reached([this] { return control(0, "horizontalSlider_Vol")->value() == 77 && idle(); }));
    flushMixerFrames();
    QCOMPARE(dumpRequests().size(), 1);
    QCOMPARE(control(1, "horizontalSlider_Vol")->value(), ch2);
    QCOMPARE(ch2Shown.count(), 0);
    expectTablesOfTheMixer();
}

QTEST_MAIN(TestConnectionLateDump)
#include "tst_connection_latedump.moc"
