/*
 * A table view over two chained models: the result table holds the rows and the order model in
 * front of it decides where each is shown, so the lookups here turn a shown row into a source row
 * before they ask for a text or a catalogue number.
 */
#include "search/ui/ResultListView.h"

#include "search/ui/ResultOrderModel.h"
#include "search/ui/ResultTableModel.h"

namespace verdalis::ui {

ResultListView::ResultListView(QWidget *parent)
    : QTableView(parent), m_results(new ResultTableModel(this)), m_order(new ResultOrderModel(this))
{
    m_order->setSourceModel(m_results);
    setModel(m_order);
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
    // With source row 2 shown first, `sourceRowOf(0)` gives 2.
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

} // namespace verdalis::ui
