// The keys of the program's windows, pressed on the focused control of the real windows.

#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "info/ui/TAbout1.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ReferenceFixture.h"
#include "reference/ui/ExplanationView.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "reference/ui/TReferenceWindow.h"
#include "reference/ui/TTupoksi1.h"
#include "search/ui/RollOut.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::testing::resultList;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;

namespace {

// Drives the real main window and the windows it opens with simulated keys and clicks, then checks
// focus, visibility, selections, clipboard, tabs and recorded dialogs. Before each test row init()
// builds a fresh installation on disk, and the test calls shown() to start the program on it.
// Further windows come from openWindow() or openedViewer(), which mostly follow the clicks a user
// would make. Keys go through press() to whatever control has the focus, so a window has to be
// activated before it is typed into. File and print dialogs are scripted: a test sets the answer
// beforehand and reads back what was asked.
QString regulationRtf(const QString &title)
{
    // Only %1 is replaced, by the title. The second paragraph holds "hutan" exactly three times,
    // and the F3 test steps through these three matches, so changing the wording or the titles can
    // shift its expected positions.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                          "\\pard\\b TENTANG %1\\b0\\par\r\n"
                          "\\pard hutan satu, hutan dua, hutan tiga.\\par\r\n"
                          "}")
        .arg(title);
}

// Presses a key on whatever control has the focus, as the keyboard does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is looked up anew at each press, so when one key moves the focus the next key goes
    // to the new control.
    QWidget *focused = QApplication::focusWidget();
    // The macro records the failure and returns from this helper only; the calling test goes on
    // with its next line.
    QVERIFY2(focused, "no control has the focus");
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}

