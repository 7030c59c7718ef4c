/*
 * Adds reading aids to a search page: export and menu buttons on its bar, hit counts and contexts
 * in the list and on the cards, sorting by header click, and the search history. Searches,
 * scrolling, resizing and cards coming into view ask for a refresh through one timer, and that
 * refresh fills the list rows in view and the cards that are not hidden. A search leaves its
 * patterns when it starts and its hits when it finishes; contexts are worked out from both on
 * demand and kept by hit index until the next search finishes. Sorting leaves the model's rows
 * alone and only gives the order model a place for each.
 */
#include "search/ui/ResultAids.h"

#include "base/ContentFileNames.h"
#include "base/Theme.h"
#include "search/ResultCsv.h"
#include "search/ui/ResultListView.h"
#include "search/ui/ResultOrderModel.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/ResultSorting.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchHistoryBox.h"
#include "search/ui/SearchPage.h"
#include "session/Session.h"
#include "widgets/Dialogs.h"
#include "widgets/FocusFrame.h"
#include "widgets/Guarded.h"
#include "widgets/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace verdalis::ui {

namespace {

constexpr int kContextRole = ResultTableModel::ContextHtmlRole;

// Paints the context cell as rich text: the hits in bold, on one line, cut at the cell's edge.
class ContextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works in two passes: the style draws the cell without text, which keeps background and
    // selection, then a text document draws the HTML over it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString html = index.data(kContextRole).toString();
        // A row whose context has not been filled in yet has no HTML and is painted as a plain
        // cell.
        if (html.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Without this the style would draw the plain text under the rich text.
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QTextDocument document;
        document.setDefaultFont(opt.font);
        document.setDocumentMargin(0);
        document.setHtml(html);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
        painter->save();
        // The document is given no width to wrap at, so a long context runs past the cell; the
        // clip keeps it out of the neighbouring ones.
        painter->setClipRect(text);
        // Centres the line vertically: in a text area 24 high, a document 14 high starts 5 down.
        painter->translate(text.left(), text.top() + (text.height() - document.size().height()) / 2);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = opt.palette;
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Text));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }
};

} // namespace

QMenu *ResultAids::historyMenu() const
{
    return m_historyBox->historyMenu();
}

QAction *ResultAids::historyAction() const
{
    return m_historyBox->historyAction();
}

QCompleter *ResultAids::completer() const
{
    return m_historyBox->completer();
}

const session::SearchHistory &ResultAids::history() const
{
    return m_historyBox->history();
}

void ResultAids::clearHistory()
{
    m_historyBox->clearHistory();
}

