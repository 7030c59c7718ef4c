#include "search/SearchRun.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/Utilities.h"

#include <QFile>
#include <QSet>

namespace verdalis::search {

bool contentFileContains(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(3);
        file.close();
        const bool marked =
            head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
        if (marked) {
            const QByteArray converted = text::encode1252(text::readTextFile(path).text);
            return FindTextInBytes(converted, text, false) >= 0;
        }
    }
    return FindTextInFile(path, text, false) >= 0;
}

void findFilesContaining(const QStringList &files, const QStringList &skip, const QString &folder, const QString &text,
                         QStringList &result)
{
    if (text.isEmpty()) {
        return;
    }
    const bool skipGrowsWithResult = &skip == &result;
    QSet<QString> skipped(skip.cbegin(), skip.cend());
    for (const QString &name : files) {
        if (skipped.contains(name)) {
            continue;
        }
        if (contentFileContains(folder + QLatin1Char('/') + name, text)) {
            result.append(name);
            if (skipGrowsWithResult) {
                skipped.insert(name);
            }
        }
    }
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

void runSearch(const SearchRequest &request, SearchOutcome &outcome)
{
    outcome.fileSF.clear();
    outcome.fileSK.clear();
    outcome.found = false;
    const auto afterFind = [&] {
        if (request.afterFind) {
            request.afterFind();
        }
    };

    if (!request.text.isEmpty()) {
        outcome.lastText = request.text;
        findFilesContaining(request.fileList, outcome.fileSF, request.pathContent, request.text, outcome.fileSF);
        afterFind();
    }
    if (request.frasa) {
        for (const QString &word : phraseWords(request.text)) {
            if (word.isEmpty()) {
                continue;
            }
            outcome.lastText = word;
            findFilesContaining(request.fileList, outcome.fileSF, request.pathContent, word, outcome.fileSK);
            afterFind();
        }
    }
    if (outcome.fileSF.isEmpty()) {
        return;
    }
    outcome.found = true;
    if (request.beforeAssembly) {
        request.beforeAssembly();
    }
    outcome.fileGabungan = combineHits(outcome.fileSF, outcome.fileSK,
                                       request.narrow ? request.isSelected : std::function<bool(const QString &)>());
}

} // namespace verdalis::search
