#pragma once

#include "search/Utilities.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace verdalis::search {

// A stretch of `HitContext::text` that holds a hit, to be shown in bold.
struct HitSpan
{
    int start = 0;
    int length = 0;
    bool operator==(const HitSpan &other) const { return start == other.start && length == other.length; }
};

// What a result shows of where its document holds the search text.
struct HitContext
{
    // A few words either side of the first hits, on one line: runs of blanks, tabs and line ends become one
    // blank; "…" stands where text is left out ("… kawasan hutan lindung di … hutan lindung wajib …").
    QString text;
    // Every stretch of `text` that is a hit, in order and never overlapping (a hit of a word inside a hit of the
    // whole phrase is part of that stretch).
    QVector<HitSpan> spans;
    // The hits in the whole document: the occurrences of each search pattern counted on their own, as the
    // viewer counts them ("hutan lindung" in phrase mode: the phrase, "hutan" and "lindung", so one phrase
    // occurrence gives three hits). Occurrences of one pattern never overlap.
    int hitCount = 0;
    QVector<int> hitsPerPattern; // by pattern, in the order of `searchPatterns`
    // Set when the content file could not be read; the rest is empty then.
    QString failure;

    // `text` as HTML, every character escaped and each span in <b>...</b>.
    QString toHtml() const;
};

struct HitContextOptions
{
    int wordsAround = 5;       // words shown before and after a hit
    int hitsShown = 3;         // first hits given a stretch of context each (hits that share a stretch count once)
    int charactersAround = 80; // at most this many characters either side, for text without blanks
};

// The context of the patterns in the bytes of a content file, found as the search finds them: the patterns in
// Windows-1252, case ignored through the Windows-1252 upper-case table, no match across a zero byte, and a file
// that starts with a UTF-8 or UTF-16 byte-order mark searched by its text converted to Windows-1252.
HitContext hitContextOfBytes(const QByteArray &fileBytes, const QStringList &patterns,
                             const HitContextOptions &options = {});

// The same for one content file; a file that cannot be read gives a context with `failure` set.
HitContext hitContextOfFile(const QString &path, const QStringList &patterns, const HitContextOptions &options = {});

// The contexts of the hits at positions [first, end) of `hits` (content file names such as "123.mil" in
// `pathContent`), one per position, in order. Only these files are read.
std::vector<HitContext> hitContextsOf(const QString &pathContent, const QStringList &hits, int first, int end,
                                      const QStringList &patterns, const HitContextOptions &options = {});

} // namespace verdalis::search
