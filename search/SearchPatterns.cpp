#include "search/SearchPatterns.h"

#include "base/TextFile.h"

#include <QtGlobal>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace verdalis::search {

const std::array<unsigned char, 256> &upperCaseTable1252()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b) {
            bytes[b] = static_cast<char>(b);
        }
        text::upperCase1252(bytes);
        for (int b = 0; b < 256; ++b) {
            t[size_t(b)] = static_cast<unsigned char>(bytes[b]);
        }
        return t;
    }();
    return table;
}

namespace {

// The bytes that upper-case to `folded`, at most `room` of them; the count found, which may exceed `room`.
int bytesFoldingTo(unsigned char folded, unsigned char *out, int room)
{
    const auto &upper = upperCaseTable1252();
    int found = 0;
    for (int b = 0; b < 256; ++b) {
        if (upper[size_t(b)] == folded) {
            if (found < room) {
                out[found] = static_cast<unsigned char>(b);
            }
            ++found;
        }
    }
    return found;
}

} // namespace

FoldedPattern::FoldedPattern(const QString &text) : m_bytes(text::encode1252(text))
{
    text::upperCase1252(m_bytes);
    m_canMatch = !m_bytes.isEmpty() && !m_bytes.contains('\0');
    if (m_canMatch) {
        // The vector search compares the first and the last byte with every byte that folds to them; it is
        // used only when there are one or two such bytes (the letter and its lower case), as in our table.
        const int first = bytesFoldingTo(static_cast<unsigned char>(m_bytes.front()), m_first, 2);
        const int last = bytesFoldingTo(static_cast<unsigned char>(m_bytes.back()), m_last, 2);
        m_vectorSearch = first >= 1 && first <= 2 && last >= 1 && last <= 2;
        if (first == 1) {
            m_first[1] = m_first[0];
        }
        if (last == 1) {
            m_last[1] = m_last[0];
        }
    }
}

bool FoldedPattern::matchesAt(const unsigned char *at) const
{
    const auto &upper = upperCaseTable1252();
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const qsizetype m = m_bytes.size();
    for (qsizetype j = 0; j < m; ++j) {
        if (upper[at[j]] != p[j]) {
            return false;
        }
    }
    return true;
}

qsizetype FoldedPattern::findIn(const char *data, qsizetype length) const
{
    const qsizetype m = m_bytes.size();
    if (!m_canMatch || length < m) {
        return -1;
    }
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    const qsizetype lastStart = length - m;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Candidates are the positions whose first and last bytes fold to the pattern's; only they are compared
    // through the table. Sixteen positions at a time.
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(m_first[0]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(m_first[1]));
    const __m128i l0 = _mm_set1_epi8(static_cast<char>(m_last[0]));
    const __m128i l1 = _mm_set1_epi8(static_cast<char>(m_last[1]));
    for (; m_vectorSearch && i + 15 <= lastStart; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + m - 1));
        const __m128i firstHits = _mm_or_si128(_mm_cmpeq_epi8(x, f0), _mm_cmpeq_epi8(x, f1));
        const __m128i lastHits = _mm_or_si128(_mm_cmpeq_epi8(y, l0), _mm_cmpeq_epi8(y, l1));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(firstHits, lastHits)));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            if (matchesAt(s + i + bit)) {
                return i + bit;
            }
            mask &= mask - 1;
        }
    }
#endif
    const auto &upper = upperCaseTable1252();
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const unsigned char first = p[0];
    const unsigned char last = p[m - 1];
    for (; i <= lastStart; ++i) {
        if (upper[s[i]] == first && upper[s[i + m - 1]] == last && matchesAt(s + i)) {
            return i;
        }
    }
    return -1;
}

TextPattern::TextPattern(const QString &text) : m_text(text) {}

bool TextPattern::needed(const QString &text)
{
    return !text.isEmpty() && !text::representableIn1252(text);
}

bool TextPattern::occursIn(const QString &text) const
{
    // No match across a zero character, as in the bytes: the text holds none.
    return !m_text.isEmpty() && !m_text.contains(QChar(0)) && text.contains(m_text, Qt::CaseInsensitive);
}

bool TextPattern::occursInFile(const char *data, qsizetype length) const
{
    if (!startsWithByteOrderMark(data, length)) {
        return false;
    }
    return occursIn(text::decodeText(QByteArray::fromRawData(data, length)).text);
}

bool startsWithByteOrderMark(const char *data, qsizetype length)
{
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    if (length >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) {
        return true;
    }
    return length >= 2 && ((s[0] == 0xFF && s[1] == 0xFE) || (s[0] == 0xFE && s[1] == 0xFF));
}

namespace {

// The 1252 byte of each character of U+0080..U+FFFF that has one, else '?'; built from the decode table so
// both directions agree.
struct EncodeTable
{
    std::array<unsigned char, 0x10000> byteOf{};

    EncodeTable()
    {
        byteOf.fill('?');
        for (int c = 0; c < 0x80; ++c) {
            byteOf[size_t(c)] = static_cast<unsigned char>(c);
        }
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b) {
            bytes[b] = static_cast<char>(b);
        }
        const QString decoded = text::decode1252(bytes);
        for (int b = 0x80; b < 256; ++b) {
            byteOf[decoded[b].unicode()] = static_cast<unsigned char>(b);
        }
    }
};

const EncodeTable &encodeTable()
{
    static const EncodeTable table;
    return table;
}

// Strict UTF-8 to 1252 for the common case. Returns false, leaving `out` unspecified, on anything that the
// toolkit's decoder might treat in its own way: malformed or overlong sequences, encoded surrogates and
// U+FEFF, so that the slow path decides those.
bool convertWellFormedUtf8(const unsigned char *s, qsizetype n, QByteArray &out)
{
    out.resize(n);
    char *dst = out.data();
    qsizetype w = 0;
    qsizetype i = 0;
    const auto &byteOf = encodeTable().byteOf;
    const auto cont = [&](qsizetype at) { return at < n && (s[at] & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            // Runs of ASCII, eight bytes at a time.
            while (i + 8 <= n) {
                quint64 word;
                std::memcpy(&word, s + i, 8);
                if (word & 0x8080808080808080ULL) {
                    break;
                }
                std::memcpy(dst + w, s + i, 8);
                w += 8;
                i += 8;
            }
            while (i < n && s[i] < 0x80) {
                dst[w++] = static_cast<char>(s[i++]);
            }
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(i + 1)) {
                return false;
            }
            const unsigned code = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            dst[w++] = static_cast<char>(byteOf[code]);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(i + 1) || !cont(i + 2)) {
                return false;
            }
            const unsigned code = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFEFF) {
                return false;
            }
            dst[w++] = static_cast<char>(byteOf[code]);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) {
                return false;
            }
            const unsigned code =
                ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            if (code < 0x10000 || code > 0x10FFFF) {
                return false;
            }
            dst[w++] = '?'; // one character outside the basic plane, one '?'
            i += 4;
        } else {
            return false;
        }
    }
    out.truncate(w);
    return true;
}

} // namespace

QByteArray searchBytesOfMarkedFile(const char *data, qsizetype length)
{
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    if (length >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) {
        QByteArray out;
        if (convertWellFormedUtf8(s + 3, length - 3, out)) {
            return out;
        }
    }
    return text::encode1252(text::decodeText(QByteArray(data, length)).text);
}

} // namespace verdalis::search
