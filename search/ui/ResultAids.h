#pragma once

#include "search/HitContext.h"
#include "search/ResultRecords.h"
#include "search/SearchRun.h"
#include "search/ui/ResultTableModel.h"
#include "session/SearchHistory.h"
#include "session/Session.h"
#include "widgets/ReadingAidSettings.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QCompleter;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace verdalis::ui {

class SearchPage;
class SearchHistoryBox;
class ResultPanel;

// What the result aids ask of the installation; every function must be set. The hits themselves come with the
// page's `searchFinished`.
struct ResultSource
{
    std::function<QString()> pathContent; // the content folder, with a final separator
    // Every row of the result list for the combined hits of a search.
    std::function<std::vector<search::ResultRow>(const QStringList &hits)> rowsOf;
};

// The search page's reading aids, added to a page that already works without them: the number of hits and
// the context of each result in the result list ("Hasil", "Konteks") and on the cards, computed for the rows
// and cards shown only; sorting the list by a click on a column title (a second click reverses); "Ekspor
// Hasil" writing the list as CSV; the last searches as completion and drop-down of `eCari`; and the menu
// "Alat Baca" that switches each off. None of it changes what the search finds or the captions it shows.
class ResultAids : public QObject
{
    Q_OBJECT

public:
    static constexpr int ColumnHits = ResultTableModel::ColumnHits;
    static constexpr int ColumnContext = ResultTableModel::ColumnContext;

    // Adds the aids to the page, once: a second call gives the aids already there. `settingsFile` and
    // `historyFile` empty: the user's own files.
    static ResultAids *attach(SearchPage *page, ResultSource source, const QString &settingsFile = QString(),
                              const QString &historyFile = QString());
    // The aids of a page, or null.
    static ResultAids *of(SearchPage *page);

    QToolButton *exportButton() const { return m_exportButton; }
    QToolButton *menuButton() const { return m_menuButton; }
    QMenu *aidsMenu() const { return m_aidsMenu; }
    SearchHistoryBox *historyBox() const { return m_historyBox; }
    QMenu *historyMenu() const;
    QAction *historyAction() const;
    QCompleter *completer() const;
    const session::SearchHistory &history() const;
    ReadingAidSettings &settings() { return m_settings; }

    // "Ekspor Hasil": asks for a file and writes the result list, in the order shown, with the contexts.
    // True when the file was written.
    bool exportResults();
    // The command that empties the search history, after the user agreed.
    void clearHistory();
    // Switches an aid on or off for this user and shows the change at once.
    void setAidOn(ReadingAid aid, bool on);
    // Computes what the visible rows and cards lack now, instead of at the next turn of the event loop.
    void refreshNow();

    // The sort of the result list: the column, -1 for the order of the search.
    int sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ResultAids(SearchPage *page, ResultSource source, const QString &settingsFile, const QString &historyFile);

    void createControls();
    void applySettings();
    void scheduleRefresh();
    void refresh();
    void searchStarted(const session::SearchSettings &settings);
    void searchFinished(const search::SearchOutcome &outcome);
    void ensureColumns();
    void fillVisibleRows();
    void fillContextOfRow(int sourceRow);
    void fillCards();
    void watchCards();
    const search::HitContext &contextOfHit(int index);
    int hitIndexOfCatalogueNumber(const QString &number);
    void headerClicked(int column);
    void sortList();
    // The list holds the rows of this search, asking the source for them when it does not.
    void fillListForExport();
    ResultTableModel *results() const;

    QPointer<SearchPage> m_page;
    ResultSource m_source;
    ReadingAidSettings m_settings;
    SearchHistoryBox *m_historyBox = nullptr;

    QToolButton *m_exportButton = nullptr;
    QToolButton *m_menuButton = nullptr;
    QMenu *m_aidsMenu = nullptr;
    QTimer *m_refreshTimer = nullptr;

    // The search the contexts belong to: its combined hits (empty when it found nothing) and its patterns.
    QStringList m_hits;
    QStringList m_patterns;
    std::map<int, search::HitContext> m_contexts; // by hit index
    QHash<QString, int> m_hitOfNumber;            // catalogue number -> first hit index, made when cards ask
    bool m_hitOfNumberMade = false;

    int m_sortColumn = -1;
    bool m_descending = false;
    bool m_listRefilled = false;

    struct CardAids
    {
        QPointer<QLabel> context;
        QPointer<QLabel> count;
        int perihalHeight = 0;
    };
    QHash<ResultPanel *, CardAids> m_cards;
};

} // namespace verdalis::ui
