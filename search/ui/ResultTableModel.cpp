/*
 * Holds the rows of one search for the result list, together with a hit context for each row that
 * may arrive later. `setResults` replaces everything at once and empties the contexts;
 * `setContext` then fills them row by row and tells the views. The two context columns can be
 * shown or hidden without touching the stored contexts. The table may have more rows than results,
 * and the rows beyond the results read as empty.
 */
#include "search/ui/ResultTableModel.h"

#include "base/ContentFileNames.h"

namespace verdalis::ui {

ResultTableModel::ResultTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void ResultTableModel::setResults(const QStringList &hits, std::vector<search::ResultRow> rows, int rowCount)
{
    beginResetModel();
    m_hits = hits;
    m_rows = std::move(rows);
    // One empty slot for each row, so contexts of the previous search can't appear beside new
    // rows, and a row index is also an index into the contexts.
    m_contexts.assign(m_rows.size(), std::nullopt);
    // A larger `rowCount` adds empty rows below the results; a smaller one never cuts results off.
    // With 3 results, 10 gives 10 rows and 0 gives 3.
    m_rowCount = std::max(rowCount, resultRowCount());
    endResetModel();
}

void ResultTableModel::clear()
{
    setResults(QStringList(), {}, 0);
}

void ResultTableModel::setContextColumnsShown(bool shown)
{
    // Announcing an insertion or removal that doesn't happen would leave the views with a wrong
    // number of columns.
    if (shown == m_contextShown) {
        return;
    }
    if (shown) {
        beginInsertColumns(QModelIndex(), ColumnHits, ColumnContext);
        // `columnCount` depends on this flag, so it may change only between the begin and end
        // calls, when views and proxies expect the count to change.
        m_contextShown = true;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), ColumnHits, ColumnContext);
        m_contextShown = false;
        endRemoveColumns();
    }
}

int ResultTableModel::hitIndexOf(int row) const
{
    if (row < 0 || row >= resultRowCount()) {
        return -1;
    }
    // `nomor` counts from 1, so a row numbered 3 belongs to hit 2. The hit is found by this
    // number, not by the row's position, and a number outside the hits gives -1.
    const int index = resultRow(row).nomor - 1;
    return index >= 0 && index < m_hits.size() ? index : -1;
}

QString ResultTableModel::catalogueNumberOf(int row) const
{
    const int index = hitIndexOf(row);
    return index < 0 ? QString() : base::catalogueNumberOf(m_hits[index]);
}

QString ResultTableModel::cellText(int row, int column) const
{
    if (row < 0 || row >= resultRowCount()) {
        return QString();
    }
    const search::ResultRow &r = resultRow(row);
    switch (column) {
    case 0:
        return QString::number(r.nomor);
    case 1:
        return r.jenisDokumen;
    case 2:
        return r.noDokumen;
    case 3:
        return r.tanggal;
    case 4:
        return r.tentang;
    default:
        break;
    }
    // Only the columns after the first five get here; both read the same context and stay empty
    // until it is set.
    const std::optional<search::HitContext> &context = m_contexts[static_cast<size_t>(row)];
    if (!context) {
        return QString();
    }
    // A content file that could not be read shows why, and no count.
    const bool read = context->failure.isEmpty();
    if (column == ColumnHits) {
        return read ? QString::number(context->hitCount) : QString();
    }
    return read ? context->text : context->failure;
}

bool ResultTableModel::hasContext(int row) const
{
    return row >= 0 && row < resultRowCount() && m_contexts[static_cast<size_t>(row)].has_value();
}

void ResultTableModel::setContext(int row, const search::HitContext &context)
{
    if (row < 0 || row >= resultRowCount()) {
        return;
    }
    m_contexts[static_cast<size_t>(row)] = context;
    // The context is stored even while its columns are hidden, so it is there when they appear. No
    // change is announced then, as the model has no such cells to name.
    if (m_contextShown) {
        emit dataChanged(index(row, ColumnHits), index(row, ColumnContext));
    }
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return m_contextShown ? ColumnContext + 1 : TitledColumns;
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    // The empty rows below the results have valid indexes but no entry in the row data, so they
    // must be turned away before any lookup.
    if (!index.isValid() || row >= resultRowCount()) {
        return QVariant();
    }
    if (column >= ColumnHits && !hasContext(row)) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::ToolTipRole:
        // A cut-off date with its time or a long title reads in full; the count needs no tip.
        return column == ColumnHits ? QVariant() : QVariant(cellText(row, column));
    case Qt::TextAlignmentRole:
        return column == ColumnHits ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case ContextHtmlRole: {
        const search::HitContext &context = *m_contexts[static_cast<size_t>(row)];
        return column == ColumnContext && context.failure.isEmpty() ? context.toHtml() : QString();
    }
    default:
        return QVariant();
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        // The base class numbers the rows from 1 by their position in this model.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The order of the titles must match the columns in `cellText`.
    static const QStringList titles{QStringLiteral("Nomor"),         QStringLiteral("Jenis Dokumen"),
                                    QStringLiteral("Nomor Dokumen"), QStringLiteral("Tanggal"),
                                    QStringLiteral("Tentang"),       QStringLiteral("Hasil"),
                                    QStringLiteral("Konteks")};
    if (role == Qt::DisplayRole && section >= 0 && section < titles.size()) {
        return titles[section];
    }
    if (role == Qt::ToolTipRole && section == ColumnHits) {
        return QStringLiteral("Jumlah hasil di dalam dokumen");
    }
    if (role == Qt::ToolTipRole && section == ColumnContext) {
        return QStringLiteral("Teks di sekitar hasil pertama; hasil dicetak tebal");
    }
    return QVariant();
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex &index) const
{
    // Cells can be selected but not edited; this includes the empty rows, for which
    // `catalogueNumberOf` gives an empty string.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace verdalis::ui
