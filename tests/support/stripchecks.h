#ifndef STRIPCHECKS_H
#define STRIPCHECKS_H

#include "share/alldata.h"
#include "support/stripstyles.h"
#include "support/messageboxanswer.h"
#include "support/striploop.h"
#include "widgets/cs_slider.h"
#include "widgets/dlevelbar.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <cstring>

// What the strip tests share: the style sheets as the strips must show
// them, table helpers, the children of a strip and what they show, and the
// checks that every strip has to pass. A check fetches the columns that its
// column function adds to the test's data.
namespace StripCheck {

using namespace StripStyle;

inline void clearTables()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair();
}

// Every byte of every row except `except` is 0.
inline bool otherRowsZero(int except)
{
    for (int row = 0; row < AllData::TableRows; ++row) {
        if (row == except)
            continue;
        for (std::size_t i = 0; i < sizeof(ChannelData); ++i) {
            if (rowBytes(row)[i] != 0)
                return false;
        }
    }
    return true;
}

// A row filled with a pattern of non-zero bytes, none of them 127, so that
// every display that re-reads it shows something else than after zeros.
inline void fillRow(int row)
{
    for (std::size_t i = 0; i < sizeof(ChannelData); ++i)
        rowBytes(row)[i] = static_cast<quint8>(1 + i % 100);
}

inline MessageCtl message(int op, int type, int index, int dstType = 0, int dstIndex = 0)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = static_cast<quint8>(type);
    msg.index = static_cast<quint8>(index);
    msg.dstType = static_cast<quint8>(dstType);
    msg.dstIndex = static_cast<quint8>(dstIndex);
    return msg;
}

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


// The channel of the strip under test and the name of its volume edit.
struct StripId {
    int type;
    int index;
    int row;
    const char *volumeEdit;
};

template <typename Strip>
void load(Strip &strip, const StripId &id)
{
    strip.loadChannel(static_cast<quint8>(id.type), static_cast<quint8>(id.index), AllData::AllChData[id.row]);
}

inline void checkOwnMessage(const MessageCtl &msg, const StripId &id, int op, int value)
{
    QCOMPARE(int(msg.op), op);
    QCOMPARE(int(msg.type), id.type);
    QCOMPARE(int(msg.index), id.index);
    QCOMPARE(int(msg.value), value);
    QVERIFY(msg.list.isEmpty());
}

// A control changes one byte of the strip's row and sends one message.
// moveTo is a slider position, -1 a click; the phase question is answered Yes.
inline void controlColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("moveTo");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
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
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(int, dstType);
    QFETCH(int, dstIndex);

    rowBytes(id.row)[byte] = static_cast<quint8>(before);
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    quint8 expected[sizeof(ChannelData)] = {};
    expected[byte] = static_cast<quint8>(after);

    AnsweredBox box;
    if (control == QLatin1String("toolButton_phaser"))
        answerNextBox(QMessageBox::Yes, &box);
    if (moveTo >= 0)
        emit child<CS_Slider>(&loop.strip, control)->sliderMoved(moveTo);
    else
        child<QToolButton>(&loop.strip, control)->click();

    QVERIFY(std::memcmp(expected, rowBytes(id.row), sizeof expected) == 0);
    QVERIFY(otherRowsZero(id.row));
    QCOMPARE(loop.messages.size(), 1);
    checkOwnMessage(loop.messages.first(), id, op, value);
    QCOMPARE(int(loop.messages.first().dstType), dstType);
    QCOMPARE(int(loop.messages.first().dstIndex), dstIndex);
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
    const MessageCtl msg = opened.first().first().value<MessageCtl>();
    checkOwnMessage(msg, id, 0, value);
    QCOMPARE(int(msg.dstType), 0);
    QCOMPARE(int(msg.dstIndex), 0);
    QVERIFY(loop.messages.isEmpty());
    QVERIFY(otherRowsZero(-1));
}

// One byte of the row, loaded, shows as a property of one control.
inline void loadColumns()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
}

template <typename Strip>
void checkLoad(const StripId &id)
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    rowBytes(id.row)[byte] = static_cast<quint8>(value);
    Strip strip;
    strip.show();
    load(strip, id);
    QCOMPARE(shown(&strip, control, property), expected);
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
    AllData::AllChData[id.row].auxSend[0] = 11;
    AllData::AllChData[id.row].otgSend = 22;
    Strip strip;
    strip.loadChannel(static_cast<quint8>(id.type), static_cast<quint8>(id.index), passed);
    QCOMPARE(shown(&strip, switchName, "styleSheet").toString(), switchOnStyle);
    QCOMPARE(shown(&strip, "progressBar_A1", "value").toInt(), 11);
    QCOMPARE(shown(&strip, "progressBar_A1", "styleSheet").toString(), GreenChunk);
    QCOMPARE(shown(&strip, "progressBar_OTG", "value").toInt(), 22);
}

