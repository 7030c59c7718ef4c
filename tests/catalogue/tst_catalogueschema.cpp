// The catalogue and reference tables as the data tool and the tests create them, and their records read back
// through the data layer the way the program reads them.
#include "base/Failure.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::catalogue;

// Needed so that a whole record can be a data column of recordReadsBackAsTheProgramReadsIt.
Q_DECLARE_METATYPE(verdalis::catalogue::CatalogueRecord)

namespace {

// "name TYPE" of every column of `table`, in the order the table declares them.
QStringList declaredColumns(Connection &connection, const QString &table)
{
    Query info(&connection);
    info.setStatement(QStringLiteral("select name, type from pragma_table_info(?) order by cid"), {table});
    info.open();
    QStringList columns;
    // Query counts its records from 1, so the loop runs from 1 up to and including recordCount,
    // and its body is skipped for an empty result.
    for (int r = 1; r <= info.recordCount(); ++r) {
        info.moveTo(r);
        columns.append(info.fieldAsText(QStringLiteral("name")) + QLatin1Char(' ') +
                       info.fieldAsText(QStringLiteral("type")));
    }
    return columns;
}

// The names of the tables the database holds.
QStringList tablesOf(Connection &connection)
{
    Query tables(&connection);
    // The type condition leaves out indexes and views, and sorting by name keeps the list
    // independent of the order in which tables were created.
    tables.setStatement(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    tables.open();
    QStringList names;
    for (int r = 1; r <= tables.recordCount(); ++r) {
        tables.moveTo(r);
        names.append(tables.fieldAsText(QStringLiteral("name")));
    }
    return names;
}

} // namespace

// Works on two databases in one temporary folder, a catalogue and a reference database, each with
// its own connection. Both are created anew with empty tables for every test function and data
// row, so the tests may insert records or close a connection without affecting one another.
class TestCatalogueSchema : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void catalogueHasTheColumnsTheDataLayerReads();
    void referenceDatabaseHasTheColumnsTheDataLayerReads();
    void recordReadsBackAsTheProgramReadsIt_data();
    void recordReadsBackAsTheProgramReadsIt();
    void entriesReadBackAsStored();
    void createLeavesAnExistingFileAlone_data();
    void createLeavesAnExistingFileAlone();
    void createInAMissingFolderFailsAndLeavesNothing();
    void rejectedInsertThrowsTheDatabaseText();

private:
    // Declared first so that it is destroyed last, after the connections to the files inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_catalogue;
    QString m_reference;
    // Opened on the catalogue file; m_entries is its counterpart on the reference database.
    // rejectedInsertThrowsTheDatabaseText swaps the two on purpose.
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Connection> m_entries;
};

void TestCatalogueSchema::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_catalogue = m_dir->filePath(QStringLiteral("Peraturan.mdb"));
    m_reference = m_dir->filePath(QStringLiteral("KamusRimbawan.mdb"));
    // An exception that escaped a test function would end the run, so a Failure is turned into a
    // test failure carrying its message. QFAIL returns from init at once and leaves both
    // connections null, which cleanup copes with.
    try {
        createCatalogue(m_catalogue);
        createReferenceDatabase(m_reference);
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
    m_connection = std::make_unique<Connection>();
    m_connection->setConnectionString(connectionStringFor(m_catalogue));
    m_entries = std::make_unique<Connection>();
    m_entries->setConnectionString(connectionStringFor(m_reference));
}

// The connections are closed before the folder goes: QTemporaryDir deletes its contents when
// destroyed, and on Windows a file that is still open can't be deleted. Either pointer may be null
// already, as after createLeavesAnExistingFileAlone, and reset accepts that.
void TestCatalogueSchema::cleanup()
{
    m_entries.reset();
    m_connection.reset();
    m_dir.reset();
}

void TestCatalogueSchema::catalogueHasTheColumnsTheDataLayerReads()
{
    // The whole list is compared, so an additional table fails as well, even the sqlite_sequence
    // table that SQLite adds for an AUTOINCREMENT column.
    QCOMPARE(tablesOf(*m_connection), QStringList{QStringLiteral("Peraturan")});
    // These are the types as declared. SQLite has no date storage of its own, and a value such as
    // "2004-03-17 08:30:05" in a DATETIME column is kept as text.
    QCOMPARE(declaredColumns(*m_connection, catalogueTable()),
             (QStringList{"Jenis_Dokumen TEXT", "No_Data INTEGER", "No_Dokumen TEXT", "Tanggal DATETIME",
                          "Perihal TEXT", "Tentang TEXT", "Singkatan TEXT", "LinkFiles TEXT"}));
    Query catalogue(m_connection.get());
    catalogue.setStatement(wholeCatalogueStatement());
    catalogue.open();
    // Ties the created table to catalogueColumns(), the list that the read-back test below walks
    // through; a column added to only one of them fails here.
    QCOMPARE(catalogue.columns(), catalogueColumns());
    QCOMPARE(catalogue.recordCount(), 0);
}

