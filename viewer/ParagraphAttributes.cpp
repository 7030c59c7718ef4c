/*
 * Translates between Qt's block formats, in pixels, and paragraph attributes in whole points.
 * Reading goes through paragraphAttributesOf; writing goes through applyParagraphAttributes, which
 * changes only the fields named in a bit mask. The cursor version runs the format version on each
 * paragraph of the selection, starting from that paragraph's own format. Both directions share the
 * same conversion factor and the same splitting of Qt's left margin and text indent.
 */
#include "viewer/ParagraphAttributes.h"

#include "viewer/TabStops.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace verdalis::viewer {

namespace {

constexpr double kPixelsPerPoint = 4.0 / 3.0;

int alignmentOf(Qt::Alignment alignment)
{
    // The vertical flags are masked off first; a format with no horizontal flag at all reads as
    // left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) {
        return ParagraphAttributes::AlignCenter;
    }
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) {
        return ParagraphAttributes::AlignRight;
    }
    if (horizontal & Qt::AlignJustify) {
        return ParagraphAttributes::AlignJustify;
    }
    return ParagraphAttributes::AlignLeft;
}

Qt::Alignment qtAlignmentOf(int alignment)
{
    switch (alignment) {
    case ParagraphAttributes::AlignRight:
        return Qt::AlignRight;
    case ParagraphAttributes::AlignCenter:
        return Qt::AlignHCenter;
    case ParagraphAttributes::AlignJustify:
        return Qt::AlignJustify;
    default:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

bool ParagraphAttributes::operator==(const ParagraphAttributes &other) const
{
    return firstIndent == other.firstIndent && leftIndent == other.leftIndent && rightIndent == other.rightIndent &&
           alignment == other.alignment && spaceBefore == other.spaceBefore && spaceAfter == other.spaceAfter &&
           lineSpacing == other.lineSpacing && lineSpacingRule == other.lineSpacingRule;
}

double pixelsFromPoints(int points)
{
    return points * kPixelsPerPoint;
}

int pointsFromPixels(double pixels)
{
    // Rounding loses fractions: 11 pixels are 8.25 points, read as 8, and written back as about
    // 10.67 pixels. Whole points survive the round trip.
    return qRound(pixels / kPixelsPerPoint);
}

ParagraphAttributes paragraphAttributesOf(const QTextBlockFormat &format)
{
    ParagraphAttributes a;
    // With a left margin of 24 and a text indent of -24 pixels, the first-line indent is 0 and the
    // left indent 18 points.
    a.firstIndent = pointsFromPixels(format.leftMargin() + format.textIndent());
    a.leftIndent = pointsFromPixels(-format.textIndent());
    a.rightIndent = pointsFromPixels(format.rightMargin());
    a.alignment = alignmentOf(format.alignment());
    a.spaceBefore = pointsFromPixels(format.topMargin());
    a.spaceAfter = pointsFromPixels(format.bottomMargin());
    switch (format.lineHeightType()) {
    case QTextBlockFormat::MinimumHeight:
        a.lineSpacingRule = ParagraphAttributes::AtLeastSpacing;
        a.lineSpacing = pointsFromPixels(format.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        a.lineSpacingRule = ParagraphAttributes::ExactSpacing;
        a.lineSpacing = pointsFromPixels(format.lineHeight());
        break;
    case QTextBlockFormat::ProportionalHeight:
        a.lineSpacingRule = ParagraphAttributes::MultipleSpacing;
        // Proportional height is already a percentage, so 150 stays 150 and is not converted to
        // points.
        a.lineSpacing = qRound(format.lineHeight());
        break;
    default:
        break;
    }
    return a;
}

void applyParagraphAttributes(QTextBlockFormat &format, const ParagraphAttributes &attributes, int fields)
{
    // The first-line and left indents are kept apart in pixels so that a field left alone keeps its exact
    // value even when the other one changes.
    double firstLine = format.leftMargin() + format.textIndent();
    double left = -format.textIndent();
    if (fields & FirstIndentField) {
        firstLine = pixelsFromPoints(attributes.firstIndent);
    }
    if (fields & LeftIndentField) {
        left = pixelsFromPoints(attributes.leftIndent);
    }
    // Either indent alone changes Qt's left margin, so both values are written together. With
    // margin 24 and text indent -24, a new first-line indent of 9 points gives margin 36 and text
    // indent still -24.
    if (fields & (FirstIndentField | LeftIndentField)) {
        // Qt counts the tab stops from the first line's start: they stay where they are from the margin.
        const QTextBlockFormat before = format;
        format.setLeftMargin(firstLine + left);
        format.setTextIndent(-left);
        // Must follow both setters, because it is given the old format beside the new one with its
        // indents final.
        keepTabStopsAtTheMargin(before, 0, format, 0);
    }
    if (fields & RightIndentField) {
        format.setRightMargin(pixelsFromPoints(attributes.rightIndent));
    }
    if (fields & AlignmentField) {
        format.setAlignment(qtAlignmentOf(attributes.alignment));
    }
    if (fields & SpaceBeforeField) {
        format.setTopMargin(pixelsFromPoints(attributes.spaceBefore));
    }
    if (fields & SpaceAfterField) {
        format.setBottomMargin(pixelsFromPoints(attributes.spaceAfter));
    }
    if (fields & LineSpacingField) {
        switch (attributes.lineSpacingRule) {
        case ParagraphAttributes::AtLeastSpacing:
            format.setLineHeight(pixelsFromPoints(attributes.lineSpacing), QTextBlockFormat::MinimumHeight);
            break;
        case ParagraphAttributes::ExactSpacing:
            format.setLineHeight(pixelsFromPoints(attributes.lineSpacing), QTextBlockFormat::FixedHeight);
            break;
        case ParagraphAttributes::MultipleSpacing:
            format.setLineHeight(attributes.lineSpacing, QTextBlockFormat::ProportionalHeight);
            break;
        default:
            // Single spacing is the absence of both properties; the attributes' distance is
            // ignored here.
            format.clearProperty(QTextFormat::LineHeight);
            format.clearProperty(QTextFormat::LineHeightType);
            break;
        }
    }
}

void applyParagraphAttributes(QTextCursor &cursor, const ParagraphAttributes &attributes, int fields)
{
    QTextDocument *document = cursor.document();
    if (document == nullptr) {
        return;
    }
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    // A selection that ends right at the start of a paragraph includes that paragraph too.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        applyParagraphAttributes(format, attributes, fields);
        // A fresh cursor does the work, so the caller's selection is not moved. The format
        // replaces the block's whole format, which is why it began as a copy of it.
        QTextCursor(block).setBlockFormat(format);
        // Tested after the change, so the last paragraph is included and a lone caret still
        // formats one.
        if (block == last) {
            break;
        }
    }
    cursor.endEditBlock();
}

} // namespace verdalis::viewer
