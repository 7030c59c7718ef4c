/*
 * Converts between paragraph indents in points and marker positions in ruler pixels, and builds
 * the ruler's tick caption. Marker placement goes through IndentToMarkerX and subtracts half the
 * marker width; the drop functions take marker centres and go back through MarkerXToIndent. They
 * return a changed copy of the paragraph and leave the given one alone. The drag functions work on
 * left edges only and know nothing of indents.
 */
#include "viewer/RulerGeometry.h"

#include <QStringBuilder>

#include <algorithm>

namespace verdalis::viewer {

namespace {

constexpr int kTickPairs = 100;

// Points to pixels, 4/3 each, and back, both truncated toward zero as whole-number division does.
int pixelsOfIndent(int indent)
{
    // Multiplying as long long keeps a large indent from overflowing. Truncation makes the round
    // trip inexact: 10 points give 13 pixels, and 13 pixels give back 9 points.
    return static_cast<int>(static_cast<long long>(indent) * 4 / 3);
}

int indentOfPixels(int pixels)
{
    return static_cast<int>(static_cast<long long>(pixels) * 3 / 4);
}

} // namespace

int RulerGeometry::IndentToMarkerX(int indent, bool rightIndent) const
{
    const int pixels = pixelsOfIndent(indent);
    // QRect::right() is the last column inside, so 1 is added to get the edge. With left 0 and
    // width 400, a right indent of 30 points is 40 pixels and stands at 360, before the offset.
    const int x = rightIndent ? m_rect.right() + 1 - pixels : m_rect.left() + pixels;
    return x + m_offset;
}

int RulerGeometry::MarkerXToIndent(int x, bool rightIndent) const
{
    const int textX = x - m_offset;
    const int distance = rightIndent ? m_rect.right() + 1 - textX : textX - m_rect.left();
    return indentOfPixels(distance);
}

MarkerLefts markerLeftsFor(const ParagraphAttributes &paragraph, const RulerGeometry &geometry, int markerWidth)
{
    const int half = markerWidth / 2;
    MarkerLefts lefts;
    lefts.firstInd = geometry.IndentToMarkerX(paragraph.firstIndent, false) - half;
    lefts.leftInd = geometry.IndentToMarkerX(paragraph.firstIndent + paragraph.leftIndent, false) - half;
    lefts.rightInd = geometry.IndentToMarkerX(paragraph.rightIndent, true) - half;
    return lefts;
}

int draggedMarkerLeft(int markerLeft, int mouseX, int dragOffset, int rulerWidth)
{
    // A ruler narrower than the marker would give a negative upper bound, and std::clamp needs its
    // upper bound not below the lower.
    const int highest = std::max(0, rulerWidth - 2 * dragOffset);
    return std::clamp(mouseX + markerLeft - dragOffset, 0, highest);
}

int pressedMarkerLeft(int markerLeft, int mouseX, int dragOffset)
{
    return std::max(0, markerLeft + mouseX - dragOffset);
}

ParagraphAttributes firstIndentDropped(const ParagraphAttributes &paragraph, int firstCentre, int leftCentre,
                                       const RulerGeometry &geometry)
{
    ParagraphAttributes result = paragraph;
    result.firstIndent = std::max(0, geometry.MarkerXToIndent(firstCentre, false));
    // Passes on result, not paragraph, so that the left indent is measured from the new first-line
    // indent and the left marker stays where it stands.
    return leftIndentDropped(result, leftCentre, geometry);
}

ParagraphAttributes leftIndentDropped(const ParagraphAttributes &paragraph, int leftCentre,
                                      const RulerGeometry &geometry)
{
    ParagraphAttributes result = paragraph;
    // With a first-line indent of 20, a marker dropped at 50 points gives 30, and one dropped left
    // of the margin gives -20.
    result.leftIndent =
        std::max(-paragraph.firstIndent, geometry.MarkerXToIndent(leftCentre, false) - paragraph.firstIndent);
    return result;
}

ParagraphAttributes rightIndentDropped(const ParagraphAttributes &paragraph, int rightCentre,
                                       const RulerGeometry &geometry)
{
    ParagraphAttributes result = paragraph;
    result.rightIndent = std::max(0, geometry.MarkerXToIndent(rightCentre, true));
    return result;
}

int rulerLineWidth(int rulerClientWidth, int lineLeft)
{
    return rulerClientWidth - 2 * lineLeft;
}

QString FillRulerTicks()
{
    QString caption;
    caption.reserve(2 * kTickPairs);
    for (int i = 0; i < kTickPairs; ++i) {
        caption += QLatin1Char('\t') % QLatin1Char('|');
    }
    return caption;
}

QList<int> rulerTickPositions(int originX, int tabDistance)
{
    QList<int> positions;
    positions.reserve(kTickPairs);
    // Counts from 1 because a tab comes before each bar, so the first bar stands one tab distance
    // from the origin.
    for (int k = 1; k <= kTickPairs; ++k) {
        positions.append(originX + k * tabDistance);
    }
    return positions;
}

} // namespace verdalis::viewer
