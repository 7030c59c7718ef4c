/*
 * Builds PDFs from made-up pages with ScanPdfWriter and reads them back through Poppler, so the
 * pictures and the hidden text are judged as a separate reader finds them. One test draws coloured
 * blocks where the words stand and checks page size, word positions and sampled colours; the other
 * uses a blank picture and checks only that the text returns unchanged. A PageFixture carries the
 * picture, its resolution and its words together, so the same data feeds the writer and yields the
 * expected values. Word boxes are in pixels of the picture, while Poppler reports points, 72 to
 * the inch.
 */
#include "collection/ScanPdf.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace verdalis::collection;

namespace {

// QImage keeps its resolution in whole dots per metre, hence the conversion: 300 dpi is 300 /
// 0.0254 = 11811.02, stored as 11811.
constexpr double metersPerInch = 0.0254;

// A page for the writer: its picture, the picture's resolution and the words read from it.
struct PageFixture
{
    QImage picture;
    // Horizontal and vertical resolution, kept apart from the picture because the picture's own
    // values are rounded to whole dots per metre.
    QPointF dotsPerInch;
    QList<RecognisedWord> words;
};

} // namespace

// The macro specialises a Qt template and must stand outside any namespace, so the unnamed one
// closes before it and opens again after it.
Q_DECLARE_METATYPE(PageFixture)

namespace {

// One line of words as recognition gives them, standing on one baseline: each word its text, left, top and width.
// The last word reaches `descent` below the baseline, as a "g" or a "p" does.
struct LineFixture
{
    int baseline;
    QList<std::tuple<QString, int, int, int>> words;
    int descent = 0;
};

// A page whose words are blocks of `ink` on `paper`, placed as `lines` say.
PageFixture pageOf(QSize size, QPointF dotsPerInch, QImage::Format format, QColor paper, QColor ink,
                   const QList<LineFixture> &lines)
{
    PageFixture page;
    page.picture = QImage(size, QImage::Format_ARGB32);
    page.picture.fill(paper);
    page.picture.setDotsPerMeterX(qRound(dotsPerInch.x() / metersPerInch));
    page.picture.setDotsPerMeterY(qRound(dotsPerInch.y() / metersPerInch));
    page.dotsPerInch = dotsPerInch;
    QPainter painter(&page.picture);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const LineFixture &line = lines.at(l);
        for (qsizetype w = 0; w < line.words.size(); ++w) {
            const auto &[text, left, top, width] = line.words.at(w);
            // In a line with baseline 460 and descent 16, the last word ends at 476 and the others
            // at 460, so the line reaches lower than most of its words.
            const int bottom = w == line.words.size() - 1 ? line.baseline + line.descent : line.baseline;
            // A QRect made from two corners includes both, hence the two subtractions: left 100
            // and width 420 cover columns 100 to 519, and baseline 140 makes row 139 the last one
            // inked.
            const QRect box(QPoint(left, top), QPoint(left + width - 1, bottom - 1));
            painter.fillRect(box, ink);
            page.words.append({text, box, int(l), double(line.baseline)});
        }
    }
    // The painter must let go of the picture before the next line replaces it.
    painter.end();
    page.picture = page.picture.convertToFormat(format);
    return page;
}

// Pixels of noise from row `top` down, as a photograph in a scan has: such a page is smaller as JPEG than without
// loss.
void addPhotograph(PageFixture *page, int top)
{
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator random(2024);
    QImage noisy = page->picture.convertToFormat(QImage::Format_RGB32);
    for (int y = top; y < noisy.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(noisy.scanLine(y));
        for (int x = 0; x < noisy.width(); ++x) {
            // One shift from -30 to 29 serves all three channels of a pixel, so the noise changes
            // brightness; the clamps below stop 250 + 29 from running past 255.
            const int jitter = int(random.bounded(60)) - 30;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + jitter, 0, 255), std::clamp(qGreen(c) + jitter, 0, 255),
                          std::clamp(qBlue(c) + jitter, 0, 255));
        }
    }
    page->picture = noisy;
}

