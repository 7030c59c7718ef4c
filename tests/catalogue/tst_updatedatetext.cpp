// The date text of "<Tanggal>" and the header tag rule, as the start-up update reads them.
#include "catalogue/DateText.h"
#include "catalogue/HeaderTags.h"

#include <QTest>

using namespace verdalis::catalogue;

// Checks two readers against fixed examples: one turns a date text into an ISO date or gives a
// reason, the other cuts the value of a tag out of a file's text. Qt Test runs each slot once for
// every row that the slot of the same name ending in _data fills in, so the column names and types
// there must match the QFETCH lines. The last slot has no table and reads a whole header in one
// call. The slots share no state and can run in any order.
class TestUpdateDateText : public QObject
{
    Q_OBJECT

private slots:
    void isoDate_data();
    void isoDate();
    void headerTagValue_data();
    void headerTagValue();
    void everyTagReadFromTheFilesOwnText();
};

// A text can be refused for three reasons, and the rows keep them apart: it is blank, it has none
// of the known forms, or it has a known form but names a day that does not exist.
void TestUpdateDateText::isoDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iso");         // empty when not read
    QTest::addColumn<QString>("problemPart"); // part of the reason when not read

    QTest::newRow("dd/MM/yyyy") << "17/03/2004"
                                << "2004-03-17"
                                << "";
    QTest::newRow("d/M/yyyy") << "7/3/2004"
                              << "2004-03-07"
                              << "";
    QTest::newRow("yyyy-MM-dd") << "2004-03-17"
                                << "2004-03-17"
                                << "";
    QTest::newRow("d MMMM yyyy") << "17 Maret 2004"
                                 << "2004-03-17"
                                 << "";
    QTest::newRow("dd MMMM yyyy, month in capitals") << "01 DESEMBER 1999"
                                                     << "1999-12-01"
                                                     << "";
    // A run of blanks counts as one separator, letter case is ignored, and the day is padded: "2
    // agustus 2010" gives 2010-08-02.
    QTest::newRow("month in small letters, two blanks") << "2  agustus 2010"
                                                        << "2010-08-02"
                                                        << "";
    // 2000 is a leap year, so the 29th is a real day here. The row for 29/02/2003 below is its
    // counterpart.
    QTest::newRow("older spelling Pebruari") << "29 Pebruari 2000"
                                             << "2000-02-29"
                                             << "";
    QTest::newRow("older spelling Nopember") << "10 Nopember 1945"
                                             << "1945-11-10"
                                             << "";
    QTest::newRow("every month: Januari") << "1 Januari 2001"
                                          << "2001-01-01"
                                          << "";
    QTest::newRow("every month: Mei") << "1 Mei 2001"
                                      << "2001-05-01"
                                      << "";
    QTest::newRow("every month: Juni") << "1 Juni 2001"
                                       << "2001-06-01"
                                       << "";
    QTest::newRow("every month: Juli") << "1 Juli 2001"
                                       << "2001-07-01"
                                       << "";
    QTest::newRow("every month: Oktober") << "1 Oktober 2001"
                                          << "2001-10-01"
                                          << "";
    QTest::newRow("blanks and line breaks around") << "\r\n 17/03/2004 \r\n"
                                                   << "2004-03-17"
                                                   << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "tanggal kosong";
    // Gives the same reason as the empty text, so the blanks have to be dropped before the text is
    // tested for being empty.
    QTest::newRow("only blanks") << "  \r\n"
                                 << ""
                                 << "tanggal kosong";
    QTest::newRow("English month") << "17 March 2004"
                                   << ""
                                   << "tidak dapat dibaca";
    // The century is not guessed: 04 is refused as unreadable instead of being taken for 2004.
    QTest::newRow("two-digit year") << "17/03/04"
                                    << ""
                                    << "tidak dapat dibaca";
    // The digits fit yyyy-MM-dd, so the form is recognised and month 17 is what fails. The reason
    // is therefore the calendar, not the form.
    QTest::newRow("month first in the ISO form") << "2004-17-03"
                                                 << ""
                                                 << "tidak ada di kalender";
    QTest::newRow("29 February in a common year") << "29/02/2003"
                                                  << ""
                                                  << "tidak ada di kalender";
    QTest::newRow("day 32") << "32 Januari 2004"
                            << ""
                            << "tidak ada di kalender";
    // The whole text has to be a date. A good date at the start does not excuse what follows it.
    QTest::newRow("time of day") << "2004-03-17 08:30:00"
                                 << ""
                                 << "tidak dapat dibaca";
    QTest::newRow("words") << "tujuh belas Maret"
                           << ""
                           << "tidak dapat dibaca";
}

