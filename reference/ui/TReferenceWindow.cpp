/*
 * Runs the search, term list, navigation and entry display of one reference work around a single
 * ReferenceLookup. Searches and moves go to the lookup, which holds the current record and is
 * given displayStep as its display callback. That step writes and marks the explanation, then
 * syncBoundControls copies the lookup's state into the list, the term box and the record label.
 * Selecting a term feeds back into the lookup, so m_syncing separates the window's own selection
 * changes from the user's. Clicking a marked abbreviation hands its text to the separate
 * abbreviation window.
 */
#include "reference/ui/TReferenceWindow.h"

#include "base/Theme.h"
#include "reference/AbbreviationMarking.h"
#include "reference/DocumentAbbreviationView.h"
#include "reference/EntryCodec.h"
#include "reference/ui/ExplanationView.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "widgets/FocusFrame.h"
#include "widgets/Guarded.h"
#include "widgets/StandardIcons.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace verdalis::ui {

namespace {

// The terms of the list; a term's tooltip is the term itself, so that one cut off by the pane reads in full.
class TermListModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // QStringListModel answers only the display and edit roles, so the tooltip is asked for as
        // display text.
        return QStringListModel::data(index, role == Qt::ToolTipRole ? Qt::DisplayRole : role);
    }
};

QToolButton *makeNavigationButton(QWidget *parent, const QString &name, QAction *action)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    // The default action supplies the icon, tooltip and enabled state, and a click triggers it, so
    // the button needs no connection of its own.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFixedSize(24, 22);
    button->setIconSize(QSize(14, 14));
    return button;
}

} // namespace

// m_work is a reference into the works table, not a copy, so the entry must outlive the window.
TReferenceWindow::TReferenceWindow(reference::Work work, const ReferenceLinks &links, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint),
      m_work(reference::referenceWork(work)),
      m_links(links)
{
    setObjectName(m_work.windowName);
    setWindowTitle(m_work.windowCaption);
    setToolTip(m_work.windowCaption);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::WindowSurface));

    // The actions come first because the navigation bar hands them to its buttons as default
    // actions.
    createActions();
    createControls();
    resize(507, 299);

    // Registered after the controls exist, since displayStep writes to Memo1, the list and the
    // labels without checking them for null.
    m_lookup.setDisplayStep([this] { displayStep(); });
    WindowPlacement::manage(this);
    closeOnEscape(this);
    showFocusFrames(this);
}

void TReferenceWindow::setConnectionString(const QString &connectionString)
{
    m_lookup.setConnectionString(connectionString);
}

void TReferenceWindow::setAbbreviationList(catalogue::Query *list)
{
    m_abbreviationList = list;
    // Keeps an explicit null apart from a list never set: once this is true, displayStep no longer
    // asks the links for the main window's list.
    m_abbreviationListSet = true;
}

void TReferenceWindow::createActions()
{
    DataSetFirst1 = new QAction(standardIcon(this, QStyle::SP_MediaSkipBackward), QStringLiteral("First"), this);
    DataSetFirst1->setObjectName(QStringLiteral("DataSetFirst1"));
    DataSetFirst1->setToolTip(QStringLiteral("First"));
    DataSetPrior1 = new QAction(standardIcon(this, QStyle::SP_MediaSeekBackward), QStringLiteral("Prior"), this);
    DataSetPrior1->setObjectName(QStringLiteral("DataSetPrior1"));
    DataSetPrior1->setToolTip(QStringLiteral("Prior"));
    DataSetNext1 = new QAction(standardIcon(this, QStyle::SP_MediaSeekForward), QStringLiteral("Next"), this);
    DataSetNext1->setObjectName(QStringLiteral("DataSetNext1"));
    DataSetNext1->setToolTip(QStringLiteral("Next"));
    DataSetLast1 = new QAction(standardIcon(this, QStyle::SP_MediaSkipForward), QStringLiteral("Last"), this);
    DataSetLast1->setObjectName(QStringLiteral("DataSetLast1"));
    DataSetLast1->setToolTip(QStringLiteral("Last"));
    // These move just the lookup and touch no control; the list, term box and record number follow
    // through displayStep.
    connect(DataSetFirst1, &QAction::triggered, this, [this] { m_lookup.first(); });
    connect(DataSetPrior1, &QAction::triggered, this, [this] { m_lookup.prior(); });
    connect(DataSetNext1, &QAction::triggered, this, [this] { m_lookup.next(); });
    connect(DataSetLast1, &QAction::triggered, this, [this] { m_lookup.last(); });

    // Assigns only the LookupMenu part of this object. It must precede connectLookUps and the use
    // of N2, CopyItm and SelectAll1 below.
    static_cast<LookupMenu &>(*this) = LookupMenu::create(this);

    // A look-up in the window's own dictionary runs here, with or without the main window.
    connectLookUps({this,
                    m_links.door,
                    [this] { return selectedText(); },
                    {},
                    m_work.work,
                    [this](const QString &text) { referenceLinks::searchIn(this, text, this); }});
    // For the list of tasks and functions the copy items are hidden and left unconnected;
    // createNavigationBar disables the copy button for the same work.
    if (m_work.tasksAndFunctions) {
        N2->setVisible(false);
        CopyItm->setVisible(false);
        SelectAll1->setVisible(false);
    } else {
        connect(CopyItm, &QAction::triggered, this, &TReferenceWindow::CopyItmClick);
        connect(SelectAll1, &QAction::triggered, this, &TReferenceWindow::SelectAll1Click);
    }
}

