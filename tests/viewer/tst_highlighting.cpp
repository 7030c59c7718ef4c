/*
 * Follows search highlighting from the bare text up to the formatted document. The lower tests
 * check which positions a word hits and which patterns a search text is split into; the upper ones
 * run those passes on a document and read the marks back from its character formats. Hits and
 * marks are both written as "start+length" strings, so they compare directly. Further tests cover
 * the line and column caption and the finding and linking of web addresses. Tests that change
 * formats also check the modified flag, since marking must not count as an edit.
 */
#include "search/Utilities.h"
#include "viewer/Highlighting.h"
#include "viewer/ViewerText.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace verdalis::viewer;

namespace {

// The positions whose character carries the sky-blue background, as ranges "start+length" in order.
QStringList highlightedRanges(const QTextDocument &document)
{
    // A run is a start and a length in document positions. Blocks are walked in document order,
    // those inside table cells included.
    QList<QPair<int, int>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QBrush background = fragment.charFormat().background();
            // A format without a background gives a brush of style NoBrush that still reports a
            // colour, so the style has to be tested as well.
            if (background.style() == Qt::NoBrush || background.color() != searchHighlightColour()) {
                continue;
            }
            // A hit can be split into fragments by other formats, for example bold 0+3 followed by
            // plain 3+2, and is joined here to 0+5. Two hits that touch also become one run. Runs
            // in neighbouring paragraphs don't join, because the break between them takes a
            // position.
            if (!runs.isEmpty() && runs.last().first + runs.last().second == fragment.position()) {
                runs.last().second += fragment.length();
            } else {
                runs.append({fragment.position(), fragment.length()});
            }
        }
    }
    QStringList ranges;
    for (const auto &run : runs) {
        ranges.append(QStringLiteral("%1+%2").arg(run.first).arg(run.second));
    }
    return ranges;
}

// Writes plain hit positions in the form highlightedRanges uses. One length serves for the whole
// list, so it fits the hits of a single pass.
QStringList ranges(const QVector<int> &hits, int length)
{
    QStringList out;
    for (const int h : hits) {
        out.append(QStringLiteral("%1+%2").arg(h).arg(length));
    }
    return out;
}

} // namespace

