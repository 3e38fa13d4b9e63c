#include "MAIN/exitprompt.h"
#include "link/senddata.h"
#include "support/boxrecorder.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
#include "support/onhide.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>

#include <functional>

namespace {


} // namespace

// Closing the window while a mixer is connected over the network: the exit
// prompt saves into a user mode, the question follows, and the program
// leaves only after the disconnect notice has gone out.
class TestConnectionExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeOpensThePrompt();
    void saveThenStay();
    void saveThenLeave();

private:
    exitPrompt *prompt() const { return session.window->findChild<exitPrompt *>(); }
    QMdiSubWindow *promptSub() const { return qobject_cast<QMdiSubWindow *>(prompt()->parentWidget()); }
    void chooseModeAndSave(int mode, QMessageBox::StandardButton answer, AnsweredBox *question);

    Session session;
};

void TestConnectionExit::initTestCase()
{
    QByteArray dump(2168, '\0');
    dump[2160] = 4; // user mode 4
    session.mixer.setDump(dump);
    LinkSettings::setResendInterval(1000);
    QVERIFY(session.start());
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QTRY_COMPARE(session.frames(hex("F57F")).size(), 1);
    session.mixer.clearRecords();
}

void TestConnectionExit::chooseModeAndSave(int mode, QMessageBox::StandardButton answer, AnsweredBox *question)
{
    prompt()->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(mode - 1);
    BoxAnswer asked(answer);
    prompt()->findChild<QPushButton *>(QStringLiteral("pushButton_saveData"))->click();
    // The question comes with the mixer's answer to the save.
    QTRY_VERIFY_WITH_TIMEOUT(asked.shown, 10000);
    *question = asked;
}

void TestConnectionExit::closeOpensThePrompt()
{
    BoxRecorder boxes;
    QVERIFY(!session.window->close());
    QVERIFY(session.window->isVisible());
    QVERIFY(promptSub()->isVisible());
    QCOMPARE(promptSub()->height(), 150);
    QVERIFY(boxes.boxes.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QVERIFY(distinctPayloads(session.mixer).isEmpty());
}

void TestConnectionExit::saveThenStay()
{
    AnsweredBox question;
    chooseModeAndSave(5, QMessageBox::No, &question);
    QCOMPARE(question.title, QStringLiteral("TV6-4"));
    QCOMPARE(question.text, QStringLiteral("数据保存完成，你确定要退出程序？"));
    QVERIFY(promptSub()->isHidden());
    QVERIFY(session.window->isVisible());
    // The mixer updates after the save, and the program fetches its state.
    QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("F5 7F")).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(distinctPayloads(session.mixer), (QList<QByteArray>{hex("F3 00 05"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{4});
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    session.mixer.clearRecords();
}

// The mixer is slow with the save: the question waits for its answer, and
// the window for the disconnect notice behind it to be written before the
// program ends.
void TestConnectionExit::saveThenLeave()
{
    LinkSettings::setResendInterval(300);
    QVERIFY(!session.window->close());
    QVERIFY(promptSub()->isVisible());
    session.mixer.dropRequests(1);
    QSignalSpy closedLink(session.window.get(), &MainWindow::sigCloseDevice);
    int savesSeenAtClose = -1;
    bool noticeWaitingAtClose = true;
    OnHide watch(session.window.get(), [&] {
        savesSeenAtClose = session.requestsStartingWith(hex("F3 00 02")).size();
        QMutexLocker locker(&SendMutex);
        noticeWaitingAtClose = false;
        for (const SendData &request : qAsConst(SendQueue))
            noticeWaitingAtClose = noticeWaitingAtClose || request.frame.mid(6, 2) == hex("F0 00");
    });

    AnsweredBox question;
    chooseModeAndSave(2, QMessageBox::Yes, &question);
    QVERIFY(question.shown);
    QTRY_VERIFY_WITH_TIMEOUT(!session.window->isVisible(), WaitMs);
    QCOMPARE(savesSeenAtClose, 2); // the dropped one and the one sent again
    QVERIFY(!noticeWaitingAtClose);
    QTRY_COMPARE(session.frames(hex("F0")).size(), 1);
    QCOMPARE(distinctPayloads(session.mixer).first(), hex("F3 00 02"));
    QTRY_COMPARE(closedLink.size(), 1);
}

QTEST_MAIN(TestConnectionExit)
#include "tst_connection_exit.moc"
