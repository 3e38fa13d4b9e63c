#ifndef STRIPTESTKIT_H
#define STRIPTESTKIT_H

#include "share/alldata.h"
#include "support/messageboxanswer.h"
#include "support/striploop.h"
#include "support/stripstyles.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <cstring>
#include <optional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

// The strip test kit: the helpers and the shared checks of every strip test.
// Its other parts are the style sheets (stripstyles.h) and the loop-back of a
// strip's messages (striploop.h). A shared check fetches the columns that its
// column function adds to the test's data; the strip test adds the rows.
namespace StripTestKit {

// ---------------------------------------------------------------- channels

struct Address {
    int type;
    int index;
};

// The address of every ChannelNumber 0-17, the channels that have a row.
constexpr Address kChannelAddress[18] = {
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {6, 0}, {2, 0}, {2, 1},
    {4, 0}, {4, 1}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {10, 0},
};

constexpr int kDcaType = 11;

// The row of a channel; -1 for one without a row (a DCA group, any other).
constexpr int channelNumber(int type, int index)
{
    for (int n = 0; n < 18; ++n) {
        if (kChannelAddress[n].type == type && kChannelAddress[n].index == index)
            return n;
    }
    return -1;
}

// The channel of the strip under test and the name of its volume edit.
struct StripId {
    int type;
    int index;
    const char *volumeEdit;

    int row() const { return channelNumber(type, index); }
};

// The children a strip test names for the checks that act on every control.
struct StripControls {
    QStringList edits; // the volume edit first
    QStringList sliders;
    QStringList buttons;
    QStringList clickables; // watched children that a click may open a window from
    QList<QByteArray> windowSignals;
};

// ------------------------------------------------------------------ tables

inline quint8 *rowBytes(int row)
{
    return reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
}

inline QByteArray rowRecord(int row)
{
    return QByteArray(reinterpret_cast<const char *>(rowBytes(row)), sizeof(ChannelData));
}

inline QByteArray dcaTable()
{
    return QByteArray(reinterpret_cast<const char *>(AllData::AllDcaData), sizeof AllData::AllDcaData);
}

// Bytes as the table holds them: bytes({0x78, 0x00}) is a 16-bit 120.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

inline void writeBytes(int row, int byte, const QByteArray &data)
{
    std::memcpy(rowBytes(row) + byte, data.constData(), static_cast<std::size_t>(data.size()));
}

// All tables zero, no link, every maximum volume at the top of the fader.
inline void resetTables()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair();
    for (int &partner : AllData::LinkPartner)
        partner = 200;
    for (int &maximum : AllData::MaxVolume)
        maximum = 250;
}

// Every byte of every row except `except` is 0.
inline bool otherRowsZero(int except)
{
    for (int row = 0; row < AllData::TableRows; ++row) {
        if (row != except && rowRecord(row) != QByteArray(sizeof(ChannelData), '\0'))
            return false;
    }
    return true;
}

// A row of non-zero bytes, with 127 in the switches that show on only at
// 127 (mute, 48 V, phase), so that every display that re-reads the row shows
// something else than after zeros.
inline void fillRow(int row)
{
    for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
        rowBytes(row)[i] = static_cast<quint8>(1 + i % 100);
    for (int byte : {1, 5, 6})
        rowBytes(row)[byte] = 127;
}

// The level of the strip's record: its DCA group's or its row's.
inline quint8 &storedLevel(const StripId &id)
{
    return id.type == kDcaType ? AllData::AllDcaData[id.index].level : AllData::AllChData[id.row()].level;
}

// ---------------------------------------------------------------- messages

inline MessageCtl message(int op, int type, int index, int value = -1, int dstType = 0, int dstIndex = 0)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = static_cast<quint8>(type);
    msg.index = static_cast<quint8>(index);
    msg.value = value;
    msg.dstType = static_cast<quint8>(dstType);
    msg.dstIndex = static_cast<quint8>(dstIndex);
    return msg;
}

// A message for the strip's own channel.
inline MessageCtl message(const StripId &id, int op, int value = -1, int dstType = 0, int dstIndex = 0)
{
    return message(op, id.type, id.index, value, dstType, dstIndex);
}

