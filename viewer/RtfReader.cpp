/*
 * Finds where RTF starts in the bytes and has an RtfParser fill the document from that offset;
 * separately, it looks up the marker text of a list paragraph.
 */
#include "viewer/RtfReader.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParser.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace verdalis::viewer {

QString RtfReader::fileMarkerOf(const QTextBlock &block)
{
    if (const QTextList *list = block.textList()) {
        const QVariantList bullet = list->format().property(FileBulletProperty).toList();
        // A list without the property gives an empty QVariantList here, so the size test sends it
        // to the fallback.
        if (bullet.size() == 2 && bullet.at(1).toInt() == int(list->format().style())) {
            return bullet.at(0).toString();
        }
    }
    return RtfFormat::listMarkerOf(block);
}

qsizetype RtfReader::rtfStart(const QByteArray &data)
{
    qsizetype position = 0;
    // The mark counts only as the very first bytes: mark, newline, then the brace gives 4.
    if (data.startsWith("\xEF\xBB\xBF")) {
        position = 3;
    }
    while (position < data.size() && (data.at(position) == ' ' || data.at(position) == '\t' ||
                                      data.at(position) == '\r' || data.at(position) == '\n')) {
        ++position;
    }
    // Near the end mid() returns fewer than five bytes, so empty or cut-off input gives -1.
    return data.mid(position, 5) == "{\\rtf" ? position : -1;
}

bool RtfReader::looksLikeRtf(const QByteArray &data)
{
    return rtfStart(data) >= 0;
}

bool RtfReader::read(const QByteArray &data, QTextDocument *document, QString *error)
{
    return read(data, document, Options(), error);
}

bool RtfReader::read(const QByteArray &data, QTextDocument *document, const Options &options, QString *error)
{
    // This failure leaves *error untouched.
    if (document == nullptr) {
        return false;
    }
    const qsizetype start = rtfStart(data);
    if (start < 0) {
        if (error != nullptr) {
            *error = QStringLiteral("Berkas bukan RTF (not an RTF file)");
        }
        return false;
    }
    RtfParser parser(data, start, document);
    // Set before parse(), which builds the lists.
    parser.setQtLists(options.qtLists);
    parser.parse();
    if (error != nullptr) {
        error->clear();
    }
    return true;
}

} // namespace verdalis::viewer
