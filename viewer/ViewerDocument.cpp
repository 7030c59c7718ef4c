/*
 * Gives a text document its default font and margin, loads a file into it and marks its web
 * addresses, in one call or as separate steps around another reader.
 */
#include "viewer/ViewerDocument.h"

#include "viewer/DocumentFormat.h"
#include "viewer/ViewerText.h"

#include <QTextDocument>

namespace verdalis::viewer {

QFont viewerDefaultFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

void prepareViewerDocument(QTextDocument *document)
{
    document->setDefaultFont(viewerDefaultFont());
    document->setDocumentMargin(viewerDocumentMargin);
}

void finishViewerDocument(QTextDocument *document)
{
    markWebAddresses(document);
}

void readViewerDocument(const QString &fileName, QTextDocument *document)
{
    prepareViewerDocument(document);
    readDocumentFile(fileName, document);
    // Skipped when reading throws, so no links are marked then.
    finishViewerDocument(document);
}

} // namespace verdalis::viewer
