// Hostile search texts of the reference windows: a NUL inside a term, which SQLite's LIKE takes for the end of
// its pattern.

#include "catalogue/Database.h"
#include "reference/AbbreviationLookup.h"
#include "reference/ReferenceFixture.h"
#include "reference/ReferenceLookup.h"

#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::reference;

class TestReferenceTerms : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        const std::vector<testing::FixtureRow> rows{
            {"Hutan", "Suatu kesatuan ekosistem."},
            {"Hutan Lindung", "Kawasan hutan yang melindungi tata air."},
            {QStringLiteral("Kayu") + QChar(u'\0') + QStringLiteral("Jati"), "Istilah dengan karakter nol."},
            {"Tebang Pilih", QStringLiteral("Sistem") + QChar(u'\0') + QStringLiteral("silvikultur")},
        };
        QVERIFY(testing::writeFixtureDatabase(databasePath(), rows));
    }

    // The whole text is the pattern, NUL included: no term without that NUL comes back.
    void aNulIsPartOfThePattern_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("terms");
        const QString nul(QChar(u'\0'));
        QTest::newRow("no term holds it") << "Hut" + nul + "an" << int(SearchColumns::Kata) << QStringList{};
        QTest::newRow("a term that holds it")
            << "u" + nul + "J" << int(SearchColumns::Kata) << QStringList{"Kayu" + nul + "Jati"};
        QTest::newRow("an explanation that holds it")
            << "m" + nul + "s" << int(SearchColumns::Penjelasan) << QStringList{"Tebang Pilih"};
        QTest::newRow("no explanation holds it")
            << "Suatu" + nul + "kesatuan" << int(SearchColumns::KataOrPenjelasan) << QStringList{};
        QTest::newRow("a leading NUL is trimmed as a blank is")
            << nul + "Lindung" << int(SearchColumns::Kata) << QStringList{"Hutan Lindung"};
    }

    void aNulIsPartOfThePattern()
    {
        QFETCH(QString, typed);
        QFETCH(int, columns);
        QFETCH(QStringList, terms);
        ReferenceLookup lookup;
        lookup.setConnectionString(catalogue::connectionStringFor(databasePath()));
        lookup.search(typed, SearchColumns(columns));
        QCOMPARE(lookup.terms(), terms);
    }

    // The abbreviation look-up binds the pattern to SQL as it stands: a NUL finds nothing rather than every
    // term that begins like the text.
    void theAbbreviationLookUpFindsNoFalseTerms()
    {
        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(databasePath()));
        const AbbreviationLookupResult result =
            lookUpAbbreviation(connection, QStringLiteral("Hut") + QChar(u'\0') + QStringLiteral("an"), 0);
        QCOMPARE(result.terms, QStringList{});
        QCOMPARE(result.matched, -1);
    }

private:
    QString databasePath() const { return m_dir->filePath("kamus.mdb"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestReferenceTerms)
#include "tst_referenceterms.moc"
