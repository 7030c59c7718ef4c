/*
 * Exercises the text and background colour menus by dropping them down over a real QTextEdit and
 * reading back the menus' check marks and the document's character formats. Qt Test runs init()
 * before and cleanup() after each test function and data row, so the tests share the fields but
 * start from a fresh editor and fresh menus. Entries are mostly addressed by index, which ties the
 * tests to the order of the menu. Clicks and pixel probes are placed with actionGeometry(), so the
 * menu has to be on screen before they are made.
 */
#include "viewer/CharacterProperties.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/ui/ColourMenu.h"
#include "viewer/ui/TJvXPColorMenuItemPainter.h"

#include <QAction>
#include <QImage>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

using namespace verdalis::viewer;
using verdalis::ui::ColourMenu;
using verdalis::ui::TJvXPColorMenuItemPainter;

namespace {

// Gathers the captions in menu order. An empty list means that nothing is checked, so comparing
// the whole list catches a surplus mark as well as a missing one.
QStringList checkedCaptions(const ColourMenu &menu)
{
    QStringList captions;
    for (QAction *item : menu.items()) {
        if (item->isChecked()) {
            captions.append(item->text());
        }
    }
    return captions;
}

} // namespace

class TestColourMenu : public QObject
{
    Q_OBJECT

private slots:
    // Builds a line of 20 characters in three stretches: 0..6 without an explicit colour, 6..13
    // red, 13..20 in a colour the menu does not offer. The positions used in the tests below
    // depend on these lengths.
    void init()
    {
        m_editor = std::make_unique<QTextEdit>();
        m_editor->resize(500, 300);
        QTextCursor cursor(m_editor->document());
        cursor.insertText(QStringLiteral("Hutan "));
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        cursor.insertText(QStringLiteral("lindung"), red); // 6..13
        QTextCharFormat odd;
        odd.setForeground(QColor(1, 2, 3));
        cursor.insertText(QStringLiteral(" adalah"), odd); // 13..20
        m_text = std::make_unique<ColourMenu>(ColourMenu::TextColour, m_editor.get());
        m_background = std::make_unique<ColourMenu>(ColourMenu::BackgroundColour, m_editor.get());
        m_editor->show();
    }

    // The menus were built on the editor, so they are destroyed before it.
    void cleanup()
    {
        m_text.reset();
        m_background.reset();
        m_editor.reset();
    }

    // Pins the order that other tests lean on: index 9 is Red in the text menu, and the background
    // menu ends with Automatic.
    void items()
    {
        QCOMPARE(m_text->objectName(), QStringLiteral("ColorMenu"));
        QCOMPARE(m_background->objectName(), QStringLiteral("BackgroundMenu"));
        QCOMPARE(m_text->items().size(), 17);
        QCOMPARE(m_text->items().first()->text(), QStringLiteral("Black"));
        QCOMPARE(m_text->items().at(9)->text(), QStringLiteral("Red"));
        QCOMPARE(m_background->items().last()->text(), QStringLiteral("Automatic"));
        for (QAction *item : m_text->items()) {
            QVERIFY(item->isCheckable());
            QVERIFY(item->isEnabled());
        }
    }