inline void checkOwnMessage(const MessageCtl &msg, const StripId &id, int op, int value, int dstType = 0,
                            int dstIndex = 0)
{
    QCOMPARE(int(msg.op), op);
    QCOMPARE(int(msg.type), id.type);
    QCOMPARE(int(msg.index), id.index);
    QCOMPARE(int(msg.value), value);
    QCOMPARE(int(msg.dstType), dstType);
    QCOMPARE(int(msg.dstIndex), dstIndex);
    QVERIFY(msg.list.isEmpty());
}

// ---------------------------------------------------------------- children

template <typename T>
T *child(QWidget *strip, const QString &name)
{
    T *w = strip->findChild<T *>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}

inline QVariant shown(QWidget *strip, const QString &name, const QByteArray &property)
{
    return child<QWidget>(strip, name)->property(property.constData());
}

// One property of one child as the strip must show it.
struct Shown {
    const char *control;
    const char *property;
    QVariant expected;
};

inline void checkShown(QWidget *strip, std::initializer_list<Shown> expected)
{
    for (const Shown &s : expected) {
        const QVariant actual = shown(strip, QLatin1String(s.control), s.property);
        QVERIFY2(actual == s.expected, qPrintable(QStringLiteral("%1 %2 is \"%3\", not \"%4\"")
                                                      .arg(QLatin1String(s.control), QLatin1String(s.property),
                                                           actual.toString(), s.expected.toString())));
    }
}

// What every label, button, bar, slider and edit of a strip shows.
inline QStringList snapshot(QWidget *strip)
{
    QStringList shots;
    for (QWidget *w : strip->findChildren<QWidget *>()) {
        QString shot = w->objectName() + QLatin1Char(' ') + w->styleSheet() + QLatin1Char(' ') +
                       (w->isVisibleTo(strip) ? QLatin1String("shown ") : QLatin1String("hidden "));
        if (auto *label = qobject_cast<QLabel *>(w))
            shot += label->text();
        else if (auto *button = qobject_cast<QToolButton *>(w))
            shot += button->text();
        else if (auto *bar = qobject_cast<QProgressBar *>(w))
            shot += QString::number(bar->value());
        else if (auto *slider = qobject_cast<QAbstractSlider *>(w))
            shot += QString::number(slider->value());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            shot += edit->text();
        shots << shot;
    }
    return shots;
}

// Whether the segment of a shown level bar that covers row y is lit: a lit
// segment shows its zone colour in full (red, yellow or green), an unlit
// one lets the strip's ground through.
inline bool segmentLit(QWidget *bar, int y)
{
    const QColor c = bar->grab().toImage().pixelColor(4, y);
    return qMin(c.red(), qMin(c.green(), c.blue())) == 0 && qMax(c.red(), qMax(c.green(), c.blue())) == 255;
}

// The topmost segment always covers row 1 (stretched, or with its filler);
// the lowest covers rows height - 4 to height - 2.
inline bool topSegmentLit(QWidget *bar)
{
    return segmentLit(bar, 1);
}

inline bool bottomSegmentLit(QWidget *bar)
{
    return segmentLit(bar, bar->height() - 3);
}

// ----------------------------------------------------------------- actions

inline bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// How a test puts text into an edit.
enum class Typing {
    Set,  // at once, as a paste does: any characters
    Keys, // key by key (QTest::keyClicks: Latin-1 only), as a user types
};

// Gives the edit the focus, types text and presses Return. Typed by keys,
// the text goes in after a click into the edit and its text selected and
// deleted, as a user does.
inline bool typeReturn(QLineEdit *edit, const QString &text, Typing typing = Typing::Set)
{
    if (typing == Typing::Keys)
        QTest::mouseClick(edit, Qt::LeftButton);
    else
        edit->setFocus();
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    if (typing == Typing::Keys) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        if (edit->text() != text)
            return false;
    } else {
        edit->setText(text);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    return true;
}

// What a drag does: the slider moves, then reports.
inline void drag(QWidget *strip, const QString &slider, int position)
{
    auto *s = child<CS_Slider>(strip, slider);
    s->setValue(position);
    emit s->sliderMoved(position);
}

