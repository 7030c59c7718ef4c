#include "viewer/DocumentPrinting.h"
#include "viewer/PrintToPdf.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"

#include <QBuffer>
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

namespace {

struct Word
{
    QString text;
    QRectF box; // points
};
using Page = QList<Word>;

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

// A document printed by our printer at a resolution into a PDF in memory, on a Letter page.
QByteArray printed(const QTextDocument &document, int resolution)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(resolution);
        if (!printDocument(document, &pdf)) {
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
        const long row = std::lround(word.box.top() * 2);
        auto found = lines.find(row);
        if (found == lines.end()) {
            lines.emplace(row, word.box.left());
        } else {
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
        if (taken.at(i) || words.at(i).text != word.text) {
            continue;
        }
        const QPointF offset = words.at(i).box.topLeft() - word.box.topLeft();
        const double distance = std::hypot(offset.x(), offset.y());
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
        QTest::addColumn<double>("first"); // points from the margin
        QTest::addColumn<double>("others");
        const QByteArray text = " Setiap pemegang izin wajib menanam kembali areal bekas tebangan dengan jenis pohon "
                                "asli setempat dan memelihara tanaman itu sampai tumbuh besar dan kuat di petaknya.";
        for (const int resolution : {72, 300, 600, 1200}) {
            const QByteArray dpi = QByteArray::number(resolution);
            QTest::newRow("plain " + dpi) << "\\pard" + text << resolution << 0.0 << 0.0;
            QTest::newRow("first line " + dpi) << "\\pard\\fi720" + text << resolution << 36.0 << 0.0;
            QTest::newRow("hanging " + dpi) << "\\pard\\li1440\\fi-720 a.\\tab" + text << resolution << 36.0 << 72.0;
            QTest::newRow("left and right " + dpi) << "\\pard\\li720\\ri1440" + text << resolution << 36.0 << 36.0;
            QTest::newRow("list item " + dpi) << "\\pard\\li720\\fi-360 1.\\tab" + text << resolution << 18.0 << 36.0;
        }
    }

    void linesStartAtTheIndents()
    {
        QFETCH(QByteArray, paragraph);
        QFETCH(int, resolution);
        QFETCH(double, first);
        QFETCH(double, others);
        QTextDocument document;
        QVERIFY(
            RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24" + paragraph + "\\par}", &document));
        RtfFormat::PageSetup setup;
        setup.leftMargin = 1440;
        setup.rightMargin = 1440;
        RtfFormat::setPageSetup(&document, setup);
        const QList<Page> pages = wordsOf(printed(document, resolution));
        QCOMPARE(pages.size(), 1);
        const QList<double> starts = lineStarts(pages.first());
        QVERIFY2(starts.size() >= 2, "the paragraph wraps");
        const double margin = 72.0;
        QVERIFY2(std::abs(starts.first() - (margin + first)) < 1.0, qPrintable(QString::number(starts.first())));
        for (qsizetype i = 1; i < starts.size(); ++i) {
            QVERIFY2(std::abs(starts.at(i) - (margin + others)) < 1.0, qPrintable(QString::number(starts.at(i))));
        }
    }

    // Our own pages against LibreOffice's print of the same files (tests/viewer/data/print/README): every word
    // on the same page, its top left corner within 2 points of LibreOffice's.
    void wordsStandWhereLibreOfficePrintsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<RtfFormat::PageSetup>("setup"); // as the file gives it
        QTest::newRow("A4 page with its margins, indents, tabs, two pages")
            << QStringLiteral("peraturan") << RtfFormat::PageSetup{11906, 16838, 1701, 1418, 1418, 1418, 709, 709};
        QTest::newRow("no page setup, a list and a table") << QStringLiteral("daftar") << RtfFormat::PageSetup{};
    }

    void wordsStandWhereLibreOfficePrintsThem()
    {
        QFETCH(QString, name);
        QFETCH(RtfFormat::PageSetup, setup);
        const QString rtf = QFINDTESTDATA(QStringLiteral("data/print/") + name + QStringLiteral(".rtf"));
        const QString reference =
            QFINDTESTDATA(QStringLiteral("data/print/") + name + QStringLiteral("-libreoffice.pdf"));
        QVERIFY(!rtf.isEmpty() && !reference.isEmpty());
        QTextDocument document;
        readRichTextForPrinting(rtf, &document);
        if (RtfFormat::pageSetup(document) == RtfFormat::PageSetup{}) {
            RtfFormat::setPageSetup(&document, setup);
        }
        QCOMPARE(RtfFormat::pageSetup(document), setup);
        QTemporaryDir folder;
        const QString ours = folder.filePath(QStringLiteral("kami.pdf"));
        printToPdfFile(document, ours);
        const QList<Page> expected = wordsOf(verdalis::testing::readFileForTest(reference));
        const QList<Page> actual = wordsOf(verdalis::testing::readFileForTest(ours));
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype p = 0; p < expected.size(); ++p) {
            QCOMPARE(actual.at(p).size(), expected.at(p).size());
            QList<bool> taken(actual.at(p).size(), false);
            for (const Word &word : expected.at(p)) {
                const qsizetype found = nearestWord(actual.at(p), word, taken);
                QVERIFY2(found >= 0, qPrintable(word.text));
                taken[found] = true;
                const QPointF offset = actual.at(p).at(found).box.topLeft() - word.box.topLeft();
                const bool near = std::abs(offset.x()) <= 2.0 && std::abs(offset.y()) <= 2.0;
                if (!near) {
                    QEXPECT_FAIL("no page setup, a list and a table",
                                 "the reader gives table cells 2 pixels of padding all round, not \\trgaph's 108 "
                                 "twips left and right and none above and below",
                                 Abort);
                }
                QVERIFY2(near, qPrintable(QStringLiteral("page %1, \"%2\" is %3, %4 points off")
                                              .arg(p + 1)
                                              .arg(word.text)
                                              .arg(offset.x(), 0, 'f', 1)
                                              .arg(offset.y(), 0, 'f', 1)));
            }
        }
    }
};

Q_DECLARE_METATYPE(verdalis::viewer::RtfFormat::PageSetup)

QTEST_MAIN(TestPrintGeometry)
#include "tst_printgeometry.moc"
