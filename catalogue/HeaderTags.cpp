#include "catalogue/HeaderTags.h"

namespace verdalis::catalogue {

QString headerTagValue(const QString &text, const QString &tag)
{
    if (tag.isEmpty()) {
        return {};
    }
    if (tag.contains(QLatin1Char('|'))) {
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
    // With every occurrence of the tag (from the left, none overlapping the one before) read as a "|", the value
    // lies between the first two bars. The next mark after a mark is the next occurrence of the tag or a bar of
    // the text before it, whichever comes first; the text is neither copied nor read past the second mark.
    const auto nextMark = [&](qsizetype from, qsizetype &start, qsizetype &end) {
        const qsizetype occurrence = text.indexOf(tag, from);
        const qsizetype limit = occurrence < 0 ? text.size() : occurrence;
        const qsizetype bar = QStringView(text).mid(from, limit - from).indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            start = from + bar;
            end = start + 1;
            return true;
        }
        if (occurrence < 0) {
            return false;
        }
        start = occurrence;
        end = occurrence + tag.size();
        return true;
    };
    qsizetype firstStart = 0;
    qsizetype firstEnd = 0;
    qsizetype secondStart = 0;
    qsizetype secondEnd = 0;
    if (!nextMark(0, firstStart, firstEnd) || !nextMark(firstEnd, secondStart, secondEnd)) {
        return {};
    }
    return text.mid(firstEnd, secondStart - firstEnd);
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
