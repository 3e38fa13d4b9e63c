/*
 * Gathers refusals per sender and writes them as one warning line. refuse() adds to a tally and,
 * unless the timer is already running, calls flushWhenDue(), which flushes at once or starts the
 * single-shot timer for the rest of the interval; its timeout leads back to flushWhenDue().
 * flush() empties the tallies and restarts the clock that the next wait is measured from.
 */
#include "share/refusallog.h"

#include "share/logging.h"

#include <cstring>

RefusalLog::RefusalLog(const QLoggingCategory &(*category)(), const QString &subject, QObject *parent)
    : QObject(parent)
    , m_category(category)
    , m_subject(subject)
    , m_pending(this)
{
    m_pending.setSingleShot(true);
    m_pending.setTimerType(Qt::PreciseTimer);
    connect(&m_pending, &QTimer::timeout, this, &RefusalLog::flushWhenDue);
}

RefusalLog::~RefusalLog()
{
    // Refusals still waiting for the timer would be lost with the object otherwise.
    flush();
}

void RefusalLog::refuse(const QString &sender, Noun item, qint64 bytes, std::initializer_list<Reason> reasons)
{
    Tally *tally = nullptr;
    for (Tally &known : m_tallies) {
        if (known.sender == sender)
            tally = &known;
    }
    if (!tally && m_tallies.size() < MaxSenders) {
        // The noun given here names all items of this sender until the next flush.
        m_tallies.append({sender, item, 0, 0, {}});
        tally = &m_tallies.last();
    }
    if (tally) {
        ++tally->items;
        tally->bytes += bytes;
        for (const Reason &reason : reasons)
            add(tally->reasons, reason);
    } else {
        // Counts items, not distinct senders: three refusals from a ninth sender add 3.
        ++m_otherSenders;
    }

    if (!m_pending.isActive())
        flushWhenDue();
}

// A second after the last line at the soonest.
void RefusalLog::flushWhenDue()
{
    // The clock is invalid until the first line is written, so the first refusal is told at once.
    // With 300 ms elapsed, the timer runs for 700.
    const qint64 since = m_sinceLine.isValid() ? m_sinceLine.elapsed() : IntervalMs;
    if (since >= IntervalMs)
        flush();
    else
        m_pending.start(static_cast<int>(IntervalMs - since));
}

void RefusalLog::add(QList<Reason> &reasons, const Reason &reason)
{
    if (reason.count <= 0)
        return;
    for (Reason &known : reasons) {
        // Compared by text, since equal names may lie at different addresses.
        if (std::strcmp(known.name, reason.name) == 0) {
            known.count += reason.count;
            return;
        }
    }
    reasons.append(reason);
}

QString RefusalLog::counted(qint64 count, Noun noun)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? noun.one : noun.many));
}

QString RefusalLog::describe(const Tally &tally)
{
    static constexpr Noun kByte{"byte", "bytes"};
    QString text = QStringLiteral("%1, %2 from %3")
                       .arg(counted(tally.items, tally.item), counted(tally.bytes, kByte), Logged::text(tally.sender));
    QStringList why;
    for (const Reason &reason : tally.reasons)
        why << QStringLiteral("%1 %2").arg(QLatin1String(reason.name)).arg(reason.count);
    if (!why.isEmpty())
        text += QStringLiteral(" (") + why.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

void RefusalLog::flush()
{
    m_pending.stop();
    // Other senders are counted only while the tallies are full, so empty tallies mean nothing is
    // pending. The clock keeps running, and an empty flush delays no later line.
    if (m_tallies.isEmpty())
        return;
    QStringList parts;
    for (const Tally &tally : qAsConst(m_tallies))
        parts << describe(tally);
    if (m_otherSenders > 0)
        parts << QStringLiteral("%1 more from other senders").arg(m_otherSenders);
    qCWarning(m_category).noquote() << m_subject + QStringLiteral(": refused ") + parts.join(QStringLiteral("; "));
    m_tallies.clear();
    m_otherSenders = 0;
    m_sinceLine.start();
}
