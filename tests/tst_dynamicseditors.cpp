/*
 * Drives the compressor, gate and bass editors through their child widgets, with the table
 * AllData::AllChData as the state that editor and test share. A test typically writes record
 * bytes, calls setChannel so that the editor loads them, attaches a QSignalSpy to sigDataChange
 * and then works a control by key or mouse. The outcome is read back from the table, the labels
 * and the recorded messages, which payloadOf turns into command bytes. Order matters: a spy
 * attached after loading counts just the user's action, while one attached before it proves that
 * loading or refusing a channel sends nothing.
 */
#include "MAIN/messagecommand.h"
#include "SHOW/editors/compview.h"
#include "SHOW/editors/dynamicbasswindows.h"
#include "SHOW/editors/gateview.h"
#include "widgets/comp_view.h"
#include "widgets/cs_slider.h"
#include "widgets/gate_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstring>
#include <memory>

// Each control of the three dynamics editors from the user's action to the
// bytes the mixer gets: the slider or button, the record byte, the value
// text, the change message and the payload of its device command.
class TestDynamicsEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Qt Test pairs these slots by name: the one ending in _data fills the table, then the one
    // without the suffix runs once per row. Renaming one of a pair breaks the link.
    void compSliders_data();
    void compSliders();
    void gateSliders_data();
    void gateSliders();
    void bassSliders_data();
    void bassSliders();
    void switches_data();
    void switches();
    void titles_data();
    void titles();
    void refusedChannels_data();
    void refusedChannels();
    void nothingBeforeTheFirstChannel();
    void refreshShowsTheRecord();

    void kneeChoice();
    void kneeOfAnotherChannelSendsNothing();
    void kneeOutOfRange();
    void kneeListOpensOnRelease();
    void compCurveFollowsItsControls();
    void gateCurveFollowsTheThreshold();
};

namespace {

// "05 02 01 01 32" -> bytes
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Takes a change message the rest of the way to the device: MessageCommand picks the command and
// its four parameters, buildPayload makes the bytes. A message without a command gives an empty
// array, which can't equal the expected payload of a row, so the comparison fails there.
QByteArray payloadOf(const MessageCtl &msg)
{
    DeviceCommand command;
    if (!MessageCommand::command(msg, &command))
        return QByteArray();
    return AllData::buildPayload(command.index, command.p[0], command.p[1], command.p[2], command.p[3]);
}

// Reads a record as raw bytes, so offset is the byte's position in the record and not a field
// number. The tests thereby pin the layout as well: moving a field of the record makes the rows'
// offsets wrong.
quint8 recordByte(quint8 type, quint8 index, int offset)
{
    return reinterpret_cast<const quint8 *>(AllData::channelRecord(type, index))[offset];
}

// Writes straight into the shared table without telling an editor, so it has to come before the
// setChannel or refresh that is meant to show the value.
void setRecordByte(quint8 type, quint8 index, int offset, quint8 value)
{
    reinterpret_cast<quint8 *>(AllData::channelRecord(type, index))[offset] = value;
}

// Unpacks the one argument of each recorded sigDataChange, oldest first. It copies what the spy
// holds at this moment, so call it again after a further action.
QList<MessageCtl> messages(const QSignalSpy &spy)
{
    QList<MessageCtl> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(0).value<MessageCtl>());
    return out;
}

// A kind other than "comp" and "gate" yields the bass editor, so a misspelt kind is not reported.
// switchName falls through in the same way, which keeps editor and button name in step.
std::unique_ptr<DynamicsEditor> makeEditor(const QString &kind)
{
    if (kind == QLatin1String("comp"))
        return std::make_unique<CompView>();
    if (kind == QLatin1String("gate"))
        return std::make_unique<GateView>();
    return std::make_unique<DynamicBassWindows>();
}

const char *switchName(const QString &kind)
{
    if (kind == QLatin1String("comp"))
        return "compSwitchButton";
    if (kind == QLatin1String("gate"))
        return "gateSwitchButton";
    return "bassSwitchButton";
}

