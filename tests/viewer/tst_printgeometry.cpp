/*
 * Prints rich text into PDFs and measures where the words, a picture and table columns land, in
 * points from the page's top left corner. A test reads RTF into a QTextDocument, prints it through
 * printed() or printToPdfFile(), and gets the words back with wordsOf(), which uses poppler. The
 * places are then held against those worked out from the RTF's own measures, against a second
 * print of the same document, or against a PDF printed by LibreOffice. RTF measures are in twips,
 * 20 to a point, so 1440 is an inch or 72 points.
 */
#include "viewer/DocumentPrinting.h"
#include "viewer/PrintToPdf.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <poppler-qt6.h>

#include "support/TestSupport.h"

#include <cmath>
#include <map>
#include <memory>

using namespace verdalis::viewer;

// Lets a page setup be a column of a test table, which stores its values as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(verdalis::viewer::RtfFormat::PageSetup)

namespace {

struct Word
{
    QString text;
    QRectF box; // points
};
using Page = QList<Word>;

// The words of each page as poppler finds them. A page without words keeps an empty entry, so an
// index in the list is still the page's number; a PDF that can't be opened gives no pages at all,
// which the callers' page checks catch.
QList<Page> wordsOf(const QByteArray &pdf)
{
    QList<Page> pages;
    const std::unique_ptr<Poppler::Document> document(Poppler::Document::loadFromData(pdf));
    if (document == nullptr) {
        return pages;
    }
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page(document->page(i));
        Page words;
        for (const auto &box : page->textList()) {
            words.append(Word{box->text(), box->boundingBox()});
        }
        pages.append(words);
    }
    return pages;
}

// A document printed by our printer at a resolution into a PDF in memory, on a Letter page whose printable
// area leaves `deviceMargin` millimetres round it, as a printer's does.
QByteArray printed(const QTextDocument &document, int resolution, double deviceMargin = 0,
                   const QPageSize &paper = QPageSize(QPageSize::Letter))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer's block ends before the buffer is read, so the PDF is taken only when nothing
        // writes to it any more.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(paper, QPageLayout::Portrait,
                                      QMarginsF(deviceMargin, deviceMargin, deviceMargin, deviceMargin),
                                      QPageLayout::Millimeter));
        pdf.setResolution(resolution);
        if (!printDocument(document, &pdf)) {
            // A failed print gives empty bytes, which wordsOf() turns into no pages.
            return QByteArray();
        }
    }
    return buffer.data();
}

// The left edges of a page's lines, top to bottom: the first word's on each line.
QList<double> lineStarts(const Page &words)
{
    std::map<long, double> lines;
    for (const Word &word : words) {
        // Words are put on one line when their tops round to the same half point: 72.1 and 72.2
        // both give 144. That needs lines in one font and size, as the paragraphs here are. The
        // map sorts its keys, which puts the lines from top to bottom.
        const long row = std::lround(word.box.top() * 2);
        auto found = lines.find(row);
        if (found == lines.end()) {
            lines.emplace(row, word.box.left());
        } else {
            // Keeps the leftmost edge, so the order in which the words come does not matter.
            found->second = qMin(found->second, word.box.left());
        }
    }
    QList<double> starts;
    for (const auto &line : lines) {
        starts.append(line.second);
    }
    return starts;
}

