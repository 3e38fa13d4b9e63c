#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/mainwindow.h"
#include "MAIN/networkdialog.h"
#include "MAIN/updatedialog.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/editors/compview.h"
#include "support/consoledump.h"
#include "support/programsetup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <memory>

// Every style text of the program is one Qt's style-sheet parser reads: the
// main window, the console with linked and unlinked pairs, every tool window
// and the dialogs are polished without a parser warning. The open lists of
// the styled combo boxes can be read.
class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowParses();
    void openListsAreReadable_data();
    void openListsAreReadable();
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

// Relative luminance of a colour and the contrast ratio of two, as the web's
// accessibility guidelines define them; normal text wants 4.5 at least.
double luminance(const QColor &colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The contrast of an item's text with its ground: the ground is the colour
// at the item's left edge, the text the pixel of the item that differs most.
double itemContrast(const QImage &image, const QRect &item, QColor *ground, QColor *text)
{
    *ground = image.pixelColor(item.left() + 1, item.center().y());
    double most = 1;
    for (int y = item.top(); y <= item.bottom(); ++y) {
        for (int x = item.left(); x <= item.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double c = contrast(pixel, *ground);
            if (c > most) {
                most = c;
                *text = pixel;
            }
        }
    }
    return most;
}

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

void TestStyleSheets::openListsAreReadable_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("exit prompt, 保存到") << "exit prompt";
    QTest::newRow("compressor, knee") << "compressor";
}

// Each item of the open list, the chosen one too, shows its text readably
// on its ground, in the main window as the program opens the list's window:
// the exit prompt when the window is closed with a mixer connected.
void TestStyleSheets::openListsAreReadable()
{
    QFETCH(QString, window);
    MainWindow main;
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget *shown = nullptr;
    if (window == QLatin1String("exit prompt")) {
        AllData::DeviceAddress = QStringLiteral("127.0.0.1");
        main.close();
        AllData::DeviceAddress.clear();
        shown = main.findChild<exitPrompt *>();
    } else {
        MessageCtl ctl;
        ctl.type = CH;
        ctl.index = 0;
        main.onCompWind(ctl);
        shown = main.findChild<CompView *>();
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    auto *box = shown->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QVERIFY(box);
    box->setCurrentIndex(1);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QWidget *popup = list->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(popup->winId()).toImage();

    for (int row = 0; row < box->count(); ++row) {
        // The shown part of the item, clear of the lines between items.
        const QRect item = list->visualRect(box->model()->index(row, 0)).intersected(list->viewport()->rect());
        const QRect onPopup =
            QRect(list->viewport()->mapTo(popup, item.topLeft()), item.size()).adjusted(2, 2, -2, -2);
        QColor ground;
        QColor text;
        const double ratio = itemContrast(image, onPopup, &ground, &text);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("\"%1\": text %2 on %3, contrast %4")
                                              .arg(box->itemText(row), text.name(), ground.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
    box->hidePopup();
}

QTEST_MAIN(TestStyleSheets)
#include "tst_stylesheets.moc"
