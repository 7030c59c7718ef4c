#pragma once

#include <QTextFormat>

class QTextCursor;
class QTextCharFormat;

namespace verdalis::viewer {

// Character properties of our own, kept in QTextCharFormat beside Qt's: a bool each, absent meaning false.
// Protected text refuses edits unless the editor allows changes to it; disabled text is marked as such
// (RTF \protect and \disabled). Hidden is text in the flow marked hidden, written as RTF \v; the editor's
// Hidden command does not leave hidden text in the flow but moves it out of it (viewer/HiddenText.h), so
// that nothing shows, prints or exports it.
// Their numbers keep clear of those of RtfFormat (0x5246 to 0x5250) and of the tab stops (0x5260).
namespace CharacterProperty {
constexpr int Protected = QTextFormat::UserProperty + 0x5270;
constexpr int Disabled = QTextFormat::UserProperty + 0x5271;
constexpr int Hidden = QTextFormat::UserProperty + 0x5272;
} // namespace CharacterProperty

// What a user edit does at the cursor.
enum class TextEdit {
    Insert,         // typing, pasting or dropping: replaces the selection, or inserts at the caret
    DeleteBackward, // Backspace: the selection, or the character before the caret
    DeleteForward,  // Delete: the selection, or the character after the caret
    Format          // a character format change: the selection, or the word at the caret
};

// Whether any character of the cursor's selection is protected; false without a selection.
bool touchesProtectedText(const QTextCursor &cursor);

// Whether an edit at the cursor would change protected text. Inserting at the caret without a selection
// touches it when the inserted text would take a protected format (the character before the caret, or the
// one after it at the start of a paragraph), so typing inside or straight after protected text is refused.
bool editTouchesProtectedText(const QTextCursor &cursor, TextEdit edit);

// The editor's rule: an edit that touches protected text is allowed only while changes to protected text
// are (`protectChanging`: loading a document, a new document, the Protected command).
bool editAllowed(const QTextCursor &cursor, TextEdit edit, bool protectChanging);

// The characters format commands act on: the selection, or without one the word at the caret (the caret
// alone when it stands in no word).
QTextCursor activeTextRange(const QTextCursor &cursor);
// Their attributes: those of the range's first character; at a caret in no word, those the caret types.
QTextCharFormat activeTextAttributes(const QTextCursor &cursor);
// Merges `format` into the active range, and into the caret's format so that typing goes on with it.
void mergeActiveTextAttributes(QTextCursor &cursor, const QTextCharFormat &format);
// Removes a property (an explicit colour, say) from every character of the active range.
void clearActiveTextProperty(QTextCursor &cursor, int property);

// Whether the active attributes have one of the bool properties above.
bool hasCharacterProperty(const QTextCursor &cursor, int property);
// Sets the property on the active range when its first character lacks it, removes it otherwise; returns
// the new state.
bool toggleCharacterProperty(QTextCursor &cursor, int property);

} // namespace verdalis::viewer
