// verdalis-tool pack and convert: full documents into an installation, and documents from one format into
// another with the viewer's own reader and writers.

#include "base/AtomicFile.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "tools/ToolRegistry.h"
#include "viewer/DocumentFormat.h"
#include "viewer/PrintToPdf.h"
#include "viewer/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>

namespace {

using namespace verdalis;

// The stored form of rich text for the regulation `noData`: scrambled, in Windows-1252. Every character of
// RTF text is 7-bit, so the bytes read as Windows-1252 come back as the same bytes.
QByteArray storedFullDocument(QByteArray rtf, const QString &noData)
{
    // A UTF-8 byte order mark goes before the test and the scrambling: left in, its three bytes
    // would be decoded as three Windows-1252 characters and scrambled into the stored document.
    if (rtf.startsWith("\xEF\xBB\xBF")) {
        rtf.remove(0, 3);
    }
    if (!viewer::RtfReader::looksLikeRtf(rtf)) {
        throw Failure(QStringLiteral("the file is not rich text (it does not begin with \"{\\rtf\")"));
    }
    // Scrambling works on characters, hence the decoding before it and the encoding after it. pack
    // names the file from the same noData, so the two uses must keep the same number.
    return text::encode1252(catalogue::scrambleText(text::decode1252(rtf), noData));
}

// Returns 2 for wrong arguments, 1 when the work fails and 0 once the document is stored. Messages
// go to stderr, so stdout carries just the path written.
int pack(const QStringList &args)
{
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: verdalis-tool pack INSTALLATION_DIR NO_DATA RTF_FILE\n";
        return 2;
    }
    const QString &installation = args[0];
    const QString &noData = args[1];
    const QString &rtfFile = args[2];
    // The number is checked as text and passed on unchanged: 007 passes and keeps its zeros, while
    // an empty argument, -5 or a ten-digit number ends with code 2.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
    if (!number.match(noData).hasMatch()) {
        err << "verdalis-tool pack: the catalogue number must be a whole number of up to 9 digits, not \"" << noData
            << "\"\n";
        return 2;
    }
    // Checked first because mkpath below creates missing parents too: a mistyped installation path
    // would otherwise become a new folder tree.
    if (!QFileInfo(installation).isDir()) {
        err << "verdalis-tool pack: no installation folder \"" << installation << "\"\n";
        return 1;
    }
    try {
        // Done before mkpath, so a file that is not rich text is refused with no folder created.
        const QByteArray stored = storedFullDocument(text::readFileBytes(rtfFile), noData);
        const QString folder = QDir(installation).filePath(QStringLiteral("File/Full"));
        // mkpath also succeeds when the folder already exists, so packing into the same
        // installation again works.
        if (!QDir().mkpath(folder)) {
            throw Failure(QStringLiteral("cannot create the folder \"%1\"").arg(folder));
        }
        const QString target = QDir(folder).filePath(base::documentFileName(noData));
        base::writeFileAtomically(target, stored);
        QTextStream(stdout) << target << "\n";
    } catch (const Failure &failure) {
        err << "verdalis-tool pack: " << rtfFile << ": " << failure.message() << "\n";
        return 1;
    }
    return 0;
}

int convert(const QStringList &args)
{
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: verdalis-tool convert IN OUT\n";
        return 2;
    }
    try {
        QTextDocument document;
        // The ending of OUT alone selects printing, in any case, so Report.PDF is printed too.
        if (args[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            // Printed as the viewer prints: the same reading, the same pages.
            viewer::readRichTextForPrinting(args[0], &document);
            // The name without its last extension is passed along: law.13.rtf gives law.13.
            viewer::printToPdfFile(document, args[1], QFileInfo(args[0]).completeBaseName());
            return 0;
        }
        viewer::readDocumentFile(args[0], &document);
        viewer::writeDocumentFile(document, args[1]);
    } catch (const Failure &failure) {
        err << "verdalis-tool convert: " << failure.message() << "\n";
        return 1;
    }
    return 0;
}

// Built during static initialisation, this object hands pack over with its name and help text;
// nothing here calls pack directly.
const tool::CommandRegistration packRegistration{tool::Command{
    QStringLiteral("pack"),
    QStringLiteral("pack INSTALLATION_DIR NO_DATA RTF_FILE   store an RTF file as the scrambled full document "
                   "File/Full/NO_DATA.mil"),
    pack}};

const tool::CommandRegistration convertRegistration{tool::Command{
    QStringLiteral("convert"),
    QStringLiteral("convert IN OUT   read IN (.rtf, .txt, .htm/.html) and write OUT (.rtf, .txt, .htm, .odt; any "
                   "other extension is RTF) as the viewer does; OUT.pdf prints the rich text IN to PDF as the "
                   "viewer's print command does, on the paper IN was written for"),
    convert}};

} // namespace
