#pragma once

#include <QString>

// The block search of one content file: the answer every faster way of searching gives again.
namespace verdalis::search {

// Whether the content file holds the text, case ignored, as a plain substring of its Windows-1252 text.
// A file that starts with a UTF-8 or UTF-16 byte-order mark is searched by its text converted to 1252,
// not by its raw bytes, block by block. A text with characters 1252 cannot hold is found only in a file with a
// mark, in its text itself (its characters never match the '?' they would become). Throws verdalis::Failure
// when the file cannot be read.
bool contentFileContains(const QString &path, const QString &text);

} // namespace verdalis::search