// Presses the left button on a child and releases it `offset` pixels away,
// with the cursor following, as a user would.
inline void pressAndRelease(QWidget *target, const QPoint &offset)
{
    const QPoint local(20, 10);
    QCursor::setPos(target->mapToGlobal(local));
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QCursor::setPos(target->mapToGlobal(local + offset));
    QTest::mouseRelease(target, Qt::LeftButton, {}, local + offset);
}

// Counts the mouse releases that reach a widget.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

// Clicks a button; closes any modal box that the click raises and tells
// whether one came.
inline bool clickRaisesBox(QAbstractButton *button)
{
    const ModalAnswerer closer(
        ModalAnswerer::Reach::Every, [](QWidget *dialog) { return qobject_cast<QDialog *>(dialog) != nullptr; },
        [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    button->click();
    return closer.answered() > 0;
}

// Loads a strip with the record of a channel: a DCA group's for the DCA
// strip, the channel's row for every other.
template <typename Strip>
void load(Strip &strip, int type, int index)
{
    if constexpr (std::is_invocable_v<decltype(&Strip::loadChannel), Strip &, quint8, quint8, DcaData>) {
        strip.loadChannel(static_cast<quint8>(type), static_cast<quint8>(index), AllData::AllDcaData[index]);
    } else {
        const int row = channelNumber(type, index);
        if (row < 0)
            qFatal("no row for channel %d %d", type, index);
        strip.loadChannel(static_cast<quint8>(type), static_cast<quint8>(index), AllData::AllChData[row]);
    }
}

template <typename Strip>
void load(Strip &strip, const StripId &id)
{
    load(strip, id.type, id.index);
}

// ---------------------------------------------------------- shared checks

// A control changes bytes of the strip's row and sends one message. moveTo
// is a slider position, -1 a click; the phase question is answered Yes.
inline void controlColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("moveTo");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");
}

template <typename Strip>
void checkControl(const StripId &id)
{
    QFETCH(QString, control);
    QFETCH(int, moveTo);
    QFETCH(int, byte);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);

    writeBytes(id.row(), byte, before);
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    QByteArray expected(sizeof(ChannelData), '\0');
    expected.replace(byte, after.size(), after);

    std::optional<BoxAnswer> phaseQuestion;
    if (control == QLatin1String("toolButton_phaser"))
        phaseQuestion.emplace(QMessageBox::Yes);
    if (moveTo >= 0)
        drag(&loop.strip, control, moveTo);
    else
        child<QToolButton>(&loop.strip, control)->click();

    QCOMPARE(rowRecord(id.row()).mid(byte, after.size()), after);
    QCOMPARE(rowRecord(id.row()), expected);
    QVERIFY(otherRowsZero(id.row()));
    QCOMPARE(loop.messages.size(), 1);
    checkOwnMessage(loop.messages.first(), id, op, value, dstType, dstIndex);
}

// Without the loop-back a control writes and reports, but the strip shows
// the change only once its message comes back. The row holds `loaded` at
// `byte` when the strip loads; alsoByte (-1: none) changes before the
// message comes back.
inline void loopBackColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("moveTo");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("alsoByte");
    QTest::addColumn<int>("alsoValue");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");
}

template <typename Strip>
void checkShownAfterLoopBack(const StripId &id)
{
    QFETCH(QString, control);
    QFETCH(int, moveTo);
    QFETCH(int, byte);
    QFETCH(int, loaded);
    QFETCH(int, stored);
    QFETCH(int, alsoByte);
    QFETCH(int, alsoValue);
    QFETCH(QString, watched);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);

    rowBytes(id.row())[byte] = static_cast<quint8>(loaded);
    Strip strip;
    load(strip, id);
    QSignalSpy changes(&strip, &Strip::sigDataChange);
    if (moveTo >= 0)
        drag(&strip, control, moveTo);
    else
        child<QToolButton>(&strip, control)->click();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(int(rowBytes(id.row())[byte]), stored);
    QCOMPARE(shown(&strip, watched, property), before);

    if (alsoByte >= 0)
        rowBytes(id.row())[alsoByte] = static_cast<quint8>(alsoValue);
    strip.handleMessage(changes.first().first().value<MessageCtl>());
    QCOMPARE(shown(&strip, watched, property), after);
}

