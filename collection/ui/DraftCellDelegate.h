#pragma once

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

namespace verdalis::ui {

// Paints and edits the cells of the regulations being added: an empty cell shows its placeholder (the number a
// regulation will get, the form of a date) in the palette's placeholder colour, and its editor offers it too; a
// column can offer the values it knows (the document types) as completions while typing.
class DraftCellDelegate : public QStyledItemDelegate
{
public:
    // The role that holds a cell's placeholder text.
    static constexpr int PlaceholderRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setCompletions(int column, const QStringList &values);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QHash<int, QStringList> m_completions;
};

} // namespace verdalis::ui
