#include "viewer/DocumentFormat.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace verdalis::viewer {

namespace {

const char *const kTypeExtensions[] = {".rtf", ".txt", ".htm", ".odt"};

QString extensionOf(const QString &fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

QByteArray writeWithQt(const QTextDocument &document, const QByteArray &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, format);
    if (!writer.write(&document)) {
        throw Failure(QStringLiteral("Dokumen tidak dapat diubah ke format %1.").arg(QString::fromLatin1(format)));
    }
    return bytes;
}

} // namespace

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
    if (name.isEmpty() || type < 1 || type > 4) {
        return name;
    }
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
        return document.toPlainText().toUtf8();
    case DocumentFormat::Html:
        return writeWithQt(document, "HTML");
    case DocumentFormat::OpenDocument:
        return writeWithQt(document, "ODF");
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
    const QString text = utf8(data);
    if (!utf8.hasError()) {
        return text;
    }
    return text::decode1252(data);
}

void readDocumentBytes(const QByteArray &data, DocumentFormat format, QTextDocument *document)
{
    switch (format) {
    case DocumentFormat::PlainText:
        document->setPlainText(decodePlainText(data));
        return;
    case DocumentFormat::Html: {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
        document->setHtml(decoder.isValid() ? QString(decoder(data)) : QString::fromUtf8(data));
        return;
    }
    case DocumentFormat::OpenDocument:
        throw Failure(QStringLiteral("Berkas OpenDocument Text tidak dapat dibuka di sini; simpan sebagai RTF "
                                     "terlebih dahulu."));
    case DocumentFormat::Rtf:
        break;
    }
    if (!RtfReader::looksLikeRtf(data) || !RtfReader::read(data, document)) {
        document->setPlainText(decodePlainText(data));
    }
}

void readDocumentFile(const QString &fileName, QTextDocument *document)
{
    const DocumentFormat format = formatForFileName(fileName);
    if (format == DocumentFormat::OpenDocument) {
        readDocumentBytes(QByteArray(), format, document);
    }
    readDocumentBytes(text::readFileBytes(fileName), format, document);
}

} // namespace verdalis::viewer
