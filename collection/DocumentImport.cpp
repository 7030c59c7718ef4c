#include "collection/DocumentImport.h"

#include "collection/OfficeConversion.h"
#include "collection/PageRecognition.h"
#include "collection/PdfText.h"
#include "collection/ScanPdf.h"
#include "viewer/DocumentFormat.h"
#include "viewer/RtfReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace verdalis::collection {

namespace {

const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");
constexpr int unknownScanDotsPerInch = 300;
// Scans as large as an A3 page at 600 dpi in colour are read; Qt's own limit stops at 256 MB.
constexpr int largestImageMegabytes = 1024;

struct Recognised
{
    SourceFormat format;
    // Whether the content itself said so, rather than the name alone.
    bool byContent;
};

// Where "{\rtf" starts: after a UTF-8 byte-order mark and white space, as word processors sometimes write it.
qsizetype rtfStartOf(const QByteArray &bytes)
{
    qsizetype at = bytes.startsWith(utf8ByteOrderMark) ? utf8ByteOrderMark.size() : 0;
    while (at < bytes.size() &&
           (bytes.at(at) == ' ' || bytes.at(at) == '\t' || bytes.at(at) == '\r' || bytes.at(at) == '\n')) {
        ++at;
    }
    return QByteArrayView(bytes).sliced(at).startsWith("{\\rtf") ? at : -1;
}

std::optional<SourceFormat> formatByContent(const QByteArray &head)
{
    if (rtfStartOf(head) >= 0) {
        return SourceFormat::Rtf;
    }
    if (head.startsWith("%PDF-")) {
        return SourceFormat::Pdf;
    }
    // A ZIP archive (.docx, .odt) or an OLE2 compound file (.doc, .wps).
    if (head.startsWith(QByteArray("PK\x03\x04", 4)) || head.startsWith("\xD0\xCF\x11\xE0")) {
        return SourceFormat::Office;
    }
    if (head.startsWith("\x89PNG\r\n\x1A\n") || head.startsWith("\xFF\xD8\xFF") ||
        head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4))) {
        return SourceFormat::Image;
    }
    return std::nullopt;
}

std::optional<SourceFormat> formatByExtension(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("rtf")) {
        return SourceFormat::Rtf;
    }
    if (extension == QLatin1String("doc") || extension == QLatin1String("docx") || extension == QLatin1String("odt") ||
        extension == QLatin1String("wps")) {
        return SourceFormat::Office;
    }
    if (extension == QLatin1String("pdf")) {
        return SourceFormat::Pdf;
    }
    if (extension == QLatin1String("png") || extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") ||
        extension == QLatin1String("tif") || extension == QLatin1String("tiff")) {
        return SourceFormat::Image;
    }
    if (extension == QLatin1String("txt") || extension == QLatin1String("text")) {
        return SourceFormat::PlainText;
    }
    return std::nullopt;
}

Recognised recogniseFormat(const QString &path, const QByteArray &head)
{
    if (const std::optional<SourceFormat> format = formatByContent(head)) {
        return {*format, true};
    }
    if (const std::optional<SourceFormat> format = formatByExtension(path)) {
        return {*format, false};
    }
    throw Failure(QStringLiteral("Berkas %1 tidak dapat ditambahkan: format berkasnya tidak dikenal. Yang dapat "
                                 "ditambahkan adalah RTF, DOC, DOCX, ODT, WPS, PDF, PNG, JPEG, TIFF dan teks biasa "
                                 "(TXT).")
                      .arg(path));
}

QString formatName(SourceFormat format)
{
    switch (format) {
    case SourceFormat::Rtf:
        return QStringLiteral("RTF");
    case SourceFormat::Office:
        return QStringLiteral("dokumen Word, OpenDocument atau Works");
    case SourceFormat::Pdf:
        return QStringLiteral("PDF");
    case SourceFormat::Image:
        return QStringLiteral("gambar PNG, JPEG atau TIFF");
    case SourceFormat::PlainText:
        break;
    }
    return QStringLiteral("teks biasa");
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Berkas %1 tidak dapat dibaca (%2).").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw Failure(QStringLiteral("Berkas %1 tidak dapat dibaca sampai habis (%2).").arg(path, file.errorString()));
    }
    return bytes;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == QLatin1Char('\f') || c == QLatin1Char('\v') || c == QChar(0x0085);
}

