/*
 * Drives a whole MainWindow and checks the effects editor from both ends: the payload each user
 * change hands to the link, and what editor and strips show once a reply is fed in. Every test
 * gets a new window with a recorder on it, while the parameter rows and the device address are
 * shared program state. A test therefore writes its rows first, connects if it needs to, opens the
 * editor for one effect return and then acts. Replies are simulated by calling onReadyRead or by
 * emitting sigAnswered, because the socket used as the mixer port never answers.
 */
#include "MAIN/mainwindow.h"
#include "MAIN/serialportlist.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/effects/effusermode.h"
#include "SHOW/strips/effectitem.h"
#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "link/linksettings.h"
#include "share/commandset.h"
#include "support/boxrecorder.h"
#include "support/effecttestkit.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"

#include <QComboBox>
#include <QLabel>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <memory>

using namespace EffectTestKit;

// The effects editor inside the program: the device commands of its
// changes, the effect-return strips following the preset, and the editor
// refreshed by the mixer's effect parameters.
class TestEffectCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnTheFirstPreset();
    void openingSendsNothing();
    void algorithmSendsItsByteAndDefaults_data();
    void algorithmSendsItsByteAndDefaults();
    void sliderSendsItsGroup_data();
    void sliderSendsItsGroup();
    void loadSendsThePresetAndNamesIt();
    void saveSendsTheSlot();
    void savesIntoTwoSlotsBothWait();
    void unconnectedSendsNothing();
    void effectParametersRefreshTheShownEditor();
    void presetWithoutNameShowsNothing();

private:
    void connectToMixer();
    void open(int fx, int page);
    // The link reports the reply to the request recorded last.
    void answerLast()
    {
        emit communication::CommunicationExecute::getInstance()->sigAnswered(sent->requests.last().frame);
    }
    // Looked up anew on each call, and null if the window holds no such child. Both effect returns
    // are read through it, so it shows whichever return open() was last called for.
    EffParam *editor() const { return window->findChild<EffParam *>(); }
    QString stripPreset(int fx) const
    {
        // Strip names count from 1 while fx counts from 0, so fx 1 is widget_F2.
        auto *strip = window->findChild<EffectItem *>(QStringLiteral("widget_F%1").arg(fx + 1));
        return child<QToolButton>(strip, "toolButton_mode")->text();
    }
    QString editorPreset() const { return child<QToolButton>(editor(), "toolButton_mode")->text(); }
    void pickAndClick(int preset, const char *action);
    // The program loads a preset onto effect return fx, as the preset picker
    // does; the number of the request, whose reply carries the parameters.
    quint64 loadPreset(int fx)
    {
        window->sendToDevice(CmdEffect, EffectSub::UserMode, EffectUserSelector::Load, FX, fx);
        const quint64 load = sent->requests.last().number;
        // Cleared after the number is taken, so that a later check for an empty list sees only
        // what the reply itself caused to be sent.
        sent->requests.clear();
        return load;
    }

    QUdpSocket deadEnd; // the link's mixer port; nothing answers
    std::unique_ptr<MainWindow> window;
    // Built on the window and declared after it, so it is also destroyed first if cleanup() has
    // not run.
    std::unique_ptr<RequestRecorder> sent;
};

void TestEffectCommands::initTestCase()
{
    // Port 0 lets the system pick a free port. The bind has to come first, because
    // prepareProgram() is given the number it yields.
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
    // An empty port list keeps the result independent of the serial ports on the machine that runs
    // the test.
    SerialPortList::setSource([] { return QList<SerialPortList::Port>(); });
}