void TestCatalogueSchema::referenceDatabaseHasTheColumnsTheDataLayerReads()
{
    QCOMPARE(tablesOf(*m_entries), QStringList{QStringLiteral("Isi_Kamus")});
    QCOMPARE(declaredColumns(*m_entries, referenceTable()), (QStringList{"Kata TEXT", "Penjelasan TEXT"}));
    Query entries(m_entries.get());
    entries.setStatement(QStringList{QStringLiteral("select * from Isi_Kamus"), QStringLiteral("order by Kata")});
    entries.open();
    // The columns of an opened result are known even when it holds no record, so the empty table
    // is enough for this check.
    QCOMPARE(entries.columns(), referenceColumns());
    QCOMPARE(entries.recordCount(), 0);
}

void TestCatalogueSchema::recordReadsBackAsTheProgramReadsIt_data()
{
    QTest::addColumn<CatalogueRecord>("record");
    QTest::addColumn<QStringList>("fields"); // fieldAsText of the eight columns, in table order
    // Lists its names in table order too, because the two lists are compared element by element.
    QTest::addColumn<QStringList>("nullColumns");

    // Perihal holds text that would close the insert and drop the table if it were pasted into the
    // SQL, and the other fields mix both kinds of quote, per cent signs and a line break. The
    // stored date 2004-03-17 08:30:05 must read as 17/03/2004 08:30:05. The last two fields are
    // null strings and so must be stored as null.
    QTest::newRow("quotes, per cent signs and a date with a time")
        << CatalogueRecord{QStringLiteral("Keputusan 'Menteri' \"Khusus\""),
                           4217,
                           QStringLiteral("SK.12/Menhut-II/2004 100%"),
                           QStringLiteral("2004-03-17 08:30:05"),
                           QStringLiteral("Hutan_lindung'); drop table Peraturan; --"),
                           QStringLiteral("Tarif 50% untuk \"Kayu\" O'Neil\r\nbaris kedua"),
                           QString(),
                           QString()}
        << QStringList{"Keputusan 'Menteri' \"Khusus\"",
                       "4217",
                       "SK.12/Menhut-II/2004 100%",
                       "17/03/2004 08:30:05",
                       "Hutan_lindung'); drop table Peraturan; --",
                       "Tarif 50% untuk \"Kayu\" O'Neil\r\nbaris kedua",
                       "",
                       ""}
        << QStringList{"Singkatan", "LinkFiles"};
    // With every field filled, no column may read as null. The stored 1999-09-30 has no time and
    // reads as 30/09/1999, and the "%" in the link must come through unchanged.
    QTest::newRow("a date alone, short form and link given")
        << CatalogueRecord{QStringLiteral("Undang-Undang"), 1041,
                           QStringLiteral("UU 41/1999"),    QStringLiteral("1999-09-30"),
                           QStringLiteral("Kehutanan"),     QStringLiteral("Kehutanan"),
                           QStringLiteral("UU 41'99"),      QStringLiteral("1041.rtf;%.rtf")}
        << QStringList{"Undang-Undang", "1041",      "UU 41/1999", "30/09/1999",
                       "Kehutanan",     "Kehutanan", "UU 41'99",   "1041.rtf;%.rtf"}
        << QStringList{};
    // A time of 00:00:00 is dropped, so 2007-01-08 00:00:00 reads as 08/01/2007. Read as text, a
    // stored midnight therefore can't be told from a date without a time.
    QTest::newRow("midnight reads as the date alone")
        << CatalogueRecord{QStringLiteral("Peraturan Pemerintah"),
                           2006,
                           QStringLiteral("PP 6/2007"),
                           QStringLiteral("2007-01-08 00:00:00"),
                           QString(),
                           QStringLiteral("Tata Hutan"),
                           QString(),
                           QString()}
        << QStringList{"Peraturan Pemerintah", "2006", "PP 6/2007", "08/01/2007", "", "Tata Hutan", "", ""}
        << QStringList{"Perihal", "Singkatan", "LinkFiles"};
    // 2147483647 is the largest signed 32-bit integer. No_Dokumen is given as empty text, not as
    // null, and so is missing from the list of null columns although it reads the same as its
    // neighbours.
    QTest::newRow("a null type and no date, the largest catalogue number")
        << CatalogueRecord{QString(), 2147483647, QStringLiteral(""), QString(),
                           QString(), QString(),  QString(),          QString()}
        << QStringList{"", "2147483647", "", "", "", "", "", ""}
        << QStringList{"Jenis_Dokumen", "Tanggal", "Perihal", "Tentang", "Singkatan", "LinkFiles"};
    // QStringLiteral("") is empty but not null, while QString() is null. The two compare equal as
    // strings, so the difference shows only in the list of null columns: Jenis_Dokumen, Perihal
    // and Tentang must not be in it.
    QTest::newRow("an empty type stays the empty text")
        << CatalogueRecord{QStringLiteral(""),  9,
                           QStringLiteral("-"), QStringLiteral("2001-12-31"),
                           QStringLiteral(""),  QStringLiteral(""),
                           QString(),           QString()}
        << QStringList{"", "9", "-", "31/12/2001", "", "", "", ""} << QStringList{"Singkatan", "LinkFiles"};
}

