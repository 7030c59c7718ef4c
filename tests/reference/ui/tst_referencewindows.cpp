/*
 * Runs the reference windows against small databases written to a temporary folder, and checks
 * what a user would see: the listed terms, the current record, the explanation and its marked
 * abbreviations. A typical test builds a window, gives it a connection string and perhaps the
 * shared abbreviation query, searches through eCari and bCari, then reads child widgets found by
 * object name. Error dialogs are scripted, so tests count them and read their text through
 * Dialogs. The fixture is rebuilt around each test function and data row, and the windows are
 * locals that are gone before the query, connection and folder they use. Expected positions are
 * counted in the text document, where a stored CR LF is one character.
 */
#include "reference/ReferenceFixture.h"

#include "catalogue/Database.h"
#include "reference/DocumentAbbreviationView.h"
#include "reference/EntryCodec.h"
#include "reference/ui/ExplanationView.h"
#include "reference/ui/TAlamatPejabat1.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "reference/ui/TTupoksi1.h"
#include "support/MainWindowDriver.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using namespace verdalis;
using namespace verdalis::ui;
using verdalis::testing::FixtureRow;

namespace {

// BKSDA starts at 49, the separate KSDA at 59, the first DAS at 76 and HHBK at 86. The tests below
// rely on these numbers, so a change in this text means counting them again. The line end at 64
// counts as one position although two characters are stored.
const QString kHutan = QStringLiteral("Kesatuan ekosistem hamparan lahan; dikelola oleh BKSDA dan KSDA.\r\n"
                                      "Lihat juga DAS serta HHBK, DAS hulu.");

QTextCharFormat formatAt(QTextDocument *document, int position)
{
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // goes one past the character asked about.
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// "TERM@position" for every run of marked characters, in text order.
QStringList markedRuns(QTextDocument *document)
{
    // Steps through the text one character at a time until linkRunAt finds a run, then jumps to
    // the end of that run, so a run is listed once however long it is.
    QStringList runs;
    // characterCount includes the final paragraph separator that every QTextDocument has, and that
    // one is not text.
    const int end = document->characterCount() - 1;
    for (int p = 0; p < end;) {
        const reference::LinkRun run = reference::linkRunAt(document, p);
        if (run.isValid()) {
            const QTextCharFormat f = formatAt(document, p);
            // A run must also look like a mark, underlined on this background. The early return
            // replaces the whole list with one message, so the comparison in the calling test
            // fails and prints the position.
            if (!f.fontUnderline() || f.background().color() != QColor(166, 202, 240)) {
                return {QStringLiteral("bad format at %1").arg(p)};
            }
            runs << run.text + "@" + QString::number(run.start);
            p = run.start + run.length;
        } else {
            ++p;
        }
    }
    return runs;
}

// Clicks on the character that begins at the position. cursorRect is in viewport coordinates and
// does not scroll, so the character must already be in view; callers enlarge and expose the window
// first.
void clickCharacter(ExplanationView *view, int position)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    const QRect rect = view->cursorRect(cursor);
    // The cursor rectangle stands at the left edge of the character. Two pixels to the right the
    // click lands within the character and not on the border with the one before it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.x() + 2, rect.center().y()));
}

} // namespace

class TestReferenceWindows : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each row of a
    // _data function. No test can therefore see dialogs or files left by another.
    void init();
    void cleanup();

    void enterFindsTheExactTermAndMarksAbbreviations();
    void withoutAbbreviationListNothingIsMarked();
    void missingDatabaseShowsTheErrorOnlyAtTheFirstSearch();
    void navigationUpdatesTheExplanation();
    void numberBox_data();
    void numberBox();
    void refreshEmptiesTheBoxAndListsEverything();
    void termBoxIsReadOnly();
    void copyButtonCopiesTheWholeExplanation();
    void popupMenuEntries();
    void dictionaryEntrySearchesItself();
    void clickOnMarkReportsTheWholeRun();
    void tupoksiColumns();
    void tupoksiDisablesCopying();
    void alamatPejabatShowsStoredText();
    void abbreviationWindow_data();
    void abbreviationWindow();
    void abbreviationWindowSameTextRunsNoLookup();
    void abbreviationWindowMissingDatabase();
    void failedAbbreviationLookupIsRetriedOnTheNextClick();
    void screenshots();

