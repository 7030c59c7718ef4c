#pragma once

#include <QProxyStyle>

namespace verdalis::ui {

// Paints the items of a colour menu: the item as any menu item with a 16 x 16 image area (background,
// highlight, caption, and for the checked item a frame around the image area), then in the image area a
// swatch of the item's colour: a one-pixel frame in the menu's text colour from (L + 5, T + 6) to
// (L + 17, T + 19), right and bottom exclusive, filled inside with the colour. The colour is the item's
// action data (a QColor); an item without one is painted as usual.
class TJvXPColorMenuItemPainter : public QProxyStyle
{
    Q_OBJECT

public:
    TJvXPColorMenuItemPainter();

    // The swatch's frame for an item rectangle (12 x 13 pixels) and the part filled with the colour (10 x 11).
    static QRect swatchFrame(const QRect &item);
    static QRect swatchFill(const QRect &item);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // What Paint draws for one item.
    void Paint(const QStyleOption *option, QPainter *painter, const QWidget *widget, const QColor &colour) const;
};

} // namespace verdalis::ui
