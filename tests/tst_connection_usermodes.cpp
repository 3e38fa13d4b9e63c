#include "support/boxrecorder.h"
#include "support/consoledump.h"
#include "support/filedialoganswer.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
#include "support/roundtrip.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"

#include <QApplication>
#include <QWindow>

#include <functional>

// The user modes of the mixer end to end: a mode saved with one fader
// position comes back onto the console when it is loaded after the fader
// moved on; the preset mode and the factory reset bring the start values.
// Each time the mixer updates, and the program fetches its state anew, also
// when the mixer's reports of the update are lost. A fader moved behind a
// load or a save that waits reaches the mixer after it. A key whose press
// confirmed the reset or the load is released on the fader that has the
// focus, and takes nothing back.
class TestConnectionUserModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadBringsTheModeBack_data();
    void loadBringsTheModeBack();
    void moveAfterALoadOutlivesIt();
    void moveAfterASaveStaysOutOfTheMode();
    void moveAfterAFileLoadOutlivesIt();
    void releaseAfterAConfirmTakesNothingBack_data();
    void releaseAfterAConfirmTakesNothingBack();
    void keyStrokeOnTheFocusedFaderReachesTheMixer();
    void lostUpdateReportFetchesTheState_data();
    void lostUpdateReportFetchesTheState();

private:
    CS_Slider *ch1Slider() const
    {
        return session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    }
    // CH1 brought to 100, its fader clicked above the handle (one step up and
    // the focus) and Up struck three times on it: CH1 at 104 on the mixer.
    void clickCh1FaderAndStepUp();
    // As the window manager does when the user clicks the window or a box
    // over it closes (the offscreen platform does neither).
    void activateMainWindow();
    // A mode load from the menu "&加载", or with no menu the factory reset
    // from the menu bar, its question answered with Yes.
    void choose(const QString &menu, const QString &entry);
    // What the program sends for it: the request, then the dump request
    // once the mixer has updated and the end of the transfer.
    static QList<QByteArray> updateRequests(const QString &menu, const QByteArray &request);
    void moveCh1Fader(int position);
    void dragCh1Fader(int position);
    // The mixer keeps the first move unanswered, and what follows waits
    // behind it: a move, the user-mode action, a move of the same fader.
    void actWhileTheLinkWaits(const std::function<void()> &action);
    void expectTablesOfTheMixer();
    // The mixer updates after a user-mode request and the program fetches
    // its state: until the end-of-transfer notice behind the dump.
    void waitForUpdate();
    int ch1Fader() const { return ch1Slider()->value(); }

    Session session;
};

namespace {

constexpr int kDumpCh1Level = 0;
constexpr int kDumpMode = 2160;
// The tip of the mixer's DSP update lasts 8 s.
constexpr int kDspTipMs = 8000;

} // namespace
Q_DECLARE_METATYPE(SimMixer::LostReports)

