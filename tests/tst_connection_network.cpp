#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"

#include <QLineEdit>
#include <QMenu>

// One network session, step by step in this order: connect, the console,
// a fader move on a linked pair, level reports, disconnect.
class TestConnectionNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectSendsTheStateRequests();
    void consoleShowsTheDump();
    void faderMoveIsSentForBothOfALinkedPair();
    void levelReportsMoveTheMeters();
    void disconnectSendsNoticeAndClearsTheMeters();
    void noBoxWasShown();

private:
    QImage levelBar(int input) const;

    Session session;
    std::unique_ptr<BoxRecorder> boxes;
    // Runs out after the tip of the connection attempt.
    std::unique_ptr<TimerFence> connectTipOver;
    QImage silentBar;
};

namespace {
constexpr int ConnectTipMs = 4000; // the tip, and its time-out box, of a network attempt
}

void TestConnectionNetwork::initTestCase()
{
    QByteArray dump(2168, '\0');
    dump[0] = char(190);        // CH1 fader, 0 dB
    dump[137] = char(100);      // CH2 fader
    dump[139] = char(0x20);     // CH2 gain
    dump[113] = char(0x7F);     // CH1 mute
    const char links[] = {1, 0, char(200), char(200), char(200), char(200)};
    for (int n = 0; n < 6; ++n)
        dump[2152 + n] = links[n];
    dump[2160] = 3;             // user mode 3
    session.mixer.setDump(dump);
    session.mixer.setChargeState(127);
    // The simulated mixer answers from the GUI thread; a long resend interval
    // keeps a busy moment from doubling requests, so the sequence bytes stay exact.
    LinkSettings::setResendInterval(2000);
    QVERIFY(session.start());
    boxes = std::make_unique<BoxRecorder>();
    silentBar = levelBar(0);
}

QImage TestConnectionNetwork::levelBar(int input) const
{
    return session.strip(input)->findChild<DLevelBar *>(QStringLiteral("widget_Level"))->grab().toImage();
}

void TestConnectionNetwork::connectSendsTheStateRequests()
{
    QAction *connectAction = session.connectAction();
    QCOMPARE(connectAction->text(), QStringLiteral("&连接"));
    connectAction->trigger();
    connectTipOver = std::make_unique<TimerFence>(ConnectTipMs);
    QVERIFY(!connectAction->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(connectAction->isEnabled(), WaitMs);
    QCOMPARE(connectAction->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(session.frames().size(), 6);

    const QList<QByteArray> expected = {
        hex("AD2156 01 0200 FFF7 F6"),   // model query
        hex("AD2156 02 0200 F07F 6F"),   // connect notice
        hex("AD2156 03 0200 FFD0 CF"),   // charging state query
        hex("AD2156 04 0300 FFF200 F1"), // state dump request
        hex("AD2156 05 0300 FFF2D1 C2"), // network settings query
        hex("AD2156 06 0200 F57F 74"),   // end of the transfer
    };
    QCOMPARE(session.frames(), expected);
    for (const SimMixer::Request &request : session.mixer.requests())
        QCOMPARE(request.link, SimMixer::Udp);

    // The end-of-transfer notice follows the dump by half a second.
    const qint64 dumpAt = session.requestsStartingWith(hex("FFF200")).value(0).receivedMs;
    const qint64 endAt = session.requestsStartingWith(hex("F57F")).value(0).receivedMs;
    QVERIFY2(endAt - dumpAt >= 500, qPrintable(QString::number(endAt - dumpAt)));
}

void TestConnectionNetwork::consoleShowsTheDump()
{
    InputItem *ch1 = session.strip(0);
    InputItem *ch2 = session.strip(1);
    QCOMPARE(ch1->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 190);
    QCOMPARE(ch1->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("0dB"));
    QCOMPARE(ch2->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 100);
    QCOMPARE(int(AllData::AllChData[1].gain), 0x20);
    QCOMPARE(AllData::LinkPartner[0], 1);
    QCOMPARE(AllData::LinkPartner[1], 0);

    QMenu *load = session.window->menuBar()->actions().at(2)->menu()->actions().at(0)->menu();
    QVERIFY(load->actions().at(2)->isChecked());
    QCOMPARE(session.window->menuBar()->actions().at(5)->text(), QStringLiteral("充电开"));
    QCOMPARE(AllData::IpAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.0.0.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("127.0.0.1"));
}

void TestConnectionNetwork::faderMoveIsSentForBothOfALinkedPair()
{
    session.mixer.clearRecords();
    auto *fader = session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    fader->setSliderDown(true);
    fader->setSliderPosition(200);
    fader->setSliderDown(false);

    QCOMPARE(int(AllData::AllChData[0].level), 200);
    QCOMPARE(int(AllData::AllChData[1].level), 200);
    QCOMPARE(session.strip(1)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 200);
    QTRY_COMPARE(session.frames(hex("01")).size(), 2);
    QCOMPARE(session.frames(hex("01")), (QList<QByteArray>{hex("AD2156 07 0400 010100C8 CA"),
                                                  hex("AD2156 08 0400 010101C8 CB")}));
}

void TestConnectionNetwork::levelReportsMoveTheMeters()
{
    session.mixer.sendFrame(SimMixer::Udp, 0, hex("F2F5 0B") + QByteArray(23, '\x06'));
    QTRY_COMPARE(AllData::LevelData[0].left, 11);
    QCOMPARE(AllData::LevelData[17].right, 6);
    QVERIFY(levelBar(0) != silentBar);
}

void TestConnectionNetwork::disconnectSendsNoticeAndClearsTheMeters()
{
    session.mixer.clearRecords();
    QAction *connectAction = session.connectAction();
    connectAction->trigger();
    QCOMPARE(connectAction->text(), QStringLiteral("&连接"));
    QVERIFY(!connectAction->isEnabled());
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QCOMPARE(AllData::LevelData[0].left, 11); // cleared with the link, 500 ms later

    QTRY_COMPARE(session.frames(hex("F0")), QList<QByteArray>{hex("AD2156 09 0200 F000 F0")});
    const auto cleared = [] {
        for (const LevelPair &level : AllData::LevelData) {
            if (level.left != 0 || level.right != 0)
                return false;
        }
        return true;
    };
    QTRY_VERIFY(cleared());
    QVERIFY(connectAction->isEnabled());
    QCOMPARE(connectAction->text(), QStringLiteral("&连接"));
    QCOMPARE(levelBar(0), silentBar);
}

void TestConnectionNetwork::noBoxWasShown()
{
    // Past the time of the connect tip: the accepted connection shows no time-out.
    QVERIFY(connectTipOver->pass());
    QCOMPARE(boxes->texts(), QStringList());
}

QTEST_MAIN(TestConnectionNetwork)
#include "tst_connection_network.moc"
