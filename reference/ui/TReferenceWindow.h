#pragma once

#include "widgets/LookupMenu.h"

#include "reference/ReferenceLookup.h"
#include "reference/ui/ReferenceLinks.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStringListModel;
class QToolButton;
class QVBoxLayout;

namespace verdalis::catalogue {
class Query;
}

namespace verdalis::ui {

class ExplanationView;

// The common reference lookup window: a search box over the terms of one reference database, the list of terms
// found, navigation, and the current entry's explanation with every abbreviation of the abbreviation list
// marked as a link. Created once and hidden; closing hides it, and its entries, current entry and search text
// stay for the next showing.
class TReferenceWindow : public QWidget, public LookupMenu
{
    Q_OBJECT

public:
    // Set once at start-up; the database is opened by the first search.
    void setConnectionString(const QString &connectionString);
    QString connectionString() const { return m_lookup.connectionString(); }

    // The abbreviation list that marks explanations; by default the main window's `DataPustakaSingkatan1`.
    void setAbbreviationList(catalogue::Query *list);

    const reference::ReferenceLookup &lookup() const { return m_lookup; }
    // Whether the last search failed (its database could not be opened); its message has been shown.
    bool lastSearchFailed() const { return m_lastSearchFailed; }
    int ActiveIndex() const { return m_lookup.ActiveIndex; }
    bool Find_Word() const { return m_lookup.Find_Word; }

    // Handlers.
    void bCariClick();
    void JvNavPanelButton1Click();
    void SpinEdit1Change(int value);
    void JvNavPanelButton6Click();
    void CopyItmClick();
    void SelectAll1Click();
    void Memo1URLClick(const QString &text);
    // The look-up items' handlers, which the menu runs (LookupMenu).
    void CariDataPeraturan1Click() { searchSelectionInRegulations(); }
    void CariKamusRimbawan1Click() { lookUpSelectionIn(reference::Work::KamusRimbawan); }
    void CariKamusKonservasi1Click() { lookUpSelectionIn(reference::Work::KamusKonservasi); }
    void CariKamusPemerintahan1Click() { lookUpSelectionIn(reference::Work::KamusPemerintahan); }

    // Top bar.
    QLabel *JvLabel1 = nullptr;
    QLineEdit *eCari = nullptr;
    QPushButton *bCari = nullptr;
    QPushButton *JvNavPanelButton1 = nullptr; // "Refresh"
    // Navigation bar.
    QAction *DataSetFirst1 = nullptr;
    QAction *DataSetPrior1 = nullptr;
    QAction *DataSetNext1 = nullptr;
    QAction *DataSetLast1 = nullptr;
    QToolButton *bFirst = nullptr;
    QToolButton *bPrior = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QToolButton *bNext = nullptr;
    QToolButton *bLast = nullptr;
    QToolButton *JvNavPanelButton6 = nullptr; // copy
    QLabel *DBRecordNo = nullptr;
    // Panes.
    QSplitter *Splitter1 = nullptr;
    QListView *JvDBLookupList1 = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    ExplanationView *Memo1 = nullptr;
    // The pop-up menu and its items (EditPopupMenu, CariDataPeraturan1, ... SelectAll1) come from LookupMenu.

protected:
    // The work's entry of the reference works table gives the window its name, caption and manner.
    TReferenceWindow(reference::Work work, const ReferenceLinks &links, QWidget *parent);

    // The columns the search compares; in the list of tasks and functions, chosen by its check boxes.
    virtual reference::SearchColumns searchColumns();
    // The second row of the top bar (empty but for the list of tasks and functions).
    QVBoxLayout *topBar() const { return m_topBar; }

    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    QWidget *createSearchBar();
    QWidget *createNavigationBar();
    QWidget *createEntryArea();
    void connectControls();
    void createActions();
    void displayStep();
    void syncBoundControls();
    void termListCurrentChanged(int row);
    void showPopupMenu(const QPoint &position);
    QString selectedText() const;

    const reference::ReferenceWork &m_work;
    ReferenceLinks m_links;
    reference::ReferenceLookup m_lookup;
    QStringListModel *m_terms = nullptr;
    quint64 m_listedSearch = ~quint64(0);
    bool m_syncing = false;
    bool m_lastSearchFailed = false;
    catalogue::Query *m_abbreviationList = nullptr;
    bool m_abbreviationListSet = false;
    QVBoxLayout *m_topBar = nullptr;
};

} // namespace verdalis::ui
