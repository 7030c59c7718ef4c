/*
 * Builds the reading helpers around a document viewer: hit navigation with marks, an outline and
 * citation pane, citation links, definition popups and the caret's heading in the status bar. Text
 * changes start a timer, and recompute then rebuilds hits, outline, citations and definitions
 * together, so their positions belong to the same text. applySettings, updateSelections and
 * updateMarks turn that state into what is seen, for the aids switched on. Input comes back
 * through the event filter, the tool bar and the menus; hit navigation moves the editor's caret
 * and later compares it with the current hit.
 */
#include "viewer/ui/ReadingAids.h"

#include "base/ContentFileNames.h"
#include "base/Theme.h"
#include "viewer/ui/HitMarks.h"
#include "viewer/ui/OutlinePane.h"
#include "viewer/ui/PdfPageView.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace verdalis::ui {

namespace {

const QColor kLinkColour(0, 70, 190);
const QString kPageWidthKey = QStringLiteral("tampilan/lebarHalaman");

QToolButton *navigationButton(QToolBar *bar, const QString &name, const QString &hint, bool down)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setIcon(icon(down ? QStringLiteral("hit-next") : QStringLiteral("hit-previous")));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(25, 25);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The index of the range of `items` (in order, never overlapping) that holds the position, or -1.
template <typename Items>
int rangeAt(const Items &items, int position)
{
    // Finds the first range that starts after the position, so the one before it is the only
    // candidate. With ranges 10 to 14 and 30 to 33, position 12 gives index 0, while 15 is past
    // the first range's end and gives -1.
    const auto after = std::upper_bound(items.begin(), items.end(), position,
                                        [](int p, const auto &item) { return p < item.position; });
    if (after == items.begin()) {
        return -1;
    }
    const auto candidate = after - 1;
    return position < candidate->position + candidate->length ? int(candidate - items.begin()) : -1;
}

} // namespace

