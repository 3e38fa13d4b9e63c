#include "MAIN/mainwindow.h"
#include "MAIN/serialportlist.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/networkset.h"
#include "SHOW/strips/inputitem.h"
#include "share/channeltraits.h"
#include "share/commandset.h"
#include "share/ops.h"
#include "support/boxrecorder.h"
#include "support/eventtally.h"
#include "support/menus.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "support/settled.h"
#include "support/tipshows.h"
#include "widgets/cs_slider.h"
#include "widgets/qlineeditip.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <cstring>
#include <memory>

namespace {

const QString kMixer = QStringLiteral("127.0.0.1");
// QMdiArea lays out its scroll bars on a timer of this time after a
// subwindow moves or resizes.
constexpr int kMdiLayoutMs = 200;
// The tip of the mixer's DSP update lasts 8 s.
constexpr int kDspTipMs = 8000;
// A dump taken ends its tip this long after.
constexpr int kDoneDelayMs = 500;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A dump with a few known bytes; every other byte is 0.
QByteArray knownDump()
{
    QByteArray dump(2168, '\0');
    dump[0] = char(0xBE);          // CH1 fader 190
    dump[113] = char(0x7F);        // CH1 mute
    dump[137] = char(0x64);        // CH2 fader 100
    dump[2152] = char(0x01);       // CH1 linked with CH2
    dump[2153] = char(0x00);
    for (int n = 2154; n < 2158; ++n)
        dump[n] = char(0xC8);
    dump[2160] = char(0x03);       // user mode 3
    return dump;
}

MessageCtl channel(quint8 type)
{
    MessageCtl msg;
    msg.type = type;
    msg.index = 0;
    msg.value = type == FX ? 0 : -1;
    return msg;
}

// A window that a dump shows again, opened on the first channel of a type.
struct ShownWindow {
    const char *row;
    void (*open)(MainWindow *); // nullptr: the console alone
};
const ShownWindow kShownWindows[] = {
    {"the console alone", nullptr},
    {"send levels", [](MainWindow *w) { w->onSendWind(channel(CH)); }},
    {"gate", [](MainWindow *w) { w->onGateWind(channel(CH)); }},
    {"compressor", [](MainWindow *w) { w->onCompWind(channel(CH)); }},
    {"EQ", [](MainWindow *w) { w->onPeqWind(channel(CH)); }},
    {"dynamic bass", [](MainWindow *w) { w->onDynamicBassWind(channel(CH)); }},
    {"cut filters", [](MainWindow *w) { w->onLHPassWind(channel(CH)); }},
    {"effects", [](MainWindow *w) { w->onFxParamWind(channel(FX)); }},
    {"maximum volumes", [](MainWindow *w) { w->onSetMaxVol(); }},
};

} // namespace
Q_DECLARE_METATYPE(const ShownWindow *)

class TestReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modelAcceptedFromAskedKeyOnly();
    void otherModelIsNotAccepted_data();
    void otherModelIsNotAccepted();
    void repliesOnlyFromConnectedMixer();
    void dumpFillsConsoleAndEndsTransfer();
    void doneTipEndsAWait_data();
    void doneTipEndsAWait();
    void quietDumpKeepsALaterTip();
    void unchangedDumpPaintsNothing_data();
    void unchangedDumpPaintsNothing();
    void dumpRepaintsWhatChanged();
    void shortDumpIsRefused();
    void busyDumpIsNotClosed();
    void dspUpdatedFetchesDump();
    void updateWithoutItsEndFetchesDump();
    void loadAnsweredAfterItsUpdate();
    void lostUpdateEndAfterTheConnection_data();
    void lostUpdateEndAfterTheConnection();
    void onlyTheAnswerToTheLastAskIsApplied_data();
    void onlyTheAnswerToTheLastAskIsApplied();
    void secondCopyChangesNothing();
    void changesAfterTheAskStayOnTheDump();
    void blockAfterTheAskMakesTheDumpStale_data();
    void blockAfterTheAskMakesTheDumpStale();
    void transferDoneClosesTransfer();
    void unknownProgressIgnored();
    void levelsStoredByChannel();
    void levelBytesAreSigned();
    void shortLevelReportRefused();
    void chargeState_data();
    void chargeState();
    void networkSettings();
    void networkAnswerKeepsTheSettingsSetAfterItsQuery_data();
    void networkAnswerKeepsTheSettingsSetAfterItsQuery();
    void shortNetworkSettingsIgnored();
    void effectParametersStored();
    void effectParametersRefused_data();
    void effectParametersRefused();
    void effectAnswerKeepsTheChangesAfterItsLoad_data();
    void effectAnswerKeepsTheChangesAfterItsLoad();
    void shownEffectEditorSendsNothing();

