#pragma once

#include <QByteArray>

class QTextDocument;

namespace verdalis::viewer {

// A QTextDocument as RTF that RtfReader reads back to the same text and formats: fonts, colours,
// character and paragraph formats, tab stops, page breaks, simple tables, PNG pictures and hyperlinks.
class RtfWriter
{
public:
    // RTF 1 with \ansi\ansicpg1252; the output is 7-bit ASCII only.
    static QByteArray write(const QTextDocument &document);
};

} // namespace verdalis::viewer
