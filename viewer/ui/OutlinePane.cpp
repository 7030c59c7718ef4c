/*
 * Builds two stacked lists, a heading tree and a citation list, whose items carry a text position
 * in their item data. A click reads that position back and emits it; activating a citation with a
 * catalogue number emits the number. showOutline and showCitations rebuild their list from scratch
 * and then apply the section visibility again, since an empty section stays hidden whatever was
 * asked for. m_items runs parallel to the outline's headings, which lets markHeading work with a
 * heading's index.
 */
#include "viewer/ui/OutlinePane.h"

#include "base/Theme.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace verdalis::ui {

namespace {

// kPositionRole is set on the items of both lists, kNumberRole on citations alone. They have to
// stay different, as a citation carries both.
constexpr int kPositionRole = Qt::UserRole + 1;
constexpr int kNumberRole = Qt::UserRole + 2;

QLabel *sectionTitle(const QString &text, const QString &name, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(name);
    title->setStyleSheet(theme::styled(QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                                      " stop:0 rgb(226, 235, 252), stop:1 rgb(204, 219, 248));"
                                                      " color: @deep; font-family: Tahoma; font-size: 11px;"
                                                      " font-weight: bold; padding: 3px 6px;"
                                                      " border-bottom: 1px solid @page; }")));
    return title;
}

// "BAB I KETENTUAN UMUM", "Bagian Kedua Hak dan Kewajiban", "Pasal 12".
QString headingText(const viewer::OutlineHeading &heading)
{
    return heading.title.isEmpty() ? heading.label : heading.label + QStringLiteral("  ") + heading.title;
}

} // namespace

OutlinePane::OutlinePane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutlinePane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("OutlineSplitter"));
    // The handle can't squeeze a section down to nothing; a section disappears through
    // setSectionsShown instead.
    split->setChildrenCollapsible(false);
    split->setHandleWidth(3);
    layout->addWidget(split);

    const QString listStyle =
        theme::styled(QStringLiteral("QTreeWidget, QListWidget { background: @paper; color: @paperText; border: none;"
                                     " font-family: Tahoma; font-size: 11px; }"
                                     "QTreeWidget::item, QListWidget::item { padding: 1px 0px; }"
                                     "QTreeWidget::item:selected, QListWidget::item:selected {"
                                     " background: @sky; color: @skyText; }"));
    // Title and list share a wrapper of their own, because setSectionsShown hides the list's
    // parent widget. A list placed straight into the splitter would take the whole splitter with
    // it.
    auto *top = new QWidget(split);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_treeTitle = sectionTitle(QStringLiteral("Struktur"), QStringLiteral("StrukturTitle"), top);
    topLayout->addWidget(m_treeTitle);
    m_tree = new QTreeWidget(top);
    m_tree->setObjectName(QStringLiteral("OutlineTree"));
    m_tree->setColumnCount(2);
    m_tree->header()->hide();
    // The last column would otherwise take the spare width; here it goes to the heading text, and
    // the hit count is as wide as its content.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tree->setIndentation(12);
    m_tree->setUniformRowHeights(true);
    m_tree->setStyleSheet(listStyle);
    m_tree->setCursor(Qt::PointingHandCursor);
    topLayout->addWidget(m_tree, 1);

    auto *bottom = new QWidget(split);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    m_citationTitle = sectionTitle(QStringLiteral("Dasar hukum"), QStringLiteral("DasarHukumTitle"), bottom);
    bottomLayout->addWidget(m_citationTitle);
    m_citations = new QListWidget(bottom);
    m_citations->setObjectName(QStringLiteral("DasarHukumList"));
    m_citations->setWordWrap(true);
    m_citations->setStyleSheet(listStyle);
    m_citations->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(m_citations, 1);
    // Spare height is shared 3 to 1 between tree and citations.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { emit positionChosen(item->data(0, kPositionRole).toInt()); });
    // Activation brings in the Enter key. A double click therefore emits the position more than
    // once, so a receiver must bear repeats.
    connect(m_tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { emit positionChosen(item->data(0, kPositionRole).toInt()); });
    connect(m_citations, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit positionChosen(item->data(kPositionRole).toInt()); });
    // A double click, or Enter, on a catalogued regulation opens it.
    connect(m_citations, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // An uncatalogued citation holds 0 here, and activating it does nothing beyond what its
        // click did.
        const qint64 number = item->data(kNumberRole).toLongLong();
        if (number > 0) {
            emit regulationChosen(number);
        }
    });
}

