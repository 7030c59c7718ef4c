#pragma once

#include "viewer/ParagraphAttributes.h"
#include "viewer/RulerGeometry.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QTextEdit;

namespace verdalis::ui {

// The ruler above the editor: a strip 26 pixels high showing where the text lies, with the default tab
// stops as ticks and three markers for the paragraph at the caret: the first-line indent (top), the left
// indent of the following lines and the right indent (bottom). Dragging a marker shows a dotted guide line
// down the text; dropping it sets the indent of the paragraphs of the selection.
class Ruler : public QWidget
{
    Q_OBJECT

public:
    explicit Ruler(QTextEdit *editor, QWidget *parent = nullptr);
    ~Ruler() override;

    static constexpr int RulerHeight = 26;
    static constexpr int MarkerWidth = 10;

    // The markers and the base line, named as their objectName.
    QWidget *FirstInd = nullptr;
    QWidget *LeftInd = nullptr;
    QWidget *RightInd = nullptr;
    QFrame *RulerLine = nullptr;

    // Dragging state: half the dragged marker's width, the guide line's x in the text area, whether the
    // guide line shows, whether a marker is being dragged.
    int FDragOfs = 0;
    int FLineOfs = 0;
    bool FLineVisible = false;
    bool FDragging = false;
    // The guide line over the editor's text area while a marker is dragged.
    QWidget *guideLine() const { return m_guide; }

    // The rectangle the editor lays its text out in, in the coordinates of its text area (the viewport),
    // and the arithmetic against it as the ruler sees it now.
    QRect formattingRect() const;
    viewer::RulerGeometry geometry() const;
    // The ruler's caption of tick pairs, and the x of each tick: one per default tab stop of the text.
    QString caption() const { return m_caption; }
    QList<int> tickPositions() const;

    // Places the markers for the paragraph at the caret.
    void SelectionChange();

    // Handlers of the markers' mouse events (`x` in the marker's own coordinates).
    void RulerItemMouseDown(QWidget *marker, int x);
    void RulerItemMouseMove(QWidget *marker, int x);
    void FirstIndMouseUp();
    void LeftIndMouseUp();
    void RightIndMouseUp();
    void RulerResize();
    void UpdateGuideLineOffset(QWidget *marker);
    void ToggleGuideLine();

signals:
    // A marker was dropped and the paragraphs' indents changed; the editor's selection-change update follows.
    void indentsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Marker;
    class GuideLine;

    int centreOf(const QWidget *marker) const { return marker->x() + MarkerWidth / 2; }
    // Ends a drag: the guide line away, the drag state cleared.
    void endDrag();
    void applyIndents(const viewer::ParagraphAttributes &paragraph, int fields);
    viewer::ParagraphAttributes currentParagraph() const;

    QPointer<QTextEdit> m_editor; // a sibling that may go first
    QPointer<QWidget> m_guide;
    QString m_caption;
};

} // namespace verdalis::ui
