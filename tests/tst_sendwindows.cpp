/*
 * Checks the window that edits one channel's sends: what it shows for each kind of source, what it
 * writes into the global rows of AllData::AllChData, and which messages or mixer requests come
 * out. Most tests seed a row, attach a Messages recorder to a SendWindows, call setChannel, act on
 * a slider or switch, then compare row, text and recorded messages. The last two go through a
 * whole MainWindow and record requests instead. The rows and the device address are shared by all
 * tests, so init() resets both before each run.
 */
#include "MAIN/mainwindow.h"
#include "SHOW/routing/sendwindows.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "widgets/cs_slider.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>
#include <QWheelEvent>

#include <array>
#include <cstring>

namespace {
// The two looks of a pre/post button.
const QString kPreStyle = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);    "
    "background-color: rgb(160, 51, 51);}QToolButton:hover{    background-color: rgb(180, 58, 58);}"
    "QToolButton:pressed{    background-color: rgb(180, 58, 58);}");
// Both styles are compared with styleSheet() character for character, so even a changed run of
// spaces fails the tests. This one also carries a QLabel rule that the pre style lacks.
const QString kPostStyle = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    border: 1px solid rgb(50,50,50);    "
    "background-color: rgb(41, 83, 41);}QToolButton:hover{    background-color: rgb(49, 100, 49);}"
    "QToolButton:pressed{    background-color: rgb(49, 100, 49);}QLabel{color:rgb(0,0,0);}");

// Indexed from zero like the auxSend and auxSendMode arrays: kAuxColumns[2] is "A3", whose switch
// is fetched with prePost(window, 3).
const char *const kAuxColumns[] = {"A1", "A2", "A3", "A4", "A5", "A6"};

// A view into the live row, not a copy: writing through it changes AllChData. The tests use it to
// pin the layout by offset, for instance aux level n (from zero) at byte 33 + n and its mode at 45
// + n.
quint8 *rowBytes(int row)
{
    return reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
}

// Every message a window emits, in order.
struct Messages {
    // The lambda keeps this object's address, so a Messages must not be copied or moved, and the
    // window must emit nothing once it is gone. Attach it before setChannel where messages sent on
    // opening should count.
    explicit Messages(EditorWindow *window)
    {
        QObject::connect(window, &EditorWindow::sigDataChange, window, [this](MessageCtl msg) { list << msg; });
    }
    QList<MessageCtl> list;
};

// Looks through all descendants by object name. A missing widget gives a warning and null; most
// callers dereference the result at once, so the warning is the hint to which name broke the test.
template <class Widget>
Widget *child(const QWidget *window, const QString &name)
{
    auto *widget = window->findChild<Widget *>(name);
    if (!widget)
        qWarning("no %s", qPrintable(name));
    return widget;
}

CS_Slider *slider(const QWidget *window, const QString &column)
{
    return child<CS_Slider>(window, QStringLiteral("horizontalSlider_") + column);
}

QLineEdit *edit(const QWidget *window, const QString &column)
{
    return child<QLineEdit>(window, QStringLiteral("lineEdit_%1_V").arg(column));
}

// Takes the aux number from one, as in the object name, whereas array positions and a message's
// dstIndex count from zero.
QToolButton *prePost(const QWidget *window, int aux)
{
    return child<QToolButton>(window, QStringLiteral("toolButton_A%1").arg(aux));
}

// What the user's drag leaves: the slider at the position and sliderMoved.
void moveSlider(CS_Slider *s, int position)
{
    // setValue on a slider that is not held down does not emit sliderMoved, hence the explicit
    // emit. Tests that expect a single message therefore also check that the value change and the
    // move are not both reported.
    s->setValue(position);
    emit s->sliderMoved(position);
}

// The columns shown, left to right, as their captions.
QStringList shownColumns(const QWidget *window)
{
    QStringList shown;
    for (const char *column : {"OTG", "F1", "F2", "A1", "A2", "A3", "A4", "A5", "A6", "MAIN"}) {
        CS_Slider *s = slider(window, QLatin1String(column));
        // isVisibleTo asks whether the slider would show if the window did, so this works on a
        // window that was never shown. The order of the result is that of the list above, not of
        // the widgets' positions.
        if (s && s->isVisibleTo(window))
            shown << QLatin1String(column);
    }
    return shown;
}

