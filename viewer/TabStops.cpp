/*
 * Converts a paragraph's tab stops between its block format and an editable list, and typed
 * measures to whole points and back. The list counts whole points from the margin, the format
 * exact pixels from the start of the first line; lineStartOf gives the distance between the two.
 * Both tabStopsOf and setTabStops go through heldStopsOf, so setTabStops needs the format and
 * block indent the list was read with. Leaders, bar tabs and the hanging indent's mark are kept in
 * properties beside Qt's tab positions, leader i belonging to tab i.
 */
#include "viewer/TabStops.h"

#include "base/Failure.h"
#include "viewer/EditorLimits.h"
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfFormat.h"

#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextList>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace verdalis::viewer {

namespace {

// Millimetres per point, the way the dialog has always counted: a centimetre is ten of them.
constexpr double kPointsPerMillimetre = 2.83464567;

struct UnitInfo
{
    const char *name;
    const char *abbreviation;
};

// Indexed by the unit's value, so the rows have to keep the order of TMeasurementUnit from
// mtInches to mtPicas.
const UnitInfo kUnits[] = {
    {"Inches", "in"}, {"Centimeters", "cm"}, {"Millimeters", "mm"}, {"Points", "pt"}, {"Picas", "pi"}};

// Has to run before kUnits is indexed: a unit may arrive as a plain int, and one out of range
// would read outside the table.
void checkUnit(int unit)
{
    if (unit < mtInches || unit > mtPicas) {
        throw Failure(QStringLiteral("Invalid measurement unit"));
    }
}

[[noreturn]] void notATabStop()
{
    throw Failure(QStringLiteral("This is not a valid tab stop."));
}

// Nearest whole number, a half going to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // Only an exact half gets here, or a value that is not finite, which stays so and is refused
    // by UnitToPoints. For -1.5 the floor is -2, which is even and is returned.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

TJvTabAlignment alignmentOf(QTextOption::TabType type)
{
    switch (type) {
    case QTextOption::CenterTab:
        return taCenter;
    case QTextOption::RightTab:
        return taRight;
    case QTextOption::DelimiterTab:
        return taDecimal;
    case QTextOption::LeftTab:
        break;
    }
    return taOrdinary;
}

QTextOption::TabType tabTypeOf(TJvTabAlignment alignment)
{
    switch (alignment) {
    case taCenter:
        return QTextOption::CenterTab;
    case taRight:
        return QTextOption::RightTab;
    case taDecimal:
        return QTextOption::DelimiterTab;
    // Bar tabs have no Qt type of their own here; setTabStops sorts them out before it calls this.
    default:
        break;
    }
    return QTextOption::LeftTab;
}

// Where the first line starts, in pixels from the margin: Qt's tab positions count from there.
double lineStartOf(const QTextBlockFormat &format, double blockIndent)
{
    // With a left margin of 40, no block indent and a text indent of -20, the first line starts at
    // 20, and a tab 100 pixels from the margin is held as 80.
    return format.leftMargin() + blockIndent + format.textIndent();
}

bool samePosition(double a, double b)
{
    // Positions are sums and differences of doubles, so two that mean the same place may differ in
    // the last bits.
    return std::fabs(a - b) < 1e-6;
}

// The index in tabPositions() of the hanging indent's stop, -1 when the paragraph has none.
qsizetype hangingTabIndex(const QTextBlockFormat &format)
{
    // The property holds the stop's position, not its index, so the stop is still found after the
    // list is sorted or changed. A mark with no left tab at that position counts as none.
    if (!format.hasProperty(HangingTabProperty)) {
        return -1;
    }
    const double hanging = format.doubleProperty(HangingTabProperty);
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).type == QTextOption::LeftTab && samePosition(tabs.at(i).position, hanging)) {
            return i;
        }
    }
    return -1;
}

// One of Qt's tabs with its leader.
struct QtStop
{
    QTextOption::Tab tab;
    int leader = tlNone;
};

// A paragraph's stops as Qt holds them (positions from the first line's start), grouped by the whole points
// from the margin the dialog shows them at; a group's first is the one listed: the paragraph's own before
// the hanging indent's.
struct HeldStops
{
    QHash<int, QList<QtStop>> tabs;
    QHash<int, QList<double>> bars;
    QList<TTabObj> listed;
};

