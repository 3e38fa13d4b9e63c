/*
 * Pins down how an IPv4 entry field lays out, validates and edits an address, mostly through
 * tables whose rows Qt Test feeds one by one to the test of the same name. The texts show the
 * layout: four right-aligned fields, at least three characters wide, joined by blank, dot, blank.
 * A plain address thus fills 21 characters, with fields starting at 0, 6, 12 and 18 and ending at
 * 3, 9, 15 and 21. Cursor numbers in the rows are offsets into that text.
 */
#include "widgets/qlineeditip.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QTestEventList>

namespace {

// Texts are written with ␣ for a blank, so the field widths stay visible.
QString shown(const char *text)
{
    // U+2423 is the visible blank of the tables; one character replaces one, so offsets count the
    // same in both spellings.
    return QString::fromUtf8(text).replace(QChar(0x2423), QLatin1Char(' '));
}

QTestEventList keys(std::initializer_list<Qt::Key> list,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTestEventList events;
    for (const Qt::Key key : list)
        events.addKeyClick(key, modifiers);
    return events;
}

// Records the keys that reach the parent; the modifier keys themselves are
// left to the standard handling and may pass on.
class KeyRecorder : public QWidget
{
public:
    QList<int> received;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // A click with Control or Alt also sends a press of the modifier key itself, which would
        // otherwise be recorded.
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Alt)
            received.append(event->key());
    }
};

}

class TestQLineEditIP : public QObject
{
    Q_OBJECT

private slots:
    void formatIp_data();
    void formatIp();
    void isValidIp_data();
    void isValidIp();
    void editing_data();
    void editing();
    void standardShortcuts();
    void consumedKeysStayHere();
};

void TestQLineEditIP::formatIp_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ip");

    QTest::newRow("full") << "192.168.1.10" << shown("192␣.␣168␣.␣␣␣1␣.␣␣10") << "192.168.1.10";
    // An empty address gives an empty text, not the four blank fields that "..." gives in
    // editing_data.
    QTest::newRow("empty") << "" << "" << "";
    // Missing parts become blank fields, so ip() still has three dots.
    QTest::newRow("two parts") << "1.2" << shown("␣␣1␣.␣␣␣2␣.␣␣␣␣␣.␣␣␣␣") << "1.2..";
    QTest::newRow("above 255") << "300.1.1.1" << shown("255␣.␣␣␣1␣.␣␣␣1␣.␣␣␣1") << "255.1.1.1";
    QTest::newRow("255") << "255.1.1.1" << shown("255␣.␣␣␣1␣.␣␣␣1␣.␣␣␣1") << "255.1.1.1";
    QTest::newRow("254") << "254.1.1.1" << shown("254␣.␣␣␣1␣.␣␣␣1␣.␣␣␣1") << "254.1.1.1";
    // Far beyond the range of an int, yet the field must clamp to 255 rather than read as 0 after
    // a failed conversion.
    QTest::newRow("many digits") << "12345678901234567890.0.0.7"
                                 << shown("255␣.␣␣␣0␣.␣␣␣0␣.␣␣␣7") << "255.0.0.7";
    QTest::newRow("fifth part dropped") << "1.2.3.4.5" << shown("␣␣1␣.␣␣␣2␣.␣␣␣3␣.␣␣␣4")
                                        << "1.2.3.4";
    // The padding follows the value, not the length: 05 counts as 5 and gets two blanks, which
    // makes its field four wide and the whole text 22.
    QTest::newRow("leading zero widens") << "05.10.100.0" << shown("␣␣05␣.␣␣10␣.␣100␣.␣␣␣0")
                                         << "05.10.100.0";
    QTest::newRow("blanks removed") << " 1 92.16 8. 1. 10" << shown("192␣.␣168␣.␣␣␣1␣.␣␣10")
                                    << "192.168.1.10";
    // The x counts as 0 for the padding and so gets two blanks, but it stays in the text and in
    // ip().
    QTest::newRow("no number counts as 0") << "x.1.1.1" << shown("␣␣x␣.␣␣␣1␣.␣␣␣1␣.␣␣␣1")
                                           << "x.1.1.1";
}

void TestQLineEditIP::formatIp()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(QString, ip);
    QLineEditIP edit;
    edit.setIp(address);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.ip(), ip);
    QCOMPARE(edit.cursorPosition(), text.size());
}

