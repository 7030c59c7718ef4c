// The result list exported as CSV: what a spreadsheet reads back, field by field.

#include "base/Failure.h"
#include "search/ResultCsv.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::search;

namespace {

// Reads CSV as RFC 4180 has it: quoted fields may hold commas, doubled quotes and line ends; lines end at CR LF.
QList<QStringList> parseCsv(const QString &text)
{
    // A row is added only when its CR LF is reached, so text after the last line end would be
    // lost. The list test therefore checks separately that the export ends with CR LF.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or the first quote of a
            // pair would close the field. The extra step of i then passes over the second quote,
            // so it is not read as the closing one.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// The number is given explicitly and need not match the row's place in the list; contextsOfRows
// picks the hit by this number.
ResultRow row(int nomor, const QString &jenis, const QString &nomorDokumen, const QString &tanggal,
              const QString &tentang)
{
    ResultRow r;
    r.nomor = nomor;
    r.jenisDokumen = jenis;
    r.noDokumen = nomorDokumen;
    r.tanggal = tanggal;
    r.tentang = tentang;
    return r;
}

// Leaves the failure text at its default, so the result counts as a context that was read
// successfully.
HitContext context(const QString &text, int count)
{
    HitContext c;
    c.text = text;
    c.hitCount = count;
    return c;
}

} // namespace

// Tests the export in steps: one field, the whole list read back through parseCsv, the choice of a
// context for each row, and the bytes in the written file. Reading back through a separate parser
// shows that quoting loses nothing, beyond comparing fixed text.
class TestResultCsv : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAreQuotedOnlyWhenNeeded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Undang-Undang"
                               << "Undang-Undang";
        QTest::newRow("comma") << "Hutan, Lahan"
                               << "\"Hutan, Lahan\"";
        QTest::newRow("quote doubled") << "Program \"Kebun\""
                                       << "\"Program \"\"Kebun\"\"\"";
        // A lone line feed is enough to need quotes, and so is the lone carriage return in the
        // next row, although only the pair ends a CSV line.
        QTest::newRow("line feed") << "satu\ndua"
                                   << "\"satu\ndua\"";
        QTest::newRow("carriage return") << "satu\rdua"
                                         << "\"satu\rdua\"";
        QTest::newRow("characters beyond ASCII stay") << "café – “x”"
                                                      << "café – “x”";
        QTest::newRow("empty") << ""
                               << "";
        // Two rules meet here: the apostrophe goes in front of the equals sign, and the quotes
        // within the text then force the whole field into quotes, with the inner ones doubled. The
        // apostrophe ends up inside the outer quotes.
        QTest::newRow("a formula is not run: equals") << "=HYPERLINK(\"x\")"
                                                      << "\"'=HYPERLINK(\"\"x\"\")\"";
        // The apostrophe alone does not call for quotes, so the field stays bare.
        QTest::newRow("a formula is not run: plus, minus, at") << "+1"
                                                               << "'+1";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        // Only a leading sign gets the apostrophe; document numbers with a minus further on must
        // come through unchanged.
        QTest::newRow("a minus inside is harmless") << "P.14/Menhut-II/2006"
                                                    << "P.14/Menhut-II/2006";
    }

    void fieldsAreQuotedOnlyWhenNeeded()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(csvField(text), field);
    }

    void listReadsBackRowByRow()
    {
        const std::vector<ResultRow> rows = {
            row(1, "Undang-Undang", "Nomor 41 Tahun 1999", "30/09/1999", "Kehutanan"),
            row(3, "Peraturan Menteri Kehutanan", "P.14/Menhut-II/2006", "10/03/2006 08:30:00",
                "Sarana Wisata Alam, Café dan \"Pondok\" Wisata"),
            row(4, "", "", "", "dua\nbaris"),
        };
        // Two contexts for three rows: they are paired by place in the list, not by row number, so
        // the row numbered 3 takes the second context.
        const std::vector<HitContext> contexts = {context(QStringLiteral("\u2026 kawasan hutan lindung \u2026"), 7),
                                                  context(QStringLiteral("café, dan"), 1)};
        const QByteArray csv = resultCsv(rows, contexts);
        // These three bytes are the UTF-8 byte-order mark, which tells a spreadsheet how to read
        // letters such as é. They are checked as bytes and cut off before parsing.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csv.endsWith("\r\n"));
        const QList<QStringList> parsed = parseCsv(QString::fromUtf8(csv.mid(3)));
        // The header and three rows. The line feed in the last row's text is inside quotes and
        // must not add a fifth.
        QCOMPARE(parsed.size(), 4);
        QCOMPARE(parsed[0], resultCsvHeader());
        QCOMPARE(parsed[0], (QStringList{"Nomor", "Jenis Dokumen", "Nomor Dokumen", "Tanggal", "Tentang", "Konteks",
                                         "Jumlah Hasil"}));
        QCOMPARE(parsed[1], (QStringList{"1", "Undang-Undang", "Nomor 41 Tahun 1999", "30/09/1999", "Kehutanan",
                                         "\u2026 kawasan hutan lindung \u2026", "7"}));
        QCOMPARE(parsed[2],
                 (QStringList{"3", "Peraturan Menteri Kehutanan", "P.14/Menhut-II/2006", "10/03/2006 08:30:00",
                              "Sarana Wisata Alam, Café dan \"Pondok\" Wisata", "café, dan", "1"}));
        // A row without a context keeps its place with empty context fields.
        QCOMPARE(parsed[3], (QStringList{"4", "", "", "", "dua\nbaris", "", ""}));
    }

    void aFailedContextGivesEmptyFields()
    {
        HitContext failed;
        // Only the failure is set. The count field must then come out empty, not as a number that
        // would look like a real result.
        failed.failure = QStringLiteral("Tidak dapat membuka berkas");
        const QList<QStringList> parsed =
            parseCsv(QString::fromUtf8(resultCsv({row(2, "PP", "Nomor 6 Tahun 2007", "", "x")}, {failed}).mid(3)));
        // value(1) is the first row after the header; if it were missing, value() would give an
        // empty list and a failed comparison instead of an assertion.
        QCOMPARE(parsed.value(1), (QStringList{"2", "PP", "Nomor 6 Tahun 2007", "", "x", "", ""}));
    }

    void contextsFollowTheNumberOfEachRow()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QVERIFY(testing::writeFile(folder + "10.mil", "hutan sepuluh"));
        QVERIFY(testing::writeFile(folder + "30.mil", "tiga puluh hutan hutan"));
        // The second hit has no record, so the rows are numbered 1 and 3.
        const QStringList hits{"10.mil", "20.mil", "30.mil"};
        // Row number n belongs to the nth hit: 1 leads to 10.mil and 3 to 30.mil. Choosing by
        // place in the list would send the second row to 20.mil, which is never written. Number 7
        // lies beyond the three hits.
        const std::vector<ResultRow> rows = {row(1, "UU", "", "", "a"), row(3, "PP", "", "", "b"),
                                             row(7, "PP", "", "", "c")};
        const std::vector<HitContext> contexts = contextsOfRows(folder, hits, rows, {QStringLiteral("hutan")});
        QCOMPARE(int(contexts.size()), 3);
        QCOMPARE(contexts[0].text, QStringLiteral("hutan sepuluh"));
        QCOMPARE(contexts[1].hitCount, 2);
        QCOMPARE(contexts[1].text, QStringLiteral("tiga puluh hutan hutan"));
        // A number without a hit is reported in its own entry, so the list keeps one context per
        // row and the other rows still get theirs.
        QVERIFY(!contexts[2].failure.isEmpty());
    }

    void writtenFileHoldsTheBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hasil.csv"));
        const std::vector<ResultRow> rows = {row(1, "UU", "Nomor 5 Tahun 1990", "10/08/1990", "Konservasi")};
        writeResultCsv(path, rows, {context(QStringLiteral("x"), 1)});
        // Comparing with the bytes of resultCsv shows that writing changes nothing, neither the
        // mark at the start nor the line ends.
        QCOMPARE(testing::readFileForTest(path), resultCsv(rows, {context(QStringLiteral("x"), 1)}));
        // The parent folders do not exist; the writer must report that as a Failure and not return
        // quietly.
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 writeResultCsv(dir.filePath(QStringLiteral("tidak/ada/hasil.csv")), rows, {}));
    }
};

QTEST_GUILESS_MAIN(TestResultCsv)
#include "tst_resultcsv.moc"
