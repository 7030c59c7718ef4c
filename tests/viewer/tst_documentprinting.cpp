#include "viewer/DocumentPrinting.h"
#include "viewer/PrintLayout.h"
#include "viewer/PrintToPdf.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/ViewerDocument.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <poppler-qt6.h>

#include "support/TestSupport.h"

#include <algorithm>
#include <memory>

using namespace verdalis::viewer;

namespace {

// A page of A4 at 96 dots per inch, white, with page `page` of the document painted on it.
QImage pageImage(const QTextDocument &document, int page, int *pages = nullptr)
{
    QImage image(794, 1123, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const DocumentPrinter printer(document, &image, image.size());
    if (pages != nullptr) {
        *pages = printer.pageCount();
    }
    QPainter painter(&image);
    printer.paintPage(&painter, page);
    painter.end();
    return image;
}

int darkPixels(const QImage &image, const QRect &region)
{
    int dark = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
    }
    return dark;
}

// The rows of `region` that hold dark pixels, top to bottom.
QList<int> darkRows(const QImage &image, const QRect &region)
{
    QList<int> rows;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        if (darkPixels(image, QRect(region.left(), y, region.width(), 1)) > 0) {
            rows.append(y);
        }
    }
    return rows;
}

// The bands of consecutive rows those make, as their heights: one for a single line of dots, two for a
// double line.
QList<int> bandsOf(const QList<int> &rows)
{
    QList<int> bands;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows.at(i) != rows.at(i - 1) + 1) {
            bands.append(0);
        }
        ++bands.last();
    }
    return bands;
}

// The margins of a page without page setup, an inch, at 96 dots per inch.
const QRect topMargin(0, 0, 794, 96);
const QRect bottomMargin(0, 1123 - 96, 794, 96);

QByteArray threePages(const QByteArray &pageTexts)
{
    return "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + pageTexts +
           "\\f0\\fs24 Pasal satu\\par\\page Pasal dua\\par\\page Pasal tiga\\par}";
}

// The pages of a document printed into a PDF on a Letter page at 300 dots per inch.
std::unique_ptr<Poppler::Document> printedPdf(const QTextDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(300);
        if (!printDocument(document, &pdf)) {
            return nullptr;
        }
    }
    return std::unique_ptr<Poppler::Document>(Poppler::Document::loadFromData(buffer.data()));
}

// The words of a page of it, with their boxes in points.
QList<std::pair<QString, QRectF>> wordsOn(Poppler::Document &pdf, int page)
{
    QList<std::pair<QString, QRectF>> words;
    const std::unique_ptr<Poppler::Page> printed(pdf.page(page));
    for (const auto &box : printed->textList()) {
        words.append({box->text(), box->boundingBox()});
    }
    return words;
}

// The text a page shows in a band across it, `top` to `bottom` points from its top edge.
QString textIn(Poppler::Document &pdf, int page, double top, double bottom)
{
    QStringList text;
    for (const auto &word : wordsOn(pdf, page)) {
        if (word.second.top() >= top && word.second.bottom() <= bottom) {
            text.append(word.first);
        }
    }
    return text.join(QLatin1Char(' '));
}

// A document of `pages` pages, "Halaman N" at the top of each, each page's paragraph its own.
void fillPages(QTextDocument *document, int pages)
{
    QTextCursor cursor(document);
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            QTextBlockFormat block;
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(block, format);
        }
        cursor.insertText(QStringLiteral("Halaman %1").arg(page), format);
        cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(QStringLiteral("Isi halaman %1").arg(page), format);
    }
}

// `count` paragraphs of one line each, "Baris N".
void fillLines(QTextDocument *document, int count)
{
    QTextCursor cursor(document);
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    for (int line = 1; line <= count; ++line) {
        if (line > 1) {
            cursor.insertBlock(QTextBlockFormat(), format);
        }
        cursor.insertText(QStringLiteral("Baris %1").arg(line), format);
    }
}

QTextDocumentFragment textFragment(const QString &text)
{
    QTextDocument part;
    QTextCursor cursor(&part);
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    cursor.insertText(text, format);
    return QTextDocumentFragment(&part);
}

