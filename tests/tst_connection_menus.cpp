#include "SHOW/networkset.h"
#include "support/boxrecorder.h"
#include "support/filebytes.h"
#include "support/filedialoganswer.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"
#include "widgets/qlineeditip.h"
#include "widgets/qprogressindicator.h"

#include <QDir>
#include <QToolButton>

#include <sys/stat.h>

namespace {

// Offsets in the dump the simulated mixer reports.
constexpr int kDumpCh1Level = 0;
constexpr int kDumpCh2Level = 137;
constexpr int kDumpLinks = 2152;
constexpr int kDumpMode = 2160;

} // namespace

// One network session through the menus, in this order: user modes in the
// mixer, factory reset, charging, the mixer's network settings, user-mode
// files, and last the new network settings, which end the link.
class TestConnectionMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadModeThree();
    void presetKeepsTheMark();
    void saveIntoModeSeven();
    void factoryReset();
    void chargingSwitch();
    void networkRefreshFillsTheWindow();
    void fileSaved();
    void fileLoadedBack();
    void longerFileLoadsAsItsImage();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void networkResetGoesOutBeforeTheLinkCloses();

private:
    void expectStateSent(int ch2Level);
    // The mixer updates after a user-mode request and the program fetches
    // its state: until the end-of-transfer notice behind the dump.
    void waitForUpdate();
    void loadModeThreeBack();
    QList<QByteArray> newPayloads() const { return distinctPayloads(session.mixer); }
    int ch1Fader() const
    {
        return session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value();
    }

    QImage levelBar() const
    {
        return session.strip(0)->findChild<DLevelBar *>(QStringLiteral("widget_Level"))->grab().toImage();
    }

    Session session;
    QImage silentBar;
};

void TestConnectionMenus::initTestCase()
{
    QByteArray dump(2168, '\0');
    dump[kDumpCh1Level] = char(190);
    dump[kDumpCh2Level] = char(100);
    const char links[] = {1, 0, char(200), char(200), char(200), char(200)};
    for (int n = 0; n < 6; ++n)
        dump[kDumpLinks + n] = links[n];
    dump[kDumpMode] = 4;
    session.mixer.setDump(dump);
    // The simulated mixer answers from the GUI thread; a long resend interval
    // keeps a busy moment from doubling requests.
    LinkSettings::setResendInterval(1000);
    QVERIFY(session.start());
    silentBar = levelBar();
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{4});
    // The end-of-transfer notice that follows the dump.
    QTRY_COMPARE(session.frames(hex("F57F")).size(), 1);
    session.mixer.clearRecords();

    // Mode 3 of the mixer holds this state.
    BoxRecorder boxes;
    entryOf(saveMenu(session.window.get()), QStringLiteral("3"))->trigger();
    QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("保存完成!")});
    waitForUpdate();
    QCOMPARE(newPayloads(), (QList<QByteArray>{hex("F3 00 03"), hex("FF F2 00"), hex("F5 7F")}));
    session.mixer.clearRecords();
}

void TestConnectionMenus::waitForUpdate()
{
    QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("F57F")).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
}

// Back to the state of the dump, saved as mode 3.
void TestConnectionMenus::loadModeThreeBack()
{
    session.mixer.clearRecords();
    entryOf(loadMenu(session.window.get()), QStringLiteral("3"))->trigger();
    waitForUpdate();
    QCOMPARE(ch1Fader(), 190);
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{3});
    session.mixer.clearRecords();
}

