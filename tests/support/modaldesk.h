#ifndef MODALDESK_H
#define MODALDESK_H

#include <QWidget>

#include <functional>

// Hands the modal dialogs the program opens to the tests' answerers, each
// dialog once it is shown and runs its own event loop: the moment a user
// could first answer it. An answer given before that loop runs closes a
// dialog whose loop then waits for good; so no answer is given on a guess of
// time, and none before the dialog's loop has started.
//
// A dialog goes to the first answerer made that wants it and answers only
// the next one, else to the first made that answers every one; a dialog
// nobody wants stays open until an answerer that wants it is made.
class ModalAnswerer
{
public:
    enum class Reach { Next, Every };
    using Wants = std::function<bool(QWidget *dialog)>;
    using Answer = std::function<void(QWidget *dialog)>;

    ModalAnswerer(Reach reach, Wants wants, Answer answer);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    // The dialogs answered so far.
    int answered() const { return count; }

    // Whether the answerer takes this dialog now; a Next answerer that has
    // answered takes no more.
    bool takes(QWidget *dialog) const;
    Reach reach() const { return range; }
    void answer(QWidget *dialog);

private:
    Reach range;
    Wants wants;
    Answer act;
    int count = 0;
};

// While it lives, hands the next modal dialog of class T to action.
template <class T>
class NextModal
{
public:
    explicit NextModal(std::function<void(T *)> action)
        : answerer(
              ModalAnswerer::Reach::Next, [](QWidget *dialog) { return qobject_cast<T *>(dialog) != nullptr; },
              [action](QWidget *dialog) { action(qobject_cast<T *>(dialog)); })
    {
    }

    bool seen() const { return answerer.answered() > 0; }

private:
    ModalAnswerer answerer;
};

#endif