void TestEffectCommands::init()
{
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    // The tests click widgets and ask for isVisible(), which is true only once the window around
    // them is shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestEffectCommands::cleanup()
{
    // The recorder holds on to the window it was given, so it goes first.
    sent.reset();
    window.reset();
    // The address is static and outlives the window. Left set, it would make the next test start
    // out connected, and unconnectedSendsNothing() relies on an empty one.
    AllData::DeviceAddress.clear();
}

// As the program connects when the mixer accepts the model.
void TestEffectCommands::connectToMixer()
{
    // The order matters: the program first starts connecting, then gets the reply that makes it
    // store the sender's address. A failing QCOMPARE here leaves only this helper; the calling
    // test runs on, though it is marked as failed.
    window->onConnect();
    window->onReadyRead(QStringLiteral("127.0.0.1"), QByteArray::fromHex("F76004"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    // Drops whatever connecting has sent, so the tests can compare the whole list with their own
    // requests.
    sent->requests.clear();
}

void TestEffectCommands::open(int fx, int page)
{
    MessageCtl ctl;
    ctl.type = FX;
    ctl.index = static_cast<quint8>(fx);
    // Page -1 is the preset picker and 0 to 4 are the effect blocks, so 3 is reverb/echo.
    ctl.value = page;
    window->onFxParamWind(ctl);
    QVERIFY(editor()->isVisible());
}

void TestEffectCommands::pickAndClick(int preset, const char *action)
{
    auto *picker = child<EffUserMode>(editor(), "page_mode");
    // User slots 21 to 40 are on the second tab, all other presets on the first. Preset 42 is thus
    // button 41 on tab 0, and preset 23 is button 22 on tab 1. The tab is turned first so that the
    // button is on the page in front.
    child<QTabWidget>(picker, "tabWidget")->setCurrentIndex(preset >= 21 && preset <= 40 ? 1 : 0);
    QTest::mouseClick(picker->getModeButton(preset - 1), Qt::LeftButton);
    child<QPushButton>(picker, action)->click();
}

void TestEffectCommands::startsOnTheFirstPreset()
{
    const QString highlight = QStringLiteral(
        "QPushButton{   border: 1px solid rgb(100,100,100);   border-radius: 3px;   color: rgb(255,127,39);"
        "   background-color: rgba(83, 26, 26, 0);}QPushButton:hover{   color: rgb(255,255,255);}"
        "QPushButton:pressed{   border: 1px solid rgb(180,180,180);}");
    // The test writes no row and does not connect, so preset 1 is the program's own starting
    // state. Both returns are checked, since each has its own strip.
    for (int fx : {0, 1}) {
        open(fx, -1);
        auto *picker = child<EffUserMode>(editor(), "page_mode");
        QCOMPARE(picker->getModeButton(0)->text(), QStringLiteral("房间 1"));
        QCOMPARE(picker->getModeButton(0)->styleSheet(), highlight);
        QCOMPARE(child<QTabWidget>(picker, "tabWidget")->currentIndex(), 0);
        QCOMPARE(editorPreset(), QStringLiteral("房间 1"));
        QCOMPARE(stripPreset(fx), QStringLiteral("房间 1"));
    }
    QVERIFY(sent->requests.isEmpty());
}

void TestEffectCommands::openingSendsNothing()
{
    connectToMixer();
    // Gives bytes 361 to 407 values that differ from each other, wrapped to eight bits: 361
    // becomes 105 and 407 becomes 151. The controls then have to move when the editor opens, and
    // that movement must not be taken for a user's change.
    for (int n = 361; n < 408; ++n)
        rowBytes(kFx1Row)[n] = static_cast<quint8>(n);
    // The loop would leave 109 here, which is no reverb algorithm; 8 is one.
    rowBytes(kFx1Row)[365] = 8;
    open(0, 3);
    open(1, -1);
    open(0, -1);
    child<QToolButton>(editor(), "toolButton_mode")->click();
    editor()->refresh();
    QVERIFY(sent->requests.isEmpty());
}

void TestEffectCommands::algorithmSendsItsByteAndDefaults_data()
{
    QTest::addColumn<int>("fx");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("switchByte");
    QTest::addColumn<int>("switchValue");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<QString>("stripLabel");
    QTest::addColumn<QString>("name");
    // BF 02 s type index algorithm, then the whole group, on/off byte first,
    // with the algorithm's defaults.
    QTest::newRow("FX1 乒乓延时") << 0 << "comboBox_Reverb" << 6 << 387 << 0
                                 << QList<QByteArray>{QByteArray::fromHex("BF02030400" "06"),
                                                      QByteArray::fromHex("BF060400" "00" "3D013B44407153" "40581E41")}
                                 << "label_Param4" << "乒乓延时";
    // On/off is 127 here and 0 in the row above, which shows that a new algorithm replaces the
    // parameters but keeps the switch as stored.
    QTest::newRow("FX2 大厅堂") << 1 << "comboBox_Reverb" << 1 << 387 << 127
                               << QList<QByteArray>{QByteArray::fromHex("BF02030401" "01"),
                                                    QByteArray::fromHex("BF060401" "7F" "40002741407153" "40004000")}
                               << "label_Param4" << "大厅堂";
    // The modulation group is shorter: 9 bytes, 399 to 407, against 12 for reverb/echo at 387 to
    // 398.
    QTest::newRow("FX1 震音效果") << 0 << "comboBox_Mode" << 5 << 399 << 127
                                 << QList<QByteArray>{QByteArray::fromHex("BF02040400" "05"),
                                                      QByteArray::fromHex("BF070400" "7F" "7F14450000" "3C5A40")}
                                 << "label_Param5" << "震音效果";
}

void TestEffectCommands::algorithmSendsItsByteAndDefaults()
{
    QFETCH(int, fx);
    QFETCH(QString, list);
    QFETCH(int, algorithm);
    QFETCH(int, switchByte);
    QFETCH(int, switchValue);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(QString, stripLabel);
    QFETCH(QString, name);
    connectToMixer();
    // With cleared rows the algorithm starts at 0. A combo box reports no change when set to the
    // index it already has, so the rows use 6, 1 and 5.
    clearRows();
    rowBytes(fx == 0 ? kFx1Row : kFx2Row)[switchByte] = static_cast<quint8>(switchValue);
    open(fx, 3);
    child<QComboBox>(editor(), list)->setCurrentIndex(algorithm);
    QCOMPARE(sent->payloads(), payloads);
    // The console's strip names the new algorithm.
    auto *strip = window->findChild<EffectItem *>(QStringLiteral("widget_F%1").arg(fx + 1));
    QCOMPARE(child<QLabel>(strip, stripLabel)->text(), name);
}

void TestEffectCommands::sliderSendsItsGroup_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("payload");
    // Reverb/echo group 387-398 after "乒乓延时" loaded its defaults, on FX2.
    QTest::newRow("delay time") << "horizontalSlider_Reverb_TimeDel" << 64
                                << QByteArray::fromHex("BF060401" "7F3D013B44407153405840" "41");
    // The changed byte is the ninth of the group, so 387 + 8 = 395, where the default 40 becomes
    // 00. In the delay time row it is the eleventh, byte 397, going from 1E to 40.
    QTest::newRow("echo level") << "horizontalSlider_Reverb_LevelDel" << 0
                                << QByteArray::fromHex("BF060401" "7F3D013B44407153" "00581E41");
    // A page off the tab bar sends its own group: wah-wah 367-371.
    QTest::newRow("wah filter") << "horizontalSlider_WahWah_Filter" << 100
                                << QByteArray::fromHex("BF030401" "7F64000000");
}

void TestEffectCommands::sliderSendsItsGroup()
{
    QFETCH(QString, slider);
    QFETCH(int, position);
    QFETCH(QByteArray, payload);
    clearRows();
    rowBytes(kFx2Row)[387] = 127;
    rowBytes(kFx2Row)[367] = 127;
    connectToMixer();
    open(1, 3);
    child<QComboBox>(editor(), "comboBox_Reverb")->setCurrentIndex(6);
    // Choosing the algorithm has just sent two requests of its own; without this they would be
    // compared along with the slider's.
    sent->requests.clear();
    drag(child<QSlider>(editor(), slider), position);
    QCOMPARE(sent->payloads(), QList<QByteArray>{payload});
}

void TestEffectCommands::loadSendsThePresetAndNamesIt()
{
    clearRows();
    rowBytes(kFx1Row)[kPresetByte] = 1;
    rowBytes(kFx2Row)[kPresetByte] = 2;
    connectToMixer();
    // The rows were written directly, so the strips have to be told to read them again.
    window->findChild<HomeWindow *>()->refreshAll();
    QCOMPARE(stripPreset(0), QStringLiteral("房间 1"));
    open(0, -1);
    BoxRecorder boxes;
    pickAndClick(42, "Btn_LoadMode");
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("BF01010400" "2A")});
    QVERIFY(boxes.boxes.isEmpty()); // until the mixer has answered
    answerLast();
    QCOMPARE(boxes.texts(), QStringList{"调用完成!"});
    QCOMPARE(editorPreset(), QStringLiteral("PARTY HOUSE2"));
    QCOMPARE(stripPreset(0), QStringLiteral("PARTY HOUSE2"));
    QCOMPARE(stripPreset(1), QStringLiteral("房间 2"));

    // A user slot on FX2.
    sent->requests.clear();
    open(1, -1);
    pickAndClick(40, "Btn_LoadMode");
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("BF01010401" "28")});
    // No reply is reported for this load, yet both names have changed: the names follow the click,
    // while the completion box waits for the answer.
    QCOMPARE(editorPreset(), QStringLiteral("用户 - 20"));
    QCOMPARE(stripPreset(1), QStringLiteral("用户 - 20"));
    QCOMPARE(stripPreset(0), QStringLiteral("PARTY HOUSE2"));
}