// A no-break space, the thin and fixed-width spaces LibreOffice writes for runs of spaces, and the like.
bool isSpaceLike(QChar c)
{
    return c.category() == QChar::Separator_Space;
}

// The text for searching: every line ended by "\n" (CR LF, CR, the paragraph and line separators and page breaks
// included), no spaces or tabs at a line's end, every other kind of space (no-break, thin, fixed-width) an ordinary
// space, other control characters and zero-width marks left out, no blank lines at the start or the end.
QString searchableText(const QString &raw)
{
    QString out;
    out.reserve(raw.size() + 1);
    const auto dropLineEndSpaces = [&out] {
        while (!out.isEmpty() && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char('\t'))) {
            out.chop(1);
        }
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n')) {
                continue;
            }
            dropLineEndSpaces();
            out += QLatin1Char('\n');
        } else if (isLineEnd(c)) {
            dropLineEndSpaces();
            out += QLatin1Char('\n');
        } else if (isSpaceLike(c)) {
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\t') || (c.unicode() >= 0x20 && c.unicode() != 0x7F && c != QChar(0xFEFF) &&
                                              c != QChar::ObjectReplacementCharacter)) {
            out += c;
        }
    }
    dropLineEndSpaces();
    while (out.endsWith(QLatin1Char('\n'))) {
        out.chop(1);
    }
    qsizetype start = 0;
    while (start < out.size() && out.at(start) == QLatin1Char('\n')) {
        ++start;
    }
    out.remove(0, start);
    if (!out.isEmpty()) {
        out += QLatin1Char('\n');
    }
    return out;
}

bool hasWords(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

// Our RTF of a text: a paragraph per line.
QByteArray rtfOfText(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text);
    return viewer::encodeDocument(document, viewer::DocumentFormat::Rtf);
}

QString textOfRtf(const QByteArray &rtf)
{
    QTextDocument document;
    viewer::readDocumentBytes(rtf, viewer::DocumentFormat::Rtf, &document);
    return viewer::plainTextOf(document);
}

// The resolution of a scan. An image without one of its own carries Qt's default; cameras and screen captures
// say 72 or 96 dpi, which no document scanner uses: all of these are taken to be 300 dpi.
QPointF dotsPerInchOf(const QImage &image)
{
    static const int defaultDotsPerMeter = QImage(1, 1, QImage::Format_Mono).dotsPerMeterX();
    const auto known = [](int dotsPerMeter) -> std::optional<double> {
        const double dotsPerInch = dotsPerMeter * 0.0254;
        const long rounded = std::lround(dotsPerInch);
        if (rounded == 72 || rounded == 96 || dotsPerInch < 50.0 || dotsPerInch > 4800.0 ||
            dotsPerMeter == defaultDotsPerMeter) {
            return std::nullopt;
        }
        return dotsPerInch;
    };
    const std::optional<double> x = known(image.dotsPerMeterX());
    const std::optional<double> y = known(image.dotsPerMeterY());
    if (x && y) {
        return QPointF(*x, *y);
    }
    // A scan that knows one direction only keeps square pixels.
    const double both = x ? *x : y ? *y : double(unknownScanDotsPerInch);
    return QPointF(both, both);
}

// The frames of a scan (a TIFF may hold many), each recognised and written as one page of a PDF at its own size,
// with its words as the text layer.
void importScan(const QByteArray &bytes, const QString &path, const ImportProgress &progress,
                ImportedDocument *imported)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(largestImageMegabytes);
    const int frames = std::max(1, reader.imageCount());

    ScanPdfWriter pdf(QFileInfo(path).completeBaseName());
    PageRecognition recognition(path, frames, progress, pdf);
    for (int i = 0; i < frames; ++i) {
        progress.stopIfCancelled(path);
        progress.report(
            QStringLiteral("Mengenali teks halaman %1 dari %2").arg(QString::number(i + 1), QString::number(frames)));
        QImage frame;
        if (i == 0 || reader.jumpToImage(i)) {
            frame = reader.read();
        }
        if (frame.isNull()) {
            throw Failure(QStringLiteral("Gambar %1 tidak dapat dibaca (halaman %2: %3).")
                              .arg(path, QString::number(i + 1), reader.errorString()));
        }
        const QPointF dotsPerInch = dotsPerInchOf(frame);
        recognition.add(std::move(frame), dotsPerInch);
    }
    QStringList texts = recognition.finish();
    for (QString &text : texts) {
        text = text.trimmed();
    }
    imported->text = texts.join(QStringLiteral("\n\n"));
    imported->pdf = pdf.finish();
    imported->pages = frames;
    imported->recognised = true;
}

} // namespace

