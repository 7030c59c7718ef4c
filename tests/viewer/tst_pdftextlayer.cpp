/*
 * Draws small PDFs with known words at known points, reads them back with PdfTextLayer and checks
 * text, page starts, boxes and point-to-position lookups against what was drawn. pdfOf() turns
 * FixturePage lists into bytes, and advanceOf() measures with the same font, so expected places
 * are worked out rather than copied from output. Everything stays at 72 dots per inch, where pixel
 * and point are the same, so a box from the layer can be laid straight on a page rendered by
 * poppler. Most tests share m_layer, read once from regulationPages() before them; the others
 * build their own PDF. The printing tests send a PDF through printPdfPages() and look for ink
 * where the source's text should land.
 */
#include "viewer/PdfTextLayer.h"

#include "base/Failure.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTest>

#include <poppler-qt6.h>

#include "support/TestSupport.h"

#include <algorithm>
#include <memory>

using namespace verdalis::viewer;

namespace {

// A piece of text drawn on a fixture page, its baseline starting at `at` (points from the top left corner).
struct Drawn
{
    QPointF at;
    QString text;
    int size = 12;    // pixels, which the fixture's writer makes points
    double angle = 0; // degrees clockwise, about `at`
};

// With no pieces the page still exists in the PDF but carries no text, which is how the fixture
// gets its empty middle page.
struct FixturePage
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<Drawn> pieces;
};

// The size is set in pixels, not points, so that it follows the device's resolution: at 72 dots
// per inch, 12 pixels are 12 points both in advanceOf() and in pdfOf().
QFont fixtureFont(int size = 12)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    return font;
}

// The width of `text` as the fixture draws it, in points.
double advanceOf(const QString &text)
{
    // The image is not drawn on; it only lends its resolution to the font metrics. 72 / 0.0254 m
    // is 2834.6 dots a metre, rounded to 2835.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(2835); // 72 dots per inch, as the fixture's writer
    image.setDotsPerMeterY(2835);
    // Measured at the default size of 12, so the result fits only pieces drawn at that size, not
    // the exponent of size 7.
    return QFontMetricsF(fixtureFont(), &image).horizontalAdvance(text);
}

// A PDF of A4 pages without margins, written at 72 dots per inch so that the painter draws in points.
QByteArray pdfOf(const QVector<FixturePage> &pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    // With zero margins the painter's origin is the corner of the paper, so a piece's `at` is also
    // its place on the page.
    const auto layoutOf = [](const FixturePage &page) {
        return QPageLayout(QPageSize(QPageSize::A4), page.orientation, QMarginsF());
    };
    // The first page's layout has to be set before the painter begins, since beginning opens that
    // page. It is also why `pages` must hold at least one page.
    writer.setPageLayout(layoutOf(pages.first()));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A new layout applies from the next page on, so it is set before newPage(), not after
            // it. The first page needs neither call.
            writer.setPageLayout(layoutOf(pages.at(i)));
            writer.newPage();
        }
        for (const Drawn &piece : pages.at(i).pieces) {
            // Saving and restoring round each piece keeps its translation and rotation from adding
            // to those of the next.
            painter.save();
            painter.setFont(fixtureFont(piece.size));
            // Moving first and rotating second turns the text about its own baseline start; the
            // other way round, `at` itself would be swung about the page corner.
            painter.translate(piece.at);
            painter.rotate(piece.angle);
            painter.drawText(QPointF(), piece.text);
            painter.restore();
        }
    }
    // Ending the painter makes the writer put the cross-reference table and trailer into the
    // buffer. Returning before that would hand out an incomplete PDF.
    painter.end();
    return bytes;
}

// A regulation's first page, with a unit's exponent set small and raised right after it, an empty page, and an annex
// in landscape.
const QVector<FixturePage> &regulationPages()
{
    // Built on the first call and not at program start, because advanceOf() needs font metrics and
    // those need the application object that QTEST_MAIN creates. The exponent's x is 72 plus the
    // width of "luas 5 m", so no gap is left before the "2".
    static const QVector<FixturePage> pages{
        {QPageLayout::Portrait,
         {{{72, 100}, QStringLiteral("Pasal 1 kawasan hutan lindung")},
          {{72, 120}, QStringLiteral("Ayat kedua tentang")},
          {{72, 140}, QStringLiteral("luas 5 m")},
          {{72 + advanceOf(QStringLiteral("luas 5 m")), 135}, QStringLiteral("2"), 7}}},
        {QPageLayout::Portrait, {}},
        {QPageLayout::Landscape,
         {{{72, 100}, QStringLiteral("Lampiran peta kawasan")}, {{400, 300}, QStringLiteral("Halaman terakhir")}}}};
    return pages;
}

