#include "MAIN/mainwindow.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/routing/maxvolview.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "support/striptestkit.h"
#include "widgets/cs_slider.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <memory>

namespace {
template <class Window>
Window *toolWindow()
{
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}
}

// The tool windows whose signals the main window hands to the console page,
// each wired when it is first opened.
class TestConsoleWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void maxVolumeClampsAuxFader();
    void effectPresetNamesReturnStrip();
    void typedValueReachesTheMixer_data();
    void typedValueReachesTheMixer();

private:
    QWidget *strip(const char *name) const { return window->findChild<QWidget *>(QLatin1String(name)); }

    QUdpSocket deadEnd;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RequestRecorder> sent;
};

void TestConsoleWiring::initTestCase()
{
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

void TestConsoleWiring::init()
{
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
}

void TestConsoleWiring::cleanup()
{
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
}

// AUX3 stands at 230; its maximum drops to 200: the fader comes down to 200
// on screen and in the table, and the lowered level goes to the mixer.
void TestConsoleWiring::maxVolumeClampsAuxFader()
{
    AllData::AllChData[13].level = 230;
    AllData::MaxVolume[13] = 200;
    window->onSetMaxVol();
    emit toolWindow<MaxVolView>()->sigMaxVolChange(13);

    QCOMPARE(int(AllData::AllChData[13].level), 200);
    QCOMPARE(strip("widget_A3")->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 200);
    QCOMPARE(strip("widget_A3")->findChild<QLineEdit *>(QStringLiteral("lineEdit_vol"))->text(),
             QStringLiteral("+2.0dB"));
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("010502C8")});
}

// The effects editor picked user mode 25 for FX2: only the FX2 strip names it.
void TestConsoleWiring::effectPresetNamesReturnStrip()
{
    AllData::AllChData[9].fxPreset = 1;
    AllData::AllChData[10].fxPreset = 1;
    window->findChild<HomeWindow *>()->refreshAll();
    auto modeText = [this](const char *name) {
        return strip(name)->findChild<QToolButton *>(QStringLiteral("toolButton_mode"))->text();
    };
    QCOMPARE(modeText("widget_F2"), QStringLiteral("房间 1"));

    MessageCtl fx2;
    fx2.type = FX;
    fx2.index = 1;
    window->onFxParamWind(fx2);
    sent->requests.clear();
    emit toolWindow<EffParam>()->sigFxText(25, 10);

    QCOMPARE(modeText("widget_F2"), QStringLiteral("用户 - 5"));
    QCOMPARE(modeText("widget_F1"), QStringLiteral("房间 1"));
    QVERIFY(sent->requests.isEmpty());
}

void TestConsoleWiring::typedValueReachesTheMixer_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("payload"); // empty: nothing sent
    QTest::newRow("CH1 -1.5") << "widget_1" << "lineEdit" << "-1.5" << QByteArray::fromHex("010100B5");
    QTest::newRow("CH1 -1.5dB") << "widget_1" << "lineEdit" << "-1.5dB" << QByteArray::fromHex("010100B5");
    QTest::newRow("CH1 -15") << "widget_1" << "lineEdit" << "-15" << QByteArray::fromHex("0101007A");
    QTest::newRow("CH1 -1,5") << "widget_1" << "lineEdit" << "-1,5" << QByteArray();
    QTest::newRow("CH1 -1,5dB") << "widget_1" << "lineEdit" << "-1,5dB" << QByteArray();
    QTest::newRow("AUX1 delay 2.5") << "widget_A1" << "lineEdit_Delay" << "2.5" << QByteArray::fromHex("070005007800");
    QTest::newRow("AUX1 delay 2,5") << "widget_A1" << "lineEdit_Delay" << "2,5" << QByteArray();
}

// Typed key by key into a strip of the console and confirmed with Return:
// a text that reads whole as one number goes to the mixer; "-1,5" is no
// -15 dB and "2,5" no 25 ms: nothing is sent.
void TestConsoleWiring::typedValueReachesTheMixer()
{
    QFETCH(QString, strip);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QByteArray, payload);
    window->resize(1280, 800);
    QVERIFY(StripTestKit::activate(window.get()));
    auto *entry = this->strip(qPrintable(strip))->findChild<QLineEdit *>(edit);
    QVERIFY(StripTestKit::typeReturn(entry, typed, StripTestKit::Typing::Keys));
    QCOMPARE(sent->payloads(), payload.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{payload});
}

QTEST_MAIN(TestConsoleWiring)
#include "tst_consolewiring.moc"
