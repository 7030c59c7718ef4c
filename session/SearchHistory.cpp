/*
 * Keeps a capped list of past searches in memory, newest first, and turns it into JSON bytes and
 * back. Reading goes from the file through `decode` into `load`, which drops repeats and surplus
 * entries; writing goes from the list through `encode` to an atomic file write. `add` and `load`
 * share one test for what counts as a repeat. Changes stay in memory until `save` is called.
 */
#include "session/SearchHistory.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

namespace verdalis::session {

namespace {

const QString kFileName = QStringLiteral("riwayat-pencarian.json");
constexpr int kFormat = 1;

// The filters play no part: "Pajak" and "pajak" in the same mode match even when their years
// differ. Blanks do count, so "pajak " is another search.
bool sameSearch(const SearchHistoryEntry &a, const SearchHistoryEntry &b)
{
    return a.frasa == b.frasa && a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

QJsonArray toArray(const QStringList &list)
{
    QJsonArray array;
    for (const QString &s : list) {
        array.append(s);
    }
    return array;
}

// A missing key passes and leaves `out` as it was. On a wrong item the strings before it are
// already in `out`, so the caller must discard the list when this returns false.
bool readStrings(const QJsonValue &value, QStringList &out)
{
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isArray()) {
        return false;
    }
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString()) {
            return false;
        }
        out.append(item.toString());
    }
    return true;
}

} // namespace

// A capacity of 0 or -5 becomes 1, so the entry `add` has just put in front survives the trimming.
SearchHistory::SearchHistory(QString filePath, int capacity)
    : m_filePath(std::move(filePath)), m_capacity(std::max(1, capacity))
{}

QString SearchHistory::defaultFilePath(const QString &folder)
{
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : folder;
    return QDir(dir).filePath(kFileName);
}

void SearchHistory::load()
{
    // Cleared before the file is looked for, so a missing file also wipes the entries and the
    // problem of an earlier load.
    m_entries.clear();
    m_loadProblem.clear();
    if (!QFileInfo::exists(m_filePath)) {
        return;
    }
    try {
        QVector<SearchHistoryEntry> read = decode(text::readFileBytes(m_filePath));
        for (const SearchHistoryEntry &entry : read) {
            // The file is newest first, so the first of two repeats is the one to keep. With
            // capacity 2, "A", "a", "B", "C" in one mode load as "A", "B".
            const bool repeated = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                              [&](const SearchHistoryEntry &e) { return sameSearch(e, entry); });
            if (!repeated && m_entries.size() < m_capacity) {
                m_entries.append(entry);
            }
        }
    } catch (const Failure &failure) {
        m_entries.clear();
        m_loadProblem = failure.message();
    }
}

void SearchHistory::add(const SearchHistoryEntry &entry)
{
    if (entry.text.trimmed().isEmpty()) {
        return;
    }
    // Removing the repeat before trimming keeps a rerun from costing the oldest entry: 25 entries
    // become 24, then 25 again. A new search makes 26, and the last is cut.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const SearchHistoryEntry &e) { return sameSearch(e, entry); }),
                    m_entries.end());
    m_entries.prepend(entry);
    if (m_entries.size() > m_capacity) {
        m_entries.resize(m_capacity);
    }
}

void SearchHistory::clear()
{
    m_entries.clear();
}

void SearchHistory::save() const
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw Failure(QStringLiteral("Tidak dapat membuat folder \"%1\" untuk riwayat pencarian.").arg(folder));
    }
    base::writeFileAtomically(m_filePath, encode(m_entries));
}

QStringList SearchHistory::texts() const
{
    QStringList list;
    for (const SearchHistoryEntry &entry : m_entries) {
        // This comparison heeds case, unlike `sameSearch`: a text kept in both modes is listed
        // once, but "Pajak" and "pajak" from different modes both appear.
        if (!list.contains(entry.text)) {
            list.append(entry.text);
        }
    }
    return list;
}

// The array order carries the recency, and the keys must match those `decode` looks up.
QByteArray SearchHistory::encode(const QVector<SearchHistoryEntry> &entries)
{
    QJsonArray array;
    for (const SearchHistoryEntry &entry : entries) {
        QJsonObject object;
        object.insert(QStringLiteral("text"), entry.text);
        object.insert(QStringLiteral("frasa"), entry.frasa);
        object.insert(QStringLiteral("narrow"), entry.narrow);
        object.insert(QStringLiteral("types"), toArray(entry.types));
        object.insert(QStringLiteral("years"), toArray(entry.years));
        object.insert(QStringLiteral("field"), entry.field);
        array.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("searches"), array);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Damage to the whole throws, damage to one entry skips that entry. Repeats and capacity are left
// to `load`.
QVector<SearchHistoryEntry> SearchHistory::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw Failure(
            QStringLiteral("Riwayat pencarian rusak: %1 (posisi %2).").arg(error.errorString()).arg(error.offset));
    }
    const QJsonValue searches = document.object().value(QStringLiteral("searches"));
    if (!document.isObject() || !searches.isArray()) {
        throw Failure(QStringLiteral("Riwayat pencarian rusak: daftar pencarian tidak ada."));
    }
    QVector<SearchHistoryEntry> entries;
    const QStringList fields = {search::fieldIsiDokumen(), search::fieldNoDokumen(), search::fieldTentang()};
    for (const QJsonValue &value : searches.toArray()) {
        // A value that is no object becomes an empty one here, so the text check below passes over
        // it.
        const QJsonObject object = value.toObject();
        const QJsonValue text = object.value(QStringLiteral("text"));
        if (!text.isString() || text.toString().trimmed().isEmpty()) {
            continue;
        }
        SearchHistoryEntry entry;
        entry.text = text.toString();
        entry.frasa = object.value(QStringLiteral("frasa")).toBool(false);
        entry.narrow = object.value(QStringLiteral("narrow")).toBool(false);
        // An absent field falls back to the default, while a string naming an unknown field drops
        // the entry below.
        entry.field = object.value(QStringLiteral("field")).toString(search::fieldIsiDokumen());
        if (!fields.contains(entry.field) || !readStrings(object.value(QStringLiteral("types")), entry.types) ||
            !readStrings(object.value(QStringLiteral("years")), entry.years)) {
            continue;
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace verdalis::session