// What reading regulationPages() must give: a line end after each line, the last one included. The
// tests take positions from it with indexOf: "Ayat" is at 30, "luas" at 49, "Lampiran" at 59,
// "Halaman" at 81, and the size is 98.
const QString regulationText = QStringLiteral("Pasal 1 kawasan hutan lindung\nAyat kedua tentang\nluas 5 m2\n"
                                              "Lampiran peta kawasan\nHalaman terakhir\n");

// A hand-written PDF whose page tree has no page, its cross-reference table right.
QByteArray pdfWithoutPages()
{
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (const char *object : {"1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n",
                               "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"}) {
        // The offset is noted before the object is appended, as the table must name the byte where
        // the object begins: the first is at 9, right after the header line.
        offsets.append(pdf.size());
        pdf.append(object);
    }
    const qsizetype table = pdf.size();
    pdf.append("xref\n0 3\n0000000000 65535 f \n");
    for (const qsizetype offset : offsets) {
        // A table entry is exactly 20 bytes: ten digits, a blank, five digits, a blank, the
        // letter, then a blank and a line end. Offset 9 becomes 0000000009.
        pdf.append(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n");
    }
    // startxref must give the byte where "xref" stands, so `table` is taken before the table is
    // written. With all offsets right, the missing pages are the only thing left to refuse.
    pdf.append("trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
    return pdf;
}

// The message with which reading `bytes` is refused, or an empty string when it succeeds, so a PDF
// that is wrongly accepted fails the comparison with the expected message. Exceptions of other
// types pass through to the test.
QString failureOf(const QByteArray &bytes)
{
    try {
        PdfTextLayer::read(bytes, QStringLiteral("Perda 5/2020"));
    } catch (const verdalis::Failure &failure) {
        return failure.message();
    }
    return QString();
}

// Counts the pixels darker than mid-grey in `region`, which is in points and so needs an image
// drawn at 72 dots per inch.
int darkPixels(const QImage &image, const QRectF &region)
{
    // The region grows outwards to whole pixels, then is cut to the image so that pixel() is not
    // asked for a place outside it. A region wholly off the image, or a null image, counts 0.
    const QRect pixels = region.toAlignedRect().intersected(image.rect());
    int dark = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

// Page `page` of a PDF drawn by poppler at 72 dots per inch, so that a pixel is a point.
QImage renderedPage(const QByteArray &bytes, int page, int *pages = nullptr)
{
    // A PDF that can't be opened, is locked or has no such page gives a null image. `pages` is
    // written only once the document is open, so callers set it beforehand.
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked()) {
        return QImage();
    }
    if (pages != nullptr) {
        *pages = document->numPages();
    }
    const std::unique_ptr<Poppler::Page> shown = document->page(page);
    return shown ? shown->renderToImage(72, 72) : QImage();
}

// Where a box of a PDF page of `source` points lands when the page is drawn as large as fits a `target` page
// and centred.
QRectF fitted(const QRectF &box, const QSizeF &source, const QSizeF &target)
{
    // The smaller ratio makes both sides fit, and what is left over is split evenly. A landscape
    // page of 842 x 595 on a 595 x 842 sheet is scaled by 595 / 842 = 0.707 to a height of 420.5,
    // leaving 210.8 points above and below it.
    const double scale = std::min(target.width() / source.width(), target.height() / source.height());
    const QPointF offset((target.width() - source.width() * scale) / 2,
                         (target.height() - source.height() * scale) / 2);
    return QRectF(offset + box.topLeft() * scale, box.size() * scale);
}

// The PDF pages printed to an A4 PDF at 150 dots per inch, with `ranges` chosen on the device.
QByteArray printed(const QByteArray &pdf, const QPageRanges &ranges, bool *done)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer has a block of its own, so it is gone before `bytes` is returned. Whether the
        // printing worked goes out through `done`, apart from the bytes.
        QPdfWriter writer(&buffer);
        writer.setResolution(150);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setPageRanges(ranges);
        *done = printPdfPages(pdf, &writer);
    }
    return bytes;
}

} // namespace

