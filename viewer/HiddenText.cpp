/*
 * Moves text between a document's visible flow and the properties that carry hidden runs, and
 * answers where such runs lie. The other functions rest on a paragraph being cut into pieces, one
 * per text fragment, where a flag marks the fragment that a carried value starts at. Hiding
 * collects runs from the range, hands them to what follows it and then deletes the range;
 * revealing clears the carriers and inserts the runs again. Pieces are a snapshot holding absolute
 * positions, so they must be used before text is inserted or removed, or be taken afresh
 * afterwards.
 */
#include "viewer/HiddenText.h"

#include "viewer/CharacterProperties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace verdalis::viewer {

namespace {

constexpr int Before = RtfFormat::HiddenTextBeforeProperty;
constexpr int AtEnd = RtfFormat::HiddenTextAtEndProperty;

using Runs = QList<RtfFormat::HiddenRun>;

// One fragment of a paragraph with what it carries: `spot` when the hidden text before it starts there (the
// value differs from the previous fragment's), not when the fragment continues a carrying run.
struct Piece
{
    // Document positions, not offsets into the paragraph; `end` is exclusive.
    int start = 0;
    int end = 0;
    QString text;
    QTextCharFormat format;
    // Invalid when the fragment carries nothing.
    QVariant hidden;
    bool spot = false;
};

std::vector<Piece> piecesOf(const QTextBlock &block)
{
    std::vector<Piece> pieces;
    // Starts invalid for each paragraph, so a first fragment that carries something is always a
    // spot, even if the paragraph before ended with the same value.
    QVariant previous;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        Piece piece;
        piece.start = fragment.position();
        piece.end = fragment.position() + fragment.length();
        piece.text = fragment.text();
        piece.format = fragment.charFormat();
        piece.hidden = piece.format.property(Before);
        // Fragments carrying X, X, nothing, X give spot, no, no, spot: the fragment without a
        // value resets `previous`, so the last X counts as a place of its own.
        piece.spot = piece.hidden.isValid() &&
                     !(previous.isValid() && RtfFormat::hiddenRuns(previous) == RtfFormat::hiddenRuns(piece.hidden));
        previous = piece.hidden;
        pieces.push_back(piece);
    }
    return pieces;
}

// The block's length includes its separator, hence the minus one: a paragraph at 10 with five
// characters has length 6 and ends at 15, the caret position after its last character.
int blockEnd(const QTextBlock &block)
{
    return block.position() + block.length() - 1;
}

// Adds text to the runs, joining it to the last run when the formats match. The carried property
// is dropped first: hidden text must not itself carry hidden text, and a leftover value would keep
// otherwise equal formats from joining.
void appendRun(Runs &runs, const QString &text, QTextCharFormat format)
{
    if (text.isEmpty()) {
        return;
    }
    format.clearProperty(Before);
    if (!runs.isEmpty() && runs.constLast().format == format) {
        runs.last().text += text;
    } else {
        runs.append(RtfFormat::HiddenRun{text, format});
    }
}

void appendRuns(Runs &runs, const Runs &more)
{
    for (const RtfFormat::HiddenRun &run : more) {
        appendRun(runs, run.text, run.format);
    }
}

// Removes the hidden text before the characters [from, to) from their formats, fragment by fragment.
void clearCarried(QTextDocument *document, const std::vector<Piece> &pieces, int from, int to)
{
    QTextCursor edit(document);
    for (const Piece &piece : pieces) {
        const int a = std::max(from, piece.start);
        const int b = std::min(to, piece.end);
        // Fragments that carry nothing are skipped, so their formats are not rewritten needlessly.
        if (a >= b || !piece.hidden.isValid()) {
            continue;
        }
        QTextCharFormat format = piece.format;
        format.clearProperty(Before);
        edit.setPosition(a);
        edit.setPosition(b, QTextCursor::KeepAnchor);
        edit.setCharFormat(format);
    }
}