void TestEffectCommands::saveSendsTheSlot()
{
    clearRows();
    rowBytes(kFx1Row)[kPresetByte] = 5;
    connectToMixer();
    open(0, -1);
    BoxRecorder boxes;
    pickAndClick(23, "Btn_SaveMode");
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("BF01000400" "17")});
    QVERIFY(boxes.boxes.isEmpty()); // until the mixer has answered
    answerLast();
    QCOMPARE(boxes.texts(), QStringList{"保存完成!"});
    // Saving into slot 23 copies to that slot without selecting it, so the current preset stays 5
    // and keeps its name.
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 5);
    QCOMPARE(editorPreset(), QStringLiteral("大房间"));
}

// While the link waits for the answer to an earlier save, saves into two
// other slots both wait in the queue, in order.
void TestEffectCommands::savesIntoTwoSlotsBothWait()
{
    clearRows();
    connectToMixer();
    open(0, -1);
    // Removes every receiver of the signal, then ties it straight to the send handler. With a
    // direct connection the request is handled inside the click, so nothing is still under way
    // when the queue is read.
    QObject::disconnect(window.get(), &MainWindow::sigDisposeData, nullptr, nullptr);
    connect(window.get(), &MainWindow::sigDisposeData, HVSendDatahandle::getInstance(),
            &HVSendDatahandle::onDisposeData, Qt::DirectConnection);
    auto *link = communication::CommunicationExecute::getInstance();
    // Long enough that no resend falls within the test.
    LinkSettings::setResendInterval(60000);
    BoxRecorder boxes;

    pickAndClick(22, "Btn_SaveMode");
    // Waiting for the first datagram makes sure the link has taken slot 22 off the queue and is
    // waiting for its answer before the next two are clicked.
    QTRY_VERIFY(deadEnd.hasPendingDatagrams());
    QCOMPARE(deadEnd.receiveDatagram().data().mid(6, 6), QByteArray::fromHex("BF01000400" "16"));
    pickAndClick(23, "Btn_SaveMode");
    pickAndClick(24, "Btn_SaveMode");
    QVERIFY(boxes.boxes.isEmpty()); // no answer came
    QList<QByteArray> waiting;
    // An empty frame marks the end of the queue. The payload lies between 6 leading bytes and 1
    // trailing byte, so a 13-byte frame yields 6 bytes.
    for (SendData next = link->takeNext(); !next.frame.isEmpty(); next = link->takeNext())
        waiting << next.frame.mid(6, next.frame.size() - 7);

    // Close runs in the link's own thread, and the call blocks until it is done, so the interval
    // is not put back while the link still works with the long one. The comparison comes last
    // because a failing QCOMPARE would skip both steps.
    QMetaObject::invokeMethod(link, &communication::CommunicationExecute::Close, Qt::BlockingQueuedConnection);
    LinkSettings::setResendInterval(LinkSettings::DeviceResendInterval);
    QCOMPARE(waiting, (QList<QByteArray>{QByteArray::fromHex("BF01000400" "17"), QByteArray::fromHex("BF01000400" "18")}));
}

