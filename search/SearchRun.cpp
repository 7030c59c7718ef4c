#include "search/SearchRun.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/ContentSearch.h"
#include "search/SearchPatterns.h"
#include "search/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace verdalis::search {

namespace {

enum class Mark { None, Utf8, Utf16LE, Utf16BE };

Mark markOf(const QByteArray &head)
{
    if (head.startsWith("\xEF\xBB\xBF")) {
        return Mark::Utf8;
    }
    if (head.startsWith("\xFF\xFE")) {
        return Mark::Utf16LE;
    }
    if (head.startsWith("\xFE\xFF")) {
        return Mark::Utf16BE;
    }
    return Mark::None;
}

constexpr qsizetype kMarkedBlock = 1 << 20;

// The text of a file with a byte-order mark, converted to 1252 and searched block by block, so that a file of
// any size takes one block of memory: the same answer as converting the whole text. UTF-8 is cut after two
// ASCII bytes in a row, where no decoder can be inside a character and the next block starts with no mark;
// UTF-16 at a code unit that is not the first half of a pair.
bool markedFileContains(QFile &file, Mark mark, const QString &path, const QString &text)
{
    const FoldedPattern pattern(text);
    const bool byText = TextPattern::needed(text);
    const TextPattern textPattern(text);
    if (!byText && !pattern.canMatch()) {
        return false;
    }
    file.seek(mark == Mark::Utf8 ? 3 : 2);
    QByteArray pending; // bytes read but not converted yet
    QByteArray window;  // the end of the converted text before this block, then this block
    QString textWindow; // the same for a text 1252 cannot hold, unconverted
    const qsizetype keep = byText ? text.size() - 1 : pattern.size() - 1;
    bool atEnd = false;
    while (!atEnd) {
        const QByteArray more = file.read(kMarkedBlock);
        if (more.isEmpty() && file.error() != QFileDevice::NoError) {
            throw Failure(QStringLiteral("Tidak dapat membaca berkas \"%1\": %2").arg(path, file.errorString()));
        }
        atEnd = more.isEmpty();
        pending += more;
        qsizetype cut = pending.size();
        if (!atEnd) {
            if (mark == Mark::Utf8) {
                cut = -1;
                for (qsizetype i = pending.size() - 1; i >= 2; --i) {
                    if (uchar(pending[i - 1]) < 0x80 && uchar(pending[i - 2]) < 0x80) {
                        cut = i - 1; // after the first of the two: the next block starts with an ASCII byte
                        break;
                    }
                }
                if (cut <= 0) {
                    continue; // no safe place yet: read on
                }
            } else {
                cut = pending.size() & ~qsizetype(1);
                if (cut >= 2) {
                    const uchar a = uchar(pending[cut - 2]);
                    const uchar b = uchar(pending[cut - 1]);
                    const char16_t unit = mark == Mark::Utf16LE ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
                    if (QChar::isHighSurrogate(unit)) {
                        cut -= 2;
                    }
                }
                if (cut <= 0) {
                    continue;
                }
            }
        }
        const QByteArray piece = pending.left(cut);
        pending.remove(0, cut);
        QString decoded;
        if (mark == Mark::Utf8) {
            decoded = QString::fromUtf8(piece);
        } else {
            // The same units as the whole-file decoder: a last odd byte is dropped.
            const QByteArray withMark =
                (mark == Mark::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + piece;
            decoded = text::decodeText(withMark).text;
        }
        if (byText) {
            textWindow += decoded;
            if (textPattern.occursIn(textWindow)) {
                return true;
            }
            if (textWindow.size() > keep) {
                textWindow.remove(0, textWindow.size() - keep);
            }
            continue;
        }
        window += text::encode1252(decoded);
        if (pattern.occursIn(window.constData(), window.size())) {
            return true;
        }
        if (window.size() > keep) {
            window.remove(0, window.size() - keep);
        }
    }
    return false;
}

} // namespace

bool contentFileContains(const QString &path, const QString &text)
{
    if (QFileInfo(path).isFile()) { // a named pipe is never opened here: FindTextInFile refuses it
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const Mark mark = markOf(file.read(3));
            if (mark != Mark::None) {
                return markedFileContains(file, mark, path, text);
            }
            if (TextPattern::needed(text)) {
                return false; // a text 1252 cannot hold is in no file written in 1252
            }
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
    QStringList texts;
    if (!request.text.isEmpty()) {
        texts.append(request.text);
    }
    if (request.frasa) {
        for (const QString &word : phraseWords(request.text)) {
            if (!word.isEmpty()) {
                texts.append(word);
            }
        }
    }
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

} // namespace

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

    if (request.engine && sameFolder(request.engine->pathContent(), request.pathContent)) {
        findWithEngine(request, outcome, afterFind);
    } else {
        // Each distinct word is read for once; a repeated word gives the hits of its first search again.
        QHash<QString, QStringList> wordHits;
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
    }
    if (outcome.fileSF.isEmpty()) {
        return;
    }
    outcome.found = true;
    if (request.beforeAssembly) {
        request.beforeAssembly();
    }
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

} // namespace verdalis::search