// Finds the aids by the object name the constructor sets, among the viewer's direct children only.
// A null viewer gives null.
ReadingAids *ReadingAids::of(TDisplayIsiDokumen1 *viewer)
{
    return viewer ? viewer->findChild<ReadingAids *>(QStringLiteral("ReadingAids"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// A viewer has one set of aids: a second call returns the first object and drops the new context
// unused. The viewer owns the object as its QObject parent.
ReadingAids *ReadingAids::attach(TDisplayIsiDokumen1 *viewer, ReadingAidsContext context)
{
    if (!viewer) {
        return nullptr;
    }
    if (ReadingAids *aids = of(viewer)) {
        return aids;
    }
    return new ReadingAids(viewer, std::move(context));
}

// m_settings reads the file name from m_context because the parameter has been moved from, so
// m_context must be declared before m_settings. The timers are made before createControls, since a
// viewer already showing PDF pages schedules a recompute from there. The first recompute runs
// directly, without a timer.
ReadingAids::ReadingAids(TDisplayIsiDokumen1 *viewer, ReadingAidsContext context)
    : QObject(viewer), m_viewer(viewer), m_context(std::move(context)), m_settings(m_context.settingsFile)
{
    setObjectName(QStringLiteral("ReadingAids"));
    m_recomputeTimer = new QTimer(this);
    m_recomputeTimer->setSingleShot(true);
    m_recomputeTimer->setInterval(0);
    connect(m_recomputeTimer, &QTimer::timeout, this, &ReadingAids::recompute);
    m_marksTimer = new QTimer(this);
    m_marksTimer->setSingleShot(true);
    m_marksTimer->setInterval(0);
    connect(m_marksTimer, &QTimer::timeout, this, &ReadingAids::updateMarks);
    createControls();
    applySettings();
    recompute();
}

// The reading area comes first, as it creates the m_marks that slots connected later use. The tool
// bar steps insert before one and the same action, so their controls stand from left to right in
// the order they are added; with a null action they are appended, in the same order.
void ReadingAids::createControls()
{
    createReadingArea();
    QAction *editingToggle = editingToggleOf(m_viewer->ToolBar2);
    createHitNavigation(editingToggle);
    createAidsMenu(editingToggle);
    createStatusAndMenuItems();
    createDefinitionPopup();
    followText();
}

void ReadingAids::createReadingArea()
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    QTextBrowser *editor = viewer->Editor;

    // The text with the marks beside its scroll bar, and the outline pane to its left.
    auto *layout = qobject_cast<QBoxLayout *>(viewer->layout());
    m_splitter = new QSplitter(Qt::Horizontal, viewer);
    m_splitter->setObjectName(QStringLiteral("ReadingSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(3);
    m_splitter->setStyleSheet(theme::styled(QStringLiteral("QSplitter::handle { background: rgb(214, 224, 244); }")));
    if (layout) {
        const int at = layout->indexOf(editor);
        // takeAt gives up only the layout item, and deleting that leaves the editor alive; the
        // splitter then takes the editor's old index.
        delete layout->takeAt(at);
        layout->insertWidget(at, m_splitter, 1);
    }
    m_pane = new OutlinePane(m_splitter);
    m_pane->setMinimumWidth(100);
    auto *textArea = new QWidget(m_splitter);
    textArea->setObjectName(QStringLiteral("ReadingTextArea"));
    auto *textLayout = new QHBoxLayout(textArea);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    textLayout->addWidget(editor, 1);
    if (const PdfViewing *pdf = PdfViewing::of(viewer)) {
        // The pages, shown already, move with the text area they stand for.
        if (layout) {
            layout->removeWidget(pdf->pages());
        }
        textLayout->insertWidget(0, pdf->pages(), 1);
    }
    m_marks = new HitMarks(editor, textArea);
    textLayout->addWidget(m_marks);
    connect(viewer, &TDisplayIsiDokumen1::documentViewChanged, this, &ReadingAids::followDocumentView);
    if (PdfViewing::of(viewer)) {
        followDocumentView();
    }
    m_splitter->addWidget(m_pane);
    m_splitter->addWidget(textArea);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 800});
    m_splitter->installEventFilter(this);
    connect(m_pane, &OutlinePane::positionChosen, this, [this](int position) { goToPosition(position); });
    connect(m_pane, &OutlinePane::regulationChosen, this, [this](qint64 number) {
        if (m_context.openRegulation) {
            // Opened from the event loop, after the pane has finished its own signal; if the aids
            // are destroyed first, the context object cancels the call.
            QTimer::singleShot(0, this, [this, number] { m_context.openRegulation(number); });
        }
    });
    connect(m_marks, &HitMarks::markClicked, this, &ReadingAids::goToHit);
}

// The hit navigation and the switches stand at the tool bar's end, before the editing mode's toggle "Sunting",
// which stays the last control (with the separator in front of it): the action to insert before, or null to add at
// the end.
QAction *ReadingAids::editingToggleOf(QToolBar *bar) const
{
    // Works on actions because the tool bar inserts before an action, not a widget. With the
    // toggle at index 5 and a separator at 4, the separator is returned, so new controls land in
    // front of the pair.
    if (const TViewerEditor *editing = TViewerEditor::of(m_viewer)) {
        const QList<QAction *> actions = bar->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (bar->widgetForAction(actions.at(i)) == editing->Sunting) {
                return i > 0 && actions.at(i - 1)->isSeparator() ? actions.at(i - 1) : actions.at(i);
            }
        }
    }
    return nullptr;
}

namespace {

QAction *addToBar(QToolBar *bar, QAction *before, QWidget *widget)
{
    return before ? bar->insertWidget(before, widget) : bar->addWidget(widget);
}

} // namespace

// The separator, both buttons and the caption are recorded in m_navigationActions, so
// applySettings can show or hide them as a group. The F8 actions are kept apart and disabled
// there, since hiding a button does not stop a key.
void ReadingAids::createHitNavigation(QAction *editingToggle)
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    QToolBar *bar = viewer->ToolBar2;
    auto addWidget = [bar, editingToggle](QWidget *widget) { return addToBar(bar, editingToggle, widget); };
    m_navigationActions.append(editingToggle ? bar->insertSeparator(editingToggle) : bar->addSeparator());
    m_previous =
        navigationButton(bar, QStringLiteral("HitPrevious"), QStringLiteral("Hasil sebelumnya (Shift+F8)"), false);
    m_navigationActions.append(addWidget(m_previous));
    m_caption = new QLabel(viewer::hitCaption(0, 0), bar);
    m_caption->setObjectName(QStringLiteral("HitCaption"));
    m_caption->setFont(theme::font(QStringLiteral("Tahoma"), 11, true));
    m_caption->setStyleSheet(
        theme::styled(QStringLiteral("QLabel { color: @deep; background: transparent; padding: 0px 4px; }")));
    // Room for three-digit counts plus the 4 pixels of padding on each side, so the buttons keep
    // their place while the numbers change.
    m_caption->setMinimumWidth(QFontMetrics(m_caption->font()).horizontalAdvance(QStringLiteral("Hasil 888 dari 888")) +
                               8);
    m_caption->setAlignment(Qt::AlignCenter);
    m_navigationActions.append(addWidget(m_caption));
    m_next = navigationButton(bar, QStringLiteral("HitNext"), QStringLiteral("Hasil berikutnya (F8)"), true);
    m_navigationActions.append(addWidget(m_next));
    connect(m_previous, &QToolButton::clicked, this, &ReadingAids::previousHit);
    connect(m_next, &QToolButton::clicked, this, &ReadingAids::nextHit);
    m_nextKey = new QAction(QStringLiteral("Hasil berikutnya"), viewer);
    m_nextKey->setObjectName(QStringLiteral("HitNextAction"));
    m_nextKey->setShortcut(QKeySequence(Qt::Key_F8));
    // The key works only while the focus is inside this viewer, so F8 does not compete with the
    // same shortcut in another viewer. This context goes by the widget the action is added to,
    // hence addAction on the viewer.
    m_nextKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    viewer->addAction(m_nextKey);
    connect(m_nextKey, &QAction::triggered, this, &ReadingAids::nextHit);
    m_previousKey = new QAction(QStringLiteral("Hasil sebelumnya"), viewer);
    m_previousKey->setObjectName(QStringLiteral("HitPreviousAction"));
    m_previousKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m_previousKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    viewer->addAction(m_previousKey);
    connect(m_previousKey, &QAction::triggered, this, &ReadingAids::previousHit);
}