// With `withWords` false the pages are the same but carry an empty word list, which gives the
// caller a PDF to compare drawings against.
QByteArray pdfOf(const QList<PageFixture> &pages, bool withWords)
{
    ScanPdfWriter writer(QStringLiteral("Peraturan pindaian"));
    for (const PageFixture &page : pages) {
        writer.addPage(page.picture, page.dotsPerInch, withWords ? page.words : QList<RecognisedWord>());
    }
    return writer.finish();
}

// QRectF's right and bottom are its true edges, unlike QRect's, so no 1 is added here.
QString describe(const QRectF &box)
{
    return QStringLiteral("%1,%2 to %3,%4").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom());
}

// Where a reader finds each word of a page in points: across its own box, and down from the top of the highest
// word of its line to the bottom of the lowest; an empty string when the text layer holds just that, else what
// differs.
QString mismatchOfLayer(Poppler::Page &page, const PageFixture &fixture)
{
    // The axes scale separately, since a page may be 200 dpi across and 100 down: 0.36 and 0.72
    // points to the pixel.
    const double across = 72.0 / fixture.dotsPerInch.x();
    const double down = 72.0 / fixture.dotsPerInch.y();
    // Top and bottom of each line by line number, in pixels; the bottom is the edge just below the
    // last row, hence the added 1.
    QHash<int, std::pair<int, int>> lines;
    for (const RecognisedWord &word : fixture.words) {
        auto found = lines.find(word.line);
        if (found == lines.end()) {
            lines.insert(word.line, {word.box.top(), word.box.bottom() + 1});
        } else {
            found->first = std::min(found->first, word.box.top());
            found->second = std::max(found->second, word.box.bottom() + 1);
        }
    }
    const std::vector<std::unique_ptr<Poppler::TextBox>> layer = page.textList();
    // Checked first, because the loop below indexes the layer by the fixture's word numbers; it
    // also expects both in the same order.
    if (layer.size() != size_t(fixture.words.size())) {
        return QStringLiteral("the layer holds %1 words, not %2").arg(layer.size()).arg(fixture.words.size());
    }
    for (qsizetype i = 0; i < fixture.words.size(); ++i) {
        const RecognisedWord &word = fixture.words.at(i);
        // At 300 dpi a pixel is 0.24 points. "Hutan" spans 100 to 310 across, so 24 to 74.4
        // points, but takes its height from its whole line, 394 to 476, so 94.56 to 114.24.
        const QRectF expected(QPointF(word.box.left() * across, lines.value(word.line).first * down),
                              QPointF((word.box.right() + 1) * across, lines.value(word.line).second * down));
        const QRectF found = layer.at(size_t(i))->boundingBox();
        if (layer.at(size_t(i))->text() != word.text) {
            return QStringLiteral("word %1 is \"%2\", not \"%3\"").arg(i).arg(layer.at(size_t(i))->text(), word.text);
        }
        // A tenth of a point is less than half a pixel at the resolutions used here, so a box that
        // is off by one pixel fails.
        if (qAbs(found.left() - expected.left()) > 0.1 || qAbs(found.right() - expected.right()) > 0.1 ||
            qAbs(found.top() - expected.top()) > 0.1 || qAbs(found.bottom() - expected.bottom()) > 0.1) {
            return QStringLiteral("\"%1\" stands at %2, not at %3").arg(word.text, describe(found), describe(expected));
        }
    }
    return QString();
}

// Gives the colours a viewer should see, since a PDF page is drawn on white. The painter is a
// temporary that ends with its statement, before the picture is returned.
QImage onWhitePaper(const QImage &picture)
{
    QImage paper(picture.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, picture);
    return paper;
}

// The largest difference in any one channel, so a tolerance bounds red, green and blue each; alpha
// is ignored.
int colourDistance(QRgb a, QRgb b)
{
    return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

} // namespace

// Qt Test runs each test slot once for every row that the slot of the same name ending in `_data`
// adds, so the two names must stay in step.
class TestScanPdf : public QObject
{
    Q_OBJECT

private slots:
    void placesWordsOverPictures_data();
    void placesWordsOverPictures();
    void keepsEveryCharacter_data();
    void keepsEveryCharacter();
};

