/*
 * Drives the viewer window as a user would, with keys, clicks and menus, and checks the reading
 * aids on top of it: stepping through search hits, outline, citations and definitions. init()
 * builds an installation of three small regulations that cite one another, then starts the main
 * window on it. Most expected numbers, such as hit counts, offsets and citation targets, follow
 * directly from the wording of those three texts, so changing a word there changes the results
 * here. Tests get a viewer through open() or LoadDokumen() and reach its aids with
 * ReadingAids::of(). Menus run their own event loop, so actions on an open menu are queued with a
 * timer before the click that opens it.
 */
#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "base/Theme.h"
#include "catalogue/DocumentFiles.h"
#include "support/Highlights.h"
#include "support/Installation.h"
#include "support/MainWindowDriver.h"
#include "support/ReadingAidsDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/HitMarks.h"
#include "viewer/ui/OutlinePane.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/ReadingAidsHost.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"
#include "widgets/ReadingAidSettings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>

using verdalis::testing::Installation;
using verdalis::ui::Dialogs;
using verdalis::ui::ReadingAid;
using verdalis::ui::ReadingAids;
using verdalis::ui::ReadingAidSettings;
using verdalis::ui::ReadingAidsHost;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;
using verdalis::ui::TViewerEditor;

namespace {

// Character and paragraph settings carry over from one entry to the next, because each entry only
// ends in \par. A \b therefore holds until a later entry has \b0, and \qc until \qj replaces it.
QString rtf(const QStringList &paragraphs)
{
    QString body;
    for (const QString &p : paragraphs) {
        body += p + QStringLiteral("\\par\r\n");
    }
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n") + body +
           QStringLiteral("}");
}

// A minister's regulation with its legal basis, its general provisions and two chapters.
QString regulation4003()
{
    return rtf({
        "\\pard\\qc\\b PERATURAN MENTERI KEHUTANAN",
        "NOMOR P.12/MENHUT-II/2004",
        "TENTANG PENGELOLAAN HUTAN LINDUNG\\b0",
        "\\pard\\qj Mengingat:",
        "1. Undang-Undang Nomor 41 Tahun 1999 tentang Kehutanan;",
        "2. Peraturan Pemerintah Nomor 6 Tahun 2007 tentang Tata Hutan;",
        "3. Undang-Undang Nomor 5 Tahun 1990 tentang Konservasi Sumber Daya Alam;",
        "\\pard\\qc\\b BAB I",
        "KETENTUAN UMUM",
        "Pasal 1\\b0",
        "\\pard\\qj Dalam Peraturan ini yang dimaksud dengan:",
        "1. Hutan Lindung adalah kawasan yang dilindungi untuk menjaga tata air.",
        "2. Kesatuan Pengelolaan Hutan yang selanjutnya disingkat KPH adalah wilayah pengelolaan terkecil.",
        "\\pard\\qc\\b BAB II",
        "PENGELOLAAN",
        "Bagian Kesatu",
        "Umum",
        "Pasal 2\\b0",
        "\\pard\\qj Setiap KPH menjaga hutan sesuai Undang-Undang Nomor 41 Tahun 1999.",
        "\\pard\\qc\\b Pasal 3\\b0",
        "\\pard\\qj Rencana KPH disusun menurut PP No. 6/2007 untuk setiap hutan.",
    });
}

QString regulation1001()
{
    // The first line is the regulation's own title and must not count as a citation; the Peraturan
    // Pemerintah in the second is the only one.
    return rtf({"\\pard\\qc\\b Undang-Undang Nomor 41 Tahun 1999 tentang Kehutanan\\b0",
                "\\pard\\qj Undang-undang tentang kehutanan dan hutan lindung, dilaksanakan dengan Peraturan "
                "Pemerintah Nomor 6 Tahun 2007."});
}

QString regulation2002()
{
    // phraseModeCountsTheWholeTextAndEachWord() checks exact offsets in this sentence, so even an
    // added space would break it.
    return rtf({"\\pard\\qj Hutan lindung dan hutan produksi. Kawasan lindung."});
}

// A key pressed in the text that has the focus, as the user presses it.
void pressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *window = widget->window();
    // Qt gives a widget the keyboard focus only when its window is the active one, so the window
    // is activated before setFocus().
    if (QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
    }
    widget->setFocus();
    QTest::keyClick(widget, key, modifiers);
}

