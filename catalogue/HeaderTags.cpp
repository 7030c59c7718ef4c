#include "catalogue/HeaderTags.h"

namespace verdalis::catalogue {

QString headerTagValue(const QString &text, const QString &tag)
{
    if (tag.isEmpty()) {
        return {};
    }
    QString marked = text;
    marked.replace(tag, QStringLiteral("|"));
    const qsizetype first = marked.indexOf(QLatin1Char('|'));
    if (first < 0) {
        return {};
    }
    const qsizetype second = marked.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0) {
        return {};
    }
    return marked.mid(first + 1, second - first - 1);
}

HeaderValues readHeaderValues(const QString &text)
{
    HeaderValues values;
    values.jenisDokumen = headerTagValue(text, tag::jenisDokumen());
    values.noDokumen = headerTagValue(text, tag::noDokumen());
    values.tanggal = headerTagValue(text, tag::tanggal());
    values.tentang = headerTagValue(text, tag::tentang());
    values.perihal = headerTagValue(text, tag::perihal());
    return values;
}

} // namespace verdalis::catalogue
