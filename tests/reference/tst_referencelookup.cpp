/*
 * Checks how typed text turns into a list of terms with one current entry. The pure steps come
 * first: building the pattern, matching text against it and deciding whether a term is exact.
 * ReferenceLookup is then run on a small database that init() writes anew, where a search sorts
 * the matches, makes the exact term or else the first entry current, and calls the display step.
 * The later tests cover moving through the list, a database that is not there yet, and searches in
 * the explanation column.
 */
#include "ReferenceFixture.h"

#include "base/Failure.h"
#include "catalogue/Database.h"
#include "reference/EntryCodec.h"
#include "reference/ReferenceLookup.h"
#include "reference/TermSearch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::reference;
using verdalis::testing::FixtureRow;

class TestReferenceLookup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a test may
    // add files to the folder without disturbing the next.
    void init();

    void searchPattern_data();
    void searchPattern();
    void likeMatches_data();
    void likeMatches();
    void exactTerm_data();
    void exactTerm();

    void search_data();
    void search();
    void quotesAndPunctuationAreOnlyValues();
    void noExactMatchAfterAnEarlierExactMatch();
    void displayStepIsQuietDuringTheScan_data();
    void displayStepIsQuietDuringTheScan();
    void navigation();
    void missingDatabaseFailsOnlyAtTheSearch();
    void explanationColumns_data();
    void explanationColumns();

private:
    QString databasePath() const { return m_dir->filePath("kamus.mdb"); }
    // Held by pointer so that init() can put a new folder in its place; the old one is deleted
    // with its contents at that moment.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReferenceLookup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test function that would have followed.
    QVERIFY(m_dir->isValid());
    // The rows are deliberately unsorted here, which lets the tests see that the lookup sorts.
    // "hutan kota" in small letters shows that case does not affect the order, and the row with a
    // null term must not appear in a search by term, not even one for empty text.
    const std::vector<FixtureRow> rows{
        {"Hutan", "Suatu kesatuan ekosistem berupa hamparan lahan."},
        {"Hutan Lindung", "Kawasan hutan yang fungsi pokoknya melindungi tata air."},
        {"Kawasan Hutan Lindung", "Wilayah yang ditetapkan sebagai hutan lindung."},
        {"Batas Hutan", "Garis yang memisahkan kawasan hutan."},
        {"Hasil Hutan Bukan Kayu", "HHBK: rotan, madu, getah."},
        {"hutan kota", "Hutan di dalam wilayah perkotaan."},
        {"Hutan Gunung", "Hutan di lereng gunung."},
        {"Hutan Produksi", "Kawasan hutan untuk produksi hasil hutan."},
        {"Tebang Pilih", "Sistem silvikultur\r\ndengan penebangan terpilih."},
        {"O'Neil's pohon", "Pohon dengan tanda kutip."},
        {"100% Lestari", "Pengelolaan lestari penuh."},
        {QVariant(), "Entri tanpa istilah."},
        {QString::fromUtf8("Café Rimba"), QString::fromUtf8("Warung kopi di tepi hutan, é.")},
    };
    QVERIFY(testing::writeFixtureDatabase(databasePath(), rows));
}

void TestReferenceLookup::searchPattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("two words") << "hutan lindung"
                               << "hutan%lindung";
    QTest::newRow("asterisk") << "hut*ung"
                              << "hut%ung";
    // Tab, CR, LF and character 31 are trimmed at the ends just like blanks.
    QTest::newRow("trimmed blanks and controls") << QString("\t  hutan \r\n") + QChar(31) << "hutan";
    // Blanks are replaced one for one and not collapsed. Two wildcards in a row match the same
    // texts as one, so this does no harm.
    QTest::newRow("inner blanks each a wildcard") << "a  b"
                                                  << "a%%b";
    // Trimming comes before the replacement; the other way round four blanks would give "%%%%".
    QTest::newRow("blanks only") << "    "
                                 << "";
    // The apostrophe is not doubled, because the pattern is handed on as a value and not as part
    // of a quoted SQL text.
    QTest::newRow("apostrophe kept") << "O'Neil"
                                     << "O'Neil";
    // Character A0 is neither turned into a wildcard nor replaced by an ordinary blank.
    QTest::newRow("no-break space is not a blank")
        << QString("a") + QChar(0xA0) + "b" << QString("a") + QChar(0xA0) + "b";
}