void TReferenceWindow::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The search bar must be built first, because the other two parts take their bold font from
    // JvLabel1. The connections come last, when every control exists.
    layout->addWidget(createSearchBar());
    layout->addWidget(createNavigationBar());
    layout->addWidget(createEntryArea(), 1);
    connectControls();
}

// The top bar: the search of a term.
QWidget *TReferenceWindow::createSearchBar()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    // A vertical layout, so that a derived window can add its row beneath the search row through
    // topBar.
    m_topBar = new QVBoxLayout(top);
    m_topBar->setContentsMargins(6, 3, 6, 3);
    m_topBar->setSpacing(2);
    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    JvLabel1 = new QLabel(QStringLiteral("Pencarian Istilah"), top);
    JvLabel1->setObjectName(QStringLiteral("JvLabel1"));
    QFont bold = JvLabel1->font();
    bold.setBold(true);
    JvLabel1->setFont(bold);
    eCari = new QLineEdit(top);
    eCari->setObjectName(QStringLiteral("eCari"));
    eCari->setFixedWidth(161);
    bCari = new QPushButton(QStringLiteral("Cari"), top);
    bCari->setObjectName(QStringLiteral("bCari"));
    bCari->setCursor(Qt::PointingHandCursor);
    bCari->setAutoDefault(false);
    JvNavPanelButton1 = new QPushButton(QStringLiteral("Refresh"), top);
    JvNavPanelButton1->setObjectName(QStringLiteral("JvNavPanelButton1"));
    JvNavPanelButton1->setCursor(Qt::PointingHandCursor);
    JvNavPanelButton1->setAutoDefault(false);
    searchRow->addWidget(JvLabel1);
    searchRow->addWidget(eCari);
    searchRow->addWidget(bCari);
    searchRow->addWidget(JvNavPanelButton1);
    searchRow->addStretch(1);
    // The row was created without a parent; adding it here hands its ownership to the top bar's
    // layout.
    m_topBar->addLayout(searchRow);
    return top;
}

// The navigation bar: the record buttons, the jump to a record, copying the entry and the record number (in the
// search bar's bold font).
QWidget *TReferenceWindow::createNavigationBar()
{
    auto *navigation = new QWidget(this);
    navigation->setObjectName(QStringLiteral("Panel2"));
    navigation->setFixedHeight(26);
    auto *navRow = new QHBoxLayout(navigation);
    navRow->setContentsMargins(4, 1, 4, 1);
    navRow->setSpacing(2);
    bFirst = makeNavigationButton(navigation, QStringLiteral("bFirst"), DataSetFirst1);
    bPrior = makeNavigationButton(navigation, QStringLiteral("bPrior"), DataSetPrior1);
    SpinEdit1 = new QSpinBox(navigation);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setToolTip(QStringLiteral("Loncat data ke -"));
    // A QSpinBox runs from 0 to 99 by default, which would block jumps past record 99. Zero and
    // negative numbers can be entered but SpinEdit1Change ignores them.
    SpinEdit1->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SpinEdit1->setValue(0);
    SpinEdit1->setFixedWidth(70);
    bNext = makeNavigationButton(navigation, QStringLiteral("bNext"), DataSetNext1);
    bLast = makeNavigationButton(navigation, QStringLiteral("bLast"), DataSetLast1);
    JvNavPanelButton6 = new QToolButton(navigation);
    JvNavPanelButton6->setObjectName(QStringLiteral("JvNavPanelButton6"));
    JvNavPanelButton6->setText(QStringLiteral("Salin"));
    JvNavPanelButton6->setToolTip(QStringLiteral("Copy/Salin Deskripsi"));
    JvNavPanelButton6->setAutoRaise(true);
    JvNavPanelButton6->setFixedHeight(22);
    JvNavPanelButton6->setEnabled(!m_work.tasksAndFunctions);
    DBRecordNo = new QLabel(navigation);
    DBRecordNo->setObjectName(QStringLiteral("DBRecordNo"));
    DBRecordNo->setFont(JvLabel1->font());
    DBRecordNo->setAlignment(Qt::AlignCenter);
    DBRecordNo->setMinimumWidth(80);
    DBRecordNo->setFixedHeight(20);
    DBRecordNo->setAutoFillBackground(true);
    DBRecordNo->setPalette(theme::onSurface(DBRecordNo->palette(), theme::SkySurface));
    // The order of this list is the order on screen, with the jump box between Prior and Next.
    for (QWidget *w : std::initializer_list<QWidget *>{bFirst, bPrior, SpinEdit1, bNext, bLast, JvNavPanelButton6}) {
        navRow->addWidget(w);
    }
    navRow->addSpacing(6);
    navRow->addWidget(DBRecordNo);
    navRow->addStretch(1);
    return navigation;
}

