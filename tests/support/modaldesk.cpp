#include "modaldesk.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// Sees every modal window the application shows, from its start, and hands
// each to an answerer from the event loop.
class ModalDesk : public QObject
{
public:
    static ModalDesk *instance() { return desk; }

    static void install()
    {
        desk = new ModalDesk(qApp);
        qApp->installEventFilter(desk);
    }

    void add(ModalAnswerer *answerer)
    {
        answerers.append(answerer);
        handLater();
    }

    void remove(ModalAnswerer *answerer) { answerers.removeOne(answerer); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->isModal()) {
                // QDialog::exec shows the dialog, then starts its loop one level deeper.
                shown.append({widget, loopLevel()});
                handLater();
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    struct Shown {
        QPointer<QWidget> dialog;
        int levelAtShow;
    };

    static int loopLevel() { return QThread::currentThread()->loopLevel(); }

    // Hands the dialogs from a zero-time timer: the first loop to run it
    // after a dialog was shown is, as a rule, that dialog's own.
    void handLater()
    {
        if (handPending)
            return;
        handPending = true;
        QTimer::singleShot(0, this, [this] {
            handPending = false;
            hand();
        });
    }

    // Also entered again from within an answer that opens a dialog of its own.
    void hand()
    {
        for (;;) {
            bool loopPending = false;
            QWidget *dialog = nullptr;
            ModalAnswerer *taker = nullptr;
            for (int i = 0; i < shown.size() && !taker;) {
                QWidget *candidate = shown.at(i).dialog;
                if (!candidate || !candidate->isVisible()) {
                    shown.removeAt(i);
                    continue;
                }
                if (loopLevel() <= shown.at(i).levelAtShow) {
                    loopPending = true;
                } else if ((taker = takerOf(candidate))) {
                    dialog = candidate;
                    shown.removeAt(i);
                    continue;
                }
                ++i;
            }
            if (!taker) {
                if (loopPending)
                    handWhenIdle();
                return;
            }
            taker->answer(dialog);
        }
    }

    // Handed events ran before a dialog's loop started: try again once a loop
    // waits for events.
    void handWhenIdle()
    {
        if (idleWatch)
            return;
        idleWatch = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                            [this] {
                                disconnect(idleWatch);
                                idleWatch = {};
                                handLater();
                            });
    }

    ModalAnswerer *takerOf(QWidget *dialog) const
    {
        for (ModalAnswerer::Reach reach : {ModalAnswerer::Reach::Next, ModalAnswerer::Reach::Every}) {
            for (ModalAnswerer *answerer : answerers) {
                if (answerer->reach() == reach && answerer->takes(dialog))
                    return answerer;
            }
        }
        return nullptr;
    }

    static QPointer<ModalDesk> desk;
    QList<Shown> shown;
    QList<ModalAnswerer *> answerers;
    bool handPending = false;
    QMetaObject::Connection idleWatch;
};

QPointer<ModalDesk> ModalDesk::desk;

void installModalDesk()
{
    ModalDesk::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installModalDesk)

ModalAnswerer::ModalAnswerer(Reach reach, Wants wants, Answer answer)
    : range(reach)
    , wants(std::move(wants))
    , act(std::move(answer))
{
    if (ModalDesk *desk = ModalDesk::instance())
        desk->add(this);
}

ModalAnswerer::~ModalAnswerer()
{
    if (ModalDesk *desk = ModalDesk::instance())
        desk->remove(this);
}

bool ModalAnswerer::takes(QWidget *dialog) const
{
    return (range == Reach::Every || count == 0) && wants(dialog);
}

void ModalAnswerer::answer(QWidget *dialog)
{
    ++count;
    act(dialog);
}
