#ifndef MESSAGEBOXANSWER_H
#define MESSAGEBOXANSWER_H

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>

// What the next modal message box showed before it was answered.
struct AnsweredBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QWidget *parent = nullptr;
};

// Records what a shown box says, then presses its answer (closes it when it
// has no such button).
inline AnsweredBox answerBox(QMessageBox *box, QMessageBox::StandardButton answer)
{
    AnsweredBox seen;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.buttons = box->standardButtons();
    seen.parent = box->parentWidget();
    if (QAbstractButton *button = box->button(answer))
        button->click();
    else
        box->reject();
    return seen;
}

// Answers the next modal message box with the given button as soon as it is
// shown; the real box runs its own event loop meanwhile. Gives up after
// about two seconds.
inline void answerNextBox(QMessageBox::StandardButton answer, AnsweredBox *seen, int triesLeft = 200)
{
    QTimer::singleShot(10, [answer, seen, triesLeft] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0)
                answerNextBox(answer, seen, triesLeft - 1);
            return;
        }
        *seen = answerBox(box, answer);
    });
}

// While it lives, answers the modal message boxes that open, in turn, one
// answer each, and records what each showed. Boxes beyond the answers stay
// open.
class BoxAnswers
{
public:
    explicit BoxAnswers(const QList<QMessageBox::StandardButton> &answers)
        : answers(answers)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || this->answers.isEmpty())
                return;
            seen.append(answerBox(box, this->answers.takeFirst()));
        });
        timer.start(10);
    }

    QStringList texts() const
    {
        QStringList result;
        for (const AnsweredBox &box : seen)
            result << box.text;
        return result;
    }

    QList<AnsweredBox> seen;

private:
    QList<QMessageBox::StandardButton> answers;
    QTimer timer;
};

#endif
