/*
 * Runs the command line tool as a separate process and judges it by its exit code and the files it
 * leaves. For pack, the stored document is decrypted in this process and compared with the input;
 * for convert, the output is compared with what the viewer's own reader and encoder make of the
 * same file. Both start from the small RTF file that init() writes into a fresh temporary folder.
 */
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using verdalis::testing::readFileForTest;
using verdalis::testing::writeFile;

namespace {

// The accented letter is written as the RTF escape \'e9, so the source bytes stay plain ASCII
// while the text still holds a character beyond it.
const QByteArray kRtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b Judul\\b0\\par\r\n"
                        "\\pard Hutan lindung \\'e9.\\par}";

// Returns -1 when the tool cannot be started or runs longer than 60 seconds, a value that none of
// the tests expects as an exit code.
int runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(verdalis::testing::toolPath(), args);
    if (!tool.waitForFinished(60000)) {
        return -1;
    }
    return tool.exitCode();
}

} // namespace

// verdalis-tool pack and convert, run as the data keepers run them.
class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_rtf = m_tmp->filePath(QStringLiteral("in.rtf"));
        QVERIFY(writeFile(m_rtf, kRtf));
    }

    void packStoresTheScrambledDocument()
    {
        QCOMPARE(runTool({QStringLiteral("pack"), m_tmp->path(), QStringLiteral("0123"), m_rtf}), 0);
        const QByteArray stored = readFileForTest(m_tmp->filePath(QStringLiteral("File/Full/0123.mil")));
        // An empty result would also lack the RTF signature, so this check has to come before the
        // next one.
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("{\\rtf"));
        QStringList lines = verdalis::text::splitLines(verdalis::text::decode1252(stored));
        // Works on the lines in place and needs the same number that was given to pack, here
        // "0123" with its leading zero.
        verdalis::catalogue::DecryptDokumen(lines, QStringLiteral("0123"));
        QCOMPARE(lines, verdalis::text::splitLines(verdalis::text::decode1252(kRtf)));
    }

    void packRefusesBadInput_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("exitCode");
        // A bad document number ends with code 2, unacceptable content with code 1.
        QTest::newRow("number with a letter") << "12a" << kRtf << 2;
        QTest::newRow("empty number") << "" << kRtf << 2;
        QTest::newRow("not rich text") << "12" << QByteArray("hutan lindung") << 1;
        QTest::newRow("holds a mark character") << "12" << QByteArray("{\\rtf1 harga \xA4 10}") << 1;
    }

    void packRefusesBadInput()
    {
        QFETCH(QString, number);
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QVERIFY(writeFile(m_rtf, content));
        QCOMPARE(runTool({QStringLiteral("pack"), m_tmp->path(), number, m_rtf}), exitCode);
        // A refusal must leave nothing behind. The check also holds if the folder was never
        // created.
        QVERIFY(QDir(m_tmp->filePath(QStringLiteral("File/Full"))).isEmpty());
    }

    void convertWritesWhatTheViewerExports_data()
    {
        QTest::addColumn<QString>("out");
        QTest::newRow("plain text") << "out.txt";
        QTest::newRow("rich text") << "out.rtf";
        QTest::newRow("HTML") << "out.htm";
        QTest::newRow("OpenDocument") << "out.odt";
    }

    void convertWritesWhatTheViewerExports()
    {
        QFETCH(QString, out);
        const QString target = m_tmp->filePath(out);
        QCOMPARE(runTool({QStringLiteral("convert"), m_rtf, target}), 0);
        QTextDocument document;
        // The expected bytes come from the same input file, read and encoded here, so the test
        // fails if the tool goes another way than the viewer.
        verdalis::viewer::readDocumentFile(m_rtf, &document);
        if (out.endsWith(QLatin1String(".odt"))) {
            // The archive carries the time it was written; its contents are Qt's writer's.
            QVERIFY(readFileForTest(target).contains("application/vnd.oasis.opendocument.text"));
            return;
        }
        QCOMPARE(readFileForTest(target),
                 verdalis::viewer::encodeDocument(document, verdalis::viewer::formatForFileName(target)));
    }

    void convertReportsAMissingFile()
    {
        QCOMPARE(runTool({QStringLiteral("convert"), m_tmp->filePath(QStringLiteral("hilang.rtf")),
                          m_tmp->filePath(QStringLiteral("x.txt"))}),
                 1);
        // Leaving out the target is a usage error and gives 2, unlike the unreadable input above,
        // which gives 1.
        QCOMPARE(runTool({QStringLiteral("convert"), m_rtf}), 2);
    }

private:
    // Replaced in init() before each test and each data row, which deletes the previous folder and
    // its files.
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_rtf;
};

QTEST_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"