// Fills in only the source; the other fields keep what MessageCtl's constructor gives them. Enough
// for onSendWind, which is told whose sends to open.
MessageCtl channelMessage(quint8 type, quint8 index)
{
    MessageCtl msg;
    msg.type = type;
    msg.index = index;
    return msg;
}
}

// QTest runs each private slot as a test, once per row of the _data slot of the same name if there
// is one. initTestCase runs once at the start, init before every test and every data row.
class TestSendWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void columnsAndTitleBySource_data();
    void columnsAndTitleBySource();
    void openingShowsStoredValuesAndSendsNothing();
    void levelTexts_data();
    void levelTexts();
    void sliderMoveStoresAndReports_data();
    void sliderMoveStoresAndReports();
    void wheelOnSliderReports();
    void prePostToggles_data();
    void prePostToggles();
    void refreshFollowsTheRowAndSendsNothing();
    void nothingBeforeAChannel();
    void destinationOutsideTheTable_data();
    void destinationOutsideTheTable();
    void channelWithoutSendsIsRefused_data();
    void channelWithoutSendsIsRefused();

    void payloadsToTheMixer_data();
    void payloadsToTheMixer();
    void sendAreaOpensWindowThatUpdatesStrip();

private:
    QUdpSocket deadEnd;   // stands in for the mixer's port; nothing is read
};

void TestSendWindows::initTestCase()
{
    // Port 0 lets the system pick a free port. The socket must be bound before localPort() is
    // passed on, and as a member it holds the port for the whole run.
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

void TestSendWindows::init()
{
    // Rows are global, so a level left by one test would otherwise show up in the next. Tests rely
    // on the zeros: an unseeded mode reads as post and an unseeded level as off.
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    AllData::DeviceAddress.clear();
}

void TestSendWindows::columnsAndTitleBySource_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("columns");
    const QStringList aux = {"A1", "A2", "A3", "A4", "A5", "A6"};
    // The number in a CH title is the index plus 3: index 0 gives 通道3 and index 5 gives 通道8. F1
    // and F2 belong to CH sources only, MAIN to FX sources only.
    QTest::newRow("CH1") << int(CH) << 0 << "通道3  派送到 " << QStringList({"OTG", "F1", "F2"}) + aux;
    QTest::newRow("CH6") << int(CH) << 5 << "通道8  派送到 " << QStringList({"OTG", "F1", "F2"}) + aux;
    QTest::newRow("stereo") << int(ST) << 0 << "线路1/2  派送到 " << QStringList({"OTG"}) + aux;
    QTest::newRow("sound card") << int(DIG) << 0 << "声卡  派送到 " << QStringList({"OTG"}) + aux;
    QTest::newRow("bluetooth") << int(DIG) << 1 << "蓝牙  派送到 " << QStringList({"OTG"}) + aux;
    QTest::newRow("FX1") << int(FX) << 0 << "效果1  派送到 " << QStringList({"OTG"}) + aux + QStringList({"MAIN"});
    QTest::newRow("FX2") << int(FX) << 1 << "效果2  派送到 " << QStringList({"OTG"}) + aux + QStringList({"MAIN"});
}

void TestSendWindows::columnsAndTitleBySource()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QStringList, columns);

    SendWindows window;
    // A window shown for an input first: its columns must give way.
    window.setChannel(makeChannelId(CH, 0));
    // The FX source brings up MAIN, the one column a CH source lacks. After both, every optional
    // column has been shown once, so the final channel has to hide whatever it does not use.
    window.setChannel(makeChannelId(FX, 0));
    window.setChannel(makeChannelId(quint8(type), quint8(index)));
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(shownColumns(&window), columns);
    for (const QString &column : columns) {
        // Only the aux columns have a pre/post button; "A3" gives 3 for prePost. OTG, F1, F2 and
        // MAIN are skipped.
        if (column.startsWith(QLatin1Char('A')))
            QVERIFY(prePost(&window, column.mid(1).toInt())->isVisibleTo(&window));
    }
}