// A window button (or another control that only opens a window) emits its
// signal with the strip's channel and the page in value; nothing is written.
inline void windowColumns()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("value");
}

template <typename Strip>
void checkWindow(const StripId &id)
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    QFETCH(int, value);
    StripLoop<Strip> loop;
    load(loop.strip, id);
    QSignalSpy opened(&loop.strip, signal.constData());
    child<QToolButton>(&loop.strip, button)->click();
    QCOMPARE(opened.count(), 1);
    checkOwnMessage(opened.first().first().value<MessageCtl>(), id, 0, value);
    QVERIFY(loop.messages.isEmpty());
    QVERIFY(otherRowsZero(-1));
}

// The title a strip shows once loaded with a channel.
inline void titleColumns()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
}

template <typename Strip>
void checkTitle()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, title);
    Strip strip;
    load(strip, type, index);
    QCOMPARE(shown(&strip, QStringLiteral("label_name"), "text").toString(), title);
}

// Bytes of the row, loaded, show as a property of one control; loading
// sends nothing.
inline void loadColumns()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
}

template <typename Strip>
void checkLoad(const StripId &id)
{
    QFETCH(int, byte);
    QFETCH(QByteArray, data);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    writeBytes(id.row(), byte, data);
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    QCOMPARE(shown(&loop.strip, control, property), expected);
    QVERIFY(loop.messages.isEmpty());
}

// The send bars and their colours come from the table, every other control
// from the record handed to loadChannel.
template <typename Strip>
void checkSendBarsFromTable(const StripId &id, const QString &switchName, const QString &switchOnStyle)
{
    ChannelData passed = {};
    passed.mute = 127;
    passed.auxSend[0] = 99;
    passed.auxSendMode[0] = 127;
    passed.otgSend = 99;
    AllData::AllChData[id.row()].auxSend[0] = 11;
    AllData::AllChData[id.row()].otgSend = 22;
    Strip strip;
    strip.loadChannel(static_cast<quint8>(id.type), static_cast<quint8>(id.index), passed);
    QCOMPARE(shown(&strip, switchName, "look").toString(), switchOnStyle);
    QCOMPARE(shown(&strip, QStringLiteral("progressBar_A1"), "value").toInt(), 11);
    QCOMPARE(shown(&strip, QStringLiteral("progressBar_A1"), "styleSheet").toString(), GreenChunk);
    QCOMPARE(shown(&strip, QStringLiteral("progressBar_OTG"), "value").toInt(), 22);
}

// After a load from zeros, bytes of the row change and a message comes in.
inline void handledColumns()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
}

template <typename Strip>
void checkHandled(const StripId &id)
{
    QFETCH(int, byte);
    QFETCH(QByteArray, data);
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    Strip strip;
    load(strip, id);
    writeBytes(id.row(), byte, data);
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property), expected);
}

// After a load from zeros the whole row changes, and so does the row of
// the channel that the message names; an ignored message changes nothing
// on screen.
inline void ignoredColumns()
{
    QTest::addColumn<MessageCtl>("msg");
}

template <typename Strip>
void checkIgnored(const StripId &id)
{
    QFETCH(MessageCtl, msg);
    Strip strip;
    load(strip, id);
    fillRow(id.row());
    const int named = channelNumber(msg.type, msg.index);
    if (named >= 0)
        fillRow(named);
    const QStringList before = snapshot(&strip);
    strip.handleMessage(msg);
    QCOMPARE(snapshot(&strip), before);
}

// A send message naming a destination outside its table is reported.
inline void badDestinationColumns()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("dstIndex");
}

template <typename Strip>
void checkBadDestinationReported(const StripId &id)
{
    QFETCH(int, op);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);
    Strip strip;
    load(strip, id);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("destination %1 .*ignored").arg(dstIndex)));
    strip.handleMessage(message(id, op, -1, dstType, dstIndex));
}

// The phase button, from the byte `start`, answered Yes on every click:
// the byte takes the values of `stored` in turn, the button the texts.
inline void phaseColumns()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QStringList>("texts");
}

