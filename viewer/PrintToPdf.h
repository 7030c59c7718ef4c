#pragma once

#include <QString>

class QTextDocument;

namespace verdalis::viewer {

// Reads a rich-text file into a document as the viewer shows it (prepareViewerDocument and
// finishViewerDocument round the reader, as readViewerDocument does for the viewer's window). Throws verdalis::Failure
// when the file cannot be read or is not rich text (a PDF file among them).
void readRichTextForPrinting(const QString &fileName, QTextDocument *document);

// Prints the document as the viewer's print command does (printDocument) into a PDF file on the paper the
// document was written for (printPaperSize), at 1200 dots per inch. The file is made in memory and written
// through a temporary file and a rename, so a failure leaves no part of it. Throws verdalis::Failure.
void printToPdfFile(const QTextDocument &document, const QString &fileName, const QString &title = QString());

} // namespace verdalis::viewer
