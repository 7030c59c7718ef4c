#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QTextFormat>

#include <optional>

class QTextBlock;
class QTextBlockFormat;

namespace verdalis::viewer {

// The units a tab stop position is typed and shown in; positions are kept in whole points.
enum TMeasurementUnit { mtInches = 0, mtCentimeters = 1, mtMillimeters = 2, mtPoints = 3, mtPicas = 4 };

// How text lines up at a tab stop; a bar stop draws a vertical line instead of moving text.
enum TJvTabAlignment { taOrdinary = 0, taCenter = 1, taRight = 2, taDecimal = 3, taVertical = 4 };

// The fill drawn before a tab stop. The values are those of RtfFormat::TabLeader.
enum TJvTabLeader { tlNone = 0, tlDotted = 1, tlDashed = 2, tlUnderlined = 3, tlThick = 4, tlDouble = 5 };

// One tab stop of a paragraph.
class TTabObj
{
public:
    TTabObj(int position, TJvTabAlignment alignment, TJvTabLeader leader)
        : Position(position), Alignment(alignment), Leader(leader)
    {}

    bool operator==(const TTabObj &other) const
    {
        return Position == other.Position && Alignment == other.Alignment && Leader == other.Leader;
    }

    int Position;              // points from the margin: the paragraph's left edge at indent 0
    TJvTabAlignment Alignment; // how text aligns at the stop
    TJvTabLeader Leader;       // fill drawn before the stop
};

// Qt measures a block's tab positions from the start of its line, and they lay out right on the first
// line, which starts at the block's left margin, list or indent level and first-line indent. RTF and the
// dialog measure from the margin: the block's left edge at indent 0.

// QTextBlockFormat property for bar stops, which Qt's tab list cannot hold: a QVariantList of their
// positions in the document's pixels from the first line's start, as Qt's tabs, ascending. They stay out
// of tabPositions(), so text does not stop at them.
constexpr int BarTabsProperty = QTextFormat::UserProperty + 0x5260;

// QTextBlockFormat property: the position (pixels from the first line's start, a double) of the stop a
// hanging indent makes at the left indent when the file gives none there. It is in tabPositions(), so the
// first tab stops there; the dialog lists it as any stop, but after the paragraph's own on its whole point.
constexpr int HangingTabProperty = QTextFormat::UserProperty + 0x5261;

// QTextBlockFormat property of a list paragraph whose marker Qt draws: the first-line indent (pixels, a
// double, negative for a hanging marker) the marker hangs in where the file wrote it as text, which Qt's
// list leaves out, so that the paragraph is written back with the same marker position.
constexpr int ListMarkerIndentProperty = QTextFormat::UserProperty + 0x5265;

// The pixels a block's list (or indent level, outside a list) moves its text beyond its format's margins.
double blockIndentOf(const QTextBlock &block);

// "Centimeters", "in", 28.3464567 ...; `unit` must lie within 0 to 4.
QString unitName(TMeasurementUnit unit);
QString unitAbbreviation(TMeasurementUnit unit);

// The value in a unit as whole points, rounded to the nearest, halves to the even neighbour: 2 cm -> 57,
// 0.125 pi -> 2, 0.375 pi -> 4. Throws verdalis::Failure "Invalid measurement unit" for a unit outside 0 to 4,
// and "This is not a valid tab stop." when the points do not fit a 32-bit position.
int UnitToPoints(int unit, double value);
// Whole points in a unit: 72 -> 1 in, 2.54 cm, 25.4 mm, 72 pt, 6 pi. Throws "Invalid measurement unit".
double PointsToUnit(int points, int unit);
// The unit whose abbreviation is the text, ignoring case: "CM" -> centimetres; "km" -> none.
std::optional<TMeasurementUnit> UnitFromAbbreviation(const QString &text);
// A typed position in points: "2 cm", "2cm", "1,5 in" (with a locale whose decimal separator is the comma),
// or a bare number in `defaultUnit`. Throws verdalis::Failure "This is not a valid tab stop." for text that
// is no number, and for a position outside 0 to limits::MaxTabPosition points.
int ParseTabStop(const QString &text, TMeasurementUnit defaultUnit, const QLocale &locale = QLocale());
// How many decimals show a value: 0 for 3.0 and 2.998, 1 for 25.4, 2 for 2.0108.
int DecimalsFor(double value);
// A position as shown in the dialog: 57 points in centimetres -> "2.01 cm" (the locale's decimal separator),
// 85 -> "3 cm", 72 in points -> "72 pt".
QString FormatTabStop(int points, TMeasurementUnit unit, const QLocale &locale = QLocale());

// The paragraph's tab stops in whole points from the margin, sorted by position: its tab list with the
// leaders beside it (RtfFormat::TabLeadersProperty) and its bar stops. Stops on the same whole point are
// listed once, as the first of them (one of the paragraph's own before the hanging indent's), so none shows
// twice. `blockIndent` is blockIndentOf() the paragraph's block.
QList<TTabObj> tabStopsOf(const QTextBlockFormat &format, double blockIndent = 0);
// Replaces all of the paragraph's tab stops by `stops`, none left over. Centre, right and decimal stops
// become Qt tabs of that type (a decimal stop aligns at '.', as the RTF reader makes it), bar stops go to
// BarTabsProperty. A stop just as tabStopsOf() lists it keeps the paragraph's stops on its whole point at
// their exact positions, leaders and kinds, so writing back an unchanged list changes nothing; a changed
// stop takes the exact position of the first of them.
void setTabStops(QTextBlockFormat &format, const QList<TTabObj> &stops, double blockIndent = 0);

// After the paragraph's indents changed from those of `before` (its left margin, first-line indent, list or
// indent level): its stops, which Qt counts from the first line's start, moved back to where they stood
// from the margin, as RTF keeps them; the hanging indent's stop goes to the new left indent while the first
// line hangs and no stop comes before it, else away.
void keepTabStopsAtTheMargin(const QTextBlockFormat &before, double blockIndentBefore, QTextBlockFormat &after,
                             double blockIndentAfter);

} // namespace verdalis::viewer