private:
    // Only builds a name inside the temporary folder. The file need not exist, which the tests for
    // missing databases use.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The order matters: members are destroyed last to first, so the query goes before its
    // connection, and both before the folder with the database file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<catalogue::Connection> m_abbreviationConnection;
    // Opened in init and lent to the windows as a plain pointer; the test keeps ownership, so a
    // window must not outlive the test function.
    std::unique_ptr<catalogue::Query> m_abbreviations;
};

void TestReferenceWindows::init()
{
    // Without scripted dialogs an error message could wait for a user and stop the run. Clearing
    // the record lets a test compare the number of dialogs with an exact count.
    Dialogs::setScripted(true);
    Dialogs::clearShown();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The rows are not in alphabetical order, so the sorted lists the tests expect must come from
    // the search and not from the order of storage. Five of the six terms contain "hutan";
    // Reboisasi is the one that does not.
    QVERIFY(testing::writeFixtureDatabase(
        path("rimbawan.mdb"), {
                                  {"Hutan", kHutan},
                                  {"Hutan Lindung", "Kawasan hutan penyangga tata air di DAS."},
                                  {"Batas Hutan", "Garis batas kawasan.\r\nDitata oleh BKSDA."},
                                  {"Hasil Hutan Bukan Kayu", QString::fromUtf8("HHBK: rotan, madu, gaharu — café.")},
                                  {"Kawasan Hutan Lindung", "Kawasan lindung."},
                                  {"Reboisasi", "Penanaman kembali."},
                              }));
    // KSDA is the tail of BKSDA and KL the start of KLH, so these rows cover abbreviations that
    // contain one another, both in marking and in exact lookup.
    QVERIFY(testing::writeFixtureDatabase(path("singkatan.mdb"), {
                                                                     {"BKSDA", "Balai Konservasi Sumber Daya Alam"},
                                                                     {"DAS", "Daerah Aliran Sungai"},
                                                                     {"HHBK", "Hasil Hutan Bukan Kayu"},
                                                                     {"KSDA", "Konservasi Sumber Daya Alam"},
                                                                     {"KLH", "Kementerian Lingkungan Hidup"},
                                                                     {"KL", "Kementerian/Lembaga"},
                                                                 }));
    m_abbreviationConnection = std::make_unique<catalogue::Connection>();
    m_abbreviationConnection->setConnectionString(catalogue::connectionStringFor(path("singkatan.mdb")));
    m_abbreviations = std::make_unique<catalogue::Query>(m_abbreviationConnection.get());
    // The sort order decides which abbreviation is handled first when marks are set, and so which
    // marks the tests expect.
    m_abbreviations->setStatement(QStringList{"select * from Isi_Kamus", "order by Kata"});
    m_abbreviations->open();
}

void TestReferenceWindows::cleanup()
{
    // Reverse order of creation: the query was built on the connection, and the connection names a
    // file in the folder.
    m_abbreviations.reset();
    m_abbreviationConnection.reset();
    m_dir.reset();
}

