/*
 * Loads small RTF texts, hides or shows ranges through a cursor, and compares the plain text and
 * the list of hidden spots after each step. The main test is table-driven and goes round in full:
 * read, hide, write, read again, show, write. Its steps share one document and one cursor, so a
 * later check relies on the state the earlier ones left. The other tests cover the toggle on a
 * bare caret, the refusal to hide a picture, and undo.
 */
#include "viewer/HiddenText.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace verdalis::viewer;

namespace {

// The first setPosition moves anchor and caret together, the second moves the caret alone, so the
// anchor stays at from. Equal values give a bare caret without a selection.
QTextCursor selection(QTextDocument &document, int from, int to)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor;
}

// Turns a spot into one comparable string: position, colon, "end:" if it lies at a paragraph end,
// then the hidden text. "5:end: satu" is the text " satu" with its leading blank, at position 5.
// The last two values go into one arg call, so a percent sign in the hidden text is not taken for
// a placeholder.
QStringList spotTexts(const QTextDocument &document)
{
    QStringList texts;
    for (const HiddenSpot &spot : hiddenSpots(document)) {
        texts << QStringLiteral("%1:%2%3").arg(spot.position).arg(spot.atParagraphEnd ? "end:" : "", spot.text());
    }
    return texts;
}

} // namespace

class TestHiddenText : public QObject
{
    Q_OBJECT

private slots:
    // Hiding a range and showing it again gives back the text and its formats; in between, the text holds
    // none of it and the RTF keeps it as \v.
    void concealAndRevealRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("spots");
        QTest::addColumn<QString>("revealed");
        // Positions 6 to 11 cover the bold word and the plain blank after it, so the hidden piece
        // spans two formats.
        QTest::newRow("a word inside a line")
            << QByteArray("{\\rtf1 Pasal {\\b satu} ayat\\par}") << 6 << 11 << QStringLiteral("Pasal ayat")
            << QStringList({"6:satu "}) << QStringLiteral("Pasal satu ayat");
        // The range stops right before the paragraph break. The spot is then marked as an end
        // spot, which tells it from one at the start of the next paragraph.
        QTest::newRow("at the end of a paragraph")
            << QByteArray("{\\rtf1 Pasal satu\\par dua\\par}") << 5 << 10 << QStringLiteral("Pasal\ndua")
            << QStringList({"5:end: satu"}) << QStringLiteral("Pasal satu\ndua");
        // Hidden text takes up no positions, so "b" is 2 to 3 and "(x)" lies at 3. Hiding "b" puts
        // both at position 2, and the new piece must come first.
        QTest::newRow("joins hidden text already there, in order")
            << QByteArray("{\\rtf1 a b{\\v (x)}c d\\par}") << 2 << 3 << QStringLiteral("a c d")
            << QStringList({"2:b(x)"}) << QStringLiteral("a b(x)c d");
        // The break at position 8 is inside the range but stays visible. "dua" ends up at 5,
        // before the break, and "tiga " at 6, after it.
        QTest::newRow("across paragraphs, each keeps its part")
            << QByteArray("{\\rtf1 satu dua\\par tiga empat\\par}") << 5 << 14 << QStringLiteral("satu \nempat")
            << QStringList({"5:end:dua", "6:tiga "}) << QStringLiteral("satu dua\ntiga empat");
    }

    void concealAndRevealRoundTrip()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, shown);
        QFETCH(QStringList, spots);
        QFETCH(QString, revealed);
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf, &document));
        // The baseline is the writer's own output, not the input bytes, so differences in how RTF
        // can be spelled don't count.
        const QByteArray originalRtf = RtfWriter::write(document);
        QTextCursor cursor = selection(document, from, to);
        QVERIFY(concealText(cursor));
        QCOMPARE(document.toPlainText(), shown);
        QCOMPARE(spotTexts(document), spots);
        QVERIFY(hasHiddenText(cursor));
        // Written and read back, the hidden text stays where it is.
        QTextDocument copy;
        QVERIFY(RtfReader::read(RtfWriter::write(document), &copy));
        QCOMPARE(copy.toPlainText(), shown);
        QCOMPARE(spotTexts(copy), spots);
        // Shown again over the places it lies at: the text with its formats.
        const QList<HiddenSpot> places = hiddenSpots(document);
        // With a single spot both ends are equal, so this is a bare caret and showing has to work
        // without a selection. The spot comparison above returns on failure, so the list is not
        // empty here.
        QTextCursor over = selection(document, places.constFirst().position, places.constLast().position);
        QVERIFY(revealHiddenText(over));
        QCOMPARE(document.toPlainText(), revealed);
        QVERIFY(hiddenSpots(document).isEmpty());
        // In the row that starts with hidden text, showing also brings out "(x)", which the source
        // had hidden. Its RTF can't equal the baseline, so that row is left out.
        if (!rtf.contains("\\v")) {
            QCOMPARE(RtfWriter::write(document), originalRtf);
        }
    }

    void revealSelectsTheText()
    {
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1 Pasal {\\v\\i (draf) }satu\\par}", &document));
        QTextCursor caret(&document);
        caret.setPosition(6);
        QVERIFY(hasHiddenText(caret));
        // The toggle returns false when it has shown text and true when it has hidden it. After
        // showing, it leaves the text selected in the caret, and the second toggle below needs
        // that selection.
        QVERIFY(!toggleHiddenText(caret));
        QCOMPARE(caret.selectedText(), QStringLiteral("(draf) "));
        QCOMPARE(document.toPlainText(), QStringLiteral("Pasal (draf) satu"));
        // Position 7 is the "d" of "(draf)", so this proves that the italic of the hidden run came
        // back with it.
        QVERIFY(selection(document, 7, 8).charFormat().fontItalic());
        QVERIFY(hiddenSpots(document).isEmpty());
        // And the toggle hides it again.
        QVERIFY(toggleHiddenText(caret));
        QCOMPARE(document.toPlainText(), QStringLiteral("Pasal satu"));
        QCOMPARE(spotTexts(document), QStringList({"6:(draf) "}));
    }

    // The picture takes one character: "peta " is 0 to 4, the picture 5, " ini" 6 to 9, and the
    // final paragraph makes 11. A range touching it is refused as a whole, so the text beside the
    // picture stays visible too.
    void picturesAreNotHidden()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("peta "));
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")),
                             QImage(4, 4, QImage::Format_RGB32));
        QTextImageFormat image;
        image.setName(QStringLiteral("p"));
        cursor.insertImage(image);
        cursor.insertText(QStringLiteral(" ini"));
        QTextCursor withPicture = selection(document, 3, 7);
        QVERIFY(!concealText(withPicture));
        QCOMPARE(document.characterCount(), 11);
        QVERIFY(hiddenSpots(document).isEmpty());
    }

    // Undo takes a hiding back in one step.
    void concealIsOneUndoStep()
    {
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1 satu dua\\par tiga\\par}", &document));
        // The range runs from inside "satu" to inside "tiga" and so changes two paragraphs. A
        // single undo has to restore both.
        QTextCursor cursor = selection(document, 2, 11);
        QVERIFY(concealText(cursor));
        document.undo();
        QCOMPARE(document.toPlainText(), QStringLiteral("satu dua\ntiga"));
        QVERIFY(hiddenSpots(document).isEmpty());
    }
};

// The test class is declared in this source file, so its moc output has to be included below for
// the Q_OBJECT code to be built.
QTEST_MAIN(TestHiddenText)
#include "tst_hiddentext.moc"
