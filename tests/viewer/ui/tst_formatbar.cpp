/*
 * Drives a formatting toolbar wired to a rich text editor and checks that commands go one way and
 * state comes back the other. A test selects text by position, works a control found by its object
 * name, then reads the format out of the document; moving the caret afterwards shows whether the
 * control follows the text. Several tests also write the document to RTF and read it into a second
 * one, to see that the format outlives a save. The window, editor and bar are built anew for each
 * run, so no selection or format carries over.
 */
#include "viewer/CharacterProperties.h"
#include "viewer/DocumentFormat.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/TabStops.h"
#include "viewer/ui/ColourMenu.h"
#include "viewer/ui/FormatBar.h"

#include <QFontComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace verdalis::viewer;
using verdalis::ui::FormatBar;

namespace {

// Reads through a cursor without a selection, whose charFormat() is that of the character before
// the position, so position 8 reports on character 7. At the start of a paragraph Qt takes the
// first character instead. QTextCursor accepts only a non-const document, hence the cast; nothing
// is written through it.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position);
    return cursor.charFormat();
}

} // namespace

// Positions in these tests count from the text set in init(): "satu" is 6 to 10, the second
// paragraph starts at 25 and the third at 36, each paragraph break taking one position. Changing
// that text shifts the numbers in the tests below.
class TestFormatBar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. If the check at its end
    // fails, the test function is skipped.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_editor = new QTextEdit(m_window.get());
        // The default font gives the size box its 8 where the text has no size of its own. It is
        // not part of the character formats, which is why fontPointSize() reads 0.0 on untouched
        // text.
        m_editor->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 8));
        m_editor->setPlainText(QStringLiteral("Pasal satu tentang hutan\nAyat kedua\nAyat ketiga"));
        m_bar = new FormatBar(m_editor, m_window.get());
        layout->addWidget(m_bar);
        layout->addWidget(m_editor);
        m_window->resize(900, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Deletes the editor and the bar along with their parent window; both raw pointers are stale
    // until the next init().
    void cleanup() { m_window.reset(); }

    void styleButtonsApplyAndFollow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("bold") << "BoldButton";
        QTest::newRow("italic") << "ItalicButton";
        QTest::newRow("underline") << "UnderlineButton";
    }

    // A click sets the style on the selection only; moving the caret into and out of it moves the button.
    void styleButtonsApplyAndFollow()
    {
        QFETCH(QString, button);
        QToolButton *toggle = control(qPrintable(button));
        QVERIFY(toggle);
        select(6, 10);
        // Must start up, as the click toggles: a button already down would take the style away.
        QVERIFY(!toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        // The lambda picks the property by the row's button name, and any name other than the
        // first two is read as underline, so a new row needs its own branch here.
        auto styled = [&](int position) {
            const QFont font = formatAt(*m_editor->document(), position).font();
            return button == QLatin1String("BoldButton")     ? font.bold()
                   : button == QLatin1String("ItalicButton") ? font.italic()
                                                             : font.underline();
        };
        QVERIFY(styled(8));
        QVERIFY(!styled(3));
        QVERIFY(!styled(13));
        // The caret goes outside the styled word first and then inside it, so the button has to
        // change in response to the caret alone.
        select(2, 2);
        QVERIFY(!toggle->isChecked());
        select(8, 8);
        QVERIFY(toggle->isChecked());
        // The flag must be down again once the bar has followed the caret, or the next click would
        // be taken for the bar's own update and ignored.
        QVERIFY(!m_bar->FUpdating);
        // Off again, on the word at the caret.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!styled(8));
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(*m_editor->document()), &back));
        QVERIFY(!formatAt(back, 8).font().bold());
    }

    void fontNameAndSize()
    {
        select(0, 5);
        QCOMPARE(control<QSpinBox>("FontSize")->value(), 8);
        QSpinBox *size = control<QSpinBox>("FontSize");
        // The size is typed as a user would: the old number is selected so that the digits replace
        // it, and Return commits the entry.
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("14"));
        QTest::keyClick(size, Qt::Key_Return);
        QCOMPARE(formatAt(*m_editor->document(), 3).fontPointSize(), 14.0);
        QCOMPARE(formatAt(*m_editor->document(), 8).fontPointSize(), 0.0); // not set beyond the selection
        QCOMPARE(size->maximum(), 1638);

        QFontComboBox *name = control<QFontComboBox>("FontName");
        // Needs DejaVu Serif installed on the machine; findText() gives -1 otherwise and the test
        // stops here.
        const int index = name->findText(QStringLiteral("DejaVu Serif"));
        QVERIFY(index >= 0);
        name->setCurrentIndex(index);
        QCOMPARE(formatAt(*m_editor->document(), 3).fontFamilies().toStringList(), QStringList({"DejaVu Serif"}));
        // Position 13 lies in "tentang", which was left alone, so the box returns to the default
        // 8; position 2 lies in the changed word and brings back 14 and the family.
        select(13, 13);
        QCOMPARE(size->value(), 8);
        select(2, 2);
        QCOMPARE(size->value(), 14);
        QCOMPARE(name->currentFont().family(), QStringLiteral("DejaVu Serif"));

        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(*m_editor->document()), &back));
        QCOMPARE(formatAt(back, 3).fontPointSize(), 14.0);
        QCOMPARE(formatAt(back, 3).fontFamilies().toStringList(), QStringList({"DejaVu Serif"}));
    }

    void alignment_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("alignment");
        QTest::newRow("right") << "RightAlign" << int(Qt::AlignRight);
        QTest::newRow("centre") << "CenterAlign" << int(Qt::AlignHCenter);
        QTest::newRow("justified") << "JustifyAlign" << int(Qt::AlignJustify);
        QTest::newRow("left") << "LeftAlign" << int(Qt::AlignLeft);
    }

    // The paragraphs of the selection change; the button stays down for them and survives RTF.
    void alignment()
    {
        QFETCH(QString, button);
        QFETCH(int, alignment);
        // Centres the first paragraph beforehand. It stays out of the later selection, so it must
        // still be centred at the end, whichever alignment the row applies to the others.
        select(0, 0);
        QTest::mouseClick(control("CenterAlign"), Qt::LeftButton);
        select(27, 30); // the second paragraph through into the third
        // From inside the second paragraph (25 to 35) to inside the third (from 36), so a
        // paragraph that is only partly selected must be aligned too.
        select(27, 40);
        QTest::mouseClick(control(qPrintable(button)), Qt::LeftButton);
        const QTextDocument &document = *m_editor->document();
        // The mask keeps just the horizontal part, since an alignment value can carry other flags
        // that would spoil the comparison.
        QCOMPARE(int(document.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(int(document.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
        select(0, 0);
        QVERIFY(control("CenterAlign")->isChecked());
        select(28, 28);
        QVERIFY(control(qPrintable(button))->isChecked());
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(document), &back));
        QCOMPARE(int(back.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
    }

    // Superscript and subscript: at most one down, both may be up.
    void superscriptAndSubscript()
    {
        select(6, 10);
        QToolButton *super = control("SuperscriptButton");
        QToolButton *sub = control("SubscriptButton");
        QTest::mouseClick(super, Qt::LeftButton);
        QCOMPARE(formatAt(*m_editor->document(), 8).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        // Clicking the other button has to swap the two in one step: the first comes up and the
        // text goes straight from superscript to subscript.
        QTest::mouseClick(sub, Qt::LeftButton);
        QVERIFY(!super->isChecked());
        QCOMPARE(formatAt(*m_editor->document(), 8).verticalAlignment(), QTextCharFormat::AlignSubScript);
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(*m_editor->document()), &back));
        QCOMPARE(formatAt(back, 8).verticalAlignment(), QTextCharFormat::AlignSubScript);
        // A second click on the button that is down leaves neither down and returns the text to
        // the normal baseline, which an ordinary exclusive button group would not allow.
        QTest::mouseClick(sub, Qt::LeftButton);
        QVERIFY(!super->isChecked() && !sub->isChecked());
        QCOMPARE(formatAt(*m_editor->document(), 8).verticalAlignment(), QTextCharFormat::AlignNormal);
    }

    void bullets()
    {
        select(27, 40);
        QToolButton *bullets = control("BulletsButton");
        QTest::mouseClick(bullets, Qt::LeftButton);
        const QTextDocument &document = *m_editor->document();
        QVERIFY(document.findBlockByNumber(1).textList());
        // Comparing the pointers shows that both paragraphs belong to one list, not to two lists
        // that look alike.
        QCOMPARE(document.findBlockByNumber(1).textList(), document.findBlockByNumber(2).textList());
        QCOMPARE(document.findBlockByNumber(1).textList()->format().style(), QTextListFormat::ListDisc);
        QVERIFY(!document.findBlockByNumber(0).textList());
        select(0, 0);
        QVERIFY(!bullets->isChecked());
        select(28, 28);
        QVERIFY(bullets->isChecked());
        select(27, 40);
        QTest::mouseClick(bullets, Qt::LeftButton);
        QVERIFY(!document.findBlockByNumber(1).textList());
        QVERIFY(!document.findBlockByNumber(2).textList());
    }

    // A list of the file read as a QTextList: the bar shows its bullets, and they go and come back with the
    // paragraph's text and its tab stops from the margin; a numbered one turns to bullets and back to text.
    void bulletsOfAListReadFromAFile_data()
    {
        QTest::addColumn<QByteArray>("level");
        QTest::addColumn<bool>("bulleted");
        QTest::addColumn<QString>("marker");
        QTest::newRow("Symbol bullet") << QByteArray("\\levelnfc23\\levelfollow0\\levelstartat1\\f1{\\leveltext"
                                                     "\\'01\\u-3913 ?;}{\\levelnumbers;}")
                                       << true << QStringLiteral("\u2022");
        QTest::newRow("numbers") << QByteArray("\\levelnfc0\\levelfollow0\\levelstartat1{\\leveltext\\'02\\'00.;}"
                                               "{\\levelnumbers\\'01;}")
                                 << false << QStringLiteral("2.");
    }

    void bulletsOfAListReadFromAFile()
    {
        QFETCH(QByteArray, level);
        QFETCH(bool, bulleted);
        QFETCH(QString, marker);
        // Builds a plain paragraph followed by two items of one list, so block 2 is the second
        // item. Both have a tab stop at 2880 twips, which is 2880 / 20 = 144 points, the value
        // expected below.
        const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\*\\listtable{\\list"
                               "\\listtemplateid1{\\listlevel" +
                               level +
                               "}\\listid5}}{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0"
                               "\\ls1}}\\pard Menimbang:\\par\\pard\\ls1\\li720\\fi-360\\tx2880 bahwa hutan\\tab "
                               "lestari\\par\\pard\\ls1\\li720\\fi-360\\tx2880 bahwa lahan\\tab kritis\\par}";
        QTextDocument *document = m_editor->document();
        QVERIFY(RtfReader::read(rtf, document));
        const QString text = document->toPlainText();
        // Reads the stops afresh at each call, together with the indent the block has at that
        // moment, so they can be compared before and after the paragraph leaves or joins a list.
        const auto stops = [document] {
            const QTextBlock block = document->findBlockByNumber(2);
            return tabStopsOf(block.blockFormat(), blockIndentOf(block));
        };
        const QList<TTabObj> before = stops();
        QCOMPARE(before, (QList<TTabObj>{TTabObj(144, taOrdinary, tlNone)}));
        QVERIFY(document->findBlockByNumber(2).textList());
        QCOMPARE(RtfFormat::listMarkerOf(document->findBlockByNumber(2)), marker);
        QToolButton *bullets = control("BulletsButton");
        select(document->findBlockByNumber(2).position() + 3, document->findBlockByNumber(2).position() + 3);
        // The numbered row starts with the button up although the paragraph is in a list: the
        // button stands for bullets, not for lists in general. One click therefore turns numbers
        // into bullets, while the bulleted row needs two, off and on, to reach the same end state.
        QCOMPARE(bullets->isChecked(), bulleted);
        QTest::mouseClick(bullets, Qt::LeftButton);
        QCOMPARE(document->toPlainText(), text);
        QCOMPARE(stops(), before);
        if (bulleted) {
            // Off: the paragraph is text of its own, at the margin the list put it.
            QVERIFY(!bullets->isChecked());
            QVERIFY(!document->findBlockByNumber(2).textList());
            QVERIFY(document->findBlockByNumber(1).textList());
            QTest::mouseClick(bullets, Qt::LeftButton);
            QCOMPARE(document->toPlainText(), text);
            QCOMPARE(stops(), before);
        }
        // On: a bulleted list, its bullet in the plain text.
        QVERIFY(bullets->isChecked());
        const QTextBlock block = document->findBlockByNumber(2);
        QVERIFY(block.textList());
        QCOMPARE(block.textList()->format().style(), QTextListFormat::ListDisc);
        // plainTextOf() puts the list marker and a tab before the paragraph, unlike toPlainText(),
        // which gave the same text throughout.
        QCOMPARE(plainTextOf(*document).split(QLatin1Char('\n')).at(2), QStringLiteral("\u2022\tbahwa lahan\tkritis"));
    }

    void textColourFromTheBar()
    {
        select(0, 5);
        // QCOMPARE wants both sides of one type, so the bar's own menu class is cast to QMenu.
        QCOMPARE(control("ColorButton")->menu(), static_cast<QMenu *>(m_bar->ColorMenu));
        QCOMPARE(control("BackgroundButton")->menu(), static_cast<QMenu *>(m_bar->BackgroundMenu));
        m_bar->ColorMenu->items().at(2)->trigger();
        QCOMPARE(formatAt(*m_editor->document(), 3).foreground().color(), QColor(0, 128, 0));
    }

    // Nothing changes protected text while the editor does not allow it, and the buttons go back to what the
    // text has.
    void protectedTextIsRefused()
    {
        select(0, 5);
        QTextCharFormat locked;
        locked.setProperty(CharacterProperty::Protected, true);
        m_editor->textCursor().mergeCharFormat(locked);
        bool protectChanging = false;
        // The bar is given the address of the flag, so setting the variable to true further down
        // takes effect without telling the bar again.
        m_bar->setProtectChangingFlag(&protectChanging);
        QTest::mouseClick(control("BoldButton"), Qt::LeftButton);
        QVERIFY(!formatAt(*m_editor->document(), 3).font().bold());
        QVERIFY(!control("BoldButton")->isChecked());
        protectChanging = true;
        QTest::mouseClick(control("BoldButton"), Qt::LeftButton);
        QVERIFY(formatAt(*m_editor->document(), 3).font().bold());
    }

    // While the update runs, the controls' own signals change nothing.
    void updatingChangesNothing()
    {
        select(0, 5);
        // Raised by hand to stand in for an update in progress. click() and setValue() still send
        // their signals, so it is the bar's handlers that have to hold back.
        m_bar->FUpdating = true;
        control("BoldButton")->click();
        control<QSpinBox>("FontSize")->setValue(30);
        m_bar->FUpdating = false;
        QVERIFY(!formatAt(*m_editor->document(), 3).font().bold());
        QCOMPARE(formatAt(*m_editor->document(), 3).fontPointSize(), 0.0);
    }

private:
    // Equal arguments place a bare caret. Setting the cursor is all that is done here: the bar is
    // not told, and has to follow the editor by itself.
    void select(int anchor, int position)
    {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
    }

    // Finds a control by object name and type, a tool button unless another type is asked for. The
    // result is null when the name or the type does not match.
    template <typename T = QToolButton>
    T *control(const char *name)
    {
        return m_bar->findChild<T *>(QString::fromLatin1(name));
    }

    // Owns the widgets below it; the editor and the bar are its children and must not be deleted
    // separately.
    std::unique_ptr<QWidget> m_window;
    QTextEdit *m_editor = nullptr;
    FormatBar *m_bar = nullptr;
};

// The Q_OBJECT class lives in this source file, so the moc output has to be included after it for
// the slots to be found.
QTEST_MAIN(TestFormatBar)
#include "tst_formatbar.moc"
