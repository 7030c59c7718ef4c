/*
 * Builds the main window, takes it through a start-up that can be repeated, and ties the search
 * page, the result pages and the document tabs to one session. The constructor makes the controls
 * before it runs the start-up steps, because those steps fill and connect them. A search is
 * captured as a settings snapshot, run by the session, and its outcome copied into m_searchState,
 * from which cards, page buttons and result rows are drawn. Window messages are processed in the
 * middle of a search, so beginOperation and endOperation bracket it and the search box is read
 * again afterwards.
 */
#include "app/ui/TMain1.h"

#include "app/ui/CommandBar.h"
#include "app/ui/DropDownPanels.h"
#include "app/ui/ProgressIndicator.h"
#include "app/ui/TFormProgress1.h"
#include "app/ui/TPengaturan1.h"
#include "base/Failure.h"
#include "base/Theme.h"
#include "base/Version.h"
#include "collection/RegulationAdder.h"
#include "collection/ui/TTambahPeraturan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "search/Paging.h"
#include "search/ResultRecords.h"
#include "search/ui/ResultAids.h"
#include "search/ui/ResultListView.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "session/Session.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAidsHost.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/TOlahData1.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/ModalStacking.h"
#include "widgets/ProgramLook.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace verdalis::ui {

namespace {

// The program's look (its fonts and light palette) is on before the first control is made, so that no control
// starts from the desktop's palette.
CommandBar *commandBarInProgramLook()
{
    // Called from the constructor's initializer list, where m_commandBar comes before
    // m_searchPage, so the search page too is made with the look already on.
    theme::substituteWindowsFonts();
    useProgramLook();
    return new CommandBar;
}

} // namespace

// Members are initialised in the order in which the class declares them, not in the order of this
// list. Moving m_searchPage above m_commandBar in the class would create its controls before the
// program's look is set.
TMain1::TMain1(const QString &executableFolder, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent),
      m_session(std::make_unique<session::Session>(executableFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                              : executableFolder)),
      m_commandBar(commandBarInProgramLook()),
      m_searchPage(new SearchPage),
      m_arguments(arguments)
{
    // No window wider or taller than its screen, at any scale.
    WindowPlacement::keepAllWindowsOnScreen();
    setObjectName(QStringLiteral("TMain1"));
    setWindowTitle(base::applicationTitle());
    setToolTip(base::applicationTitle());
    setFont(theme::font(QStringLiteral("MS Sans Serif"), 11));
    m_modalStacking = new ModalStacking(this);
    // Has to run before FormCreate: it makes PageControl1, which the document tabs are given, and
    // m_dropDowns, to which the start-up steps add the panels.
    createControls();
    // May return without having started up. The constructor still completes then, and the creator
    // learns of it only through startedUp().
    FormCreate();
    // Clicks and Esc anywhere in the window can close a drop-down panel.
    m_dropDowns->watchApplication();
}