HeldStops heldStopsOf(const QTextBlockFormat &format, double lineStart)
{
    HeldStops held;
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
    const qsizetype hanging = hangingTabIndex(format);
    // The first pass takes the paragraph's own stops, the second only the hanging indent's, so an
    // own stop on the same whole point comes first in its group and is the one listed.
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            if ((i == hanging) != (pass == 1)) {
                continue;
            }
            // The leader list may be shorter than the tab list or absent; tabs beyond its end have
            // no leader.
            const QtStop stop{tabs.at(i), i < leaders.size() ? leaders.at(i).toInt() : tlNone};
            const int points = pointsFromPixels(stop.tab.position + lineStart);
            QList<QtStop> &group = held.tabs[points];
            if (group.isEmpty()) {
                // A middle-dot leader has no place in the dialog.
                const int leader = stop.leader < tlNone || stop.leader > tlDouble ? tlNone : stop.leader;
                held.listed.append(TTabObj(points, alignmentOf(stop.tab.type), TJvTabLeader(leader)));
            }
            // The stop is kept with its original leader even where the list shows none, so
            // setTabStops can write it back unchanged.
            group.append(stop);
        }
    }
    // Bars have groups of their own, so a bar and a tab on the same point are both listed.
    for (const QVariant &bar : format.property(BarTabsProperty).toList()) {
        const int points = pointsFromPixels(bar.toDouble() + lineStart);
        QList<double> &group = held.bars[points];
        if (group.isEmpty()) {
            held.listed.append(TTabObj(points, taVertical, tlNone));
        }
        group.append(bar.toDouble());
    }
    // Being stable, the sort leaves a tab before a bar at the same position.
    std::stable_sort(held.listed.begin(), held.listed.end(),
                     [](const TTabObj &a, const TTabObj &b) { return a.Position < b.Position; });
    return held;
}

// The hanging indent's stop keeps its mark while a plain stop stands where it stood.
void keepHangingMark(QTextBlockFormat &format, const std::vector<QtStop> &tabs)
{
    if (!format.hasProperty(HangingTabProperty)) {
        return;
    }
    const double hanging = format.doubleProperty(HangingTabProperty);
    // Looks at the new stops, not those still in the format. A stop at the old position that is
    // now centred, right or decimal does not keep the mark.
    const bool standing = std::any_of(tabs.begin(), tabs.end(), [hanging](const QtStop &stop) {
        return stop.tab.type == QTextOption::LeftTab && samePosition(stop.tab.position, hanging);
    });
    if (!standing) {
        format.clearProperty(HangingTabProperty);
    }
}

} // namespace

QString unitName(TMeasurementUnit unit)
{
    checkUnit(unit);
    return QString::fromLatin1(kUnits[unit].name);
}

QString unitAbbreviation(TMeasurementUnit unit)
{
    checkUnit(unit);
    return QString::fromLatin1(kUnits[unit].abbreviation);
}

int UnitToPoints(int unit, double value)
{
    checkUnit(unit);
    double points = 0;
    switch (unit) {
    case mtInches:
        points = value * 72;
        break;
    case mtCentimeters:
        points = value * kPointsPerMillimetre * 10;
        break;
    case mtMillimeters:
        points = value * kPointsPerMillimetre;
        break;
    case mtPoints:
        points = value;
        break;
    case mtPicas:
        points = value * 12;
        break;
    }
    // Rounds first and compares as double, because converting a double outside the range of int is
    // undefined. For example 2.5 cm is 70.87 points and gives 71.
    const double rounded = roundHalfEven(points);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max()) {
        notATabStop();
    }
    return static_cast<int>(rounded);
}

double PointsToUnit(int points, int unit)
{
    checkUnit(unit);
    switch (unit) {
    case mtInches:
        return points / 72.0;
    case mtCentimeters:
        return (points / kPointsPerMillimetre) / 10;
    case mtMillimeters:
        return points / kPointsPerMillimetre;
    case mtPicas:
        return points / 12.0;
    // Only points are left here, since checkUnit has refused everything outside the table.
    default:
        break;
    }
    return points;
}

std::optional<TMeasurementUnit> UnitFromAbbreviation(const QString &text)
{
    // The whole text has to match, in either case: "CM" is found, "cm " is not, so the caller
    // trims first.
    for (int unit = mtInches; unit <= mtPicas; ++unit) {
        if (text.compare(QLatin1String(kUnits[unit].abbreviation), Qt::CaseInsensitive) == 0) {
            return TMeasurementUnit(unit);
        }
    }
    return std::nullopt;
}

