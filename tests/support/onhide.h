#ifndef ONHIDE_H
#define ONHIDE_H

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// Calls back when the watched widget is hidden, as a closing window is, at
// the moment it happens.
class OnHide : public QObject
{
public:
    OnHide(QWidget *watched, std::function<void()> hidden)
        : hidden(std::move(hidden))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            hidden();
        return false;
    }

private:
    std::function<void()> hidden;
};

#endif
