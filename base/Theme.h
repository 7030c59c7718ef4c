#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace verdalis::theme {

// The colours of every window, used by name.
inline const QColor WindowColour(164, 192, 242); // the windows' background
inline const QColor SkyBlue(166, 202, 240);      // drop-down panels, highlights and abbreviation marks
inline const QColor DeepBlue(9, 59, 144);        // panel headers, borders, the marked page button
inline const QColor PageBlue(128, 160, 243);     // page buttons and the pressed command bar button
inline const QColor ProblemRose(255, 214, 208);  // a value that keeps a record from being stored, under black text
inline const QColor Paper(255, 255, 255);        // the search page, result cards and text areas
inline const QColor MiddleBlue(70, 108, 196);    // the light end of a gradient to deep blue under white text

// A background with the text colour that reads on it (a WCAG contrast ratio of at least 4.5): whatever sets a
// background sets the text colour from the same pair, so no desktop theme's text colour lands on it.
struct Surface
{
    QColor background;
    QColor text;
};

inline const Surface WindowSurface{WindowColour, Qt::black}; // 11.4:1
inline const Surface SkySurface{SkyBlue, Qt::black};         // 12.3:1
inline const Surface DeepSurface{DeepBlue, Qt::white};       // 10.3:1 (5:1 on MiddleBlue)
inline const Surface PageSurface{PageBlue, Qt::black};       // 8.2:1 (white would read at 2.6:1)
inline const Surface PaperSurface{Paper, Qt::black};         // 21:1
inline const Surface ProblemSurface{ProblemRose, Qt::black}; // 15:1
inline const Surface DeepOnPaper{Paper, DeepBlue};           // deep blue text on white, 10.3:1
inline const Surface DeepOnSky{SkyBlue, DeepBlue};           // deep blue text on sky blue, 6:1
inline const QColor QuietGrey(96, 96, 96);                   // quiet text on white (6.3:1), never on the blues

// The WCAG 2 contrast ratio of two opaque colours, from 1 (the same) to 21 (black and white).
double contrast(const QColor &a, const QColor &b);

// "rgb(r, g, b)" for style sheets.
QString css(const QColor &colour);

// A style sheet with the theme's colours by name: "@window", "@sky", "@deep", "@page", "@middle" and "@paper" become
// their rgb(); "@windowText", "@skyText", "@deepText", "@pageText" and "@paperText" the text colour of that surface.
QString styled(QString styleSheet);

// "background: …; color: …;" of a surface, for a style sheet.
QString surfaceCss(const Surface &surface);

// The palette with the surface as its window background and window text (and as button text, for the check boxes
// and flat buttons standing on it).
QPalette onSurface(QPalette palette, const Surface &surface);

// The palette with the surface as the background and text of its text fields, lists and tables.
QPalette onBase(QPalette palette, const Surface &surface);

// A font of the given family, in pixels.
QFont font(const QString &family, int pixels, bool bold = false);

// The Windows font names the windows ask for, mapped once to the metric-compatible fonts installed here;
// without this fontconfig picks a wider face and labels run into their neighbours.
void substituteWindowsFonts();

// The program's own palette: the light palette of Qt's Fusion style on a light desktop, every role of every
// colour group given, so that a desktop theme resolved against it fills in nothing.
QPalette programPalette();

// Puts the program's own palette on the application, whatever the desktop's theme, and puts it back whenever the
// desktop (or anything else) gives the application another palette while the program runs: every background the
// windows use comes with a text colour that reads on it.
void useProgramPalette();

} // namespace verdalis::theme
