/*
 * Follows one scanned page from pixels to a highlight in the viewer. The test draws four known
 * lines into an image, imports it, and stores the recognised text, the RTF and the PDF under one
 * record number in a temporary installation. It then searches for a word, opens the record and
 * compares the mark on the PDF page with the place where the word was drawn. Drawing and check
 * share the constants and the font below, so the expected place is calculated and not copied from
 * a result.
 */
#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "collection/DocumentImport.h"
#include "support/Installation.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/Highlighting.h"
#include "viewer/PdfTextLayer.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/PdfPageView.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using verdalis::ui::Dialogs;
using verdalis::ui::PdfPageView;
using verdalis::ui::PdfViewing;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;

namespace {

constexpr int kDotsPerInch = 200;
constexpr qreal kLeft = 150; // pixels
constexpr qreal kFirstBaseline = 250;
constexpr qreal kLineStep = 110;
// The searched word stands in the last line, index 3, and nowhere else. The expected baseline and
// the single expected mark both rest on that.
const QStringList kLines{QStringLiteral("PERATURAN MENTERI KEHUTANAN"), QStringLiteral("BAB I"),
                         QStringLiteral("Pasal 1"), QStringLiteral("Hutan lindung dijaga bersama desa.")};

// Used for drawing and again for measuring; a size in pixels keeps the letters the same whatever
// the resolution.
QFont scanFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(60);
    return font;
}

// A scanned page: black letters on white paper, nothing but pixels.
QImage scannedPage()
{
    QImage page(1654, 2339, QImage::Format_RGB32); // A4 at 200 dots per inch
    // Image resolution is given in dots per metre: 200 / 0.0254 rounds to 7874. It fixes the size
    // of the page in points, on which the conversion at the end relies.
    page.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
    page.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(scanFont());
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < kLines.size(); ++i) {
        painter.drawText(QPointF(kLeft, kFirstBaseline + i * kLineStep), kLines[i]);
    }
    return page;
}

} // namespace

// A scanned regulation added to a collection opens as its page, and the words recognised on it are highlighted at
// their places on the picture.
class TestScanViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aScanIsMarkedWhereItsWordsStand()
    {
        Dialogs::setScripted(true);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("pindaian.png"));
        QVERIFY(scannedPage().save(png));
        const verdalis::collection::ImportedDocument imported = verdalis::collection::importDocument(png);
        QVERIFY(imported.recognised);
        QVERIFY(!imported.pdf.isEmpty());

        // Declared before the main window, so it is destroyed after it and the folder outlasts the
        // program that reads it.
        verdalis::testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(6001, "Peraturan Menteri Kehutanan", "P.1/Menhut-II/2027", "2027-01-02", "Hutan Lindung");
        install.addContent(QStringLiteral("6001.mil"), imported.text);
        const QString full = install.folder() + QStringLiteral("File/Full/");
        // The full document is stored scrambled with its record number and in code page 1252, so
        // the number given here must be the one the document is opened by.
        QVERIFY(verdalis::testing::writeFile(full + QStringLiteral("6001.mil"),
                                             verdalis::text::encode1252(verdalis::catalogue::scrambleText(
                                                 QString::fromLatin1(imported.rtf), QStringLiteral("6001")))));
        QVERIFY(verdalis::testing::writeFile(verdalis::catalogue::pageDocumentFileName(full, QStringLiteral("6001")),
                                             imported.pdf));

        TMain1 main(install.folder());
        QVERIFY(main.startedUp());
        main.resize(1000, 760);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Search first, then load: the marks looked for below are those of this search.
        verdalis::testing::searchFor(main, QStringLiteral("lindung"));
        QVERIFY(main.LoadDokumen(QStringLiteral("6001")));
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[0];
        main.PageControl1->setCurrentIndex(1);
        PdfViewing *pdf = PdfViewing::of(viewer);
        QVERIFY(pdf);
        // The words of the page may arrive after the document has opened, so the marks are read
        // only once they are there.
        QVERIFY(QTest::qWaitFor([pdf] { return pdf->hasWords(); }));
        PdfPageView *pages = pdf->pages();
        QCOMPARE(pages->pageCount(), 1);

        // "lindung" is marked where the scan shows it: on the fourth line, after "Hutan ".
        QVector<PdfPageView::Mark> sky;
        for (const PdfPageView::Mark &mark : pages->marks()) {
            if (mark.colour == verdalis::viewer::searchHighlightColour()) {
                sky.append(mark);
            }
        }
        QCOMPARE(sky.size(), 1);
        // A mark's position counts characters in the editor's plain text, which ties the picture
        // to the recognised text.
        QCOMPARE(viewer->Editor->toPlainText().mid(sky[0].position, sky[0].length).toLower(),
                 QStringLiteral("lindung"));
        const QVector<verdalis::viewer::PageArea> areas = pages->layer()->areasOf(sky[0].position, sky[0].length);
        QCOMPARE(areas.size(), 1);
        // Only lends its resolution to the font metrics, so that widths are measured as they were
        // drawn.
        QImage measure(1, 1, QImage::Format_RGB32);
        measure.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
        measure.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
        const QFontMetricsF metrics(scanFont(), &measure);
        // A point is 1/72 inch, so a pixel is 0.36 points. The fourth baseline is at 250 + 3 * 110
        // = 580 pixels, or 208.8 points.
        const qreal toPoints = 72.0 / kDotsPerInch;
        const qreal wordLeft = (kLeft + metrics.horizontalAdvance(QStringLiteral("Hutan "))) * toPoints;
        const qreal baseline = (kFirstBaseline + 3 * kLineStep) * toPoints;
        QVERIFY2(std::abs(areas[0].box.left() - wordLeft) < 6,
                 qPrintable(QStringLiteral("%1 %2").arg(areas[0].box.left()).arg(wordLeft)));
        // Y grows downwards. The box has to start above the baseline and reach below the middle of
        // the ascent, which leaves room for loosely recognised heights but rules out the
        // neighbouring lines.
        QVERIFY2(
            areas[0].box.top() < baseline && areas[0].box.bottom() > baseline - metrics.ascent() * toPoints * 0.5,
            qPrintable(QStringLiteral("%1..%2 %3").arg(areas[0].box.top()).arg(areas[0].box.bottom()).arg(baseline)));
        Dialogs::setScripted(false);
    }
};

QTEST_MAIN(TestScanViewer)
#include "tst_scanviewer.moc"
