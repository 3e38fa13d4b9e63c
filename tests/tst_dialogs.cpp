/*
 * Opens the target address dialog, the network settings window, the about box and the exit prompt,
 * operates their controls as a user would, and checks texts, signals and stored values. A modal
 * dialog blocks its caller, so a test first arms a watcher, whose handler does the clicking once
 * the dialog is up, and only then makes the blocking call. The settings window works on static
 * strings in AllData, which are shared by all tests; init() puts them back before each test and
 * each data row. The link state is expressed through two of those strings: an empty device address
 * means no link, and a device address equal to the network address means a link over the network.
 */
#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/networkdialog.h"
#include "SHOW/networkset.h"
#include "share/alldata.h"
#include "support/boxrecorder.h"
#include "support/modaldesk.h"
#include "widgets/qlineeditip.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Acknowledges the next message box with OK and remembers what it said.
struct BoxWatch {
    // The callback runs after the texts are taken and before OK is clicked, so a test can look at
    // the program's state while the box is still waiting for an answer.
    explicit BoxWatch(std::function<void()> whileShown = {})
        : watch([this, whileShown](QMessageBox *box) {
            // Copied before the click, because the click ends the box and its owner may then
            // destroy it.
            title = box->windowTitle();
            text = box->text();
            // Calling an empty std::function throws, and the default argument is an empty one.
            if (whileShown)
                whileShown();
            // The box must have a standard OK button: button() returns null for one that was not
            // added.
            box->button(QMessageBox::Ok)->click();
        })
    {
    }
    // Also used the other way round: a false result shows that an action went through without a
    // question.
    bool seen() const { return watch.seen(); }

    QString title;
    QString text;
    // Declared last on purpose. Members are built in declaration order and destroyed in reverse,
    // so the handler, which writes title and text, can exist only while both strings do.
    NextModal<QMessageBox> watch;
};

// Looks the box up by its object name in the form and dereferences it at once, so renaming
// "buttonBox" in the form crashes the tests rather than failing them. The returned button is null
// if the dialog has no such standard button.
QAbstractButton *dialogButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// Returns null when the name or the widget class does not match; the callers use the result
// unchecked.
QLineEditIP *edit(QWidget *window, const char *name)
{
    return window->findChild<QLineEditIP *>(QLatin1String(name));
}

}

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void targetDialogForm();
    void targetOkStoresEditedAddress_data();
    void targetOkStoresEditedAddress();
    void targetOkAfterAnEraseWidenedAField();
    void targetOkStoresCanonicalAddress();
    void targetCancelKeepsAddress();
    void targetOkRefusesInvalidAddress_data();
    void targetOkRefusesInvalidAddress();

    void settingsTitleAndAddresses();
    void settingsRefresh();
    void settingsButtonsNeedMixer_data();
    void settingsButtonsNeedMixer();
    void settingsResetOverSerial();
    void settingsResetOverNetworkWarnsFirst();
    void settingsResetRefusesInvalidAddress_data();
    void settingsResetRefusesInvalidAddress();

    void aboutBox();
    void exitPromptModes();
};

void TestDialogs::init()
{
    // With both addresses empty there is no link. Tests that need one set the device address
    // themselves, before they click.
    AllData::DeviceAddress.clear();
    AllData::NetworkAddress.clear();
    // The refusal tests compare against exactly these three values to show that nothing was
    // stored, so a change here has to be made there too.
    AllData::IpAddress = QStringLiteral("10.0.0.88");
    AllData::SubnetMask = QStringLiteral("255.255.255.0");
    AllData::Gateway = QStringLiteral("10.0.0.1");
}

