#include "SHOW/networkset.h"
#include "SHOW/strips/inputitem.h"
#include "support/menus.h"
#include "support/seenboxes.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

#include "widgets/cs_slider.h"
#include "widgets/qlineeditip.h"

#include <QToolButton>

// New network settings over the serial adapter: the link stays, and
// "设置成功" comes with the mixer's answer to them; a silent mixer brings
// only the time-out.
class TestConnectionSerialSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void boxFollowsTheReply();
    void refreshSetRefreshShowsTheSetAddresses();
    void silentMixerShowsOnlyTheTimeOut();

private:
    void sendSettings();

    Session session;
};

namespace {

constexpr int kResendMs = 500;
constexpr int kSilentResendMs = 100;
const QByteArray kSettings = hex("D1 7F000005 FFFFFF00 7F000001");

} // namespace

void TestConnectionSerialSettings::initTestCase()
{
    QVERIFY(session.mixer.openSerial());
    QVERIFY(session.start({{session.mixer.serialPath(), QStringLiteral("USB-SERIAL CH340")}}));
}

// Connected over the adapter, with nothing on the way.
void TestConnectionSerialSettings::init()
{
    LinkSettings::setResendInterval(kResendMs);
    session.mixer.reset();
    QVERIFY(session.connectAndSettle());
    QCOMPARE(AllData::DeviceAddress, session.mixer.serialPath());
    session.mixer.clearRecords();
}

void TestConnectionSerialSettings::cleanup()
{
    LinkSettings::setResendInterval(kResendMs);
}

void TestConnectionSerialSettings::sendSettings()
{
    menuEntry(session.window.get(), QStringLiteral("设置网络"))->trigger();
    auto *settings = session.window->findChild<NetworkSet *>();
    QVERIFY(settings->isVisible());
    settings->setAddresses(QStringLiteral("127.0.0.5"), QStringLiteral("255.255.255.0"), QStringLiteral("127.0.0.1"));
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
}

// The mixer leaves the first two sends unanswered: the box comes with the
// answer to the third, and the link stays.
void TestConnectionSerialSettings::boxFollowsTheReply()
{
    SeenBoxes seen(session, hex("D1"));
    session.mixer.dropRequests(2);
    sendSettings();
    QTRY_COMPARE_WITH_TIMEOUT(seen.boxes.size(), 1, WaitMs);
    QCOMPARE(seen.boxes.at(0).title, QStringLiteral("网络设置"));
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("设置成功"));
    QVERIFY(seen.boxes.at(0).requestsSeen >= 3);
    const QList<SimMixer::Request> sent = session.requestsStartingWith(hex("D1"));
    for (const SimMixer::Request &request : sent) {
        QCOMPARE(request.link, SimMixer::Serial);
        QCOMPARE(request.payload, kSettings);
    }
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(seen.boxes.size(), 1);
    QCOMPARE(AllData::DeviceAddress, session.mixer.serialPath());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
}

// A slow mixer: "刷新" waits behind a fader move the mixer has not answered
// yet, new settings are set, and "刷新" is pressed again. The second query
// reads the settings behind the set, not in the first one's place in front
// of it: the window and the tables end on the settings set.
void TestConnectionSerialSettings::refreshSetRefreshShowsTheSetAddresses()
{
    SeenBoxes seen(session, hex("D1"));
    auto *fader = session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    const int position = fader->value() == 60 ? 61 : 60;
    session.mixer.holdRepliesTo(hex("0101 00") + char(position));
    fader->setSliderDown(true);
    fader->setSliderPosition(position);
    fader->setSliderDown(false);
    QTRY_VERIFY_WITH_TIMEOUT(session.mixer.heldReplies() > 0, WaitMs);

    menuEntry(session.window.get(), QStringLiteral("设置网络"))->trigger();
    auto *settings = session.window->findChild<NetworkSet *>();
    auto *refresh = settings->findChild<QToolButton *>(QStringLiteral("toolButton_Refresh"));
    refresh->click();
    settings->setAddresses(QStringLiteral("127.0.0.5"), QStringLiteral("255.255.255.0"), QStringLiteral("127.0.0.1"));
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    refresh->click();
    session.mixer.holdRepliesTo(QByteArray());
    session.mixer.releaseReplies(session.mixer.heldReplies());

    QTRY_COMPARE_WITH_TIMEOUT(seen.boxes.size(), 1, WaitMs);
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("设置成功"));
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QList<QByteArray> payloads = distinctPayloads(session.mixer);
    QCOMPARE(payloads.mid(payloads.indexOf(kSettings)), (QList<QByteArray>{kSettings, hex("FF F2 D1")}));
    QCOMPARE(session.mixer.state().ipAddress, QStringLiteral("127.0.0.5"));
    QCOMPARE(AllData::IpAddress, QStringLiteral("127.0.0.5"));
    QCOMPARE(settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_IP"))->ip(), QStringLiteral("127.0.0.5"));
}

void TestConnectionSerialSettings::silentMixerShowsOnlyTheTimeOut()
{
    SeenBoxes seen(session, hex("D1"));
    LinkSettings::setResendInterval(kSilentResendMs);
    session.mixer.setSilent(true);
    sendSettings();
    QTRY_VERIFY_WITH_TIMEOUT(!seen.boxes.isEmpty(), WaitMs);
    QCOMPARE(seen.boxes.at(0).title, QStringLiteral("通信"));
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("通信超时!"));
    QVERIFY(seen.boxes.at(0).requestsSeen > 1);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    handlePostedEvents();
    QCOMPARE(seen.boxes.size(), 1);
    QVERIFY(AllData::DeviceAddress.isEmpty());
}

QTEST_MAIN(TestConnectionSerialSettings)
#include "tst_connection_serialsettings.moc"