// The slider taken to position by one arrow key from the next position,
// as a user would: the key's press and its release both report.
void keyTo(CS_Slider *slider, int position)
{
    // Position 50 is reached from 49 with the right key. The minimum has no position below it, so
    // it is reached from one above with the left key.
    const bool up = position > slider->minimum();
    // When the slider already stands on this neighbour, as in checkSlider, the call changes
    // nothing and the key alone causes the messages. In other tests it may itself move the slider.
    slider->setValue(up ? position - 1 : position + 1);
    QTest::keyClick(slider, up ? Qt::Key_Right : Qt::Key_Left);
}

// The columns shared by the slider tables of all three editors. sliderRow streams its values in
// this same order and checkSlider fetches them by these names, so a change here needs both others
// changed too.
void addSliderColumns()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset"); // record byte
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("payload");
}

void sliderRow(const char *slider, const char *label, int position, int offset, const char *text, int op, int value,
               const char *payload)
{
    // The row is named after slider and position, such as "ratioPassSlider 50", so a failure tells
    // which step broke. The text goes through fromUtf8 because the ratio labels contain a
    // full-width colon.
    QTest::addRow("%s %d", slider, position) << QString::fromLatin1(slider) << QString::fromLatin1(label) << position
                                             << offset << QString::fromUtf8(text) << op << value << hex(payload);
}

// The body of the three slider tests. A failing QVERIFY or QCOMPARE returns from this helper only,
// not from its caller, so the call should stay the last statement of the test.
void checkSlider(DynamicsEditor &editor, quint8 type, quint8 index)
{
    QFETCH(QString, slider);
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(QByteArray, payload);

    // The record holds the neighbouring step, so the key moves the slider
    // from what the editor loaded.
    auto *control = editor.findChild<CS_Slider *>(slider);
    QVERIFY(control);
    // The same neighbour that keyTo picks: for position 70 the record starts at 69, for the
    // minimum at one above it. Were the two rules to differ, the slider would move before the key
    // and the count of messages could change.
    const int start = position > control->minimum() ? position - 1 : position + 1;
    setRecordByte(type, index, offset, quint8(start));
    editor.setChannel(makeChannelId(type, index));
    QCOMPARE(control->value(), start);

    QSignalSpy spy(&editor, &EditorWindow::sigDataChange);
    keyTo(control, position);
    // The record keeps the plain slider position, while the label shows the converted value:
    // threshold position 70 is stored as 70 and shown as "20dB".
    QCOMPARE(int(recordByte(type, index, offset)), position);
    QCOMPARE(editor.findChild<QLabel *>(label)->text(), text);
    const QList<MessageCtl> sent = messages(spy);
    QCOMPARE(sent.size(), 2);
    for (const MessageCtl &msg : sent) {
        QCOMPARE(int(msg.op), op);
        QCOMPARE(int(msg.type), int(type));
        QCOMPARE(int(msg.index), int(index));
        // The message's value names the parameter and does not carry the position. For compressor
        // threshold position 50 it is 2, the sub-command, while the position appears as the last
        // payload byte, 32 hex.
        QCOMPARE(msg.value, value);
        QCOMPARE(int(msg.dstType), 0);
        QCOMPARE(int(msg.dstIndex), 0);
        QVERIFY(msg.list.isEmpty());
        // Both sides are compared as spaced hex text so that a failure prints readable bytes.
        QCOMPARE(payloadOf(msg).toHex(' '), payload.toHex(' '));
    }
}

// Finds the knee list by its object name, so renaming it in the form makes this return null.
QComboBox *kneeBox(CompView &editor)
{
    return editor.findChild<QComboBox *>(QStringLiteral("comboBox"));
}

COMP_VIEW *compCurve(CompView &editor)
{
    return editor.findChild<COMP_VIEW *>(QStringLiteral("compwidget"));
}