// Marks the paragraph that begins with `text` as the start of later section `section`.
void startSectionAt(QTextDocument *document, const QString &text, int section)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text() == text) {
            QTextBlockFormat format = block.blockFormat();
            format.setProperty(RtfFormat::SectionStartProperty, section);
            QTextCursor(block).setBlockFormat(format);
            return;
        }
    }
}

} // namespace

class TestDocumentPrinting : public QObject
{
    Q_OBJECT

private slots:
    // What prints and converts without a window reads a file as the viewer's window does: the same default
    // font and margin, the same text and formats, its web addresses links alike.
    void printingReadsFilesAsTheViewerDoes()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("pasal.rtf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("{\\rtf1\\ansi\\deftab567{\\fonttbl{\\f0 Liberation Serif;}}\\pard Pasal 1\\par\\pard Lihat "
                  "www.kehutanan.example.go.id untuk\\tab rinciannya.\\par}");
        out.close();
        QTextDocument printing;
        readRichTextForPrinting(file, &printing);
        QTextDocument viewing;
        readViewerDocument(file, &viewing);
        QCOMPARE(printing.defaultFont(), viewerDefaultFont());
        QCOMPARE(viewing.defaultFont(), viewerDefaultFont());
        QCOMPARE(printing.documentMargin(), viewerDocumentMargin);
        QCOMPARE(viewing.documentMargin(), viewerDocumentMargin);
        QCOMPARE(printing.defaultTextOption().tabStopDistance(), viewing.defaultTextOption().tabStopDistance());
        QCOMPARE(printing.toHtml(), viewing.toHtml());
        bool linked = false;
        for (auto it = printing.lastBlock().begin(); !it.atEnd(); ++it) {
            linked = linked || (it.fragment().charFormat().isAnchor() &&
                                it.fragment().text() == QLatin1String("www.kehutanan.example.go.id"));
        }
        QVERIFY(linked);
    }

    void headersAndFootersArePrintedOnEveryPage()
    {
        QTextDocument plain;
        QVERIFY(RtfReader::read(threePages(QByteArray()), &plain));
        QTextDocument withTexts;
        QVERIFY(RtfReader::read(threePages("{\\header\\pard\\qc Kop Surat Dinas Kehutanan\\par}"
                                           "{\\footer\\pard\\qc Halaman {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} dari "
                                           "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"),
                                &withTexts));
        int pages = 0;
        const QImage second = pageImage(withTexts, 2, &pages);
        QCOMPARE(pages, 3);
        QCOMPARE(darkPixels(pageImage(plain, 2), topMargin), 0);
        QVERIFY(darkPixels(second, topMargin) > 50);
        QVERIFY(darkPixels(second, bottomMargin) > 50);
        // The page fields are filled in per page: the feet of pages 2 and 3 differ, their heads do not.
        const QImage third = pageImage(withTexts, 3);
        QCOMPARE(third.copy(topMargin), second.copy(topMargin));
        QVERIFY(third.copy(bottomMargin) != second.copy(bottomMargin));
    }

    void firstPageHasItsOwnHeader()
    {
        QTextDocument document;
        QVERIFY(RtfReader::read(
            threePages("\\titlepg{\\header\\pard Kop biasa\\par}{\\headerf\\pard\\qr SALINAN\\par}"), &document));
        const QImage first = pageImage(document, 1);
        const QImage second = pageImage(document, 2);
        QVERIFY(darkPixels(first, topMargin) > 20);
        QVERIFY(darkPixels(second, topMargin) > 20);
        // The first page's header stands right, the others' left.
        QVERIFY(darkPixels(first, QRect(500, 0, 294, 96)) > 20);
        QCOMPARE(darkPixels(second, QRect(500, 0, 294, 96)), 0);
    }

