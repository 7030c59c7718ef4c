/*
 * Drives the main window over a temporary installation and checks how regulations open, show and
 * close in document tabs. Each test starts from three catalogued regulations, of which 1001 and
 * 4003 have a full document and 2002 has none, so that failed openings can be provoked. Openings
 * come from the result list, a result card, the command line or a direct LoadDokumen() call. The
 * search page is page 0, so in a run of openings without closings the viewer in slot k sits on
 * page k + 1. Dialogs are scripted: they are recorded, and a test sets the answers beforehand.
 */
#include "app/ui/TFormProgress1.h"
#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "search/ui/ResultListView.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "support/Highlights.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"
#include "viewer/Highlighting.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/TOlahData1.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::testing::operationRunning;
using verdalis::testing::resultCards;
using verdalis::testing::resultList;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::DocumentTabs;
using verdalis::ui::ReadingAids;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;

namespace {

// The title goes into the second line, which lets a test tell from the text which regulation a
// viewer shows. The word "hutan" stands alone in both numbered paragraphs and also hides inside
// "kehutanan", so whole-word highlighting can be told from substring matching.
QString regulationRtf(const QString &title)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                          "\\pard\\qc\\b\\fs26 PERATURAN MENTERI KEHUTANAN\\par\r\n"
                          "TENTANG %1\\b0\\par\r\n"
                          "\\pard\\qc\\b Pasal 1\\b0\\par\r\n"
                          "\\pard\\qj\\li360\\fi-360 (1) Kawasan hutan lindung dijaga oleh kehutanan daerah.\\par\r\n"
                          "\\pard\\qj\\li360\\fi-360 (2) Masyarakat ikut menjaga lindung dan hutan.\\par\r\n"
                          "}")
        .arg(title);
}

QStringList highlightedWords(const TDisplayIsiDokumen1 *viewer)
{
    return verdalis::testing::highlightedWords(*viewer->Editor->document());
}

void search(TMain1 &main, const QString &text)
{
    verdalis::testing::searchFor(main, text);
}

// Where the result list shows the "Nomor Dokumen" cell of a regulation's row; empty when no row shows it.
QRect cellOf(TMain1 &main, const QString &noDokumen)
{
    // The number is compared in column 2 and the rectangle is that of the same cell. It is in
    // viewport coordinates, which is why callers click on the list's viewport() and test isValid()
    // first.
    const verdalis::ui::ResultListView *list = resultList(main);
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->textAt(r, 2) == noDokumen) {
            return list->visualRect(list->model()->index(r, 2));
        }
    }
    return QRect();
}

// What the document tabs announce of their viewers, in order: "opened <noData> <the viewer's number>" and
// "closing <the viewer's number>", with the viewers themselves beside.
struct ViewerAnnouncements
{
    QStringList events;
    QList<QPointer<TDisplayIsiDokumen1>> opened;
    QList<QPointer<TDisplayIsiDokumen1>> closing;

    explicit ViewerAnnouncements(DocumentTabs *tabs)
    {
        QObject::connect(tabs, &DocumentTabs::viewerOpened, tabs,
                         [this](TDisplayIsiDokumen1 *viewer, const QString &noData) {
                             // The announced number and the viewer's own number are written side
                             // by side, so a mismatch shows up. For a viewer of a plain file the
                             // first is empty and the second 0, which gives "opened  0" with two
                             // spaces.
                             events.append(QStringLiteral("opened %1 %2").arg(noData).arg(viewer->regulationNumber()));
                             opened.append(viewer);
                         });
        QObject::connect(tabs, &DocumentTabs::viewerClosing, tabs, [this](TDisplayIsiDokumen1 *viewer) {
            // The number is read from the viewer itself, so the signal has to arrive while the
            // viewer still exists.
            events.append(QStringLiteral("closing %1").arg(viewer->regulationNumber()));
            closing.append(viewer);
        });
    }
};

} // namespace

