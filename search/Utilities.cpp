#include "search/Utilities.h"

#include "base/Failure.h"
#include "base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace verdalis::search {

void GetField(const QString &text, QChar delimiter, int n, QString &output)
{
    int counter = 1;
    QString accumulator;
    for (const QChar c : text) {
        if (c != delimiter) {
            accumulator.append(c);
            continue;
        }
        ++counter;
        if (counter == n) {
            output = accumulator;
        } else {
            accumulator.clear();
        }
    }
}

int CountFields(const QString &text, QChar delimiter)
{
    return 1 + static_cast<int>(text.count(delimiter));
}

namespace {

QByteArray preparePattern(const QString &pattern, bool caseSensitive)
{
    QByteArray bytes = text::encode1252(pattern);
    if (!caseSensitive) {
        text::upperCase1252(bytes);
    }
    return bytes;
}

// Scans a zero-terminated block run by run; returns the offset of the match inside the block or -1.
qsizetype scanBlock(char *block, qsizetype length, const QByteArray &pattern, bool caseSensitive)
{
    qsizetype pos = 0;
    while (pos < length) {
        const qsizetype runLength = static_cast<qsizetype>(std::strlen(block + pos));
        if (!caseSensitive) {
            text::upperCase1252(block + pos, runLength);
        }
        if (runLength >= pattern.size()) {
            const void *hit = memmem(block + pos, static_cast<size_t>(runLength), pattern.constData(),
                                     static_cast<size_t>(pattern.size()));
            if (hit) {
                return static_cast<const char *>(hit) - block;
            }
        }
        pos += runLength + 1;
    }
    return -1;
}

constexpr qsizetype kBlockSize = 32768;

} // namespace

int FindTextInFile(const QString &fileName, const QString &pattern, bool caseSensitive)
{
    if (pattern.isEmpty() || fileName.isEmpty()) {
        return -1;
    }
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Tidak dapat membuka berkas \"%1\": %2")
                          .arg(fileName, QFileInfo(fileName).isDir() ? QStringLiteral("berkas itu sebuah folder")
                                                                     : file.errorString()));
    }
    const QByteArray needle = preparePattern(pattern, caseSensitive);
    const qsizetype overlap = needle.size();
    const qsizetype blockSize = std::max(kBlockSize, 2 * overlap);
    std::vector<char> buffer(static_cast<size_t>(blockSize) + 1);

    const qint64 size = file.size();
    qint64 remaining = size;
    while (remaining > 0) {
        const qint64 wanted = std::min<qint64>(remaining, blockSize);
        const qint64 got = file.read(buffer.data(), wanted);
        if (got < 0) {
            throw Failure(QStringLiteral("Tidak dapat membaca berkas \"%1\": %2").arg(fileName, file.errorString()));
        }
        if (got == 0) {
            break; // the file became shorter while it was read
        }
        buffer[static_cast<size_t>(got)] = '\0';
        const qsizetype at = scanBlock(buffer.data(), got, needle, caseSensitive);
        if (at >= 0) {
            return static_cast<int>((size - remaining) + at);
        }
        remaining -= got;
        if (remaining > 0) {
            file.seek(file.pos() - overlap);
            remaining += overlap;
        }
    }
    return -1;
}

int FindTextInBytes(QByteArray bytes, const QString &pattern, bool caseSensitive)
{
    if (pattern.isEmpty()) {
        return -1;
    }
    const QByteArray needle = preparePattern(pattern, caseSensitive);
    const qsizetype length = bytes.size();
    bytes.append('\0');
    return static_cast<int>(scanBlock(bytes.data(), length, needle, caseSensitive));
}

bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i;
            qsizetype je = j;
            while (ie < a.size() && a[ie].isDigit()) {
                ++ie;
            }
            while (je < b.size() && b[je].isDigit()) {
                ++je;
            }
            // Compare by value: strip leading zeros, then length, then digits.
            qsizetype is = i;
            qsizetype js = j;
            while (is + 1 < ie && a[is] == u'0') {
                ++is;
            }
            while (js + 1 < je && b[js] == u'0') {
                ++js;
            }
            if (ie - is != je - js) {
                return ie - is < je - js;
            }
            const int cmp = QStringView(a).mid(is, ie - is).compare(QStringView(b).mid(js, je - js));
            if (cmp != 0) {
                return cmp < 0;
            }
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) {
        return (a.size() - i) < (b.size() - j);
    }
    return a < b;
}

void ListFiles(const QString &folder, QStringList &list)
{
    // The wildcard is appended to the folder text as it stands, so a folder without its final
    // separator lists the entries of its parent whose names start with the folder's own name.
    const QFileInfo pattern(folder + QStringLiteral("*.*"));
    QDir dir(pattern.path());
    if (!dir.exists()) {
        return;
    }
    QString filter = pattern.fileName();
    if (filter.endsWith(QStringLiteral("*.*"))) {
        filter.chop(2); // "*.*" means every file, with or without a dot in its name
    }
    const QStringList filters{filter};
    QStringList names = dir.entryList(filters, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(names.begin(), names.end(), naturalLess);
    list.append(names);
}

QStringList phraseWords(const QString &text)
{
    // The same pieces as GetField(text + " ", ' ', n) for n = 2 .. CountFields(text + " ", ' '), in one pass.
    QStringList words = (text + u' ').split(u' ');
    words.removeLast();
    return words;
}

} // namespace verdalis::search
