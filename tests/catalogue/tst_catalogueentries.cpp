// The catalogue's entries for matching citations: every record of a query, whatever filter was left on it.

#include "catalogue/CatalogueEntries.h"
#include "catalogue/Database.h"
#include "support/Installation.h"

#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::catalogue;

namespace {

// Each entry as "No_Data|Jenis_Dokumen|No_Dokumen|Tanggal".
QStringList described(const std::vector<CatalogueEntry> &entries)
{
    // The number goes in first and fills %1. The three texts then go in with a single arg call, so
    // a per cent sequence inside one of them is not taken for a placeholder.
    QStringList out;
    for (const CatalogueEntry &e : entries) {
        out.append(QStringLiteral("%1|%2|%3|%4").arg(e.noData).arg(e.jenisDokumen, e.noDokumen, e.tanggal));
    }
    return out;
}

} // namespace

// Each data row gets its own installation and connection from init, so a filter or record left by
// one row can't reach the next.
class TestCatalogueEntries : public QObject
{
    Q_OBJECT

private slots:
    // The insertion order 12, 40, 12, 77 is what "order by rowid" returns later. The two records
    // numbered 12 differ in date and subject, so merging records by number would show as a missing
    // entry.
    void init()
    {
        m_install = std::make_unique<testing::Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(12, "Undang-Undang", "Nomor 5 Tahun 1990", "1990-08-10", "Konservasi");
        m_install->addRecord(40, "Peraturan Pemerintah", "Nomor 1", "2004-03-17 08:30:00", "Satu");
        m_install->addRecord(12, "Undang-Undang", "Nomor 5 Tahun 1990", "1990-08-11", "Namanya sama");
        m_install->addRecord(77, "", "", "", "");
        QVERIFY(m_install->isValid());
        m_connection = std::make_unique<Connection>();
        m_connection->setConnectionString(connectionStringFor(m_install->catalogueDatabase()));
    }

    void cleanup()
    {
        // The connection goes before the installation, whose database file it may still hold open.
        m_connection.reset();
        m_install.reset();
    }

    // An empty leftOn means that no filter is set. The other rows leave the query narrowed to one
    // record and to none.
    void everyRecordInTheQuerysOrder_data()
    {
        QTest::addColumn<QString>("leftOn");
        QTest::newRow("no filter") << QString();
        QTest::newRow("a filter on one number") << QStringLiteral("40");
        QTest::newRow("a filter matching no record") << QStringLiteral("5555");
    }

    void everyRecordInTheQuerysOrder()
    {
        QFETCH(QString, leftOn);
        Query query(m_connection.get());
        // Without an order clause SQL promises no order of records, and the expected list is
        // compared position by position.
        query.setStatement(QStringList{"select * from Peraturan", "order by rowid"});
        query.open();
        if (!leftOn.isEmpty()) {
            query.locate(leftOn);
        }
        // Records of the same number stay apart; an empty text or date reads as empty, a time of day is kept.
        QCOMPARE(described(catalogueEntriesOf(query)),
                 (QStringList{"12|Undang-Undang|Nomor 5 Tahun 1990|10/08/1990",
                              "40|Peraturan Pemerintah|Nomor 1|17/03/2004 08:30:00",
                              "12|Undang-Undang|Nomor 5 Tahun 1990|11/08/1990", "77|||"}));
        // catalogueEntriesOf takes the filter off and does not put it back, so a caller that still
        // needs the filter has to set it again.
        QVERIFY(!query.isFiltered());
    }

private:
    // Members are destroyed in reverse order of declaration, so keeping the installation first
    // means the connection goes before it here as well.
    std::unique_ptr<testing::Installation> m_install;
    std::unique_ptr<Connection> m_connection;
};

QTEST_GUILESS_MAIN(TestCatalogueEntries)
#include "tst_catalogueentries.moc"
