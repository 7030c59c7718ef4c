/*
 * Runs a term search and keeps its result in memory, with one entry current. A search picks a
 * statement, copies the matching rows out of the query, and then steps through them for an exact
 * match. Moves go through setCurrent, which clamps the index and runs the display step; Find_Word
 * silences that step during the scan. After a search the navigation and the accessors work on the
 * copied entries alone.
 */
#include "reference/ReferenceLookup.h"

#include "base/Failure.h"
#include "reference/EntryCodec.h"

namespace verdalis::reference {

ReferenceLookup::ReferenceLookup()
{
    m_query.setStatement(QStringList{QStringLiteral("select * from Isi_Kamus"), QStringLiteral("order by Kata")});
}

void ReferenceLookup::setConnectionString(const QString &connectionString)
{
    m_connection.setConnectionString(connectionString);
}

// Position i in the list is entry i, the same numbering that ActiveIndex uses.
QStringList ReferenceLookup::terms() const
{
    QStringList list;
    list.reserve(recordCount());
    for (const ReferenceEntry &entry : m_entries) {
        list.append(entry.kata);
    }
    return list;
}

void ReferenceLookup::close()
{
    m_query.close();
    m_entries.clear();
    m_current = -1;
    m_open = false;
    ++m_searchCount;
}

void ReferenceLookup::search(const QString &typed, SearchColumns columns, int passCount)
{
    Find_Word = false;
    ActiveIndex = -1;

    const QString pattern = searchPattern(typed);
    // Explanations are compared in their decoded form, and a pattern with a NUL as it stands: both in memory.
    const bool inMemory = columns != SearchColumns::Kata || likeNeedsMemoryMatch(pattern);
    const QString matched = QLatin1Char('%') + pattern + QLatin1Char('%');
    if (inMemory) {
        m_query.setStatement(candidatesStatement(columns));
    } else {
        m_query.setStatement(termSearchStatement(), QVariantList{likeParameter(pattern)});
    }

    // The old entries go before the query opens, so a failed open leaves no stale result behind.
    close();
    try {
        m_query.open();
    } catch (const Failure &) {
        close();
        throw;
    }
    const int count = m_query.recordCount();
    m_entries.reserve(count);
    for (int n = 1; n <= count; ++n) {
        m_query.moveTo(n);
        const QVariant kata = m_query.value(QStringLiteral("Kata"));
        const QVariant stored = m_query.value(QStringLiteral("Penjelasan"));
        if (inMemory) {
            // The explanation is decoded only when the term has not already matched, which spares
            // the decoding for those rows.
            const bool kataMatches =
                columns != SearchColumns::Penjelasan && !kata.isNull() && likeMatches(kata.toString(), matched);
            const bool explanationMatches = columns != SearchColumns::Kata && !kataMatches && !stored.isNull() &&
                                            likeMatches(DecodeText(stored.toString(), passCount), matched);
            if (!kataMatches && !explanationMatches) {
                continue;
            }
        }
        m_entries.push_back(ReferenceEntry{kata.toString(), stored.toString()});
    }
    m_open = true;
    m_current = m_entries.empty() ? -1 : 0;
    // Runs for an empty result too, so the display can follow it.
    runDisplayStep();

    // For "sagu" with the entries "Gula Sagu" and "Sagu", the first fails and sets Find_Word, the
    // move to the second is silent, and the match sets ActiveIndex to 1 and runs the display step
    // once.
    if (!typed.isEmpty()) {
        for (int n = 1; n <= recordCount(); ++n) {
            moveTo(n);
            if (isExactTerm(m_entries[n - 1].kata, typed)) {
                Find_Word = false;
                ActiveIndex = n - 1;
                runDisplayStep();
                break;
            }
            Find_Word = true;
        }
    }
    // Find_Word is still set after a scan without a match, so going back to entry 0 is silent;
    // that entry was displayed before the scan.
    if (ActiveIndex == -1) {
        first();
    }
    Find_Word = false;
}

// The index is clamped, so next() on the last entry changes nothing and runs no display step.
// m_current is set first because the step reads the new entry.
void ReferenceLookup::setCurrent(int index)
{
    if (!m_open || m_entries.empty()) {
        return;
    }
    index = qBound(0, index, recordCount() - 1);
    if (index == m_current) {
        return;
    }
    m_current = index;
    runDisplayStep();
}

void ReferenceLookup::runDisplayStep()
{
    if (Find_Word || !m_displayStep) {
        return;
    }
    m_displayStep();
}

void ReferenceLookup::first()
{
    setCurrent(0);
}

void ReferenceLookup::prior()
{
    setCurrent(m_current - 1);
}

void ReferenceLookup::next()
{
    setCurrent(m_current + 1);
}

void ReferenceLookup::last()
{
    setCurrent(recordCount() - 1);
}

// Converts from 1-based to 0-based: with 3 entries, 9 becomes 3 and then index 2.
void ReferenceLookup::moveTo(int n)
{
    if (n < 1) {
        return;
    }
    setCurrent(qMin(n, recordCount()) - 1);
}

// Testing m_current is enough, because close() resets it to -1 together with clearing the entries.
QString ReferenceLookup::kata() const
{
    return m_current >= 0 ? m_entries[m_current].kata : QString();
}

QString ReferenceLookup::penjelasan() const
{
    return m_current >= 0 ? m_entries[m_current].penjelasan : QString();
}

} // namespace verdalis::reference
