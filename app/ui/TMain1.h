#pragma once

#include "app/ui/CommandBar.h"
#include "app/ui/ProgressIndicator.h"
#include "app/ui/SecondaryWindows.h"
#include "app/ui/TFormProgress1.h"
#include "search/ui/SearchPage.h"
#include "session/Session.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/ModalStacking.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class QFrame;
class QHBoxLayout;

namespace verdalis::ui {

class TFormProgress1;
class RollOut;
class ResultPanel;
class DocumentTabs;
class DropDownPanels;
class TBantuan1;
class TOlahData1;
class TPustaka1;
class TPustakaSingkatan1;
class TKamusRimbawan1;
class TKamusPemerintahan1;
class TKamusKonservasi1;
class TAlamatInstansi1;
class TTupoksi1;
class TAlamatPejabat1;
class TIntro1;
class TPengaturan1;
class TReferenceWindow;
class TTambahPeraturan1;
class SearchPage;

// The program's frame: the command bar, the search page and the document tabs. It owns the session (the
// settings list, the folders, the catalogue and abbreviation connections) and every secondary window, each
// created once at start-up and hidden; they ask it for what they need through its door.
class TMain1 : public QMainWindow, public MainWindowDoor
{
    Q_OBJECT

    // First, so that the references to their members below are bound to things that exist. The command bar
    // and the search page are placed in the window's layout when it is built.
    std::unique_ptr<session::Session> m_session;
    CommandBar *m_commandBar = new CommandBar;
    SearchPage *m_searchPage = new SearchPage;
    SecondaryWindows m_windows;

public:
    // `executableFolder` is where the settings file is read from and written to; empty means the folder of
    // the running executable. `arguments` are the command-line arguments after the program name.
    explicit TMain1(const QString &executableFolder = QString(), const QStringList &arguments = QStringList(),
                    QWidget *parent = nullptr);
    ~TMain1() override;

    session::Session &session() { return *m_session; }

    // False when a start-up step failed; its message has been shown and the program must end.
    bool startedUp() const { return m_startedUp; }

    // Settings, folders and connections: the session's.
    QString &ExecutablePath = m_session->ExecutablePath; // the folder of the settings file, with a final separator
    QString &AppPath = m_session->AppPath;
    QString &PathFull = m_session->folders.pathFull;
    QString &PathContent = m_session->folders.pathContent;
    QString &PathTemp = m_session->folders.pathTemp;
    QStringList &Pengaturan = m_session->Pengaturan;
    QStringList Arguments; // the command line: its first argument opens in a document tab of its own
    int &Kode = m_session->Kode;
    catalogue::Connection &Koneksi1 = m_session->Koneksi1;
    catalogue::Connection &Koneksi2 = m_session->Koneksi2;
    catalogue::Query &DataPeraturan1 = m_session->DataPeraturan1;
    catalogue::Query &DataPustakaSingkatan1 = m_session->DataPustakaSingkatan1;

    // Writes the settings list to the settings file and confirms; a failed write is reported instead.
    // Returns whether the file was written.
    bool SimpanPengaturan(QWidget *caller = nullptr) override;

    // Progress indicator.
    void LoadProgress(const QString &status) override;
    void StatusProgress(const QString &status) override;
    void RefreshProgress() override;
    void UnLoadProgress() override;
    TFormProgress1 *currentProgress() const { return m_progress.current(); }

    // The door's other requests.
    QWidget *mainWindow() override { return this; }
    bool beginOperation() override;
    void endOperation() override;
    void searchRegulations(const QString &text) override;
    void lookUp(reference::Work work, const QString &text, QWidget *caller) override;
    void showWelcomePage() override;
    TReferenceWindow *referenceWindow(reference::Work work) const;

    // Command bar.
    void HideMenu() override;
    void bFindClick();
    void bRefreshClick();
    void bPustakaClick();
    void bOlahDataClick();
    void bBantuanClick();
    // "Tambah Peraturan" (from the "Olah Data" panel, or files dropped on the search page), with the files to add.
    void showTambahPeraturan(const QStringList &files = QStringList());
    void JvNavPanelButton2Click();
    void JvNavPanelButton4Click();

    // Search state.
    QStringList &FileList = m_session->FileList;
    QStringList FileSF;
    QStringList FileSK;
    QStringList FileGabungan;
    int TotalPencarian = 0;
    QString KataPencarian;
    int DataPerPage = 20;
    int TotalPage = 0;
    int StartPage = 1;
    int ActivePage = 1;
    bool CheckActive = false;

    // Search.
    void FindKata(const QStringList &vFileList, const QStringList &vFileExist, QStringList &vFileResult,
                  const QString &kata);
    void LoadMenuPencarian();
    void SelectPengaturan();
    void bCariClick();
    // True while a search run or a document opening is in progress: the progress indicator lets window
    // messages through, and a second run or opening started from one of them must wait.
    bool OperationRunning = false;

    // Result pages and result list.
    void CreateAllPanelPage(int vDataPerPage);
    void CreateAllButtonPage();
    void HitungTotalPage(int vDataPerPage);
    void SetButtonPage(int vStartPage, int vActivePage);
    void LoadSearchResult(int vActivePage);
    void ButtonPageClick(QToolButton *sender);
    void bSebelumClick();
    void bBerikutClick();
    void StringGrid1DblClick();
    void BottomPanelPageClick(QPushButton *sender);
    void JvRollOut1Click();
    void JvRollOut2Click();
    void JvRollOut2Expand();
    void ScrollBox1Click();
    void fillResultList();
    void emptyResultList();

