// The RTF reader on any bytes; what it read is written as RTF and read again. The export must be RTF the
// reader accepts, 7-bit only, and must read back to the same text.

#include "FuzzCheck.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace {

// The text as the export must keep it, C0 control characters included. A U+FFFC that is text rather than a
// picture is not written (it would read back as a picture's place), so it is left out of the comparison and the
// pictures are compared by count; the reader's paragraph and line separators stay.
QString comparable(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

// The pictures of the document that can be shown.
int pictureCount(const QTextDocument &document)
{
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                continue;
            }
            const QVariant resource =
                document.resource(QTextDocument::ImageResource, QUrl(fragment.charFormat().toImageFormat().name()));
            QImage image;
            if (resource.canConvert<QImage>()) {
                image = resource.value<QImage>();
            } else if (resource.metaType() == QMetaType::fromType<QByteArray>()) {
                image.loadFromData(resource.toByteArray());
            }
            if (!image.isNull()) {
                count += fragment.length();
            }
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    // Lives as long as the process, as the application object of a program does.
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QTextDocument first;
    if (!verdalis::viewer::RtfReader::read(bytes, &first)) {
        FUZZ_CHECK(!verdalis::viewer::RtfReader::looksLikeRtf(bytes));
        return 0;
    }
    const QByteArray exported = verdalis::viewer::RtfWriter::write(first);
    for (const char c : exported) {
        FUZZ_CHECK(static_cast<unsigned char>(c) < 128);
    }
    QTextDocument second;
    FUZZ_CHECK(verdalis::viewer::RtfReader::read(exported, &second));
    const QString before = comparable(first.toPlainText());
    const QString after = comparable(second.toPlainText());
    if (after != before) {
        qsizetype at = 0;
        while (at < before.size() && at < after.size() && before.at(at) == after.at(at)) {
            ++at;
        }
        std::fprintf(stderr, "read: %s\nread again: %s\n",
                     qPrintable(QString::fromLatin1(before.mid(at, 40).toUtf8().toPercentEncoding())),
                     qPrintable(QString::fromLatin1(after.mid(at, 40).toUtf8().toPercentEncoding())));
    }
    FUZZ_CHECK(after == before);
    FUZZ_CHECK(pictureCount(second) == pictureCount(first));
    return 0;
}
