// The structure of a regulation recognised from its text: which lines are headings, how they nest, which
// article holds a position and how many hits each part has.

#include "viewer/RegulationOutline.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::viewer;

namespace {

// Each heading as "  " per depth, then "label | title (hits)".
QStringList described(const RegulationOutline &outline, bool withHits = false)
{
    QStringList out;
    // The loop runs by index because depthOf() takes the heading's index, not the heading itself.
    for (int i = 0; i < outline.headings().size(); ++i) {
        const OutlineHeading &h = outline.headings()[i];
        // Two blanks per level: a heading at depth 3 starts with six, as "Pasal 4" under BAB II,
        // Bagian Kedua and Paragraf 1 does. The expected lists below therefore check depth, label
        // and title in one string comparison.
        QString line = QString(outline.depthOf(i) * 2, QLatin1Char(' ')) + h.label;
        if (!h.title.isEmpty()) {
            line += QStringLiteral(" | ") + h.title;
        }
        if (withHits) {
            line += QStringLiteral(" (%1)").arg(h.hits);
        }
        out.append(line);
    }
    return out;
}

// The tests below depend on the exact wording. They find places with indexOf(), which returns the
// first match, and hitsPerSection() counts "hutan lindung" in it. It mixes chapters with and
// without a Bagian, a title on the heading's own line (BAB III) and on the next, mentions of
// articles in running text, and a second Pasal 1 under PENJELASAN. After an edit, check the search
// texts, the heading indexes and the expected counts.
const QString kRegulation = QStringLiteral("PERATURAN PEMERINTAH REPUBLIK INDONESIA\n"
                                           "NOMOR 6 TAHUN 2007\n"
                                           "TENTANG\n"
                                           "TATA HUTAN DAN PENYUSUNAN RENCANA PENGELOLAAN HUTAN\n"
                                           "BAB I\n"
                                           "KETENTUAN UMUM\n"
                                           "Pasal 1\n"
                                           "Dalam Peraturan Pemerintah ini yang dimaksud dengan:\n"
                                           "1. Hutan adalah suatu kesatuan ekosistem.\n"
                                           "Pasal 2\n"
                                           "Hutan lindung sebagaimana dimaksud dalam Pasal 1 dikelola.\n"
                                           "BAB II\n"
                                           "TATA HUTAN\n"
                                           "Bagian Kesatu\n"
                                           "Umum\n"
                                           "Pasal 3\n"
                                           "(1) Tata hutan dilaksanakan di hutan lindung.\n"
                                           "Bagian Kedua\n"
                                           "Pemanfaatan Hutan\n"
                                           "Paragraf 1\n"
                                           "Hutan Lindung\n"
                                           "Pasal 4\n"
                                           "Pasal 4 ayat (1) berlaku bagi hutan lindung.\n"
                                           "Pasal 4A\n"
                                           "Ketentuan lain.\n"
                                           "BAB III KETENTUAN PENUTUP\n"
                                           "Pasal 5\n"
                                           "Peraturan Pemerintah ini mulai berlaku pada tanggal diundangkan.\n"
                                           "PENJELASAN\n"
                                           "ATAS\n"
                                           "Pasal 1\n"
                                           "Cukup jelas.\n");

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. Each test builds its own outline, so no state passes
// between them and their order does not matter.
class TestRegulationOutline : public QObject
{
    Q_OBJECT

private slots:
    void headingLines_data()
    {
        // Each row must give its values in the order and types of these columns, since
        // headingLines() fetches them by name and type.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label"); // empty: no heading
        QTest::addColumn<QString>("number");
        QTest::newRow("BAB with a Roman numeral") << "BAB IV"
                                                  << "BAB IV"
                                                  << "IV";
        QTest::newRow("BAB with a digit") << "BAB 4"
                                          << "BAB 4"
                                          << "4";
        QTest::newRow("Bab in title case") << "Bab XIV"
                                           << "Bab XIV"
                                           << "XIV";
        // The name after the numeral stays out of both label and number. Here it is in capitals;
        // the row with "BAB II mengatur perencanaan" has running text in the same place and gives
        // no heading.
        QTest::newRow("BAB with its name on the line") << "BAB I KETENTUAN UMUM"
                                                       << "BAB I"
                                                       << "I";
        QTest::newRow("BAB with a dash before the name") << "BAB II - PERENCANAAN"
                                                         << "BAB II"
                                                         << "II";
        // The label has its inner tab and blanks reduced to one blank. The three blanks in front
        // are not part of the heading either: headingLines() expects its position at the B.
        QTest::newRow("blanks around and between are tidied") << "   BAB\t  IV  "
                                                              << "BAB IV"
                                                              << "IV";
        QTest::newRow("Bagian with an ordinal word") << "Bagian Kedua"
                                                     << "Bagian Kedua"
                                                     << "Kedua";
        QTest::newRow("Bagian Kesatu") << "Bagian Kesatu"
                                       << "Bagian Kesatu"
                                       << "Kesatu";
        QTest::newRow("Bagian Kesebelas") << "Bagian Kesebelas"
                                          << "Bagian Kesebelas"
                                          << "Kesebelas";
        // An ordinal may take two words, and both belong to the number.
        QTest::newRow("Bagian Kedua Belas") << "Bagian Kedua Belas"
                                            << "Bagian Kedua Belas"
                                            << "Kedua Belas";
        // The number keeps the case of the line; it is not normalised to "Ketiga".
        QTest::newRow("Bagian in capitals") << "BAGIAN KETIGA"
                                            << "BAGIAN KETIGA"
                                            << "KETIGA";
        QTest::newRow("Paragraf with a digit") << "Paragraf 3"
                                               << "Paragraf 3"
                                               << "3";
        QTest::newRow("Paragraf with an ordinal word") << "Paragraf Kedua"
                                                       << "Paragraf Kedua"
                                                       << "Kedua";
        QTest::newRow("Pasal") << "Pasal 12"
                               << "Pasal 12"
                               << "12";
        QTest::newRow("Pasal inserted later") << "Pasal 12A"
                                              << "Pasal 12A"
                                              << "12A";
        // The label keeps the blank as written, while the number drops it, so "12 A" and "12A"
        // give the same number.
        QTest::newRow("Pasal inserted later, with a blank") << "Pasal 12 A"
                                                            << "Pasal 12 A"
                                                            << "12A";
        QTest::newRow("Pasal of an amending regulation") << "Pasal II"
                                                         << "Pasal II"
                                                         << "II";
        QTest::newRow("PASAL in capitals") << "PASAL 7"
                                           << "PASAL 7"
                                           << "7";
        // Elucidation and appendix headings have no number. Whatever follows the keyword stays in
        // the label, as the whole title does in the next row and the "I" of "LAMPIRAN I" after it.
        QTest::newRow("elucidation") << "PENJELASAN"
                                     << "PENJELASAN"
                                     << "";
        QTest::newRow("elucidation with its title") << "PENJELASAN ATAS PERATURAN PEMERINTAH NOMOR 6 TAHUN 2007"
                                                    << "PENJELASAN ATAS PERATURAN PEMERINTAH NOMOR 6 TAHUN 2007"
                                                    << "";
        QTest::newRow("appendix") << "LAMPIRAN I"
                                  << "LAMPIRAN I"
                                  << "";

        // From here on the rows expect no heading at all. Most come close to an accepted form and
        // differ in one respect, such as case, spacing or what follows the number.
        QTest::newRow("no: a mention in running text") << "sebagaimana dimaksud dalam Pasal 12"
                                                       << ""
                                                       << "";
        // Unlike a BAB, a Pasal must stand alone on its line. Otherwise each sentence that opens
        // by citing an article would start a new section and cut the article it stands in.
        QTest::newRow("no: a line that goes on after the number") << "Pasal 12 ayat (1) berbunyi sebagai berikut:"
                                                                  << ""
                                                                  << "";
        QTest::newRow("no: a sentence that starts with Pasal") << "Pasal 5 dan Pasal 6 dihapus."
                                                               << ""
                                                               << "";
        QTest::newRow("no: lower-case bab") << "bab iv"
                                            << ""
                                            << "";
        QTest::newRow("no: bab inside a word") << "Sebab II"
                                               << ""
                                               << "";
        QTest::newRow("no: BAB glued to its number") << "BABIV"
                                                     << ""
                                                     << "";
        // The numeral has to be well formed, not just made of Roman digits: four is IV, as in the
        // first row.
        QTest::newRow("no: not a Roman numeral") << "BAB IIII"
                                                 << ""
                                                 << "";
        QTest::newRow("no: BAB followed by running text") << "BAB II mengatur perencanaan"
                                                          << ""
                                                          << "";
        QTest::newRow("no: Bagian in running text") << "Bagian dari kawasan hutan"
                                                    << ""
                                                    << "";
        // "Kebun" begins with "Ke" as the ordinals Kedua and Ketiga do, so that prefix alone must
        // not be enough.
        QTest::newRow("no: Bagian with a wrong ordinal") << "Bagian Kebun"
                                                         << ""
                                                         << "";
        QTest::newRow("no: Paragraf with a sentence") << "Paragraf ini mengatur izin."
                                                      << ""
                                                      << "";
        QTest::newRow("no: lower-case pasal") << "pasal 3"
                                              << ""
                                              << "";
        QTest::newRow("no: Pasal without a number") << "Pasal"
                                                    << ""
                                                    << "";
        QTest::newRow("no: a word that begins with LAMPIRAN") << "LAMPIRANNYA"
                                                              << ""
                                                              << "";
        // The keyword in title case followed by a sentence is no appendix heading, whereas
        // "LAMPIRAN I" above is one.
        QTest::newRow("no: Lampiran in running text") << "Lampiran ini merupakan bagian"
                                                      << ""
                                                      << "";
    }