ResultAids *ResultAids::of(SearchPage *page)
{
    // Found by the object name that the constructor sets, so the two strings must stay the same.
    return page ? page->findChild<ResultAids *>(QStringLiteral("ResultAids"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Gives a page one set of aids at most. For a page that already has them, the existing object is
// returned and the source and file names passed in are ignored. A new one is a child of the page
// and is deleted with it.
ResultAids *ResultAids::attach(SearchPage *page, ResultSource source, const QString &settingsFile,
                               const QString &historyFile)
{
    if (!page) {
        return nullptr;
    }
    if (ResultAids *aids = of(page)) {
        return aids;
    }
    return new ResultAids(page, std::move(source), settingsFile, historyFile);
}

// The order of the steps matters: createControls() connects the menu to the history box and,
// through watchCards(), already asks for a refresh, so box and timer must exist by then.
// applySettings() in turn needs the menu and the cards.
ResultAids::ResultAids(SearchPage *page, ResultSource source, const QString &settingsFile, const QString &historyFile)
    : QObject(page), m_page(page), m_source(std::move(source)), m_settings(settingsFile)
{
    setObjectName(QStringLiteral("ResultAids"));
    m_historyBox = new SearchHistoryBox(page, historyFile, this);
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    // A zero interval fires when control is back in the event loop, so a burst of requests, as
    // while scrolling, ends in one refresh.
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &ResultAids::refresh);
    createControls();
    applySettings();
    scheduleRefresh();
}

void ResultAids::createControls()
{
    SearchPage *page = m_page;
    QWidget *bar = page->Panel1;
    const QString buttonStyle = theme::styled(
        QStringLiteral("QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px 6px;"
                       " color: @deep; }"
                       "QToolButton:hover { background: rgb(205, 222, 250); border-color: @page; }"
                       "QToolButton:disabled { color: rgb(150, 150, 150); }"
                       "QToolButton::menu-indicator { subcontrol-position: right center; }"));
    m_exportButton = new QToolButton(bar);
    m_exportButton->setObjectName(QStringLiteral("bEksporHasil"));
    m_exportButton->setText(QStringLiteral("Ekspor Hasil"));
    m_exportButton->setToolTip(QStringLiteral("Simpan daftar hasil pencarian sebagai berkas CSV"));
    m_exportButton->setIcon(icon(QStringLiteral("results-export")));
    m_exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_exportButton->setCursor(Qt::PointingHandCursor);
    m_exportButton->setStyleSheet(buttonStyle);
    m_exportButton->setFont(theme::font(QStringLiteral("Tahoma"), 12));
    connect(m_exportButton, &QToolButton::clicked, this, &ResultAids::exportResults);

    m_aidsMenu = new QMenu(bar);
    m_aidsMenu->setObjectName(QStringLiteral("AlatBacaMenu"));
    QAction *exportItem = m_aidsMenu->addAction(QStringLiteral("Ekspor Hasil..."));
    exportItem->setObjectName(QStringLiteral("EksporHasilItem"));
    connect(exportItem, &QAction::triggered, this, &ResultAids::exportResults);
    m_aidsMenu->addSeparator();
    for (ReadingAid aid : {ReadingAid::ResultContext, ReadingAid::ResultSorting, ReadingAid::SearchHistory}) {
        QAction *item = m_aidsMenu->addAction(ReadingAidSettings::caption(aid));
        item->setCheckable(true);
        // The aid's number travels with the item; applySettings() and the handler for opening the
        // menu read it back to find the setting.
        item->setData(int(aid));
        item->setObjectName(QStringLiteral("AlatBaca%1").arg(int(aid)));
        // Also fires when code changes the check mark, which is why the places that do so block
        // the item's signals first.
        connect(item, &QAction::toggled, this, [this, aid](bool on) { setAidOn(aid, on); });
    }
    m_aidsMenu->addSeparator();
    QAction *clearItem = m_aidsMenu->addAction(QStringLiteral("Hapus Riwayat Pencarian"));
    clearItem->setObjectName(QStringLiteral("HapusRiwayatItem"));
    connect(clearItem, &QAction::triggered, m_historyBox, &SearchHistoryBox::clearHistory);
    // Brings the menu up to date each time it opens: check marks from the settings, the export
    // item from the export button, and the clear item only while the history has entries.
    connect(m_aidsMenu, &QMenu::aboutToShow, this, [this, exportItem, clearItem] {
        for (QAction *item : m_aidsMenu->actions()) {
            if (item->isCheckable()) {
                const QSignalBlocker blocker(item);
                item->setChecked(m_settings.isOn(ReadingAid(item->data().toInt())));
            }
        }
        exportItem->setEnabled(m_exportButton->isEnabled());
        clearItem->setEnabled(!m_historyBox->history().entries().isEmpty());
    });

    m_menuButton = new QToolButton(bar);
    m_menuButton->setObjectName(QStringLiteral("bAlatBaca"));
    m_menuButton->setText(QStringLiteral("Alat Baca"));
    m_menuButton->setToolTip(QStringLiteral("Alat bantu membaca hasil pencarian"));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_aidsMenu);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setStyleSheet(buttonStyle + QStringLiteral("QToolButton { padding-right: 16px; }"));
    m_menuButton->setFont(theme::font(QStringLiteral("Tahoma"), 12));
    // On the search bar's place for them, which the page moves as its width asks.
    for (QToolButton *button : {m_exportButton, m_menuButton}) {
        // Changing the parent hides a widget, so each button has to be shown again afterwards.
        button->setParent(page->Panel1Tools);
        page->Panel1Tools->layout()->addWidget(button);
        button->show();
    }
    // They stand on the search bar, after the search mode, so Tab reaches them there.
    QWidget::setTabOrder(m_page->rbFrasa, m_exportButton);
    QWidget::setTabOrder(m_exportButton, m_menuButton);

    // Every search run, whoever runs it, is announced by the page.
    connect(page, &SearchPage::searchStarted, this, &ResultAids::searchStarted);
    connect(page, &SearchPage::searchFinished, this, &ResultAids::searchFinished);
    connect(page, &SearchPage::cardsShown, this, &ResultAids::scheduleRefresh);

    // The result list.
    ResultListView *grid = page->StringGrid1;
    // The view does not take ownership of a delegate, so the grid is made its parent to have it
    // deleted in time.
    grid->setItemDelegateForColumn(ColumnContext, new ContextDelegate(grid));
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ResultAids::headerClicked);
    // The list filled again (a search, a page change, the list shown again) is in the order of the search.
    connect(results(), &QAbstractItemModel::modelReset, this, [this] {
        // Only noted here. refresh() does the sorting later, when the reset is over, and clears
        // the flag.
        m_listRefilled = true;
        scheduleRefresh();
    });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &ResultAids::scheduleRefresh);
    // The viewport is watched for a new size or for being shown, the cards' container for added
    // children. Cards that exist already are picked up by watchCards() just below.
    grid->viewport()->installEventFilter(this);
    page->ScrollBox1->widget()->installEventFilter(this);
    watchCards();
    showFocusFrames(bar);
}

