#ifndef SWITCHBUTTON_H
#define SWITCHBUTTON_H

#include <QToolButton>

// The looks of a switch, each a style sheet written for a plain QToolButton:
// off, on, and, where it has one, the look of the switch disabled, on or
// off. The texts are kept by pointer: they must live as long as the program
// (string literals).
struct SwitchLooks {
    const char *off;
    const char *on;
    const char *disabled = nullptr;

    bool operator==(const SwitchLooks &other) const
    {
        return off == other.off && on == other.on && disabled == other.disabled;
    }
};

// A tool button that shows one of its looks. They live in one style sheet,
// keyed on the button's checked and enabled states, so showing another look
// repaints the button and nothing else: Qt parses no sheet, polishes nothing
// and lays out nothing again. A click reports itself and leaves the look
// alone; the program shows what the mixer holds.
class SwitchButton : public QToolButton
{
    Q_OBJECT
    // The sheet of the look shown, as written for a plain QToolButton; the
    // button's own sheet until a look is shown.
    Q_PROPERTY(QString look READ look)

public:
    explicit SwitchButton(QWidget *parent = nullptr);

    void showLook(SwitchLooks looks, bool on);
    QString look() const;

protected:
    void nextCheckState() override;

private:
    SwitchLooks m_looks{nullptr, nullptr};
};

#endif
