#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/mainwindow.h"
#include "MAIN/networkdialog.h"
#include "MAIN/updatedialog.h"
#include "SHOW/console/homewindow.h"
#include "support/consoledump.h"
#include "support/programsetup.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

// Every style text of the program is one Qt's style-sheet parser reads: the
// main window, the console with linked and unlinked pairs, every tool window
// and the dialogs are polished without a parser warning.
class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowParses();
};

namespace {

QStringList parserWarnings;
QtMessageHandler passOn = nullptr;

void recordParserWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QCssParser")))
        parserWarnings << message;
    else
        passOn(type, context, message);
}

struct Opener {
    void (MainWindow::*slot)(MessageCtl);
    quint8 type;
    quint8 index;
    int value;
};

const Opener kOpeners[] = {
    {&MainWindow::onSendWind, CH, 0, -1},        {&MainWindow::onSendWind, FX, 1, -1},
    {&MainWindow::onGateWind, CH, 0, -1},        {&MainWindow::onCompWind, MAIN, 0, -1},
    {&MainWindow::onPeqWind, AUX, 0, -1},        {&MainWindow::onPeqWind, DIG, 0, -1},
    {&MainWindow::onFxParamWind, FX, 0, -1},     {&MainWindow::onFxParamWind, FX, 1, 5},
    {&MainWindow::onDynamicBassWind, CH, 0, -1}, {&MainWindow::onCopyWind, CH, 0, -1},
    {&MainWindow::onLHPassWind, ST, 0, -1},      {&MainWindow::onCopyOutWind, AUX, 2, -1},
};

} // namespace

void TestStyleSheets::initTestCase()
{
    QVERIFY(prepareProgram(9));
    passOn = qInstallMessageHandler(recordParserWarning);
}

void TestStyleSheets::cleanupTestCase()
{
    qInstallMessageHandler(passOn);
}

void TestStyleSheets::everyWindowParses()
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *home = window.findChild<HomeWindow *>();
    for (int variant : {0, 2}) { // the first pair linked; every pair linked
        QVERIFY(AllData::parseDump(ConsoleDump::make(variant)));
        home->refreshAll();
    }
    home->selectStrip(CH, 1, 0);
    home->onTimerCH();

    auto *area = window.findChild<QMdiArea *>();
    for (const Opener &opener : kOpeners) {
        MessageCtl ctl;
        ctl.type = opener.type;
        ctl.index = opener.index;
        ctl.value = opener.value;
        (window.*opener.slot)(ctl);
        QVERIFY(area->activeSubWindow());
        QVERIFY(QTest::qWaitForWindowExposed(area->activeSubWindow()));
    }
    window.onSetMaxVol();
    QVERIFY(QTest::qWaitForWindowExposed(area->activeSubWindow()));

    QString target = QStringLiteral("127.0.0.1");
    NetWorkDialog address(&window, &target);
    DAbout about(&window, QStringLiteral("TV6-4"), QStringLiteral("关于"));
    exitPrompt prompt(&window);
    UpdateDialog update(&window);
    for (QWidget *dialog : std::initializer_list<QWidget *>{&address, &about, &prompt, &update}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }
    QCOMPARE(parserWarnings, QStringList());
}

QTEST_MAIN(TestStyleSheets)
#include "tst_stylesheets.moc"