// Gives the window a real size and waits until it is on screen, which popups and pixel positions
// depend on. It returns false if the window isn't exposed in time, so callers wrap it in QVERIFY.
bool shown(QWidget &window, const QSize &size)
{
    window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

void TestDynamicsEditors::initTestCase()
{
    // QSignalSpy can record a MessageCtl argument only if the meta-type system knows the type;
    // messages() relies on it.
    qRegisterMetaType<MessageCtl>();
}

void TestDynamicsEditors::init()
{
    // Qt Test calls init before every test and every data row. The table is global, so without
    // this a byte left by one row would be the starting state of the next.
    std::memset(AllData::AllChData, 0, sizeof(AllData::AllChData));
}

void TestDynamicsEditors::compSliders_data()
{
    addSliderColumns();
    // CH2 (type 1, index 1): command 05, sub-command, type, index, the byte.
    sliderRow("thresholdPassSlider", "thresholdlabel", 0, 18, "-50dB", 23, 2, "05 02 01 01 00");
    sliderRow("thresholdPassSlider", "thresholdlabel", 50, 18, "0dB", 23, 2, "05 02 01 01 32");
    sliderRow("thresholdPassSlider", "thresholdlabel", 70, 18, "20dB", 23, 2, "05 02 01 01 46");
    // The ratio texts follow 100 / (100 - position): 50 gives 2, 75 gives 4, 90 gives 10 and 99
    // gives 100. At 100 the divisor is zero, which is why that position has a text of its own.
    sliderRow("ratioPassSlider", "ratiolabel", 0, 19, "1.00：1", 23, 3, "05 03 01 01 00");
    sliderRow("ratioPassSlider", "ratiolabel", 50, 19, "2.00：1", 23, 3, "05 03 01 01 32");
    sliderRow("ratioPassSlider", "ratiolabel", 75, 19, "4.00：1", 23, 3, "05 03 01 01 4b");
    sliderRow("ratioPassSlider", "ratiolabel", 90, 19, "10.00：1", 23, 3, "05 03 01 01 5a");
    sliderRow("ratioPassSlider", "ratiolabel", 99, 19, "100.00：1", 23, 3, "05 03 01 01 63");
    sliderRow("ratioPassSlider", "ratiolabel", 100, 19, "INF：1", 23, 3, "05 03 01 01 64");
    sliderRow("startPassSlider", "startlabel", 0, 20, "0ms", 23, 4, "05 04 01 01 00");
    sliderRow("startPassSlider", "startlabel", 1, 20, "3ms", 23, 4, "05 04 01 01 01");
    sliderRow("startPassSlider", "startlabel", 13, 20, "51ms", 23, 4, "05 04 01 01 0d");
    // The last step is shorter than the rest: 25 shows 98ms and 26 shows 100ms, 2 apart, where the
    // steps from 1 to 25 average about 4. The release rows 31 and 32 pin the same kind of end,
    // 488ms and 500ms.
    sliderRow("startPassSlider", "startlabel", 25, 20, "98ms", 23, 4, "05 04 01 01 19");
    sliderRow("startPassSlider", "startlabel", 26, 20, "100ms", 23, 4, "05 04 01 01 1a");
    sliderRow("releasePassSlider", "releaselabel", 1, 21, "15ms", 23, 5, "05 05 01 01 01");
    sliderRow("releasePassSlider", "releaselabel", 16, 21, "251ms", 23, 5, "05 05 01 01 10");
    sliderRow("releasePassSlider", "releaselabel", 31, 21, "488ms", 23, 5, "05 05 01 01 1f");
    sliderRow("releasePassSlider", "releaselabel", 32, 21, "500ms", 23, 5, "05 05 01 01 20");
    // The gain byte sits at offset 23, since offset 22 holds the switch. One step is half a
    // decibel, so position 10 reads "5.0dB".
    sliderRow("gainPassSlider", "gainlabel", 0, 23, "0.0dB", 23, 6, "05 06 01 01 00");
    sliderRow("gainPassSlider", "gainlabel", 1, 23, "0.5dB", 23, 6, "05 06 01 01 01");
    sliderRow("gainPassSlider", "gainlabel", 10, 23, "5.0dB", 23, 6, "05 06 01 01 0a");
}

void TestDynamicsEditors::compSliders()
{
    CompView editor;
    checkSlider(editor, CH, 1);
}

void TestDynamicsEditors::gateSliders_data()
{
    addSliderColumns();
    // CH3 (type 1, index 2): command 06, sub-command, type, index, the byte.
    sliderRow("thresholdPassSlider", "thresholdlabel", 0, 13, "-100dB", 21, 2, "06 02 01 02 00");
    sliderRow("thresholdPassSlider", "thresholdlabel", 20, 13, "-60dB", 21, 2, "06 02 01 02 14");
    sliderRow("thresholdPassSlider", "thresholdlabel", 40, 13, "-20dB", 21, 2, "06 02 01 02 28");
    sliderRow("startPassSlider", "startlabel", 37, 14, "37ms", 21, 3, "06 03 01 02 25");
    sliderRow("startPassSlider", "startlabel", 100, 14, "100ms", 21, 3, "06 03 01 02 64");
    sliderRow("holdPassSlider", "holdlabel", 0, 15, "0ms", 21, 4, "06 04 01 02 00");
    sliderRow("holdPassSlider", "holdlabel", 50, 15, "50ms", 21, 4, "06 04 01 02 32");
    sliderRow("releasePassSlider", "releaselabel", 0, 16, "0ms", 21, 5, "06 05 01 02 00");
    // Position 1 reads 16ms here but 15ms in the compressor, so the two release texts can't be
    // served by one shared conversion.
    sliderRow("releasePassSlider", "releaselabel", 1, 16, "16ms", 21, 5, "06 05 01 02 01");
    sliderRow("releasePassSlider", "releaselabel", 64, 16, "1008ms", 21, 5, "06 05 01 02 40");
    sliderRow("releasePassSlider", "releaselabel", 127, 16, "2000ms", 21, 5, "06 05 01 02 7f");
}

void TestDynamicsEditors::gateSliders()
{
    GateView editor;
    checkSlider(editor, CH, 2);
}

void TestDynamicsEditors::bassSliders_data()
{
    addSliderColumns();
    // AUX4 (type 5, index 3): command 30, sub-command, type, index, the byte.
    sliderRow("slider_TH", "thresholdlabel", 0, 27, "-50dB", 7, 2, "30 02 05 03 00");
    sliderRow("slider_TH", "thresholdlabel", 50, 27, "0dB", 7, 2, "30 02 05 03 32");
    sliderRow("slider_TH", "thresholdlabel", 56, 27, "6dB", 7, 2, "30 02 05 03 38");
    sliderRow("slider_Rate", "ratiolabel", 0, 28, "1.00：1", 7, 3, "30 03 05 03 00");
    sliderRow("slider_Rate", "ratiolabel", 50, 28, "2.00：1", 7, 3, "30 03 05 03 32");
    sliderRow("slider_Rate", "ratiolabel", 90, 28, "10.00：1", 7, 3, "30 03 05 03 5a");
    sliderRow("slider_Rate", "ratiolabel", 99, 28, "100.00：1", 7, 3, "30 03 05 03 63");
    sliderRow("slider_Rate", "ratiolabel", 100, 28, "INF：1", 7, 3, "30 03 05 03 64");
}

void TestDynamicsEditors::bassSliders()
{
    DynamicBassWindows editor;
    checkSlider(editor, AUX, 3);
}

void TestDynamicsEditors::switches_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("payload");
    // Switching on stores 127 and switching off stores 0, whatever the byte was before. The
    // compressor switch has op 24, apart from op 23 of its sliders and knee.
    QTest::newRow("compressor on") << "comp" << int(CH) << 0 << 22 << 0 << "关" << 127 << "开" << 24 << 1
                                   << hex("05 01 01 00 7f");
    // Any non-zero byte is on.
    QTest::newRow("compressor 1 is on") << "comp" << int(CH) << 0 << 22 << 1 << "开" << 0 << "关" << 24 << 1
                                        << hex("05 01 01 00 00");
    QTest::newRow("compressor main off") << "comp" << int(MAIN) << 0 << 22 << 127 << "开" << 0 << "关" << 24 << 1
                                         << hex("05 01 0a 00 00");
    // The gate switch carries value -1, yet its payload still has sub-command 01, so value can't
    // be read as the sub-command for each op.
    QTest::newRow("gate on") << "gate" << int(ST) << 0 << 17 << 0 << "关" << 127 << "开" << 22 << -1
                             << hex("06 01 06 00 7f");
    QTest::newRow("gate 1 is on") << "gate" << int(CH) << 5 << 17 << 1 << "开" << 0 << "关" << 22 << -1
                                  << hex("06 01 01 05 00");
    // The bass switch shares op 7 with the bass sliders, and value 1 alone marks it as the switch.
    QTest::newRow("bass on") << "bass" << int(CH) << 3 << 26 << 0 << "关" << 127 << "开" << 7 << 1
                             << hex("30 01 01 03 7f");
    QTest::newRow("bass 1 is on") << "bass" << int(MAIN) << 0 << 26 << 1 << "开" << 0 << "关" << 7 << 1
                                  << hex("30 01 0a 00 00");
}

