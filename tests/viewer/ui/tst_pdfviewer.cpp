/*
 * Runs the whole program on a made-up installation and checks how its viewer shows regulations
 * kept as PDF pages. The test PDF is drawn here line by line at known coordinates, so a mark or a
 * selection can be checked against the place where the word was painted. Tests open a document
 * through a search, then work the page view with keys, mouse, wheel and dropped files, and compare
 * it with the hidden text editor, the reading aids, the status bar and the menus. Dialogs are
 * scripted, so an answer must be set before the action that asks for it. Page indexes count from
 * 0, while the captions count from 1.
 */
#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "base/Theme.h"
#include "catalogue/DocumentFiles.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "support/Highlights.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/ReadingAidsDriver.h"
#include "support/TestSupport.h"
#include "viewer/Highlighting.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/HitMarks.h"
#include "viewer/ui/OutlinePane.h"
#include "viewer/ui/PdfPageView.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/ReadingAidsHost.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"
#include "widgets/ReadingAidSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <poppler-qt6.h>

#include <memory>

using verdalis::testing::Installation;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::PdfPageView;
using verdalis::ui::PdfViewing;
using verdalis::ui::ReadingAids;
using verdalis::ui::ReadingAidSettings;
using verdalis::ui::ReadingAidsHost;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;

namespace {

// A regulation of three A4 pages, each line drawn at a known place: 72 points from the left, the baselines 24
// points apart from 100 points below the top.
const QList<QStringList> kPages{
    {"PERATURAN MENTERI KEHUTANAN", "NOMOR P.7/MENHUT-II/2026", "TENTANG HUTAN DESA", "BAB I", "KETENTUAN UMUM",
     "Pasal 1", "Hutan desa adalah hutan negara yang dikelola desa."},
    {"BAB II", "PENGELOLAAN", "Pasal 2", "Pengelolaan hutan desa dilakukan lembaga desa."},
    {"Pasal 3", "Lembaga desa melaporkan kegiatan setiap tahun.", "Lahan gambut dijaga bersama."},
};
// In points from the top left corner of the paper. The baseline of line l, counted from 0, is 100
// + 24 * l, so the seventh line stands at 244.
constexpr qreal kLeft = 72;
constexpr qreal kFirstBaseline = 100;
constexpr qreal kLineStep = 24;

// The drawn text has to be found again in the PDF and its boxes compared with the baselines, so
// the font size is tied to the page's units.
QFont pageFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14); // device pixels are points at 72 dots per inch
    return font;
}

// Draws one PDF page for each list of lines and returns the file's bytes.
QByteArray regulationPdf(const QList<QStringList> &pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the painter's origin is the corner of the paper, so the drawing
        // coordinates are page coordinates as well.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 72 dots to the inch one painter unit is one point.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(pageFont());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            // The writer already stands on its first page when painting begins; a break there
            // would put a blank page in front.
            if (p > 0) {
                writer.newPage();
            }
            for (qsizetype l = 0; l < pages[p].size(); ++l) {
                painter.drawText(QPointF(kLeft, kFirstBaseline + l * kLineStep), pages[p][l]);
            }
        }
    }
    // Read only after the inner block has closed: the painter and then the writer are destroyed
    // there, and this is what completes the PDF.
    return buffer.data();
}

// The text of the content file and of the stored rich text: the pages' lines.
QString plainText(const QList<QStringList> &pages)
{
    QStringList lines;
    for (const QStringList &page : pages) {
        lines += page;
    }
    return lines.join(QLatin1Char('\n'));
}

// Counts without regard to case and also inside longer words, so "KEHUTANAN" counts as one
// "hutan". The search goes on after the end of each match, so matches never overlap; the word must
// not be empty, or it would never move on.
int countOf(const QString &text, const QString &word)
{
    int count = 0;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive)) {
        ++count;
    }
    return count;
}

// The smallest rectangle that holds every dark pixel of a page's picture.
QRectF inkOf(const QImage &image)
{
    // Starts as a null rectangle, which united() ignores, so the first dark pixel sets it. A blank
    // page leaves it empty, and callers must check this before dividing by its height.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ink = ink.united(QRect(x, y, 1, 1));
            }
        }
    }
    return ink;
}

// Renders the widget itself into a picture of one pixel, so what lies over the window on the
// screen does not matter.
QColor pixelOf(QWidget *widget, const QPoint &point)
{
    return widget->grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
}