// Connected at 0 dB on CH1, then mode 2 saved with CH1 at 20.
void TestConnectionUserModes::initTestCase()
{
    QByteArray dump = ConsoleDump::unlinked();
    dump[kDumpCh1Level] = char(190);
    dump[kDumpMode] = 4;
    session.mixer.setDump(dump);
    LinkSettings::setResendInterval(1000);
    QVERIFY(session.start());
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(ch1Fader(), 190);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);

    moveCh1Fader(20);
    session.mixer.clearRecords();
    BoxRecorder boxes;
    entryOf(saveMenu(session.window.get()), QStringLiteral("2"))->trigger();
    QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("保存完成!")});
    // The mixer updates after the save too, and the program fetches its state.
    waitForUpdate();
    QCOMPARE(distinctPayloads(session.mixer), (QList<QByteArray>{hex("F3 00 02"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{4});
}

void TestConnectionUserModes::moveCh1Fader(int position)
{
    session.mixer.clearRecords();
    dragCh1Fader(position);
    QTRY_COMPARE(distinctPayloads(session.mixer), QList<QByteArray>{hex("01 01 00") + char(position)});
}

void TestConnectionUserModes::dragCh1Fader(int position)
{
    CS_Slider *fader = ch1Slider();
    QVERIFY(fader->value() != position);
    fader->setSliderDown(true);
    fader->setSliderPosition(position);
    fader->setSliderDown(false);
}

void TestConnectionUserModes::actWhileTheLinkWaits(const std::function<void()> &action)
{
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    session.mixer.clearRecords();
    session.mixer.setSilent(true);
    dragCh1Fader(100);
    QTRY_COMPARE(session.frames(hex("01 01 00")).size(), 1);
    dragCh1Fader(80);
    action();
    dragCh1Fader(150);
    linkWorkersCaughtUp();
    session.mixer.setSilent(false);
}

void TestConnectionUserModes::choose(const QString &menu, const QString &entry)
{
    if (menu.isEmpty()) {
        BoxAnswer question(QMessageBox::Yes);
        menuEntry(session.window.get(), entry)->trigger();
        QCOMPARE(question.text, QStringLiteral("恢复出厂设置 ？"));
    } else {
        entryOf(loadMenu(session.window.get()), entry)->trigger();
    }
}

QList<QByteArray> TestConnectionUserModes::updateRequests(const QString &menu, const QByteArray &request)
{
    QList<QByteArray> requests{request, hex("FF F2 00"), hex("F5 7F")};
    if (!menu.isEmpty())
        requests.prepend(hex("F5 00")); // a load starts a transfer
    return requests;
}

void TestConnectionUserModes::waitForUpdate()
{
    QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("F5 7F")).size(), 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
}

void TestConnectionUserModes::expectTablesOfTheMixer()
{
    const QStringList differ = differences(TableImage::of(session.mixer.state()), TableImage::ofProgram());
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestConnectionUserModes::loadBringsTheModeBack_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("fader");
    QTest::addColumn<int>("mode"); // the mode the dump reports; 0: the mode stays
    QTest::newRow("mode 2") << "&加载" << "2" << hex("F3 01 02") << 20 << 2;
    QTest::newRow("preset") << "&加载" << "预设模式" << hex("F3 01 64") << 0 << 100;
    QTest::newRow("factory reset") << "" << "&恢复出厂设置" << hex("F4 FA") << 0 << 0;
}

void TestConnectionUserModes::loadBringsTheModeBack()
{
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QByteArray, request);
    QFETCH(int, fader);
    QFETCH(int, mode);

    moveCh1Fader(150);
    const QList<int> marksBefore = checkedModes(loadMenu(session.window.get()));
    session.mixer.clearRecords();

    choose(menu, entry);
    waitForUpdate();
    QCOMPARE(distinctPayloads(session.mixer), updateRequests(menu, request));
    QCOMPARE(int(AllData::AllChData[0].level), fader);
    QCOMPARE(ch1Fader(), fader);
    const QList<int> marks = mode == 0 ? marksBefore : mode == 100 ? QList<int>() : QList<int>{mode};
    QCOMPARE(checkedModes(loadMenu(session.window.get())), marks);
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
}

