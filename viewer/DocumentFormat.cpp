/*
 * Turns a text document into file bytes and file bytes back into a document, in one of four
 * formats picked by the file name's extension. Saving encodes the whole document in memory before
 * the atomic write begins, so a conversion that throws leaves the target file untouched. Loading
 * picks the format the same way, and rich text that cannot be read as such becomes plain text.
 * Where Qt's writers need something changed, the change is made on a clone or on the generated
 * string, so the source document stays const. The save dialog's functions share type numbers that
 * start at 1.
 */
#include "viewer/DocumentFormat.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextList>
#include <QUrl>

#include <memory>
#include <vector>

namespace verdalis::viewer {

namespace {

// Indexed by type number minus one, so the order must match exportFileTypes. The HTML type offers
// two extensions there, and a rename uses ".htm".
const char *const kTypeExtensions[] = {".rtf", ".txt", ".htm", ".odt"};

// Only what follows the last dot, in lower case and without the dot: "old.rtf.bak" gives "bak",
// and a name without a dot gives an empty string.
QString extensionOf(const QString &fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

QByteArray writeWithQt(const QTextDocument &document, const QByteArray &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Writing to a buffer leaves the writer no file name to take a format from, so the format has
    // to be given.
    QTextDocumentWriter writer(&buffer, format);
    if (!writer.write(&document)) {
        throw Failure(QStringLiteral("Dokumen tidak dapat diubah ke format %1.").arg(QString::fromLatin1(format)));
    }
    return bytes;
}

// Qt's OpenDocument writer names a run's font only when the run has the font-family property Qt 5 used, and
// "Sans" otherwise, which is every run: the document is written from a copy in which each run (and each
// paragraph's own character format) names its font, or the document's font, in both properties.
constexpr int odfFontFamilyProperty = 0x2000; // QTextFormat::OldFontFamily

QByteArray writeOpenDocument(const QTextDocument &document)
{
    const std::unique_ptr<QTextDocument> copy(document.clone());
    const QString defaultFamily = document.defaultFont().family();
    // An unset family list yields an empty string through value(0), which selects the document's
    // default family.
    auto familyOf = [&defaultFamily](const QTextCharFormat &format) {
        const QString family = format.fontFamilies().toStringList().value(0);
        return family.isEmpty() ? defaultFamily : family;
    };
    struct Range
    {
        int start;
        int end;
        QString family;
    };
    // Positions and families are collected before the first edit, since a format change can split
    // or join fragments under a running iterator. They stay correct afterwards because the edits
    // touch formats only and never the text.
    std::vector<Range> ranges;
    std::vector<std::pair<int, QString>> blocks;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        blocks.emplace_back(block.position(), familyOf(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            ranges.push_back(
                Range{fragment.position(), fragment.position() + fragment.length(), familyOf(fragment.charFormat())});
        }
    }
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    for (const auto &[position, family] : blocks) {
        cursor.setPosition(position);
        // setBlockCharFormat replaces the whole format, so the existing one is fetched and
        // extended to keep its other properties.
        QTextCharFormat format = cursor.blockCharFormat();
        format.setProperty(odfFontFamilyProperty, family);
        format.setFontFamilies(QStringList{family});
        cursor.setBlockCharFormat(format);
    }
    for (const Range &range : ranges) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.end, QTextCursor::KeepAnchor);
        // This format holds just the two font properties: merging it leaves each run's size,
        // weight and colour as they were.
        QTextCharFormat format;
        format.setProperty(odfFontFamilyProperty, range.family);
        format.setFontFamilies(QStringList{range.family});
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
    return writeWithQt(*copy, "ODF");
}

// A picture of the document as PNG bytes: its image resource, or the bytes of an image it was given as.
QByteArray pngOf(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    QImage image;
    // A pixmap resource converts to QImage as well, while raw bytes do not and are decoded in the
    // second branch. Anything else, or bytes that fail to decode, leaves the image null and the
    // result empty, and embedPictures then keeps the original reference.
    if (resource.canConvert<QImage>()) {
        image = resource.value<QImage>();
    } else if (resource.metaType() == QMetaType::fromType<QByteArray>()) {
        image.loadFromData(resource.toByteArray());
    }
    QByteArray png;
    if (!image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    return png;
}

// Qt's HTML names a picture by its resource, which exists only in the program: each is written into the
// page as PNG data instead, so the file shows it on its own.
void embedPictures(const QTextDocument &document, QString *html)
{
    // One replace call covers all uses of a name in the page, so a picture shown several times is
    // encoded once.
    QSet<QString> done;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString name = format.isImageFormat() ? format.toImageFormat().name() : QString();
            if (name.isEmpty() || done.contains(name)) {
                continue;
            }
            done.insert(name);
            const QByteArray png = pngOf(document, name);
            if (!png.isEmpty()) {
                // The name is searched for in its HTML-escaped form. The closing quote belongs to
                // the pattern so that "pic1" does not match the start of "pic12".
                html->replace(QStringLiteral("src=\"") + name.toHtmlEscaped() + QLatin1Char('"'),
                              QStringLiteral("src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
                                  QLatin1Char('"'));
            }
        }
    }
}

// Qt's HTML writes the document's title meta information, which the viewer sets to the name of the last
// file it wrote, unescaped. The title written is the one the document itself carries (an RTF file's
// \title), escaped, or none.
QByteArray writeHtml(const QTextDocument &document)
{
    QString html = document.toHtml();
    embedPictures(document, &html);
    const QString metaTitle = document.metaInformation(QTextDocument::DocumentTitle);
    if (!metaTitle.isEmpty()) {
        const QString written = QStringLiteral("<title>") + metaTitle + QStringLiteral("</title>");
        const qsizetype at = html.indexOf(written);
        if (at >= 0) {
            html.remove(at, written.size());
        }
    }
    // The new title goes in only after the old one is removed. If both were "Report", the search
    // above would otherwise find the new one first, directly behind the head tag, and delete it
    // instead.
    const QString title = RtfFormat::documentTitle(document);
    if (!title.isEmpty()) {
        const QString head = QStringLiteral("<head>");
        const qsizetype at = html.indexOf(head);
        if (at >= 0) {
            html.insert(at + head.size(),
                        QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>"));
        }
    }
    return html.toUtf8();
}

} // namespace

QString plainTextOf(const QTextDocument &document)
{
    // toPlainText has one character for each position of the document; a picture's is U+FFFC.
    // A list's markers Qt draws are no part of it; the plain text has each before its paragraph, with the
    // tab that follows a marker the file writes as text.
    const QString text = document.toPlainText();
    const auto listed = [&document] {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.textList() != nullptr) {
                return true;
            }
        }
        return false;
    };
    // Without pictures or list paragraphs the text is already the result. The walk over the blocks
    // for lists runs only when no picture character was found.
    if (!text.contains(QChar::ObjectReplacementCharacter) && !listed()) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    // Text before this position has been dealt with. Each marker or picture first copies the
    // stretch up to its own position, then moves this on. For "A", a picture described as "cat"
    // and "B", the picture is at 1: "A" and "cat" are appended, this becomes 2, and the tail adds
    // "B", giving "AcatB".
    qsizetype copied = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList() != nullptr) {
            out += QStringView(text).mid(copied, block.position() - copied);
            out += RtfReader::fileMarkerOf(block) + QLatin1Char('\t');
            copied = block.position();
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                continue;
            }
            const qsizetype at = fragment.position();
            out += QStringView(text).mid(copied, at - copied);
            // simplified() turns line breaks into single spaces, so a description cannot split the
            // paragraph.
            const QString description =
                fragment.charFormat().stringProperty(RtfFormat::PictureDescriptionProperty).simplified();
            // Neighbouring pictures with equal formats share one fragment, one character each, so
            // the description is repeated for each of them.
            for (int i = 0; i < fragment.length(); ++i) {
                out += description;
            }
            copied = at + fragment.length();
        }
    }
    out += QStringView(text).mid(copied);
    // Drops the placeholders of embedded objects that are not pictures, which the loop copied
    // along with the text.
    out.remove(QChar::ObjectReplacementCharacter);
    return out;
}

