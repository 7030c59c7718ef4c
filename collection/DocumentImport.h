#pragma once

#include "base/Failure.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace verdalis::collection {

// What a file an office holds is, as far as adding it to a collection goes.
enum class SourceFormat { Rtf, Office, Pdf, Image, PlainText };

// The format of a file by its first bytes ("{\rtf", "%PDF-", a ZIP archive for .docx/.odt, an OLE2 compound file
// for .doc/.wps, PNG, JPEG, TIFF), else by its extension (.rtf .doc .docx .odt .wps .pdf .png .jpg .jpeg .tif
// .tiff .txt .text), without regard to case. Throws verdalis::Failure when the file cannot be read or neither
// tells what it is.
SourceFormat sourceFormatOf(const QString &path);

// How a long import reports and how it is stopped; either may be left empty.
struct ImportProgress
{
    // A line for the user: "Mengenali teks halaman 3 dari 20", "Mengubah laporan.docx dengan LibreOffice".
    std::function<void(const QString &status)> status;
    // Asked between pages and while LibreOffice runs; true stops the import with a Failure ("dibatalkan").
    std::function<bool()> cancelled;

    // Passes `line` to `status`, when there is one.
    void report(const QString &line) const;
    // Whether the user has asked to stop.
    bool isCancelled() const;
    // Throws the Failure of a stopped import of `path` when the user has asked to stop.
    void stopIfCancelled(const QString &path) const;
    // The Failure of a stopped import of `path`: "Pengambilan berkas ... dibatalkan."
    static Failure cancelledFailure(const QString &path);
};

// One file made ready for a collection.
struct ImportedDocument
{
    SourceFormat format = SourceFormat::PlainText;
    // The words for searching: each line ended by "\n", no spaces at a line's end.
    QString text;
    // The whole document for the viewer: an RTF file's own bytes, LibreOffice's RTF of a Word, OpenDocument or
    // Works file, and for a PDF, a scan or plain text our RTF of `text`, a paragraph per line.
    QByteArray rtf;
    // A PDF's own bytes when its pages hold text. For a scan, a PDF of its pictures with the recognised words as an
    // invisible text layer where they stand on them (ScanPdfWriter): a page per frame of a picture file, each at
    // the frame's own resolution (300 dpi when it has none), or a page per page of a scanned PDF as it was drawn
    // for recognition. Empty for the other formats.
    QByteArray pdf;
    // The pages of a PDF or of a scan; 0 for the other formats.
    int pages = 0;
    // Whether `text` was read from pictures by text recognition.
    bool recognised = false;
};

// Reads a file into what a collection keeps of it. Throws verdalis::Failure with the reason in Indonesian when the
// file cannot be read, is empty, is not what its name says, is a locked PDF, has no readable words, when
// LibreOffice or the Indonesian recognition data is missing, when a conversion fails or takes too long, or when
// `progress.cancelled` answers true. Makes no widget and shares nothing, so it may run on any thread.
ImportedDocument importDocument(const QString &path, const ImportProgress &progress = {});

} // namespace verdalis::collection
