#include "catalogue/DateText.h"

#include <QDate>
#include <QRegularExpression>

namespace verdalis::catalogue {

namespace {

// 1..12 for an Indonesian month name, 0 for anything else.
int monthOfName(const QString &name)
{
    static const QStringList months = {
        QStringLiteral("januari"), QStringLiteral("februari"), QStringLiteral("maret"),
        QStringLiteral("april"),   QStringLiteral("mei"),      QStringLiteral("juni"),
        QStringLiteral("juli"),    QStringLiteral("agustus"),  QStringLiteral("september"),
        QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("desember")};
    const QString lower = name.toLower();
    const qsizetype index = months.indexOf(lower);
    if (index >= 0) {
        return static_cast<int>(index) + 1;
    }
    if (lower == QLatin1String("pebruari")) {
        return 2;
    }
    if (lower == QLatin1String("nopember")) {
        return 11;
    }
    return 0;
}

DateConversion fromParts(const QString &text, int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return {QString(), QStringLiteral("tanggal \"%1\" tidak ada di kalender").arg(text)};
    }
    return {date.toString(QStringLiteral("yyyy-MM-dd")), QString()};
}

} // namespace

DateConversion isoDateFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {QString(), QStringLiteral("tanggal kosong: tag <Tanggal> tidak ada atau tidak berisi tanggal")};
    }
    static const QRegularExpression dayMonthYear(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2})\\s+(\\p{L}+)\\s+(\\d{4})$"));

    if (const auto m = dayMonthYear.match(trimmed); m.hasMatch()) {
        return fromParts(trimmed, m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const auto m = iso.match(trimmed); m.hasMatch()) {
        return fromParts(trimmed, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    if (const auto m = named.match(trimmed); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        if (month > 0) {
            return fromParts(trimmed, m.captured(3).toInt(), month, m.captured(1).toInt());
        }
    }
    return {QString(), QStringLiteral("tanggal \"%1\" tidak dapat dibaca; bentuk yang diterima: %2")
                           .arg(trimmed, acceptedDateForms().join(QStringLiteral(", ")))};
}

QStringList acceptedDateForms()
{
    return {QStringLiteral("dd/MM/yyyy (17/03/2004)"), QStringLiteral("yyyy-MM-dd (2004-03-17)"),
            QStringLiteral("d MMMM yyyy (17 Maret 2004)")};
}

} // namespace verdalis::catalogue
