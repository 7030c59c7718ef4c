/*
 * Draws a faint hint over cells whose display text is empty, and gives the same hint, together
 * with completions, to the line edit that opens on a cell. Both paths read the hint from the model
 * under PlaceholderRole, so the code that fills the model decides what is shown. Completions are
 * kept by column and looked up when an editor is created, so a change reaches the next editor and
 * not one already open.
 */
#include "collection/ui/DraftCellDelegate.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPainter>

namespace verdalis::ui {

void DraftCellDelegate::setCompletions(int column, const QStringList &values)
{
    m_completions.insert(column, values);
}

void DraftCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString placeholder = index.data(PlaceholderRole).toString();
    if (placeholder.isEmpty() || !index.data(Qt::DisplayRole).toString().isEmpty()) {
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    // Three pixels are kept free at each side: a text area 100 pixels wide leaves 94 for the hint,
    // and the eliding below measures against that same width.
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).adjusted(3, 0, -3, 0);
    painter->save();
    // Over a cell painted in a colour of its own, the cell's text colour made faint; else the palette's.
    const QVariant own = index.data(Qt::ForegroundRole);
    QColor colour = option.palette.color(QPalette::PlaceholderText);
    if (own.canConvert<QBrush>() && own.value<QBrush>().style() != Qt::NoBrush) {
        colour = own.value<QBrush>().color();
        colour.setAlpha(128);
    }
    painter->setPen(colour);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      cell.fontMetrics.elidedText(placeholder, Qt::ElideRight, text.width()));
    painter->restore();
}

QWidget *DraftCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setPlaceholderText(index.data(PlaceholderRole).toString());
        const auto values = m_completions.constFind(index.column());
        if (values != m_completions.constEnd() && !values->isEmpty()) {
            // The line edit owns the completer, so it goes with the editor. Matching anywhere in
            // the value lets "pemerintah" offer "Peraturan Pemerintah".
            auto *completer = new QCompleter(*values, line);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setFilterMode(Qt::MatchContains);
            line->setCompleter(completer);
        }
    }
    return editor;
}

} // namespace verdalis::ui