// Inserts the row's record between two others, reads it back through a filter on its number, and
// compares both the texts and which columns are null. The neighbours take the numbers 1 and 3, so
// a new data row must use another number or the count of one below fails.
void TestCatalogueSchema::recordReadsBackAsTheProgramReadsIt()
{
    QFETCH(CatalogueRecord, record);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, nullColumns);

    // A neighbour on each side, so a value that leaked into the statement would show on them too.
    CatalogueRecord before;
    before.jenisDokumen = QStringLiteral("Undang-Undang");
    before.noData = 1;
    CatalogueRecord after = before;
    after.noData = 3;
    insertRecord(*m_connection, before);
    insertRecord(*m_connection, record);
    insertRecord(*m_connection, after);

    Query catalogue(m_connection.get());
    catalogue.setStatement(wholeCatalogueStatement());
    catalogue.open();
    // Three records also show that the table survived the text with "drop table" in it.
    QCOMPARE(catalogue.recordCount(), 3);
    // locateRecord reports whether the number was found and narrows the result to that single
    // record, which the next check relies on.
    QVERIFY(catalogue.locateRecord(QString::number(record.noData)));
    QCOMPARE(catalogue.recordCount(), 1);
    QStringList read;
    QStringList readNull;
    for (const QString &column : catalogueColumns()) {
        read.append(catalogue.fieldAsText(column));
        // fieldAsText gives empty text for null and for empty alike, so null has to be asked of
        // the raw value.
        if (catalogue.value(column).isNull()) {
            readNull.append(column);
        }
    }
    QCOMPARE(read, fields);
    QCOMPARE(readNull, nullColumns);
    // The search covers the whole opened result again, not just the one record left by the
    // previous filter; otherwise number 3 could not be found here.
    QVERIFY(catalogue.locateRecord(QStringLiteral("3")));
    QCOMPARE(catalogue.fieldAsText(QStringLiteral("Jenis_Dokumen")), QStringLiteral("Undang-Undang"));

    // The number is stored as a number, so the year filter's and the statistics' SQL compare it as one.
    Query stored(m_connection.get());
    // typeof gives the storage class of the value itself, not the declared type of the column,
    // which SQLite does not enforce by default.
    stored.setStatement(QStringLiteral("select typeof(No_Data) as t from Peraturan where No_Data = ?"),
                        {record.noData});
    stored.open();
    QCOMPARE(stored.recordCount(), 1);
    QCOMPARE(stored.fieldAsText(QStringLiteral("t")), QStringLiteral("integer"));
}