void TestDynamicsEditors::switches()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, stored);
    QFETCH(QString, shownBefore);
    QFETCH(int, after);
    QFETCH(QString, text);
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(QByteArray, payload);

    // The byte has to be in the record before setChannel, because that is where the editor takes
    // its first text and look from.
    setRecordByte(quint8(type), quint8(index), offset, quint8(stored));
    const std::unique_ptr<DynamicsEditor> editor = makeEditor(kind);
    editor->setChannel(makeChannelId(quint8(type), quint8(index)));
    auto *button = editor->findChild<QToolButton *>(switchName(kind));
    QVERIFY(button);
    QCOMPARE(button->text(), shownBefore);
    // The look property holds the style name and must change together with the text, so it is
    // checked before and after the click.
    QCOMPARE(button->property("look").toString(), QLatin1String(stored ? AllData::GreenOnStyle : AllData::OffStyle));

    QSignalSpy spy(editor.get(), &EditorWindow::sigDataChange);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(recordByte(quint8(type), quint8(index), offset)), after);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->property("look").toString(), QLatin1String(after ? AllData::GreenOnStyle : AllData::OffStyle));
    const QList<MessageCtl> sent = messages(spy);
    // A click reports once, unlike a slider key, which reports on press and on release.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].op), op);
    QCOMPARE(int(sent[0].type), type);
    QCOMPARE(int(sent[0].index), index);
    QCOMPARE(sent[0].value, value);
    QCOMPARE(payloadOf(sent[0]).toHex(' '), payload.toHex(' '));
}

