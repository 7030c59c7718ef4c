// References to other regulations: recognised in running text, given a key, and matched against the catalogue.

#include "catalogue/CatalogueEntries.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "viewer/Citations.h"

#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::viewer;

namespace {

// Each reference as "text => key".
QStringList described(const QVector<Citation> &citations)
{
    // Joining the matched text and the key shows in one comparison both where a reference ends and
    // how it was read.
    QStringList out;
    for (const Citation &c : citations) {
        out.append(c.text + QStringLiteral(" => ") + c.key.toString());
    }
    return out;
}

// Records picked to be confused with each other. 2011 and 2013 share type and number and differ in
// year, which 2013 carries only in its date. 4020 and 8001 have compound numbers, and 9001 has no
// type, so no reference may reach it. The dates come in several shapes on purpose: with a time,
// with slashes, and plain.
std::vector<catalogue::CatalogueEntry> sampleCatalogue()
{
    return {
        {1003, QStringLiteral("Undang-Undang"), QStringLiteral("Nomor 41 Tahun 1999"), QStringLiteral("1999-09-30")},
        {1005, QStringLiteral("Undang-Undang"), QStringLiteral("Nomor 5 Tahun 1990"), QStringLiteral("1990-08-10")},
        {2011, QStringLiteral("Peraturan Pemerintah"), QStringLiteral("Nomor 6 Tahun 2007"),
         QStringLiteral("2007-01-08")},
        {2013, QStringLiteral("Peraturan Pemerintah"), QStringLiteral("6"), QStringLiteral("08/01/2008")},
        {3002, QStringLiteral("Keputusan Presiden"), QStringLiteral("Nomor 32 Tahun 1990"),
         QStringLiteral("1990-07-25")},
        {4020, QStringLiteral("Peraturan Menteri Kehutanan"), QStringLiteral("P.14/Menhut-II/2006"),
         QStringLiteral("2006-03-10 08:30:00")},
        {4022, QStringLiteral("Peraturan Menteri Kehutanan"), QStringLiteral("Nomor 8 Tahun 2021"),
         QStringLiteral("2021-02-01")},
        {6040, QStringLiteral("Keputusan Menteri Kehutanan"), QStringLiteral("SK.456/Kpts-II/1999"),
         QStringLiteral("1999-06-29")},
        {8001, QStringLiteral("Keputusan Kepala BAPEDAL"), QStringLiteral("KEP-56/BAPEDAL/03/1994"),
         QStringLiteral("1994-03-18")},
        {9001, QStringLiteral(""), QStringLiteral("Nomor 3 Tahun 2001"), QStringLiteral("2001-01-01")},
    };
}

} // namespace

