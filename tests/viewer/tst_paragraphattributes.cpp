/*
 * Converts paragraph settings in points to Qt block formats in pixels and back, and checks both
 * directions. The two sides describe indents differently, so a change of one setting can touch
 * several format properties. The tests first fix that mapping, then show what must survive a
 * partial change: tab stops, and values that whole points can't express. A mask of fields selects
 * what is applied; without it everything is written. The last test applies settings through a
 * cursor to whole paragraphs.
 */
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfFormat.h"
#include "viewer/TabStops.h"

#include <QTest>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::viewer;

class TestParagraphAttributes : public QObject
{
    Q_OBJECT

private slots:
    // Qt's margins and text indent against the first-line indent and the left indent measured from it.
    void indentModel_data()
    {
        // The left margin is the sum of both indents, and the text indent is the left indent with
        // its sign turned. Points become pixels by 4/3. For 36 and -18 the margin is 18 points, or
        // 24 pixels, and the text indent is +18 points, also 24.
        QTest::addColumn<int>("firstIndent");
        QTest::addColumn<int>("leftIndent");
        QTest::addColumn<double>("leftMargin"); // pixels
        QTest::addColumn<double>("textIndent");
        QTest::newRow("first line out, lines back to half of it") << 36 << -18 << 24.0 << 24.0;
        QTest::newRow("hanging paragraph") << 0 << 18 << 24.0 << -24.0;
        QTest::newRow("plain indent") << 36 << 0 << 48.0 << 0.0;
        QTest::newRow("first line only") << 18 << -18 << 0.0 << 24.0;
        QTest::newRow("none") << 0 << 0 << 0.0 << 0.0;
    }

    void indentModel()
    {
        QFETCH(int, firstIndent);
        QFETCH(int, leftIndent);
        QFETCH(double, leftMargin);
        QFETCH(double, textIndent);
        ParagraphAttributes a;
        a.firstIndent = firstIndent;
        a.leftIndent = leftIndent;
        QTextBlockFormat format;
        applyParagraphAttributes(format, a);
        QCOMPARE(format.leftMargin(), leftMargin);
        QCOMPARE(format.textIndent(), textIndent);
        // Reading back must invert the mapping: the first-line indent is the left margin plus the
        // text indent, and the left indent is the negated text indent.
        const ParagraphAttributes back = paragraphAttributesOf(format);
        QCOMPARE(back.firstIndent, firstIndent);
        QCOMPARE(back.leftIndent, leftIndent);
    }

    // Qt counts tab stops from the first line's start; a stop at 3 cm from the margin stays there whichever
    // indent the paragraph dialog changes.
    void tabStopsStayAtTheMargin_data()
    {
        // The fields column is the mask. The indent columns count just where their bit is set: the
        // first row passes a first-line indent of 0, yet 9 stays.
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("firstIndent");
        QTest::addColumn<int>("leftIndent");
        QTest::newRow("the left indent") << int(LeftIndentField) << 0 << 36;
        QTest::newRow("the first-line indent") << int(FirstIndentField) << 54 << 0;
        QTest::newRow("both, the first line hanging") << int(FirstIndentField | LeftIndentField) << 18 << 36;
        QTest::newRow("both back to none") << int(FirstIndentField | LeftIndentField) << 0 << 0;
    }

    void tabStopsStayAtTheMargin()
    {
        QFETCH(int, fields);
        QFETCH(int, firstIndent);
        QFETCH(int, leftIndent);
        // 3 cm are 85.04 points, and the result is a whole number, 85.
        const int threeCentimetres = UnitToPoints(mtCentimeters, 3.0);
        QCOMPARE(threeCentimetres, 85);
        // Two stops that differ in alignment and leader, so the comparison also notices if these
        // are lost when positions are recalculated.
        const QList<TTabObj> stops{TTabObj(threeCentimetres, taOrdinary, tlNone), TTabObj(200, taRight, tlDotted)};
        QTextBlockFormat format;
        ParagraphAttributes start;
        // The start is not zero, so the rows move the indents both up and down. With the first
        // line at 9 points, the stop at 85 is 76 points from it; with the first line at 54 it is
        // 31.
        start.firstIndent = 9;
        start.leftIndent = 9;
        applyParagraphAttributes(format, start);
        setTabStops(format, stops);
        QCOMPARE(tabStopsOf(format), stops);
        ParagraphAttributes changed = start;
        changed.firstIndent = firstIndent;
        changed.leftIndent = leftIndent;
        applyParagraphAttributes(format, changed, fields);
        // A field outside the mask has to keep its starting value of 9, whatever the structure
        // holds for it.
        QCOMPARE(paragraphAttributesOf(format).firstIndent, fields & FirstIndentField ? firstIndent : 9);
        QCOMPARE(paragraphAttributesOf(format).leftIndent, fields & LeftIndentField ? leftIndent : 9);
        QCOMPARE(tabStopsOf(format), stops);
    }

    // What the RTF reader makes of \li360\fi-360 (a hanging paragraph of 18 points).
    void readsRtfIndents()
    {
        QTextBlockFormat format;
        format.setLeftMargin(RtfFormat::pixelsFromTwips(360));
        format.setTextIndent(RtfFormat::pixelsFromTwips(-360));
        format.setRightMargin(RtfFormat::pixelsFromTwips(720));
        const ParagraphAttributes a = paragraphAttributesOf(format);
        QCOMPARE(a.firstIndent, 0);
        QCOMPARE(a.leftIndent, 18);
        QCOMPARE(a.rightIndent, 36);
    }

