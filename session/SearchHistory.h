#pragma once

#include "search/CatalogueFilter.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace verdalis::session {

// One search as the user ran it: the text, the mode and, when "Pencarian Lengkap" was open, its filters.
struct SearchHistoryEntry
{
    QString text;
    bool frasa = false;
    bool narrow = false;
    QStringList types; // ticked types, when `narrow`
    QStringList years; // ticked years, when `narrow`
    QString field = search::fieldIsiDokumen();

    bool operator==(const SearchHistoryEntry &other) const
    {
        return text == other.text && frasa == other.frasa && narrow == other.narrow && types == other.types &&
               years == other.years && field == other.field;
    }
};

// The last searches of one user, most recent first, kept between runs in a file of their own. Two searches are
// the same entry when their texts are equal with case ignored (as the search ignores it) and their modes agree;
// running one again moves it to the front with the filters of the newer run.
class SearchHistory
{
public:
    static constexpr int DefaultCapacity = 25;

    // `filePath` is where the history is read from and written to; `capacity` (at least 1) is how many searches
    // are kept.
    explicit SearchHistory(QString filePath, int capacity = DefaultCapacity);

    // The history file of the user: "riwayat-pencarian.json" in the application's configuration folder
    // (QStandardPaths::AppConfigLocation), or in `folder` when one is given.
    static QString defaultFilePath(const QString &folder = QString());

    // Reads the file. A missing file is an empty history; a damaged one (not JSON, wrong shape, unreadable) is
    // an empty history too, and `loadProblem` says what was wrong, so the next save replaces it. Entries that are
    // damaged on their own are passed over; the others are kept.
    void load();
    QString loadProblem() const { return m_loadProblem; }

    // Puts the search at the front, removing the entry it repeats and the oldest beyond the capacity. A text
    // that is empty, or blanks only, is not kept.
    void add(const SearchHistoryEntry &entry);
    void clear();

    // Writes the history atomically (creating its folder); throws verdalis::Failure naming the file.
    void save() const;

    const QVector<SearchHistoryEntry> &entries() const { return m_entries; }
    // The texts of the entries, each once, most recent first: the completion list of the search box.
    QStringList texts() const;
    int capacity() const { return m_capacity; }
    QString filePath() const { return m_filePath; }

    // The file's bytes for the entries, and the entries read back from bytes (throws verdalis::Failure when the
    // bytes are not a history; damaged entries are left out).
    static QByteArray encode(const QVector<SearchHistoryEntry> &entries);
    static QVector<SearchHistoryEntry> decode(const QByteArray &bytes);

private:
    QString m_filePath;
    int m_capacity;
    QVector<SearchHistoryEntry> m_entries;
    QString m_loadProblem;
};

} // namespace verdalis::session
