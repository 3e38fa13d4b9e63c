#ifndef EQEDITORKIT_H
#define EQEDITORKIT_H

#include "MAIN/messagecommand.h"
#include "share/alldata.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// What the tests of the EQ and cut editors share: plain channel rows, the
// messages an editor sent, the payloads the main window builds of them,
// typing and the mouse, and where the response chart draws a handle.
namespace EqEditorKit {

constexpr int kRows = AllData::ChannelRows;

// Every row: 15 peaking bands at 0 dB, Q 1.0, 1 kHz; cuts 20 Hz and 20 kHz,
// both bypassed; the EQ off; no links.
inline void clearTables()
{
    for (int row = 0; row < kRows; ++row) {
        ChannelData &r = AllData::AllChData[row];
        r = ChannelData();
        r.lowCutFreq = 20;
        r.highCutFreq = 20000;
        for (int b = 0; b < 15; ++b) {
            r.bandGain[b] = 180;
            r.bandQ[b] = 10;
            r.bandFreq[b] = 1000;
        }
    }
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = AllData::NotLinked;
}

// Rows from, from + 1, ... 17 as bytes.
inline QByteArray tables(int from = 0)
{
    return QByteArray(reinterpret_cast<const char *>(&AllData::AllChData[from]),
                      int(sizeof(ChannelData)) * (kRows - from));
}

inline MessageCtl messageAt(const QSignalSpy &spy, int n)
{
    return spy.at(n).at(0).value<MessageCtl>();
}

// op, type, index and value of each message.
inline QList<QList<int>> messages(const QSignalSpy &spy)
{
    QList<QList<int>> result;
    for (int n = 0; n < spy.size(); ++n) {
        const MessageCtl msg = messageAt(spy, n);
        result << QList<int>{msg.op, msg.type, msg.index, msg.value};
    }
    return result;
}

// The payload the main window builds for message n.
inline QByteArray payloadOf(const QSignalSpy &spy, int n)
{
    DeviceCommand command;
    if (!MessageCommand::command(messageAt(spy, n), &command))
        return QByteArray();
    return AllData::buildPayload(command.index, command.p[0], command.p[1], command.p[2], command.p[3]);
}

// Types text character by character: ASCII by its key, any other
// character as an input method commits it.
inline void typeText(QWidget *edit, const QString &typed)
{
    for (const QChar c : typed) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(edit, &commit);
        }
    }
}

// Replaces the text of an entry or spin box by typing, then Return.
inline void typeInto(QWidget *edit, const QString &typed)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    typeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
}

// How an edit is left.
enum class Leave { Return, Enter, Click };

// Replaces the text of a shown entry by typing, then leaves it; a click
// gives the focus to other.
inline void typeAndLeave(QLineEdit *edit, const QString &typed, Leave leave, QWidget *other)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, typed);
    if (leave == Leave::Return)
        QTest::keyClick(edit, Qt::Key_Return);
    else if (leave == Leave::Enter)
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    else
        other->setFocus(Qt::MouseFocusReason);
}

inline void mouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press at from, one move to each point, release at the last.
inline void drag(QWidget *widget, QPoint from, const QList<QPoint> &to, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseButtonPress, from, button, button);
    for (const QPoint &point : to)
        mouse(widget, QEvent::MouseMove, point, Qt::NoButton, button);
    mouse(widget, QEvent::MouseButtonRelease, to.isEmpty() ? from : to.last(), button, Qt::NoButton);
}

// Where the chart draws a handle: 20 Hz .. 20 kHz over its width less 40
// pixels from x 25, +18 dB .. -24 dB over its height less 35 from y 15. The
// cut handles sit on the 0 dB line.
inline QPoint chartPoint(const QWidget *chart, double hz, double db)
{
    const double pxPerLn = (chart->width() - 40) / 3.0 / std::log(10.0);
    const double pxPerDb = (chart->height() - 35) / 42.0;
    return QPointF(25 + std::log(hz / 20) * pxPerLn, 15 + (18 - db) * pxPerDb).toPoint();
}

}

#endif
