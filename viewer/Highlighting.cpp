/*
 * Marks every occurrence of the search text in a document with a background colour.
 * highlightSearchText runs one pass per search pattern; in each pass SelectKata takes the
 * positions from passHits and merges the colour into the text there. The passes share one
 * first-position variable, so the caret position comes from the earliest pass that hits at all.
 * The document's modified flag is saved and put back around the formatting.
 */
#include "viewer/Highlighting.h"

#include "base/Theme.h"
#include "search/Utilities.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace verdalis::viewer {

QColor searchHighlightColour()
{
    return theme::SkyBlue;
}

bool standsAsWholeWord(const QString &text, int position, int length)
{
    if (position > 0 && text.at(position - 1).isLetterOrNumber()) {
        return false;
    }
    const int end = position + length;
    return end >= text.size() || !text.at(end).isLetterOrNumber();
}

QVector<int> passHits(const QString &text, const QString &word, int start, int range)
{
    QVector<int> hits;
    const int length = int(word.size());
    if (length == 0 || start < 0 || range <= 0) {
        return hits;
    }
    // The sum is taken in 64 bits because start plus a large range could overflow an int; the
    // text's end caps the result.
    const qint64 limit = qMin<qint64>(qint64(start) + range, text.size());
    // Once no whole-word occurrence is left after some position, none is left after any later one either,
    // so the whole-word search is not repeated for the embedded steps.
    bool wholeWordsLeft = true;
    int s = start;
    while (s + length <= limit) {
        int found = -1;
        if (wholeWordsLeft) {
            // The search moves on by one character after a rejected occurrence, as the next may
            // overlap it: for "x-x" in "ax-x-x", position 1 fails because of the "a" before it,
            // yet position 3 is a whole word.
            for (qsizetype p = text.indexOf(word, s, Qt::CaseInsensitive); p >= 0 && p + length <= limit;
                 p = text.indexOf(word, p + 1, Qt::CaseInsensitive)) {
                if (standsAsWholeWord(text, int(p), length)) {
                    found = int(p);
                    break;
                }
            }
            wholeWordsLeft = found >= 0;
        }
        if (found < 0) {
            const qsizetype p = text.indexOf(word, s, Qt::CaseInsensitive);
            if (p < 0 || p + length > limit) {
                break;
            }
            found = int(p);
        }
        hits.append(found);
        s = found + length;
    }
    return hits;
}

QVector<int> SelectKata(QTextDocument *document, int vTotalChar, int vLenKata, int &vFirstPos,
                        const QString &vKataPencarian)
{
    if (!document || vLenKata <= 0 || vKataPencarian.isEmpty()) {
        return {};
    }
    // The length may exceed the text's; the word is then the whole text, so later steps measure
    // the word itself.
    const QString word = vKataPencarian.left(vLenKata);
    // Positions in the plain text are document positions: every block, line and frame boundary is one
    // character in both.
    const QVector<int> hits = passHits(document->toPlainText(), word, 0, vTotalChar);
    if (hits.isEmpty()) {
        return hits;
    }
    const bool wasModified = document->isModified();
    QTextCharFormat highlight;
    highlight.setBackground(searchHighlightColour());
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Merging a format changes no characters, so positions found beforehand stay right through the
    // loop.
    for (const int p : hits) {
        cursor.setPosition(p);
        cursor.setPosition(p + int(word.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(highlight);
    }
    cursor.endEditBlock();
    if (vFirstPos == NothingHighlighted) {
        vFirstPos = hits.constFirst();
    }
    document->setModified(wasModified);
    return hits;
}

int highlightSearchText(QTextDocument *document, const QString &kataPencarian, bool frasa)
{
    if (!document) {
        return 0;
    }
    const bool wasModified = document->isModified();
    const bool undoEnabled = document->isUndoRedoEnabled();
    // Qt clears the undo stack when undo is switched off, so steps recorded before the
    // highlighting go too.
    document->setUndoRedoEnabled(false);
    const int totalChar = document->characterCount();
    int firstPos = NothingHighlighted;
    for (const QString &pass : search::searchPatterns(kataPencarian, frasa)) {
        SelectKata(document, totalChar, int(pass.size()), firstPos, pass);
    }
    document->setUndoRedoEnabled(undoEnabled);
    document->setModified(wasModified);
    // A caret needs a real position, so the -1 for "nothing" becomes 0.
    return firstPos == NothingHighlighted ? 0 : firstPos;
}

} // namespace verdalis::viewer
