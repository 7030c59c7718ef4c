/*
 * Checks how a connection string carries a path, when the database file is really opened, how a
 * filter or a move selects the current record of an opened result, and how its fields become text.
 * init builds an installation with four records and a connection that has its string set; most
 * tests then set a statement on a Query, open it, and only afterwards filter, move or read.
 * Failures are expected when opening, not when setting a string or statement. Tests about missing
 * or foreign files use a connection of their own.
 */
#include "base/Failure.h"
#include "catalogue/Database.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::catalogue;

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around each test function and data row,
    // wherever they stand in the class. The connection is dropped before the installation that
    // owns its file.
    void cleanup()
    {
        m_connectionPtr.reset();
        m_install.reset();
    }

    void init()
    {
        m_install = std::make_unique<testing::Installation>();
        QVERIFY(m_install->isValid());
        // Number 12 is there twice with different documents, so a test can tell which of the two a
        // filter lands on. The record 77 has only empty texts and serves the rows about empty
        // fields.
        m_install->addRecord(12, "Undang-Undang", "Nomor 5 Tahun 1990", "1990-08-10", "Konservasi");
        m_install->addRecord(40, "Peraturan Pemerintah", "Nomor 1", "2004-03-17 08:30:00", "Satu");
        m_install->addRecord(12, "Undang-Undang", "Kedua", "1991-01-01", "Duplikat");
        m_install->addRecord(77, "", "", "", "");
        QVERIFY(m_install->isValid());
        m_connectionPtr = std::make_unique<Connection>();
        m_connectionPtr->setConnectionString(connectionStringFor(m_install->catalogueDatabase()));
    }

    void connectionStringKeepsThePath()
    {
        const QString cs = connectionStringFor("/data/Peraturan.mdb");
        QCOMPARE(cs, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/Peraturan.mdb;"
                                    "Persist Security Info=False"));
        // dataSourceOf is the inverse of connectionStringFor: the path comes back without the
        // provider before it or the security setting after it.
        QCOMPARE(dataSourceOf(cs), QStringLiteral("/data/Peraturan.mdb"));
    }

    void recordFilterFindsTheFirstOfANumber()
    {
        Query query(m_connectionPtr.get());
        query.setStatement(QStringList{"select * from Peraturan", "order by rowid"});
        query.open();
        QCOMPARE(query.recordCount(), 4);
        // The filter keeps both records numbered 12 and makes the first of them current; "order by
        // rowid" makes that the one inserted first.
        query.locate("12");
        QCOMPARE(query.recordCount(), 2);
        QCOMPARE(query.fieldAsText("No_Dokumen"), QStringLiteral("Nomor 5 Tahun 1990"));
        query.locate("0012"); // compared as numbers
        QCOMPARE(query.fieldAsText("No_Data"), QStringLiteral("12"));
        // Text that is not wholly a number matches nothing; it is not cut down to 12. With no
        // record left, reading a field gives empty text and does not throw.
        query.locate("12a");
        QCOMPARE(query.recordCount(), 0);
        QCOMPARE(query.fieldAsText("No_Data"), QString());
        // Taking the filter off brings all four records back without opening the query again.
        query.setFiltered(false);
        QCOMPARE(query.recordCount(), 4);
    }

    void numberOutsideTheOpenResultReadsEmpty()
    {
        Query query(m_connectionPtr.get());
        query.setStatement("select * from Peraturan where Jenis_Dokumen = ?", {QStringLiteral("Undang-Undang")});
        query.open();
        // Record 40 is in the table, but the statement fetched only the two of type Undang-Undang.
        // The filter works on the opened result and does not go back to the table.
        query.locate("40");
        QCOMPARE(query.fieldAsText("No_Data"), QString());
    }

    // Dates are stored year first and read day first: 1990-08-10 becomes 10/08/1990, and a time
    // follows only where one is stored.
    void fieldsAsText_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date without time") << "12"
                                           << "Tanggal"
                                           << "10/08/1990";
        QTest::newRow("date with time") << "40"
                                        << "Tanggal"
                                        << "17/03/2004 08:30:00";
        QTest::newRow("number") << "40"
                                << "No_Data"
                                << "40";
        QTest::newRow("null date") << "77"
                                   << "Tanggal"
                                   << "";
        QTest::newRow("null memo") << "77"
                                   << "Singkatan"
                                   << "";
        // An unknown column reads as empty text, just like an empty field, so a misspelt column
        // name causes no failure.
        QTest::newRow("unknown column") << "40"
                                        << "Tidak_Ada"
                                        << "";
    }

    void fieldsAsText()
    {
        QFETCH(QString, number);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        Query query(m_connectionPtr.get());
        query.setStatement("select * from Peraturan");
        query.open();
        query.locate(number);
        QCOMPARE(query.fieldAsText(column), expected);
    }

    // Positions count from 1 and the sorted numbers are 12, 12, 40, 77. Position 2 is therefore
    // the second 12, and 99 is brought back to position 4, which holds 77.
    void moveToPastTheEndStopsAtTheLast()
    {
        Query query(m_connectionPtr.get());
        query.setStatement("select No_Data from Peraturan order by No_Data");
        query.open();
        query.moveTo(2);
        QCOMPARE(query.fieldAsText("No_Data"), QStringLiteral("12"));
        query.moveTo(99);
        QCOMPARE(query.fieldAsText("No_Data"), QStringLiteral("77"));
    }

    void executeBindsValuesAsTheyAre()
    {
        // The quotes and the "drop table" text are bound as values. Had they been pasted into the
        // SQL, the insert would have broken or the query below would have found no table.
        m_connectionPtr->execute(
            "insert into Peraturan(Jenis_Dokumen, No_Data, Tentang) values (?, ?, ?)",
            {QStringLiteral("Keputusan 'Menteri'"), 99, QStringLiteral("x'); drop table Peraturan;--")});
        Query query(m_connectionPtr.get());
        query.setStatement("select * from Peraturan where Jenis_Dokumen = ?", {QStringLiteral("Keputusan 'Menteri'")});
        query.open();
        QCOMPARE(query.recordCount(), 1);
        QCOMPARE(query.fieldAsText("Tentang"), QStringLiteral("x'); drop table Peraturan;--"));
    }

    void settingTheStringOpensNothing()
    {
        Connection connection;
        // SQLite creates a missing file by default when it opens one, so the data layer has to
        // prevent that; the last check sees that no file has appeared.
        const QString missing = m_install->folder() + "Database/Baru.mdb";
        connection.setConnectionString(connectionStringFor(missing));
        QVERIFY(!connection.isOpen());
        Query query(&connection);
        query.setStatement("select * from Isi_Kamus");
        QVERIFY_THROWS_EXCEPTION(Failure, query.open());
        QVERIFY(!QFileInfo::exists(missing)); // a missing database is never created
    }

    // The path column holds a real path, an empty one, or one of the markers JET, ACE and TEXT,
    // for which the test writes a file itself. The reason column lists the parts the message must
    // contain, separated by "; ".
    void filesThatAreNoDatabaseAreNamed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        // An Access file is named as such, with the command that carries it over.
        QTest::newRow("access 97 (external corpus)")
            << testing::testDataPath("mdb/nwind.mdb") << "Microsoft Access; verdalis-tool import-mdb";
        QTest::newRow("access 2007 (external corpus)")
            << testing::testDataPath("mdb/ASampleDatabase.accdb") << "Microsoft Access; verdalis-tool import-mdb";
        QTest::newRow("Jet header of an .mdb") << QStringLiteral("JET") << "Microsoft Access; verdalis-tool import-mdb";
        QTest::newRow("ACE header of an .accdb")
            << QStringLiteral("ACE") << "Microsoft Access; verdalis-tool import-mdb";
        QTest::newRow("plain text") << QStringLiteral("TEXT") << "bukan basis data";
        QTest::newRow("empty path") << QString() << "kosong";
    }

    void filesThatAreNoDatabaseAreNamed()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // Only rows whose path lies in the test data folder depend on that data; the rows that
        // write their own file run without it.
        if (path.startsWith(testing::testDataPath())) {
            VERDALIS_SKIP_WITHOUT_TESTDATA();
        }
        if (path == QLatin1String("TEXT")) {
            path = m_install->folder() + "teks.mdb";
            QVERIFY(testing::writeFile(path, "bukan basis data sama sekali"));
        } else if (path == QLatin1String("JET") || path == QLatin1String("ACE")) {
            // The first page of an Access file: a four-byte page header, then the engine's signature, then
            // the file format version (0 Jet 3, 1 Jet 4, 2 and up ACE) and page data; the rest is zeros here.
            const bool jet = path == QLatin1String("JET");
            QByteArray page(jet ? 2048 : 4096, '\0');
            // The length 4 is given because the bytes include zeros, and a QByteArray built from
            // the bare literal would stop at the first one.
            page.replace(0, 4, QByteArray("\x00\x01\x00\x00", 4));
            // Both signatures are 15 characters long, so the replacement fills bytes 4 to 18,
            // keeps the page size and leaves the version at byte 20.
            page.replace(4, 15, jet ? "Standard Jet DB" : "Standard ACE DB");
            page[20] = jet ? '\0' : '\x02';
            path = m_install->folder() + (jet ? "lama.mdb" : "baru.accdb");
            QVERIFY(testing::writeFile(path, page));
        }
        Connection connection;
        connection.setConnectionString(connectionStringFor(path));
        try {
            // Asking for the database is what opens the file; setting the string above does not
            // look at it.
            connection.database();
            QFAIL("a file that is no database was opened");
        } catch (const Failure &failure) {
            // Every part of the reason ("a; b") is in the message, the file's own path among them for Access.
            for (const QString &part : reason.split(QStringLiteral("; "))) {
                QVERIFY2(failure.message().contains(part), qPrintable(failure.message()));
            }
            // For Access files the message must also give the import command with this very path
            // in quotes, not just the command's name.
            if (reason.contains(QLatin1String("import-mdb"))) {
                QVERIFY2(failure.message().contains(QStringLiteral("import-mdb \"%1\"").arg(path)),
                         qPrintable(failure.message()));
            }
        }
    }

    // The statement is set outside the checked expression: an unknown table is reported by open,
    // when the SQL reaches the database.
    void aRejectedStatementIsAFailure()
    {
        Query query(m_connectionPtr.get());
        query.setStatement("select * from TidakAda");
        QVERIFY_THROWS_EXCEPTION(Failure, query.open());
    }

private:
    std::unique_ptr<testing::Installation> m_install;
    std::unique_ptr<Connection> m_connectionPtr;
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