class TestHighlighting : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin down one rule: whole words win, and a hit inside a longer word counts once no
    // whole word follows it. In "hutan kehutanan hutan" the hits are 0 and 16, and the embedded
    // one at 8 is skipped. Without the last word, 8 is taken.
    void passHits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("whole words before the embedded one") << "hutan kehutanan hutan"
                                                             << "hutan" << QList<int>{0, 16};
        QTest::newRow("whole word after an embedded one") << "kehutanan hutan"
                                                          << "hutan" << QList<int>{10};
        QTest::newRow("embedded after the last whole word") << "hutan kehutanan"
                                                            << "hutan" << QList<int>{0, 8};
        QTest::newRow("case is ignored") << "Hutan HUTAN hutan"
                                         << "hUTAN" << QList<int>{0, 6, 12};
        QTest::newRow("only embedded occurrences") << "kehutanan perhutanan"
                                                   << "hutan" << QList<int>{2, 13};
        // A digit counts as part of a word, so the match at 0 in "pasal1" is an embedded one and
        // gives way to the whole word at 7.
        QTest::newRow("digits join a word") << "pasal1 pasal 1"
                                            << "pasal" << QList<int>{7};
        QTest::newRow("punctuation ends a word") << "(hutan), hutan."
                                                 << "hutan" << QList<int>{1, 9};
        // The search goes on behind a hit, so after 0 the next candidate is 2 and the overlapping
        // match at 1 is not reported.
        QTest::newRow("hits never overlap") << "aaaa"
                                            << "aa" << QList<int>{0, 2};
        // Blanks are compared literally: the second phrase has two of them and doesn't match.
        QTest::newRow("phrase with a blank") << "hutan lindung dan hutan  lindung"
                                             << "hutan lindung" << QList<int>{0};
        QTest::newRow("nothing found") << "kawasan konservasi"
                                       << "hutan" << QList<int>{};
        QTest::newRow("word longer than the text") << "hut"
                                                   << "hutan" << QList<int>{};
        QTest::newRow("accented letters fold") << "ÉCOLE école"
                                               << "école" << QList<int>{0, 6};
    }

    void passHits()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QList<int>, expected);
        QCOMPARE(verdalis::viewer::passHits(text, word, 0, int(text.size())), expected);
    }

    // The last two arguments are start and end. Starting at 1 leaves out the hit at 0. With end 20
    // the last word, 16 to 21, no longer fits, so the embedded hit at 8 has no whole word after it
    // and is taken. An end of 100, past the text, is allowed, and an empty word finds nothing.
    void passHitsFollowTheStartAndRange()
    {
        const QString text = QStringLiteral("hutan kehutanan hutan");
        QCOMPARE(verdalis::viewer::passHits(text, QStringLiteral("hutan"), 1, 100), QList<int>({16}));
        QCOMPARE(verdalis::viewer::passHits(text, QStringLiteral("hutan"), 0, 20), QList<int>({0, 8}));
        QCOMPARE(verdalis::viewer::passHits(text, QString(), 0, 100), QList<int>());
    }

    // The first pattern is the search text as typed, blanks included. Phrase mode appends its
    // non-empty pieces, split at blanks.
    void passes_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("word") << "hutan" << false << QStringList{"hutan"};
        // The single word is both the phrase and its own piece, and the duplicate is kept. Code
        // that counts hits per pass sees it twice.
        QTest::newRow("one word in phrase mode is one pass more of the same")
            << "hutan" << true << QStringList{"hutan", "hutan"};
        QTest::newRow("phrase without phrase mode") << "hutan lindung" << false << QStringList{"hutan lindung"};
        QTest::newRow("phrase mode adds each word")
            << "hutan lindung" << true << QStringList{"hutan lindung", "hutan", "lindung"};
        QTest::newRow("two blanks give no empty pass")
            << "hutan  lindung" << true << QStringList{"hutan  lindung", "hutan", "lindung"};
        QTest::newRow("leading blank") << " hutan" << true << QStringList{" hutan", "hutan"};
        QTest::newRow("empty text gives no pass") << "" << true << QStringList{};
    }

    void passes()
    {
        QFETCH(QString, search);
        QFETCH(bool, frasa);
        QFETCH(QStringList, expected);
        QCOMPARE(verdalis::search::searchPatterns(search, frasa), expected);
    }

    void selectKataHighlightsExactlyTheHits()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("hutan kehutanan hutan"));
        // This value goes in and out: it starts as "nothing yet", takes the position of the first
        // hit, and is handed on to the next pass.
        int first = NothingHighlighted;
        // The third argument is the length of the marked range and goes with the word: 5 here, 3
        // for "keh" below.
        const QVector<int> hits = SelectKata(&document, document.characterCount(), 5, first, QStringLiteral("hutan"));
        QCOMPARE(ranges(hits, 5), QStringList({"0+5", "16+5"}));
        QCOMPARE(first, 0);
        QCOMPARE(highlightedRanges(document), QStringList({"0+5", "16+5"}));
        // A second pass keeps the first position of the first pass.
        SelectKata(&document, document.characterCount(), 3, first, QStringLiteral("keh"));
        QCOMPARE(first, 0);
        // Marks add up over the passes. "keh" at 6 is embedded, but no whole word "keh" exists, so
        // it is marked next to the earlier two.
        QCOMPARE(highlightedRanges(document), QStringList({"0+5", "6+3", "16+5"}));
    }

    // The caret column is the value returned by highlightSearchText, and the expected column lists
    // the marked ranges after all passes together.
    void setForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("hit at the very start") << "hutan di tepi hutan"
                                               << "hutan" << false << QStringList{"0+5", "14+5"} << 0;
        QTest::newRow("upper and lower case alike") << "Kawasan HUTAN dan hutan"
                                                    << "Hutan" << false << QStringList{"8+5", "18+5"} << 8;
        QTest::newRow("phrase only where the whole phrase stands")
            << "hutan lindung; hutan produksi; lindung"
            << "hutan lindung" << false << QStringList{"0+13"} << 0;
        // The phrase pass runs first and finds its hit at 19, so the caret goes there, although
        // the later pass for "lindung" marks position 0. The words inside the phrase lie under its
        // mark, so 19+13 stays a single run.
        QTest::newRow("phrase mode marks every word anywhere")
            << "lindung dulu, lalu hutan lindung, hutan"
            << "hutan lindung" << true << QStringList{"0+7", "19+13", "34+5"} << 19;
        QTest::newRow("one word in phrase mode equals word mode") << "a hutan b hutan"
                                                                  << "hutan" << true << QStringList{"2+5", "10+5"} << 2;
        // The phrase marks 0 to 14 with both blanks. The word passes mark the same letters again
        // and add the lone "lindung" at 19.
        QTest::newRow("two blanks: the phrase and both words")
            << "hutan  lindung dan lindung"
            << "hutan  lindung" << true << QStringList{"0+14", "19+7"} << 0;
        // The value 0 also stands for a hit at the very start, so a caller can't tell from it
        // alone whether anything was found.
        QTest::newRow("nothing found: caret at 0") << "kawasan konservasi"
                                                   << "hutan" << true << QStringList{} << 0;
        QTest::newRow("empty search text") << "hutan"
                                           << "" << true << QStringList{} << 0;
    }

    void setForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(bool, frasa);
        QFETCH(QStringList, expected);
        QFETCH(int, caret);
        QTextDocument document;
        document.setPlainText(text);
        // Setting the plain text clears the undo history, and the flag is cleared here, so
        // anything found in either one afterwards comes from the highlighting.
        document.setModified(false);
        QCOMPARE(highlightSearchText(&document, search, frasa), caret);
        QCOMPARE(highlightedRanges(document), expected);
        QVERIFY(!document.isModified());
        QVERIFY(!document.isUndoAvailable());
    }

    void highlightingAcrossParagraphsAndTables()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("BAB I"), bold);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Kawasan hutan"));
        QTextTable *table = cursor.insertTable(1, 2);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("hutan"));
        table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("rawa"));
        // Moves out of the table into the paragraph behind it, so the last text is not typed into
        // a cell.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("Hutan akhir"), bold);
        // The opposite case to setForm: a document that was already modified must not come out as
        // unmodified.
        document.setModified(true);

        highlightSearchText(&document, QStringLiteral("hutan"), false);
        // The plain text has one character for each document position, with breaks and cell
        // borders as line ends, so the ranges can be used as indexes into it.
        const QString plain = document.toPlainText();
        QStringList words;
        for (const QString &range : highlightedRanges(document)) {
            const int p = range.section(u'+', 0, 0).toInt();
            const int n = range.section(u'+', 1, 1).toInt();
            words.append(plain.mid(p, n));
        }
        // The words are cut from the document, not from the search text, so the capital in "Hutan"
        // shows that case was ignored.
        QCOMPARE(words, QStringList({"hutan", "hutan", "Hutan"}));
        // The modified flag stays as it was, and the bold text stays bold.
        QVERIFY(document.isModified());
        QTextCursor last(&document);
        // Selects the first letter of the last paragraph, the "H". It was bold before and has to
        // carry the background as well, so the mark must be merged into the format and not replace
        // it.
        last.movePosition(QTextCursor::End);
        last.movePosition(QTextCursor::StartOfBlock);
        last.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        QCOMPARE(last.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(last.charFormat().background().color(), searchHighlightColour());
    }

    void caretPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start") << 0 << "Baris:   1  Kolom:   1";
        QTest::newRow("inside the first line") << 3 << "Baris:   1  Kolom:   4";
        QTest::newRow("second paragraph") << 5 << "Baris:   2  Kolom:   1";
        QTest::newRow("after a line break in a paragraph") << 10 << "Baris:   3  Kolom:   2";
    }

    void caretPosition()
    {
        QFETCH(int, position);
        QFETCH(QString, expected);
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("satu"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("dua") + QChar(QChar::LineSeparator) + QStringLiteral("tiga"));
        QCOMPARE(caretPositionText(lineAndColumnOf(document, position)), expected);
    }

    // Numbers are padded to three characters after a fixed blank. Four digits are not cut but make
    // the caption one character wider.
    void caretPositionPadsWideNumbers()
    {
        QCOMPARE(caretPositionText(LineColumn{1234, 5}), QStringLiteral("Baris: 1234  Kolom:   5"));
    }

    // The position refers to the text, while the url is what a link would open. They can differ in
    // length: an address starting with www gets a scheme put in front but keeps position 1, behind
    // the bracket. Closing punctuation is left out.
    void webAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("address with a scheme")
            << "lihat https://hutan.example.org/a?b=1." << QStringList{"6:https://hutan.example.org/a?b=1"};
        QTest::newRow("www gets http") << "(www.hutan.example.org)" << QStringList{"1:http://www.hutan.example.org"};
        QTest::newRow("two addresses") << "ftp://a.example x mailto:b@example.org"
                                       << QStringList{"0:ftp://a.example", "18:mailto:b@example.org"};
        // A dot between two words is not enough, and neither is a bare prefix with nothing behind
        // it.
        QTest::newRow("no address") << "hutan.lindung www. http://" << QStringList{};
    }

    void webAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QStringList found;
        for (const WebAddress &web : findWebAddresses(text)) {
            found.append(QStringLiteral("%1:%2").arg(web.position).arg(web.url));
        }
        QCOMPARE(found, expected);
    }

    void markedAddressesAreLinks()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("Situs www.hutan.example.org ini"));
        document.setModified(false);
        QCOMPARE(markWebAddresses(&document), 1);
        QVERIFY(!document.isModified());
        QTextCursor cursor(&document);
        // The address starts at 6, and charFormat describes the character before the caret, so 10
        // lies well inside the link.
        cursor.setPosition(10);
        QVERIFY(cursor.charFormat().isAnchor());
        QCOMPARE(cursor.charFormat().anchorHref(), QStringLiteral("http://www.hutan.example.org"));
    }
};

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
