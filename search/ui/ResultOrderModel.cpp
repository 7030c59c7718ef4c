/*
 * Sorts the rows by the place given for each source row, not by the text of their cells.
 */
#include "search/ui/ResultOrderModel.h"

#include <climits>

namespace verdalis::ui {

ResultOrderModel::ResultOrderModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void ResultOrderModel::setPlaces(const QVector<int> &placeOfRow)
{
    m_places = placeOfRow;
    invalidate();
    sort(0, Qt::AscendingOrder);
}

void ResultOrderModel::clearPlaces()
{
    m_places.clear();
    sort(-1);
    invalidate();
}

qint64 ResultOrderModel::placeOf(int sourceRow) const
{
    const bool placed = sourceRow >= 0 && sourceRow < m_places.size() && m_places[sourceRow] >= 0;
    // Places {2, 0, -1} show the rows as 1, 0, 2; `qint64` keeps INT_MAX plus the row from
    // overflowing.
    return placed ? m_places[sourceRow] : qint64(INT_MAX) + sourceRow;
}

bool ResultOrderModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return placeOf(left.row()) < placeOf(right.row());
}

} // namespace verdalis::ui
