#include "widgets/numberentry.h"

#include "widgets/asciinumbervalidator.h"

#include <QDoubleValidator>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

// What a whole-number entry takes, before the clamp: five digits either way.
constexpr double kWholeNumberLimit = 99999;

// How the rules judge typed numbers and how they are read: the point is the
// decimal point, and a group separator makes no number.
QLocale numberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// Focus that goes to a popup, the entry's own context menu for one, comes
// back to the entry.
bool leavesEntry(const QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        return static_cast<const QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

NumberEntry::NumberEntry(QLineEdit *entry, QValidator *rule)
    : QObject(entry)
    , m_entry(entry)
    , m_shown(entry->text())
{
    rule->setLocale(numberLocale());
    entry->setValidator(new AsciiNumberValidator(rule, entry));
    entry->installEventFilter(this);
    // Text the validator rewrites is set anew, which clears the modified
    // flag of the user's edit; an edit is always a modification.
    connect(entry, &QLineEdit::textEdited, this, [this] { m_entry->setModified(true); });
}

void NumberEntry::forWholeNumber(QLineEdit *entry)
{
    auto *rule = new QDoubleValidator;
    rule->setBottom(-kWholeNumberLimit);
    rule->setTop(kWholeNumberLimit);
    rule->setNotation(QDoubleValidator::StandardNotation);
    new NumberEntry(entry, rule);
}

bool NumberEntry::number(QLineEdit *entry, double *value)
{
    bool read = false;
    const double typed = numberLocale().toDouble(entry->text(), &read);
    if (read) {
        *value = typed;
        return true;
    }
    if (const auto *self = entry->findChild<NumberEntry *>(QString(), Qt::FindDirectChildrenOnly))
        entry->setText(self->m_shown); // unmodified
    return false;
}

bool NumberEntry::wholeNumber(QLineEdit *entry, int min, int max, int *value)
{
    double typed = 0;
    if (!number(entry, &typed))
        return false;
    *value = qBound(min, qRound(typed), max);
    return true;
}

// Runs before the entry's own handling of each event. While the entry is
// unmodified its text is the window's; a finished edit is reported only for
// accepted text.
bool NumberEntry::eventFilter(QObject *watched, QEvent *event)
{
    // An entry that is destroyed with the focus loses it in its QWidget
    // destructor, when it is a QLineEdit no more.
    if (watched != m_entry || !qobject_cast<QLineEdit *>(watched))
        return QObject::eventFilter(watched, event);
    if (!m_entry->isModified())
        m_shown = m_entry->text();
    else if (leavesEntry(event) && !m_entry->hasAcceptableInput())
        m_entry->setText(m_shown); // unmodified
    return QObject::eventFilter(watched, event);
}