void TestDynamicsEditors::titles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    auto row = [](const char *name, const char *kind, int type, int index, const char *title) {
        QTest::newRow(name) << QString::fromLatin1(kind) << type << index << QString::fromUtf8(title);
    };
    // CH titles count from 3: index 0 is channel 3 and index 5 is channel 8. AUX and MAIN titles
    // count from 1. The line title has one space after the editor's name where the others have
    // two.
    row("comp CH1", "comp", CH, 0, "压限器  通道3");
    row("comp CH6", "comp", CH, 5, "压限器  通道8");
    row("comp line", "comp", ST, 0, "压限器 线路1/2");
    row("comp sound card", "comp", DIG, 0, "压限器  声卡");
    row("comp bluetooth", "comp", DIG, 1, "压限器  蓝牙");
    row("comp AUX1", "comp", AUX, 0, "压限器  辅助输出1");
    row("comp AUX6", "comp", AUX, 5, "压限器  辅助输出6");
    row("comp main", "comp", MAIN, 0, "压限器  主输出1");
    row("gate CH1", "gate", CH, 0, "噪声门  通道3");
    row("gate CH3", "gate", CH, 2, "噪声门  通道5");
    row("gate CH6", "gate", CH, 5, "噪声门  通道8");
    row("gate line", "gate", ST, 0, "噪声门 线路1/2");
    // The same channel, DIG 0, is called a sound card by the compressor and digital 1 by the gate,
    // so the channel names can't simply be shared.
    row("gate sound card", "gate", DIG, 0, "噪声门  数字1");
    row("bass CH1", "bass", CH, 0, "动态低音  通道3");
    row("bass CH6", "bass", CH, 5, "动态低音  通道8");
    row("bass AUX1", "bass", AUX, 0, "动态低音  辅助输出1");
    row("bass AUX4", "bass", AUX, 3, "动态低音  辅助输出4");
    row("bass main", "bass", MAIN, 0, "动态低音  主输出1");
}

void TestDynamicsEditors::titles()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, title);
    const std::unique_ptr<DynamicsEditor> editor = makeEditor(kind);
    editor->setChannel(makeChannelId(quint8(type), quint8(index)));
    QCOMPARE(editor->windowTitle(), title);
}

