/*
 * Drives a real MainWindow through connecting, sending, timeouts and port errors without a mixer,
 * and checks what it does in response. Each test gets a fresh window with a RequestRecorder
 * attached, then triggers the connect action or calls the window's handlers directly, in place of
 * timers and incoming data. Results are read from the recorded requests, the message boxes and the
 * shared AllData values. Those values outlive a window, so cleanup() clears the two addresses
 * between tests.
 */
#include "MAIN/mainwindow.h"
#include "MAIN/serialportlist.h"
#include "support/boxrecorder.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "support/settled.h"
#include "support/tipshows.h"
#include "widgets/qprogressindicator.h"

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {

const QString kMixer = QStringLiteral("127.0.0.1");

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// Connection control with the link cut off: what the window hands over, its
// tips, boxes and state.
class TestConnectControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void networkAttemptAsksTheStoredAddress();
    void everyNetworkQueryMarksTheNetworkLink_data();
    void everyNetworkQueryMarksTheNetworkLink();
    void sendToDeviceNeedsTheMixer();
    void sendToEmptyKeyStillTakesASequence();
    void portLostShowsItsBox();
    void timeoutOfTheMixerDropsTheLink();
    void timeoutOfAnotherKeyIsIgnored();
    void statusOutsideAnAttemptIsIgnored();
    void connectTimerQuietOnceConnected();

private:
    // Found by position: the connect action has to stay first in the menu bar, since its text
    // changes between connect and disconnect.
    QAction *connectAction() const { return window->menuBar()->actions().at(0); }

    QUdpSocket deadEnd;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RequestRecorder> sent;
};

void TestConnectControl::initTestCase()
{
    // Port 0 lets the system choose a free port, which stays taken while the socket lives. The
    // tests never read from it.
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    // With no serial port on offer, a connect attempt goes straight to the network. The tests that
    // trigger the action rely on this unless they set a list of their own.
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
}

void TestConnectControl::init()
{
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestConnectControl::cleanup()
{
    // The recorder was built on the window, so it goes first.
    sent.reset();
    window.reset();
    // A leftover DeviceAddress would count as a connected mixer in the next test and let
    // sendToDevice through.
    AllData::DeviceAddress.clear();
    AllData::NetworkAddress.clear();
}

void TestConnectControl::networkAttemptAsksTheStoredAddress()
{
    connectAction()->trigger();
    QVERIFY(tipShows(window.get(), QStringLiteral("网络联机<127.0.0.1>，获取型号")));
    QVERIFY(!connectAction()->isEnabled());
    QCOMPARE(AllData::NetworkAddress, kMixer);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("FF F7")});
    QCOMPARE(sent->keys(), QStringList{kMixer});
}

// However the attempt came from the serial adapters to the network, the
// address asked is the one a network link would run to.
void TestConnectControl::everyNetworkQueryMarksTheNetworkLink_data()
{
    QTest::addColumn<bool>("portSilent");
    QTest::newRow("the port did not open") << false;
    QTest::newRow("the port gave no status in time") << true;
}

// Offers one serial port that does not exist, so the attempt starts on the serial side. One row
// waits for the failed open to move it to the network; the other calls the serial timeout handler
// itself, which must set the address before it returns.
void TestConnectControl::everyNetworkQueryMarksTheNetworkLink()
{
    QFETCH(bool, portSilent);
    SerialPortList::setSource([] {
        return QList<SerialPortList::Port>{{QStringLiteral("/dev/tv64-no-such-port"), QStringLiteral("USB-SERIAL CH340")}};
    });
    connectAction()->trigger();
    // Straight after the trigger the serial attempt is still pending, so no query may be out and
    // no network address set.
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(AllData::NetworkAddress.isEmpty());
    if (portSilent) {
        window->TimerSerialConnect();
        QCOMPARE(AllData::NetworkAddress, kMixer);
    }
    QTRY_COMPARE(AllData::NetworkAddress, kMixer);
    // value(0) gives an empty result for an empty list, so a missing request fails the comparison
    // instead of reading past the end.
    QCOMPARE(sent->payloads().value(0), hex("FF F7"));
    QCOMPARE(sent->keys().value(0), kMixer);
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
}

