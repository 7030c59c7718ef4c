// A data keeper's road through verdalis-tool: an empty collection, regulations added from files, the catalogue
// update and the health check, each run as the tool itself.

#include "base/TextFile.h"
#include "catalogue/Database.h"
#include "catalogue/DocumentFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using verdalis::testing::runTool;
using verdalis::testing::ToolRun;

namespace {

// An RTF regulation of our own with the title block the tool reads.
QByteArray regulationRtf(const QString &heading, const QString &number, const QString &subject, const QString &body)
{
    // The four texts are put in by one arg() call, so a "%1" inside one of them would not be
    // replaced again. The date is fixed at 2 Februari 2021, which is why the tests expect
    // 2021-02-02 whenever it is read from the title block.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard %1\\par\nNOMOR %2\\par\nTENTANG\\par\n"
                          "%3\\par\n\\par\n%4\\par\nDitetapkan di Jakarta\\par\npada tanggal 2 Februari 2021\\par\n}\n")
        .arg(heading, number, subject, body)
        .toLatin1();
}

// The text fields of one catalogue row. recordIn() fills them by position, so their order has to
// stay that of its select list. All fields stay empty when there is no such row.
struct Record
{
    QString jenis, noDokumen, tanggal, tentang, perihal, singkatan;
};

// Reads the catalogue file directly instead of asking the tool, so the result does not depend on
// the code under test reporting correctly. The numbers are sorted so that they can be compared
// with a literal list; a query that fails gives an empty list.
QList<qint64> numbersIn(const QString &catalogue)
{
    // The parameter has the same name as the namespace. This compiles because a name before "::"
    // is looked up only among namespaces, types and templates.
    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(catalogue));
    // Declared after the connection and so destroyed before it; Qt wants no query left on a
    // connection when that is closed.
    QSqlQuery query(connection.database());
    query.exec(QStringLiteral("select No_Data from Peraturan order by No_Data"));
    QList<qint64> numbers;
    while (query.next()) {
        numbers.append(query.value(0).toLongLong());
    }
    return numbers;
}

Record recordIn(const QString &catalogue, qint64 noData)
{
    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(catalogue));
    QSqlQuery query(connection.database());
    query.prepare(
        QStringLiteral("select Jenis_Dokumen, No_Dokumen, Tanggal, Tentang, Perihal, Singkatan from Peraturan "
                       "where No_Data = ?"));
    query.addBindValue(noData);
    query.exec();
    Record r;
    if (query.next()) {
        // The indexes follow the select list above. A column added in the middle there would shift
        // every field after it.
        r = {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
             query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
    }
    return r;
}

// Changes the catalogue behind the tool's back, on a connection of its own; used to plant a
// trigger that makes the tool's next insert fail.
void execute(const QString &catalogue, const QString &statement)
{
    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(catalogue));
    connection.execute(statement);
}

// Hidden files are included so that a leftover temporary file with a leading dot would show up.
// The list is sorted by name, and a folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each test gets a new collection from init(), runs the tool on it as a separate process, and then
// judges the exit code, the output and the files and catalogue rows left behind. Exit code 0 means
// done, 1 refused or, for the check, something found, and 2 a wrong command line.
class TestCollectionCommands : public QObject
{
    Q_OBJECT

private:
    // Owns everything a test writes. Replacing it in init() deletes the folder of the test before.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A folder inside m_dir and not m_dir itself, so source files written next to it are never
    // part of the collection.
    QString m_collection;

    QString path(const QString &relative) const { return m_collection + QLatin1Char('/') + relative; }
    QString catalogue() const { return path(QStringLiteral("Database/Peraturan.mdb")); }

    // Puts a source file outside the collection and returns its full path, ready to be passed to
    // the tool.
    QString writeSource(const QString &name, const QByteArray &bytes)
    {
        const QString file = m_dir->filePath(name);
        verdalis::testing::writeFile(file, bytes);
        return file;
    }

