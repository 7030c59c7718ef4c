// verdalis-tool outline: what it prints for a regulation file and for a catalogued regulation of an installation,
// and the sample regulations' references and definitions, read back the way the viewer recognises them.

#include "base/ContentFileNames.h"
#include "base/TextFile.h"
#include "catalogue/Database.h"
#include "catalogue/DocumentFiles.h"
#include "support/TestSupport.h"
#include "viewer/Citations.h"
#include "viewer/Definitions.h"
#include "viewer/DocumentFormat.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace verdalis;

namespace {

using testing::runTool;
using testing::ToolRun;

// Both rows of the outline test use this text, and the expected positions are looked up in it.
// Position matters: the law stands first under "Mengingat" and again in Pasal 2, so indexOf finds
// one reference and lastIndexOf the other. It is plain ASCII, so positions in characters and in
// bytes agree.
const QString kRegulation =
    QStringLiteral("PERATURAN MENTERI KEHUTANAN\n"
                   "NOMOR : P.14/Menhut-II/2006\n"
                   "Mengingat:\n"
                   "1. Undang-Undang Nomor 41 Tahun 1999 tentang Kehutanan;\n"
                   "2. PP No. 6/2007.\n"
                   "BAB I\n"
                   "KETENTUAN UMUM\n"
                   "Pasal 1\n"
                   "1. Hutan adalah hamparan lahan;\n"
                   "2. Kesatuan Pengelolaan Hutan yang selanjutnya disingkat KPH adalah wilayah pengelolaan.\n"
                   "Pasal 2\n"
                   "KPH mengelola hutan sesuai Undang-Undang Nomor 41 Tahun 1999.\n");

} // namespace

