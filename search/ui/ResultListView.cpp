#include "search/ui/ResultListView.h"

#include "search/ui/ResultOrderModel.h"
#include "search/ui/ResultTableModel.h"

#include <QTableWidgetItem>

namespace verdalis::ui {

namespace {

constexpr int kCellRole = Qt::UserRole + 1; // the cell an item copies, as (column, row)

} // namespace

ResultListView::ResultListView(QWidget *parent)
    : QTableView(parent), m_results(new ResultTableModel(this)), m_order(new ResultOrderModel(this))
{
    m_order->setSourceModel(m_results);
    setModel(m_order);
    connect(m_results, &QAbstractItemModel::modelReset, this, [this] { m_items.clear(); });
}

ResultListView::~ResultListView() = default;

int ResultListView::rowCount() const
{
    return m_order->rowCount();
}

int ResultListView::columnCount() const
{
    return m_order->columnCount();
}

int ResultListView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ResultListView::setCurrentCell(int row, int column)
{
    setCurrentIndex(m_order->index(row, column));
}

int ResultListView::sourceRowOf(int row) const
{
    const QModelIndex shown = m_order->index(row, 0);
    return shown.isValid() ? m_order->mapToSource(shown).row() : -1;
}

QString ResultListView::catalogueNumberAt(int row) const
{
    return m_results->catalogueNumberOf(sourceRowOf(row));
}

QString ResultListView::textAt(int row, int column) const
{
    return m_results->cellText(sourceRowOf(row), column);
}

QTableWidgetItem *ResultListView::item(int row, int column) const
{
    const QModelIndex cell = m_order->index(row, column);
    if (!cell.isValid() || !cell.data(Qt::DisplayRole).isValid()) {
        return nullptr;
    }
    std::unique_ptr<QTableWidgetItem> &item = m_items[{row, column}];
    if (!item) {
        item = std::make_unique<QTableWidgetItem>();
    }
    item->setText(cell.data(Qt::DisplayRole).toString());
    item->setToolTip(cell.data(Qt::ToolTipRole).toString());
    item->setData(kCellRole, QPoint(column, row));
    return item.get();
}

QRect ResultListView::visualItemRect(const QTableWidgetItem *item) const
{
    if (!item) {
        return QRect();
    }
    const QPoint cell = item->data(kCellRole).toPoint();
    return visualRect(m_order->index(cell.y(), cell.x()));
}

} // namespace verdalis::ui