int ParseTabStop(const QString &text, TMeasurementUnit defaultUnit, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    QString number = trimmed;
    TMeasurementUnit unit = defaultUnit;
    // The last two characters decide the unit: "1.5 in" is split into "1.5" and inches and gives
    // 108 points, while "36" has no unit and is read in the default one.
    if (const auto typed = UnitFromAbbreviation(trimmed.right(2)); typed && trimmed.size() >= 2) {
        number = trimmed.left(trimmed.size() - 2).trimmed();
        unit = *typed;
    }
    // Group separators are refused: with the comma as the decimal separator "2.5" is no number, not 25.
    QLocale reading = locale;
    reading.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reading.toDouble(number, &ok);
    // Empty text, or a unit without a number, fails here too.
    if (!ok || !std::isfinite(value)) {
        notATabStop();
    }
    const int points = UnitToPoints(unit, value);
    // The range is checked on the rounded points, so -0.4 pt becomes 0 and passes while -1 pt is
    // refused.
    if (points < 0 || points > limits::MaxTabPosition) {
        notATabStop();
    }
    return points;
}

int DecimalsFor(double value)
{
    // The limits are half a hundredth, so a decimal is dropped only where two decimals would show
    // a zero: 1.999 needs none, 2.5 needs one and 1.25 needs two.
    if (std::fabs(value - std::round(value)) < 0.005) {
        return 0;
    }
    if (std::fabs(10 * value - std::round(10 * value)) < 0.05) {
        return 1;
    }
    return 2;
}

QString FormatTabStop(int points, TMeasurementUnit unit, const QLocale &locale)
{
    const double value = PointsToUnit(points, unit);
    QLocale writing = locale;
    // ParseTabStop refuses group separators, so text written with them could not be read back.
    writing.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("%1 %2").arg(writing.toString(value, 'f', DecimalsFor(value)), unitAbbreviation(unit));
}

double blockIndentOf(const QTextBlock &block)
{
    const QTextDocument *document = block.document();
    if (!block.isValid() || document == nullptr) {
        return 0;
    }
    const QTextList *list = block.textList();
    // A list item takes its level from the list, and the block's own indent is not added. Level 2
    // with an indent width of 40 gives 80 pixels.
    const int level = list != nullptr ? list->format().indent() : block.blockFormat().indent();
    return level * document->indentWidth();
}

QList<TTabObj> tabStopsOf(const QTextBlockFormat &format, double blockIndent)
{
    return heldStopsOf(format, lineStartOf(format, blockIndent)).listed;
}

void setTabStops(QTextBlockFormat &format, const QList<TTabObj> &stops, double blockIndent)
{
    const double lineStart = lineStartOf(format, blockIndent);
    // Has to be read before anything is written, since the exact positions and leaders are taken
    // from the old format.
    const HeldStops held = heldStopsOf(format, lineStart);
    std::vector<QtStop> tabs;
    QList<double> bars;
    for (const TTabObj &stop : stops) {
        // A stop listed as the paragraph has it stands for the paragraph's stops on its whole point, as
        // they are; one changed or new takes the exact position of the first of them when there is one.
        const bool unchanged = held.listed.contains(stop);
        // Bars have only a position, so one on a held point brings back that whole group, and a
        // new one is converted to pixels from the line start.
        if (stop.Alignment == taVertical) {
            const QList<double> group = held.bars.value(stop.Position);
            if (group.isEmpty()) {
                bars.append(pixelsFromPoints(stop.Position) - lineStart);
            } else {
                bars.append(group);
            }
            continue;
        }
        const QList<QtStop> group = held.tabs.value(stop.Position);
        // Puts back the whole group, including stops the list did not show, with their exact
        // positions and leaders.
        if (unchanged && !group.isEmpty()) {
            tabs.insert(tabs.end(), group.begin(), group.end());
            continue;
        }
        QTextOption::Tab tab;
        // Reusing the held position keeps the fraction of a pixel that whole points would lose, so
        // changing only the alignment or leader does not move the stop.
        tab.position = group.isEmpty() ? pixelsFromPoints(stop.Position) - lineStart : group.first().tab.position;
        tab.type = tabTypeOf(stop.Alignment);
        if (tab.type == QTextOption::DelimiterTab) {
            tab.delimiter = QLatin1Char('.');
        }
        tabs.push_back(QtStop{tab, int(stop.Leader)});
    }
    keepHangingMark(format, tabs);
    // Sorts tab and leader together before they are split into two lists; sorting the tabs alone
    // would give them each other's leaders.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const QtStop &a, const QtStop &b) { return a.tab.position < b.tab.position; });
    std::sort(bars.begin(), bars.end());
    QList<QTextOption::Tab> positions;
    QVariantList leaders;
    for (const QtStop &stop : tabs) {
        positions.append(stop.tab);
        leaders.append(stop.leader);
    }
    // With no stops left both properties are removed, so neither an empty list nor old leaders
    // stay behind.
    if (positions.isEmpty()) {
        format.clearProperty(QTextFormat::TabPositions);
        format.clearProperty(RtfFormat::TabLeadersProperty);
    } else {
        format.setTabPositions(positions);
        format.setProperty(RtfFormat::TabLeadersProperty, leaders);
    }
    if (bars.isEmpty()) {
        format.clearProperty(BarTabsProperty);
    } else {
        QVariantList values;
        for (const double bar : std::as_const(bars)) {
            values.append(bar);
        }
        format.setProperty(BarTabsProperty, values);
    }
}

