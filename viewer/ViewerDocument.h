#pragma once

#include <QFont>
#include <QString>

class QTextDocument;

namespace verdalis::viewer {

// A document as the viewer shows it, for the viewer's window and for what prints and converts without one
// (PrintToPdf), so that both lay the same text out alike.

// The font of text whose file gives none.
QFont viewerDefaultFont();
// The white space round the text, in pixels, as on a page.
constexpr double viewerDocumentMargin = 12;

// Before the text is read: the default font and the margin (a change of either lays the whole document out
// again, so they come first).
void prepareViewerDocument(QTextDocument *document);
// After the text is read: its web addresses marked as links.
void finishViewerDocument(QTextDocument *document);
// A file of any format readDocumentFile reads, into a document as the viewer shows it: prepared, read,
// finished. Throws verdalis::Failure when the file cannot be read; the document's text then stays as it was.
void readViewerDocument(const QString &fileName, QTextDocument *document);

} // namespace verdalis::viewer
