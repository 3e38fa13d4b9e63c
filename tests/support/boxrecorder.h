#ifndef BOXRECORDER_H
#define BOXRECORDER_H

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

// While it lives, closes every modal message box soon after it opens (with
// its default button) and records what it said, in order.
class BoxRecorder
{
public:
    struct Box {
        QString title;
        QString text;
        qint64 atMs; // since the recorder was made
    };

    BoxRecorder()
    {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes.append({box->windowTitle(), box->text(), clock.elapsed()});
            box->done(QMessageBox::Ok);
        });
        timer.start(10);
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
    QTimer timer;
};

#endif