// The term list and the entry.
QWidget *TReferenceWindow::createEntryArea()
{
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(true);
    Splitter1->setHandleWidth(4);
    JvDBLookupList1 = new QListView(Splitter1);
    JvDBLookupList1->setObjectName(QStringLiteral("JvDBLookupList1"));
    showFocusFrame(JvDBLookupList1); // its current term is selected, and the selection looks alike with focus
    JvDBLookupList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JvDBLookupList1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one item and reuse its size for the rest, which holds as long as the
    // terms all have the same height.
    JvDBLookupList1->setUniformItemSizes(true);
    m_terms = new TermListModel(this);
    // Must happen before connectControls: setModel gives the view a new selection model, and a
    // connection made to the earlier one would not follow.
    JvDBLookupList1->setModel(m_terms);

    auto *entry = new QWidget(Splitter1);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->setSpacing(1);
    DBEdit1 = new QLineEdit(entry);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFrame(false);
    showFocusFrame(DBEdit1); // read-only and frameless: no cursor nor frame would show its focus
    DBEdit1->setFont(JvLabel1->font());
    QPalette tipPalette = DBEdit1->palette();
    tipPalette.setColor(QPalette::Base, tipPalette.color(QPalette::ToolTipBase));
    tipPalette.setColor(QPalette::Text, tipPalette.color(QPalette::ToolTipText));
    DBEdit1->setPalette(tipPalette);
    Memo1 = new ExplanationView(entry);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    entryLayout->addWidget(DBEdit1);
    entryLayout->addWidget(Memo1, 1);
    // Both panes are already children of the splitter; adding them again in this order fixes the
    // list on the left as index 0 and the entry on the right as index 1.
    Splitter1->addWidget(JvDBLookupList1);
    Splitter1->addWidget(entry);
    // Extra width goes to the entry pane when the window grows.
    Splitter1->setStretchFactor(1, 1);
    // The two widths add up to 507, the window's initial width; the splitter adjusts them to leave
    // room for its handle.
    Splitter1->setSizes({195, 312});
    return Splitter1;
}

void TReferenceWindow::connectControls()
{
    connect(bCari, &QPushButton::clicked, this, &TReferenceWindow::bCariClick);
    // Return goes through the button's click, so both ways share one path and a disabled button
    // would stop both.
    connect(eCari, &QLineEdit::returnPressed, bCari, &QPushButton::click);
    connect(JvNavPanelButton1, &QPushButton::clicked, this, &TReferenceWindow::JvNavPanelButton1Click);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TReferenceWindow::SpinEdit1Change);
    connect(JvNavPanelButton6, &QToolButton::clicked, this, &TReferenceWindow::JvNavPanelButton6Click);
    // When nothing is current the index is invalid and its row is -1, which termListCurrentChanged
    // ignores.
    connect(JvDBLookupList1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { termListCurrentChanged(current.row()); });
    connect(Memo1, &ExplanationView::linkClicked, this, &TReferenceWindow::Memo1URLClick);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TReferenceWindow::showPopupMenu);
}

// By default only the Kata column is compared; bCariClick calls this anew for each search, so an
// override can follow the state of its controls.
reference::SearchColumns TReferenceWindow::searchColumns()
{
    return reference::SearchColumns::Kata;
}

void TReferenceWindow::closeEvent(QCloseEvent *event)
{
    hide();
    // Ignoring the event keeps Qt from carrying out the close itself; the window is just hidden,
    // and close() returns false.
    event->ignore();
}

// Searches for the box's text and brings the controls into line with the result, whether it
// succeeds or fails. The old explanation is cleared first, so it cannot stand beside a new result.
void TReferenceWindow::bCariClick()
{
    const reference::SearchColumns columns = searchColumns();
    Memo1->clear();
    m_lastSearchFailed = false;
    const auto searchFailed = [this] {
        m_lastSearchFailed = true;
        // Cleared a second time because the search may have displayed something before it failed.
        Memo1->clear();
        syncBoundControls();
    };
    const auto search = [&] { m_lookup.search(eCari->text(), columns, m_links.passCount()); };
    // The controls are synchronised here as well as in displayStep, so the list and record number
    // are right even if the search ran no display step.
    if (guarded(isVisible() ? this : nullptr, search, searchFailed)) {
        syncBoundControls();
    }
}