void TestReferenceWindows::enterFindsTheExactTermAndMarksAbbreviations()
{
    // Covers the whole path of a search started with Return: list, current record, term box,
    // record number, explanation and marks.
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Kamus Rimbawan"));

    QTest::keyClicks(window.eCari, "hutan");
    QTest::keyClick(window.eCari, Qt::Key_Return);

    auto *list = window.findChild<QListView *>("JvDBLookupList1");
    QStringList listed;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        listed << list->model()->index(r, 0).data().toString();
    }
    // The search ignores case and matches anywhere in the term, so "hutan" also finds "Batas
    // Hutan". Reboisasi is left out.
    QCOMPARE(listed,
             (QStringList{"Batas Hutan", "Hasil Hutan Bukan Kayu", "Hutan", "Hutan Lindung", "Kawasan Hutan Lindung"}));
    // The exact term becomes current, not the first hit. Row 2 counts from 0, while the record
    // number below counts from 1 and so reads 3:5.
    QCOMPARE(list->currentIndex().row(), 2);
    QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    QCOMPARE(window.ActiveIndex(), 2);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QStringLiteral("Hutan"));
    QCOMPARE(window.findChild<QLabel *>("DBRecordNo")->text(), QStringLiteral("3:5"));

    QTextDocument *document = window.Memo1->document();
    QCOMPARE(document->blockCount(), 2);
    QCOMPARE(document->toPlainText(), QString(kHutan).replace("\r\n", "\n"));
    // List order BKSDA, DAS, HHBK, KL, KLH, KSDA: KSDA's first occurrence is inside BKSDA (a different start),
    // so it is marked there and joins BKSDA's run; DAS hulu stays unmarked.
    QCOMPARE(markedRuns(document), (QStringList{"BKSDA@49", "DAS@76", "HHBK@86"}));
    QVERIFY(formatAt(document, 49).isAnchor());
    QVERIFY(!formatAt(document, 59).isAnchor()); // the second KSDA
}

void TestReferenceWindows::withoutAbbreviationListNothingIsMarked()
{
    // Uses setText and the button where the test above types and presses Return. The same
    // explanation must appear, now without any mark.
    TKamusRimbawan1 window; // no main window: no abbreviation list, pass count 0
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.eCari->setText("Hutan");
    window.bCari->click();
    QCOMPARE(window.Memo1->toPlainText(), QString(kHutan).replace("\r\n", "\n"));
    QVERIFY(markedRuns(window.Memo1->document()).isEmpty());
}

void TestReferenceWindows::missingDatabaseShowsTheErrorOnlyAtTheFirstSearch()
{
    const QString missing = path("tidak-ada.mdb");
    TKamusKonservasi1 window;
    window.setConnectionString(catalogue::connectionStringFor(missing));
    window.show();
    // Setting the connection string and showing the window must not open the database; the error
    // belongs to the search.
    QVERIFY(Dialogs::shown().isEmpty());

    QTest::keyClicks(window.eCari, "hutan");
    QTest::keyClick(window.eCari, Qt::Key_Enter);
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::lastShown().text.contains(missing));
    // After the failure all views are empty. The record number is blank here, unlike the "0:0" of
    // a search that ran and found nothing.
    QCOMPARE(window.findChild<QListView *>("JvDBLookupList1")->model()->rowCount(), 0);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QString());
    QCOMPARE(window.findChild<QLabel *>("DBRecordNo")->text(), QString());
    QCOMPARE(window.Memo1->toPlainText(), QString());

    // Each search tries again: once the database is there, it is found.
    QVERIFY(QFile::copy(path("rimbawan.mdb"), missing));
    window.bCari->click();
    // Still one dialog, the one from the failed search. The box still holds "hutan", so this
    // second search needs no typing.
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QStringLiteral("Hutan"));
}