ResultTableModel *ResultAids::results() const
{
    return m_page->StringGrid1->results();
}

// Only listens: it returns false in every case, so the watched widgets still get their events. The
// last branch serves the cards, which watchCards() puts under this filter.
bool ResultAids::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_page) {
        return false;
    }
    if (watched == m_page->StringGrid1->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        scheduleRefresh();
    } else if (watched == m_page->ScrollBox1->widget() && event->type() == QEvent::ChildAdded) {
        QTimer::singleShot(0, this, &ResultAids::watchCards); // a card is whole only once its constructor ends
    } else if (event->type() == QEvent::Show) {
        scheduleRefresh(); // a card came into view
    }
    return false;
}

// May be called any number of times: cards already in m_cards are skipped, so only new ones get
// labels, a filter and an entry.
void ResultAids::watchCards()
{
    if (!m_page) {
        return;
    }
    const auto panels =
        m_page->ScrollBox1->widget()->findChildren<ResultPanel *>(QString(), Qt::FindDirectChildrenOnly);
    for (ResultPanel *panel : panels) {
        if (m_cards.contains(panel)) {
            continue;
        }
        CardAids aids;
        // The full height, taken before fillCards() shortens the field. applySettings() needs it
        // to give the field its room back.
        aids.perihalHeight = panel->PerihalLabel->height();
        aids.count = new QLabel(panel);
        aids.count->setObjectName(QStringLiteral("JumlahHasil_") + panel->objectName());
        aids.count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aids.count->setStyleSheet(theme::styled(QStringLiteral("color: @deep; font-family: Tahoma; font-size: 8pt;")));
        const QRect date = panel->TanggalLabel->geometry();
        // Fills the space to the right of the date, from 10 pixels after it to 14 before the
        // card's edge. With the date ending at 200 and a card 600 wide, the label starts at 210,
        // is 376 wide and ends at 586.
        aids.count->setGeometry(date.right() + 10, date.top(), ResultPanel::kWidth - date.right() - 24, date.height());
        aids.context = new QLabel(panel);
        aids.context->setObjectName(QStringLiteral("KonteksHasil_") + panel->objectName());
        aids.context->setTextFormat(Qt::RichText);
        aids.context->setStyleSheet(
            QStringLiteral("color: rgb(60, 60, 60); font-family: Tahoma; font-size: 8pt; background: transparent;"));
        const QRect perihal = panel->PerihalLabel->geometry();
        // A first position only; fillCards() moves the label under the shortened field before
        // showing it.
        aids.context->setGeometry(perihal.left(), perihal.bottom() - 16, perihal.width(), 18);
        aids.context->hide();
        aids.count->hide();
        panel->installEventFilter(this);
        m_cards.insert(panel, aids);
        // Drops the entry with its card, or the loops over m_cards would reach a deleted panel.
        // The pointer serves only as a key here, since the panel is already being destroyed. Both
        // labels are its children and go with it.
        connect(panel, &QObject::destroyed, this, [this, panel] { m_cards.remove(panel); });
    }
    scheduleRefresh();
}

void ResultAids::setAidOn(ReadingAid aid, bool on)
{
    // Stored first, because applySettings() reads every aid back from m_settings.
    m_settings.setOn(aid, on);
    applySettings();
}

