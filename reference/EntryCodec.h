#pragma once

#include <QByteArray>
#include <QString>

namespace verdalis::reference {

// The 64 characters of a stored explanation. A character's position in this table, counted from 0, is its
// 6-bit value. The order is Verdalis's own; the program's decoder and verdalis-tool's encoder share it, so a
// database prepared by the tool reads back exactly. Blank, line break and '=' are not in it: a stored value
// ends at the first of them.
extern const char kEntryAlphabet[65];

// The 6-bit value of a character of the alphabet, or -1 for any other character (case matters).
int alphabetValueOf(QChar character);

// One decoding pass: four characters carry three bytes, packed as Base64 packs them; a trailing single
// character gives nothing, two give one byte, three give two. The first character outside the alphabet ends
// the text without an error, so a damaged value shows as a shortened text.
//
// How bytes become characters: a byte sequence that is valid UTF-8 is read as UTF-8 (verdalis-tool always
// writes UTF-8, so every Unicode text survives, accented letters, "€" and line breaks included); any other
// sequence is read one character per byte in Windows-1252, the code page of databases prepared on Windows
// (byte 233 is "é", byte 128 is "€"). Pure ASCII reads the same either way.
QString DecodeOnce(const QString &stored);

// `passCount` < 0: the text unchanged; otherwise DecodeOnce applied passCount + 1 times, each pass to the
// output of the one before.
QString DecodeText(const QString &stored, int passCount);

// The bytes of one pass, before they are read as text.
QByteArray decodeBytes(const QString &stored);
// UTF-8 when the bytes are valid UTF-8, else Windows-1252, one character per byte.
QString textOfDecodedBytes(const QByteArray &bytes);

// The inverse of DecodeOnce: the text's UTF-8 bytes packed six bits per alphabet character, without padding.
QString EncodeOnce(const QString &text);
// The inverse of DecodeText: `passCount` < 0 returns the text unchanged, otherwise EncodeOnce applied
// passCount + 1 times.
QString EncodeText(const QString &text, int passCount);
// Packs bytes as they stand (for values that must carry a given byte, such as a Windows-1252 one).
QString encodeBytes(const QByteArray &bytes);

} // namespace verdalis::reference
