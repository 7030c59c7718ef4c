#include "app/ui/TMain1.h"
#include "base/ContentFileNames.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "search/Utilities.h"
#include "support/Highlights.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"
#include "viewer/Highlighting.h"
#include "viewer/PdfTextLayer.h"
#include "viewer/RtfReader.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include <memory>

using verdalis::testing::resultList;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;

namespace {

using verdalis::testing::highlightedWords;

bool hasTable(const QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (qobject_cast<QTextTable *>(frame)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The full documents of a generated sample installation, read as the program reads them.
class TestSampleDocuments : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QProcess tool;
        tool.start(verdalis::testing::toolPath(),
                   {QStringLiteral("sample"), m_dir.path(), QStringLiteral("--regulations"), QStringLiteral("30")});
        QVERIFY(tool.waitForFinished(120000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        m_folder = m_dir.path() + QLatin1Char('/');
    }

    void init() { Dialogs::setScripted(true); }
    void cleanup() { Dialogs::setScripted(false); }

    void everyFullDocumentUnscramblesIntoARegulation()
    {
        const QString full = m_folder + QStringLiteral("File/Full/");
        const QString temp = m_dir.path() + QStringLiteral("/probe/");
        const QStringList names = QDir(full).entryList({QStringLiteral("*.mil")}, QDir::Files);
        QCOMPARE(names.size(), 30);
        // A few are kept as the PDF of their pages too, whose words are those of the regulation.
        const QStringList pdfs = QDir(full).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QVERIFY(!pdfs.isEmpty());
        for (const QString &pdf : pdfs) {
            QVERIFY2(names.contains(verdalis::base::catalogueNumberOf(pdf) + QStringLiteral(".mil")), qPrintable(pdf));
            QFile file(full + pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString words = verdalis::viewer::PdfTextLayer::read(file.readAll(), pdf).text();
            QVERIFY2(words.contains(QStringLiteral("BAB I")) && words.contains(QStringLiteral("Pasal 1")),
                     qPrintable(pdf));
        }
        int withTable = 0;
        for (const QString &name : names) {
            const QString number = verdalis::base::catalogueNumberOf(name);
            // Stored, the document is not rich text; unscrambled with its own number, it is.
            QVERIFY(!verdalis::viewer::RtfReader::looksLikeRtf(verdalis::text::readFileBytes(full + name)));
            const verdalis::catalogue::ViewingCopy copy = verdalis::catalogue::prepareViewingCopy(full, temp, number);
            QVERIFY(copy.unscrambled);
            QTextDocument document;
            verdalis::viewer::readDocumentFile(copy.path, &document);
            const QString text = document.toPlainText();
            QVERIFY2(text.contains(QStringLiteral("BAB I")), qPrintable(name));
            QVERIFY2(text.contains(QStringLiteral("Pasal 1")), qPrintable(name));
            QVERIFY2(text.contains(QStringLiteral("(1) ")), qPrintable(name));
            const QTextBlock title = document.begin();
            QVERIFY(title.blockFormat().alignment() & Qt::AlignHCenter);
            QCOMPARE(title.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
            withTable += hasTable(document) ? 1 : 0;

            // The words of the content file are the words of the document.
            const QStringList content = verdalis::text::readLines(m_folder + QStringLiteral("File/Content/") + name);
            const QString words = text.simplified();
            for (const QString &line : content) {
                if (line.contains(QLatin1Char('<')) || line.contains(QLatin1Char('\t')) || line.trimmed().isEmpty()) {
                    continue; // header tags and table rows (whose cells are separate in the document)
                }
                QVERIFY2(words.contains(line.simplified()), qPrintable(name + QStringLiteral(": ") + line));
            }
        }
        QVERIFY(withTable > 0);
    }

    void openingAHitOnTheSampleInstallation()
    {
        TMain1 main(m_folder);
        QVERIFY(main.startedUp());
        searchPageOf(main)->rbKata->setChecked(true);
        QTest::keyClicks(searchPageOf(main)->eCari, QStringLiteral("hutan"));
        QTest::keyClick(searchPageOf(main)->eCari, Qt::Key_Return);
        QVERIFY(main.searchState().total > 0);
        main.resize(1100, 720);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        const QRect cell = resultList(main)->visualRect(resultList(main)->model()->index(1, 2));
        const QString caption = resultList(main)->textAt(1, 1) + QLatin1Char(' ') + resultList(main)->textAt(1, 2);
        QTest::mouseClick(resultList(main)->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(resultList(main)->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(main.TabCounter(), 1);
        QCOMPARE(main.PageControl1->tabText(1), caption);
        QTRY_COMPARE(main.PageControl1->currentIndex(), 1);

        TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[0];
        const QStringList lit = highlightedWords(*viewer->Editor->document());
        QVERIFY(!lit.isEmpty());
        for (const QString &word : lit) {
            QCOMPARE(word.toLower(), QStringLiteral("hutan"));
        }
        const int first = int(viewer->Editor->toPlainText().indexOf(QStringLiteral("hutan"), 0, Qt::CaseInsensitive));
        QVERIFY(viewer->Editor->textCursor().position() >= first);
        QVERIFY(viewer->Editor->textCursor().position() < first + 200);
        QCOMPARE(viewer->StatusPanel[1]->text(), QString());
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            main.grab().save(QStringLiteral("/tmp/verdalis-sample-document.png"));
            viewer->Editor->moveCursor(QTextCursor::End);
            viewer->Editor->ensureCursorVisible();
            main.grab().save(QStringLiteral("/tmp/verdalis-sample-document-end.png"));
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

QTEST_MAIN(TestSampleDocuments)
#include "tst_sampledocuments.moc"
