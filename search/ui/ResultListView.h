#pragma once

#include <QTableView>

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

private:
    ResultTableModel *m_results = nullptr;
    ResultOrderModel *m_order = nullptr;
};

} // namespace verdalis::ui
