#pragma once

#include <QLayout>
#include <QList>

namespace verdalis::ui {

// Lays its widgets out left to right, as many to a line as the width holds, the next line under: a row of page
// buttons that wraps in a narrow window instead of asking the window to be wider.
class FlowRow : public QLayout
{
public:
    explicit FlowRow(QWidget *parent = nullptr, int spacing = 1);
    ~FlowRow() override;

    // Puts `widget` at `index` (from 0; past the end, last).
    void insertWidget(int index, QWidget *widget);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items (unless `measureOnly`) in `rect`; the height they take.
    int arrange(const QRect &rect, bool measureOnly) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
};

} // namespace verdalis::ui
