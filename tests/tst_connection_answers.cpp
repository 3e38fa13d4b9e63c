#include "MAIN/exitprompt.h"
#include "SHOW/editors/peqview.h"
#include "SHOW/networkset.h"
#include "SHOW/routing/copyoutview.h"
#include "SHOW/routing/copywindows.h"
#include "SHOW/strips/outputitem.h"
#include "link/requestwatch.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/effects/effusermode.h"
#include "SHOW/strips/effectitem.h"
#include "support/consoledump.h"
#include "support/effecttestkit.h"
#include "support/menus.h"
#include "support/seenboxes.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using namespace EffectTestKit;

// The boxes that report what the mixer has done come with its answer to the
// request: saving into a user mode, loading and saving an effect preset, and
// the exit question after the save, the channel copy, the aux copy and the
// EQ reset. A mixer that answers late brings the box late; a silent one
// brings only the time-out. New network settings end a
// link over the network: their box follows their sending.
class TestConnectionAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void boxFollowsTheReply_data();
    void boxFollowsTheReply();
    void silentMixerShowsOnlyTheTimeOut_data();
    void silentMixerShowsOnlyTheTimeOut();
    void eqResetOfALinkedInputWaitsForBothBlocks();
    void networkSettingsBoxFollowsTheirSending();
    void networkSettingsAfterATimeOutShowNoBox();

private:
    void addCases();
    void cleanup();
    void act(const QString &action, const std::function<void()> &mixerSetUp);
    void openPicker(int tab);
    // The copy window of CH3 or AUX2, with CH5 or AUX5 picked.
    QWidget *openCopy(bool aux);
    PeqView *openEq(int input);
    // The charging switch (D0) goes out, then the network settings
    // 127.0.0.1/8 behind it.
    void sendNetworkSettingsBehindTheCharging();

    Session session;
};

namespace {

constexpr int kResendMs = 500;
// A silent mixer's time-out comes sooner.
constexpr int kSilentResendMs = 100;

} // namespace

void TestConnectionAnswers::initTestCase()
{
    session.mixer.setDump(ConsoleDump::firstPairLinked());
    LinkSettings::setResendInterval(kResendMs);
    QVERIFY(session.start());
}

// Connected, with nothing on the way.
void TestConnectionAnswers::init()
{
    session.mixer.reset();
    QVERIFY(session.connectAndSettle());
    session.mixer.clearRecords();
}

void TestConnectionAnswers::cleanup()
{
    LinkSettings::setResendInterval(kResendMs);
}

void TestConnectionAnswers::addCases()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("user mode 7") << "save mode 7" << hex("F3 00 07") << "TV6-4" << "保存完成!";
    QTest::newRow("effect preset 8") << "load effect 8" << hex("BF 01 01 04 00 08") << "TV6-4" << "调用完成!";
    QTest::newRow("effect slot 23") << "save effect 23" << hex("BF 01 00 04 00 17") << "TV6-4" << "保存完成!";
    QTest::newRow("exit into mode 5") << "exit into mode 5" << hex("F3 00 05") << "TV6-4"
                                      << "数据保存完成，你确定要退出程序？";
    QTest::newRow("CH3 onto CH5") << "copy CH3" << hex("F6 01 02 02 04") << "通道复制" << "复制成功";
    QTest::newRow("AUX2 onto AUX5") << "copy AUX2" << hex("F6 05 02 01 04") << "通道复制" << "复制成功";
    QTest::newRow("EQ reset of CH3") << "reset EQ of CH3" << hex("F2 04 01 02") << "TV6-4" << "完成!";
}

void TestConnectionAnswers::openPicker(int tab)
{
    auto *editor = session.window->findChild<EffParam *>();
    if (!editor || !editor->isVisible()) {
        auto *block = child<QFrame>(session.window->findChild<EffectItem *>(QStringLiteral("widget_F1")), "frame_REV");
        QTest::mouseClick(block, Qt::LeftButton, {}, block->rect().center());
        QTRY_VERIFY((editor = session.window->findChild<EffParam *>()) && editor->isVisible());
        child<QToolButton>(editor, "toolButton_mode")->click();
    }
    child<QTabWidget>(child<EffUserMode>(editor, "page_mode"), "tabWidget")->setCurrentIndex(tab);
}