// The end of the run carrying the same hidden text as the fragment holding `position`.
int carryingRunEnd(const std::vector<Piece> &pieces, int position)
{
    auto it = std::find_if(pieces.begin(), pieces.end(),
                           [position](const Piece &piece) { return piece.start <= position && position < piece.end; });
    if (it == pieces.end()) {
        return position + 1;
    }
    if (!it->hidden.isValid()) {
        return position + 1;
    }
    const Runs value = RtfFormat::hiddenRuns(it->hidden);
    int end = it->end;
    // The run may span several fragments when other formatting splits it; it stops at a new spot,
    // at a fragment without a value or at a different value.
    for (++it; it != pieces.end() && !it->spot && it->hidden.isValid() && RtfFormat::hiddenRuns(it->hidden) == value;
         ++it) {
        end = it->end;
    }
    return end;
}

// Hidden runs go with the character at `position` of `block`, before any hidden text of its own, or with the
// end of the block when `position` is its end.
void carryBefore(QTextDocument *document, const QTextBlock &block, const std::vector<Piece> &pieces, int position,
                 Runs value)
{
    if (position < blockEnd(block)) {
        auto next = std::find_if(pieces.begin(), pieces.end(), [position](const Piece &piece) {
            return piece.start <= position && position < piece.end;
        });
        // Only a spot starting exactly here has hidden text of its own to add. When the position
        // falls inside a carrying run, that text belongs before the run's first character and is
        // either already in `value` or stays with the characters before it.
        if (next != pieces.end() && next->spot && next->start == position) {
            appendRuns(value, RtfFormat::hiddenRuns(next->hidden));
        }
        // The rest of the old run must lose its value, or it would differ from the new carrier and
        // show up as a second place with the same text. With X carried by 5 to 9 and 5 to 6 being
        // hidden, 7 to 9 are cleared and 7 alone then carries X plus the hidden characters.
        clearCarried(document, pieces, position, carryingRunEnd(pieces, position));
        QTextCursor carrier(document);
        carrier.setPosition(position);
        carrier.setPosition(position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(Before, RtfFormat::hiddenRunsValue(value));
        // Merging sets just this property and leaves the character's visible formatting alone.
        carrier.mergeCharFormat(format);
    } else {
        // The new runs come first because they stood before the paragraph's end, where the
        // existing ones lie.
        appendRuns(value, RtfFormat::hiddenRuns(block.blockFormat().property(AtEnd)));
        QTextBlockFormat format = block.blockFormat();
        format.setProperty(AtEnd, RtfFormat::hiddenRunsValue(value));
        QTextCursor(block).setBlockFormat(format);
    }
}

// Hides [from, to) of one paragraph; false (nothing changed) for an empty range or one holding an object.
bool concealInBlock(QTextDocument *document, const QTextBlock &block, int from, int to)
{
    // Clipping to the paragraph keeps its separator out of the range, so hiding across paragraphs
    // empties them but does not join them.
    to = std::min(to, blockEnd(block));
    from = std::max(from, block.position());
    if (from >= to) {
        return false;
    }
    const std::vector<Piece> pieces = piecesOf(block);
    Runs collected;
    for (const Piece &piece : pieces) {
        const int a = std::max(from, piece.start);
        const int b = std::min(to, piece.end);
        if (a >= b) {
            continue;
        }
        const QString text = piece.text.mid(a - piece.start, b - a);
        if (text.contains(QChar::ObjectReplacementCharacter) || piece.format.isImageFormat()) {
            return false;
        }
        // Hidden text lies before its fragment's first character, so it is taken along only when
        // that character is in the range, and it goes ahead of the character's own text. A range
        // starting further into the fragment leaves it where it is.
        if (piece.spot && a == piece.start) {
            appendRuns(collected, RtfFormat::hiddenRuns(piece.hidden));
        }
        appendRun(collected, text, piece.format);
    }
    // This must precede the removal: `pieces` and `to` describe the text as it still stands. The
    // carrier then moves to `from` with its format as the range disappears.
    carryBefore(document, block, pieces, to, collected);
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    range.removeSelectedText();
    return true;
}

// Inserts runs at a position in their own formats; the number of characters inserted.
int insertRuns(QTextDocument *document, int position, const Runs &runs)
{
    QTextCursor insert(document);
    insert.setPosition(position);
    int inserted = 0;
    for (const RtfFormat::HiddenRun &run : runs) {
        QTextCharFormat format = run.format;
        // Without this the inserted text could carry hidden text itself.
        format.clearProperty(Before);
        insert.insertText(run.text, format);
        inserted += int(run.text.size());
    }
    return inserted;
}

} // namespace