// The word of `words` with the same text nearest to `word`, or -1; each word is taken once.
qsizetype nearestWord(const Page &words, const Word &word, const QList<bool> &taken)
{
    qsizetype best = -1;
    double bestDistance = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // `taken` must be as long as `words`. Passing over the words already matched is what lets
        // a word that occurs several times on a page be paired one by one.
        if (taken.at(i) || words.at(i).text != word.text) {
            continue;
        }
        const QPointF offset = words.at(i).box.topLeft() - word.box.topLeft();
        const double distance = std::hypot(offset.x(), offset.y());
        // A negative `best` means no candidate yet, so the first one is accepted at any distance.
        // Of two equally near, the earlier stays.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

class TestPrintGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Each line of a paragraph starts where its indents put it, at every resolution: the first at the margin
    // plus the left and first-line indents, the others at the margin plus the left indent.
    void linesStartAtTheIndents_data()
    {
        QTest::addColumn<QByteArray>("paragraph");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("deviceMargin"); // millimetres the device cannot print on
        QTest::addColumn<double>("first");        // points from the margin
        QTest::addColumn<double>("others");
        // The blank at the front ends the RTF control word before it and is not part of the text.
        // The text is long enough to wrap, so there are other lines to measure.
        const QByteArray text = " Setiap pemegang izin wajib menanam kembali areal bekas tebangan dengan jenis pohon "
                                "asli setempat dan memelihara tanaman itu sampai tumbuh besar dan kuat di petaknya.";
        for (const int resolution : {72, 300, 600, 1200}) {
            const QByteArray dpi = QByteArray::number(resolution);
            QTest::newRow("plain " + dpi) << "\\pard" + text << resolution << 0.0 << 0.0 << 0.0;
            QTest::newRow("first line " + dpi) << "\\pard\\fi720" + text << resolution << 0.0 << 36.0 << 0.0;
            // The left indent of 1440 is 72 points and the first line's -720 takes 36 off, so "a."
            // starts at 36. The tab leads on to the text, and the wrapped lines start at 72.
            QTest::newRow("hanging " + dpi)
                << "\\pard\\li1440\\fi-720 a.\\tab" + text << resolution << 0.0 << 36.0 << 72.0;
            // The right indent narrows the lines and so moves the breaks, but both left edges stay
            // at 720 / 20 = 36.
            QTest::newRow("left and right " + dpi)
                << "\\pard\\li720\\ri1440" + text << resolution << 0.0 << 36.0 << 36.0;
            // 720 - 360 = 360 twips puts the number at 18 points, and the lines after it at 36.
            QTest::newRow("list item " + dpi)
                << "\\pard\\li720\\fi-360 1.\\tab" + text << resolution << 0.0 << 18.0 << 36.0;
        }
        // The painter of a printer starts at its printable area; the page is still laid out on the paper.
        QTest::newRow("hanging, printer margins")
            << QByteArray("\\pard\\li1440\\fi-720 a.\\tab" + text) << 1200 << 15.0 << 36.0 << 72.0;
    }

    void linesStartAtTheIndents()
    {
        QFETCH(QByteArray, paragraph);
        QFETCH(int, resolution);
        QFETCH(double, deviceMargin);
        QFETCH(double, first);
        QFETCH(double, others);
        QTextDocument document;
        QVERIFY(
            RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24" + paragraph + "\\par}", &document));
        RtfFormat::PageSetup setup;
        // 1440 twips are the 72 points that `margin` stands for below; the two must change
        // together.
        setup.leftMargin = 1440;
        setup.rightMargin = 1440;
        RtfFormat::setPageSetup(&document, setup);
        const QList<Page> pages = wordsOf(printed(document, resolution, deviceMargin));
        QCOMPARE(pages.size(), 1);
        const QList<double> starts = lineStarts(pages.first());
        // With a single line the loop below would have nothing to check, and the wrong place of
        // wrapped lines would go unseen.
        QVERIFY2(starts.size() >= 2, "the paragraph wraps");
        const double margin = 72.0;
        QVERIFY2(std::abs(starts.first() - (margin + first)) < 1.0, qPrintable(QString::number(starts.first())));
        for (qsizetype i = 1; i < starts.size(); ++i) {
            QVERIFY2(std::abs(starts.at(i) - (margin + others)) < 1.0, qPrintable(QString::number(starts.at(i))));
        }
    }

    // The printer lays out a copy of its own: the width the viewer wraps the text to, its margin and its
    // default font (which zooming changes) play no part in the pages.
    void pagesDoNotDependOnTheViewer()
    {
        const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0 Pasal 1\\par\\pard\\li720\\fi-360 "
                               "a.\\tab Setiap pemegang izin wajib menanam kembali areal bekas tebangan dengan jenis "
                               "pohon asli setempat dan memelihara tanaman itu sampai tumbuh besar.\\par}";
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf, &document));
        // Printed before the document is changed, as the measure for the second print.
        const QList<Page> before = wordsOf(printed(document, 1200));
        // Each of these would show in the pages if the printer took it over: a margin of 40, a
        // width of 180 that wraps far sooner, and a default font of 30 points.
        document.setDocumentMargin(40);
        document.setTextWidth(180);
        document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 30));
        const QList<Page> after = wordsOf(printed(document, 1200));
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.first().size(), before.first().size());
        for (qsizetype i = 0; i < before.first().size(); ++i) {
            QCOMPARE(after.first().at(i).text, before.first().at(i).text);
            // No tolerance is given here, as both prints come from the same text at the same
            // resolution.
            QCOMPARE(after.first().at(i).box, before.first().at(i).box);
        }
    }

    // A picture keeps the size the file gives it and table columns their widths, at every resolution.
    void picturesAndColumnsKeepTheirSizes_data()
    {
        QTest::addColumn<int>("resolution");
        for (const int resolution : {72, 300, 600, 1200}) {
            QTest::newRow(QByteArray::number(resolution).constData()) << resolution;
        }
    }

    void picturesAndColumnsKeepTheirSizes()
    {
        QFETCH(int, resolution);
        // The image has 40 x 20 pixels, while the RTF asks for 1440 x 720 twips, that is 72 x 36
        // points, so a picture printed by its pixel count would come out with the wrong size.
        QImage square(40, 20, QImage::Format_RGB32);
        square.fill(Qt::red);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QVERIFY(square.save(&png, "PNG"));
        // A picture of an inch by half an inch at the margin, then a table of columns 2 and 1.5 inches wide.
        const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24\\pard{\\pict\\pngblip"
                               "\\picwgoal1440\\pichgoal720 " +
                               png.data().toHex() +
                               "}\\par\\trowd\\cellx2880\\cellx5040\\pard\\intbl Kiri\\cell Kanan\\cell\\row}";
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf, &document));
        const QByteArray pdf = printed(document, resolution);
        const std::unique_ptr<Poppler::Document> pages(Poppler::Document::loadFromData(pdf));
        QVERIFY(pages != nullptr);
        const std::unique_ptr<Poppler::Page> page(pages->page(0));
        const QImage shown = page->renderToImage(72, 72);
        // The picture's red pixels, at 72 dots per inch one a point.
        QRect dark;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // Red enough and with little green: white paper fails on the green, black text on
                // the red.
                if (qRed(pixel) > 200 && qGreen(pixel) < 80) {
                    // Uniting with a null rectangle gives the other one, so `dark` starts with the
                    // first red pixel and grows to the bounds of them all. With no red pixel it
                    // stays empty and the size check fails.
                    dark |= QRect(x, y, 1, 1);
                }
            }
        }
        // The RTF names no margins, so this also holds the default ones to an inch, 72 points, at
        // the left and the top.
        QVERIFY2(std::abs(dark.left() - 72) <= 1 && std::abs(dark.top() - 72) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(dark.left()).arg(dark.top())));
        QVERIFY2(std::abs(dark.width() - 72) <= 1 && std::abs(dark.height() - 36) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(dark.width()).arg(dark.height())));
        // -1 stands for a cell whose word was not found. The words are expected to be just "Kiri"
        // and "Kanan", as anything but "Kiri" is taken for the right one.
        double left = -1;
        double right = -1;
        for (const Word &word : wordsOf(pdf).value(0)) {
            (word.text == QLatin1String("Kiri") ? left : right) = word.box.left();
        }
        QVERIFY(left > 0 && right > 0);
        // The first cell ends at 2880 twips, so the second column begins 144 points after the
        // first. Equal padding in both cells cancels out in the difference.
        QVERIFY2(std::abs(right - left - 144.0) <= 1.0, qPrintable(QString::number(right - left)));
    }

    // Our own pages against LibreOffice's print of the same files (tests/viewer/data/print/README): every word
    // on the same page, its top left corner within 2 points of LibreOffice's.
    void wordsStandWhereLibreOfficePrintsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<RtfFormat::PageSetup>("setup"); // as the file gives it
        QTest::addColumn<int>("resolution");             // 0: as verdalis-tool convert prints
        // The paper's sides in twips: 11906 / 20 = 595.3 and 16838 / 20 = 841.9 points, which is
        // A4.
        const RtfFormat::PageSetup a4{11906, 16838, 1701, 1418, 1418, 1418, 709, 709};
        QTest::newRow("A4 page with its margins, indents, tabs, two pages") << QStringLiteral("peraturan") << a4 << 0;
        for (const int resolution : {72, 300, 600}) {
            QTest::addRow("the same at %d dpi", resolution) << QStringLiteral("peraturan") << a4 << resolution;
        }
        QTest::newRow("five pages that break between the lines of paragraphs")
            << QStringLiteral("pasal-panjang") << RtfFormat::PageSetup{} << 0;
        QTest::newRow("a numbered list of the list table")
            << QStringLiteral("daftar-bernomor") << RtfFormat::PageSetup{} << 0;
        QTest::newRow("exact, least and double line spacing, sizes, alignments")
            << QStringLiteral("spasi") << RtfFormat::PageSetup{} << 0;
        QTest::newRow("a header taller than the top margin, a page of one line")
            << QStringLiteral("kop-tinggi") << RtfFormat::PageSetup{} << 0;
        QTest::newRow("no page setup, a list and a table") << QStringLiteral("daftar") << RtfFormat::PageSetup{} << 0;
        QTest::newRow("tables by their left edge and padding, empty paragraphs round them")
            << QStringLiteral("tabel") << RtfFormat::PageSetup{} << 0;
    }

    void wordsStandWhereLibreOfficePrintsThem()
    {
        QFETCH(QString, name);
        QFETCH(RtfFormat::PageSetup, setup);
        QFETCH(int, resolution);
        const QString rtf = QFINDTESTDATA(QStringLiteral("data/print/") + name + QStringLiteral(".rtf"));
        const QString reference =
            QFINDTESTDATA(QStringLiteral("data/print/") + name + QStringLiteral("-libreoffice.pdf"));
        // QFINDTESTDATA gives an empty string for a file it can't find, so a missing file is
        // reported here and not as a difference in the pages.
        QVERIFY(!rtf.isEmpty() && !reference.isEmpty());
        QTextDocument document;
        readRichTextForPrinting(rtf, &document);
        // A document that comes back with the default setup is given the row's. In rows that
        // expect the default this changes nothing, and a document that comes back with some other
        // setup than the row's fails the check after it.
        if (RtfFormat::pageSetup(document) == RtfFormat::PageSetup{}) {
            RtfFormat::setPageSetup(&document, setup);
        }
        QCOMPARE(RtfFormat::pageSetup(document), setup);
        QTemporaryDir folder;
        const QString ours = folder.filePath(QStringLiteral("kami.pdf"));
        QByteArray pdf;
        // Resolution 0 goes by way of a file through printToPdfFile(), which chooses its own
        // resolution and paper.
        if (resolution == 0) {
            printToPdfFile(document, ours);
            pdf = verdalis::testing::readFileForTest(ours);
        } else {
            // The paper must be the document's own size here, since printed() would otherwise use
            // Letter and the lines and pages would break elsewhere.
            pdf = printed(document, resolution, 0, QPageSize(printPaperSize(document), QPageSize::Point));
        }
        const QList<Page> expected = wordsOf(verdalis::testing::readFileForTest(reference));
        const QList<Page> actual = wordsOf(pdf);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype p = 0; p < expected.size(); ++p) {
            // Equal counts, with each word matched once, make the pairing complete: no word is
            // missing and none is left over.
            QCOMPARE(actual.at(p).size(), expected.at(p).size());
            // Starts afresh for each page, so a word can only be matched on the page where
            // LibreOffice has it.
            QList<bool> taken(actual.at(p).size(), false);
            for (const Word &word : expected.at(p)) {
                const qsizetype found = nearestWord(actual.at(p), word, taken);
                QVERIFY2(found >= 0, qPrintable(word.text));
                // Marked at once, so the next occurrence of the same word must find another
                // partner.
                taken[found] = true;
                const QPointF offset = actual.at(p).at(found).box.topLeft() - word.box.topLeft();
                // The limit of 2 points holds for each direction by itself, not for the distance
                // that nearestWord() compares.
                const bool near = std::abs(offset.x()) <= 2.0 && std::abs(offset.y()) <= 2.0;
                QVERIFY2(near, qPrintable(QStringLiteral("page %1, \"%2\" is %3, %4 points off")
                                              .arg(p + 1)
                                              .arg(word.text)
                                              .arg(offset.x(), 0, 'f', 1)
                                              .arg(offset.y(), 0, 'f', 1)));
            }
        }
    }
};

// Creates the application object before the slots run, which laying out text with fonts requires.
QTEST_MAIN(TestPrintGeometry)
#include "tst_printgeometry.moc"
