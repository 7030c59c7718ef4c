/*
 * Checks that a search filter becomes the right SQL and that this SQL picks the right catalogue
 * records. Statement shapes are compared as text without being run, while the selections and the
 * lists of years and types go to a real database of four records. That database is made anew
 * before every test function and data row and torn down after it, so no test sees another's state.
 * The records carry apostrophes, a percent sign, mixed case and empty values, and the expected
 * numbers follow from them.
 */
#include "catalogue/Database.h"
#include "search/CatalogueFilter.h"
#include "support/Installation.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace verdalis;
using namespace verdalis::search;

class TestCatalogueFilter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_install = std::make_unique<testing::Installation>();
        m_install->addRecord(1, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan");
        m_install->addRecord(2, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan");
        // Between them the type, number and title hold apostrophes, a percent sign and a slash, so
        // a value pasted into the SQL would show in the rows below.
        m_install->addRecord(3, "Keputusan Menteri's", "SK.50%/hutan", "2007-05-01", "Hak 'adat'");
        // Type and date are empty: strftime gives NULL for an empty date, so this record can match
        // no year, and its empty type equals none of the types offered.
        m_install->addRecord(4, "", "Tanpa", "", "HUTAN tanpa jenis");
        QVERIFY(m_install->isValid());
        m_connection = std::make_unique<catalogue::Connection>();
        m_connection->setConnectionString(catalogue::connectionStringFor(m_install->catalogueDatabase()));
    }

    void cleanup()
    {
        // The connection uses the installation's database, so it is released first.
        m_connection.reset();
        m_install.reset();
    }

    void statementShapes_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("years");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("lines");
        const QString typeGroup = "(Jenis_Dokumen = ? OR Jenis_Dokumen = ?)";
        const QString yearGroup = "(strftime('%Y', Tanggal) = ?)";
        const QString first = "select *  from Peraturan";
        const QString order = "Order By Jenis_Dokumen, Tanggal Desc";
        const QString tentang = "Tentang LIKE ? ESCAPE '\\'";
        const QStringList two{"A", "B"};
        const QStringList y{"1999"};
        // Types, years and field are each present or absent, which makes eight rows. Isi Dokumen
        // stands for the absent field, since it adds no condition and no parameter.
        QTest::newRow("types, years, field")
            << two << y << "Tentang"
            << QStringList{first, "Where", typeGroup, "And", yearGroup, "And " + tentang, order};
        QTest::newRow("types and years") << two << y << "Isi Dokumen"
                                         << QStringList{first, "Where", typeGroup, "And", yearGroup, order};
        QTest::newRow("types and field") << two << QStringList() << "Tentang"
                                         << QStringList{first, "Where", typeGroup, "And " + tentang, order};
        QTest::newRow("types alone") << two << QStringList() << "Isi Dokumen"
                                     << QStringList{first, "Where", typeGroup, order};
        QTest::newRow("years and field") << QStringList() << y << "No Dokumen"
                                         << QStringList{first, "Where", yearGroup, "And No_Dokumen LIKE ? ESCAPE '\\'",
                                                        order};
        QTest::newRow("years alone") << QStringList() << y << "Isi Dokumen"
                                     << QStringList{first, "Where", yearGroup, order};
        QTest::newRow("field alone") << QStringList() << QStringList() << "Tentang"
                                     << QStringList{first, "Where " + tentang, order};
        QTest::newRow("nothing: every record")
            << QStringList() << QStringList() << "Isi Dokumen" << QStringList{first, order};
    }

    void statementShapes()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, years);
        QFETCH(QString, field);
        QFETCH(QStringList, lines);
        SearchFilter filter{types, years, field, "hutan"};
        int messages = 0;
        const FilterStatement statement = buildFilterStatement(filter, [&] { ++messages; });
        QCOMPARE(statement.lines, lines);
        // One parameter for each placeholder: the first row has two types, one year and one text,
        // four in all, and types alone has two.
        QCOMPARE(statement.parameters.size(), types.size() + years.size() + (field == fieldIsiDokumen() ? 0 : 1));
        // The callback count does not depend on the filter: the row with no condition also expects
        // three calls.
        QCOMPARE(messages, 3);
    }

    void selection_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("years");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("numbers");
        const QStringList allTypes{"Keputusan Menteri's", "Peraturan Pemerintah", "Undang-Undang"};
        const QStringList allYears{"1999", "2007"};
        QTest::newRow("defaults drop records without type or date") << allTypes << allYears << "Isi Dokumen"
                                                                    << "x" << QList<qint64>{1, 2, 3};
        // No condition at all, so record 4 comes back too, unlike in the row above, where its
        // empty type and date match nothing.
        QTest::newRow("nothing ticked selects every record") << QStringList() << QStringList() << "Isi Dokumen"
                                                             << "x" << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("a type with an apostrophe")
            << QStringList{"Keputusan Menteri's"} << QStringList() << "Isi Dokumen"
            << "x" << QList<qint64>{3};
        QTest::newRow("one year") << QStringList() << QStringList{"2007"} << "Isi Dokumen"
                                  << "x" << QList<qint64>{2, 3};
        QTest::newRow("title contains, any case, inside words") << QStringList() << QStringList() << "Tentang"
                                                                << "hutan" << QList<qint64>{1, 2, 4};
        QTest::newRow("search text with apostrophes") << QStringList() << QStringList() << "Tentang"
                                                      << "'adat'" << QList<qint64>{3};
        QTest::newRow("percent sign is literal") << QStringList() << QStringList() << "No Dokumen"
                                                 << "50%/" << QList<qint64>{3};
        // As a wildcard the underscore would match the blank in "Nomor 41 Tahun 1999" and select
        // record 1, so the empty list proves that it is escaped.
        QTest::newRow("underscore is literal") << QStringList() << QStringList() << "No Dokumen"
                                               << "Nomor_41" << QList<qint64>{};
    }

    void selection()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, years);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, numbers);
        const QSet<qint64> selected = selectedNumbers(*m_connection, SearchFilter{types, years, field, text});
        // A QSet has no fixed order, so the numbers are sorted before they meet the ascending
        // expected list.
        QList<qint64> sorted(selected.cbegin(), selected.cend());
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, numbers);
    }

    void listsLeaveOutEmptyValues()
    {
        // 2007 is the year of two records but is listed once, and the empty date of record 4 gives
        // no entry.
        QCOMPARE(loadYears(*m_connection), (QStringList{"1999", "2007"}));
        QCOMPARE(loadTypes(*m_connection),
                 (QStringList{"Keputusan Menteri's", "Peraturan Pemerintah", "Undang-Undang"}));
    }

private:
    std::unique_ptr<testing::Installation> m_install;
    std::unique_ptr<catalogue::Connection> m_connection;
};

QTEST_GUILESS_MAIN(TestCatalogueFilter)
#include "tst_cataloguefilter.moc"