// Brings the menu, history, sorting, columns and cards in line with the settings. Switching
// something off takes effect here at once; contexts switched on are filled in by the refresh
// scheduled at the end.
void ResultAids::applySettings()
{
    if (!m_page) {
        return;
    }
    for (QAction *item : m_aidsMenu->actions()) {
        if (item->isCheckable()) {
            // Without the blocker setChecked() would emit toggled, and that would call setAidOn()
            // and come back here.
            const QSignalBlocker blocker(item);
            item->setChecked(m_settings.isOn(ReadingAid(item->data().toInt())));
        }
    }
    m_historyBox->setOn(m_settings.isOn(ReadingAid::SearchHistory));
    // A sort order must not outlive its aid: with sorting off, headerClicked() ignores clicks and
    // the user could not change the order any more.
    if (!m_settings.isOn(ReadingAid::ResultSorting) && m_sortColumn >= 0) {
        m_sortColumn = -1; // back to the order of the search
        m_descending = false;
        m_page->StringGrid1->order()->clearPlaces();
    }
    m_page->StringGrid1->horizontalHeader()->setSortIndicatorShown(m_sortColumn >= 0);
    ensureColumns();
    // Undoes what fillCards() did to each card: hides both labels and gives the field its full
    // height again.
    if (!m_settings.isOn(ReadingAid::ResultContext)) {
        for (auto it = m_cards.begin(); it != m_cards.end(); ++it) {
            it.value().context->hide();
            it.value().count->hide();
            QPlainTextEdit *perihal = it.key()->PerihalLabel;
            perihal->resize(perihal->width(), it.value().perihalHeight);
        }
    }
    scheduleRefresh();
}

void ResultAids::scheduleRefresh()
{
    // A request made while one is pending adds nothing, since the coming refresh reads the state
    // as it is then.
    if (m_refreshTimer && !m_refreshTimer->isActive()) {
        m_refreshTimer->start();
    }
}

// Does the work at once instead of on return to the event loop. Stopping the timer keeps a pending
// request from doing it a second time.
void ResultAids::refreshNow()
{
    m_refreshTimer->stop();
    refresh();
}

// The steps build on each other: the columns must be right before sorting, as the sort may be by
// one of them, and the rows must be in their final order before those in view are filled.
void ResultAids::refresh()
{
    if (!m_page) {
        return;
    }
    m_exportButton->setEnabled(!m_hits.isEmpty());
    ensureColumns();
    if (m_listRefilled) {
        // Cleared because sortList() schedules another refresh; with the flag left set, each of
        // those would sort the list again.
        m_listRefilled = false;
        if (m_sortColumn >= 0) {
            sortList(); // a page change fills the list again in the order of the search
        }
    }
    if (m_settings.isOn(ReadingAid::ResultContext)) {
        fillVisibleRows();
        fillCards();
    }
}

void ResultAids::searchStarted(const session::SearchSettings &settings)
{
    // Kept for the whole search: contextOfHit() looks for these patterns whenever a row or card
    // first needs its context.
    m_patterns = search::searchPatterns(settings.text, settings.frasa);
}

void ResultAids::searchFinished(const search::SearchOutcome &outcome)
{
    // Contexts of the previous search no longer apply, even to the same hits; the list is in the order of the search.
    m_hits = outcome.found ? outcome.fileGabungan : QStringList();
    m_contexts.clear();
    // Both are reset together: the flag makes hitIndexOfCatalogueNumber() build the map anew from
    // the new hits when it is next asked.
    m_hitOfNumber.clear();
    m_hitOfNumberMade = false;
    m_sortColumn = -1;
    m_descending = false;
    m_page->StringGrid1->order()->clearPlaces();
    m_page->StringGrid1->horizontalHeader()->setSortIndicatorShown(false);
    m_listRefilled = false;
    m_exportButton->setEnabled(!m_hits.isEmpty());
    scheduleRefresh();
}

void ResultAids::ensureColumns()
{
    const bool on = m_settings.isOn(ReadingAid::ResultContext);
    // Nothing happens unless the setting and the model differ. The widths below are thus set only
    // when the columns appear, and later refreshes leave a width the user has dragged alone.
    if (on == results()->contextColumnsShown()) {
        return;
    }
    results()->setContextColumnsShown(on);
    if (on) {
        m_page->StringGrid1->setColumnWidth(ColumnHits, 50);
        m_page->StringGrid1->setColumnWidth(ColumnContext, 420);
    }
}

// Looks in m_contexts first and computes just the one hit, the range from index to index + 1, if
// it is not there. The reference points into m_contexts, so it must not be kept beyond the next
// searchFinished(), which clears it.
const search::HitContext &ResultAids::contextOfHit(int index)
{
    auto found = m_contexts.find(index);
    if (found == m_contexts.end()) {
        std::vector<search::HitContext> computed =
            search::hitContextsOf(m_source.pathContent(), m_hits, index, index + 1, m_patterns);
        // An empty answer is stored as a default context, so the same hit is not computed again at
        // every refresh.
        found = m_contexts.emplace(index, computed.empty() ? search::HitContext() : std::move(computed.front())).first;
    }
    return found->second;
}

