/*
 * Arranges items in wrapping lines and owns them. One routine walks the list both to measure and
 * to place, so the height reported for a width is the height the placing then uses. Items that
 * count as empty, such as hidden widgets, take neither room nor gap.
 */
#include "search/ui/FlowRow.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

namespace verdalis::ui {

FlowRow::FlowRow(QWidget *parent, int spacing) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow()
{
    // takeAt() gives null once the list is empty, which ends the loop. Only the layout items are
    // deleted here, not their widgets.
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void FlowRow::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    m_items.insert(std::clamp(index, 0, count()), new QWidgetItem(widget));
    invalidate();
}

void FlowRow::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowRow::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowRow::takeAt(int index)
{
    return index >= 0 && index < count() ? m_items.takeAt(index) : nullptr;
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), true);
}

QSize FlowRow::sizeHint() const
{
    // All on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty()) {
            width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
        }
    }
    return {width, height};
}

QSize FlowRow::minimumSize() const
{
    // One item to a line at the narrowest.
    QSize size;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    return size;
}

void FlowRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int FlowRow::arrange(const QRect &rect, bool measureOnly) const
{
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize size = item->sizeHint();
        // The first item of a line never wraps, so one wider than `rect` still gets placed.
        // QRect::right() is one less than the true edge, hence the + 1. With width 100, gap 1 and
        // three items 40 wide, x runs 0, 41, 82; 82 + 40 passes 100, so the third starts a new
        // line.
        if (x > rect.x() && x + size.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        if (!measureOnly) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + m_gap;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight - rect.y();
}

} // namespace verdalis::ui
