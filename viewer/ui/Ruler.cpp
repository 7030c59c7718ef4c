/*
 * Shows and edits the indents of the paragraph at the caret by markers placed in the ruler's own
 * coordinates. Caret, content, scroll and size changes all end in SelectionChange, which places
 * the markers anew from the paragraph's attributes. A drag goes the other way: a marker hands its
 * mouse events to the ruler, which moves marker and guide line, and on release turns the marker's
 * centre into attributes for the editor's cursor. While FDragging is set SelectionChange does
 * nothing, so a drop has to end the drag before the markers can settle.
 */
#include "viewer/ui/Ruler.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

namespace verdalis::ui {

using viewer::ParagraphAttributes;

// A marker: a small shape of its own drawing that hands its mouse events to the ruler.
class Ruler::Marker : public QWidget
{
public:
    enum Shape { FirstLine, LeftIndent, RightIndent };

    Marker(Shape shape, Ruler *ruler) : QWidget(ruler), m_shape(shape), m_ruler(ruler)
    {
        setCursor(Qt::SizeHorCursor);
        const int height = shape == LeftIndent ? 12 : 8;
        // With a ruler 26 high the first-line marker starts at 1, the left one at 26 - 12 - 1 = 13
        // and the right one at 17, so both lower markers end one pixel above the bottom edge.
        // Later moves change x only and keep these heights.
        const int top = shape == FirstLine ? 1 : RulerHeight - height - 1;
        setGeometry(0, top, MarkerWidth, height);
        setToolTip(shape == FirstLine    ? QStringLiteral("First Indent")
                   : shape == LeftIndent ? QStringLiteral("Left Indent")
                                         : QStringLiteral("Right Indent"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.setBrush(palette().color(QPalette::Button));
        // The half-pixel offsets put the one pixel wide pen on pixel centres, which keeps the
        // straight edges sharp under antialiasing. With w = 9 the outline runs from 0.5 to 9.5 in
        // a marker 10 wide.
        const qreal w = MarkerWidth - 1;
        QPainterPath path;
        if (m_shape == FirstLine) { // pointing down at the first line
            path.moveTo(0.5, 0.5);
            path.lineTo(w + 0.5, 0.5);
            path.lineTo(w + 0.5, 3.5);
            path.lineTo(w / 2 + 0.5, 7.5);
            path.lineTo(0.5, 3.5);
        } else { // pointing up at the lines
            path.moveTo(w / 2 + 0.5, 0.5);
            path.lineTo(w + 0.5, 4.5);
            path.lineTo(w + 0.5, 7.5);
            path.lineTo(0.5, 7.5);
            path.lineTo(0.5, 4.5);
        }
        path.closeSubpath();
        p.drawPath(path);
        if (m_shape == LeftIndent) { // the box below moves first line and lines together in other editors
            p.drawRect(QRectF(0.5, 8.5, w, 3));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_ruler->RulerItemMouseDown(this, qRound(event->position().x()));
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_ruler->RulerItemMouseMove(this, qRound(event->position().x()));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release ends a drag only if a left press began one; otherwise the paragraph is left as
        // it is.
        if (event->button() != Qt::LeftButton || !m_ruler->FDragging) {
            return;
        }
        switch (m_shape) {
        case FirstLine:
            m_ruler->FirstIndMouseUp();
            break;
        case LeftIndent:
            m_ruler->LeftIndMouseUp();
            break;
        case RightIndent:
            m_ruler->RightIndMouseUp();
            break;
        }
    }

private:
    Shape m_shape;
    Ruler *m_ruler;
};

// The dotted vertical line over the text area that shows where a dragged marker would put the indent.
class Ruler::GuideLine : public QWidget
{
public:
    explicit GuideLine(QWidget *textArea) : QWidget(textArea)
    {
        setObjectName(QStringLiteral("RulerGuideLine"));
        // The line lies over the text, so mouse events have to pass through it to the text area.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawLine(0, 0, 0, height());
    }
};

Ruler::Ruler(QTextEdit *editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_caption(viewer::FillRulerTicks())
{
    setObjectName(QStringLiteral("Ruler"));
    setFixedHeight(RulerHeight);
    setAutoFillBackground(true);

    RulerLine = new QFrame(this);
    RulerLine->setObjectName(QStringLiteral("RulerLine"));
    RulerLine->setFrameShape(QFrame::HLine);
    RulerLine->setFrameShadow(QFrame::Sunken);
    RulerLine->setGeometry(4, RulerHeight - 5, 10, 2);

    FirstInd = new Marker(Marker::FirstLine, this);
    FirstInd->setObjectName(QStringLiteral("FirstInd"));
    LeftInd = new Marker(Marker::LeftIndent, this);
    LeftInd->setObjectName(QStringLiteral("LeftInd"));
    RightInd = new Marker(Marker::RightIndent, this);
    RightInd->setObjectName(QStringLiteral("RightInd"));

    m_guide = new GuideLine(editor->viewport());

    connect(editor, &QTextEdit::cursorPositionChanged, this, &Ruler::SelectionChange);
    // Scrolling shifts the text under a ruler that stays put. SelectionChange moves the markers
    // only, so the band and ticks need a repaint of their own.
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        SelectionChange();
        update();
    });
    connect(editor->document(), &QTextDocument::contentsChanged, this, &Ruler::SelectionChange);
    editor->viewport()->installEventFilter(this);
    // The first placement needs all three markers to exist, hence its place at the end.
    SelectionChange();
}

// If the editor went first it took the guide line with it; the guarded pointer is then null and
// the delete does nothing.
Ruler::~Ruler()
{
    // Qt takes the destroyed filter off the text area by itself.
    delete m_guide; // a child of the editor's text area, which may outlive the ruler
}

QRect Ruler::formattingRect() const
{
    const QTextDocument *document = m_editor->document();
    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    const qreal inset = frame.border() + frame.padding();
    const int scroll = m_editor->horizontalScrollBar()->value();
    // A text width of zero or less means the document has no width set, and the text area's width
    // stands in.
    const qreal width = document->textWidth() > 0 ? document->textWidth() : m_editor->viewport()->width();
    // For a width of 600, margins of 4, no border or padding and a scroll of 10, left is 4 - 10 =
    // -6 and right is 600 - 4 - 10 = 586, a rectangle 592 wide. Margins larger than the width give
    // an empty rectangle instead of a negative one.
    const int left = qRound(frame.leftMargin() + inset) - scroll;
    const int right = qRound(width - frame.rightMargin() - inset) - scroll; // exclusive
    return QRect(left, 0, std::max(0, right - left), m_editor->viewport()->height());
}

viewer::RulerGeometry Ruler::geometry() const
{
    // Going through global coordinates gives the text area's left edge as the ruler sees it,
    // whatever parents the two widgets have.
    const QPoint origin = mapFromGlobal(m_editor->viewport()->mapToGlobal(QPoint(0, 0)));
    return viewer::RulerGeometry(formattingRect(), origin.x());
}

QList<int> Ruler::tickPositions() const
{
    const viewer::RulerGeometry g = geometry();
    // At least 1, so that a tab distance that rounds to 0 does not give a step of zero.
    const int distance = std::max(1, qRound(m_editor->document()->defaultTextOption().tabStopDistance()));
    return viewer::rulerTickPositions(g.formattingRect().left() + g.textToRuler(), distance);
}

ParagraphAttributes Ruler::currentParagraph() const
{
    return viewer::paragraphAttributesOf(m_editor->textCursor().blockFormat());
}

void Ruler::SelectionChange()
{
    if (FDragging || !m_editor) {
        return; // the dragged marker stays where the mouse put it
    }
    const viewer::MarkerLefts lefts = viewer::markerLeftsFor(currentParagraph(), geometry(), MarkerWidth);
    FirstInd->move(lefts.firstInd, FirstInd->y());
    LeftInd->move(lefts.leftInd, LeftInd->y());
    RightInd->move(lefts.rightInd, RightInd->y());
}

// The order matters: the offset is taken from the marker after its move, and the toggle shows the
// line at that offset. FLineVisible is forced to false first so that the toggle is sure to show
// the line. FDragOfs is 10 / 2 = 5 for a marker 10 wide.
void Ruler::RulerItemMouseDown(QWidget *marker, int x)
{
    FDragOfs = marker->width() / 2;
    marker->move(viewer::pressedMarkerLeft(marker->x(), x, FDragOfs), marker->y());
    // Markers can overlap, so the one being dragged is put on top.
    marker->raise();
    FLineVisible = false;
    UpdateGuideLineOffset(marker);
    ToggleGuideLine();
    FDragging = true;
}

// Works only between a press and its release. The two toggles form a pair: the first hides the
// line at its old place, the second shows it at the new one, so FLineVisible is true again
// afterwards.
void Ruler::RulerItemMouseMove(QWidget *marker, int x)
{
    if (!FDragging) {
        return;
    }
    ToggleGuideLine();
    marker->move(viewer::draggedMarkerLeft(marker->x(), x, FDragOfs, width()), marker->y());
    UpdateGuideLineOffset(marker);
    ToggleGuideLine();
}

void Ruler::UpdateGuideLineOffset(QWidget *marker)
{
    const QPoint inText = m_editor->viewport()->mapFromGlobal(mapToGlobal(QPoint(marker->x(), 0)));
    // The line stands under the marker's centre, in text area coordinates. For a marker at 40 and
    // a text area starting at 30 in the ruler, the marker is at 10 in the text and the line at 10
    // + 5 = 15.
    FLineOfs = inText.x() + FDragOfs;
}

void Ruler::ToggleGuideLine()
{
    // The flag flips even when the guide line is gone with the editor, so the paired calls of a
    // drag stay in step.
    FLineVisible = !FLineVisible;
    if (!m_guide) {
        return;
    }
    if (FLineVisible) {
        m_guide->setGeometry(FLineOfs, 0, 1, m_editor->viewport()->height());
        m_guide->show();
        m_guide->raise();
    } else {
        m_guide->hide();
    }
}

void Ruler::endDrag()
{
    FDragging = false;
    // Toggling a hidden line would show it, hence the check.
    if (FLineVisible) {
        ToggleGuideLine();
    }
}

// Expects the drag to be ended already, or SelectionChange would return early. `fields` names the
// attributes to write, so that the others keep their values in each paragraph of a selection.
void Ruler::applyIndents(const ParagraphAttributes &paragraph, int fields)
{
    QTextCursor cursor = m_editor->textCursor();
    viewer::applyParagraphAttributes(cursor, paragraph, fields);
    // Called directly because a drop that changes no format may bring no signal from the document;
    // the marker still has to go from where the mouse left it to the place its indent gives.
    SelectionChange();
    emit indentsChanged();
}

// Takes the centres of both left-hand markers and writes both fields, as the first-line and left
// indents are worked out together here. The other two drops write one field each.
void Ruler::FirstIndMouseUp()
{
    endDrag();
    const ParagraphAttributes p =
        viewer::firstIndentDropped(currentParagraph(), centreOf(FirstInd), centreOf(LeftInd), geometry());
    applyIndents(p, viewer::FirstIndentField | viewer::LeftIndentField);
}

void Ruler::LeftIndMouseUp()
{
    endDrag();
    const ParagraphAttributes p = viewer::leftIndentDropped(currentParagraph(), centreOf(LeftInd), geometry());
    applyIndents(p, viewer::LeftIndentField);
}

void Ruler::RightIndMouseUp()
{
    endDrag();
    const ParagraphAttributes p = viewer::rightIndentDropped(currentParagraph(), centreOf(RightInd), geometry());
    applyIndents(p, viewer::RightIndentField);
}

void Ruler::RulerResize()
{
    // Only the width follows the ruler; the line keeps its x and height.
    RulerLine->resize(viewer::rulerLineWidth(width(), RulerLine->x()), RulerLine->height());
}

void Ruler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RulerResize();
    SelectionChange();
}

bool Ruler::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the text area can change the formatting rectangle, and a move changes its offset
    // to the ruler, so markers and band both need renewing. The event is only observed: the base
    // class returns false and the text area still gets it.
    if (m_editor && watched == m_editor->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        SelectionChange();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void Ruler::paintEvent(QPaintEvent *)
{
    if (!m_editor) {
        return;
    }
    QPainter p(this);
    const viewer::RulerGeometry g = geometry();
    const int left = g.formattingRect().left() + g.textToRuler();
    const int right = left + g.formattingRect().width();
    // The text's width as a white band, the default tab stops as ticks on it.
    const QRect band(left, 6, right - left, RulerHeight - 13);
    p.fillRect(band, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    // A one pixel pen draws an outline one pixel larger than the rectangle, so it is shrunk by one
    // to keep the border inside the band.
    p.drawRect(band.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    for (int x : tickPositions()) {
        // `right` is exclusive, so a tick exactly on it is left out. Stopping here relies on the
        // positions coming in ascending order.
        if (x >= right) {
            break;
        }
        p.drawLine(x, 10, x, RulerHeight - 11);
    }
}

} // namespace verdalis::ui
