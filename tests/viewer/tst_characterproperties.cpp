/*
 * Checks how custom character properties mark and guard text in a document. The documents come
 * from fillDocument, whose text fixes the positions used below: the protected word fills 8 to 17
 * and the last caret position is 35. cursorAt turns two numbers into a caret or a selection, and
 * the functions under test then say whether an edit touches the protected word, or change the
 * format. A changed word in fillDocument shifts the numbers in the tests.
 */
#include "viewer/CharacterProperties.h"

#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::viewer;

// Lets the edit kind travel through the test table as a column. The macro has to stand at global
// scope with the full name, before the first use of the type as a column.
Q_DECLARE_METATYPE(verdalis::viewer::TextEdit)

namespace {

// "Pasal 1 " then "DILINDUNGI" protected (positions 8 to 17), then " ayat".
void fillDocument(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Pasal 1 "));
    QTextCharFormat locked;
    locked.setProperty(CharacterProperty::Protected, true);
    cursor.insertText(QStringLiteral("DILINDUNGI"), locked);
    // The explicit empty format ends the protection: without it insertText would go on with the
    // format of the character before the cursor.
    cursor.insertText(QStringLiteral(" ayat"), QTextCharFormat());
    // The block separator takes position 23, so the second line runs from 24 to 34.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Baris kedua"), QTextCharFormat());
}

QTextCursor cursorAt(QTextDocument &document, int anchor, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

class TestCharacterProperties : public QObject
{
    Q_OBJECT

private slots:
    void distinctIds()
    {
        QVERIFY(CharacterProperty::Protected >= QTextFormat::UserProperty);
        QVERIFY(CharacterProperty::Protected != CharacterProperty::Disabled);
        QVERIFY(CharacterProperty::Disabled != CharacterProperty::Hidden);
    }

    void edits_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<TextEdit>("edit");
        QTest::addColumn<bool>("touches");
        QTest::newRow("selection before it") << 0 << 8 << TextEdit::Insert << false;
        QTest::newRow("selection reaching into it") << 5 << 9 << TextEdit::DeleteForward << true;
        // The anchor lies behind the position: the selection covers 17 to 19, and 17 is the last
        // protected character.
        QTest::newRow("selection backwards over its end") << 20 << 17 << TextEdit::Insert << true;
        QTest::newRow("selection after it") << 18 << 23 << TextEdit::DeleteBackward << false;
        QTest::newRow("typing before it") << 8 << 8 << TextEdit::Insert << false;
        QTest::newRow("typing inside it") << 12 << 12 << TextEdit::Insert << true;
        // A caret takes the format of the character before it. At 18 that is the protected 17,
        // while at 8 it is the plain space at 7.
        QTest::newRow("typing straight after it takes its format") << 18 << 18 << TextEdit::Insert << true;
        QTest::newRow("typing after the space behind it") << 19 << 19 << TextEdit::Insert << false;
        QTest::newRow("backspace after it") << 18 << 18 << TextEdit::DeleteBackward << true;
        QTest::newRow("backspace before it") << 8 << 8 << TextEdit::DeleteBackward << false;
        // Delete removes the character after the caret, here the protected 8; backspace at the
        // same place would remove 7.
        QTest::newRow("delete before it") << 8 << 8 << TextEdit::DeleteForward << true;
        QTest::newRow("delete after it") << 18 << 18 << TextEdit::DeleteForward << false;
        QTest::newRow("delete at the end of the text") << 35 << 35 << TextEdit::DeleteForward << false;
        QTest::newRow("backspace at the start") << 0 << 0 << TextEdit::DeleteBackward << false;
        // Formatting without a selection acts on the whole word around the caret.
        QTest::newRow("formatting the word at the caret") << 12 << 12 << TextEdit::Format << true;
        QTest::newRow("formatting another word") << 2 << 2 << TextEdit::Format << false;
        QTest::newRow("second line") << 24 << 30 << TextEdit::Insert << false;
    }

    void edits()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(TextEdit, edit);
        QFETCH(bool, touches);
        QTextDocument document;
        fillDocument(document);
        QCOMPARE(document.characterCount(), 36);
        const QTextCursor cursor = cursorAt(document, anchor, position);
        QCOMPARE(editTouchesProtectedText(cursor, edit), touches);
        QCOMPARE(editAllowed(cursor, edit, false), !touches);
        QVERIFY(editAllowed(cursor, edit, true));
    }

    void touchesOnlyWithSelection()
    {
        QTextDocument document;
        fillDocument(document);
        // An empty selection holds no text, so this is false even inside the protected word, where
        // editTouchesProtectedText reports typing as true.
        QVERIFY(!touchesProtectedText(cursorAt(document, 12, 12)));
        QVERIFY(touchesProtectedText(cursorAt(document, 0, 35)));
    }

    // Toggling works on the word at the caret, and the second toggle takes the property off again, leaving
    // the rest of the format as it was.
    void toggleOnTheWordAtTheCaret()
    {
        QTextDocument document;
        fillDocument(document);
        QTextCursor bold = cursorAt(document, 0, 5);
        QTextCharFormat boldFormat;
        boldFormat.setFontWeight(QFont::Bold);
        bold.mergeCharFormat(boldFormat);
        QTextCursor caret = cursorAt(document, 2, 2);
        QVERIFY(!hasCharacterProperty(caret, CharacterProperty::Hidden));
        // The return value is the new state: true when the property was set, false when it was
        // taken off.
        QVERIFY(toggleCharacterProperty(caret, CharacterProperty::Hidden));
        QVERIFY(hasCharacterProperty(cursorAt(document, 0, 5), CharacterProperty::Hidden));
        QVERIFY(!hasCharacterProperty(cursorAt(document, 6, 7), CharacterProperty::Hidden));
        QVERIFY(!toggleCharacterProperty(caret, CharacterProperty::Hidden));
        const QTextCharFormat after = activeTextAttributes(cursorAt(document, 0, 5));
        // The property has to be gone from the format, not merely stored as false.
        QVERIFY(!after.hasProperty(CharacterProperty::Hidden));
        QCOMPARE(after.fontWeight(), int(QFont::Bold));
    }

    void clearingAProperty()
    {
        QTextDocument document;
        fillDocument(document);
        QTextCursor all = cursorAt(document, 0, 35);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        mergeActiveTextAttributes(all, red);
        QCOMPARE(activeTextAttributes(cursorAt(document, 10, 12)).foreground().color(), QColor(255, 0, 0));
        // Only the named property goes: the colour is removed across the selection while the
        // protection mark stays.
        clearActiveTextProperty(all, QTextFormat::ForegroundBrush);
        QVERIFY(!activeTextAttributes(cursorAt(document, 10, 12)).hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(activeTextAttributes(cursorAt(document, 10, 12)).boolProperty(CharacterProperty::Protected));
    }
};

QTEST_MAIN(TestCharacterProperties)
#include "tst_characterproperties.moc"
