#ifndef BOXRECORDER_H
#define BOXRECORDER_H

#include "support/messageboxanswer.h"

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

// While it lives, closes every modal message box once it runs (with its
// default button) and records what it said, in order.
class BoxRecorder
{
public:
    struct Box {
        QString title;
        QString text;
        qint64 atMs; // since the recorder was made
    };

    BoxRecorder()
        : answerer(ModalAnswerer::Reach::Every, isMessageBox, [this](QWidget *dialog) {
            auto *box = static_cast<QMessageBox *>(dialog);
            boxes.append({box->windowTitle(), box->text(), clock.elapsed()});
            box->done(QMessageBox::Ok);
        })
    {
        clock.start();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Box &box : boxes)
            result << box.text;
        return result;
    }

    QList<Box> boxes;

private:
    QElapsedTimer clock;
    ModalAnswerer answerer;
};

#endif