    void alignmentAndSpacing_data()
    {
        // The line spacing value changes its unit with the rule. Under rules 3 and 4 it is in
        // points and becomes pixels, 12 to 16; under rule 5 it is a percentage and is stored
        // unchanged.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("qtAlignment");
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<int>("lineHeightType");
        QTest::addColumn<double>("lineHeight");
        QTest::newRow("left, single") << 0 << int(Qt::AlignLeft) << 0 << 0 << int(QTextBlockFormat::SingleHeight)
                                      << 0.0;
        QTest::newRow("right, at least 5")
            << 1 << int(Qt::AlignRight) << 3 << 5 << int(QTextBlockFormat::MinimumHeight) << 20.0 / 3;
        QTest::newRow("centre, exact 12")
            << 2 << int(Qt::AlignHCenter) << 4 << 12 << int(QTextBlockFormat::FixedHeight) << 16.0;
        QTest::newRow("justified, 150 percent")
            << 3 << int(Qt::AlignJustify) << 5 << 150 << int(QTextBlockFormat::ProportionalHeight) << 150.0;
    }

    void alignmentAndSpacing()
    {
        QFETCH(int, alignment);
        QFETCH(int, qtAlignment);
        QFETCH(int, rule);
        QFETCH(int, lineSpacing);
        QFETCH(int, lineHeightType);
        QFETCH(double, lineHeight);
        ParagraphAttributes a;
        a.alignment = alignment;
        a.spaceBefore = 6;
        a.spaceAfter = 12;
        a.lineSpacingRule = rule;
        a.lineSpacing = lineSpacing;
        QTextBlockFormat format;
        format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); // replaced, also by single spacing
        applyParagraphAttributes(format, a);
        // The mask drops vertical flags, so the comparison sees the horizontal alignment alone.
        QCOMPARE(int(format.alignment() & Qt::AlignHorizontal_Mask), qtAlignment);
        QCOMPARE(format.topMargin(), 8.0);
        QCOMPARE(format.bottomMargin(), 16.0);
        QCOMPARE(format.lineHeightType(), lineHeightType);
        QCOMPARE(format.lineHeight(), lineHeight);
        // Compares the whole structure after the way there and back. 5 points are stored as 6.67
        // pixels and must still come back as exactly 5.
        QCOMPARE(paragraphAttributesOf(format), a);
    }

    // A change of some fields keeps the others to the fraction of a point: \li370 (18.5 pt) survives a new
    // first-line indent as 18.5 points of left indent.
    void fieldsLeftAloneKeepTheirExactValue()
    {
        QTextBlockFormat format;
        // 370 twips are 18.5 points, or 24.67 pixels. With the opposite text indent the first line
        // starts at 0.
        format.setLeftMargin(RtfFormat::pixelsFromTwips(370));
        format.setTextIndent(RtfFormat::pixelsFromTwips(-370));
        format.setTopMargin(RtfFormat::pixelsFromTwips(130));
        // The attributes hold indents in whole points, so the half point is already lost in this
        // copy. Writing the copy back in full would shift the left indent, and the mask prevents
        // that.
        ParagraphAttributes a = paragraphAttributesOf(format);
        a.firstIndent = 36;
        a.spaceBefore = 99; // not among the fields
        applyParagraphAttributes(format, a, FirstIndentField | AlignmentField);
        QCOMPARE(format.textIndent(), RtfFormat::pixelsFromTwips(-370));
        // The new first-line indent of 36 points adds 48 pixels, and the exact old left indent is
        // added to that. The text indent depends on the left indent alone and so stays as it was.
        QCOMPARE(format.leftMargin(), 48 + RtfFormat::pixelsFromTwips(370));
        QCOMPARE(format.topMargin(), RtfFormat::pixelsFromTwips(130));
    }

    // Every paragraph the selection touches changes, and nothing else; one undo step takes it all back.
    void appliesToTheSelectedParagraphs()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("Satu\nDua\nTiga\nEmpat"));
        // The cursor starts at the beginning of the second paragraph, and the selection ends two
        // characters into the third. A paragraph touched in part is formatted as a whole.
        QTextCursor cursor(document.findBlockByNumber(1));
        cursor.setPosition(document.findBlockByNumber(2).position() + 2, QTextCursor::KeepAnchor);
        ParagraphAttributes a;
        a.firstIndent = 36;
        a.alignment = ParagraphAttributes::AlignJustify;
        applyParagraphAttributes(cursor, a);
        QList<int> indents;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            indents.append(paragraphAttributesOf(block.blockFormat()).firstIndent);
        }
        // The first and last paragraphs lie outside the selection and keep 0, which shows that the
        // change stops at its ends.
        QCOMPARE(indents, QList<int>({0, 36, 36, 0}));
        QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignJustify);
        document.undo();
        // Both paragraphs are compared with default attributes after a single undo, so the two
        // format changes must form one undo step.
        QCOMPARE(paragraphAttributesOf(document.findBlockByNumber(1).blockFormat()), ParagraphAttributes());
        QCOMPARE(paragraphAttributesOf(document.findBlockByNumber(2).blockFormat()), ParagraphAttributes());
    }
};

QTEST_MAIN(TestParagraphAttributes)
#include "tst_paragraphattributes.moc"