// A right click in the text: the press, then the context menu event that the window system sends with it.
void rightClick(QWidget *viewport, const QPoint &point)
{
    QTest::mousePress(viewport, Qt::RightButton, {}, point);
    // QTest's mouse press does not produce a context menu event, so it is built here with both
    // local and global coordinates. Handling it may run the menu's own loop, in which case the
    // release below is sent only after the menu has closed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &menu);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
}

// Clicks an item of the menu that a tool button opens (the menu runs its own loop while open).
void chooseFromMenu(QToolButton *button, const QString &text)
{
    bool chosen = false;
    // Queued before the click, because mouseClick() does not return while the menu is open; the
    // timer fires inside the menu's loop. The captures by reference hold because this function is
    // still on the stack then.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
        // No item has this text: the menu is closed so that its loop ends, and chosen stays false,
        // which makes the check after the click fail with the wanted caption.
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(chosen, qPrintable(text));
}

// The ranges drawn over the text with the given background.
QList<QPair<int, int>> drawnRanges(const TDisplayIsiDokumen1 *viewer, const QColor &background)
{
    QList<QPair<int, int>> ranges;
    for (const QTextEdit::ExtraSelection &s : viewer->Editor->extraSelections()) {
        // A format without a background still reports a colour, so the brush style is checked
        // first. Each result is a pair of start and length, not start and end: a five-letter word
        // at 18 gives {18, 5}.
        if (s.format.background().style() != Qt::NoBrush && s.format.background().color() == background) {
            ranges.append({s.cursor.selectionStart(), s.cursor.selectionEnd() - s.cursor.selectionStart()});
        }
    }
    return ranges;
}

// The centre of the character at a document position, in the viewport.
QPoint pointOf(const TDisplayIsiDokumen1 *viewer, int position)
{
    QTextCursor cursor(viewer->Editor->document());
    cursor.setPosition(position);
    const QRect before = viewer->Editor->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = viewer->Editor->cursorRect(cursor);
    // Halfway between the caret places before and after the character: left edges at 40 and 48
    // give x = 44. Where both edges coincide, the point moves 2 pixels to the right of the edge.
    // Both places need to be on the same line for the middle to fall on the character.
    return QPoint((before.left() + after.left()) / 2 + (after.left() == before.left() ? 2 : 0), before.center().y());
}

} // namespace

