#include "MAIN/mainwindow.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/routing/maxvolview.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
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

QTEST_MAIN(TestConsoleWiring)
#include "tst_consolewiring.moc"
