/*
 * Runs the convert command as a separate process and judges it from outside: by its exit code, its
 * error output and the files it leaves. One test converts a rich text fixture and reads the PDF
 * back through Poppler. The other feeds it a table of unusable inputs and checks that each is
 * refused without leaving output. Both work in a temporary folder of their own, so the folder
 * listing shows just what that run left.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

#include "support/TestSupport.h"

#include <memory>

// verdalis-tool convert IN OUT.pdf, run as the data keepers run it.
class TestConvertCommand : public QObject
{
    Q_OBJECT

    int run(const QStringList &args, QByteArray *errors = nullptr)
    {
        QProcess tool;
        tool.start(QStringLiteral(VERDALIS_TOOL), QStringList{QStringLiteral("convert")} + args);
        // -1 waits without a time limit; the exit code and error text below are complete only once
        // the process has ended.
        tool.waitForFinished(-1);
        if (errors != nullptr) {
            *errors = tool.readAllStandardError();
        }
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

private slots:
    void printsRichTextToPdfOnItsPaper()
    {
        QTemporaryDir folder;
        const QString rtf = QFINDTESTDATA("../viewer/data/print/peraturan.rtf");
        // The lookup gives an empty path when the fixture is not found, which would otherwise show
        // up as a failed conversion.
        QVERIFY(!rtf.isEmpty());
        const QString target = folder.filePath(QStringLiteral("peraturan.pdf"));
        QCOMPARE(run({rtf, target}), 0);
        // Poppler hands over ownership of the document and its pages, hence the unique pointers.
        const std::unique_ptr<Poppler::Document> pdf(
            Poppler::Document::loadFromData(verdalis::testing::readFileForTest(target)));
        QVERIFY(pdf != nullptr);
        // Checked before the pages are fetched, since the second page is used below without a null
        // check.
        QCOMPARE(pdf->numPages(), 2);
        const std::unique_ptr<Poppler::Page> first(pdf->page(0));
        // A null rectangle asks Poppler for the text of the whole page.
        QVERIFY(first->text(QRectF()).contains(QStringLiteral("PERATURAN KEPALA BALAI")));
        const std::unique_ptr<Poppler::Page> second(pdf->page(1));
        QVERIFY(second->text(QRectF()).contains(QStringLiteral("PENGAWASAN")));
    }

    void refusesWhatItCannotPrint_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%%EOF\n") << QStringLiteral("masuk.pdf");
        // The name says rich text but the content does not, so the extension alone must not get it
        // accepted.
        QTest::newRow("not rich text") << QByteArray("Pasal 1 tanpa format") << QStringLiteral("masuk.rtf");
        // Empty content means that the input file is never created.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("hilang.rtf");
    }

    void refusesWhatItCannotPrint()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString input = folder.filePath(name);
        if (!content.isEmpty()) {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
            // Closing flushes the buffered bytes, so the tool's process sees the whole file.
            file.close();
        }
        const QString target = folder.filePath(QStringLiteral("keluar.pdf"));
        QByteArray errors;
        // Exactly 1 is expected: a crash comes back as -1 and fails here.
        QCOMPARE(run({input, target}, &errors), 1);
        QVERIFY2(errors.contains("verdalis-tool convert: "), errors.constData());
        // Nothing is left behind, not even a temporary file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 content.isEmpty() ? QStringList() : QStringList{name});
    }
};

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
