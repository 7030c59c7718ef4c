// The start-up update of the catalogue from tagged content files, on a fresh SQLite catalogue per test.
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/CatalogueUpdate.h"
#include "catalogue/Database.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::catalogue;

namespace {

// A content file body with the given header values; an empty value leaves its tag out.
QByteArray contentFile(const QString &noDokumen, const QString &tanggal, const QString &tentang,
                       const QString &perihal = QString(), const QString &jenis = QString())
{
    QString text = QStringLiteral("PERATURAN KEHUTANAN\r\n");
    if (!jenis.isEmpty()) {
        text += QStringLiteral("<Jenis_Dokumen>%1<Jenis_Dokumen>\r\n").arg(jenis);
    }
    text += QStringLiteral("<No_Dokumen>%1<No_Dokumen>\r\n").arg(noDokumen);
    if (!tanggal.isEmpty()) {
        text += QStringLiteral("<Tanggal>%1<Tanggal>\r\n").arg(tanggal);
    }
    if (!tentang.isEmpty()) {
        text += QStringLiteral("<Tentang>%1<Tentang>\r\n").arg(tentang);
    }
    if (!perihal.isEmpty()) {
        text += QStringLiteral("<Perihal>%1<Perihal>\r\n").arg(perihal);
    }
    text += QStringLiteral("Pasal 1\r\nHutan lindung dikelola oleh pemerintah daerah.\r\n");
    return text::encode1252(text);
}

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addsUncataloguedHits_data();
    void addsUncataloguedHits();
    void storesValuesAsTheyStand();
    void multiLineValueKeepsItsLineBreaks();
    void failuresAreListedAndStopNothing_data();
    void failuresAreListedAndStopNothing();
    void existingRecordIsLeftAlone();
    void noHitsAddsNothing();
    void closedCatalogueAddsNothing();
    void recordFilterStaysOnTheLastHit();
    void typeOfNumber_data();
    void typeOfNumber();

private:
    void writeContent(const QString &name, const QByteArray &bytes);
    void insertExisting(qint64 number, const QString &type, const QString &noDokumen);
    UpdateOutcome run(const QStringList &hits);
    // "No_Data|Jenis_Dokumen|No_Dokumen|Tanggal|Perihal|Tentang" per record, by number.
    QStringList records();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_content;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Query> m_catalogue;
    QStringList m_statuses;
};

void TestUpdate::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_content = m_dir->path() + QStringLiteral("/File/Content/");
    QVERIFY(QDir().mkpath(m_content));
    const QString database = m_dir->path() + QStringLiteral("/peraturan.mdb");
    try {
        createCatalogue(database);
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
    m_connection = std::make_unique<Connection>();
    m_connection->setConnectionString(connectionStringFor(database));
    m_statuses.clear();
}

void TestUpdate::cleanup()
{
    m_catalogue.reset();
    m_connection.reset();
    m_dir.reset();
}

void TestUpdate::writeContent(const QString &name, const QByteArray &bytes)
{
    QVERIFY(testing::writeFile(m_content + name, bytes));
}

void TestUpdate::insertExisting(qint64 number, const QString &type, const QString &noDokumen)
{
    insertRecord(*m_connection,
                 CatalogueRecord{type, number, noDokumen, QStringLiteral("1999-01-05"), QStringLiteral("lama"),
                                 QStringLiteral("Catatan lama"), QString(), QString()});
}

UpdateOutcome TestUpdate::run(const QStringList &hits)
{
    m_catalogue = std::make_unique<Query>(m_connection.get());
    m_catalogue->setStatement(QStringLiteral("select * from Peraturan order by Jenis_Dokumen, Tanggal desc"));
    m_catalogue->open();
    return addTaggedContentFiles(hits, m_content, *m_catalogue, *m_connection,
                                 [this](const QString &status) { m_statuses.append(status); });
}

