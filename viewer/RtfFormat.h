#pragma once

#include <QTextFormat>

namespace verdalis::viewer {

// What the RTF reader and writer agree on beyond Qt's own formats: the unit conversion and the tab
// leaders, which QTextOption::Tab cannot hold.
class RtfFormat
{
public:
    // QTextBlockFormat property: a QVariantList of TabLeader values, one for each tab position in order.
    static constexpr int TabLeadersProperty = QTextFormat::UserProperty + 0x5246;

    enum TabLeader {
        NoLeader = 0,
        DotLeader,
        HyphenLeader,
        UnderlineLeader,
        ThickLineLeader,
        EqualLeader,
        MiddleDotLeader
    };

    // The document's lengths are pixels at 96 per inch; RTF counts twips, 1440 per inch.
    static constexpr double twipsPerPixel = 15.0;

    static double pixelsFromTwips(int twips) { return twips / twipsPerPixel; }
    static int twipsFromPixels(double pixels)
    {
        return static_cast<int>(pixels * twipsPerPixel + (pixels < 0 ? -0.5 : 0.5));
    }
};

} // namespace verdalis::viewer
