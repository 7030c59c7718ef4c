#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// The patterns a search text is looked for with: in the bytes of a file compared through the Windows-1252
// upper-case table, or in the text of a file with a byte-order mark; and the bytes such a file is searched by.
namespace verdalis::search {

// Windows-1252 upper case as one table, the same conversion FindTextInFile applies to both sides.
const std::array<unsigned char, 256> &upperCaseTable1252();

// A search text prepared once for a whole search: converted to 1252 and upper-cased, then looked for in raw
// file bytes that are compared through the upper-case table, so the file text is never rewritten.
// The answer is the block search's: a text is found when its folded bytes occur in the folded file bytes;
// a text with a zero byte is never found (nothing is found across a zero byte).
class FoldedPattern
{
public:
    FoldedPattern() = default;
    explicit FoldedPattern(const QString &text);

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }
    // False for an empty text and for one that holds a zero byte: neither is ever found.
    bool canMatch() const { return m_canMatch; }

    // Offset of the first occurrence in `data`, or -1.
    qsizetype findIn(const char *data, qsizetype length) const;
    bool occursIn(const char *data, qsizetype length) const { return findIn(data, length) >= 0; }

private:
    bool matchesAt(const unsigned char *at) const;

    QByteArray m_bytes;
    bool m_canMatch = false;
    bool m_vectorSearch = false;
    // The bytes that fold to the first and to the last pattern byte (the byte itself and its lower case; twice
    // the same byte when it has no other).
    unsigned char m_first[2] = {0, 0};
    unsigned char m_last[2] = {0, 0};
};

// A search text with characters Windows-1252 cannot hold: only the text of a file with a byte-order mark can
// hold it, and it is looked for in that text itself (case ignored), never in bytes where such characters have
// become '?'.
class TextPattern
{
public:
    TextPattern() = default;
    explicit TextPattern(const QString &text);

    // Whether the search needs this instead of FoldedPattern.
    static bool needed(const QString &text);
    const QString &text() const { return m_text; }
    // Whether the raw bytes of a file (its byte-order mark included) hold the text; a file without a mark never
    // does.
    bool occursInFile(const char *data, qsizetype length) const;
    // Whether decoded text holds it.
    bool occursIn(const QString &text) const;

private:
    QString m_text;
};

// Whether the bytes start with a UTF-8 or UTF-16 byte-order mark (the first block is enough to tell).
bool startsWithByteOrderMark(const char *data, qsizetype length);

// The bytes a file with a byte-order mark is searched by: its text converted to 1252, characters that 1252
// cannot hold becoming '?'. The same bytes as text::encode1252(text::decodeText(bytes).text), found without
// building the text when the file is well-formed UTF-8.
QByteArray searchBytesOfMarkedFile(const char *data, qsizetype length);

} // namespace verdalis::search