private:
    void connectTo(const QString &key);
    // The program asks for the dump as when the mixer's DSP is updated.
    void askForDump();
    // The mixer's answer to the dump asked for last.
    void answerDump(const QByteArray &dump) { window->onReadyRead(kMixer, hex("F2 00") + dump, dumpAsked); }
    // Connected, the known dump applied and its tip gone from the screen.
    void connectWithDump();
    // The dump alone was asked for; answered, the transfer is closed.
    void expectDumpAskedAndClosed();
    QAction *connectAction() const { return window->menuBar()->actions().at(0); }
    // The program loads preset 21 onto FX2, whose parameters the mixer
    // answers with; the number of the request.
    quint64 loadFx2Preset();
    // The preset text of the FX2 strip.
    QString fx2Preset() const
    {
        return window->findChild<QWidget *>(QStringLiteral("widget_F2"))
            ->findChild<QToolButton *>(QStringLiteral("toolButton_mode"))->text();
    }

    QUdpSocket deadEnd; // the mixer port of the link; nothing answers
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RequestRecorder> sent;
    quint64 dumpAsked = 0; // the number of the dump request asked last
};

void TestReplies::initTestCase()
{
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
}

void TestReplies::init()
{
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestReplies::cleanup()
{
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
    AllData::ChargeState = 0;
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair();
}

// Connects as the program does when the mixer at key accepts the model.
void TestReplies::connectTo(const QString &key)
{
    window->onConnect();
    window->onReadyRead(key, hex("F7 60 04"));
    QCOMPARE(AllData::DeviceAddress, key);
    dumpAsked = sent->numberOf(hex("FF F2 00"));
    QVERIFY(dumpAsked != 0);
    sent->requests.clear();
}

quint64 TestReplies::loadFx2Preset()
{
    AllData::AllChData[10].fxPreset = 21;
    window->sendToDevice(CmdEffect, EffectSub::UserMode, EffectUserSelector::Load, FX, 1);
    const quint64 load = sent->numberOf(hex("BF 01 01 04 01 15"));
    sent->requests.clear();
    return load;
}

void TestReplies::connectWithDump()
{
    connectTo(kMixer);
    answerDump(knownDump());
    QTRY_VERIFY(connectAction()->isEnabled());
    QVERIFY(!window->tipShown());
    // The console drawn without the tip.
    handlePostedEvents();
    sent->requests.clear();
}

void TestReplies::expectDumpAskedAndClosed()
{
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("FF F2 00")});
    QCOMPARE(sent->keys(), QStringList{kMixer});
    dumpAsked = sent->numberOf(hex("FF F2 00"));
    sent->requests.clear();
    answerDump(knownDump());
    QTRY_COMPARE(sent->payloads(), QList<QByteArray>{hex("F5 7F")});
}

void TestReplies::modelAcceptedFromAskedKeyOnly()
{
    window->onConnect();
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("FF F7")});
    QCOMPARE(sent->keys(), QStringList{kMixer});
    sent->requests.clear();

    window->onReadyRead(QStringLiteral("127.0.0.2"), hex("F7 60 04"));
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(sent->requests.isEmpty());

    window->onReadyRead(kMixer, hex("F7 60 04"));
    QCOMPARE(AllData::DeviceAddress, kMixer);
    const QList<QByteArray> expected = {hex("F0 7F"), hex("FF D0"), hex("FF F2 00"), hex("FF F2 D1")};
    QCOMPARE(sent->payloads(), expected);
    QCOMPARE(sent->keys(), (QStringList{kMixer, kMixer, kMixer, kMixer}));
    QVERIFY(!connectAction()->isEnabled());

    // A second acceptance is not asked for.
    sent->requests.clear();
    window->onReadyRead(kMixer, hex("F7 60 04"));
    QVERIFY(sent->requests.isEmpty());
}

void TestReplies::otherModelIsNotAccepted_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("one byte") << hex("F7 60");
    QTest::newRow("other second byte") << hex("F7 60 05");
    QTest::newRow("other first byte") << hex("F7 61 04");
    QTest::newRow("no code") << hex("F7");
}

void TestReplies::otherModelIsNotAccepted()
{
    QFETCH(QByteArray, reply);
    window->onConnect();
    sent->requests.clear();
    window->onReadyRead(kMixer, reply);
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QVERIFY(sent->requests.isEmpty());
}