void TestSendWindows::openingShowsStoredValuesAndSendsNothing()
{
    quint8 *row = rowBytes(0);
    row[29] = 100;
    row[30] = 160;
    const quint8 aux[] = {0, 190, 250, 35, 110, 215};
    // Any mode other than 0 counts as pre, so the 5 for A3 must look the same as 127.
    const quint8 modes[] = {127, 0, 5, 0, 127, 0};
    for (int n = 0; n < 6; ++n) {
        row[33 + n] = aux[n];
        row[45 + n] = modes[n];
    }
    // The MAIN level, for which a CH source has no column; 60 below is the OTG level.
    row[57] = 77;
    row[60] = 60;

    SendWindows window;
    // Connected before setChannel, so that anything emitted while the sliders are being loaded is
    // caught.
    Messages sent(&window);
    window.setChannel(makeChannelId(CH, 0));

    QCOMPARE(slider(&window, "F1")->value(), 100);
    QCOMPARE(edit(&window, "F1")->text(), QStringLiteral("-24.0"));
    QCOMPARE(slider(&window, "F2")->value(), 160);
    QCOMPARE(edit(&window, "F2")->text(), QStringLiteral("-5.0"));
    QCOMPARE(slider(&window, "OTG")->value(), 60);
    QCOMPARE(edit(&window, "OTG")->text(), QStringLiteral("-40.0"));
    const char *const auxTexts[] = {"- ∞", "0", "+10.0", "-50.0", "-20.0", "+5.0"};
    for (int n = 0; n < 6; ++n) {
        QCOMPARE(slider(&window, kAuxColumns[n])->value(), int(aux[n]));
        QCOMPARE(edit(&window, kAuxColumns[n])->text(), QString::fromUtf8(auxTexts[n]));
        QToolButton *button = prePost(&window, n + 1);
        QCOMPARE(button->text(), modes[n] != 0 ? QStringLiteral("推子前") : QStringLiteral("推子后"));
        QCOMPARE(button->styleSheet(), modes[n] != 0 ? kPreStyle : kPostStyle);
    }
    QVERIFY(sent.list.isEmpty());
    // Loading the slider must not write back to the row either.
    QCOMPARE(int(row[60]), 60);
}

// A level's text: "- ∞" for 0, otherwise the fader law with one decimal.
void TestSendWindows::levelTexts_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::newRow("off") << 0 << QStringLiteral("- ∞");
    QTest::newRow("1") << 1 << QStringLiteral("-118.0");
    QTest::newRow("-5 dB") << 160 << QStringLiteral("-5.0");
    QTest::newRow("-0.2 dB") << 189 << QStringLiteral("-0.2");
    QTest::newRow("0 dB") << 190 << QStringLiteral("0");
    QTest::newRow("+5 dB") << 215 << QStringLiteral("+5.0");
    QTest::newRow("top") << 250 << QStringLiteral("+10.0");
}

void TestSendWindows::levelTexts()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    // Row 9 belongs to FX index 0. The table runs CH in 0 to 5, ST in 6, DIG in 7 and 8, FX in 9
    // and 10, which is why other tests use 6 and 10 directly.
    AllData::AllChData[9].otgSend = quint8(level);
    SendWindows window;
    window.setChannel(makeChannelId(FX, 0));
    QCOMPARE(edit(&window, "OTG")->text(), text);
}