class TestReadingAids : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first init(), so that paths taken from QStandardPaths lead to test
    // locations and not to the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // A run that was broken off skips cleanup() and may leave switched-off aids behind; each
        // test has to start from the default settings.
        QFile::remove(ReadingAidSettings::defaultFilePath());
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok kehutanan");
        i.addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan", "Tata hutan");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung",
                    "Kawasan lindung");
        // These texts are shorter than the documents written below: the one for 4003 has "hutan"
        // once, while its document has it six times. The hit counts in the tests follow the
        // document. Each text still contains the words that the tests search for to open that
        // regulation.
        i.addContent("1001.mil", "Undang-undang tentang kehutanan dan hutan lindung.");
        i.addContent("2002.mil", "Hutan lindung dan hutan produksi. Kawasan lindung.");
        i.addContent("4003.mil", "Pengelolaan hutan lindung oleh KPH.");
        const QList<QPair<QString, QString>> documents{
            {"1001", regulation1001()}, {"2002", regulation2002()}, {"4003", regulation4003()}};
        // The number is used twice, to scramble the text and to name the file, so the two must
        // agree. Encoding to code page 1252 comes last, on the scrambled text, and matches the
        // \ansicpg1252 in the RTF header.
        for (const auto &[number, text] : documents) {
            QVERIFY(verdalis::testing::writeFile(
                i.folder() + QStringLiteral("File/Full/") + number + ".mil",
                verdalis::text::encode1252(verdalis::catalogue::scrambleText(text, number))));
        }
        QVERIFY(i.isValid());
        m_main = verdalis::testing::startWithReadingAids(i.folder(), QSize(1100, 760));
        QVERIFY(m_main);
    }

    void cleanup()
    {
        // The window goes before the installation, since it was started on that folder and may
        // still use it while closing.
        m_main.reset();
        m_install.reset();
        Dialogs::setScripted(false);
        // eachAidCanBeSwitchedOffAndStaysOff() saves its choices; removing the file keeps them
        // from reaching the next test.
        QFile::remove(ReadingAidSettings::defaultFilePath());
    }

    void hitNavigationStepsThroughTheHighlightedHits()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, "4003");
        ReadingAids *aids = ReadingAids::of(viewer);
        // Counted from the formatting inside the document, independently of the navigator, so the
        // caption is compared with what is really highlighted.
        const int highlighted = int(verdalis::testing::highlightedWords(*viewer->Editor->document()).size());
        QCOMPARE(highlighted, 6);
        // The caret stands on the first hit after the opening: it is the current one.
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 1 dari 6"));
        // A copy of the positions, used as the reference for all the steps below. The length 5 in
        // the drawn ranges is that of "hutan".
        const QVector<verdalis::viewer::HitRange> hits = aids->navigator().hits();
        QCOMPARE(drawnRanges(viewer, verdalis::theme::DeepBlue), (QList<QPair<int, int>>{{hits[0].position, 5}}));

        pressKey(viewer->Editor, Qt::Key_F8);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 2 dari 6"));
        QCOMPARE(viewer->Editor->textCursor().position(), hits[1].position);
        QCOMPARE(drawnRanges(viewer, verdalis::theme::DeepBlue), (QList<QPair<int, int>>{{hits[1].position, 5}}));
        QTest::mouseClick(aids->nextButton(), Qt::LeftButton);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 3 dari 6"));
        // Two steps back from the third hit lead to the first, which sets up the wrap-around
        // checked next.
        pressKey(viewer->Editor, Qt::Key_F8, Qt::ShiftModifier);
        pressKey(viewer->Editor, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 1 dari 6"));
        // Before the first hit it goes round to the last.
        QTest::mouseClick(aids->previousButton(), Qt::LeftButton);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 6 dari 6"));
        QCOMPARE(viewer->Editor->textCursor().position(), hits[5].position);
        pressKey(viewer->Editor, Qt::Key_F8);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 1 dari 6"));

        // A caret put elsewhere: the next hit is the first after it.
        viewer->Editor->setTextCursor(QTextCursor(viewer->Editor->document()));
        QTextCursor caret(viewer->Editor->document());
        // Two characters into the fourth hit. The next one is the first hit that starts behind the
        // caret, so F8 goes to the fifth and does not return to the start of the fourth.
        caret.setPosition(hits[3].position + 2);
        viewer->Editor->setTextCursor(caret);
        pressKey(viewer->Editor, Qt::Key_F8);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 5 dari 6"));

        // A mark beside the scroll bar for every hit, the current one stronger; a click on one goes there.
        QCOMPARE(aids->hitMarks()->marks().size(), 6);
        // current() counts from 0 while the caption counts from 1: index 4 is "Hasil 5".
        QCOMPARE(aids->hitMarks()->current(), 4);
        QVERIFY(aids->hitMarks()->isVisible());
        // marks() holds places relative to the text; stripY() turns one into a pixel row of the
        // strip, which is what the click needs.
        const int y = aids->hitMarks()->stripY(aids->hitMarks()->marks()[1]);
        QTest::mouseClick(aids->hitMarks(), Qt::LeftButton, {}, QPoint(4, y));
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 2 dari 6"));
        // The other hits keep their sky blue; nothing was written into the document.
        QCOMPARE(verdalis::testing::highlightedWords(*viewer->Editor->document()).size(), highlighted);
        QVERIFY(!viewer->Editor->document()->isModified());
        QCOMPARE(viewer->StatusPanel[1]->text(), QString());
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            m_main->grab().save(QStringLiteral("/tmp/verdalis-readingaids.png"));
        }

        // A text taller than its window: the marks stand on the height of the scroll bar's groove, in order.
        m_main->resize(1100, 430);
        QScrollBar *bar = viewer->Editor->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
        // The text breaks its lines anew at the window's width: the marks follow once it is laid out.
        QVector<int> ys;
        // The top of the bar is converted into the strip's own coordinates, because stripY()
        // values can be compared only with those.
        const QPoint barTop = aids->hitMarks()->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0)));
        // QTRY_VERIFY evaluates the lambda again on every attempt, so ys is cleared first. Once it
        // succeeds, ys holds the rows of that last attempt, and the checks below rely on them.
        QTRY_VERIFY([&] {
            ys.clear();
            for (qreal top : aids->hitMarks()->marks()) {
                ys.append(aids->hitMarks()->stripY(top));
            }
            return ys.first() >= barTop.y() && ys.last() <= barTop.y() + bar->height();
        }());
        QVERIFY(std::is_sorted(ys.begin(), ys.end()));
        QVERIFY(ys.last() - ys.first() < bar->height());
        QTest::mouseClick(aids->hitMarks(), Qt::LeftButton, {}, QPoint(4, ys.last()));
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 6 dari 6"));
        QVERIFY(bar->value() > 0); // the last hit was scrolled into view
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            m_main->grab().save(QStringLiteral("/tmp/verdalis-readingaids-scrolled.png"));
        }
    }

    void phraseModeCountsTheWholeTextAndEachWord()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan lindung", true, "2002");
        ReadingAids *aids = ReadingAids::of(viewer);
        // "Hutan lindung dan hutan produksi. Kawasan lindung.": the phrase once, "hutan" twice, "lindung" twice.
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 1 dari 5"));
        QList<QPair<int, int>> visited;
        for (int k = 0; k < 5; ++k) {
            // Each range is recorded before the key press, so the first entry is the hit that was
            // current on opening, and the fifth press only goes round to the start again. value(0)
            // gives {0, 0} if nothing is drawn, which shows up as a mismatch instead of stopping
            // the test.
            visited.append(drawnRanges(viewer, verdalis::theme::DeepBlue).value(0));
            pressKey(viewer->Editor, Qt::Key_F8);
        }
        // Hits go by position, and the longer one comes first where two start together: the phrase
        // {0, 13}, then its word {0, 5}. Both start at 0, so the caret position alone cannot tell
        // them apart, and F8 still has to step from one to the other.
        QCOMPARE(visited, (QList<QPair<int, int>>{{0, 13}, {0, 5}, {6, 7}, {18, 5}, {42, 7}}));
    }

    void theOutlineListsTheHeadingsWithTheirHitsAndGoesThere()
    {
        TDisplayIsiDokumen1 *viewer = open("KPH", false, "4003");
        ReadingAids *aids = ReadingAids::of(viewer);
        QTreeWidget *tree = aids->outlinePane()->outlineTree();
        QVERIFY(tree->isVisible());
        QCOMPARE(tree->topLevelItemCount(), 2);
        // A heading and the title on the line below it form one entry, joined by two spaces. The
        // second column counts the hits in the section.
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("BAB I  KETENTUAN UMUM"));
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("1"));
        QTreeWidgetItem *bab2 = tree->topLevelItem(1);
        QCOMPARE(bab2->text(0), QStringLiteral("BAB II  PENGELOLAAN"));
        // The count includes the sections below: one KPH in Pasal 2 and one in Pasal 3 make 2 for
        // BAB II.
        QCOMPARE(bab2->text(1), QStringLiteral("2"));
        QCOMPARE(bab2->childCount(), 1);
        QTreeWidgetItem *bagian = bab2->child(0);
        QCOMPARE(bagian->text(0), QStringLiteral("Bagian Kesatu  Umum"));
        QCOMPARE(bagian->childCount(), 2);
        QTreeWidgetItem *pasal3 = bagian->child(1);
        QCOMPARE(pasal3->text(0), QStringLiteral("Pasal 3"));
        QCOMPARE(pasal3->text(1), QStringLiteral("1"));

        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(pasal3).center());
        const int pasal3At = int(viewer->Editor->toPlainText().indexOf(QStringLiteral("Pasal 3")));
        QCOMPARE(viewer->Editor->textCursor().position(), pasal3At);
        // The panel names the chapter and the article only; "Bagian Kesatu", which lies between
        // them in the tree, is left out.
        QCOMPARE(aids->pasalPanel()->text(), QStringLiteral("BAB II \u00b7 Pasal 3"));
        QCOMPARE(tree->currentItem(), pasal3);

        // The caret moved by the keyboard: the status bar follows.
        QTextCursor caret(viewer->Editor->document());
        // indexOf() is case sensitive, so the title in capitals does not match and the caret lands
        // in the first definition, under Pasal 1.
        caret.setPosition(int(viewer->Editor->toPlainText().indexOf(QStringLiteral("Hutan Lindung adalah"))));
        viewer->Editor->setTextCursor(caret);
        QCOMPARE(aids->pasalPanel()->text(), QStringLiteral("BAB I \u00b7 Pasal 1"));
        // Position 0 is the title, ahead of the first heading, so there is no section to name.
        caret.setPosition(0);
        viewer->Editor->setTextCursor(caret);
        QCOMPARE(aids->pasalPanel()->text(), QString());
    }

    // In a narrow window the outline gives its width to the text; widened again, the text keeps the room.
    void theOutlineGivesWayToTheTextInANarrowWindow()
    {
        TDisplayIsiDokumen1 *viewer = open("KPH", false, "4003");
        QWidget *pane = ReadingAids::of(viewer)->outlinePane();
        QVERIFY(pane->isVisible());
        for (const int width : {1100, 700, 480, 360}) {
            m_main->resize(width, 600);
            // Lets the layout settle at the new width before the two widths are read.
            QCoreApplication::processEvents();
            const QWidget *textArea = viewer->findChild<QWidget *>(QStringLiteral("ReadingTextArea"));
            QVERIFY(textArea);
            const int total = pane->width() + textArea->width();
            // The outline may take three tenths of the shared width, for example 300 of 1000, or
            // its minimum width where that is more. The check on half the width then keeps the
            // text readable even where the minimum applies.
            QVERIFY2(pane->width() <= std::max(pane->minimumWidth(), total * 3 / 10),
                     qPrintable(QStringLiteral("%1: outline %2 of %3").arg(width).arg(pane->width()).arg(total)));
            QVERIFY2(textArea->width() >= total / 2, qPrintable(QString::number(width)));
        }
    }

    void aCatalogedCitationOpensInANewTab()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, "4003");
        ReadingAids *aids = ReadingAids::of(viewer);
        QListWidget *basis = aids->outlinePane()->citationList();
        QStringList listed;
        for (int r = 0; r < basis->count(); ++r) {
            listed.append(basis->item(r)->text());
        }
        // Each regulation once, in the order of its first mention; the title's own number is no citation.
        QCOMPARE(listed, (QStringList{"Undang-Undang Nomor 41 Tahun 1999", "Peraturan Pemerintah Nomor 6 Tahun 2007",
                                      "Undang-Undang Nomor 5 Tahun 1990"}));
        // One target for each mention, in text order, in step with citations(): the repeated Act
        // and the short form lead to 1001 and 2002 again. 0 stands for Nomor 5 Tahun 1990, which
        // is not in the catalogue.
        QCOMPARE(aids->citationTargets(), (QVector<qint64>{1001, 2002, 0, 1001, 2002}));
        QCOMPARE(aids->citations().at(4).text, QStringLiteral("PP No. 6/2007"));

        // The second mention of the Act, in Pasal 2, is a link: a click opens it in a new tab in front.
        const int at = aids->citations().at(3).position;
        // Three characters in, so that the point is well inside the link and not on its edge.
        QTest::mouseClick(viewer->Editor->viewport(), Qt::LeftButton, {}, pointOf(viewer, at + 3));
        // The three tabs are the first page, 4003 and the opened Act. DisplayDokumen counts
        // documents only, so tab 2 is DisplayDokumen[1].
        QTRY_COMPARE(m_main->PageControl1->count(), 3);
        QCOMPARE(m_main->PageControl1->tabText(2), QStringLiteral("Undang-Undang Nomor 41 Tahun 1999"));
        QCOMPARE(m_main->PageControl1->currentIndex(), 2);
        // The opened regulation has its aids too; its title names itself, which is no citation.
        QTRY_VERIFY(ReadingAids::of(m_main->documentTabs()->DisplayDokumen[1]));
        ReadingAids *opened = ReadingAids::of(m_main->documentTabs()->DisplayDokumen[1]);
        // Brings the citations up to date at once, so that the checks below do not depend on when
        // the viewer would do it by itself.
        opened->recomputeNow();
        QCOMPARE(opened->citations().size(), 1);
        QCOMPARE(opened->citations().at(0).text, QStringLiteral("Peraturan Pemerintah Nomor 6 Tahun 2007"));
        QCOMPARE(opened->citationTargets(), QVector<qint64>{2002});

        // An uncatalogued citation is listed but opens nothing; a double click on a catalogued one opens it.
        m_main->PageControl1->setCurrentIndex(1);
        QTest::mouseClick(basis->viewport(), Qt::LeftButton, {}, basis->visualItemRect(basis->item(2)).center());
        QTest::mouseDClick(basis->viewport(), Qt::LeftButton, {}, basis->visualItemRect(basis->item(2)).center());
        // Waits beyond the double-click interval: a tab opened late would be noticed, and the
        // clicks on the next row start a new sequence.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QCOMPARE(m_main->PageControl1->count(), 3);
        QTest::mouseClick(basis->viewport(), Qt::LeftButton, {}, basis->visualItemRect(basis->item(1)).center());
        QTest::mouseDClick(basis->viewport(), Qt::LeftButton, {}, basis->visualItemRect(basis->item(1)).center());
        QTRY_COMPARE(m_main->PageControl1->count(), 4);
        QCOMPARE(m_main->PageControl1->tabText(3), QStringLiteral("Peraturan Pemerintah Nomor 6 Tahun 2007"));
        QTest::qWait(50);
        QCOMPARE(m_main->PageControl1->count(), 4); // one double click, one tab
    }

    void aDefinedTermShowsItsDefinition()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, "4003");
        ReadingAids *aids = ReadingAids::of(viewer);
        QCOMPARE(aids->definitions().size(), 2);
        const QString text = viewer->Editor->toPlainText();
        // "Setiap " is seven characters long, so this is the K of KPH.
        const int kph = int(text.indexOf(QStringLiteral("Setiap KPH"))) + 7;
        const QPoint point = pointOf(viewer, kph);

        // Sent straight to the viewport, so the test does not have to wait for the pointer to rest
        // there.
        QHelpEvent help(QEvent::ToolTip, point, viewer->Editor->viewport()->mapToGlobal(point));
        QApplication::sendEvent(viewer->Editor->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QStringLiteral("wilayah pengelolaan terkecil")),
                 qPrintable(QToolTip::text()));
        QToolTip::hideText();

        // Right click on the term: "Definisi" after the specified items; it shows the definition.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QMenu *menu = viewer->EditPopupMenu;
            QTRY_VERIFY(menu->isVisible());
            QVERIFY(aids->definitionItem()->isVisible());
            QCOMPARE(menu->actions().indexOf(aids->definitionItem()) > menu->actions().indexOf(viewer->SelectAll1),
                     true);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(aids->definitionItem()).center());
            // Reached only if all the checks above it hold, because a failed QVERIFY leaves just
            // the lambda. The wait for shown after the right click therefore also covers the steps
            // inside the menu.
            shown = true;
        });
        rightClick(viewer->Editor->viewport(), point);
        QTRY_VERIFY(shown);
        QTRY_VERIFY(aids->definitionPopup()->isVisible());
        const QString popup = aids->definitionPopup()->findChild<QLabel *>(QStringLiteral("DefinisiText"))->text();
        QVERIFY2(popup.contains(QStringLiteral("<b>KPH</b>")) && popup.contains(QStringLiteral("wilayah pengelolaan")),
                 qPrintable(popup));
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            aids->definitionPopup()->grab().save(QStringLiteral("/tmp/verdalis-definisi.png"));
        }
        aids->definitionPopup()->hide();

        // Elsewhere the item is not offered.
        const int elsewhere = int(text.indexOf(QStringLiteral("Rencana")));
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(viewer->EditPopupMenu->isVisible());
            QVERIFY(!aids->definitionItem()->isVisible());
            viewer->EditPopupMenu->close();
        });
        rightClick(viewer->Editor->viewport(), pointOf(viewer, elsewhere));
        QTRY_VERIFY(!viewer->EditPopupMenu->isVisible());
    }

    void eachAidCanBeSwitchedOffAndStaysOff()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, "4003");
        ReadingAids *aids = ReadingAids::of(viewer);
        QVERIFY(aids->hitCaption()->isVisible());
        chooseFromMenu(aids->menuButton(), ReadingAidSettings::caption(ReadingAid::HitNavigation));
        QTRY_VERIFY(!aids->hitCaption()->isVisible());
        QVERIFY(!aids->hitMarks()->isVisible());
        QVERIFY(drawnRanges(viewer, verdalis::theme::DeepBlue).isEmpty());
        const int caret = viewer->Editor->textCursor().position();
        pressKey(viewer->Editor, Qt::Key_F8);
        // With the aid off, F8 must not move the caret, even though the words are still in the
        // text.
        QCOMPARE(viewer->Editor->textCursor().position(), caret);

        // Citations off, the outline stays: the pane shows the structure without "Dasar hukum".
        QVERIFY(aids->outlinePane()->citationList()->isVisible());
        chooseFromMenu(aids->menuButton(), ReadingAidSettings::caption(ReadingAid::Citations));
        QTRY_VERIFY(!aids->outlinePane()->citationList()->isVisible());
        QVERIFY(aids->outlinePane()->outlineTree()->isVisible());
        // The citations are still found, since at(0) can be read, but they no longer act as links:
        // -1 means no link at that position.
        QCOMPARE(aids->linkedCitationAt(aids->citations().at(0).position), -1);
        chooseFromMenu(aids->menuButton(), ReadingAidSettings::caption(ReadingAid::Outline));
        QVERIFY(!aids->outlinePane()->isVisible());
        QVERIFY(!aids->pasalPanel()->isVisible());
        QCOMPARE(aids->linkedCitationAt(aids->citations().at(0).position), -1);
        chooseFromMenu(aids->menuButton(), ReadingAidSettings::caption(ReadingAid::Definitions));
        // With the four aids switched off one after another, nothing may remain drawn over the
        // text.
        QVERIFY(viewer->Editor->extraSelections().isEmpty());

        // The choice is the user's: a viewer opened later, and the next run, start with the aids off.
        QVERIFY(!ReadingAidSettings().isOn(ReadingAid::HitNavigation));
        TDisplayIsiDokumen1 *second = open("hutan", false, "1001");
        QTRY_VERIFY(!ReadingAids::of(second)->hitCaption()->isVisible());
        QVERIFY(!ReadingAids::of(second)->outlinePane()->isVisible());
        chooseFromMenu(ReadingAids::of(second)->menuButton(), ReadingAidSettings::caption(ReadingAid::HitNavigation));
        QTRY_VERIFY(ReadingAids::of(second)->hitCaption()->isVisible());
        // Back on the first tab, the switch made in the second holds.
        m_main->PageControl1->setCurrentIndex(1);
        QTRY_VERIFY(aids->hitCaption()->isVisible());
    }

    void theAidsLeaveTheViewerAsSpecified()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, "4003");
        ReadingAids *aids = ReadingAids::of(viewer);
        // The state before any aid is used; stepping and jumping may move the caret but must leave
        // the document identical.
        const QString html = viewer->Editor->document()->toHtml();
        pressKey(viewer->Editor, Qt::Key_F8);
        QTest::mouseClick(aids->outlinePane()->outlineTree()->viewport(), Qt::LeftButton, {},
                          aids->outlinePane()
                              ->outlineTree()
                              ->visualItemRect(aids->outlinePane()->outlineTree()->topLevelItem(1))
                              .center());
        QCOMPARE(viewer->Editor->document()->toHtml(), html);
        QVERIFY(!viewer->Editor->document()->isModified());
        // Stricter than comparing the HTML: a change that was made and then reversed by another
        // edit would still leave an undo step.
        QVERIFY(!viewer->Editor->document()->isUndoAvailable());
        // Attaching again adds nothing.
        QCOMPARE(ReadingAids::attach(viewer), aids);
        QCOMPARE(viewer->ToolBar2->findChildren<QLabel *>(QStringLiteral("HitCaption")).size(), 1);
        QCOMPARE(ReadingAidsHost::attach(m_main->documentTabs(), &m_main->session(), {}),
                 ReadingAidsHost::of(m_main->documentTabs()));
        // The specified controls are where they were: tool bar buttons first, the three status panels first.
        QCOMPARE(viewer->ToolBar2->actions().indexOf(viewer->ToolBar2->actionAt(viewer->JvNavPanelButton1->pos())) <
                     viewer->ToolBar2->actions().indexOf(viewer->ToolBar2->actionAt(aids->previousButton()->pos())),
                 true);
        QCOMPARE(viewer->Editor->toolTip(), QStringLiteral("Isi Dokumen"));
        // The editing mode's toggle stays the last control, behind its separator, with the aids before it.
        const QList<QAction *> actions = viewer->ToolBar2->actions();
        const TViewerEditor *editing = TViewerEditor::of(viewer);
        QVERIFY(editing);
        // Read from the end of the tool bar: the toggle is last, the separator second to last and
        // the aids' menu button third to last. A control appended after the toggle would break
        // this.
        QCOMPARE(viewer->ToolBar2->widgetForAction(actions.constLast()), editing->Sunting);
        QVERIFY(actions.at(actions.size() - 2)->isSeparator());
        const QToolButton *menuButton = viewer->ToolBar2->findChild<QToolButton *>(QStringLiteral("bAlatBaca"));
        QVERIFY(menuButton);
        QCOMPARE(viewer->ToolBar2->widgetForAction(actions.at(actions.size() - 3)), menuButton);
        // The order of the actions does not prove that the controls have room, because a full tool
        // bar hides its last ones; so visibility and place on screen are checked as well.
        QVERIFY(editing->Sunting->isVisible());
        QVERIFY(editing->Sunting->geometry().left() > menuButton->geometry().right());
    }

    void aDocumentWithoutSearchWordsHasNoHits()
    {
        TMain1 &main = *m_main;
        // Loaded directly and not through a search, so there are no words to highlight. The
        // document is the first one, DisplayDokumen[0], on tab 1.
        QVERIFY(main.LoadDokumen(QStringLiteral("2002")));
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[0];
        main.PageControl1->setCurrentIndex(1);
        QTRY_VERIFY(ReadingAids::of(viewer));
        ReadingAids *aids = ReadingAids::of(viewer);
        aids->recomputeNow();
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 0 dari 0"));
        QVERIFY(!aids->nextButton()->isEnabled());
        // With no hits there is nothing to go round to, and the key must leave the caption at 0.
        pressKey(viewer->Editor, Qt::Key_F8);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 0 dari 0"));
        // A text without headings or citations needs no pane.
        QVERIFY(!aids->outlinePane()->isVisible());
    }

private:
    // Searches, opens the regulation in a new tab, brings it to the front and waits for its aids.
    TDisplayIsiDokumen1 *open(const QString &words, bool frasa, const QString &number)
    {
        // cleanup() destroys the window after each test, so the returned viewer must not be kept
        // beyond the test that opened it.
        return verdalis::testing::openSearchHit(*m_main, words, frasa, number);
    }

    // Declared before m_main, so that the window is also destroyed first if the members go without
    // cleanup().
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

QTEST_MAIN(TestReadingAids)
#include "tst_readingaids.moc"