void TestReplies::repliesOnlyFromConnectedMixer()
{
    window->onReadyRead(kMixer, hex("D0 7F"));
    QCOMPARE(AllData::ChargeState, 0);

    connectTo(kMixer);
    window->onReadyRead(QStringLiteral("127.0.0.9"), hex("D0 7F"));
    window->onReadyRead(QStringLiteral("/dev/ttyUSB0"), hex("F2 F5") + QByteArray(24, '\x05'));
    QCOMPARE(AllData::ChargeState, 0);
    QCOMPARE(AllData::LevelData[0].left, 0);

    window->onReadyRead(kMixer, hex("D0 7F"));
    QCOMPARE(AllData::ChargeState, 127);
}

void TestReplies::askForDump()
{
    window->onReadyRead(kMixer, hex("F1 00 7F"));
    dumpAsked = sent->numberOf(hex("FF F2 00"));
    QVERIFY(dumpAsked != 0);
}

void TestReplies::dumpFillsConsoleAndEndsTransfer()
{
    connectTo(kMixer);
    answerDump(knownDump());

    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QCOMPARE(int(AllData::AllChData[1].level), 100);
    QCOMPARE(AllData::LinkPartner[0], 1);
    QCOMPARE(AllData::LinkPartner[1], 0);
    QCOMPARE(AllData::CurrentMode, 3);

    auto *ch1 = window->findChild<InputItem *>(QStringLiteral("widget_1"));
    QVERIFY(ch1);
    QCOMPARE(ch1->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 190);
    QCOMPARE(ch1->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("0dB"));

    QMenu *load = window->menuBar()->actions().at(2)->menu()->actions().at(0)->menu();
    QVERIFY(load->actions().at(2)->isChecked());
    QCOMPARE(connectAction()->text(), QStringLiteral("&断开"));
    QVERIFY(!connectAction()->isEnabled());
    QVERIFY(sent->requests.isEmpty());

    QTRY_VERIFY(connectAction()->isEnabled());
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F5 7F")});
    QCOMPARE(sent->keys(), QStringList{kMixer});
}

// "数据更新完成" ends a wait the user sees: the first dump of a connection,
// also once the connect tip has run out, and a dump while a tip is up. A
// dump asked for again while the user works shows no tip.
void TestReplies::doneTipEndsAWait_data()
{
    QTest::addColumn<bool>("firstDump");
    QTest::addColumn<QByteArray>("before"); // a reply before the ask
    QTest::addColumn<QByteArray>("during"); // a reply while the dump is awaited
    QTest::addColumn<bool>("tip");

    QTest::newRow("first dump, the connect tip gone") << true << QByteArray() << QByteArray() << true;
    QTest::newRow("under the DSP update's tip") << false << hex("F1 00 7E") << QByteArray() << true;
    QTest::newRow("under the transfer's tip") << false << QByteArray() << hex("F1 F2 7E") << true;
    QTest::newRow("asked for again, no tip up") << false << QByteArray() << QByteArray() << false;
}

void TestReplies::doneTipEndsAWait()
{
    QFETCH(bool, firstDump);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, during);
    QFETCH(bool, tip);

    if (firstDump) {
        connectTo(kMixer);
        window->hideTip();
    } else {
        connectWithDump();
        if (!before.isEmpty())
            window->onReadyRead(kMixer, before);
        askForDump();
        if (!during.isEmpty())
            window->onReadyRead(kMixer, during);
    }
    answerDump(knownDump());
    QCOMPARE(window->tipShown(), tip);
    if (tip)
        QVERIFY(tipShows(window.get(), QStringLiteral("数据更新完成")));
    QTRY_VERIFY(!window->tipShown());
}

// A dump asked for again comes in quietly; the mixer reports a DSP update
// within the half-second after it. The update's tip stays until the dump
// that ends the update, which shows "数据更新完成".
void TestReplies::quietDumpKeepsALaterTip()
{
    connectWithDump();
    askForDump();
    answerDump(knownDump());
    QVERIFY(!window->tipShown());
    window->onReadyRead(kMixer, hex("F1 00 7E"));
    QVERIFY(TimerFence(kDoneDelayMs).pass());
    // Its ring has turned meanwhile: until it is where a fresh one starts.
    QTRY_VERIFY(tipShows(window.get(), QStringLiteral("正在更新DSP")));

    askForDump();
    answerDump(knownDump());
    QVERIFY(tipShows(window.get(), QStringLiteral("数据更新完成")));
    QTRY_VERIFY(!window->tipShown());
}

void TestReplies::unchangedDumpPaintsNothing_data()
{
    QTest::addColumn<const ShownWindow *>("shown");
    for (const ShownWindow &shown : kShownWindows)
        QTest::newRow(shown.row) << &shown;
}

