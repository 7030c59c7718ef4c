/*
 * Follows a term list from tab-separated bytes to a reference database and back out through
 * ReferenceLookup. The parser is tested alone on byte strings, then the writer is called directly,
 * and finally the command-line tool does both steps in a process of its own. What was written is
 * judged by searching the finished file, so writer, codec and lookup have to agree. Tests that
 * write work in a temporary folder of their own and do not depend on each other's order.
 */
#include "base/Failure.h"
#include "catalogue/Database.h"
#include "reference/EntryCodec.h"
#include "reference/ReferenceDatabase.h"
#include "reference/ReferenceLookup.h"
#include "support/TestSupport.h"

#include <QProcess>

#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::reference;

class TestReferenceDatabase : public QObject
{
    Q_OBJECT

private slots:
    void parseTsv_data();
    void parseTsv();
    void parseTsvRejects_data();
    void parseTsvRejects();
    void writtenDatabaseReadsBack();
    void plainDatabaseKeepsTextAsItStands();
    void toolBuildsDatabaseFromTsv();
    void toolRejectsBadTsvAndKeepsTheOldDatabase();
};

void TestReferenceDatabase::parseTsv_data()
{
    // Names and types of the columns must agree with the QFETCH lines in parseTsv(), which looks
    // them up by name at run time.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QStringList>("explanations");
    QTest::newRow("two entries") << QByteArray("DAS\tDaerah Aliran Sungai\nRKT\tRencana Kerja Tahunan\n")
                                 << QStringList{"DAS", "RKT"}
                                 << QStringList{"Daerah Aliran Sungai", "Rencana Kerja Tahunan"};
    // In the file these are a backslash and a letter. Backslash n becomes CR LF and backslash t a
    // tab, while a doubled backslash becomes one, so the n after it stays a letter. Replacing the
    // line breaks in a separate first pass would break that last case.
    QTest::newRow("escapes") << QByteArray("A\tbaris 1\\nbaris 2\\tkolom \\\\n tetap\r\n") << QStringList{"A"}
                             << QStringList{"baris 1\r\nbaris 2\tkolom \\n tetap"};
    // The byte order mark must go before the comment test, or the first line would not start with
    // # and would fail for its missing tab.
    QTest::newRow("BOM, comments, blank lines, CR LF")
        << QByteArray("\xEF\xBB\xBF# daftar\r\n\r\nKSDA\tKonservasi\r\n   \r\n") << QStringList{"KSDA"}
        << QStringList{"Konservasi"};
    QTest::newRow("accents in UTF-8") << QByteArray("Caf\xC3\xA9\tKopi \xE2\x82\xAC")
                                      << QStringList{QString::fromUtf8("Café")}
                                      << QStringList{QString::fromUtf8("Kopi €")};
    // The first tab alone separates; a later one belongs to the explanation.
    QTest::newRow("tab inside the explanation kept")
        << QByteArray("A\tsatu\tdua") << QStringList{"A"} << QStringList{"satu\tdua"};
    QTest::newRow("empty explanation") << QByteArray("A\t") << QStringList{"A"} << QStringList{""};
}

void TestReferenceDatabase::parseTsv()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, terms);
    QFETCH(QStringList, explanations);
    QStringList gotTerms;
    QStringList gotExplanations;
    for (const PlainEntry &entry : parseReferenceTsv(bytes)) {
        gotTerms << entry.kata;
        gotExplanations << entry.penjelasan;
    }
    QCOMPARE(gotTerms, terms);
    QCOMPARE(gotExplanations, explanations);
}

void TestReferenceDatabase::parseTsvRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("no tab") << QByteArray("A\tb\nTanpa tab\n") << "Baris 2: istilah tanpa tab sebelum penjelasannya.";
    QTest::newRow("empty term") << QByteArray("\tpenjelasan") << "Baris 1: istilahnya kosong.";
    // E9 announces a longer UTF-8 sequence, but a tab follows. The message names no line.
    QTest::newRow("not UTF-8") << QByteArray("Caf\xE9\tkopi") << "Berkas istilah bukan teks UTF-8.";
}

void TestReferenceDatabase::parseTsvRejects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        parseReferenceTsv(bytes);
        // Reached only when nothing was thrown; a parser that accepts the bytes must not pass the
        // test.
        QFAIL("no failure");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), message);
    }
}

