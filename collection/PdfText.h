#pragma once

#include "collection/DocumentImport.h"

#include <QByteArray>
#include <QString>

namespace verdalis::collection {

// The words of a PDF: its text layer, or, when its pages hold (almost) no text, what recognition reads from them.
struct PdfText
{
    // The pages' texts in order, a blank line between two pages.
    QString text;
    int pages = 0;
    bool recognised = false;
    // For a scan, the PDF to keep instead of it: the pages as they were drawn for recognition, with the words read
    // as an invisible text layer where they stand (ScanPdfWriter); empty for a PDF with text of its own.
    QByteArray scanPdf;
};

// Reads the PDF `bytes` of the file `path`. A PDF whose pages give on average fewer than twenty letters is taken
// for a scan: each page is drawn once at 300 dots per inch (less for a page too large to draw at that), its words
// recognised and the page written into `scanPdf` with them. Throws verdalis::Failure when the bytes are no PDF poppler
// can open, the PDF is locked by a password, it has no pages, or the import is cancelled.
PdfText readPdfText(const QByteArray &bytes, const QString &path, const ImportProgress &progress);

} // namespace verdalis::collection