void OutlinePane::showOutline(const viewer::RegulationOutline &outline)
{
    m_tree->clear();
    // Clearing the tree deletes its items, so the pointers kept to them have to go at the same
    // time.
    m_items.clear();
    const QVector<viewer::OutlineHeading> &headings = outline.headings();
    m_items.reserve(headings.size());
    for (const viewer::OutlineHeading &heading : headings) {
        // m_items holds the headings built so far, so a parent must come before its children. For
        // parents -1, 0, 1 the items nest three deep; a parent index that is negative or not yet
        // built puts the heading at the top level.
        QTreeWidgetItem *parent =
            heading.parent >= 0 && heading.parent < m_items.size() ? m_items[heading.parent] : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, headingText(heading));
        item->setToolTip(0, headingText(heading));
        item->setData(0, kPositionRole, heading.position);
        // A heading without hits leaves the second column blank instead of showing 0.
        if (heading.hits > 0) {
            item->setText(1, QString::number(heading.hits));
            item->setToolTip(1, heading.hits == 1 ? QStringLiteral("1 hasil")
                                                  : QStringLiteral("%1 hasil").arg(heading.hits));
            item->setForeground(1, theme::DeepBlue);
            QFont bold = item->font(1);
            bold.setBold(true);
            item->setFont(1, bold);
        }
        if (viewer::levelOf(heading.kind) == 0) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
            item->setForeground(0, theme::DeepBlue);
        }
        // Appended for each heading without exception: a skipped one would shift the indices used
        // for parents and by markHeading.
        m_items.append(item);
    }
    m_tree->expandAll();
    // Whether the tree has items may have changed, so the last requested visibility is worked out
    // again.
    setSectionsShown(m_outlineShown, m_citationsShown);
}

void OutlinePane::showCitations(const QVector<viewer::Citation> &citations, const QVector<qint64> &catalogueNumbers)
{
    m_citations->clear();
    for (int i = 0; i < citations.size(); ++i) {
        // A number list shorter than the citations counts as 0 for the rest: with three citations
        // and two numbers, the third is shown as not catalogued.
        const qint64 number = i < catalogueNumbers.size() ? catalogueNumbers[i] : 0;
        auto *item = new QListWidgetItem(citations[i].text, m_citations);
        item->setData(kPositionRole, citations[i].position);
        item->setData(kNumberRole, number);
        if (number > 0) {
            item->setForeground(theme::DeepBlue);
            QFont font = item->font();
            font.setUnderline(true);
            item->setFont(font);
            item->setToolTip(QStringLiteral("Klik untuk melihat kutipannya; klik dua kali untuk membuka peraturan ini "
                                            "di tab baru"));
        } else {
            item->setForeground(QColor(110, 110, 110));
            item->setToolTip(QStringLiteral("Tidak ada di katalog; klik untuk melihat kutipannya"));
        }
    }
    setSectionsShown(m_outlineShown, m_citationsShown);
}

void OutlinePane::markHeading(int index)
{
    // Code listening to the tree's own signals doesn't take this for a choice made by the user.
    const QSignalBlocker blocker(m_tree);
    if (index >= 0 && index < m_items.size()) {
        m_tree->setCurrentItem(m_items[index]);
        m_tree->scrollToItem(m_items[index]);
    } else {
        // An index outside the headings, such as -1 for a caret before the first one, leaves
        // nothing marked.
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
    }
}

bool OutlinePane::hasOutline() const
{
    return !m_items.isEmpty();
}

bool OutlinePane::hasCitations() const
{
    return m_citations->count() > 0;
}

// Keeps the request apart from its effect: with outline true and an empty tree the section is
// hidden, yet it appears once showOutline brings headings, without another call.
void OutlinePane::setSectionsShown(bool outline, bool citations)
{
    m_outlineShown = outline;
    m_citationsShown = citations;
    m_tree->parentWidget()->setVisible(outline && hasOutline());
    m_citations->parentWidget()->setVisible(citations && hasCitations());
}

} // namespace verdalis::ui
