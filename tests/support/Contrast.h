#pragma once

// How readable a window's text is, measured on its grabbed pixels: for a label, button or line edit the pixels its
// text covers (the widget grabbed with and without its text) against the background behind them; for a text area
// its viewport; for the items of a list or table their text colour against the item's background as drawn.

#include "base/Theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextEdit>

#include <functional>

namespace verdalis::testing {

// A dark desktop's palette, as a dark colour scheme of a platform theme gives it: light text on dark windows.
inline QPalette darkDesktopPalette()
{
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor light(235, 235, 235);
    QPalette p(light, window, QColor(80, 80, 84), QColor(20, 20, 20), QColor(60, 60, 64), light, Qt::white, base,
               window);
    p.setColor(QPalette::AlternateBase, QColor(55, 55, 58));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, light);
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Link, QColor(120, 180, 255));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    }
    return p;
}

// The most frequent colour of the image's pixels within `area` for which `take` says yes.
inline QColor dominantColour(const QImage &image, const QRect &area, const std::function<bool(int, int)> &take)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (take(x, y)) {
                ++counts[image.pixel(x, y) | 0xff000000u];
            }
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return most < 0 ? QColor() : QColor::fromRgb(best);
}

// The pixel within `area` (where `take` says yes) that stands out most from the background, and its contrast.
inline double strongestContrast(const QImage &image, const QRect &area, const QColor &background,
                                const std::function<bool(int, int)> &take)
{
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (take(x, y)) {
                best = std::max(best, theme::contrast(QColor::fromRgb(image.pixel(x, y)), background));
            }
        }
    }
    return best;
}

// The widget as it shows in its window: with the backgrounds of the widgets under it.
inline QImage grabbed(QWidget *widget)
{
    QWidget *window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The contrast of a widget's own text, or 0 when it shows none. The text is taken away for a moment (signals held
// back) to see which pixels are its.
inline double ownTextContrast(QWidget *widget)
{
    QString text;
    QIcon icon;
    std::function<void(const QString &)> setText;
    std::function<void()> restore = [] {};
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        text = label->text();
        setText = [label](const QString &t) { label->setText(t); };
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        text = button->text();
        // Without its icon, which would move when the text goes.
        icon = button->icon();
        button->setIcon(QIcon());
        restore = [button, icon] { button->setIcon(icon); };
        setText = [button](const QString &t) { button->setText(t); };
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        text = edit->text();
        setText = [edit](const QString &t) { edit->setText(t); };
    }
    if (text.trimmed().isEmpty() || !setText) {
        restore();
        return 0;
    }
    const QSignalBlocker blocker(widget);
    const QImage with = grabbed(widget);
    setText(QString());
    const QImage without = grabbed(widget);
    setText(text);
    restore();
    if (with.size() != without.size()) {
        return 0;
    }
    const auto isText = [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); };
    const QRect all = with.rect();
    const QColor background = dominantColour(without, all, isText);
    return background.isValid() ? strongestContrast(with, all, background, isText) : 0;
}

// The lowest contrast of the visible items' text in a list or table, or 0 when it shows none.
inline double itemsContrast(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model) {
        return 0;
    }
    const QImage image = grabbed(view->viewport());
    double lowest = 0;
    const int rows = std::min(model->rowCount(view->rootIndex()), 12);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            const QModelIndex index = model->index(r, c, view->rootIndex());
            const QRect rect = view->visualRect(index).intersected(image.rect());
            if (rect.isEmpty() || index.data(Qt::DisplayRole).toString().trimmed().isEmpty()) {
                continue;
            }
            const QVariant foreground = index.data(Qt::ForegroundRole);
            const bool selected = view->selectionModel() && view->selectionModel()->isSelected(index);
            const QColor text = selected               ? view->palette().color(QPalette::HighlightedText)
                                : foreground.isValid() ? foreground.value<QBrush>().color()
                                                       : view->palette().color(QPalette::Active, QPalette::Text);
            const QColor background = dominantColour(image, rect, [](int, int) { return true; });
            const double ratio = theme::contrast(text, background);
            lowest = lowest == 0 ? ratio : std::min(lowest, ratio);
        }
    }
    return lowest;
}

// The contrast of the text in a text area's visible part, or 0 when it is empty.
inline double textAreaContrast(QTextEdit *area)
{
    if (area->document()->isEmpty()) {
        return 0;
    }
    const QImage image = grabbed(area->viewport());
    const auto any = [](int, int) { return true; };
    const QColor background = dominantColour(image, image.rect(), any);
    return strongestContrast(image, image.rect(), background, any);
}

// Every visible, enabled control under `root` whose text reads at less than `minimum`, as "name (class): ratio";
// the names of all the controls whose text was measured go to `measured`.
inline QStringList unreadableTexts(QWidget *root, double minimum = 4.5, QStringList *measured = nullptr)
{
    QStringList found;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || w->visibleRegion().isEmpty()) {
            continue;
        }
        double ratio = 0;
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            ratio = itemsContrast(view);
        } else if (auto *area = qobject_cast<QTextEdit *>(w)) {
            ratio = textAreaContrast(area);
        } else {
            ratio = ownTextContrast(w);
        }
        if (ratio > 0 && measured) {
            measured->append(w->objectName());
        }
        if (ratio > 0 && ratio < minimum) {
            found.append(QStringLiteral("%1 (%2): %3")
                             .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                             .arg(ratio, 0, 'f', 2));
        }
    }
    return found;
}

} // namespace verdalis::testing