template <typename Strip>
void checkPhaseQuestion(const StripId &id)
{
    QFETCH(int, start);
    QFETCH(QString, startText);
    QFETCH(QList<int>, stored);
    QFETCH(QStringList, texts);

    AllData::AllChData[id.row()].phase = static_cast<quint8>(start);
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    auto *phase = child<QToolButton>(&loop.strip, QStringLiteral("toolButton_phaser"));
    QCOMPARE(phase->text(), startText);
    for (int i = 0; i < stored.size(); ++i) {
        BoxAnswer box(QMessageBox::Yes);
        phase->click();
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("是否要切换相位？"));
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.parent, phase);
        QCOMPARE(int(AllData::AllChData[id.row()].phase), stored[i]);
        QCOMPARE(phase->text(), texts[i]);
        QCOMPARE(phase->property("look").toString(), stored[i] ? YellowOn : Off);
    }
    QCOMPARE(loop.messages.size(), stored.size());
    for (const MessageCtl &msg : loop.messages)
        checkOwnMessage(msg, id, 32, -1);
}

// Declining the phase question keeps the byte and the button.
inline void phaseDeclinedColumns()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("text");
}

template <typename Strip>
void checkPhaseDeclined(const StripId &id)
{
    QFETCH(int, phase);
    QFETCH(QString, text);
    AllData::AllChData[id.row()].phase = static_cast<quint8>(phase);
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    auto *button = child<QToolButton>(&loop.strip, QStringLiteral("toolButton_phaser"));
    BoxAnswer box(QMessageBox::No);
    button->click();
    QVERIFY(box.shown);
    QCOMPARE(int(AllData::AllChData[id.row()].phase), phase);
    QCOMPARE(button->text(), text);
    QVERIFY(loop.messages.isEmpty());
}

// Loaded at `level`, the volume edit shows `loaded`; every press shows the
// bare number of the stored level (`pressed`), also while typing; leaving
// the edit shows `left` whatever was typed, and stores nothing. The level
// then changes to `later` behind the strip: a press and a leave read it.
inline void volumePressColumns()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("later");
    QTest::addColumn<QString>("laterPressed");
    QTest::addColumn<QString>("laterLeft");
}

template <typename Strip>
void checkVolumePressAndFocusOut(const StripId &id)
{
    QFETCH(int, level);
    QFETCH(QString, loaded);
    QFETCH(QString, pressed);
    QFETCH(QString, left);
    QFETCH(int, later);
    QFETCH(QString, laterPressed);
    QFETCH(QString, laterLeft);

    storedLevel(id) = static_cast<quint8>(level);
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    load(loop.strip, id);
    loop.messages.clear();
    auto *edit = child<QLineEdit>(&loop.strip, QLatin1String(id.volumeEdit));
    QCOMPARE(edit->text(), loaded);

    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), pressed);
    edit->setText(QStringLiteral("-3"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), pressed);

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("-3"));
    edit->clearFocus();
    QCOMPARE(edit->text(), left);
    QCOMPARE(int(storedLevel(id)), level);

    storedLevel(id) = static_cast<quint8>(later);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), laterPressed);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clearFocus();
    QCOMPARE(edit->text(), laterLeft);
    QVERIFY(loop.messages.isEmpty());
}

// Return in the volume edit with a typed text: the level stored, the
// number of volume messages sent (the DCA fader adds its own) and the text
// shown at the end.
inline void volumeReturnColumns()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("shown");
}

template <typename Strip>
void checkVolumeReturn(const StripId &id, Typing typing = Typing::Set)
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(int, messages);
    QFETCH(QString, shown);

    storedLevel(id) = static_cast<quint8>(level);
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    load(loop.strip, id);
    loop.messages.clear();
    auto *edit = child<QLineEdit>(&loop.strip, QLatin1String(id.volumeEdit));
    QVERIFY(typeReturn(edit, typed, typing));

    QCOMPARE(int(storedLevel(id)), stored);
    QVERIFY(otherRowsZero(id.row()));
    QCOMPARE(loop.messages.size(), messages);
    for (const MessageCtl &msg : loop.messages)
        checkOwnMessage(msg, id, 41, -1);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    QCOMPARE(child<CS_Slider>(&loop.strip, QStringLiteral("horizontalSlider_Vol"))->value(), stored);
}

