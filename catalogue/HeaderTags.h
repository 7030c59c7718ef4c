#pragma once

#include <QString>

namespace verdalis::catalogue {

// The catalogue header tags a content file may carry, each value standing between two copies of its tag:
// "<Tentang>Pengelolaan Hutan Lindung<Tentang>".
namespace tag {
inline QString noDokumen()
{
    return QStringLiteral("<No_Dokumen>");
}
inline QString jenisDokumen()
{
    return QStringLiteral("<Jenis_Dokumen>");
}
inline QString tanggal()
{
    return QStringLiteral("<Tanggal>");
}
inline QString tentang()
{
    return QStringLiteral("<Tentang>");
}
inline QString perihal()
{
    return QStringLiteral("<Perihal>");
}
} // namespace tag

// The value of `tag` in the whole text of a content file: every occurrence of the tag (exact letter case)
// becomes "|", and the value is the text between the first and the second "|". Fewer than two "|" give
// the empty text. A value may span lines and then keeps its CR LF pairs; it is not trimmed.
// headerTagValue("a<Tentang>Hutan<Tentang>b", "<Tentang>") -> "Hutan"
QString headerTagValue(const QString &text, const QString &tag);

// The five catalogue values of a content file, each read from the file's own text.
struct HeaderValues
{
    QString jenisDokumen;
    QString noDokumen;
    QString tanggal;
    QString tentang;
    QString perihal;
};

HeaderValues readHeaderValues(const QString &text);

} // namespace verdalis::catalogue
