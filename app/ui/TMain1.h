#pragma once

#include "app/ui/ProgressIndicator.h"
#include "app/ui/SecondaryWindows.h"
#include "search/Paging.h"
#include "session/SearchState.h"
#include "widgets/MainWindowDoor.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>

class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace verdalis::search {
struct SearchFilter;
struct SearchOutcome;
} // namespace verdalis::search

namespace verdalis::session {
class Session;
struct SearchSettings;
} // namespace verdalis::session

namespace verdalis::ui {

class CommandBar;
class DocumentTabs;
class DropDownPanels;
class ModalStacking;
class ResultPanel;
class SearchPage;
class TFormProgress1;

// The program's frame: the command bar, the search page and the document tabs. It owns the session (the
// settings list, the folders, the catalogue and abbreviation connections), the state of the last search and every
// secondary window, each created once at start-up and hidden; they ask it for what they need through its door.
// Tests reach its controls by their object names.
class TMain1 : public QMainWindow, public MainWindowDoor
{
    Q_OBJECT

    // Made before the window's controls; the command bar and the search page are placed in the window's layout
    // when it is built.
    std::unique_ptr<session::Session> m_session;
    session::SearchState m_searchState;
    CommandBar *m_commandBar;
    SearchPage *m_searchPage;
    SecondaryWindows m_windows;

public:
    // `executableFolder` is where the settings file is read from and written to; empty means the folder of
    // the running executable. `arguments` are the command-line arguments after the program name.
    explicit TMain1(const QString &executableFolder = QString(), const QStringList &arguments = QStringList(),
                    QWidget *parent = nullptr);
    ~TMain1() override;

    session::Session &session() { return *m_session; }
    // The last search run and the page of its results shown.
    const session::SearchState &searchState() const { return m_searchState; }
    // The secondary windows; null before a start-up that went that far.
    const SecondaryWindows &windows() const { return m_windows; }

    // False when a start-up step failed; its message has been shown and the program must end.
    bool startedUp() const { return m_startedUp; }

    // The door: what the other windows may ask.
    // Writes the settings list to the settings file and confirms; a failed write is reported instead.
    // Returns whether the file was written.
    bool SimpanPengaturan(QWidget *caller = nullptr) override;
    void LoadProgress(const QString &status) override;
    void StatusProgress(const QString &status) override;
    void RefreshProgress() override;
    void UnLoadProgress() override;
    QWidget *mainWindow() override { return this; }
    bool beginOperation() override;
    void endOperation() override;
    void searchRegulations(const QString &text) override;
    void lookUp(reference::Work work, const QString &text, QWidget *caller) override;
    void showWelcomePage() override;
    void HideMenu() override;

    // The progress indicator showing or shown last; null before the first.
    TFormProgress1 *currentProgress() const;

    // Document tabs. True when the document was opened in a new tab.
    bool LoadDokumen(const QString &vNo_Data);
    void UnLoadAllDokumen();
    int TabCounter() const;
    DocumentTabs *documentTabs() const { return m_documents; }

    // The page control: the search page, then one tab per opened document.
    QTabWidget *PageControl1 = nullptr;
    // Brings the newest document tab to the front a moment after a double click in the result list opened it.
    QTimer *Timer2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    // The start-up steps after the settings file has been read; they may be run again once the user has
    // mended a database path in "Pengaturan".
    void startUpSteps();
    void warnOfSkippedFiles();
    // After a failed start-up step: offers "Pengaturan" to mend the paths. True when the user saved them.
    bool offerSettingsAfter(const QString &failure);
    void FormShow();
    void FormResize();
    void Timer1Timer();
    void Timer2Timer();
    // Catalogue update at start-up.
    void AutoUpdateDB();

    void createControls();
    QWidget *createCommandBar();
    QWidget *createSearchPage();
    void createSecondaryWindows();
    // Regulations can be added (the panel entry, drops on the search page) only where this user may write the
    // collection.
    void offerAdding();
    // After regulations were added: the filter lists show the catalogue's types and years as they are now.
    void catalogueChanged();
    void toggleDropDown(const QPushButton *button);
    // The keyboard focus into the page just made active: the search box, or the text of the document.
    void focusPage(int page);
    void centreCommandBar();

    // Command bar.
    void bFindClick();
    void bRefreshClick();
    void bPustakaClick();
    void bOlahDataClick();
    void bBantuanClick();
    // "Tambah Peraturan" (from the "Olah Data" panel, or files dropped on the search page), with the files to add.
    void showTambahPeraturan(const QStringList &files = QStringList());
    void JvNavPanelButton2Click();
    void JvNavPanelButton4Click();

    // Search.
    void FindKata(const QStringList &vFileList, const QStringList &vFileExist, QStringList &vFileResult,
                  const QString &kata);
    void LoadMenuPencarian();
    void bCariClick();
    // Runs the search and shows its results; a run that could not finish shows its failure instead.
    void runSearch(const session::SearchSettings &settings, search::SearchOutcome &outcome);
    // The hits of a run that found the whole text on the page, and the count of those awaiting the catalogue.
    // Throws verdalis::Failure when the catalogue cannot be read.
    void showSearchResults(const session::SearchSettings &settings, const search::SearchOutcome &outcome);
    // What a run found that could not be shown is not announced as its result.
    static void leaveUnshown(search::SearchOutcome &outcome);
    // The search as the page asks for it now: the text, the mode and the filters of "Pencarian Lengkap".
    session::SearchSettings currentSettings() const;
    // The filters of "Pencarian Lengkap" as they stand, with the search box's text.
    search::SearchFilter currentFilter() const;
    void clbDokumenClickCheck();
    void clbTahunClickCheck();
    void cbJenisDokumenClick();
    void cbTahunClick();

    // Result pages and result list.
    void CreateAllPanelPage(int vDataPerPage);
    void CreateAllButtonPage();
    void HitungTotalPage(int vDataPerPage);
    void SetButtonPage(int vStartPage, int vActivePage);
    void LoadSearchResult(int vActivePage);
    // Page button `button` (0 is the one made first, which stands last) was clicked: its page is shown.
    void ButtonPageClick(int button);
    void bSebelumClick();
    void bBerikutClick();
    // A row of the result list asked to open: the newest tab comes to the front when the opening made one.
    void openFromList(const QString &noData);
    void JvRollOut1Click();
    void JvRollOut2Click();
    void JvRollOut2Expand();
    void ScrollBox1Click();
    void fillResultList();

    // True while a search run or a document opening is in progress: the progress indicator lets window
    // messages through, and a second run or opening started from one of them must wait.
    bool OperationRunning = false;
    QStringList m_arguments; // the command line: its first argument opens in a document tab of its own
    QTimer *Timer1 = nullptr;
    std::vector<ResultPanel *> PanelPage;
    std::array<QToolButton *, search::kPageButtons> ButtonPage{};
    bool CheckActive = false; // the "all" box of a filter list follows its entries
    bool m_startedUp = false;
    bool m_shownOnce = false;
    ProgressIndicator m_progress{this};
    ModalStacking *m_modalStacking = nullptr;
    DocumentTabs *m_documents = nullptr;
    DropDownPanels *m_dropDowns = nullptr;
};

} // namespace verdalis::ui
