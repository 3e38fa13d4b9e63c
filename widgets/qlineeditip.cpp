#include "qlineeditip.h"

#include "share/alldata.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

const QChar Blank(QLatin1Char(' '));
const QChar Dot(QLatin1Char('.'));
const QString Separator = QStringLiteral(" . ");

constexpr int FieldCount = 4;
constexpr int FieldEnd[FieldCount] = {3, 9, 15, 21};
constexpr int FieldShift = 6;      // from one field end to the next
constexpr int LargestShown = 254;  // anything larger shows as 255
constexpr int ValueCap = 1000;     // parts are only compared with 255

QString withoutBlanks(QString text)
{
    return text.remove(Blank);
}

// Decimal value of a part, saturated at ValueCap; a part that is no number is 0.
int partValue(const QString &part)
{
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = qMin(value * 10 + (c.unicode() - '0'), ValueCap);
    }
    return value;
}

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
    if (address.isEmpty())
        return QString();
    const QStringList parts = withoutBlanks(address).split(Dot);
    QString formatted;
    for (int field = 0; field < FieldCount; ++field) {
        if (field > 0)
            formatted += Separator;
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
    const bool standard = modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier
                          || modifiers == (Qt::ShiftModifier | Qt::ControlModifier);
    if (standard && !event->matches(QKeySequence::Paste))
        QLineEdit::keyPressEvent(event);
}

void QLineEditIP::typeDigit(QChar digit)
{
    const QString current = text();
    if (hasSelectedText()) {
        if (selectedText().contains(Dot))
            return;
        const int start = selectionStart();
        applyEdit(withoutBlanks(current.left(start)), digit,
                  withoutBlanks(current.mid(start + selectedText().size())));
        return;
    }
    const int pos = cursorPosition();
    applyEdit(withoutBlanks(current.left(pos)), digit, withoutBlanks(current.mid(pos)));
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
    setCursorPosition(left.at(j) == Dot ? j - 1 : j + 1);
}

void QLineEditIP::stepRight(const QString &right, int pos)
{
    int blanks = 0;
    for (int i = 0; i < right.size(); ++i) {
        const QChar c = right.at(i);
        if (c == Blank) {
            if (++blanks > 3) {
                setCursorPosition(pos + i + 1);
                return;
            }
        } else if (c == Dot) {
            blanks = 0;
        } else {
            setCursorPosition(i == 0 ? pos + 1 : pos + i);
            return;
        }
    }
}

void QLineEditIP::applyEdit(const QString &left, const QString &inserted, const QString &right)
{
    setIp(left + inserted + right);
    cursorAfterEdit(left, inserted, right);
}

void QLineEditIP::cursorAfterEdit(const QString &left, const QString &inserted,
                                  const QString &right)
{
    const QStringList leftParts = left.split(Dot);
    const int field = leftParts.size();
    const int base = field <= FieldCount ? FieldEnd[field - 1] : FieldEnd[FieldCount - 1];
    const QString rightFirst = right.section(Dot, 0, 0);
    const QString edited = leftParts.last() + inserted + rightFirst;
    int cursor = base - rightFirst.size();
    if (edited.contains(Dot))
        cursor = base;
    else if (partValue(edited) > LargestShown)
        cursor = base + FieldShift;
    if (cursor <= text().size())
        setCursorPosition(cursor);
}
