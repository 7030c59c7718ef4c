#include "viewer/DocumentPrinting.h"
#include "viewer/PrintToPdf.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <poppler-qt6.h>

#include <cmath>
#include <memory>

using namespace verdalis::viewer;

// What the RTF reader gives the printer so that pages break and lines stand where a word processor puts them:
// the padding and place of table cells, the paragraph after a table, how paragraphs may be cut between pages
// and the distance of the document's default tab stops.

namespace {

QByteArray rtfOf(const QByteArray &body)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 " + body + "}";
}

// A row of two cells 2 and 2 inches wide, its words `before` the cell words.
QByteArray rowOf(const QByteArray &before, const QByteArray &cellWords = QByteArray())
{
    return "\\trowd" + before + cellWords + "\\cellx2880" + cellWords +
           "\\cellx5760\\pard\\intbl Kiri\\cell Kanan\\cell\\row";
}

QTextTable *firstTable(const QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            return table;
        }
    }
    return nullptr;
}

struct Word
{
    QString text;
    QRectF box; // points
};

// The words of page 1 of a document printed on a Letter page as verdalis-tool convert prints it.
QList<Word> printedWords(const QTextDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(1200);
        if (!printDocument(document, &pdf)) {
            return {};
        }
    }
    QList<Word> words;
    const std::unique_ptr<Poppler::Document> pdf(Poppler::Document::loadFromData(buffer.data()));
    if (pdf == nullptr || pdf->numPages() < 1) {
        return words;
    }
    const std::unique_ptr<Poppler::Page> page(pdf->page(0));
    for (const auto &box : page->textList()) {
        words.append(Word{box->text(), box->boundingBox()});
    }
    return words;
}

QRectF boxOf(const QList<Word> &words, const QString &text)
{
    for (const Word &word : words) {
        if (word.text == text) {
            return word.box;
        }
    }
    return QRectF();
}

} // namespace

class TestRtfPagination : public QObject
{
    Q_OBJECT

private slots:
    // Each cell's padding as the row and the cell give it: \trgaph left and right and none above and below,
    // \trpaddX over \trgaph, the cell's own \clpadX over both (Word reads \clpadl as the top, \clpadt as the
    // left), and a unit of 0 (\trpaddfl0) makes the value count for nothing.
    void cellsHaveTheirPadding_data()
    {
        QTest::addColumn<QByteArray>("rowWords");
        QTest::addColumn<QByteArray>("cellWords");
        QTest::addColumn<QList<int>>("padding"); // twips: left, top, right, bottom
        QTest::newRow("none") << QByteArray() << QByteArray() << QList<int>{0, 0, 0, 0};
        QTest::newRow("gap") << QByteArray("\\trgaph108") << QByteArray() << QList<int>{108, 0, 108, 0};
        QTest::newRow("row padding in twips")
            << QByteArray("\\trgaph108\\trpaddl200\\trpaddfl3\\trpaddr60\\trpaddfr3\\trpaddt40\\trpaddft3\\trpaddb20"
                          "\\trpaddfb3")
            << QByteArray() << QList<int>{200, 40, 60, 20};
        QTest::newRow("row padding without a unit")
            << QByteArray("\\trgaph108\\trpaddl200") << QByteArray() << QList<int>{200, 0, 108, 0};
        QTest::newRow("row padding of no unit")
            << QByteArray("\\trgaph108\\trpaddl200\\trpaddfl0") << QByteArray() << QList<int>{108, 0, 108, 0};
        QTest::newRow("cell padding, left and top as Word reads them")
            << QByteArray("\\trgaph108\\trpaddt40\\trpaddft3")
            << QByteArray("\\clpadt300\\clpadft3\\clpadl90\\clpadfl3\\clpadr0\\clpadfr3\\clpadb75\\clpadfb3")
            << QList<int>{300, 90, 0, 75};
    }

    void cellsHaveTheirPadding()
    {
        QFETCH(QByteArray, rowWords);
        QFETCH(QByteArray, cellWords);
        QFETCH(QList<int>, padding);
        QTextDocument document;
        QVERIFY(RtfReader::read(rtfOf(rowOf(rowWords, cellWords)), &document));
        const QTextTable *table = firstTable(document);
        QVERIFY(table != nullptr);
        for (int column = 0; column < 2; ++column) {
            const QTextTableCellFormat cell = table->cellAt(0, column).format().toTableCellFormat();
            QCOMPARE(cell.leftPadding(), RtfFormat::pixelsFromTwips(padding.at(0)));
            QCOMPARE(cell.topPadding(), RtfFormat::pixelsFromTwips(padding.at(1)));
            QCOMPARE(cell.rightPadding(), RtfFormat::pixelsFromTwips(padding.at(2)));
            QCOMPARE(cell.bottomPadding(), RtfFormat::pixelsFromTwips(padding.at(3)));
        }
    }

