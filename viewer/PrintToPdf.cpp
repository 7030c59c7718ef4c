/*
 * Turns an RTF file into a document and a document into a PDF file, both reporting trouble by
 * throwing. Reading checks the file's first bytes before it touches the caller's document, so a
 * refused file leaves that document as it was. Printing fills a memory buffer, and the target file
 * is written only after printDocument has reported success.
 */
#include "viewer/PrintToPdf.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "base/Version.h"
#include "viewer/DocumentFormat.h"
#include "viewer/DocumentPrinting.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/ViewerDocument.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace verdalis::viewer {

void readRichTextForPrinting(const QString &fileName, QTextDocument *document)
{
    QByteArray bytes = text::readFileBytes(fileName);
    if (bytes.startsWith("%PDF")) {
        throw Failure(QStringLiteral("\"%1\" is a PDF file; only rich text (RTF) is printed").arg(fileName));
    }
    // A UTF-8 byte order mark would stand before "{\rtf" and make the signature check below fail.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    if (!RtfReader::looksLikeRtf(bytes)) {
        throw Failure(QStringLiteral("\"%1\" is not rich text (it does not begin with \"{\\rtf\")").arg(fileName));
    }
    // As the viewer opens a document (readViewerDocument).
    prepareViewerDocument(document);
    readDocumentBytes(bytes, DocumentFormat::Rtf, document);
    finishViewerDocument(document);
}

void printToPdfFile(const QTextDocument &document, const QString &fileName, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool printed = false;
    {
        // The enclosing block destroys the writer before the buffer is read, so no part of the PDF
        // is still pending when its bytes are taken.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(
            QPageLayout(QPageSize(printPaperSize(document), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        // The same resolution as PrintLayoutDevice::dotsPerInch.
        pdf.setResolution(1200);
        const QString documentTitle = RtfFormat::documentTitle(document);
        // A title held by the document itself wins over the caller's.
        pdf.setTitle(documentTitle.isEmpty() ? title : documentTitle);
        pdf.setCreator(base::applicationTitle());
        printed = printDocument(document, &pdf);
    }
    if (!printed) {
        throw Failure(QStringLiteral("the pages of \"%1\" cannot be made").arg(fileName));
    }
    base::writeFileAtomically(fileName, buffer.data());
}

} // namespace verdalis::viewer