QWidget *TestConnectionAnswers::openCopy(bool aux)
{
    QWidget *copy = nullptr;
    if (aux) {
        child<QToolButton>(session.window->findChild<OutputItem *>(QStringLiteral("widget_A2")), "toolButton_copy")->click();
        copy = session.window->findChild<CopyOutView *>();
    } else {
        child<QToolButton>(session.strip(2), "toolButton_Copy")->click();
        copy = session.window->findChild<CopyWindows *>();
    }
    child<QToolButton>(copy, "toolButton_5")->click();
    return copy;
}

PeqView *TestConnectionAnswers::openEq(int input)
{
    QTest::mouseClick(child<QToolButton>(session.strip(input), "toolButton_peq"), Qt::LeftButton);
    return session.window->findChild<PeqView *>();
}

// Opens what the action needs, lets the link settle, sets the mixer up and
// sends the request.
void TestConnectionAnswers::act(const QString &action, const std::function<void()> &mixerSetUp)
{
    const bool effect = action.contains(QLatin1String("effect"));
    const bool load = action.startsWith(QLatin1String("load"));
    if (effect)
        openPicker(load ? EffUserMode::PresetTab : EffUserMode::UserTab);
    QWidget *copy = action.startsWith(QLatin1String("copy"))
        ? openCopy(action == QLatin1String("copy AUX2"))
        : nullptr;
    PeqView *eq = action == QLatin1String("reset EQ of CH3") ? openEq(2) : nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    session.mixer.clearRecords();
    mixerSetUp();
    if (action == QLatin1String("save mode 7")) {
        entryOf(saveMenu(session.window.get()), QStringLiteral("7"))->trigger();
    } else if (action == QLatin1String("exit into mode 5")) {
        QVERIFY(!session.window->close());
        auto *prompt = session.window->findChild<exitPrompt *>();
        prompt->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(4);
        prompt->findChild<QPushButton *>(QStringLiteral("pushButton_saveData"))->click();
    } else if (copy) {
        child<QPushButton>(copy, "pushButton_OK")->click();
    } else if (eq) {
        QTest::mouseClick(child<QToolButton>(eq, "toolButton_Reset"), Qt::LeftButton);
    } else {
        auto *picker = session.window->findChild<EffUserMode *>();
        QTest::mouseClick(picker->getModeButton(action.section(QLatin1Char(' '), 2).toInt() - 1), Qt::LeftButton);
        child<QPushButton>(picker, load ? "Btn_LoadMode" : "Btn_SaveMode")->click();
    }
}

void TestConnectionAnswers::boxFollowsTheReply_data()
{
    addCases();
}

// The mixer leaves the first two sends unanswered: the box comes with the
// answer to the third.
void TestConnectionAnswers::boxFollowsTheReply()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, payload);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SeenBoxes seen(session, payload);
    act(action, [this] { session.mixer.dropRequests(2); });
    QTRY_COMPARE_WITH_TIMEOUT(seen.boxes.size(), 1, WaitMs);
    QCOMPARE(seen.boxes.at(0).title, title);
    QCOMPARE(seen.boxes.at(0).text, text);
    QVERIFY(seen.boxes.at(0).requestsSeen >= 3);
    QVERIFY(session.window->isVisible());
    // The saves of a user mode are followed by the mixer's update and a new dump.
    if (payload.startsWith(hex("F3")))
        QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("F5 7F")).size(), 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(seen.boxes.size(), 1);
}

void TestConnectionAnswers::silentMixerShowsOnlyTheTimeOut_data()
{
    addCases();
}

void TestConnectionAnswers::silentMixerShowsOnlyTheTimeOut()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, payload);
    SeenBoxes seen(session, payload);
    LinkSettings::setResendInterval(kSilentResendMs);
    act(action, [this] { session.mixer.setSilent(true); });
    QTRY_VERIFY_WITH_TIMEOUT(!seen.boxes.isEmpty(), WaitMs);
    QCOMPARE(seen.boxes.at(0).title, QStringLiteral("通信"));
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("通信超时!"));
    QVERIFY(seen.boxes.at(0).requestsSeen > 1);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(seen.boxes.size(), 1);
    QVERIFY(session.window->isVisible());
    QVERIFY(AllData::DeviceAddress.isEmpty());
}

