// The value conversions of verdalis-tool import-mdb, on day counts of our own.

#include "tools/ImportMdbValues.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace verdalis::tool::mdb;

// Checks two conversions directly, without a database or the tool's process: day counts into ISO
// date text, and names into quoted SQL identifiers. Each _data slot fills a table, and the slot of
// the same name then runs once per row. An empty expected text in the date table marks a day count
// that must be refused.
class TestImportMdbValues : public QObject
{
    Q_OBJECT

private slots:
    void accessDatesBecomeIsoText_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text"); // empty: no date Access can hold
        QTest::newRow("day zero") << 0.0 << "1899-12-30";
        QTest::newRow("a regulation's date") << 38063.0 << "2004-03-17";
        // A whole day count gives the date alone; the time is appended only when there is a
        // fraction, here 8.5 / 24 for 08:30:00.
        QTest::newRow("with a time of day") << 38063.0 + 8.5 / 24 << "2004-03-17 08:30:00";
        // 30600.6 seconds into the day round to 30601, which is 08:30:01.
        QTest::newRow("rounded to the second") << 38063.0 + (8.5 * 3600 + 0.6) / 86400 << "2004-03-17 08:30:01";
        // The fraction is about 86399.999 seconds, which rounds to a full 86400: the date must
        // move on and no time is left to show.
        QTest::newRow("a second before midnight rounds into the next day") << 38063.99999999 << "2004-03-18";
        QTest::newRow("the day before day zero") << -1.0 << "1899-12-29";
        // The whole part picks the day and the fraction counts forward from its midnight: -1 is 29
        // December, and 0.25 of a day is 06:00, not 18:00 the day before.
        QTest::newRow("before day zero the time runs forward") << -1.25 << "1899-12-29 06:00:00";
        QTest::newRow("before 1900") << -722.0 << "1898-01-07";
        QTest::newRow("first day Access holds") << -657434.0 << "0100-01-01";
        QTest::newRow("last day Access holds") << 2958465.0 << "9999-12-31";
        QTest::newRow("the day before the year 100") << -657435.0 << "";
        QTest::newRow("the day after the year 9999") << 2958466.0 << "";
        QTest::newRow("far outside") << 1.0e300 << "";
        // NaN compares false with every bound, so a plain test for being outside the range would
        // let it through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "";
    }

    void accessDatesBecomeIsoText()
    {
        QFETCH(double, days);
        QFETCH(QString, text);
        // A marker value shows that a refused day count leaves the caller's string unchanged.
        QString result = QStringLiteral("untouched");
        QCOMPARE(accessDateText(days, result), !text.isEmpty());
        QCOMPARE(result, text.isEmpty() ? QStringLiteral("untouched") : text);
    }

    void namesAreQuotedIdentifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "Peraturan"
                               << "\"Peraturan\"";
        QTest::newRow("space and accent") << "Order Umsätze"
                                          << "\"Order Umsätze\"";
        // A quote inside the name is doubled, so a"b becomes "a""b".
        QTest::newRow("a quote in the name") << "a\"b"
                                             << "\"a\"\"b\"";
        // With its quote doubled, the name cannot end the identifier early, and the rest stays
        // part of the name.
        QTest::newRow("statement text stays a name") << "x\"; drop table y; --"
                                                     << "\"x\"\"; drop table y; --\"";
    }

    void namesAreQuotedIdentifiers()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(quotedIdentifier(name), quoted);
    }
};

QTEST_GUILESS_MAIN(TestImportMdbValues)
#include "tst_importmdbvalues.moc"