// After a load from zeros, one byte changes and a message comes in.
inline void handledColumns()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<MessageCtl>("msg");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
}

template <typename Strip>
void checkHandled(const StripId &id)
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(MessageCtl, msg);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    Strip strip;
    load(strip, id);
    rowBytes(id.row)[byte] = static_cast<quint8>(value);
    strip.handleMessage(msg);
    QCOMPARE(shown(&strip, control, property), expected);
}

// After a load from zeros the whole row changes; an ignored message
// changes nothing on screen.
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
    fillRow(id.row);
    const QStringList before = snapshot(&strip);
    strip.handleMessage(msg);
    QCOMPARE(snapshot(&strip), before);
}

// A send message naming a destination outside its table is reported.
template <typename Strip>
void checkBadDestinationReported(const StripId &id, int op, int dstType, int dstIndex)
{
    Strip strip;
    load(strip, id);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("destination %1 .*ignored").arg(dstIndex)));
    strip.handleMessage(message(op, id.type, id.index, dstType, dstIndex));
}

// Phase: the question, then 0 -> 127 -> 0 with its texts and styles.
template <typename Strip>
void checkPhaseQuestion(const StripId &id)
{
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    auto *phase = child<QToolButton>(&loop.strip, QStringLiteral("toolButton_phaser"));

    AnsweredBox box;
    answerNextBox(QMessageBox::Yes, &box);
    phase->click();
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("是否要切换相位？"));
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.parent, phase);
    QCOMPARE(int(AllData::AllChData[id.row].phase), 127);
    QCOMPARE(phase->text(), QStringLiteral(" 180°"));
    QCOMPARE(phase->styleSheet(), YellowOn);

    AnsweredBox second;
    answerNextBox(QMessageBox::Yes, &second);
    phase->click();
    QVERIFY(second.shown);
    QCOMPARE(int(AllData::AllChData[id.row].phase), 0);
    QCOMPARE(phase->text(), QStringLiteral(" 0°"));
    QCOMPARE(phase->styleSheet(), Off);
    QCOMPARE(loop.messages.size(), 2);
    for (const MessageCtl &msg : loop.messages)
        checkOwnMessage(msg, id, 32, -1);
}

template <typename Strip>
void checkPhaseDeclined(const StripId &id)
{
    AllData::AllChData[id.row].phase = 127;
    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    auto *phase = child<QToolButton>(&loop.strip, QStringLiteral("toolButton_phaser"));
    AnsweredBox box;
    answerNextBox(QMessageBox::No, &box);
    phase->click();
    QVERIFY(box.shown);
    QCOMPARE(int(AllData::AllChData[id.row].phase), 127);
    QCOMPARE(phase->text(), QStringLiteral(" 180°"));
    QVERIFY(loop.messages.isEmpty());
}

// A press shows the bare number of the stored level; leaving the edit
// shows the level with "dB", or "-∞" at 0, whatever was typed.
template <typename Strip>
void checkVolumePressAndFocusOut(const StripId &id)
{
    AllData::AllChData[id.row].level = 135;
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    load(loop.strip, id);
    auto *edit = child<QLineEdit>(&loop.strip, QLatin1String(id.volumeEdit));
    QCOMPARE(edit->text(), QStringLiteral("-10.0dB"));

    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10.0"));
    edit->setText(QStringLiteral("-3"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10.0"));

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("-3"));
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-10.0dB"));

    AllData::AllChData[id.row].level = 0;
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-120.0"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-∞"));
    QVERIFY(loop.messages.isEmpty());
}

// Return in the volume edit with a typed text.
inline void volumeReturnColumns()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shown");
}

template <typename Strip>
void checkVolumeReturn(const StripId &id)
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, sent);
    QFETCH(QString, shown);

    AllData::AllChData[id.row].level = static_cast<quint8>(level);
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    load(loop.strip, id);
    auto *edit = child<QLineEdit>(&loop.strip, QLatin1String(id.volumeEdit));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(int(AllData::AllChData[id.row].level), stored);
    QVERIFY(otherRowsZero(id.row));
    QCOMPARE(loop.messages.size(), sent ? 1 : 0);
    if (sent)
        checkOwnMessage(loop.messages.first(), id, 41, -1);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    QCOMPARE(child<CS_Slider>(&loop.strip, QStringLiteral("horizontalSlider_Vol"))->value(), stored);
}