// Makes the window the active one, as a click on it does, and waits until the application knows it.
bool activate(QWidget *window)
{
    // Activation is a request to the window system and takes effect later. The wait runs the event
    // loop until the window is active and gives false on timeout, so callers wrap the result in
    // QVERIFY.
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Searches the whole tree of children by object name, whether a panel is shown or hidden, so tests
// can fetch it before it is dropped down. Gives null when nothing has that name.
QWidget *panelNamed(TMain1 &main, const QString &name)
{
    return main.findChild<QWidget *>(name);
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// "_data", with init() and cleanup() around every row. The helpers stand under plain "private" so
// that they are not run as tests.
class TestKeys : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    // Builds the same three-record installation for every row, so no row depends on what an
    // earlier one saved, opened or closed. The main window is not created here, because some tests
    // change settings or databases first.
    void init()
    {
        // Set before any window exists, so that a dialog opened during start is already scripted
        // and cannot block the run.
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        // The records differ on purpose: 2002 has a time after its date, which the Ctrl+C row
        // expects in the copied text, and 4003 has slashes in its number, which the save dialog
        // test expects to be replaced.
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
        i.addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08 10:15:00", "Tata Hutan", "Tata");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung", "");
        // Each content file contains "hutan", so a search for that word finds all three catalogued
        // documents.
        i.addContent("1001.mil", "hutan lindung");
        i.addContent("2002.mil", "hutan produksi");
        i.addContent("4003.mil", "hutan lindung dijaga");
        i.addContent("9999.mil", "hutan tanpa katalog");
        for (const QString &number : {QStringLiteral("1001"), QStringLiteral("2002"), QStringLiteral("4003")}) {
            // The record number serves both as the title inside the text and as the second
            // argument of the scrambling, so each document is scrambled with its own number.
            // Scrambling works on the string; the result is turned into Windows-1252 bytes only
            // when written.
            const QString stored = verdalis::catalogue::scrambleText(regulationRtf(number), number);
            QVERIFY(verdalis::testing::writeFile(i.folder() + QStringLiteral("File/Full/") + number + ".mil",
                                                 verdalis::text::encode1252(stored)));
        }
    }

    // The window goes first, since it was started on the installation's folder. The clipboard
    // outlives both and is emptied, because the rows that open a document expect to find it empty
    // afterwards.
    void cleanup()
    {
        m_main.reset();
        m_install.reset();
        QApplication::clipboard()->clear();
    }

    // --- Focus at start --------------------------------------------------------------------------------

    void focusIsInTheSearchBoxAtStart_data()
    {
        QTest::addColumn<bool>("welcomeAtStart");
        QTest::newRow("no welcome page") << false;
        QTest::newRow("after the welcome page is closed with Esc") << true;
    }

    void focusIsInTheSearchBoxAtStart()
    {
        QFETCH(bool, welcomeAtStart);
        m_install->setSettingsLine(2, welcomeAtStart ? QStringLiteral("1") : QStringLiteral("0"));
        TMain1 &main = shown();
        if (welcomeAtStart) {
            // The page may appear only once events are processed, so this polls instead of
            // checking once.
            QTRY_VERIFY(main.windows().Intro1->isVisible());
            QVERIFY(activate(main.windows().Intro1));
            // Checks only that the focus is somewhere inside the welcome page; Esc has to work
            // from whichever control got it.
            QCOMPARE(QApplication::focusWidget()->window(), main.windows().Intro1);
            press(Qt::Key_Escape);
            QVERIFY(!main.windows().Intro1->isVisible());
            QVERIFY(Dialogs::shown().isEmpty()); // the option did not change: nothing saved
        }
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        // After the welcome page closes, the activation comes back to the main window with a
        // delay, hence the polling above. The focus has to be in the search box without any click,
        // and the typed word proves that the box takes input.
        QCOMPARE(QApplication::focusWidget(), searchPageOf(main)->eCari);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hutan"));
        QCOMPARE(searchPageOf(main)->eCari->text(), QStringLiteral("hutan"));
    }

    // --- Esc ---------------------------------------------------------------------------------------------

    void escapeClosesTheWindow_data()
    {
        // "window" is a name understood by openWindow(), not always an object name; "focus" is the
        // object name of the control that receives the Esc key.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::newRow("reference window, search box") << "TKamusRimbawan1"
                                                      << "eCari";
        QTest::newRow("reference window, term list") << "TKamusRimbawan1"
                                                     << "JvDBLookupList1";
        QTest::newRow("reference window, number box") << "TKamusRimbawan1"
                                                      << "SpinEdit1";
        QTest::newRow("reference window, explanation") << "TKamusRimbawan1"
                                                       << "Memo1";
        QTest::newRow("tasks and functions, check box") << "TTupoksi1"
                                                        << "CheckBox2";
        QTest::newRow("abbreviation window") << "TPustakaSingkatan1"
                                             << "Memo1";
        QTest::newRow("welcome page, Tutup") << "TIntro1"
                                             << "bClose";
        QTest::newRow("welcome page, page") << "TIntro1"
                                            << "WebBrowser1";
        QTest::newRow("find dialog") << "FindDialog"
                                     << "eFindText";
        QTest::newRow("launcher panel, main search box") << "TPustaka1"
                                                         << "eCari";
        QTest::newRow("help panel, its own button") << "TBantuan1"
                                                    << "bBantuan2";
        QTest::newRow("launcher panel, document text") << "TPustaka1.document"
                                                       << "Editor";
    }

    void escapeClosesTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        TMain1 &main = shown();
        QWidget *w = openWindow(main, window);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The control is looked for in three steps: the window itself, its children, then the
        // whole main window. For "TPustaka1" with "eCari" the last step finds the main search box,
        // so Esc has to close the panel although the focus is outside it.
        QWidget *control = w->objectName() == focus ? w : w->findChild<QWidget *>(focus);
        if (!control) {
            control = main.findChild<QWidget *>(focus); // a control of the main window, below a panel
        }
        QVERIFY2(control, qPrintable(focus));
        // Activates the window that holds the control, which need not be the one to be closed:
        // with a drop-down panel the focus may sit in the main window.
        QVERIFY(activate(control->window()));
        control->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        press(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // Esc closes one level only; the main window has to survive it.
        QVERIFY(main.isVisible());
    }

    // --- A click outside a drop-down panel ---------------------------------------------------------------

    void aClickOutsideClosesTheDropDownPanel_data()
    {
        // "target" is an object name, except for "tabBar" and "TKamusRimbawan1", which the test
        // resolves itself. The two flags tell which panels are open after the click; TPustaka1 is
        // dropped down before it in every row.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("pustakaOpen");
        QTest::addColumn<bool>("bantuanOpen");
        QTest::newRow("the search box") << "eCari" << false << false;
        QTest::newRow("the result list") << "StringGrid1" << false << false;
        QTest::newRow("the tab bar") << "tabBar" << false << false;
        QTest::newRow("the panel's header") << "header" << true << false;
        // A click inside the panel leaves it open, even on a button that starts something. The
        // command-bar button that dropped it down closes it again, and another panel's button
        // swaps the two, giving false and true.
        QTest::newRow("the panel's own button") << "bPustaka1" << true << false;
        QTest::newRow("its command-bar button toggles it") << "bPustaka" << false << false;
        QTest::newRow("another panel's button") << "bBantuan" << false << true;
        QTest::newRow("Olah Data on the search page drops its own down") << "bOlahData" << false << false;
        QTest::newRow("another window") << "TKamusRimbawan1" << true << false;
    }

    void aClickOutsideClosesTheDropDownPanel()
    {
        QFETCH(QString, target);
        QFETCH(bool, pustakaOpen);
        QFETCH(bool, bantuanOpen);
        TMain1 &main = shown();
        QWidget *pustaka = panelNamed(main, QStringLiteral("TPustaka1"));
        QWidget *bantuan = panelNamed(main, QStringLiteral("TBantuan1"));
        QWidget *clicked = nullptr;
        // The other window is opened before the panel is dropped down, so that the click under
        // test is the only event that could close the panel.
        if (target == QLatin1String("TKamusRimbawan1")) {
            main.lookUp(verdalis::reference::Work::KamusRimbawan, QString(), nullptr);
            clicked = main.windows().KamusRimbawan1->eCari;
        } else if (target == QLatin1String("tabBar")) {
            clicked = main.PageControl1->tabBar();
        } else {
            clicked = main.findChild<QWidget *>(target);
        }
        QVERIFY2(clicked, qPrintable(target));
        QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
        QVERIFY(pustaka->isVisible());
        // The lookup by name above covers the whole main window and could return another widget
        // called "header", so the panel's own header is taken here.
        if (target == QLatin1String("header")) {
            clicked = pustaka->findChild<QWidget *>(QStringLiteral("header"));
        }
        if (target == QLatin1String("StringGrid1")) {
            // An item view receives its mouse events on its viewport, so a click sent to the table
            // widget itself would not act as a click on a row.
            clicked = resultList(main)->viewport();
        }
        // Clicks near the top left corner instead of the centre, which is the default position.
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(4, 4));
        // Both panels are checked in each row, so a click that closes one panel and wrongly opens
        // the other is noticed too.
        QCOMPARE(pustaka->isVisible(), pustakaOpen);
        QCOMPARE(bantuan->isVisible(), bantuanOpen);
    }

    // --- The result list ----------------------------------------------------------------------------------

    void theResultListsKeys_data()
    {
        // "row" counts from 0 in the result list. An empty "opened" means that the key must not
        // open a document, and an empty "clipboard" that it must not copy anything.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("Enter opens the row")
            << 1 << int(Qt::Key_Return) << 0 << "Peraturan Pemerintah Nomor 6 Tahun 2007"
            << "";
        // The keypad's Enter is a key code of its own and comes with the keypad modifier, so
        // handling Return alone would not pass this row.
        QTest::newRow("keypad Enter opens the row")
            << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Undang-Undang Nomor 41 Tahun 1999"
            << "";
        // Row 1 is record 2002. The cells are joined by tabs, starting with the number 2 of the
        // second row, and the stored "2007-01-08 10:15:00" comes out day first as "08/01/2007
        // 10:15:00". The record's last field, "Tata", is not part of the row.
        QTest::newRow("Ctrl+C copies the whole row")
            << 1 << int(Qt::Key_C) << int(Qt::ControlModifier) << ""
            << "2\tPeraturan Pemerintah\tNomor 6 Tahun 2007\t08/01/2007 10:15:00\tTata Hutan";
    }

    void theResultListsKeys()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opened);
        QFETCH(QString, clipboard);
        TMain1 &main = shown();
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        QCOMPARE(resultList(main)->rowCount(), 3); // 9999.mil has no record yet: it is neither listed nor counted
        QVERIFY(activate(&main));                  // back from the progress indicator
        resultList(main)->setFocus(Qt::TabFocusReason);
        // Gives a known start, from which the row is reached with the Down key: row 1 takes one
        // press, row 0 none. That also shows that the list reacts to the arrow keys.
        resultList(main)->setCurrentCell(0, 0);
        for (int r = 0; r < row; ++r) {
            press(Qt::Key_Down);
        }
        QCOMPARE(resultList(main)->currentRow(), row);
        press(key, Qt::KeyboardModifiers(modifiers));
        // TabCounter() counts open documents only. The search page is always page 0, so the first
        // document is page 1 of the page control and entry 0 of the document list.
        if (opened.isEmpty()) {
            QCOMPARE(main.TabCounter(), 0);
        } else {
            QCOMPARE(main.TabCounter(), 1);
            QCOMPARE(main.PageControl1->tabText(1), opened);
            QTRY_COMPARE(main.PageControl1->currentIndex(), 1); // the new tab comes to the front
            // The focus goes to its text (the window's focus widget: the indicator may have taken the activation).
            QTRY_COMPARE(main.focusWidget(), main.documentTabs()->DisplayDokumen[0]->Editor);
        }
        // For the rows with Enter this checks that opening a document leaves the clipboard alone.
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    // The widths are compared with sample texts measured in the list's own font, so the test holds
    // for whatever font the platform uses. Column 0 holds the running number and column 3 the date
    // with its time; columns 1 and 2 have fixed widths.
    void theResultListFitsFiveDigitNumbersAndTimes()
    {
        TMain1 &main = shown();
        const QFontMetrics metrics(resultList(main)->font());
        QVERIFY(resultList(main)->columnWidth(0) >= 40);
        QVERIFY(resultList(main)->columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("99999")));
        QVERIFY(resultList(main)->columnWidth(3) > metrics.horizontalAdvance(QStringLiteral("28/12/2007 20:58:58")));
        QCOMPARE(resultList(main)->columnWidth(1), 150);
        QCOMPARE(resultList(main)->columnWidth(2), 250);
    }

    // --- Ctrl+C in the reference windows ---------------------------------------------------------------------

    void ctrlCCopiesInTheReferenceWindows_data()
    {
        // The expected texts belong to the first entry of the database written in the test, which
        // is the current one when the window opens.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("the term list copies the current term") << "JvDBLookupList1"
                                                               << "hutan";
        QTest::newRow("the explanation copies the selection") << "Memo1"
                                                              << "Kawasan berhutan.";
        QTest::newRow("the term box copies its selection") << "DBEdit1"
                                                           << "hutan";
    }

    void ctrlCCopiesInTheReferenceWindows()
    {
        QFETCH(QString, focus);
        QFETCH(QString, clipboard);
        const QString rimbawan = m_install->referenceDatabase(5);
        // The dictionary that came with the installation is removed before another is written
        // under the same path. Both happen before shown(), so the program never sees the old one.
        QVERIFY(QFile::remove(rimbawan));
        // Two terms, so that there is more to copy than the current one: the term list has to give
        // "hutan" alone, even after Ctrl+A.
        QVERIFY(verdalis::testing::writeFixtureDatabase(
            rimbawan, {{QStringLiteral("hutan"), QStringLiteral("Kawasan berhutan.")},
                       {QStringLiteral("hutan lindung"), QStringLiteral("Kawasan yang dilindungi.")}}));
        TMain1 &main = shown();
        QWidget *w = openWindow(main, QStringLiteral("TKamusRimbawan1"));
        QVERIFY(activate(w));
        QWidget *control = w->findChild<QWidget *>(focus);
        QVERIFY(control);
        control->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_A, Qt::ControlModifier); // selects all where there is something to select
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    // --- The viewer ---------------------------------------------------------------------------------------

    void theViewersCommandKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // "outcome" names the kind of result and, after a colon and a blank, the expected text.
        // The test picks its checks by this prefix, so a new kind of outcome needs a branch there.
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Ctrl+F opens the find dialog with the selection")
            << int(Qt::Key_F) << int(Qt::ControlModifier) << "find dialog: hutan";
        QTest::newRow("Ctrl+P prints") << int(Qt::Key_P) << int(Qt::ControlModifier) << "print dialog";
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << int(Qt::ControlModifier) << "clipboard: hutan";
        QTest::newRow("F3 before any search only beeps") << int(Qt::Key_F3) << 0 << "selection: hutan";
    }

    void theViewersCommandKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, outcome);
        TMain1 &main = shown();
        TDisplayIsiDokumen1 *viewer = openedViewer(main);
        QVERIFY(viewer);
        // find() returns a cursor with the match selected, here the first "hutan". The local copy
        // stays where it is, so the F3 row can later tell whether the editor's selection has
        // moved.
        QTextCursor cursor = viewer->Editor->document()->find(QStringLiteral("hutan"));
        viewer->Editor->setTextCursor(cursor);
        // press() sends the key to the focused control, so the shortcut is really tested from
        // inside the text.
        QCOMPARE(QApplication::focusWidget(), viewer->Editor);
        press(key, Qt::KeyboardModifiers(modifiers));
        if (outcome.startsWith(QLatin1String("find dialog: "))) {
            QVERIFY(viewer->FindDialog1->isVisible());
            // Cuts off the 13 characters of "find dialog: " and leaves "hutan". The prefixes
            // "clipboard: " and "selection: " have 11 characters each, hence mid(11) below.
            QCOMPARE(viewer->FindDialog1->findText(), outcome.mid(13));
        } else if (outcome == QLatin1String("print dialog")) {
            QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Print);
        } else if (outcome.startsWith(QLatin1String("clipboard: "))) {
            QCOMPARE(QApplication::clipboard()->text(), outcome.mid(11));
        } else {
            // With nothing searched for yet, F3 has to leave the selection where it was and must
            // not open the find dialog.
            QCOMPARE(viewer->selectedText(), outcome.mid(11));
            QCOMPARE(viewer->Editor->textCursor().selectionStart(), cursor.selectionStart());
            QVERIFY(!viewer->FindDialog1->isVisible());
        }
    }

    void f3AndShiftF3RepeatTheSearchBothWays()
    {
        TMain1 &main = shown();
        TDisplayIsiDokumen1 *viewer = openedViewer(main);
        QVERIFY(viewer);
        const QString text = viewer->Editor->toPlainText();
        // Starts at -1 so that the first search begins at 0, and each further one begins one
        // character after the previous match. Counted from the start of the second paragraph,
        // "hutan satu, hutan dua, hutan tiga." gives 0, 12 and 23. Asking for more matches than
        // there are would yield -1.
        const auto at = [&](int n) { // the n-th "hutan", from 1
            int p = -1;
            for (int k = 0; k < n; ++k) {
                p = text.indexOf(QStringLiteral("hutan"), p + 1);
            }
            return p;
        };
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(activate(viewer->FindDialog1));
        QCOMPARE(QApplication::focusWidget(), viewer->FindDialog1->eFindText);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hutan"));
        press(Qt::Key_Return); // "Find Next" is the dialog's default button
        QCOMPARE(viewer->Editor->textCursor().selectionStart(), at(1));
        press(Qt::Key_F3); // in the dialog as well
        // The search goes on from the current match, so the same word typed once leads to the
        // second occurrence.
        QCOMPARE(viewer->Editor->textCursor().selectionStart(), at(2));
        press(Qt::Key_Escape);
        QVERIFY(!viewer->FindDialog1->isVisible());
        QTRY_COMPARE(main.focusWidget(), viewer->Editor);
        QVERIFY(activate(&main)); // as the window manager gives the activation back

        // Now the key goes to the text, not the dialog, and the viewer still has to know the word
        // after the dialog is closed.
        press(Qt::Key_F3);
        QCOMPARE(viewer->Editor->textCursor().selectionStart(), at(3));
        // Backwards the search has to start before the selected match, otherwise it would find the
        // third one again. The positions run 3, 2, 1.
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(viewer->Editor->textCursor().selectionStart(), at(2));
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(viewer->Editor->textCursor().selectionStart(), at(1));
        // No dialog may have been recorded up to here, so the one read after the next key can only
        // be the warning.
        QVERIFY(Dialogs::shown().isEmpty());
        press(Qt::Key_F3, Qt::ShiftModifier); // nothing before the first: the warning
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Kata \"hutan\" tidak ditemukan."));
        // A failed search keeps the last match selected; it neither wraps round to the third one
        // nor clears the selection.
        QCOMPARE(viewer->Editor->textCursor().selectionStart(), at(1));
    }

    // --- Closing one document tab --------------------------------------------------------------------------

    void closingOneDocumentTab_data()
    {
        // "page" is the index in the page control, where 0 is the search page; "left" lists the
        // captions that remain, in tab order.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("left");
        const QString uu = QStringLiteral("Undang-Undang Nomor 41 Tahun 1999");
        const QString pp = QStringLiteral("Peraturan Pemerintah Nomor 6 Tahun 2007");
        const QString pm = QStringLiteral("Peraturan Menteri Kehutanan P.12/Menhut-II/2004");
        // The documents are opened in the order uu, pp, pm as pages 1, 2 and 3, so closing page 2
        // removes pp and leaves uu and pm.
        QTest::newRow("Ctrl+W on the middle document") << "Ctrl+W" << 2 << QStringList{uu, pm};
        QTest::newRow("Ctrl+W on the last document") << "Ctrl+W" << 3 << QStringList{uu, pp};
        QTest::newRow("middle click on the first tab") << "middle" << 1 << QStringList{pp, pm};
        QTest::newRow("Ctrl+W on the search page closes nothing") << "Ctrl+W" << 0 << QStringList{uu, pp, pm};
        QTest::newRow("middle click on the search tab closes nothing") << "middle" << 0 << QStringList{uu, pp, pm};
    }

    void closingOneDocumentTab()
    {
        QFETCH(QString, how);
        QFETCH(int, page);
        QFETCH(QStringList, left);
        TMain1 &main = shown();
        // The order of loading fixes the page numbers that the data rows rely on.
        for (const char *number : {"1001", "2002", "4003"}) {
            QVERIFY(main.LoadDokumen(QString::fromLatin1(number)));
        }
        QVERIFY(activate(&main));
        main.PageControl1->setCurrentIndex(page);
        if (how == QLatin1String("Ctrl+W")) {
            press(Qt::Key_W, Qt::ControlModifier);
        } else {
            QTabBar *bar = main.PageControl1->tabBar();
            // The click is aimed at the tab's own rectangle, as the bar is wider than one tab and
            // the position decides which document is closed.
            QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(page).center());
        }
        QStringList captions;
        // Starts at 1 to leave out the search page, which is not a document.
        for (int p = 1; p < main.PageControl1->count(); ++p) {
            captions.append(main.PageControl1->tabText(p));
        }
        QCOMPARE(captions, left);
        // The list of open documents keeps page p at entry p - 1, each viewer knowing its entry.
        QCOMPARE(main.TabCounter(), int(left.size()));
        // Closing a tab moves the later ones down. After page 2 is closed, the third document goes
        // from page 3 and entry 2 to page 2 and entry 1, and its FormID has to become 1 as well,
        // or the lookup by page would no longer agree with the list.
        for (int entry = 0; entry < main.TabCounter(); ++entry) {
            QCOMPARE(main.PageControl1->widget(entry + 1), main.documentTabs()->TabSheet[size_t(entry)].data());
            QCOMPARE(main.documentTabs()->DisplayDokumen[size_t(entry)]->FormID, entry);
            QCOMPARE(main.documentTabs()->viewerOfPage(entry + 1), main.documentTabs()->DisplayDokumen[size_t(entry)]);
        }
        // "Refresh All" then closes what is left, once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pending deletions were carried out just before, so the closed tab's widgets are
        // really gone. Refreshing must then work on the remaining tabs only and not touch the
        // closed one again.
        QTest::mouseClick(commandBarOf(main)->bRefresh, Qt::LeftButton);
        QCOMPARE(main.PageControl1->count(), 1);
        QCOMPARE(main.TabCounter(), 0);
        // Opening a document after the refresh shows that the list starts again at entry 0.
        QVERIFY(main.LoadDokumen(QStringLiteral("4003")));
        QCOMPARE(main.documentTabs()->DisplayDokumen[0]->FormID, 0);
    }

    // --- The save dialog ----------------------------------------------------------------------------------

    void theSaveDialogProposesTheCaptionInTheLastFolder()
    {
        TMain1 &main = shown();
        TDisplayIsiDokumen1 *viewer = openedViewer(main, QStringLiteral("4003"));
        QVERIFY(viewer);
        // Deleted with its contents at the end of the test, so it has to live through both starts
        // of the program.
        QTemporaryDir exports;
        const QString firstFolder = exports.filePath(QStringLiteral("laporan"));
        QVERIFY(QDir().mkpath(firstFolder));
        // The answer has to be set before the click, since the scripted dialog takes it when it is
        // opened.
        Dialogs::setNextFileName(firstFolder + QStringLiteral("/peraturan.rtf"),
                                 QStringLiteral("Rich Text Format (*.rtf)"));
        QTest::mouseClick(viewer->JvNavPanelButton4, Qt::LeftButton);
        Dialogs::Shown save = Dialogs::lastShown();
        QCOMPARE(save.kind, Dialogs::Kind::SaveFile);
        // "/" cannot stand in a file name.
        QCOMPARE(save.text, QStringLiteral("Peraturan Menteri Kehutanan P.12-Menhut-II-2004.rtf"));
        QCOMPARE(save.detail, main.session().AppPath); // the program's folder the first time
        QVERIFY(QFileInfo::exists(firstFolder + QStringLiteral("/peraturan.rtf")));

        // The next export, also in another document and after a new start, begins where the last one went.
        m_main.reset();
        // The reset above destroyed the first window, so "main" and "viewer" must not be used from
        // here on. The installation stays the same, and only what the program stored can carry the
        // folder over to the new start.
        TMain1 &again = shown();
        TDisplayIsiDokumen1 *other = openedViewer(again, QStringLiteral("1001"));
        QVERIFY(other);
        // Empties the record, so that lastShown() cannot return the first save dialog if the click
        // opens none.
        Dialogs::clearShown();
        QTest::mouseClick(other->JvNavPanelButton4, Qt::LeftButton); // cancelled
        save = Dialogs::lastShown();
        QCOMPARE(save.detail, firstFolder);
        QCOMPARE(save.text, QStringLiteral("Undang-Undang Nomor 41 Tahun 1999.rtf"));
    }

    // --- Tab order ---------------------------------------------------------------------------------------

    void tabGoesThroughTheControlsInReadingOrder_data()
    {
        // The first name in "chain" is the control given the focus; each further name is expected
        // after one more Tab.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("search page") << "TMain1" << QStringList{"eCari",
                                                                "bCari",
                                                                "rbKata",
                                                                "bAlatBaca",
                                                                "JvRollOut1.header",
                                                                "JvRollOut2.header",
                                                                "StringGrid1",
                                                                "JvNavPanelButton2",
                                                                "bFind"};
        // Compared with the closed state, the five filter controls come in between the two
        // roll-out headers; while the filters are closed Tab has to skip them.
        QTest::newRow("search page with the filters open")
            << "TMain1.filters"
            << QStringList{"eCari",          "bCari",      "rbKata",  "bAlatBaca", "JvRollOut1.header", "ComboBox1",
                           "cbJenisDokumen", "clbDokumen", "cbTahun", "clbTahun",  "JvRollOut2.header"};
        // The first name is repeated at the end to check that Tab wraps round: twelve controls,
        // thirteen names, twelve presses. Rows that do not end with their first name check only
        // part of the way.
        QTest::newRow("reference window")
            << "TKamusRimbawan1"
            << QStringList{"eCari", "bCari", "JvNavPanelButton1", "bFirst",          "bPrior",  "SpinEdit1",
                           "bNext", "bLast", "JvNavPanelButton6", "JvDBLookupList1", "DBEdit1", "Memo1",
                           "eCari"};
        QTest::newRow("tasks and functions")
            << "TTupoksi1"
            << QStringList{"eCari", "bCari", "JvNavPanelButton1", "CheckBox1", "CheckBox2", "bFirst", "bPrior"};
        QTest::newRow("abbreviation window") << "TPustakaSingkatan1" << QStringList{"eCari", "Memo1", "eCari"};
        QTest::newRow("welcome page") << "TIntro1" << QStringList{"bClose", "cbTampilkan", "WebBrowser1", "bClose"};
        QTest::newRow("settings dialog") << "TPengaturan1"
                                         << QStringList{"fePeraturan", "fePustakaSingkatan", "bCari",
                                                        "qt_tabwidget_tabbar", "fePeraturan"};
        QTest::newRow("find dialog") << "FindDialog" << QStringList{"eFindText", "cbWholeWord", "cbMatchCase", "rbUp",
                                                                    "bFindNext", "bCancel",     "eFindText"};
        // The about window's pages hold only text: Tab stays on the page tabs.
        QTest::newRow("about window") << "TAbout1" << QStringList{"qt_tabwidget_tabbar", "qt_tabwidget_tabbar"};
        QTest::newRow("document") << "Viewer" << QStringList{"JvNavPanelButton4",
                                                             "JvNavPanelButton3",
                                                             "JvNavPanelButton2",
                                                             "JvNavPanelButton1",
                                                             "bAlatBaca",
                                                             "Sunting",
                                                             "Editor"};
        QTest::newRow("help panel") << "TBantuan1"
                                    << QStringList{"bBantuan1", "bBantuan2", "bBantuan3", "bBantuan4",
                                                   "JvNavPanelButton2"};
    }

    void tabGoesThroughTheControlsInReadingOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, chain);
        TMain1 &main = shown();
        QWidget *w = nullptr;
        if (window.startsWith(QLatin1String("TMain1"))) {
            w = &main;
            // The ".filters" ending is no window name; it asks for the first roll-out to be opened
            // before the focus is set.
            if (window.endsWith(QLatin1String(".filters"))) {
                searchPageOf(main)->JvRollOut1->click();
            }
        } else {
            w = openWindow(main, window);
        }
        QVERIFY(w);
        // A panel or a viewer lies inside another window, and it is that window which has to be
        // active for the Tab key to arrive.
        QVERIFY(activate(w->window()));
        QWidget *first = w->findChild<QWidget *>(chain.constFirst());
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        // The first entry is read back from the real focus instead of being copied from the chain,
        // so a control that refuses the focus is noticed.
        QStringList seen{nameOf(QApplication::focusWidget())};
        for (int k = 1; k < chain.size(); ++k) {
            press(Qt::Key_Tab);
            seen.append(nameOf(QApplication::focusWidget()));
        }
        // The names are joined so that a failure prints both orders in full and not just the first
        // difference.
        QCOMPARE(seen.join(QLatin1String(", ")), chain.join(QLatin1String(", ")));
    }