QStringList TestUpdate::records()
{
    Query query(m_connection.get());
    query.setStatement(QStringLiteral("select No_Data, typeof(No_Data) as t, Jenis_Dokumen, No_Dokumen, Tanggal, "
                                      "Perihal, Tentang, Singkatan, LinkFiles from Peraturan order by No_Data"));
    query.open();
    QStringList rows;
    for (int r = 1; r <= query.recordCount(); ++r) {
        query.moveTo(r);
        // A number stored as text, or a link that is not null, would be a fault of the insert.
        if (query.value(QStringLiteral("t")).toString() != QLatin1String("integer")) {
            rows.append(QStringLiteral("NOT AN INTEGER"));
        }
        if (!query.value(QStringLiteral("Singkatan")).isNull() || !query.value(QStringLiteral("LinkFiles")).isNull()) {
            rows.append(QStringLiteral("NOT NULL"));
        }
        QStringList fields;
        for (const char *column : {"No_Data", "Jenis_Dokumen", "No_Dokumen", "Tanggal", "Perihal", "Tentang"}) {
            fields.append(query.value(QString::fromLatin1(column)).toString());
        }
        rows.append(fields.join(QLatin1Char('|')));
    }
    return rows;
}

void TestUpdate::addsUncataloguedHits_data()
{
    QTest::addColumn<QStringList>("files"); // "NAME=NO_DOKUMEN;TANGGAL;JENIS"
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QStringList>("expected"); // "No_Data|Jenis_Dokumen|No_Dokumen|Tanggal" of the new records
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("passedOver");

    QTest::newRow("type from the first digit when the file names none")
        << QStringList{"1001.mil=UU 5/1990;17/03/1990;",    "2001.mil=PP 6/1999;1999-06-01;",
                       "4001.mil=P.12/2004;2 Juni 2004;",   "6001.mil=SK.7/2001;01/02/2001;",
                       "8001.mil=Kep-3/1998;3 Maret 1998;", "9001.mil=SK.9/VI/2003;2003-09-09;",
                       "0701.mil=Tanpa Jenis;2000-01-01;"}
        << QStringList{"1001.mil", "2001.mil", "4001.mil", "6001.mil", "8001.mil", "9001.mil", "0701.mil"}
        << QStringList{"701||Tanpa Jenis|2000-01-01",
                       "1001|Undang-Undang|UU 5/1990|1990-03-17",
                       "2001|Peraturan Pemerintah|PP 6/1999|1999-06-01",
                       "4001|Peraturan Menteri Kehutanan|P.12/2004|2004-06-02",
                       "6001|Keputusan Menteri Kehutanan|SK.7/2001|2001-02-01",
                       "8001|Keputusan Kepala BAPEDAL|Kep-3/1998|1998-03-03",
                       "9001|Keputusan Eselon I|SK.9/VI/2003|2003-09-09"}
        << QStringList{"Tambah Data (0-7) : UU 5/1990",  "Tambah Data (1-7) : PP 6/1999",
                       "Tambah Data (2-7) : P.12/2004",  "Tambah Data (3-7) : SK.7/2001",
                       "Tambah Data (4-7) : Kep-3/1998", "Tambah Data (5-7) : SK.9/VI/2003",
                       "Tambah Data (6-7) : Tanpa Jenis"}
        << QStringList{};

    QTest::newRow("a named type wins over the first digit")
        << QStringList{"4100.mil=P.1/2005;2005-01-10;Peraturan Bersama",
                       "3100.mil=Inpres 1/2005;2005-02-10;Instruksi Presiden"}
        << QStringList{"4100.mil", "3100.mil"}
        << QStringList{"3100|Instruksi Presiden|Inpres 1/2005|2005-02-10", "4100|Peraturan Bersama|P.1/2005|2005-01-10"}
        << QStringList{"Tambah Data (0-2) : P.1/2005", "Tambah Data (1-2) : Inpres 1/2005"} << QStringList{};

    QTest::newRow("3, 5 and 7 without a type are passed over, and still counted in the index")
        << QStringList{"401.mil=P.1/2006;2006-01-01;", "301.mil=X.3;2006-01-02;", "402.mil=P.2/2006;2006-01-03;",
                       "501.mil=X.5;2006-01-04;",      "701.mil=X.7;2006-01-05;", "403.mil=P.3/2006;2006-01-06;"}
        << QStringList{"401.mil", "301.mil", "402.mil", "501.mil", "701.mil", "403.mil"}
        << QStringList{"401|Peraturan Menteri Kehutanan|P.1/2006|2006-01-01",
                       "402|Peraturan Menteri Kehutanan|P.2/2006|2006-01-03",
                       "403|Peraturan Menteri Kehutanan|P.3/2006|2006-01-06"}
        << QStringList{"Tambah Data (0-6) : P.1/2006", "Tambah Data (2-6) : P.2/2006", "Tambah Data (5-6) : P.3/2006"}
        << QStringList{"301.mil", "501.mil", "701.mil"};

    QTest::newRow("hits already catalogued are no candidates and are not counted")
        << QStringList{"100.mil=UU 1/1967;1967-01-01;", "101.mil=UU 2/1968;1968-02-02;",
                       "102.mil=UU 3/1969;1969-03-03;"}
        << QStringList{"100.mil", "101.mil", "102.mil"} << QStringList{"101|Undang-Undang|UU 2/1968|1968-02-02"}
        << QStringList{"Tambah Data (0-1) : UU 2/1968"} << QStringList{};

    QTest::newRow("a hit not ending in .mil reads the .mil file of its number")
        << QStringList{"150.mil=UU 9/1985;1985-05-05;", "150.txt=salinan;2001-01-01;"} << QStringList{"150.txt"}
        << QStringList{"150|Undang-Undang|UU 9/1985|1985-05-05"} << QStringList{"Tambah Data (0-1) : UU 9/1985"}
        << QStringList{};

    QTest::newRow("a leading zero names the same number")
        << QStringList{"0123.mil=UU 4/1980;1980-04-04;"} << QStringList{"0123.mil"}
        << QStringList{"123||UU 4/1980|1980-04-04"} << QStringList{"Tambah Data (0-1) : UU 4/1980"} << QStringList{};
}