void TestConnectControl::sendToDeviceNeedsTheMixer()
{
    // The counter runs on from test to test, so only its change is checked. A send dropped for
    // want of a mixer must not use up a number.
    const quint8 sequence = AllData::FrameSequence;
    window->sendToDevice(CmdTransfer, 127);
    QVERIFY(sent->requests.isEmpty());
    QCOMPARE(AllData::FrameSequence, sequence);

    AllData::DeviceAddress = kMixer;
    window->sendToDevice(CmdTransfer, 127);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F5 7F")});
    QCOMPARE(sent->keys(), QStringList{kMixer});
}

void TestConnectControl::sendToEmptyKeyStillTakesASequence()
{
    const quint8 sequence = AllData::FrameSequence;
    window->sendTo(QString(), CmdNotice, 0);
    QCOMPARE(sent->keys(), QStringList{QString()});
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F0 00")});
    // The sum is computed as an int; the cast brings 255 + 1 back to 0, as the quint8 counter
    // itself wraps.
    QCOMPARE(AllData::FrameSequence, quint8(sequence + 1));
}

void TestConnectControl::portLostShowsItsBox()
{
    BoxRecorder boxes;
    window->onDeviceStatus(QStringLiteral("SERIAL_OPEN_ERROR"));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("串口设备"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("串口出错!"));

    // Neither of these statuses may add a box, so the count stays at the one from the open error.
    window->onDeviceStatus(QStringLiteral("SERIAL_ERROR: 12"));
    window->onDeviceStatus(QStringLiteral("SOCKET_INIT_DONE"));
    QCOMPARE(boxes.boxes.size(), 1);
}

void TestConnectControl::timeoutOfTheMixerDropsTheLink()
{
    AllData::DeviceAddress = kMixer;
    // Levels, action state and text are first set to what a live link would leave, so each check
    // below can pass only if the timeout handler resets them.
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair{5, 6};
    connectAction()->setEnabled(false);
    connectAction()->setText(QStringLiteral("&断开"));
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    window->onWriteTimeout(kMixer, hex("AD2156 01 0200 F57F 74"));

    QCOMPARE(closed.size(), 1);
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(connectAction()->isEnabled());
    QCOMPARE(connectAction()->text(), QStringLiteral("&连接"));
    for (const LevelPair &level : AllData::LevelData) {
        QCOMPARE(level.left, 0);
        QCOMPARE(level.right, 0);
    }
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("通信"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("通信超时!"));
}

// The key of a timed-out frame must match the connected device. Here a network query expires while
// a serial link is up, and the link has to survive.
void TestConnectControl::timeoutOfAnotherKeyIsIgnored()
{
    AllData::DeviceAddress = QStringLiteral("/dev/ttyUSB0");
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    window->onWriteTimeout(kMixer, hex("AD2156 01 0200 FFF7 F6"));
    // Lets queued reactions run first, so that the checks for no signal and no box also cover
    // delayed ones.
    handlePostedEvents();
    QCOMPARE(closed.size(), 0);
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestConnectControl::statusOutsideAnAttemptIsIgnored()
{
    window->onDeviceStatus(QStringLiteral("SERIAL_INIT_DONE"));
    window->onDeviceStatus(QStringLiteral("SERIAL_INIT_ERROR"));
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(window->findChild<QProgressIndicator *>()->isHidden());
}

void TestConnectControl::connectTimerQuietOnceConnected()
{
    connectAction()->trigger();
    // The model answer ends the attempt and stores the mixer's address. The connect timer may
    // still fire after that and must then neither show a box nor drop the link.
    window->onReadyRead(kMixer, hex("F7 60 04"));
    BoxRecorder boxes;
    window->TimerNetwrokConnect();
    handlePostedEvents();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(AllData::DeviceAddress, kMixer);
    QVERIFY(!connectAction()->isEnabled());
}

QTEST_MAIN(TestConnectControl)
#include "tst_connectcontrol.moc"
