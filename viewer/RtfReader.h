#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextDocument;

namespace verdalis::viewer {

// RTF as word processors write it, read into a QTextDocument: text, character and paragraph formats,
// tab stops, page breaks, tables, PNG and JPEG pictures and hyperlinks.
class RtfReader
{
public:
    // Replaces the document's contents with the rich text read from `data` (RTF bytes).
    // Never crashes, hangs or allocates without bound on damaged input; returns false (and sets *error
    // to a short message) only when `data` is not RTF at all (no "{\rtf" start);
    // damaged RTF reads as much as it can and returns true.
    static bool read(const QByteArray &data, QTextDocument *document, QString *error = nullptr);

    struct Options
    {
        // Lists whose markers Qt can draw (bullets, numbers and letters with plain text around them) become
        // QTextLists, their markers drawn by Qt and no longer in the text (plainTextOf puts them back), so
        // the editor's bullets and numbering work on them; other lists keep text markers. Off: every list
        // keeps its markers as text.
        bool qtLists = true;
    };
    static bool read(const QByteArray &data, QTextDocument *document, const Options &options, QString *error = nullptr);
    // QTextListFormat property of a bulleted list read from a file: the file's bullet character and the
    // style Qt draws it in (a QVariantList of the text and the QTextListFormat::Style), as Word's "o" in
    // Courier New that Qt draws as its circle.
    static constexpr int FileBulletProperty = QTextFormat::UserProperty + 0x5266;
    // QTextListFormat property of a list read from a file: its level there (\ilvl, 0 to 8), which Qt's
    // indent is not when the left indent has no room for it (the list's indent is then 0).
    static constexpr int FileListLevelProperty = QTextFormat::UserProperty + 0x5267;
    // The marker of a paragraph in a QTextList as the file wrote it for text: the file's bullet while the
    // list keeps the style it was read with, else the marker Qt draws (RtfFormat::listMarkerOf).
    static QString fileMarkerOf(const QTextBlock &block);

    // Starts (after optional whitespace or a UTF-8 byte order mark) with "{\rtf".
    static bool looksLikeRtf(const QByteArray &data);

private:
    static qsizetype rtfStart(const QByteArray &data);
};

} // namespace verdalis::viewer
