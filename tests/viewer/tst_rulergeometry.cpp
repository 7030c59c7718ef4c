/*
 * Checks the arithmetic that links paragraph indents in points with marker positions in pixels on
 * a ruler. Conversions run in both directions against one fixed geometry, where text spans x = 25
 * to 625 in ruler coordinates and 3 points make 4 pixels. The later tests follow a marker through
 * placement, press, drag and drop, the drops reusing the same conversions to build their input.
 * The last ones cover the ruler's line and ticks.
 */
#include "viewer/RulerGeometry.h"

#include <QTest>

using namespace verdalis::viewer;

namespace {

// A text area whose text starts 20 pixels in and ends at 620 (exclusive), seen from a ruler 5 pixels
// to the left of it.
RulerGeometry geometry()
{
    return RulerGeometry(QRect(20, 0, 600, 400), 5);
}

} // namespace

class TestRulerGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with indentToMarkerX by its _data suffix and runs that test once per
    // row, so both names must change together.
    void indentToMarkerX_data()
    {
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("x");
        QTest::newRow("no indent") << 0 << false << 25;
        QTest::newRow("36 points are 48 pixels") << 36 << false << 73;
        QTest::newRow("1 point truncates to 1 pixel") << 1 << false << 26;
        QTest::newRow("2 points truncate to 2 pixels") << 2 << false << 27;
        // -2 points are -2.67 pixels, cut to -2, giving 25 - 2 = 23. Rounding down would give 22.
        QTest::newRow("negative truncates toward zero") << -2 << false << 23;
        // Right indents count leftwards from 625: 18 points are 24 pixels, so the marker stands at
        // 601.
        QTest::newRow("right indent from the right edge") << 18 << true << 625 - 24;
        QTest::newRow("no right indent") << 0 << true << 625;
    }

    void indentToMarkerX()
    {
        QFETCH(int, indent);
        QFETCH(bool, right);
        QFETCH(int, x);
        QCOMPARE(geometry().IndentToMarkerX(indent, right), x);
    }

    void markerXToIndent_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("indent");
        QTest::newRow("at the text's left edge") << 25 << false << 0;
        QTest::newRow("48 pixels are 36 points") << 73 << false << 36;
        // Truncation happens in both directions, so a round trip can lose a point: 1 point becomes
        // 1 pixel, which comes back as 0 points.
        QTest::newRow("1 pixel truncates to 0 points") << 26 << false << 0;
        QTest::newRow("3 pixels truncate to 2 points") << 28 << false << 2;
        QTest::newRow("left of the text, toward zero") << 22 << false << -2;
        QTest::newRow("right indent") << 601 << true << 18;
    }

    void markerXToIndent()
    {
        QFETCH(int, x);
        QFETCH(bool, right);
        QFETCH(int, indent);
        QCOMPARE(geometry().MarkerXToIndent(x, right), indent);
    }

    // Markers 9 pixels wide are centred by a half width of 4.
    void markerLefts()
    {
        ParagraphAttributes p;
        p.firstIndent = 36;
        p.leftIndent = -18;
        p.rightIndent = 18;
        // The left marker shows the sum of both indents, as leftIndent is relative to the first
        // line: 36 - 18 = 18 points, or 24 pixels.
        const MarkerLefts lefts = markerLeftsFor(p, geometry(), 9);
        QCOMPARE(lefts.firstInd, 73 - 4);
        QCOMPARE(lefts.leftInd, 25 + 24 - 4);
        QCOMPARE(lefts.rightInd, 601 - 4);
    }

    void dragging_data()
    {
        QTest::addColumn<int>("markerLeft");
        QTest::addColumn<int>("mouseX");
        QTest::addColumn<int>("left");
        // The new left is the marker's left plus the mouse's x minus the drag offset: 100 + 30 - 5
        // = 125.
        QTest::newRow("follows the mouse") << 100 << 30 << 125;
        QTest::newRow("not left of 0") << 3 << -20 << 0;
        QTest::newRow("not past the right end") << 780 << 50 << 790;
    }

    // A ruler 800 wide with a drag offset of 5 keeps the marker between 0 and 790.
    void dragging()
    {
        QFETCH(int, markerLeft);
        QFETCH(int, mouseX);
        QFETCH(int, left);
        QCOMPARE(draggedMarkerLeft(markerLeft, mouseX, 5, 800), left);
    }

    void pressing()
    {
        // A press shifts the marker by the mouse's x less the offset, 100 + 2 - 5 = 97, with the
        // same lower limit of 0 as a drag.
        QCOMPARE(pressedMarkerLeft(100, 2, 5), 97);
        QCOMPARE(pressedMarkerLeft(2, 0, 5), 0);
    }

    // The three mouse-up rules.
    void droppingFirstLineMarker()
    {
        ParagraphAttributes p;
        p.firstIndent = 36;
        p.leftIndent = -18;
        // The first-line marker to 72 points: the lines keep their place at 18 points, now -54 from it.
        ParagraphAttributes q = firstIndentDropped(p, geometry().IndentToMarkerX(72, false),
                                                   geometry().IndentToMarkerX(18, false), geometry());
        QCOMPARE(q.firstIndent, 72);
        QCOMPARE(q.leftIndent, -54);
        // Left of the text: the first line goes to the margin, the lines cannot stand left of it.
        q = firstIndentDropped(p, 10, 5, geometry());
        // x = 10 is -11 points and x = 5 is -15. Both are raised to 0 before the difference is
        // taken, so leftIndent is 0 and not -4.
        QCOMPARE(q.firstIndent, 0);
        QCOMPARE(q.leftIndent, 0);
    }

    void droppingLeftMarker()
    {
        ParagraphAttributes p;
        p.firstIndent = 36;
        p.rightIndent = 9;
        ParagraphAttributes q = leftIndentDropped(p, geometry().IndentToMarkerX(54, false), geometry());
        QCOMPARE(q.firstIndent, 36);
        QCOMPARE(q.leftIndent, 18);
        QCOMPARE(q.rightIndent, 9);
        // x = 0 lies left of the text and counts as 0 points, so leftIndent becomes 0 - 36 = -36,
        // which puts the lines exactly at the margin.
        q = leftIndentDropped(p, 0, geometry());
        QCOMPARE(q.leftIndent, -36);
    }

    void droppingRightMarker()
    {
        ParagraphAttributes p;
        p.leftIndent = 7;
        ParagraphAttributes q = rightIndentDropped(p, geometry().IndentToMarkerX(27, true), geometry());
        QCOMPARE(q.rightIndent, 27);
        QCOMPARE(q.leftIndent, 7);
        // 700 is past the right edge at 625. The indent would be negative and is held at 0.
        q = rightIndentDropped(p, 700, geometry());
        QCOMPARE(q.rightIndent, 0);
    }

    // The margin of 4 is taken off at both ends: 500 - 2 * 4.
    void rulerLine() { QCOMPARE(rulerLineWidth(500, 4), 492); }

    void ticks()
    {
        const QString caption = FillRulerTicks();
        QCOMPARE(caption.size(), 200);
        QCOMPARE(caption.left(4), QStringLiteral("\t|\t|"));
        QCOMPARE(caption.count(QLatin1Char('|')), 100);
        // The first tick stands one step in from the start, 25 + 48 = 73, and the hundredth at 25
        // + 100 * 48. The count matches the bars in the caption.
        const QList<int> positions = rulerTickPositions(25, 48);
        QCOMPARE(positions.size(), 100);
        QCOMPARE(positions.first(), 73);
        QCOMPARE(positions.at(1), 121);
        QCOMPARE(positions.last(), 25 + 4800);
    }
};

// A QCoreApplication is enough for these calculations, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRulerGeometry)
#include "tst_rulergeometry.moc"
