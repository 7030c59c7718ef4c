#pragma once

#include "viewer/RtfReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace verdalis::viewer {

// The file formats a viewer writes, chosen by the file name's extension.
enum class DocumentFormat { Rtf, PlainText, Html, OpenDocument };

// The save dialog's file types, in order; type numbers count from 1: rich text (1), plain text (2), HTML (3)
// and OpenDocument Text (4).
QStringList exportFileTypes();
// The file-dialog filter of all types, joined by ";;".
QString exportFilter();
// The type number of one entry of `exportFileTypes`; 0 when it is none of them.
int exportTypeOf(const QString &fileType);

// The name an export writes to: with the first type, ".rtf" is appended unless the name holds ".rtf" anywhere
// (exact case): "report" -> "report.rtf", "report.RTF" -> "report.RTF.rtf", "old.rtf.bak" stays.
QString exportFileName(const QString &typedName, int type);

// What a change of file type in the save dialog makes of the typed name: the name without its folder, its
// extension replaced by ".rtf", ".txt", ".htm" or ".odt" for the types 1 to 4 (or appended when it has none),
// unchanged for any other type; an empty name stays empty.
QString fileNameForType(const QString &typedName, int type);

// The format of a file name, by its extension without regard to case: "rtf", "txt", "htm"/"html", "odt";
// any other extension, or none, is rich text.
DocumentFormat formatForFileName(const QString &fileName);

// The document's text for a plain-text export: a picture gives its description (alternative text), or
// nothing; hidden text is not part of it.
QString plainTextOf(const QTextDocument &document);

// The document in a format: RTF by our writer (with the search highlighting), plain text (plainTextOf) as
// UTF-8 without a byte-order mark, HTML and OpenDocument Text by Qt's document writer, each run in its own
// font and the HTML titled with the document's own title (RtfFormat::documentTitle), if it has one. Pictures
// go inside the file: as PNG data in the HTML, as PNG files in the OpenDocument archive.
QByteArray encodeDocument(const QTextDocument &document, DocumentFormat format);

// Writes the document to the file in the format of its name, through a temporary file and a rename, so a
// failure leaves an earlier file whole. Throws verdalis::Failure with the reason.
void writeDocumentFile(const QTextDocument &document, const QString &fileName);

// Replaces the document's content with a file read in the format of its name: ".txt" as plain text (by its
// byte-order mark, else UTF-8 when it is valid UTF-8, else Windows-1252), ".htm"/".html" as HTML, anything else
// as rich text, and data that is not rich text as plain text. OpenDocument files cannot be read.
// Throws verdalis::Failure when the file cannot be read.
void readDocumentFile(const QString &fileName, QTextDocument *document);

// The same for bytes already in memory, in the format given; rich text read with `rtfOptions` (its lists as
// QTextLists where Qt can draw their markers, unless they say otherwise).
void readDocumentBytes(const QByteArray &data, DocumentFormat format, QTextDocument *document,
                       const RtfReader::Options &rtfOptions = RtfReader::Options());

// Plain text bytes as text: by byte-order mark, else UTF-8 when valid, else Windows-1252.
QString decodePlainText(const QByteArray &data);

} // namespace verdalis::viewer