// Each row ties a column to its byte in the row and to the op and destination of its message. Aux
// columns share op 37 and type 5 and differ by dstIndex: A4 is byte 36 and dstIndex 3. F1 and F2
// share op 38 in the same way, while OTG and MAIN have an op each.
void TestSendWindows::sliderMoveStoresAndReports_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");
    QTest::newRow("CH1 OTG") << int(CH) << 0 << "OTG" << 190 << 60 << "0" << 14 << 15 << 0;
    QTest::newRow("CH2 F1") << int(CH) << 1 << "F1" << 160 << 29 << "-5.0" << 38 << 4 << 0;
    QTest::newRow("CH6 F2") << int(CH) << 5 << "F2" << 250 << 30 << "+10.0" << 38 << 4 << 1;
    QTest::newRow("CH3 A1") << int(CH) << 2 << "A1" << 0 << 33 << "- ∞" << 37 << 5 << 0;
    QTest::newRow("stereo A3") << int(ST) << 0 << "A3" << 215 << 35 << "+5.0" << 37 << 5 << 2;
    QTest::newRow("bluetooth A6") << int(DIG) << 1 << "A6" << 110 << 38 << "-20.0" << 37 << 5 << 5;
    QTest::newRow("sound card OTG") << int(DIG) << 0 << "OTG" << 35 << 60 << "-50.0" << 14 << 15 << 0;
    QTest::newRow("FX2 MAIN") << int(FX) << 1 << "MAIN" << 189 << 57 << "-0.2" << 39 << 10 << 0;
    QTest::newRow("FX1 A4") << int(FX) << 0 << "A4" << 1 << 36 << "-118.0" << 37 << 5 << 3;
}

void TestSendWindows::sliderMoveStoresAndReports()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, column);
    QFETCH(int, position);
    QFETCH(int, byte);
    QFETCH(QString, text);
    QFETCH(int, op);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);

    const int row = getChannelNumber(quint8(type), quint8(index));
    // No row of the data moves to 123, so the byte has to change for the test to pass. Without it
    // "CH3 A1", which moves to 0, would match the cleared row even if nothing were stored.
    rowBytes(row)[byte] = 123;
    SendWindows window;
    Messages sent(&window);
    window.setChannel(makeChannelId(quint8(type), quint8(index)));
    std::array<quint8, sizeof(ChannelData)> before;
    std::memcpy(before.data(), rowBytes(row), before.size());

    moveSlider(slider(&window, column), position);

    QCOMPARE(int(rowBytes(row)[byte]), position);
    // The snapshot gets the one expected change and is then compared with the whole row, so a
    // write to any neighbouring byte fails.
    before[std::size_t(byte)] = quint8(position);
    QVERIFY(std::memcmp(before.data(), rowBytes(row), before.size()) == 0);
    QCOMPARE(edit(&window, column)->text(), text);
    QCOMPARE(sent.list.size(), 1);
    const MessageCtl &msg = sent.list.first();
    QCOMPARE(int(msg.op), op);
    QCOMPARE(int(msg.type), type);
    QCOMPARE(int(msg.index), index);
    // The message names what changed but carries no level: -1 stands in its value field, and the
    // level itself is in the row.
    QCOMPARE(msg.value, -1);
    QCOMPARE(int(msg.dstType), dstType);
    QCOMPARE(int(msg.dstIndex), dstIndex);
    QVERIFY(msg.list.isEmpty());
}