void ReadingAids::createAidsMenu(QAction *editingToggle)
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    QToolBar *bar = viewer->ToolBar2;
    auto addWidget = [bar, editingToggle](QWidget *widget) { return addToBar(bar, editingToggle, widget); };
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    m_aidsMenu = new QMenu(viewer);
    m_aidsMenu->setObjectName(QStringLiteral("AlatBacaMenu"));
    for (ReadingAid aid :
         {ReadingAid::HitNavigation, ReadingAid::Outline, ReadingAid::Citations, ReadingAid::Definitions}) {
        QAction *item = m_aidsMenu->addAction(ReadingAidSettings::caption(aid));
        item->setCheckable(true);
        // The number marks the item as a switch: showSwitches reads it back and skips items
        // without data.
        item->setData(int(aid));
        item->setObjectName(QStringLiteral("AlatBaca%1").arg(int(aid)));
        connect(item, &QAction::toggled, this, [this, aid](bool on) { setAidOn(aid, on); });
    }
    addViewItems();
    connect(m_aidsMenu, &QMenu::aboutToShow, this, &ReadingAids::showSwitches);
    m_menuButton = new QToolButton(bar);
    m_menuButton->setObjectName(QStringLiteral("bAlatBaca"));
    m_menuButton->setText(QStringLiteral("Alat Baca"));
    m_menuButton->setToolTip(QStringLiteral("Alat bantu membaca dokumen"));
    m_menuButton->setMenu(m_aidsMenu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setFont(theme::font(QStringLiteral("Tahoma"), 11));
    m_menuButton->setStyleSheet(
        theme::styled(QStringLiteral("QToolButton { color: @deep; padding: 0px 18px 0px 6px; }"
                                     "QToolButton::menu-indicator { subcontrol-position: right center;"
                                     " right: 4px; }")));
    m_menuButton->setFixedHeight(25);
    addWidget(m_menuButton);
    // Tab follows the tool bar from left to right, then goes into the text.
    QWidget *last = viewer->JvNavPanelButton1;
    // Each call links one pair, so the chain is built in order: JvNavPanelButton1, the menu
    // button, the editing toggle when there is one, then the editor.
    QWidget::setTabOrder(last, m_menuButton);
    last = m_menuButton;
    if (const TViewerEditor *editing = TViewerEditor::of(viewer)) {
        QWidget::setTabOrder(last, editing->Sunting);
        last = editing->Sunting;
    }
    QWidget::setTabOrder(last, viewer->Editor);
}

void ReadingAids::showSwitches()
{
    for (QAction *item : m_aidsMenu->actions()) {
        if (!item->data().isValid()) {
            continue; // the view's items keep their own state
        }
        // Without the blocker setChecked could emit toggled, which calls setAidOn, applySettings
        // and this method again, and would write a setting just for showing it.
        const QSignalBlocker blocker(item);
        item->setChecked(m_settings.isOn(ReadingAid(item->data().toInt())));
    }
}

// The view of the text: "Lebar halaman", kept for this user beside the aids' switches, and the zoom.
void ReadingAids::addViewItems()
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    m_aidsMenu->addSeparator();
    m_aidsMenu->addAction(viewer->PageWidthItem);
    m_aidsMenu->addAction(viewer->ZoomInItem);
    m_aidsMenu->addAction(viewer->ZoomOutItem);
    m_aidsMenu->addAction(viewer->ZoomResetItem);
    const QString file = m_settings.filePath();
    // Restored before the connection below, so that reading the setting does not write it back. A
    // missing key gives false.
    viewer->setPageWidth(QSettings(file, QSettings::IniFormat).value(kPageWidthKey, false).toBool());
    connect(viewer->PageWidthItem, &QAction::toggled, this,
            [file](bool on) { QSettings(file, QSettings::IniFormat).setValue(kPageWidthKey, on); });
}

