/*
 * Checks that keyboard edits reaching into a protected stretch of text are refused, while edits
 * beside it and caret moves go through. init() builds a fresh editor, text and guard for each test
 * and each data row, so positions stay fixed. keys() then sets the caret, presses one key and
 * compares both the text and the refusal signal. The guard shares m_protectChanging with the test
 * by pointer, so a test can lift protection while the guard is running.
 */
#include "viewer/CharacterProperties.h"
#include "viewer/ui/ProtectedTextGuard.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

using namespace verdalis::viewer;
using verdalis::ui::ProtectedTextGuard;

class TestProtectedTextGuard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_editor = std::make_unique<QTextEdit>();
        QTextCursor cursor(m_editor->document());
        cursor.insertText(QStringLiteral("Pasal 1 "));
        QTextCharFormat locked;
        locked.setProperty(CharacterProperty::Protected, true);
        cursor.insertText(QStringLiteral("DILINDUNGI"), locked); // 8..18
        // The explicit empty format matters: without it the inserted text would take over the
        // cursor's protected format, and the rows that edit behind position 18 would fail.
        cursor.insertText(QStringLiteral(" ayat"), QTextCharFormat());
        m_protectChanging = false;
        m_guard = new ProtectedTextGuard(m_editor.get(), &m_protectChanging);
        m_editor->show();
        m_editor->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    }

    void cleanup() { m_editor.reset(); }

    void keys_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text"); // after the key; the same text when refused
        const QString original = QStringLiteral("Pasal 1 DILINDUNGI ayat");
        QTest::newRow("typing inside") << 12 << 12 << int(Qt::Key_X) << 0 << original;
        QTest::newRow("typing before") << 8 << 8 << int(Qt::Key_X) << 0 << "Pasal 1 xDILINDUNGI ayat";
        QTest::newRow("backspace behind it") << 18 << 18 << int(Qt::Key_Backspace) << 0 << original;
        QTest::newRow("backspace before it") << 8 << 8 << int(Qt::Key_Backspace) << 0 << "Pasal 1DILINDUNGI ayat";
        QTest::newRow("delete before it") << 8 << 8 << int(Qt::Key_Delete) << 0 << original;
        QTest::newRow("delete behind it") << 18 << 18 << int(Qt::Key_Delete) << 0 << "Pasal 1 DILINDUNGIayat";
        QTest::newRow("a selection over it") << 5 << 10 << int(Qt::Key_Delete) << 0 << original;
        QTest::newRow("enter inside") << 10 << 10 << int(Qt::Key_Return) << 0 << original;
        // The caret stands behind the space at 18, which is unprotected, but deleting a word
        // backwards runs on into 8..18, so the whole edit is refused.
        QTest::newRow("word deleted back into it")
            << 19 << 19 << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << original;
        QTest::newRow("cut over it") << 0 << 12 << int(Qt::Key_X) << int(Qt::ControlModifier) << original;
        QTest::newRow("moving is always allowed") << 12 << 12 << int(Qt::Key_Left) << 0 << original;
    }

    void keys()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QSignalSpy refused(m_guard, &ProtectedTextGuard::editRefused);
        caretAt(anchor, position);
        QTest::keyClick(m_editor.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_editor->toPlainText(), text);
        // A refusal is expected exactly when the text stayed the same, except for Key_Left, which
        // leaves the text alone without being an edit.
        QCOMPARE(refused.count() > 0, text == QLatin1String("Pasal 1 DILINDUNGI ayat") && key != Qt::Key_Left);
    }

    void allowedWhileProtectChanging()
    {
        m_protectChanging = true;
        caretAt(12, 12);
        QTest::keyClick(m_editor.get(), Qt::Key_X);
        QCOMPARE(m_editor->toPlainText(), QStringLiteral("Pasal 1 DILIxNDUNGI ayat"));
        QVERIFY(m_guard->allows(TextEdit::DeleteForward));
        m_protectChanging = false;
        // After the typed x the caret is at 13, still inside the protected run, so clearing the
        // flag is enough to refuse again.
        QVERIFY(!m_guard->allows(TextEdit::DeleteForward));
    }

private:
    void caretAt(int anchor, int position)
    {
        QTextCursor cursor(m_editor->document());
        // The first call moves anchor and position together; KeepAnchor then stretches the
        // selection. Equal arguments give a bare caret.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
    }

    std::unique_ptr<QTextEdit> m_editor;
    ProtectedTextGuard *m_guard = nullptr;
    bool m_protectChanging = false;
};

QTEST_MAIN(TestProtectedTextGuard)
#include "tst_protectedtextguard.moc"