void TestUpdate::addsUncataloguedHits()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, hits);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, passedOver);

    insertExisting(100, QStringLiteral("Undang-Undang"), QStringLiteral("UU 1/1967"));
    insertExisting(102, QStringLiteral("Undang-Undang"), QStringLiteral("UU 3/1969"));
    for (const QString &file : files) {
        const QString name = file.section(QLatin1Char('='), 0, 0);
        const QStringList values = file.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
        writeContent(name,
                     contentFile(values[0], values[1], QStringLiteral("Judul ") + values[0], QString(), values[2]));
    }

    const UpdateOutcome outcome = run(hits);

    QStringList added;
    for (const QString &record : records()) {
        const QStringList fields = record.split(QLatin1Char('|'));
        if (fields[0] == QLatin1String("100") || fields[0] == QLatin1String("102")) {
            continue;
        }
        added.append(fields.mid(0, 4).join(QLatin1Char('|')));
    }
    QCOMPARE(added, expected);
    QCOMPARE(m_statuses, statuses);
    QCOMPARE(outcome.added, expected.size());
    QCOMPARE(outcome.notAdded, QStringList());
    QCOMPARE(outcome.passedOver, passedOver);
}

void TestUpdate::storesValuesAsTheyStand()
{
    writeContent(QStringLiteral("4201.mil"),
                 contentFile(QStringLiteral("P.7/Menhut-II/2004"), QStringLiteral("17/03/2004"),
                             QStringLiteral("Pengelolaan Hutan 'Lindung' di Daerah Aliran Sungai"),
                             QStringLiteral("Rehabilitasi lahan; kawasan O'Brien")));
    writeContent(QStringLiteral("4202.mil"),
                 contentFile(QStringLiteral("P.8/Menhut-II/2004"), QStringLiteral("18 Maret 2004"), QString()));
    const UpdateOutcome outcome = run({QStringLiteral("4201.mil"), QStringLiteral("4202.mil")});

    QCOMPARE(outcome.added, 2);
    QCOMPARE(records(),
             (QStringList{"4201|Peraturan Menteri Kehutanan|P.7/Menhut-II/2004|2004-03-17|"
                          "Rehabilitasi lahan; kawasan O'Brien|Pengelolaan Hutan 'Lindung' di Daerah Aliran Sungai",
                          "4202|Peraturan Menteri Kehutanan|P.8/Menhut-II/2004|2004-03-18||"}));
}

