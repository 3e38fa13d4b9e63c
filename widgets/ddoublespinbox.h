#ifndef DDOUBLESPINBOX_H
#define DDOUBLESPINBOX_H

#include <QDoubleSpinBox>

// A spin box that ignores the mouse wheel, reports every arrow step as a
// finished edit, remembers whether the last key was Return or Enter and
// reads typed text in its ASCII forms (AsciiNumberValidator).
class DDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DDoubleSpinBox(QWidget *parent = nullptr);

    bool isEnterPressed() const;
    void stepBy(int steps) override;
    QValidator::State validate(QString &text, int &pos) const override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool enterPressed = false;
};

#endif
