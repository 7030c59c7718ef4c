/*
 * Drives the main window through start-up, searching, narrowing, paging, settings and exit, and
 * compares what it shows with what its search state holds. Before each test init() writes an
 * installation with a small catalogue and matching text files, and open() builds the window on
 * that folder. A test that needs a damaged or larger installation changes the files before the
 * window is built, because the lists of files and filters are taken at start-up. Messages are
 * recorded and questions answered in advance through Dialogs, so the tests read afterwards what a
 * user would have seen.
 */
#include "app/ui/TFormProgress1.h"
#include "app/ui/TMain1.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/TOlahData1.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::testing::operationRunning;
using verdalis::testing::pageButtons;
using verdalis::testing::resultCards;
using verdalis::testing::resultList;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TFormProgress1;
using verdalis::ui::TMain1;

namespace {

// Gives the captions in the order of the pages, with "*" after the marked one, such as "1", "2",
// "3*". The array runs the other way: page button 1 is at index 19, so the loop counts down.
QStringList visiblePageButtons(const TMain1 &main)
{
    QStringList captions;
    for (int j = 19; j >= 0; --j) {
        const QToolButton *b = pageButtons(main)[static_cast<size_t>(j)];
        // Asks whether the button would be seen if the tool bar were, which works although the
        // main window is not shown in the paging test.
        if (b->isVisibleTo(searchPageOf(main)->ToolBar2)) {
            captions.append(b->text() + (b->property("marked").toBool() ? QStringLiteral("*") : QString()));
        }
    }
    return captions;
}

// `frasa` chooses the phrase search, which adds the files containing single words; without it the
// text is looked for as one piece.
void search(TMain1 &main, const QString &text, bool frasa = false)
{
    verdalis::testing::searchFor(main, text, frasa);
}

} // namespace

