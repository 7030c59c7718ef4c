#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::catalogue {

// The scrambling of full documents. In the stored form two marks stand for two characters that depend on
// the catalogue number; both the program and verdalis-tool take them from here and nowhere else.
namespace scrambling {

// Two-character marks made of Windows-1252 characters that never occur in the RTF our writer produces
// (it writes 7-bit text only). The four characters are all different, so a mark can neither overlap
// itself nor the other mark, and unscrambling finds exactly the marks that scrambling put in.
inline const QString FirstMark = QStringLiteral(u"\u00A4\u00A6");  // "¤¦"
inline const QString SecondMark = QStringLiteral(u"\u00AC\u00AF"); // "¬¯"

// The characters a mark stands for, by picked digit 0..9. The first mapping gives only "\" or "{", so
// every stored document lacks one of the two characters that every RTF text begins with and reads as
// garbage, not as rich text, until it is unscrambled with its own number.
inline constexpr char16_t FirstMapping[10] = {u'\\', u'{', u'\\', u'{', u'\\', u'\\', u'{', u'{', u'\\', u'{'};
inline constexpr char16_t SecondMapping[10] = {u'{', u'\\', u'}', u'\\', u'{', u'}', u'\\', u'}', u'{', u'\\'};

} // namespace scrambling

struct DigitPicks
{
    int first = 0;
    int second = 0;
};

// Reads the number text from left to right, passing over every "0": the first digit met is the first pick,
// the first digit after it that differs is the second; a pick never met is 0.
// "1203" -> 1, 2; "2002" -> 2, 0; "1213" -> 1, 2; "4400" -> 4, 0.
DigitPicks pickDigits(const QString &noData);

// The two characters the marks stand for in the document with this number.
QChar firstCharacterFor(const QString &noData);
QChar secondCharacterFor(const QString &noData);

// Stored form -> readable rich text: every first mark becomes the first character, then every second mark
// the second character. A text without marks comes back unchanged.
QString unscrambleText(const QString &stored, const QString &noData);

// The lines of a full document as read from its file, unscrambled in place (the lines are joined by CR LF,
// unscrambled as one text and split again).
void DecryptDokumen(QStringList &Dokumen, const QString &No_Data);

// Readable rich text -> stored form, the opposite of `unscrambleText`: every first character becomes the first
// mark, then every second character the second mark. Throws verdalis::Failure when the text already holds a
// character of the marks, since such a text could not come back unchanged.
QString scrambleText(const QString &richText, const QString &noData);

// Whether the text holds any character used by the two marks.
bool holdsMarkCharacters(const QString &text);

// Documents whose stored text measures this much or more are shown as stored, without a working copy.
inline constexpr qint64 UnscrambleLimit = 5000000;

// The measure of a document: the characters of all lines plus two for the line break after each line.
qint64 documentMeasure(const QStringList &lines);

// Where an opened document is read from.
struct ViewingCopy
{
    QString path;             // the working copy in the temporary folder, or the stored file itself
    bool unscrambled = false; // whether a working copy was written
};

// The name of the original PDF of the full document `noData`, kept beside its stored text ("123.pdf" beside
// "123.mil"): the viewer shows its pages.
QString pageDocumentFileName(const QString &pathFull, const QString &noData);
// That file's name when it is there, else an empty text: the document is then shown from its rich text.
QString pageDocumentOf(const QString &pathFull, const QString &noData);

// Reads the full document `noData` from `pathFull`; when it measures less than the limit, unscrambles it and
// writes the working copy of the same name into `pathTemp` (creating the folder, replacing an earlier copy),
// in the encoding the stored file was read in. Throws verdalis::Failure when the stored file cannot be read or
// the copy cannot be written.
ViewingCopy prepareViewingCopy(const QString &pathFull, const QString &pathTemp, const QString &noData);

} // namespace verdalis::catalogue