// Mode 2 holds CH1 at 20: the move after the load brings CH1 to 150 on
// the mixer, and the console shows it once the mixer's state is back.
void TestConnectionUserModes::moveAfterALoadOutlivesIt()
{
    actWhileTheLinkWaits([this] { entryOf(loadMenu(session.window.get()), QStringLiteral("2"))->trigger(); });
    waitForUpdate();
    QCOMPARE(distinctPayloads(session.mixer),
             (QList<QByteArray>{hex("01 01 00 64"), hex("01 01 00 50"), hex("F5 00"), hex("F3 01 02"),
                                hex("01 01 00 96"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(int(session.mixer.state().rows[0].level), 150);
    QCOMPARE(ch1Fader(), 150);
    expectTablesOfTheMixer();
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{2});
}

// Mode 5 takes CH1 at 80, the value before the save; the move after it
// stays on the console and the mixer until the mode is loaded.
void TestConnectionUserModes::moveAfterASaveStaysOutOfTheMode()
{
    BoxRecorder boxes;
    actWhileTheLinkWaits([this] { entryOf(saveMenu(session.window.get()), QStringLiteral("5"))->trigger(); });
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{QStringLiteral("保存完成!")}, WaitMs);
    waitForUpdate();
    QCOMPARE(distinctPayloads(session.mixer),
             (QList<QByteArray>{hex("01 01 00 64"), hex("01 01 00 50"), hex("F3 00 05"), hex("01 01 00 96"),
                                hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(ch1Fader(), 150);
    expectTablesOfTheMixer();

    session.mixer.clearRecords();
    entryOf(loadMenu(session.window.get()), QStringLiteral("5"))->trigger();
    waitForUpdate();
    QCOMPARE(ch1Fader(), 80);
    expectTablesOfTheMixer();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("保存完成!")});
}

// A file that holds CH1 at 20 is loaded while the link waits: the whole
// state goes to the mixer, and the move after it reaches the mixer after it.
void TestConnectionUserModes::moveAfterAFileLoadOutlivesIt()
{
    QVERIFY(QDir().mkpath(QStringLiteral("data")));
    if (ch1Fader() != 20)
        moveCh1Fader(20);
    {
        const FileDialogAnswer files([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("ch1at20")); });
        BoxRecorder boxes;
        entryOf(saveMenu(session.window.get()), QStringLiteral("电脑..."))->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("数据保存完成!")});
    }
    actWhileTheLinkWaits([this] {
        const FileDialogAnswer files([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("ch1at20.vl")); });
        entryOf(loadMenu(session.window.get()), QStringLiteral("电脑..."))->trigger();
        QVERIFY(files.seen());
    });
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QList<QByteArray> starts;
    for (const QByteArray &payload : distinctPayloads(session.mixer))
        starts << payload.left(payload.startsWith(hex("F2")) ? 3 : 4);
    // The state goes whole: F2 00 and 2168 bytes, CH1's fader first.
    QCOMPARE(starts, (QList<QByteArray>{hex("01 01 00 64"), hex("01 01 00 50"), hex("F5 00"),
                                        hex("F2 00 14"), hex("01 01 00 96")}));
    QCOMPARE(session.frames(hex("F2 00")).size(), 1);
    QCOMPARE(session.frames(hex("F2 00")).first().size(), 6 + 2 + 2168 + 1);
    QCOMPARE(int(session.mixer.state().rows[0].level), 150);
    QCOMPARE(ch1Fader(), 150);
    expectTablesOfTheMixer();
}

void TestConnectionUserModes::activateMainWindow()
{
    session.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(session.window.get()));
}

void TestConnectionUserModes::clickCh1FaderAndStepUp()
{
    if (ch1Fader() != 100)
        moveCh1Fader(100);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    session.mixer.clearRecords();
    activateMainWindow();
    CS_Slider *fader = ch1Slider();
    QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, 2));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fader));
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(session.window->windowHandle(), Qt::Key_Up);
    QCOMPARE(ch1Fader(), 104);
    QTRY_COMPARE_WITH_TIMEOUT(int(session.mixer.state().rows[0].level), 104, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(distinctPayloads(session.mixer).last(), hex("01 01 00 68"));
}

void TestConnectionUserModes::releaseAfterAConfirmTakesNothingBack_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<int>("level");
    QTest::newRow("factory reset, the question answered with Return")
        << true << QList<QByteArray>{hex("F4 FA"), hex("FF F2 00"), hex("F5 7F")} << 0;
    QTest::newRow("mode 2 chosen in the menu with Return")
        << false << QList<QByteArray>{hex("F5 00"), hex("F3 01 02"), hex("FF F2 00"), hex("F5 7F")} << 20;
}

