#include "search/SearchRun.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "search/ContentSearch.h"
#include "search/Utilities.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace verdalis::search {

void findFilesContaining(const QStringList &files, const QStringList &skip, const QString &folder, const QString &text,
                         QStringList &result)
{
    if (text.isEmpty()) {
        return;
    }
    // Every file read once, on all processors, with no index; the answers of the block search.
    ContentSearch scan(folder, QString(), ContentSearch::Mode::ScanOnly);
    scan.findFilesContaining(files, skip, text, result);
}

QStringList combineHits(const QStringList &fileSF, const QStringList &fileSK,
                        const std::function<bool(const QString &catalogueNumber)> &isSelected)
{
    QStringList combined;
    QSet<QString> present;
    present.reserve(fileSF.size() + fileSK.size());
    combined.reserve(fileSF.size() + fileSK.size());
    const auto take = [&](const QString &name) {
        if (present.contains(name)) {
            return;
        }
        if (isSelected) {
            const QString number = base::catalogueNumberOf(name);
            if (number.isEmpty()) {
                return;
            }
            try {
                if (!isSelected(number)) {
                    return;
                }
            } catch (const Failure &) {
                return; // a failed lookup drops this hit only
            }
        }
        present.insert(name);
        combined.append(name);
    };
    for (const QString &name : fileSF) {
        take(name);
    }
    for (const QString &name : fileSK) {
        take(name);
    }
    return combined;
}

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// The whole text and, in phrase mode, every word, from one reading of each file that must be read.
void findWithEngine(const SearchRequest &request, SearchOutcome &outcome, const std::function<void()> &afterFind)
{
    const QStringList texts = searchPatterns(request.text, request.frasa);
    if (texts.isEmpty()) {
        return;
    }
    // Each distinct text is looked for once; a word the phrase repeats gives its hits again.
    QStringList distinct;
    std::vector<qsizetype> slot;
    slot.reserve(size_t(texts.size()));
    {
        QHash<QString, qsizetype> seen;
        for (const QString &t : std::as_const(texts)) {
            auto it = seen.constFind(t);
            if (it == seen.constEnd()) {
                it = seen.insert(t, distinct.size());
                distinct.append(t);
            }
            slot.push_back(it.value());
        }
    }
    const FileAnswers answers = request.engine->findEach(request.fileList, QStringList(), distinct);
    qsizetype t = 0;
    if (!request.text.isEmpty()) {
        outcome.lastText = request.text;
        appendHits(request.fileList, answers, size_t(slot[size_t(t)]), outcome.fileSF, outcome.fileSF);
        ++t;
        afterFind();
    }
    for (; t < texts.size(); ++t) {
        outcome.lastText = texts[t];
        appendHits(request.fileList, answers, size_t(slot[size_t(t)]), outcome.fileSF, outcome.fileSK);
        afterFind();
    }
}

// Each text read for with the block search, file after file; a repeated word gives the hits of its first
// search again.
void findWithoutEngine(const SearchRequest &request, SearchOutcome &outcome, const std::function<void()> &afterFind)
{
    const QStringList texts = searchPatterns(request.text, request.frasa);
    if (texts.isEmpty()) {
        return;
    }
    outcome.lastText = texts.first();
    findFilesContaining(request.fileList, outcome.fileSF, request.pathContent, texts.first(), outcome.fileSF);
    afterFind();
    QHash<QString, QStringList> wordHits;
    for (qsizetype k = 1; k < texts.size(); ++k) {
        const QString &word = texts[k];
        outcome.lastText = word;
        auto known = wordHits.constFind(word);
        if (known == wordHits.constEnd()) {
            QStringList hits;
            try {
                findFilesContaining(request.fileList, outcome.fileSF, request.pathContent, word, hits);
            } catch (const Failure &) {
                outcome.fileSK.append(hits); // the hits before the file that failed, as they were found
                throw;
            }
            known = wordHits.insert(word, hits);
        }
        outcome.fileSK.append(known.value());
        afterFind();
    }
}

// The combined hits of a run that found the whole text, narrowed or split by catalogue record as asked.
void assembleHits(const SearchRequest &request, SearchOutcome &outcome)
{
    if (outcome.fileSK.isEmpty() && !request.narrow) {
        // The whole-text search skips what it found already, so its hits hold each name once.
        outcome.fileGabungan = outcome.fileSF;
    } else {
        outcome.fileGabungan =
            combineHits(outcome.fileSF, outcome.fileSK,
                        request.narrow ? request.isSelected : std::function<bool(const QString &)>());
    }
    if (!request.narrow && request.hasRecord) {
        QStringList kept;
        kept.reserve(outcome.fileGabungan.size());
        for (const QString &hit : std::as_const(outcome.fileGabungan)) {
            (request.hasRecord(base::catalogueNumberOf(hit)) ? kept : outcome.withoutRecord).append(hit);
        }
        outcome.fileGabungan = kept;
    }
}

// The run itself; a Failure thrown ends it where it is.
void searchAndAssemble(const SearchRequest &request, SearchOutcome &outcome)
{
    const auto afterFind = [&] {
        if (request.afterFind) {
            request.afterFind();
        }
    };
    if (request.engine && sameFolder(request.engine->pathContent(), request.pathContent)) {
        findWithEngine(request, outcome, afterFind);
    } else {
        findWithoutEngine(request, outcome, afterFind);
    }
    if (outcome.fileSF.isEmpty()) {
        return;
    }
    outcome.found = true;
    if (request.beforeAssembly) {
        request.beforeAssembly();
    }
    assembleHits(request, outcome);
}

} // namespace

void runSearch(const SearchRequest &request, SearchOutcome &outcome)
{
    outcome.fileSF.clear();
    outcome.fileSK.clear();
    outcome.found = false;
    outcome.failure.reset();
    try {
        searchAndAssemble(request, outcome);
    } catch (const Failure &failure) {
        outcome.failure = failure;
    }
}

} // namespace verdalis::search