void keepTabStopsAtTheMargin(const QTextBlockFormat &before, double blockIndentBefore, QTextBlockFormat &after,
                             double blockIndentAfter)
{
    // Positions count from the line start, so they move against it. If it goes from 40 to 20 the
    // shift is 20, and a tab held at 100 becomes 120, still 140 from the margin.
    const double shift = lineStartOf(before, blockIndentBefore) - lineStartOf(after, blockIndentAfter);
    const QList<QTextOption::Tab> tabs = before.tabPositions();
    const QVariantList leaders = before.property(RtfFormat::TabLeadersProperty).toList();
    const qsizetype hanging = hangingTabIndex(before);
    std::vector<QtStop> stops;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        // The hanging indent's stop belongs to the indent and not to the margin, so it is left out
        // here and worked out again below.
        if (i != hanging) {
            QtStop stop{tabs.at(i), i < leaders.size() ? leaders.at(i).toInt() : tlNone};
            stop.tab.position += shift;
            stops.push_back(stop);
        }
    }
    // Removes a mark that after may have brought along; it is set again only when a new hanging
    // stop is added.
    after.clearProperty(HangingTabProperty);
    const double hang = -after.textIndent();
    // An own stop between the line start and the hanging indent does the work already. With a hang
    // of 30, one at 24 or 30 covers it and one at 36 does not. Stops shifted to 0 or below are
    // kept but do not count.
    const bool covered = std::any_of(stops.begin(), stops.end(), [hang](const QtStop &stop) {
        return stop.tab.position > 0 && stop.tab.position <= hang + 1e-6;
    });
    // A hanging stop is added only where the paragraph had one before and the first line still
    // starts left of the others.
    if (hanging >= 0 && hang > 0 && !covered) {
        QTextOption::Tab tab;
        // A new Tab is a left tab, the type hangingTabIndex looks for, and the mark below gets the
        // same position so that it finds it.
        tab.position = hang;
        stops.push_back(QtStop{tab, tlNone});
        after.setProperty(HangingTabProperty, hang);
    }
    // The hanging stop was added at the end and may belong before others, so the stops are ordered
    // before tabs and leaders are split.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QtStop &a, const QtStop &b) { return a.tab.position < b.tab.position; });
    QList<QTextOption::Tab> positions;
    QVariantList leaderValues;
    for (const QtStop &stop : stops) {
        positions.append(stop.tab);
        leaderValues.append(stop.leader);
    }
    if (positions.isEmpty()) {
        after.clearProperty(QTextFormat::TabPositions);
        after.clearProperty(RtfFormat::TabLeadersProperty);
    } else {
        after.setTabPositions(positions);
        after.setProperty(RtfFormat::TabLeadersProperty, leaderValues);
    }
    QVariantList bars;
    for (const QVariant &bar : before.property(BarTabsProperty).toList()) {
        // Bars are held from the line start as well, so the same shift keeps them in place.
        bars.append(bar.toDouble() + shift);
    }
    if (bars.isEmpty()) {
        after.clearProperty(BarTabsProperty);
    } else {
        after.setProperty(BarTabsProperty, bars);
    }
}

} // namespace verdalis::viewer
