#include "SHOW/effects/effparam.h"
#include "SHOW/effects/effusermode.h"
#include "SHOW/strips/effectitem.h"
#include "support/boxrecorder.h"
#include "support/effecttestkit.h"
#include "support/session.h"
#include "support/timing.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

using namespace EffectTestKit;

// The effects editor against the simulated mixer, step by step in this
// order: connect, open FX1 from its strip, the mixer reports effect
// parameters, an algorithm and a preset are chosen. The algorithm steps
// connect and open the editor themselves.
class TestConnectionEffects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connects();
    void reverbBlockOpensTheEditor();
    void reportedParametersRefreshTheEditor();
    void algorithmReachesTheMixer();
    void presetLoadReachesTheMixer();
    void hiddenEditorOnlyStores();
    void algorithmDefaultsReachTheMixer_data();
    void algorithmDefaultsReachTheMixer();

private:
    EffectItem *strip(int fx) const
    {
        return session.window->findChild<EffectItem *>(QStringLiteral("widget_F%1").arg(fx + 1));
    }
    // Found while shown; a closed tool window leaves the main window's tree.
    EffParam *editor()
    {
        if (!shownEditor)
            shownEditor = session.window->findChild<EffParam *>();
        return shownEditor;
    }

    // Opens the editor of FX1 (0) or FX2 (1) on the reverb/echo page, from the strip.
    void openEditor(int fx)
    {
        QFrame *block = child<QFrame>(strip(fx), "frame_REV");
        QTest::mouseClick(block, Qt::LeftButton, {}, block->rect().center());
    }
    // Record bytes 365-407 of a row of the mixer: the algorithms and the parameter groups.
    QByteArray mixerEffects(int row) const
    {
        return QByteArray(reinterpret_cast<const char *>(&session.mixer.state().rows[row]) + 365, 407 - 365 + 1);
    }

    EffParam *shownEditor = nullptr;

    Session session;
};

void TestConnectionEffects::initTestCase()
{
    LinkSettings::setResendInterval(2000);
    QVERIFY(session.start());
}

void TestConnectionEffects::connects()
{
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
}