    // Every field given, so that the case does not depend on what the title block gives.
    QStringList givenFields(const QString &nomor) const
    {
        // Only the number varies. Two calls with the same number therefore describe the same
        // regulation, whatever the source file holds.
        return {"--jenis",   "Peraturan Pemerintah",      "--nomor",   nomor,      "--tanggal", "02/02/2021",
                "--tentang", "Penyelenggaraan Kehutanan", "--perihal", "Kehutanan"};
    }

private slots:
    // Qt Test calls this before each test. If a check in here fails, that test is not run, so no
    // test starts on a half-made collection.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_collection = m_dir->filePath(QStringLiteral("koleksi"));
        const ToolRun run = runTool({"init", m_collection});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }

    // Follows a collection from its making through a search and a check to repeated init runs: a
    // plain one is refused, --force is accepted while there are no regulations and refused once
    // there is one.
    void anEmptyCollectionIsMadeOnceAndSearched()
    {
        for (const char *part : {"pengaturan.mil", "Database/Peraturan.mdb", "Database/KamusPemerintahan.mdb"}) {
            QVERIFY2(QFileInfo(path(part)).isFile(), part);
        }
        QCOMPARE(numbersIn(catalogue()), QList<qint64>());
        const QStringList settings = text::readLines(path(QStringLiteral("pengaturan.mil")));
        // The settings are told apart by line position, so their number is checked first; at()
        // below would be out of range on a shorter file.
        QCOMPARE(settings.size(), 18);
        QCOMPARE(settings.at(0), QDir::cleanPath(catalogue()));
        QCOMPARE(settings.at(2), QStringLiteral("0")); // no welcome page to show

        // Finding nothing is a normal result with exit code 0, and the total line is still
        // printed.
        ToolRun run = runTool({"search", m_collection, "hutan"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Total Data : 0\n"));
        QCOMPARE(runTool({"check", m_collection}).exitCode, 0);

        // Made once: a second init is refused and leaves the collection as it was.
        const QByteArray before = testing::readFileForTest(path(QStringLiteral("pengaturan.mil")));
        run = runTool({"init", m_collection});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("--force")), qPrintable(run.err));
        QCOMPARE(testing::readFileForTest(path(QStringLiteral("pengaturan.mil"))), before);
        // --force makes it anew over an empty collection, but never over regulations.
        QCOMPARE(runTool({"init", "--force", m_collection}).exitCode, 0);
        // One stored regulation is enough to turn the --force that was just accepted into a
        // refusal.
        const QString source = writeSource("pp.rtf", regulationRtf("PERATURAN PEMERINTAH", "23 TAHUN 2021",
                                                                   "PENYELENGGARAAN KEHUTANAN", "Hutan lindung."));
        QCOMPARE(runTool(QStringList{"add", m_collection, source} + givenFields("Nomor 23 Tahun 2021")).exitCode, 0);
        run = runTool({"init", "--force", m_collection});
        QCOMPARE(run.exitCode, 1);
        // Both the row and its content file have to survive the refused run; either one alone
        // would be a damaged collection.
        QCOMPARE(numbersIn(catalogue()), QList<qint64>{1});
        QVERIFY(QFile::exists(path(QStringLiteral("File/Content/1.mil"))));
    }

    // Only --perihal is given, so the other fields have to come from the title block of the RTF.
    void anAddedRegulationIsStoredWholeAndFound()
    {
        const QString source =
            writeSource("pp.rtf", regulationRtf("PERATURAN PEMERINTAH REPUBLIK INDONESIA", "23 TAHUN 2021",
                                                "PENYELENGGARAAN KEHUTANAN", "Kawasan hutan lindung dijaga bersama."));
        const ToolRun run = runTool({"add", m_collection, source, "--perihal", "Kehutanan"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(QStringLiteral("added as No_Data 1")), qPrintable(run.out));

        // The title block is in capitals and the record is not: "PERATURAN PEMERINTAH REPUBLIK
        // INDONESIA" is stored as "Peraturan Pemerintah", "NOMOR 23 TAHUN 2021" as "Nomor 23 Tahun
        // 2021", and the short form becomes "PP 23/2021".
        const Record r = recordIn(catalogue(), 1);
        QCOMPARE(r.jenis, QStringLiteral("Peraturan Pemerintah"));
        QCOMPARE(r.noDokumen, QStringLiteral("Nomor 23 Tahun 2021"));
        QCOMPARE(r.tanggal, QStringLiteral("2021-02-02"));
        QCOMPARE(r.tentang, QStringLiteral("Penyelenggaraan Kehutanan"));
        QCOMPARE(r.perihal, QStringLiteral("Kehutanan"));
        QCOMPARE(r.singkatan, QStringLiteral("PP 23/2021"));

        // The content file carries the header the catalogue update reads, in Windows-1252.
        const QString content = text::decode1252(testing::readFileForTest(path(QStringLiteral("File/Content/1.mil"))));
        // The header writes the date as 02/02/2021 while the record holds 2021-02-02. The check at
        // the end of this test still has to pass, so the two forms of one day must not count as a
        // difference.
        QVERIFY(content.startsWith(QStringLiteral("<No_Dokumen>Nomor 23 Tahun 2021<No_Dokumen>\r\n"
                                                  "<Jenis_Dokumen>Peraturan Pemerintah<Jenis_Dokumen>\r\n"
                                                  "<Tanggal>02/02/2021<Tanggal>\r\n")));
        QVERIFY(content.contains(QStringLiteral("Kawasan hutan lindung dijaga bersama.\r\n")));
        // The full document is the file's own RTF, scrambled with its number.
        const QString stored = text::decode1252(testing::readFileForTest(path(QStringLiteral("File/Full/1.mil"))));
        // The record number as text is the key, so the stored file can only be read back under its
        // own number. The result has to equal the source byte for byte.
        QCOMPARE(catalogue::unscrambleText(stored, QStringLiteral("1")).toLatin1(), testing::readFileForTest(source));
        // An RTF source leaves a single file here; a PDF also leaves its original.
        QCOMPARE(filesIn(path(QStringLiteral("File/Full"))), QStringList{"1.mil"});

        QCOMPARE(runTool({"search", m_collection, "hutan lindung"}).out, QStringLiteral("1.mil\nTotal Data : 1\n"));
        QCOMPARE(runTool({"check", m_collection}).exitCode, 0);
    }

    // The note has the word "tentang" in running text but no title block, so the word alone must
    // not be taken for a subject.
    void aFieldThatIsFoundNowhereMustBeGiven()
    {
        const QString source = writeSource("catatan.txt", "Catatan rapat tentang hutan kota.\n");
        ToolRun run = runTool({"add", m_collection, source, "--jenis", "Surat Edaran"});
        QCOMPARE(run.exitCode, 1);
        // The missing fields are named together in one run, so the data keeper does not have to
        // find them one at a time.
        for (const char *option : {"--nomor", "--tanggal", "--tentang"}) {
            QVERIFY2(run.err.contains(option), qPrintable(run.err));
        }
        QVERIFY(!run.err.contains(QStringLiteral("--jenis")));
        // The refusal has to come before anything is written: no content file and no row.
        QCOMPARE(filesIn(path(QStringLiteral("File/Content"))), QStringList());
        QCOMPARE(numbersIn(catalogue()), QList<qint64>());

        // A dry run shows what would be stored and writes nothing.
        run = runTool(QStringList{"add", m_collection, source, "--dry-run"} + givenFields("SE.1/2021"));
        QCOMPARE(run.exitCode, 0);
        // The dry run also tells where a value came from; here it was given on the command line.
        QVERIFY2(run.out.contains(QStringLiteral("No_Dokumen: SE.1/2021 (given)")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("nothing written")));
        QCOMPARE(filesIn(path(QStringLiteral("File/Content"))), QStringList());
        QCOMPARE(numbersIn(catalogue()), QList<qint64>());

        // The impossible 31 February comes first and the 02/02/2021 from givenFields() later, so
        // the good date wins and the regulation is stored.
        run = runTool(QStringList{"add", m_collection, source, "--tanggal", "31/02/2021"} + givenFields("SE.1/2021"));
        QCOMPARE(run.exitCode, 0); // the last --tanggal given counts
        // The order is now reversed and the impossible date comes last. The same source was stored
        // by the run before, so the message is searched for the date itself to show that the date
        // is the reason.
        run = runTool(QStringList{"add", m_collection, source} + givenFields("SE.2/2021") +
                      QStringList{"--tanggal", "31/02/2021", "--replace"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("31/02/2021")), qPrintable(run.err));
    }

    // Covers two separate grounds for refusal, the same file and the same number, then the
    // replacement that --replace allows, and last the choice of numbers for new regulations.
    void theSameRegulationTwiceIsRefusedUnlessReplaced()
    {
        const QString first = writeSource(
            "a.rtf", regulationRtf("PERATURAN PEMERINTAH", "23 TAHUN 2021", "PENYELENGGARAAN KEHUTANAN", "Teks lama."));
        const QString second = writeSource(
            "b.rtf", regulationRtf("PERATURAN PEMERINTAH", "23 TAHUN 2021", "PENYELENGGARAAN KEHUTANAN", "Teks baru."));
        QCOMPARE(runTool(QStringList{"add", m_collection, first} + givenFields("Nomor 23 Tahun 2021")).exitCode, 0);

        // The number is new but the file is the one already stored, so the file's content alone is
        // enough for a refusal.
        ToolRun run = runTool(QStringList{"add", m_collection, first} + givenFields("Nomor 24 Tahun 2021"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("berkas yang sama")), qPrintable(run.err));
        // The reverse case: another file with a known number. Small letters and the double blank
        // must not make "nomor 23  tahun 2021" a different number.
        run = runTool(QStringList{"add", m_collection, second} + givenFields("nomor 23  tahun 2021"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("sudah ada sebagai No_Data 1")), qPrintable(run.err));
        QCOMPARE(numbersIn(catalogue()), QList<qint64>{1});

        // A replacement keeps No_Data 1, so the list of numbers stays the same.
        run = runTool(QStringList{"add", m_collection, second, "--replace"} + givenFields("Nomor 23 Tahun 2021"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("replaced as No_Data 1")));
        QCOMPARE(numbersIn(catalogue()), QList<qint64>{1});
        // The search has to find the new text and no longer the old one, which shows that the text
        // searched was replaced along with the record.
        QCOMPARE(runTool({"search", m_collection, "Teks baru"}).out, QStringLiteral("1.mil\nTotal Data : 1\n"));
        QCOMPARE(runTool({"search", m_collection, "Teks lama"}).out, QStringLiteral("Total Data : 0\n"));
        // The next regulation takes the next free number; a given one is used as it is.
        const QString third = writeSource("c.txt", "Teks ketiga tentang hutan adat.\n");
        QCOMPARE(runTool(QStringList{"add", m_collection, third} + givenFields("Nomor 30 Tahun 2021")).exitCode, 0);
        const QString fourth = writeSource("d.txt", "Teks keempat tentang hutan desa.\n");
        // Number 3 would be the next free one, but 2050 is used as given, so gaps in the numbering
        // are allowed.
        QCOMPARE(
            runTool(QStringList{"add", m_collection, fourth, "--no-data", "2050"} + givenFields("Nomor 31 Tahun 2021"))
                .exitCode,
            0);
        // The extra parentheses are needed because QCOMPARE is a macro, and commas inside braces
        // would otherwise split its arguments.
        QCOMPARE(numbersIn(catalogue()), (QList<qint64>{1, 2, 2050}));
    }

    // The catalogue refuses the record (here a trigger stands for a full disk or a locked table): no content file,
    // full document or source line is left, and a regulation being replaced stays as it was.
    void aRefusedRecordLeavesNothingBehind()
    {
        // Has to be stored before the trigger exists, since the trigger would refuse this row too.
        const QString first = writeSource(
            "a.rtf", regulationRtf("PERATURAN PEMERINTAH", "23 TAHUN 2021", "PENYELENGGARAAN KEHUTANAN", "Teks lama."));
        QCOMPARE(runTool(QStringList{"add", m_collection, first} + givenFields("Nomor 23 Tahun 2021")).exitCode, 0);
        // Kept as raw bytes, so that even a file rewritten with a slightly different content would
        // be noticed below.
        const QByteArray content = testing::readFileForTest(path(QStringLiteral("File/Content/1.mil")));
        const QByteArray sources = testing::readFileForTest(path(QStringLiteral("File/Sumber.txt")));
        // Fires on inserts only, and its text has to reach the tool's error output, which shows
        // that the database was the one to refuse.
        execute(catalogue(), QStringLiteral("create trigger tolak before insert on Peraturan begin "
                                            "select raise(abort, 'katalog menolak'); end"));

        const QString second = writeSource("b.txt", "Teks baru tentang hutan.\n");
        ToolRun run = runTool(QStringList{"add", m_collection, second} + givenFields("Nomor 40 Tahun 2021"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("katalog menolak")), qPrintable(run.err));
        // The same source now goes through the replacement path: number 23 belongs to record 1,
        // whose files must not be lost when its new record is refused.
        run = runTool(QStringList{"add", m_collection, second, "--replace"} + givenFields("Nomor 23 Tahun 2021"));
        QCOMPARE(run.exitCode, 1);

        // filesIn() also lists hidden files, so a temporary file left by either failed run would
        // make these comparisons fail.
        QCOMPARE(filesIn(path(QStringLiteral("File/Content"))), QStringList{"1.mil"});
        QCOMPARE(filesIn(path(QStringLiteral("File/Full"))), QStringList{"1.mil"});
        QCOMPARE(testing::readFileForTest(path(QStringLiteral("File/Content/1.mil"))), content);
        QCOMPARE(testing::readFileForTest(path(QStringLiteral("File/Sumber.txt"))), sources);
        QCOMPARE(numbersIn(catalogue()), QList<qint64>{1});
        QCOMPARE(recordIn(catalogue(), 1).noDokumen, QStringLiteral("Nomor 23 Tahun 2021"));
    }

    // "Č" has no place in Windows-1252, so the content file cannot be written in the usual
    // encoding without losing the letter.
    void aTextOutside1252GivesAMarkedUtf8ContentFile()
    {
        const QString source = writeSource("c.txt", QStringLiteral("Hutan Češka dan hutan lindung.\n").toUtf8());
        QCOMPARE(runTool(QStringList{"add", m_collection, source} + givenFields("Nomor 5 Tahun 2021")).exitCode, 0);
        const QByteArray bytes = testing::readFileForTest(path(QStringLiteral("File/Content/1.mil")));
        // The first three bytes are the UTF-8 byte order mark, by which a reader can tell this
        // file from a Windows-1252 one.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<No_Dokumen>"));
        // The word has to survive the command line, the stored file and the search, so each of
        // them must handle the letter.
        QCOMPARE(runTool({"search", m_collection, "Češka"}).out, QStringLiteral("1.mil\nTotal Data : 1\n"));
    }

    // Runs the check, the update and the check again on planted files, so that a finding can be
    // seen to go away or to change once the catalogue has been brought up to date.
    void theUpdateAndTheCheckTellWhatTheyFound()
    {
        const QString source = writeSource("a.txt", "Teks tentang hutan.\n");
        // One sound regulation is stored first, so that the findings below come from files planted
        // beside a normal record.
        QCOMPARE(runTool(QStringList{"add", m_collection, source} + givenFields("Nomor 1 Tahun 2021")).exitCode, 0);
        const QString content = path(QStringLiteral("File/Content/"));
        // Tagged and not catalogued yet; untagged without a record; UTF-8 without a mark; tags that disagree.
        testing::writeFileLines(content + "4001.mil",
                                {"<No_Dokumen>P.1/2020<No_Dokumen>", "<Tanggal>01/02/2020<Tanggal>",
                                 "<Tentang>Hutan Kota<Tentang>", "hutan kota"});
        testing::writeFile(content + "4002.mil", "hutan tanpa tag");
        testing::writeFile(content + "4003.mil", QStringLiteral("hutan \u2014 lindung").toUtf8());
        // Stands for what an interrupted write leaves in the temporary folder; the check is
        // expected to list it under "sisa".
        testing::writeFile(path(QStringLiteral("File/Temp/1.mil.tmp-AbC123")), "sisa");

        ToolRun run = runTool({"check", m_collection});
        // The check did its work here; exit code 1 means that it found something.
        QCOMPARE(run.exitCode, 1);
        for (const char *line : {"tanpa-catatan: 4001.mil: bertag", "tanpa-catatan: 4002.mil: tidak bertag",
                                 "salah-kode: 4003.mil", "sisa: "}) {
            QVERIFY2(run.out.contains(line), qPrintable(QString::fromUtf8(line) + "\n" + run.out));
        }

        run = runTool({"update", m_collection});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(QStringLiteral("added: 4001.mil")), qPrintable(run.out));
        // The planted file has no Jenis_Dokumen tag, so this type was supplied by the update.
        QCOMPARE(recordIn(catalogue(), 4001).jenis, QStringLiteral("Peraturan Menteri Kehutanan"));

        // Now the record has no full document, and a tag edited afterwards disagrees with it.
        testing::writeFileLines(content + "4001.mil",
                                {"<No_Dokumen>P.1/2020<No_Dokumen>", "<Tanggal>01/02/2020<Tanggal>",
                                 "<Tentang>Hutan Kota Baru<Tentang>", "hutan kota"});
        run = runTool({"check", m_collection});
        QCOMPARE(run.exitCode, 1);
        for (const char *line :
             {"tanpa-dokumen: No_Data 4001", "tag-berbeda: 4001.mil: Tentang: berkas \"Hutan Kota Baru\""}) {
            QVERIFY2(run.out.contains(line), qPrintable(QString::fromUtf8(line) + "\n" + run.out));
        }
        // The file now has a record, so its earlier finding must be gone although two others took
        // its place.
        QVERIFY(!run.out.contains(QStringLiteral("tanpa-catatan: 4001.mil")));
    }

    // Two data keepers adding at once: each regulation gets a number of its own, and every one is stored whole.
    void twoAddingAtOnceTakeEachNumberOnce()
    {
        QStringList sets[2];
        for (int keeper = 0; keeper < 2; ++keeper) {
            for (int i = 0; i < 6; ++i) {
                // The first keeper gets regulations 1 to 6 and the second 11 to 16 (1 * 10 + 0 + 1
                // = 11). No number occurs twice, so neither run can be refused as a duplicate.
                const int number = keeper * 10 + i + 1;
                const QString text = QStringLiteral("PERATURAN PEMERINTAH REPUBLIK INDONESIA\nNOMOR %1 TAHUN 2021\n"
                                                    "TENTANG\nHUTAN DESA %1\n\nPasal 1\nHutan desa nomor %1.\n"
                                                    "Ditetapkan di Jakarta\npada tanggal 4 Mei 2021\n")
                                         .arg(number);
                sets[keeper].append(writeSource(QStringLiteral("pp-%1.txt").arg(number), text.toLatin1()));
            }
        }
        QProcess keepers[2];
        for (int keeper = 0; keeper < 2; ++keeper) {
            // start() returns without waiting for the process to end, so both tools work on the
            // collection at the same time. The title block of each text gives the remaining
            // fields.
            keepers[keeper].start(testing::toolPath(),
                                  QStringList{"add", m_collection} + sets[keeper] + QStringList{"--perihal", "Hutan"});
        }
        for (QProcess &process : keepers) {
            // The limit is two minutes, so two runs that block each other fail the test instead of
            // hanging it.
            QVERIFY(process.waitForFinished(120000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        }
        // Which keeper gets which number depends on timing. What is fixed is that twelve
        // regulations take 1 to 12 with no gap and no repeat.
        QCOMPARE(numbersIn(catalogue()), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(filesIn(path(QStringLiteral("File/Content"))).size(), 12);
        const ToolRun check = runTool({"check", m_collection});
        QVERIFY2(check.exitCode == 0, qPrintable(check.out));
        // Each record is the one its own content file describes.
        for (qint64 n = 1; n <= 12; ++n) {
            // No_Data differs from the regulation's own number, so the two are matched through the
            // record: section() takes "14" out of "Nomor 14 Tahun 2021", and the content file has
            // to say "Hutan desa nomor 14.". The full stop keeps 1 from matching 11.
            const Record r = recordIn(catalogue(), n);
            const QString content =
                text::decode1252(testing::readFileForTest(path(QStringLiteral("File/Content/%1.mil").arg(n))));
            QVERIFY2(content.contains(QStringLiteral("Hutan desa nomor %1.").arg(r.noDokumen.section(' ', 1, 1))),
                     qPrintable(r.noDokumen));
        }
    }

    // A PDF is read by its text layer; the original stays beside the full document, which shows its text.
    void aPdfKeepsItsOriginalBesideTheFullDocument()
    {
        const QString source = m_dir->filePath(QStringLiteral("permen.pdf"));
        {
            // The block ends before the tool is run: the painter and then the writer are destroyed
            // there, which completes the PDF file.
            QPdfWriter writer(source);
            // Positions are in dots, so at 300 per inch the step of 80 used below is 19.2 points,
            // enough to keep lines of 12-point text apart.
            writer.setResolution(300);
            QPainter painter(&writer);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            int y = 200;
            // The empty entry draws nothing but still moves y on, leaving a gap between the
            // subject and the body.
            for (const char *line : {"PERATURAN MENTERI KEHUTANAN", "NOMOR P.14/MENHUT-II/2017", "TENTANG",
                                     "TATA CARA PENETAPAN HUTAN ADAT", "", "Pasal 1 Hutan adat ditetapkan bersama.",
                                     "Ditetapkan di Jakarta", "pada tanggal 12 Juli 2017"}) {
                painter.drawText(200, y, QString::fromLatin1(line));
                y += 80;
            }
        }
        const ToolRun run = runTool({"add", m_collection, source, "--perihal", "Hutan Adat"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        const Record r = recordIn(catalogue(), 1);
        QCOMPARE(r.jenis, QStringLiteral("Peraturan Menteri Kehutanan"));
        // The number is stored as it stands in the document, without the word "Nomor" that "23
        // TAHUN 2021" gets in the RTF test.
        QCOMPARE(r.noDokumen, QStringLiteral("P.14/MENHUT-II/2017"));
        QCOMPARE(r.tanggal, QStringLiteral("2017-07-12"));
        QCOMPARE(r.tentang, QStringLiteral("Tata Cara Penetapan Hutan Adat"));
        // The original has to be an exact copy, byte for byte, and is not scrambled like the .mil
        // file beside it.
        QCOMPARE(testing::readFileForTest(path(QStringLiteral("File/Full/1.pdf"))), testing::readFileForTest(source));
        const QString stored = text::decode1252(testing::readFileForTest(path(QStringLiteral("File/Full/1.mil"))));
        QVERIFY(
            catalogue::unscrambleText(stored, QStringLiteral("1")).contains(QStringLiteral("Hutan adat ditetapkan")));
        QCOMPARE(runTool({"search", m_collection, "hutan adat ditetapkan"}).out,
                 QStringLiteral("1.mil\nTotal Data : 1\n"));
    }

    void aFolderThatIsNoCollectionIsRefused()
    {
        const QString none = m_dir->filePath(QStringLiteral("bukan"));
        // The folder does exist but is empty, so the refusal rests on what it lacks and not on a
        // missing path.
        QDir().mkpath(none);
        for (const QStringList &args :
             {QStringList{"add", none, "x.rtf"}, QStringList{"update", none}, QStringList{"check", none}}) {
            const ToolRun run = runTool(args);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QStringLiteral("is not a collection")), qPrintable(run.err));
        }
        // Exit code 2 is for a command line that cannot be carried out as written: here no source
        // file is named, and in the next line one --no-data is given for two files.
        QCOMPARE(runTool({"add", m_collection}).exitCode, 2);
        QCOMPARE(runTool({"add", m_collection, "a", "b", "--no-data", "5"}).exitCode, 2);
    }
};

// Unlike a test without a GUI, this one needs an application object with GUI support, because the
// PDF test draws text with a QFont.
QTEST_MAIN(TestCollectionCommands)
#include "tst_collectioncommands.moc"