// m_windows is declared after m_session and so is destroyed before it; the secondary windows were
// created with a reference to that session.
TMain1::~TMain1()
{
    // The secondary windows are top-level windows of their own; `m_windows` releases them with the main window.
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

void TMain1::FormCreate()
{
    m_session->Kode = 0;
    // The tabs get a function instead of the words themselves, so each call yields the highlight
    // words and the phrase mode as they are at that moment, not as they were at start-up.
    m_documents = new DocumentTabs(
        *m_session, *this, PageControl1,
        [this] {
            return DocumentTabs::SearchWords{m_searchState.highlightWords,
                                             m_searchPage->rbFrasa && m_searchPage->rbFrasa->isChecked()};
        },
        m_arguments, this);
    ReadingAidsHost::attach(m_documents, m_session.get(), [this] { return m_searchPage->rbFrasa->isChecked(); });
    // Without a readable settings file there is nothing the settings dialog could mend.
    if (!guarded(this, [this] { m_session->open(); })) {
        return;
    }
    // Each turn runs the whole start-up again. The loop ends when the steps succeed, when the user
    // declines or does not save the settings, or when the settings file can no longer be read;
    // only the first of these sets m_startedUp.
    for (;;) {
        try {
            startUpSteps();
            m_startedUp = true;
            warnOfSkippedFiles();
            return;
        } catch (const Failure &failure) {
            // Whichever step failed, the progress indicator is taken down before the question
            // appears.
            UnLoadProgress();
            if (!offerSettingsAfter(failure.message())) {
                return;
            }
        }
        if (!guarded(this, [this] { m_session->open(); })) { // the settings file as the dialog wrote it
            return;
        }
    }
}

// Content files that cannot be searched (a pipe, a dangling link, no permission, a name that is not UTF-8) are
// left out of every search; the user learns of them once, in one list.
void TMain1::warnOfSkippedFiles()
{
    if (m_session->skippedFiles.isEmpty()) {
        return;
    }
    Dialogs::warningWithList(this,
                             QStringLiteral("%1 berkas di folder isi dilewati karena tidak dapat dibaca sebagai "
                                            "berkas isi; pencarian tidak memeriksanya:")
                                 .arg(m_session->skippedFiles.size()),
                             m_session->skippedFiles);
}

// Can run more than once in the life of the window, so the hit lists of an earlier attempt are
// emptied first. A Failure thrown by any step goes up to FormCreate.
void TMain1::startUpSteps()
{
    m_searchState.fileSF.clear();
    m_searchState.fileSK.clear();
    m_searchState.hits.clear();

    AutoUpdateDB();

    m_searchState.perPage = 20;
    // An earlier attempt may already have made the cards and buttons. Making them again would put
    // a second set on the page and connect it as well.
    if (PanelPage.empty()) {
        CreateAllPanelPage(m_searchState.perPage);
        CreateAllButtonPage();
    }
    m_searchState.startPage = 1;
    m_searchState.activePage = 1;
    SetButtonPage(m_searchState.startPage, m_searchState.activePage);

    // Comes after AutoUpdateDB so that the types and years of regulations just added to the
    // catalogue are in the filter lists.
    LoadMenuPencarian();
    m_searchPage->setResultListTitles();
    // Both functions read the session when they are called, so they follow a content folder or
    // catalogue that changes later.
    ResultAids::attach(m_searchPage, {[this] { return m_session->folders.pathContent; },
                                      [this](const QStringList &hits) {
                                          return search::resultRows(hits, static_cast<int>(hits.size()),
                                                                    m_session->DataPeraturan1);
                                      }});

    createSecondaryWindows();

    m_searchPage->JvRollOut2->setExpanded(true);
    // Switched here directly, because JvRollOut2Click, which otherwise matches the view to the
    // roll-out, answers only to its clicked signal.
    m_searchPage->showListView(true);
}

// The dialog lives on the stack and outlasts exec, so saved() can still be asked once it has
// closed. A true result makes FormCreate read the settings file again and repeat the steps.
bool TMain1::offerSettingsAfter(const QString &failure)
{
    const QString question = failure + QStringLiteral("\n\nProgram tidak dapat dimulai. Buka \"Pengaturan\" untuk "
                                                      "memperbaiki lokasi basis data?");
    if (!Dialogs::question(this, QStringLiteral("Peringatan"), question,
                           {QStringLiteral("Ya"), QStringLiteral("Tidak")})) {
        return false;
    }
    TPengaturan1 dialog(m_session.get(), this, this);
    Dialogs::exec(&dialog);
    return dialog.saved();
}

void TMain1::createSecondaryWindows()
{
    // Both flags are taken before create() fills m_windows; afterwards an old window could not be
    // told from a new one. They are separate because an attempt may have failed after the panels
    // but before the welcome page. Each set of connections is thus made once, as a repeated
    // connect would run its handler twice per signal.
    const bool panelsMade = m_windows.Bantuan1 != nullptr;
    const bool windowsMade = m_windows.Intro1 != nullptr;
    m_windows.create(*m_session, *this, m_documents, centralWidget());
    if (!panelsMade) {
        const std::array<QWidget *, 3> panels = m_windows.dropDownPanels();
        // The position in the array decides the button: 0 belongs to bPustaka, 1 to bOlahData and
        // 2 to bBantuan. The widths below rely on the same order.
        m_dropDowns->add(panels[0], m_commandBar->bPustaka);
        m_dropDowns->add(panels[1], m_commandBar->bOlahData);
        m_dropDowns->add(panels[2], m_commandBar->bBantuan);
        m_commandBar->setDropDownWidth(m_commandBar->bPustaka, panels[0]->width());
        m_commandBar->setDropDownWidth(m_commandBar->bOlahData, panels[1]->width());
        m_commandBar->setDropDownWidth(m_commandBar->bBantuan, panels[2]->width());
        m_dropDowns->hideAll();
        connect(m_windows.OlahData1, &TOlahData1::addRegulationsRequested, this, [this] { showTambahPeraturan(); });
        connect(m_windows.TambahPeraturan1, &TTambahPeraturan1::regulationsAdded, this, &TMain1::catalogueChanged);
    }
    // Done on every attempt, outside the two guards, because the settings saved in between may
    // point to another collection with other write permissions.
    offerAdding();
    if (!windowsMade) {
        // Once the welcome page has closed, typing goes on in the search box.
        connect(m_windows.Intro1, &TIntro1::closed, this, [this] {
            // With a document in front, the focus is left alone; moving it would take the keyboard
            // away from the text being read.
            if (PageControl1->currentIndex() == 0) {
                activateWindow();
                m_searchPage->eCari->setFocus(Qt::OtherFocusReason);
            }
        });
    }
}

void TMain1::offerAdding()
{
    // whyNotWritable gives a reason, so an empty text means that adding is possible. The answer is
    // kept in OlahData1, where bOlahDataClick and showTambahPeraturan look it up.
    const bool writable = collection::RegulationAdder(*m_session).whyNotWritable().isEmpty();
    m_windows.OlahData1->setAddingAvailable(writable);
    m_searchPage->setFileDropsAccepted(writable);
}

void TMain1::catalogueChanged()
{
    // The lists are refilled first; the two calls after it then bring each "all" box in line with
    // the new entries.
    LoadMenuPencarian();
    SearchPage::entryToggled(m_searchPage->cbJenisDokumen, m_searchPage->clbDokumen, CheckActive);
    SearchPage::entryToggled(m_searchPage->cbTahun, m_searchPage->clbTahun, CheckActive);
}

// Reached with files from a drop on the search page and without any from the panel. In the second
// case the window is just shown and brought to the front.
void TMain1::showTambahPeraturan(const QStringList &files)
{
    HideMenu();
    TTambahPeraturan1 *adding = m_windows.TambahPeraturan1;
    // The window is null if start-up did not get as far as creating it, so the pointer is tested
    // before anything is shown.
    if (!adding || !m_windows.OlahData1->addingAvailable()) {
        return;
    }
    adding->show();
    adding->raise();
    adding->activateWindow();
    if (!files.isEmpty()) {
        adding->addFiles(files);
    }
}

bool TMain1::SimpanPengaturan(QWidget *caller)
{
    // Both the failure and the confirmation stand over the window that asked for the saving;
    // without a caller that is the main window.
    QWidget *over = caller ? caller : this;
    if (!guarded(over, [&] { m_session->saveSettings(); })) {
        return false;
    }
    Dialogs::information(over, base::applicationTitle(), QStringLiteral("Pengaturan telah diubah !!"));
    return true;
}

bool TMain1::beginOperation()
{
    // A plain flag is enough, since the entry it turns away comes on the same thread, from a
    // message processed during the running operation. A caller that gets false must not call
    // endOperation, or it would clear the flag of the operation still running.
    if (OperationRunning) {
        return false;
    }
    OperationRunning = true;
    return true;
}

void TMain1::endOperation()
{
    OperationRunning = false;
}

// Goes through the button, so the checks of bCariClick apply: while another operation runs, no
// search starts. Mode and text are set before the click because currentSettings reads them from
// the controls. An expanded JvRollOut1 still narrows the search.
void TMain1::searchRegulations(const QString &text)
{
    m_searchPage->rbKata->setChecked(true);
    m_searchPage->eCari->setText(text);
    m_searchPage->bCari->click();
}

void TMain1::lookUp(reference::Work work, const QString &text, QWidget *caller)
{
    referenceLinks::searchIn(m_windows.referenceWindow(work), text, caller);
}

void TMain1::showWelcomePage()
{
    TIntro1 *intro = m_windows.Intro1;
    if (!intro) {
        return;
    }
    // Set before show(), because Qt does not apply a changed modality to a window that is already
    // visible.
    intro->setWindowModality(Qt::ApplicationModal);
    intro->show();
    intro->raise();
    intro->activateWindow();
}

// ---------------------------------------------------------------------------------------------------------
// Progress indicator

TFormProgress1 *TMain1::currentProgress() const
{
    return m_progress.current();
}

void TMain1::LoadProgress(const QString &status)
{
    m_progress.load(status);
}

void TMain1::StatusProgress(const QString &status)
{
    m_progress.setStatus(status);
}

void TMain1::RefreshProgress()
{
    m_progress.refresh();
}

void TMain1::UnLoadProgress()
{
    m_progress.unload();
}

// ---------------------------------------------------------------------------------------------------------
// Catalogue update

void TMain1::AutoUpdateDB()
{
    ProgressScope progress(this, QStringLiteral("Proses Update Database..."));
    QStringList hits;
    // The still empty list is passed both as the files already found and as the place for the
    // result. The call also makes the marker the current highlight words until a search replaces
    // them.
    FindKata(m_session->FileList, hits, hits, QStringLiteral("<No_Dokumen>"));
    const catalogue::UpdateOutcome outcome =
        m_session->updateCatalogue(hits, [&](const QString &status) { progress.status(status); });
    progress.status(QStringLiteral("Proses Update Database Selesai"));
    // Closed before the warning, so that the indicator does not stand over the main window while
    // the user reads the list. Files that could not be added do not stop the start-up.
    progress.close();
    if (!outcome.notAdded.isEmpty()) {
        Dialogs::warning(this, QStringLiteral("Berkas berikut tidak dapat ditambahkan ke katalog:\n") +
                                   outcome.notAdded.join(QLatin1Char('\n')));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Controls

void TMain1::createControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createCommandBar());
    m_dropDowns = new DropDownPanels(this, m_commandBar);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl1->tabBar()->setFont(theme::font(QStringLiteral("MS Sans Serif"), 16, true));
    // Made without a parent; addTab hands it to the tab widget, which then owns it.
    auto *searchSheet = new QWidget;
    searchSheet->setObjectName(QStringLiteral("TabSheet1"));
    auto *sheetLayout = new QVBoxLayout(searchSheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(createSearchPage());
    PageControl1->addTab(searchSheet, QStringLiteral("Pencarian"));
    // Connected after the first tab is in, because adding a tab to an empty QTabWidget already
    // emits currentChanged and would call focusPage in the middle of construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMain1::focusPage);
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);
    resize(934, 701);

    // Both timers repeat by nature and are used for a single delayed step: FormShow starts Timer1,
    // openFromList starts Timer2, and each handler stops its own timer.
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &TMain1::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(250);
    connect(Timer2, &QTimer::timeout, this, &TMain1::Timer2Timer);
}

QWidget *TMain1::createCommandBar()
{
    CommandBar *bar = m_commandBar;
    connect(bar->JvNavPanelButton2, &QPushButton::clicked, this, &TMain1::JvNavPanelButton2Click);
    connect(bar->bFind, &QPushButton::clicked, this, &TMain1::bFindClick);
    connect(bar->bRefresh, &QPushButton::clicked, this, &TMain1::bRefreshClick);
    connect(bar->bPustaka, &QPushButton::clicked, this, &TMain1::bPustakaClick);
    connect(bar->bOlahData, &QPushButton::clicked, this, &TMain1::bOlahDataClick);
    connect(bar->JvNavPanelButton4, &QPushButton::clicked, this, &TMain1::JvNavPanelButton4Click);
    connect(bar->bBantuan, &QPushButton::clicked, this, &TMain1::bBantuanClick);
    return m_commandBar;
}

QWidget *TMain1::createSearchPage()
{
    SearchPage *page = m_searchPage;
    connect(page->bCari, &QPushButton::clicked, this, &TMain1::bCariClick);
    connect(page->cbJenisDokumen, &QCheckBox::toggled, this, &TMain1::cbJenisDokumenClick);
    connect(page->cbTahun, &QCheckBox::toggled, this, &TMain1::cbTahunClick);
    connect(page->clbDokumen, &QListWidget::itemChanged, this, &TMain1::clbDokumenClickCheck);
    connect(page->clbTahun, &QListWidget::itemChanged, this, &TMain1::clbTahunClickCheck);
    connect(page->JvRollOut1, &RollOut::clicked, this, &TMain1::JvRollOut1Click);
    connect(page, &SearchPage::openRequested, this, &TMain1::openFromList);
    connect(page, &SearchPage::filesDropped, this, &TMain1::showTambahPeraturan);
    connect(page->JvRollOut2, &RollOut::expanded, this, &TMain1::JvRollOut2Expand);
    connect(page->JvRollOut2, &RollOut::clicked, this, &TMain1::JvRollOut2Click);
    connect(page->bSebelum, &QToolButton::clicked, this, &TMain1::bSebelumClick);
    connect(page->bBerikut, &QToolButton::clicked, this, &TMain1::bBerikutClick);
    // A press on the area between the cards lands on the scroll area's inner widget, which has no
    // click signal. eventFilter catches it there and closes the drop-down panels.
    page->ScrollBox1->widget()->installEventFilter(this);
    return m_searchPage;
}

bool TMain1::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only observed: the event always goes on to the base class, so the widget still
    // receives it unless the base filter holds it back.
    QScrollArea *cards = m_searchPage->ScrollBox1;
    if (cards && watched == cards->widget() && event->type() == QEvent::MouseButtonPress) {
        ScrollBox1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain1::focusPage(int page)
{
    // Page 0 is the search page. For other pages the viewer is looked up, and when there are no
    // document tabs yet or no viewer for the page, the focus stays where it is.
    if (page == 0) {
        m_searchPage->eCari->setFocus(Qt::OtherFocusReason);
    } else if (TDisplayIsiDokumen1 *viewer = m_documents ? m_documents->viewerOfPage(page) : nullptr) {
        viewer->FocusText();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Frame, command bar and drop-down panels

void TMain1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event every time the window is shown again after being hidden, but FormShow
    // belongs to the first one only. The flag is set before the call so that a show event arriving
    // during it cannot start it twice.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TMain1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMain1::FormShow()
{
    for (QWidget *w : m_windows.referenceWindows()) {
        // Puts the right edge 10 pixels inside that of the main window: with the main window at x
        // = 100 and 934 wide, a window 400 wide goes to 100 + 934 - 400 - 10 = 624.
        w->move(x() + width() - w->width() - 10, height() - w->height());
    }
    Timer1->start();
    m_searchPage->eCari->setFocus(Qt::OtherFocusReason);
    // A file named on the command line opens once, in a tab of its own.
    m_documents->openCommandLineFile();
}

void TMain1::FormResize()
{
    centreCommandBar();
}

void TMain1::centreCommandBar()
{
    m_commandBar->centre();
}

void TMain1::Timer1Timer()
{
    // On the offscreen platform the window keeps the size that createControls gave it.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("offscreen"))) {
        showMaximized();
    }
    // Stopped before the messages are processed; a further timeout among them would otherwise
    // enter this handler again.
    Timer1->stop();
    QCoreApplication::processEvents();
    // The welcome page offers "Tampilkan diawal"; when it is on, the page greets the user at start-up.
    if (TIntro1 *intro = m_windows.Intro1; intro && TIntro1::shownAtStart(m_session->Pengaturan)) {
        intro->show();
        intro->raise();
    }
}

void TMain1::Timer2Timer()
{
    // A new document's tab stands last: with the search page and two documents the count is 3 and
    // index 2 is brought to the front.
    PageControl1->setCurrentIndex(PageControl1->count() - 1);
    Timer2->stop();
}

void TMain1::HideMenu()
{
    m_dropDowns->hideAll();
}

void TMain1::toggleDropDown(const QPushButton *button)
{
    m_dropDowns->toggle(button);
}

void TMain1::bFindClick()
{
    PageControl1->setCurrentIndex(0);
}

void TMain1::bRefreshClick()
{
    UnLoadAllDokumen();
}

void TMain1::bPustakaClick()
{
    toggleDropDown(m_commandBar->bPustaka);
}

void TMain1::bOlahDataClick()
{
    // On the search page there is no document to print or export: the panel drops down only to add regulations.
    if (PageControl1->currentIndex() == 0 && !(m_windows.OlahData1 && m_windows.OlahData1->addingAvailable())) {
        return;
    }
    toggleDropDown(m_commandBar->bOlahData);
}

void TMain1::bBantuanClick()
{
    toggleDropDown(m_commandBar->bBantuan);
}

void TMain1::JvNavPanelButton2Click()
{
    const QString question =
        QStringLiteral("Apakah %1 ingin keluar dan menutup semua aplikasi Verdalis ?").arg(QStringLiteral("Anda"));
    if (Dialogs::question(this, QStringLiteral("Peringatan"), question)) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
}

void TMain1::JvNavPanelButton4Click()
{
    // Unlike the dialog in offerSettingsAfter, this one does not block: it is shown and the method
    // returns. It therefore has to live on the heap, and WA_DeleteOnClose frees it when the user
    // closes it.
    auto *dialog = new TPengaturan1(m_session.get(), this);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// ---------------------------------------------------------------------------------------------------------
// Search

void TMain1::FindKata(const QStringList &vFileList, const QStringList &vFileExist, QStringList &vFileResult,
                      const QString &kata)
{
    // An empty word leaves the result list and the highlight words as they were.
    if (kata.isEmpty()) {
        return;
    }
    m_searchState.highlightWords = kata;
    m_session->findFilesContaining(vFileList, vFileExist, kata, vFileResult);
    RefreshProgress();
}

void TMain1::LoadMenuPencarian()
{
    m_session->loadFilterLists();
    m_searchPage->fillFilterLists(m_session->years, m_session->documentTypes);
}

search::SearchFilter TMain1::currentFilter() const
{
    search::SearchFilter filter;
    filter.types = SearchPage::checkedTexts(m_searchPage->clbDokumen);
    filter.years = SearchPage::checkedTexts(m_searchPage->clbTahun);
    filter.field = m_searchPage->ComboBox1->currentText();
    filter.searchText = m_searchPage->eCari->text();
    return filter;
}

void TMain1::cbJenisDokumenClick()
{
    // A box or entry changed by code raises the same signal as a click, so these four handlers can
    // be entered from one another. All of them pass on the same CheckActive, which is therefore
    // shared between both lists and both directions.
    SearchPage::allBoxToggled(m_searchPage->cbJenisDokumen, m_searchPage->clbDokumen, CheckActive);
}

void TMain1::cbTahunClick()
{
    SearchPage::allBoxToggled(m_searchPage->cbTahun, m_searchPage->clbTahun, CheckActive);
}

void TMain1::clbDokumenClickCheck()
{
    SearchPage::entryToggled(m_searchPage->cbJenisDokumen, m_searchPage->clbDokumen, CheckActive);
}

void TMain1::clbTahunClickCheck()
{
    SearchPage::entryToggled(m_searchPage->cbTahun, m_searchPage->clbTahun, CheckActive);
}

void TMain1::bCariClick()
{
    // The text is tested first. The other way round, an unsearchable text would return with the
    // operation begun and never ended, and every later search would be refused.
    if (!session::Session::isSearchable(m_searchPage->eCari->text()) || !beginOperation()) {
        return;
    }
    // Taken once, so the text, mode and filters that are announced are the same ones the run is
    // started with.
    const session::SearchSettings settings = currentSettings();
    m_searchPage->announceSearchStarted(settings);
    search::SearchOutcome outcome;
    runSearch(settings, outcome);
    endOperation();
    // After the operation ended, so that what watches the page may start the next one.
    m_searchPage->announceSearchFinished(outcome);
}

session::SearchSettings TMain1::currentSettings() const
{
    session::SearchSettings settings;
    settings.text = m_searchPage->eCari->text();
    settings.frasa = m_searchPage->rbFrasa->isChecked();
    // The filters count only while their roll-out is open; ticks left in a closed one are still
    // collected but do not ask for narrowing.
    settings.narrow = m_searchPage->JvRollOut1->isExpanded();
    settings.filter = currentFilter();
    return settings;
}

void TMain1::runSearch(const session::SearchSettings &settings, search::SearchOutcome &outcome)
{
    SearchPage *page = m_searchPage;
    session::SearchState &state = m_searchState;
    page->emptyResultList();
    QElapsedTimer clock;
    // Started before the indicator appears and read after the results are shown, so the time on
    // the page covers the display as well as the search.
    clock.start();
    LoadProgress(QStringLiteral("Proses Pencarian..."));
    page->lbDetik->setText(QStringLiteral("00:000"));
    page->lbTotalData->setText(QStringLiteral("0"));
    page->lbPageInfo->setText(QStringLiteral("0 - 0"));
    // Until new hits arrive, this zero keeps fillResultList from drawing the previous hits, which
    // remain in state.hits.
    state.total = 0;
    state.searchedText = settings.text;
    page->showAwaitingCatalogue(QStringList(), 0);

    session::SearchHooks hooks;
    hooks.afterFind = [this] { RefreshProgress(); };
    // The user can type while the messages are processed, so the filter takes the box's text
    // afresh afterwards. settings.text keeps the text the search was started with. A second click
    // on the search button among these messages is turned away by beginOperation.
    hooks.handleMessage = [this](search::SearchFilter &filter) {
        QCoreApplication::processEvents();
        filter.searchText = m_searchPage->eCari->text();
    };

    m_session->runSearch(settings, outcome, hooks);
    state.fileSF = outcome.fileSF;
    state.fileSK = outcome.fileSK;
    if (outcome.failure) {
        // A run that broke off leaves the last text it looked for as the highlight words.
        state.highlightWords = outcome.lastText;
        UnLoadProgress();
        Dialogs::error(this, outcome.failure->message());
        // bCariClick announces this same outcome next; without the clearing, listeners would be
        // told of hits the page does not show.
        leaveUnshown(outcome);
        return;
    }
    // Only a provisional value: when the run found the whole text, showSearchResults replaces it
    // with settings.text.
    if (!outcome.lastText.isEmpty()) {
        state.highlightWords = outcome.lastText;
    }
    if (!guarded(this, [&] { showSearchResults(settings, outcome); })) {
        leaveUnshown(outcome);
        return;
    }
    UnLoadProgress();
    page->lbDetik->setText(search::elapsedText(clock.elapsed()));
    // The box is read again because it may have been emptied during the run. In that case the time
    // is reset and the message about finding nothing is left out.
    if (m_searchPage->eCari->text().isEmpty()) {
        page->lbDetik->setText(QStringLiteral("00,000"));
    }
    if (state.total == 0 && !m_searchPage->eCari->text().isEmpty()) {
        Dialogs::information(this, base::applicationTitle(),
                             QStringLiteral("Data tidak ditemukan !!\rMohon periksa kembali kata pencarian anda."));
        m_searchPage->eCari->selectAll();
    }
}

void TMain1::showSearchResults(const session::SearchSettings &settings, const search::SearchOutcome &outcome)
{
    SearchPage *page = m_searchPage;
    session::SearchState &state = m_searchState;
    if (outcome.found) {
        state.highlightWords = settings.text;
        state.hits = outcome.fileGabungan;
        state.total = static_cast<int>(state.hits.size());
        page->lbTotalData->setText(QString::number(state.total));
        // Has to precede SetButtonPage, which works from the page count computed here.
        HitungTotalPage(state.perPage);
        state.startPage = 1;
        state.activePage = 1;
        SetButtonPage(state.startPage, state.activePage);
        LoadSearchResult(state.activePage);
    }
    // The count holds only the hits with a record; the others are named apart.
    page->showAwaitingCatalogue(outcome.withoutRecord, state.total);
}

void TMain1::leaveUnshown(search::SearchOutcome &outcome)
{
    // Only the flag and the hit list are cleared; the other fields, such as the failure, still
    // reach those who are told that the search has finished.
    outcome.found = false;
    outcome.fileGabungan.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Result pages

void TMain1::CreateAllPanelPage(int vDataPerPage)
{
    PanelPage = m_searchPage->createCards(vDataPerPage);
    // A card opens its document directly through LoadDokumen, without the Timer2 step that
    // openFromList adds for the result list.
    for (ResultPanel *panel : PanelPage) {
        connect(panel, &ResultPanel::openRequested, this, &TMain1::LoadDokumen);
    }
}

void TMain1::CreateAllButtonPage()
{
    ButtonPage = m_searchPage->createPageButtons();
    for (int j = 0; j < search::kPageButtons; ++j) {
        // j is captured by value, so each button keeps its own index after the loop has ended.
        connect(ButtonPage[static_cast<size_t>(j)], &QToolButton::clicked, this, [this, j] { ButtonPageClick(j); });
    }
}

void TMain1::HitungTotalPage(int vDataPerPage)
{
    m_searchState.totalPages = search::totalPages(m_searchState.total, vDataPerPage);
    m_searchState.activePage = 1;
    // Always starts at page 1, matching the activePage just set: with 3 pages the label reads "1 -
    // 3".
    m_searchPage->lbPageInfo->setText(QStringLiteral("1 - ") + QString::number(m_searchState.totalPages));
}

void TMain1::SetButtonPage(int vStartPage, int vActivePage)
{
    m_searchPage->showPageButtons(ButtonPage, search::pageButtons(vStartPage, vActivePage, m_searchState.totalPages));
}

void TMain1::LoadSearchResult(int vActivePage)
{
    HideMenu();
    // isHidden() is true only when the panel itself was hidden, not when the main window is merely
    // not yet on screen, so the cards are still filled in that case.
    if (!m_searchPage->Panel2->isHidden()) {
        const search::PositionRange range =
            search::positionsOfPage(vActivePage, m_searchState.perPage, m_searchState.total);
        m_searchPage->showCards(
            PanelPage, search::cardsOfPage(m_searchState.hits, range.first, range.end, m_session->DataPeraturan1));
    }
    // Called whether or not the cards were filled. The list holds all hits and not one page of
    // them, and fillResultList decides for itself whether it is open.
    fillResultList();
}

void TMain1::ButtonPageClick(int button)
{
    // The buttons were made "20" down to "1": button j shows the page of the last but j of the shown pages.
    const search::PageButtons shown =
        search::pageButtons(m_searchState.startPage, m_searchState.activePage, m_searchState.totalPages);
    // With 20 buttons, j = 0 reads entry 19 and j = 19 reads entry 0. The entries are computed
    // from the old active page, so this has to happen before that page is replaced.
    m_searchState.activePage = shown.buttons[static_cast<size_t>(search::kPageButtons - 1 - button)].page;
    SetButtonPage(m_searchState.startPage, m_searchState.activePage);
    // Showing a page reads records from the catalogue, which can throw Failure. guarded reports it
    // here, as nothing above a button's slot would catch it.
    guarded(this, [&] { LoadSearchResult(m_searchState.activePage); });
}

void TMain1::bBerikutClick()
{
    // Moves by a whole block and activates its first page: with 20 buttons, 1 becomes 21 and then
    // 41. bSebelumClick takes the same step back.
    m_searchState.startPage += search::kPageButtons;
    m_searchState.activePage = m_searchState.startPage;
    SetButtonPage(m_searchState.startPage, m_searchState.activePage);
}

void TMain1::bSebelumClick()
{
    m_searchState.startPage -= search::kPageButtons;
    m_searchState.activePage = m_searchState.startPage;
    SetButtonPage(m_searchState.startPage, m_searchState.activePage);
}

// ---------------------------------------------------------------------------------------------------------
// Result list and opening a result

void TMain1::fillResultList()
{
    const int total = m_searchState.total;
    // The total is tested and not the hit list, because a new run sets only the total to zero at
    // once.
    if (!m_searchPage->JvRollOut2->isExpanded() || total <= 0) {
        return;
    }
    m_searchPage->showResultRows(m_searchState.hits,
                                 search::resultRows(m_searchState.hits, total, m_session->DataPeraturan1), total);
}

void TMain1::openFromList(const QString &noData)
{
    // Started only when a tab was really opened; otherwise Timer2 would bring forward whichever
    // document happens to stand last.
    if (LoadDokumen(noData)) {
        Timer2->start();
    }
}

void TMain1::JvRollOut1Click()
{
    HideMenu();
}

void TMain1::JvRollOut2Expand()
{
    // Rows are not filled while the roll-out is closed, so expanding it has to load them for the
    // current search.
    guarded(this, [&] { LoadSearchResult(m_searchState.activePage); });
}

void TMain1::JvRollOut2Click()
{
    m_searchPage->showListView(m_searchPage->JvRollOut2->isExpanded());
}

void TMain1::ScrollBox1Click()
{
    HideMenu();
}

// ---------------------------------------------------------------------------------------------------------
// Document tabs

bool TMain1::LoadDokumen(const QString &vNo_Data)
{
    return m_documents->LoadDokumen(vNo_Data);
}

void TMain1::UnLoadAllDokumen()
{
    m_documents->UnLoadAllDokumen();
}

int TMain1::TabCounter() const
{
    // Zero as well before FormCreate has made the document tabs.
    return m_documents ? m_documents->TabCounter() : 0;
}

} // namespace verdalis::ui
