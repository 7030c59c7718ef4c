#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace verdalis::ui {

// The style's standard icon `pixmap` for `widget`, as `widget->style()->standardIcon(pixmap)` gives it: asked
// without an option or a widget, the icon depends on the style alone, so each style reads the images of each
// icon once and every window that shows it shares them.
QIcon standardIcon(const QWidget *widget, QStyle::StandardPixmap pixmap);

} // namespace verdalis::ui
