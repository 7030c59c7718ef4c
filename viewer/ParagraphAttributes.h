#pragma once

class QTextBlockFormat;
class QTextCursor;

namespace verdalis::viewer {

// A paragraph as the editor's dialogs and ruler see it, in whole points. The first-line indent is
// measured from the left margin and the left indent of the following lines from the first-line indent:
// a hanging paragraph "(1) ..." has a first-line indent of 0 and a left indent of 18.
//
// Qt measures both from the margin the other way round: leftMargin() is where the following lines start
// and textIndent() how far the first line stands out from them, so
//     leftMargin = firstIndent + leftIndent,  textIndent = -leftIndent.
struct ParagraphAttributes
{
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };
    enum LineSpacingRule { SingleSpacing = 0, AtLeastSpacing = 3, ExactSpacing = 4, MultipleSpacing = 5 };

    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int alignment = AlignLeft;
    int spaceBefore = 0;
    int spaceAfter = 0;
    // Points for the at-least and exact rules; for MultipleSpacing the line distance in percent.
    int lineSpacing = 0;
    int lineSpacingRule = SingleSpacing;

    bool operator==(const ParagraphAttributes &other) const;
    bool operator!=(const ParagraphAttributes &other) const { return !(*this == other); }
};

// Which fields a change sets; the others keep each paragraph's own value.
enum ParagraphField {
    FirstIndentField = 0x01,
    LeftIndentField = 0x02,
    RightIndentField = 0x04,
    AlignmentField = 0x08,
    SpaceBeforeField = 0x10,
    SpaceAfterField = 0x20,
    LineSpacingField = 0x40, // the distance and the rule together
    AllParagraphFields = 0x7f
};

// The document keeps lengths in pixels at 96 per inch, 4/3 pixel per point.
double pixelsFromPoints(int points);
int pointsFromPixels(double pixels);

// The attributes of a block format, lengths rounded to whole points.
ParagraphAttributes paragraphAttributesOf(const QTextBlockFormat &format);

// Sets the fields in `fields` of `attributes` on the format and leaves the others as they are, to the
// fraction of a point: changing the first-line indent keeps the paragraph's own left indent.
void applyParagraphAttributes(QTextBlockFormat &format, const ParagraphAttributes &attributes,
                              int fields = AllParagraphFields);

// The same for every paragraph the cursor's selection touches (the caret's paragraph without one), as one
// undo step.
void applyParagraphAttributes(QTextCursor &cursor, const ParagraphAttributes &attributes,
                              int fields = AllParagraphFields);

} // namespace verdalis::viewer