// The wheel is a user change of its own: it reaches the row without a drag.
void TestSendWindows::wheelOnSliderReports()
{
    AllData::AllChData[6].auxSend[1] = 100;
    SendWindows window;
    Messages sent(&window);
    window.setChannel(makeChannelId(ST, 0));
    CS_Slider *s = slider(&window, "A2");
    const QPoint centre = s->rect().center();
    // An angle delta of 120 is one notch of an ordinary wheel, turned up. sendEvent delivers it
    // directly, so the effects can be checked on the next line.
    QWheelEvent wheel(centre, s->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(s, &wheel);

    // Only the direction is fixed, not the step size; the row and the text are compared with
    // whatever value the slider reached.
    QVERIFY(s->value() > 100);
    QCOMPARE(int(AllData::AllChData[6].auxSend[1]), s->value());
    QCOMPARE(edit(&window, "A2")->text(), AllData::faderToText(s->value()));
    QCOMPARE(sent.list.size(), 1);
    QCOMPARE(int(sent.list.first().op), 37);
    QCOMPARE(int(sent.list.first().dstIndex), 1);
}

void TestSendWindows::prePostToggles_data()
{
    QTest::addColumn<int>("aux");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("toggled");
    QTest::newRow("A1 pre to post") << 1 << 127 << 0;
    QTest::newRow("A2 post to pre") << 2 << 0 << 127;
    // Reading is looser than writing: 5 shows as pre, the first click stores 0, and the second
    // stores 127 rather than bringing back the 5.
    QTest::newRow("A4 odd value reads pre") << 4 << 5 << 0;
    QTest::newRow("A6 post to pre") << 6 << 0 << 127;
}

void TestSendWindows::prePostToggles()
{
    QFETCH(int, aux);
    QFETCH(int, stored);
    QFETCH(int, toggled);

    AllData::AllChData[1].auxSendMode[aux - 1] = quint8(stored);
    SendWindows window;
    Messages sent(&window);
    window.setChannel(makeChannelId(CH, 1));
    // Unlike moveSlider, which calls the slider directly, this test clicks with the mouse, so the
    // window is brought on screen first.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *button = prePost(&window, aux);
    QCOMPARE(button->text(), stored != 0 ? QStringLiteral("推子前") : QStringLiteral("推子后"));

    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(int(AllData::AllChData[1].auxSendMode[aux - 1]), toggled);
    QCOMPARE(button->text(), toggled != 0 ? QStringLiteral("推子前") : QStringLiteral("推子后"));
    QCOMPARE(button->styleSheet(), toggled != 0 ? kPreStyle : kPostStyle);
    QCOMPARE(sent.list.size(), 1);
    const MessageCtl &msg = sent.list.first();
    QCOMPARE(int(msg.op), 36);
    QCOMPARE(int(msg.type), int(CH));
    QCOMPARE(int(msg.index), 1);
    QCOMPARE(msg.value, -1);
    QCOMPARE(int(msg.dstType), 5);
    QCOMPARE(int(msg.dstIndex), aux - 1);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(AllData::AllChData[1].auxSendMode[aux - 1]), toggled != 0 ? 0 : 127);
    QCOMPARE(sent.list.size(), 2);
    // The other five modes started at 0 and must still be 0 after both clicks.
    for (int n = 0; n < 6; ++n) {
        if (n != aux - 1)
            QCOMPARE(int(AllData::AllChData[1].auxSendMode[n]), 0);
    }
}

void TestSendWindows::refreshFollowsTheRowAndSendsNothing()
{
    SendWindows window;
    Messages sent(&window);
    window.refresh();
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    // 50 is the slider's value before any channel is loaded. The rows are all zero here, so a
    // refresh that wrongly read one would have set it to 0.
    QCOMPARE(slider(&window, "OTG")->value(), 50);

    window.setChannel(makeChannelId(FX, 1));
    // Writing to the row does not by itself reach the window; the values appear with the refresh()
    // below, and must do so without being reported as user changes.
    AllData::AllChData[10].toMainLeft = 215;
    AllData::AllChData[10].auxSendMode[2] = 127;
    AllData::AllChData[10].otgSend = 190;
    window.refresh();

    QCOMPARE(window.windowTitle(), QStringLiteral("效果2  派送到 "));
    QCOMPARE(slider(&window, "MAIN")->value(), 215);
    QCOMPARE(edit(&window, "MAIN")->text(), QStringLiteral("+5.0"));
    QCOMPARE(slider(&window, "OTG")->value(), 190);
    QCOMPARE(prePost(&window, 3)->text(), QStringLiteral("推子前"));
    QVERIFY(sent.list.isEmpty());
}

// Before its first channel the window has no row to write: moving a slider
// or clicking a switch changes no row and sends nothing.
void TestSendWindows::nothingBeforeAChannel()
{
    SendWindows window;
    Messages sent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The whole table is kept, not one row, because a window without a channel could otherwise
    // write to a row nobody was looking at.
    std::array<quint8, sizeof AllData::AllChData> before;
    std::memcpy(before.data(), AllData::AllChData, before.size());

    for (const char *column : {"OTG", "F1", "F2", "A1", "A6", "MAIN"})
        moveSlider(slider(&window, QLatin1String(column)), 200);
    QTest::mouseClick(prePost(&window, 1), Qt::LeftButton);
    window.refresh();

    QVERIFY(std::memcmp(before.data(), AllData::AllChData, before.size()) == 0);
    QVERIFY(sent.list.isEmpty());
    // ChannelId(0) is the value for "no channel yet"; a refused first channel must leave it too.
    QCOMPARE(window.channel(), ChannelId(0));
}