// Covers quotes, per cent signs and a line break in an entry, and the difference between a null
// explanation (DAS) and an empty one (RKT). The entries come back sorted by Kata, so DAS precedes
// O'Neil although it was inserted second.
void TestCatalogueSchema::entriesReadBackAsStored()
{
    insertEntry(*m_entries, QStringLiteral("O'Neil \"%\""), QStringLiteral("Baris satu\r\nbaris_dua 100%"));
    insertEntry(*m_entries, QStringLiteral("DAS"), QString());
    insertEntry(*m_entries, QStringLiteral("RKT"), QStringLiteral(""));

    Query entries(m_entries.get());
    entries.setStatement(QStringList{QStringLiteral("select * from Isi_Kamus"), QStringLiteral("order by Kata")});
    entries.open();
    QStringList read;
    for (int r = 1; r <= entries.recordCount(); ++r) {
        entries.moveTo(r);
        // The suffix makes null visible in the compared text: DAS reads as "DAS= (null)" and RKT
        // as "RKT=".
        read.append(entries.fieldAsText(QStringLiteral("Kata")) + QLatin1Char('=') +
                    entries.fieldAsText(QStringLiteral("Penjelasan")) +
                    (entries.value(QStringLiteral("Penjelasan")).isNull() ? QStringLiteral(" (null)") : QString()));
    }
    QCOMPARE(read, (QStringList{"DAS= (null)", "O'Neil \"%\"=Baris satu\r\nbaris_dua 100%", "RKT="}));
}

// The four rows combine both create functions with both kinds of existing file, so neither
// function may replace a file, whether it is already a database or not.
void TestCatalogueSchema::createLeavesAnExistingFileAlone_data()
{
    QTest::addColumn<bool>("catalogue"); // createCatalogue, else createReferenceDatabase
    QTest::addColumn<bool>("database");  // the file there is a catalogue holding a record, else other bytes

    QTest::newRow("catalogue over a catalogue") << true << true;
    QTest::newRow("catalogue over other bytes") << true << false;
    QTest::newRow("reference database over a catalogue") << false << true;
    QTest::newRow("reference database over other bytes") << false << false;
}

void TestCatalogueSchema::createLeavesAnExistingFileAlone()
{
    QFETCH(bool, catalogue);
    QFETCH(bool, database);

    // The catalogue that init made serves as the existing database; for other bytes a separate
    // text file is written next to it.
    const QString path = database ? m_catalogue : m_dir->filePath(QStringLiteral("catatan.txt"));
    if (database) {
        CatalogueRecord record;
        record.noData = 12;
        record.noDokumen = QStringLiteral("UU 5/1990");
        insertRecord(*m_connection, record);
        // Closes the catalogue before its bytes are read, so that no open connection can still
        // change the file between the two readings. The pointer stays null for the rest of the
        // test.
        m_connection.reset();
    } else {
        QVERIFY(testing::writeFile(path, "bukan basis data"));
    }
    const QByteArray bytes = testing::readFileForTest(path);
    // An empty snapshot would also match a file that had been emptied, and the final comparison
    // would prove nothing.
    QVERIFY(!bytes.isEmpty());

    try {
        if (catalogue) {
            createCatalogue(path);
        } else {
            createReferenceDatabase(path);
        }
        // Reached only if the create call returned normally, which means it accepted the existing
        // file.
        QFAIL("created over an existing file");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(path), qPrintable(failure.message()));
    }
    QCOMPARE(testing::readFileForTest(path), bytes);
}

// Two folder levels are missing. The create call must fail with a message that names the full
// path, and no file may be there afterwards.
void TestCatalogueSchema::createInAMissingFolderFailsAndLeavesNothing()
{
    const QString path = m_dir->filePath(QStringLiteral("tidak/ada/Peraturan.mdb"));
    try {
        createCatalogue(path);
        QFAIL("created in a folder that does not exist");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(path), qPrintable(failure.message()));
    }
    QVERIFY(!QFile::exists(path));
}

// Each insert goes to the database that lacks its table, and the message must contain the table's
// name, as SQLite's own "no such table" text does. Neither file name contains the table name
// looked for, so a message giving only the path would not pass.
void TestCatalogueSchema::rejectedInsertThrowsTheDatabaseText()
{
    CatalogueRecord record;
    record.noData = 5;
    try {
        insertRecord(*m_entries, record);
        QFAIL("a record went into a database without Peraturan");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(QStringLiteral("Peraturan")), qPrintable(failure.message()));
    }
    try {
        insertEntry(*m_connection, QStringLiteral("DAS"), QStringLiteral("Daerah Aliran Sungai"));
        QFAIL("an entry went into a database without Isi_Kamus");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(QStringLiteral("Isi_Kamus")), qPrintable(failure.message()));
    }
    // The connection is still usable after its rejected insert, and the catalogue has gained no
    // record from either attempt.
    Query catalogue(m_connection.get());
    catalogue.setStatement(wholeCatalogueStatement());
    catalogue.open();
    QCOMPARE(catalogue.recordCount(), 0);
}

QTEST_GUILESS_MAIN(TestCatalogueSchema)
#include "tst_catalogueschema.moc"