// A press on a watched child and a release `offset` away: in place it may
// open a window (signal, with value) and the release goes on to the
// parent, unless the volume edit takes it; away from the press the release
// is swallowed.
inline void clickColumns()
{
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QByteArray>("signal"); // empty: no window expected
    QTest::addColumn<int>("value");
}

template <typename Strip>
void checkClick(const StripId &id, const StripControls &controls)
{
    QFETCH(QString, watched);
    QFETCH(QPoint, offset);
    QFETCH(QByteArray, signal);
    QFETCH(int, value);

    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray &s : controls.windowSignals)
        spies.push_back(std::make_unique<QSignalSpy>(&loop.strip, s.constData()));
    auto *target = child<QWidget>(&loop.strip, watched);
    ReleaseCounter counter;
    target->parentWidget()->installEventFilter(&counter);
    pressAndRelease(target, offset);

    for (int i = 0; i < controls.windowSignals.size(); ++i) {
        const bool expected = controls.windowSignals[i] == signal;
        QCOMPARE(spies[i]->count(), expected ? 1 : 0);
        if (expected)
            checkOwnMessage(spies[i]->first().first().value<MessageCtl>(), id, 0, value);
    }
    const bool away = offset.x() < -4 || offset.x() > 5 || offset.y() < -4 || offset.y() > 5;
    if (away)
        QCOMPARE(counter.releases, 0);
    else if (watched != QLatin1String(id.volumeEdit))
        QCOMPARE(counter.releases, 1);
    QVERIFY(loop.messages.isEmpty());
}

// Works every named control of a strip that has no channel yet: a click
// on each watched child, a press, typing and Return in each edit (which
// keeps its text), a drag of each slider, a click on each button (which
// asks nothing).
inline void useEveryControl(QWidget *strip, const StripControls &controls)
{
    for (const QString &name : controls.clickables)
        pressAndRelease(child<QWidget>(strip, name), QPoint());
    for (const QString &name : controls.edits) {
        auto *edit = child<QLineEdit>(strip, name);
        edit->setText(QStringLiteral("-10"));
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("-10"));
        QVERIFY(typeReturn(edit, QStringLiteral("-10")));
        edit->clearFocus();
        QCOMPARE(edit->text(), QStringLiteral("-10"));
    }
    for (const QString &name : controls.sliders)
        drag(strip, name, child<CS_Slider>(strip, name)->maximum());
    for (const QString &name : controls.buttons)
        QVERIFY2(!clickRaisesBox(child<QToolButton>(strip, name)), qPrintable(name));
}

// Before the first loadChannel: no control writes or sends, the watched
// children open nothing, and no message or level changes the screen.
template <typename Strip>
void checkNothingBeforeLoad(const StripId &id, const StripControls &controls)
{
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray &s : controls.windowSignals)
        spies.push_back(std::make_unique<QSignalSpy>(&loop.strip, s.constData()));

    useEveryControl(&loop.strip, controls);
    if (QTest::currentTestFailed())
        return;
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    QVERIFY(loop.messages.isEmpty());
    QVERIFY(otherRowsZero(-1));

    fillRow(id.row());
    const QStringList before = snapshot(&loop.strip);
    loop.strip.handleMessage(message(10, 0, 0));
    loop.strip.handleMessage(message(id, 41));
    for (LevelPair &level : AllData::LevelData)
        level = {11, 11};
    loop.strip.updateLevel();
    QCOMPARE(snapshot(&loop.strip), before);
}

// The first bar follows LevelPair::left, the second (if named)
// LevelPair::right, once a channel is loaded: a full level lights the bar
// from the lowest to the topmost segment, level 0 leaves it dark.
template <typename Strip>
void checkLevelBars(const StripId &id, const QSize &size, const QStringList &barNames)
{
    Strip strip;
    strip.resize(size);
    strip.show();
    QList<DLevelBar *> bars;
    for (const QString &name : barNames)
        bars << child<DLevelBar>(&strip, name);
    for (DLevelBar *bar : bars)
        QTRY_VERIFY(bar->height() > 100);
    auto lit = [](DLevelBar *bar) { return topSegmentLit(bar) && bottomSegmentLit(bar); };
    auto dark = [](DLevelBar *bar) { return !topSegmentLit(bar) && !bottomSegmentLit(bar); };

    AllData::LevelData[id.row()] = {11, 11};
    strip.updateLevel();
    for (DLevelBar *bar : bars)
        QVERIFY(dark(bar));
    load(strip, id);
    AllData::LevelData[id.row()] = {11, 0};
    strip.updateLevel();
    QVERIFY(lit(bars[0]));
    if (bars.size() > 1)
        QVERIFY(dark(bars[1]));
    AllData::LevelData[id.row()] = {0, 11};
    strip.updateLevel();
    QVERIFY(dark(bars[0]));
    if (bars.size() > 1)
        QVERIFY(lit(bars[1]));
}

