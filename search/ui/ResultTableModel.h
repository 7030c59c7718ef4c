#pragma once

#include "search/HitContext.h"
#include "search/ResultRecords.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace verdalis::ui {

// The rows of the result list in the order of the search: the five columns of a row ("Nomor", "Jenis Dokumen",
// "Nomor Dokumen", "Tanggal", "Tentang") and, while the reading aids show them, the hit count and the context of
// the row's hit ("Hasil", "Konteks"), given row by row as they are computed. A list may hold more rows than results
// (hits without a record leave empty rows at the end).
class ResultTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnNomor = 0;
    static constexpr int ColumnTanggal = 3;
    static constexpr int ColumnHits = 5;
    static constexpr int ColumnContext = 6;
    static constexpr int TitledColumns = 5;
    // The context as HTML, the hits in <b>: what the context column paints.
    static constexpr int ContextHtmlRole = Qt::UserRole + 15;

    explicit ResultTableModel(QObject *parent = nullptr);

    // The rows of `hits`, `rowCount` rows in all; row n ("Nomor" n) shows hit n - 1. Contexts given before are
    // dropped.
    void setResults(const QStringList &hits, std::vector<search::ResultRow> rows, int rowCount);
    void clear();
    // Whether "Hasil" and "Konteks" are columns of the list.
    void setContextColumnsShown(bool shown);
    bool contextColumnsShown() const { return m_contextShown; }

    // The hits the rows were made of.
    const QStringList &hits() const { return m_hits; }
    // The rows that show a result: the first `resultRowCount()` rows.
    int resultRowCount() const { return static_cast<int>(m_rows.size()); }
    const search::ResultRow &resultRow(int row) const { return m_rows[static_cast<size_t>(row)]; }
    // The index in `hits` of the hit a row shows; -1 for a row without a result.
    int hitIndexOf(int row) const;
    // The catalogue number of the regulation a row shows ("123" of "123.mil"); empty for a row without a result.
    QString catalogueNumberOf(int row) const;
    // The text a cell shows.
    QString cellText(int row, int column) const;

    bool hasContext(int row) const;
    void setContext(int row, const search::HitContext &context);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_hits;
    std::vector<search::ResultRow> m_rows;
    std::vector<std::optional<search::HitContext>> m_contexts; // beside `m_rows`
    int m_rowCount = 0;
    bool m_contextShown = false;
};

} // namespace verdalis::ui