// CH1 is linked with CH2: both blocks go out, and "完成!" comes only once the
// mixer has answered the partner's too, here its second send.
void TestConnectionAnswers::eqResetOfALinkedInputWaitsForBothBlocks()
{
    QCOMPARE(AllData::LinkPartner[0], 1);
    PeqView *eq = openEq(0);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    session.mixer.clearRecords();
    const QByteArray partnerBlock = hex("F2 04 01 01");
    bool partnerDropped = false;
    const QMetaObject::Connection dropping = connect(
        &session.mixer, &SimMixer::requestReceived, this, [&](SimMixer::Link, quint8, const QByteArray &payload) {
            if (!partnerDropped && payload.startsWith(partnerBlock)) {
                partnerDropped = true;
                session.mixer.dropRequests(1);
            }
        });
    SeenBoxes seen(session, partnerBlock);
    QTest::mouseClick(child<QToolButton>(eq, "toolButton_Reset"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(seen.boxes.size(), 1, WaitMs);
    disconnect(dropping);
    QCOMPARE(seen.boxes.at(0).title, QStringLiteral("TV6-4"));
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("完成!"));
    QVERIFY(seen.boxes.at(0).requestsSeen >= 2);
    const QList<QByteArray> blocks = distinctPayloads(session.mixer);
    QCOMPARE(blocks.size(), 2);
    QVERIFY(blocks.at(0).startsWith(hex("F2 04 01 00")));
    QVERIFY(blocks.at(1).startsWith(partnerBlock));
    QCOMPARE(blocks.at(1).mid(4), blocks.at(0).mid(4));
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(seen.boxes.size(), 1);
}

void TestConnectionAnswers::sendNetworkSettingsBehindTheCharging()
{
    session.window->menuBar()->actions().at(5)->trigger(); // charging
    QTRY_VERIFY_WITH_TIMEOUT(!session.requestsStartingWith(hex("D0")).isEmpty(), WaitMs);
    menuEntry(session.window.get(), QStringLiteral("设置网络"))->trigger();
    auto *settings = session.window->findChild<NetworkSet *>();
    QVERIFY(settings->isVisible());
    settings->setAddresses(QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), QStringLiteral("127.0.0.1"));
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
}

// The mixer leaves the first send of the charging switch unanswered: the
// settings wait behind it, and "设置成功" comes once they have gone out, after
// the answer to the switch. The link is closed.
void TestConnectionAnswers::networkSettingsBoxFollowsTheirSending()
{
    SeenBoxes seen(session, hex("D0"));
    QSignalSpy closed(session.window.get(), &MainWindow::sigCloseDevice);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    session.mixer.clearRecords();
    session.mixer.dropRequests(1);
    sendNetworkSettingsBehindTheCharging();
    QTRY_COMPARE_WITH_TIMEOUT(seen.boxes.size(), 2, WaitMs);
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("当前网口连接，设置网络后会导致连接断开！"));
    QCOMPARE(seen.boxes.at(1).title, QStringLiteral("网络设置"));
    QCOMPARE(seen.boxes.at(1).text, QStringLiteral("设置成功"));
    QVERIFY(seen.boxes.at(1).requestsSeen >= 2);
    QTRY_COMPARE_WITH_TIMEOUT(session.requestsStartingWith(hex("D1")).size(), 1, WaitMs);
    QCOMPARE(session.requestsStartingWith(hex("D1")).at(0).payload, hex("D1 7F000001 FF000000 7F000001"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(seen.boxes.size(), 2);
}

// The charging switch times out before the settings have gone out: only
// "通信超时!" comes.
void TestConnectionAnswers::networkSettingsAfterATimeOutShowNoBox()
{
    SeenBoxes seen(session, hex("D0"));
    LinkSettings::setResendInterval(kSilentResendMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    session.mixer.clearRecords();
    session.mixer.setSilent(true);
    sendNetworkSettingsBehindTheCharging();
    QTRY_COMPARE_WITH_TIMEOUT(seen.boxes.size(), 2, WaitMs);
    QCOMPARE(seen.boxes.at(0).text, QStringLiteral("当前网口连接，设置网络后会导致连接断开！"));
    QCOMPARE(seen.boxes.at(1).title, QStringLiteral("通信"));
    QCOMPARE(seen.boxes.at(1).text, QStringLiteral("通信超时!"));
    QVERIFY(seen.boxes.at(1).requestsSeen > 1);
    // The watch on the settings has seen them leave the queue.
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled() && session.window->findChildren<RequestWatch *>().isEmpty(), WaitMs);
    handlePostedEvents();
    QCOMPARE(seen.boxes.size(), 2);
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(session.connectAction()->isEnabled());
}

QTEST_MAIN(TestConnectionAnswers)
#include "tst_connection_answers.moc"
