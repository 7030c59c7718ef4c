#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace verdalis::viewer {

// One entry of the editor's text and background colour menus. The automatic entry carries no colour
// (an invalid QColor): text follows the window text colour, a background the window colour.
struct ColourMenuEntry
{
    QColor colour;
    QString caption;

    bool isAutomatic() const { return !colour.isValid(); }
};

// The 17 entries, in menu order: the sixteen standard colours from Black to White, then "Automatic".
const QList<ColourMenuEntry> &colourMenuEntries();
constexpr int AutomaticColourEntry = 16;

// The caption of a colour's menu item: "Automatic" for no colour, the name of a standard colour ("Red",
// "Teal"), otherwise the colour as a dollar sign and eight hexadecimal digits of its value in the
// blue-green-red order colour values are stored in: rgb(166, 202, 240) -> "$00F0CAA6".
QString ColorMenuCaption(const QColor &colour);

// The entry a colour checks when a menu drops down: the automatic one for no colour, the standard colour's
// own, or -1 for a colour not in the menu.
int colourMenuEntryOf(const QColor &colour);

} // namespace verdalis::viewer
