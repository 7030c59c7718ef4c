/*
 * Checks the icons that are looked up by name and the controls that show them. Each name in the
 * list is rendered at several sizes, names outside it must give a null icon, and repeated look-ups
 * must share one cache key. The last test relies on that sharing: it builds a text viewer with its
 * editor and reading aids, and a second viewer for a PDF, from files written to a temporary
 * folder. It then compares each control's icon with the icon of the expected name by cache key
 * instead of by pixels.
 */
#include "viewer/ui/FormatBar.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using verdalis::ui::icon;
using verdalis::ui::iconNames;
using verdalis::ui::PdfViewing;
using verdalis::ui::ReadingAids;
using verdalis::ui::ReadingAidsContext;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TViewerEditor;

namespace {

// The pixels of a picture that are not fully transparent.
int inkedPixels(const QPixmap &pixmap)
{
    // A null pixmap becomes an image of zero width and height, so the loops do not run and the
    // count is 0, which fails the callers' minimum.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any alpha above 0 counts, so the faint pixels of a smoothed edge are counted like
            // solid ones.
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return inked;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyDrawingRenders_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = iconNames();
        // One known name has to be there, so an empty list fails here instead of leaving the test
        // with nothing to draw.
        QVERIFY(names.contains(QStringLiteral("print")));
        for (const QString &name : names) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    // Each drawing is read, paints something at the sizes the bars and menus ask and on a screen of twice the
    // pixels, is never shown larger than drawn (so a control keeps the size it had with the painted icons), and
    // looks greyed when disabled.
    void everyDrawingRenders()
    {
        QFETCH(QString, name);
        const QIcon drawn = icon(name);
        QVERIFY(!drawn.isNull());
        // Asking for far more than any drawing offers brings back the drawing's own size, because
        // an icon reports the largest size it can give up to the one requested.
        const QSize own = drawn.actualSize(QSize(256, 256));
        QVERIFY(own == QSize(16, 16) || own == QSize(20, 20));
        for (int size : {16, 32}) {
            const QPixmap pixmap = drawn.pixmap(QSize(size, size));
            // The expected size is the smaller of the two in each direction. A 20 pixel drawing
            // gives 16x16 when asked for 16 and 20x20 when asked for 32; a 16 pixel drawing gives
            // 16x16 both times.
            QCOMPARE(pixmap.size(), own.boundedTo(QSize(size, size)));
            QVERIFY2(inkedPixels(pixmap) >= 8, qPrintable(QStringLiteral("at %1 px").arg(size)));
        }
        // The limit on size holds for logical pixels only: 16 logical pixels at a ratio of 2 must
        // give 32 device pixels, even for a drawing whose own size is 16.
        const QPixmap sharp = drawn.pixmap(QSize(16, 16), 2.0);
        QCOMPARE(sharp.size(), QSize(32, 32));
        // The sharp picture has sixteen times the pixels of the 8x8 one. If the small one inks 20
        // pixels, the sharp one needs at least 80, so a small picture left in a corner of a larger
        // canvas would fail. The factor of 4 leaves room for thin lines, which still touch whole
        // pixels at 8x8.
        QVERIFY(inkedPixels(sharp) >= 4 * inkedPixels(drawn.pixmap(QSize(8, 8))));
        QVERIFY(drawn.pixmap(own, QIcon::Disabled).toImage() != drawn.pixmap(own).toImage());
    }

    void aNameWithoutDrawingGivesNoIcon_data()
    {
        QTest::addColumn<QString>("name");
        // Look-up is by exact name. The name print has a drawing, yet the same word with an
        // extension or a capital letter must find nothing.
        QTest::newRow("no such drawing") << QStringLiteral("no-such-icon");
        QTest::newRow("empty") << QString();
        QTest::newRow("file name with extension") << QStringLiteral("print.svg");
        QTest::newRow("another case") << QStringLiteral("Print");
    }

    void aNameWithoutDrawingGivesNoIcon()
    {
        QFETCH(QString, name);
        QVERIFY(icon(name).isNull());
        QVERIFY(icon(name).pixmap(QSize(16, 16)).isNull());
    }

    void aDrawingIsReadOnce()
    {
        // Equal cache keys mean that both icons share the same data. The second check rules out
        // one key being given to every name.
        QCOMPARE(icon(QStringLiteral("find")).cacheKey(), icon(QStringLiteral("find")).cacheKey());
        QVERIFY(icon(QStringLiteral("find")).cacheKey() != icon(QStringLiteral("find-next")).cacheKey());
    }

    // The viewer's controls each show their own drawing: its tool bar, the zoom of a PDF, the hit arrows, the
    // editing bars and the context menu's clipboard items.
    void theViewersControlsShowTheirDrawings()
    {
        // Declared before the viewers, so it is destroyed after them and the files stay in place
        // as long as a viewer lives.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString text = folder.filePath(QStringLiteral("1203.mil"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PERATURAN MENTERI KEHUTANAN\nPasal 1\nHutan desa adalah hutan negara.\n");
        // Closing writes the buffered text to disk before the viewer loads the file by its path.
        file.close();
        TDisplayIsiDokumen1 viewer(nullptr);
        viewer.loadDocument(text);
        ReadingAidsContext context;
        // The settings path points into the temporary folder, so it goes away with the folder at
        // the end of the test.
        context.settingsFile = folder.filePath(QStringLiteral("aids.ini"));
        ReadingAids *aids = ReadingAids::attach(&viewer, context);
        TViewerEditor *editor = TViewerEditor::attach(&viewer);
        QVERIFY(aids && editor);
        const verdalis::ui::FormatBar *format = editor->FormatBar1;

        const QString pdf = folder.filePath(QStringLiteral("1204.pdf"));
        {
            // The block ends before the file is loaded. The painter is destroyed first and the
            // writer after it, which completes the PDF; loading inside the block would meet an
            // unfinished file.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Pasal 1"));
        }
        TDisplayIsiDokumen1 pages(nullptr);
        pages.loadPdfDocument(pdf);
        // The zoom items are fetched after the PDF has been loaded, and the result is checked for
        // null before the table below uses it.
        const PdfViewing *zoom = PdfViewing::of(&pages);
        QVERIFY(zoom);

        // Copying an icon into the table shares its data, so the copy keeps the cache key of the
        // control's icon. A new control with a drawing needs a row here to be covered.
        const QList<std::pair<QIcon, QString>> shown = {
            {viewer.JvNavPanelButton4->icon(), QStringLiteral("export")},
            {viewer.JvNavPanelButton3->icon(), QStringLiteral("print")},
            {viewer.JvNavPanelButton2->icon(), QStringLiteral("find")},
            {viewer.JvNavPanelButton1->icon(), QStringLiteral("find-next")},
            {aids->previousButton()->icon(), QStringLiteral("hit-previous")},
            {aids->nextButton()->icon(), QStringLiteral("hit-next")},
            {zoom->zoomInItem()->icon(), QStringLiteral("zoom-in")},
            {zoom->zoomOutItem()->icon(), QStringLiteral("zoom-out")},
            {zoom->fitWidthItem()->icon(), QStringLiteral("zoom-fit-width")},
            {zoom->fitPageItem()->icon(), QStringLiteral("zoom-fit-page")},
            {editor->Sunting->icon(), QStringLiteral("editing")},
            {editor->FileNewItem->icon(), QStringLiteral("file-new")},
            {editor->FileOpenItem->icon(), QStringLiteral("file-open")},
            {editor->FileSaveItem->icon(), QStringLiteral("file-save")},
            {editor->FilePrintItem->icon(), QStringLiteral("file-print")},
            {viewer.CutItm->icon(), QStringLiteral("edit-cut")},
            {viewer.CopyItm->icon(), QStringLiteral("edit-copy")},
            {viewer.PasteItm->icon(), QStringLiteral("edit-paste")},
            {editor->EditUndoItem->icon(), QStringLiteral("edit-undo")},
            {editor->EditRedoItem->icon(), QStringLiteral("edit-redo")},
            {editor->EditFindItem->icon(), QStringLiteral("edit-find")},
            {editor->InsertBitmapItem->icon(), QStringLiteral("insert-picture")},
            {editor->FontItem->icon(), QStringLiteral("format-font")},
            {editor->ParagraphItem->icon(), QStringLiteral("format-paragraph")},
            {editor->TabsItem->icon(), QStringLiteral("format-tabs")},
            {format->BoldButton->icon(), QStringLiteral("text-bold")},
            {format->ItalicButton->icon(), QStringLiteral("text-italic")},
            {format->UnderlineButton->icon(), QStringLiteral("text-underline")},
            {format->ColorButton->icon(), QStringLiteral("text-colour")},
            {format->BackgroundButton->icon(), QStringLiteral("text-background")},
            {format->LeftAlign->icon(), QStringLiteral("align-left")},
            {format->CenterAlign->icon(), QStringLiteral("align-centre")},
            {format->RightAlign->icon(), QStringLiteral("align-right")},
            {format->JustifyAlign->icon(), QStringLiteral("align-justify")},
            {format->SuperscriptButton->icon(), QStringLiteral("superscript")},
            {format->SubscriptButton->icon(), QStringLiteral("subscript")},
            {format->BulletsButton->icon(), QStringLiteral("bullets")},
        };
        for (const auto &[shownIcon, name] : shown) {
            // This check has to come first. Null icons all have the cache key 0, so a control
            // without an icon and a misspelt name would otherwise compare as equal.
            QVERIFY2(!icon(name).isNull(), qPrintable(name));
            QVERIFY2(shownIcon.cacheKey() == icon(name).cacheKey(), qPrintable(name));
        }
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