void ReadingAids::createStatusAndMenuItems()
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    // The Pasal of the caret, in the status bar after the specified panels.
    m_pasal = new QLabel(viewer->StatusBar);
    m_pasal->setObjectName(QStringLiteral("StatusPasal"));
    m_pasal->setMinimumWidth(160);
    m_pasal->setFrameShape(QFrame::StyledPanel);
    m_pasal->setFrameShadow(QFrame::Sunken);
    m_pasal->setToolTip(QStringLiteral("Bagian dokumen tempat kursor berada"));
    viewer->StatusBar->addWidget(m_pasal);

    // The context menu's items after the specified ones, shown where they apply.
    m_menuSeparator = viewer->EditPopupMenu->addSeparator();
    m_definitionItem = viewer->EditPopupMenu->addAction(QStringLiteral("Definisi"));
    m_definitionItem->setObjectName(QStringLiteral("Definisi1"));
    m_openCitationItem = viewer->EditPopupMenu->addAction(QStringLiteral("Buka Peraturan di Tab Baru"));
    m_openCitationItem->setObjectName(QStringLiteral("BukaPeraturan1"));
    for (QAction *item : {m_menuSeparator, m_definitionItem, m_openCitationItem}) {
        item->setVisible(false); // until a right click on a term or a link
    }
    connect(viewer->EditPopupMenu, &QMenu::aboutToShow, this, &ReadingAids::prepareContextMenu);
    // Both items act on m_menuPosition, settled before the menu shows. linkedCitationAt gives -1
    // where there is no link, and openCitation ignores that.
    connect(m_definitionItem, &QAction::triggered, this, [this] {
        const QWidget *viewport = m_viewer->Editor->viewport();
        const QRect caret = m_viewer->Editor->cursorRect();
        showDefinitionAt(m_menuPosition, viewport->mapToGlobal(caret.bottomLeft()));
    });
    connect(m_openCitationItem, &QAction::triggered, this, [this] { openCitation(linkedCitationAt(m_menuPosition)); });
}

void ReadingAids::createDefinitionPopup()
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    // The definition popup.
    m_popup = new QFrame(viewer, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("DefinisiPopup"));
    // The border is bound to the frame's object name because QLabel is itself a QFrame and would
    // otherwise get a border of its own.
    m_popup->setStyleSheet(
        theme::styled(QStringLiteral("QFrame#DefinisiPopup { background: rgb(248, 251, 255); color: black;"
                                     " border: 1px solid @deep; }"
                                     "QFrame#DefinisiPopup QLabel { color: black;"
                                     " background: transparent; }")));
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(10, 8, 10, 8);
    m_popupText = new QLabel(m_popup);
    m_popupText->setObjectName(QStringLiteral("DefinisiText"));
    m_popupText->setWordWrap(true);
    m_popupText->setTextFormat(Qt::RichText);
    m_popupText->setFont(theme::font(QStringLiteral("Tahoma"), 12));
    popupLayout->addWidget(m_popupText);
}

void ReadingAids::followText()
{
    TDisplayIsiDokumen1 *viewer = m_viewer;
    QTextBrowser *editor = viewer->Editor;
    // The text: recomputed when it changes; links, tooltips and the position of a right click.
    connect(editor->document(), &QTextDocument::contentsChanged, this, &ReadingAids::scheduleRecompute);
    // Wrapping at another width moves lines without changing the text, so only the marks are
    // computed again.
    connect(editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { m_marksTimer->start(); });
    connect(editor, &QTextEdit::cursorPositionChanged, this, &ReadingAids::showCaretHeading);
    connect(editor->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { m_marks->update(); });
    editor->viewport()->installEventFilter(this);
    editor->viewport()->setMouseTracking(true);
    viewer->installEventFilter(this);
}

// Chooses what the marks are measured against: the PDF pages with their content height, or the
// editor with its laid-out document height. The height is handed over as a function, so it can be
// asked again after the layout changes.
void ReadingAids::followDocumentView()
{
    if (!m_viewer) {
        return;
    }
    if (PdfViewing *pdf = PdfViewing::of(m_viewer)) {
        PdfPageView *pages = pdf->pages();
        // The words come after the pages: read then as an opening is, the caret's hit the current one.
        connect(pdf, &PdfViewing::wordsReady, this, [this] {
            // Makes the next recompute choose a current hit from the caret even if there was none,
            // as on a first reading.
            m_computed = false;
            scheduleRecompute();
        });
        m_marks->setView(pages, [pages] { return pages->contentHeight(); });
        connect(pages->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ReadingAids::updateMarks,
                Qt::UniqueConnection);
    } else {
        QTextBrowser *editor = m_viewer->Editor;
        m_marks->setView(editor, [editor] { return editor->document()->documentLayout()->documentSize().height(); });
    }
    scheduleRecompute();
}

void ReadingAids::setAidOn(ReadingAid aid, bool on)
{
    m_settings.setOn(aid, on);
    applySettings();
}

// Brings the controls and colours in line with the switches without searching the text again: an
// aid turned on shows results that recompute has already stored. The controls must exist first, so
// the constructor calls it after createControls.
void ReadingAids::applySettings()
{
    if (!m_viewer) {
        return;
    }
    showSwitches();
    const bool navigation = m_settings.isOn(ReadingAid::HitNavigation);
    for (QAction *place : m_navigationActions) {
        // In a tool bar a widget is shown and hidden through its action; setVisible on the widget
        // itself does not work there.
        place->setVisible(navigation);
    }
    m_nextKey->setEnabled(navigation);
    m_previousKey->setEnabled(navigation);
    m_marks->setVisible(navigation);
    const bool outline = m_settings.isOn(ReadingAid::Outline);
    const bool citations = m_settings.isOn(ReadingAid::Citations);
    m_pane->setSectionsShown(outline, citations);
    // The pane appears only for a section that is on and has entries, so a document without either
    // leaves the full width to the text.
    m_pane->setVisible((outline && m_pane->hasOutline()) || (citations && m_pane->hasCitations()));
    m_pasal->setVisible(outline);
    if (!citations) {
        m_viewer->Editor->viewport()->unsetCursor();
    }
    updateSelections();
    showCaretHeading();
}

