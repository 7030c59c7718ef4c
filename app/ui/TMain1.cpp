#include "app/ui/TMain1.h"

#include "app/ui/CommandBar.h"
#include "app/ui/DropDownPanels.h"
#include "app/ui/ProgressIndicator.h"
#include "app/ui/TFormProgress1.h"
#include "app/ui/TPengaturan1.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/Theme.h"
#include "base/Version.h"
#include "collection/RegulationAdder.h"
#include "collection/ui/TTambahPeraturan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "search/Paging.h"
#include "search/ResultRecords.h"
#include "search/Utilities.h"
#include "search/ui/ResultAids.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAidsHost.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/TOlahData1.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"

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
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace verdalis::ui {

TMain1::TMain1(const QString &executableFolder, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent),
      m_session(std::make_unique<session::Session>(executableFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                              : executableFolder)),
      Arguments(arguments)
{
    theme::substituteWindowsFonts();
    setObjectName(QStringLiteral("TMain1"));
    setWindowTitle(base::applicationTitle());
    setToolTip(base::applicationTitle());
    setFont(theme::font(QStringLiteral("MS Sans Serif"), 11));
    m_modalStacking = new ModalStacking(this);
    createControls();
    FormCreate();
    // Clicks and Esc anywhere in the window can close a drop-down panel.
    m_dropDowns->watchApplication();
}

TMain1::~TMain1()
{
    // The secondary windows are top-level windows of their own; `m_windows` releases them with the main window.
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

void TMain1::FormCreate()
{
    Kode = 0;
    m_documents = new DocumentTabs(
        *m_session, *this, PageControl1,
        [this] {
            return DocumentTabs::SearchWords{KataPencarian, rbFrasa && rbFrasa->isChecked()};
        },
        Arguments, this);
    ReadingAidsHost::attach(m_documents, PageControl1, m_session.get(), [this] { return rbFrasa->isChecked(); });
    // Without a readable settings file there is nothing the settings dialog could mend.
    if (!guarded(this, [this] { m_session->open(); })) {
        return;
    }
    for (;;) {
        try {
            startUpSteps();
            m_startedUp = true;
            warnOfSkippedFiles();
            return;
        } catch (const Failure &failure) {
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

void TMain1::startUpSteps()
{
    FileSF.clear();
    FileSK.clear();
    FileGabungan.clear();

    AutoUpdateDB();

    DataPerPage = 20;
    if (PanelPage.empty()) {
        CreateAllPanelPage(DataPerPage);
        CreateAllButtonPage();
    }
    StartPage = 1;
    ActivePage = 1;
    SetButtonPage(StartPage, ActivePage);

    LoadMenuPencarian();
    searchPage->setResultListTitles();
    ResultAids::attach(searchPage,
                       {[this] { return TotalPencarian > 0 ? FileGabungan : QStringList(); },
                        [this] { return PathContent; }, [this] { return OperationRunning; },
                        [this] { return search::resultRows(FileGabungan, TotalPencarian, DataPeraturan1); }});

    createSecondaryWindows();

    JvRollOut2->setExpanded(true);
    searchPage->showListView(true);
}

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
    const bool panelsMade = Bantuan1 != nullptr;
    const bool windowsMade = Intro1 != nullptr;
    m_windows.create(*m_session, *this, m_documents, centralWidget());
    if (!panelsMade) {
        const std::array<QWidget *, 3> panels = m_windows.dropDownPanels();
        m_dropDowns->add(panels[0], bPustaka);
        m_dropDowns->add(panels[1], bOlahData);
        m_dropDowns->add(panels[2], bBantuan);
        m_dropDowns->hideAll();
        connect(OlahData1, &TOlahData1::addRegulationsRequested, this, [this] { showTambahPeraturan(); });
        connect(TambahPeraturan1, &TTambahPeraturan1::regulationsAdded, this, &TMain1::catalogueChanged);
    }
    offerAdding();
    if (!windowsMade) {
        // Once the welcome page has closed, typing goes on in the search box.
        connect(Intro1, &TIntro1::closed, this, [this] {
            if (PageControl1->currentIndex() == 0) {
                activateWindow();
                eCari->setFocus(Qt::OtherFocusReason);
            }
        });
    }
}

void TMain1::offerAdding()
{
    const bool writable = collection::RegulationAdder(*m_session).whyNotWritable().isEmpty();
    OlahData1->setAddingAvailable(writable);
    searchPage->setFileDropsAccepted(writable);
}

void TMain1::catalogueChanged()
{
    LoadMenuPencarian();
    SearchPage::entryToggled(cbJenisDokumen, clbDokumen, CheckActive);
    SearchPage::entryToggled(cbTahun, clbTahun, CheckActive);
}

void TMain1::showTambahPeraturan(const QStringList &files)
{
    HideMenu();
    if (!TambahPeraturan1 || !OlahData1->addingAvailable()) {
        return;
    }
    TambahPeraturan1->show();
    TambahPeraturan1->raise();
    TambahPeraturan1->activateWindow();
    if (!files.isEmpty()) {
        TambahPeraturan1->addFiles(files);
    }
}

TReferenceWindow *TMain1::referenceWindow(reference::Work work) const
{
    return m_windows.referenceWindow(work);
}

QList<QWidget *> TMain1::referenceWindows() const
{
    return m_windows.referenceWindows();
}

bool TMain1::SimpanPengaturan(QWidget *caller)
{
    QWidget *over = caller ? caller : this;
    if (!guarded(over, [&] { m_session->saveSettings(); })) {
        return false;
    }
    Dialogs::information(over, base::applicationTitle(), QStringLiteral("Pengaturan telah diubah !!"));
    return true;
}

bool TMain1::beginOperation()
{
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

void TMain1::searchRegulations(const QString &text)
{
    rbKata->setChecked(true);
    eCari->setText(text);
    bCari->click();
}

void TMain1::lookUp(reference::Work work, const QString &text, QWidget *caller)
{
    referenceLinks::searchIn(referenceWindow(work), text, caller);
}

void TMain1::showWelcomePage()
{
    if (!Intro1) {
        return;
    }
    Intro1->setWindowModality(Qt::ApplicationModal);
    Intro1->show();
    Intro1->raise();
    Intro1->activateWindow();
}

// ---------------------------------------------------------------------------------------------------------
// Progress indicator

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
    FindKata(FileList, hits, hits, QStringLiteral("<No_Dokumen>"));
    const catalogue::UpdateOutcome outcome =
        m_session->updateCatalogue(hits, [&](const QString &status) { progress.status(status); });
    progress.status(QStringLiteral("Proses Update Database Selesai"));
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
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *sheetLayout = new QVBoxLayout(TabSheet1);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(createSearchPage());
    PageControl1->addTab(TabSheet1, QStringLiteral("Pencarian"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMain1::focusPage);
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);
    resize(934, 701);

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
    connect(JvNavPanelButton2, &QPushButton::clicked, this, &TMain1::JvNavPanelButton2Click);
    connect(bFind, &QPushButton::clicked, this, &TMain1::bFindClick);
    connect(bRefresh, &QPushButton::clicked, this, &TMain1::bRefreshClick);
    connect(bPustaka, &QPushButton::clicked, this, &TMain1::bPustakaClick);
    connect(bOlahData, &QPushButton::clicked, this, &TMain1::bOlahDataClick);
    connect(JvNavPanelButton4, &QPushButton::clicked, this, &TMain1::JvNavPanelButton4Click);
    connect(bBantuan, &QPushButton::clicked, this, &TMain1::bBantuanClick);
    return m_commandBar;
}

QWidget *TMain1::createSearchPage()
{
    connect(bCari, &QPushButton::clicked, this, &TMain1::bCariClick);
    connect(cbJenisDokumen, &QCheckBox::toggled, this, &TMain1::cbJenisDokumenClick);
    connect(cbTahun, &QCheckBox::toggled, this, &TMain1::cbTahunClick);
    connect(clbDokumen, &QListWidget::itemChanged, this, &TMain1::clbDokumenClickCheck);
    connect(clbTahun, &QListWidget::itemChanged, this, &TMain1::clbTahunClickCheck);
    connect(JvRollOut1, &RollOut::clicked, this, &TMain1::JvRollOut1Click);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TMain1::StringGrid1DblClick);
    connect(searchPage, &SearchPage::resultRowActivated, this, &TMain1::StringGrid1DblClick);
    connect(searchPage, &SearchPage::filesDropped, this, &TMain1::showTambahPeraturan);
    connect(JvRollOut2, &RollOut::expanded, this, &TMain1::JvRollOut2Expand);
    connect(JvRollOut2, &RollOut::clicked, this, &TMain1::JvRollOut2Click);
    connect(bSebelum, &QToolButton::clicked, this, &TMain1::bSebelumClick);
    connect(bBerikut, &QToolButton::clicked, this, &TMain1::bBerikutClick);
    ScrollBox1->widget()->installEventFilter(this);
    return m_searchPage;
}

bool TMain1::eventFilter(QObject *watched, QEvent *event)
{
    if (ScrollBox1 && watched == ScrollBox1->widget() && event->type() == QEvent::MouseButtonPress) {
        ScrollBox1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain1::focusPage(int page)
{
    if (page == 0) {
        eCari->setFocus(Qt::OtherFocusReason);
    } else if (TDisplayIsiDokumen1 *viewer = m_documents ? m_documents->viewerOfPage(page) : nullptr) {
        viewer->FocusText();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Frame, command bar and drop-down panels

void TMain1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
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
    for (QWidget *w : referenceWindows()) {
        w->move(x() + width() - w->width() - 10, height() - w->height());
    }
    Timer1->start();
    eCari->setFocus(Qt::OtherFocusReason);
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
    if (!QGuiApplication::platformName().startsWith(QLatin1String("offscreen"))) {
        showMaximized();
    }
    Timer1->stop();
    QCoreApplication::processEvents();
    // The welcome page offers "Tampilkan diawal"; when it is on, the page greets the user at start-up.
    if (Intro1 && TIntro1::shownAtStart(Pengaturan)) {
        Intro1->show();
        Intro1->raise();
    }
}

void TMain1::Timer2Timer()
{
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
    toggleDropDown(bPustaka);
}

void TMain1::bOlahDataClick()
{
    // On the search page there is no document to print or export: the panel drops down only to add regulations.
    if (PageControl1->currentIndex() == 0 && !(OlahData1 && OlahData1->addingAvailable())) {
        return;
    }
    toggleDropDown(bOlahData);
}

void TMain1::bBantuanClick()
{
    toggleDropDown(bBantuan);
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
    if (kata.isEmpty()) {
        return;
    }
    KataPencarian = kata;
    m_session->findFilesContaining(vFileList, vFileExist, kata, vFileResult);
    RefreshProgress();
}

void TMain1::LoadMenuPencarian()
{
    m_session->loadFilterLists();
    searchPage->fillFilterLists(m_session->years, m_session->documentTypes);
}

void TMain1::SelectPengaturan()
{
    m_session->openFilteredCatalogue(currentFilter(), [this](search::SearchFilter &filter) {
        QCoreApplication::processEvents();
        filter.searchText = eCari->text();
    });
}

search::SearchFilter TMain1::currentFilter() const
{
    search::SearchFilter filter;
    filter.types = SearchPage::checkedTexts(clbDokumen);
    filter.years = SearchPage::checkedTexts(clbTahun);
    filter.field = ComboBox1->currentText();
    filter.searchText = eCari->text();
    return filter;
}

void TMain1::cbJenisDokumenClick()
{
    SearchPage::allBoxToggled(cbJenisDokumen, clbDokumen, CheckActive);
}

void TMain1::cbTahunClick()
{
    SearchPage::allBoxToggled(cbTahun, clbTahun, CheckActive);
}

void TMain1::clbDokumenClickCheck()
{
    SearchPage::entryToggled(cbJenisDokumen, clbDokumen, CheckActive);
}

void TMain1::clbTahunClickCheck()
{
    SearchPage::entryToggled(cbTahun, clbTahun, CheckActive);
}

void TMain1::bCariClick()
{
    if (!session::Session::isSearchable(eCari->text()) || !beginOperation()) {
        return;
    }
    runSearch();
    endOperation();
}

void TMain1::runSearch()
{
    const QString text = eCari->text();
    emptyResultList();
    QElapsedTimer clock;
    clock.start();
    LoadProgress(QStringLiteral("Proses Pencarian..."));
    lbDetik->setText(QStringLiteral("00:000"));
    lbTotalData->setText(QStringLiteral("0"));
    lbPageInfo->setText(QStringLiteral("0 - 0"));
    TotalPencarian = 0;
    searchPage->showAwaitingCatalogue(QStringList(), 0);

    session::SearchSettings settings;
    settings.text = text;
    settings.frasa = rbFrasa->isChecked();
    settings.narrow = JvRollOut1->isExpanded();
    settings.filter = currentFilter();
    session::SearchHooks hooks;
    hooks.afterFind = [this] { RefreshProgress(); };
    hooks.handleMessage = [this](search::SearchFilter &filter) {
        QCoreApplication::processEvents();
        filter.searchText = eCari->text();
    };

    search::SearchOutcome outcome;
    const bool ran = guarded(this, [&] {
        try {
            m_session->runSearch(settings, outcome, hooks);
        } catch (const Failure &) {
            FileSF = outcome.fileSF;
            FileSK = outcome.fileSK;
            KataPencarian = outcome.lastText;
            UnLoadProgress();
            throw;
        }
        FileSF = outcome.fileSF;
        FileSK = outcome.fileSK;
        if (!outcome.lastText.isEmpty()) {
            KataPencarian = outcome.lastText;
        }
        if (outcome.found) {
            KataPencarian = text;
            FileGabungan = outcome.fileGabungan;
            TotalPencarian = static_cast<int>(FileGabungan.size());
            lbTotalData->setText(QString::number(TotalPencarian));
            HitungTotalPage(DataPerPage);
            StartPage = 1;
            ActivePage = 1;
            SetButtonPage(StartPage, ActivePage);
            LoadSearchResult(ActivePage);
        }
        // The count holds only the hits with a record; the others are named apart.
        searchPage->showAwaitingCatalogue(outcome.withoutRecord, TotalPencarian);
    });
    if (!ran) {
        return;
    }
    UnLoadProgress();
    lbDetik->setText(search::elapsedText(clock.elapsed()));
    if (eCari->text().isEmpty()) {
        lbDetik->setText(QStringLiteral("00,000"));
    }
    if (TotalPencarian == 0 && !eCari->text().isEmpty()) {
        Dialogs::information(this, base::applicationTitle(),
                             QStringLiteral("Data tidak ditemukan !!\rMohon periksa kembali kata pencarian anda."));
        eCari->selectAll();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Result pages

void TMain1::CreateAllPanelPage(int vDataPerPage)
{
    PanelPage = searchPage->createCards(vDataPerPage);
    for (ResultPanel *panel : PanelPage) {
        connect(panel->BottomPanelPage, &QPushButton::clicked, this,
                [this, panel] { BottomPanelPageClick(panel->BottomPanelPage); });
    }
}

void TMain1::CreateAllButtonPage()
{
    ButtonPage = searchPage->createPageButtons();
    for (QToolButton *button : ButtonPage) {
        connect(button, &QToolButton::clicked, this, [this, button] { ButtonPageClick(button); });
    }
}

void TMain1::HitungTotalPage(int vDataPerPage)
{
    TotalPage = search::totalPages(TotalPencarian, vDataPerPage);
    ActivePage = 1;
    lbPageInfo->setText(QStringLiteral("1 - ") + QString::number(TotalPage));
}

void TMain1::SetButtonPage(int vStartPage, int vActivePage)
{
    searchPage->showPageButtons(ButtonPage, search::pageButtons(vStartPage, vActivePage, TotalPage));
}

void TMain1::LoadSearchResult(int vActivePage)
{
    HideMenu();
    if (!Panel2->isHidden()) {
        const search::PositionRange range = search::positionsOfPage(vActivePage, DataPerPage, TotalPencarian);
        searchPage->showCards(PanelPage, search::cardsOfPage(FileGabungan, range.first, range.end, DataPeraturan1));
    }
    fillResultList();
}

void TMain1::ButtonPageClick(QToolButton *sender)
{
    ActivePage = sender->text().toInt();
    SetButtonPage(StartPage, ActivePage);
    guarded(this, [&] { LoadSearchResult(ActivePage); });
}

void TMain1::bBerikutClick()
{
    StartPage += search::kPageButtons;
    ActivePage = StartPage;
    SetButtonPage(StartPage, ActivePage);
}

void TMain1::bSebelumClick()
{
    StartPage -= search::kPageButtons;
    ActivePage = StartPage;
    SetButtonPage(StartPage, ActivePage);
}

// ---------------------------------------------------------------------------------------------------------
// Result list and opening a result

void TMain1::emptyResultList()
{
    searchPage->emptyResultList();
}

void TMain1::fillResultList()
{
    if (!JvRollOut2->isExpanded() || TotalPencarian <= 0) {
        return;
    }
    searchPage->showResultRows(search::resultRows(FileGabungan, TotalPencarian, DataPeraturan1), TotalPencarian);
}

void TMain1::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow();
    const QTableWidgetItem *cell = row >= 0 ? StringGrid1->item(row, 0) : nullptr;
    bool ok = false;
    const int n = cell ? cell->text().toInt(&ok) : 0;
    if (!ok || n < 1 || n > FileGabungan.size()) {
        return;
    }
    // The newest tab comes to the front only when this opening made one.
    if (LoadDokumen(base::catalogueNumberOf(FileGabungan[n - 1]))) {
        Timer2->start();
    }
}

void TMain1::BottomPanelPageClick(QPushButton *sender)
{
    QString number;
    search::GetField(sender->toolTip() + QLatin1Char('>'), u'>', 3, number);
    LoadDokumen(number.trimmed());
}

void TMain1::JvRollOut1Click()
{
    HideMenu();
}

void TMain1::JvRollOut2Expand()
{
    guarded(this, [&] { LoadSearchResult(ActivePage); });
}

void TMain1::JvRollOut2Click()
{
    searchPage->showListView(JvRollOut2->isExpanded());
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
    return m_documents ? m_documents->TabCounter() : 0;
}

} // namespace verdalis::ui