void TestConnectionEffects::reverbBlockOpensTheEditor()
{
    openEditor(0);
    QTRY_VERIFY(editor()->isVisible());
    QCOMPARE(editor()->windowTitle(), QStringLiteral("效果数据 效果1"));
    QCOMPARE(child<QStackedWidget>(editor(), "stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("page_param"));
}

void TestConnectionEffects::reportedParametersRefreshTheEditor()
{
    QByteArray parameters(47, '\0');
    parameters[0] = 25;                      // user slot 5
    parameters[1 + 3] = 10;                  // reverb/echo 长延时
    parameters[1 + 5 + 5 + 9 + 6] = 127;     // reverb/echo on
    parameters[1 + 5 + 5 + 9 + 6 + 10] = 127; // delay time
    session.mixer.sendFrame(SimMixer::Udp, 0, hex("F2BF0400") + parameters);
    auto *mode = child<QToolButton>(editor(), "toolButton_mode");
    QTRY_COMPARE(mode->text(), QStringLiteral("用户 - 5"));
    QCOMPARE(child<QComboBox>(editor(), "comboBox_Reverb")->currentText(), QStringLiteral("长延时"));
    QCOMPARE(child<QLabel>(editor(), "label_Reverb_TimeDel_V")->text(), QStringLiteral("1200 ms"));
    QVERIFY(!child<QSlider>(editor(), "horizontalSlider_Reverb_LevelRev")->isEnabled());
    QVERIFY(child<QSlider>(editor(), "horizontalSlider_Reverb_TimeDel")->isEnabled());
    // The strip follows.
    QCOMPARE(child<QToolButton>(strip(0), "toolButton_mode")->text(), QStringLiteral("用户 - 5"));
    QCOMPARE(child<QLabel>(strip(0), "label_Param4")->text(), QStringLiteral("长延时"));
    QCOMPARE(child<QToolButton>(strip(0), "toolButton_FxMode_SW_4")->text(), QStringLiteral("开"));
}

void TestConnectionEffects::algorithmReachesTheMixer()
{
    QVERIFY(session.connectAndSettle());
    openEditor(0);
    QTRY_COMPARE(editor()->windowTitle(), QStringLiteral("效果数据 效果1"));
    session.mixer.clearRecords();
    // The reverb/echo switch goes out as it stands.
    const QByteArray reverbSwitch(1, char(rowBytes(kFx1Row)[387]));
    child<QComboBox>(editor(), "comboBox_Reverb")->setCurrentIndex(6);
    // The algorithm byte, then the group with the algorithm's defaults.
    QTRY_COMPARE(session.frames(hex("BF")).size(), 2);
    const QList<SimMixer::Request> requests = session.requestsStartingWith(hex("BF"));
    QCOMPARE(requests.at(0).payload, hex("BF02030400" "06"));
    QCOMPARE(session.requestsStartingWith(hex("BF06")).at(0).payload,
             hex("BF060400") + reverbSwitch + hex("3D013B4440715340581E41"));

    // A slider move sends the group again with its new value.
    drag(child<QSlider>(editor(), "horizontalSlider_Reverb_Feedback"), 100);
    QTRY_COMPARE(session.frames(hex("BF06")).size(), 2);
    QCOMPARE(session.requestsStartingWith(hex("BF06")).last().payload,
             hex("BF060400") + reverbSwitch + hex("3D013B4440715340581E64"));
}

void TestConnectionEffects::presetLoadReachesTheMixer()
{
    session.mixer.clearRecords();
    child<QToolButton>(editor(), "toolButton_mode")->click();
    auto *picker = child<EffUserMode>(editor(), "page_mode");
    QCOMPARE(child<QTabWidget>(picker, "tabWidget")->currentIndex(), 1);
    child<QTabWidget>(picker, "tabWidget")->setCurrentIndex(0);
    QTest::mouseClick(picker->getModeButton(7), Qt::LeftButton); // 厅堂 3
    BoxRecorder boxes;
    child<QPushButton>(picker, "Btn_LoadMode")->click();
    QTRY_COMPARE(boxes.texts(), QStringList{"调用完成!"});
    QTRY_COMPARE(session.frames(hex("BF")).size(), 1);
    QCOMPARE(session.requestsStartingWith(hex("BF")).at(0).payload, hex("BF01010400" "08"));
    QCOMPARE(child<QToolButton>(strip(0), "toolButton_mode")->text(), QStringLiteral("厅堂 3"));
    QCOMPARE(child<QToolButton>(editor(), "toolButton_mode")->text(), QStringLiteral("厅堂 3"));
}

void TestConnectionEffects::hiddenEditorOnlyStores()
{
    editor()->parentWidget()->close();
    QTRY_VERIFY(!editor()->isVisible());
    QByteArray parameters(47, '\0');
    parameters[0] = 42;
    session.mixer.sendFrame(SimMixer::Udp, 0, hex("F2BF0401") + parameters);
    QTRY_COMPARE(int(rowBytes(kFx2Row)[kPresetByte]), 42);
    QCOMPARE(child<QToolButton>(strip(1), "toolButton_mode")->text(), QString());
    QCOMPARE(child<QToolButton>(editor(), "toolButton_mode")->text(), QStringLiteral("厅堂 3"));
}

void TestConnectionEffects::algorithmDefaultsReachTheMixer_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("algorithm");
    QTest::newRow("reverb/echo 大厅堂") << "comboBox_Reverb" << 1;
    QTest::newRow("modulation 震音效果") << "comboBox_Mode" << 5;
}

// Once the link has settled after a choice, the mixer holds the algorithm
// and the defaults that the page shows.
void TestConnectionEffects::algorithmDefaultsReachTheMixer()
{
    QFETCH(QString, list);
    QFETCH(int, algorithm);
    QVERIFY(session.connectAndSettle());
    openEditor(1);
    QTRY_COMPARE(editor()->windowTitle(), QStringLiteral("效果数据 效果2"));
    const QByteArray before = bytes(kFx2Row, 365, 407);
    QCOMPARE(mixerEffects(kFx2Row), before);
    child<QComboBox>(editor(), list)->setCurrentIndex(algorithm);
    QVERIFY(bytes(kFx2Row, 365, 407) != before);
    QVERIFY(QTest::qWaitFor(linkSettled, WaitMs));
    QCOMPARE(mixerEffects(kFx2Row), bytes(kFx2Row, 365, 407));
}

QTEST_MAIN(TestConnectionEffects)
#include "tst_connection_effects.moc"