    // The first cell's text starts at \trleft from the margin, its left padding to the left of it, as
    // LibreOffice prints it (measured with soffice 7.4): the table's edge lies in the margin by the padding.
    void tablesStandWhereTheirTextStarts_data()
    {
        QTest::addColumn<QByteArray>("rowWords");
        QTest::addColumn<double>("left");  // points from the paper's edge: "Kiri"
        QTest::addColumn<double>("right"); // "Kanan"
        QTest::newRow("gap") << QByteArray("\\trgaph108\\trleft0") << 72.0 << 216.0;
        QTest::newRow("gap, indented") << QByteArray("\\trgaph300\\trleft720") << 108.0 << 216.0;
        QTest::newRow("Word's own, in the margin") << QByteArray("\\trgaph108\\trleft-108") << 66.6 << 216.0;
        QTest::newRow("row padding") << QByteArray("\\trgaph108\\trleft0\\trpaddl400\\trpaddfl3") << 72.0 << 216.0;
    }

    void tablesStandWhereTheirTextStarts()
    {
        QFETCH(QByteArray, rowWords);
        QFETCH(double, left);
        QFETCH(double, right);
        QTextDocument document;
        const QByteArray border = "\\clbrdrl\\brdrs\\brdrw10\\clbrdrt\\brdrs\\brdrw10";
        QVERIFY(RtfReader::read(rtfOf("\\pard Sebelum\\par " + rowOf(rowWords, border)), &document));
        const QList<Word> words = printedWords(document);
        const QRectF kiri = boxOf(words, QStringLiteral("Kiri"));
        const QRectF kanan = boxOf(words, QStringLiteral("Kanan"));
        QVERIFY(kiri.isValid() && kanan.isValid());
        QVERIFY2(std::abs(kiri.left() - left) <= 1.0, qPrintable(QString::number(kiri.left())));
        QVERIFY2(std::abs(kanan.left() - right) <= 1.0, qPrintable(QString::number(kanan.left())));
    }

    // On the screen a table in the margin stays within the document's margin, its border in view; the
    // printer has its place on paper.
    void tablesInTheMarginStayInView()
    {
        QTextDocument document;
        document.setDocumentMargin(12);
        QVERIFY(RtfReader::read(rtfOf(rowOf("\\trgaph108\\trleft-108")), &document));
        const QTextTable *table = firstTable(document);
        QVERIFY(table != nullptr);
        QCOMPARE(table->format().doubleProperty(RtfFormat::TableLeftProperty), RtfFormat::pixelsFromTwips(-216));
        QVERIFY2(table->format().leftMargin() > -12 && table->format().leftMargin() < 0,
                 qPrintable(QString::number(table->format().leftMargin())));
        document.setTextWidth(800);
        const QRectF frame = document.documentLayout()->frameBoundingRect(const_cast<QTextTable *>(table));
        QVERIFY2(frame.left() > 0, qPrintable(QString::number(frame.left())));
    }

    // An empty paragraph takes a line as tall as the characters of its mark, as LibreOffice gives it (a line of
    // 12-point Liberation Serif is 13.8 points, of 20-point 23 points): in the body, and right before or after
    // a table, where Qt's layout would give it none.
    void emptyParagraphsKeepTheirLine_data()
    {
        QTest::addColumn<QByteArray>("before"); // the text before the empty paragraph
        QTest::addColumn<QByteArray>("after");  // after it
        QTest::addColumn<QByteArray>("size");   // the mark's \fs
        QTest::addColumn<QString>("word");      // the word the empty paragraph moves down
        QTest::addColumn<double>("shift");      // points
        const QByteArray row = rowOf("\\trgaph108", "\\clbrdrt\\brdrs\\brdrw10");
        QTest::newRow("in the body") << QByteArray("\\pard Sebelum\\par") << QByteArray("\\pard Sesudah\\par")
                                     << QByteArray("\\fs40") << QStringLiteral("Sesudah") << 23.0;
        QTest::newRow("after a table") << QByteArray("\\pard Sebelum\\par" + row) << QByteArray("\\pard Sesudah\\par")
                                       << QByteArray("\\fs24") << QStringLiteral("Sesudah") << 13.8;
        QTest::newRow("after a table, large")
            << QByteArray("\\pard Sebelum\\par" + row) << QByteArray("\\pard Sesudah\\par") << QByteArray("\\fs40")
            << QStringLiteral("Sesudah") << 23.0;
        QTest::newRow("before a table") << QByteArray("\\pard Sebelum\\par") << QByteArray(row + "\\pard Sesudah\\par")
                                        << QByteArray("\\fs24") << QStringLiteral("Kiri") << 13.8;
    }

    void emptyParagraphsKeepTheirLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, size);
        QFETCH(QString, word);
        QFETCH(double, shift);
        QTextDocument without;
        QVERIFY(RtfReader::read(rtfOf(before + after), &without));
        QTextDocument with;
        QVERIFY(RtfReader::read(rtfOf(before + "\\pard" + size + "\\par" + after), &with));
        const QRectF moved = boxOf(printedWords(with), word);
        const QRectF unmoved = boxOf(printedWords(without), word);
        QVERIFY(moved.isValid() && unmoved.isValid());
        QVERIFY2(std::abs(moved.top() - unmoved.top() - shift) <= 1.0,
                 qPrintable(QString::number(moved.top() - unmoved.top())));
        // The paragraph after it still starts at the margin.
        QVERIFY2(std::abs(moved.left() - unmoved.left()) <= 0.1, qPrintable(QString::number(moved.left())));
    }

    // How a paragraph may be cut between pages: widow control from the paragraph's \widctlpar or the
    // document's \widowctrl (unless the paragraph says \nowidctlpar), \keepn and \keep.
    void paragraphsSayHowTheyBreak_data()
    {
        QTest::addColumn<QByteArray>("documentWords");
        QTest::addColumn<QByteArray>("paragraphWords");
        QTest::addColumn<bool>("widowControl");
        QTest::addColumn<bool>("keepWithNext");
        QTest::addColumn<bool>("keepTogether");
        QTest::newRow("free") << QByteArray() << QByteArray() << false << false << false;
        QTest::newRow("paragraph's widow control")
            << QByteArray() << QByteArray("\\widctlpar") << true << false << false;
        QTest::newRow("document's widow control")
            << QByteArray("\\widowctrl") << QByteArray() << true << false << false;
        QTest::newRow("paragraph without it")
            << QByteArray("\\widowctrl") << QByteArray("\\nowidctlpar") << false << false << false;
        QTest::newRow("with the next") << QByteArray() << QByteArray("\\keepn") << false << true << false;
        QTest::newRow("lines together") << QByteArray() << QByteArray("\\keep") << false << false << true;
        QTest::newRow("all, then \\pard")
            << QByteArray() << QByteArray("\\widctlpar\\keepn\\keep\\pard") << false << false << false;
    }

    void paragraphsSayHowTheyBreak()
    {
        QFETCH(QByteArray, documentWords);
        QFETCH(QByteArray, paragraphWords);
        QFETCH(bool, widowControl);
        QFETCH(bool, keepWithNext);
        QFETCH(bool, keepTogether);
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1\\ansi" + documentWords + "{\\fonttbl{\\f0 Liberation Serif;}}\\pard" +
                                    paragraphWords +
                                    " Setiap pemegang izin wajib menanam kembali areal bekas tebangan dengan jenis "
                                    "pohon asli setempat dan memelihara tanaman itu sampai tumbuh besar.\\par}",
                                &document));
        const QTextBlock block = document.begin();
        const QTextBlockFormat format = block.blockFormat();
        QCOMPARE(format.boolProperty(RtfFormat::WidowControlProperty), widowControl);
        QCOMPARE(format.boolProperty(RtfFormat::KeepWithNextProperty), keepWithNext);
        QCOMPARE(format.boolProperty(RtfFormat::KeepTogetherProperty), keepTogether);
        // A paragraph kept together still wraps to the width it is given.
        document.setTextWidth(300);
        QVERIFY(document.size().height() > 0); // laid out
        QVERIFY(block.layout()->lineCount() > 1);
    }

    // The document's default tab stops are \deftab apart, 720 twips where the file does not say, on the screen
    // and on paper.
    void defaultTabsFollowDeftab_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<int>("twips");
        QTest::newRow("not given") << QByteArray() << 720;
        QTest::newRow("an inch") << QByteArray("\\deftab1440") << 1440;
        QTest::newRow("a centimetre") << QByteArray("\\deftab567") << 567;
    }

    void defaultTabsFollowDeftab()
    {
        QFETCH(QByteArray, words);
        QFETCH(int, twips);
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1\\ansi" + words +
                                    "{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24\\pard "
                                    "A\\tab Pasal\\par}",
                                &document));
        QCOMPARE(document.defaultTextOption().tabStopDistance(), RtfFormat::pixelsFromTwips(twips));
        // On paper: the word after the tab at the first stop from the 1-inch margin.
        const QRectF pasal = boxOf(printedWords(document), QStringLiteral("Pasal"));
        QVERIFY(pasal.isValid());
        QVERIFY2(std::abs(pasal.left() - (72.0 + twips / 20.0)) <= 1.0, qPrintable(QString::number(pasal.left())));
    }
};

QTEST_MAIN(TestRtfPagination)
#include "tst_rtfpagination.moc"
