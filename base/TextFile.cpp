/*
 * Reads whole files and converts text between bytes and QString, with Windows-1252 as the fallback
 * encoding. readLines goes through readTextFile, which loads the bytes with readFileBytes and lets
 * decodeText choose the encoding from the byte order mark. The encoding is returned with the text,
 * so that encodeText can write the same format back. The 1252 functions share one set of lookup
 * tables, and the line functions accept CR LF, CR and LF alike.
 */
#include "base/TextFile.h"

#include "base/Failure.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace verdalis::text {

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value,
// as the system conversion does, so every byte survives a decode and encode unchanged.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lookup tables indexed by the unsigned byte value. The upper table starts as the identity, so
// bytes without a capital in 1252, such as 0xDF, map to themselves.
struct Tables
{
    std::array<char16_t, 256> decode{};
    std::array<unsigned char, 256> upper{};

    Tables()
    {
        for (int b = 0; b < 256; ++b) {
            // Outside 0x80..0x9F a byte equals its code point: 0xE9 becomes U+00E9, while 0x80
            // takes entry 0 and becomes U+20AC.
            decode[b] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
            upper[b] = static_cast<unsigned char>(b);
        }
        for (int b = 'a'; b <= 'z'; ++b) {
            upper[b] = static_cast<unsigned char>(b - 0x20);
        }
        for (int b = 0xE0; b <= 0xFE; ++b) {
            // 0xF7 is the division sign; 0x20 below it lies the multiplication sign, which is not
            // its capital.
            if (b != 0xF7) {
                upper[b] = static_cast<unsigned char>(b - 0x20);
            }
        }
        upper[0x9A] = 0x8A; // š -> Š
        upper[0x9C] = 0x8C; // œ -> Œ
        upper[0x9E] = 0x8E; // ž -> Ž
        upper[0xFF] = 0x9F; // ÿ -> Ÿ
    }
};

// Built on the first call, once even with several threads, and so independent of the order in
// which static objects are set up.
const Tables &tables()
{
    static const Tables t;
    return t;
}

// The inverse of the decode table, or -1 when no byte stands for the character. U+0081 gives 0x81
// through the table, but U+0080 gives -1, because byte 0x80 is taken by U+20AC.
int encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

// The UTF-16 code units after a two-byte order mark; an odd last byte is dropped.
QString decodeUtf16(const QByteArray &bytes, bool littleEndian)
{
    // The caller has already matched the mark, so the size is at least 2; 7 bytes give 2 units.
    const qsizetype units = (bytes.size() - 2) / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 + 2 * i]);
        const auto second = static_cast<unsigned char>(bytes[3 + 2 * i]);
        text[i] = QChar(char16_t(littleEndian ? (first | (second << 8)) : ((first << 8) | second)));
    }
    return text;
}

} // namespace

QString decode1252(const QByteArray &bytes)
{
    const auto &decode = tables().decode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Without the cast, bytes from 0x80 up could become negative indexes where char is signed.
        dst[i] = QChar(decode[static_cast<unsigned char>(bytes[i])]);
    }
    return out;
}

QByteArray encode1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = encodeChar(c);
        if (b >= 0) {
            out.append(static_cast<char>(b));
        } else {
            out.append('?');
            // A surrogate pair is one character to the reader, so it becomes one '?' instead of
            // two.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
            }
        }
    }
    return out;
}

// Tells beforehand whether encode1252 would have to put in a '?'.
bool representableIn1252(const QString &text)
{
    for (const QChar c : text) {
        if (encodeChar(c.unicode()) < 0) {
            return false;
        }
    }
    return true;
}

void upperCase1252(char *bytes, qsizetype length)
{
    const auto &upper = tables().upper;
    for (qsizetype i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(upper[static_cast<unsigned char>(bytes[i])]);
    }
}

void upperCase1252(QByteArray &bytes)
{
    // The non-const data() detaches a shared array, so other copies of it keep their case.
    upperCase1252(bytes.data(), bytes.size());
}

// The mark is cut off the text. Without one the bytes are read as 1252, even if they happen to be
// valid UTF-8.
DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.encoding = Encoding::Utf8;
        result.text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        result.encoding = Encoding::Utf16LE;
        result.text = decodeUtf16(bytes, true);
    } else if (bytes.startsWith("\xFE\xFF")) {
        result.encoding = Encoding::Utf16BE;
        result.text = decodeUtf16(bytes, false);
    } else {
        result.text = decode1252(bytes);
    }
    return result;
}

// Puts back the mark that decodeText removed; Ansi has none and leaves the switch for encode1252,
// where unmappable characters are lost to '?'.
QByteArray encodeText(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = encoding == Encoding::Utf16LE;
        QByteArray out(little ? "\xFF\xFE" : "\xFE\xFF");
        out.reserve(2 + 2 * text.size());
        for (const QChar c : text) {
            const char lo = static_cast<char>(c.unicode() & 0xFF);
            const char hi = static_cast<char>(c.unicode() >> 8);
            out.append(little ? lo : hi);
            out.append(little ? hi : lo);
        }
        return out;
    }
    case Encoding::Ansi:
        break;
    }
    return encode1252(text);
}

// Cuts at each line end and keeps empty lines: "a\r\n\nb" gives "a", "" and "b". An empty text
// gives no lines, and a final line end adds none.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
        ++i;
    }
    if (start < n) {
        lines.append(text.mid(start));
    }
    return lines;
}

// Makes every line end CR LF and drops a single one at the very end: "a\nb\r" becomes "a\r\nb",
// and "a\r\n\r\n" becomes "a\r\n". The first pass spares texts already in that form the
// rebuilding.
QString joinedLines(const QString &text)
{
    const qsizetype n = text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    // A text whose every line end is CR LF already is itself, but for its final line end.
    bool crlfOnly = true;
    for (qsizetype i = 0; i < n && crlfOnly; ++i) {
        if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') {
            ++i;
        } else if (p[i] == u'\r' || p[i] == u'\n') {
            crlfOnly = false;
        }
    }
    if (crlfOnly) {
        return text.endsWith(QStringLiteral("\r\n")) ? text.chopped(2) : text;
    }
    QString joined;
    joined.reserve(n + n / 16 + 2);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            joined.append(QStringLiteral("\r\n"));
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') {
                ++i;
            }
        } else {
            joined.append(QChar(c));
        }
    }
    // Reading p[n - 1] needs a non-empty text, which holds here because an empty one has returned
    // above. Two units are chopped because even a lone CR or LF was written as CR LF.
    if (p[n - 1] == u'\r' || p[n - 1] == u'\n') {
        joined.chop(2);
    }
    return joined;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        throw Failure(QStringLiteral("Tidak dapat membaca berkas \"%1\": berkas itu sebuah folder.").arg(path));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Tidak dapat membuka berkas \"%1\": %2").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    // readAll returns no error of its own, so a failed read would otherwise pass for an empty or
    // shorter file.
    if (file.error() != QFileDevice::NoError) {
        throw Failure(QStringLiteral("Tidak dapat membaca berkas \"%1\": %2").arg(path, file.errorString()));
    }
    return bytes;
}

DecodedText readTextFile(const QString &path)
{
    return decodeText(readFileBytes(path));
}

// Drops the encoding; a caller that means to write the file back in its format needs readTextFile.
QStringList readLines(const QString &path)
{
    return splitLines(readTextFile(path).text);
}

} // namespace verdalis::text
