/*
 * Decides whether an edit would touch protected text, and reads, sets and clears character
 * properties for format commands. Protection checks and clearing both walk the document with
 * forEachRun(), while the format functions start from activeTextRange(), so they agree on which
 * characters they mean. All state lives in the document's formats and the caller's cursor.
 */
#include "viewer/CharacterProperties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace verdalis::viewer {

namespace {

// Calls `visit` for each run of one format within [start, end), with the run's own bounds.
void forEachRun(QTextDocument *document, int start, int end,
                const std::function<bool(int from, int to, const QTextCharFormat &)> &visit)
{
    // The first block may begin before `start`, so runs are clipped: with start 105, a fragment
    // from 100 to 103 gives from 105 and to 103, and is skipped.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to && !visit(from, to, fragment.charFormat())) {
                // Returning, not breaking, ends the walk over the remaining blocks too.
                return;
            }
        }
    }
}

bool rangeTouchesProtectedText(QTextDocument *document, int start, int end)
{
    bool touches = false;
    forEachRun(document, start, end, [&touches](int, int, const QTextCharFormat &format) {
        touches = format.boolProperty(CharacterProperty::Protected);
        // Stops at the first protected run, so a later unprotected one cannot reset `touches`.
        return !touches;
    });
    return touches;
}

} // namespace

bool touchesProtectedText(const QTextCursor &cursor)
{
    if (cursor.isNull() || !cursor.hasSelection()) {
        return false;
    }
    return rangeTouchesProtectedText(cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

bool editTouchesProtectedText(const QTextCursor &cursor, TextEdit edit)
{
    if (cursor.isNull()) {
        return false;
    }
    // With a selection, every kind of edit acts on the selection, so the kind no longer matters.
    if (cursor.hasSelection()) {
        return touchesProtectedText(cursor);
    }
    QTextDocument *document = cursor.document();
    const int position = cursor.position();
    switch (edit) {
    case TextEdit::Insert:
        return cursor.charFormat().boolProperty(CharacterProperty::Protected);
    case TextEdit::DeleteBackward:
        return position > 0 && rangeTouchesProtectedText(document, position - 1, position);
    case TextEdit::DeleteForward:
        // characterCount() includes the final paragraph separator: "abc" counts 4, so at caret
        // position 3 there is nothing left to delete.
        return position < document->characterCount() - 1 && rangeTouchesProtectedText(document, position, position + 1);
    case TextEdit::Format:
        return touchesProtectedText(activeTextRange(cursor));
    }
    return false;
}

bool editAllowed(const QTextCursor &cursor, TextEdit edit, bool protectChanging)
{
    return protectChanging || !editTouchesProtectedText(cursor, edit);
}

QTextCursor activeTextRange(const QTextCursor &cursor)
{
    if (cursor.isNull() || cursor.hasSelection()) {
        return cursor;
    }
    // Selecting on a copy leaves the caller's caret where it is.
    QTextCursor word = cursor;
    word.select(QTextCursor::WordUnderCursor);
    return word.hasSelection() ? word : cursor;
}

QTextCharFormat activeTextAttributes(const QTextCursor &cursor)
{
    const QTextCursor range = activeTextRange(cursor);
    if (!range.hasSelection()) {
        return cursor.charFormat();
    }
    QTextCursor first(range.document());
    // A cursor reports the format of the character before it, so one step past the start reads the
    // first character: for a selection from 5 to 9, position 6 gives character 5.
    first.setPosition(range.selectionStart() + 1);
    return first.charFormat();
}

void mergeActiveTextAttributes(QTextCursor &cursor, const QTextCharFormat &format)
{
    QTextCursor range = activeTextRange(cursor);
    if (range.hasSelection()) {
        range.mergeCharFormat(format);
    }
    // `range` may be a copy with the word selected, so the caret's own format needs a separate
    // merge.
    if (!cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
    }
}

void clearActiveTextProperty(QTextCursor &cursor, int property)
{
    const QTextCursor range = activeTextRange(cursor);
    if (range.hasSelection()) {
        QTextDocument *document = range.document();
        // The runs are collected before any change, because setting formats would alter the
        // fragments being walked.
        QList<std::pair<std::pair<int, int>, QTextCharFormat>> runs;
        forEachRun(document, range.selectionStart(), range.selectionEnd(),
                   [&runs](int from, int to, const QTextCharFormat &format) {
                       runs.append({{from, to}, format});
                       return true;
                   });
        QTextCursor edit(document);
        // Groups the changes to all runs into one undo step.
        edit.beginEditBlock();
        for (auto &[bounds, format] : runs) {
            format.clearProperty(property);
            edit.setPosition(bounds.first);
            edit.setPosition(bounds.second, QTextCursor::KeepAnchor);
            // Merging cannot remove a property, so each run's whole format is replaced. Format
            // changes move no text, so the collected bounds stay valid.
            edit.setCharFormat(format);
        }
        edit.endEditBlock();
    }
    if (!cursor.hasSelection()) {
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(property);
        cursor.setCharFormat(format);
    }
}

bool hasCharacterProperty(const QTextCursor &cursor, int property)
{
    return activeTextAttributes(cursor).boolProperty(property);
}

bool toggleCharacterProperty(QTextCursor &cursor, int property)
{
    const bool on = !hasCharacterProperty(cursor, property);
    if (on) {
        QTextCharFormat format;
        format.setProperty(property, true);
        mergeActiveTextAttributes(cursor, format);
    } else {
        // Clearing instead of storing false keeps to the rule that an absent property means false.
        clearActiveTextProperty(cursor, property);
    }
    return on;
}

} // namespace verdalis::viewer