void TestReferenceLookup::searchPattern()
{
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    // The qualifier is needed: inside the class the test slot of the same name hides the free
    // function.
    QCOMPARE(reference::searchPattern(typed), pattern);
    // The added per-cents make it a "contains" search: "hutan%lindung" becomes "%hutan%lindung%",
    // and an empty pattern becomes "%%", which matches any text.
    QCOMPARE(likeParameter(reference::searchPattern(typed)), "%" + pattern + "%");
}

void TestReferenceLookup::likeMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("contains") << "Menyelenggarakan rehabilitasi hutan"
                              << "%rehabilitasi%" << true;
    QTest::newRow("case ignored") << "Rehabilitasi Hutan"
                                  << "%REHABILITASI hutan%" << true;
    // Both sides are folded, so É in the text meets é in the pattern. isExactTerm is stricter
    // about this.
    QTest::newRow("accents folded too") << QString::fromUtf8("Pengelolaan CAFÉ") << QString::fromUtf8("%café%") << true;
    QTest::newRow("words in order") << "rehabilitasi lahan dan hutan"
                                    << "%rehabilitasi%hutan%" << true;
    // Each part of the pattern must be found after the end of the part before it.
    QTest::newRow("words out of order") << "hutan dan rehabilitasi"
                                        << "%rehabilitasi%hutan%" << false;
    QTest::newRow("underscore is one character") << "DAS"
                                                 << "D_S" << true;
    QTest::newRow("underscore needs one") << "DS"
                                          << "D_S" << false;
    // Without a per-cent the pattern has to cover the text to its end, and "AR" is left over here.
    QTest::newRow("no wildcard must be whole") << "DASAR"
                                               << "DAS" << false;
    QTest::newRow("empty pattern only empty text") << ""
                                                   << "" << true;
    QTest::newRow("only per-cents") << "apa saja"
                                    << "%%" << true;
    // The per-cent first takes nothing, and "aa" fits before the third a fails against b. The
    // matcher must then go back and let the per-cent take one a, after which "aab" fits.
    QTest::newRow("back-tracking") << "aaab"
                                   << "%aab" << true;
}

void TestReferenceLookup::likeMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(reference::likeMatches(text, pattern), matches);
}

void TestReferenceLookup::exactTerm_data()
{
    QTest::addColumn<QString>("kata");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exact");
    QTest::newRow("same") << "Hutan"
                          << "Hutan" << true;
    QTest::newRow("case of A to Z") << "Hutan"
                                    << "hUTAN" << true;
    QTest::newRow("typed text trimmed") << "Hutan"
                                        << "  Hutan \t" << true;
    // Trimming applies to the typed side only; a blank stored in the term counts as a difference.
    QTest::newRow("term not trimmed") << " Hutan"
                                      << "Hutan" << false;
    // Only the letters A to Z ignore case. É and é differ here although likeMatches treats them as
    // equal, so a term can match a pattern and still not be exact.
    QTest::newRow("accented case is not lowered") << QString::fromUtf8("Café") << QString::fromUtf8("CAFÉ") << false;
    QTest::newRow("longer term") << "Hutan Lindung"
                                 << "Hutan" << false;
}

void TestReferenceLookup::exactTerm()
{
    QFETCH(QString, kata);
    QFETCH(QString, typed);
    QFETCH(bool, exact);
    QCOMPARE(isExactTerm(kata, typed), exact);
}