    void tabLeadersArePrinted_data()
    {
        QTest::addColumn<QByteArray>("leader");
        QTest::addColumn<int>("bands");    // separate lines the leader is drawn in
        QTest::addColumn<bool>("raised");  // clear of the baseline, where the underline leader is drawn
        QTest::addColumn<bool>("thicker"); // a line of more rows than the underline leader's
        QTest::newRow("dots") << QByteArray("\\tldot") << 1 << false << false;
        QTest::newRow("middle dots") << QByteArray("\\tlmdot") << 1 << true << false;
        QTest::newRow("hyphens") << QByteArray("\\tlhyph") << 1 << true << false;
        QTest::newRow("line") << QByteArray("\\tlul") << 1 << false << false;
        QTest::newRow("thick line") << QByteArray("\\tlth") << 1 << false << true;
        QTest::newRow("equal signs") << QByteArray("\\tleq") << 2 << true << false;
        QTest::newRow("none") << QByteArray() << 0 << false << false;
    }

    void tabLeadersArePrinted()
    {
        QFETCH(QByteArray, leader);
        QFETCH(int, bands);
        QFETCH(bool, raised);
        QFETCH(bool, thicker);
        auto printed = [](const QByteArray &leader) {
            QTextDocument document;
            if (!RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\tqr" + leader +
                                     "\\tx9000\\f0\\fs24 Bab I\\tab 2\\par}",
                                 &document)) {
                return QImage();
            }
            return pageImage(document, 1);
        };
        const QImage page = printed(leader);
        QVERIFY(!page.isNull());
        // Between "Bab I" (about 40 pixels from the margin) and the page number at 600 pixels from it.
        const QRect between(96 + 100, 96, 450, 24);
        const int leaders = darkPixels(page, between);
        const QList<int> rows = darkRows(page, between);
        const QList<int> heights = bandsOf(rows);
        QCOMPARE(heights.size(), bands);
        if (bands == 0) {
            QCOMPARE(leaders, 0);
            return;
        }
        QVERIFY2(leaders > 30, qPrintable(QString::number(leaders)));
        const QList<int> line = darkRows(printed("\\tlul"), between);
        QVERIFY(!line.isEmpty());
        // Dots sit on the baseline, just above the underline's row.
        QCOMPARE(rows.constLast() < line.constFirst() - 1, raised);
        QCOMPARE(*std::max_element(heights.begin(), heights.end()) > line.size(), thicker);
    }

    // A footnote stands at the foot of the page that refers to it, under the separator, and nowhere else; the
    // body's pages are as many as without it.
    void footnotesStandAtTheFootOfTheirPage()
    {
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 Pasal satu\\par\\page "
                                "Pasal dua menyebut bakau{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} "
                                "Rhizophora mucronata.\\par}\\par Pasal dua lanjutan\\par\\page Pasal tiga\\par}",
                                &document));
        const std::unique_ptr<Poppler::Document> pdf = printedPdf(document);
        QVERIFY(pdf != nullptr);
        QCOMPARE(pdf->numPages(), 3);
        // Letter paper, an inch of margin: the body between 72 and 720 points from the top edge.
        const QString foot = textIn(*pdf, 1, 600, 720);
        QVERIFY2(foot.contains(QStringLiteral("Rhizophora mucronata.")), qPrintable(foot));
        QVERIFY(textIn(*pdf, 1, 72, 200).contains(QStringLiteral("Pasal dua lanjutan")));
        for (const int other : {0, 2}) {
            QVERIFY(!textIn(*pdf, other, 0, 792).contains(QStringLiteral("Rhizophora")));
        }
        // The separator: a short rule just above the note, at the margin.
        QImage page(816, 1056, QImage::Format_ARGB32); // Letter at 96 dots per inch
        page.fill(Qt::white);
        page.setDotsPerMeterX(3780);
        page.setDotsPerMeterY(3780);
        const DocumentPrinter printer(document, &page, page.size());
        QPainter painter(&page);
        printer.paintPage(&painter, 2);
        painter.end();
        const QRect aboveNote(96, 800, 816 - 2 * 96, 960 - 800 - 20);
        const QList<int> rows = darkRows(page, aboveNote);
        QVERIFY(!rows.isEmpty());
        const int ruleRow = rows.first();
        const QRect rule(96, ruleRow, 816 - 2 * 96, 1);
        const int length = darkPixels(page, rule);
        QVERIFY2(length > 100 && length < 200, qPrintable(QString::number(length)));
    }

    // A line whose footnote no longer fits under it at the foot of a page goes to the next page with its note;
    // an endnote stays after the text.
    void aNoteMovesWithTheLineThatRefersToIt()
    {
        QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 ";
        // Letter paper with an inch of margin holds 46 lines of 14 points; the 44th refers to a note of four.
        for (int line = 1; line < 44; ++line) {
            rtf += "Baris " + QByteArray::number(line) + "\\par ";
        }
        rtf += "Baris rujukan{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Catatan satu\\line Catatan dua"
               "\\line Catatan tiga\\line Catatan empat\\par}\\par Baris akhir{\\super\\chftn}{\\footnote"
               "\\ftnalt\\pard{\\super\\chftn} Catatan penutup\\par}\\par}";
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf, &document));
        const std::unique_ptr<Poppler::Document> pdf = printedPdf(document);
        QVERIFY(pdf != nullptr);
        QCOMPARE(pdf->numPages(), 2);
        const QString first = textIn(*pdf, 0, 0, 792);
        const QString second = textIn(*pdf, 1, 0, 792);
        QVERIFY(first.contains(QStringLiteral("Baris 43")));
        QVERIFY2(!first.contains(QStringLiteral("rujukan")) && !first.contains(QStringLiteral("Catatan")),
                 qPrintable(first));
        QVERIFY2(second.startsWith(QStringLiteral("Baris rujukan")), qPrintable(second));
        QVERIFY(
            textIn(*pdf, 1, 600, 720).contains(QStringLiteral("Catatan satu Catatan dua Catatan tiga Catatan empat")));
        // The endnote follows the text, above the footnote, not at the foot.
        const QString body = textIn(*pdf, 1, 72, 300);
        QVERIFY2(body.contains(QStringLiteral("Baris akhir")) && body.contains(QStringLiteral("Catatan penutup")),
                 qPrintable(body));
    }

    // A paragraph under widow control leaves no single line at a page's foot or top; one whose lines are kept
    // together goes to the next page whole.
    void paragraphsKeepTheirLinesAcrossPages_data()
    {
        QTest::addColumn<int>("room");  // lines of the page left for the paragraph
        QTest::addColumn<int>("lines"); // of the paragraph
        QTest::addColumn<QString>("keeping");
        QTest::addColumn<int>("onFirstPage"); // of its lines
        QTest::newRow("widow, free") << 6 << 7 << QString() << 6;
        QTest::newRow("widow, controlled") << 6 << 7 << QStringLiteral("widow") << 5;
        QTest::newRow("orphan, free") << 1 << 3 << QString() << 1;
        QTest::newRow("orphan, controlled") << 1 << 3 << QStringLiteral("widow") << 0;
        QTest::newRow("three lines, a widow either way") << 2 << 3 << QStringLiteral("widow") << 0;
        QTest::newRow("lines together, free") << 2 << 4 << QString() << 2;
        QTest::newRow("lines together") << 2 << 4 << QStringLiteral("together") << 0;
        // A heading of one line at the foot of the page: with its text on the next page, or with it.
        QTest::newRow("heading, free") << 1 << 1 << QStringLiteral("heading") << 1;
        QTest::newRow("heading with its text") << 1 << 1 << QStringLiteral("heading kept") << 0;
    }

    void paragraphsKeepTheirLinesAcrossPages()
    {
        QFETCH(int, room);
        QFETCH(int, lines);
        QFETCH(QString, keeping);
        QFETCH(int, onFirstPage);
        // How many lines of one paragraph each a page holds.
        QTextDocument measure;
        fillLines(&measure, 100);
        const std::unique_ptr<Poppler::Document> measured = printedPdf(measure);
        QVERIFY(measured != nullptr);
        const int capacity = int(textIn(*measured, 0, 0, 792).count(QStringLiteral("Baris")));
        QVERIFY(capacity > 40);
        QTextDocument document;
        fillLines(&document, capacity - room);
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        QTextBlockFormat format;
        format.setProperty(RtfFormat::WidowControlProperty, keeping == QLatin1String("widow"));
        format.setProperty(RtfFormat::KeepTogetherProperty, keeping == QLatin1String("together"));
        QTextCharFormat text;
        text.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
        cursor.insertBlock(format, text);
        QStringList parts;
        for (int line = 1; line <= lines; ++line) {
            parts.append(QStringLiteral("Ayat %1").arg(line));
        }
        cursor.insertText(parts.join(QChar::LineSeparator), text);
        if (keeping.startsWith(QLatin1String("heading"))) {
            QTextBlockFormat heading = cursor.blockFormat();
            heading.setProperty(RtfFormat::KeepWithNextProperty, keeping == QLatin1String("heading kept"));
            cursor.setBlockFormat(heading);
            cursor.insertBlock(QTextBlockFormat(), text);
            cursor.insertText(QStringLiteral("Isi pasal"), text);
        }
        const std::unique_ptr<Poppler::Document> pdf = printedPdf(document);
        QVERIFY(pdf != nullptr);
        QCOMPARE(pdf->numPages(), 2);
        QCOMPARE(int(textIn(*pdf, 0, 0, 792).count(QStringLiteral("Ayat"))), onFirstPage);
        QCOMPARE(int(textIn(*pdf, 1, 0, 792).count(QStringLiteral("Ayat"))), lines - onFirstPage);
    }

    // Each page has the header of the section in force at its top: a later section's own, the one before's
    // where it has none, its first-page header on its first page only.
    void pagesHaveTheirSectionsHeaders()
    {
        QTextDocument document;
        fillPages(&document, 5);
        RtfFormat::setPageText(&document, RtfFormat::Header, textFragment(QStringLiteral("Kop Awal")));
        QList<RtfFormat::SectionPageTexts> sections(3);
        sections[0].texts[RtfFormat::Header] = textFragment(QStringLiteral("Kop Lampiran"));
        sections[1].texts[RtfFormat::FirstHeader] = textFragment(QStringLiteral("Kop Bab Tiga"));
        sections[2].texts[RtfFormat::Footer] = textFragment(QStringLiteral("Kaki Penutup"));
        RtfFormat::setSectionPageTexts(&document, sections);
        startSectionAt(&document, QStringLiteral("Isi halaman 1"), 0); // in the middle of page 1
        startSectionAt(&document, QStringLiteral("Halaman 3"), 1);
        startSectionAt(&document, QStringLiteral("Halaman 5"), 2);
        const std::unique_ptr<Poppler::Document> pdf = printedPdf(document);
        QVERIFY(pdf != nullptr);
        QCOMPARE(pdf->numPages(), 5);
        const QStringList headers{QStringLiteral("Kop Awal"), QStringLiteral("Kop Lampiran"),
                                  QStringLiteral("Kop Bab Tiga"), QStringLiteral("Kop Lampiran"),
                                  QStringLiteral("Kop Lampiran")};
        for (int page = 0; page < 5; ++page) {
            QCOMPARE(textIn(*pdf, page, 30, 60), headers.at(page));
            QVERIFY(textIn(*pdf, page, 70, 100).startsWith(QStringLiteral("Halaman %1 ").arg(page + 1)));
            QCOMPARE(textIn(*pdf, page, 720, 792), page == 4 ? QStringLiteral("Kaki Penutup") : QString());
        }
    }

    void printsEveryPageToPdf()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("cetak.pdf"));
        QTextDocument document;
        QVERIFY(RtfReader::read(threePages("{\\header\\pard Kop\\par}"), &document));
        {
            QPdfWriter pdf(path);
            pdf.setResolution(300);
            QVERIFY(printDocument(document, &pdf));
        }
        const QByteArray bytes = verdalis::testing::readFileForTest(path);
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
    }
};

QTEST_MAIN(TestDocumentPrinting)
#include "tst_documentprinting.moc"