void TestDynamicsEditors::refusedChannels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    // Channels whose rows carry no such processor, and no channels at all.
    const struct {
        // Index 6 is one past the end for CH and AUX, whose index 5 the titles table accepts. DIG
        // is refused by the bass editor although the compressor takes both of its channels.
        const char *kind;
        int type;
        int index;
    } rows[] = {
        {"comp", FX, 0}, {"comp", FX, 1}, {"comp", DCA, 0}, {"comp", OTG, 0}, {"comp", 3, 0}, {"comp", CH, 6},
        {"comp", AUX, 6}, {"gate", AUX, 0}, {"gate", MAIN, 0}, {"gate", FX, 1}, {"gate", CH, 6}, {"gate", 0, 0},
        {"bass", DIG, 0}, {"bass", DIG, 1}, {"bass", FX, 0}, {"bass", DCA, 1}, {"bass", OTG, 0},
    };
    for (const auto &r : rows)
        QTest::addRow("%s type %d index %d", r.kind, r.type, r.index) << QString::fromLatin1(r.kind) << r.type
                                                                       << r.index;
}

void TestDynamicsEditors::refusedChannels()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(int, index);
    const ChannelId refused = makeChannelId(quint8(type), quint8(index));

    // As the first channel: the window stays as built.
    std::unique_ptr<DynamicsEditor> editor = makeEditor(kind);
    QSignalSpy spy(editor.get(), &EditorWindow::sigDataChange);
    editor->setChannel(refused);
    QVERIFY(!editor->hasChannel());
    // "Form" is the title the window is built with, so it shows that the refused channel left the
    // title alone.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Form"));

    // After a channel it takes: that channel stays, shown as it was.
    setRecordByte(CH, 1, 22, 127);
    setRecordByte(CH, 1, 17, 127);
    setRecordByte(CH, 1, 26, 127);
    editor->setChannel(makeChannelId(CH, 1));
    const QString title = editor->windowTitle();
    auto *button = editor->findChild<QToolButton *>(switchName(kind));
    QCOMPARE(button->text(), QStringLiteral("开"));
    editor->setChannel(refused);
    QCOMPARE(editor->channel(), makeChannelId(CH, 1));
    QCOMPARE(editor->windowTitle(), title);
    QCOMPARE(button->text(), QStringLiteral("开"));
    // The spy has been attached since before the first setChannel, so this covers both refusals
    // and the accepted load between them.
    QCOMPARE(spy.count(), 0);
}

void TestDynamicsEditors::nothingBeforeTheFirstChannel()
{
    for (const char *kind : {"comp", "gate", "bass"}) {
        std::unique_ptr<DynamicsEditor> editor = makeEditor(QLatin1String(kind));
        QSignalSpy spy(editor.get(), &EditorWindow::sigDataChange);
        // Without a channel there is no record to show, so a refresh has to leave the window as
        // built.
        editor->refresh();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Form"));
        // A control touched before any channel was shown writes and sends nothing.
        QTest::mouseClick(editor->findChild<QToolButton *>(switchName(QLatin1String(kind))), Qt::LeftButton);
        for (CS_Slider *slider : editor->findChildren<CS_Slider *>())
            QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(spy.count(), 0);
    }
    // The table was cleared by init and is compared once after all three editors have been
    // touched, so a value written by one of them into a wrong row would show as well.
    const ChannelData zero{};
    for (int row = 0; row < AllData::ChannelRows; ++row)
        QVERIFY(std::memcmp(&AllData::AllChData[row], &zero, sizeof zero) == 0);
}

void TestDynamicsEditors::refreshShowsTheRecord()
{
    DynamicBassWindows editor;
    editor.setChannel(makeChannelId(MAIN, 0));
    // Row 17 is the record of MAIN 0. It changes after the editor has loaded it, as when new
    // values arrive from elsewhere, and 56 must then read 56 - 50 = 6dB.
    AllData::AllChData[17].bassThreshold = 56;
    AllData::AllChData[17].bassOn = 127;
    QSignalSpy spy(&editor, &EditorWindow::sigDataChange);
    editor.refresh();
    QCOMPARE(editor.findChild<CS_Slider *>(QStringLiteral("slider_TH"))->value(), 56);
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("thresholdlabel"))->text(), QStringLiteral("6dB"));
    QCOMPARE(editor.findChild<QToolButton *>(QStringLiteral("bassSwitchButton"))->text(), QStringLiteral("开"));
    // Refresh moves the slider and the button from code, and that must not be reported as a user's
    // change.
    QCOMPARE(spy.count(), 0);
}

