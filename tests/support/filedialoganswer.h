#ifndef FILEDIALOGANSWER_H
#define FILEDIALOGANSWER_H

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs action on the next modal file dialog as soon as it is shown; the
// real dialog runs its own event loop meanwhile. Gives up after about three
// seconds.
inline void onNextFileDialog(std::function<void(QFileDialog *)> action, int triesLeft = 300)
{
    QTimer::singleShot(10, [action, triesLeft] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            action(dialog);
        else if (triesLeft > 0)
            onNextFileDialog(action, triesLeft - 1);
    });
}

// Types the name into the dialog's name field and presses Return, as a user does.
inline void typeAndAccept(QFileDialog *dialog, const QString &name)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
}

#endif
