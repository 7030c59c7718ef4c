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
    // lies between the first two bars: the bars of the text and the occurrences are found in turn, without
    // copying the text.
    qsizetype occurrence = text.indexOf(tag);
    qsizetype bar = text.indexOf(QLatin1Char('|'));
    const auto nextMark = [&](qsizetype &start, qsizetype &end) {
        if (bar >= 0 && (occurrence < 0 || bar < occurrence)) {
            start = bar;
            end = bar + 1;
            bar = text.indexOf(QLatin1Char('|'), end);
            return true;
        }
        if (occurrence < 0) {
            return false;
        }
        start = occurrence;
        end = occurrence + tag.size();
        occurrence = text.indexOf(tag, end);
        return true;
    };
    qsizetype firstStart = 0;
    qsizetype firstEnd = 0;
    qsizetype secondStart = 0;
    qsizetype secondEnd = 0;
    if (!nextMark(firstStart, firstEnd) || !nextMark(secondStart, secondEnd)) {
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