void TestDialogs::targetDialogForm()
{
    QString address = QStringLiteral("127.0.0.1");
    NetWorkDialog dialog(nullptr, &address);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("网络设置"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_T_IP"))->text(),
             QStringLiteral("目标IP地址："));
    // Each part is right-aligned to three characters and the parts are joined by a dot with a
    // space on either side, which makes 4 * 3 + 3 * 3 = 21 characters for a normal address.
    QCOMPARE(edit(&dialog, "lineEdit_net")->text(), QStringLiteral("127 .   0 .   0 .   1"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialogButton(&dialog, QDialogButtonBox::Ok));
    QVERIFY(dialogButton(&dialog, QDialogButtonBox::Cancel));
}

void TestDialogs::targetOkStoresEditedAddress_data()
{
    QTest::addColumn<int>("field"); // 0 the first, 3 the last
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // before OK
    QTest::addColumn<QString>("stored");
    QTest::newRow("last field 100") << 3 << "100" << "127 .   0 .   0 . 100" << "127.0.0.100";
    // Leading zeros vanish while typing: 0, 0, 1 leaves a single 1 in the field, padded with two
    // spaces.
    QTest::newRow("last field 0, 0, 1") << 3 << "001" << "127 .   0 .   0 .   1" << "127.0.0.1";
    QTest::newRow("last field 0, 1, 0") << 3 << "010" << "127 .   0 .   0 .  10" << "127.0.0.10";
    // Only the first part is retyped, so the last one still shows the 10 of the starting address.
    QTest::newRow("first field 0, 0, 1") << 0 << "001" << "  1 .   0 .   0 .  10" << "1.0.0.10";
}

// The field emptied and typed anew key by key, as a user does: the field
// shows the number its digits make, and OK stores it.
void TestDialogs::targetOkStoresEditedAddress()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QString address = QStringLiteral("127.0.0.10");
    QString shownBeforeOk;
    // Capturing by reference is fine here, since editAddress() does not return before the dialog
    // has closed and the locals outlive it.
    NextModal<NetWorkDialog> watch([&](NetWorkDialog *dialog) {
        QLineEditIP *net = edit(dialog, "lineEdit_net");
        // The number of digits decides how many Backspaces empty the field: "127" needs three for
        // field 0, "10" needs two for field 3.
        const QString digits = address.section(QLatin1Char('.'), field, field);
        // Backspace deletes to the left, so the cursor goes just behind the field's last digit:
        // the end of the text for the last field, position 3 (after "127") for the first.
        net->setCursorPosition(field == 3 ? net->text().size() : 3);
        for (int n = 0; n < digits.size(); ++n)
            QTest::keyClick(net, Qt::Key_Backspace);
        // The digit keys have consecutive codes, so adding the digit's value to Key_0 gives its
        // key.
        for (const QChar digit : typed)
            QTest::keyClick(net, Qt::Key(Qt::Key_0 + digit.digitValue()));
        // Taken before OK, so that the comparison covers what the typing made and not something
        // accepting the dialog might change.
        shownBeforeOk = net->text();
        dialogButton(dialog, QDialogButtonBox::Ok)->click();
    });
    NetWorkDialog::editAddress(nullptr, &address);
    QVERIFY(watch.seen());
    QCOMPARE(shownBeforeOk, shown);
    QCOMPARE(address, stored);
}

// The 1 of 100 in the first field erased: the field reads 00, a character
// wider than three, and the digits typed at the end of the last field then
// go in the order typed.
void TestDialogs::targetOkAfterAnEraseWidenedAField()
{
    QString address = QStringLiteral("100.0.0.1");
    QStringList shown;
    NextModal<NetWorkDialog> watch([&shown](NetWorkDialog *dialog) {
        QLineEditIP *net = edit(dialog, "lineEdit_net");
        // Between the 1 and the first 0 of "100", so Backspace takes the 1 and leaves "00".
        net->setCursorPosition(1);
        QTest::keyClick(net, Qt::Key_Backspace);
        shown << net->text();
        // The text is now 22 characters long instead of 21, so the end is asked for and not
        // assumed.
        net->setCursorPosition(net->text().size());
        // The last field holds 1; 2 and 3 typed behind it must give 123. A cursor put back one
        // place too far left after the 2 would give 132.
        QTest::keyClick(net, Qt::Key_2);
        QTest::keyClick(net, Qt::Key_3);
        shown << net->text();
        dialogButton(dialog, QDialogButtonBox::Ok)->click();
    });
    NetWorkDialog::editAddress(nullptr, &address);
    QVERIFY(watch.seen());
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    QCOMPARE(shown, (QStringList{QStringLiteral("  00 .   0 .   0 .   1"), QStringLiteral("  00 .   0 .   0 . 123")}));
    QCOMPARE(address, QStringLiteral("0.0.0.123"));
}