void TestConnectionUserModes::releaseAfterAConfirmTakesNothingBack()
{
    QFETCH(bool, reset);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(int, level);

    clickCh1FaderAndStepUp();
    session.mixer.clearRecords();
    if (reset) {
        // The press goes to the box and closes it.
        QString question;
        NextModal<QMessageBox> answer([&question](QMessageBox *box) {
            question = box->text();
            QTest::keyPress(box->windowHandle(), Qt::Key_Return);
        });
        menuEntry(session.window.get(), QStringLiteral("&恢复出厂设置"))->trigger();
        QVERIFY(answer.seen());
        QCOMPARE(question, QStringLiteral("恢复出厂设置 ？"));
    } else {
        // The press goes to the menu, which closes and loads the mode.
        QMenu *menu = loadMenu(session.window.get());
        menu->popup(session.window->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(entryOf(menu, QStringLiteral("2")));
        QTest::keyPress(menu->windowHandle(), Qt::Key_Return);
        QVERIFY(!menu->isVisible());
    }
    // The release reaches the fader, which has the focus again.
    activateMainWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ch1Slider()));
    QTest::keyRelease(session.window->windowHandle(), Qt::Key_Return);
    waitForUpdate();
    QCOMPARE(distinctPayloads(session.mixer), requests);
    QCOMPARE(int(session.mixer.state().rows[0].level), level);
    QCOMPARE(ch1Fader(), level);
    expectTablesOfTheMixer();
}

void TestConnectionUserModes::keyStrokeOnTheFocusedFaderReachesTheMixer()
{
    clickCh1FaderAndStepUp();
    session.mixer.clearRecords();
    QTest::keyClick(session.window->windowHandle(), Qt::Key_Down);
    QCOMPARE(ch1Fader(), 103);
    QTRY_COMPARE_WITH_TIMEOUT(distinctPayloads(session.mixer), QList<QByteArray>{hex("01 01 00 67")}, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(distinctPayloads(session.mixer), QList<QByteArray>{hex("01 01 00 67")});
    QCOMPARE(int(session.mixer.state().rows[0].level), 103);
}

void TestConnectionUserModes::lostUpdateReportFetchesTheState_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<SimMixer::LostReports>("lost");
    QTest::addColumn<int>("fader");
    QTest::newRow("mode 2, F1 00 7F lost") << "&加载" << "2" << hex("F3 01 02") << SimMixer::LostReports::Done << 20;
    QTest::newRow("mode 2, both reports lost") << "&加载" << "2" << hex("F3 01 02") << SimMixer::LostReports::Both << 20;
    QTest::newRow("factory reset, both reports lost")
        << "" << "&恢复出厂设置" << hex("F4 FA") << SimMixer::LostReports::Both << 0;
    QTest::newRow("mode 2, nothing lost") << "&加载" << "2" << hex("F3 01 02") << SimMixer::LostReports::None << 20;
}

// The mixer reports its DSP update once, asking for no acknowledgement: a
// lost report is never sent again. Once the update's tip has run out, the
// program fetches the state all the same, and closes the transfer behind
// it; the state is fetched once, also when nothing was lost.
void TestConnectionUserModes::lostUpdateReportFetchesTheState()
{
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QByteArray, request);
    QFETCH(SimMixer::LostReports, lost);
    QFETCH(int, fader);

    if (ch1Fader() != 150)
        moveCh1Fader(150);
    session.mixer.clearRecords();
    session.mixer.loseNextUpdateReports(lost);
    choose(menu, entry);
    waitForUpdate();
    const QList<QByteArray> expected = updateRequests(menu, request);
    QCOMPARE(distinctPayloads(session.mixer), expected);
    QCOMPARE(ch1Fader(), fader);
    expectTablesOfTheMixer();

    // Once the tip's time has passed since the last report, nothing more.
    QVERIFY(TimerFence(kDspTipMs).pass());
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(distinctPayloads(session.mixer), expected);
    QCOMPARE(session.frames(hex("FF F2 00")).size(), 1);
}

QTEST_MAIN(TestConnectionUserModes)
#include "tst_connection_usermodes.moc"
