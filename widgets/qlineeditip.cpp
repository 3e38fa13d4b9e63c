/*
 * Edits a dotted four-part address whose only state is the formatted text: padded fields joined by
 * spaced dots. A digit or an erase splits the text at the cursor, strips the blanks, joins the
 * pieces, lays the result out anew and works out the cursor from the same pieces. The movement
 * keys just step over the padding. Reading the address back strips the blanks, so an unfinished
 * one keeps its empty parts, as in 10..0.1.
 */
#include "qlineeditip.h"

#include "share/alldata.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

const QChar Blank(QLatin1Char(' '));
const QChar Dot(QLatin1Char('.'));
const QString Separator = QStringLiteral(" . ");

constexpr int FieldCount = 4;
constexpr int LargestShown = 254;  // anything larger shows as 255
constexpr int ValueCap = 1000;     // parts are only compared with 255

QString withoutBlanks(QString text)
{
    return text.remove(Blank);
}

// Only ASCII digits pass, and so does empty text.
bool isDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Decimal value of a part, saturated at ValueCap; a part that is no number is 0.
int partValue(const QString &part)
{
    if (!isDigits(part))
        return 0;
    // Capping after each digit keeps the intermediate result at 10009 or less, so a part of any
    // length cannot overflow.
    int value = 0;
    for (const QChar c : part)
        value = qMin(value * 10 + (c.unicode() - '0'), ValueCap);
    return value;
}

// Pads by value, not by length: 7 gets two blanks, 42 gets one, and 300 becomes 255. Text that is
// no number has value 0 and keeps its characters behind two blanks.
QString fieldText(const QString &part)
{
    if (part.isEmpty())
        return QStringLiteral("   ");
    const int value = partValue(part);
    if (value > LargestShown)
        return QStringLiteral("255");
    if (value >= 100)
        return part;
    if (value >= 10)
        return Blank + part;
    return QString(2, Blank) + part;
}

bool isBlankOrDot(QChar c)
{
    return c == Blank || c == Dot;
}

// Where field n (from 0) of the formatted text ends: before its separator,
// at the end of the text for the last field and any later one. A field with
// leading zeros is wider than three characters.
int fieldEnd(const QString &text, int field)
{
    int dot = -1;
    for (int n = 0; n <= field; ++n) {
        dot = text.indexOf(Dot, dot + 1);
        if (dot < 0)
            return text.size();
    }
    // The separator starts one blank before its dot: in " 10 .   7" the dot is at 4 and field 0
    // ends at 3.
    return dot - 1;
}

// A digit typed into a field makes it the number its digits read as: the
// field's leading zeros go (a single 0 stays), taken from the field's part
// in left, then from the digit, then from the field's part in right.
void dropLeadingZeros(QString *left, QString *inserted, QString *right)
{
    // Without a dot lastIndexOf gives -1, so head is 0, the start of the first field.
    const int head = left->lastIndexOf(Dot) + 1;
    const int tail = right->indexOf(Dot);
    const QString field = left->mid(head) + *inserted + right->left(tail < 0 ? right->size() : tail);
    if (!isDigits(field))
        return;
    int zeros = 0;
    while (zeros < field.size() - 1 && field.at(zeros) == QLatin1Char('0'))
        ++zeros;
    for (QString *part : {left, inserted, right}) {
        const int start = part == left ? head : 0;
        const int taken = qMin(zeros, part->size() - start);
        part->remove(start, taken);
        zeros -= taken;
    }
}

}

QLineEditIP::QLineEditIP(QWidget *parent)
    : QLineEdit(parent)
{
}

void QLineEditIP::setIp(const QString &address)
{
    setText(formatIp(address));
}

QString QLineEditIP::ip() const
{
    return withoutBlanks(text());
}

QString QLineEditIP::formatIp(QString address)
{
    // An empty address shows as empty text, not as four blank fields.
    if (address.isEmpty())
        return QString();
    const QStringList parts = withoutBlanks(address).split(Dot);
    QString formatted;
    for (int field = 0; field < FieldCount; ++field) {
        if (field > 0)
            formatted += Separator;
        // Parts that are absent come back from value() as empty strings and show as blanks; parts
        // after the fourth are dropped.
        formatted += fieldText(parts.value(field));
    }
    return formatted;
}

bool QLineEditIP::isValidIp(const QString &address)
{
    return !AllData::canonicalAddress(address).isEmpty();
}

void QLineEditIP::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeDigit(QChar('0' + (key - Qt::Key_0)));
        return;
    }
    const int pos = cursorPosition();
    switch (key) {
    case Qt::Key_Left:
        // stepLeft reads the character before the cursor, so there must be one.
        if (pos > 0)
            stepLeft(text().left(pos), pos);
        return;
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_Period:
        stepRight(text().mid(pos), pos);
        return;
    case Qt::Key_Backspace:
        eraseBackward();
        return;
    case Qt::Key_Delete:
        eraseForward();
        return;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Keys not handled above reach QLineEdit only with Shift, Control or both held, which keeps
    // Ctrl+C working. Paste is held back, as its text would go in without passing formatIp.
    const bool standard = modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier
                          || modifiers == (Qt::ShiftModifier | Qt::ControlModifier);
    if (standard && !event->matches(QKeySequence::Paste))
        QLineEdit::keyPressEvent(event);
}