private:
    // Gives the name used in the chains. Without a focused control the result is "(none)", which
    // makes the comparison fail with a readable text instead of reading a null pointer.
    static QString nameOf(const QWidget *w)
    {
        if (!w) {
            return QStringLiteral("(none)");
        }
        // A roll-out's header is reported under the name of its roll-out, as in
        // "JvRollOut1.header", to tell the two headers apart. A widget without a parent gives a
        // null cast and falls through to its own object name.
        if (auto *rollOut = qobject_cast<verdalis::ui::RollOut *>(w->parentWidget());
            rollOut && w == static_cast<const QWidget *>(rollOut->header())) {
            return rollOut->objectName() + QStringLiteral(".header");
        }
        return w->objectName();
    }

    // Creates, shows and activates the main window, which m_main owns. The new window is built
    // before the assignment releases an old one, so a test that restarts the program resets m_main
    // first to keep the two from overlapping.
    TMain1 &shown()
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        // QVERIFY contains a plain "return;", which a function returning a reference cannot have,
        // so it is wrapped in a lambda. A failure is recorded, but this function goes on.
        [&] { QVERIFY(m_main->startedUp()); }();
        m_main->show();
        [&] { QVERIFY(activate(m_main.get())); }();
        return *m_main;
    }

    // A document opened from the catalogue in a tab, brought to the front, with the focus in its text.
    TDisplayIsiDokumen1 *openedViewer(TMain1 &main, const QString &number = QStringLiteral("1001"))
    {
        if (!main.LoadDokumen(number) || !activate(&main)) {
            return nullptr;
        }
        // The document just loaded is expected in the last tab; bringing it to the front makes
        // activeViewer() return it.
        main.PageControl1->setCurrentIndex(main.PageControl1->count() - 1);
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->activeViewer();
        // Gives null if the text did not get the focus, so callers that check the pointer know
        // that press() will reach the editor.
        return viewer && viewer->Editor->hasFocus() ? viewer : nullptr;
    }

    // Opens a window by the name used in the data rows and returns it, or null for an unknown name
    // or a failed step. "Viewer" and "TPustaka1.document" are names of this function only, not
    // object names.
    QWidget *openWindow(TMain1 &main, const QString &name)
    {
        if (name == QLatin1String("TKamusRimbawan1") || name == QLatin1String("TTupoksi1")) {
            QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
            QWidget *launcher = panelNamed(main, QStringLiteral("TPustaka1"));
            // These two windows are reached through the launcher panel, so it has to be dropped
            // down first: bPustaka5 leads to TTupoksi1, bPustaka1 to TKamusRimbawan1.
            auto *button = launcher->findChild<QWidget *>(
                name == QLatin1String("TTupoksi1") ? QStringLiteral("bPustaka5") : QStringLiteral("bPustaka1"));
            QTest::mouseClick(button, Qt::LeftButton);
            // The two windows have different pointer types; the cast gives the conditional
            // expression a common one.
            return name == QLatin1String("TTupoksi1") ? static_cast<QWidget *>(main.windows().Tupoksi1)
                                                      : main.windows().KamusRimbawan1;
        }
        if (name == QLatin1String("TPustakaSingkatan1")) {
            main.windows().PustakaSingkatan1->lookUp(QStringLiteral("DAS"));
            // The call has to come back while the window is still open, since the test presses its
            // keys afterwards.
            main.windows().PustakaSingkatan1->showModally();
            return main.windows().PustakaSingkatan1;
        }
        if (name == QLatin1String("TIntro1")) {
            main.showWelcomePage();
            return main.windows().Intro1;
        }
        if (name == QLatin1String("FindDialog")) {
            // The dialog belongs to a viewer, so a document has to be open and focused before
            // Ctrl+F can bring it up.
            TDisplayIsiDokumen1 *viewer = openedViewer(main);
            if (!viewer) {
                return nullptr;
            }
            QTest::keyClick(viewer->Editor, Qt::Key_F, Qt::ControlModifier);
            viewer->FindDialog1->setFindText(QStringLiteral("hutan"));
            return viewer->FindDialog1;
        }
        if (name == QLatin1String("TPengaturan1")) {
            QTest::mouseClick(commandBarOf(main)->JvNavPanelButton4, Qt::LeftButton);
            // The settings dialog is found among the application's top-level windows by its object
            // name. Only a visible one counts, so a hidden dialog of the same name is not mistaken
            // for it.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == name && w->isVisible()) {
                    return w;
                }
            }
            return nullptr;
        }
        if (name == QLatin1String("TPustaka1.document")) {
            // The viewer itself is not needed here. Opening it puts a document in front, and the
            // Esc test then finds "Editor" through the main window because it is not part of the
            // panel.
            openedViewer(main); // the panel over a document's text
            QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
            return panelNamed(main, QStringLiteral("TPustaka1"));
        }
        if (name == QLatin1String("TAbout1")) {
            // The about window is opened from the help panel, so the panel is dropped down before
            // its fourth button is clicked.
            QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
            QTest::mouseClick(main.windows().Bantuan1->bBantuan4, Qt::LeftButton);
            // value(0) gives null for an empty list, where at(0) would not be allowed.
            return main.findChildren<verdalis::ui::TAbout1 *>().value(0);
        }
        if (name == QLatin1String("Viewer")) {
            return openedViewer(main);
        }
        if (name == QLatin1String("TPustaka1") || name == QLatin1String("TBantuan1")) {
            QTest::mouseClick(name == QLatin1String("TPustaka1") ? commandBarOf(main)->bPustaka
                                                                 : commandBarOf(main)->bBantuan,
                              Qt::LeftButton);
            return panelNamed(main, name);
        }
        return nullptr;
    }

    // Declared before m_main, so that it is destroyed after it: the window never outlives the
    // installation it runs on, even without cleanup().
    std::unique_ptr<Installation> m_install;
    // Empty until shown() is called. The reference that shown() returns is valid only until the
    // next reset or the next call.
    std::unique_ptr<TMain1> m_main;
};

// Creates the QApplication before the test object, as widgets and the clipboard need one. The moc
// output is included below because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
