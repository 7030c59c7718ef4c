#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

class QTextDocument;

namespace verdalis::viewer {

// Sky blue: red 166, green 202, blue 240, the background of every highlighted search word.
QColor searchHighlightColour();

// `SelectKata`'s `vFirstPos` before anything has been highlighted. A hit can stand at position 0, so the
// "nothing yet" value must be one that no position takes.
inline constexpr int NothingHighlighted = -1;

// Whether the `length` characters at `position` stand as a whole word: the characters just before and just
// after them, where there are any, are neither letters nor digits.
bool standsAsWholeWord(const QString &text, int position, int length);

// The hits of one highlighting pass for `word` over `text`, from position `start`, every hit ending within
// `range` characters of `start`. Case is ignored. Each step takes the first whole-word occurrence at or after
// the step's start, or, when there is none left, the first occurrence embedded in a longer word; the next step
// starts after the hit, so hits never overlap and embedded occurrences come only after the last whole word.
// "hutan kehutanan hutan" -> 0, 16; "kehutanan hutan" -> 10; "hutan kehutanan" -> 0, 8.
QVector<int> passHits(const QString &text, const QString &word, int start, int range);

// One highlighting pass over the whole document for `vKataPencarian` of `vLenKata` characters: every hit of
// `passHits` from position 0 gets the sky-blue background; nothing else of its format changes. A pass always
// starts at position 0, so a hit at the very start of the document counts too. `vFirstPos` is in and out:
// while it is `NothingHighlighted`, the pass sets it to its first hit. Returns the hits. The document's
// modified flag is left as it was.
QVector<int> SelectKata(QTextDocument *document, int vTotalChar, int vLenKata, int &vFirstPos,
                        const QString &vKataPencarian);

// One pass over the document for every text the search looked for (search::searchPatterns), as a viewer does
// when it gets its search text. The highlighting is not an edit: the modified flag stays as it was and no undo step is
// left. Returns the caret position: the first highlighted position, or 0 when nothing was highlighted.
int highlightSearchText(QTextDocument *document, const QString &kataPencarian, bool frasa);

} // namespace verdalis::viewer