// A dump that holds what the console and a shown window show draws nothing
// and restyles nothing: no tip over the console, no strip, no editor, no
// curve repainted.
void TestReplies::unchangedDumpPaintsNothing()
{
    QFETCH(const ShownWindow *, shown);
    connectWithDump();
    if (shown->open) {
        shown->open(window.get());
        QVERIFY(TimerFence(kMdiLayoutMs).pass());
    }
    askForDump();
    handlePostedEvents();
    sent->requests.clear();
    EventTally tally{QEvent::Paint, QEvent::StyleChange, QEvent::PaletteChange};
    answerDump(knownDump());
    handlePostedEvents();
    QStringList painted;
    for (QObject *object : tally.receivers(QEvent::Paint))
        painted << QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
    painted.sort();
    QCOMPARE(painted.join(QLatin1String(", ")), QString());
    QCOMPARE(tally.count(QEvent::StyleChange), 0);
    QCOMPARE(tally.count(QEvent::PaletteChange), 0);
    QVERIFY(!window->tipShown());
    QTRY_COMPARE(sent->payloads(), QList<QByteArray>{hex("F5 7F")});
}

// A dump that moves CH1's fader repaints the fader and the level text, and
// beneath them only what they lie on.
void TestReplies::dumpRepaintsWhatChanged()
{
    connectWithDump();
    auto *ch1 = window->findChild<InputItem *>(QStringLiteral("widget_1"));
    auto *fader = ch1->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    auto *edit = ch1->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QByteArray moved = knownDump();
    moved[0] = char(0x64); // CH1 fader 100
    askForDump();
    handlePostedEvents();
    EventTally tally{QEvent::Paint, QEvent::StyleChange, QEvent::PaletteChange};
    answerDump(moved);
    handlePostedEvents();

    QCOMPARE(fader->value(), 100);
    const QSet<QObject *> painted = tally.receivers(QEvent::Paint);
    QVERIFY(painted.contains(fader));
    QVERIFY(painted.contains(edit));
    for (QObject *object : painted) {
        auto *widget = qobject_cast<QWidget *>(object);
        const bool beneath = widget && (widget->isAncestorOf(fader) || widget->isAncestorOf(edit));
        QVERIFY2(widget == fader || widget == edit || beneath,
                 qPrintable(QStringLiteral("%1 %2 repainted").arg(object->metaObject()->className(), object->objectName())));
    }
    QCOMPARE(tally.count(QEvent::StyleChange), 0);
    QCOMPARE(tally.count(QEvent::PaletteChange), 0);
}

// Refused while connecting, a dump ends the attempt as a disconnect does;
// refused once connected, it changes nothing.
void TestReplies::shortDumpIsRefused()
{
    connectTo(kMixer);
    AllData::AllChData[0].level = 7;
    AllData::LinkPartner[0] = AllData::NotLinked;
    QSignalSpy closed(window.get(), &MainWindow::sigCloseDevice);
    BoxRecorder boxes;
    answerDump(knownDump().left(2167));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("数据错误，请核对数据!")});
    QCOMPARE(int(AllData::AllChData[0].level), 7);
    QCOMPARE(AllData::LinkPartner[0], AllData::NotLinked);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F0 00")});
    QCOMPARE(sent->keys(), QStringList{kMixer});
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QCOMPARE(connectAction()->text(), QStringLiteral("&连接"));
    QTRY_VERIFY(connectAction()->isEnabled());
    QCOMPARE(closed.size(), 1);

    connectTo(kMixer);
    answerDump(knownDump());
    QTRY_VERIFY(connectAction()->isEnabled());
    QCOMPARE(connectAction()->text(), QStringLiteral("&断开"));
    AllData::AllChData[0].level = 7;
    askForDump();
    sent->requests.clear();
    answerDump(knownDump().left(2167));
    // Longer than the window's wait after a dump it takes (500 ms).
    QVERIFY(TimerFence(700).pass());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(int(AllData::AllChData[0].level), 7);
    QCOMPARE(AllData::DeviceAddress, kMixer);
    QVERIFY(connectAction()->isEnabled());
    QVERIFY(sent->requests.isEmpty());
}

void TestReplies::busyDumpIsNotClosed()
{
    connectTo(kMixer);
    window->onReadyRead(kMixer, hex("F1 00 7E"));
    answerDump(knownDump());
    QTRY_VERIFY(connectAction()->isEnabled());
    // Enabling and the end-of-transfer request are one step.
    handlePostedEvents();
    QVERIFY(sent->requests.isEmpty());
}

void TestReplies::dspUpdatedFetchesDump()
{
    connectTo(kMixer);
    window->onReadyRead(kMixer, hex("F1 00 7E"));
    window->onReadyRead(kMixer, hex("F1 00 7F"));
    expectDumpAskedAndClosed();
}

// F1 00 7F, sent once and unacknowledged, is lost: once the update's tip
// has run out the dump is fetched, and the transfer closed behind it.
void TestReplies::updateWithoutItsEndFetchesDump()
{
    connectWithDump();
    window->onReadyRead(kMixer, hex("F1 00 7E"));
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(TimerFence(kDspTipMs).pass());
    expectDumpAskedAndClosed();
}