// Two sources feed these tests: a small text whose outline is known line by line, and a generated
// sample installation that is checked against its own catalogue and content files. The second kind
// tests relations between files rather than fixed output.
class TestOutlineCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_sample = m_dir.filePath(QStringLiteral("sample")) + QLatin1Char('/');
        // The fixed seed gives the same 60 regulations in each run, so the minimum counts checked
        // further down do not vary from run to run.
        const ToolRun run = runTool({QStringLiteral("sample"), m_sample, QStringLiteral("--regulations"),
                                     QStringLiteral("60"), QStringLiteral("--seed"), QStringLiteral("15")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }

    // The name picks the format too: the test writes rich text when it ends in ".rtf" and plain
    // UTF-8 otherwise.
    void printsWhatTheViewerRecognises_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("text file") << "peraturan.txt";
        QTest::newRow("rich text file") << "peraturan.rtf";
    }

    // Both formats are held to one expected output, so a position printed for the rich text file
    // must count characters of its plain text, not bytes of the file.
    void printsWhatTheViewerRecognises()
    {
        QFETCH(QString, fileName);
        const QString path = m_dir.filePath(fileName);
        QTextDocument document(kRegulation);
        if (fileName.endsWith(QLatin1String(".rtf"))) {
            viewer::writeDocumentFile(document, path);
        } else {
            QVERIFY(testing::writeFile(path, kRegulation.toUtf8()));
        }
        const ToolRun run = runTool({QStringLiteral("outline"), path});
        QCOMPARE(run.exitCode, 0);
        // The first occurrence of a string gives its expected position. For "Undang-Undang" that
        // is 70: two lines of 28 characters with their line ends, 11 for "Mengingat:" and 3 for
        // "1. ".
        const auto at = [](const QString &s) { return QString::number(kRegulation.indexOf(s)); };
        // The whole output is compared, so an extra line fails as well as a missing one. The law
        // cited again in Pasal 2 makes a third "Rujukan" but no third "Dasar hukum". "Hutan"
        // stands as a word in three places, yet its count is 1, so not each appearance is a use.
        // The empty last item comes from splitting after the final line end.
        QCOMPARE(
            run.out.split(QLatin1Char('\n')),
            (QStringList{
                "Struktur (3):",
                "  BAB I | KETENTUAN UMUM  @" + at("BAB I"),
                "    Pasal 1  @" + at("Pasal 1"),
                "    Pasal 2  @" + at("Pasal 2"),
                "Rujukan (3):",
                "  Undang-Undang Nomor 41 Tahun 1999  @" + at("Undang-Undang") + "  UU|41|1999",
                "  PP No. 6/2007  @" + at("PP No.") + "  PP|6|2007",
                "  Undang-Undang Nomor 41 Tahun 1999  @" + QString::number(kRegulation.lastIndexOf("Undang-Undang")) +
                    "  UU|41|1999",
                "Dasar hukum (2):",
                "  Undang-Undang Nomor 41 Tahun 1999",
                "  PP No. 6/2007",
                "Definisi (2):",
                "  Hutan: hamparan lahan  @" + at("Hutan adalah") + ", dipakai 1 kali",
                "  KPH (Kesatuan Pengelolaan Hutan): wilayah pengelolaan  @" + at("KPH adalah") + ", dipakai 1 kali",
                "",
            }));
    }

    // Runs the command in its DIR and NO_DATA form on one regulation after another until an
    // outline shows a reference with a catalogue number behind the arrow.
    void catalogueNumbersOfAnInstalledRegulation()
    {
        // The first regulation of the sample that cites one matched in its catalogue.
        const QStringList names =
            QDir(m_sample + QStringLiteral("File/Full")).entryList({QStringLiteral("*.mil")}, QDir::Files);
        QString matched;
        for (const QString &name : names) {
            const ToolRun run = runTool({QStringLiteral("outline"), m_sample, base::catalogueNumberOf(name)});
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QVERIFY2(run.out.contains(QStringLiteral("Struktur (")), qPrintable(run.out));
            const QStringList lines = run.out.split(QLatin1Char('\n'));
            for (const QString &line : lines) {
                // A reference line carries "  -> " and then either the matched catalogue number or
                // a text with "tidak ada"; only the first kind counts as a match.
                if (line.contains(QStringLiteral("  -> ")) && !line.contains(QStringLiteral("tidak ada"))) {
                    matched = line;
                }
            }
            if (!matched.isEmpty()) {
                break;
            }
        }
        QVERIFY2(!matched.isEmpty(), "no sample regulation cites a catalogued one");
        // What follows the arrow is taken as the catalogue number, so a line ending in "-> 4012"
        // needs File/Content/4012.mil to exist.
        QVERIFY2(QFileInfo::exists(m_sample + QStringLiteral("File/Content/") +
                                   matched.section(QStringLiteral("-> "), 1) + QStringLiteral(".mil")),
                 qPrintable(matched));
    }

    // Calls the viewer's own functions instead of the tool: each full document is opened through a
    // viewing copy, its references are matched with the catalogue rows, and the rows found are
    // compared with the words of the reference.
    void sampleRegulationsCiteCataloguedOnesAndDefineTheirTerms()
    {
        catalogue::Connection connection;
        connection.setConnectionString(
            catalogue::connectionStringFor(m_sample + QStringLiteral("Database/Peraturan.mdb")));
        catalogue::Query query(&connection);
        query.setStatement(QStringLiteral("select * from Peraturan"));
        query.open();
        // The matcher is built once from all rows of the open query; the same query is used again
        // below to look up single records.
        const viewer::CitationMatcher matcher(catalogue::catalogueEntriesOf(query));

        const QString full = m_sample + QStringLiteral("File/Full/");
        const QString temp = m_dir.filePath(QStringLiteral("probe")) + QLatin1Char('/');
        int cited = 0;
        int shortNames = 0;
        for (const QString &name : QDir(full).entryList({QStringLiteral("*.mil")}, QDir::Files)) {
            const QString number = base::catalogueNumberOf(name);
            QTextDocument document;
            viewer::readDocumentFile(catalogue::prepareViewingCopy(full, temp, number).path, &document);
            const QString text = document.toPlainText();
            // Runs of white space, line ends included, become one space, so a reference broken
            // over two lines in the content file is still found.
            const QString content =
                text::readTextFile(m_sample + QStringLiteral("File/Content/") + name).text.simplified();

            // Every reference but the constitution names a catalogued regulation whose number it shows, and the
            // content file, which the search reads, holds it too.
            for (const viewer::Citation &c : viewer::findCitations(text)) {
                QVERIFY2(content.contains(c.text), qPrintable(name + ": " + c.text));
                // The constitution has no row to match, so it leaves the loop here, after the
                // content file check and without being counted.
                if (c.key.family == QLatin1String("UUD")) {
                    continue;
                }
                const qint64 target = matcher.firstMatch(c.key);
                QVERIFY2(target > 0, qPrintable(name + ": " + c.text));
                // This moves the query to the cited regulation; the two field checks below read
                // that record and mean nothing before the move.
                QVERIFY(query.locateRecord(QString::number(target)));
                QVERIFY2(c.text.contains(query.fieldAsText(QStringLiteral("No_Dokumen"))), qPrintable(c.text));
                QVERIFY2(c.text.startsWith(query.fieldAsText(QStringLiteral("Jenis_Dokumen"))), qPrintable(c.text));
                // A regulation must not cite itself.
                QVERIFY(target != number.toLongLong());
                ++cited;
            }
            const QVector<viewer::Definition> definitions = viewer::findDefinitions(text);
            QVERIFY2(definitions.size() >= 4, qPrintable(name));
            for (const viewer::Definition &d : definitions) {
                // A definition has a full term only when its term is a short name, as KPH has
                // "Kesatuan Pengelolaan Hutan" in the text above.
                shortNames += d.fullTerm.isEmpty() ? 0 : 1;
            }
            QVERIFY2(!viewer::findTermOccurrences(text, definitions).isEmpty(), qPrintable(name));
        }
        // Minimum totals over all files. They also make the test fail when the folder yields no
        // files and the loop checks nothing.
        QVERIFY(cited >= 60);
        QVERIFY(shortNames >= 5);
    }

    // "@" stands for a path in an empty folder and "sample" for the sample installation; other
    // arguments go through unchanged. Exit code 2 goes with arguments that are malformed, 1 with
    // well-formed ones whose file, installation or regulation is not there. Messages that end in
    // an opening quote stop there because a path that differs between runs follows.
    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList() << 2 << "expected FILE, or DIR and NO_DATA";
        QTest::newRow("too many") << QStringList{"a", "1", "b"} << 2 << "expected FILE, or DIR and NO_DATA";
        QTest::newRow("unknown option") << QStringList{"--csv", "a"} << 2 << "unknown option --csv";
        // The folder holds no installation either, so this row also fixes the order of the checks:
        // the number is refused before the folder is looked at.
        QTest::newRow("catalogue number not a number")
            << QStringList{"@", "12a"} << 2 << "the catalogue number must be a whole number";
        QTest::newRow("missing file") << QStringList{"@tidak-ada.txt"} << 1 << "no file \"";
        QTest::newRow("no installation") << QStringList{"@", "1003"} << 1 << "Berkas pengaturan \"";
        QTest::newRow("no such regulation") << QStringList{"sample", "999999"} << 1 << "Tidak dapat membuka berkas \"";
    }

    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        for (QString &a : arguments) {
            if (a.startsWith(QLatin1Char('@'))) {
                a = m_dir.filePath(QStringLiteral("empty/") + a.mid(1));
            } else if (a == QLatin1String("sample")) {
                a = m_sample;
            }
        }
        // Runs for each row; mkpath also succeeds when the folder already exists.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("empty"))));
        const ToolRun run = runTool(QStringList{QStringLiteral("outline")} + arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(QStringLiteral("verdalis-tool outline: ") + message), qPrintable(run.err));
        // A refused call leaves standard output empty, so a caller that reads it never takes an
        // error for an outline.
        QCOMPARE(run.out, QString());
    }

private:
    QTemporaryDir m_dir;
    // Ends in a slash, so that relative paths can be appended directly.
    QString m_sample;
};

// QTextDocument belongs to Qt GUI and needs a GUI application object for its fonts, which the
// guiless macro would not create.
QTEST_MAIN(TestOutlineCommand)
#include "tst_outlinecommand.moc"
