/*
 * Checks the exact window titles of the mixer's tool windows. The data function builds a window
 * for nearly every row, gives it a channel and keeps only its title, so the windows are already
 * gone when the test function compares title with expected text. A separate test checks that a
 * send window rebuilds its title from the channel it was last given.
 */
#include "SHOW/editors/compview.h"
#include "SHOW/editors/dynamicbasswindows.h"
#include "SHOW/editors/gateview.h"
#include "SHOW/editors/lhpassview.h"
#include "SHOW/editors/peqview.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/routing/copyoutview.h"
#include "SHOW/routing/copywindows.h"
#include "SHOW/routing/maxvolview.h"
#include "SHOW/routing/sendwindows.h"

#include <QTest>

class TestToolWindows : public QObject
{
    Q_OBJECT

private slots:
    void titles_data();
    void titles();
    void refreshKeepsChannel();
};

namespace {
template <class Window>
QString titleOf(quint8 type, quint8 index)
{
    Window window;
    window.setChannel(makeChannelId(type, index));
    return window.windowTitle();
}

// Chosen by the third argument, for windows whose setChannel takes a second value.
template <class Window>
QString titleOf(quint8 type, quint8 index, int second)
{
    Window window;
    window.setChannel(makeChannelId(type, index), second);
    return window.windowTitle();
}
}

// Titles are compared whole, so single, double and trailing spaces count. CH numbers are the index
// plus 3 (index 5 gives 通道8), while AUX and FX numbers are the index plus 1 (AUX index 5 gives
// 辅助输出6).
void TestToolWindows::titles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // The expected texts are not ASCII, so their bytes are decoded as UTF-8.
    auto row = [](const char *name, const QString &title, const char *expected) {
        QTest::newRow(name) << title << QString::fromUtf8(expected);
    };
    row("send CH1", titleOf<SendWindows>(CH, 0), "通道3  派送到 ");
    row("send sound card", titleOf<SendWindows>(DIG, 0), "声卡  派送到 ");
    row("send bluetooth", titleOf<SendWindows>(DIG, 1), "蓝牙  派送到 ");
    row("send stereo", titleOf<SendWindows>(ST, 0), "线路1/2  派送到 ");
    row("send FX2", titleOf<SendWindows>(FX, 1), "效果2  派送到 ");
    row("copy CH1", titleOf<CopyWindows>(CH, 0), "复制 通道3");
    row("copy AUX2", titleOf<CopyOutView>(AUX, 1), "复制 辅助输出2");
    row("peq CH1", titleOf<PeqView>(CH, 0, 8), "均衡器  通道3");
    row("peq bluetooth", titleOf<PeqView>(DIG, 1, 5), "均衡器  蓝牙");
    row("peq stereo", titleOf<PeqView>(ST, 0, 15), "均衡器 立体");
    row("peq main", titleOf<PeqView>(MAIN, 0, 15), "均衡器  主输出");
    row("peq AUX1", titleOf<PeqView>(AUX, 0, 15), "均衡器  辅助输出1");
    row("cut main", titleOf<LHPassView>(MAIN, 0, 15), "均衡器高低通  主输出");
    row("cut sound card", titleOf<LHPassView>(DIG, 0, 5), "均衡器高低通  声卡");
    row("cut stereo", titleOf<LHPassView>(ST, 0, 15), "均衡器高低通 线路1/2");
    row("cut CH6", titleOf<LHPassView>(CH, 5, 15), "均衡器高低通  通道8");
    row("comp CH1", titleOf<CompView>(CH, 0), "压限器  通道3");
    row("comp stereo", titleOf<CompView>(ST, 0), "压限器 线路1/2");
    row("comp sound card", titleOf<CompView>(DIG, 0), "压限器  声卡");
    row("comp main", titleOf<CompView>(MAIN, 0), "压限器  主输出1");
    row("comp AUX6", titleOf<CompView>(AUX, 5), "压限器  辅助输出6");
    row("gate stereo", titleOf<GateView>(ST, 0), "噪声门 线路1/2");
    row("gate CH3", titleOf<GateView>(CH, 2), "噪声门  通道5");
    row("bass CH6", titleOf<DynamicBassWindows>(CH, 5), "动态低音  通道8");
    row("bass AUX4", titleOf<DynamicBassWindows>(AUX, 3), "动态低音  辅助输出4");
    row("bass main", titleOf<DynamicBassWindows>(MAIN, 0), "动态低音  主输出1");
    row("effect FX1", titleOf<EffParam>(FX, 0, -1), "效果数据 效果1");
    row("effect FX2", titleOf<EffParam>(FX, 1, 2), "效果数据 效果2");
    // This title is there without any setChannel call.
    MaxVolView maxVol;
    row("max volume", maxVol.windowTitle(), "最大音量");
}

void TestToolWindows::titles()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(title, expected);
}

void TestToolWindows::refreshKeepsChannel()
{
    SendWindows send;
    send.refresh();
    // Before any channel is set, a refresh must leave this title alone.
    QCOMPARE(send.windowTitle(), QStringLiteral("Form"));
    send.setChannel(makeChannelId(CH, 1));
    // setChannel may already have set the title; emptying it means the last comparison passes only
    // if refresh writes it again from the kept channel, index 1 giving 通道4.
    send.setWindowTitle(QString());
    send.refresh();
    QCOMPARE(send.windowTitle(), QStringLiteral("通道4  派送到 "));
}

QTEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