void TestScanPdf::placesWordsOverPictures_data()
{
    QTest::addColumn<QList<PageFixture>>("pages");
    // How far the colours of the drawn page may stray from the picture: hardly at all without loss, a little as
    // JPEG.
    QTest::addColumn<int>("tolerance");

    // Words of one line have different tops, and the last line has a descender, so the height of a
    // line differs from that of its words. The blocks end at column 910 and row 476, which any
    // picture holding them must exceed.
    const QList<LineFixture> decree = {
        {140, {{"PERATURAN", 100, 80, 420}, {"MENTERI", 560, 80, 330}}},
        {300, {{"Pasal", 100, 236, 180}, {"1", 320, 238, 40}}},
        {460, {{"Hutan", 100, 396, 210}, {"adalah", 350, 394, 250}, {"lindung", 640, 394, 270}}, 16},
    };
    QTest::newRow("grey page at 300 dpi")
        << QList<PageFixture>{pageOf({1000, 560}, {300, 300}, QImage::Format_Grayscale8, Qt::white, Qt::darkGray,
                                     decree)}
        << 2;
    QTest::newRow("black and white page")
        << QList<PageFixture>{pageOf({1000, 560}, {300, 300}, QImage::Format_Mono, Qt::white, Qt::black, decree)} << 2;
    // Unequal resolutions show up swapped axes: the page must measure 360 by 403.2 points.
    QTest::newRow("colour page at 200 by 100 dpi")
        << QList<PageFixture>{pageOf({1000, 560}, {200, 100}, QImage::Format_RGB32, QColor(250, 245, 230),
                                     QColor(180, 20, 30), decree)}
        << 2;
    QTest::newRow("transparent paper") << QList<PageFixture>{pageOf({1000, 560}, {300, 300}, QImage::Format_ARGB32,
                                                                    Qt::transparent, Qt::black, decree)}
                                       << 2;
    PageFixture photograph =
        pageOf({1000, 900}, {300, 300}, QImage::Format_RGB32, QColor(250, 250, 250), QColor(20, 40, 160), decree);
    // The noise starts below the last word, which ends at row 476, so the sampled points lie in
    // flat colour and the tolerance has to cover only the loss from JPEG.
    addPhotograph(&photograph, 500);
    QTest::newRow("photograph in colour") << QList<PageFixture>{photograph} << 24;
    // Each page gets one line of the decree, and its line number starts again at 0, so words or
    // sizes carried over from another page would show.
    QTest::newRow("three pages of their own sizes")
        << QList<PageFixture>{pageOf({1000, 560}, {300, 300}, QImage::Format_Grayscale8, Qt::white, Qt::black,
                                     decree.mid(0, 1)),
                              pageOf({600, 900}, {150, 150}, QImage::Format_Grayscale8, Qt::white, Qt::black,
                                     decree.mid(1, 1)),
                              pageOf({1200, 500}, {300, 300}, QImage::Format_RGB32, Qt::white, Qt::blue,
                                     decree.mid(2, 1))}
        << 2;
    // The text layer must then be empty, and only the corner is sampled.
    QTest::newRow("page without words") << QList<PageFixture>{pageOf({400, 300}, {300, 300}, QImage::Format_Grayscale8,
                                                                     Qt::white, Qt::black, {})}
                                        << 2;
}