// The answer to a mode load comes after the mixer reported its update (the
// first answer lost, the resend answered late): the dump is fetched once.
void TestReplies::loadAnsweredAfterItsUpdate()
{
    connectWithDump();
    entryOf(loadMenu(window.get()), QStringLiteral("2"))->trigger();
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("F5 00"), hex("F3 01 02")}));
    window->onReadyRead(kMixer, hex("F1 00 7E"));
    window->onReadyRead(kMixer, hex("F1 00 7F"));
    sent->answer(1);
    handlePostedEvents();
    QVERIFY(TimerFence(kDspTipMs).pass());
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("F5 00"), hex("F3 01 02"), hex("FF F2 00")}));
}

void TestReplies::lostUpdateEndAfterTheConnection_data()
{
    QTest::addColumn<bool>("connectAgain");
    QTest::newRow("disconnected") << false;
    QTest::newRow("connected again, its dump awaited") << true;
}

// The connection ends while the mixer updates its DSP: the update's end
// asks for nothing, neither without a mixer nor on the next connection,
// which asks for the dump itself.
void TestReplies::lostUpdateEndAfterTheConnection()
{
    QFETCH(bool, connectAgain);
    connectWithDump();
    window->onReadyRead(kMixer, hex("F1 00 7E"));
    window->onConnect();
    QTRY_VERIFY(connectAction()->isEnabled());
    QCOMPARE(connectAction()->text(), QStringLiteral("&连接"));
    sent->requests.clear();
    if (connectAgain)
        connectTo(kMixer);
    QVERIFY(TimerFence(kDspTipMs).pass());
    QVERIFY(sent->requests.isEmpty());
}

// Only the reply to the dump asked for last is applied: the link hands it
// over with the number of the request it completes.
void TestReplies::onlyTheAnswerToTheLastAskIsApplied_data()
{
    QTest::addColumn<bool>("askAgain"); // a second dump request after the connection's
    QTest::addColumn<int>("answering"); // the request, 1 or 2, whose reply carries the dump
    QTest::addColumn<int>("step");      // added to that request's number
    QTest::addColumn<bool>("applied");
    QTest::newRow("the answer") << false << 1 << 0 << true;
    QTest::newRow("a reply to the next request") << false << 1 << 1 << false;
    QTest::newRow("the answer to the earlier request") << true << 1 << 0 << false;
    QTest::newRow("the answer to the later request") << true << 2 << 0 << true;
}

void TestReplies::onlyTheAnswerToTheLastAskIsApplied()
{
    QFETCH(bool, askAgain);
    QFETCH(int, answering);
    QFETCH(int, step);
    QFETCH(bool, applied);
    connectTo(kMixer);
    QList<quint64> asked{dumpAsked};
    if (askAgain) {
        askForDump();
        asked << dumpAsked;
    }
    AllData::AllChData[0].level = 7;
    AllData::CurrentMode = 0;
    window->onReadyRead(kMixer, hex("F2 00") + knownDump(), asked.at(answering - 1) + step);
    QCOMPARE(int(AllData::AllChData[0].level), applied ? 190 : 7);
    QCOMPARE(AllData::CurrentMode, applied ? 3 : 0);
}

// A mixer slower than the resend answers a request more than once: the
// first answer is applied, the later copies change nothing.
void TestReplies::secondCopyChangesNothing()
{
    connectTo(kMixer);
    answerDump(knownDump());
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QByteArray later = knownDump();
    later[0] = char(50);
    answerDump(later);
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    auto *ch1 = window->findChild<InputItem *>(QStringLiteral("widget_1"));
    QCOMPARE(ch1->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 190);
}

// The mixer built the dump before it took the changes that went out after
// the request: they stay on the console, and the state is asked for again.
void TestReplies::changesAfterTheAskStayOnTheDump()
{
    connectTo(kMixer);
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = AllData::NotLinked;
    AllData::AllChData[1].level = 0;
    AllData::AllDcaData[0].level = 0;
    window->findChild<HomeWindow *>()->refreshAll();
    sent->requests.clear();
    const auto drag = [this](const char *strip, int position) {
        auto *fader = window->findChild<QWidget *>(QLatin1String(strip))
                          ->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
        fader->setSliderDown(true);
        fader->setSliderPosition(position);
        fader->setSliderDown(false);
    };
    drag("widget_2", 150);
    drag("widget_DCA1", 60);
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("01 01 01 96"), hex("01 0B 00 3C")}));
    sent->requests.clear();

    answerDump(knownDump()); // CH2 at 100, DCA group 1 at 0
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QCOMPARE(int(AllData::AllChData[1].level), 150);
    QCOMPARE(int(AllData::AllDcaData[0].level), 60);
    QCOMPARE(AllData::LinkPartner[0], 1);
    auto *ch2 = window->findChild<InputItem *>(QStringLiteral("widget_2"));
    QCOMPARE(ch2->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 150);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("FF F2 00")});
}

