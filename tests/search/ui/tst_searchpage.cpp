/*
 * Drives the search page inside a real main window, over an installation of four regulations built
 * anew for every test. Searches go through the page's controls and mouse or key events, and the
 * checks read the signals sent, the rows or cards shown and the catalogue number a row or card
 * asks to open. The window is made after the installation and destroyed before it, because it
 * works on that folder.
 */
#include "app/ui/TMain1.h"
#include "search/ui/ResultAids.h"
#include "search/ui/ResultListView.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "widgets/Dialogs.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using verdalis::search::SearchOutcome;
using verdalis::session::SearchSettings;
using verdalis::testing::Installation;
using verdalis::testing::operationRunning;
using verdalis::testing::resultCards;
using verdalis::testing::resultColumn;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::ResultListView;
using verdalis::ui::SearchPage;
using verdalis::ui::TMain1;

// QSignalSpy keeps the arguments of searchStarted and searchFinished as QVariants, so both types
// are declared to the meta-type system.
Q_DECLARE_METATYPE(SearchSettings)
Q_DECLARE_METATYPE(SearchOutcome)

class TestSearchPage : public QObject
{
    Q_OBJECT

    // The reading aids' settings and the search history are kept in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init()
    {
        // Switched on before the window exists, so that messages during start-up fall under it
        // too. The failing search later reads its message through Dialogs::lastShown().
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok kehutanan");
        i.addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan", "Tata hutan");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung");
        i.addRecord(6004, "Undang-Undang", "Nomor 5 Tahun 1990", "1990-08-10", "Konservasi", "Konservasi");
        // The expected hits rest on these texts: "hutan" stands in all four, "lindung" in the
        // first three, and the phrase "hutan lindung" in 1001 and 4003 alone. Changing a text
        // means changing the data rows as well.
        i.addContent("1001.mil", "Undang-undang tentang kehutanan dan hutan lindung.");
        i.addContent("2002.mil", "Tata hutan: HUTAN produksi dan lindung.");
        i.addContent("4003.mil", "Kawasan hutan lindung dijaga.");
        i.addContent("6004.mil", "Taman nasional untuk konservasi hutan.");
        m_main = std::make_unique<TMain1>(m_install->folder());
        QVERIFY(m_main->startedUp());
        m_main->resize(1100, 700);
        m_main->show();
        // Mouse clicks and cell positions need a window that is laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_install.reset();
        Dialogs::setScripted(false);
    }

    void everyRunIsAnnouncedOnceWithItsSettingsAndOutcome_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QString>("removedFile");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("hits");

        QTest::newRow("a word found in three files")
            << "lindung" << false << QString() << true << QStringList{"1001.mil", "2002.mil", "4003.mil"};
        // 1001 and 4003 hold the phrase and come first; 2002 has both words apart and 6004 just
        // "hutan", so they follow. The order of the list is part of the check.
        QTest::newRow("a phrase found whole, then its words")
            << "hutan lindung" << true << QString() << true
            << QStringList{"1001.mil", "4003.mil", "2002.mil", "6004.mil"};
        QTest::newRow("a text found nowhere") << "rimbawan" << false << QString() << false << QStringList();
        // The other three files hold "hutan", yet a run that fails reports nothing found and no
        // hits.
        QTest::newRow("a run that fails on an unreadable file")
            << "hutan" << false << "2002.mil" << false << QStringList();
    }

    void everyRunIsAnnouncedOnceWithItsSettingsAndOutcome()
    {
        QFETCH(QString, text);
        QFETCH(bool, frasa);
        QFETCH(QString, removedFile);
        QFETCH(bool, found);
        QFETCH(QStringList, hits);
        // The window has started by now, so the missing file is met by the search and not by
        // start-up. Its catalogue record stays.
        if (!removedFile.isEmpty()) {
            QVERIFY(QFile::remove(m_install->contentFolder() + removedFile));
        }
        SearchPage *page = searchPageOf(*m_main);
        // Each signal adds its name, so one comparison at the end shows both that neither came
        // twice and that the start came first.
        QStringList order;
        SearchSettings started;
        SearchOutcome finished;
        // Both lambdas write to locals of this function, so no search may start on this page after
        // it returns. A failing check inside a lambda leaves just the lambda, but is still
        // recorded against the test.
        connect(page, &SearchPage::searchStarted, this, [&](const SearchSettings &settings) {
            order.append(QStringLiteral("started"));
            started = settings;
        });
        connect(page, &SearchPage::searchFinished, this, [&](const SearchOutcome &outcome) {
            order.append(QStringLiteral("finished"));
            finished = outcome;
            // The run has ended: its results are shown, and another run may start.
            QVERIFY(!operationRunning(*m_main));
            QCOMPARE(page->lbTotalData->text(), QString::number(hits.size()));
        });

        verdalis::testing::searchFor(*m_main, text, frasa);

        QCOMPARE(order, (QStringList{"started", "finished"}));
        QCOMPARE(started.text, text);
        QCOMPARE(started.frasa, frasa);
        QCOMPARE(finished.found, found);
        QCOMPARE(finished.fileGabungan, hits);
        QCOMPARE(m_main->searchState().searchedText, text);
        // A run that could not finish says why, and the window showed just that.
        QCOMPARE(finished.failure.has_value(), !removedFile.isEmpty());
        // The comparison above has tied the failure to a removed file, so the rows without one
        // skip these checks instead of reading an empty optional.
        if (finished.failure) {
            QVERIFY(finished.failure->message().contains(removedFile));
            QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
            QCOMPARE(Dialogs::lastShown().text, finished.failure->message());
        }
    }

    void aRefusedRunIsNotAnnounced_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("busy");
        QTest::newRow("a text too short to search") << "hu" << false;
        QTest::newRow("another search or opening runs") << "hutan" << true;
    }

    void aRefusedRunIsNotAnnounced()
    {
        QFETCH(QString, text);
        QFETCH(bool, busy);
        SearchPage *page = searchPageOf(*m_main);
        QSignalSpy started(page, &SearchPage::searchStarted);
        QSignalSpy finished(page, &SearchPage::searchFinished);
        // Holds the window busy without a real search. "hutan" would otherwise find four files, so
        // the zeros below come from the refusal.
        if (busy) {
            QVERIFY(m_main->beginOperation());
        }
        verdalis::testing::searchFor(*m_main, text);
        // Ended before the checks, because a failing QCOMPARE returns at once and would leave the
        // operation open for cleanup().
        if (busy) {
            m_main->endOperation();
        }
        QCOMPARE(started.count(), 0);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_main->searchState().total, 0);
    }

    void aRowAsksToOpenTheRegulationItShowsInAnyOrder()
    {
        SearchPage *page = searchPageOf(*m_main);
        verdalis::testing::searchFor(*m_main, QStringLiteral("hutan"));
        ResultListView *list = page->StringGrid1;
        QCOMPARE(resultColumn(list, 2), (QStringList{"Nomor 41 Tahun 1999", "Nomor 6 Tahun 2007", "P.12/Menhut-II/2004",
                                                     "Nomor 5 Tahun 1990"}));
        // Sorted by "Nomor Dokumen", numbers inside the text by value: the rows move, their regulations with them.
        QHeaderView *header = list->horizontalHeader();
        // Twelve pixels in from the section's left edge and halfway down lands on the title, clear
        // of the border where a press would resize the column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 12, header->height() / 2));
        QCOMPARE(resultColumn(list, 2), (QStringList{"Nomor 5 Tahun 1990", "Nomor 6 Tahun 2007", "Nomor 41 Tahun 1999",
                                                     "P.12/Menhut-II/2004"}));

        QSignalSpy asked(page, &SearchPage::openRequested);
        const QRect first = list->visualRect(list->model()->index(0, 2));
        // The single click must ask for nothing: the count of 2 below is one request from the
        // double click and one from Return.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
        list->setFocus();
        // Row 3 shows P.12/Menhut-II/2004 after the sort, so Return must ask for 4003; before the
        // sort that row held 6004. The current cell is outside the sorted column, as the row alone
        // decides.
        list->setCurrentCell(3, 1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("6004"));
        QCOMPARE(asked.at(1).at(0).toString(), QStringLiteral("4003"));
    }

    void aCardAsksToOpenTheRegulationItShows()
    {
        SearchPage *page = searchPageOf(*m_main);
        QTest::mouseClick(page->JvRollOut2->header(), Qt::LeftButton); // to the page view
        // Polled, since the page view need not be visible as soon as the click returns.
        QTRY_VERIFY(page->Panel2->isVisible());
        verdalis::testing::searchFor(*m_main, QStringLiteral("lindung"));
        // "lindung" finds 1001, 2002 and 4003 in that order, so index 2 is the card of 4003.
        verdalis::ui::ResultPanel *card = resultCards(*m_main)[2];
        QCOMPARE(card->No_DokumenLabel->text(), QStringLiteral("P.12/Menhut-II/2004"));
        QCOMPARE(card->catalogueNumber(), QStringLiteral("4003"));
        QSignalSpy asked(card, &verdalis::ui::ResultPanel::openRequested);
        // One click is enough on a card, where the list takes a double click or Return.
        QTest::mouseClick(card->BottomPanelPage, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("4003"));
    }

    void aSortByASecondColumnKeepsTheFirstAmongEqualCells()
    {
        SearchPage *page = searchPageOf(*m_main);
        verdalis::testing::searchFor(*m_main, QStringLiteral("hutan"));
        ResultListView *list = page->StringGrid1;
        QHeaderView *header = list->horizontalHeader();
        const auto clickTitle = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 12, header->height() / 2));
        };
        clickTitle(3); // "Tanggal": 1990, 1999, 2004, 2007
        QCOMPARE(resultColumn(list, 0), (QStringList{"4", "1", "3", "2"}));
        // Column 0 keeps the number a row had in the search result, which tells the two
        // Undang-Undang apart: 4 is from 1990 and 1 from 1999, so 4 stays ahead.
        clickTitle(1); // "Jenis Dokumen": the two Undang-Undang stay in the order of their dates
        QCOMPARE(resultColumn(list, 1), (QStringList{"Peraturan Menteri Kehutanan", "Peraturan Pemerintah",
                                                     "Undang-Undang", "Undang-Undang"}));
        QCOMPARE(resultColumn(list, 0), (QStringList{"3", "2", "4", "1"}));
        // Turning the rows round as a whole would give 1, 4, 2, 3; a stable descending sort gives
        // 4, 1, 2, 3.
        clickTitle(1); // reversed, equal types still in the order they had
        QCOMPARE(resultColumn(list, 0), (QStringList{"4", "1", "2", "3"}));
    }

private:
    // Declared before the window, so that it is destroyed after it even where cleanup() has not
    // run.
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

QTEST_MAIN(TestSearchPage)
#include "tst_searchpage.moc"
