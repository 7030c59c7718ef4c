#pragma once

#include "search/FileStatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::search {

// Field k of a text is the run of characters that ends at the k-th delimiter; n asks for field n - 1.
// The text after the last delimiter is never a field. When there is no such field, `output` keeps
// whatever it held: callers that need a clean answer pass an empty string.
// GetField("123.mil", '.', 2, out) -> "123"; GetField("hutan lindung ", ' ', 3, out) -> "lindung".
void GetField(const QString &text, QChar delimiter, int n, QString &output);

// 1 plus the number of delimiters in the text; the empty text gives 1.
int CountFields(const QString &text, QChar delimiter);

// The 0-based byte offset of the first occurrence of `pattern` (converted to Windows-1252) in the file,
// or -1. Without case sensitivity both sides are upper-cased as Windows does for 1252. The file is read
// in blocks of 32,768 bytes that overlap by the pattern's length, so an occurrence across a block edge is
// found; a zero byte ends a run of text, and nothing is found across it.
// A pattern of 32,768 bytes or more is searched with blocks twice its length, so the overlap still moves
// forward and the answer stays exact.
// Throws verdalis::Failure when the file cannot be opened or read.
int FindTextInFile(const QString &fileName, const QString &pattern, bool caseSensitive);

// The same search over bytes already in memory (a content file whose text was converted to 1252).
int FindTextInBytes(QByteArray bytes, const QString &pattern, bool caseSensitive);

// Appends the names of the files (never folders) in `folder`, which must end with a separator, to `list`.
// Hidden and read-only files are listed too. Names come in natural order ("2.mil" before "10.mil").
// A missing or empty folder adds nothing.
void ListFiles(const QString &folder, QStringList &list);

// ListFiles for the content folder, without what no search can read: named pipes, sockets and devices (which
// would hold a reader for ever), links that lead to no file (dangling or looping), and names the system's
// encoding cannot carry back to the file. Each of those is appended to `skipped` once, as "NAME: reason", in
// natural order.
void listContentFiles(const QString &folder, QStringList &list, QStringList &skipped);

// listContentFiles that also hands back, beside each name appended to `list` (in the same order), what the
// listing saw of it, so that a search that follows need not ask again. `folder` must end with a separator.
void listContentFiles(const QString &folder, QStringList &list, QStringList &skipped,
                      std::vector<FileStatus> &statuses);

// The pieces of a phrase: the text with a blank appended, cut at every blank. Doubled, leading or
// trailing blanks give empty pieces ("hutan " -> "hutan", "").
QStringList phraseWords(const QString &text);

// The texts a search run looks for: the whole search text, unchanged; then, in phrase mode, every non-empty
// word of it. An empty text gives none.
QStringList searchPatterns(const QString &searchText, bool frasa);

// Natural order of file names: runs of digits compare by value.
bool naturalLess(const QString &a, const QString &b);

} // namespace verdalis::search