// A press on a watched child and a release `offset` away: in place it may
// open a window (signal, with value), away from the press the release is
// swallowed.
inline void clickColumns()
{
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QByteArray>("signal");   // empty: no window expected
    QTest::addColumn<int>("value");
}

template <typename Strip>
void checkClick(const StripId &id, const QList<QByteArray> &windowSignals)
{
    QFETCH(QString, watched);
    QFETCH(QPoint, offset);
    QFETCH(QByteArray, signal);
    QFETCH(int, value);

    StripLoop<Strip> loop;
    loop.strip.show();
    load(loop.strip, id);
    QList<QSignalSpy *> spies;
    for (const QByteArray &s : windowSignals)
        spies << new QSignalSpy(&loop.strip, s.constData());
    auto *target = child<QWidget>(&loop.strip, watched);
    ReleaseCounter counter;
    target->parentWidget()->installEventFilter(&counter);
    pressAndRelease(target, offset);

    for (int i = 0; i < spies.size(); ++i) {
        const bool expected = windowSignals[i] == signal;
        QCOMPARE(spies[i]->count(), expected ? 1 : 0);
        if (expected) {
            const MessageCtl msg = spies[i]->first().first().value<MessageCtl>();
            checkOwnMessage(msg, id, 0, value);
        }
    }
    qDeleteAll(spies);
    const bool away = offset.x() < -4 || offset.x() > 5 || offset.y() < -4 || offset.y() > 5;
    if (away)
        QCOMPARE(counter.releases, 0);
    QVERIFY(loop.messages.isEmpty());
}

// Before the first loadChannel: no control writes or sends, the watched
// children open nothing, the volume edit keeps its text, and no message or
// level changes the screen.
template <typename Strip>
void checkNothingBeforeLoad(const StripId &id, const QStringList &sliders, const QStringList &buttons,
                            const QList<QByteArray> &windowSignals, const QStringList &clickables)
{
    StripLoop<Strip> loop;
    QVERIFY(activate(&loop.strip));
    QList<QSignalSpy *> spies;
    for (const QByteArray &s : windowSignals)
        spies << new QSignalSpy(&loop.strip, s.constData());

    for (const QString &name : clickables)
        pressAndRelease(child<QWidget>(&loop.strip, name), QPoint());

    auto *edit = child<QLineEdit>(&loop.strip, QLatin1String(id.volumeEdit));
    edit->setText(QStringLiteral("-10"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("-10"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    edit->clearFocus();
    QCOMPARE(edit->text(), QStringLiteral("-10"));

    for (const QString &name : sliders)
        emit child<CS_Slider>(&loop.strip, name)->sliderMoved(20);
    // Closes any box that a click would raise, and remembers it did.
    bool boxShown = false;
    QTimer boxGuard;
    QObject::connect(&boxGuard, &QTimer::timeout, [&boxShown] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    boxGuard.start(10);
    for (const QString &name : buttons)
        child<QToolButton>(&loop.strip, name)->click();
    boxGuard.stop();
    QVERIFY(!boxShown);
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    QVERIFY(loop.messages.isEmpty());
    QVERIFY(otherRowsZero(-1));

    fillRow(id.row);
    const QStringList before = snapshot(&loop.strip);
    loop.strip.handleMessage(message(10, 0, 0));
    loop.strip.handleMessage(message(41, id.type, id.index));
    for (LevelPair &level : AllData::LevelData)
        level = {11, 11};
    loop.strip.updateLevel();
    QCOMPARE(snapshot(&loop.strip), before);
}

// The left bar follows LevelPair::left, the right bar LevelPair::right, once
// a channel is loaded.
template <typename Strip>
void checkLevelBars(const StripId &id, const QSize &size)
{
    Strip strip;
    strip.resize(size);
    strip.show();
    auto *left = child<DLevelBar>(&strip, QStringLiteral("widget_Level_L"));
    auto *right = child<DLevelBar>(&strip, QStringLiteral("widget_Level_R"));
    QTRY_VERIFY(left->height() > 100);
    // The lowest segment covers rows height - 4 to height - 2: lit at full
    // alpha, dimmed below.
    auto lit = [](DLevelBar *bar) {
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(4, bar->height() - 3).alpha() == 255;
    };
    AllData::LevelData[id.row] = {11, 11};
    strip.updateLevel();
    QVERIFY(!lit(left));
    QVERIFY(!lit(right));
    load(strip, id);
    AllData::LevelData[id.row] = {11, 0};
    strip.updateLevel();
    QVERIFY(lit(left));
    QVERIFY(!lit(right));
    AllData::LevelData[id.row] = {0, 11};
    strip.updateLevel();
    QVERIFY(!lit(left));
    QVERIFY(lit(right));
}

}

#endif