// A waiting timer is not restarted, so changes that arrive meanwhile share one recompute.
void ReadingAids::scheduleRecompute()
{
    if (!m_recomputeTimer->isActive()) {
        // An opening (loading, highlighting) is read at once; the user's edits once typing pauses.
        m_recomputeTimer->start(m_viewer && m_viewer->Editor->document()->isModified() ? 300 : 0);
    }
}

void ReadingAids::recomputeNow()
{
    // Stopping the timer avoids a second pass for the changes read here.
    m_recomputeTimer->stop();
    recompute();
}

// Replaces the results as one set, because they hold character positions that a change of the text
// makes stale. The order follows the dependencies: hits before the outline that counts them,
// definitions before their occurrences, and all of these before the display is refreshed.
void ReadingAids::recompute()
{
    if (!m_viewer) {
        return;
    }
    const QTextDocument &document = *m_viewer->Editor->document();
    // The plain text has one character per cursor position, so positions found in it can be set on
    // a QTextCursor directly.
    const QString plain = document.toPlainText();
    const bool frasa = m_context.frasa ? m_context.frasa() : false;

    const int previous = m_navigator.currentIndex();
    m_navigator =
        viewer::HitNavigator(viewer::navigationOrder(viewer::hitPasses(document, m_viewer->KataPencarian, frasa)));
    // The caret stands on the first highlighted hit after an opening: that hit is the current one.
    if (m_navigator.count() > 0 && (!m_computed || previous >= 0)) {
        // The new navigator is placed from the caret, because an index into the old hits need not
        // fit the new ones. If an earlier pass left no hit current, none is chosen here.
        m_navigator.moveToFirstFrom(m_viewer->Editor->textCursor().position());
    }
    m_computed = true;

    m_outline = viewer::recogniseOutline(document);
    m_outline.countHits(m_navigator.hits());
    m_pane->showOutline(m_outline);

    // Citations: the regulation's own number (its title names it) is no citation of another.
    const qint64 own = m_context.ownNumber
                           ? m_context.ownNumber()
                           : base::catalogueNumberOf(QFileInfo(m_viewer->FFileName).fileName()).toLongLong();
    const viewer::CitationMatcher *matcher = m_context.matcher ? m_context.matcher() : nullptr;
    m_citations.clear();
    m_targets.clear();
    for (const viewer::Citation &citation : viewer::findCitations(plain)) {
        // m_targets runs parallel to m_citations, index by index. A target of 0, as without a
        // matcher, leaves the citation listed but not a link.
        const qint64 target = matcher ? matcher->firstMatch(citation.key) : 0;
        // own is 0 when the file name yields no number. Without the test own > 0, citations with
        // target 0 would then count as the regulation itself and vanish.
        if (own > 0 && target == own) {
            continue;
        }
        m_citations.append(citation);
        m_targets.append(target);
    }
    const QVector<viewer::Citation> distinct = viewer::distinctCitations(m_citations);
    QVector<qint64> distinctTargets;
    for (const viewer::Citation &citation : distinct) {
        distinctTargets.append(matcher ? matcher->firstMatch(citation.key) : 0);
    }
    m_pane->showCitations(distinct, distinctTargets);

    m_definitions = viewer::findDefinitions(document);
    m_occurrences = viewer::findTermOccurrences(plain, m_definitions);

    // The pane must have its new content by now, since applySettings asks it for hasOutline and
    // hasCitations. updateMarks comes last because updateSelections, run from applySettings, has
    // just passed on the old mark positions.
    applySettings();
    updateCaption();
    updateMarks();
}

void ReadingAids::updateCaption()
{
    m_caption->setText(m_navigator.caption());
    const bool any = m_navigator.count() > 0;
    m_previous->setEnabled(any);
    m_next->setEnabled(any);
}

// Gives HitMarks one top per hit, in hit order, so the current index means the same entry in both
// lists. For the editor the tops are measured in the whole document, so scrolling does not change
// them.
void ReadingAids::updateMarks()
{
    if (!m_viewer) {
        return;
    }
    QVector<qreal> tops;
    tops.reserve(m_navigator.count());
    if (const PdfViewing *pdf = PdfViewing::of(m_viewer)) {
        for (const viewer::HitRange &hit : m_navigator.hits()) {
            tops.append(pdf->pages()->contentTopOf(hit.position));
        }
        m_marks->setMarks(tops, m_navigator.currentIndex());
        return;
    }
    QTextDocument *document = m_viewer->Editor->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (const viewer::HitRange &hit : m_navigator.hits()) {
        const QTextBlock block = document->findBlock(hit.position);
        qreal top = layout->blockBoundingRect(block).top();
        // A block can wrap over many lines, so its top alone would put a later hit too high. For a
        // hit at 120 in a block that starts at 100 with its top at 400, the line holding character
        // 20 is sought; if its y is 18, the mark stands at 418.
        if (const QTextLayout *lines = block.layout()) {
            const QTextLine line = lines->lineForTextPosition(hit.position - block.position());
            if (line.isValid()) {
                top += line.y();
            }
        }
        tops.append(top);
    }
    m_marks->setMarks(tops, m_navigator.currentIndex());
}