void ResultAids::fillVisibleRows()
{
    ResultListView *grid = m_page->StringGrid1;
    if (!grid->isVisible() || !results()->contextColumnsShown() || m_hits.isEmpty() || m_patterns.isEmpty()) {
        return;
    }
    // rowAt() gives -1 where there is no row. At the bottom that means the list ends above the
    // viewport's edge, so the last row is taken. In an empty list the range becomes 0 to -1 and
    // the loop does not run.
    int first = grid->rowAt(0);
    int last = grid->rowAt(grid->viewport()->height() - 1);
    if (first < 0) {
        first = 0;
    }
    if (last < 0) {
        last = grid->rowCount() - 1;
    }
    for (int row = first; row <= last; ++row) {
        // The grid counts rows as sorted, while the model keeps contexts by its own row, hence the
        // translation.
        fillContextOfRow(grid->sourceRowOf(row));
    }
}

void ResultAids::fillContextOfRow(int sourceRow)
{
    // The model's hit index is used to look into m_hits, so both lists must be the same; otherwise
    // a row could get the context of another hit. Rows that have their context already are left
    // alone.
    if (results()->hits() != m_hits || results()->hasContext(sourceRow)) {
        return;
    }
    const int hit = results()->hitIndexOf(sourceRow);
    if (hit >= 0) {
        results()->setContext(sourceRow, contextOfHit(hit));
    }
}

// Finds a hit by catalogue number, or gives -1. The map is built on the first question after a
// search, and the first of several hits with the same number wins: numbers 7, 9, 7 give 7 at index
// 0 and 9 at index 1.
int ResultAids::hitIndexOfCatalogueNumber(const QString &number)
{
    if (!m_hitOfNumberMade) {
        m_hitOfNumberMade = true;
        for (int i = 0; i < m_hits.size(); ++i) {
            const QString n = base::catalogueNumberOf(m_hits[i]);
            if (!m_hitOfNumber.contains(n)) {
                m_hitOfNumber.insert(n, i);
            }
        }
    }
    return m_hitOfNumber.value(number, -1);
}

void ResultAids::fillCards()
{
    if (m_patterns.isEmpty()) {
        return;
    }
    for (auto it = m_cards.begin(); it != m_cards.end(); ++it) {
        ResultPanel *panel = it.key();
        CardAids &aids = it.value();
        if (panel->isHidden() || !aids.context) {
            continue;
        }
        // A card is matched to its hit by catalogue number. A card that matches none has its
        // labels hidden, so nothing from an earlier search stays on it.
        const int index = hitIndexOfCatalogueNumber(panel->catalogueNumber());
        if (index < 0) {
            aids.context->hide();
            aids.count->hide();
            continue;
        }
        const search::HitContext &context = contextOfHit(index);
        // A context that could not be made shows nothing rather than a misleading count.
        if (!context.failure.isEmpty()) {
            aids.context->hide();
            aids.count->hide();
            continue;
        }
        aids.count->setText(context.hitCount == 1 ? QStringLiteral("1 hasil")
                                                  : QStringLiteral("%1 hasil").arg(context.hitCount));
        aids.context->setText(context.toHtml());
        aids.context->setToolTip(context.text);
        QPlainTextEdit *perihal = panel->PerihalLabel;
        // Makes room for the context line, which is 18 high. Reckoned from the stored height, not
        // the present one, so repeated refreshes do not shrink the field further. With a stored
        // height of 60 the field becomes 42 high and the label starts 43 below its top.
        perihal->resize(perihal->width(), aids.perihalHeight - 18);
        aids.context->move(perihal->x(), perihal->y() + perihal->height() + 1);
        aids.context->show();
        aids.count->show();
    }
}

void ResultAids::headerClicked(int column)
{
    if (!m_settings.isOn(ReadingAid::ResultSorting) || !m_page) {
        return;
    }
    // A second click on the same column turns the order round, another column starts ascending.
    // Clicks on 2, 2, 4 give 2 ascending, 2 descending, 4 ascending.
    if (column == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = column;
        m_descending = false;
    }
    sortList();
}