// After a block of state went out behind the request, the dump is stale as
// a whole: it is not applied, and the state is asked for again once no
// request waits (here at once).
void TestReplies::blockAfterTheAskMakesTheDumpStale_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("parameters");
    QTest::addColumn<QByteArray>("payloadStart");
    QTest::newRow("a copy of CH3 onto CH5") << int(CmdCopy) << QList<int>{CH, 2} << hex("F6 01 02 02 04");
    QTest::newRow("CH2's EQ block") << int(CmdBlock) << QList<int>{15, CH, 1} << hex("F2 04 01 01");
    QTest::newRow("CH2's record") << int(CmdBlock) << QList<int>{51, CH, 1} << hex("F2 FB 01 01");
    QTest::newRow("the whole state") << int(CmdBlock) << QList<int>{0} << hex("F2 00");
    QTest::newRow("the delete of DCA group 1") << int(CmdReset) << QList<int>{0xFB, DCA, 0} << hex("F4 FB 0B 00");
    QTest::newRow("the factory reset") << int(CmdReset) << QList<int>{0xFA} << hex("F4 FA");
    QTest::newRow("a load of user mode 3") << int(CmdUserMode) << QList<int>{1, 3} << hex("F3 01 03");
    QTest::newRow("a save into user mode 4") << int(CmdUserMode) << QList<int>{0, 4} << hex("F3 00 04");
}

void TestReplies::blockAfterTheAskMakesTheDumpStale()
{
    QFETCH(int, command);
    QFETCH(QList<int>, parameters);
    QFETCH(QByteArray, payloadStart);
    connectTo(kMixer);
    AllData::CopyList = {4};
    parameters << -1 << -1 << -1;
    window->sendToDevice(CommandIndex(command), parameters.at(0), parameters.at(1), parameters.at(2));
    QCOMPARE(sent->payloads().size(), 1);
    QCOMPARE(sent->payloads().first().left(payloadStart.size()).toHex(' '), payloadStart.toHex(' '));
    sent->requests.clear();
    AllData::AllChData[0].level = 7;

    answerDump(knownDump());
    QCOMPARE(int(AllData::AllChData[0].level), 7);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("FF F2 00")});
    dumpAsked = sent->numberOf(hex("FF F2 00"));
    answerDump(knownDump());
    QCOMPARE(int(AllData::AllChData[0].level), 190);
}

void TestReplies::transferDoneClosesTransfer()
{
    connectTo(kMixer);
    window->onReadyRead(kMixer, hex("F1 F2 7E"));
    QVERIFY(sent->requests.isEmpty());
    window->onReadyRead(kMixer, hex("F1 F2 7F"));
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F5 7F")});
}

void TestReplies::unknownProgressIgnored()
{
    connectTo(kMixer);
    const QByteArray replies[] = {hex("F1 01 7F"), hex("F1 00 7D"), hex("F1 00"), hex("F1"), hex("55 00 7F")};
    for (const QByteArray &reply : replies)
        window->onReadyRead(kMixer, reply);
    window->onReadyRead(kMixer, QByteArray());
    QVERIFY(sent->requests.isEmpty());
}

void TestReplies::levelsStoredByChannel()
{
    connectTo(kMixer);
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair{99, 99};
    window->onReadyRead(kMixer, hex("F2 F5 010203040506 0708 090A 0B0C 0D0E 0F10 111213141516 1718"));

    const LevelPair expected[18] = {
        {1, 99}, {2, 99}, {3, 99}, {4, 99}, {5, 99}, {6, 99},   // CH1-CH6: left only
        {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16},          // line, DIG1, DIG2, FX1, FX2
        {17, 99}, {18, 99}, {19, 99}, {20, 99}, {21, 99}, {22, 99}, // AUX1-AUX6: left only
        {23, 24},                                               // main
    };
    for (int n = 0; n < 18; ++n) {
        QCOMPARE(AllData::LevelData[n].left, expected[n].left);
        QCOMPARE(AllData::LevelData[n].right, expected[n].right);
    }
}

void TestReplies::levelBytesAreSigned()
{
    connectTo(kMixer);
    window->onReadyRead(kMixer, hex("F2 F5 80 7F") + QByteArray(22, '\0'));
    QCOMPARE(AllData::LevelData[0].left, -128);
    QCOMPARE(AllData::LevelData[1].left, 127);
}