    // Document tabs. True when the document was opened in a new tab.
    bool LoadDokumen(const QString &vNo_Data);
    void UnLoadAllDokumen();
    int TabCounter() const;
    DocumentTabs *documentTabs() const { return m_documents; }

    // Catalogue update at start-up.
    void AutoUpdateDB();

    // Command bar and frame: the command bar's.
    QWidget *pTop = m_commandBar;
    QFrame *&ToolBar1 = m_commandBar->ToolBar1;
    QPushButton *&JvNavPanelButton3 = m_commandBar->JvNavPanelButton3;
    QPushButton *&JvNavPanelButton2 = m_commandBar->JvNavPanelButton2;
    QPushButton *&JvNavPanelButton1 = m_commandBar->JvNavPanelButton1;
    QPushButton *&bFind = m_commandBar->bFind;
    QPushButton *&bRefresh = m_commandBar->bRefresh;
    QPushButton *&bPustaka = m_commandBar->bPustaka;
    QPushButton *&bOlahData = m_commandBar->bOlahData;
    QPushButton *&JvNavPanelButton5 = m_commandBar->JvNavPanelButton5;
    QPushButton *&JvNavPanelButton4 = m_commandBar->JvNavPanelButton4;
    QPushButton *&bBantuan = m_commandBar->bBantuan;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *Panel5 = m_searchPage;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // The search page and its controls: the page's.
    SearchPage *searchPage = m_searchPage;
    QWidget *&Panel1 = m_searchPage->Panel1;
    QLabel *&JvLabel2 = m_searchPage->JvLabel2;
    QLineEdit *&eCari = m_searchPage->eCari;
    QPushButton *&bCari = m_searchPage->bCari;
    QRadioButton *&rbKata = m_searchPage->rbKata;
    QRadioButton *&rbFrasa = m_searchPage->rbFrasa;
    QLabel *&lbDetik = m_searchPage->lbDetik;
    QLabel *&Label2 = m_searchPage->Label2;
    QLabel *&lbTotalData = m_searchPage->lbTotalData;
    QLabel *&Label3 = m_searchPage->Label3;
    QLabel *&lbPageInfo = m_searchPage->lbPageInfo;
    QLabel *&lbMenungguKatalog = m_searchPage->lbMenungguKatalog;
    RollOut *&JvRollOut1 = m_searchPage->JvRollOut1;
    QLabel *&Label1 = m_searchPage->Label1;
    QComboBox *&ComboBox1 = m_searchPage->ComboBox1;
    QCheckBox *&cbJenisDokumen = m_searchPage->cbJenisDokumen;
    QListWidget *&clbDokumen = m_searchPage->clbDokumen;
    QCheckBox *&cbTahun = m_searchPage->cbTahun;
    QListWidget *&clbTahun = m_searchPage->clbTahun;
    RollOut *&JvRollOut2 = m_searchPage->JvRollOut2;
    QTableWidget *&StringGrid1 = m_searchPage->StringGrid1;
    QWidget *&Panel2 = m_searchPage->Panel2;
    QWidget *&Panel3 = m_searchPage->Panel3;
    QToolButton *&bSebelum = m_searchPage->bSebelum;
    QToolButton *&bBerikut = m_searchPage->bBerikut;
    QWidget *&ToolBar2 = m_searchPage->ToolBar2;
    QScrollArea *&ScrollBox1 = m_searchPage->ScrollBox1;
    std::vector<ResultPanel *> PanelPage;
    std::array<QToolButton *, 20> ButtonPage{};

    // Secondary windows, created once at start-up.
    TBantuan1 *&Bantuan1 = m_windows.Bantuan1;
    TOlahData1 *&OlahData1 = m_windows.OlahData1;
    TPengaturan1 *&Pengaturan1 = m_windows.Pengaturan1;
    TPustaka1 *&Pustaka1 = m_windows.Pustaka1;
    TPustakaSingkatan1 *&PustakaSingkatan1 = m_windows.PustakaSingkatan1;
    TKamusRimbawan1 *&KamusRimbawan1 = m_windows.KamusRimbawan1;
    TKamusPemerintahan1 *&KamusPemerintahan1 = m_windows.KamusPemerintahan1;
    TKamusKonservasi1 *&KamusKonservasi1 = m_windows.KamusKonservasi1;
    TAlamatInstansi1 *&AlamatInstansi1 = m_windows.AlamatInstansi1;
    TTupoksi1 *&Tupoksi1 = m_windows.Tupoksi1;
    TAlamatPejabat1 *&AlamatPejabat1 = m_windows.AlamatPejabat1;
    TIntro1 *&Intro1 = m_windows.Intro1;
    TTambahPeraturan1 *&TambahPeraturan1 = m_windows.TambahPeraturan1;

    // The reference windows in the order the show handler places them.
    QList<QWidget *> referenceWindows() const;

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
    void clbDokumenClickCheck();
    void clbTahunClickCheck();
    void cbJenisDokumenClick();
    void cbTahunClick();
    void runSearch();
    // The filters of "Pencarian Lengkap" as they stand, with the search box's text.
    search::SearchFilter currentFilter() const;

    bool m_startedUp = false;
    bool m_shownOnce = false;
    ProgressIndicator m_progress{this};
    ModalStacking *m_modalStacking = nullptr;
    DocumentTabs *m_documents = nullptr;
    DropDownPanels *m_dropDowns = nullptr;
};

} // namespace verdalis::ui