    // Before dropping down, the menu checks the active text's colour: red, automatic, or nothing.
    void checksBeforeDropDown_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("red selection") << 7 << 10 << QStringList({"Red"});
        // Anchor and position are equal, so there is no selection and the format at the caret
        // decides; 9 lies inside the red 6..13.
        QTest::newRow("red word at the caret") << 9 << 9 << QStringList({"Red"});
        QTest::newRow("no explicit colour") << 0 << 3 << QStringList({"Automatic"});
        // 15..17 lies in the stretch coloured (1, 2, 3). That colour is explicit, so Automatic
        // must stay unchecked too.
        QTest::newRow("a colour not in the menu") << 15 << 17 << QStringList();
    }

    void checksBeforeDropDown()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QStringList, checked);
        m_text->items().at(4)->setChecked(true); // left over from an earlier drop-down
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
        m_text->popup(m_editor->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(m_text.get()));
        // The mark set on item 4 above must be gone as well, otherwise its caption would show up
        // in this list.
        QCOMPARE(checkedCaptions(*m_text), checked);
        m_text->hide();
    }

    // Picking by a click on the item: the selection gets the colour; "Automatic" in the background menu
    // takes the explicit background away (with the search highlighting there).
    void pickingByClick()
    {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(0);
        // The selection 0..13 spans the uncoloured and the red stretch, so picking a colour has to
        // cover mixed formats.
        cursor.setPosition(13, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
        m_text->popup(m_editor->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(m_text.get()));
        QAction *blue = m_text->items().at(12);
        QTest::mouseClick(m_text.get(), Qt::LeftButton, {}, m_text->actionGeometry(blue).center());
        QVERIFY(blue->isChecked());
        // charFormat() describes the character before the position: 1 tests the first selected
        // character, 8 one inside the formerly red word and 13 the last selected one, at index 12.
        for (int position : {1, 8, 13}) {
            QTextCursor at(m_editor->document());
            at.setPosition(position);
            QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 255));
        }

        QTextCharFormat highlight;
        highlight.setBackground(QColor(166, 202, 240));
        // The local cursor still spans 0..13. Merging adds the background and leaves the blue
        // foreground in place.
        cursor.mergeCharFormat(highlight);
        m_background->popup(m_editor->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(m_background.get()));
        QCOMPARE(checkedCaptions(*m_background), QStringList());
        QAction *automatic = m_background->items().last();
        QTest::mouseClick(m_background.get(), Qt::LeftButton, {}, m_background->actionGeometry(automatic).center());
        for (int position : {1, 8, 13}) {
            QTextCursor at(m_editor->document());
            at.setPosition(position);
            // The property itself has to be absent; a white or transparent brush would still count
            // as an explicit background.
            QVERIFY(!at.charFormat().hasProperty(QTextFormat::BackgroundBrush));
            QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 255));
        }
        QTextDocument back;
        // A round trip through RTF shows that the removed background does not come back and that
        // the blue survives writing and reading.
        QVERIFY(RtfReader::read(RtfWriter::write(*m_editor->document()), &back));
        QTextCursor at(&back);
        at.setPosition(8);
        QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 255));
        QVERIFY(at.charFormat().background().style() == Qt::NoBrush);
    }

    void protectedTextRefusesAColour()
    {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        QTextCharFormat locked;
        locked.setProperty(CharacterProperty::Protected, true);
        cursor.mergeCharFormat(locked);
        m_editor->setTextCursor(cursor);
        // Calls the handler directly, without a popup, so that the protection check alone decides
        // the outcome.
        m_text->PickTextColor(m_text->items().at(9));
        QVERIFY(!m_editor->textCursor().charFormat().hasProperty(QTextFormat::ForegroundBrush));
        // The menu reads this flag through a pointer; while it is true, the same pick on the same
        // protected selection goes through.
        bool protectChanging = true;
        m_text->setProtectChangingFlag(&protectChanging);
        m_text->PickTextColor(m_text->items().at(9));
        QCOMPARE(m_editor->textCursor().charFormat().foreground().color(), QColor(255, 0, 0));
    }

    // The swatch: a frame of the menu's text colour from (L + 5, T + 6) to (L + 17, T + 19), exclusive,
    // filled inside with the item's colour.
    void swatchGeometry()
    {
        m_text->popup(m_editor->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(m_text.get()));
        const QImage image = m_text->grab().toImage();
        const QColor frame = m_text->palette().color(QPalette::WindowText);
        for (int entry : {9, 4}) {
            QAction *item = m_text->items().at(entry);
            const QRect r = m_text->actionGeometry(item);
            const QColor colour = item->data().value<QColor>();
            const qreal dpr = image.devicePixelRatio();
            // The grabbed image is in device pixels while actionGeometry() is in logical ones, so
            // each coordinate is scaled; at a ratio of 2, x = 5 reads column 10.
            auto pixel = [&](int x, int y) { return QColor(image.pixel(qRound(x * dpr), qRound(y * dpr))); };
            const int l = r.left();
            const int t = r.top();
            QCOMPARE(pixel(l + 5, t + 6), frame);
            QCOMPARE(pixel(l + 16, t + 18), frame);
            QCOMPARE(pixel(l + 5, t + 18), frame);
            QCOMPARE(pixel(l + 6, t + 7), colour);
            QCOMPARE(pixel(l + 15, t + 17), colour);
            // The frame covers x offsets 5..16 and y offsets 6..18, so 17 and 19 are the first
            // column and row outside it.
            QVERIFY(pixel(l + 17, t + 12) != frame);
            QVERIFY(pixel(l + 10, t + 19) != frame);
        }
        // Worked through: 10 + 5 = 15 and 20 + 6 = 26, width 17 - 5 = 12, height 19 - 6 = 13. The
        // fill is one pixel smaller on each side, hence 16, 27, 10 and 11.
        QCOMPARE(TJvXPColorMenuItemPainter::swatchFrame(QRect(10, 20, 100, 23)), QRect(15, 26, 12, 13));
        QCOMPARE(TJvXPColorMenuItemPainter::swatchFill(QRect(10, 20, 100, 23)), QRect(16, 27, 10, 11));
        m_text->hide();
    }

private:
    std::unique_ptr<QTextEdit> m_editor;
    std::unique_ptr<ColourMenu> m_text;
    std::unique_ptr<ColourMenu> m_background;
};

// The Q_OBJECT class is defined in this source file, so its generated moc code is included after
// it.
QTEST_MAIN(TestColourMenu)
#include "tst_colourmenu.moc"
