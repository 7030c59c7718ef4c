/*
 * Turns raw Access values into text for SQLite: a date-time double into ISO-8601 text, a table or
 * column name into a quoted identifier.
 */
#include "tools/ImportMdbValues.h"

#include <QDate>

#include <cmath>

namespace verdalis::tool::mdb {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// Beyond any day from the year 100 to the year 9999 counted from 1899-12-30; keeps the conversion to a whole
// number of days well inside its range.
constexpr double kFarOutsideDays = 4.0e6;

} // namespace

bool accessDateText(double value, QString &text)
{
    if (!std::isfinite(value)) {
        return false;
    }
    // Truncating towards zero keeps the day and the time of day apart for negative values too:
    // -1.25 gives day -1 and 0.25, or 21600 seconds. Rounding down would give day -2.
    const double wholeDays = std::trunc(value);
    if (std::fabs(wholeDays) > kFarOutsideDays) {
        return false;
    }
    qint64 days = static_cast<qint64>(wholeDays);
    qint64 seconds = std::llround(std::fabs(value - wholeDays) * kSecondsPerDay);
    // Rounding can fill the day: 0.999999 gives 86400 seconds, which becomes the next day without
    // a time. The year check comes after this carry.
    if (seconds >= kSecondsPerDay) {
        days += 1;
        seconds -= kSecondsPerDay;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999) {
        return false;
    }
    text = QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
    if (seconds != 0) {
        text += QString::asprintf(" %02d:%02d:%02d", static_cast<int>(seconds / 3600),
                                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    }
    return true;
}

QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace verdalis::tool::mdb
