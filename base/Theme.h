#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace verdalis::theme {

// The colours of every window, used by name.
inline const QColor WindowColour(164, 192, 242); // the windows' background
inline const QColor SkyBlue(166, 202, 240);      // drop-down panels, highlights and abbreviation marks
inline const QColor DeepBlue(9, 59, 144);        // panel headers, borders, the marked page button
inline const QColor PageBlue(128, 160, 243);     // page buttons and the pressed command bar button
inline const QColor ProblemRose(255, 214, 208);  // a value that keeps a record from being stored, under black text

// "rgb(r, g, b)" for style sheets.
QString css(const QColor &colour);

// A style sheet with the theme's colours by name: "@window", "@sky", "@deep" and "@page" become their rgb().
QString styled(QString styleSheet);

// A font of the given family, in pixels.
QFont font(const QString &family, int pixels, bool bold = false);

// The Windows font names the windows ask for, mapped once to the metric-compatible fonts installed here;
// without this fontconfig picks a wider face and labels run into their neighbours.
void substituteWindowsFonts();

// Puts the program's own palette on the application, whatever the desktop's theme: every background the
// windows use comes with a text colour that reads on it.
void useProgramPalette();

} // namespace verdalis::theme
