// verdalis-tool import-mdb: Access files of other programs carried over into SQLite, read back the way the
// program and SQLite read them.

#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace verdalis;

namespace {

using testing::runTool;
using testing::ToolRun;

// A read-only SQLite connection for one test, closed when it goes.
class Sqlite
{
public:
    explicit Sqlite(const QString &path) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    ~Sqlite() { QSqlDatabase::removeDatabase(m_name); }

    // Every row of a statement, its values joined by '|' (NULL as "<null>").
    QStringList rows(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        QStringList result;
        if (!query.exec(statement)) {
            return {QStringLiteral("<error>")};
        }
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i) {
                values.append(query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            }
            result.append(values.join(QLatin1Char('|')));
        }
        return result;
    }

    // "name TYPE" of every column of a table, in order.
    QStringList columns(const QString &table) const
    {
        QStringList result;
        for (const QString &row : rows(QStringLiteral("select name, type from pragma_table_info('%1')").arg(table))) {
            result.append(row.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + row.section(QLatin1Char('|'), 1));
        }
        return result;
    }

private:
    QString m_name;
};

// The program's own column list of a table: "Jenis_Dokumen TEXT", "No_Data INTEGER", ...
QStringList programColumns(const QString &createStatement)
{
    const QString inner = createStatement.section(QLatin1Char('('), 1).chopped(1);
    QStringList columns;
    for (const QString &definition : inner.split(QStringLiteral(", "))) {
        columns.append(definition.trimmed());
    }
    return columns;
}

} // namespace

