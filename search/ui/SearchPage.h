#pragma once

#include "search/Paging.h"
#include "search/ResultRecords.h"
#include "search/SearchRun.h"
#include "session/Session.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace verdalis::ui {

class ResultListView;
class ResultPanel;
class RollOut;

// The search page of the main window: the search bar, the "Pencarian Lengkap" filters, the result list and
// the page view of result cards with its page buttons. It builds and shows; the main window's handlers decide.
// Whoever runs a search announces it here, so that what watches the page (the reading aids, the search history)
// learns of every run, and of its end, in one way.
class SearchPage : public QWidget
{
    Q_OBJECT

public:
    explicit SearchPage(QWidget *parent = nullptr);

    // The page's own scrolling, in a window too short for all of it.
    QScrollArea *PageScroll = nullptr;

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
    // Under the count: the content files that hold the text but await the catalogue update, so have no row.
    QLabel *lbMenungguKatalog = nullptr;
    // The search bar's place for buttons added to it (the reading aids'), at its right end or on a line below.
    QWidget *Panel1Tools = nullptr;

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
    ResultListView *StringGrid1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    QToolButton *bSebelum = nullptr;
    QToolButton *bBerikut = nullptr;
    QWidget *ToolBar2 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;

    // The filter lists: every entry ticked, except those the user had unticked before, which stay so.
    void fillFilterLists(const QStringList &years, const QStringList &types);
    static QStringList checkedTexts(const QListWidget *list);
    static void setChecks(QListWidget *list, bool checked);
    // The "all" box of a filter list was toggled: ticked, it ticks every entry; unticked by the user (not while
    // it follows the list), it unticks them.
    static void allBoxToggled(const QCheckBox *all, QListWidget *list, bool followingList);
    // An entry of a filter list was (un)ticked: the "all" box follows, ticked when every entry is;
    // `followingList` is true while it does.
    static void entryToggled(QCheckBox *all, const QListWidget *list, bool &followingList);
    // The result list shown in place of the cards, or the cards with the page bar.
    void showListView(bool list);

    // The result list's five titled columns at their widths, with one empty row.
    void setResultListTitles();
    void emptyResultList();
    // The rows of `hits` in the list, `total` rows in all.
    void showResultRows(const QStringList &hits, std::vector<search::ResultRow> rows, int total);

    // The cards of the page view, two a row; each is made once, hidden until it shows a result.
    std::vector<ResultPanel *> createCards(int count);
    // The first cards show `cards`, the others are hidden.
    void showCards(const std::vector<ResultPanel *> &panels, const std::vector<search::ResultCard> &cards);
    // The page buttons "1" to "20", made once in front of one another so that they read 1..20.
    std::array<QToolButton *, search::kPageButtons> createPageButtons();
    void showPageButtons(const std::array<QToolButton *, search::kPageButtons> &buttons,
                         const search::PageButtons &state);

    // The text of the result list's selected row, its cells separated by tabs: what Ctrl+C copies there.
    QString selectedRowText() const;

    // The line under the count naming how many content files hold the text without a catalogue record (beside the
    // `listed` hits counted); hidden when there are none.
    void showAwaitingCatalogue(const QStringList &files, int listed);

    // Whether local files dropped on the page are taken (to be added to the collection).
    void setFileDropsAccepted(bool accepted);

    // A search run with `settings` starts, and one has ended with `outcome`: emit `searchStarted` and
    // `searchFinished`.
    void announceSearchStarted(const session::SearchSettings &settings);
    void announceSearchFinished(const search::SearchOutcome &outcome);

signals:
    // A search run starts; every `searchStarted` is followed by one `searchFinished`.
    void searchStarted(const session::SearchSettings &settings);
    // A search run has ended and its results are shown. After a failed run the outcome lists no combined hits and
    // is not `found`; a run that could not finish carries its `failure`.
    void searchFinished(const search::SearchOutcome &outcome);
    // A double click or Enter on a row of the result list that shows the regulation `noData`.
    void openRequested(const QString &noData);
    // The cards show other results.
    void cardsShown();
    // Local files were dropped on the page.
    void filesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void openRow(int row);
    void fitResultColumns();
    void setTabOrder();
    QWidget *createSearchBar();
    // The search bar's controls for its width: the search box shrinks to a sensible width, then the label goes above
    // it; the count and the added buttons stand beside it while there is room, under it when not.
    void arrangeSearchBar();
    QWidget *createFilters();
    // The filters for the roll-out's width: the types' list gives way, then the years go under it.
    void arrangeFilters();
    QWidget *createResultList();
    QWidget *createPageView();
};

} // namespace verdalis::ui
