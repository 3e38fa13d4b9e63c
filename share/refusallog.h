#ifndef REFUSALLOG_H
#define REFUSALLOG_H

#include <QElapsedTimer>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include <initializer_list>

// Refused input, told as at most one warning line a second: for each sender,
// how many items (datagrams, serial reads, replies) and bytes were refused,
// and why. The first refusal after a quiet second is told at once, the later
// ones in the next line. Lives in the thread that reports to it.
class RefusalLog : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 1000;
    static constexpr int MaxSenders = 8; // named in one line; the others are counted

    struct Noun {
        const char *one;
        const char *many;
    };
    struct Reason {
        const char *name;
        qint64 count;
    };

    // subject begins each line ("CommunicationExecute").
    RefusalLog(const QLoggingCategory &(*category)(), const QString &subject, QObject *parent = nullptr);
    ~RefusalLog() override;

    // One refused item of bytes from sender; the reasons with a count are named.
    void refuse(const QString &sender, Noun item, qint64 bytes, std::initializer_list<Reason> reasons);
    // Tells what is gathered now.
    void flush();

private:
    void flushWhenDue();

    struct Tally {
        QString sender;
        Noun item;
        qint64 items;
        qint64 bytes;
        QList<Reason> reasons;
    };
    static void add(QList<Reason> &reasons, const Reason &reason);
    static QString counted(qint64 count, Noun noun); // "1 datagram", "2 datagrams"
    static QString describe(const Tally &tally);

    const QLoggingCategory &(*m_category)();
    QString m_subject;
    QList<Tally> m_tallies; // in the order the senders were first refused
    qint64 m_otherSenders = 0;
    QElapsedTimer m_sinceLine;
    QTimer m_pending;
};

#endif