void TestDynamicsEditors::kneeChoice()
{
    CompView editor;
    editor.setChannel(makeChannelId(CH, 1));
    QComboBox *box = kneeBox(editor);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("硬压"));
    QCOMPARE(box->itemText(1), QStringLiteral("中等"));
    QCOMPARE(box->itemText(2), QStringLiteral("软压"));

    QSignalSpy spy(&editor, &EditorWindow::sigDataChange);
    // The zeroed record starts the list at index 0, so each Down key moves one entry on. The
    // stored byte is the list index itself, and the spy keeps adding up, so after knee n it holds
    // n messages.
    for (int knee : {1, 2}) {
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(int(AllData::AllChData[1].compKnee), knee);
        const QList<MessageCtl> sent = messages(spy);
        QCOMPARE(sent.size(), knee);
        QCOMPARE(int(sent.last().op), 23);
        QCOMPARE(sent.last().value, 7);
        QCOMPARE(payloadOf(sent.last()).toHex(' '), hex(knee == 1 ? "05 07 01 01 01" : "05 07 01 01 02").toHex(' '));
    }
    // The soft knee rounds the curve 50 pixels either side of the threshold.
    const CompCurve curve = compCurve(editor)->curve();
    // Measuring from the threshold point makes the check independent of the widget's size, as long
    // as the plot has an area. Without one the knee point falls on the threshold and the distance
    // is 0.
    const QPointF t = curve.thresholdPoint();
    const QPointF k = curve.kneePoint(1) - t;
    QVERIFY(std::abs(std::hypot(k.x(), k.y()) - 50) < 0.01);
}

// A channel whose knee differs from the one shown shows it and sends
// nothing; so does a refresh after the knee changed.
void TestDynamicsEditors::kneeOfAnotherChannelSendsNothing()
{
    // The first two channels share a knee, so going from one to the other leaves the list index
    // alone. The third differs and forces the index from 0 to 2, the case where a change made by
    // loading could be taken for a pick.
    AllData::AllChData[0].compKnee = 0;
    AllData::AllChData[1].compKnee = 0;
    AllData::AllChData[2].compKnee = 2;
    CompView editor;
    QSignalSpy spy(&editor, &EditorWindow::sigDataChange);
    editor.setChannel(makeChannelId(CH, 0));
    editor.setChannel(makeChannelId(CH, 1));
    QCOMPARE(spy.count(), 0);

    editor.setChannel(makeChannelId(CH, 2));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(kneeBox(editor)->currentIndex(), 2);
    // The byte is checked besides the spy, since a list change handled as a pick would write the
    // record too.
    QCOMPARE(int(AllData::AllChData[2].compKnee), 2);
    QVERIFY(compCurve(editor)->curve().hasKnee());

    AllData::AllChData[2].compKnee = 1;
    editor.refresh();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(kneeBox(editor)->currentIndex(), 1);
    QCOMPARE(int(AllData::AllChData[2].compKnee), 1);
}

void TestDynamicsEditors::kneeOutOfRange()
{
    CompView editor;
    QComboBox *box = kneeBox(editor);
    QSignalSpy spy(&editor, &EditorWindow::sigDataChange);
    // Starting from a valid knee makes the list hold index 1, so the step to no selection is a
    // real change of index.
    AllData::AllChData[0].compKnee = 1;
    editor.setChannel(makeChannelId(CH, 0));
    QCOMPARE(spy.count(), 0);

    // A knee byte beyond the list shows no knee, keeps the byte and sends nothing.
    for (quint8 knee : {quint8(3), quint8(255)}) {
        AllData::AllChData[4].compKnee = knee;
        editor.setChannel(makeChannelId(CH, 4));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(AllData::AllChData[4].compKnee, knee);
        QCOMPARE(spy.count(), 0);
        // The curve is drawn without rounding for such a byte, as for the hard knee.
        QVERIFY(!compCurve(editor)->curve().hasKnee());
    }

    // Picking a knee then writes it.
    box->setCurrentIndex(2);
    QCOMPARE(int(AllData::AllChData[4].compKnee), 2);
    QCOMPARE(spy.count(), 1);
}