void TestUpdateDateText::isoDate()
{
    QFETCH(QString, text);
    QFETCH(QString, iso);
    QFETCH(QString, problemPart);
    const DateConversion result = isoDateFromText(text);
    QCOMPARE(result.iso, iso);
    // ok() has to be true for exactly those rows that expect no reason, so a date returned
    // together with a reason would fail here.
    QCOMPARE(result.ok(), problemPart.isEmpty());
    // Only a part of the reason is compared, so the wording around it can change without touching
    // the table.
    QVERIFY2(result.problem.contains(problemPart), qPrintable(result.problem));
    if (problemPart == QLatin1String("tidak dapat dibaca")) {
        // The data keeper is told which forms would do.
        QVERIFY(result.problem.contains(QStringLiteral("17 Maret 2004")));
    }
}

// The rows agree with one reading: each copy of the tag acts as a bar, the text is split at the
// bars, and the second piece is the value. "x<Tentang>Hutan Lindung<Tentang>y" becomes "x|Hutan
// Lindung|y", whose second piece is "Hutan Lindung".
void TestUpdateDateText::headerTagValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");

    QTest::newRow("between two tags") << "x<Tentang>Hutan Lindung<Tentang>y"
                                      << "<Tentang>"
                                      << "Hutan Lindung";
    QTest::newRow("spans lines") << "<Perihal>a\r\nb<Perihal>"
                                 << "<Perihal>"
                                 << "a\r\nb";
    QTest::newRow("blanks kept") << "<Tentang> Hutan <Tentang>"
                                 << "<Tentang>"
                                 << " Hutan ";
    // A value needs a bar on both sides. With one tag and no other bar the text has just two
    // pieces, and the open-ended second one is not taken.
    QTest::newRow("only once, no bar after it") << "<Tentang>Hutan tanpa akhir"
                                                << "<Tentang>"
                                                << "";
    QTest::newRow("missing") << "tanpa tag"
                             << "<Tentang>"
                             << "";
    QTest::newRow("another letter case is not the tag") << "<TENTANG>Hutan<TENTANG>"
                                                        << "<Tentang>"
                                                        << "";
    // An empty value and a missing tag give the same result, so a caller cannot tell them apart
    // from it.
    QTest::newRow("empty value") << "<Tentang><Tentang>"
                                 << "<Tentang>"
                                 << "";
    QTest::newRow("three copies: the first two count") << "<Tentang>A<Tentang>B<Tentang>"
                                                       << "<Tentang>"
                                                       << "A";
    QTest::newRow("a bar of the file's own ends the value early") << "<Tentang>A|B<Tentang>"
                                                                  << "<Tentang>"
                                                                  << "A";
    // Becomes "a|b|Hutan|", so the second piece is "b" and the text between the tags is not
    // reached.
    QTest::newRow("a bar before the tag starts the value") << "a|b<Tentang>Hutan<Tentang>"
                                                           << "<Tentang>"
                                                           << "b";
    // Becomes "|Hutan|sisa": the file's own bar closes the value in place of the second tag.
    QTest::newRow("one tag and a bar of the file's own") << "<Tentang>Hutan|sisa"
                                                         << "<Tentang>"
                                                         << "Hutan";
    QTest::newRow("apostrophe") << "<Tentang>Hutan 'Adat'<Tentang>"
                                << "<Tentang>"
                                << "Hutan 'Adat'";
}

void TestUpdateDateText::headerTagValue()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QString, value);
    // The full name is needed: inside the class, a plain headerTagValue finds the slot of that
    // name, which takes no arguments and hides the function under test.
    QCOMPARE(verdalis::catalogue::headerTagValue(text, tag), value);
}

void TestUpdateDateText::everyTagReadFromTheFilesOwnText()
{
    // The tags stand in an order unlike that of the checks below, and two of them share a line, so
    // a reader that relied on order or on one tag per line would fail.
    const QString text = QStringLiteral("<Perihal>Izin<Perihal>\r\n<No_Dokumen>P.3/2005<No_Dokumen>\r\n"
                                        "<Tentang>Hutan Adat<Tentang><Tanggal>2005-05-05<Tanggal>\r\nisi");
    const HeaderValues values = readHeaderValues(text);
    // The text has no such tag, so the field stays empty and gets no default at this stage.
    QCOMPARE(values.jenisDokumen, QString());
    QCOMPARE(values.noDokumen, QStringLiteral("P.3/2005"));
    QCOMPARE(values.tanggal, QStringLiteral("2005-05-05"));
    QCOMPARE(values.tentang, QStringLiteral("Hutan Adat"));
    QCOMPARE(values.perihal, QStringLiteral("Izin"));
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestUpdateDateText)
#include "tst_updatedatetext.moc"
