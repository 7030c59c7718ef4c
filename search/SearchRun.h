#pragma once

#include "base/Failure.h"
#include "search/BlockSearch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace verdalis::search {

class ContentSearch;

// Appends to `result` the names of `files` (in order) whose content file in `folder` holds `text`,
// skipping every name in `skip` (exact comparison). `folder` ends with a separator; a file is found as
// folder + "/" + name. An empty text searches nothing. When `skip` and `result` are the same list, names
// found earlier in the call are skipped too. Throws verdalis::Failure at the first file that cannot be read,
// after appending the hits before it. The files are read on all processors, each once, with no index: the
// answers of contentFileContains file by file.
void findFilesContaining(const QStringList &files, const QStringList &skip, const QString &folder, const QString &text,
                         QStringList &result);

// One search run over the content files, without the window: the whole text, in phrase mode each word,
// and the assembly of the combined hits.
struct SearchRequest
{
    QStringList fileList;
    QString pathContent;
    // The installation's search engine (its index and parallel reading); without one, every file is read with
    // the block search, one after the other. The hits are the same either way.
    ContentSearch *engine = nullptr;
    QString text;
    bool frasa = false;
    // Narrowing: when on, only hits whose catalogue number `isSelected` accepts are kept.
    bool narrow = false;
    std::function<bool(const QString &catalogueNumber)> isSelected;
    // Runs after every search over the content files (the window refreshes its progress indicator).
    std::function<void()> afterFind;
    // Runs once the whole text was found, before the hits are assembled (the window opens its catalogue
    // statement there).
    std::function<void()> beforeAssembly;
    // Without narrowing: whether the catalogue has a record of a number. When set, the hits without one are left
    // out of the combined hits (no list can show them) and named in `withoutRecord`, so that the count and the
    // list agree.
    std::function<bool(const QString &catalogueNumber)> hasRecord;
};

struct SearchOutcome
{
    QStringList fileSF;       // hits of the whole text
    QStringList fileSK;       // hits of the single words, once per word a file holds
    QStringList fileGabungan; // the combined hits; filled only when the whole text was found
    bool found = false;       // the whole text was found in at least one file
    QString lastText;         // the text given last to the content search
    // Content files that hold the text but have no catalogue record yet (awaiting the catalogue update), in the
    // order of the hits; they are not among `fileGabungan`.
    QStringList withoutRecord;
    // Why the run could not finish (a content file that cannot be read, a catalogue that cannot be opened);
    // empty when it did. The hits found until then are kept above.
    std::optional<Failure> failure;
};

// Fills `outcome` as it goes. A verdalis::Failure on the way ends the run and is kept in `outcome.failure`, with
// the hits found until then; anything else thrown passes on. A word a phrase holds more than once is searched once;
// its hits are given again for every time.
void runSearch(const SearchRequest &request, SearchOutcome &outcome);

// Whole-text hits first, then word hits, each name once, in order. With `isSelected`, only the hits whose
// catalogue number it accepts; a hit whose name gives no number is dropped then.
QStringList combineHits(const QStringList &fileSF, const QStringList &fileSK,
                        const std::function<bool(const QString &catalogueNumber)> &isSelected = {});

} // namespace verdalis::search