    void headingLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, label);
        QFETCH(QString, number);
        // The sentence in front keeps the heading away from offset 0, so a position that was never
        // set would show. It is 36 characters long with its line break: "BAB IV" is expected at
        // 36, and the row with three leading blanks at 39.
        const QString text = QStringLiteral("Menimbang bahwa hutan perlu dijaga;\n") + line + QStringLiteral("\n");
        const RegulationOutline outline = recogniseOutline(text);
        // Rows without a heading end here, because the checks below need one.
        if (label.isEmpty()) {
            QCOMPARE(described(outline), QStringList());
            return;
        }
        // A failed QCOMPARE leaves the function, so first() is not reached with an empty list.
        QCOMPARE(outline.headings().size(), 1);
        const OutlineHeading &h = outline.headings().first();
        QCOMPARE(h.label, label.simplified() == label ? label : label.simplified());
        QCOMPARE(h.number, number);
        // The first three characters are enough to find the heading, since none of the accepted
        // lines begins with three letters that also occur, in the same case, in the sentence in
        // front.
        QCOMPARE(h.position, int(text.indexOf(line.trimmed().left(3))));
        // With no later heading to close it, the section runs to the end of the text, past its own
        // line break.
        QCOMPARE(h.end, int(text.size()));
    }

    void nestingAndTitles()
    {
        const RegulationOutline outline = recogniseOutline(kRegulation);
        // Depth follows the headings that really enclose an article, not its kind: Pasal 1 is at
        // depth 1 right under BAB I, Pasal 3 at 2 under a Bagian, Pasal 4 at 3 under a Paragraf.
        // PENJELASAN stands at the top level and so closes BAB III. The "ATAS" below it is not
        // taken as its title, and the line "Pasal 4 ayat (1) berlaku" adds no heading.
        QCOMPARE(described(outline), (QStringList{
                                         "BAB I | KETENTUAN UMUM",
                                         "  Pasal 1",
                                         "  Pasal 2",
                                         "BAB II | TATA HUTAN",
                                         "  Bagian Kesatu | Umum",
                                         "    Pasal 3",
                                         "  Bagian Kedua | Pemanfaatan Hutan",
                                         "    Paragraf 1 | Hutan Lindung",
                                         "      Pasal 4",
                                         "      Pasal 4A",
                                         "BAB III | KETENTUAN PENUTUP",
                                         "  Pasal 5",
                                         "PENJELASAN",
                                         "  Pasal 1",
                                     }));
        // A section ends where the next heading of its level or an outer one starts.
        const QVector<OutlineHeading> &h = outline.headings();
        QCOMPARE(h[0].end, h[3].position);
        QCOMPARE(h[4].end, h[6].position);
        QCOMPARE(h[8].end, h[9].position);
        // Pasal 4A (9) is closed by BAB III (10), which also ends the Paragraf, Bagian and BAB
        // around it.
        QCOMPARE(h[9].end, h[10].position);
        QCOMPARE(h[13].end, int(kRegulation.size()));
    }

    void pasalThatHoldsAPosition_data()
    {
        QTest::addColumn<QString>("at"); // the text at the position
        QTest::addColumn<QString>("pasal");
        QTest::newRow("in the title block: none") << "TATA HUTAN DAN"
                                                  << "";
        // This place is inside BAB I, but a chapter is not an article, so the answer is still
        // none.
        QTest::newRow("in a chapter heading before its first article: none") << "KETENTUAN UMUM"
                                                                             << "";
        // An article includes its heading from the first character on. The words after the line
        // break tell this heading from the Pasal 1 of the elucidation.
        QTest::newRow("on the article's own heading") << "Pasal 1\nDalam"
                                                      << "Pasal 1";
        QTest::newRow("in an article's text") << "1. Hutan"
                                              << "Pasal 1";
        QTest::newRow("a mention of another article stays in its own") << "Pasal 1 dikelola"
                                                                       << "Pasal 2";
        // With " ayat" the search passes over the heading "Pasal 4" and lands on the first line of
        // its text, which opens with the same words.
        QTest::newRow("under a paragraph of a part") << "Pasal 4 ayat"
                                                     << "Pasal 4";
        QTest::newRow("inserted article") << "Ketentuan lain"
                                          << "Pasal 4A";
        // This is exactly where Pasal 3 ends, so the end of a section is exclusive: the position
        // belongs to the next heading and no longer to the article.
        QTest::newRow("in the next part's heading: none") << "Bagian Kedua"
                                                          << "";
        // The elucidation has a Pasal 1 of its own, the last heading of the outline, far past the
        // end of the one in BAB I.
        QTest::newRow("in the elucidation") << "Cukup jelas"
                                            << "Pasal 1";
    }

    void pasalThatHoldsAPosition()
    {
        QFETCH(QString, at);
        QFETCH(QString, pasal);
        const RegulationOutline outline = recogniseOutline(kRegulation);
        const int position = int(kRegulation.indexOf(at));
        // If a search text no longer occurs in the regulation, the row must fail here; position -1
        // could otherwise pass as "none".
        QVERIFY(position >= 0);
        const int index = outline.pasalAt(position);
        // An index of -1 becomes a null QString, which Qt compares as equal to the empty string in
        // the table.
        QCOMPARE(index >= 0 ? outline.headings()[index].label : QString(), pasal);
    }

    void hitsPerSection()
    {
        // Not const, because countHits() stores the counts in the headings of this outline.
        RegulationOutline outline = recogniseOutline(kRegulation);
        QVector<HitRange> hits;
        for (qsizetype p = kRegulation.indexOf(QStringLiteral("hutan lindung"), 0, Qt::CaseInsensitive); p >= 0;
             p = kRegulation.indexOf(QStringLiteral("hutan lindung"), p + 1, Qt::CaseInsensitive)) {
            // 13 is the length of "hutan lindung". The positions are offsets into the same text
            // the outline was made from, as countHits() needs to place them.
            hits.append(HitRange{int(p), 13, 0});
        }
        // The four are in the texts of Pasal 2, 3 and 4 and in the title of Paragraf 1, which
        // matches because case is ignored.
        QCOMPARE(hits.size(), 4);
        outline.countHits(hits);
        // A hit counts for every section around it, so BAB II has 3: one from Bagian Kesatu and
        // two from Bagian Kedua. Paragraf 1 has 2 although its articles have only 1 together,
        // because the other hit lies in its own title line, before Pasal 4 starts.
        QCOMPARE(described(outline, true), (QStringList{
                                               "BAB I | KETENTUAN UMUM (1)",
                                               "  Pasal 1 (0)",
                                               "  Pasal 2 (1)",
                                               "BAB II | TATA HUTAN (3)",
                                               "  Bagian Kesatu | Umum (1)",
                                               "    Pasal 3 (1)",
                                               "  Bagian Kedua | Pemanfaatan Hutan (2)",
                                               "    Paragraf 1 | Hutan Lindung (2)",
                                               "      Pasal 4 (1)",
                                               "      Pasal 4A (0)",
                                               "BAB III | KETENTUAN PENUTUP (0)",
                                               "  Pasal 5 (0)",
                                               "PENJELASAN (0)",
                                               "  Pasal 1 (0)",
                                           }));
    }

    void documentPositionsAcrossBlocksAndLineBreaks()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("BAB I"));
        // A line separator breaks the line without starting a new block, so heading and title
        // share one block here. It takes one position, as a block's end does, and toPlainText()
        // gives a line break for either; offsets in the text therefore match cursor positions.
        cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("KETENTUAN UMUM"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Pasal 1"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Isi pasal."));
        const RegulationOutline outline = recogniseOutline(document);
        QCOMPARE(described(outline), (QStringList{"BAB I | KETENTUAN UMUM", "  Pasal 1"}));
        QTextCursor at(&document);
        // Expected at 21: "BAB I" takes 0 to 4, the separator 5, the title 6 to 19 and the block's
        // end 20.
        at.setPosition(outline.headings()[1].position);
        // Keeping the anchor selects from the heading to the end of its block. A position one too
        // high would select "asal 1" instead.
        at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QCOMPARE(at.selectedText(), QStringLiteral("Pasal 1"));
        // "Isi" stands at 29, in the block after the heading, and must still belong to heading 1.
        QCOMPARE(outline.pasalAt(int(document.toPlainText().indexOf(QStringLiteral("Isi")))), 1);
    }

    void textWithoutHeadings()
    {
        // The article is only mentioned within a sentence, so the outline stays empty.
        const RegulationOutline outline = recogniseOutline(QStringLiteral("Surat ini menyebut Pasal 3.\n"));
        QVERIFY(outline.isEmpty());
        // Position 5 is inside the text, so -1 comes from the lack of headings and not from a
        // position out of range. Callers must check for it before they index headings().
        QCOMPARE(outline.pasalAt(5), -1);
        QCOMPARE(outline.headingAt(5), -1);
    }
};

QTEST_MAIN(TestRegulationOutline)
#include "tst_regulationoutline.moc"
