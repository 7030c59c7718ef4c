#include "widgets/StandardIcons.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace verdalis::ui {

QIcon standardIcon(const QWidget *widget, QStyle::StandardPixmap pixmap)
{
    QStyle *style = widget->style();
    // The icons of each style asked (a widget with a style sheet of its own draws with a style of its own); a
    // style made in the place of a deleted one starts again. Kept until the program ends, when no window is
    // left to show them.
    struct Drawn
    {
        QPointer<QStyle> style;
        QHash<int, QIcon> icons;
    };
    static auto *drawn = new QHash<const QStyle *, Drawn>;
    if (!drawn->contains(style) || drawn->value(style).style.isNull()) {
        drawn->removeIf([](const auto &e) { return e.value().style.isNull(); });
        (*drawn)[style].style = style;
    }
    Drawn &entry = (*drawn)[style];
    const auto it = entry.icons.constFind(int(pixmap));
    if (it != entry.icons.constEnd()) {
        return *it;
    }
    const QIcon icon = style->standardIcon(pixmap);
    entry.icons.insert(int(pixmap), icon);
    return icon;
}

} // namespace verdalis::ui