// Builds the list from nothing each time, so an aid that is off adds no entries and its old
// colouring goes. Extra selections are drawn over the text without changing the document, so they
// cause no contentsChanged and no new recompute.
void ReadingAids::updateSelections()
{
    if (!m_viewer) {
        return;
    }
    QTextDocument *document = m_viewer->Editor->document();
    QList<QTextEdit::ExtraSelection> selections;
    if (m_settings.isOn(ReadingAid::Definitions)) {
        QTextCharFormat term;
        term.setUnderlineStyle(QTextCharFormat::DotLine);
        term.setUnderlineColor(QColor(120, 140, 180));
        for (const viewer::TermOccurrence &occurrence : m_occurrences) {
            QTextCursor cursor(document);
            cursor.setPosition(occurrence.position);
            cursor.setPosition(occurrence.position + occurrence.length, QTextCursor::KeepAnchor);
            selections.append({cursor, term});
        }
    }
    if (m_settings.isOn(ReadingAid::Citations)) {
        QTextCharFormat link;
        link.setForeground(kLinkColour);
        link.setFontUnderline(true);
        link.setUnderlineColor(kLinkColour);
        for (int i = 0; i < m_citations.size(); ++i) {
            // Citations without a target stay plain, in step with linkedCitationAt, so that what
            // looks like a link also acts as one.
            if (m_targets[i] > 0) {
                QTextCursor cursor(document);
                cursor.setPosition(m_citations[i].position);
                cursor.setPosition(m_citations[i].position + m_citations[i].length, QTextCursor::KeepAnchor);
                selections.append({cursor, link});
            }
        }
    }
    if (m_settings.isOn(ReadingAid::HitNavigation) && m_navigator.currentIndex() >= 0) {
        const viewer::HitRange hit = m_navigator.current();
        QTextCharFormat strong;
        strong.setBackground(theme::DeepBlue);
        strong.setForeground(Qt::white);
        QTextCursor cursor(document);
        cursor.setPosition(hit.position);
        cursor.setPosition(hit.position + hit.length, QTextCursor::KeepAnchor);
        selections.append({cursor, strong});
    }
    m_viewer->Editor->setExtraSelections(selections);
    if (const PdfViewing *pdf = PdfViewing::of(m_viewer)) {
        pdf->pages()->viewport()->update();
    }
    // The stored tops go back unchanged; only the current index is renewed, which spares asking
    // the layout again.
    m_marks->setMarks(m_marks->marks(), m_navigator.currentIndex());
}