void TestReferenceWindows::navigationUpdatesTheExplanation()
{
    // Visits the records in the order 1, 2, 6, 5, 1 with the buttons and then 4 by a click in the
    // list. After each move the term box must follow, and at several stops the number, text or
    // marks are checked too.
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    window.show();
    window.JvNavPanelButton1->click(); // Refresh: every entry, the first current
    auto *term = window.findChild<QLineEdit *>("DBEdit1");
    auto *number = window.findChild<QLabel *>("DBRecordNo");
    QCOMPARE(term->text(), QStringLiteral("Batas Hutan"));
    QCOMPARE(number->text(), QStringLiteral("1:6"));

    QTest::mouseClick(window.findChild<QToolButton *>("bNext"), Qt::LeftButton);
    QCOMPARE(term->text(), QStringLiteral("Hasil Hutan Bukan Kayu"));
    QCOMPARE(window.Memo1->toPlainText(), QString::fromUtf8("HHBK: rotan, madu, gaharu — café."));
    // Marks are set again for the new text; here the run starts at the very first character.
    QCOMPARE(markedRuns(window.Memo1->document()), QStringList{"HHBK@0"});
    QTest::mouseClick(window.findChild<QToolButton *>("bLast"), Qt::LeftButton);
    QCOMPARE(term->text(), QStringLiteral("Reboisasi"));
    QCOMPARE(number->text(), QStringLiteral("6:6"));
    QTest::mouseClick(window.findChild<QToolButton *>("bPrior"), Qt::LeftButton);
    QCOMPARE(term->text(), QStringLiteral("Kawasan Hutan Lindung"));
    QTest::mouseClick(window.findChild<QToolButton *>("bFirst"), Qt::LeftButton);
    QCOMPARE(term->text(), QStringLiteral("Batas Hutan"));
    QCOMPARE(window.Memo1->document()->findBlockByNumber(1).text(), QStringLiteral("Ditata oleh BKSDA."));

    auto *list = window.findChild<QListView *>("JvDBLookupList1");
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // itself. Row 3 counts from 0 and is record 4.
    const QRect row = list->visualRect(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(term->text(), QStringLiteral("Hutan Lindung"));
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Kawasan hutan penyangga tata air di DAS."));
    QCOMPARE(number->text(), QStringLiteral("4:6"));
}

void TestReferenceWindows::numberBox_data()
{
    // The numbers refer to the six entries in sorted order. Every row starts from entry 4, "Hutan
    // Lindung", so that term as the expected result means the record did not move.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("current");
    QTest::newRow("3: the third entry") << 3 << "Hutan";
    QTest::newRow("0: nothing") << 0 << "Hutan Lindung";
    QTest::newRow("below 0: nothing") << -4 << "Hutan Lindung";
    QTest::newRow("past the end: the last") << 250 << "Reboisasi";
    QTest::newRow("1: the first") << 1 << "Batas Hutan";
}

void TestReferenceWindows::numberBox()
{
    QFETCH(int, value);
    QFETCH(QString, current);
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.show();
    window.JvNavPanelButton1->click();
    // Starts from a record that is neither first nor last, so staying put can be told apart from a
    // jump to either end.
    window.findChild<QSpinBox *>("SpinEdit1")->setValue(4);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QStringLiteral("Hutan Lindung"));
    QVERIFY(Dialogs::shown().isEmpty());
    auto *spin = window.findChild<QSpinBox *>("SpinEdit1");
    // Without this the typed digits would join the 4 already in the box.
    spin->clear();
    // No Return follows, so the record has to move on typing alone. Typing 250 can pass through 2
    // and 25 first; what counts is where the record stands at the end.
    QTest::keyClicks(spin, QString::number(value));
    // Also shows that the range of the box admits -4 and 250; a narrower range would refuse the
    // input, and the check of the current term would prove nothing.
    QCOMPARE(spin->value(), value);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), current);
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestReferenceWindows::refreshEmptiesTheBoxAndListsEverything()
{
    // Goes from one hit to the full list and then to no hit, so each step has to replace what the
    // step before left in the views.
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.show();
    QTest::keyClicks(window.eCari, "reboisasi");
    QTest::keyClick(window.eCari, Qt::Key_Return);
    QCOMPARE(window.findChild<QLabel *>("DBRecordNo")->text(), QStringLiteral("1:1"));
    QTest::mouseClick(window.JvNavPanelButton1, Qt::LeftButton);
    QCOMPARE(window.eCari->text(), QString());
    QCOMPARE(window.findChild<QLabel *>("DBRecordNo")->text(), QStringLiteral("1:6"));
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QStringLiteral("Batas Hutan"));

    // Refresh has emptied the box, so the typed text stands alone. No term contains "meranti": the
    // query works but is empty, and the number reads "0:0".
    QTest::keyClicks(window.eCari, "meranti");
    QTest::keyClick(window.eCari, Qt::Key_Return);
    QCOMPARE(window.findChild<QListView *>("JvDBLookupList1")->model()->rowCount(), 0);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QString());
    QCOMPARE(window.Memo1->toPlainText(), QString());
    QCOMPARE(window.findChild<QLabel *>("DBRecordNo")->text(), QStringLiteral("0:0"));
}

