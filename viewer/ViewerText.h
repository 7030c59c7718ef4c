#pragma once

#include <QString>
#include <QTextCursor>
#include <QVector>

class QTextDocument;

namespace verdalis::viewer {

struct LineColumn
{
    int line = 1;   // counted from 1: every paragraph, table cell and line break starts a new line
    int column = 1; // counted from 1
};

// The line and column of a document position, as the status bar shows them.
LineColumn lineAndColumnOf(const QTextDocument &document, int position);

// "Baris:   1  Kolom:  12": each number right-aligned in at least three places.
QString caretPositionText(const LineColumn &position);

struct WebAddress
{
    int position = 0;
    int length = 0;
    QString url; // what is handed to the system: "www.example.org" becomes "http://www.example.org"
};

// The web addresses in a text: words that begin with "http://", "https://", "ftp://", "mailto:" or "www.",
// without the punctuation that ends a sentence after them.
QVector<WebAddress> findWebAddresses(const QString &text);

// Marks every web address of the document as a link (an anchor with the blue, underlined look of a link),
// without changing the document's modified flag. Returns how many were marked.
int markWebAddresses(QTextDocument *document);

// What the find dialog searches for.
struct FindRequest
{
    QString text;
    bool wholeWord = false;
    bool matchCase = false;
    bool up = false;
};

// The next match of `request` from `selection`: down from the end of the selection to the end of the text, or
// up, backwards from the start of the selection. A null cursor when there is none (or the text is empty).
QTextCursor findFrom(const QTextDocument &document, const FindRequest &request, const QTextCursor &selection);

} // namespace verdalis::viewer