class TestDocumentTabs : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    // Builds the installation first and the window last, because the window reads the folder it is
    // given. A failing check here keeps the test function from running.
    void init()
    {
        // Set before the window is built, so that no dialog waits for a person. Tests that count
        // Dialogs::shown() rely on the list being empty when they begin.
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok kehutanan");
        i.addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan", "Tata hutan");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung",
                    "Kawasan lindung");
        i.addContent("1001.mil", "Undang-undang tentang kehutanan dan hutan lindung.");
        i.addContent("2002.mil", "Tata hutan produksi.");
        i.addContent("4003.mil", "Kawasan hutan lindung dijaga.");
        QVERIFY(i.isValid());
        // 2002 is left out on purpose: it is catalogued and searchable, but opening it fails for
        // want of its full document.
        for (const QString &number : {QStringLiteral("1001"), QStringLiteral("4003")}) {
            const QString stored =
                verdalis::catalogue::scrambleText(regulationRtf(QStringLiteral("HUTAN %1").arg(number)), number);
            QVERIFY(verdalis::testing::writeFile(i.folder() + QStringLiteral("File/Full/") + number + ".mil",
                                                 verdalis::text::encode1252(stored)));
        }
        m_main = std::make_unique<TMain1>(i.folder());
        QVERIFY(m_main->startedUp());
    }

    void cleanup()
    {
        // The window goes before the installation whose folder it works in, and scripting ends
        // last, so that a dialog raised during closing is still scripted.
        m_main.reset();
        m_install.reset();
        Dialogs::setScripted(false);
    }

    void openingFromTheResultList()
    {
        TMain1 &main = *m_main;
        search(main, QStringLiteral("hutan"));
        // The wanted row must not be the first one, otherwise the test would also pass if a double
        // click opened the first row whatever was clicked.
        QVERIFY(resultList(main)->textAt(0, 2) != QStringLiteral("P.12/Menhut-II/2004"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QRect cell = cellOf(main, QStringLiteral("P.12/Menhut-II/2004"));
        QVERIFY(cell.isValid());
        QTest::mouseClick(resultList(main)->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(resultList(main)->viewport(), Qt::LeftButton, {}, cell.center());

        QCOMPARE(main.PageControl1->count(), 2);
        QCOMPARE(main.PageControl1->tabText(1), QStringLiteral("Peraturan Menteri Kehutanan P.12/Menhut-II/2004"));
        QCOMPARE(main.TabCounter(), 1);
        // Slot 0 belongs to page 1, as the search page takes page 0; FormID repeats the slot
        // number.
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[0];
        QVERIFY(viewer);
        QCOMPARE(viewer->parentWidget(), main.documentTabs()->TabSheet[0].data());
        QCOMPARE(main.PageControl1->widget(1), main.documentTabs()->TabSheet[0].data());
        QCOMPARE(viewer->FormID, 0);
        QCOMPARE(viewer->KataPencarian, QStringLiteral("hutan"));
        // Three whole words are marked: one in the title and one in each numbered paragraph.
        // "KEHUTANAN" and "kehutanan" contain the same letters but stay unmarked.
        QCOMPARE(highlightedWords(viewer), QStringList({"HUTAN", "hutan", "hutan"}));
        // The caret is placed at the first highlighted word, not at the start of the document.
        QCOMPARE(viewer->Editor->textCursor().position(), int(viewer->Editor->toPlainText().indexOf("HUTAN 4003")));
        QCOMPARE(viewer->StatusPanel[1]->text(), QString());
        QVERIFY(viewer->Editor->toPlainText().startsWith(QStringLiteral("PERATURAN MENTERI KEHUTANAN")));
        QVERIFY(QFileInfo::exists(m_install->folder() + QStringLiteral("File/Temp/4003.mil")));
        QVERIFY(main.currentProgress()->isHidden());
        // A quarter of a second later the new tab comes to the front.
        QTRY_COMPARE(main.PageControl1->currentIndex(), 1);
        // Line and column count from one: "TENTANG " takes eight characters, so "HUTAN" begins in
        // column 9 of the second line.
        QCOMPARE(viewer->StatusPanel[0]->text(), QStringLiteral("Baris:   2  Kolom:   9"));
        // Writes a picture when the variable is set; nothing is checked here, and the short wait
        // lets the new size take effect before the grab.
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            main.resize(1100, 720);
            QTest::qWait(50);
            main.grab().save(QStringLiteral("/tmp/verdalis-viewer-tab.png"));
        }
    }

    void openingFromACardLeavesTheSearchPageActive()
    {
        TMain1 &main = *m_main;
        searchPageOf(main)->JvRollOut2->click(); // to the page view
        search(main, QStringLiteral("hutan"));
        const std::vector<verdalis::ui::ResultPanel *> cards = resultCards(main);
        const auto card = std::find_if(cards.begin(), cards.end(), [](const verdalis::ui::ResultPanel *c) {
            return c->catalogueNumber() == QStringLiteral("1001");
        });
        QVERIFY(card != cards.end());
        // isVisibleTo() is used because the main window is not shown in this test, so isVisible()
        // would be false for the card.
        QVERIFY((*card)->isVisibleTo(searchPageOf(main)->ScrollBox1->widget()));
        (*card)->BottomPanelPage->click();
        QCOMPARE(main.PageControl1->count(), 2);
        // Unlike a double click in the result list, opening from a card leaves the search page in
        // front.
        QCOMPARE(main.PageControl1->currentIndex(), 0);
        QCOMPARE(main.PageControl1->tabText(1), QStringLiteral("Undang-Undang Nomor 41 Tahun 1999"));
        // The session's current record has moved to the regulation that was opened.
        QCOMPARE(main.session().DataPeraturan1.fieldAsText(QStringLiteral("No_Data")), QStringLiteral("1001"));
    }

    // Opens the same regulation three times, which gives three tabs with the same caption and
    // slots 0 to 2: an open document is not reused.
    void refreshAllClosesEveryTab()
    {
        TMain1 &main = *m_main;
        for (int k = 0; k < 3; ++k) {
            main.LoadDokumen(QStringLiteral("4003"));
        }
        QCOMPARE(main.TabCounter(), 3);
        QCOMPARE(main.PageControl1->count(), 4);
        QCOMPARE(main.PageControl1->tabText(1), main.PageControl1->tabText(3));
        QCOMPARE(main.documentTabs()->DisplayDokumen[2]->FormID, 2);
        QPointer<TDisplayIsiDokumen1> viewer = main.documentTabs()->DisplayDokumen[1].data();
        // Makes a document tab the active one, so the return to page 0 below is an effect of the
        // refresh.
        main.PageControl1->setCurrentIndex(2);

        QTest::mouseClick(commandBarOf(main)->bRefresh, Qt::LeftButton);
        QCOMPARE(main.PageControl1->count(), 1);
        QCOMPARE(main.PageControl1->currentIndex(), 0);
        QCOMPARE(main.TabCounter(), 0);
        // Viewers are released with a deferred delete, which does not run by itself while the test
        // function holds control. Sending the pending deletions here lets the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viewer.isNull());

        main.LoadDokumen(QStringLiteral("1001"));
        QCOMPARE(main.TabCounter(), 1);
        QCOMPARE(main.PageControl1->count(), 2);
        // Numbering starts again at slot 0 and page 1 after everything was closed.
        QCOMPARE(main.documentTabs()->DisplayDokumen[0]->FormID, 0);
        QCOMPARE(main.PageControl1->widget(1), main.documentTabs()->TabSheet[0].data());

        // With no document open, "Refresh All" changes nothing visible.
        main.UnLoadAllDokumen();
        // The first call closes the remaining document, the second finds none open and must leave
        // the search page alone.
        main.UnLoadAllDokumen();
        QCOMPARE(main.PageControl1->count(), 1);
    }

    void the257thDocumentIsRefused()
    {
        TMain1 &main = *m_main;
        // Fills the limit exactly; the 256th opening must still succeed without a message. With
        // the search page that makes 257 pages.
        for (int k = 0; k < 256; ++k) {
            main.LoadDokumen(QStringLiteral("1001"));
        }
        QCOMPARE(main.TabCounter(), 256);
        QVERIFY(Dialogs::shown().isEmpty());
        // The refused opening changes neither counter nor page count, and its warning names both
        // the limit and "Refresh All" as the way to make room.
        main.LoadDokumen(QStringLiteral("4003"));
        QCOMPARE(main.TabCounter(), 256);
        QCOMPARE(main.PageControl1->count(), 257);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Warning);
        QVERIFY(Dialogs::lastShown().text.contains(QStringLiteral("256")));
        QVERIFY(Dialogs::lastShown().text.contains(QStringLiteral("Refresh All")));
        QVERIFY(main.currentProgress()->isHidden());
        main.UnLoadAllDokumen();
        // Closing everything frees the slots, so openings work again after the refusal.
        main.LoadDokumen(QStringLiteral("4003"));
        QCOMPARE(main.TabCounter(), 1);
    }

    void openingsThatOpenNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("message");
        // The second column tells whether an error dialog is expected. An empty, unknown or
        // malformed number is passed over silently; a missing full document is reported.
        QTest::newRow("empty number") << "" << false;
        QTest::newRow("no catalogue row") << "5555" << false;
        QTest::newRow("not a whole number") << "40x3" << false;
        QTest::newRow("full document missing") << "2002" << true;
    }

    void openingsThatOpenNothing()
    {
        QFETCH(QString, number);
        QFETCH(bool, message);
        TMain1 &main = *m_main;
        main.LoadDokumen(number);
        QCOMPARE(main.TabCounter(), 0);
        QCOMPARE(main.PageControl1->count(), 1);
        // The progress window has been created but must not be left on screen after an opening
        // that came to nothing.
        QVERIFY(main.currentProgress() && main.currentProgress()->isHidden());
        QCOMPARE(Dialogs::shown().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
            // The file name is fixed here, so a further row that expects a message would need this
            // check adapted to its number.
            QVERIFY(Dialogs::lastShown().text.contains(QStringLiteral("2002.mil")));
        }
        // A failed opening has to end its operation too, because LoadDokumen() opens nothing while
        // one is running.
        QVERIFY(!operationRunning(main));
    }

    void phraseFlagIsReadAtOpening()
    {
        TMain1 &main = *m_main;
        verdalis::testing::searchFor(main, QStringLiteral("hutan lindung"), true);
        QCOMPARE(main.searchState().highlightWords, QStringLiteral("hutan lindung"));
        // Both openings share one search state and one regulation; the radio buttons alone differ
        // between them.
        searchPageOf(main)->rbFrasa->setChecked(true);
        main.LoadDokumen(QStringLiteral("4003"));
        searchPageOf(main)->rbKata->setChecked(true);
        main.LoadDokumen(QStringLiteral("4003"));
        // The first viewer is examined after the buttons were switched, which shows that it keeps
        // what it read when it opened. With rbFrasa checked, single words such as the title's
        // "HUTAN" are marked too; with rbKata just the two words together.
        QCOMPARE(highlightedWords(main.documentTabs()->DisplayDokumen[0]),
                 QStringList({"HUTAN", "hutan lindung", "lindung", "hutan"}));
        QCOMPARE(highlightedWords(main.documentTabs()->DisplayDokumen[1]), QStringList({"hutan lindung"}));
    }

    void noOpeningWhileAnOperationRuns()
    {
        TMain1 &main = *m_main;
        // Takes the operation by hand, as a running search or opening would. The opening is
        // dropped and not queued: after endOperation() the counter is still 0 until LoadDokumen()
        // is called again.
        QVERIFY(main.beginOperation());
        main.LoadDokumen(QStringLiteral("4003"));
        QCOMPARE(main.TabCounter(), 0);
        QCOMPARE(main.PageControl1->count(), 1);
        main.endOperation();
        main.LoadDokumen(QStringLiteral("4003"));
        QCOMPARE(main.TabCounter(), 1);
    }

    void processingPanelActsOnTheActiveTab()
    {
        TMain1 &main = *m_main;
        // With the search page in front there is no document to print or export, so neither button
        // may raise a dialog.
        QTest::mouseClick(main.windows().OlahData1->bOlahData1, Qt::LeftButton);
        QTest::mouseClick(main.windows().OlahData1->bOlahData2, Qt::LeftButton);
        QVERIFY(Dialogs::shown().isEmpty());

        QStringList pdfs;
        // Opens 4003, 1001 and 4003 in slots 0 to 2 and gives each viewer a PDF of its own, so the
        // file that appears tells which viewer printed.
        for (int k = 0; k < 3; ++k) {
            main.LoadDokumen(k == 1 ? QStringLiteral("1001") : QStringLiteral("4003"));
            pdfs.append(m_install->folder() + QStringLiteral("cetak%1.pdf").arg(k));
            main.documentTabs()->DisplayDokumen[size_t(k)]->setPrintOutputFile(pdfs.last());
        }
        // Page 3 is slot 2, so cetak2.pdf is the file expected and the other two must not exist.
        main.PageControl1->setCurrentIndex(3);
        // Sets the answer to the next print dialog in advance, as accepted.
        Dialogs::setNextPrint(true);
        QTest::mouseClick(main.windows().OlahData1->bOlahData1, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Print);
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Untitled"));
        QVERIFY(!QFileInfo::exists(pdfs[0]));
        QVERIFY(!QFileInfo::exists(pdfs[1]));
        QVERIFY(verdalis::testing::readFileForTest(pdfs[2]).startsWith("%PDF"));

        // Page 2 is slot 1, the viewer of 1001.
        main.PageControl1->setCurrentIndex(2);
        const QString exported = m_install->folder() + QStringLiteral("uu41.txt");
        // The second export type has to be the plain text one, since the file is compared with
        // toPlainText() below.
        Dialogs::setNextFileName(exported, verdalis::viewer::exportFileTypes().at(1));
        QTest::mouseClick(main.windows().OlahData1->bOlahData2, Qt::LeftButton);
        QCOMPARE(main.documentTabs()->DisplayDokumen[1]->FFileName, exported);
        QCOMPARE(QString::fromUtf8(verdalis::testing::readFileForTest(exported)),
                 main.documentTabs()->DisplayDokumen[1]->Editor->toPlainText());
    }

    void lookUpsFromTheContextMenu()
    {
        TMain1 &main = *m_main;
        // Set to the other choice first, so that the look-up has to switch to rbKata itself.
        searchPageOf(main)->rbFrasa->setChecked(true);
        main.LoadDokumen(QStringLiteral("4003"));
        main.PageControl1->setCurrentIndex(1);
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[0];
        const QString text = viewer->Editor->toPlainText();
        QTextCursor cursor(viewer->Editor->document());
        // The search is case-sensitive and so skips the title's "HUTAN"; it lands in paragraph
        // (1). The 13 below is the length of "hutan lindung", 5 + 1 + 7.
        const int start = int(text.indexOf(QStringLiteral("hutan lindung")));
        cursor.setPosition(start);
        cursor.setPosition(start + 13, QTextCursor::KeepAnchor);
        viewer->Editor->setTextCursor(cursor);
        viewer->CariDataPeraturan1->trigger();
        QVERIFY(searchPageOf(main)->rbKata->isChecked());
        QCOMPARE(searchPageOf(main)->eCari->text(), QStringLiteral("hutan lindung"));
        QCOMPARE(main.searchState().highlightWords, QStringLiteral("hutan lindung"));
        // The indexed text of 1001 and 4003 contains both words; that of 2002 has "hutan" alone
        // and is not among the hits.
        QCOMPARE(main.searchState().hits, QStringList({"1001.mil", "4003.mil"}));
        // The look-up fills the search page in the background; the document being read stays in
        // front.
        QCOMPARE(main.PageControl1->currentIndex(), 1);

        // Without a selection the dictionary still opens, with nothing typed into its search box.
        cursor.clearSelection();
        viewer->Editor->setTextCursor(cursor);
        viewer->CariKamusKonservasi1->trigger();
        QWidget *dictionary = main.windows().KamusKonservasi1;
        QVERIFY(dictionary->isVisible());
        if (auto *box = dictionary->findChild<QLineEdit *>(QStringLiteral("eCari"))) {
            QCOMPARE(box->text(), QString());
        }
    }

    void commandLineFileOpensOnceInATabOfItsOwn()
    {
        const QString file = m_install->folder() + QStringLiteral("baris.txt");
        QVERIFY(verdalis::testing::writeFile(file, "dari baris perintah"));
        // A second main window on the same installation, this time with a file to open. The file
        // is opened when the window is shown, not when it is constructed.
        TMain1 main(m_install->folder(), {file});
        QVERIFY(main.startedUp());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.PageControl1->count(), 2);
        QCOMPARE(main.PageControl1->tabText(1), QStringLiteral("baris.txt"));
        // A file from the command line is in front once the window is exposed; no timer is waited
        // for.
        QCOMPARE(main.PageControl1->currentIndex(), 1);
        QCOMPARE(main.TabCounter(), 1);
        TDisplayIsiDokumen1 *own = main.documentTabs()->DisplayDokumen[0];
        QCOMPARE(own->Editor->toPlainText(), QStringLiteral("dari baris perintah"));
        // The viewer keeps the absolute path of the file, whereas regulations opened from the
        // catalogue carry "Untitled".
        QCOMPARE(own->FFileName, QFileInfo(file).absoluteFilePath());
        QCOMPARE(own->FormID, 0);

        // Regulations opened afterwards show themselves under their own caption.
        main.LoadDokumen(QStringLiteral("4003"));
        main.LoadDokumen(QStringLiteral("1001"));
        QCOMPARE(main.PageControl1->count(), 4);
        for (int entry : {1, 2}) {
            TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[size_t(entry)];
            // Showing these viewers explicitly must not make them load the command line file
            // again.
            viewer->show();
            QVERIFY(viewer->Editor->toPlainText().startsWith(QStringLiteral("PERATURAN MENTERI KEHUTANAN")));
            QCOMPARE(viewer->FFileName, QStringLiteral("Untitled"));
            QCOMPARE(viewer->FormID, entry);
        }
        // Both regulations begin with the same heading, so the title line is needed to tell them
        // apart.
        QVERIFY(main.documentTabs()->DisplayDokumen[1]->Editor->toPlainText().contains(QStringLiteral("HUTAN 4003")));
        QVERIFY(main.documentTabs()->DisplayDokumen[2]->Editor->toPlainText().contains(QStringLiteral("HUTAN 1001")));

        // Showing the window again opens nothing more.
        main.hide();
        main.show();
        QCOMPARE(main.PageControl1->count(), 4);
    }

    void commandLineNamingNoFileIsReported()
    {
        TMain1 main(m_install->folder(), {m_install->folder() + QStringLiteral("tidak-ada.rtf")});
        QVERIFY(main.startedUp());
        main.show();
        QCOMPARE(main.PageControl1->count(), 1);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Warning);
        // The message gives the bare file name, without the folder that was passed in.
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("File tidak-ada.rtf tidak ditemukan !!"));
    }

    void aDoubleClickThatOpensNothingKeepsTheActivePage()
    {
        TMain1 &main = *m_main;
        // A direct LoadDokumen() opens a tab without activating it, so the search page is still in
        // front when the double click comes.
        main.LoadDokumen(QStringLiteral("4003"));
        search(main, QStringLiteral("tata"));
        QCOMPARE(main.searchState().hits, QStringList{"2002.mil"}); // catalogued, but its full document is missing
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.PageControl1->currentIndex(), 0);
        const QRect cell = cellOf(main, QStringLiteral("Nomor 6 Tahun 2007"));
        QVERIFY(cell.isValid());
        QTest::mouseClick(resultList(main)->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(resultList(main)->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QCOMPARE(main.PageControl1->count(), 2);
        // Timer2 brings a newly opened tab to the front. If it ran after a failed opening, the tab
        // of 4003 opened earlier could come forward instead.
        QVERIFY(!main.Timer2->isActive()); // nothing comes to the front a quarter of a second later
        QCOMPARE(main.PageControl1->currentIndex(), 0);

        // A double click that opens a tab still brings it to the front.
        search(main, QStringLiteral("dijaga"));
        const QRect opened = cellOf(main, QStringLiteral("P.12/Menhut-II/2004"));
        QVERIFY(opened.isValid());
        QTest::mouseClick(resultList(main)->viewport(), Qt::LeftButton, {}, opened.center());
        QTest::mouseDClick(resultList(main)->viewport(), Qt::LeftButton, {}, opened.center());
        QCOMPARE(main.PageControl1->count(), 3);
        QVERIFY(main.Timer2->isActive());
        QTRY_COMPARE(main.PageControl1->currentIndex(), 2);
        QVERIFY(!main.Timer2->isActive());

        // One refused because another operation runs opens nothing and brings nothing to the front.
        main.PageControl1->setCurrentIndex(0);
        QVERIFY(main.beginOperation());
        QTest::mouseDClick(resultList(main)->viewport(), Qt::LeftButton, {}, opened.center());
        main.endOperation();
        QCOMPARE(main.PageControl1->count(), 3);
        QVERIFY(!main.Timer2->isActive());
        QCOMPARE(main.PageControl1->currentIndex(), 0);
    }

    void refreshAllDuringAnOpeningFollowsIt()
    {
        TMain1 &main = *m_main;
        main.LoadDokumen(QStringLiteral("1001"));
        QCOMPARE(main.PageControl1->count(), 2);
        // The click arrives while the opening lets pending events through.
        QMetaObject::invokeMethod(commandBarOf(main)->bRefresh, &QPushButton::click, Qt::QueuedConnection);
        // The opening still reports success, although its tab is already gone when it returns: the
        // refresh waits until the opening is complete and then closes both documents.
        QVERIFY(main.LoadDokumen(QStringLiteral("4003")));
        QCOMPARE(main.PageControl1->count(), 1);
        QCOMPARE(main.TabCounter(), 0);
        QCOMPARE(main.PageControl1->currentIndex(), 0);
        // Neither the opening nor the refresh that followed it may leave the operation taken, or
        // the next LoadDokumen() would be refused.
        QVERIFY(!operationRunning(main));
        main.LoadDokumen(QStringLiteral("4003"));
        QCOMPARE(main.TabCounter(), 1);
        QCOMPARE(main.PageControl1->widget(1), main.documentTabs()->TabSheet[0].data());
    }

    // Every viewer is announced once as it opens, with its number, and once as it goes, whichever way it goes;
    // an opening that shows nothing announces nothing.
    void viewersAreAnnouncedOnceAsTheyOpenAndClose()
    {
        const QString file = m_install->folder() + QStringLiteral("baris.txt");
        QVERIFY(verdalis::testing::writeFile(file, "dari baris perintah"));
        TMain1 main(m_install->folder(), {file});
        QVERIFY(main.startedUp());
        DocumentTabs *tabs = main.documentTabs();
        // Connected before the window is shown, because showing it opens the command line file,
        // and that viewer is to be recorded too.
        ViewerAnnouncements announced(tabs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.LoadDokumen(QStringLiteral("4003"));
        main.LoadDokumen(QStringLiteral("2002")); // catalogued, but its full document is missing
        main.LoadDokumen(QStringLiteral("5555")); // not catalogued
        main.LoadDokumen(QStringLiteral("1001"));
        // Five openings, three announcements: 2002 and 5555 show no viewer and leave no trace.
        QCOMPARE(announced.events, (QStringList{"opened  0", "opened 4003 4003", "opened 1001 1001"}));
        for (int entry = 0; entry < 3; ++entry) {
            QCOMPARE(announced.opened.at(entry).data(), tabs->DisplayDokumen[size_t(entry)].data());
        }

        // The argument is a page index, not a slot: page 1 is the file, page 2 is 4003 and page 3
        // is 1001.
        QVERIFY(main.documentTabs()->closeDocument(2));
        QCOMPARE(announced.events.constLast(), QStringLiteral("closing 4003"));
        QCOMPARE(announced.closing.constLast(), announced.opened.at(1));
        QTest::mouseClick(commandBarOf(main)->bRefresh, Qt::LeftButton);
        // Skips the three openings. The refresh closes the remaining viewers in tab order, and
        // 4003, closed before it, is not announced a second time.
        QCOMPARE(announced.events.mid(3), (QStringList{"closing 4003", "closing 0", "closing 1001"}));
        QCOMPARE(announced.closing, (QList<QPointer<TDisplayIsiDokumen1>>{
                                        announced.opened.at(1), announced.opened.at(0), announced.opened.at(2)}));

        // "Refresh All" asked during an opening closes the viewer that opening shows too, once it is announced.
        announced.events.clear();
        main.LoadDokumen(QStringLiteral("1001"));
        QMetaObject::invokeMethod(commandBarOf(main)->bRefresh, &QPushButton::click, Qt::QueuedConnection);
        QVERIFY(main.LoadDokumen(QStringLiteral("4003")));
        QCOMPARE(announced.events,
                 (QStringList{"opened 1001 1001", "opened 4003 4003", "closing 1001", "closing 4003"}));
        main.UnLoadAllDokumen();
        // The refresh has already closed both documents, so closing everything once more adds
        // nothing to the two openings and two closings.
        QCOMPARE(announced.events.size(), 4);
    }

    // Two records of the same type and number open under the same caption; each viewer's reading aids still know
    // which record it shows. The title names the first of the two for the citation matcher: the viewer of that
    // record takes it for its own title, the other keeps it as a link to its namesake.
    void viewersWithTheSameCaptionKnowTheirOwnRegulation()
    {
        // The window from init() is closed first; the two records are added and a new window is
        // then built on the extended catalogue.
        m_main.reset();
        Installation &i = *m_install;
        for (int number : {7001, 7002}) {
            i.addRecord(number, "Undang-Undang", "Nomor 5 Tahun 1990", "1990-08-10", "Konservasi", "Konservasi");
            const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                                               "\\pard Undang-Undang Nomor 5 Tahun 1990 tentang Konservasi\\par\r\n"
                                               "\\pard Mengingat Undang-Undang Nomor 41 Tahun 1999.\\par\r\n}");
            // The same RTF is scrambled with each record's own number, as in init(), so that each
            // file can be read back under its name.
            const QString stored = verdalis::catalogue::scrambleText(rtf, QString::number(number));
            QVERIFY(verdalis::testing::writeFile(i.folder() + QStringLiteral("File/Full/%1.mil").arg(number),
                                                 verdalis::text::encode1252(stored)));
        }
        m_main = std::make_unique<TMain1>(i.folder());
        QVERIFY(m_main->startedUp());
        TMain1 &main = *m_main;
        QVERIFY(main.LoadDokumen(QStringLiteral("7001")));
        QVERIFY(main.LoadDokumen(QStringLiteral("7002")));
        // Equal captions are the premise: the tab's text cannot tell the two viewers apart.
        QCOMPARE(main.PageControl1->tabText(1), main.PageControl1->tabText(2));

        // The expected link targets per viewer, in text order. Nomor 41 Tahun 1999 is 1001 in
        // both; the title line resolves to 7001, which is a link in the viewer of 7002 but not in
        // that of 7001 itself.
        const QList<QVector<qint64>> targets{{1001}, {7001, 1001}};
        for (int entry : {0, 1}) {
            TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[size_t(entry)];
            QCOMPARE(viewer->regulationNumber(), 7001 + entry);
            ReadingAids *aids = ReadingAids::of(viewer);
            QVERIFY(aids);
            // Computes the links at once, so the test does not have to wait for the reading aids
            // to do it by themselves.
            aids->recomputeNow();
            QCOMPARE(aids->citationTargets(), targets.at(entry));
        }
    }

private:
    // Members are destroyed in reverse order of declaration, so the window would go before its
    // installation even without cleanup().
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

QTEST_MAIN(TestDocumentTabs)
#include "tst_documenttabs.moc"