void TestConnectionMenus::loadModeThree()
{
    entryOf(loadMenu(session.window.get()), QStringLiteral("3"))->trigger();
    QCOMPARE(AllData::CurrentMode, 3);
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{3});
    QCOMPARE(checkedModes(saveMenu(session.window.get())), QList<int>{3});
    QVERIFY(session.window->findChild<QProgressIndicator *>()->isVisible());
    waitForUpdate();
    QCOMPARE(newPayloads(), (QList<QByteArray>{hex("F5 00"), hex("F3 01 03"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{3});
    QCOMPARE(ch1Fader(), 190);
    session.mixer.clearRecords();
}

// The mark stays until the dump reports the preset mode, which unchecks
// every entry.
void TestConnectionMenus::presetKeepsTheMark()
{
    entryOf(loadMenu(session.window.get()), QStringLiteral("预设模式"))->trigger();
    QCOMPARE(AllData::CurrentMode, 3);
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{3});
    waitForUpdate();
    QCOMPARE(newPayloads(), (QList<QByteArray>{hex("F5 00"), hex("F3 01 64"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(AllData::CurrentMode, 100);
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{});
    QCOMPARE(checkedModes(saveMenu(session.window.get())), QList<int>{});
    loadModeThreeBack();
}

void TestConnectionMenus::saveIntoModeSeven()
{
    BoxRecorder boxes;
    entryOf(saveMenu(session.window.get()), QStringLiteral("7"))->trigger();
    QTRY_COMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("TV6-4"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("保存完成!"));
    waitForUpdate();
    QCOMPARE(newPayloads(), (QList<QByteArray>{hex("F3 00 07"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(AllData::CurrentMode, 3);
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{3});
    QCOMPARE(checkedModes(saveMenu(session.window.get())), QList<int>{3});
    session.mixer.clearRecords();
}

void TestConnectionMenus::factoryReset()
{
    BoxAnswer question(QMessageBox::Yes);
    menuEntry(session.window.get(), QStringLiteral("&恢复出厂设置"))->trigger();
    QCOMPARE(question.text, QStringLiteral("恢复出厂设置 ？"));
    QVERIFY(session.window->findChild<QProgressIndicator *>()->isVisible());
    waitForUpdate();
    QCOMPARE(newPayloads(), (QList<QByteArray>{hex("F4 FA"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(ch1Fader(), 0); // the start values
    loadModeThreeBack();
}

void TestConnectionMenus::chargingSwitch()
{
    QAction *charge = session.window->menuBar()->actions().at(5);
    QCOMPARE(charge->text(), QStringLiteral("充电关"));
    charge->trigger();
    QCOMPARE(charge->text(), QStringLiteral("充电开"));
    QTRY_COMPARE(newPayloads(), QList<QByteArray>{hex("D0 7F")});
    charge->trigger();
    QCOMPARE(charge->text(), QStringLiteral("充电关"));
    QTRY_COMPARE(newPayloads(), (QList<QByteArray>{hex("D0 7F"), hex("D0 00")}));
    session.mixer.clearRecords();
}

void TestConnectionMenus::networkRefreshFillsTheWindow()
{
    session.mixer.setNetworkSettings(hex("7F000009 FFFF0000 7F0000FE"));
    menuEntry(session.window.get(), QStringLiteral("设置网络"))->trigger();
    auto *settings = session.window->findChild<NetworkSet *>();
    QVERIFY(settings && settings->isVisible());
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Refresh"))->click();
    QTRY_COMPARE(newPayloads(), QList<QByteArray>{hex("FF F2 D1")});
    auto *address = settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_IP"));
    QTRY_COMPARE(address->ip(), QStringLiteral("127.0.0.9"));
    QCOMPARE(settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_Mask"))->ip(), QStringLiteral("255.255.0.0"));
    QCOMPARE(settings->findChild<QLineEditIP *>(QStringLiteral("lineEdit_gateway"))->ip(), QStringLiteral("127.0.0.254"));
    session.mixer.clearRecords();
}

// The image of the dump's state, in the folder the dialog starts in; the
// mixer is not asked.
void TestConnectionMenus::fileSaved()
{
    QVERIFY(QDir().mkpath(QStringLiteral("data")));
    const FileDialogAnswer files([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("show")); });
    BoxRecorder boxes;
    entryOf(saveMenu(session.window.get()), QStringLiteral("电脑..."))->trigger();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("数据保存完成!")});
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("TV6-4"));

    const QByteArray file = fileBytes(QStringLiteral("data/show.vl"));
    QCOMPARE(file.size(), 7576);
    QCOMPARE(file.left(4), hex("0A 02 02 BE"));         // header, CH1 fader 0 dB
    QCOMPARE(file.mid(3 + 408, 1), hex("64"));          // CH2 fader
    QCOMPARE(file.mid(7563, 6), hex("01 00 C8 C8 C8 C8")); // links
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QVERIFY(newPayloads().isEmpty());
}

// A changed fader comes back with the file, and the mixer gets the whole state.
void TestConnectionMenus::fileLoadedBack()
{
    auto *fader = session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    fader->setSliderDown(true);
    fader->setSliderPosition(20);
    fader->setSliderDown(false);
    QCOMPARE(int(AllData::AllChData[0].level), 20);
    QTRY_COMPARE(session.frames(hex("01")).size(), 2); // CH1 and its linked CH2
    session.mixer.clearRecords();

    const FileDialogAnswer files([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("show.vl")); });
    BoxRecorder boxes;
    entryOf(loadMenu(session.window.get()), QStringLiteral("电脑..."))->trigger();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QCOMPARE(int(AllData::AllChData[1].level), 100);
    QCOMPARE(ch1Fader(), 190);

    expectStateSent(100);
}

// The whole state goes to the mixer: the transfer notice, then the dump
// with CH1 at 0 dB and CH2 at ch2Level.
void TestConnectionMenus::expectStateSent(int ch2Level)
{
    QTRY_COMPARE(newPayloads().size(), 2);
    const QList<QByteArray> payloads = newPayloads();
    QCOMPARE(payloads.at(0), hex("F5 00"));
    QCOMPARE(payloads.at(1).size(), 2 + 2168);
    QCOMPARE(payloads.at(1).left(3), hex("F2 00 BE"));
    QCOMPARE(int(quint8(payloads.at(1).at(2 + kDumpCh2Level))), ch2Level);
    session.mixer.clearRecords();
}

// What follows the image in a longer file is ignored: it loads as the image
// alone would.
void TestConnectionMenus::longerFileLoadsAsItsImage()
{
    QByteArray bytes = fileBytes(QStringLiteral("data/show.vl"));
    QCOMPARE(bytes.size(), 7576);
    bytes[3 + 408] = 0x33; // CH2's fader
    QVERIFY(writeFile(QStringLiteral("data/longer.vl"), bytes + QByteArray(24, 'x')));

    const FileDialogAnswer files([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("longer.vl")); });
    BoxRecorder boxes;
    entryOf(loadMenu(session.window.get()), QStringLiteral("电脑..."))->trigger();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QCOMPARE(int(AllData::AllChData[1].level), 0x33);
    expectStateSent(0x33);
}

void TestConnectionMenus::refusedFileChangesNothing_data()
{
    const QByteArray good = fileBytes(QStringLiteral("data/show.vl"));
    QCOMPARE(good.size(), 7576);
    QByteArray otherMode = good;
    otherMode[2] = 3;
    QByteArray foreign = good;
    foreign[3] = 0x11; // a CH1 fader that must not arrive

    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wrong header") << "file" << otherMode;
    QTest::newRow("DCA groups cut") << "file" << foreign.left(7400);
    QTest::newRow("pipe") << "pipe" << QByteArray();
}

void TestConnectionMenus::refusedFileChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    const QString name = QStringLiteral("refused%1.vl").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
    const QString path = QStringLiteral("data/") + name;
    if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(writeFile(path, bytes));

    const FileDialogAnswer files([name](QFileDialog *dialog) { typeAndAccept(dialog, name); });
    BoxRecorder boxes;
    entryOf(loadMenu(session.window.get()), QStringLiteral("电脑..."))->trigger();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("TV6-4"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("数据错误，请核对数据!"));
    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QCOMPARE(ch1Fader(), 190);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QVERIFY(newPayloads().isEmpty());
}

// The mixer is slow with a request before it: the new settings wait in the
// queue, and the link closes only once they have gone out.
void TestConnectionMenus::networkResetGoesOutBeforeTheLinkCloses()
{
    auto *settings = session.window->findChild<NetworkSet *>();
    settings->setAddresses(QStringLiteral("127.0.0.5"), QStringLiteral("255.255.255.0"), QStringLiteral("127.0.0.1"));
    QSignalSpy closed(session.window.get(), &MainWindow::sigCloseDevice);
    session.mixer.sendFrame(SimMixer::Udp, 0, hex("F2F5 0B") + QByteArray(23, '\x06'));
    QTRY_COMPARE(AllData::LevelData[0].left, 11);
    QVERIFY(levelBar() != silentBar);
    session.mixer.dropRequests(1);
    session.window->menuBar()->actions().at(5)->trigger(); // charging: D0 7F, answered only when sent again
    QTRY_COMPARE(newPayloads(), QList<QByteArray>{hex("D0 7F")});

    const ModalAnswerer acknowledge(
        ModalAnswerer::Reach::Every,
        [](QWidget *dialog) { return isMessageBox(dialog) && static_cast<QMessageBox *>(dialog)->button(QMessageBox::Ok); },
        [](QWidget *dialog) { static_cast<QMessageBox *>(dialog)->button(QMessageBox::Ok)->click(); });
    settings->findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    QCOMPARE(acknowledge.answered(), 1); // the warning; "设置成功" once the settings have gone out
    QVERIFY(AllData::DeviceAddress.isEmpty());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&连接"));

    QTRY_VERIFY_WITH_TIMEOUT(session.requestsStartingWith(hex("D1")).size() >= 1, WaitMs);
    QCOMPARE(session.requestsStartingWith(hex("D1")).at(0).payload, hex("D1 7F000005 FFFFFF00 7F000001"));
    QTRY_COMPARE(closed.size(), 1);
    QTRY_COMPARE(acknowledge.answered(), 2);
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(AllData::IpAddress, QStringLiteral("127.0.0.5"));
    // The meters of the closed link fall to zero.
    for (const LevelPair &level : AllData::LevelData) {
        QCOMPARE(level.left, 0);
        QCOMPARE(level.right, 0);
    }
    QCOMPARE(levelBar(), silentBar);
}

QTEST_MAIN(TestConnectionMenus)
#include "tst_connection_menus.moc"