class TestPdfTextLayer : public QObject
{
    Q_OBJECT

    PdfTextLayer m_layer;

    // The first place of `word` in the shared text, or -1. "kawasan" stands on the first page and
    // in the annex, and this finds the one on the first page.
    int positionOf(const QString &word) const { return int(m_layer.text().indexOf(word)); }

private slots:
    // Qt Test runs this once before the other tests, and they only read the layer, so they can run
    // in any order or singly.
    void initTestCase() { m_layer = PdfTextLayer::read(pdfOf(regulationPages()), QStringLiteral("Perda 5/2020")); }

    void textHasOneLineEachDrawnLine()
    {
        // The exponent touches its unit; the empty page adds nothing.
        QCOMPARE(m_layer.text(), regulationText);
        QCOMPARE(m_layer.pageCount(), 3);
        // With "Lampiran" at 59, the empty page 1 starts at 59 too, the same place as page 2, and
        // so spans nothing. One page past the last starts at the text's size, 98, which lets
        // pageStart(page + 1) serve as the end of any page.
        const int annex = positionOf(QStringLiteral("Lampiran"));
        QCOMPARE(m_layer.pageStart(0), 0);
        QCOMPARE(m_layer.pageStart(1), annex);
        QCOMPARE(m_layer.pageStart(2), annex);
        QCOMPARE(m_layer.pageStart(3), int(regulationText.size()));
        QCOMPARE(m_layer.pageStart(-1), 0);
    }

    void linesOfOneParagraphReadAsOneText()
    {
        // Two lines as wide as the page's text, set close, then the paragraph's short last line; a heading after
        // the extra space between paragraphs.
        const QString first = QStringLiteral("Hutan lindung adalah kawasan hutan yang mempunyai");
        const QString second = QStringLiteral("fungsi pokok sebagai perlindungan sistem penyangga");
        // A check of the fixture, not of the layer: with a font that made the two lines differ
        // more in width, the second could pass for a paragraph's short end, and the test should
        // stop here.
        QVERIFY(std::abs(advanceOf(first) - advanceOf(second)) < 15);
        // The baselines inside the paragraph are 14 points apart, and the next heading follows
        // after 24. That larger step is what parts "kehidupan." from "Pasal 2".
        const QByteArray pdf = pdfOf({{QPageLayout::Portrait,
                                       {{{200, 80}, QStringLiteral("BAB I")},
                                        {{72, 100}, first},
                                        {{72, 114}, second},
                                        {{72, 128}, QStringLiteral("kehidupan.")},
                                        {{72, 152}, QStringLiteral("Pasal 2")},
                                        {{72, 172}, QStringLiteral("Cukup.")}}}});
        const PdfTextLayer layer = PdfTextLayer::read(pdf, QStringLiteral("paragraf"));
        QCOMPARE(layer.text(), QStringLiteral("BAB I\n") + first + QLatin1Char(' ') + second +
                                   QStringLiteral(" kehidupan.\nPasal 2\nCukup.\n"));
        // A phrase broken over the line end is one range, marked on both lines.
        const int phrase = int(layer.text().indexOf(QStringLiteral("mempunyai fungsi")));
        // "mempunyai fungsi" is 9 + 1 + 6 = 16 characters, the blank standing where the line was
        // broken.
        const QVector<PageArea> areas = layer.areasOf(phrase, 16);
        QCOMPARE(areas.size(), 2);
        QVERIFY(areas[0].box.bottom() < areas[1].box.bottom());
        // In the left margin beside the second line: that line's start, not a place on the line above.
        const int secondStart = int(layer.text().indexOf(second));
        QCOMPARE(layer.positionAt(0, QPointF(30, areas[1].box.center().y())), secondStart);
    }

