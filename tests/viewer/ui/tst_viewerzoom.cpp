// How the viewer shows its text at any window width: the lines break at the window unless "Lebar halaman" asks for
// the page, the zoom keys, the focus frames of the tool bar's buttons and readable colours on a dark desktop.

#include "support/Contrast.h"
#include "support/Highlights.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

using verdalis::testing::writeFile;
using verdalis::ui::Dialogs;
using verdalis::ui::ReadingAids;
using verdalis::ui::ReadingAidsContext;
using verdalis::ui::TDisplayIsiDokumen1;

namespace {

// Long paragraphs of our own, a numbered list and a table wider than any page (25 cm).
QByteArray regulation(bool withTable)
{
    // The two centred \par headings come before everything else. If each \par becomes one text
    // block, they are blocks 0 and 1 and list item n is block n + 1. Tests that pick blocks by
    // number depend on this order, so a further heading would shift them.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                     "\\pard\\qc\\b\\fs26 PERATURAN MENTERI KEHUTANAN\\par\n"
                     "TENTANG PENGELOLAAN HUTAN LINDUNG\\b0\\par\n";
    for (int i = 1; i <= 40; ++i) {
        // Every item begins with \pard, so no formatting carries over from the one before. \li360
        // with \fi-360 makes a hanging indent: the first line starts at the margin, and the
        // wrapped lines start 360 twips, a quarter of an inch, further in.
        rtf += "\\pard\\qj\\li360\\fi-360\\fs20 (" + QByteArray::number(i) +
               ") Hutan lindung adalah kawasan hutan yang mempunyai fungsi pokok sebagai perlindungan sistem "
               "penyangga kehidupan untuk mengatur tata air, mencegah banjir, mengendalikan erosi dan memelihara "
               "kesuburan tanah di seluruh wilayah pengelolaan.\\par\n";
    }
    if (withTable) {
        // \cellx gives the right edge of a cell in twips, counted from the margin, not its width.
        // The columns are therefore 4800, 4800 and 4600 twips wide, and the last edge, 14200 /
        // 1440, is about 9.9 inches or 25 cm. The closing \pard\par puts an ordinary paragraph
        // after the table.
        rtf += "\\trowd\\cellx4800\\cellx9600\\cellx14200\n"
               "\\pard\\intbl Kawasan\\cell Luas\\cell Keterangan\\cell\\row\n"
               "\\trowd\\cellx4800\\cellx9600\\cellx14200\n"
               "\\pard\\intbl Hutan lindung\\cell 1200 ha\\cell Dijaga masyarakat\\cell\\row\n"
               "\\pard\\par\n";
    }
    return rtf + "}";
}

// The right end of the widest line of the paragraphs outside tables, from the paragraph's left edge, in the text area's
// pixels (an empty paragraph has no line to measure).
qreal widestParagraphLine(const QTextDocument &document)
{
    // Stays 0 when the document has no paragraph to measure.
    qreal widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        // Table text is left out because a wide table may run past the window while the paragraphs
        // around it still have to wrap.
        if (at.currentTable() || !block.layout() || block.text().isEmpty()) {
            continue;
        }
        // Called for its side effect: Qt lays out long documents lazily, and asking for a block's
        // rectangle forces the layout up to that block. Without it the lines further down might
        // not exist yet, or might still have their old breaks.
        document.documentLayout()->blockBoundingRect(block); // laid out
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            // The right edge is taken rather than the width, so a line's indent counts towards the
            // space it needs.
            widest = std::max(widest, block.layout()->lineAt(i).naturalTextRect().right());
        }
    }
    return widest;
}

} // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each row gets
// an empty directory, no saved settings and its own viewer. Tests get their viewer from shown()
// and pass context() when they attach the reading aids.
class TestViewerZoom : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        // Only the path is set here. The directory is new, so a test begins without saved reading
        // settings.
        m_settings = m_tmp->filePath(QStringLiteral("alat-baca.ini"));
    }

    void cleanup()
    {
        // The viewer is destroyed while dialogs are still scripted and the temporary directory
        // still exists; init() replaces that directory only before the next test.
        m_viewer.reset();
        Dialogs::setScripted(false);
    }

    void paragraphsWrapToTheWindow_data()
    {
        QTest::addColumn<int>("width");
        // These are widths of the whole window. The text area is narrower, so the test measures
        // the lines against the viewport.
        QTest::newRow("360") << 360;
        QTest::newRow("520") << 520;
        QTest::newRow("760") << 760;
    }

    void paragraphsWrapToTheWindow()
    {
        QFETCH(int, width);
        TDisplayIsiDokumen1 &v = shown(false, QSize(width, 500));
        QVERIFY(!v.pageWidth());
        QCOMPARE(v.Editor->horizontalScrollBar()->maximum(), 0);
        QVERIFY(widestParagraphLine(*v.Editor->document()) <= v.Editor->viewport()->width());
    }

    void pageWidthBringsBackThePage()
    {
        TDisplayIsiDokumen1 &v = shown(false, QSize(420, 500));
        QCOMPARE(v.Editor->horizontalScrollBar()->maximum(), 0);
        // Triggering the item switches the page width on, and the second trigger below switches it
        // off again.
        v.PageWidthItem->trigger();
        QVERIFY(v.pageWidth());
        QCOMPARE(v.Editor->lineWrapMode(), QTextEdit::FixedPixelWidth);
        // The page is 17 cm wide, converted to pixels through inches: at 96 dpi, 17.0 / 2.54 * 96
        // rounds to 643, well beyond the 420-pixel window.
        QCOMPARE(v.Editor->lineWrapColumnOrWidth(), qRound(17.0 / 2.54 * v.Editor->logicalDpiX()));
        QCoreApplication::processEvents();
        QVERIFY(v.Editor->horizontalScrollBar()->maximum() > 0);
        QVERIFY(widestParagraphLine(*v.Editor->document()) > v.Editor->viewport()->width());
        v.PageWidthItem->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!v.pageWidth());
        QCOMPARE(v.Editor->horizontalScrollBar()->maximum(), 0);
    }

    void pageWidthIsAnAlatBacaItemKeptForTheUser()
    {
        {
            TDisplayIsiDokumen1 &v = shown(false, QSize(420, 500));
            ReadingAids *aids = ReadingAids::attach(&v, context());
            QVERIFY(aids->aidsMenu()->actions().contains(v.PageWidthItem));
            QVERIFY(aids->aidsMenu()->actions().contains(v.ZoomInItem));
            QVERIFY(!v.pageWidth());
            // The menu is never opened, so its signal is emitted by hand to run whatever is
            // connected to its opening.
            emit aids->aidsMenu()->aboutToShow();
            QVERIFY(!v.PageWidthItem->isChecked()); // the aids' switches leave it alone
            v.PageWidthItem->trigger();
            emit aids->aidsMenu()->aboutToShow();
            QVERIFY(v.PageWidthItem->isChecked());
        }
        // Destroys the first viewer before the second is built. shown() alone would construct the
        // new one first and only then delete the old one. The braces above end the scope of the
        // references that become invalid here.
        m_viewer.reset();
        TDisplayIsiDokumen1 &again = shown(false, QSize(420, 500));
        QVERIFY(!again.pageWidth()); // a viewer without the aids: the window's width
        // context() names the same settings file as before, so attaching the aids brings back the
        // choice made in the first viewer.
        ReadingAids::attach(&again, context());
        QVERIFY(again.pageWidth());
        QVERIFY(again.PageWidthItem->isChecked());
    }

    void aWideTableScrollsWhileTheParagraphsWrap()
    {
        TDisplayIsiDokumen1 &v = shown(true, QSize(480, 500));
        // The table stands at the end: laid out once it comes into view.
        v.Editor->verticalScrollBar()->setValue(v.Editor->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // The horizontal range comes from the table alone: about 9.9 inches is some 947 pixels at
        // 96 dpi, against a 480-pixel window. The next check shows that the paragraphs did not
        // widen with it.
        QVERIFY(v.Editor->horizontalScrollBar()->maximum() > 0);
        QVERIFY(widestParagraphLine(*v.Editor->document()) <= v.Editor->viewport()->width());
    }

    void zoomKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << 1.1;
        // On many keyboards plus is the shifted equals key, so Ctrl with the unshifted key has to
        // zoom in as well.
        QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << 1.1;
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << 0.9;
    }

    void zoomKeys()
    {
        QFETCH(int, key);
        QFETCH(qreal, zoom);
        TDisplayIsiDokumen1 &v = shown(false, QSize(600, 500));
        v.activateWindow();
        // Shortcuts and keyboard focus need an active window; being visible is not enough.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Editor->setFocus();
        const QTextBlock block = v.Editor->document()->findBlockByNumber(5);
        QAbstractTextDocumentLayout *layout = v.Editor->document()->documentLayout();
        const qreal lineHeight = block.layout()->lineAt(0).height();
        QCOMPARE(v.TextZoomLabel->text(), QStringLiteral("100%"));

        QTest::keyClick(v.Editor, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(v.textZoom(), zoom);
        // Rounding absorbs floating-point error: 1.1 * 100 is slightly above 110 and still has to
        // read "110%".
        QCOMPARE(v.TextZoomLabel->text(), QStringLiteral("%1%").arg(qRound(zoom * 100)));
        // The zoom invalidates the old lines, so the block is laid out again before its first line
        // is measured.
        layout->blockBoundingRect(block);
        const qreal zoomedHeight = block.layout()->lineAt(0).height();
        // The glyphs come in whole pixels: larger or smaller, not by the exact factor.
        QVERIFY2(zoom > 1 ? zoomedHeight > lineHeight : zoomedHeight < lineHeight,
                 qPrintable(QString::number(zoomedHeight)));
        QCOMPARE(v.Editor->horizontalScrollBar()->maximum(), 0); // zoomed, the lines still break at the window

        QTest::keyClick(v.Editor, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(v.textZoom(), 1.0);
        QCOMPARE(v.TextZoomLabel->text(), QStringLiteral("100%"));
        layout->blockBoundingRect(block);
        QCOMPARE(block.layout()->lineAt(0).height(), lineHeight);
    }

    void zoomStopsAtItsBounds()
    {
        TDisplayIsiDokumen1 &v = shown(false, QSize(600, 500));
        // Thirty calls are more than it takes to get from 1.0 to 3.0, so the surplus ones must
        // leave the zoom at its upper bound.
        for (int i = 0; i < 30; ++i) {
            v.zoomTextIn();
        }
        QCOMPARE(v.textZoom(), 3.0);
        QVERIFY(!v.ZoomInItem->isEnabled());
        v.setTextZoom(1.0);
        const QTextBlock block = v.Editor->document()->findBlockByNumber(5);
        QAbstractTextDocumentLayout *layout = v.Editor->document()->documentLayout();
        layout->blockBoundingRect(block);
        const qreal plain = block.layout()->lineAt(0).height();
        v.setTextZoom(2.0);
        layout->blockBoundingRect(block);
        const qreal doubled = block.layout()->lineAt(0).height();
        // Whole-pixel glyphs rule out an exact factor of two, hence the 10% margin: a 16-pixel
        // line may become anything between 28.8 and 35.2 pixels high.
        QVERIFY2(doubled > 1.8 * plain && doubled < 2.2 * plain,
                 qPrintable(QStringLiteral("%1 %2").arg(plain).arg(doubled)));
        for (int i = 0; i < 30; ++i) {
            v.zoomTextOut();
        }
        QCOMPARE(v.textZoom(), 0.5);
        QVERIFY(!v.ZoomOutItem->isEnabled());
        QVERIFY(v.ZoomInItem->isEnabled());
    }

    void zoomKeepsThePlaceTheHighlightsAndTheExport()
    {
        TDisplayIsiDokumen1 &v = shown(false, QSize(600, 400));
        v.SetForm(1, QStringLiteral("hutan lindung"), false);
        const QStringList highlighted = verdalis::testing::highlightedWords(*v.Editor->document());
        QVERIFY(!highlighted.isEmpty());
        const QString before = m_tmp->filePath(QStringLiteral("sebelum.rtf"));
        // Written at 100% with the highlights already showing, so zoom is the only difference from
        // the second export.
        verdalis::viewer::writeDocumentFile(*v.Editor->document(), before);

        const QTextBlock middle = v.Editor->document()->findBlockByNumber(20);
        // Scrolls the top of block 20 to the top edge of the viewport, where the point (4, 4) then
        // finds it. The text below must be longer than the viewport, or the scroll bar would stop
        // short.
        v.Editor->verticalScrollBar()->setValue(
            qRound(v.Editor->document()->documentLayout()->blockBoundingRect(middle).top()));
        QCOMPARE(v.Editor->cursorForPosition(QPoint(4, 4)).blockNumber(), 20);
        v.zoomTextIn();
        v.zoomTextIn();
        QCOMPARE(v.textZoom(), 1.25);
        // Larger text pushes every block further down, so an unchanged scroll value would now show
        // an earlier block.
        QCOMPARE(v.Editor->cursorForPosition(QPoint(4, 4)).blockNumber(), 20);
        QCOMPARE(verdalis::testing::highlightedWords(*v.Editor->document()), highlighted);
        QVERIFY(!v.Editor->document()->isModified());

        const QString after = m_tmp->filePath(QStringLiteral("sesudah.rtf"));
        verdalis::viewer::writeDocumentFile(*v.Editor->document(), after);
        QCOMPARE(verdalis::testing::readFileForTest(after), verdalis::testing::readFileForTest(before));
    }

    void theEditingModeShowsTheTextAtItsOwnSize()
    {
        TDisplayIsiDokumen1 &v = shown(false, QSize(600, 400));
        v.zoomTextIn();
        QCOMPARE(v.textZoom(), 1.1);
        verdalis::ui::TViewerEditor *editing = verdalis::ui::TViewerEditor::of(&v);
        QVERIFY(editing);
        // Entering the editing mode drops the 110% zoom to 100% and disables zooming in; leaving
        // it enables the item again.
        QVERIFY(editing->setEditing(true));
        QCOMPARE(v.textZoom(), 1.0);
        QVERIFY(!v.ZoomInItem->isEnabled());
        QVERIFY(editing->setEditing(false));
        QVERIFY(v.ZoomInItem->isEnabled());
    }

    void theToolBarButtonsShowTheFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Ekspor") << QStringLiteral("JvNavPanelButton4");
        QTest::newRow("Cari Kata") << QStringLiteral("JvNavPanelButton2");
        QTest::newRow("Alat Baca") << QStringLiteral("bAlatBaca");
        QTest::newRow("Sunting") << QStringLiteral("Sunting");
    }

    void theToolBarButtonsShowTheFocus()
    {
        QFETCH(QString, name);
        TDisplayIsiDokumen1 &v = shown(false, QSize(760, 400));
        ReadingAids::attach(&v, context());
        QCoreApplication::processEvents();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        auto *button = v.ToolBar2->findChild<QToolButton *>(name);
        QVERIFY(button);
        // Focus goes to the editor first, so the plain picture shows the button without its frame.
        v.Editor->setFocus();
        QCoreApplication::processEvents();
        const QRect place = button->geometry();
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        QCOMPARE(button->geometry(), place); // nothing moves
        QVERIFY(plain != focused);
        // A deep blue frame inside the edge: the middle of the left edge, one pixel in.
        const int dpr = qRound(focused.devicePixelRatio());
        QCOMPARE(focused.pixelColor(1 * dpr, focused.height() / 2), QColor(9, 59, 144));
    }

    void aDarkDesktopLeavesTheTextReadable()
    {
        const QPalette before = QApplication::palette();
        // Set before the viewer is built, so its widgets are created under the dark palette.
        QApplication::setPalette(verdalis::testing::darkDesktopPalette());
        // A failing QVERIFY returns from the function at once; the guard still restores the
        // palette, so later tests do not run with dark colours.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        TDisplayIsiDokumen1 &v = shown(false, QSize(760, 400));
        ReadingAids *aids = ReadingAids::attach(&v, context());
        QCoreApplication::processEvents();
        QVERIFY2(verdalis::testing::textAreaContrast(v.Editor) >= 4.5, "Editor");
        QCOMPARE(v.Editor->viewport()->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
        // The casts give the list a single element type, because the widgets are of different
        // classes.
        for (QWidget *label : {static_cast<QWidget *>(v.TextZoomLabel), static_cast<QWidget *>(aids->hitCaption()),
                               static_cast<QWidget *>(aids->menuButton())}) {
            QVERIFY2(verdalis::testing::ownTextContrast(label) >= 4.5, qPrintable(label->objectName()));
        }
    }

private:
    ReadingAidsContext context() const
    {
        // Only the settings path is filled in. Every call within a test yields the same path, so
        // viewers opened one after another share their saved settings.
        ReadingAidsContext c;
        c.settingsFile = m_settings;
        return c;
    }

    TDisplayIsiDokumen1 &shown(bool withTable, const QSize &size)
    {
        const QString file = m_tmp->filePath(withTable ? QStringLiteral("tabel.rtf") : QStringLiteral("teks.rtf"));
        // QVERIFY contains a plain return, which cannot compile in a function that returns a
        // reference, so it sits in a lambda. A failure is recorded, but only the lambda is left.
        [&] { QVERIFY(writeFile(file, regulation(withTable))); }();
        // Replaces the previous viewer, so a reference returned by an earlier call is no longer
        // valid.
        m_viewer = std::make_unique<TDisplayIsiDokumen1>(nullptr);
        m_viewer->resize(size);
        m_viewer->loadDocument(file);
        m_viewer->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get())); }();
        // Lets pending resize and layout events run, so callers can read scroll ranges and line
        // widths at once.
        QCoreApplication::processEvents();
        return *m_viewer;
    }

    // Declared before the viewer, so it is destroyed after it and the directory outlives the
    // window that loaded a file from it.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TDisplayIsiDokumen1> m_viewer;
    QString m_settings;
};

QTEST_MAIN(TestViewerZoom)
#include "tst_viewerzoom.moc"
