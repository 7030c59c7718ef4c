/*
 * Stands between Qt and a text editor as an event filter and stops key presses, input method
 * commits and drops that would change protected characters. eventFilter picks the check by event
 * type; keyAllowed works out what a key would do and asks either allows, for an edit at the caret,
 * or rangeAllowed, for a stretch the key would remove. A refused event is swallowed after a beep
 * and editRefused.
 */
#include "viewer/ui/ProtectedTextGuard.h"

#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextCursor>
#include <QTextEdit>

namespace verdalis::ui {

using viewer::TextEdit;

// The flag is kept by pointer and read anew for each edit, so switching it takes effect at once;
// the bool must outlive the guard. Keys and input method events reach the editor but drops reach
// its viewport, so both need the filter.
ProtectedTextGuard::ProtectedTextGuard(QTextEdit *editor, const bool *protectChanging)
    : QObject(editor), m_editor(editor), m_protectChanging(protectChanging)
{
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
}

// Qt takes a destroyed filter off the editor and its text area by itself.
ProtectedTextGuard::~ProtectedTextGuard() = default;

bool ProtectedTextGuard::allows(TextEdit edit) const
{
    return !m_editor || viewer::editAllowed(m_editor->textCursor(), edit, changingAllowed());
}

bool ProtectedTextGuard::rangeAllowed(const QTextCursor &range) const
{
    return changingAllowed() || !viewer::touchesProtectedText(range);
}

bool ProtectedTextGuard::keyAllowed(QKeyEvent *event) const
{
    const QTextCursor cursor = m_editor->textCursor();
    // Deleting by word or to the line's end: the characters the key would take away.
    auto reaching = [&](QTextCursor::MoveOperation move) {
        // With a selection these keys delete just that. Without one the reach counts: at 0 in "foo
        // bar", NextWord spans 0 to 4.
        if (cursor.hasSelection()) {
            return rangeAllowed(cursor);
        }
        QTextCursor range = cursor;
        range.movePosition(move, QTextCursor::KeepAnchor);
        return rangeAllowed(range);
    };
    if (event->matches(QKeySequence::Cut)) {
        return !cursor.hasSelection() || rangeAllowed(cursor);
    }
    if (event->matches(QKeySequence::Paste)) {
        return allows(TextEdit::Insert);
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        return reaching(QTextCursor::NextWord);
    }
    if (event->matches(QKeySequence::DeleteStartOfWord)) {
        return reaching(QTextCursor::PreviousWord);
    }
    if (event->matches(QKeySequence::DeleteEndOfLine)) {
        return reaching(QTextCursor::EndOfLine);
    }
    if (event->matches(QKeySequence::Delete)) {
        return allows(TextEdit::DeleteForward);
    }
    // Ctrl+Backspace, where it deletes a word, has been answered above.
    if (event->key() == Qt::Key_Backspace) {
        return allows(TextEdit::DeleteBackward);
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        return allows(TextEdit::Insert);
    }
    const QString text = event->text();
    const bool typing =
        !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    // A tab is not printable, so `typing` misses it.
    if (typing || event->key() == Qt::Key_Tab) {
        return allows(TextEdit::Insert);
    }
    return true;
}

bool ProtectedTextGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editor || m_editor->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    bool allowed = true;
    switch (event->type()) {
    case QEvent::KeyPress:
        allowed = watched != m_editor || keyAllowed(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ShortcutOverride:
        return QObject::eventFilter(watched, event);
    case QEvent::InputMethod:
        // Text still being composed has an empty commit string and is not in the document yet.
        allowed = static_cast<QInputMethodEvent *>(event)->commitString().isEmpty() || allows(TextEdit::Insert);
        break;
    case QEvent::Drop:
        if (watched == m_editor->viewport()) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QTextCursor at = m_editor->cursorForPosition(drop->position().toPoint());
            // Two places matter: the drop point receives text, and a move begun in this same
            // editor also deletes the selection it came from.
            allowed = viewer::editAllowed(at, TextEdit::Insert, changingAllowed()) &&
                      (drop->source() != m_editor->viewport() || drop->dropAction() != Qt::MoveAction ||
                       allows(TextEdit::DeleteForward));
        }
        break;
    default:
        break;
    }
    if (allowed) {
        return QObject::eventFilter(watched, event);
    }
    QApplication::beep();
    emit editRefused();
    if (event->type() == QEvent::Drop) {
        static_cast<QDropEvent *>(event)->ignore();
    }
    return true;
}

} // namespace verdalis::ui