    void pageOfPositions_data()
    {
        // The annex starts at 59, so position 58 is the line end after "m2" and still belongs to
        // page 0. Position 59 is the start of both page 1 and page 2, and the page that has the
        // character, 2, must win.
        const int annex = int(regulationText.indexOf(QStringLiteral("Lampiran")));
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("page");
        QTest::newRow("first character") << 0 << 0;
        QTest::newRow("the line end that parts the pages") << annex - 1 << 0;
        QTest::newRow("first character after the empty page") << annex << 2;
        QTest::newRow("last line end") << int(regulationText.size()) - 1 << 2;
        // Positions outside the text are drawn to its nearer end: 98 + 5 gives the last page, and
        // -3 gives the first.
        QTest::newRow("past the end") << int(regulationText.size()) + 5 << 2;
        QTest::newRow("before the start") << -3 << 0;
    }

    void pageOfPositions()
    {
        QFETCH(int, position);
        QFETCH(int, page);
        QCOMPARE(m_layer.pageOf(position), page);
    }

    void pageSizesAsShown()
    {
        // A4 in whole points, the sides swapped for the landscape page. The empty page has its
        // size like the others, and a page number out of range gives the invalid QSizeF().
        QCOMPARE(m_layer.pageSize(0), QSizeF(595, 842));
        QCOMPARE(m_layer.pageSize(1), QSizeF(595, 842));
        QCOMPARE(m_layer.pageSize(2), QSizeF(842, 595));
        QCOMPARE(m_layer.pageSize(3), QSizeF());
        QCOMPARE(m_layer.pageSize(-1), QSizeF());
    }

