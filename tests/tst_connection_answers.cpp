#include "MAIN/exitprompt.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/effects/effusermode.h"
#include "SHOW/strips/effectitem.h"
#include "support/consoledump.h"
#include "support/effecttestkit.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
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
// the exit question after the save. A mixer that answers late brings the box
// late; a silent one brings only the time-out.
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

private:
    void addCases();
    void cleanup();
    void act(const QString &action, const std::function<void()> &mixerSetUp);
    void openPicker(int tab);

    Session session;
};

namespace {

// A box as shown, and how often the mixer had received the request by then.
struct SeenBox {
    QString title;
    QString text;
    int requestsSeen;
};

// While it lives, closes every message box with its default button (for a
// question: not Yes) and records it.
class SeenBoxes
{
public:
    SeenBoxes(const Session &session, const QByteArray &payload)
        : answerer(ModalAnswerer::Reach::Every, isMessageBox, [this, &session, payload](QWidget *dialog) {
            auto *box = static_cast<QMessageBox *>(dialog);
            boxes.append({box->windowTitle(), box->text(), session.requestsStartingWith(payload).size()});
            box->done(QMessageBox::Ok);
        })
    {
    }

    QList<SeenBox> boxes;

private:
    ModalAnswerer answerer;
};

constexpr int kResendMs = 500;
// A silent mixer's time-out comes sooner.
constexpr int kSilentResendMs = 100;

} // namespace

void TestConnectionAnswers::initTestCase()
{
    session.mixer.setDump(ConsoleDump::unlinked());
    LinkSettings::setResendInterval(kResendMs);
    QVERIFY(session.start());
}

// Connected, with nothing on the way.
void TestConnectionAnswers::init()
{
    session.mixer.reset();
    if (AllData::DeviceAddress.isEmpty()) {
        QTRY_VERIFY(session.connectAction()->isEnabled());
        session.connectAction()->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled()
                                 && session.connectAction()->text() == QStringLiteral("&断开"), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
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

// Opens what the action needs, lets the link settle, sets the mixer up and
// sends the request.
void TestConnectionAnswers::act(const QString &action, const std::function<void()> &mixerSetUp)
{
    const bool effect = action.contains(QLatin1String("effect"));
    const bool load = action.startsWith(QLatin1String("load"));
    if (effect)
        openPicker(load ? EffUserMode::PresetTab : EffUserMode::UserTab);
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

QTEST_MAIN(TestConnectionAnswers)
#include "tst_connection_answers.moc"