void TestScanPdf::placesWordsOverPictures()
{
    QFETCH(QList<PageFixture>, pages);
    QFETCH(int, tolerance);
    const QByteArray bytes = pdfOf(pages, true);
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(bytes);
    QVERIFY(pdf);
    QCOMPARE(pdf->info(QStringLiteral("Title")), QStringLiteral("Peraturan pindaian"));
    // The same pictures without a text layer: the layer itself draws nothing.
    const std::unique_ptr<Poppler::Document> picturesOnly = Poppler::Document::loadFromData(pdfOf(pages, false));
    QVERIFY(picturesOnly);
    // Must hold before the loop, which uses the PDF's page count to index the fixtures.
    QCOMPARE(pdf->numPages(), int(pages.size()));
    for (int p = 0; p < pdf->numPages(); ++p) {
        const PageFixture &fixture = pages.at(p);
        const std::unique_ptr<Poppler::Page> page = pdf->page(p);
        const QSizeF points = page->pageSizeF();
        // 1000 pixels at 300 dpi make 1000 * 72 / 300 = 240 points.
        QVERIFY2(qAbs(points.width() - fixture.picture.width() * 72.0 / fixture.dotsPerInch.x()) < 0.01 &&
                     qAbs(points.height() - fixture.picture.height() * 72.0 / fixture.dotsPerInch.y()) < 0.01,
                 qPrintable(
                     QStringLiteral("page %1 is %2 by %3 points").arg(p + 1).arg(points.width()).arg(points.height())));
        const QString mismatch = mismatchOfLayer(*page, fixture);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(mismatch)));

        // Drawn at the picture's own resolution, one pixel of the page answers to one of the
        // picture, so both can be read at the same coordinates below.
        const QImage drawn = page->renderToImage(fixture.dotsPerInch.x(), fixture.dotsPerInch.y());
        QCOMPARE(drawn.size(), fixture.picture.size());
        QCOMPARE(drawn, picturesOnly->page(p)->renderToImage(fixture.dotsPerInch.x(), fixture.dotsPerInch.y()));
        // The picture is there: the ink in the middle of every word, the paper (white where it is transparent) in
        // a corner.
        const QImage shown = onWhitePaper(fixture.picture);
        // The corner is always paper, as no block starts left of column 100 or above row 80.
        QList<QPoint> samples{QPoint(2, 2)};
        for (const RecognisedWord &word : fixture.words) {
            samples.append(word.box.center());
        }
        for (const QPoint &at : samples) {
            const QRgb want = shown.pixel(at);
            QVERIFY2(colourDistance(drawn.pixel(at), want) <= tolerance,
                     qPrintable(QStringLiteral("page %1 at %2,%3 shows %4, the picture %5")
                                    .arg(p + 1)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(QColor(drawn.pixel(at)).name(), QColor(want).name())));
        }
    }
}

void TestScanPdf::keepsEveryCharacter_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::newRow("numbers and punctuation of a decree")
        << QStringList{"Rp1.000.000,-", "(2)", "P.14/MENHUT-II/2017", "huruf:", "a;", "100%", "&", "[dicabut]"};
    QTest::newRow("letters with marks") << QStringList{"Réboisasi", "Ñusa", "Übersicht", "façade", "İstanbul"};
    QTest::newRow("typographic marks") << QStringList{"“kawasan”", "—", "‘hutan’", "½", "…", "§", "±5°"};
    // These letters take two UTF-16 units each, so "𝛼=2" has a size of 4; splitting such a pair
    // would lose the character.
    QTest::newRow("beyond the Basic Multilingual Plane") << QStringList{"𝛼=2", "𝔥utan"};
    // More characters than one font gives codes to, some words with characters of two fonts.
    QStringList many;
    QString word;
    // The 330 characters from U+0100 to U+0249 make 33 words of ten. Keep the count a multiple of
    // ten, since a shorter remainder would not be added.
    for (char32_t c = 0x100; c < 0x100 + 330; ++c) {
        word += QString::fromUcs4(&c, 1);
        if (word.size() == 10) {
            many.append(word);
            word.clear();
        }
    }
    QTest::newRow("more characters than one font holds") << many;
}

// The picture stays blank, so the words can come back only from the text layer; their number,
// order and exact text must all match.
void TestScanPdf::keepsEveryCharacter()
{
    QFETCH(QStringList, words);
    // Each word on a line of its own.
    PageFixture page;
    page.picture = QImage(1200, int(words.size()) * 100 + 100, QImage::Format_Grayscale8);
    page.picture.fill(Qt::white);
    page.dotsPerInch = QPointF(300, 300);
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The first box covers rows 80 to 139 and each further one starts 100 lower. The last
        // baseline stays 60 rows above the bottom edge: with 33 words it is 3340 in a picture 3400
        // high.
        const int baseline = int(i) * 100 + 140;
        page.words.append(
            {words.at(i), QRect(100, baseline - 60, 40 * int(words.at(i).size()), 60), int(i), double(baseline)});
    }
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(pdfOf({page}, true));
    QVERIFY(pdf);
    QStringList found;
    for (const std::unique_ptr<Poppler::TextBox> &box : pdf->page(0)->textList()) {
        found.append(box->text());
    }
    QCOMPARE(found, words);
}

// The class is declared in this source file, so the code that moc generates for its Q_OBJECT has
// to be included below it.
QTEST_MAIN(TestScanPdf)
#include "tst_scanpdf.moc"
