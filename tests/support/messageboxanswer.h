#ifndef MESSAGEBOXANSWER_H
#define MESSAGEBOXANSWER_H

#include "support/modaldesk.h"

#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QStringList>

// What a modal message box showed before it was answered.
struct AnsweredBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QWidget *parent = nullptr;
};

inline bool isMessageBox(QWidget *dialog)
{
    return qobject_cast<QMessageBox *>(dialog) != nullptr;
}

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

// While it lives, answers the next modal message box with the given button
// once the box runs, and records what it showed.
class BoxAnswer : public AnsweredBox
{
public:
    explicit BoxAnswer(QMessageBox::StandardButton answer)
        : answerer(ModalAnswerer::Reach::Next, isMessageBox, [this, answer](QWidget *box) {
            static_cast<AnsweredBox &>(*this) = answerBox(static_cast<QMessageBox *>(box), answer);
        })
    {
    }

private:
    ModalAnswerer answerer;
};

// While it lives, answers the modal message boxes that open, in turn, one
// answer each, and records what each showed. Boxes beyond the answers stay
// open.
class BoxAnswers
{
public:
    explicit BoxAnswers(const QList<QMessageBox::StandardButton> &answers)
        : answers(answers)
        , answerer(
              ModalAnswerer::Reach::Every,
              [this](QWidget *box) { return isMessageBox(box) && !this->answers.isEmpty(); },
              [this](QWidget *box) { seen.append(answerBox(static_cast<QMessageBox *>(box), this->answers.takeFirst())); })
    {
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
    ModalAnswerer answerer;
};

#endif
