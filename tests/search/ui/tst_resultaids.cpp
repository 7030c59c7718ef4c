/*
 * Runs a real main window over a made-up installation of 60 regulations and checks what ResultAids
 * adds to the search page: hit count and context, sorting by title, CSV export and the search
 * history. init() builds a new installation and window for each test, and cleanup() takes them
 * away with the settings and history files, so a test may switch an aid off without touching the
 * next one. Expected values follow from a regulation's number n, which the tests read back out of
 * the shown document number. Menus block while open, so they are worked through timers.
 */
#include "app/ui/TMain1.h"
#include "search/HitContext.h"
#include "search/ResultCsv.h"
#include "search/ResultRecords.h"
#include "search/ui/ResultAids.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "session/SearchHistory.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/ReadingAidSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using verdalis::search::ResultRow;
using verdalis::testing::Installation;
using verdalis::testing::pageButtons;
using verdalis::testing::resultCards;
using verdalis::testing::resultList;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::ReadingAid;
using verdalis::ui::ReadingAidSettings;
using verdalis::ui::ResultAids;
using verdalis::ui::ResultListView;
using verdalis::ui::ResultSource;
using verdalis::ui::TMain1;

namespace {

// A multiple of both 3 and 4, so each document type gets 20 regulations and each hit count 15. The
// tests rely on this with plain numbers such as "60" and 20, which have to change along with it.
constexpr int kRegulations = 60;
// Picked by n % 3. The array runs against the alphabet, and neighbouring regulations differ in
// type, so a sort by type has to move rows.
const char *const kTypes[] = {"Undang-Undang", "Peraturan Pemerintah", "Keputusan Menteri"};

// Regulation n (1..60): "hutan" 1 + n % 4 times in its content.
int hitsOf(int n)
{
    // n = 4 gives 1, n = 1 gives 2, n = 3 gives 4. init() writes the content to match, and the
    // tests compare the shown counts with this.
    return 1 + n % 4;
}

// Both callbacks hold `main` by reference and ask its session at each call, so the window has to
// outlive the source made from it.
ResultSource sourceOf(TMain1 &main)
{
    ResultSource source;
    source.pathContent = [&main] { return main.session().folders.pathContent; };
    source.rowsOf = [&main](const QStringList &hits) {
        return verdalis::search::resultRows(hits, static_cast<int>(hits.size()), main.session().DataPeraturan1);
    };
    return source;
}

// The texts of column c from the top row down, in the order the list shows at the moment of the
// call.
QStringList column(const ResultListView *grid, int c)
{
    return verdalis::testing::resultColumn(grid, c);
}

// Clicks as a user would, through the header's viewport, so the header's own click handling takes
// part in the test.
void clickTitle(ResultListView *grid, int c)
{
    QHeaderView *header = grid->horizontalHeader();
    // Twelve pixels in from the section's left edge: on the title itself, away from the border
    // where a press could start a resize instead of a click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + 12, header->height() / 2));
}

// Chooses an item of a menu that a click or a key opens (the menu runs its own loop while open).
template <typename Open>
void chooseFromMenu(Open open, const QString &text)
{
    bool chosen = false;
    // Set before open(), because open() does not return until the menu closes. The timer fires
    // inside the menu's own loop, where the menu is the active popup.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            // The whole text has to match, including a tab and what follows it, as in the entries
            // of the history menu.
            if (action->text() == text) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
        // Without the wanted item the menu still has to be closed, or open() would never return.
        // `chosen` then stays false and the check below fails with the item's text.
        menu->close();
    });
    open();
    QTRY_VERIFY2(chosen, qPrintable(text));
}

