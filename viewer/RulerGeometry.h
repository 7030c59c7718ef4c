#pragma once

#include "viewer/ParagraphAttributes.h"

#include <QList>
#include <QRect>
#include <QString>

namespace verdalis::viewer {

// The arithmetic of the ruler above the editor: where its three indent markers stand for a paragraph, and
// which indents a marker dropped somewhere gives. Indents are whole points, 4/3 pixel each; x positions
// are ruler pixels.
//
// `formattingRect` is the rectangle the editor lays its text out in, in the coordinates of its text area,
// and `textToRuler` is what is added to a text-area x to get the ruler x of the same screen column.
class RulerGeometry
{
public:
    RulerGeometry(const QRect &formattingRect, int textToRuler) : m_rect(formattingRect), m_offset(textToRuler) {}

    // The ruler x of an indent: from the rectangle's left edge, or for the right indent leftwards from its
    // right edge; pixels = the indent times 4/3, truncated toward zero.
    int IndentToMarkerX(int indent, bool rightIndent) const;
    // The indent of a ruler x, the inverse: the distance divided by 4/3, truncated toward zero.
    int MarkerXToIndent(int x, bool rightIndent) const;

    const QRect &formattingRect() const { return m_rect; }
    int textToRuler() const { return m_offset; }

private:
    QRect m_rect;
    int m_offset;
};

// The left edges of the three markers, each `markerWidth` wide and centred on its indent: the first-line
// marker at the first-line indent, the left marker at the first-line indent plus the left indent, the right
// marker at the right indent from the right edge. Centring takes half the width by whole-number division.
struct MarkerLefts
{
    int firstInd = 0;
    int leftInd = 0;
    int rightInd = 0;
};
MarkerLefts markerLeftsFor(const ParagraphAttributes &paragraph, const RulerGeometry &geometry, int markerWidth);

// Dragging. The marker follows the mouse (`mouseX` in the marker's own coordinates) keeping `dragOffset`,
// half its width, between the mouse and its left edge, and stays inside the ruler: 0 to
// `rulerWidth` - 2 x `dragOffset`.
int draggedMarkerLeft(int markerLeft, int mouseX, int dragOffset, int rulerWidth);
// On mouse down the marker's centre jumps under the mouse, its left edge not left of 0.
int pressedMarkerLeft(int markerLeft, int mouseX, int dragOffset);

// The indents after a marker is dropped, given the centres of the markers (ruler x). The first-line marker
// gives a first-line indent of at least 0 and then the left marker's rule; the left marker gives the left
// indent measured from the first-line indent, at least -first-line indent (the lines start at the margin
// or right of it); the right marker gives a right indent of at least 0.
ParagraphAttributes firstIndentDropped(const ParagraphAttributes &paragraph, int firstCentre, int leftCentre,
                                       const RulerGeometry &geometry);
ParagraphAttributes leftIndentDropped(const ParagraphAttributes &paragraph, int leftCentre,
                                      const RulerGeometry &geometry);
ParagraphAttributes rightIndentDropped(const ParagraphAttributes &paragraph, int rightCentre,
                                       const RulerGeometry &geometry);

// The width of the ruler's base line, which keeps the same distance from both ends: client width - 2 x left.
int rulerLineWidth(int rulerClientWidth, int lineLeft);

// The ruler's caption: a hundred pairs of a tab and "|", 200 characters.
QString FillRulerTicks();
// Where the "|" of each pair stands when the caption starts at `originX` and tabs are `tabDistance`
// pixels apart: originX + k x tabDistance for k = 1 to 100.
QList<int> rulerTickPositions(int originX, int tabDistance);

} // namespace verdalis::viewer
