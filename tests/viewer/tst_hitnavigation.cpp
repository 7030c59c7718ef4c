// The hits the viewer steps through: exactly the places its highlighting marks, counted per pass.

#include "viewer/Highlighting.h"
#include "viewer/HitNavigation.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::viewer;

namespace {

// "position+length" of each hit, in order.
QStringList described(const QVector<HitRange> &hits)
{
    // Lengths differ between hits here, as phrase and word passes are mixed, so each one carries
    // its own.
    QStringList out;
    for (const HitRange &h : hits) {
        out.append(QStringLiteral("%1+%2").arg(h.position).arg(h.length));
    }
    return out;
}

// The characters the highlighting gave the sky-blue background, as "position+length" per run of one pass.
QSet<int> highlightedPositions(const QTextDocument &document)
{
    // Single character positions are collected, not runs. Overlapping hits of several passes fall
    // together in the set, which lets it be compared with the characters of all hits.
    QSet<int> positions;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QBrush background = it.fragment().charFormat().background();
            // The style is tested before the colour, because a brush without a style still reports
            // one.
            if (background.style() != Qt::NoBrush && background.color() == searchHighlightColour()) {
                for (int p = it.fragment().position(); p < it.fragment().position() + it.fragment().length(); ++p) {
                    positions.insert(p);
                }
            }
        }
    }
    return positions;
}

} // namespace

