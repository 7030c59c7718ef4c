#pragma once

#include <QTableView>

#include <map>
#include <memory>
#include <utility>

class QTableWidgetItem;

namespace verdalis::ui {

class ResultOrderModel;
class ResultTableModel;

// The result list `StringGrid1`: the rows of the last search (`results()`) shown in the order the user chose
// (`order()`). Rows here are rows as shown; `sourceRowOf` gives the row of `results()` behind one.
class ResultListView : public QTableView
{
    Q_OBJECT

public:
    explicit ResultListView(QWidget *parent = nullptr);
    ~ResultListView() override;

    ResultTableModel *results() const { return m_results; }
    ResultOrderModel *order() const { return m_order; }

    int rowCount() const;
    int columnCount() const;
    // The row of the current cell; -1 when there is none.
    int currentRow() const;
    void setCurrentCell(int row, int column);
    // The row of `results()` shown at `row`; -1 when there is none.
    int sourceRowOf(int row) const;
    // The catalogue number of the regulation shown at `row`; empty for a row without a result.
    QString catalogueNumberAt(int row) const;
    // The text of the cell shown at `row` and `column`.
    QString textAt(int row, int column) const;

    // A cell as a read-only table item holding its text and tip (null for a cell with nothing to show), and the
    // rectangle of such an item: for code written against the list as a table of items. The items live until
    // the rows are replaced; prefer `textAt` and `visualRect`.
    QTableWidgetItem *item(int row, int column) const;
    QRect visualItemRect(const QTableWidgetItem *item) const;

private:
    ResultTableModel *m_results = nullptr;
    ResultOrderModel *m_order = nullptr;
    mutable std::map<std::pair<int, int>, std::unique_ptr<QTableWidgetItem>> m_items;
};

} // namespace verdalis::ui