// The entries from top to bottom, without the separators, so that a test can compare the list as a
// whole.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text());
        }
    }
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, init and cleanup, which it
// calls around them. Helpers therefore stand under plain `private`. Each test starts from the
// window that init() left and may destroy or replace it.
class TestResultAids : public QObject
{
    Q_OBJECT

private slots:
    // Done once, before the first path is asked for: from then on QStandardPaths names test
    // locations instead of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Files left by a run that broke off would otherwise bring switched-off aids or old
        // searches into this test.
        removeUserFiles();
        // Before the window starts, so that no dialog waits for a person; the tests set the
        // answers and file names beforehand.
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        for (int n = 1; n <= kRegulations; ++n) {
            const int year = 1990 + n % 30;
            // n = 1 becomes "Nomor 1 Tahun 1991", dated 1991-02-15. The month runs from 1 to 9,
            // which is why the zero before it can be fixed text.
            i.addRecord(100 + n, kTypes[n % 3], QStringLiteral("Nomor %1 Tahun %2").arg(n).arg(year),
                        QStringLiteral("%1-0%2-15").arg(year).arg(1 + n % 9), QStringLiteral("Tentang %1").arg(n),
                        QStringLiteral("Perihal peraturan %1").arg(n));
            // The file name carries the record's id: regulation 1 is record 101 with 101.mil. The
            // first sentence holds one "hutan" and each repeat adds one, so n = 3 gets three
            // repeats and four hits, while n = 4 gets no repeat and one hit. Every content has
            // "lindung"; "hutan rakyat" is missing where n is a multiple of 4.
            i.addContent(QStringLiteral("%1.mil").arg(100 + n),
                         QStringLiteral("Pengelolaan hutan nomor %1 di kawasan lindung.").arg(n) +
                             QStringLiteral(" Hutan rakyat.").repeated(hitsOf(n) - 1));
        }
        QVERIFY(i.isValid());
        startMain();
    }

    void cleanup()
    {
        // The window goes before the installation whose folder it was started on, and before the
        // user files are removed, so that nothing it may write on closing is left behind.
        m_main.reset();
        m_install.reset();
        Dialogs::setScripted(false);
        removeUserFiles();
    }

    void theShownRowsGetTheirContextAndNoOthers()
    {
        TMain1 &main = *m_main;
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("60"));
        ResultAids *aids = ResultAids::of(searchPageOf(main));
        // Brings the added columns up to date at once, so the checks below need not wait for it.
        aids->refreshNow();
        ResultListView *grid = resultList(main);
        QCOMPARE(grid->columnCount(), 7);
        QCOMPARE(verdalis::testing::resultTitle(grid, 5), QStringLiteral("Hasil"));
        QCOMPARE(verdalis::testing::resultTitle(grid, 6), QStringLiteral("Konteks"));
        const int lastShown = grid->rowAt(grid->viewport()->height() - 1);
        // rowAt() gives -1 where there is no row, which the lower bound also catches. The upper
        // bound keeps the last of the 60 rows well out of view, as the check for its empty context
        // needs.
        QVERIFY(lastShown > 3 && lastShown < 40);
        for (int r = 0; r <= lastShown; ++r) {
            // The second word of the document number is n: "Nomor 17 Tahun 2007" gives 17. This
            // works in whatever order the rows stand.
            const int n = grid->textAt(r, 2).section(u' ', 1, 1).toInt();
            QCOMPARE(grid->textAt(r, 5), QString::number(hitsOf(n)));
            QVERIFY2(grid->textAt(r, 6).startsWith(QStringLiteral("Pengelolaan hutan nomor %1").arg(n)),
                     qPrintable(grid->textAt(r, 6)));
        }
        // Rows below the view are not read until they are shown.
        QVERIFY(grid->textAt(grid->rowCount() - 1, 6).isEmpty());
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        // Ctrl+End moves to the last cell and scrolls it into view; its context is filled in
        // afterwards, hence the waiting check.
        QTest::keyClick(grid->viewport(), Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!grid->textAt(grid->rowCount() - 1, 6).isEmpty());
        const int n = grid->textAt(grid->rowCount() - 1, 2).section(u' ', 1, 1).toInt();
        QCOMPARE(grid->textAt(grid->rowCount() - 1, 5), QString::number(hitsOf(n)));

        // The five specified columns are exactly the search's rows.
        const std::vector<ResultRow> rows = verdalis::search::resultRows(
            main.searchState().hits, main.searchState().total, main.session().DataPeraturan1);
        // Has to hold before the loop, which uses the list's row numbers as indexes into `rows`.
        QCOMPARE(int(rows.size()), grid->rowCount());
        for (int r = 0; r < grid->rowCount(); ++r) {
            const ResultRow &row = rows[size_t(r)];
            // The parentheses around each list keep the commas inside the braces from being taken
            // for separate macro arguments.
            QCOMPARE(
                (QStringList{grid->textAt(r, 0), grid->textAt(r, 1), grid->textAt(r, 2), grid->textAt(r, 3),
                             grid->textAt(r, 4)}),
                (QStringList{QString::number(row.nomor), row.jenisDokumen, row.noDokumen, row.tanggal, row.tentang}));
        }
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            grid->scrollToTop();
            grid->horizontalScrollBar()->setValue(0);
            // Runs the event loop for a moment, so that what the scrolling set off is done before
            // the picture is taken.
            QTest::qWait(20);
            main.grab().save(QStringLiteral("/tmp/verdalis-resultaids-list.png"));
        }
    }

    void theCardsShowContextAndCount()
    {
        TMain1 &main = *m_main;
        // The page view instead of the list: a click on the list's header.
        QTest::mouseClick(searchPageOf(main)->JvRollOut2->header(), Qt::LeftButton);
        QTRY_VERIFY(searchPageOf(main)->Panel2->isVisible());
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        ResultAids::of(searchPageOf(main))->refreshNow();
        // The second card. The labels added to it are found by name, a fixed beginning plus the
        // card's own object name, which tells them apart from those of the other cards.
        verdalis::ui::ResultPanel *card = resultCards(main)[1];
        QVERIFY(card->isVisible());
        const int n = card->No_DokumenLabel->text().section(u' ', 1, 1).toInt();
        auto *count = card->findChild<QLabel *>(QStringLiteral("JumlahHasil_") + card->objectName());
        auto *context = card->findChild<QLabel *>(QStringLiteral("KonteksHasil_") + card->objectName());
        QVERIFY(count && context);
        QTRY_VERIFY(context->isVisible());
        QCOMPARE(count->text(), QStringLiteral("%1 hasil").arg(hitsOf(n)));
        // The card's context is rich text with the hit in bold, unlike the plain text in the
        // list's column.
        QVERIFY2(context->text().startsWith(QStringLiteral("Pengelolaan <b>hutan</b> nomor %1").arg(n)),
                 qPrintable(context->text()));
        // The context sits under the subject, which gives it its line; the button stays where it was.
        QVERIFY(context->geometry().top() >= card->PerihalLabel->geometry().bottom());
        QVERIFY(context->geometry().bottom() < card->BottomPanelPage->geometry().top());
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            main.grab().save(QStringLiteral("/tmp/verdalis-resultaids-cards.png"));
        }

        // Switched off, the card is as it was.
        const int withContext = card->PerihalLabel->height();
        chooseFromMenu([&] { QTest::mouseClick(ResultAids::of(searchPageOf(main))->menuButton(), Qt::LeftButton); },
                       ReadingAidSettings::caption(ReadingAid::ResultContext));
        QVERIFY(!context->isVisible());
        // The 18 pixels are the line that the subject gave up for the context; it gets them back
        // when the aid is switched off.
        QCOMPARE(card->PerihalLabel->height(), withContext + 18);
        // One switch serves both views: the list loses its two added columns as well, although it
        // is the cards that are showing.
        QCOMPARE(resultList(main)->columnCount(), 5);
        // A newly made settings object is asked, so the choice must have been stored and not only
        // applied to this window.
        QVERIFY(!ReadingAidSettings().isOn(ReadingAid::ResultContext));
    }

    void aClickOnATitleSortsAndASecondReverses()
    {
        TMain1 &main = *m_main;
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        ResultListView *grid = resultList(main);
        // Column 0 holds the running number of each row, so this is the order to which the later
        // checks return.
        const QStringList searchOrder = column(grid, 0);

        clickTitle(grid, 1);
        QStringList types = column(grid, 1);
        QStringList sortedTypes = types;
        std::sort(sortedTypes.begin(), sortedTypes.end());
        QCOMPARE(types, sortedTypes);
        QCOMPARE(types.first(), QStringLiteral("Keputusan Menteri"));
        // Equal types keep the order of the search.
        QStringList firstGroup;
        // Twenty rows are the whole first group: "Keputusan Menteri" has index 2, so it belongs to
        // n = 2, 5, ... 59.
        for (int r = 0; r < 20; ++r) {
            firstGroup.append(grid->textAt(r, 0));
        }
        // Compared as numbers, since as text "11" would come before "2".
        QVERIFY(std::is_sorted(firstGroup.begin(), firstGroup.end(),
                               [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); }));
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), 1);

        clickTitle(grid, 1);
        QCOMPARE(column(grid, 1).first(), QStringLiteral("Undang-Undang"));
        QCOMPARE(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Numbers by value, dates by the day they name.
        clickTitle(grid, 0);
        // A first click on another title starts ascending again, although the sort by type was
        // last descending.
        QCOMPARE(column(grid, 0), searchOrder);
        clickTitle(grid, 0);
        QCOMPARE(column(grid, 0).first(), QStringLiteral("60"));
        clickTitle(grid, 3);
        QStringList dates = column(grid, 3);
        // The shown date has the day first. Day 15, month 02, year 1991 becomes "19910215", so
        // comparing the texts compares the days.
        const auto dayOf = [](const QString &d) { return d.mid(6, 4) + d.mid(3, 2) + d.left(2); };
        QVERIFY(std::is_sorted(dates.begin(), dates.end(),
                               [&](const QString &a, const QString &b) { return dayOf(a) < dayOf(b); }));
        // Only n = 30 and n = 60 fall in 1990, as n % 30 is 0 for them.
        QCOMPARE(dates.first().right(4), QStringLiteral("1990"));

        // By the number of hits: each row's count is computed for the sort.
        clickTitle(grid, ResultAids::ColumnHits);
        clickTitle(grid, ResultAids::ColumnHits);
        QCOMPARE(column(grid, ResultAids::ColumnHits).first(), QStringLiteral("4"));
        QCOMPARE(column(grid, ResultAids::ColumnHits).last(), QStringLiteral("1"));
        // An empty cell equals QString(), so this fails if even one row, in view or not, is
        // without its context.
        QVERIFY(!column(grid, ResultAids::ColumnContext).contains(QString()));

        // A page button fills the list again: it keeps the chosen order.
        QTest::mouseClick(pageButtons(main)[19], Qt::LeftButton);
        QTRY_COMPARE(column(grid, ResultAids::ColumnHits).first(), QStringLiteral("4"));
        // A new search starts in the order of the search.
        verdalis::testing::searchFor(main, QStringLiteral("lindung"));
        // "lindung" is in every content, so the new search finds all 60 again, and its running
        // numbers can be compared with those of the first.
        QCOMPARE(column(grid, 0), searchOrder);
        QCOMPARE(grid->horizontalHeader()->isSortIndicatorShown(), false);

        // Switched off, a click on a title leaves the list in the order of the search.
        chooseFromMenu([&] { QTest::mouseClick(ResultAids::of(searchPageOf(main))->menuButton(), Qt::LeftButton); },
                       ReadingAidSettings::caption(ReadingAid::ResultSorting));
        QVERIFY(!ReadingAidSettings().isOn(ReadingAid::ResultSorting));
        clickTitle(grid, 1);
        // The click must not even reverse or mark anything: the numbers are in search order and no
        // sort arrow is shown.
        QCOMPARE(column(grid, 0), searchOrder);
        QCOMPARE(grid->horizontalHeader()->isSortIndicatorShown(), false);
    }

    void ekporHasilWritesTheListAsShown()
    {
        TMain1 &main = *m_main;
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        ResultListView *grid = resultList(main);
        clickTitle(grid, 2);
        clickTitle(grid, 2);
        QTemporaryDir dir;
        // Given without an ending; the export adds ".csv", as the file read back below shows.
        const QString file = dir.filePath(QStringLiteral("hasil"));
        Dialogs::setNextFileName(file);
        QTest::mouseClick(ResultAids::of(searchPageOf(main))->exportButton(), Qt::LeftButton);

        std::vector<ResultRow> rows = verdalis::search::resultRows(main.searchState().hits, main.searchState().total,
                                                                   main.session().DataPeraturan1);
        const QStringList shown = column(grid, 0);
        // Puts the search's rows in the order of the list by looking up each running number's
        // place in column 0. The numbers are unique, so no two rows tie.
        std::sort(rows.begin(), rows.end(), [&](const ResultRow &a, const ResultRow &b) {
            return shown.indexOf(QString::number(a.nomor)) < shown.indexOf(QString::number(b.nomor));
        });
        QCOMPARE(QString::number(rows.front().nomor), shown.first());
        // Worked out after the sort, because the contexts have to go with the rows in their final
        // order.
        const auto contexts =
            verdalis::search::contextsOfRows(main.session().folders.pathContent, main.searchState().hits, rows,
                                             verdalis::search::searchPatterns(QStringLiteral("hutan"), false));
        QCOMPARE(verdalis::testing::readFileForTest(file + QStringLiteral(".csv")),
                 verdalis::search::resultCsv(rows, contexts));
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Information);
        QVERIFY(Dialogs::lastShown().text.startsWith(QStringLiteral("60 hasil disimpan")));

        // A file that cannot be written is reported, not confirmed.
        Dialogs::clearShown();
        Dialogs::setNextFileName(dir.filePath(QStringLiteral("tidak-ada/hasil.csv")));
        QFile::remove(dir.filePath(QStringLiteral("tidak-ada")));
        // The temporary QFile closes at the end of the statement and leaves an empty file behind.
        // As "tidak-ada" is now a file, no path below it can be opened or created.
        QVERIFY(QFile(dir.filePath(QStringLiteral("tidak-ada"))).open(QIODevice::WriteOnly)); // a file, not a folder
        // Called directly instead of through the button, to see the result as well as the dialog.
        QVERIFY(!ResultAids::of(searchPageOf(main))->exportResults());
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
    }

    void theSearchHistoryCompletesAndRepeatsSearches()
    {
        TMain1 &main = *m_main;
        ResultAids *aids = ResultAids::of(searchPageOf(main));
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        // A phrase search narrowed to one type.
        QTest::mouseClick(searchPageOf(main)->JvRollOut1->header(), Qt::LeftButton);
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        QTest::mouseClick(searchPageOf(main)->cbJenisDokumen, Qt::LeftButton);
        // Ticks the last type in the list, whichever that is; its text is kept to compare with the
        // stored entry.
        searchPageOf(main)->clbDokumen->item(searchPageOf(main)->clbDokumen->count() - 1)->setCheckState(Qt::Checked);
        const QString onlyType =
            searchPageOf(main)->clbDokumen->item(searchPageOf(main)->clbDokumen->count() - 1)->text();
        verdalis::testing::searchFor(main, QStringLiteral("hutan rakyat"), true);
        // Kept so that the search repeated from the history can be shown to find the same number.
        const QString narrowedTotal = searchPageOf(main)->lbTotalData->text();
        // Too short to search: not kept.
        verdalis::testing::searchFor(main, QStringLiteral("hu"));

        // Newest first, and without "hu".
        QCOMPARE(aids->history().texts(), (QStringList{"hutan rakyat", "hutan"}));
        QCOMPARE(aids->history().entries().first().types, QStringList{onlyType});
        QCOMPARE(searchPageOf(main)->eCari->completer(), aids->completer());
        searchPageOf(main)->eCari->clear();
        searchPageOf(main)->eCari->setFocus();
        // "rak" begins the second word, so the completion has to look inside the kept texts and
        // not only at their start.
        QTest::keyClicks(searchPageOf(main)->eCari, QStringLiteral("rak"));
        QTRY_VERIFY(aids->completer()->popup()->isVisible());
        QCOMPARE(aids->completer()->currentCompletion(), QStringLiteral("hutan rakyat"));
        // Otherwise the completion list could still be the active popup when chooseFromMenu looks
        // for a menu.
        aids->completer()->popup()->hide();

        // The drop-down (Alt+Down): each search with its mode; choosing one runs it again as it was run.
        QTest::mouseClick(searchPageOf(main)->JvRollOut1->header(), Qt::LeftButton);
        QVERIFY(!searchPageOf(main)->JvRollOut1->isExpanded());
        // With the panel folded and the other mode chosen, the phrase mode and the open panel seen
        // afterwards can only come from the repeated entry.
        searchPageOf(main)->rbKata->setChecked(true);
        QStringList listed;
        chooseFromMenu(
            [&] {
                // A second timer for the same reason as in chooseFromMenu: the key press below
                // does not return while the menu is open.
                QTimer::singleShot(0, [&] { listed = menuTexts(aids->historyMenu()); });
                searchPageOf(main)->eCari->setFocus();
                QTest::keyClick(searchPageOf(main)->eCari, Qt::Key_Down, Qt::AltModifier);
            },
            QStringLiteral("hutan rakyat\tFrasa, Pencarian Lengkap"));
        // The tab is part of the action's text; a menu shows what follows it in the column for
        // shortcuts. The plain word search has no "Pencarian Lengkap", as it was run with the
        // panel folded.
        QCOMPARE(listed,
                 (QStringList{"hutan rakyat\tFrasa, Pencarian Lengkap", "hutan\tKata", "Hapus Riwayat Pencarian"}));
        QCOMPARE(searchPageOf(main)->eCari->text(), QStringLiteral("hutan rakyat"));
        QVERIFY(searchPageOf(main)->rbFrasa->isChecked());
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        QCOMPARE(verdalis::ui::SearchPage::checkedTexts(searchPageOf(main)->clbDokumen), QStringList{onlyType});
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), narrowedTotal);

        // Kept for the next run of the program.
        m_main.reset();
        startMain();
        // `main` refers to the window just destroyed. From here on the test goes through *m_main
        // and asks for the aids again.
        aids = ResultAids::of(searchPageOf(*m_main));
        QCOMPARE(aids->history().texts(), (QStringList{"hutan rakyat", "hutan"}));

        // "Hapus Riwayat Pencarian" after the user agreed.
        Dialogs::setNextAnswer(false);
        // The user says no, so both searches have to stay.
        aids->clearHistory();
        QCOMPARE(aids->history().texts().size(), 2);
        Dialogs::setNextAnswer(true);
        chooseFromMenu([&] { QTest::mouseClick(aids->menuButton(), Qt::LeftButton); },
                       QStringLiteral("Hapus Riwayat Pencarian"));
        QVERIFY(aids->history().entries().isEmpty());
        // Read from the file by an object of its own, to show that the searches are gone from the
        // disk and not only from memory.
        verdalis::session::SearchHistory stored(aids->history().filePath());
        stored.load();
        QVERIFY(stored.entries().isEmpty());

        // Switched off: no completion, no drop-down, nothing kept.
        chooseFromMenu([&] { QTest::mouseClick(aids->menuButton(), Qt::LeftButton); },
                       ReadingAidSettings::caption(ReadingAid::SearchHistory));
        QVERIFY(!searchPageOf(*m_main)->eCari->completer());
        QVERIFY(!aids->historyAction()->isVisible());
        verdalis::testing::searchFor(*m_main, QStringLiteral("hutan"));
        // The history was emptied above, so an empty list here means that this search was not
        // added.
        QVERIFY(aids->history().entries().isEmpty());
    }

    void attachingAgainAddsNothing()
    {
        TMain1 &main = *m_main;
        ResultAids *aids = ResultAids::of(searchPageOf(main));
        // startMain() has attached once already. A second call has to return the same object, and
        // the counts below show that it made no second button or action.
        QCOMPARE(ResultAids::attach(searchPageOf(main), sourceOf(main)), aids);
        QCOMPARE(searchPageOf(main)->Panel1->findChildren<QToolButton *>(QStringLiteral("bEksporHasil")).size(), 1);
        QCOMPARE(searchPageOf(main)->eCari->actions().size(), 1);
        // With no result yet there is nothing to export.
        QVERIFY(!aids->exportButton()->isEnabled());
        // The specified captions of the search bar are as they were.
        QCOMPARE(searchPageOf(main)->lbDetik->text(), QStringLiteral("00,000"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));
        // The buttons stand clear of the count.
        QWidget *bar = searchPageOf(main)->Panel1;
        for (QToolButton *button : {aids->exportButton(), aids->menuButton()}) {
            // mapTo() gives the button's place in the coordinates of Panel1, whatever widgets lie
            // between, so that it can be held against the labels' geometry.
            const QRect place(button->mapTo(bar, QPoint()), button->size());
            QVERIFY(!place.intersects(searchPageOf(main)->lbTotalData->geometry()));
            QVERIFY(!place.intersects(searchPageOf(main)->Label2->geometry()));
        }
    }

private:
    // Also used within a test to start the program again. The caller resets m_main first: the
    // assignment alone would build the new window while the old one still exists.
    void startMain()
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        QVERIFY(m_main->startedUp());
        ResultAids::attach(searchPageOf(*m_main), sourceOf(*m_main));
        // A fixed size, since the number of rows in view and the places of the clicks depend on
        // it.
        m_main->resize(1100, 700);
        m_main->show();
        // Visibility checks and simulated clicks need the window to be really on the screen;
        // making it active lets the search field take the focus and the keys.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QApplication::setActiveWindow(m_main.get());
    }

    // Called before the window starts and after it is gone. A file that is not there is no error,
    // as remove() then only returns false.
    static void removeUserFiles()
    {
        QFile::remove(ReadingAidSettings::defaultFilePath());
        QFile::remove(verdalis::session::SearchHistory::defaultFilePath());
    }

    // Declared before m_main so that, should both still be set when the test object goes, the
    // window is destroyed first.
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

// Makes a full QApplication, which the widgets, menus and popups of these tests need.
QTEST_MAIN(TestResultAids)
#include "tst_resultaids.moc"