// The colour a mark gives white paper, near enough.
bool looksLike(const QColor &seen, const QColor &wanted)
{
    // Each channel may be off by up to 23 steps of 255.
    return std::abs(seen.red() - wanted.red()) < 24 && std::abs(seen.green() - wanted.green()) < 24 &&
           std::abs(seen.blue() - wanted.blue()) < 24;
}

} // namespace

class TestPdfViewer : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init(), and turns the standard paths to Qt's test locations, so
    // the settings file removed below is not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Settings left behind by a run that broke off would change how the viewer opens, so the
        // file goes both before and after each test.
        QFile::remove(ReadingAidSettings::defaultFilePath());
        Dialogs::setScripted(true);
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        // Four records that differ in their page document: 5001 has a whole PDF, 5002 a cut one,
        // 5003 none and 5004 one locked with a password.
        i.addRecord(5001, "Peraturan Menteri Kehutanan", "P.7/Menhut-II/2026", "2026-02-03", "Hutan Desa", "Desa");
        i.addRecord(5002, "Peraturan Menteri Kehutanan", "P.8/Menhut-II/2026", "2026-02-04", "Hutan Rusak", "Rusak");
        i.addRecord(5003, "Peraturan Menteri Kehutanan", "P.9/Menhut-II/2026", "2026-02-05", "Hutan Teks", "Teks");
        i.addRecord(5004, "Peraturan Menteri Kehutanan", "P.10/Menhut-II/2026", "2026-02-06", "Hutan Rahasia", "Kunci");
        for (const int number : {5001, 5002, 5003, 5004}) {
            i.addContent(QStringLiteral("%1.mil").arg(number), plainText(kPages));
            // Wraps the same lines as RTF, with a paragraph mark for each line break. The lines
            // hold no backslash or brace, so they need no escaping.
            const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") +
                                plainText(kPages).replace(QLatin1Char('\n'), QStringLiteral("\\par\r\n")) +
                                QStringLiteral("}");
            // The stored rich text is scrambled with the record's number as key and saved as
            // Windows-1252, the form in which the program is to find it under File/Full.
            QVERIFY(verdalis::testing::writeFile(
                i.folder() + QStringLiteral("File/Full/%1.mil").arg(number),
                verdalis::text::encode1252(verdalis::catalogue::scrambleText(rtf, QString::number(number)))));
        }
        m_pdf = regulationPdf(kPages);
        QVERIFY(verdalis::testing::writeFile(pdfOf(5001), m_pdf));
        // A download cut short.
        QVERIFY(verdalis::testing::writeFile(pdfOf(5002), m_pdf.left(m_pdf.size() / 3)));
        // One locked with a password.
        QVERIFY(QFile::copy(QFINDTESTDATA("../data/peraturan-dikunci.pdf"), pdfOf(5004)));
        // Started last, when the records and files are in place.
        m_main = verdalis::testing::startWithReadingAids(i.folder(), QSize(1000, 760));
        QVERIFY(m_main);
    }

    void cleanup()
    {
        // The main window goes first, as it was started on the folder of the installation that is
        // released next.
        m_main.reset();
        m_install.reset();
        Dialogs::setScripted(false);
        QFile::remove(ReadingAidSettings::defaultFilePath());
    }

    void opensAsPagesWithEveryHitMarkedAtItsPlace()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, 5001);
        QVERIFY(viewer);
        QVERIFY(viewer->showsPages());
        PdfPageView *pages = PdfViewing::of(viewer)->pages();
        QVERIFY(pages->isVisible());
        // The editor stays hidden but still holds the words of the pages. The tests read its
        // document to compare text and hits.
        QVERIFY(!viewer->Editor->isVisible());
        QCOMPARE(pages->pageCount(), 3);
        QCOMPARE(viewer->StatusPanel[0]->text(), QStringLiteral("Halaman 1 dari 3"));

        // Every "hutan" of the pages is marked sky blue, and the reading aids count them.
        // "KEHUTANAN" of the first line comes before the last whole "hutan": it is not a hit.
        const int hits = int(verdalis::testing::highlightedWords(*viewer->Editor->document()).size());
        // The four are "HUTAN" in the title, two in the seventh line of page 1, and one on page 2.
        // The third page has none.
        QCOMPARE(hits, 4);
        QVector<PdfPageView::Mark> sky;
        for (const PdfPageView::Mark &mark : pages->marks()) {
            // Marks of other kinds share this list, so the search hits are picked out by their
            // colour.
            if (mark.colour == verdalis::viewer::searchHighlightColour()) {
                sky.append(mark);
            }
        }
        QCOMPARE(sky.size(), hits);
        ReadingAids *aids = ReadingAids::of(viewer);
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 1 dari 4"));
        QCOMPARE(aids->hitMarks()->marks().size(), hits);
        // The hit marks must run in ascending order, as the hits do in the text.
        QVERIFY(std::is_sorted(aids->hitMarks()->marks().cbegin(), aids->hitMarks()->marks().cend()));

        // The second hit, "Hutan" that begins the seventh line, is marked where it was drawn: the paper there takes
        // the mark's colour. (The first is the current hit, framed in dark blue.)
        const QVector<verdalis::viewer::PageArea> areas = pages->layer()->areasOf(sky[1].position, sky[1].length);
        // A word within one line has a single area; one broken over two lines would need more.
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas[0].page, 0);
        QVERIFY2(std::abs(areas[0].box.bottom() - (kFirstBaseline + 6 * kLineStep)) < 6,
                 qPrintable(QString::number(areas[0].box.bottom())));
        // The paper is checked pixel by pixel, so the page picture has to be there first; the
        // short wait after it leaves time for the repaint.
        QVERIFY(QTest::qWaitFor([pages] { return pages->isPageDrawn(0); }));
        QTest::qWait(20);
        // Turns points on the page into pixels of the viewport. At 96 dots to the inch and zoom 1
        // a point is 96 / 72 = 1.33 pixels; the zoom multiplies that.
        const qreal scale = pages->zoom() * pages->logicalDpiX() / 72.0;
        const QRect paper = pages->pageRect(0);
        // The paper just above the glyphs of the second hit: inside its box, clear of the ink.
        const QPoint inMark(paper.left() + qRound((areas[0].box.left() + 1) * scale),
                            paper.top() + qRound((areas[0].box.top() + 1) * scale));
        QVERIFY2(pages->viewport()->rect().contains(inMark),
                 qPrintable(QStringLiteral("%1,%2").arg(inMark.x()).arg(inMark.y())));
        const QColor seen = pixelOf(pages->viewport(), inMark);
        QVERIFY2(looksLike(seen, verdalis::viewer::searchHighlightColour()), qPrintable(seen.name()));
        // 30 points from the paper's edge is left of where the text begins at 72, so at the same
        // height the paper must still be plain white.
        const QPoint plainPaper(paper.left() + qRound(30 * scale), inMark.y());
        QCOMPARE(pixelOf(pages->viewport(), plainPaper), QColor(Qt::white));

        // F8 walks the hits through the pages; the page in view follows, and the status bar with it.
        QApplication::setActiveWindow(viewer->window());
        pages->setFocus();
        // The first hit is current on opening, so three presses lead to the fourth, which is on
        // the second page, index 1.
        for (int k = 2; k <= 4; ++k) {
            QTest::keyClick(pages, Qt::Key_F8);
        }
        QCOMPARE(aids->hitCaption()->text(), QStringLiteral("Hasil 4 dari 4"));
        QCOMPARE(pages->currentPage(), 1);
        QCOMPARE(viewer->StatusPanel[0]->text(), QStringLiteral("Halaman 2 dari 3"));
        // Nothing of the document changed.
        QVERIFY(!viewer->Editor->document()->isModified());
    }

    void phraseModeMarksTheWordsTooAndTheOutlineReadsTheHeadings()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan desa", true, 5001);
        QVERIFY(viewer);
        const QString text = viewer->Editor->toPlainText();
        QVector<int> marked;
        for (const PdfPageView::Mark &mark : PdfViewing::of(viewer)->pages()->marks()) {
            if (mark.colour == verdalis::viewer::searchHighlightColour()) {
                marked.append(mark.length);
            }
        }
        // The phrase, then each word: every "hutan" and every "desa" is marked.
        QVERIFY(marked.size() >= countOf(text, QStringLiteral("desa")));
        ReadingAids *aids = ReadingAids::of(viewer);
        QVERIFY(aids->navigator().count() >= countOf(text, QStringLiteral("hutan desa")));

        // BAB I, BAB II and their articles, from the words of the pages; a click on Pasal 3 shows page 3.
        QStringList labels;
        for (const auto &heading : aids->outline().headings()) {
            labels.append(heading.label);
        }
        QVERIFY2(labels.contains(QStringLiteral("BAB I")) && labels.contains(QStringLiteral("BAB II")) &&
                     labels.contains(QStringLiteral("Pasal 3")),
                 qPrintable(labels.join(QLatin1String(", "))));
        QTreeWidget *tree = aids->outlinePane()->outlineTree();
        QVERIFY(tree->isVisible());
        const QList<QTreeWidgetItem *> found =
            tree->findItems(QStringLiteral("Pasal 3"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        // The item must be scrolled into view first: the click goes to a position in the viewport,
        // and an item out of sight has none there.
        tree->scrollToItem(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
        // The move to the page may come after the click has returned, so the comparison is
        // repeated until it holds or time runs out.
        QTRY_COMPARE(PdfViewing::of(viewer)->pages()->currentPage(), 2);
        // Page 3 has no chapter heading of its own. The article still belongs to BAB II, which
        // begins on the page before.
        QCOMPARE(aids->pasalPanel()->text(), QStringLiteral("BAB II \u00b7 Pasal 3"));
    }

    void findSelectsOnThePageAndCopyTakesTheWords()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, 5001);
        QVERIFY(viewer);
        PdfPageView *pages = PdfViewing::of(viewer)->pages();
        QApplication::setActiveWindow(viewer->window());
        pages->setFocus();

        // Ctrl+F opens find; "gambut" stands on the third page only.
        QTest::keyClick(pages, Qt::Key_F, Qt::ControlModifier);
        verdalis::ui::FindDialog *dialog = viewer->FindDialog1;
        QVERIFY(dialog->isVisible());
        // The text is put straight into the find box; only the button is worked as a user would.
        dialog->eFindText->setText(QStringLiteral("gambut"));
        QTest::mouseClick(dialog->bFindNext, Qt::LeftButton);
        QCOMPARE(viewer->selectedText(), QStringLiteral("gambut"));
        QCOMPARE(pages->currentPage(), 2);
        QCOMPARE(viewer->StatusPanel[0]->text(), QStringLiteral("Halaman 3 dari 3"));
        // The found word comes last in the list of marks, and "gambut" has six letters.
        QVERIFY(pages->marks().constLast().length == 6);
        dialog->hide();

        // A drag across "Lembaga desa" on the page selects those words; Ctrl+C copies them.
        const QString text = viewer->Editor->toPlainText();
        // The search minds the case, so it passes over "lembaga desa" on page 2 and finds the
        // capitalised words on page 3.
        const int start = int(text.indexOf(QStringLiteral("Lembaga desa")));
        // 12 is the length of the two words with their space, 7 + 1 + 4.
        const QVector<verdalis::viewer::PageArea> words = pages->layer()->areasOf(start, 12);
        QCOMPARE(words.size(), 1);
        const qreal scale = pages->zoom() * pages->logicalDpiX() / 72.0;
        const QRect paper = pages->pageRect(words[0].page);
        // Turns a distance in points from the left edge of the page into a point of the viewport,
        // at the middle height of the words, so the drag stays on their line.
        const auto onScreen = [&](qreal x) {
            return QPoint(paper.left() + qRound(x * scale), paper.top() + qRound(words[0].box.center().y() * scale));
        };
        // Half a point inside each end of the box, so the drag begins on the first letter and ends
        // on the last without touching their neighbours.
        QTest::mousePress(pages->viewport(), Qt::LeftButton, {}, onScreen(words[0].box.left() + 0.5));
        QTest::mouseMove(pages->viewport(), onScreen(words[0].box.right() - 0.5));
        QTest::mouseRelease(pages->viewport(), Qt::LeftButton, {}, onScreen(words[0].box.right() - 0.5));
        QCOMPARE(viewer->selectedText(), QStringLiteral("Lembaga desa"));
        QVERIFY(viewer->CopyItm->isEnabled());
        QTest::keyClick(pages, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lembaga desa"));
        // A double click takes one word.
        QTest::mouseDClick(pages->viewport(), Qt::LeftButton, {}, onScreen(words[0].box.left() + 3));
        QCOMPARE(viewer->selectedText(), QStringLiteral("Lembaga"));

        // A right click on the page opens the viewer's menu; its look-ups take the selected word.
        const QPoint on = onScreen(words[0].box.left() + 3);
        // sendEvent() returns while the menu is still open, so the menu must not block the caller;
        // it is closed by hand and the look-ups are triggered directly.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, on, pages->viewport()->mapToGlobal(on));
        QApplication::sendEvent(pages->viewport(), &menu);
        QTRY_VERIFY(viewer->EditPopupMenu->isVisible());
        viewer->EditPopupMenu->close();
        // The word taken by the double click must still be selected after the right click, or the
        // look-up would have nothing to carry over.
        viewer->CariKamusRimbawan1->trigger();
        QWidget *dictionary = m_main->windows().KamusRimbawan1;
        QVERIFY(dictionary->isVisible());
        auto *box = dictionary->findChild<QLineEdit *>(QStringLiteral("eCari"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Lembaga"));
        dictionary->hide();
        viewer->CariDataPeraturan1->trigger();
        QCOMPARE(searchPageOf(*m_main)->eCari->text(), QStringLiteral("Lembaga"));
    }

    void zoomFollowsTheKeysAndTheWindow()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, 5001);
        QVERIFY(viewer);
        PdfViewing *pdf = PdfViewing::of(viewer);
        PdfPageView *pages = pdf->pages();
        QApplication::setActiveWindow(viewer->window());
        pages->setFocus();
        // The page fills the width at first.
        QCOMPARE(pages->fit(), PdfPageView::Fit::Width);
        // Fitting the width leaves 24 pixels of the viewport beside the paper. Two pixels either
        // way allow for rounding.
        QVERIFY(std::abs(pages->pageRect(0).width() - (pages->viewport()->width() - 24)) <= 2);

        const qreal fitted = pages->zoom();
        QTest::keyClick(pages, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(pages->zoom() > fitted * 1.1);
        // The label shows whole per cent, so a zoom of 1.254 reads "125%".
        QCOMPARE(pdf->zoomLabel()->text(), QStringLiteral("%1%").arg(qRound(pages->zoom() * 100)));
        // One step down takes back the step up, and the second has to go below the fitted zoom.
        QTest::keyClick(pages, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(pages, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(pages->zoom() < fitted);
        // The paper's own size, as Ctrl+0 gives the text's own size in a document shown as text.
        QTest::keyClick(pages, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(pages->zoom(), 1.0);
        QCOMPARE(pages->fit(), PdfPageView::Fit::None);
        QCOMPARE(pdf->zoomLabel()->text(), QStringLiteral("100%"));
        // The whole page in view.
        QTest::keyClick(pages, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(pages->fit(), PdfPageView::Fit::Page);
        QVERIFY(pages->pageRect(0).height() <= pages->viewport()->height());
        // Makes sure that fitting the page has really replaced the zoom of exactly 1.0 set just
        // before.
        QVERIFY(pages->zoom() != 1.0);
        QVERIFY(pdf->fitPageItem()->toolTip().contains(QStringLiteral("Ctrl+1")));
        // Ctrl+wheel zooms in around the mouse.
        const qreal before = pages->zoom();
        // (The search box's list of earlier searches, still open, would take the wheel.)
        while (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        const QPoint at = pages->viewport()->rect().center();
        // An angle of 120 is one notch of an ordinary wheel, and a positive value turns away from
        // the user. The event is sent to the viewport, where the mouse would be.
        QWheelEvent wheel(at, pages->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pages->viewport(), &wheel);
        QVERIFY2(pages->zoom() > before, qPrintable(QStringLiteral("%1 %2").arg(pages->zoom()).arg(before)));
        // Fit width again, after the window narrows.
        QTest::keyClick(pages, Qt::Key_2, Qt::ControlModifier);
        m_main->resize(760, 700);
        // The new width reaches the page view through resize and layout events, so the fit is
        // waited for. Only the window changes here; the zoom has to follow without another key.
        QTRY_VERIFY(std::abs(pages->pageRect(0).width() - (pages->viewport()->width() - 24)) <= 2);
        QVERIFY(QTest::qWaitFor([pages] { return pages->isPageDrawn(pages->currentPage()); }));
    }

    void exportGivesThePdfOrItsTextAndPrintGivesThePages()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, 5001);
        QVERIFY(viewer);
        QTemporaryDir out;
        // The PDF as it is kept, byte for byte.
        Dialogs::setNextFileName(out.filePath("salinan"), PdfViewing::exportFilter().section(";;", 0, 0));
        QVERIFY(viewer->FileSaveAs());
        QFile copy(out.filePath("salinan.pdf"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), m_pdf);
        // Its words as text.
        Dialogs::setNextFileName(out.filePath("teks.txt"), PdfViewing::exportFilter().section(";;", 1, 1));
        QVERIFY(viewer->FileSaveAs());
        QFile text(out.filePath("teks.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        // The exported text is read as UTF-8.
        const QString words = QString::fromUtf8(text.readAll());
        QVERIFY(words.contains(QStringLiteral("Pengelolaan hutan desa dilakukan lembaga desa.")));

        // Printing gives the three pages as they are: the first line stands where it stands on paper.
        viewer->setPrintOutputFile(out.filePath("cetak.pdf"));
        // Answers the print dialog with yes. It has to be set before the click, which prints
        // within the call, so the file can be read right after it.
        Dialogs::setNextPrint(true);
        QTest::mouseClick(viewer->JvNavPanelButton3, Qt::LeftButton);
        QFile printedFile(out.filePath("cetak.pdf"));
        QVERIFY(printedFile.open(QIODevice::ReadOnly));
        std::unique_ptr<Poppler::Document> printed = Poppler::Document::loadFromData(printedFile.readAll());
        QVERIFY(printed);
        QCOMPARE(printed->numPages(), 3);
        // The ink of each printed page has the shape it has on the page itself: scaled, not laid out again.
        std::unique_ptr<Poppler::Document> original = Poppler::Document::loadFromData(m_pdf);
        for (int page = 0; page < 3; ++page) {
            // Both pages are drawn at the same resolution, and the ratio of width to height is
            // then compared. A page printed at 90 per cent shrinks both sides and keeps its ratio,
            // whereas text laid out anew would change it by more than the 5 per cent allowed.
            const QRectF printedInk = inkOf(printed->page(page)->renderToImage(100, 100));
            const QRectF originalInk = inkOf(original->page(page)->renderToImage(100, 100));
            QVERIFY(!printedInk.isEmpty() && !originalInk.isEmpty());
            const qreal printedShape = printedInk.width() / printedInk.height();
            const qreal originalShape = originalInk.width() / originalInk.height();
            QVERIFY2(std::abs(printedShape / originalShape - 1) < 0.05,
                     qPrintable(QStringLiteral("%1 %2").arg(printedShape).arg(originalShape)));
        }
    }

    void aDamagedOrLockedPdfOpensNothingAndSaysWhy()
    {
        TMain1 &main = *m_main;
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        const int tabs = main.PageControl1->count();
        // Forgets earlier messages, so the last one shown must come from the load that follows.
        Dialogs::clearShown();
        QVERIFY(!main.LoadDokumen(QStringLiteral("5002")));
        QCOMPARE(main.PageControl1->count(), tabs);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QCOMPARE(Dialogs::lastShown().text,
                 QStringLiteral("Dokumen Peraturan Menteri Kehutanan P.8/Menhut-II/2026 tidak dapat dibuka: berkas "
                                "PDF-nya rusak atau tidak lengkap."));
        // The list of messages is not cleared again; the different ending shows that the last
        // message belongs to this document and not to the damaged one.
        QVERIFY(!main.LoadDokumen(QStringLiteral("5004")));
        QCOMPARE(main.PageControl1->count(), tabs);
        QVERIFY2(Dialogs::lastShown().text.endsWith(QStringLiteral("dikunci dengan kata sandi.")),
                 qPrintable(Dialogs::lastShown().text));
        // A regulation without a PDF still opens from its rich text.
        QVERIFY(main.LoadDokumen(QStringLiteral("5003")));
        // The newest document is the last of those counted, and the list counts from 0.
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[size_t(main.TabCounter() - 1)];
        QVERIFY(!viewer->showsPages());
    }

    void aRichTextDroppedOnThePagesTakesTheirPlace()
    {
        TDisplayIsiDokumen1 *viewer = open("hutan", false, 5001);
        QVERIFY(viewer);
        QTemporaryDir dir;
        const QString rtf = dir.filePath("catatan.rtf");
        QVERIFY(verdalis::testing::writeFile(rtf, "{\\rtf1\\ansi Catatan hutan.\\par}"));
        QVERIFY(viewer->openDroppedFiles({QUrl::fromLocalFile(rtf)}));
        QVERIFY(!viewer->showsPages());
        QVERIFY(viewer->Editor->isVisible());
        // The page view must be gone from the viewer altogether, not merely hidden behind the
        // editor.
        QVERIFY(viewer->findChild<PdfPageView *>() == nullptr);
        QCOMPARE(viewer->Editor->toPlainText(), QStringLiteral("Catatan hutan."));
        // The text area lays its text out again (the words of the pages were kept out of sight, unlaid).
        QVERIFY(viewer->Editor->document()->pageSize().width() > 0);
        QVERIFY(viewer->Editor->document()->documentLayout()->documentSize().height() > 0);
        // And a PDF dropped on it shows its pages again.
        const QString pdf = dir.filePath("lain.pdf");
        QVERIFY(verdalis::testing::writeFile(pdf, m_pdf));
        QVERIFY(viewer->openDroppedFiles({QUrl::fromLocalFile(pdf)}));
        QVERIFY(viewer->showsPages());
        QVERIFY(PdfViewing::of(viewer)->pages()->isVisible());
    }

    void aPdfDroppedOnUnsavedEditsAsksOnceAndEndsTheEditing()
    {
        TMain1 &main = *m_main;
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        // The record without a PDF opens as text, the kind of document in which editing can be
        // switched on.
        QVERIFY(main.LoadDokumen(QStringLiteral("5003")));
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[size_t(main.TabCounter() - 1)];
        // Brings the document's tab to the front. Its tab index is one higher than its place in
        // the list of viewers used above.
        main.PageControl1->setCurrentIndex(main.TabCounter());
        verdalis::ui::TViewerEditor *editing = verdalis::ui::TViewerEditor::of(viewer);
        QVERIFY(editing->setEditing(true));
        viewer->Editor->moveCursor(QTextCursor::End);
        viewer->Editor->insertPlainText(QStringLiteral(" catatan"));
        // Without a real change there would be nothing to save and no question to count.
        QVERIFY(viewer->Editor->document()->isModified());

        // The user does not save the edits: one question, then the pages, and the editing mode ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("baru.pdf");
        QVERIFY(verdalis::testing::writeFile(pdf, m_pdf));
        Dialogs::clearShown();
        // The prepared answer is "No", so the edits are dropped and the drop goes ahead.
        Dialogs::setNextChoice(Dialogs::Choice::No);
        QVERIFY(viewer->openDroppedFiles({QUrl::fromLocalFile(pdf)}));
        // Counts questions only, leaving out messages of other kinds. A second one would mean that
        // the user is asked again on the way from text to pages.
        int questions = 0;
        for (const Dialogs::Shown &shown : Dialogs::shown()) {
            questions += shown.kind == Dialogs::Kind::Question ? 1 : 0;
        }
        QCOMPARE(questions, 1);
        QVERIFY(viewer->showsPages());
        QVERIFY(!editing->isEditing());
        // With pages shown, the way back into editing is closed as well: its action is disabled
        // and the text is read-only.
        QVERIFY(!editing->Sunting->isEnabled());
        QVERIFY(viewer->Editor->isReadOnly());
    }

private:
    // Asks the program's own function for the file name, so the test puts the PDF where the viewer
    // will look for it.
    QString pdfOf(int number) const
    {
        return verdalis::catalogue::pageDocumentFileName(m_install->folder() + QStringLiteral("File/Full/"),
                                                         QString::number(number));
    }

    // Opens the document the way a user reaches it, as a hit of a search for the words; frasa
    // chooses a search for the exact phrase. The hits and marks that the tests count come from
    // this search.
    TDisplayIsiDokumen1 *open(const QString &words, bool frasa, int number)
    {
        return verdalis::testing::openSearchHit(*m_main, words, frasa, QString::number(number));
    }

    // Declared before the main window, so it also outlives it when the members are destroyed in
    // reverse order.
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
    // The bytes as generated, kept to compare an export with them and to write further copies.
    QByteArray m_pdf;
};

QTEST_MAIN(TestPdfViewer)
#include "tst_pdfviewer.moc"