// The editor's caret is moved even when PDF pages are shown, since nextHit, previousHit and
// showCaretHeading read it. It is clamped to characterCount() - 1, the last place a cursor may
// stand: "abc" counts 4 characters with its paragraph end, so 3 is the highest.
void ReadingAids::goToPosition(int position, int length)
{
    if (const PdfViewing *pdf = PdfViewing::of(m_viewer)) {
        // The pages follow the caret of their words.
        QTextCursor cursor(m_viewer->Editor->document());
        cursor.setPosition(std::clamp(position, 0, m_viewer->Editor->document()->characterCount() - 1));
        m_viewer->Editor->setTextCursor(cursor);
        pdf->pages()->ensurePositionVisible(position);
        return;
    }
    QTextBrowser *editor = m_viewer->Editor;
    QTextCursor cursor(editor->document());
    cursor.setPosition(std::clamp(position, 0, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
    // The place a little below the top of the text, so that what precedes it is in view too.
    const QRect at = editor->cursorRect(cursor);
    // The caret's rectangle is relative to the viewport, so its top is added to the scroll value.
    // With the bar at 200, the caret at 1000 and a viewport 800 high, the bar goes to 1000 and the
    // caret stands 200 below the top. The bar limits the value at both ends of the document.
    QScrollBar *bar = editor->verticalScrollBar();
    bar->setValue(bar->value() + at.top() - editor->viewport()->height() / 4);
    if (editor->cursorRect().right() + length < editor->viewport()->width() - 16) {
        editor->horizontalScrollBar()->setValue(0);
    }
    editor->ensureCursorVisible();
}

// Shared end of F8, the buttons and clicks on marks. goToPosition leaves the caret exactly at the
// hit's start, which is how nextHit and previousHit later see that the user is still on it. A
// negative answer from moveTo leaves the view untouched.
void ReadingAids::goToHit(int index)
{
    if (m_navigator.moveTo(index) < 0) {
        return;
    }
    const viewer::HitRange hit = m_navigator.current();
    goToPosition(hit.position, hit.length);
    updateSelections();
    updateCaption();
}

void ReadingAids::nextHit()
{
    if (!m_viewer || m_navigator.count() == 0) {
        return;
    }
    const int caret = m_viewer->Editor->textCursor().position();
    // When the caret has left the current hit, the search goes on from the caret, where the user
    // is reading, and not from the hit last visited.
    const bool onCurrent = m_navigator.currentIndex() >= 0 && caret == m_navigator.current().position;
    const int index = onCurrent ? m_navigator.next() : m_navigator.moveToFirstFrom(caret);
    goToHit(index);
}

void ReadingAids::previousHit()
{
    if (!m_viewer || m_navigator.count() == 0) {
        return;
    }
    const int caret = m_viewer->Editor->textCursor().position();
    // The navigator is first set from a caret that has moved away, so that the step back below
    // starts there.
    if (!(m_navigator.currentIndex() >= 0 && caret == m_navigator.current().position)) {
        m_navigator.moveToFirstFrom(caret);
    }
    goToHit(m_navigator.previous());
}

// Prefers the Pasal at the caret and falls back on the heading that headingAt gives. With neither,
// the label is emptied and the pane gets a negative index.
void ReadingAids::showCaretHeading()
{
    if (!m_viewer) {
        return;
    }
    const int caret = m_viewer->Editor->textCursor().position();
    const int pasal = m_outline.pasalAt(caret);
    const int heading = pasal >= 0 ? pasal : m_outline.headingAt(caret);
    QString text;
    if (pasal >= 0) {
        text = m_outline.headings()[pasal].label;
        // The chapter that holds the article, when there is one: "BAB IV · Pasal 12".
        int outer = m_outline.headings()[pasal].parent;
        // Climbs by parent index until a chapter is met or the parent is negative, so headings
        // between the Pasal and its chapter are skipped.
        while (outer >= 0 && m_outline.headings()[outer].kind != viewer::HeadingKind::Bab) {
            outer = m_outline.headings()[outer].parent;
        }
        if (outer >= 0) {
            text = m_outline.headings()[outer].label + QStringLiteral(" \u00b7 ") + text;
        }
    } else if (heading >= 0) {
        text = m_outline.headings()[heading].label;
    }
    m_pasal->setText(text);
    m_pane->markHeading(heading);
}

// Adding the scroll values turns a viewport point into a document point: y 20 with the bar at 300
// is y 320. ExactHit gives -1 away from the text, so empty space beside a line does not count as
// its nearest character.
int ReadingAids::documentPositionAt(const QPoint &viewportPoint) const
{
    const QTextBrowser *editor = m_viewer->Editor;
    const QPointF documentPoint =
        QPointF(viewportPoint) + QPointF(editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value());
    return editor->document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
}

// The one test for whether a place acts as a link, shared by clicks, cursor shape, tooltips and
// the context menu. It gives -1 when the aid is off, no citation is there, or the citation has no
// target.
int ReadingAids::linkedCitationAt(int position) const
{
    if (position < 0 || !m_settings.isOn(ReadingAid::Citations)) {
        return -1;
    }
    const int index = rangeAt(m_citations, position);
    return index >= 0 && m_targets[index] > 0 ? index : -1;
}

int ReadingAids::definitionIndexAt(int position) const
{
    if (position < 0 || !m_settings.isOn(ReadingAid::Definitions)) {
        return -1;
    }
    return viewer::definitionAt(m_occurrences, position);
}

void ReadingAids::openCitation(int index)
{
    // Accepts the -1 of linkedCitationAt, so callers need not test first.
    if (index < 0 || index >= m_citations.size() || m_targets[index] <= 0 || !m_context.openRegulation) {
        return;
    }
    // Copied now, because a recompute could replace m_targets before the delayed call runs.
    const qint64 number = m_targets[index];
    // Opened once the click that asked for it has been handled.
    QTimer::singleShot(0, this, [this, number] { m_context.openRegulation(number); });
}

bool ReadingAids::showDefinitionAt(int position, const QPoint &globalPosition)
{
    const int index = definitionIndexAt(position);
    if (index < 0) {
        return false;
    }
    const viewer::Definition &definition = m_definitions[index];
    // The label shows rich text, so what comes from the document is escaped; an angle bracket in
    // it would otherwise be read as a tag.
    QString head = QStringLiteral("<b>%1</b>").arg(definition.term.toHtmlEscaped());
    if (!definition.fullTerm.isEmpty()) {
        head += QStringLiteral(" (%1)").arg(definition.fullTerm.toHtmlEscaped());
    }
    m_popupText->setText(head + QStringLiteral("<br>") + definition.definition.toHtmlEscaped());
    // As wide as the text needs, up to a comfortable reading width; a longer definition wraps.
    const QFontMetrics metrics(m_popupText->font());
    // Measured as one plain line, then held between 220 and 420 pixels: 300 gives 308, 1000 gives
    // 420 and wraps, 100 gives 220. The width is fixed before adjustSize, which then fits the
    // height to it.
    const int wanted = metrics.horizontalAdvance(definition.term + QStringLiteral(" (") + definition.fullTerm +
                                                 QStringLiteral(") ") + definition.definition);
    m_popupText->setFixedWidth(std::clamp(wanted + 8, 220, 420));
    m_popup->adjustSize();
    m_popup->move(globalPosition + QPoint(0, 4));
    m_popup->show();
    return true;
}

// Runs just before the menu opens. A negative m_menuPosition, as from a click beside the text,
// falls back to the caret; the result is stored because the items' slots read it afterwards.
void ReadingAids::prepareContextMenu()
{
    if (!m_viewer) {
        return;
    }
    if (m_menuPosition < 0) {
        m_menuPosition = m_viewer->Editor->textCursor().position();
    }
    const bool definition = definitionIndexAt(m_menuPosition) >= 0;
    const bool citation = linkedCitationAt(m_menuPosition) >= 0;
    m_definitionItem->setVisible(definition);
    m_openCitationItem->setVisible(citation);
    m_menuSeparator->setVisible(definition || citation);
}

// In a narrow window the outline pane gives way to the text: it never takes more than three tenths of the
// width, whatever width it was given in a wide one.
void ReadingAids::keepOutlineNarrow()
{
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 2 || m_pane->isHidden()) {
        return;
    }
    const int total = sizes[0] + sizes[1];
    // At a total of 1000 the limit is 300, so sizes 400 and 600 become 300 and 700. At a total of
    // 300 three tenths would be 90, and the pane's minimum width of 100 wins.
    const int most = std::max(m_pane->minimumWidth(), total * 3 / 10);
    if (sizes[0] > most) {
        m_splitter->setSizes({most, total - most});
    }
}

// Serves three objects: the viewer, the splitter and the editor's viewport, which is what remains
// for the switch. It returns true only for tooltips it has shown; clicks and moves pass on, so
// selecting text and placing the caret work as usual.
bool ReadingAids::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_viewer) {
        return false;
    }
    if (watched == m_viewer) {
        if (event->type() == QEvent::Show) {
            applySettings(); // the switches may have been changed in another viewer
        }
        return false;
    }
    if (watched == m_splitter) {
        if (event->type() == QEvent::Resize) {
            // after the splitter has shared out its new width
            QTimer::singleShot(0, this, &ReadingAids::keepOutlineNarrow);
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::ContextMenu: {
        auto *menu = static_cast<QContextMenuEvent *>(event);
        // A menu opened from the keyboard has no mouse position to go by, so the caret's is taken.
        m_menuPosition = menu->reason() == QContextMenuEvent::Mouse ? documentPositionAt(menu->pos())
                                                                    : m_viewer->Editor->textCursor().position();
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            m_menuPosition = documentPositionAt(mouse->position().toPoint());
        } else if (mouse->button() == Qt::LeftButton) {
            m_pressedCitation = linkedCitationAt(documentPositionAt(mouse->position().toPoint()));
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Opens only if press and release fall on the same link and nothing is selected, so
        // dragging across a citation to copy it opens no tab.
        if (mouse->button() == Qt::LeftButton && m_pressedCitation >= 0 &&
            linkedCitationAt(documentPositionAt(mouse->position().toPoint())) == m_pressedCitation &&
            !m_viewer->Editor->textCursor().hasSelection()) {
            openCitation(m_pressedCitation);
        }
        m_pressedCitation = -1;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // While a button is held the cursor shape is left alone, as a selection may be under way.
        if (mouse->buttons() == Qt::NoButton) {
            QWidget *viewport = m_viewer->Editor->viewport();
            if (linkedCitationAt(documentPositionAt(mouse->position().toPoint())) >= 0) {
                viewport->setCursor(Qt::PointingHandCursor);
            } else if (viewport->cursor().shape() == Qt::PointingHandCursor &&
                       m_viewer->Editor->anchorAt(mouse->position().toPoint()).isEmpty()) {
                // Reached only when the hand is showing and the document has no anchor of its own
                // here; over such an anchor the hand stays.
                viewport->setCursor(Qt::IBeamCursor);
            }
        }
        break;
    }
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int position = documentPositionAt(help->pos());
        const int citation = linkedCitationAt(position);
        // Where a link and a defined term cover the same word, the link's tooltip wins. Returning
        // true keeps the editor from handling the event as well.
        if (citation >= 0) {
            QToolTip::showText(
                help->globalPos(),
                QStringLiteral("Buka <b>%1</b> di tab baru").arg(m_citations[citation].text.toHtmlEscaped()),
                m_viewer->Editor->viewport());
            return true;
        }
        const int definition = definitionIndexAt(position);
        if (definition >= 0) {
            const viewer::Definition &d = m_definitions[definition];
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:normal'><b>%1</b>: %2</p>")
                                   .arg(d.term.toHtmlEscaped(), d.definition.toHtmlEscaped()),
                               m_viewer->Editor->viewport());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace verdalis::ui