// The stop value that a long press jumps a slider to.
inline void sliderStopColumns()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("stop");
}

template <typename Strip>
void checkSliderStop()
{
    QFETCH(QString, slider);
    QFETCH(int, stop);
    Strip strip;
    QCOMPARE(child<CS_Slider>(&strip, slider)->stopValue, stop);
}

// Every volume fader carries the same ten-mark scale.
template <typename Strip>
void checkVolumeScale()
{
    Strip strip;
    auto *fader = child<CS_Slider>(&strip, QStringLiteral("horizontalSlider_Vol"));
    QCOMPARE(fader->scalePositions(), (QList<int>{160, 135, 110, 85, 60, 35, 0, 190, 215, 250}));
    QCOMPARE(fader->scaleTexts(), (QStringList{"-5", "-10", "-20", "-30", "-40", "-50", "-120", "0", "5", "10"}));
}

// ------------------------------------------- checks of the output strips

// A delay slider dragged to a position stores it (16 bits from `byte`) and
// takes steps of 1 below 480 and of 48 from 480 on, with or without the
// loop-back.
inline void delayStepColumns()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<int>("step");
}

template <typename Strip>
void checkDelaySteps(const StripId &id)
{
    QFETCH(QString, slider);
    QFETCH(int, byte);
    QFETCH(int, position);
    QFETCH(bool, loopBack);
    QFETCH(int, step);

    writeBytes(id.row(), byte, position >= 480 ? bytes({0x00, 0x00}) : bytes({0xC0, 0x12}));
    StripLoop<Strip> loop;
    Strip bare;
    Strip &strip = loopBack ? loop.strip : bare;
    load(strip, id);
    drag(&strip, slider, position);
    auto *s = child<CS_Slider>(&strip, slider);
    QCOMPARE(s->singleStep(), step);
    QCOMPARE(s->pageStep(), step);
    QCOMPARE(rowBytes(id.row())[byte] | rowBytes(id.row())[byte + 1] << 8, position);
}

// Return in a delay edit stores the typed delay (bytes from `byte`), sends
// op 43 with the delay's value and shows the stored delay; the slider
// follows. The delay stands at 50 ms before.
inline void delayReturnColumns()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
}

template <typename Strip>
void checkDelayReturn(const StripId &id, Typing typing = Typing::Set)
{
    QFETCH(QString, edit);
    QFETCH(QString, slider);
    QFETCH(int, byte);
    QFETCH(QString, typed);
    QFETCH(bool, loopBack);
    QFETCH(QByteArray, data);
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(int, step);
    QFETCH(QString, shown);

    writeBytes(id.row(), byte, bytes({0x60, 0x09}));
    StripLoop<Strip> loop;
    Strip bare;
    Strip &strip = loopBack ? loop.strip : bare;
    QSignalSpy changes(&strip, &Strip::sigDataChange);
    QVERIFY(activate(&strip));
    load(strip, id);
    QByteArray expected = rowRecord(id.row());
    expected.replace(byte, data.size(), data);
    auto *e = child<QLineEdit>(&strip, edit);
    QVERIFY(typeReturn(e, typed, typing));

    QCOMPARE(rowRecord(id.row()), expected);
    QVERIFY(otherRowsZero(id.row()));
    QCOMPARE(changes.count(), 1);
    checkOwnMessage(changes.first().first().value<MessageCtl>(), id, 43, value);
    QVERIFY(!e->hasFocus());
    QCOMPARE(e->text(), shown);
    auto *s = child<CS_Slider>(&strip, slider);
    QCOMPARE(s->value(), position);
    QCOMPARE(s->singleStep(), step);
    QCOMPARE(s->pageStep(), step);
}