void TestReferenceLookup::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("activeIndex");

    // Twelve of the thirteen fixture rows, in the expected order: the row with the null term is
    // missing, and "hutan kota" stands between "Hutan Gunung" and "Hutan Lindung".
    const QStringList all{"100% Lestari",   "Batas Hutan",           "Café Rimba",     "Hasil Hutan Bukan Kayu",
                          "Hutan",          "Hutan Gunung",          "hutan kota",     "Hutan Lindung",
                          "Hutan Produksi", "Kawasan Hutan Lindung", "O'Neil's pohon", "Tebang Pilih"};
    QTest::newRow("two words: first followed later by second")
        << "hutan lindung" << QStringList{"Hutan Lindung", "Kawasan Hutan Lindung"} << "Hutan Lindung" << 0;
    // The pattern "%hut%ung%" finds three terms. None of them equals the typed text, so
    // ActiveIndex is -1 and the first entry is current.
    QTest::newRow("asterisk wildcard") << "hut*ung"
                                       << QStringList{"Hutan Gunung", "Hutan Lindung", "Kawasan Hutan Lindung"}
                                       << "Hutan Gunung" << -1;
    // "Batas Hutan" and "Hasil Hutan Bukan Kayu" sort before the exact term, which therefore has
    // index 2.
    QTest::newRow("exact term after longer terms that sort before it")
        << "HUTAN" << QStringList{"Batas Hutan", "Hasil Hutan Bukan Kayu", "Hutan",          "Hutan Gunung",
                                  "hutan kota",  "Hutan Lindung",          "Hutan Produksi", "Kawasan Hutan Lindung"}
        << "Hutan" << 2;
    QTest::newRow("typed text with blanks around is trimmed for the match")
        << "  Hutan kota  " << QStringList{"hutan kota"} << "hutan kota" << 0;
    QTest::newRow("no exact match: first found is current")
        << "tebang" << QStringList{"Tebang Pilih"} << "Tebang Pilih" << -1;
    QTest::newRow("nothing contains it") << "meranti" << QStringList{} << "" << -1;
    // The text is trimmed to nothing and the pattern becomes "%%", which a null term does not
    // match.
    QTest::newRow("blanks only lists every entry with a term") << "   " << all << "100% Lestari" << -1;
    QTest::newRow("empty lists every entry with a term") << "" << all << "100% Lestari" << -1;
    QTest::newRow("apostrophes are only part of the value")
        << "o'neil's pohon" << QStringList{"O'Neil's pohon"} << "O'Neil's pohon" << 0;
    // The typed per-cent is not escaped. The pattern is "%100%%", and no term is exactly "100%".
    QTest::newRow("per-cent typed is a wildcard too") << "100%" << QStringList{"100% Lestari"} << "100% Lestari" << -1;
    // The exact match succeeds because é is typed as it is stored; just C and R differ in case.
    QTest::newRow("accented term found exactly")
        << QString::fromUtf8("café rimba") << QStringList{QString::fromUtf8("Café Rimba")}
        << QString::fromUtf8("Café Rimba") << 0;
}

void TestReferenceLookup::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, terms);
    QFETCH(QString, current);
    QFETCH(int, activeIndex);
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(databasePath()));
    lookup.search(typed);
    QVERIFY(lookup.isOpen());
    QCOMPARE(lookup.terms(), terms);
    QCOMPARE(lookup.kata(), current);
    QCOMPARE(lookup.ActiveIndex, activeIndex);
    // The flag must be down again once the search has returned, whether or not an exact term was
    // found.
    QCOMPARE(lookup.Find_Word, false);
    // currentRecord() counts from 1 and ActiveIndex from 0. An empty list gives 0, a list without
    // an exact term gives 1, and "HUTAN" with index 2 gives 3.
    QCOMPARE(lookup.currentRecord(), terms.isEmpty() ? 0 : (activeIndex < 0 ? 1 : activeIndex + 1));
}

void TestReferenceLookup::quotesAndPunctuationAreOnlyValues()
{
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(databasePath()));
    // These texts would change the meaning of a query if they were pasted into it. They have to be
    // looked for as plain text, which no term contains. The question mark must act neither as a
    // placeholder nor as a one-character wildcard, or it would find entries.
    for (const QString &typed : {QStringLiteral("'; drop table Isi_Kamus; --"), QStringLiteral("\" or 1=1 or \""),
                                 QStringLiteral("') or ('a'='a"), QStringLiteral("?")}) {
        lookup.search(typed);
        QVERIFY2(lookup.terms().isEmpty(), qPrintable(typed));
    }
    // An ordinary search afterwards shows that the table is still there and the lookup still
    // usable.
    lookup.search(QStringLiteral("Hutan"));
    QCOMPARE(lookup.kata(), QStringLiteral("Hutan"));
}

