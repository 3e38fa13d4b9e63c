#ifndef LOGLINES_H
#define LOGLINES_H

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// While it lives, keeps every line that the log rules let through, from
// whichever thread writes it, instead of printing it: what a user's
// terminal would show, as "category: text".
class LogLines
{
public:
    LogLines()
    {
        QMutexLocker locker(&s_mutex);
        s_lines.clear();
        m_previous = qInstallMessageHandler(record);
    }
    ~LogLines() { qInstallMessageHandler(m_previous); }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    QStringList lines() const
    {
        QMutexLocker locker(&s_mutex);
        return s_lines;
    }

    // The lines that hold text.
    int count(const QString &text) const { return lines().filter(text).size(); }

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        QMutexLocker locker(&s_mutex);
        s_lines.append(category + QStringLiteral(": ") + message);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

#endif
