#ifndef EVENTTALLY_H
#define EVENTTALLY_H

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QSet>

#include <initializer_list>

// Counts the events of some types that reach any object of the application
// while the tally exists (an application-wide event filter), and keeps which
// objects they reached.
class EventTally : public QObject
{
public:
    EventTally(std::initializer_list<QEvent::Type> types)
    {
        for (QEvent::Type type : types)
            counts.insert(type, 0);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventTally() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count(QEvent::Type type) const { return counts.value(type); }
    // The objects that events of type reached.
    QSet<QObject *> receivers(QEvent::Type type) const { return reached.value(type); }
    void clear()
    {
        for (auto it = counts.begin(); it != counts.end(); ++it)
            it.value() = 0;
        reached.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto it = counts.find(event->type());
        if (it != counts.end()) {
            ++it.value();
            reached[event->type()].insert(watched);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<int, int> counts;
    QHash<int, QSet<QObject *>> reached;
};

#endif
