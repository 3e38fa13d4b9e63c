/*
 * Collects the warnings of one log category by replacing the Qt message handler for as long as an
 * object lives. The handler is a plain function without an object, so category, clock and lines
 * are static: keep one instance alive at a time. The mutex guards the lines, as warnings may come
 * from several threads.
 */
#ifndef WARNINGLINES_H
#define WARNINGLINES_H

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// While it lives, the warnings of a log category ("tv64.link"; "tv64.*" for
// every category below "tv64"), whichever thread writes them, with the time
// each came.
class WarningLines
{
public:
    struct Line {
        QString text;
        qint64 atMs;
    };

    explicit WarningLines(const char *category)
    {
        // Keeps the pointer, not a copy, so the text must outlive the object; a literal does.
        s_category = QLatin1String(category);
        s_lines.clear();
        s_clock.start();
        m_previous = qInstallMessageHandler(record);
    }
    ~WarningLines() { qInstallMessageHandler(m_previous); }
    WarningLines(const WarningLines &) = delete;
    WarningLines &operator=(const WarningLines &) = delete;

    QList<Line> lines() const
    {
        QMutexLocker locker(&s_mutex);
        return s_lines;
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Line &line : lines())
            result << line.text;
        return result;
    }

private:
    static bool wanted(const char *category)
    {
        if (!category)
            return false;
        const QLatin1String name(category);
        // "tv64.*" is cut to "tv64.", which "tv64.link" starts with and plain "tv64" does not.
        if (s_category.endsWith(QLatin1String(".*")))
            return name.startsWith(s_category.chopped(1));
        return name == s_category;
    }

    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtWarningMsg || !wanted(context.category))
            return;
        QMutexLocker locker(&s_mutex);
        // Stamped under the lock, so times never fall along the list.
        s_lines.append({message, s_clock.elapsed()});
    }

    static inline QMutex s_mutex;
    static inline QList<Line> s_lines;
    static inline QElapsedTimer s_clock;
    static inline QLatin1String s_category;
    QtMessageHandler m_previous;
};

#endif
