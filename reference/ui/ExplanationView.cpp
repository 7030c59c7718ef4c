/*
 * Shows an explanation as selectable text and turns clicks on linked runs into a signal. A press
 * remembers where the run under the mouse starts, and the release emits linkClicked only if it
 * ends on the same run with nothing selected. Mouse moves switch the cursor by the same run
 * lookup.
 */
#include "reference/ui/ExplanationView.h"

#include "reference/DocumentAbbreviationView.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>

namespace verdalis::ui {

ExplanationView::ExplanationView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    // Must follow setReadOnly, which sets interaction flags of its own.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFont(QFont(QStringLiteral("Arial"), 8));
    document()->setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    setToolTip(QStringLiteral("Isi Dokumen"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change on hovering.
    viewport()->setMouseTracking(true);
    // The selection keeps its colours when the view is not focused.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
}

// The layout works in document coordinates, so the scroll offsets are added first. An exact hit
// gives -1 beside the text instead of the nearest character.
int ExplanationView::characterAt(const QPoint &viewportPoint) const
{
    const QPoint documentPoint = viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
}

void ExplanationView::mousePressEvent(QMouseEvent *event)
{
    const reference::LinkRun run = reference::linkRunAt(document(), characterAt(event->position().toPoint()));
    // Any other button, or a press outside a run, clears what an earlier press left.
    m_pressedRunStart = run.isValid() && event->button() == Qt::LeftButton ? run.start : -1;
    QTextEdit::mousePressEvent(event);
}

void ExplanationView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so the selection tested below is the final one.
    QTextEdit::mouseReleaseEvent(event);
    if (m_pressedRunStart < 0 || event->button() != Qt::LeftButton) {
        return;
    }
    const reference::LinkRun run = reference::linkRunAt(document(), characterAt(event->position().toPoint()));
    // Runs are compared by their start, so press and release may fall on different characters of
    // one link.
    const bool sameRun = run.isValid() && run.start == m_pressedRunStart;
    m_pressedRunStart = -1;
    if (sameRun && !textCursor().hasSelection()) {
        emit linkClicked(run.text);
    }
}

void ExplanationView::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    const bool overLink = reference::linkRunAt(document(), characterAt(event->position().toPoint())).isValid();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

} // namespace verdalis::ui