void TestReferenceLookup::noExactMatchAfterAnEarlierExactMatch()
{
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(databasePath()));
    lookup.search(QStringLiteral("Hutan"));
    QCOMPARE(lookup.ActiveIndex, 2);
    QCOMPARE(lookup.kata(), QStringLiteral("Hutan"));
    lookup.search(QStringLiteral("hutan l"));
    // The index of the earlier match must be reset. A leftover 2 would point past the end of the
    // new list, which has two entries.
    QCOMPARE(lookup.ActiveIndex, -1);
    QCOMPARE(lookup.terms(), (QStringList{"Hutan Lindung", "Kawasan Hutan Lindung"}));
    QCOMPARE(lookup.kata(), QStringLiteral("Hutan Lindung"));
}

void TestReferenceLookup::displayStepIsQuietDuringTheScan_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("displayed");
    // The opening displays the first entry and the match displays its own, even when both are the
    // same entry. Hence the term appears twice.
    QTest::newRow("exact match first: shown at the opening and again for the match")
        << "hutan produksi" << QStringList{"Hutan Produksi", "Hutan Produksi"};
    // "Hasil Hutan Bukan Kayu" lies between the two and is passed over without a display.
    QTest::newRow("exact match after others") << "Hutan" << QStringList{"Batas Hutan", "Hutan"};
    QTest::newRow("no exact match: only the first") << "hutan k" << QStringList{"Hasil Hutan Bukan Kayu"};
    QTest::newRow("no exact match in a long list: only the first") << "a" << QStringList{"100% Lestari"};
    // The step still runs once, with an empty term, so a window can clear what it showed before.
    // The expected list holds one empty string and is not itself empty.
    QTest::newRow("nothing found: one display of nothing") << "meranti" << QStringList{""};
}

void TestReferenceLookup::displayStepIsQuietDuringTheScan()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, displayed);
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(databasePath()));
    QStringList shown;
    // The step reads the lookup at the moment it is called, so the test also shows that the
    // current entry was moved before the call.
    lookup.setDisplayStep([&] { shown.append(lookup.kata()); });
    lookup.search(typed);
    QCOMPARE(shown, displayed);
}

void TestReferenceLookup::navigation()
{
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(databasePath()));
    QStringList shown;
    lookup.setDisplayStep([&] { shown.append(lookup.kata()); });
    lookup.search(QStringLiteral("hutan"));
    // Drops the displays made by the search itself. The moves below start from "Hutan", entry 3 of
    // 8.
    shown.clear();

    lookup.next();
    lookup.next();
    lookup.prior();
    lookup.last();
    lookup.next(); // past the end: stays, no display
    lookup.first();
    lookup.prior(); // before the start: stays
    lookup.moveTo(3);
    lookup.moveTo(0);  // below 1: nothing
    lookup.moveTo(-5); // nothing
    lookup.moveTo(99); // past the number of entries: the last
    // Eleven calls give seven displays. From entry 3 the moves lead to 4, 5, 4, 8, 1, 3 and 8; the
    // four calls that change nothing stay silent.
    QCOMPARE(shown, (QStringList{"Hutan Gunung", "hutan kota", "Hutan Gunung", "Kawasan Hutan Lindung", "Batas Hutan",
                                 "Hutan", "Kawasan Hutan Lindung"}));
    QCOMPARE(lookup.currentRecord(), 8);
    QCOMPARE(DecodeText(lookup.penjelasan(), 0), QStringLiteral("Wilayah yang ditetapkan sebagai hutan lindung."));
}

