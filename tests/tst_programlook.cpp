#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/mainwindow.h"
#include "MAIN/networkdialog.h"
#include "SHOW/networkset.h"
#include "support/programsetup.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

// What the program's start-up gives every window.
namespace {
const QString kIconPath = QStringLiteral(":/img/image/ICO.ico");

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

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

private:
    QUdpSocket deadEnd;
};

void TestProgramLook::initTestCase()
{
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

// Guards the comparison below: the icon is there and differs from none.
void TestProgramLook::iconIsTheProgramIcon()
{
    QVERIFY(!iconImage(QIcon(kIconPath)).isNull());
    QWidget plain;
    plain.setWindowIcon(QIcon(QStringLiteral(":/img/image/error.png")));
    QVERIFY(!showsProgramIcon(&plain));
}

void TestProgramLook::everyWindowCarriesTheIcon()
{
    MainWindow window;
    QVERIFY(showsProgramIcon(&window));
    const QList<QMdiSubWindow *> subs = window.findChild<QMdiArea *>()->subWindowList();
    QVERIFY(!subs.isEmpty());
    for (const QMdiSubWindow *sub : subs)
        QVERIFY2(showsProgramIcon(sub->widget()), qPrintable(sub->widget()->metaObject()->className()));

    QString address = QStringLiteral("127.0.0.1");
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
    bool seen = false;
    bool carries = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            carries = showsProgramIcon(box);
            box->accept();
        }
    });
    poll.start(10);
    QTimer::singleShot(5000, &poll, &QTimer::stop);
    window.onSetNetwork();
    QVERIFY(seen);
    QVERIFY(carries);
}

QTEST_MAIN(TestProgramLook)
#include "tst_programlook.moc"