// Checks hit lists in two stages: hitPasses and navigationOrder against the highlighting of the
// same text, then HitNavigator as it steps through such a list.
class TestHitNavigation : public QObject
{
    Q_OBJECT

private slots:
    // The hits column is the merged list, sorted by position, and perPass has the number of hits
    // of each pass in pass order.
    void hitsInReadingOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QStringList>("hits");
        QTest::addColumn<QList<int>>("perPass");
        QTest::newRow("whole words first, the embedded one after the last whole word")
            << "hutan kehutanan hutan"
            << "hutan" << false << QStringList{"0+5", "16+5"} << QList<int>{2};
        QTest::newRow("embedded hit only once no whole word is left")
            << "hutan kehutanan"
            << "hutan" << false << QStringList{"0+5", "8+5"} << QList<int>{2};
        QTest::newRow("case ignored") << "Hutan HUTAN"
                                      << "hutan" << false << QStringList{"0+5", "6+5"} << QList<int>{2};
        QTest::newRow("word mode: the phrase only") << "hutan lindung dan hutan"
                                                    << "hutan lindung" << false << QStringList{"0+13"} << QList<int>{1};
        // The passes are the phrase with 0, "hutan" with 0 and 18, and "lindung" with 6. Merged by
        // position they give four stops; at equal position 0 the phrase, from the earlier pass,
        // comes before the word.
        QTest::newRow("phrase mode: the phrase and each word count on their own")
            << "hutan lindung dan hutan"
            << "hutan lindung" << true << QStringList{"0+13", "0+5", "6+7", "18+5"} << QList<int>{1, 2, 1};
        // Both passes find the same two places, and the duplicates are kept, so stepping stops
        // twice at 0 and twice at 10.
        QTest::newRow("phrase mode, one word: the same as word mode plus its own pass")
            << "hutan dan hutan"
            << "hutan" << true << QStringList{"0+5", "0+5", "10+5", "10+5"} << QList<int>{2, 2};
        QTest::newRow("phrase with two blanks: the empty piece gives no pass")
            << "hutan  lindung"
            << "hutan  lindung" << true << QStringList{"0+14", "0+5", "7+7"} << QList<int>{1, 1, 1};
        QTest::newRow("a hit at the very start counts") << "hutan"
                                                        << "hutan" << false << QStringList{"0+5"} << QList<int>{1};
        // A pass without hits is still listed, with count 0. An empty search text differs from
        // this: it makes no pass, so the list of counts is empty.
        QTest::newRow("no hit") << "kawasan"
                                << "hutan" << false << QStringList() << QList<int>{0};
        QTest::newRow("empty search text: no pass") << "hutan"
                                                    << "" << true << QStringList() << QList<int>();
    }

    void hitsInReadingOrder()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(bool, frasa);
        QFETCH(QStringList, hits);
        QFETCH(QList<int>, perPass);
        QTextDocument document(text);
        // The hits are taken before the highlighting below changes the document. It changes
        // formats, not text, so these positions still hold afterwards.
        const QVector<HitPass> passes = hitPasses(document, search, frasa);
        QList<int> counts;
        for (const HitPass &pass : passes) {
            counts.append(int(pass.hits.size()));
        }
        QCOMPARE(counts, perPass);
        QCOMPARE(described(navigationOrder(passes)), hits);

        // Every hit is highlighted by the viewer, and every highlighted character lies in a hit.
        highlightSearchText(&document, search, frasa);
        QSet<int> inHits;
        for (const HitRange &h : navigationOrder(passes)) {
            for (int p = h.position; p < h.position + h.length; ++p) {
                inHits.insert(p);
            }
        }
        // Equal sets prove both directions: no hit is left unmarked, and no mark lies outside a
        // hit. For rows without hits both sets are empty.
        QCOMPARE(highlightedPositions(document), inHits);
    }

    void positionsAreDocumentPositionsAcrossParagraphsAndTables()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        // "Pasal 1" takes 0 to 6 and the break takes 7, so the first hit starts at 8.
        cursor.insertText(QStringLiteral("Pasal 1"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("hutan lindung"));
        // Inserting the table moves the cursor into its first cell, so the next text goes there.
        // Cell borders take positions too, which the second hit has to allow for.
        cursor.insertTable(1, 2);
        cursor.insertText(QStringLiteral("sel hutan"));
        const QVector<HitRange> hits = navigationOrder(hitPasses(document, QStringLiteral("hutan"), false));
        QCOMPARE(hits.size(), 2);
        // Selecting through a cursor checks the positions against the document itself. Breaks or
        // cell borders that were not counted would shift the selection off the word.
        for (const HitRange &h : hits) {
            QTextCursor c(&document);
            c.setPosition(h.position);
            c.setPosition(h.position + h.length, QTextCursor::KeepAnchor);
            QCOMPARE(c.selectedText(), QStringLiteral("hutan"));
        }
    }

    void navigatorGoesRoundAndNamesTheHit()
    {
        // The hits start at 2, 10 and 18. Indexes count from 0, while the caption counts from 1
        // and shows 0 until a hit has been chosen.
        HitNavigator navigator(navigationOrder(hitPasses(QStringLiteral("a hutan b hutan c hutan"), "hutan", false)));
        QCOMPARE(navigator.count(), 3);
        QCOMPARE(navigator.caption(), QStringLiteral("Hasil 0 dari 3"));
        QCOMPARE(navigator.next(), 0);
        QCOMPARE(navigator.caption(), QStringLiteral("Hasil 1 dari 3"));
        QCOMPARE(navigator.next(), 1);
        QCOMPARE(navigator.next(), 2);
        QCOMPARE(navigator.caption(), QStringLiteral("Hasil 3 dari 3"));
        // Stepping is circular: next from the last index 2 gives 0, and previous from 0 gives 2.
        QCOMPARE(navigator.next(), 0);
        QCOMPARE(navigator.previous(), 2);
        QCOMPARE(navigator.current().position, 18);
        // The argument is a text position, not an index: from 3 the next hit starts at 10, index
        // 1, and from 11 it starts at 18, index 2.
        QCOMPARE(navigator.moveToFirstFrom(3), 1);
        QCOMPARE(navigator.moveToFirstFrom(11), 2);
        QCOMPARE(navigator.moveToFirstFrom(19), 0); // past the last hit: round to the first
        // An index outside 0 to 2 is refused with -1 and does not go round as stepping does.
        QCOMPARE(navigator.moveTo(7), -1);

        // Without hits there is nothing to go round to, so the moves return -1 instead of an
        // index.
        HitNavigator none;
        QCOMPARE(none.next(), -1);
        QCOMPARE(none.previous(), -1);
        QCOMPARE(none.moveToFirstFrom(0), -1);
        QCOMPARE(none.caption(), QStringLiteral("Hasil 0 dari 0"));
        QCOMPARE(hitCaption(3, 17), QStringLiteral("Hasil 3 dari 17"));
    }
};

QTEST_MAIN(TestHitNavigation)
#include "tst_hitnavigation.moc"