void TestEffectCommands::unconnectedSendsNothing()
{
    clearRows();
    rowBytes(kFx1Row)[kPresetByte] = 5;
    // 33 is neither of the presets clicked below, so a refused load or save that still stored its
    // number would show.
    AllData::EffectSaveMode = 33;
    window->findChild<HomeWindow *>()->refreshAll();
    open(0, -1);
    BoxRecorder boxes;
    pickAndClick(12, "Btn_LoadMode");
    pickAndClick(24, "Btn_SaveMode");
    QCOMPARE(boxes.texts(), (QStringList{"网络未连接!", "网络未连接!"}));
    QCOMPARE(int(rowBytes(kFx1Row)[kPresetByte]), 5);
    QCOMPARE(AllData::EffectSaveMode, 33);
    QCOMPARE(editorPreset(), QStringLiteral("大房间"));
    QCOMPARE(stripPreset(0), QStringLiteral("大房间"));
    QVERIFY(sent->requests.isEmpty());
}

void TestEffectCommands::effectParametersRefreshTheShownEditor()
{
    clearRows();
    connectToMixer();
    open(1, 3);
    // The 47 bytes stand for 361 to 407 of the row: the preset, 5 algorithm bytes, then the blocks
    // of 5, 9, 6, 12 and 9 bytes. Index 26 is therefore byte 387, and index 36 is byte 397.
    QByteArray parameters(47, '\0');
    parameters[0] = 41;                // preset PARTY HOUSE1
    parameters[1 + 3] = 9;             // reverb/echo 双延时+混响
    parameters[1 + 5 + 5 + 9 + 6] = 127; // reverb/echo on
    parameters[1 + 5 + 5 + 9 + 6 + 10] = 64; // delay time
    // loadPreset() is an argument, so its request is made before onReadyRead() runs, and the reply
    // carries that request's number.
    window->onReadyRead(QStringLiteral("127.0.0.1"), QByteArray::fromHex("F2BF0401") + parameters, loadPreset(1));
    QCOMPARE(editorPreset(), QStringLiteral("PARTY HOUSE1"));
    QCOMPARE(child<QComboBox>(editor(), "comboBox_Reverb")->currentText(), QStringLiteral("双延时+混响"));
    QCOMPARE(child<QSlider>(editor(), "horizontalSlider_Reverb_TimeDel")->value(), 64);
    QCOMPARE(child<QLabel>(editor(), "label_Reverb_TimeDel_V")->text(), QStringLiteral("613 ms"));
    QCOMPARE(stripPreset(1), QStringLiteral("PARTY HOUSE1"));
    QVERIFY(sent->requests.isEmpty());
}

void TestEffectCommands::presetWithoutNameShowsNothing()
{
    clearRows();
    connectToMixer();
    open(0, 3);
    // 42 is the last preset with a name, so 43 is the first without; 255 is the largest a byte can
    // hold and would turn negative if read as a signed char.
    for (int preset : {43, 60, 255}) {
        QByteArray parameters(47, '\0');
        parameters[0] = static_cast<char>(preset);
        window->onReadyRead(QStringLiteral("127.0.0.1"), QByteArray::fromHex("F2BF0400") + parameters, loadPreset(0));
        QCOMPARE(editorPreset(), QString());
        QCOMPARE(stripPreset(0), QString());
    }
}

QTEST_MAIN(TestEffectCommands)
#include "tst_effectcommands.moc"
