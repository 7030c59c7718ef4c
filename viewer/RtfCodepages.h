#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <unordered_map>

class QStringDecoder;

namespace verdalis::viewer {

// The code pages an RTF file can name (\ansicpgN, \fcharsetN, \cpgN) and their decoding to Unicode.
// Single-byte Windows, DOS and Mac pages are decoded from tables of our own; double-byte East Asian
// pages go through QStringDecoder when the Qt build has them.
class RtfCodepages
{
public:
    // The Symbol font (\fcharset2): its bytes are glyph numbers, read as U+F000 + byte as Word does.
    static constexpr int SymbolCodepage = 42;

    RtfCodepages();
    ~RtfCodepages();
    RtfCodepages(const RtfCodepages &) = delete;
    RtfCodepages &operator=(const RtfCodepages &) = delete;

    // \fcharset238 -> 1250; 0 for "use the document's code page" (\fcharset1 and unknown sets).
    static int codepageOfCharset(int charset);
    static bool isSingleByte(int codepage);
    // A byte of a single-byte page; bytes below 0x80 are ASCII in every page except Symbol.
    static QChar decodeByte(int codepage, unsigned char byte);
    // A character of the Symbol font (U+F020..U+F0FF, as decodeByte gives it and Word writes it in \\u)
    // as the Unicode character its glyph shows: U+F061 -> U+03B1 (alpha), U+F0B7 -> U+2022 (bullet).
    static QChar unicodeOfSymbolGlyph(QChar glyph);
    // A glyph of the Wingdings font (its byte, or U+F000 + byte as Word writes it in \\u) as the Unicode
    // character it shows: 0xA7 -> U+25AA (small square), 0xD8 -> U+27A2 (arrowhead), 0xFC -> U+2714 (check
    // mark). Null for the glyphs that have no such character here.
    static QChar unicodeOfWingdingsGlyph(QChar glyph);
    // The Windows-1252 byte of `ch`, or 0 when the character has none (ASCII is not asked for).
    static unsigned char encode1252(QChar ch);

    // Any supported page, single- or double-byte; unknown pages read as Windows-1252.
    QString decode(int codepage, const QByteArray &bytes);

private:
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace verdalis::viewer
