#ifndef SEENBOXES_H
#define SEENBOXES_H

#include "support/messageboxanswer.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QString>

// While it lives, closes every message box with OK (a question: not Yes)
// and records it, with how many requests whose payload starts with payload
// the simulated mixer had received by then.
class SeenBoxes
{
public:
    struct Box {
        QString title;
        QString text;
        int requestsSeen;
    };

    SeenBoxes(const Session &session, const QByteArray &payload)
        : answerer(ModalAnswerer::Reach::Every, isMessageBox, [this, &session, payload](QWidget *dialog) {
            auto *box = static_cast<QMessageBox *>(dialog);
            boxes.append({box->windowTitle(), box->text(), session.requestsStartingWith(payload).size()});
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->done(QMessageBox::Ok);
        })
    {
    }

    QList<Box> boxes;

private:
    ModalAnswerer answerer;
};

#endif