void TestQLineEditIP::isValidIp_data()
{
    // The check is stricter than setIp, which clamps 300 to 255 and strips blanks: here 256 and a
    // blank are refused. It is meant for plain addresses as ip() gives them, not for the padded
    // text.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");

    QTest::newRow("usual") << "192.168.1.100" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("all 255") << "255.255.255.255" << true;
    // A part of up to three digits may have leading zeros; 0001 below is refused for its length,
    // not its value.
    QTest::newRow("leading zeros") << "010.001.1.1" << true;
    QTest::newRow("256") << "10.0.0.256" << false;
    QTest::newRow("three parts") << "10.0.0" << false;
    QTest::newRow("five parts") << "10.0.0.1.2" << false;
    QTest::newRow("empty part") << "10..0.1" << false;
    QTest::newRow("empty fields") << "..." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("four digits") << "10.0.0.0001" << false;
    QTest::newRow("letter") << "10.0.0.a" << false;
    // QString::toInt accepts a leading plus and surrounding blanks, so a check by number alone
    // would let this row and the next one through.
    QTest::newRow("sign") << "+10.0.0.1" << false;
    QTest::newRow("blank") << "10.0.0. 1" << false;
}

void TestQLineEditIP::isValidIp()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(QLineEditIP::isValidIp(address), valid);
}