void TestUpdate::multiLineValueKeepsItsLineBreaks()
{
    writeContent(QStringLiteral("1300.mil"),
                 text::encode1252(QStringLiteral("<Tentang>Kehutanan\r\ndan Perkebunan<Tentang>\r\n"
                                                 "<No_Dokumen>UU 41/1999<No_Dokumen><Tanggal>30/09/1999<Tanggal>\n"
                                                 "isi\n")));
    const UpdateOutcome outcome = run({QStringLiteral("1300.mil")});
    QCOMPARE(outcome.added, 1);
    QCOMPARE(records(), QStringList{"1300|Undang-Undang|UU 41/1999|1999-09-30||Kehutanan\r\ndan Perkebunan"});
}

void TestUpdate::failuresAreListedAndStopNothing_data()
{
    QTest::addColumn<QString>("badName");
    QTest::addColumn<QByteArray>("badContent"); // written as badName unless empty
    QTest::addColumn<QString>("reasonPart");

    QTest::newRow("date in no accepted form")
        << "4301.mil" << contentFile("P.1/2007", "March 17th, 2007", "Judul") << "tidak dapat dibaca";
    QTest::newRow("a day the calendar does not have")
        << "4301.mil" << contentFile("P.1/2007", "31/02/2007", "Judul") << "tidak ada di kalender";
    QTest::newRow("no date at all") << "4301.mil" << contentFile("P.1/2007", "", "Judul") << "tanggal kosong";
    QTest::newRow("tags in another letter case read as empty")
        << "4301.mil" << text::encode1252("<no_dokumen>P.1/2007<no_dokumen><tanggal>2007-01-01<tanggal>")
        << "tanggal kosong";
    QTest::newRow("a name that is no number") << "abc.mil" << contentFile("P.1/2007", "2007-01-01", "Judul") << "bukan";
    QTest::newRow("a number with letters") << "43a1.mil" << contentFile("P.1/2007", "2007-01-01", "Judul") << "bukan";
    QTest::newRow("a name without a dot") << "4301" << contentFile("P.1/2007", "2007-01-01", "Judul") << "bukan";
    QTest::newRow("the .mil file of the number is missing")
        << "4301.txt" << contentFile("P.1/2007", "2007-01-01", "Judul") << "4301.mil";
}

void TestUpdate::failuresAreListedAndStopNothing()
{
    QFETCH(QString, badName);
    QFETCH(QByteArray, badContent);
    QFETCH(QString, reasonPart);

    writeContent(QStringLiteral("4300.mil"),
                 contentFile(QStringLiteral("P.0/2007"), QStringLiteral("2007-01-01"), QStringLiteral("Sebelum")));
    writeContent(badName, badContent);
    writeContent(QStringLiteral("4302.mil"),
                 contentFile(QStringLiteral("P.2/2007"), QStringLiteral("2007-01-02"), QStringLiteral("Sesudah")));
    const UpdateOutcome outcome = run({QStringLiteral("4300.mil"), badName, QStringLiteral("4302.mil")});

    QCOMPARE(outcome.added, 2);
    QCOMPARE(outcome.notAdded.size(), 1);
    QVERIFY2(outcome.notAdded.first().startsWith(badName + QStringLiteral(": ")), qPrintable(outcome.notAdded.first()));
    QVERIFY2(outcome.notAdded.first().contains(reasonPart), qPrintable(outcome.notAdded.first()));
    QCOMPARE(records(), (QStringList{"4300|Peraturan Menteri Kehutanan|P.0/2007|2007-01-01||Sebelum",
                                     "4302|Peraturan Menteri Kehutanan|P.2/2007|2007-01-02||Sesudah"}));
    QCOMPARE(m_statuses, (QStringList{"Tambah Data (0-3) : P.0/2007", "Tambah Data (2-3) : P.2/2007"}));
}

