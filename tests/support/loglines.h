#ifndef LOGLINES_H
#define LOGLINES_H

#include <QElapsedTimer>
#include <QLatin1String>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// While it lives, keeps every line that the log rules let through, from
// whichever thread writes it, with the time it came, instead of printing it.
class LogLines
{
public:
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
        qint64 atMs;
    };

    LogLines()
    {
        QMutexLocker locker(&s_mutex);
        s_lines.clear();
        s_clock.start();
        m_previous = qInstallMessageHandler(record);
    }
    ~LogLines() { qInstallMessageHandler(m_previous); }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    // What a user's terminal would show, as "category: text".
    QStringList shown() const
    {
        QStringList result;
        for (const Line &line : lines())
            result << line.category + QStringLiteral(": ") + line.text;
        return result;
    }

    // The lines shown that hold text.
    int count(const QString &text) const { return shown().filter(text).size(); }

    // The warnings of a log category ("tv64.link"; "tv64.*" for every
    // category below "tv64").
    QList<Line> warnings(const char *category) const
    {
        const QLatin1String wanted(category);
        const bool below = wanted.endsWith(QLatin1String(".*"));
        QList<Line> result;
        for (const Line &line : lines()) {
            if (line.type == QtWarningMsg
                && (below ? line.category.startsWith(wanted.chopped(1)) : line.category == wanted))
                result << line;
        }
        return result;
    }

    QStringList warningTexts(const char *category) const
    {
        QStringList result;
        for (const Line &line : warnings(category))
            result << line.text;
        return result;
    }

private:
    QList<Line> lines() const
    {
        QMutexLocker locker(&s_mutex);
        return s_lines;
    }

    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        QMutexLocker locker(&s_mutex);
        s_lines.append({type, category, message, s_clock.elapsed()});
    }

    static inline QMutex s_mutex;
    static inline QList<Line> s_lines;
    static inline QElapsedTimer s_clock;
    QtMessageHandler m_previous;
};

#endif