QStringList exportFileTypes()
{
    return {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("Plain text (*.txt)"),
            QStringLiteral("HTML Document (*.htm *.html)"), QStringLiteral("OpenDocument Text (*.odt)")};
}

QString exportFilter()
{
    return exportFileTypes().join(QStringLiteral(";;"));
}

int exportTypeOf(const QString &fileType)
{
    // The whole entry must match exactly. indexOf gives -1 for an unknown one, which the addition
    // turns into 0.
    const int index = int(exportFileTypes().indexOf(fileType));
    return index + 1;
}

QString exportFileName(const QString &typedName, int type)
{
    if (type == 1 && !typedName.contains(QLatin1String(".rtf"))) {
        return typedName + QStringLiteral(".rtf");
    }
    return typedName;
}

QString fileNameForType(const QString &typedName, int type)
{
    const QString name = QFileInfo(typedName).fileName();
    // The range check also guards the table index below.
    if (name.isEmpty() || type < 1 || type > 4) {
        return name;
    }
    // Only the last extension is replaced: "a.b.txt" with type 3 becomes "a.b.htm".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    return base + QLatin1String(kTypeExtensions[type - 1]);
}

DocumentFormat formatForFileName(const QString &fileName)
{
    const QString extension = extensionOf(fileName);
    if (extension == QLatin1String("txt")) {
        return DocumentFormat::PlainText;
    }
    if (extension == QLatin1String("htm") || extension == QLatin1String("html")) {
        return DocumentFormat::Html;
    }
    if (extension == QLatin1String("odt")) {
        return DocumentFormat::OpenDocument;
    }
    return DocumentFormat::Rtf;
}

