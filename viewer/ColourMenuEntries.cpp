/*
 * Keeps the fixed colour table of the menus and turns a colour into its row number and its
 * caption. The caption goes through the row lookup, so the table order and AutomaticColourEntry
 * have to change together.
 */
#include "viewer/ColourMenuEntries.h"

namespace verdalis::viewer {

const QList<ColourMenuEntry> &colourMenuEntries()
{
    static const QList<ColourMenuEntry> entries = {
        {QColor(0, 0, 0), QStringLiteral("Black")},        {QColor(128, 0, 0), QStringLiteral("Maroon")},
        {QColor(0, 128, 0), QStringLiteral("Green")},      {QColor(128, 128, 0), QStringLiteral("Olive")},
        {QColor(0, 0, 128), QStringLiteral("Navy")},       {QColor(128, 0, 128), QStringLiteral("Purple")},
        {QColor(0, 128, 128), QStringLiteral("Teal")},     {QColor(128, 128, 128), QStringLiteral("Gray")},
        {QColor(192, 192, 192), QStringLiteral("Silver")}, {QColor(255, 0, 0), QStringLiteral("Red")},
        {QColor(0, 255, 0), QStringLiteral("Lime")},       {QColor(255, 255, 0), QStringLiteral("Yellow")},
        {QColor(0, 0, 255), QStringLiteral("Blue")},       {QColor(255, 0, 255), QStringLiteral("Fuchsia")},
        {QColor(0, 255, 255), QStringLiteral("Aqua")},     {QColor(255, 255, 255), QStringLiteral("White")},
        {QColor(), QStringLiteral("Automatic")},
    };
    return entries;
}

int colourMenuEntryOf(const QColor &colour)
{
    const QList<ColourMenuEntry> &entries = colourMenuEntries();
    if (!colour.isValid()) {
        return AutomaticColourEntry;
    }
    // Stops before the automatic row, whose invalid colour was handled above. rgb() leaves out
    // alpha, so a half-transparent red still gives the row of Red.
    for (int i = 0; i < AutomaticColourEntry; ++i) {
        if (entries.at(i).colour.rgb() == colour.rgb()) {
            return i;
        }
    }
    return -1;
}

QString ColorMenuCaption(const QColor &colour)
{
    const int entry = colourMenuEntryOf(colour);
    if (entry >= 0) {
        return colourMenuEntries().at(entry).caption;
    }
    // Red goes in the low byte and the width of eight keeps the leading zeros: rgb(1, 2, 3) gives
    // 0x030201 and the caption "$00030201".
    const unsigned value = unsigned(colour.blue()) << 16 | unsigned(colour.green()) << 8 | unsigned(colour.red());
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace verdalis::viewer
