#pragma once

#include <QString>
#include <QVector>

namespace verdalis::ui {

// How the cells of one column of the result list compare when the list is sorted by it.
enum class SortKind {
    Number, // "Nomor" and "Hasil": as whole numbers; an empty cell (a count not computed) before every number
    Date,   // "Tanggal": "dd/MM/yyyy" with an optional " hh:mm:ss", by the day and then the time
    Text,   // the others: case ignored, numbers inside the text by value ("Nomor 5" before "Nomor 41")
};

// The order of the rows when the list is sorted by a column: `cells` holds the column's text of each row
// (row i in `cells[i]`); the result lists the row indices in their new order. Equal cells keep their order,
// in either direction, so a second sort by another column keeps the first as the tie-breaker.
QVector<int> sortedRowOrder(const QVector<QString> &cells, SortKind kind, bool descending);

} // namespace verdalis::ui