QString HiddenSpot::text() const
{
    QString joined;
    for (const RtfFormat::HiddenRun &run : runs) {
        joined += run.text;
    }
    return joined;
}

QList<HiddenSpot> hiddenSpots(const QTextDocument &document)
{
    QList<HiddenSpot> spots;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const Piece &piece : piecesOf(block)) {
            if (piece.spot) {
                spots.append(HiddenSpot{piece.start, false, RtfFormat::hiddenRuns(piece.hidden)});
            }
        }
        const QVariant atEnd = block.blockFormat().property(AtEnd);
        if (atEnd.isValid() && !RtfFormat::hiddenRuns(atEnd).isEmpty()) {
            spots.append(HiddenSpot{blockEnd(block), true, RtfFormat::hiddenRuns(atEnd)});
        }
    }
    return spots;
}

QList<HiddenSpot> hiddenSpotsAt(const QTextCursor &cursor)
{
    QList<HiddenSpot> spots;
    if (cursor.isNull()) {
        return spots;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument *document = cursor.document();
    // The comparison includes `end`, since the first character of a paragraph starting right there
    // may carry hidden text. For a caret both bounds are equal, so only a spot exactly at the
    // caret matches.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (const Piece &piece : piecesOf(block)) {
            if (piece.spot && piece.start >= start && piece.start <= end) {
                spots.append(HiddenSpot{piece.start, false, RtfFormat::hiddenRuns(piece.hidden)});
            }
        }
        const QVariant atEnd = block.blockFormat().property(AtEnd);
        if (atEnd.isValid() && blockEnd(block) >= start && blockEnd(block) <= end &&
            !RtfFormat::hiddenRuns(atEnd).isEmpty()) {
            spots.append(HiddenSpot{blockEnd(block), true, RtfFormat::hiddenRuns(atEnd)});
        }
    }
    return spots;
}

bool hasHiddenText(const QTextCursor &cursor)
{
    return !hiddenSpotsAt(cursor).isEmpty();
}

bool concealText(QTextCursor &cursor)
{
    const QTextCursor range = activeTextRange(cursor);
    if (range.isNull() || !range.hasSelection()) {
        return false;
    }
    QTextDocument *document = range.document();
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    // Nothing is hidden when any part of the range cannot be.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (const Piece &piece : piecesOf(block)) {
            const int a = std::max(start, piece.start);
            const int b = std::min(end, piece.end);
            if (a < b && (piece.format.isImageFormat() ||
                          piece.text.mid(a - piece.start, b - a).contains(QChar::ObjectReplacementCharacter))) {
                return false;
            }
        }
    }
    QList<QTextBlock> blocks;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        blocks.prepend(block); // the last first, so that the earlier positions stay where they are
    }
    QTextCursor edit(document);
    // The edit block belongs to the document, so the changes that the helpers make through their
    // own cursors fall into the same undo step.
    edit.beginEditBlock();
    bool changed = false;
    for (const QTextBlock &block : blocks) {
        // The call stands before `||` so that it runs for each paragraph; the other way round, the
        // first success would skip the rest.
        changed = concealInBlock(document, block, start, end) || changed;
    }
    edit.endEditBlock();
    cursor.setPosition(start);
    return changed;
}

