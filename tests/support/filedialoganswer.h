#ifndef FILEDIALOGANSWER_H
#define FILEDIALOGANSWER_H

#include "support/modaldesk.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

// While it lives, hands the next modal file dialog to action once the
// dialog runs. A dialog the action leaves open is cancelled, so that a
// refused answer fails the test instead of leaving it waiting.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(std::function<void(QFileDialog *)> action)
        : answerer(
              ModalAnswerer::Reach::Next, [](QWidget *dialog) { return qobject_cast<QFileDialog *>(dialog) != nullptr; },
              [this, action](QWidget *dialog) {
                  auto *files = static_cast<QFileDialog *>(dialog);
                  action(files);
                  if (files->isVisible()) {
                      leftOpen = true;
                      files->reject();
                  }
              })
    {
    }

    bool seen() const { return answerer.answered() > 0; }
    // Whether the action left the dialog open (it was cancelled then).
    bool refused() const { return leftOpen; }

private:
    bool leftOpen = false;
    ModalAnswerer answerer;
};

// Types the name into the dialog's name field and presses Return, as a user
// does. (QFileDialog::selectFile leaves the field alone once it has the
// focus, which comes when the window system activates the dialog.)
inline void typeAndAccept(QFileDialog *dialog, const QString &name)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
}

#endif
