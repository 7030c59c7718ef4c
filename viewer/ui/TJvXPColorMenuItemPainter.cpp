/*
 * Draws menu entries whose action data is a colour with a swatch of that colour, on top of the
 * Fusion style. `drawControl` picks those entries out and passes them to `Paint`, which has the
 * base style draw a plain entry and then lays the check frame and the swatch over it.
 * `sizeFromContents` and `pixelMetric` hold the entry's height and icon size to values that the
 * fixed pixel offsets fit.
 */
#include "viewer/ui/TJvXPColorMenuItemPainter.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace verdalis::ui {

namespace {

// Room for the 16 x 16 image area and the swatch, which reaches 19 pixels below the item's top.
constexpr int kMinimumItemHeight = 23;
constexpr int kImageSize = 16;

} // namespace

// The proxy takes ownership of the Fusion style created here.
TJvXPColorMenuItemPainter::TJvXPColorMenuItemPainter() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRect TJvXPColorMenuItemPainter::swatchFrame(const QRect &item)
{
    return QRect(item.left() + 5, item.top() + 6, 12, 13);
}

QRect TJvXPColorMenuItemPainter::swatchFill(const QRect &item)
{
    // For an item at (0, 46) the frame starts at (5, 52) and the fill at (6, 53), one pixel inside
    // on each side.
    return swatchFrame(item).adjusted(1, 1, -1, -1);
}

void TJvXPColorMenuItemPainter::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (element == CE_MenuItem && item && menu && item->menuItemType == QStyleOptionMenuItem::Normal) {
        // The style option carries no action, so it is looked up by the centre of the item's
        // rectangle, which is in the menu's coordinates.
        const QAction *action = menu->actionAt(item->rect.center());
        if (action && action->data().canConvert<QColor>()) {
            Paint(option, painter, widget, action->data().value<QColor>());
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// `option` must be a QStyleOptionMenuItem, as `drawControl` has checked: the cast is used without
// a test.
void TJvXPColorMenuItemPainter::Paint(const QStyleOption *option, QPainter *painter, const QWidget *widget,
                                      const QColor &colour) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // 1. The item as any other, its check shown as a frame around the image area rather than a radio mark.
    QStyleOptionMenuItem plain = *item;
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.checked = false;
    // An icon would lie under the swatch. Only the copy is changed, so `item->checked` can still
    // be read below.
    plain.icon = QIcon();
    plain.maxIconWidth = std::max(plain.maxIconWidth, kImageSize);
    // The qualified call goes to the base style; calling the override would find the colour again
    // and recurse without end.
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, widget);
    const QRect r = item->rect;
    painter->save();
    if (item->checked) {
        const QRect imageArea(r.left() + 2, r.top() + 3, 18, 19);
        QColor fill = item->palette.color(QPalette::Highlight);
        fill.setAlpha(60);
        painter->fillRect(imageArea, fill);
        painter->setPen(item->palette.color(QPalette::Highlight));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence
        // the -1: the 18-pixel-wide area gets its vertical lines at L + 2 and L + 19.
        painter->drawRect(imageArea.adjusted(0, 0, -1, -1));
    }
    // 2. and 3. The swatch.
    const QRect frame = swatchFrame(r);
    painter->setPen(QPen(item->palette.color(QPalette::WindowText), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->fillRect(swatchFill(r), colour);
    painter->restore();
}

QSize TJvXPColorMenuItemPainter::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                                  const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // A height of 20 becomes 23 and one of 30 stays; separators keep the base style's height.
    if (type == CT_MenuItem) {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (item && item->menuItemType == QStyleOptionMenuItem::Normal) {
            result.setHeight(std::max(result.height(), kMinimumItemHeight));
        }
    }
    return result;
}

int TJvXPColorMenuItemPainter::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_SmallIconSize && qobject_cast<const QMenu *>(widget)) {
        return kImageSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace verdalis::ui
