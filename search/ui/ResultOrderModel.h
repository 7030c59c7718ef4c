#pragma once

#include <QSortFilterProxyModel>
#include <QVector>

namespace verdalis::ui {

// The result list in the order the user chose by a click on a column title, over the rows in the order of the
// search. The order is given whole, as a place for each row of the source, so that rows filled in later (a hit
// count, a context) keep their places: the list is sorted when the user asks, not whenever a cell changes.
class ResultOrderModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultOrderModel(QObject *parent = nullptr);

    // `placeOfRow[r]` is where source row r is shown; a row without a place goes after those with one, in the
    // order of the search.
    void setPlaces(const QVector<int> &placeOfRow);
    // Back to the order of the search.
    void clearPlaces();
    bool hasPlaces() const { return !m_places.isEmpty(); }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    qint64 placeOf(int sourceRow) const;

    QVector<int> m_places;
};

} // namespace verdalis::ui
