/*
 * Checks on real windows that the program's start-up puts its icon on windows and message boxes
 * and leaves the menus at the desktop's font size. initTestCase runs first: it sets a large
 * application font and then calls prepareProgram, so the start-up meets a font unlike its own. The
 * tests then build their own windows and compare icons as rendered pixels, since QIcon has no
 * equality. Modal boxes are read and closed from a callback set up before the call that opens
 * them.
 */
#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/mainwindow.h"
#include "MAIN/networkdialog.h"
#include "SHOW/networkset.h"
#include "support/modaldesk.h"
#include "support/programsetup.h"
#include "widgets/qprogressindicator.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QUdpSocket>

#include <memory>

// What the program's start-up gives every window.
namespace {
const QString kIconPath = QStringLiteral(":/img/image/ICO.ico");
// The default font of a Linux desktop, larger than the forms are laid out for.
constexpr int kDesktopPoints = 12;

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Two null images compare equal, so without the null check a missing icon file would pass for a
// match.
bool showsProgramIcon(const QWidget *window)
{
    const QImage shown = iconImage(window->windowIcon());
    return !shown.isNull() && shown == iconImage(QIcon(kIconPath));
}
}

class TestProgramLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconIsTheProgramIcon();
    void everyWindowCarriesTheIcon();
    void messageBoxCarriesTheIcon();
    void aboutBoxShowsTheIcon();
    void menusKeepTheDesktopSize();

private:
    // Stays bound for the life of the test object, so the port handed to prepareProgram remains
    // taken.
    QUdpSocket deadEnd;
};

void TestProgramLook::initTestCase()
{
    QFont desktop = QApplication::font();
    desktop.setPointSize(kDesktopPoints);
    QApplication::setFont(desktop);
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

// Guards the comparison below: the icon is there and differs from none.
void TestProgramLook::iconIsTheProgramIcon()
{
    QVERIFY(!iconImage(QIcon(kIconPath)).isNull());
    QWidget plain;
    // A widget without an icon of its own reports the application's, so this one must be given a
    // different icon.
    plain.setWindowIcon(QIcon(QStringLiteral(":/img/image/error.png")));
    QVERIFY(!showsProgramIcon(&plain));
}

void TestProgramLook::everyWindowCarriesTheIcon()
{
    MainWindow window;
    QVERIFY(showsProgramIcon(&window));
    const QList<QMdiSubWindow *> subs = window.findChild<QMdiArea *>()->subWindowList();
    // With an empty list the loop below would pass without checking a window.
    QVERIFY(!subs.isEmpty());
    for (const QMdiSubWindow *sub : subs)
        QVERIFY2(showsProgramIcon(sub->widget()), qPrintable(sub->widget()->metaObject()->className()));

    QString address = QStringLiteral("127.0.0.1");
    // Locals die in reverse order, so window and address outlive the dialogs that were given
    // pointers to them.
    DAbout about(&window, QStringLiteral("V3.0.9"), QStringLiteral("TV6-4"));
    NetWorkDialog target(&window, &address);
    exitPrompt prompt;
    NetworkSet network;
    QVERIFY(showsProgramIcon(&about));
    QVERIFY(showsProgramIcon(&target));
    QVERIFY(showsProgramIcon(&prompt));
    QVERIFY(showsProgramIcon(&network));
}

// The box of the network window without a mixer, as it is shown.
void TestProgramLook::messageBoxCarriesTheIcon()
{
    MainWindow window;
    AllData::DeviceAddress.clear();
    bool carries = false;
    // A modal box holds up its caller until it is closed, so the callback has to be waiting before
    // onSetNetwork runs, and accept() lets that call return.
    const NextModal<QMessageBox> box([&carries](QMessageBox *shown) {
        carries = showsProgramIcon(shown);
        shown->accept();
    });
    window.onSetNetwork();
    QVERIFY(box.seen());
    QVERIFY(carries);
}

// The box that tells of a finished save shows the application icon.
void TestProgramLook::aboutBoxShowsTheIcon()
{
    QImage shown;
    const NextModal<QMessageBox> box([&shown](QMessageBox *about) {
        shown = about->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        about->accept();
    });
    QMessageBox::about(nullptr, QStringLiteral("TV6-4"), QStringLiteral("保存完成!"));
    QVERIFY(!shown.isNull());
    // The box picks the size of its pixmap, so the reference is drawn at the size found.
    const QIcon icon(kIconPath);
    QCOMPARE(shown, icon.pixmap(shown.size()).toImage().convertToFormat(QImage::Format_ARGB32));
}

// The windows use the interface size, the menus the desktop's, the tips their own.
void TestProgramLook::menusKeepTheDesktopSize()
{
    MainWindow window;
    // initTestCase set 12 points; 9 here shows that the application font was replaced since, while
    // the menus below still have 12.
    QCOMPARE(QApplication::font().pointSize(), 9);
    QCOMPARE(window.menuBar()->font().pointSize(), kDesktopPoints);
    for (const QAction *action : window.menuBar()->actions())
        QCOMPARE(action->font().pointSize(), kDesktopPoints);
    QCOMPARE(window.findChild<QMdiArea *>()->subWindowList().first()->widget()->font().pointSize(), 9);
    QCOMPARE(window.findChild<QProgressIndicator *>()->font().pointSize(), 11);
}

QTEST_MAIN(TestProgramLook)
#include "tst_programlook.moc"
