#include "support/consoledump.h"
#include "support/menus.h"
#include "support/roundtrip.h"
#include "support/settled.h"
#include "support/threadedprogram.h"
#include "support/timing.h"
#include "SHOW/strips/inputitem.h"
#include "link/communicationexecute.h"
#include "share/linkstate.h"
#include "widgets/cs_slider.h"

#include <QMenuBar>
#include <QSet>

#include <functional>

// A dump that the mixer built before it had a change of the user's: the
// change lands on the mixer after the dump, so the dump holds the old value.
// The console ends on the mixer's state all the same, and asks for the state
// once more only when such a change was made. The mixer runs in a thread of
// its own: it keeps the answers the test holds back, and answers the rest at
// once however busy the GUI thread is.
class TestConnectionLateDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lateCopyAfterChanges();
    void keysDuringModeLoad_data();
    void keysDuringModeLoad();

private:
    CS_Slider *control(int strip, const char *name) const;
    QAction *connectAction() const { return program.window()->menuBar()->actions().at(0); }
    void loadMode3() { entryOf(loadMenu(program.window()), QStringLiteral("3"))->trigger(); }

    // The mixer's side.
    QList<SimMixer::Request> received();
    void clearRecords();
    void holdDumps(bool hold);
    int heldDumps();
    void releaseDumps(int count);
    QByteArray mixerDump();
    TableImage mixerTables();
    // The sequence bytes of the dump requests the mixer received.
    QSet<quint8> dumpRequests();

    // The load of mode 3 since the records were cleared has ended: the dump
    // asked for last has been applied and the transfer closed.
    bool loadDone();
    // The link has nothing left to do, what it passed on has been handled,
    // and a dump applied by then asked for nothing more.
    static bool idle() { return linkSettled() && linkSettled(); }
    // Waits until a state has been reached once: a transfer end sent later
    // keeps the link busy for a moment again.
    static bool reached(const std::function<bool()> &state) { return QTest::qWaitFor(state, WaitMs); }

    ThreadedProgram program;
    int dumpsTaken = 0;
};

namespace {

const QByteArray kDumpRequest = QByteArray::fromHex("FFF200");
const QByteArray kLoadMode3 = QByteArray::fromHex("F30103");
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

} // namespace

CS_Slider *TestConnectionLateDump::control(int strip, const char *name) const
{
    auto *item = program.window()->findChild<InputItem *>(QStringLiteral("widget_%1").arg(strip + 1));
    return item->findChild<CS_Slider *>(QLatin1String(name));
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

void TestConnectionLateDump::holdDumps(bool hold)
{
    program.mixer().run([hold](SimMixer &m) { m.holdRepliesTo(hold ? kDumpRequest : QByteArray()); });
}

int TestConnectionLateDump::heldDumps()
{
    int held = 0;
    program.mixer().run([&held](SimMixer &m) { held = m.heldReplies(); });
    return held;
}

void TestConnectionLateDump::releaseDumps(int count)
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

bool TestConnectionLateDump::loadDone()
{
    QList<QByteArray> payloads;
    for (const SimMixer::Request &request : received())
        payloads << request.payload;
    const int load = payloads.indexOf(kLoadMode3);
    if (load < 0)
        return false;
    const int dump = payloads.lastIndexOf(kDumpRequest);
    return dump > load && payloads.lastIndexOf(kTransferEnd) > dump && idle();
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
}

// The mixer answers the dump request of the connection later than the link
// resends it, so its dump comes twice; ten changes are made and taken by the
// mixer before the second copy arrives.
void TestConnectionLateDump::lateCopyAfterChanges()
{
    holdDumps(true);
    connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(heldDumps() >= 2, WaitMs);
    holdDumps(false);
    releaseDumps(1);
    QTRY_VERIFY_WITH_TIMEOUT(connectAction()->isEnabled(), WaitMs);
    QCOMPARE(connectAction()->text(), QStringLiteral("&断开"));
    QVERIFY(reached(idle));
    // The first dump after connecting, with nothing changed, is not asked
    // again.
    QCOMPARE(dumpRequests().size(), 1);

    for (int strip = 1; strip < 6; ++strip) {
        CS_Slider *fader = control(strip, "horizontalSlider_Vol");
        fader->setSliderDown(true);
        fader->setSliderPosition(100 + 10 * strip);
        fader->setSliderDown(false);
        QTest::keyClick(control(strip, "horizontalSlider_GAIN"), Qt::Key_Up);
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
    releaseDumps(heldDumps());
    QVERIFY(reached([&] { return dumpsTaken > dumpsBefore && idle(); }));
    QCOMPARE(mixerDump(), changed);
    QCOMPARE(differences(mixerTables(), TableImage::ofProgram()), QStringList());
    QCOMPARE(control(5, "horizontalSlider_Vol")->value(), 150);
    QCOMPARE(control(5, "horizontalSlider_GAIN")->value(), 1);
    // One request more for the copy that missed the changes.
    QCOMPARE(dumpRequests().size(), 2);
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
// request, the up key goes five times to CH1's focused gain control. The
// mixer builds the dump when the request arrives, and takes the five changes
// after it has answered.
void TestConnectionLateDump::keysDuringModeLoad()
{
    QFETCH(int, presses);
    QFETCH(int, copies);
    QVERIFY(LinkState::connected());
    CS_Slider *gain = control(0, "horizontalSlider_GAIN");
    gain->setFocus();
    // From mode 3 as it is loaded: CH1's gain at 0 on both sides.
    clearRecords();
    loadMode3();
    QVERIFY(reached([this] { return loadDone(); }));
    QCOMPARE(int(quint8(mixerDump().at(kGainAt))), 0);
    QCOMPARE(gain->value(), 0);

    clearRecords();
    holdDumps(true);
    loadMode3();
    QTRY_VERIFY_WITH_TIMEOUT(heldDumps() > 0, WaitMs);
    for (int n = 0; n < presses; ++n)
        QTest::keyClick(gain, Qt::Key_Up);
    // Late: the link resends the request while the mixer keeps its answers.
    QTRY_VERIFY_WITH_TIMEOUT(heldDumps() >= copies, WaitMs);
    holdDumps(false);
    releaseDumps(heldDumps());

    QVERIFY(reached([this] { return loadDone(); }));
    QCOMPARE(int(quint8(mixerDump().at(kGainAt))), presses);
    QCOMPARE(differences(mixerTables(), TableImage::ofProgram()), QStringList());
    QCOMPARE(gain->value(), presses);
    // The update after the load asks for the dump; the copies that missed
    // the keys, once more.
    QCOMPARE(dumpRequests().size(), presses > 0 ? 2 : 1);
}

QTEST_MAIN(TestConnectionLateDump)
#include "tst_connection_latedump.moc"
