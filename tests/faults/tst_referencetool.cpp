// verdalis-tool reference with hostile options: the number of encoding passes is bounded, since each pass makes
// every explanation a third longer.

#include "FaultSupport.h"
#include "reference/EntryCodec.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;

// Starts verdalis-tool as a separate process with different --passes values and judges it by exit
// code, error text and what is left in the folder. A refused value must end with code 2 and leave
// the source file alone there; an accepted one must write a database whose stored explanation
// decodes back to the original text.
class TestReferenceTool : public QObject
{
    Q_OBJECT

private slots:
    void passCountIsBounded_data()
    {
        QTest::addColumn<QString>("passes");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("the most") << "10" << 0;
        // 0 and 10 are both accepted, so the range includes its ends, and 11 is the first value
        // past it.
        QTest::newRow("one too many") << "11" << 2;
        QTest::newRow("memory would run out") << "200" << 2;
        QTest::newRow("negative") << "-1" << 2;
        QTest::newRow("not a number") << "tiga" << 2;
    }

    void passCountIsBounded()
    {
        QFETCH(QString, passes);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString source = dir.filePath("kamus.tsv");
        const QString database = dir.filePath("Kamus.mdb");
        QVERIFY(testing::writeFile(source, "Hutan\tSuatu kesatuan ekosistem.\n"));
        const testing::ProcessRun run =
            testing::runProgram(testing::toolPath(), {"reference", source, database, "--passes", passes});
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode != 0) {
            QVERIFY2(run.err.contains(QStringLiteral("--passes needs a number from 0 to 10")), qPrintable(run.err));
            QCOMPARE(testing::folderEntries(dir.path()), QStringList{"kamus.tsv"});
            return;
        }
        QCOMPARE(testing::referenceTerms(database), QStringList{"Hutan"});
        QString stored;
        {
            // The handle and the query live in an inner block because removeDatabase needs both
            // gone; Qt warns about a connection still in use and its queries stop working.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("passes"));
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("select Penjelasan from Isi_Kamus")) && query.next());
            stored = query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("passes"));
        // Decoding takes the same count the tool was given, so one pass too many or too few in the
        // tool shows up here.
        QCOMPARE(reference::DecodeText(stored, passes.toInt()), QStringLiteral("Suatu kesatuan ekosistem."));
        QCOMPARE(testing::folderEntries(dir.path()), (QStringList{"Kamus.mdb", "kamus.tsv"}));
    }
};

QTEST_GUILESS_MAIN(TestReferenceTool)
#include "tst_referencetool.moc"