void TestReplies::shortLevelReportRefused()
{
    connectTo(kMixer);
    window->onReadyRead(kMixer, hex("F2 F5") + QByteArray(23, '\x09'));
    for (const LevelPair &level : AllData::LevelData) {
        QCOMPARE(level.left, 0);
        QCOMPARE(level.right, 0);
    }
}

void TestReplies::chargeState_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("on") << 0 << hex("D0 7F") << 127 << QStringLiteral("充电开");
    QTest::newRow("off") << 127 << hex("D0 00") << 0 << QStringLiteral("充电关");
    QTest::newRow("signed byte") << 0 << hex("D0 FF") << -1 << QStringLiteral("充电开");
    QTest::newRow("no byte keeps the state") << 127 << hex("D0") << 127 << QStringLiteral("充电开");
}

void TestReplies::chargeState()
{
    QFETCH(int, stored);
    QFETCH(QByteArray, reply);
    QFETCH(int, state);
    QFETCH(QString, text);
    connectTo(kMixer);
    AllData::ChargeState = stored;
    window->onReadyRead(kMixer, reply);
    QCOMPARE(AllData::ChargeState, state);
    QCOMPARE(window->menuBar()->actions().at(5)->text(), text);
}

void TestReplies::networkSettings()
{
    connectTo(kMixer);
    AllData::IpAddress = QStringLiteral("10.0.0.2");
    window->onNetworkRefresh();
    window->onReadyRead(kMixer, hex("D1 C0A80158 FFFFFF00 C0A80101"), sent->numberOf(hex("FF F2 D1")));
    QCOMPARE(AllData::IpAddress, QStringLiteral("192.168.1.88"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.255.255.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("192.168.1.1"));

    // The settings window, opened after the reply, shows what the mixer sent.
    window->onSetNetwork();
    auto *settings = window->findChild<NetworkSet *>();
    QVERIFY(settings);
    QCOMPARE(settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_IP"))->ip(), QStringLiteral("192.168.1.88"));
    QCOMPARE(settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_Mask"))->ip(), QStringLiteral("255.255.255.0"));
    QCOMPARE(settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_gateway"))->ip(), QStringLiteral("192.168.1.1"));
}

// The mixer answers a query with the settings it holds when the query
// arrives; settings set behind it reach it later. Only the answer to the
// query asked for last is taken, with the settings set after it kept.
void TestReplies::networkAnswerKeepsTheSettingsSetAfterItsQuery_data()
{
    QTest::addColumn<int>("answering"); // 1: the query, 2: a second query after the set, 0: none
    QTest::addColumn<bool>("askAgain");
    QTest::addColumn<QString>("address");
    QTest::newRow("the answer to the query before the set") << 1 << false << "10.0.0.9";
    QTest::newRow("a late copy, completing no request") << 0 << false << "10.0.0.9";
    QTest::newRow("the answer to the first of two queries") << 1 << true << "10.0.0.9";
    QTest::newRow("the answer to the query after the set") << 2 << true << "192.168.1.88";
}

void TestReplies::networkAnswerKeepsTheSettingsSetAfterItsQuery()
{
    QFETCH(int, answering);
    QFETCH(bool, askAgain);
    QFETCH(QString, address);
    connectTo(kMixer);
    window->onNetworkRefresh();
    QList<quint64> queries{sent->numberOf(hex("FF F2 D1"))};
    AllData::IpAddress = QStringLiteral("10.0.0.9");
    AllData::SubnetMask = QStringLiteral("255.0.0.0");
    AllData::Gateway = QStringLiteral("10.0.0.1");
    window->sendToDevice(CmdNetwork);
    QCOMPARE(sent->payloads().last(), hex("D1 0A000009 FF000000 0A000001"));
    if (askAgain) {
        window->onNetworkRefresh();
        queries << sent->numberOf(hex("FF F2 D1"));
    }
    window->onReadyRead(kMixer, hex("D1 C0A80158 FFFFFF00 C0A80101"), answering ? queries.at(answering - 1) : 0);
    QCOMPARE(AllData::IpAddress, address);
}

void TestReplies::shortNetworkSettingsIgnored()
{
    connectTo(kMixer);
    AllData::IpAddress = QStringLiteral("10.0.0.2");
    window->onReadyRead(kMixer, hex("D1 C0A80158 FFFFFF00 C0A801"));
    QCOMPARE(AllData::IpAddress, QStringLiteral("10.0.0.2"));
}

void TestReplies::effectParametersStored()
{
    connectTo(kMixer);
    std::memset(&AllData::AllChData[9], 0, sizeof(ChannelData));
    std::memset(&AllData::AllChData[10], 0, sizeof(ChannelData));
    QByteArray parameters;
    for (int n = 0; n < 47; ++n)
        parameters += char(0x30 + n);
    const QString shownPreset = fx2Preset();
    const quint64 load = loadFx2Preset();
    window->onReadyRead(kMixer, hex("F2 BF 04 01") + parameters, load);
    QCOMPARE(fx2Preset(), shownPreset); // the editor is hidden: only stored

    const auto *fx2 = reinterpret_cast<const quint8 *>(&AllData::AllChData[10]);
    QCOMPARE(int(fx2[360]), 0);
    for (int n = 0; n < 47; ++n)
        QCOMPARE(int(fx2[361 + n]), 0x30 + n);
    QCOMPARE(int(AllData::AllChData[10].fxPreset), 0x30);
    QCOMPARE(int(AllData::AllChData[10].FxParam.modulation[8]), 0x30 + 46);
    const auto *fx1 = reinterpret_cast<const quint8 *>(&AllData::AllChData[9]);
    for (int n = 0; n < 408; ++n)
        QCOMPARE(int(fx1[n]), 0);
    QVERIFY(sent->requests.isEmpty());
}

void TestReplies::effectParametersRefused_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("effect 2") << hex("F2 BF 04 02") + QByteArray(47, '\x11');
    QTest::newRow("46 bytes") << hex("F2 BF 04 00") + QByteArray(46, '\x11');
    QTest::newRow("no effect index") << hex("F2 BF 04");
    QTest::newRow("other sub-code") << hex("F2 BF 03 00") + QByteArray(47, '\x11');
}

void TestReplies::effectParametersRefused()
{
    QFETCH(QByteArray, reply);
    connectTo(kMixer);
    std::memset(&AllData::AllChData[9], 0, 3 * sizeof(ChannelData));
    window->sendToDevice(CmdEffect, EffectSub::UserMode, EffectUserSelector::Load, FX, 0);
    window->onReadyRead(kMixer, reply, sent->numberOf(hex("BF 01 01 04 00 00")));
    const auto *rows = reinterpret_cast<const quint8 *>(&AllData::AllChData[9]);
    for (int n = 0; n < 3 * 408; ++n)
        QCOMPARE(int(rows[n]), 0);
}

// The mixer answers a preset load with the parameters as it loads them,
// before it takes the changes behind the load: a slider moved after it keeps
// its value, and a second copy of the answer changes nothing.
void TestReplies::effectAnswerKeepsTheChangesAfterItsLoad_data()
{
    QTest::addColumn<bool>("copyCompletesNothing"); // the copy comes as a reply to no request, or as the load's again
    QTest::newRow("a late copy") << true;
    QTest::newRow("the answer twice") << false;
}

void TestReplies::effectAnswerKeepsTheChangesAfterItsLoad()
{
    QFETCH(bool, copyCompletesNothing);
    connectTo(kMixer);
    const quint64 load = loadFx2Preset();
    auto *fx2 = reinterpret_cast<quint8 *>(&AllData::AllChData[10]);
    // Distortion (record bytes 372-380): moved to 0x44 while the load is answered.
    std::memset(fx2 + 372, 0x44, 9);
    window->sendToDevice(CmdEffect, 4, FX, 1);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("BF 04 04 01") + QByteArray(9, '\x44')});

    const QByteArray answer = hex("F2 BF 04 01 15") + QByteArray(46, '\x22');
    window->onReadyRead(kMixer, answer, load);
    QCOMPARE(int(fx2[371]), 0x22);
    QCOMPARE(int(fx2[372]), 0x44);
    QCOMPARE(int(fx2[380]), 0x44);

    std::memset(fx2 + 372, 0x55, 9); // moved again
    window->sendToDevice(CmdEffect, 4, FX, 1);
    window->onReadyRead(kMixer, answer, copyCompletesNothing ? 0 : load);
    QCOMPARE(int(fx2[371]), 0x22);
    QCOMPARE(int(fx2[372]), 0x55);
    QCOMPARE(int(fx2[380]), 0x55);
}

void TestReplies::shownEffectEditorSendsNothing()
{
    connectTo(kMixer);
    MessageCtl open;
    open.type = FX;
    open.index = 1;
    open.value = -1;
    window->onFxParamWind(open);
    const quint64 load = loadFx2Preset();
    window->onReadyRead(kMixer, hex("F2 BF 04 01") + QByteArray(47, '\x15'), load);
    QCOMPARE(int(AllData::AllChData[10].fxPreset), 0x15);
    QCOMPARE(fx2Preset(), QStringLiteral("用户 - 1")); // preset 21: the first user slot
    QVERIFY(sent->requests.isEmpty());
}

QTEST_MAIN(TestReplies)
#include "tst_replies.moc"
