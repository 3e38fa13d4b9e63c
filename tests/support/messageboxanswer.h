#ifndef MESSAGEBOXANSWER_H
#define MESSAGEBOXANSWER_H

#include <QAbstractButton>
#include <QApplication>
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
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->buttons = box->standardButtons();
        seen->parent = box->parentWidget();
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    });
}

#endif