void TestReferenceLookup::missingDatabaseFailsOnlyAtTheSearch()
{
    const QString missing = m_dir->filePath("belum-ada.mdb");
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(missing));
    QVERIFY(!lookup.isOpen());
    QVERIFY(!QFile::exists(missing)); // setting the string created nothing

    // Declared outside the try block and empty at first, so a search that does not throw fails the
    // check on the path below.
    QString message;
    try {
        lookup.search(QStringLiteral("hutan"));
    } catch (const Failure &failure) {
        message = failure.message();
    }
    QVERIFY(message.contains(missing));
    QVERIFY(!lookup.isOpen());
    // After the failure the lookup behaves like one with an empty list, and its getters can still
    // be called.
    QCOMPARE(lookup.recordCount(), 0);
    QCOMPARE(lookup.kata(), QString());

    // Once the file is there, the next search opens it.
    QVERIFY(QFile::copy(databasePath(), missing));
    // The connection string is not set again; the failed attempt must not keep the same object
    // from opening the file later.
    lookup.search(QStringLiteral("hutan lindung"));
    QCOMPARE(lookup.terms(), (QStringList{"Hutan Lindung", "Kawasan Hutan Lindung"}));
}

void TestReferenceLookup::explanationColumns_data()
{
    // The enumeration travels as int, which Qt's meta-type system knows already, and is cast back
    // in explanationColumns().
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("current");
    QTest::newRow("agency only") << int(SearchColumns::Kata) << "balai"
                                 << QStringList{"Balai Besar KSDA", "Balai Pengelolaan DAS"} << "Balai Besar KSDA";
    // The match is made in the explanation, but the list still holds terms and is sorted by them.
    QTest::newRow("tasks and functions, decoded, case ignored")
        << int(SearchColumns::Penjelasan) << "REHABILITASI" << QStringList{"Balai Pengelolaan DAS", "Dinas Kehutanan"}
        << "Balai Pengelolaan DAS";
    // The blank becomes a per-cent, and that wildcard also spans the CR LF between the two words.
    QTest::newRow("tasks and functions, two words across a line end")
        << int(SearchColumns::Penjelasan) << "evaluasi rehabilitasi" << QStringList{"Balai Pengelolaan DAS"}
        << "Balai Pengelolaan DAS";
    // "Pusat Konservasi" has a null explanation and so is left out, even for empty text.
    QTest::newRow("tasks and functions: empty lists every entry with an explanation")
        << int(SearchColumns::Penjelasan) << ""
        << QStringList{"Balai Besar KSDA", "Balai Pengelolaan DAS", "Dinas Kehutanan", "Direktorat"}
        << "Balai Besar KSDA";
    QTest::newRow("tasks and functions: a word of two agencies")
        << int(SearchColumns::Penjelasan) << "melaksanakan" << QStringList{"Balai Besar KSDA", "Dinas Kehutanan"}
        << "Balai Besar KSDA";
    // One entry is found through its explanation and the other through its term.
    QTest::newRow("either column") << int(SearchColumns::KataOrPenjelasan) << "konservasi"
                                   << QStringList{"Balai Besar KSDA", "Pusat Konservasi"} << "Balai Besar KSDA";
    QTest::newRow("either column, empty: every entry with either")
        << int(SearchColumns::KataOrPenjelasan) << ""
        << QStringList{"Balai Besar KSDA", "Balai Pengelolaan DAS", "Dinas Kehutanan", "Direktorat", "Pusat Konservasi"}
        << "Balai Besar KSDA";
}

void TestReferenceLookup::explanationColumns()
{
    QFETCH(int, columns);
    QFETCH(QString, typed);
    QFETCH(QStringList, terms);
    QFETCH(QString, current);
    const QString path = m_dir->filePath("tupoksi.mdb");
    // A second database beside the one from init(), again with unsorted rows and one null
    // explanation.
    QVERIFY(testing::writeFixtureDatabase(
        path, {
                  {"Dinas Kehutanan", "Menyusun rencana, melaksanakan rehabilitasi hutan."},
                  {"Balai Besar KSDA", "Melaksanakan konservasi sumber daya alam hayati."},
                  {"Balai Pengelolaan DAS", "Menyusun evaluasi\r\nrehabilitasi lahan di DAS."},
                  {"Pusat Konservasi", QVariant()},
                  {"Direktorat", "Merumuskan kebijakan."},
              }));
    ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(path));
    lookup.search(typed, static_cast<SearchColumns>(columns), 0);
    QCOMPARE(lookup.terms(), terms);
    QCOMPARE(lookup.kata(), current);
}

// No widget is used here, so the test runs on a QCoreApplication and needs no display. The moc
// file is included because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReferenceLookup)
#include "tst_referencelookup.moc"