// Numbers for which neither slot has a destination. They are passed straight to the slots, since
// no control on the window need send them.
void TestSendWindows::destinationOutsideTheTable_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("num");
    QTest::newRow("slider 0") << QByteArray("all_SliderValue_slot") << 0;
    QTest::newRow("slider 8") << QByteArray("all_SliderValue_slot") << 8;
    QTest::newRow("slider 18") << QByteArray("all_SliderValue_slot") << 18;
    QTest::newRow("slider 23") << QByteArray("all_SliderValue_slot") << 23;
    QTest::newRow("slider -1") << QByteArray("all_SliderValue_slot") << -1;
    QTest::newRow("switch 10") << QByteArray("allButtonSlot_SW") << 10;
    QTest::newRow("switch 17") << QByteArray("allButtonSlot_SW") << 17;
    QTest::newRow("switch 22") << QByteArray("allButtonSlot_SW") << 22;
}

void TestSendWindows::destinationOutsideTheTable()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, num);
    SendWindows window;
    Messages sent(&window);
    // With a valid channel set, nothing but the number can be the reason that no row changes.
    window.setChannel(makeChannelId(CH, 0));
    std::array<quint8, sizeof AllData::AllChData> before;
    std::memcpy(before.data(), AllData::AllChData, before.size());

    // The slot is found by name at run time. invokeMethod returns false if no such slot takes an
    // int, so a renamed slot fails here instead of passing as one that did nothing. Within one
    // thread the call is finished when it returns.
    QVERIFY(QMetaObject::invokeMethod(&window, slot.constData(), Q_ARG(int, num)));

    QVERIFY(std::memcmp(before.data(), AllData::AllChData, before.size()) == 0);
    QVERIFY(sent.list.isEmpty());
}

// No console strip of these asks for the window; it stays on its channel.
void TestSendWindows::channelWithoutSendsIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::newRow("AUX1") << int(AUX) << 0;
    QTest::newRow("main") << int(MAIN) << 0;
    QTest::newRow("DCA1") << int(DCA) << 0;
    QTest::newRow("OTG") << int(OTG) << 0;
    // CH7 and FX3 are one past the last valid index of their type, where a missing range check
    // would land on another channel's row or title.
    QTest::newRow("CH7") << int(CH) << 6;
    QTest::newRow("FX3") << int(FX) << 2;
    QTest::newRow("type 0") << 0 << 0;
}

void TestSendWindows::channelWithoutSendsIsRefused()
{
    QFETCH(int, type);
    QFETCH(int, index);
    // Refusal is tried from both states: a fresh window must stay without a channel, and one
    // already on CH index 2 must stay there.
    SendWindows fresh;
    fresh.setChannel(makeChannelId(quint8(type), quint8(index)));
    QCOMPARE(fresh.channel(), ChannelId(0));
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Form"));

    SendWindows window;
    Messages sent(&window);
    window.setChannel(makeChannelId(CH, 2));
    window.setChannel(makeChannelId(quint8(type), quint8(index)));
    QCOMPARE(window.channel(), makeChannelId(CH, 2));
    QCOMPARE(window.windowTitle(), QStringLiteral("通道5  派送到 "));
    // Title and channel() alone could hide a half-done switch. The move shows that writes and
    // messages still go to the old channel as well.
    moveSlider(slider(&window, "A1"), 99);
    QCOMPARE(int(AllData::AllChData[2].auxSend[0]), 99);
    QCOMPARE(sent.list.size(), 1);
    QCOMPARE(int(sent.list.first().type), int(CH));
    QCOMPARE(int(sent.list.first().index), 2);
}

