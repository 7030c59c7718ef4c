#pragma once

#include "catalogue/Database.h"
#include "app/ui/TFormProgress1.h"
#include "base/TextFile.h"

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

// The program's frame: the command bar, the search page and the document tabs. It owns the settings
// list, the folders, the catalogue and abbreviation connections and every secondary window, each
// created once at start-up and hidden.
class TMain1 : public QMainWindow
{
    Q_OBJECT

public:
    // `executableFolder` is where the settings file is read from and written to; empty means the folder of
    // the running executable. `arguments` are the command-line arguments after the program name.
    explicit TMain1(const QString &executableFolder = QString(), const QStringList &arguments = QStringList(),
                    QWidget *parent = nullptr);
    ~TMain1() override;

    // The one main window of the program (null before it exists and after it is gone).
    static TMain1 *instance();

    // False when a start-up step failed; its message has been shown and the program must end.
    bool startedUp() const { return m_startedUp; }

    // Settings, folders and connections.
    QString ExecutablePath; // the folder of the settings file, with a final separator
    QString AppPath;
    QString PathFull;
    QString PathContent;
    QString PathTemp;
    QStringList Pengaturan;
    QStringList Arguments; // the command line, for the viewers
    int Kode = 0;
    catalogue::Connection Koneksi1;
    catalogue::Connection Koneksi2;
    catalogue::Query DataPeraturan1{&Koneksi1};
    catalogue::Query DataPustakaSingkatan1{&Koneksi2};

    // Writes the settings list to the settings file and confirms; a failed write is reported instead.
    // Returns whether the file was written.
    bool SimpanPengaturan();

    // Progress indicator.
    void LoadProgress(const QString &status);
    void StatusProgress(const QString &status);
    void RefreshProgress();
    void UnLoadProgress();
    TFormProgress1 *currentProgress() const { return m_progress; }

    // Command bar.
    void HideMenu();
    void bFindClick();
    void bRefreshClick();
    void bPustakaClick();
    void bOlahDataClick();
    void bBantuanClick();
    void JvNavPanelButton2Click();
    void JvNavPanelButton4Click();

    // Search state.
    QStringList FileList;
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

    // Document tabs.
    void LoadDokumen(const QString &vNo_Data);
    void UnLoadAllDokumen();
    int TabCounter() const;
    DocumentTabs *documentTabs() const { return m_documents; }

    // Catalogue update at start-up.
    void AutoUpdateDB();

    // Command bar and frame.
    QWidget *pTop = nullptr;
    QFrame *ToolBar1 = nullptr;
    QPushButton *JvNavPanelButton3 = nullptr;
    QPushButton *JvNavPanelButton2 = nullptr;
    QPushButton *JvNavPanelButton1 = nullptr;
    QPushButton *bFind = nullptr;
    QPushButton *bRefresh = nullptr;
    QPushButton *bPustaka = nullptr;
    QPushButton *bOlahData = nullptr;
    QPushButton *JvNavPanelButton5 = nullptr;
    QPushButton *JvNavPanelButton4 = nullptr;
    QPushButton *bBantuan = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *Panel5 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // Search bar.
    QWidget *Panel1 = nullptr;
    QLabel *JvLabel2 = nullptr;
    QLineEdit *eCari = nullptr;
    QPushButton *bCari = nullptr;
    QRadioButton *rbKata = nullptr;
    QRadioButton *rbFrasa = nullptr;
    QLabel *lbDetik = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lbTotalData = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lbPageInfo = nullptr;

    // Filters.
    RollOut *JvRollOut1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *cbJenisDokumen = nullptr;
    QListWidget *clbDokumen = nullptr;
    QCheckBox *cbTahun = nullptr;
    QListWidget *clbTahun = nullptr;

    // Result list and page view.
    RollOut *JvRollOut2 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    QToolButton *bSebelum = nullptr;
    QToolButton *bBerikut = nullptr;
    QWidget *ToolBar2 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    std::vector<ResultPanel *> PanelPage;
    std::array<QToolButton *, 20> ButtonPage{};

    // Secondary windows, created once at start-up.
    TBantuan1 *Bantuan1 = nullptr;
    TOlahData1 *OlahData1 = nullptr;
    TPengaturan1 *Pengaturan1 = nullptr;
    TPustaka1 *Pustaka1 = nullptr;
    TPustakaSingkatan1 *PustakaSingkatan1 = nullptr;
    TKamusRimbawan1 *KamusRimbawan1 = nullptr;
    TKamusPemerintahan1 *KamusPemerintahan1 = nullptr;
    TKamusKonservasi1 *KamusKonservasi1 = nullptr;
    TAlamatInstansi1 *AlamatInstansi1 = nullptr;
    TTupoksi1 *Tupoksi1 = nullptr;
    TAlamatPejabat1 *AlamatPejabat1 = nullptr;
    TIntro1 *Intro1 = nullptr;

    // The reference windows in the order the show handler places them.
    QList<QWidget *> referenceWindows() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    void Timer1Timer();
    void Timer2Timer();

    void createControls();
    QWidget *createCommandBar();
    QWidget *createSearchBar();
    QWidget *createFilters();
    QWidget *createResultList();
    QWidget *createPageView();
    void createSecondaryWindows();
    void toggleDropDown(QWidget *panel, QPushButton *button);
    void centreCommandBar();
    void clbDokumenClickCheck();
    void clbTahunClickCheck();
    void cbJenisDokumenClick();
    void cbTahunClick();
    void runSearch();

    bool m_startedUp = false;
    bool m_shownOnce = false;
    QString m_settingsPath;
    text::Encoding m_settingsEncoding = text::Encoding::Ansi;
    QPointer<TFormProgress1> m_progress;
    QList<TFormProgress1 *> m_closedProgress;
    DocumentTabs *m_documents = nullptr;
};

} // namespace verdalis::ui