bool revealHiddenText(QTextCursor &cursor)
{
    const QList<HiddenSpot> spots = hiddenSpotsAt(cursor);
    if (spots.isEmpty()) {
        return false;
    }
    QTextDocument *document = cursor.document();
    const bool selected = cursor.hasSelection();
    const int start = selected ? cursor.selectionStart() : spots.constFirst().position;
    int end = selected ? cursor.selectionEnd() : spots.constFirst().position;
    QTextCursor edit(document);
    edit.beginEditBlock();
    // Going from the last spot to the first keeps the earlier positions valid while text is
    // inserted. With 5 to 9 selected, "ab" hidden at 5 and "c" at 9, `end` grows from 9 to 10 and
    // then 12, and 5 to 12 is selected at the end.
    for (qsizetype i = spots.size() - 1; i >= 0; --i) {
        const HiddenSpot &spot = spots.at(i);
        const QTextBlock block = document->findBlock(spot.position);
        if (spot.atParagraphEnd) {
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(AtEnd);
            QTextCursor(block).setBlockFormat(format);
        } else {
            const std::vector<Piece> pieces = piecesOf(block);
            // The whole carrying run is cleared, even where it reaches beyond the selection;
            // otherwise its remainder would still offer the text that is now back in the flow.
            clearCarried(document, pieces, spot.position, carryingRunEnd(pieces, spot.position));
        }
        end += insertRuns(document, spot.position, spot.runs);
    }
    edit.endEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return true;
}

// True only for a character that is the whole carrying run. If 4 to 6 carry X, deleting 4 loses
// nothing, as 5 then becomes the start of the run.
bool carriesHiddenText(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid() || position >= blockEnd(block)) {
        return false;
    }
    const std::vector<Piece> pieces = piecesOf(block);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces[i];
        if (piece.start <= position && position < piece.end) {
            if (!piece.spot || piece.start != position) {
                return false; // it carries nothing, or the run that carries goes on before it
            }
            // When the run goes on after it, the next character carries the hidden text by itself.
            if (position + 1 < piece.end) {
                return false;
            }
            // A following fragment that is not a spot but has a value continues the same run,
            // split off by a format difference.
            const bool continued = i + 1 < pieces.size() && !pieces[i + 1].spot && pieces[i + 1].hidden.isValid();
            return !continued;
        }
    }
    return false;
}

// Does nothing at a paragraph's end, so the separator is not deleted and paragraphs are not joined
// here.
void deleteCharacterKeepingHiddenText(QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid() || position >= blockEnd(block)) {
        return;
    }
    const bool carries = carriesHiddenText(*document, position);
    QTextCursor edit(document);
    edit.beginEditBlock();
    Runs runs;
    if (carries) {
        QTextCursor one(document);
        // A cursor reports the format of the character before it, so it stands one further on to
        // read the one at `position`. This has to happen before the removal takes that format
        // away.
        one.setPosition(position + 1);
        runs = RtfFormat::hiddenRuns(one.charFormat().property(Before));
    }
    edit.setPosition(position);
    edit.setPosition(position + 1, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    if (carries) {
        // The block and its pieces are fetched again because the removal shifted the text. The
        // following character now stands at `position`; if there is none, that is the paragraph's
        // end and the runs go to the block format.
        const QTextBlock now = document->findBlock(position);
        carryBefore(document, now, piecesOf(now), position, runs);
    }
    edit.endEditBlock();
}

bool toggleHiddenText(QTextCursor &cursor)
{
    if (hasHiddenText(cursor)) {
        revealHiddenText(cursor);
    } else {
        concealText(cursor);
    }
    // Asked anew rather than derived from the branch taken, since concealText may have hidden
    // nothing and both calls move the cursor.
    return hasHiddenText(cursor);
}

} // namespace verdalis::viewer