void TestReferenceDatabase::writtenDatabaseReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kamus.mdb");
    writeReferenceDatabase(
        path, {{"Hutan", QString::fromUtf8("Hamparan lahan\r\nberisi pohon, é €")}, {"DAS", "Daerah Aliran Sungai"}});
    // No file with the ".partial" ending may be left beside the finished one.
    QVERIFY(!QFile::exists(path + ".partial"));
    // Writing again replaces the file whole.
    writeReferenceDatabase(path, {{"Hutan", QString::fromUtf8("Hamparan lahan\r\nberisi pohon, é €")},
                                  {"DAS", "Daerah Aliran Sungai"},
                                  {"RKT", "Rencana Kerja Tahunan"}});
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(path));
    lookup.search(QString());
    // Three terms, not five, show that the second write did not append to the first. They come
    // back sorted, not in the order written.
    QCOMPARE(lookup.terms(), (QStringList{"DAS", "Hutan", "RKT"}));
    // Positions count from 1, so 2 is "Hutan".
    lookup.moveTo(2);
    // The column holds the coded text; DecodeText then restores the line break and both non-ASCII
    // characters.
    QCOMPARE(lookup.penjelasan(), EncodeOnce(QString::fromUtf8("Hamparan lahan\r\nberisi pohon, é €")));
    QCOMPARE(DecodeText(lookup.penjelasan(), 0), QString::fromUtf8("Hamparan lahan\r\nberisi pohon, é €"));
}

void TestReferenceDatabase::plainDatabaseKeepsTextAsItStands()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pejabat.mdb");
    // With false as the last argument the explanation is stored uncoded, so it is compared below
    // without DecodeText.
    writeReferenceDatabase(path, {{"Kepala Balai", "Jl. Merdeka 1\r\nTelp. 0361"}}, false);
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(path));
    lookup.search(QStringLiteral("kepala balai"));
    QCOMPARE(lookup.ActiveIndex, 0);
    QCOMPARE(lookup.penjelasan(), QStringLiteral("Jl. Merdeka 1\r\nTelp. 0361"));

    try {
        // The parent folders do not exist and are not created; the failure has to name the path.
        writeReferenceDatabase(dir.filePath("tidak/ada/folder.mdb"), {{"A", "b"}});
        QFAIL("no failure");
    } catch (const Failure &failure) {
        QVERIFY(failure.message().contains("tidak/ada/folder.mdb"));
    }
}

void TestReferenceDatabase::toolBuildsDatabaseFromTsv()
{
    QTemporaryDir dir;
    QVERIFY(
        testing::writeFile(dir.filePath("kamus.tsv"), QString::fromUtf8("Hutan\tHamparan lahan\\nberisi pohon, café\n"
                                                                        "DAS\tDaerah Aliran Sungai\n")
                                                          .toUtf8()));
    QProcess tool;
    tool.start(testing::toolPath(), {"reference", dir.filePath("kamus.tsv"), dir.filePath("kamus.mdb")});
    // The exit code means something only after the process has ended, so the wait is checked
    // first.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(dir.filePath("kamus.mdb")));
    lookup.search("hutan");
    QCOMPARE(lookup.terms(), QStringList{"Hutan"});
    QCOMPARE(DecodeText(lookup.penjelasan(), 0), QString::fromUtf8("Hamparan lahan\r\nberisi pohon, café"));
}

void TestReferenceDatabase::toolRejectsBadTsvAndKeepsTheOldDatabase()
{
    QTemporaryDir dir;
    writeReferenceDatabase(dir.filePath("kamus.mdb"), {{"Lama", "tetap"}});
    QVERIFY(testing::writeFile(dir.filePath("rusak.tsv"), "Hutan\tlahan\ntanpa tab\n"));
    QProcess tool;
    tool.start(testing::toolPath(), {"reference", dir.filePath("rusak.tsv"), dir.filePath("kamus.mdb")});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(tool.readAllStandardError().contains("Baris 2"));
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(dir.filePath("kamus.mdb")));
    lookup.search(QString());
    // Neither the old entry is lost nor the valid "Hutan" line taken over.
    QCOMPARE(lookup.terms(), QStringList{"Lama"});
}

QTEST_GUILESS_MAIN(TestReferenceDatabase)
#include "tst_referencedatabase.moc"
