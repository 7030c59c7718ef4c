#pragma once

#include "collection/DocumentImport.h"

#include <QByteArray>
#include <QString>

namespace verdalis::collection {

// LibreOffice's RTF of a Word, OpenDocument or Works document: `bytes` are the document of the file `path`, whose
// type the `extension` ("docx", "odt", "doc", "wps") names. LibreOffice runs headless, with a fresh profile of its
// own in which macros cannot run, on a copy of the document under a plain name, for at most 120 seconds (the
// environment variable VERDALIS_CONVERT_TIMEOUT sets another limit, in seconds); `progress.cancelled` is asked
// every 100 ms while it runs and its true answer ends LibreOffice. Throws verdalis::Failure when `soffice` is not
// on the PATH (naming the Debian package libreoffice-writer-nogui), when the conversion fails or takes too long,
// or when it is cancelled.
QByteArray convertToRtf(const QByteArray &bytes, const QString &path, const QString &extension,
                        const ImportProgress &progress);

} // namespace verdalis::collection