// Reads the rows in the order shown, sorts their cell texts and hands the order model a place for
// each source row. The model's rows stay where they are, so clearing the places is enough to
// return to the order of the search.
void ResultAids::sortList()
{
    ResultListView *grid = m_page->StringGrid1;
    // The sort column may lie beyond the present columns, as when the context columns have been
    // taken away since; the list then stays as it is.
    if (m_sortColumn < 0 || m_sortColumn >= grid->columnCount()) {
        return;
    }
    ResultTableModel *rows = results();
    if (m_sortColumn >= ColumnHits) {
        // Sorting by the context needs it for every row: computed now, at the user's request.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (int row = 0; row < rows->resultRowCount(); ++row) {
            fillContextOfRow(row);
        }
        QApplication::restoreOverrideCursor();
    }
    // The rows with a result in the order shown now, so that equal cells keep it; rows without a result (hits
    // without a record leave empty rows at the end) stay at the end.
    QVector<int> shown;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const int source = grid->sourceRowOf(row);
        if (source >= 0 && source < rows->resultRowCount()) {
            shown.append(source);
        }
    }
    QVector<QString> cells(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        // cells[i] belongs to shown[i]; the order computed from the cells therefore holds
        // positions in `shown`, not source rows.
        cells[i] = rows->cellText(shown[i], m_sortColumn);
    }
    // Numbers need their own comparison, because as text 10 would come before 9.
    const SortKind kind = (m_sortColumn == ResultTableModel::ColumnNomor || m_sortColumn == ColumnHits)
                              ? SortKind::Number
                          : m_sortColumn == ResultTableModel::ColumnTanggal ? SortKind::Date
                                                                            : SortKind::Text;
    const QVector<int> order = sortedRowOrder(cells, kind, m_descending);
    // Turns the order round into a place for each source row, with -1 for rows that have no
    // result. With shown 2, 0, 1 and order 2, 0, 1, source row 1 gets place 0, row 2 place 1 and
    // row 0 place 2.
    QVector<int> places(rows->rowCount(), -1);
    for (int place = 0; place < order.size(); ++place) {
        places[shown[order[place]]] = place;
    }
    grid->order()->setPlaces(places);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Sorting brings other rows into view, and those may still lack their contexts.
    scheduleRefresh();
}

void ResultAids::fillListForExport()
{
    // The export reads its rows from the list's model, so that must hold the hits of the latest
    // search. The rows are fetched again only if it holds other hits or none.
    if (results()->hits() != m_hits || results()->resultRowCount() == 0) {
        results()->setResults(m_hits, m_source.rowsOf(m_hits), static_cast<int>(m_hits.size()));
    }
}

// True only when the file has been written. No hits, a cancelled dialog and a failed write all
// give false.
bool ResultAids::exportResults()
{
    if (!m_page) {
        return false;
    }
    if (m_hits.isEmpty()) {
        Dialogs::information(m_page, QStringLiteral("Ekspor Hasil"), QStringLiteral("Belum ada hasil pencarian."));
        return false;
    }
    QString fileName =
        Dialogs::saveFileName(m_page, QStringLiteral("Ekspor Hasil"), QDir::homePath(), QStringLiteral("CSV (*.csv)"),
                              nullptr, QStringLiteral("hasil-pencarian.csv"));
    if (fileName.isEmpty()) {
        return false;
    }
    // Only a name with no suffix gets one: "hasil" becomes "hasil.csv", while "hasil.txt" is kept.
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".csv");
    }
    fillListForExport();
    // The rows in the order the list shows them.
    ResultListView *grid = m_page->StringGrid1;
    std::vector<search::ResultRow> rows;
    std::vector<search::HitContext> contexts;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Needs the context of every result, also of rows never scrolled into view, whatever the
    // context setting is. Those not yet cached are computed here, hence the wait cursor.
    for (int row = 0; row < grid->rowCount(); ++row) {
        const int source = grid->sourceRowOf(row);
        if (source < 0 || source >= results()->resultRowCount()) {
            continue;
        }
        rows.push_back(results()->resultRow(source));
        const int hit = results()->hitIndexOf(source);
        // Each row gets exactly one context, an empty one if it has no hit, so that rows[i] and
        // contexts[i] stay a pair.
        contexts.push_back(hit >= 0 ? contextOfHit(hit) : search::HitContext());
    }
    QApplication::restoreOverrideCursor();
    // A write that fails ends here, before the message that reports the rows as saved.
    if (!guarded(m_page, [&] { search::writeResultCsv(fileName, rows, contexts); })) {
        return false;
    }
    Dialogs::information(m_page, QStringLiteral("Ekspor Hasil"),
                         QStringLiteral("%1 hasil disimpan ke \"%2\".").arg(rows.size()).arg(fileName));
    return true;
}

} // namespace verdalis::ui
