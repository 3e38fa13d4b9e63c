#include "support/boxrecorder.h"
#include "support/consoledump.h"
#include "support/menus.h"
#include "support/messageboxanswer.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"

// The user modes of the mixer end to end: a mode saved with one fader
// position comes back onto the console when it is loaded after the fader
// moved on; the preset mode and the factory reset bring the start values.
// Each time the mixer updates, and the program fetches its state anew.
class TestConnectionUserModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadBringsTheModeBack_data();
    void loadBringsTheModeBack();

private:
    void moveCh1Fader(int position);
    int ch1Fader() const
    {
        return session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value();
    }

    Session session;
};

namespace {

constexpr int kDumpCh1Level = 0;
constexpr int kDumpMode = 2160;

} // namespace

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
    QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("F5 7F")).size(), 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QCOMPARE(distinctPayloads(session.mixer), (QList<QByteArray>{hex("F3 00 02"), hex("FF F2 00"), hex("F5 7F")}));
    QCOMPARE(checkedModes(loadMenu(session.window.get())), QList<int>{4});
}

void TestConnectionUserModes::moveCh1Fader(int position)
{
    auto *fader = session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    QVERIFY(fader->value() != position);
    session.mixer.clearRecords();
    fader->setSliderDown(true);
    fader->setSliderPosition(position);
    fader->setSliderDown(false);
    QTRY_COMPARE(distinctPayloads(session.mixer), QList<QByteArray>{hex("01 01 00") + char(position)});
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

    if (menu.isEmpty()) {
        BoxAnswer question(QMessageBox::Yes);
        menuEntry(session.window.get(), entry)->trigger();
        QCOMPARE(question.text, QStringLiteral("恢复出厂设置 ？"));
    } else {
        entryOf(loadMenu(session.window.get()), entry)->trigger();
    }
    QTRY_COMPARE_WITH_TIMEOUT(session.frames(hex("F5 7F")).size(), 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    QList<QByteArray> expected{request, hex("FF F2 00"), hex("F5 7F")};
    if (!menu.isEmpty())
        expected.prepend(hex("F5 00"));
    QCOMPARE(distinctPayloads(session.mixer), expected);
    QCOMPARE(int(AllData::AllChData[0].level), fader);
    QCOMPARE(ch1Fader(), fader);
    const QList<int> marks = mode == 0 ? marksBefore : mode == 100 ? QList<int>() : QList<int>{mode};
    QCOMPARE(checkedModes(loadMenu(session.window.get())), marks);
    QVERIFY(session.connectAction()->isEnabled());
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
}

QTEST_MAIN(TestConnectionUserModes)
#include "tst_connection_usermodes.moc"