void TestQLineEditIP::editing_data()
{
    QTest::addColumn<QString>("address");
    // Set before the selection, which moves the cursor itself, so rows with a selection leave this
    // at 0.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart");  // -1: no selection
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");

    const QString full = shown("192␣.␣168␣.␣␣␣1␣.␣␣10");
    const QString noField2 = shown("192␣.␣␣␣␣␣.␣␣␣1␣.␣␣10");

    // Moving
    QTest::newRow("right to next field") << "192.168.1.10" << 3 << -1 << 0
                                         << keys({Qt::Key_Right}) << full << 6;
    // Offset 3 is the end of field one and 6 the first digit of field two; the separator is
    // stepped over as a whole.
    QTest::newRow("space to next field") << "192.168.1.10" << 3 << -1 << 0
                                         << keys({Qt::Key_Space}) << full << 6;
    QTest::newRow("dot to next field") << "192.168.1.10" << 3 << -1 << 0
                                       << keys({Qt::Key_Period}) << full << 6;
    QTest::newRow("keypad dot to next field") << "192.168.1.10" << 3 << -1 << 0
                                              << keys({Qt::Key_Period}, Qt::KeypadModifier)
                                              << full << 6;
    QTest::newRow("right within digits") << "192.168.1.10" << 6 << -1 << 0
                                         << keys({Qt::Key_Right}) << full << 7;
    QTest::newRow("right at end") << "192.168.1.10" << 21 << -1 << 0 << keys({Qt::Key_Right})
                                  << full << 21;
    QTest::newRow("left to previous field") << "192.168.1.10" << 6 << -1 << 0
                                            << keys({Qt::Key_Left}) << full << 3;
    // Offset 13 lies in the padding of field three and 14 just before its digit; from either the
    // cursor goes past blanks and dot to 9, the end of field two.
    QTest::newRow("left over blanks at 13") << "192.168.1.10" << 13 << -1 << 0
                                            << keys({Qt::Key_Left}) << full << 9;
    QTest::newRow("left over blanks at 14") << "192.168.1.10" << 14 << -1 << 0
                                            << keys({Qt::Key_Left}) << full << 9;
    QTest::newRow("left just after dot") << "192.168.1.10" << 5 << -1 << 0
                                         << keys({Qt::Key_Left}) << full << 3;
    QTest::newRow("left back to digits") << "192.168.1.10" << 4 << -1 << 0
                                         << keys({Qt::Key_Left}) << full << 3;
    QTest::newRow("left within digits") << "192.168.1.10" << 8 << -1 << 0
                                        << keys({Qt::Key_Left}) << full << 7;
    QTest::newRow("left at start") << "192.168.1.10" << 0 << -1 << 0 << keys({Qt::Key_Left})
                                   << full << 0;
    // With nothing but blanks to the left there is no digit to go to, so the cursor stays.
    QTest::newRow("left over leading blanks only")
        << "..." << 2 << -1 << 0 << keys({Qt::Key_Left})
        << shown("␣␣␣␣.␣␣␣␣␣.␣␣␣␣␣.␣␣␣␣") << 2;
    // A blank field is entered at its end, here 9, where the next digit goes in right-aligned; a
    // filled one is entered at its first digit.
    QTest::newRow("right into empty field") << "192..1.10" << 3 << -1 << 0
                                            << keys({Qt::Key_Right}) << noField2 << 9;

    // Typing
    QTest::newRow("type into empty field")
        << "192..1.10" << 3 << -1 << 0 << keys({Qt::Key_Right, Qt::Key_7})
        << shown("192␣.␣␣␣7␣.␣␣␣1␣.␣␣10") << 9;
    // 1925 is above 255 and becomes 255; the cursor then goes on to 9, the end of the next field.
    QTest::newRow("type past 255")
        << "192.168.1.10" << 3 << -1 << 0 << keys({Qt::Key_5})
        << shown("255␣.␣168␣.␣␣␣1␣.␣␣10") << 9;
    // The field reads blank, 6, 8; the new digit uses up the blank, so the cursor stays at 7, now
    // behind the 1.
    QTest::newRow("type in front of digits")
        << "192.68.1.10" << 7 << -1 << 0 << keys({Qt::Key_1}) << full << 7;
    // Reaching 255 finishes a field and moves the cursor to the end of the next, here 15; at 254,
    // in the row below, it stays at 9.
    QTest::newRow("complete to 255")
        << "192.25.1.10" << 9 << -1 << 0 << keys({Qt::Key_5})
        << shown("192␣.␣255␣.␣␣␣1␣.␣␣10") << 15;
    QTest::newRow("complete to 254")
        << "192.25.1.10" << 9 << -1 << 0 << keys({Qt::Key_4})
        << shown("192␣.␣254␣.␣␣␣1␣.␣␣10") << 9;
    // The field goes 4, 49, 499 and becomes 255; there is no next field, so the cursor stays.
    QTest::newRow("past 255 in last field stays at end")
        << "1.2.3.4" << 21 << -1 << 0 << keys({Qt::Key_9, Qt::Key_9})
        << shown("␣␣1␣.␣␣␣2␣.␣␣␣3␣.␣255") << 21;
    QTest::newRow("keypad digit")
        << "192.168.1.1" << 21 << -1 << 0 << keys({Qt::Key_0}, Qt::KeypadModifier)
        << shown("192␣.␣168␣.␣␣␣1␣.␣␣10") << 21;
    QTest::newRow("digit with control")
        << "192.168.1.1" << 21 << -1 << 0 << keys({Qt::Key_0}, Qt::ControlModifier)
        << shown("192␣.␣168␣.␣␣␣1␣.␣␣10") << 21;
    QTest::newRow("digit over field selection")
        << "192.168.1.10" << 0 << 6 << 3 << keys({Qt::Key_7})
        << shown("192␣.␣␣␣7␣.␣␣␣1␣.␣␣10") << 9;
    // The five characters from offset 2 run from the 2 of 192 to the 1 of 168. As they hold a dot
    // the digit is refused, and the cursor ends up at 7, the end of the selection.
    QTest::newRow("digit over selection with dot")
        << "192.168.1.10" << 0 << 2 << 5 << keys({Qt::Key_9}) << full << 7;
    QTest::newRow("retype last field to 100")
        << "192.168.1.10" << 21 << -1 << 0
        << keys({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_0, Qt::Key_0})
        << shown("192␣.␣168␣.␣␣␣1␣.␣100") << 21;

    // Typed key by key, a field reads as the number its digits make; a
    // field with leading zeros put in by setIp is wider than three.
    const QTestEventList emptyLast = keys({Qt::Key_Backspace});
    // Three presses, because the first field holds 127; the single 1 of the last field needs one.
    const QTestEventList emptyFirst = keys({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
    // Takes the list by value, so emptyLast and emptyFirst stay as they are for the next rows.
    auto typed = [](QTestEventList events, std::initializer_list<Qt::Key> digits) {
        for (const Qt::Key key : digits)
            events.addKeyClick(key);
        return events;
    };
    // The field ends as 1 rather than 001: leading zeros typed by hand are dropped, so it stays
    // three wide.
    QTest::newRow("last field 0, 0, 1 is 1")
        << "127.0.0.1" << 21 << -1 << 0 << typed(emptyLast, {Qt::Key_0, Qt::Key_0, Qt::Key_1})
        << shown("127␣.␣␣␣0␣.␣␣␣0␣.␣␣␣1") << 21;
    QTest::newRow("last field 0, 1, 0 is 10")
        << "127.0.0.1" << 21 << -1 << 0 << typed(emptyLast, {Qt::Key_0, Qt::Key_1, Qt::Key_0})
        << shown("127␣.␣␣␣0␣.␣␣␣0␣.␣␣10") << 21;
    QTest::newRow("last field 1, 0, 0 is 100")
        << "127.0.0.1" << 21 << -1 << 0 << typed(emptyLast, {Qt::Key_1, Qt::Key_0, Qt::Key_0})
        << shown("127␣.␣␣␣0␣.␣␣␣0␣.␣100") << 21;
    QTest::newRow("last field 2, 5, 6 is clamped")
        << "127.0.0.1" << 21 << -1 << 0 << typed(emptyLast, {Qt::Key_2, Qt::Key_5, Qt::Key_6})
        << shown("127␣.␣␣␣0␣.␣␣␣0␣.␣255") << 21;
    QTest::newRow("first field 0, 0, 1 is 1")
        << "127.0.0.1" << 3 << -1 << 0 << typed(emptyFirst, {Qt::Key_0, Qt::Key_0, Qt::Key_1})
        << shown("␣␣1␣.␣␣␣0␣.␣␣␣0␣.␣␣␣1") << 3;
    QTest::newRow("first field 0, 0, 0 is 0")
        << "127.0.0.1" << 3 << -1 << 0 << typed(emptyFirst, {Qt::Key_0, Qt::Key_0, Qt::Key_0})
        << shown("␣␣0␣.␣␣␣0␣.␣␣␣0␣.␣␣␣1") << 3;
    QTest::newRow("first field 1, 0, 0 is 100")
        << "127.0.0.1" << 3 << -1 << 0 << typed(emptyFirst, {Qt::Key_1, Qt::Key_0, Qt::Key_0})
        << shown("100␣.␣␣␣0␣.␣␣␣0␣.␣␣␣1") << 3;
    QTest::newRow("first field 2, 5, 6 is clamped")
        << "127.0.0.1" << 3 << -1 << 0 << typed(emptyFirst, {Qt::Key_2, Qt::Key_5, Qt::Key_6})
        << shown("255␣.␣␣␣0␣.␣␣␣0␣.␣␣␣1") << 9;
    QTest::newRow("0 before a digit")
        << "5.0.0.1" << 2 << -1 << 0 << keys({Qt::Key_0}) << shown("␣␣5␣.␣␣␣0␣.␣␣␣0␣.␣␣␣1") << 2;
    // The zero of 010 came from setIp and survives edits elsewhere, so the end lies at 22 instead
    // of 21.
    QTest::newRow("last field after a wide first field")
        << "010.0.0." << 22 << -1 << 0 << keys({Qt::Key_1, Qt::Key_2})
        << shown("␣010␣.␣␣␣0␣.␣␣␣0␣.␣␣12") << 22;

    // Erasing
    QTest::newRow("backspace after separator moves")
        << "192.168.1.10" << 6 << -1 << 0 << keys({Qt::Key_Backspace}) << full << 3;
    QTest::newRow("delete before separator moves")
        << "192.168.1.10" << 3 << -1 << 0 << keys({Qt::Key_Delete}) << full << 6;
    // The remaining digits move right to fill the gap, so the cursor stays at the field's end;
    // deleting forwards in the next row leaves it at 7, before the 6.
    QTest::newRow("backspace a digit")
        << "192.168.1.10" << 9 << -1 << 0 << keys({Qt::Key_Backspace})
        << shown("192␣.␣␣16␣.␣␣␣1␣.␣␣10") << 9;
    QTest::newRow("delete a digit")
        << "192.168.1.10" << 6 << -1 << 0 << keys({Qt::Key_Delete})
        << shown("192␣.␣␣68␣.␣␣␣1␣.␣␣10") << 7;
    QTest::newRow("backspace at start")
        << "192.168.1.10" << 0 << -1 << 0 << keys({Qt::Key_Backspace}) << full << 0;
    QTest::newRow("delete at end reformats")
        << "192.168.1.10" << 21 << -1 << 0 << keys({Qt::Key_Delete}) << full << 21;
    // The dots outlast the erasing, and the cursor waits at the end of the first field, ready for
    // typing.
    QTest::newRow("delete everything")
        << "192.168.1.10" << 0 << 0 << 21 << keys({Qt::Key_Delete})
        << shown("␣␣␣␣.␣␣␣␣␣.␣␣␣␣␣.␣␣␣␣") << 3;
    QTest::newRow("backspace everything")
        << "192.168.1.10" << 0 << 0 << 21 << keys({Qt::Key_Backspace})
        << shown("␣␣␣␣.␣␣␣␣␣.␣␣␣␣␣.␣␣␣␣") << 3;
    // Unlike a digit typed over the same selection, Delete takes the digits and leaves the dot:
    // 192 becomes 19 and 168 becomes 68.
    QTest::newRow("delete selection across a dot")
        << "192.168.1.10" << 0 << 2 << 5 << keys({Qt::Key_Delete})
        << shown("␣19␣.␣␣68␣.␣␣␣1␣.␣␣10") << 3;

    // Keys that change nothing
    QTest::newRow("return") << "192.168.1.10" << 6 << -1 << 0 << keys({Qt::Key_Return})
                            << full << 6;
    QTest::newRow("escape") << "192.168.1.10" << 6 << -1 << 0 << keys({Qt::Key_Escape})
                            << full << 6;
    QTest::newRow("home") << "192.168.1.10" << 6 << -1 << 0 << keys({Qt::Key_Home}) << full
                          << 6;
    QTest::newRow("end") << "192.168.1.10" << 6 << -1 << 0 << keys({Qt::Key_End}) << full << 6;
    // editing() has put a valid address on the clipboard, so an unchanged text shows that the
    // paste was refused.
    QTest::newRow("paste") << "192.168.1.10" << 6 << -1 << 0
                           << keys({Qt::Key_V}, Qt::ControlModifier) << full << 6;
    QTestEventList letter;
    letter.addKeyClick('a');
    QTest::newRow("letter") << "192.168.1.10" << 6 << -1 << 0 << letter << full << 6;
    QTestEventList shiftedLetter;
    shiftedLetter.addKeyClick('A', Qt::ShiftModifier);
    // The text is not laid out again after the A: it grows from 21 to 22 characters.
    QTest::newRow("shifted letter is inserted as typed")
        << "192.168.1.10" << 21 << -1 << 0 << shiftedLetter
        << shown("192␣.␣168␣.␣␣␣1␣.␣␣10A") << 22;
}

void TestQLineEditIP::editing()
{
    QFETCH(QString, address);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QTestEventList, events);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);

    QApplication::clipboard()->setText(QStringLiteral("10.0.0.1"));
    QLineEditIP edit;
    edit.setIp(address);
    edit.setCursorPosition(cursor);
    if (selectionStart >= 0)
        edit.setSelection(selectionStart, selectionLength);
    events.simulate(&edit);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestQLineEditIP::standardShortcuts()
{
    QLineEditIP edit;
    edit.setIp(QStringLiteral("192.168.1.10"));
    edit.setCursorPosition(6);
    // Selects the six characters from offset 6 back to 0; with Shift, Home keeps its usual
    // meaning, although plain Home changes nothing in the rows above.
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(edit.selectedText(), shown("192␣.␣"));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit.selectedText(), shown("192␣.␣168␣.␣␣␣1␣.␣␣10"));
    QTest::keyClick(&edit, Qt::Key_Left);
    QVERIFY(!edit.hasSelectedText());
}

void TestQLineEditIP::consumedKeysStayHere()
{
    // Qt passes a key event that a widget ignores on to its parent, so an empty record shows that
    // the field accepted the keys, even those without effect on its text. The parent also owns
    // edit and deletes it.
    KeyRecorder parent;
    auto *edit = new QLineEditIP(&parent);
    edit->setIp(QStringLiteral("192.168.1.10"));
    edit->setCursorPosition(6);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Home,
                              Qt::Key_A, Qt::Key_5, Qt::Key_Left})
        QTest::keyClick(edit, key);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(parent.received, QList<int>());
}

QTEST_MAIN(TestQLineEditIP)
#include "tst_qlineeditip.moc"