class TestImportMdb : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Every table of each file with its row count (the corpus README: nwind 9 tables, 4,032 rows).
    void everyTableAndRowIsCopied_data()
    {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("access 97") << "nwind.mdb" << QStringList{"Order Details: 2155 rows", "Orders: 830 rows",
                                                                 "Products: 77 rows",        "Shippers: 3 rows",
                                                                 "Categories: 8 rows",       "Customers: 91 rows",
                                                                 "Employees: 9 rows",        "Suppliers: 29 rows",
                                                                 "Umsätze: 830 rows"};
        QTest::newRow("access 2000") << "DateTestDatabase.mdb" << QStringList{"DateTest: 6 rows"};
        QTest::newRow("access 2007") << "ASampleDatabase.accdb" << QStringList{"Asset Items: 65 rows"};
    }

    void everyTableAndRowIsCopied()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, counts);
        const QString out = m_dir->filePath(QStringLiteral("out.db"));
        const ToolRun run = runTool({"import-mdb", testing::testDataPath("mdb/" + file), out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), counts);
        Sqlite db(out);
        int total = 0;
        for (const QString &line : counts) {
            const QString table = line.section(QStringLiteral(": "), 0, 0);
            const int rows = line.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toInt();
            QCOMPARE(db.rows(QStringLiteral("select count(*) from \"%1\"").arg(table)),
                     QStringList{QString::number(rows)});
            total += rows;
        }
        if (file == QLatin1String("nwind.mdb")) {
            QCOMPARE(total, 4032);
        }
    }

    // Column types, accented names decoded from Windows-1252, memo texts with their line breaks, pictures as
    // their bytes, currency and yes/no values.
    void valuesKeepTheirTypes()
    {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
        const QString out = m_dir->filePath(QStringLiteral("nwind.db"));
        const ToolRun run = runTool({"import-mdb", testing::testDataPath("mdb/nwind.mdb"), out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        Sqlite db(out);
        QCOMPARE(db.columns("Categories"),
                 (QStringList{"CategoryID INTEGER", "CategoryName TEXT", "Description TEXT", "Picture BLOB"}));
        QCOMPARE(db.columns("Orders").mid(0, 4),
                 (QStringList{"OrderID INTEGER", "CustomerID TEXT", "EmployeeID INTEGER", "OrderDate DATETIME"}));
        QCOMPARE(db.rows("select CompanyName, City from Customers where CustomerID in ('BOLID', 'FRANK') "
                         "order by CustomerID"),
                 (QStringList{"Bólido Comidas preparadas|Madrid", "Frankenversand|München"}));
        QCOMPARE(db.rows("select count(*) from sqlite_master where name = 'Umsätze'"), QStringList{"1"});
        QCOMPARE(db.rows("select typeof(OrderDate), typeof(Freight), typeof(EmployeeID) from Orders limit 1"),
                 QStringList{"text|real|integer"});
        // Every date is ISO-8601 text that SQLite's own date functions read back unchanged.
        QCOMPARE(
            db.rows("select count(*) from Orders where OrderDate is not null and "
                    "(OrderDate <> date(OrderDate) or OrderDate not glob '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]')"),
            QStringList{"0"});
        QCOMPARE(db.rows("select count(*) from Employees where typeof(Photo) = 'blob' and length(Photo) > 1000"),
                 QStringList{"9"});
        QCOMPARE(db.rows("select distinct Discontinued from Products order by 1"), (QStringList{"0", "1"}));
    }

    // Dates read from the stored day count, not from mdbtools' text: before 1900, before 1000 and in the year
    // 9999 each keeps its own year where mdbtools would print "1900-01-00"; a memo keeps its CR LF.
    void datesAndLineBreaksOfTheDateTestFile()
    {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
        const QString out = m_dir->filePath(QStringLiteral("dates.db"));
        const ToolRun run = runTool({"import-mdb", testing::testDataPath("mdb/DateTestDatabase.mdb"), out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        Sqlite db(out);
        const QStringList rows = db.rows("select IDCol, DateTimeCol, DateCol, TimeCol from DateTest order by IDCol");
        QCOMPARE(rows, (QStringList{"1|2021-12-02|2021-12-02|2021-12-02", "2|9999-01-01|9999-01-01|9999-01-01",
                                    "3|1898-01-01|1899-01-01|1900-01-01", "4|0632-01-01|0633-01-01|0634-01-01",
                                    "5|2021-12-02|2021-12-02|2021-12-02", "6|2021-12-02|2021-12-02|2021-12-02"}));
        QVERIFY(!run.out.contains(QLatin1String("1900-01-00")));
        QCOMPARE(db.rows("select LongTextCol from DateTest where IDCol = 6"), QStringList{"New line\r\nin field"});
    }

    // Tables named Peraturan and Isi_Kamus (any case) get exactly the program's columns and types first, filled
    // from the Access columns of the same name in any case; the program's data layer then reads them. The
    // corpus has no such tables, so a copy of nwind has two of its tables and four of its columns renamed in
    // place (names of the same length).
    void catalogueAndDictionaryGetTheProgramsSchema()
    {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
        QByteArray bytes = testing::readFileForTest(testing::testDataPath("mdb/nwind.mdb"));
        QVERIFY(!bytes.isEmpty());
        bytes.replace("Employees", "Peraturan").replace("Customers", "Isi_Kamus");
        bytes.replace("Address", "PERIHAL").replace("Country", "Tentang");
        bytes.replace("City", "kata").replace("PostalCode", "Penjelasan");
        const QString access = m_dir->filePath(QStringLiteral("lama.mdb"));
        QVERIFY(testing::writeFile(access, bytes));
        const QString out = m_dir->filePath(QStringLiteral("katalog.db"));
        const ToolRun run = runTool({"import-mdb", access, out, "peraturan", "Isi_Kamus"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("Peraturan: 9 rows\nIsi_Kamus: 91 rows\n"));
        QVERIFY2(run.err.contains(QLatin1String("Peraturan: column No_Data is not in the Access table; left empty")),
                 qPrintable(run.err));

        Sqlite db(out);
        const QStringList peraturan = programColumns(catalogue::createCatalogueStatement());
        QCOMPARE(db.columns("Peraturan").mid(0, peraturan.size()), peraturan);
        QVERIFY(db.columns("Peraturan").contains(QStringLiteral("LastName TEXT"))); // kept after the program's
        const QStringList isiKamus = programColumns(catalogue::createReferenceStatement());
        QCOMPARE(db.columns("Isi_Kamus").mid(0, isiKamus.size()), isiKamus);
        QCOMPARE(db.rows("select Kata, Penjelasan from Isi_Kamus where CustomerID = 'FRANK'"),
                 QStringList{"München|80805"});

        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(out));
        catalogue::Query query(&connection);
        query.setStatement(catalogue::wholeCatalogueStatement());
        query.open();
        QCOMPARE(query.recordCount(), 9);
        QStringList countries;
        for (int n = 1; n <= query.recordCount(); ++n) {
            query.moveTo(n);
            countries.append(query.fieldAsText(QStringLiteral("Tentang")));
            QVERIFY(!query.fieldAsText(QStringLiteral("Perihal")).isEmpty());
            QVERIFY(query.fieldAsText(QStringLiteral("No_Data")).isEmpty());
        }
        countries.removeDuplicates();
        countries.sort();
        QCOMPARE(countries, (QStringList{"UK", "USA"}));
    }

    // A failed or refused import leaves OUT.db as it was, and says why with the exit code scripts rely on.
    void refusalsLeaveTheOutputAlone_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "@" is the temporary folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output named") << QStringList{"@/lama.mdb"} << 2 << "expected FILE.mdb and OUT.db";
        QTest::newRow("unknown option") << QStringList{"--fast", "@/lama.mdb", "@/out.db"} << 2
                                        << "unknown option --fast";
        QTest::newRow("missing Access file") << QStringList{"@/tidak-ada.mdb", "@/baru.db"} << 1 << "not a file";
        QTest::newRow("not an Access file") << QStringList{"@/teks.mdb", "@/baru.db"} << 1 << "not an Access database";
        QTest::newRow("output exists") << QStringList{"@/teks.mdb", "@/ada.db"} << 1 << "--force replaces it";
    }

    void refusalsLeaveTheOutputAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(testing::writeFile(m_dir->filePath("teks.mdb"), "bukan basis data Access"));
        QVERIFY(testing::writeFile(m_dir->filePath("ada.db"), "isi lama"));
        QStringList args{QStringLiteral("import-mdb")};
        for (const QString &a : arguments) {
            args.append(QString(a).replace(QLatin1Char('@'), m_dir->path()));
        }
        const ToolRun run = runTool(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(testing::readFileForTest(m_dir->filePath("ada.db")), QByteArray("isi lama"));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("baru.db")));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"ada.db", "teks.mdb"}));
    }

    // A table that is not in the file fails before anything is written, naming the tables it has; --force
    // replaces an existing output only when the import succeeds.
    void unknownTableAndForce()
    {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
        const QString out = m_dir->filePath(QStringLiteral("out.db"));
        QVERIFY(testing::writeFile(out, "isi lama"));
        ToolRun run =
            runTool({"import-mdb", "--force", testing::testDataPath("mdb/DateTestDatabase.mdb"), out, "Nope"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("no table \"Nope\"; its tables are: DateTest")), qPrintable(run.err));
        QCOMPARE(testing::readFileForTest(out), QByteArray("isi lama"));
        run = runTool({"import-mdb", "--force", testing::testDataPath("mdb/DateTestDatabase.mdb"), out, "datetest"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(Sqlite(out).rows("select count(*) from DateTest"), QStringList{"6"});
        QVERIFY(QFileInfo(out).permissions() & QFileDevice::ReadOther);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestImportMdb)
#include "tst_importmdb.moc"
