#pragma once

#include <QString>

namespace verdalis::base {

// Every regulation has the same base name in the three document folders: its catalogue number in
// decimal and ".mil" ("123" -> "123.mil"). The number text is used as it stands, so "0123" stays "0123.mil".
QString documentFileName(const QString &noData);

// The catalogue number of a hit, the inverse of `documentFileName`: the part of the name before the first
// dot ("0123.mil" -> "0123"); a name without a dot gives the empty text.
QString catalogueNumberOf(const QString &fileName);

// A folder and a file name joined with one more separator, as every document path is built; a folder that
// already ends with one gives a doubled separator, which the file system reads as one.
QString documentPath(const QString &folder, const QString &noData);

} // namespace verdalis::base
