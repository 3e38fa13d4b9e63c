/*
 * Adapts key, step, wheel and text handling of a double spin box and leaves the rest to Qt.
 */
#include "widgets/ddoublespinbox.h"

#include "widgets/asciinumbervalidator.h"

#include <QKeyEvent>
#include <QWheelEvent>

DDoubleSpinBox::DDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

bool DDoubleSpinBox::isEnterPressed() const
{
    return enterPressed;
}

void DDoubleSpinBox::stepBy(int steps)
{
    QDoubleSpinBox::stepBy(steps);
    // Sent after the step, so that a slot reads the new value; a step stopped at the end of the
    // range sends it too.
    emit editingFinished();
}

QValidator::State DDoubleSpinBox::validate(QString &text, int &pos) const
{
    return AsciiNumberValidator::judge(text, pos,
                                       [this](QString &input, int &at) { return QDoubleSpinBox::validate(input, at); });
}

// Accepted and dropped: neither the value nor a surrounding scroll area moves.
void DDoubleSpinBox::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void DDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    // Set before the base runs, since Return makes it emit editingFinished() and slots may ask
    // isEnterPressed().
    enterPressed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QDoubleSpinBox::keyPressEvent(event);
}