void ImportProgress::report(const QString &line) const
{
    if (status) {
        status(line);
    }
}

bool ImportProgress::isCancelled() const
{
    return cancelled && cancelled();
}

void ImportProgress::stopIfCancelled(const QString &path) const
{
    if (isCancelled()) {
        throw cancelledFailure(path);
    }
}

Failure ImportProgress::cancelledFailure(const QString &path)
{
    return Failure(QStringLiteral("Pengambilan berkas %1 dibatalkan.").arg(path));
}

SourceFormat sourceFormatOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Berkas %1 tidak dapat dibaca (%2).").arg(path, file.errorString()));
    }
    // Room for a byte-order mark and some white space before "{\rtf".
    return recogniseFormat(path, file.read(64)).format;
}

ImportedDocument importDocument(const QString &path, const ImportProgress &progress)
{
    progress.stopIfCancelled(path);
    const QByteArray bytes = readWholeFile(path);
    if (bytes.isEmpty()) {
        throw Failure(QStringLiteral("Berkas %1 kosong: tidak ada isi yang dapat ditambahkan.").arg(path));
    }
    const Recognised recognised = recogniseFormat(path, bytes.first(std::min<qsizetype>(bytes.size(), 64)));
    ImportedDocument imported;
    imported.format = recognised.format;
    if (!recognised.byContent && recognised.format != SourceFormat::PlainText) {
        throw Failure(QStringLiteral("Berkas %1 bukan %2 seperti yang dikatakan namanya: isinya tidak dikenal.")
                          .arg(path, formatName(recognised.format)));
    }

    switch (recognised.format) {
    case SourceFormat::Rtf:
        imported.rtf = bytes.startsWith(utf8ByteOrderMark) ? bytes.mid(utf8ByteOrderMark.size()) : bytes;
        imported.text = textOfRtf(imported.rtf);
        break;
    case SourceFormat::Office: {
        QString extension = QFileInfo(path).suffix().toLower();
        if (formatByExtension(path) != SourceFormat::Office) {
            extension = bytes.startsWith("PK") ? QStringLiteral("docx") : QStringLiteral("doc");
        }
        imported.rtf = convertToRtf(bytes, path, extension, progress);
        if (!viewer::RtfReader::looksLikeRtf(imported.rtf)) {
            throw Failure(QStringLiteral("LibreOffice tidak menghasilkan RTF yang sah dari berkas %1.").arg(path));
        }
        imported.text = textOfRtf(imported.rtf);
        break;
    }
    case SourceFormat::Pdf: {
        PdfText pdf = readPdfText(bytes, path, progress);
        imported.text = std::move(pdf.text);
        imported.pages = pdf.pages;
        imported.recognised = pdf.recognised;
        imported.pdf = pdf.recognised ? std::move(pdf.scanPdf) : bytes;
        break;
    }
    case SourceFormat::Image:
        importScan(bytes, path, progress, &imported);
        break;
    case SourceFormat::PlainText:
        // A NUL byte is no text in any encoding read here; UTF-16 carries its byte-order mark.
        if (bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
            throw Failure(QStringLiteral("Berkas %1 bukan teks biasa seperti yang dikatakan namanya: isinya berisi "
                                         "data biner.")
                              .arg(path));
        }
        imported.text = viewer::decodePlainText(bytes);
        break;
    }

    imported.text = searchableText(imported.text);
    if (!hasWords(imported.text)) {
        throw Failure(QStringLiteral("Berkas %1 tidak dapat ditambahkan: tidak ada teks yang dapat dibaca dari "
                                     "berkas itu.")
                          .arg(path));
    }
    if (imported.rtf.isEmpty()) {
        imported.rtf = rtfOfText(imported.text);
    }
    progress.stopIfCancelled(path);
    return imported;
}

} // namespace verdalis::collection
