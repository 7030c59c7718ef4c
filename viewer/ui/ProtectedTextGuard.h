#pragma once

#include "viewer/CharacterProperties.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QTextEdit;

namespace verdalis::ui {

// Keeps the user's edits off protected text in an editor: typing, Enter, Backspace and Delete (also by
// word and to the line's end), cut, paste and drops that would change protected characters are refused with
// a beep while the editor's flag (the viewer's FProtectChanging) is not set. Commands that edit through
// the editor's own functions ask `allows` first.
class ProtectedTextGuard : public QObject
{
    Q_OBJECT

public:
    ProtectedTextGuard(QTextEdit *editor, const bool *protectChanging);
    ~ProtectedTextGuard() override;

    // Whether the edit at the editor's cursor may go ahead.
    bool allows(viewer::TextEdit edit) const;

signals:
    // An edit that would have changed protected text was refused.
    void editRefused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyAllowed(QKeyEvent *event) const;
    bool rangeAllowed(const QTextCursor &range) const;
    bool changingAllowed() const { return m_protectChanging && *m_protectChanging; }

    QPointer<QTextEdit> m_editor;
    const bool *m_protectChanging;
};

} // namespace verdalis::ui
