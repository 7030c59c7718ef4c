#pragma once

#include "catalogue/Database.h"
#include "reference/TermSearch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace verdalis::reference {

struct ReferenceEntry
{
    QString kata;
    QString penjelasan; // as stored (encoded)
};

// The data side of a reference window: its own connection and query on a table `Isi_Kamus`, the entries of
// the last search, the current entry, and the search with its exact-match scan. The database is opened by the
// first search, not before.
class ReferenceLookup
{
public:
    ReferenceLookup();
    ReferenceLookup(const ReferenceLookup &) = delete;
    ReferenceLookup &operator=(const ReferenceLookup &) = delete;

    // Set once at start-up; opens nothing.
    void setConnectionString(const QString &connectionString);
    QString connectionString() const { return m_connection.connectionString(); }

    // The display step, run after the entries are opened and after every move to another entry, but not
    // while the exact-match scan steps through the entries (`Find_Word`).
    void setDisplayStep(std::function<void()> displayStep) { m_displayStep = std::move(displayStep); }

    // The search: the entries whose compared columns contain the typed text's pattern, in term order, then the
    // scan for the entry whose term equals the typed text (case of A to Z ignored). That entry is current when
    // there is one, else the first. `passCount` decodes explanations when they are compared (the tasks and
    // functions of an agency are searched in their readable form).
    // Throws verdalis::Failure when the database cannot be opened or read; the entries are then closed.
    void search(const QString &typed, SearchColumns columns = SearchColumns::Kata, int passCount = 0);

    // The 0-based number of the entry that matched the last search exactly, -1 when none did.
    int ActiveIndex = -1;
    // True while the exact-match scan steps through the entries.
    bool Find_Word = false;

    bool isOpen() const { return m_open; }
    int recordCount() const { return static_cast<int>(m_entries.size()); }
    // The current entry's record number, counted from 1; 0 when there is none.
    int currentRecord() const { return m_current + 1; }
    const std::vector<ReferenceEntry> &entries() const { return m_entries; }
    // Counts the searches that replaced the entries, successful or not, so that a list shown elsewhere knows
    // when to refill.
    quint64 searchCount() const { return m_searchCount; }
    QStringList terms() const;

    void first();
    void prior();
    void next();
    void last();
    // Record `n` (from 1) becomes current; a number past the last entry makes the last current; below 1 nothing.
    void moveTo(int n);

    // The current entry's term and stored explanation; empty when there is no current entry.
    QString kata() const;
    QString penjelasan() const;

private:
    void setCurrent(int index);
    void runDisplayStep();
    void close();

    catalogue::Connection m_connection;
    catalogue::Query m_query{&m_connection};
    std::function<void()> m_displayStep;
    std::vector<ReferenceEntry> m_entries;
    int m_current = -1;
    bool m_open = false;
    quint64 m_searchCount = 0;
};

} // namespace verdalis::reference