void TestReferenceWindows::termBoxIsReadOnly()
{
    // Sends real key presses as well as reading the property, so the test fails if either box
    // accepts typing in spite of its flag.
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.show();
    // The search box is empty here; the search still runs and makes the first term in sorted order
    // current.
    window.bCari->click();
    auto *term = window.findChild<QLineEdit *>("DBEdit1");
    QVERIFY(term->isReadOnly());
    QTest::keyClicks(term, "ubah");
    QCOMPARE(term->text(), QStringLiteral("Batas Hutan"));
    QVERIFY(window.Memo1->isReadOnly());
    QTest::keyClicks(window.Memo1, "ketik");
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Garis batas kawasan.\nDitata oleh BKSDA."));
}

void TestReferenceWindows::copyButtonCopiesTheWholeExplanation()
{
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.show();
    window.eCari->setText("batas");
    window.bCari->click();
    // Emptied first, so that text left by an earlier copy cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::mouseClick(window.findChild<QToolButton *>("JvNavPanelButton6"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Garis batas kawasan.\nDitata oleh BKSDA."));
    // The button leaves the whole text selected. The end is characterCount less one, because the
    // final paragraph separator cannot be part of a selection.
    QCOMPARE(window.Memo1->textCursor().selectionStart(), 0);
    QCOMPARE(window.Memo1->textCursor().selectionEnd(), window.Memo1->document()->characterCount() - 1);
}