// Every part typed is read as a decimal number; the address is kept in its
// canonical form.
void TestDialogs::targetOkStoresCanonicalAddress()
{
    QString address = QStringLiteral("127.0.0.10");
    NextModal<NetWorkDialog> watch([](NetWorkDialog *dialog) {
        // A leading zero does not mean octal: 010 must become 10, not 8.
        edit(dialog, "lineEdit_net")->setIp(QStringLiteral("192.168.001.010"));
        dialogButton(dialog, QDialogButtonBox::Ok)->click();
    });
    NetWorkDialog::editAddress(nullptr, &address);
    QVERIFY(watch.seen());
    QCOMPARE(address, QStringLiteral("192.168.1.10"));
}

void TestDialogs::targetCancelKeepsAddress()
{
    QString address = QStringLiteral("127.0.0.10");
    NextModal<NetWorkDialog> watch([](NetWorkDialog *dialog) {
        // A valid address, so that Cancel is the only reason for it not to be stored.
        edit(dialog, "lineEdit_net")->setIp(QStringLiteral("127.0.0.99"));
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    NetWorkDialog::editAddress(nullptr, &address);
    QCOMPARE(address, QStringLiteral("127.0.0.10"));
}

void TestDialogs::targetOkRefusesInvalidAddress_data()
{
    QTest::addColumn<QString>("entered");
    QTest::newRow("empty") << "";
    QTest::newRow("empty field") << "127.0..1";
    QTest::newRow("missing fields") << "127.0";
    // Worth 1 as a number, but refused for its length: a part may have at most three digits.
    QTest::newRow("four digits") << "127.0.0.0001";
    QTest::newRow("letter") << "127.0.0.1x";
}

void TestDialogs::targetOkRefusesInvalidAddress()
{
    QFETCH(QString, entered);
    QString address = QStringLiteral("127.0.0.10");
    // Both watchers have to be armed before editAddress(): pressing OK brings up the message box
    // while the dialog is still open underneath it.
    BoxWatch box;
    // Starts as false, so the test also fails if the handler never gets this far.
    bool openAfterOk = false;
    NextModal<NetWorkDialog> watch([&](NetWorkDialog *dialog) {
        edit(dialog, "lineEdit_net")->setIp(entered);
        dialogButton(dialog, QDialogButtonBox::Ok)->click();
        openAfterOk = dialog->isVisible();
        // The refused dialog stays open; without this Cancel editAddress() would not return.
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    NetWorkDialog::editAddress(nullptr, &address);
    QVERIFY(box.seen());
    QCOMPARE(box.title, QStringLiteral("网络设置"));
    QCOMPARE(box.text, QStringLiteral("目标IP地址无效，请输入四段0-255的数字！"));
    QVERIFY(openAfterOk);
    QCOMPARE(address, QStringLiteral("127.0.0.10"));
}

void TestDialogs::settingsTitleAndAddresses()
{
    NetworkSet window;
    // The form's own title stays until setAddresses() sets the real one.
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    window.setAddresses(QStringLiteral("10.0.0.88"), QStringLiteral("255.255.255.0"),
                        QStringLiteral("10.0.0.1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("设置网络"));
    QCOMPARE(edit(&window, "lineEdit_IP")->text(), QStringLiteral(" 10 .   0 .   0 .  88"));
    QCOMPARE(edit(&window, "lineEdit_Mask")->text(), QStringLiteral("255 . 255 . 255 .   0"));
    QCOMPARE(edit(&window, "lineEdit_gateway")->text(), QStringLiteral(" 10 .   0 .   0 .   1"));
}

void TestDialogs::settingsRefresh()
{
    // Not empty and different from the network address, which is a serial link.
    AllData::DeviceAddress = QStringLiteral("ttyUSB0");
    NetworkSet window;
    QSignalSpy refresh(&window, &NetworkSet::sigNetworkRefresh);
    QSignalSpy reset(&window, &NetworkSet::sigNetworkReset);
    BoxWatch box;
    window.findChild<QToolButton *>(QStringLiteral("toolButton_Refresh"))->click();
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(reset.count(), 0);
    QVERIFY(!box.seen());
}

// The window stays open when the link drops; its buttons then refuse and
// leave the stored settings alone, also when the last attempt was over the
// network (two empty addresses are no network link).
void TestDialogs::settingsButtonsNeedMixer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("networkAddress");
    QTest::newRow("refresh") << "toolButton_Refresh" << "";
    QTest::newRow("reset") << "toolButton_Reset" << "";
    // The device address is still empty from init(), so a remembered network address alone must
    // not count as a link.
    QTest::newRow("reset after a network link") << "toolButton_Reset" << "127.0.0.1";
}

void TestDialogs::settingsButtonsNeedMixer()
{
    QFETCH(QString, button);
    QFETCH(QString, networkAddress);
    AllData::NetworkAddress = networkAddress;
    NetworkSet window;
    // All three differ from the values of init(), so a store that should not happen would show up
    // below.
    window.setAddresses(QStringLiteral("10.0.0.9"), QStringLiteral("255.0.0.0"), QStringLiteral("10.0.0.254"));
    QSignalSpy refresh(&window, &NetworkSet::sigNetworkRefresh);
    QSignalSpy reset(&window, &NetworkSet::sigNetworkReset);
    // A list of boxes rather than the first one only: the size check also catches a second box,
    // such as the disconnect warning, following the refusal.
    BoxRecorder boxes;
    window.findChild<QToolButton *>(button)->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("RM12-6"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("网络未连接!"));
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(AllData::IpAddress, QStringLiteral("10.0.0.88"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.255.255.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("10.0.0.1"));
}

void TestDialogs::settingsResetOverSerial()
{
    AllData::DeviceAddress = QStringLiteral("ttyUSB0");
    // A network address left from earlier must not matter while the device address names a serial
    // port: the reset goes through without a warning.
    AllData::NetworkAddress = QStringLiteral("127.0.0.1");
    NetworkSet window;
    window.setAddresses(QStringLiteral("10.0.0.88"), QStringLiteral("255.255.255.0"),
                        QStringLiteral("10.0.0.1"));
    edit(&window, "lineEdit_IP")->setIp(QStringLiteral("10.0.0.9"));
    edit(&window, "lineEdit_Mask")->setIp(QStringLiteral("255.255.0.0"));
    edit(&window, "lineEdit_gateway")->setIp(QStringLiteral("10.0.0.254"));
    QSignalSpy reset(&window, &NetworkSet::sigNetworkReset);
    BoxWatch box;
    window.findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(AllData::IpAddress, QStringLiteral("10.0.0.9"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.255.0.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("10.0.0.254"));
    QVERIFY(!box.seen());
}

void TestDialogs::settingsResetOverNetworkWarnsFirst()
{
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
    AllData::NetworkAddress = QStringLiteral("127.0.0.1");
    NetworkSet window;
    window.setAddresses(QStringLiteral("10.0.0.9"), QStringLiteral("255.0.0.0"),
                        QStringLiteral("10.0.0.254"));
    QSignalSpy reset(&window, &NetworkSet::sigNetworkReset);
    // A signal count is never negative, so finding 0 later proves that the handler ran and saw no
    // signal.
    int resetsWhileShown = -1;
    QString ipWhileShown;
    BoxWatch box([&] {
        resetsWhileShown = reset.count();
        ipWhileShown = AllData::IpAddress;
    });
    window.findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    QVERIFY(box.seen());
    QCOMPARE(box.title, QStringLiteral("设置网络"));
    QCOMPARE(box.text, QStringLiteral("当前网口连接，设置网络后会导致连接断开！"));
    // While the warning is up nothing has been sent or stored: the address is still 10.0.0.88.
    // Both happen only after OK, as the checks below show.
    QCOMPARE(resetsWhileShown, 0);
    QCOMPARE(ipWhileShown, QStringLiteral("10.0.0.88"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(AllData::IpAddress, QStringLiteral("10.0.0.9"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.0.0.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("10.0.0.254"));
}

void TestDialogs::settingsResetRefusesInvalidAddress_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("message");

    QTest::newRow("address field empty")
        << "10.0..9" << "255.255.255.0" << "10.0.0.1" << "IP地址无效，请输入四段0-255的数字！";
    QTest::newRow("mask empty") << "10.0.0.9" << "" << "10.0.0.1"
                                << "子网掩码无效，请输入四段0-255的数字！";
    QTest::newRow("gateway four digits") << "10.0.0.9" << "255.255.255.0" << "10.0.0.0001"
                                         << "网关无效，请输入四段0-255的数字！";
    // The fields are checked in the order address, mask, gateway, and the first bad one gives the
    // message.
    QTest::newRow("all bad, first named") << "1" << "2" << "3"
                                          << "IP地址无效，请输入四段0-255的数字！";
}

void TestDialogs::settingsResetRefusesInvalidAddress()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, message);

    // Linked over the network: the refusal must come before the disconnect warning.
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
    AllData::NetworkAddress = QStringLiteral("127.0.0.1");
    NetworkSet window;
    window.setAddresses(ip, mask, gateway);
    QSignalSpy reset(&window, &NetworkSet::sigNetworkReset);
    BoxWatch box;
    window.findChild<QToolButton *>(QStringLiteral("toolButton_Reset"))->click();
    QVERIFY(box.seen());
    QCOMPARE(box.title, QStringLiteral("设置网络"));
    QCOMPARE(box.text, message);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(AllData::IpAddress, QStringLiteral("10.0.0.88"));
    QCOMPARE(AllData::SubnetMask, QStringLiteral("255.255.255.0"));
    QCOMPARE(AllData::Gateway, QStringLiteral("10.0.0.1"));
}

void TestDialogs::aboutBox()
{
    const QString text = QStringLiteral("版本：V3.0.9\n\n型号：TV6-4\n\n日期：2023.04.15");
    DAbout about(nullptr, text, QStringLiteral("关于"));
    QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
    // The object called textBrowser is a QLabel; looking it up as a QTextBrowser would find
    // nothing.
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("textBrowser"))->text(), text);
    QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));

    // Closing a visible dialog rejects it, which ends exec() below with Rejected.
    NextModal<DAbout> watch([](DAbout *box) { box->close(); });
    QCOMPARE(about.exec(), int(QDialog::Rejected));
    QVERIFY(watch.seen());
}

void TestDialogs::exitPromptModes()
{
    exitPrompt prompt;
    QCOMPARE(prompt.windowTitle(), QStringLiteral("TV6-4"));
    auto *combo = prompt.findChild<QComboBox *>(QStringLiteral("comboBox"));
    QCOMPARE(combo->count(), 10);
    QCOMPARE(combo->itemText(0), QStringLiteral("模式1"));
    QCOMPARE(combo->itemText(9), QStringLiteral("模式10"));
    auto *save = prompt.findChild<QPushButton *>(QStringLiteral("pushButton_saveData"));
    QCOMPARE(save->text(), QStringLiteral("保存数据"));

    QSignalSpy modes(&prompt, &exitPrompt::sigMode);
    // No entry has been chosen yet, so this saves the first one. click() works although the prompt
    // is never shown.
    save->click();
    combo->setCurrentIndex(9);
    save->click();
    combo->setCurrentIndex(4);
    save->click();
    QCOMPARE(modes.count(), 3);
    // The signal carries the mode number, which is the combo index plus one: 0 gives 1, 9 gives 10
    // and 4 gives 5.
    QCOMPARE(modes.at(0).at(0).toInt(), 1);
    QCOMPARE(modes.at(1).at(0).toInt(), 10);
    QCOMPARE(modes.at(2).at(0).toInt(), 5);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
