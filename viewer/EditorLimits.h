#pragma once

namespace verdalis::viewer {

// What the editor's rich text can hold, so that every value a format command or dialog accepts survives
// an RTF export and import unchanged.
//
// RTF keeps font sizes in half points and lengths in twips (20 per point); every RTF reader accepts a
// 16-bit signed parameter, so the largest length is 32767 twips (1638 points) and the largest font size
// 32767 half points (1638 points). Qt's text layout holds all of these.
namespace limits {

constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 1638;
// Space before, space after and line spacing, in points.
constexpr int MaxSpacing = 1638;
// Indents, in points, either side of the margin.
constexpr int MaxIndent = 1638;
// A tab stop lies on the line, from its start to 22 inches.
constexpr int MaxTabPosition = 1584;
// Tab stops in one paragraph: as many as the RTF reader keeps.
constexpr int MaxTabStops = 256;

} // namespace limits

// Qt's rich text holds everything the editor offers: superscript and subscript, background colours,
// paragraph spacing (the second feature set of a rich-text control) and justified paragraphs, tab stop
// alignments and leaders (the third). Commands that depend on a feature set are therefore always enabled.
constexpr int RichTextFeatureSet = 3;

} // namespace verdalis::viewer