    void wordStandsWhereItWasDrawn_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("baseline");
        QTest::newRow("first word") << "Pasal" << 0 << QPointF(72, 100);
        // The word's left edge is the line's start plus the width of all that stands before it, so
        // the measured string ends with its blank.
        QTest::newRow("inside a line") << "kawasan" << 0 << QPointF(72 + advanceOf("Pasal 1 "), 100);
        QTest::newRow("landscape page") << "terakhir" << 2 << QPointF(400 + advanceOf("Halaman "), 300);
    }

    void wordStandsWhereItWasDrawn()
    {
        QFETCH(QString, word);
        QFETCH(int, page);
        QFETCH(QPointF, baseline);
        const QVector<PageArea> areas = m_layer.areasOf(positionOf(word), int(word.size()));
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.first().page, page);
        const QRectF box = areas.first().box;
        // Left edge and width may each be a point off, which leaves room for rounding but not for
        // a neighbouring letter.
        QVERIFY2(qAbs(box.left() - baseline.x()) < 1.0, qPrintable(QString::number(box.left())));
        QVERIFY2(qAbs(box.width() - advanceOf(word)) < 1.0, qPrintable(QString::number(box.width())));
        // The box must reach more than 6 points above the baseline and also below it. The limit of
        // 20 on its height is the distance to the next baseline, so a box over two lines would
        // fail.
        QVERIFY(box.top() < baseline.y() - 6 && box.bottom() > baseline.y());
        QVERIFY(box.height() < 20);
    }

    void areasOfRanges_data()
    {
        const auto at = [](const char *word) { return int(regulationText.indexOf(QLatin1String(word))); };
        const int size = int(regulationText.size());
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("two words and the blank between") << at("hutan lindung") << 13 << QList<int>{0};
        // "lindung", the line end and "Ayat" are 7 + 1 + 4 = 12 characters: one area for each
        // line, both on page 0.
        QTest::newRow("over a line end") << at("lindung") << 12 << QList<int>{0, 0};
        // "m2", its line end and "Lampiran" are 2 + 1 + 8 = 11 characters. The unit and its raised
        // exponent must come as one area, and the empty page gives none.
        QTest::newRow("across the empty page") << at("m2") << 11 << QList<int>{0, 2};
        QTest::newRow("nothing but a blank") << at(" kawasan") << 1 << QList<int>{};
        QTest::newRow("nothing but a line end") << at("\nAyat") << 1 << QList<int>{};
        QTest::newRow("empty") << at("kawasan") << 0 << QList<int>{};
        QTest::newRow("negative length") << at("kawasan") << -4 << QList<int>{};
        // The range is cut to the text, not refused: -5 with length 10 leaves 0 to 4, the word
        // "Pasal". In the next row 98 - 3 leaves "ir" and the line end, so one area on page 2.
        QTest::newRow("starts before the text") << -5 << 10 << QList<int>{0};
        QTest::newRow("runs past the text") << size - 3 << 100 << QList<int>{2};
        QTest::newRow("wholly past the text") << size + 1 << 5 << QList<int>{};
    }

    void areasOfRanges()
    {
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(QList<int>, pages);
        const QVector<PageArea> areas = m_layer.areasOf(position, length);
        QList<int> found;
        // The pages are gathered in the order the areas come, so the comparison checks their
        // number and order too.
        for (const PageArea &area : areas) {
            found.append(area.page);
            QVERIFY(!area.box.isEmpty());
        }
        QCOMPARE(found, pages);
    }

    void piecesOfARangeFollowItsLines()
    {
        const int from = positionOf(QStringLiteral("lindung"));
        const QVector<PageArea> areas = m_layer.areasOf(from, 12); // "lindung\nAyat"
        QCOMPARE(areas.size(), 2);
        const QRectF lindung = m_layer.areasOf(from, 7).first().box;
        const QRectF ayat = m_layer.areasOf(positionOf(QStringLiteral("Ayat")), 4).first().box;
        // Each part of the range must have the same box as when its word is asked for alone.
        QCOMPARE(areas.at(0).box, lindung);
        QCOMPARE(areas.at(1).box, ayat);
        // Boxes are taller than the letters in them, so those of neighbouring lines may overlap by
        // up to 2 points.
        QVERIFY(ayat.top() > lindung.bottom() - 2);
        // Two words of a line are one piece that covers the blank between them.
        const QRectF both = m_layer.areasOf(positionOf(QStringLiteral("hutan lindung")), 13).first().box;
        QCOMPARE(both, m_layer.areasOf(positionOf(QStringLiteral("hutan lindung")), 5).first().box.united(lindung));
    }

    void everyDrawnCharacterIsFoundAgain()
    {
        // Page 1 is left out as it has no characters; its start and the next page's are the same.
        for (int page : {0, 2}) {
            for (int p = m_layer.pageStart(page); p < m_layer.pageStart(page + 1); ++p) {
                const QVector<PageArea> areas = m_layer.areasOf(p, 1);
                if (areas.isEmpty()) {
                    continue; // a blank or line end
                }
                const QRectF box = areas.first().box;
                // A position is a place between characters: a point in the left half of a
                // character gives the place before it, p, and one in the right half the place
                // after it, p + 1. The quarter points keep clear of the middle, where rounding
                // could go either way.
                const QPointF leftHalf(box.left() + box.width() * 0.25, box.center().y());
                const QPointF rightHalf(box.left() + box.width() * 0.75, box.center().y());
                QCOMPARE(m_layer.positionAt(page, leftHalf), p);
                QCOMPARE(m_layer.positionAt(page, rightHalf), p + 1);
            }
        }
    }

    void pointsBesideTheTextGoToTheNearestPlace_data()
    {
        const auto at = [](const char *word) { return int(regulationText.indexOf(QLatin1String(word))); };
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("position");
        // A y of 116 lies within the line whose baseline is 120. Left of that line the answer is
        // its start, 30, and right of it its line end, 48, not the start of the following line.
        QTest::newRow("left margin") << 0 << QPointF(10, 116) << at("Ayat");
        QTest::newRow("right of a line") << 0 << QPointF(500, 116) << at("\nluas");
        // The nearest line is taken first, then the place along it: x 80 is 8 points into "Pasal",
        // past the middle of the "P", so the place is 1. Below the last line, x 73 is only a point
        // into "luas" and gives its start.
        QTest::newRow("above the first line") << 0 << QPointF(80, 20) << at("asal");
        QTest::newRow("below the last line") << 0 << QPointF(73, 800) << at("luas");
        // A page without text gives its start, which is where the annex begins. A page number past
        // the last is taken as the last page, so 7 is answered from page 2.
        QTest::newRow("empty page") << 1 << QPointF(300, 300) << at("Lampiran");
        QTest::newRow("page past the last") << 7 << QPointF(10, 296) << at("Halaman");
    }

    void pointsBesideTheTextGoToTheNearestPlace()
    {
        QFETCH(int, page);
        QFETCH(QPointF, point);
        QFETCH(int, position);
        QCOMPARE(m_layer.positionAt(page, point), position);
    }

    void manyPagesAreJoinedInPageOrder()
    {
        QVector<FixturePage> pages;
        QString expected;
        for (int k = 1; k <= 40; ++k) {
            const QString line = QStringLiteral("Halaman %1 dari 40").arg(k);
            // The number in the first line makes a missing or swapped page show in the joined
            // text, while the second line is the same on all pages.
            pages.append({QPageLayout::Portrait, {{{72, 100}, line}, {{72, 700}, QStringLiteral("Salinan sesuai")}}});
            expected += line + QStringLiteral("\nSalinan sesuai\n");
        }
        const PdfTextLayer layer = PdfTextLayer::read(pdfOf(pages), QStringLiteral("Lampiran"));
        QCOMPARE(layer.text(), expected);
        QCOMPARE(layer.pageCount(), 40);
        for (int k = 1; k <= 40; ++k) {
            const int start = layer.pageStart(k - 1);
            // The blank after the number matters: without it, "Halaman 1" would also match the
            // pages 10 to 19.
            QVERIFY(layer.text().mid(start).startsWith(QStringLiteral("Halaman %1 ").arg(k)));
            QCOMPARE(layer.pageOf(start), k - 1);
            QCOMPARE(layer.areasOf(start, 7).first().page, k - 1);
        }
    }

    void unreadablePdfsAreRefused_data()
    {
        const QByteArray good = pdfOf(regulationPages());
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString damaged =
            QStringLiteral("Dokumen Perda 5/2020 tidak dapat dibuka: berkas PDF-nya rusak atau tidak "
                           "lengkap.");
        // The front half of the file lacks the cross-reference table and trailer, which stand at
        // the end of a PDF.
        QTest::newRow("truncated") << good.left(good.size() / 2) << damaged;
        QByteArray noise(4000, '\0');
        // The fixed seed gives the same noise on each run, so a failure can be repeated.
        QRandomGenerator generator(17);
        for (char &c : noise) {
            c = char(generator.bounded(256));
        }
        QTest::newRow("random bytes") << noise << damaged;
        QTest::newRow("empty") << QByteArray() << damaged;
        // Made with LibreOffice from a line of our own, with the password "rahasia".
        QTest::newRow("locked") << verdalis::testing::readFileForTest(QFINDTESTDATA("data/peraturan-dikunci.pdf"))
                                << QStringLiteral("Dokumen Perda 5/2020 tidak dapat dibuka: berkas PDF-nya dikunci "
                                                  "dengan kata sandi.");
        QTest::newRow("no pages") << pdfWithoutPages()
                                  << QStringLiteral("Dokumen Perda 5/2020 tidak dapat dibuka: berkas PDF-nya tidak "
                                                    "mempunyai halaman.");
    }

    void unreadablePdfsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(failureOf(bytes), message);
        // Starts as true, so the check passes only if printing the same bytes reports the failure
        // itself.
        bool done = true;
        printed(bytes, QPageRanges(), &done);
        QVERIFY(!done);
    }

    void rotatedPageIsMeasuredAsShown()
    {
        // A landscape annex as scanners and word processors store one: a portrait page turned a quarter clockwise
        // by its /Rotate entry, its text drawn upwards so that it reads across once the page is turned. The entry
        // takes the place of the page's annotation list, padded to its length so that the cross-reference table
        // stays right.
        QByteArray bytes =
            pdfOf({{QPageLayout::Portrait, {{{100, 842 - 72}, QStringLiteral("Peta kawasan hutan"), 12, -90}}}});
        // Relies on QPdfWriter giving the page an annotation entry on a line of its own; the check
        // after it stops the test if the writer does otherwise.
        const qsizetype annotations = bytes.indexOf("/Annots ");
        QVERIFY(annotations > 0);
        const qsizetype end = bytes.indexOf('\n', annotations);
        // Exactly as many bytes go in as come out, the rest filled with blanks, so each later
        // object stays at the offset the table gives.
        bytes.replace(annotations, end - annotations, QByteArray("/Rotate 90").leftJustified(end - annotations, ' '));
        const PdfTextLayer layer = PdfTextLayer::read(bytes, QStringLiteral("Peta"));
        QCOMPARE(layer.text(), QStringLiteral("Peta kawasan hutan\n"));
        QCOMPARE(layer.pageSize(0), QSizeF(842, 595));
        // The text was drawn from (100, 770) upwards. A quarter turn clockwise takes (x, y) to
        // (842 - y, x), here (72, 100), so it now reads across from there. "Peta " takes 5
        // characters, so "kawasan" is position 5, length 7.
        const QVector<PageArea> areas = layer.areasOf(5, 7);
        QCOMPARE(areas.size(), 1);
        const QRectF box = areas.first().box;
        QVERIFY2(qAbs(box.left() - (72 + advanceOf(QStringLiteral("Peta ")))) < 1.0,
                 qPrintable(QString::number(box.left())));
        QVERIFY(box.top() < 100 - 6 && box.bottom() > 100);
        const QImage shown = renderedPage(bytes, 0);
        QCOMPARE(shown.size(), QSize(842, 595));
        // The rendered page is a second witness to the box: ink inside it, and none in the same
        // box 100 points lower.
        QVERIFY(darkPixels(shown, box) > 40);
        QCOMPARE(darkPixels(shown, box.translated(0, 100)), 0);
    }

    void printingDrawsThePagesAsTheyAre()
    {
        const QVector<FixturePage> pages{{QPageLayout::Portrait, {{{72, 100}, QStringLiteral("Keputusan Menteri")}}},
                                         {QPageLayout::Landscape, {{{500, 400}, QStringLiteral("Lampiran peta")}}}};
        const QByteArray pdf = pdfOf(pages);
        const PdfTextLayer source = PdfTextLayer::read(pdf, QStringLiteral("Keputusan"));
        bool done = false;
        const QByteArray output = printed(pdf, QPageRanges(), &done);
        QVERIFY(done);
        int count = 0;
        const QImage first = renderedPage(output, 0, &count);
        QCOMPARE(count, 2);
        const QImage second = renderedPage(output, 1);
        QCOMPARE(first.size(), QSize(595, 842));
        QCOMPARE(second.size(), QSize(595, 842)); // the device's layout, not the landscape page's
        // "Keputusan", 9 characters. The source page and the sheet are both A4 portrait, so the
        // title's box holds on the printed page unchanged.
        const QRectF title = source.areasOf(0, 9).first().box;
        QVERIFY(darkPixels(first, title) > 40);
        QCOMPARE(darkPixels(first, title.translated(0, 300)), 0);
        // "Lampiran" was drawn at (500, 400) on the landscape page; scaled by 0.707 and moved down
        // by 210.8 it should start near (353, 493). Shrunk letters cover about half the area, so
        // fewer dark pixels are asked for than above.
        const QRectF annex =
            fitted(source.areasOf(source.pageStart(1), 8).first().box, source.pageSize(1), first.size());
        QVERIFY(darkPixels(second, annex) > 20);
        QCOMPARE(darkPixels(second, annex.translated(0, 300)), 0);
    }

    void printingKeepsToTheChosenPages()
    {
        const QVector<FixturePage> pages{{QPageLayout::Portrait, {{{72, 100}, QStringLiteral("Halaman satu")}}},
                                         {QPageLayout::Portrait, {{{72, 600}, QStringLiteral("Halaman dua")}}}};
        const QByteArray pdf = pdfOf(pages);
        const PdfTextLayer source = PdfTextLayer::read(pdf, QStringLiteral("Dua halaman"));
        QPageRanges second;
        // QPageRanges counts from 1, the layer from 0: page 2 here is pageStart(1) below.
        second.addPage(2);
        bool done = false;
        const QByteArray output = printed(pdf, second, &done);
        QVERIFY(done);
        int count = 0;
        const QImage only = renderedPage(output, 0, &count);
        QCOMPARE(count, 1);
        // The two pages have their text at different heights, 600 and 100, so the ink tells which
        // of them was printed.
        QVERIFY(darkPixels(only, source.areasOf(source.pageStart(1), 7).first().box) > 40);
        QCOMPARE(darkPixels(only, source.areasOf(0, 7).first().box), 0);

        // A range that holds none of the PDF's two pages is a failure. `done` is still true from
        // the print above, so the call must clear it.
        QPageRanges beyond;
        beyond.addPage(5);
        printed(pdf, beyond, &done);
        QVERIFY(!done);
    }
};

// Creates the application object that the fonts need, then runs the slots. The moc file comes
// after it because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestPdfTextLayer)

#include "tst_pdftextlayer.moc"