QByteArray encodeDocument(const QTextDocument &document, DocumentFormat format)
{
    switch (format) {
    case DocumentFormat::PlainText:
        return plainTextOf(document).toUtf8();
    case DocumentFormat::Html:
        return writeHtml(document);
    case DocumentFormat::OpenDocument:
        return writeOpenDocument(document);
    // Rich text leaves the switch for the shared return at the end, so every format has a result.
    case DocumentFormat::Rtf:
        break;
    }
    return RtfWriter::write(document);
}

void writeDocumentFile(const QTextDocument &document, const QString &fileName)
{
    const QByteArray bytes = encodeDocument(document, formatForFileName(fileName));
    base::writeFileAtomically(fileName, bytes);
}

QString decodePlainText(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        return text::decodeText(data).text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder's call returns a proxy that decodes when converted to QString, so the text must
    // be stored before hasError is asked. An 0xE9 followed by a space, "é" in Windows-1252, is
    // invalid UTF-8 and leads to the fallback.
    const QString text = utf8(data);
    if (!utf8.hasError()) {
        return text;
    }
    return text::decode1252(data);
}

void readDocumentBytes(const QByteArray &data, DocumentFormat format, QTextDocument *document,
                       const RtfReader::Options &rtfOptions)
{
    switch (format) {
    case DocumentFormat::PlainText:
        document->setPlainText(decodePlainText(data));
        return;
    case DocumentFormat::Html: {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
        // The decoder follows the page's byte-order mark or declared charset and is invalid for an
        // encoding Qt does not support; UTF-8 is used then.
        document->setHtml(decoder.isValid() ? QString(decoder(data)) : QString::fromUtf8(data));
        return;
    }
    case DocumentFormat::OpenDocument:
        throw Failure(QStringLiteral("Berkas OpenDocument Text tidak dapat dibuka di sini; simpan sebagai RTF "
                                     "terlebih dahulu."));
    case DocumentFormat::Rtf:
        break;
    }
    // The reader runs only on data that passes the first test. If it fails, setPlainText replaces
    // the entire content, including whatever the reader had inserted.
    if (!RtfReader::looksLikeRtf(data) || !RtfReader::read(data, document, rtfOptions)) {
        document->setPlainText(decodePlainText(data));
    }
}

void readDocumentFile(const QString &fileName, QTextDocument *document)
{
    const DocumentFormat format = formatForFileName(fileName);
    if (format == DocumentFormat::OpenDocument) {
        // This call always throws for OpenDocument, so the file is never opened and the message is
        // kept in one place.
        readDocumentBytes(QByteArray(), format, document);
    }
    readDocumentBytes(text::readFileBytes(fileName), format, document);
}

} // namespace verdalis::viewer
