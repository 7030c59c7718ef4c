#pragma once

#include <QByteArray>
#include <QString>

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
        // QTextLists, their markers drawn by Qt and no longer in the text; other lists keep text markers.
        bool qtLists = false;
    };
    static bool read(const QByteArray &data, QTextDocument *document, const Options &options, QString *error = nullptr);
    // Starts (after optional whitespace or a UTF-8 byte order mark) with "{\rtf".
    static bool looksLikeRtf(const QByteArray &data);

private:
    static qsizetype rtfStart(const QByteArray &data);
};

} // namespace verdalis::viewer