void TestDynamicsEditors::kneeListOpensOnRelease()
{
    CompView editor;
    editor.setChannel(makeChannelId(CH, 0));
    QVERIFY(shown(editor, QSize(620, 380)));
    QComboBox *box = kneeBox(editor);
    QTest::mousePress(box, Qt::LeftButton);
    // A plain QComboBox opens its list on the press; this one has to stay closed until the button
    // is released.
    QVERIFY(!box->view()->isVisible());
    QTest::mouseRelease(box, Qt::LeftButton);
    // The popup may need a few turns of the event loop to appear, so the check is repeated until
    // it holds or times out.
    QTRY_VERIFY(box->view()->isVisible());

    // A click on an item of the open list picks it.
    QSignalSpy spy(&editor, &EditorWindow::sigDataChange);
    QWidget *list = box->view()->viewport();
    // visualRect is in viewport coordinates, the same that the click below uses. Row 2 is the soft
    // knee, and the middle of its height keeps the click clear of the neighbouring entries.
    const QPoint soft(list->width() / 2, box->view()->visualRect(box->model()->index(2, 0)).center().y());
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, soft);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(int(AllData::AllChData[0].compKnee), 2);
    QCOMPARE(spy.count(), 1);
}

void TestDynamicsEditors::compCurveFollowsItsControls()
{
    CompView editor;
    // Row 11 is the record of AUX 0. Threshold byte 40 is 40 - 50 = -10 dB and ratio byte 50 is
    // 2:1.
    AllData::AllChData[11].compThreshold = 40;
    AllData::AllChData[11].compRatio = 50;
    editor.setChannel(makeChannelId(AUX, 0));
    QVERIFY(shown(editor, QSize(620, 380)));
    COMP_VIEW *view = compCurve(editor);
    const QPoint before = view->curve().thresholdPoint();

    // Attack and release leave the curve as it is.
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("startPassSlider")), 13);
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("releasePassSlider")), 16);
    QCOMPARE(view->curve().thresholdPoint(), before);

    // 10 dB more threshold: the point moves right and up.
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("thresholdPassSlider")), 50);
    const QPoint after = view->curve().thresholdPoint();
    // Pixel y grows downwards, so a higher threshold has the smaller y.
    QVERIFY(after.x() > before.x() && after.y() < before.y());
    // A limiter: flat above the threshold.
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("ratioPassSlider")), 100);
    QCOMPARE(view->curve().endPoint().y(), after.y());
    // 5 dB of make-up gain lifts the curve.
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("gainPassSlider")), 10);
    // The lift is cut to whole pixels of a 120 dB scale, so 5 dB shows once the plot is at least
    // 24 pixels high; a very small gain would leave it at 0.
    QVERIFY(view->curve().lift() > 0);
}

void TestDynamicsEditors::gateCurveFollowsTheThreshold()
{
    GateView editor;
    // Row 6 is the record of ST 0. Byte 20 stands for -60 dB and byte 40, set below by key, for
    // -20 dB.
    AllData::AllChData[6].gateThreshold = 20;
    editor.setChannel(makeChannelId(ST, 0));
    auto *view = editor.findChild<GATE_VIEW *>(QStringLiteral("gatewidget"));
    QCOMPARE(view->getLiLeVal(), -60);
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("thresholdPassSlider")), 40);
    QCOMPARE(view->getLiLeVal(), -20);
    // The switch and the time controls leave it.
    QTest::mouseClick(editor.findChild<QToolButton *>(QStringLiteral("gateSwitchButton")), Qt::LeftButton);
    keyTo(editor.findChild<CS_Slider *>(QStringLiteral("holdPassSlider")), 10);
    QCOMPARE(view->getLiLeVal(), -20);
    // The second value of the curve keeps its 100 throughout, which puts the foot straight below
    // the threshold.
    QCOMPARE(view->getLiRaVal(), 100);
}

// The macro supplies main with the QApplication that widgets need. The .moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDynamicsEditors)
#include "tst_dynamicseditors.moc"