// Return in a delay edit with a text typed key by key that is no one
// number: nothing is stored or sent, the edit shows "延时:" with the stored
// 50 ms again and the slider stays.
inline void delayRefusedColumns()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("typed");
}

template <typename Strip>
void checkDelayRefused(const StripId &id)
{
    QFETCH(QString, edit);
    QFETCH(QString, slider);
    QFETCH(int, byte);
    QFETCH(QString, typed);

    writeBytes(id.row(), byte, bytes({0x60, 0x09}));
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    load(loop.strip, id);
    const QByteArray before = rowRecord(id.row());
    auto *e = child<QLineEdit>(&loop.strip, edit);
    QVERIFY(typeReturn(e, typed, Typing::Keys));

    QCOMPARE(rowRecord(id.row()), before);
    QVERIFY(otherRowsZero(id.row()));
    QVERIFY(loop.messages.isEmpty());
    QVERIFY(!e->hasFocus());
    QCOMPARE(e->text(), QStringLiteral("延时:50.00ms"));
    QCOMPARE(child<CS_Slider>(&loop.strip, slider)->value(), 2400);
}

// A press in a delay edit shows the bare delay; leaving it without Return
// shows "延时:" with the stored delay and stores nothing. The delay is
// 2.5 ms (120 samples).
inline void delayLeaveColumns()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("loaded");
}

template <typename Strip>
void checkDelayPressAndLeave(const StripId &id)
{
    QFETCH(QString, edit);
    QFETCH(int, byte);
    QFETCH(QString, loaded);

    writeBytes(id.row(), byte, bytes({0x78, 0x00}));
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    load(loop.strip, id);
    auto *e = child<QLineEdit>(&loop.strip, edit);
    QCOMPARE(e->text(), loaded);
    QTest::mouseClick(e, Qt::LeftButton);
    QCOMPARE(e->text(), QStringLiteral("2.50"));
    QTRY_VERIFY(e->hasFocus());
    e->setText(QStringLiteral("9"));
    e->clearFocus();
    QCOMPARE(e->text(), QStringLiteral("延时:2.50ms"));
    QCOMPARE(rowRecord(id.row()).mid(byte, 2), bytes({0x78, 0x00}));
    QVERIFY(loop.messages.isEmpty());
}

// The volume of an output against its MaxVolume entry, loaded at 190
// ("0dB"): a drag to a fader position or Return with a typed dB value.
inline void maxVolumeColumns()
{
    QTest::addColumn<bool>("typed"); // Return in the volume edit, else the fader
    QTest::addColumn<bool>("loopBack");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("request"); // fader position, or the dB typed
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("fader");
    QTest::addColumn<QString>("edit");
}

template <typename Strip>
void checkMaxVolumeClamp(const StripId &id)
{
    QFETCH(bool, typed);
    QFETCH(bool, loopBack);
    QFETCH(int, maximum);
    QFETCH(int, request);
    QFETCH(int, stored);
    QFETCH(int, fader);
    QFETCH(QString, edit);

    AllData::MaxVolume[id.row()] = maximum;
    storedLevel(id) = 190;
    StripLoop<Strip> loop;
    Strip bare;
    Strip &strip = loopBack ? loop.strip : bare;
    QSignalSpy changes(&strip, &Strip::sigDataChange);
    QVERIFY(activate(&strip));
    load(strip, id);
    if (typed)
        QVERIFY(typeReturn(child<QLineEdit>(&strip, QLatin1String(id.volumeEdit)), QString::number(request)));
    else
        drag(&strip, QStringLiteral("horizontalSlider_Vol"), request);

    QCOMPARE(int(storedLevel(id)), stored);
    QCOMPARE(changes.count(), 1);
    checkOwnMessage(changes.first().first().value<MessageCtl>(), id, 41, -1);
    QCOMPARE(shown(&strip, QStringLiteral("horizontalSlider_Vol"), "value").toInt(), fader);
    QCOMPARE(shown(&strip, QLatin1String(id.volumeEdit), "text").toString(), edit);
    QCOMPARE(AllData::MaxVolume[id.row()], maximum);
}

} // namespace StripTestKit

#endif
