#include "search/BlockSearch.h"

#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/SearchPatterns.h"
#include "search/Utilities.h"

#include <QFile>
#include <QFileInfo>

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

// Where a block of the pending bytes of a marked file can end with no character cut in two, or 0 when there is no
// such place yet. UTF-8 is cut after two ASCII bytes in a row, where no decoder can be inside a character and
// the next block starts with no mark; UTF-16 at a code unit that is not the first half of a pair.
qsizetype safeCut(const QByteArray &pending, Mark mark)
{
    if (mark == Mark::Utf8) {
        for (qsizetype i = pending.size() - 1; i >= 2; --i) {
            if (uchar(pending[i - 1]) < 0x80 && uchar(pending[i - 2]) < 0x80) {
                return i - 1; // after the first of the two: the next block starts with an ASCII byte
            }
        }
        return 0;
    }
    qsizetype cut = pending.size() & ~qsizetype(1);
    if (cut >= 2) {
        const uchar a = uchar(pending[cut - 2]);
        const uchar b = uchar(pending[cut - 1]);
        const char16_t unit = mark == Mark::Utf16LE ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
        if (QChar::isHighSurrogate(unit)) {
            cut -= 2;
        }
    }
    return cut;
}

QString decodePiece(const QByteArray &piece, Mark mark)
{
    if (mark == Mark::Utf8) {
        return QString::fromUtf8(piece);
    }
    // The same units as the whole-file decoder: a last odd byte is dropped.
    const QByteArray withMark = (mark == Mark::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + piece;
    return text::decodeText(withMark).text;
}

// The text of a file with a byte-order mark, converted to 1252 and searched block by block, so that a file of
// any size takes one block of memory: the same answer as converting the whole text.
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
        const qsizetype cut = atEnd ? pending.size() : safeCut(pending, mark);
        if (cut <= 0 && !atEnd) {
            continue; // no safe place yet: read on
        }
        const QString decoded = decodePiece(pending.left(cut), mark);
        pending.remove(0, cut);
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

} // namespace verdalis::search
