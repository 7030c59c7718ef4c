/*
 * Builds a content file in two steps, first its text and then its bytes. The caller runs
 * headerValueProblem over each value beforehand, because contentFileText writes the values
 * unchecked. Its result then goes to encodeContentFile, which picks the encoding from the
 * characters it finds.
 */
#include "collection/ContentFileText.h"

#include "base/TextFile.h"

namespace verdalis::collection {

namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString tagged(const QString &tag, const QString &value)
{
    return tag + value + tag + lineEnd;
}

} // namespace

QString headerValueProblem(const QString &value)
{
    if (value.contains(QLatin1Char('|'))) {
        return QStringLiteral("memuat tanda \"|\", yang mengakhiri nilai tag terlalu awal");
    }
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        return QStringLiteral("memuat ganti baris");
    }
    for (const QString &tag : {catalogue::tag::noDokumen(), catalogue::tag::jenisDokumen(), catalogue::tag::tanggal(),
                               catalogue::tag::tentang(), catalogue::tag::perihal()}) {
        // Case is ignored, so a value holding "<no_dokumen>" is refused just as one holding
        // "<No_Dokumen>" is.
        if (value.contains(tag, Qt::CaseInsensitive)) {
            return QStringLiteral("memuat tag %1").arg(tag);
        }
    }
    return QString();
}

QString contentFileText(const catalogue::HeaderValues &values, const QString &body)
{
    QString text;
    // Spare room for the header and line ends; a low estimate costs only a reallocation.
    text.reserve(body.size() + body.size() / 32 + 512);
    text += tagged(catalogue::tag::noDokumen(), values.noDokumen);
    text += tagged(catalogue::tag::jenisDokumen(), values.jenisDokumen);
    text += tagged(catalogue::tag::tanggal(), values.tanggal);
    text += tagged(catalogue::tag::tentang(), values.tentang);
    text += tagged(catalogue::tag::perihal(), values.perihal);
    text += lineEnd;
    const QString joined = text::joinedLines(body);
    text += joined;
    // When joining leaves no words, the file ends with the blank line after the tags.
    if (!joined.isEmpty()) {
        text += lineEnd;
    }
    return text;
}

QByteArray encodeContentFile(const QString &text)
{
    return text::encodeText(text, text::representableIn1252(text) ? text::Encoding::Ansi : text::Encoding::Utf8);
}

} // namespace verdalis::collection