void TestUpdate::existingRecordIsLeftAlone()
{
    insertExisting(610, QStringLiteral("Keputusan Menteri Kehutanan"), QStringLiteral("SK.1/1999"));
    writeContent(QStringLiteral("610.mil"),
                 contentFile(QStringLiteral("SK.BARU"), QStringLiteral("2010-10-10"), QStringLiteral("Judul baru"),
                             QString(), QStringLiteral("Jenis Baru")));
    // The same number twice in one run (two names for one number) gets one record only.
    writeContent(QStringLiteral("611.mil"),
                 contentFile(QStringLiteral("SK.2/2011"), QStringLiteral("2011-11-11"), QStringLiteral("Dua nama")));
    writeContent(QStringLiteral("0611.mil"),
                 contentFile(QStringLiteral("SK.2/2011"), QStringLiteral("2011-11-11"), QStringLiteral("Dua nama")));
    const UpdateOutcome outcome =
        run({QStringLiteral("610.mil"), QStringLiteral("611.mil"), QStringLiteral("0611.mil")});

    QCOMPARE(outcome.added, 1);
    QCOMPARE(records(), (QStringList{"610|Keputusan Menteri Kehutanan|SK.1/1999|1999-01-05|lama|Catatan lama",
                                     "611|Keputusan Menteri Kehutanan|SK.2/2011|2011-11-11||Dua nama"}));
    QCOMPARE(outcome.notAdded.size(), 1);
    QVERIFY2(outcome.notAdded.first().startsWith(QStringLiteral("0611.mil: ")), qPrintable(outcome.notAdded.first()));
    QVERIFY(outcome.notAdded.first().contains(QStringLiteral("611.mil")));
}

void TestUpdate::noHitsAddsNothing()
{
    insertExisting(100, QStringLiteral("Undang-Undang"), QStringLiteral("UU 1/1967"));
    const UpdateOutcome outcome = run({});
    QCOMPARE(outcome.added, 0);
    QVERIFY(outcome.notAdded.isEmpty());
    QVERIFY(m_statuses.isEmpty());
    QCOMPARE(records().size(), 1);
}

void TestUpdate::closedCatalogueAddsNothing()
{
    writeContent(QStringLiteral("1400.mil"),
                 contentFile(QStringLiteral("UU 1/2014"), QStringLiteral("2014-01-01"), QStringLiteral("Judul")));
    Query closed(m_connection.get());
    const UpdateOutcome outcome = addTaggedContentFiles({QStringLiteral("1400.mil")}, m_content, closed, *m_connection,
                                                        [this](const QString &s) { m_statuses.append(s); });
    QCOMPARE(outcome.added, 0);
    QCOMPARE(outcome.notAdded.size(), 1);
    QVERIFY(outcome.notAdded.first().startsWith(QStringLiteral("1400.mil: ")));
    QVERIFY(records().isEmpty());
}

void TestUpdate::recordFilterStaysOnTheLastHit()
{
    insertExisting(100, QStringLiteral("Undang-Undang"), QStringLiteral("UU 1/1967"));
    writeContent(QStringLiteral("1401.mil"),
                 contentFile(QStringLiteral("UU 1/2014"), QStringLiteral("2014-01-01"), QStringLiteral("Judul")));
    writeContent(QStringLiteral("100.mil"),
                 contentFile(QStringLiteral("UU 1/1967"), QStringLiteral("1967-01-01"), QStringLiteral("Judul")));
    run({QStringLiteral("1401.mil"), QStringLiteral("100.mil")});
    // The open result is the catalogue as it was before the update, filtered on the last hit tested.
    QVERIFY(m_catalogue->isFiltered());
    QCOMPARE(m_catalogue->fieldAsText(QStringLiteral("No_Dokumen")), QStringLiteral("UU 1/1967"));
    m_catalogue->setFiltered(false);
    QCOMPARE(m_catalogue->recordCount(), 1);
}

void TestUpdate::typeOfNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("passOver");
    QTest::newRow("1") << "1203"
                       << "Undang-Undang" << false;
    QTest::newRow("2") << "2"
                       << "Peraturan Pemerintah" << false;
    QTest::newRow("3") << "3999"
                       << "" << true;
    QTest::newRow("4") << "4400"
                       << "Peraturan Menteri Kehutanan" << false;
    QTest::newRow("5") << "512"
                       << "" << true;
    QTest::newRow("6") << "60"
                       << "Keputusan Menteri Kehutanan" << false;
    QTest::newRow("7") << "7"
                       << "" << true;
    QTest::newRow("8") << "888"
                       << "Keputusan Kepala BAPEDAL" << false;
    QTest::newRow("9") << "90001"
                       << "Keputusan Eselon I" << false;
    QTest::newRow("0") << "0123"
                       << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestUpdate::typeOfNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, type);
    QFETCH(bool, passOver);
    bool passed = !passOver;
    QCOMPARE(verdalis::catalogue::typeOfNumber(number, &passed), type);
    QCOMPARE(passed, passOver);
}

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
