#pragma once

#include <QString>

namespace verdalis::tool::mdb {

// Access keeps a date-time as a double: the whole part counts days from 1899-12-30 (negative before it), the
// fraction is the time of day, counted forward from that day's midnight whatever the sign (-1.25 is 1899-12-29
// 06:00). Sets `text` to the ISO-8601 form the catalogue stores, "2004-03-17", or "2004-03-17 08:30:00" when
// the value has a time of day (rounded to the second). False for a value that is no date Access can hold
// (not a number, or outside the years 100 to 9999): such a value is never turned into a made-up date.
bool accessDateText(double value, QString &text);

// An Access table or column name as a quoted SQLite identifier: "Order Details", "Umsätze", a name holding a
// double quote doubles it. Names come from the file; quoting is what keeps them names.
QString quotedIdentifier(const QString &name);

} // namespace verdalis::tool::mdb
