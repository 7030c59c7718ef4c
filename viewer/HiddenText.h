#pragma once

#include "viewer/RtfFormat.h"

#include <QList>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace verdalis::viewer {

// Hidden text as the editor handles it. Hidden text never stands in the text flow: it rides on the first
// visible character after it (RtfFormat::HiddenTextBeforeProperty) or on its paragraph when nothing visible
// follows it there (RtfFormat::HiddenTextAtEndProperty), so that showing, selecting, finding, highlighting,
// copying, printing and the plain-text export all pass it by. The editor's Hidden command moves text
// between the flow and those properties.
//
// When a format change splits the run of the carrying character, every piece carries the same value; the
// hidden text belongs before the first of them.

// One place where hidden text lies: before the character at `position`, or at the end of the paragraph
// (`position` is then the paragraph's end).
struct HiddenSpot
{
    int position = 0;
    bool atParagraphEnd = false;
    QList<RtfFormat::HiddenRun> runs;

    QString text() const;
};

// Every place of hidden text in the document, in reading order.
QList<HiddenSpot> hiddenSpots(const QTextDocument &document);

// The places within the cursor's selection, its ends included; without a selection, the one at the caret.
QList<HiddenSpot> hiddenSpotsAt(const QTextCursor &cursor);

// Whether hidden text lies in the active text: the selection (its ends included), or the caret.
bool hasHiddenText(const QTextCursor &cursor);

// Takes the active text (the selection, or the word at the caret) out of the flow as hidden text, with its
// formats and the hidden text already inside it, as one undo step. The cursor ends at the place where it
// now lies. False when there was nothing to hide; a picture or an embedded object is never hidden (false,
// nothing changed).
bool concealText(QTextCursor &cursor);

// Puts the hidden text of the active places back into the flow as ordinary text, in its own formats, as one
// undo step, and selects it. False when there was none.
bool revealHiddenText(QTextCursor &cursor);

// Deletes the one character at `position` (Backspace or Delete) and keeps the hidden text it carries: it moves
// on to the character after it, or to the end of the paragraph. One undo step.
void deleteCharacterKeepingHiddenText(QTextDocument *document, int position);

// Whether deleting the character at `position` would take hidden text with it.
bool carriesHiddenText(const QTextDocument &document, int position);

// The Hidden command: reveals the hidden text at the active places when there is any, otherwise conceals
// the active text. Returns whether hidden text lies at the cursor afterwards.
bool toggleHiddenText(QTextCursor &cursor);

} // namespace verdalis::viewer
