/*
 * Tests tab stops from typed text to the paragraph format and back. The first half covers units,
 * parsing and display, where whole points are the common currency. The second half covers storage:
 * setTabStops turns points from the margin into pixels from the first line's start, and tabStopsOf
 * reverses it. Ordinary stops sit in Qt's tab list with a leader list running parallel to it, bar
 * stops in a property of their own, and the hanging indent's stop is marked by another property.
 * Both functions must therefore be given the same block indent, and the format's margins must be
 * set before stops are written.
 */
#include "base/Failure.h"
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfFormat.h"
#include "viewer/TabStops.h"

#include <QTest>
#include <QTextBlockFormat>

using namespace verdalis::viewer;

// Lets the enum travel through QVariant as the type of a data column. It specialises a Qt
// template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(verdalis::viewer::TMeasurementUnit)

namespace {

// Runs the call and returns the message of the Failure it throws, or a null string if it returns
// normally. Other exception types are not caught and would end the test.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const verdalis::Failure &failure) {
        return failure.message();
    }
    return QString();
}

} // namespace

class TestTabStops : public QObject
{
    Q_OBJECT

private slots:
    void unitToPoints_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("points");
        QTest::newRow("2 cm is 56.69 points") << int(mtCentimeters) << 2.0 << 57;
        QTest::newRow("10 cm is 283.46 points") << int(mtCentimeters) << 10.0 << 283;
        QTest::newRow("10 mm is 28.35 points") << int(mtMillimeters) << 10.0 << 28;
        QTest::newRow("1 in") << int(mtInches) << 1.0 << 72;
        QTest::newRow("6 pi") << int(mtPicas) << 6.0 << 72;
        // This row and those below pin ties to the even neighbour: 0.5 goes to 0, 1.5 to 2, 2.5 to
        // 2 and 4.5 to 4. Rounding halves away from zero would break three of them.
        QTest::newRow("half a point goes to 0") << int(mtPoints) << 0.5 << 0;
        QTest::newRow("1.5 points go to 2") << int(mtPoints) << 1.5 << 2;
        QTest::newRow("2.5 points go to 2") << int(mtPoints) << 2.5 << 2;
        QTest::newRow("0.125 pi is 1.5 points, to 2") << int(mtPicas) << 0.125 << 2;
        QTest::newRow("0.375 pi is 4.5 points, to 4") << int(mtPicas) << 0.375 << 4;
        QTest::newRow("-1.5 points go to -2") << int(mtPoints) << -1.5 << -2;
        QTest::newRow("2.51 points go to 3") << int(mtPoints) << 2.51 << 3;
    }

    void unitToPoints()
    {
        QFETCH(int, unit);
        QFETCH(double, value);
        QFETCH(int, points);
        QCOMPARE(UnitToPoints(unit, value), points);
    }

    void pointsToUnit_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("value");
        QTest::newRow("72 pt in inches") << 72 << int(mtInches) << 1.0;
        // 2.83464567 is the number of points in a millimetre, so centimetres need a further
        // division by 10.
        QTest::newRow("72 pt in centimetres") << 72 << int(mtCentimeters) << 72 / 2.83464567 / 10;
        QTest::newRow("72 pt in millimetres") << 72 << int(mtMillimeters) << 72 / 2.83464567;
        QTest::newRow("72 pt in points") << 72 << int(mtPoints) << 72.0;
        QTest::newRow("72 pt in picas") << 72 << int(mtPicas) << 6.0;
    }

    void pointsToUnit()
    {
        QFETCH(int, points);
        QFETCH(int, unit);
        QFETCH(double, value);
        // QCOMPARE allows doubles a small relative error, so the last bits of the division need
        // not agree.
        QCOMPARE(PointsToUnit(points, unit), value);
    }

    void invalidUnit()
    {
        QCOMPARE(failureOf([] { UnitToPoints(5, 1); }), QStringLiteral("Invalid measurement unit"));
        QCOMPARE(failureOf([] { UnitToPoints(-1, 1); }), QStringLiteral("Invalid measurement unit"));
        QCOMPARE(failureOf([] { PointsToUnit(1, 5); }), QStringLiteral("Invalid measurement unit"));
        // The unit is valid here but 7.2e13 points do not fit an int, so the call must fail before
        // converting, and with the tab stop's message rather than the unit's.
        QCOMPARE(failureOf([] { UnitToPoints(mtInches, 1e12); }), QStringLiteral("This is not a valid tab stop."));
    }

    void unitFromAbbreviation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit"); // -1: none
        QTest::newRow("in") << "in" << int(mtInches);
        QTest::newRow("upper-case CM") << "CM" << int(mtCentimeters);
        QTest::newRow("mixed-case Mm") << "Mm" << int(mtMillimeters);
        QTest::newRow("pt") << "pt" << int(mtPoints);
        QTest::newRow("pI") << "pI" << int(mtPicas);
        QTest::newRow("km is no unit") << "km" << -1;
        QTest::newRow("empty") << "" << -1;
        // Spaces are not trimmed at this level. ParseTabStop accepts them around the number and
        // the unit, as its row "  3CM " shows.
        QTest::newRow("with a space") << " in" << -1;
    }

    void unitFromAbbreviation()
    {
        QFETCH(QString, text);
        QFETCH(int, unit);
        const auto found = UnitFromAbbreviation(text);
        // The result may hold no unit. -1 can stand for that in the table because UnitToPoints
        // rejects it as a unit.
        QCOMPARE(found ? int(*found) : -1, unit);
    }

    void parseTabStop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TMeasurementUnit>("defaultUnit");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("points"); // -1: "This is not a valid tab stop."
        const auto cm = mtCentimeters;
        QTest::newRow("2 cm") << "2 cm" << cm << "C" << 57;
        QTest::newRow("1 in while centimetres show") << "1 in" << cm << "C" << 72;
        // A number without a unit takes the default one: 10 cm are 283.46 points, so 283. With a
        // unit in the text the default is ignored, as in the rows around this one.
        QTest::newRow("bare 10 in the unit shown") << "10" << cm << "C" << 283;
        QTest::newRow("10 mm whatever the unit shown") << "10 mm" << mtPicas << "C" << 28;
        QTest::newRow("unit without a space, any case") << "  3CM " << mtPoints << "C" << 85;
        QTest::newRow("bare number in points") << "57" << mtPoints << "C" << 57;
        QTest::newRow("comma decimal in Indonesian") << "2,54 cm" << mtInches << "id_ID" << 72;
        // The locale alone decides the decimal sign. Indonesian uses the comma, so the point makes
        // the text invalid instead of being read as 2.54 or 254.
        QTest::newRow("point is no decimal in Indonesian") << "2.54 cm" << mtInches << "id_ID" << -1;
        QTest::newRow("point decimal in English") << "2.54 cm" << mtInches << "en_US" << 72;
        QTest::newRow("letters") << "abc" << cm << "C" << -1;
        QTest::newRow("empty") << "" << cm << "C" << -1;
        QTest::newRow("unit alone") << "cm" << cm << "C" << -1;
        QTest::newRow("unknown unit") << "2 km" << cm << "C" << -1;
        QTest::newRow("negative") << "-1 cm" << cm << "C" << -1;
        // 22 inches, 1584 points, is the largest position accepted; 23 inches would be 1656.
        QTest::newRow("beyond 22 inches") << "23 in" << cm << "C" << -1;
        QTest::newRow("22 inches") << "22 in" << cm << "C" << 1584;
        QTest::newRow("huge") << "1e300" << cm << "C" << -1;
    }

    void parseTabStop()
    {
        QFETCH(QString, text);
        QFETCH(TMeasurementUnit, defaultUnit);
        QFETCH(QString, locale);
        QFETCH(int, points);
        int parsed = -1;
        // The failure is captured before the branch, so a row that expects a number also reports
        // an unexpected message by its text.
        const QString failure = failureOf([&] { parsed = ParseTabStop(text, defaultUnit, QLocale(locale)); });
        if (points < 0) {
            QCOMPARE(failure, QStringLiteral("This is not a valid tab stop."));
        } else {
            QCOMPARE(failure, QString());
            QCOMPARE(parsed, points);
        }
    }

    void decimalsFor_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::newRow("whole") << 3.0 << 0;
        // Values very close to a shorter form take that form, so rounding to whole points does not
        // show: 2.9986 is what 85 points, typed as 3 cm, come to in centimetres.
        QTest::newRow("just below a whole") << 2.9986 << 0;
        QTest::newRow("one decimal") << 25.4 << 1;
        QTest::newRow("nearly one decimal") << 25.404 << 1;
        // 25.44 is 0.04 from 25.4, too far to drop the second decimal, while 25.404 above is only
        // 0.004 away.
        QTest::newRow("two where one is not near") << 25.44 << 2;
        QTest::newRow("two decimals") << 2.0108 << 2;
        QTest::newRow("negative whole") << -2.001 << 0;
        QTest::newRow("negative two") << -0.79 << 2;
    }

    void decimalsFor()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QCOMPARE(DecimalsFor(value), decimals);
    }

    void formatTabStop_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<TMeasurementUnit>("unit");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("57 pt in cm") << 57 << mtCentimeters << "C"
                                     << "2.01 cm";
        QTest::newRow("57 pt in cm, Indonesian") << 57 << mtCentimeters << "id_ID"
                                                 << "2,01 cm";
        // 57 / 72 is 0.7917. That is 0.0083 from 0.8, which is already too far for one decimal, so
        // two are shown.
        QTest::newRow("57 pt in inches") << 57 << mtInches << "C"
                                         << "0.79 in";
        QTest::newRow("57 pt in points") << 57 << mtPoints << "C"
                                         << "57 pt";
        QTest::newRow("72 pt in cm") << 72 << mtCentimeters << "C"
                                     << "2.54 cm";
        QTest::newRow("72 pt in mm") << 72 << mtMillimeters << "C"
                                     << "25.4 mm";
        QTest::newRow("72 pt in picas") << 72 << mtPicas << "C"
                                        << "6 pi";
        QTest::newRow("85 pt in cm") << 85 << mtCentimeters << "C"
                                     << "3 cm";
        // 1 cm is stored as 28 points, which come to 0.988 cm, so the text shown can differ from
        // what was typed. Parsing 0.99 cm gives 28 points again, so the stop itself does not
        // drift.
        QTest::newRow("28 pt in cm") << 28 << mtCentimeters << "C"
                                     << "0.99 cm";
        // Plain English formatting would write 1,584, so grouping has to be switched off for this
        // text.
        QTest::newRow("no group separator") << 1584 << mtPoints << "en_US"
                                            << "1584 pt";
    }

    void formatTabStop()
    {
        QFETCH(int, points);
        QFETCH(TMeasurementUnit, unit);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(FormatTabStop(points, unit, QLocale(locale)), text);
    }

    void unitNames()
    {
        QCOMPARE(unitName(mtCentimeters), QStringLiteral("Centimeters"));
        QCOMPARE(unitAbbreviation(mtPicas), QStringLiteral("pi"));
    }

    // Every kind of stop comes back as it was written, sorted, with bar stops kept out of Qt's tab list.
    void blockFormatRoundTrip()
    {
        const QList<TTabObj> stops = {TTabObj(28, taOrdinary, tlNone), TTabObj(57, taCenter, tlDotted),
                                      TTabObj(85, taRight, tlThick), TTabObj(100, taVertical, tlNone),
                                      TTabObj(144, taDecimal, tlDouble)};
        QTextBlockFormat format;
        setTabStops(format, stops);
        QCOMPARE(tabStopsOf(format), stops);
        // Five stops went in but the bar at 100 is stored elsewhere, so index 3 here is the
        // decimal stop at 144.
        const QList<QTextOption::Tab> tabs = format.tabPositions();
        QCOMPARE(tabs.size(), 4);
        QCOMPARE(tabs.at(1).type, QTextOption::CenterTab);
        QCOMPARE(tabs.at(1).position, pixelsFromPoints(57));
        QCOMPARE(tabs.at(3).type, QTextOption::DelimiterTab);
        // Entry i is the leader of tab i in Qt's list. The bar has no entry; one for it would
        // shift the leader of the decimal stop.
        QCOMPARE(
            format.property(RtfFormat::TabLeadersProperty).toList(),
            QVariantList({0, int(RtfFormat::DotLeader), int(RtfFormat::ThickLineLeader), int(RtfFormat::EqualLeader)}));
        // A bar is stored as a bare position in pixels, without a leader, which is why the bars in
        // these tests use tlNone.
        QCOMPARE(format.property(BarTabsProperty).toList(), QVariantList({pixelsFromPoints(100)}));
    }

    // More stops than any old limit, then fewer: the paragraph holds exactly the last list, nothing stale.
    void replacingLeavesNothingBehind()
    {
        QList<TTabObj> many;
        // Right and bar stops alternate at 10, 20, up to 400 points, so reading them back in order
        // needs both stores merged by position.
        for (int i = 0; i < 40; ++i) {
            many.append(TTabObj(10 * (i + 1), i % 2 ? taVertical : taRight, i % 2 ? tlNone : tlDashed));
        }
        QTextBlockFormat format;
        setTabStops(format, many);
        QCOMPARE(tabStopsOf(format), many);
        setTabStops(format, {TTabObj(30, taOrdinary, tlNone)});
        QCOMPARE(tabStopsOf(format), QList<TTabObj>({TTabObj(30, taOrdinary, tlNone)}));
        setTabStops(format, {});
        QVERIFY(tabStopsOf(format).isEmpty());
        // An empty list removes the properties instead of storing empty lists, so the format is
        // left without a trace of tabs.
        QVERIFY(!format.hasProperty(QTextFormat::TabPositions));
        QVERIFY(!format.hasProperty(BarTabsProperty));
    }

    // The dialog's positions count from the margin; Qt's from where the first line starts, after the left
    // margin, the list's indent and the first-line indent.
    void positionsCountFromTheMargin_data()
    {
        QTest::addColumn<double>("leftMargin");
        QTest::addColumn<double>("textIndent");
        QTest::addColumn<double>("blockIndent");
        QTest::newRow("no indents") << 0.0 << 0.0 << 0.0;
        // The stop at 57 points is 76 pixels from the margin, so here it is stored as 76 - 96 =
        // -20. Negative positions are valid and must not be dropped or raised to 0.
        QTest::newRow("a left indent of an inch") << 96.0 << 0.0 << 0.0;
        // The line starts at 48 - 18 = 30 pixels, so 57 points (76 pixels) are stored as 46 and
        // the bar at 144 points (192 pixels) as 162.
        QTest::newRow("a hanging indent") << 48.0 << -18.0 << 0.0;
        QTest::newRow("a first-line indent") << 0.0 << 36.0 << 0.0;
        QTest::newRow("a list's indent") << 12.0 << 0.0 << 40.0;
    }

    void positionsCountFromTheMargin()
    {
        QFETCH(double, leftMargin);
        QFETCH(double, textIndent);
        QFETCH(double, blockIndent);
        QTextBlockFormat format;
        format.setLeftMargin(leftMargin);
        format.setTextIndent(textIndent);
        const QList<TTabObj> stops = {TTabObj(57, taOrdinary, tlNone), TTabObj(144, taVertical, tlNone)};
        // The block indent is passed separately because the block format does not hold it. Reading
        // with another value would shift each stop by the difference.
        setTabStops(format, stops, blockIndent);
        const double lineStart = leftMargin + textIndent + blockIndent;
        QCOMPARE(format.tabPositions().size(), 1);
        QCOMPARE(format.tabPositions().at(0).position, pixelsFromPoints(57) - lineStart);
        QCOMPARE(format.property(BarTabsProperty).toList(), QVariantList({pixelsFromPoints(144) - lineStart}));
        QCOMPARE(tabStopsOf(format, blockIndent), stops);
    }

    // Writing back the stops a paragraph lists changes nothing, though they are shown in whole points:
    // 13.5 points stays 13.5, and the hanging indent's stop listed as one with the file's own stays as well.
    void writingBackTheListedStopsChangesNothing_data()
    {
        QTest::addColumn<double>("textIndent");
        QTest::addColumn<QList<double>>("positions"); // pixels from the first line's start
        QTest::addColumn<QVariant>("hanging");
        QTest::addColumn<int>("listed");
        QTest::newRow("half points") << 0.0 << QList<double>{18.0, 50.5} << QVariant() << 2;
        // The line starts at 48 + 30 = 78 pixels, so -10 is 68 pixels or 51 points from the
        // margin, a position that is still listed.
        QTest::newRow("a stop before the first line's start") << 30.0 << QList<double>{-10.0, 40.0} << QVariant() << 2;
        // \li720\fi-360\tx725: the hanging stop at 720 and the file's at 725 are both 36 points.
        QTest::newRow("hanging stop beside the file's own")
            << -24.0 << QList<double>{24.0, 24.0 + 5 / 15.0} << QVariant(24.0) << 1;
        QTest::newRow("hanging stop alone") << -24.0 << QList<double>{24.0} << QVariant(24.0) << 1;
    }

    void writingBackTheListedStopsChangesNothing()
    {
        QFETCH(double, textIndent);
        QFETCH(QList<double>, positions);
        QFETCH(QVariant, hanging);
        QFETCH(int, listed);
        QTextBlockFormat format;
        format.setLeftMargin(48);
        format.setTextIndent(textIndent);
        QList<QTextOption::Tab> tabs;
        QVariantList leaders;
        for (const double position : positions) {
            tabs.append(QTextOption::Tab(position, QTextOption::LeftTab));
            // One leader per tab, 0 for none, so that the lists are equally long, as setTabStops
            // writes them.
            leaders.append(0);
        }
        format.setTabPositions(tabs);
        format.setProperty(RtfFormat::TabLeadersProperty, leaders);
        if (hanging.isValid()) {
            format.setProperty(HangingTabProperty, hanging);
        }
        const QList<TTabObj> stops = tabStopsOf(format);
        QCOMPARE(stops.size(), listed);
        for (qsizetype i = 1; i < stops.size(); ++i) {
            // Positions rise strictly, so the list is sorted and no two entries share a point
            // value.
            QVERIFY(stops.at(i - 1).Position < stops.at(i).Position);
        }
        QTextBlockFormat written = format;
        // The target still holds the old stops, and that is what makes this work: a listed stop
        // that matches them must keep their exact pixels. Building the tabs from whole points
        // alone would move 50.5 pixels and lose one of the two stops listed as one.
        setTabStops(written, stops);
        QCOMPARE(written.tabPositions(), format.tabPositions());
        // Covers the leaders and the hanging stop's property as well as the positions.
        QCOMPARE(written, format);
    }

    // A paragraph indented anew keeps its stops where they stood from the margin; the hanging indent's stop
    // follows the new left indent.
    void indentChangesKeepStopsAtTheMargin()
    {
        QTextBlockFormat before;
        before.setLeftMargin(48);
        before.setTextIndent(-24);
        setTabStops(before, {TTabObj(72, taRight, tlDotted), TTabObj(108, taVertical, tlNone)});
        QList<QTextOption::Tab> tabs = before.tabPositions();
        // The hanging indent's stop lies 24 pixels from the line's start, which is the left margin
        // at 48 pixels, or 36 points.
        tabs.prepend(QTextOption::Tab(24, QTextOption::LeftTab));
        before.setTabPositions(tabs);
        // Prepending a tab moved the others up by one, so the leader list needs a 0 in front.
        // Otherwise the dots would belong to the new stop and not to the right one.
        before.setProperty(RtfFormat::TabLeadersProperty, QVariantList({0, int(RtfFormat::DotLeader)}));
        before.setProperty(HangingTabProperty, 24.0);
        const QList<TTabObj> stops = tabStopsOf(before);
        QCOMPARE(stops, QList<TTabObj>({TTabObj(36, taOrdinary, tlNone), TTabObj(72, taRight, tlDotted),
                                        TTabObj(108, taVertical, tlNone)}));

        QTextBlockFormat after = before;
        after.setLeftMargin(72);
        after.setTextIndent(-12);
        // The numbers are the block indents belonging to the old and the new format. The old
        // format must be kept unchanged until here, as the distances from the margin are worked
        // out from it.
        keepTabStopsAtTheMargin(before, 0, after, 40);
        // The stop sits as far into the line as the first line hangs out, so a text indent of -12
        // gives 12.
        QCOMPARE(after.doubleProperty(HangingTabProperty), 12.0);
        QCOMPARE(after.tabPositions().size(), 2);
        // The line now starts at 72 - 12 + 40 = 100 pixels. The right stop at 96 pixels becomes -4
        // and sorts first, which leaves the hanging stop at index 1.
        QCOMPARE(after.tabPositions().at(1).position, 12.0);
        // The right stop now lies before the first line's start (75 points), which has moved past it.
        QCOMPARE(tabStopsOf(after, 40), QList<TTabObj>({TTabObj(72, taRight, tlDotted), TTabObj(84, taOrdinary, tlNone),
                                                        TTabObj(108, taVertical, tlNone)}));

        // No longer hanging: the hanging indent's stop goes.
        QTextBlockFormat flat = before;
        flat.setTextIndent(0);
        keepTabStopsAtTheMargin(before, 0, flat, 0);
        QVERIFY(!flat.hasProperty(HangingTabProperty));
        // Without the first entry, the hanging stop at 36 points, the list is the old one, though
        // the line's start has moved from 24 to 48 pixels.
        QCOMPARE(tabStopsOf(flat), stops.mid(1));
    }

    // What the RTF reader makes: tabs in pixels from twips (\tx1134 = 56.7 pt), a leader list that may be short.
    void readsReaderTabs()
    {
        QTextBlockFormat format;
        QTextOption::Tab right(RtfFormat::pixelsFromTwips(1134), QTextOption::RightTab);
        QTextOption::Tab left(RtfFormat::pixelsFromTwips(720), QTextOption::LeftTab);
        // The tabs are stored out of order on purpose, since the listing has to come back sorted
        // by position.
        format.setTabPositions({right, left});
        // The single entry belongs to the first stored tab, the right one. A middle-dot leader is
        // listed as tlNone, and so is the left tab, which has no entry.
        format.setProperty(RtfFormat::TabLeadersProperty, QVariantList({int(RtfFormat::MiddleDotLeader)}));
        QCOMPARE(tabStopsOf(format), QList<TTabObj>({TTabObj(36, taOrdinary, tlNone), TTabObj(57, taRight, tlNone)}));
    }
};

QTEST_MAIN(TestTabStops)
#include "tst_tabstops.moc"
