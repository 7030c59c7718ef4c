/*
 * Hands the document to a temporary RtfDocumentWriter and returns its bytes.
 */
#include "viewer/RtfWriter.h"

#include "viewer/RtfDocumentWriter.h"

namespace verdalis::viewer {

QByteArray RtfWriter::write(const QTextDocument &document)
{
    return RtfDocumentWriter(document).write();
}

} // namespace verdalis::viewer