void TReferenceWindow::JvNavPanelButton1Click()
{
    // No handler listens to changes of this box, so clearing it starts no search; the explicit
    // call does.
    eCari->clear();
    bCariClick();
}

void TReferenceWindow::SpinEdit1Change(int value)
{
    // Records are counted from 1, so 0 and below mean no jump. The spin box reports while the user
    // types: entering 25 moves to record 2 first and then to 25.
    if (value >= 1) {
        m_lookup.moveTo(value);
    }
}

void TReferenceWindow::JvNavPanelButton6Click()
{
    // copy takes only the selection, so everything is selected first; the explanation stays
    // selected afterwards and any earlier selection is lost.
    Memo1->selectAll();
    Memo1->copy();
}

void TReferenceWindow::CopyItmClick()
{
    Memo1->copy();
}

void TReferenceWindow::SelectAll1Click()
{
    Memo1->selectAll();
}

void TReferenceWindow::Memo1URLClick(const QString &text)
{
    // Without an abbreviation window a click on a link does nothing.
    TPustakaSingkatan1 *abbreviations = m_links.abbreviationWindow;
    if (!abbreviations) {
        return;
    }
    // Looked up before the window is shown, so it appears with its explanation already filled in.
    // A failed lookup does not keep it from being shown.
    abbreviations->lookUp(referenceLinks::searchTextOfSelection(text));
    abbreviations->showModally();
}

QString TReferenceWindow::selectedText() const
{
    return referenceLinks::searchTextOfSelection(Memo1->textCursor().selectedText());
}

void TReferenceWindow::showPopupMenu(const QPoint &position)
{
    // A scroll area reports the menu position in the coordinates of its viewport, so the viewport
    // has to map it; mapping from Memo1 itself would be off by the frame.
    EditPopupMenu->popup(Memo1->viewport()->mapToGlobal(position));
}

// Draws the lookup's current entry. The text must be in the document before the marking, which
// works on that document, and the controls are synchronised last.
void TReferenceWindow::displayStep()
{
    Memo1->clear();
    const QString stored = m_lookup.penjelasan();
    // Only works flagged decodes store their explanations encoded; for the others the stored text
    // is shown as it is.
    const QString text = m_work.decodes ? reference::DecodeText(stored, m_links.passCount()) : stored;
    reference::setExplanationText(Memo1->document(), text);
    catalogue::Query *list = m_abbreviationListSet ? m_abbreviationList : m_links.abbreviationList();
    reference::DocumentAbbreviationView view(Memo1->document());
    reference::MarkAbbreviations(referenceLinks::abbreviationIndexOf(list), view);
    // Each entry starts at its top, whatever position the previous one was scrolled to.
    Memo1->verticalScrollBar()->setValue(0);
    syncBoundControls();
}

void TReferenceWindow::syncBoundControls()
{
    // Selecting a row below emits currentChanged, which would otherwise come back through
    // termListCurrentChanged as a move and start another display step.
    m_syncing = true;
    // The terms are reloaded only after a new search; a move within the same result keeps the
    // list. m_listedSearch starts at the largest quint64, so the first synchronisation differs
    // from a count of 0 and fills the list.
    if (m_listedSearch != m_lookup.searchCount()) {
        m_listedSearch = m_lookup.searchCount();
        m_terms->setStringList(m_lookup.terms());
    }
    // Records count from 1 and rows from 0: record 5 is row 4, and record 0, meaning no current
    // entry, gives -1 and clears the selection.
    const int row = m_lookup.currentRecord() - 1;
    if (row >= 0) {
        const QModelIndex index = m_terms->index(row);
        JvDBLookupList1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        JvDBLookupList1->scrollTo(index);
    } else {
        JvDBLookupList1->selectionModel()->clear();
    }
    DBEdit1->setText(m_lookup.kata());
    // setText leaves the cursor at the end, which would scroll a long term out of view at its
    // beginning.
    DBEdit1->setCursorPosition(0);
    // Record 3 of 120 reads 3:120; while the lookup is not open the label is empty.
    DBRecordNo->setText(m_lookup.isOpen()
                            ? QStringLiteral("%1:%2").arg(m_lookup.currentRecord()).arg(m_lookup.recordCount())
                            : QString());
    m_syncing = false;
}

void TReferenceWindow::termListCurrentChanged(int row)
{
    // Passes on only changes made in the list by the user, not those of syncBoundControls, and
    // skips the -1 of an invalid index.
    if (m_syncing || row < 0) {
        return;
    }
    // The reverse of the step in syncBoundControls: row 4 is record 5.
    m_lookup.moveTo(row + 1);
}

} // namespace verdalis::ui