void QLineEditIP::typeDigit(QChar digit)
{
    const QString current = text();
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        // Replacing a dot would merge two fields, so a selection across fields refuses the digit.
        if (selectedText().contains(Dot))
            return;
        // The cursor may stand at either end of the selection.
        start = selectionStart();
        end = start + selectedText().size();
    }
    QString left = withoutBlanks(current.left(start));
    QString inserted = digit;
    QString right = withoutBlanks(current.mid(end));
    dropLeadingZeros(&left, &inserted, &right);
    applyEdit(left, inserted, right);
}

void QLineEditIP::eraseBackward()
{
    if (hasSelectedText()) {
        eraseSelection();
        return;
    }
    const int pos = cursorPosition();
    if (pos == 0)
        return;
    const QString current = text();
    const QString left = current.left(pos);
    // Padding and separators are not erased; the cursor steps over them, so the dots survive.
    if (isBlankOrDot(current.at(pos - 1))) {
        stepLeft(left, pos);
        return;
    }
    applyEdit(withoutBlanks(left.left(pos - 1)), QString(), withoutBlanks(current.mid(pos)));
}

void QLineEditIP::eraseForward()
{
    if (hasSelectedText()) {
        eraseSelection();
        return;
    }
    const int pos = cursorPosition();
    const QString current = text();
    const QString right = current.mid(pos);
    if (!right.isEmpty() && isBlankOrDot(right.at(0))) {
        stepRight(right, pos);
        return;
    }
    applyEdit(withoutBlanks(current.left(pos)), QString(), withoutBlanks(right.mid(1)));
}

// The selected characters go, its dots stay so that the fields keep their place.
void QLineEditIP::eraseSelection()
{
    const QString current = text();
    const QString selected = selectedText();
    const int start = selectionStart();
    applyEdit(withoutBlanks(current.left(start)), QString(selected.count(Dot), Dot),
              withoutBlanks(current.mid(start + selected.size())));
}

void QLineEditIP::stepLeft(const QString &left, int pos)
{
    const QChar c = left.at(pos - 1);
    if (c == Dot) {
        // The cursor was right after the dot; two back is the end of the previous field, before
        // the separator's first blank.
        setCursorPosition(pos - 2);
        return;
    }
    if (c != Blank) {
        setCursorPosition(pos - 1);
        return;
    }
    int j = pos - 1;
    while (j >= 0 && left.at(j) == Blank)
        --j;
    if (j < 0)
        return;
    // In " 10 .   7" the cursor before the 7 skips the blanks to the dot at 4 and lands at 3,
    // after the 10. If the blanks end at a digit instead, it stops right after that digit.
    setCursorPosition(left.at(j) == Dot ? j - 1 : j + 1);
}

void QLineEditIP::stepRight(const QString &right, int pos)
{
    int blanks = 0;
    for (int i = 0; i < right.size(); ++i) {
        const QChar c = right.at(i);
        if (c == Blank) {
            // After a dot comes the separator's own blank, so a fourth blank in a row means an
            // empty field, and the cursor goes to its end.
            if (++blanks > 3) {
                setCursorPosition(pos + i + 1);
                return;
            }
        } else if (c == Dot) {
            blanks = 0;
        } else {
            // A digit right at the cursor is passed; one found further on is the start of a field,
            // and the cursor stops before it.
            setCursorPosition(i == 0 ? pos + 1 : pos + i);
            return;
        }
    }
}

void QLineEditIP::applyEdit(const QString &left, const QString &inserted, const QString &right)
{
    // Must come first: setText moves the cursor to the end, and cursorAfterEdit measures the new
    // text.
    setIp(left + inserted + right);
    cursorAfterEdit(left, inserted, right);
}

void QLineEditIP::cursorAfterEdit(const QString &left, const QString &inserted,
                                  const QString &right)
{
    const QStringList leftParts = left.split(Dot);
    // The dots in left count the fields before the edited one.
    const int field = leftParts.size() - 1;
    const QString shown = text();
    const int base = fieldEnd(shown, field);
    const QString rightFirst = right.section(Dot, 0, 0);
    const QString edited = leftParts.last() + inserted + rightFirst;
    // Counting from the field's end ignores the padding: 9 typed between the digits of 12 gives
    // 192, with one digit to the right, so the cursor is at 2.
    int cursor = base - rightFirst.size();
    // Only the dots kept from an erased selection can appear here; the cursor then goes to the end
    // of the field where the selection began. Otherwise a field that reaches 255 is full, and the
    // cursor moves on to the end of the next one.
    if (edited.contains(Dot))
        cursor = base;
    else if (partValue(edited) > LargestShown)
        cursor = fieldEnd(shown, field + 1);
    setCursorPosition(cursor);
}
