#include "viewer/TabStops.h"

#include "base/Failure.h"
#include "viewer/EditorLimits.h"
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfFormat.h"

#include <QTextBlockFormat>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace verdalis::viewer {

namespace {

// Millimetres per point, the way the dialog has always counted: a centimetre is ten of them.
constexpr double kPointsPerMillimetre = 2.83464567;

struct UnitInfo
{
    const char *name;
    const char *abbreviation;
};

const UnitInfo kUnits[] = {
    {"Inches", "in"}, {"Centimeters", "cm"}, {"Millimeters", "mm"}, {"Points", "pt"}, {"Picas", "pi"}};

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
    default:
        break;
    }
    return points;
}

std::optional<TMeasurementUnit> UnitFromAbbreviation(const QString &text)
{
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
    if (const auto typed = UnitFromAbbreviation(trimmed.right(2)); typed && trimmed.size() >= 2) {
        number = trimmed.left(trimmed.size() - 2).trimmed();
        unit = *typed;
    }
    // Group separators are refused: with the comma as the decimal separator "2.5" is no number, not 25.
    QLocale reading = locale;
    reading.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reading.toDouble(number, &ok);
    if (!ok || !std::isfinite(value)) {
        notATabStop();
    }
    const int points = UnitToPoints(unit, value);
    if (points < 0 || points > limits::MaxTabPosition) {
        notATabStop();
    }
    return points;
}

int DecimalsFor(double value)
{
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
    writing.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("%1 %2").arg(writing.toString(value, 'f', DecimalsFor(value)), unitAbbreviation(unit));
}

QList<TTabObj> tabStopsOf(const QTextBlockFormat &format)
{
    QList<TTabObj> stops;
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        int leader = i < leaders.size() ? leaders.at(i).toInt() : tlNone;
        if (leader < tlNone || leader > tlDouble) {
            leader = tlNone; // a middle-dot leader has no place in the dialog
        }
        stops.append(
            TTabObj(pointsFromPixels(tabs.at(i).position), alignmentOf(tabs.at(i).type), TJvTabLeader(leader)));
    }
    const QVariantList bars = format.property(BarTabsProperty).toList();
    for (const QVariant &bar : bars) {
        stops.append(TTabObj(pointsFromPixels(bar.toDouble()), taVertical, tlNone));
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TTabObj &a, const TTabObj &b) { return a.Position < b.Position; });
    return stops;
}

void setTabStops(QTextBlockFormat &format, const QList<TTabObj> &stops)
{
    QList<QTextOption::Tab> tabs;
    QVariantList leaders;
    QVariantList bars;
    for (const TTabObj &stop : stops) {
        if (stop.Alignment == taVertical) {
            bars.append(pixelsFromPoints(stop.Position));
            continue;
        }
        QTextOption::Tab tab;
        tab.position = pixelsFromPoints(stop.Position);
        switch (stop.Alignment) {
        case taCenter:
            tab.type = QTextOption::CenterTab;
            break;
        case taRight:
            tab.type = QTextOption::RightTab;
            break;
        case taDecimal:
            tab.type = QTextOption::DelimiterTab;
            tab.delimiter = QLatin1Char('.');
            break;
        default:
            tab.type = QTextOption::LeftTab;
            break;
        }
        tabs.append(tab);
        leaders.append(int(stop.Leader));
    }
    if (tabs.isEmpty()) {
        format.clearProperty(QTextFormat::TabPositions);
        format.clearProperty(RtfFormat::TabLeadersProperty);
    } else {
        format.setTabPositions(tabs);
        format.setProperty(RtfFormat::TabLeadersProperty, leaders);
    }
    if (bars.isEmpty()) {
        format.clearProperty(BarTabsProperty);
    } else {
        format.setProperty(BarTabsProperty, bars);
    }
}

} // namespace verdalis::viewer
