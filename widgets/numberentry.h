#ifndef NUMBERENTRY_H
#define NUMBERENTRY_H

#include <QObject>
#include <QString>

class QLineEdit;
class QValidator;

// A line edit that takes a number. Typed text is read in its ASCII forms
// (AsciiNumberValidator) before the rule judges it, in the C locale with
// group separators refused: "1,000" is no number, its comma is refused as a
// letter is. An entry left (Return, Enter, or the focus lost but to a popup)
// with text that the rule does not accept, an emptied one for instance,
// shows again what the window last put into it, the stored value, and stays
// unmodified, so that its finished edit sends nothing.
class NumberEntry : public QObject
{
    Q_OBJECT

public:
    // The entry takes the rule; the NumberEntry lives as long as the entry.
    NumberEntry(QLineEdit *entry, QValidator *rule);

    // An entry of a whole number, hertz for one: it takes any typed number of
    // up to five digits, with its sign and point, which wholeNumber reads.
    static void forWholeNumber(QLineEdit *entry);
    // The entry's text read whole as one number. Text that does not read so
    // is never taken for 0: the entry shows the stored value again,
    // unmodified, and the result is false.
    static bool number(QLineEdit *entry, double *value);
    // The entry's number rounded to a whole one and clamped to min..max;
    // false as number() is.
    static bool wholeNumber(QLineEdit *entry, int min, int max, int *value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_entry;
    QString m_shown; // the text the window last put in, before any typing
};

#endif