void TestReferenceWindows::popupMenuEntries()
{
    // Compares the complete menu, so a new, moved or renamed entry fails here. Hidden entries are
    // listed with a suffix, which tells an entry that is hidden from one that is absent.
    TKamusRimbawan1 window;
    QStringList entries;
    for (QAction *action : window.EditPopupMenu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text()) +
                       (action->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    QCOMPARE(entries,
             (QStringList{"Cari Data Peraturan", "-", "Cari Kamus Rimbawan", "Cari Kamus Konservasi",
                          "Cari Kamus Pemerintahan", "-", "Cu&t (hidden)", "&Copy", "&Paste (hidden)", "Select A&ll"}));
    QCOMPARE(window.CopyItm->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(window.SelectAll1->shortcut(), QKeySequence("Ctrl+A"));

    // This window hides the copy entries and the separator above them, so its visible menu ends
    // with the three dictionary searches.
    TTupoksi1 tupoksi;
    entries.clear();
    for (QAction *action : tupoksi.EditPopupMenu->actions()) {
        if (action->isVisible()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    QCOMPARE(entries, (QStringList{"Cari Data Peraturan", "-", "Cari Kamus Rimbawan", "Cari Kamus Konservasi",
                                   "Cari Kamus Pemerintahan"}));
}

void TestReferenceWindows::dictionaryEntrySearchesItself()
{
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.show();
    window.eCari->setText("hasil");
    window.bCari->click();
    // Select "HHBK" in the explanation and look it up in this same dictionary.
    QTextCursor cursor(window.Memo1->document());
    // Two calls make a selection: the first sets the anchor, the second moves only the position. 0
    // to 4 covers the four letters of HHBK.
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor); // "HHBK"
    // The cursor made above is separate from the one of the widget; the selection takes effect in
    // the view only once it is handed over.
    window.Memo1->setTextCursor(cursor);
    window.CariKamusRimbawan1->trigger();
    QCOMPARE(window.eCari->text(), QStringLiteral("HHBK"));
    // HHBK occurs in an explanation but in no term, so an empty list shows that the search looks
    // at terms alone.
    QCOMPARE(window.findChild<QListView *>("JvDBLookupList1")->model()->rowCount(), 0);

    // Across a line end the selection reaches the search box as one line.
    window.eCari->setText("batas");
    window.bCari->click();
    cursor = QTextCursor(window.Memo1->document());
    cursor.setPosition(12);
    cursor.setPosition(27, QTextCursor::KeepAnchor); // "kawasan.\nDitata"
    window.Memo1->setTextCursor(cursor);
    window.CariKamusRimbawan1->trigger();
    // "kawasan." covers 12 to 19, the line end is 20 and "Ditata" covers 21 to 26. The line end
    // arrives as a single space.
    QCOMPARE(window.eCari->text(), QStringLiteral("kawasan. Ditata"));
}

void TestReferenceWindows::clickOnMarkReportsTheWholeRun()
{
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    // Makes room for both lines of the explanation, since clickCharacter does not scroll.
    window.resize(700, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.eCari->setText("Hutan");
    window.bCari->click();
    QSignalSpy clicked(window.Memo1, &ExplanationView::linkClicked);
    clickCharacter(window.Memo1, 56); // the a of "dan"
    // A click on plain text must send no signal.
    QCOMPARE(clicked.count(), 0);
    clickCharacter(window.Memo1, 50); // the S of BKSDA
    QCOMPARE(clicked.count(), 1);
    // The click falls at 50 within a run of 49 to 53, and the signal carries the full
    // abbreviation, not the part after the click.
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("BKSDA"));
    clickCharacter(window.Memo1, 77); // inside DAS, second line
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("DAS"));
}

void TestReferenceWindows::tupoksiColumns()
{
    // "rehabilitasi" occurs in two of the duties and in no agency name, so the same word gives 0
    // or 2 hits depending on the column searched. Two agency names contain "balai".
    QVERIFY(testing::writeFixtureDatabase(
        path("tupoksi.mdb"), {
                                 {"Dinas Kehutanan Provinsi", "Melaksanakan rehabilitasi hutan dan lahan di DAS."},
                                 {"Balai Besar KSDA", "Melaksanakan konservasi dan perlindungan satwa."},
                                 {"Balai Pengelolaan DAS", "Menyusun rencana rehabilitasi\r\nlahan kritis."},
                             }));
    TTupoksi1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("tupoksi.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    window.show();
    QVERIFY(window.CheckBox1->isChecked());
    QVERIFY(!window.CheckBox2->isChecked());
    auto *list = window.findChild<QListView *>("JvDBLookupList1");

    QTest::keyClicks(window.eCari, "rehabilitasi");
    QTest::keyClick(window.eCari, Qt::Key_Return);
    QCOMPARE(list->model()->rowCount(), 0); // no agency is called so

    // Switches from the agency column to the duties by changing both boxes, since they are
    // independent and could both be checked.
    QTest::mouseClick(window.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(window.CheckBox2, Qt::LeftButton);
    window.bCari->click();
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Balai Pengelolaan DAS"));
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("Dinas Kehutanan Provinsi"));
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Menyusun rencana rehabilitasi\nlahan kritis."));
    QTest::mouseClick(window.findChild<QToolButton *>("bNext"), Qt::LeftButton);
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Melaksanakan rehabilitasi hutan dan lahan di DAS."));
    // Position 45 follows "Melaksanakan rehabilitasi hutan dan lahan di ", which is 45 characters
    // long.
    QCOMPARE(markedRuns(window.Memo1->document()), QStringList{"DAS@45"});

    // Neither box: "Instansi" is checked again and the agencies are searched.
    QTest::mouseClick(window.CheckBox2, Qt::LeftButton);
    QVERIFY(!window.CheckBox1->isChecked() && !window.CheckBox2->isChecked());
    window.eCari->setText("balai");
    window.bCari->click();
    QVERIFY(window.CheckBox1->isChecked());
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(window.findChild<QLineEdit *>("DBEdit1")->text(), QStringLiteral("Balai Besar KSDA"));
}

void TestReferenceWindows::tupoksiDisablesCopying()
{
    TTupoksi1 window;
    QVERIFY(!window.findChild<QToolButton *>("JvNavPanelButton6")->isEnabled());
    // These are actions, whose visible property does not depend on the window being shown, so the
    // test needs no show().
    QVERIFY(!window.CopyItm->isVisible());
    QVERIFY(!window.SelectAll1->isVisible());
    QVERIFY(!window.N2->isVisible());
    // A dictionary window built while this one exists keeps its copy button, so the restriction is
    // not shared between windows.
    TKamusRimbawan1 other;
    QVERIFY(other.findChild<QToolButton *>("JvNavPanelButton6")->isEnabled());
}

void TestReferenceWindows::alamatPejabatShowsStoredText()
{
    // The one fixture written with a third argument. The window must show its text as given, with
    // the line ends as the sole difference.
    QVERIFY(testing::writeFixtureDatabase(
        path("pejabat.mdb"),
        {{"Kepala Balai Besar KSDA Jawa Barat", "Jl. Raya Hutan No. 5\r\nTelp. (022) 555 0101\r\nBidang DAS"}}, false));
    TAlamatPejabat1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("pejabat.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    window.show();
    window.eCari->setText("kepala");
    window.bCari->click();
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Jl. Raya Hutan No. 5\nTelp. (022) 555 0101\nBidang DAS"));
    // The lines before it take 20 characters and a line end each, so the third starts at 42, and
    // DAS follows "Bidang " at 49.
    QCOMPARE(markedRuns(window.Memo1->document()), QStringList{"DAS@49"});
}

void TestReferenceWindows::abbreviationWindow_data()
{
    // The lookup wants the whole term, ignoring the case of A to Z. SDA is part of BKSDA and KSDA
    // and still gives nothing, and a text with quotes must end as a plain miss without an error
    // dialog.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("a term of the list") << "DAS"
                                        << "Daerah Aliran Sungai";
    QTest::newRow("case of A to Z differs") << "bksda"
                                            << "Balai Konservasi Sumber Daya Alam";
    QTest::newRow("only part of longer terms") << "SDA"
                                               << "";
    QTest::newRow("KL, though KLH also contains it") << "KL" << QString::fromUtf8("Kementerian/Lembaga");
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("quotes are only a value") << "D'AS\""
                                             << "";
}

void TestReferenceWindows::abbreviationWindow()
{
    QFETCH(QString, text);
    QFETCH(QString, explanation);
    TPustakaSingkatan1 window;
    window.setAbbreviationConnection(m_abbreviationConnection.get());
    QVERIFY(window.eCari->isReadOnly());
    QCOMPARE(window.windowTitle(), QStringLiteral("Pustaka Singkatan"));
    // Setting the text is enough to start the lookup. Beginning each row with a known explanation
    // means that an expected empty result also proves the old text was cleared.
    window.eCari->setText("HHBK");
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Hasil Hutan Bukan Kayu"));
    window.eCari->setText(text);
    QCOMPARE(window.Memo1->toPlainText(), explanation);
    QVERIFY(markedRuns(window.Memo1->document()).isEmpty());
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestReferenceWindows::abbreviationWindowSameTextRunsNoLookup()
{
    TPustakaSingkatan1 window;
    window.setAbbreviationConnection(m_abbreviationConnection.get());
    window.eCari->setText("DAS");
    QCOMPARE(window.lookupCount(), 1);
    window.eCari->setText("DAS");
    // The count stays at 1 and the explanation stays in place. The test of the failed lookup
    // further down covers the exception to this.
    QCOMPARE(window.lookupCount(), 1);
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Daerah Aliran Sungai"));
}

void TestReferenceWindows::abbreviationWindowMissingDatabase()
{
    // Declared before the window, so it is destroyed after it; the window is given only its
    // address.
    catalogue::Connection missing;
    missing.setConnectionString(catalogue::connectionStringFor(path("hilang.mdb")));
    TPustakaSingkatan1 window;
    window.setAbbreviationConnection(&missing);
    window.eCari->setText("DAS");
    // One dialog in total, covering both the setting of the connection and the lookup.
    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY(Dialogs::lastShown().text.contains(path("hilang.mdb")));
    QCOMPARE(window.Memo1->toPlainText(), QString());
}

void TestReferenceWindows::failedAbbreviationLookupIsRetriedOnTheNextClick()
{
    // The abbreviation database is not there at the first click, and is there at the second.
    catalogue::Connection late;
    // Two databases are in play: the marks come from the query opened in init, while the
    // explanations come from this connection. That is how a mark can be clicked although its
    // lookup fails.
    late.setConnectionString(catalogue::connectionStringFor(path("singkatan-nanti.mdb")));
    TPustakaSingkatan1 abbreviations;
    abbreviations.setAbbreviationConnection(&late);
    // The dictionary window is declared last and so destroyed first, before the abbreviation
    // window it links to.
    TKamusRimbawan1 window(ReferenceLinks{nullptr, nullptr, &abbreviations});
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    window.resize(700, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.eCari->setText("Hutan");
    window.bCari->click();

    clickCharacter(window.Memo1, 50); // the S of BKSDA
    QVERIFY(abbreviations.isVisible());
    // The text is already in the box although the lookup failed. The second click sets the same
    // text again, so the retry must depend on the failure and not on a change of text.
    QCOMPARE(abbreviations.eCari->text(), QStringLiteral("BKSDA"));
    QCOMPARE(abbreviations.lookupCount(), 1);
    QVERIFY(abbreviations.lastLookupFailed());
    QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
    QCOMPARE(abbreviations.Memo1->toPlainText(), QString());
    // Closed so that the next check of isVisible shows that the click opened the window again.
    abbreviations.close();

    QVERIFY(QFile::copy(path("singkatan.mdb"), path("singkatan-nanti.mdb")));
    clickCharacter(window.Memo1, 50);
    QVERIFY(abbreviations.isVisible());
    // From 1 to 2 with the same text, now with the file in place.
    QCOMPARE(abbreviations.lookupCount(), 2);
    QVERIFY(!abbreviations.lastLookupFailed());
    QCOMPARE(abbreviations.Memo1->toPlainText(), QStringLiteral("Balai Konservasi Sumber Daya Alam"));

    // A lookup that worked is not run again for the same text.
    abbreviations.close();
    clickCharacter(window.Memo1, 50);
    QCOMPARE(abbreviations.lookupCount(), 2);
    QCOMPARE(abbreviations.Memo1->toPlainText(), QStringLiteral("Balai Konservasi Sumber Daya Alam"));
    abbreviations.close();
}

void TestReferenceWindows::screenshots()
{
    // Pictures for looking at the windows; written only when a folder is named.
    const QString folder = qEnvironmentVariable("VERDALIS_SCREENSHOTS");
    TKamusRimbawan1 window;
    window.setConnectionString(catalogue::connectionStringFor(path("rimbawan.mdb")));
    window.setAbbreviationList(m_abbreviations.get());
    window.show();
    window.eCari->setText("hutan");
    window.bCari->click();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    // The sizes are checked on every run, with or without a folder. The picture is measured in
    // device pixels, so this expects a screen scale of 1.
    QCOMPARE(image.size(), QSize(507, 299));
    TTupoksi1 tupoksi;
    tupoksi.show();
    TPustakaSingkatan1 abbreviations;
    abbreviations.setAbbreviationConnection(m_abbreviationConnection.get());
    abbreviations.eCari->setText("BKSDA");
    abbreviations.show();
    QCOMPARE(abbreviations.size(), QSize(370, 228));
    // The folder has to exist already, because saving an image does not create it.
    if (!folder.isEmpty()) {
        image.save(folder + "/kamus-rimbawan.png");
        tupoksi.grab().save(folder + "/tupoksi.png");
        abbreviations.grab().save(folder + "/pustaka-singkatan.png");
    }
}

// Supplies main with the QApplication that widgets and clipboard need, and runs the private slots
// in the order of their declaration. The moc output has to be included after it because the class
// is defined in this source file and not in a header.
QTEST_MAIN(TestReferenceWindows)
#include "tst_referencewindows.moc"