// Through the main window to the mixer: the command of each change, its
// value read from the row.
void TestSendWindows::payloadsToTheMixer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");   // slider position; unused for a switch
    QTest::addColumn<QByteArray>("payload");
    // The slider position can be read off the payload: 190 is BE, 160 is A0, 215 is D7. The pair
    // before it is the destination, here 0F 00, matching dstType 15 and dstIndex 0 in the slider
    // test.
    QTest::newRow("CH1 OTG 190") << int(CH) << 0 << "OTG" << 190 << QByteArray::fromHex("2101000F00BE");
    QTest::newRow("CH4 F2 160") << int(CH) << 3 << "F2" << 160 << QByteArray::fromHex("2101030401A0");
    QTest::newRow("stereo A3 215") << int(ST) << 0 << "A3" << 215 << QByteArray::fromHex("2106000502D7");
    QTest::newRow("bluetooth A6 0") << int(DIG) << 1 << "A6" << 0 << QByteArray::fromHex("210201050500");
    // The main output's level goes with the right routing byte 58 (0x33 here).
    QTest::newRow("FX1 MAIN 250") << int(FX) << 0 << "MAIN" << 250 << QByteArray::fromHex("2104000A00FA33");
    QTest::newRow("CH2 A2 switch") << int(CH) << 1 << "switch A2" << 0 << QByteArray::fromHex("22010105017F");
}

void TestSendWindows::payloadsToTheMixer()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(QByteArray, payload);

    MainWindow window;
    RequestRecorder sent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Requests are keyed by this address, and with it empty none go out, as the last test shows.
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
    const int row = getChannelNumber(quint8(type), quint8(index));
    // Set for every source, though only the MAIN payload may contain it. The modes are cleared so
    // that the click on A2 goes from 0 to 127, the 7F that ends the switch payload.
    AllData::AllChData[row].toMainRight = 0x33;
    std::memset(AllData::AllChData[row].auxSendMode, 0, sizeof AllData::AllChData[row].auxSendMode);

    window.onSendWind(channelMessage(quint8(type), quint8(index)));
    auto *send = window.findChild<SendWindows *>();
    QVERIFY(send && send->isVisible());
    // Opening the window must not send. Checking here also ensures that the one payload compared
    // below comes from the change itself.
    QVERIFY(sent.requests.isEmpty());

    // The last character of "switch A2" is the aux number; any other control is a column name and
    // goes to moveSlider.
    if (control.startsWith(QLatin1String("switch")))
        QTest::mouseClick(prePost(send, control.right(1).toInt()), Qt::LeftButton);
    else
        moveSlider(slider(send, control), position);

    QCOMPARE(sent.payloads(), QList<QByteArray>({payload}));
    QCOMPARE(sent.keys(), QStringList({QStringLiteral("127.0.0.1")}));
}

// A click in place on CH3's send area opens the window for CH3; a send
// changed there shows on CH3's strip at once.
void TestSendWindows::sendAreaOpensWindowThatUpdatesStrip()
{
    MainWindow window;
    RequestRecorder sent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // widget_3 is the strip of CH index 2, so the title shows 通道5 and the mode checked below is in
    // row 2.
    QWidget *strip = window.findChild<QWidget *>(QStringLiteral("widget_3"));
    QWidget *sendArea = child<QWidget>(strip, QStringLiteral("widget_send"));
    // Press and release at the same point, so that it counts as a click and not as a drag.
    QTest::mousePress(sendArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(sendArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

    auto *send = window.findChild<SendWindows *>();
    // Retries while events are processed, so the window may appear a little after the release.
    QTRY_VERIFY(send->isVisible());
    QCOMPARE(send->windowTitle(), QStringLiteral("通道5  派送到 "));
    // The size belongs to the frame around the window, its parent widget, not to the window
    // itself.
    QCOMPARE(send->parentWidget()->size(), QSize(680, 340));

    moveSlider(slider(send, "A5"), 222);
    // No waiting here: the strip must have been updated by the time moveSlider returns.
    QCOMPARE(child<QProgressBar>(strip, QStringLiteral("progressBar_A5"))->value(), 222);
    QTest::mouseClick(prePost(send, 5), Qt::LeftButton);
    QCOMPARE(int(AllData::AllChData[2].auxSendMode[4]), 127);
    QCOMPARE(child<QProgressBar>(strip, QStringLiteral("progressBar_A5"))->styleSheet(),
             QStringLiteral("QProgressBar::chunk{background-color: rgb(229, 74, 74);}"));
    // No mixer connected: nothing went out.
    QVERIFY(sent.requests.isEmpty());
}

// Supplies main() with the QApplication that widgets need. The moc file has to be included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSendWindows)
#include "tst_sendwindows.moc"