// The records and files set up in init() are shared by all tests, and many expected lists are
// worked out from their exact wording. A change to one text can therefore alter the hits of
// several tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok kehutanan");
        // The one date with a time of day and the one title with a line break, for the test of how
        // the columns show them.
        i.addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08 10:15:00",
                    "Tata Hutan\r\ndan Penyusunan", "Tata hutan");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung",
                    "Kawasan lindung");
        i.addRecord(6004, "Keputusan Menteri Kehutanan", "SK.456/Kpts-II/1999", "1999-11-02", "Taman Nasional",
                    "Konservasi");
        // Neither type nor date: it adds nothing to the filter lists and is dropped as soon as the
        // filters narrow a search.
        i.addRecord(6005, "", "SK.1/2001", "", "Tanpa jenis dan tanggal", "");
        i.addContent("1001.mil", "Undang-undang tentang kehutanan dan hutan lindung.");
        // Holds both "hutan" and "lindung" but not next to each other, so it is a hit for the
        // words and not for the phrase.
        i.addContent("2002.mil", "Tata hutan: HUTAN produksi dan lindung.");
        i.addContent("4003.mil", "Kawasan hutan lindung dijaga.");
        i.addContent("6004.mil", "Taman nasional untuk konservasi; lindung.");
        i.addContent("6005.mil", "hutan lindung tanpa catatan lengkap");
        // Has no catalogue record on purpose: the content search finds it, but the result list
        // must leave it out.
        i.addContent("9999.mil", "hutan lindung tanpa katalog");
        // The three leading bytes are the UTF-8 byte order mark, and the accented letter takes two
        // bytes after them, so this file is read wrongly unless its encoding is recognised.
        i.addContentBytes("7007.mil", QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Caf\u00e9 rimba").toUtf8());
        i.addRecord(7007, "Surat Edaran", "SE.1/2010", "2010-05-05", "Rimba", "");
    }

    void cleanup()
    {
        // The window works on the installation's folder and must be gone before the folder is.
        m_main.reset();
        m_install.reset();
    }

    void startsInTheListViewWithFilledFilters()
    {
        TMain1 &main = open();
        QVERIFY(main.startedUp());
        // The order of the names is also the order in which a search goes through the files, and
        // so the order of the hits. 9999.mil is listed although the catalogue does not know it.
        QCOMPARE(main.session().FileList,
                 (QStringList{"1001.mil", "2002.mil", "4003.mil", "6004.mil", "6005.mil", "7007.mil", "9999.mil"}));
        QStringList types;
        for (int r = 0; r < searchPageOf(main)->clbDokumen->count(); ++r) {
            types.append(searchPageOf(main)->clbDokumen->item(r)->text());
            QCOMPARE(searchPageOf(main)->clbDokumen->item(r)->checkState(), Qt::Checked);
        }
        // Sorted and without repeats or an empty entry: six records give five types, because 6005
        // has none.
        QCOMPARE(types, (QStringList{"Keputusan Menteri Kehutanan", "Peraturan Menteri Kehutanan",
                                     "Peraturan Pemerintah", "Surat Edaran", "Undang-Undang"}));
        // The distinct years are 1999, 2004, 2007 and 2010, in ascending order.
        QCOMPARE(searchPageOf(main)->clbTahun->item(0)->text(), QStringLiteral("1999"));
        QCOMPARE(searchPageOf(main)->clbTahun->count(), 4); // 1999 twice, and the record without a date adds none
        // While this roll-out is expanded the window is in the list view, with the page panel
        // hidden; the other roll-out holds the filters, which do nothing while it is closed.
        QVERIFY(searchPageOf(main)->JvRollOut2->isExpanded());
        QVERIFY(!searchPageOf(main)->JvRollOut1->isExpanded());
        QVERIFY(searchPageOf(main)->Panel2->isHidden());
        // The five columns of the result list, then the reading aids' hit count and context.
        QCOMPARE(resultList(main)->columnCount(), 7);
        QCOMPARE(verdalis::testing::resultTitle(resultList(main), 5), QStringLiteral("Hasil"));
        QCOMPARE(verdalis::testing::resultTitle(resultList(main), 3), QStringLiteral("Tanggal"));
        QCOMPARE(resultList(main)->columnWidth(4), 350);
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));
    }

    void wordSearchFillsTheListInHitOrder()
    {
        TMain1 &main = open();
        search(main, QStringLiteral("hutan lindung"));
        // 9999.mil has no catalogue record: it is not counted, and the line under the count names it apart.
        QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "4003.mil", "6005.mil"}));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("3"));
        // The first column is a running number over the rows shown, so leaving out 9999.mil makes
        // no gap in it.
        QCOMPARE(verdalis::testing::resultColumn(resultList(main), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(verdalis::testing::resultColumn(resultList(main), 2),
                 (QStringList{"Nomor 41 Tahun 1999", "P.12/Menhut-II/2004", "SK.1/2001"}));
        QVERIFY(!searchPageOf(main)->lbMenungguKatalog->isHidden());
        QCOMPARE(searchPageOf(main)->lbMenungguKatalog->toolTip(), QStringLiteral("9999.mil"));
        QCOMPARE(main.searchState().searchedText, QStringLiteral("hutan lindung"));
        QCOMPARE(main.searchState().highlightWords, QStringLiteral("hutan lindung"));
        QVERIFY(searchPageOf(main)->lbDetik->text().contains(QLatin1Char(',')));
        QVERIFY(Dialogs::shown().isEmpty());
        // The indicator object still exists after the search and is just hidden, so it can be
        // asked here.
        QVERIFY(main.currentProgress()->isHidden());
    }

    // A pipe would block every read and a dangling link fails every one: both are left out, named once in one
    // warning at start-up, and the search goes on over the other files.
    void filesThatCannotBeSearchedAreListedOnceAtStartUp()
    {
        const QByteArray pipe = QFile::encodeName(m_install->contentFolder() + QStringLiteral("3003.mil"));
        // Both bad entries are made before open(), since the folder is examined at start-up.
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // The first argument is the target, which does not exist, and the second is the link that
        // is created in the content folder.
        QVERIFY(QFile::link(m_install->folder() + QStringLiteral("TidakAda.mil"),
                            m_install->contentFolder() + QStringLiteral("5005.mil")));
        TMain1 &main = open();
        QVERIFY(main.startedUp());
        QCOMPARE(Dialogs::shown().size(), 1);
        const Dialogs::Shown warning = Dialogs::lastShown();
        QCOMPARE(warning.kind, Dialogs::Kind::Warning);
        QVERIFY(warning.text.startsWith(QStringLiteral("2 berkas di folder isi dilewati")));
        QVERIFY(warning.text.contains(QStringLiteral("3003.mil")));
        QVERIFY(warning.text.contains(QStringLiteral("5005.mil")));

        // Empties the record of messages, so that the last check speaks for the search alone and
        // not for the start-up warning.
        Dialogs::clearShown();
        search(main, QStringLiteral("hutan lindung"));
        QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "4003.mil", "6005.mil"}));
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void phraseSearchAppendsWordHitsOnce()
    {
        TMain1 &main = open();
        search(main, QStringLiteral("hutan lindung"), true);
        // The files with the phrase itself. 9999.mil is among them, since the catalogue is not
        // asked at this stage.
        QCOMPARE(main.searchState().fileSF, (QStringList{"1001.mil", "4003.mil", "6005.mil", "9999.mil"}));
        // One entry for each word found, without the files already in fileSF: 2002.mil is entered
        // for "hutan" and again for "lindung", 6004.mil for "lindung" alone.
        QCOMPARE(main.searchState().fileSK, (QStringList{"2002.mil", "2002.mil", "6004.mil"}));
        // The phrase hits come first, less 9999.mil, then the word hits with the second 2002.mil
        // dropped: 3 + 2 = 5 rows.
        QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "4003.mil", "6005.mil", "2002.mil", "6004.mil"}));
        QCOMPARE(verdalis::testing::resultColumn(resultList(main), 0), (QStringList{"1", "2", "3", "4", "5"}));
        // The date column shows the time only when the value has one; line breaks in "Tentang" become blanks.
        QCOMPARE(resultList(main)->textAt(3, 3), QStringLiteral("08/01/2007 10:15:00"));
        QCOMPARE(resultList(main)->textAt(3, 4), QStringLiteral("Tata Hutan dan Penyusunan"));
        QCOMPARE(resultList(main)->textAt(0, 3), QStringLiteral("30/09/1999"));
    }

    void phraseNowhereButWordsSomewhereIsNotFound()
    {
        TMain1 &main = open();
        search(main, QStringLiteral("lindung produksi"), true);
        // Shows that single words were found, so the count of 0 below comes from the missing
        // phrase and not from an empty search.
        QVERIFY(!main.searchState().fileSK.isEmpty());
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));
        QCOMPARE(Dialogs::lastShown().text,
                 QStringLiteral("Data tidak ditemukan !!\rMohon periksa kembali kata pencarian anda."));
        // The text is left selected, so that typing replaces it at once.
        QCOMPARE(searchPageOf(main)->eCari->selectedText(), QStringLiteral("lindung produksi"));
        // The text searched stays the phrase; the viewers highlight the word the content search was given last.
        QCOMPARE(main.searchState().searchedText, QStringLiteral("lindung produksi"));
        QCOMPARE(main.searchState().highlightWords, QStringLiteral("produksi"));
    }

    void aTextShorterThanThreeDoesNothing()
    {
        TMain1 &main = open();
        // A real search first, so that there are hits which the short text could wrongly clear.
        search(main, QStringLiteral("hutan"));
        const QStringList before = main.searchState().hits;
        search(main, QStringLiteral("ab"));
        QCOMPARE(main.searchState().hits, before);
        // Compared with the count of the first search: the text of two letters must leave the
        // display as well as the state alone.
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QString::number(before.size()));
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void accentedWordIsFoundInAUtf8File()
    {
        TMain1 &main = open();
        // The capital accented letter must match the small one in the file, so ignoring case has
        // to work beyond ASCII.
        search(main, QString::fromUtf8("CAF\u00c9"));
        QCOMPARE(main.searchState().hits, QStringList{"7007.mil"});
    }

    void narrowingKeepsRecordsThatPassTheFilters()
    {
        TMain1 &main = open();
        // Expanding this panel is what turns the narrowing on; the same search with the panel
        // closed gives three hits, with 6005.mil as the third.
        searchPageOf(main)->JvRollOut1->click();
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        search(main, QStringLiteral("hutan lindung"));
        // The record without type and date and the file without a record are dropped.
        QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "4003.mil"}));

        // Unticking one type unticks the all-box only; the other types keep their ticks.
        QListWidgetItem *uu = searchPageOf(main)->clbDokumen->findItems("Undang-Undang", Qt::MatchExactly).first();
        uu->setCheckState(Qt::Unchecked);
        // The all-box follows the list: one unticked type clears it, and ticking that type again
        // further down sets it.
        QVERIFY(!searchPageOf(main)->cbJenisDokumen->isChecked());
        QCOMPARE(
            searchPageOf(main)->clbDokumen->findItems("Peraturan Pemerintah", Qt::MatchExactly).first()->checkState(),
            Qt::Checked);
        search(main, QStringLiteral("hutan lindung"));
        // 1001.mil is the one of the two hits whose type was unticked.
        QCOMPARE(main.searchState().hits, QStringList{"4003.mil"});
        uu->setCheckState(Qt::Checked);
        QVERIFY(searchPageOf(main)->cbJenisDokumen->isChecked());

        // Now the title in the catalogue is searched and not the text of the file. "Kehutanan"
        // also occurs in the type of other records, but 1001 alone has it in the title.
        searchPageOf(main)->ComboBox1->setCurrentText(QStringLiteral("Tentang"));
        search(main, QStringLiteral("kehutanan"));
        QCOMPARE(main.searchState().hits, QStringList{"1001.mil"});

        // Unticking the all-box unticks every type: no type group, the years alone narrow.
        searchPageOf(main)->ComboBox1->setCurrentText(QStringLiteral("Isi Dokumen"));
        searchPageOf(main)->cbJenisDokumen->setChecked(false);
        QCOMPARE(searchPageOf(main)->clbDokumen->item(0)->checkState(), Qt::Unchecked);
        search(main, QStringLiteral("hutan lindung"));
        // Without a ticked type the types are ignored rather than excluding everything. 6005 stays
        // out because it has no date and so no year that could match.
        QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "4003.mil"}));
    }

    void pageViewShowsCardsAndPageButtons()
    {
        // Adds the records 101 to 145 before the window is built. At 20 cards a page they make two
        // full pages and a third with five.
        for (int n = 1; n <= 45; ++n) {
            m_install->addRecord(100 + n, "Undang-Undang", QStringLiteral("Nomor %1").arg(n), "2001-02-03",
                                 QStringLiteral("Judul %1").arg(n), QStringLiteral("Perihal %1").arg(n));
            m_install->addContent(QStringLiteral("%1.mil").arg(100 + n), QStringLiteral("rimbawan %1").arg(n));
        }
        TMain1 &fresh = open();
        searchPageOf(fresh)->JvRollOut2->click(); // to the page view
        QVERIFY(!searchPageOf(fresh)->JvRollOut2->isExpanded());
        QVERIFY(!searchPageOf(fresh)->Panel2->isHidden());
        QVERIFY(!searchPageOf(fresh)->lbPageInfo->isHidden());
        search(fresh, QStringLiteral("rimbawan"));
        QCOMPARE(fresh.searchState().total, 45);
        QCOMPARE(searchPageOf(fresh)->lbPageInfo->text(), QStringLiteral("1 - 3"));
        // 45 hits need three pages, and the first is marked after a new search.
        QCOMPARE(visiblePageButtons(fresh), (QStringList{"1*", "2", "3"}));
        // With all three pages within reach of the page buttons there is nothing to move on or
        // back to.
        QVERIFY(!searchPageOf(fresh)->bBerikut->isEnabled());
        QVERIFY(!searchPageOf(fresh)->bSebelum->isEnabled());
        // The twentieth card is used, so the first page is full.
        QVERIFY(resultCards(fresh)[19]->isVisibleTo(searchPageOf(fresh)->ScrollBox1->widget()));
        QCOMPARE(resultCards(fresh)[0]->No_DokumenLabel->text(), QStringLiteral("Nomor 1"));
        // The number in brackets is the record's number, 100 + 1, and not the position in the
        // list.
        QCOMPARE(resultCards(fresh)[0]->No_DataLabel->text(), QStringLiteral("[101]"));
        QCOMPARE(resultCards(fresh)[0]->TanggalLabel->text(), QStringLiteral("03/02/2001"));
        QCOMPARE(resultCards(fresh)[0]->PerihalLabel->toPlainText(), QStringLiteral("Perihal 1"));
        QCOMPARE(resultCards(fresh)[0]->BottomPanelPage->toolTip(), QStringLiteral("Lihat Dokumen > 101"));

        // Page 1 is at index 19, so page 3 is at 19 - 2 = 17.
        QToolButton *third = pageButtons(fresh)[17];
        QCOMPARE(third->text(), QStringLiteral("3"));
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(visiblePageButtons(fresh), (QStringList{"1", "2", "3*"}));
        int shown = 0;
        for (auto *panel : resultCards(fresh)) {
            shown += panel->isVisibleTo(searchPageOf(fresh)->ScrollBox1->widget()) ? 1 : 0;
        }
        // 45 - 2 x 20 = 5 cards; the other fifteen must be hidden, or they would still show
        // records of the page before.
        QCOMPARE(shown, 5);
        // The third page starts with hit 41, so its fifth card is hit 45.
        QCOMPARE(resultCards(fresh)[4]->No_DokumenLabel->text(), QStringLiteral("Nomor 45"));
        QVERIFY(resultList(fresh)->rowCount() == 0); // the list is not filled in the page view

        // Back to the list view: the list is refilled from the hits, and so is the page last shown.
        resultCards(fresh)[0]->No_DokumenLabel->setText(QString());
        searchPageOf(fresh)->JvRollOut2->click();
        QCOMPARE(resultList(fresh)->rowCount(), 45);
        QVERIFY(searchPageOf(fresh)->Panel2->isHidden());
        // The page last shown was the third, whose first card is hit 41.
        QCOMPARE(resultCards(fresh)[0]->No_DokumenLabel->text(), QStringLiteral("Nomor 41"));

        // A run in the list view leaves the panels alone: back in the page view they show the earlier page.
        search(fresh, QStringLiteral("rimbawan 1"));
        QCOMPARE(fresh.searchState().total, 11); // "rimbawan 1" and "rimbawan 10" to "rimbawan 19"
        searchPageOf(fresh)->JvRollOut2->click();
        // The page buttons already follow the new search, whose 11 hits fit on one page, while the
        // cards still hold page 3 of the earlier one.
        QCOMPARE(visiblePageButtons(fresh), QStringList{"1*"});
        QCOMPARE(resultCards(fresh)[0]->No_DokumenLabel->text(), QStringLiteral("Nomor 41"));
    }

    void dropDownPanelsToggleUnderTheirButtons()
    {
        TMain1 &main = open();
        // The window must really be shown here, since the clicks and the positions of the panels
        // need a laid out command bar.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget *pustaka = main.findChild<QWidget *>(QStringLiteral("TPustaka1"));
        QWidget *bantuan = main.findChild<QWidget *>(QStringLiteral("TBantuan1"));
        QVERIFY(pustaka && bantuan);
        QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
        QVERIFY(pustaka->isVisible());
        QCOMPARE(pustaka->y(), 43);
        // The strip of buttons is centred in the bar, so the panel's x is the free space on the
        // left plus the button's place in the strip. With a bar of 1000 and a strip of 600 that is
        // 200 plus the button's x.
        QCOMPARE(pustaka->x(), (commandBarOf(main)->width() - commandBarOf(main)->ToolBar1->width()) / 2 +
                                   commandBarOf(main)->bPustaka->x());
        QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
        QVERIFY(!pustaka->isVisible());
        // Opened once more so that the click on the other button has an open panel to replace; two
        // panels must not be open together.
        QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
        QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
        QVERIFY(!pustaka->isVisible());
        QVERIFY(bantuan->isVisible());
        // On the search page the processing panel drops down only to add regulations, which this installation
        // can take: it replaces the open panel.
        commandBarOf(main)->bOlahData->click();
        QVERIFY(!bantuan->isVisible());
        QVERIFY(main.windows().OlahData1->isVisible());
        QVERIFY(!main.windows().OlahData1->bOlahData1->isEnabled());
        QVERIFY(main.windows().OlahData1->bOlahData3->isEnabled());
        // After a resize the command bar is centred again.
        main.resize(1200, 800);
        // Uses the same whole-number division as the window, so an odd remainder of one pixel does
        // not upset the comparison.
        QCOMPARE(commandBarOf(main)->ToolBar1->x(),
                 (commandBarOf(main)->width() - commandBarOf(main)->ToolBar1->width()) / 2);
    }

    void showingPlacesTheReferenceWindowsAtTheLowerRight()
    {
        TMain1 &main = open();
        // Moved before it is shown, because showing is what places the six windows. A corner away
        // from (0, 0) reveals whether the window's own position enters the sum.
        main.move(30, 20);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QList<QWidget *> windows = main.windows().referenceWindows();
        QCOMPARE(windows.size(), 6);
        for (QWidget *w : windows) {
            // The right edges stand 10 pixels inside the main window's, whatever the width of each
            // window; with the main window at x = 30 that is 20 plus its width.
            QCOMPARE(w->x() + w->width(), main.x() + main.width() - 10);
            // The height of the main window alone decides y; its own y of 20 is not added.
            QCOMPARE(w->y(), main.height() - w->height());
            // Placing a window must not open it.
            QVERIFY(!w->isVisible());
        }
    }

    void answeringNoToTheExitQuestionKeepsTheProgramRunning()
    {
        TMain1 &main = open();
        main.show();
        // Set before the click, because the question is asked and answered inside it.
        Dialogs::setNextAnswer(false);
        QTest::mouseClick(commandBarOf(main)->JvNavPanelButton2, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().text,
                 QStringLiteral("Apakah Anda ingin keluar dan menutup semua aplikasi Verdalis ?"));
        QCOMPARE(Dialogs::lastShown().caption, QStringLiteral("Peringatan"));
        QVERIFY(main.isVisible());
    }

    void savingTheSettingsRewritesEveryLine()
    {
        TMain1 &main = open();
        const QStringList before = m_install->settingsLines();
        // Changes the settings held in memory; the file still has the old line until
        // SimpanPengaturan() writes it.
        main.session().Pengaturan[3] = QStringLiteral("tidak dipakai");
        QVERIFY(main.SimpanPengaturan());
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Pengaturan telah diubah !!"));
        // Starts from all the old lines and alters one, so the comparison also proves that the
        // others were written back unchanged.
        QStringList expected = before;
        expected[3] = QStringLiteral("tidak dipakai");
        QCOMPARE(m_install->settingsLines(), expected);
    }

    void aFailedSearchClosesTheIndicatorAndKeepsEarlierHits()
    {
        TMain1 &main = open();
        // Removed after open(), so the file is still in the list taken at start-up and the search
        // fails when it comes to read it.
        QVERIFY(QFile::remove(m_install->contentFolder() + "2002.mil"));
        search(main, QStringLiteral("hutan"));
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QVERIFY(Dialogs::lastShown().text.contains(QStringLiteral("2002.mil")));
        // The failure path has to tidy up like the normal one: a visible indicator or a run still
        // marked as going on would block the next search.
        QVERIFY(main.currentProgress()->isHidden());
        // Files are read in the order of their names, so 1001.mil had been found before 2002.mil
        // failed. The hit stays in the state but is not counted on the page.
        QCOMPARE(main.searchState().fileSF, QStringList{"1001.mil"});
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));
        QVERIFY(!operationRunning(main));
    }

    void aSecondSearchCannotStartWhileOneRuns()
    {
        TMain1 &main = open();
        searchPageOf(main)->eCari->setText(QStringLiteral("hutan lindung"));
        TFormProgress1 *indicatorOfNested = nullptr;
        bool runningAtThatMoment = false;
        // The indicator lets pending events through; a click that arrives then must not start a new run.
        QTimer::singleShot(0, &main, [&] {
            runningAtThatMoment = operationRunning(main);
            TFormProgress1 *before = main.currentProgress();
            searchPageOf(main)->bCari->click();
            // A nested run would have opened an indicator of its own, so an unchanged pointer
            // means that the second click started nothing.
            indicatorOfNested = main.currentProgress() == before ? nullptr : main.currentProgress();
        });
        searchPageOf(main)->bCari->click();
        // Without this the test could pass for the wrong reason, with the timer firing before or
        // after the search and not during it.
        QVERIFY(runningAtThatMoment);
        QVERIFY(indicatorOfNested == nullptr);
        QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "4003.mil", "6005.mil"}));
    }

    void theIndicatorShowsItsFirstTextAndCutsLongOnes()
    {
        TMain1 &main = open();
        main.show();
        main.LoadProgress(QStringLiteral("Proses Pencarian..."));
        TFormProgress1 *indicator = main.currentProgress();
        QCOMPARE(indicator->lbStatus->text(), QStringLiteral("Proses Pencarian..."));
        QVERIFY(indicator->isVisible());
        QCOMPARE(indicator->size(), QSize(249, 49));
        // A text of 200 letters makes the label wider than the indicator, which keeps its 249 x 49
        // and cuts off the rest.
        main.StatusProgress(QString(200, QLatin1Char('x')));
        QCOMPARE(indicator->size(), QSize(249, 49));
        QVERIFY(indicator->lbStatus->width() > indicator->width());
        main.UnLoadProgress();
        QVERIFY(!indicator->isVisible());
        main.LoadProgress(QStringLiteral("Membuka dokumen..."));
        // Each showing makes a new indicator. The closed one is released by deferred deletion, so
        // its address cannot have been used again when the two are compared.
        QVERIFY(main.currentProgress() != indicator);
        main.UnLoadProgress();
    }

    void aShortSettingsFileEndsTheStartUp()
    {
        // Leaves the first ten lines, fewer than the settings need.
        QStringList lines = m_install->settingsLines().mid(0, 10);
        QVERIFY(verdalis::testing::writeFileLines(m_install->folder() + "pengaturan.mil", lines));
        // A local window instead of open(): it is destroyed at the end of the test, before
        // cleanup() removes the installation.
        TMain1 main(m_install->folder());
        QVERIFY(!main.startedUp());
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QVERIFY(Dialogs::lastShown().text.contains(m_install->folder() + "pengaturan.mil"));
    }

    void aMissingCatalogueIsReportedAtStartUp()
    {
        m_install->setSettingsLine(0, m_install->folder() + "Database/TidakAda.mdb");
        TMain1 main(m_install->folder());
        QVERIFY(!main.startedUp());
        QVERIFY(Dialogs::lastShown().text.contains(QStringLiteral("TidakAda.mdb")));
        // Both are allowed: the start-up may end before an indicator was made, or after it was
        // made and closed.
        QVERIFY(main.currentProgress() == nullptr || main.currentProgress()->isHidden());
    }

    void aMissingCatalogueCanBeMendedInTheSettings_data()
    {
        QTest::addColumn<bool>("openSettings");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("started");
        QTest::newRow("path mended and saved: the program starts") << true << true << true;
        QTest::newRow("settings closed without saving: it ends") << true << false << false;
        QTest::newRow("settings declined: it ends") << false << false << false;
    }

    void aMissingCatalogueCanBeMendedInTheSettings()
    {
        QFETCH(bool, openSettings);
        QFETCH(bool, save);
        QFETCH(bool, started);
        const QString right = m_install->catalogueDatabase();
        m_install->setSettingsLine(0, m_install->folder() + "Database/TidakAda.mdb");
        Dialogs::setNextAnswer(openSettings);
        QString shownPath;
        // Runs in place of the user when the settings dialog opens. It notes the path shown, types
        // the right one and saves if the row says so; the returned 0 is the same in every case, so
        // the saving depends on the button alone.
        Dialogs::setNextDialogAction([&](QDialog *dialog) {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("fePeraturan"));
            if (!box) {
                return 0;
            }
            shownPath = box->text();
            box->clear();
            QTest::keyClicks(box, right);
            if (save) {
                // In this dialog bCari is the button that saves, although the search page has a
                // button of the same name.
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("bCari")), Qt::LeftButton);
            }
            return 0;
        });
        // Question, dialog and second attempt all take place inside the constructor, which is why
        // the answer and the action are prepared before it.
        TMain1 main(m_install->folder());
        QCOMPARE(main.startedUp(), started);
        // If the settings are declined the action does not run and the path stays empty. Otherwise
        // the dialog must show the wrong path, so that the user can see what to mend.
        QCOMPARE(shownPath, openSettings ? m_install->folder() + "Database/TidakAda.mdb" : QString());

        const QList<Dialogs::Shown> shown = Dialogs::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.constFirst().kind, Dialogs::Kind::Question);
        QVERIFY(shown.constFirst().text.contains(QStringLiteral("TidakAda.mdb")));
        QVERIFY(shown.constFirst().text.contains(QStringLiteral("\"Pengaturan\"")));
        // The dialog is the second entry, directly after the question, and must be missing when
        // the user declined.
        QCOMPARE(shown.size() > 1 && shown.at(1).kind == Dialogs::Kind::Dialog, openSettings);
        // Typing without saving leaves the wrong path in the file.
        QCOMPARE(m_install->settingsLines().at(0), save ? right : m_install->folder() + "Database/TidakAda.mdb");
        if (started) {
            QCOMPARE(shown.at(2).text, QStringLiteral("Pengaturan telah diubah !!"));
            QCOMPARE(shown.size(), 3);
            // From here on the window must be as complete as after a normal start: five types in
            // the filter, its other windows made, all 20 cards built and a search that works.
            QCOMPARE(searchPageOf(main)->clbDokumen->count(), 5);
            QVERIFY(main.windows().KamusRimbawan1 && main.windows().Intro1);
            QCOMPARE(resultCards(main).size(), size_t(20));
            search(main, QStringLiteral("hutan"));
            QCOMPARE(main.searchState().hits, (QStringList{"1001.mil", "2002.mil", "4003.mil", "6005.mil"}));
        }
    }

    void closedIndicatorsStopTheirTimersAndGo()
    {
        TMain1 &main = open();
        QVERIFY(main.startedUp());
        for (int k = 0; k < 5; ++k) {
            search(main, QStringLiteral("hutan"));
        }
        TFormProgress1 *last = main.currentProgress();
        QVERIFY(last && last->isHidden());
        // A hidden indicator whose timer or animation went on would keep using time for nothing.
        QVERIFY(!last->Timer1->isActive());
        QVERIFY(!last->JvWaitingGradient1->isRunning());
        // Deferred deletions wait for an event loop, which does not run between these calls, so
        // they are carried out by hand before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Of the five indicators of the five searches only the last is left; the others were
        // released by the showing that followed them.
        QCOMPARE(main.findChildren<TFormProgress1 *>(), QList<TFormProgress1 *>{last});

        // A showing indicator runs both; the next showing releases the closed one.
        main.LoadProgress(QStringLiteral("Proses Pencarian..."));
        QVERIFY(main.currentProgress()->Timer1->isActive());
        QVERIFY(main.currentProgress()->JvWaitingGradient1->isRunning());
        main.UnLoadProgress();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main.findChildren<TFormProgress1 *>().size(), 1);
    }

    void onlyTheHeaderAndFreeSpaceToggleTheFilterPanel()
    {
        TMain1 &main = open();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTest::mouseClick(searchPageOf(main)->JvRollOut1->header(), Qt::LeftButton);
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        QWidget *body = searchPageOf(main)->JvRollOut1->body();
        auto *group = body->findChild<QWidget *>(QStringLiteral("GroupBox1"));
        QVERIFY(group);

        QTest::mouseClick(searchPageOf(main)->Label1, Qt::LeftButton);
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        // Three pixels from the lower left corner lies the group's own frame, with none of its
        // boxes under the pointer. Such a near miss must not close the panel.
        QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(3, group->height() - 3)); // the frame itself
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        searchPageOf(main)->clbDokumen->item(0)->setCheckState(Qt::Unchecked);
        search(main, QStringLiteral("hutan"));
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
        // A file without a record cannot pass the filters, so its absence proves that the
        // narrowing was still on during the search.
        QVERIFY(!main.searchState().hits.contains(QStringLiteral("9999.mil"))); // narrowed by the catalogue

        // A free spot of the open body closes it, as the header does.
        QPoint free;
        // Looks from the lower right corner, in steps of 3 up and 5 to the left, for a point not
        // covered by a child. x and y stay above 0, so a point that was found is never null and
        // isNull() can serve as the sign to go on.
        for (int y = body->height() - 2; y > 0 && free.isNull(); y -= 3) {
            for (int x = body->width() - 2; x > 0; x -= 5) {
                if (!body->childAt(x, y)) {
                    free = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY(!free.isNull());
        QTest::mouseClick(body, Qt::LeftButton, {}, free);
        QVERIFY(!searchPageOf(main)->JvRollOut1->isExpanded());
        // Opened again from the header, so closing by the free spot has not left the panel stuck.
        QTest::mouseClick(searchPageOf(main)->JvRollOut1->header(), Qt::LeftButton);
        QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
    }

private:
    // Builds the window without showing it, which is enough for most checks here. Tests that click
    // by position or look at visible windows call show() themselves.
    TMain1 &open()
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        return *m_main;
    }

    // Declared before the window, so that the window is also destroyed first if cleanup() was not
    // reached.
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

// No screens have to be prepared before the application object here, so the standard main function
// is enough.
QTEST_MAIN(TestMainWindow)
#include "tst_tmain1.moc"