// Follows a reference through its stages: findCitations cuts it out of running text and gives it a
// key, keyOfRecord builds the same kind of key from a record's fields, and CitationMatcher brings
// the two together. The parts of a key are joined by "|", in the order type, ministry or region if
// there is one, number, year. A compound number stays whole and has no separate year.
class TestCitations : public QObject
{
    Q_OBJECT

private slots:
    void recognisedReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The reference starts at its type and stops after the year, so neither the list number
        // "1." nor the subject after "tentang" belongs to it.
        QTest::newRow("statute in full") << "Mengingat: 1. Undang-Undang Nomor 41 Tahun 1999 tentang Kehutanan;"
                                         << QStringList{"Undang-Undang Nomor 41 Tahun 1999 => UU|41|1999"};
        // Full type names are recognised in any case seen here, and "REPUBLIK INDONESIA" is part
        // of the text but not of the key, so the key equals that of the plain form.
        QTest::newRow("statute of the Republic, in capitals")
            << "UNDANG-UNDANG REPUBLIK INDONESIA NOMOR 5 TAHUN 1990 TENTANG"
            << QStringList{"UNDANG-UNDANG REPUBLIK INDONESIA NOMOR 5 TAHUN 1990 => UU|5|1990"};
        QTest::newRow("government regulation") << "diatur dalam Peraturan Pemerintah Nomor 6 Tahun 2007."
                                               << QStringList{"Peraturan Pemerintah Nomor 6 Tahun 2007 => PP|6|2007"};
        // In "6/2007" the slash parts number and year, giving the same key as "Nomor 6 Tahun
        // 2007".
        QTest::newRow("short form with a slash")
            << "lihat PP No. 6/2007 dan UU 41/1999"
            << QStringList{"PP No. 6/2007 => PP|6|2007", "UU 41/1999 => UU|41|1999"};
        QTest::newRow("short form with Nomor and Tahun")
            << "UU Nomor 5 Tahun 1990" << QStringList{"UU Nomor 5 Tahun 1990 => UU|5|1990"};
        // A compound number is kept whole and put in upper case. Its year is already inside it, so
        // no year part follows, and the ministry stands between type and number.
        QTest::newRow("minister's regulation with a compound number")
            << "Peraturan Menteri Kehutanan Nomor P.14/Menhut-II/2006 tentang"
            << QStringList{
                   "Peraturan Menteri Kehutanan Nomor P.14/Menhut-II/2006 => PERMEN|KEHUTANAN|P.14/MENHUT-II/2006"};
        // The ministry is everything between "Menteri" and "Nomor", here four words. The number
        // runs through all its slashes and stops before the semicolon.
        QTest::newRow("minister's regulation of a longer ministry")
            << "Peraturan Menteri Lingkungan Hidup dan Kehutanan Nomor P.83/MENLHK/SETJEN/KUM.1/10/2016;"
            << QStringList{"Peraturan Menteri Lingkungan Hidup dan Kehutanan Nomor P.83/MENLHK/SETJEN/KUM.1/10/2016 "
                           "=> PERMEN|LINGKUNGAN HIDUP DAN KEHUTANAN|P.83/MENLHK/SETJEN/KUM.1/10/2016"};
        // The abbreviation holds type and ministry in one word and has to give the same key as the
        // form written out.
        QTest::newRow("abbreviated minister's regulation") << "Permenhut No. P.14/Menhut-II/2006"
                                                           << QStringList{"Permenhut No. P.14/Menhut-II/2006 => "
                                                                          "PERMEN|KEHUTANAN|P.14/MENHUT-II/2006"};
        // "LHK" is expanded to the ministry's full name, so short and long forms share one key.
        // The plain number here has a year part of its own.
        QTest::newRow("Permen LHK") << "Permen LHK Nomor 8 Tahun 2021"
                                    << QStringList{"Permen LHK Nomor 8 Tahun 2021 => PERMEN|LINGKUNGAN HIDUP DAN "
                                                   "KEHUTANAN|8|2021"};
        QTest::newRow("presidential decision with a colon")
            << "Keputusan Presiden Nomor : 32 Tahun 1990"
            << QStringList{"Keputusan Presiden Nomor : 32 Tahun 1990 => KEPPRES|32|1990"};
        QTest::newRow("Keppres, Perpres, Inpres")
            << "Keppres 32/1990, Perpres No 16/2011 dan Inpres Nomor 10 Tahun 2011"
            << QStringList{"Keppres 32/1990 => KEPPRES|32|1990", "Perpres No 16/2011 => PERPRES|16|2011",
                           "Inpres Nomor 10 Tahun 2011 => INPRES|10|2011"};
        QTest::newRow("minister's decision with a compound number")
            << "Keputusan Menteri Kehutanan Nomor SK.456/Kpts-II/1999"
            << QStringList{"Keputusan Menteri Kehutanan Nomor SK.456/Kpts-II/1999 => "
                           "KEPMEN|KEHUTANAN|SK.456/KPTS-II/1999"};
        // "837/" looks like the start of a number and year, but the text goes on with "Kpts", so
        // all of it is one compound number. With no ministry named, that part is left out of the
        // key.
        QTest::newRow("number of an old decision starts with digits") << "Keputusan Menteri Nomor 837/Kpts/Um/11/1980"
                                                                      << QStringList{"Keputusan Menteri Nomor "
                                                                                     "837/Kpts/Um/11/1980 => "
                                                                                     "KEPMEN|837/KPTS/UM/11/1980"};
        // The agency stays out of the key, which has only KEP and the number. A record can
        // therefore name the agency by its abbreviation and still match.
        QTest::newRow("decision of a head of agency")
            << "Keputusan Kepala Badan Pengendalian Dampak Lingkungan Nomor KEP-56/BAPEDAL/03/1994"
            << QStringList{"Keputusan Kepala Badan Pengendalian Dampak Lingkungan Nomor KEP-56/BAPEDAL/03/1994 => "
                           "KEP|KEP-56/BAPEDAL/03/1994"};
        // This name contains both "Peraturan Pemerintah" and "Undang-Undang". It has to be read as
        // one type, or the result would be a wrong PP or UU with number 1 of 2004.
        QTest::newRow("substitute statute") << "Peraturan Pemerintah Pengganti Undang-Undang Nomor 1 Tahun 2004"
                                            << QStringList{"Peraturan Pemerintah Pengganti Undang-Undang Nomor 1 Tahun "
                                                           "2004 => PERPU|1|2004"};
        // The region is part of the key, with its "PROVINSI": regions number their regulations
        // independently, so number and year alone would not tell them apart.
        QTest::newRow("regional regulation names its region")
            << "Peraturan Daerah Provinsi Jawa Barat Nomor 3 Tahun 2005"
            << QStringList{
                   "Peraturan Daerah Provinsi Jawa Barat Nomor 3 Tahun 2005 => PERDA|PROVINSI JAWA BARAT|3|2005"};
        // The letter belongs to the number: 12A is not 12.
        QTest::newRow("inserted number") << "Peraturan Pemerintah Nomor 12A Tahun 2010"
                                         << QStringList{"Peraturan Pemerintah Nomor 12A Tahun 2010 => PP|12A|2010"};
        // The constitution has no number, so its key is type and year only. The article and
        // paragraph before it are not part of the reference.
        QTest::newRow("constitution") << "Pasal 5 ayat (1) Undang-Undang Dasar Negara Republik Indonesia Tahun 1945;"
                                      << QStringList{"Undang-Undang Dasar Negara Republik Indonesia Tahun 1945 => "
                                                     "UUD|1945"};
        QTest::newRow("an amendment names two")
            << "Peraturan Pemerintah Nomor 6 Tahun 2007 sebagaimana telah diubah dengan Peraturan Pemerintah Nomor 3 "
               "Tahun 2008"
            << QStringList{"Peraturan Pemerintah Nomor 6 Tahun 2007 => PP|6|2007",
                           "Peraturan Pemerintah Nomor 3 Tahun 2008 => PP|3|2008"};

