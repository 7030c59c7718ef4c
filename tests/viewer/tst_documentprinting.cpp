#include "viewer/DocumentPrinting.h"
#include "viewer/RtfReader.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "support/TestSupport.h"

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

// The 2 cm margins at 96 dots per inch.
const QRect topMargin(0, 0, 794, 70);
const QRect bottomMargin(0, 1123 - 70, 794, 70);

QByteArray threePages(const QByteArray &pageTexts)
{
    return "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + pageTexts +
           "\\f0\\fs24 Pasal satu\\par\\page Pasal dua\\par\\page Pasal tiga\\par}";
}

} // namespace

class TestDocumentPrinting : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY(darkPixels(first, QRect(500, 0, 294, 70)) > 20);
        QCOMPARE(darkPixels(second, QRect(500, 0, 294, 70)), 0);
    }

    void tabLeadersArePrinted_data()
    {
        QTest::addColumn<QByteArray>("leader");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("dots") << QByteArray("\\tldot") << true;
        QTest::newRow("hyphens") << QByteArray("\\tlhyph") << true;
        QTest::newRow("line") << QByteArray("\\tlul") << true;
        QTest::newRow("none") << QByteArray() << false;
    }

    void tabLeadersArePrinted()
    {
        QFETCH(QByteArray, leader);
        QFETCH(bool, drawn);
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\tqr" + leader +
                                    "\\tx9000\\f0\\fs24 Bab I\\tab 2\\par}",
                                &document));
        const QImage page = pageImage(document, 1);
        // Between "Bab I" (about 40 pixels from the margin) and the page number at 600 pixels from it.
        const int leaders = darkPixels(page, QRect(76 + 100, 76, 450, 24));
        if (drawn) {
            QVERIFY2(leaders > 30, qPrintable(QString::number(leaders)));
        } else {
            QCOMPARE(leaders, 0);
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