        // From here on nothing may be found. Each text lacks one thing a reference needs or holds
        // something that only looks like one.
        QTest::newRow("no: the regulation names itself") << "Undang-Undang ini mulai berlaku" << QStringList();
        QTest::newRow("no: a type without a number") << "diatur dengan Peraturan Menteri." << QStringList();
        QTest::newRow("no: a number without a type") << "Nomor 41 Tahun 1999" << QStringList();
        QTest::newRow("no: an article, not a regulation") << "Pasal 5 Tahun 2000" << QStringList();
        QTest::newRow("no: a number without a year") << "Peraturan Pemerintah Nomor 6" << QStringList();
        // The abbreviation has to stand as a word of its own: "SUPP" has letters before PP, "PPh"
        // has one after it.
        QTest::newRow("no: the abbreviation inside a word") << "SUPP 6/2007 dan PPh 21/2008" << QStringList();
        // Unlike full names, abbreviations count only in their own case.
        QTest::newRow("no: a lower-case abbreviation") << "pp 6/2007" << QStringList();
        // UU followed by D is another word, so the 41/1999 behind it does not make a statute.
        QTest::newRow("no: UUD is not UU") << "UUD 41/1999" << QStringList();
        QTest::newRow("no: a reference broken over two lines") << "Undang-Undang\nNomor 41 Tahun 1999" << QStringList();
        QTest::newRow("no: running text between type and number")
            << "peraturan yang berlaku sejak nomor 5 tahun 2000" << QStringList();
    }

    void recognisedReferences()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        const QVector<Citation> citations = findCitations(text);
        QCOMPARE(described(citations), found);
        for (const Citation &c : citations) {
            // Position and length have to cut exactly the reported text out of the input, so that
            // a caller can mark the place.
            QCOMPARE(text.mid(c.position, c.length), c.text);
        }
    }

    void legalBasisListsEachOnceInOrder()
    {
        const QVector<Citation> all = findCitations(
            QStringLiteral("Mengingat: 1. UU Nomor 41 Tahun 1999; 2. Peraturan Pemerintah Nomor 6 Tahun 2007; sesuai "
                           "Undang-Undang Nomor 41 Tahun 1999 dan PP No. 6/2007 serta UU 5/1990."));
        // All five are reported, repeats included; dropping repeats is left to distinctCitations.
        QCOMPARE(all.size(), 5);
        // Repeats are judged by key, not by wording: "Undang-Undang Nomor 41 Tahun 1999" and "PP
        // No. 6/2007" fall away because UU|41|1999 and PP|6|2007 came earlier. The first wording
        // stays. The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(described(distinctCitations(all)),
                 (QStringList{"UU Nomor 41 Tahun 1999 => UU|41|1999",
                              "Peraturan Pemerintah Nomor 6 Tahun 2007 => PP|6|2007", "UU 5/1990 => UU|5|1990"}));
    }

    // An empty key in the last column means that the record gives no valid key.
    void recordKeys_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<QString>("key");
        QTest::newRow("number with its year") << "Undang-Undang"
                                              << "Nomor 41 Tahun 1999"
                                              << "1999-09-30"
                                              << "UU|41|1999";
        // The number has no year, so it is taken from the date, here the last part of one written
        // with slashes.
        QTest::newRow("bare number: the year of the date") << "Peraturan Pemerintah"
                                                           << "6"
                                                           << "08/01/2008"
                                                           << "PP|6|2008";
        // "No." is dropped from the number, and the year is found at the front of a date that also
        // has a time.
        QTest::newRow("bare number, stored date") << "Peraturan Pemerintah"
                                                  << "No. 6"
                                                  << "2007-01-08 10:00:00"
                                                  << "PP|6|2007";
        // A compound number needs no date: the key is valid although the date is empty.
        QTest::newRow("compound") << "Peraturan Menteri Kehutanan"
                                  << "P.14/Menhut-II/2006"
                                  << ""
                                  << "PERMEN|KEHUTANAN|P.14/MENHUT-II/2006";
        // A decision with no type of its own falls under KEP, and "Eselon I" is not kept.
        QTest::newRow("other decisions") << "Keputusan Eselon I"
                                         << "SK.12/IV-SET/2005"
                                         << ""
                                         << "KEP|SK.12/IV-SET/2005";
        QTest::newRow("circular") << "Surat Edaran"
                                  << "SE.3/Menhut-II/2010"
                                  << ""
                                  << "SE|SE.3/MENHUT-II/2010";
        QTest::newRow("no number") << "Undang-Undang"
                                   << ""
                                   << "1999-09-30"
                                   << "";
        // A plain number without a year is ambiguous, so it makes no key.
        QTest::newRow("no year anywhere") << "Undang-Undang"
                                          << "41"
                                          << ""
                                          << "";
        QTest::newRow("no type") << ""
                                 << "Nomor 3 Tahun 2001"
                                 << "2001-01-01"
                                 << "";
    }

    void recordKeys()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, nomor);
        QFETCH(QString, tanggal);
        QFETCH(QString, key);
        const CitationKey k = keyOfRecord(jenis, nomor, tanggal);
        // An invalid key is compared as an empty string, so the test does not depend on what
        // toString gives for it.
        QCOMPARE(k.isValid() ? k.toString() : QString(), key);
    }

    void matchingTheCatalogue_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QList<qint64>>("matches");
        QTest::newRow("statute") << "Undang-Undang Nomor 41 Tahun 1999" << QList<qint64>{1003};
        QTest::newRow("short form of the same") << "UU No. 41/1999" << QList<qint64>{1003};
        // Records 2011 and 2013 are both PP number 6; 2007 leaves only the first.
        QTest::newRow("the year tells two regulations of one number apart") << "PP No. 6/2007" << QList<qint64>{2011};
        // Record 2013 has the bare number "6", so it is found only through the 2008 in its date.
        QTest::newRow("the year of the record's date")
            << "Peraturan Pemerintah Nomor 6 Tahun 2008" << QList<qint64>{2013};
        // The reference names no ministry and the record does, yet they match: a missing ministry
        // is no contradiction, so matching is more than comparing whole keys.
        QTest::newRow("compound number, ministry left out")
            << "Peraturan Menteri Nomor P.14/Menhut-II/2006" << QList<qint64>{4020};
        QTest::newRow("compound number in other case") << "Permenhut P.14/MENHUT-II/2006" << QList<qint64>{4020};
        QTest::newRow("minister's regulation by number and year")
            << "Peraturan Menteri Kehutanan Nomor 8 Tahun 2021" << QList<qint64>{4022};
        // Type, number and year all equal those of 4022. Only the ministry differs, and when both
        // sides name one it has to agree.
        QTest::newRow("no: another ministry's regulation of that number")
            << "Peraturan Menteri Dalam Negeri Nomor 8 Tahun 2021" << QList<qint64>();
        QTest::newRow("decision") << "Keputusan Menteri Kehutanan Nomor SK.456/Kpts-II/1999" << QList<qint64>{6040};
        // The record says "BAPEDAL" where the text has the full name; the match rests on KEP and
        // the number.
        QTest::newRow("decision of a head of agency")
            << "Keputusan Kepala Badan Pengendalian Dampak Lingkungan Nomor KEP-56/BAPEDAL/03/1994"
            << QList<qint64>{8001};
        // The number is that of 6040, but PERMEN and KEPMEN are different types, and even a
        // compound number does not match across types.
        QTest::newRow("no: a decision's number cited as a regulation")
            << "Peraturan Menteri Nomor SK.456/Kpts-II/1999" << QList<qint64>();
        QTest::newRow("no: the statute of that number is not a government regulation")
            << "Peraturan Pemerintah Nomor 41 Tahun 1999" << QList<qint64>();
        QTest::newRow("no: not catalogued") << "Undang-Undang Nomor 18 Tahun 2013" << QList<qint64>();
        // Record 9001 has this number and year but no type, hence no valid key.
        QTest::newRow("no: a record without a type matches nothing")
            << "Peraturan Pemerintah Nomor 3 Tahun 2001" << QList<qint64>();
    }

    void matchingTheCatalogue()
    {
        QFETCH(QString, reference);
        QFETCH(QList<qint64>, matches);
        const QVector<Citation> found = findCitations(reference);
        // Each text has to give exactly one reference, which also makes the calls to first() below
        // valid.
        QCOMPARE(found.size(), 1);
        const CitationMatcher matcher(sampleCatalogue());
        QCOMPARE(QList<qint64>(matcher.matches(found.first().key)), matches);
        // firstMatch gives the first of the matches, and 0 when there are none, so 0 cannot stand
        // for a record.
        QCOMPARE(matcher.firstMatch(found.first().key), matches.isEmpty() ? 0 : matches.first());
    }

    void entriesComeFromTheCatalogueQuery()
    {
        // Declared first and so destroyed last: the folder outlives the query and the connection
        // that use the file in it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Peraturan.mdb"));
        catalogue::createCatalogue(path);
        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(path));
        // The fields follow the record's own order, type before id, unlike the entries in
        // sampleCatalogue, which begin with the id.
        catalogue::insertRecord(connection,
                                {QStringLiteral("Undang-Undang"), 1003, QStringLiteral("Nomor 41 Tahun 1999"),
                                 QStringLiteral("1999-09-30"), QStringLiteral("Kehutanan"), QStringLiteral("Kehutanan"),
                                 QString(), QString()});
        catalogue::insertRecord(connection, {QStringLiteral("Peraturan Menteri Kehutanan"), 4020,
                                             QStringLiteral("P.14/Menhut-II/2006"), QStringLiteral("2006-03-10"),
                                             QStringLiteral("x"), QStringLiteral("y"), QString(), QString()});
        catalogue::Query query(&connection);
        query.setStatement(QStringLiteral("select * from Peraturan"));
        query.open();
        query.locate(QStringLiteral("4020")); // a record filter left on by someone else does not hide records
        const CitationMatcher matcher(catalogue::catalogueEntriesOf(query));
        // Record 1003 is not the one located above, so finding it shows that the entries cover the
        // whole query. value(0) gives an empty citation if nothing was recognised, so the
        // comparison can fail without reading past the end.
        QCOMPARE(matcher.firstMatch(findCitations(QStringLiteral("UU 41/1999")).value(0).key), 1003);
        QCOMPARE(matcher.firstMatch(findCitations(QStringLiteral("Permenhut P.14/Menhut-II/2006")).value(0).key), 4020);
    }
};

QTEST_MAIN(TestCitations)
#include "tst_citations.moc"
