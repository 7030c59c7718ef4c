/*
 * Checks the modal Paragraph dialog, both as a form on its own and run on a text cursor. Running
 * it blocks the caller, so a test first queues the user's actions with driveModal() and only then
 * opens the dialog; the actions run inside the dialog's event loop and end it with OK or Cancel.
 * The result is then read from the document's block formats, where points have become pixels, or
 * turned back into paragraph attributes in points. The editor with its three short paragraphs is
 * built anew for each test.
 */
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/ui/TParagraphFormatForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace verdalis::viewer;
using verdalis::ui::TParagraphFormatForm;

namespace {

// Gives null when the form has no spin box of that name, which typeValue() checks before use.
QSpinBox *spin(QWidget *form, const char *name)
{
    return form->findChild<QSpinBox *>(QString::fromLatin1(name));
}

// Types a value into a spin box as the user does: select all, type, leave with Tab.
void typeValue(QWidget *form, const char *name, int value)
{
    QSpinBox *box = spin(form, name);
    // A failed check returns from this helper only; the calling test carries on, though it is
    // marked as failed.
    QVERIFY2(box, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    // Leaving the box commits the typed text, so value() is up to date when the helper returns.
    QTest::keyClick(box, Qt::Key_Tab);
}

// Looks the button up by its visible caption, so a changed wording gives null here.
QRadioButton *alignmentItem(QWidget *form, const QString &caption)
{
    const QList<QRadioButton *> items =
        form->findChild<QGroupBox *>(QStringLiteral("Alignment"))->findChildren<QRadioButton *>();
    for (QRadioButton *item : items) {
        if (item->text() == caption) {
            return item;
        }
    }
    return nullptr;
}

// Runs `drive` on the dialog once it is open; one the driving left open is cancelled.
void driveModal(QObject *context, const std::function<void(TParagraphFormatForm &)> &drive)
{
    // Has to be called before the dialog is opened: the zero timer waits in the queue and fires
    // once the dialog's own event loop runs. The function is captured by copy, because the
    // caller's temporary is gone by then.
    QTimer::singleShot(0, context, [drive] {
        auto *dialog = qobject_cast<TParagraphFormatForm *>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no modal Paragraph dialog");
            return;
        }
        drive(*dialog);
        // A failed check inside the driving function returns early and leaves the dialog open.
        // Without this reject the modal loop would go on and the test would hang instead of
        // failing.
        if (QApplication::activeModalWidget() == dialog) {
            dialog->reject();
        }
    });
}

void clickButton(QWidget *form, const char *name)
{
    QTest::mouseClick(form->findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

class TestParagraphFormatForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_editor = std::make_unique<QTextEdit>();
        m_editor->setPlainText(QStringLiteral("Pasal 1\nAyat satu\nAyat dua"));
        m_editor->show();
    }

    void cleanup() { m_editor.reset(); }

    void controls()
    {
        TParagraphFormatForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Paragraph"));
        QStringList captions;
        for (QRadioButton *item :
             form.findChild<QGroupBox *>(QStringLiteral("Alignment"))->findChildren<QRadioButton *>()) {
            captions.append(item->text());
        }
        // The captions come in the order of the group box's children, so this fixes their order as
        // well as their wording.
        QCOMPARE(captions, QStringList({"Left", "Right", "Center", "Justify"}));
        // A form that has been given no paragraph starts at left alignment.
        QVERIFY(alignmentItem(&form, QStringLiteral("Left"))->isChecked());
        QCOMPARE(spin(&form, "LineSpacing")->singleStep(), 5);
        QCOMPARE(spin(&form, "SpaceBefore")->minimum(), 0);
        QVERIFY(form.findChild<QGroupBox *>(QStringLiteral("SpacingBox"))->isEnabled());
        QVERIFY(form.findChild<QPushButton *>(QStringLiteral("OKBtn"))->isDefault());
    }

    // Spacing, line spacing and indents end where RTF's lengths do (1638 points): a longer number cannot be
    // typed, and a value from elsewhere is held at the bound.
    void boundsOfTheBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::newRow("space before") << "SpaceBefore" << 0;
        QTest::newRow("space after") << "SpaceAfter" << 0;
        QTest::newRow("line spacing") << "LineSpacing" << 0;
        QTest::newRow("left indent") << "LeftIndent" << -1638;
        QTest::newRow("right indent") << "RightIndent" << -1638;
        QTest::newRow("first-line indent") << "FirstIndent" << -1638;
    }

    void boundsOfTheBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        TParagraphFormatForm form;
        form.show();
        QSpinBox *box = spin(&form, qPrintable(name));
        QCOMPARE(box->maximum(), 1638);
        QCOMPARE(box->minimum(), minimum);
        // A spin box refuses a key that would take the number above its maximum. The entry
        // therefore stops at 214, as a next digit 7 would make 2147, more than 1638. The check
        // asks only that the bound holds.
        typeValue(&form, qPrintable(name), 2147483647);
        QVERIFY(box->value() <= 1638);
        typeValue(&form, qPrintable(name), 1638);
        QCOMPARE(box->value(), 1638);
        ParagraphAttributes huge;
        // The same huge number goes into all six fields, so whichever box the row names gets a
        // value beyond its range.
        huge.spaceBefore = huge.spaceAfter = huge.lineSpacing = huge.leftIndent = huge.rightIndent = huge.firstIndent =
            2147483647;
        form.loadParagraph(huge);
        QCOMPARE(box->value(), 1638);
    }

    // A first-line indent of 36 and a left indent of -18 open as they are and OK writes them back unchanged.
    void indentsRoundTrip()
    {
        QTextCursor cursor(m_editor->document()->findBlockByNumber(1));
        ParagraphAttributes p;
        p.firstIndent = 36;
        p.leftIndent = -18;
        applyParagraphAttributes(cursor, p);
        // Keeps the whole block format, not just the two indents, so that a property added or
        // altered by an unchanged OK would show in the comparison.
        const QTextBlockFormat before = cursor.blockFormat();
        driveModal(this, [](TParagraphFormatForm &form) {
            QCOMPARE(spin(&form, "FirstIndent")->value(), 36);
            QCOMPARE(spin(&form, "LeftIndent")->value(), -18);
            clickButton(&form, "OKBtn");
        });
        // True stands for OK. The call returns only after the queued function has closed the
        // dialog.
        QVERIFY(TParagraphFormatForm::ShowParagraphDialog(cursor, m_editor.get()));
        QCOMPARE(m_editor->document()->findBlockByNumber(1).blockFormat(), before);
    }

    // Typed values reach every selected paragraph in Qt's terms, and survive RTF.
    void appliesTypedValues()
    {
        QTextCursor cursor(m_editor->document()->findBlockByNumber(1));
        // Selects from the start of the second paragraph to the end of the text, leaving the first
        // paragraph outside as a control.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        driveModal(this, [](TParagraphFormatForm &form) {
            typeValue(&form, "FirstIndent", 0);
            typeValue(&form, "LeftIndent", 18);
            typeValue(&form, "RightIndent", 9);
            typeValue(&form, "SpaceBefore", 6);
            typeValue(&form, "SpaceAfter", 12);
            typeValue(&form, "LineSpacing", 5);
            QTest::mouseClick(alignmentItem(&form, QStringLiteral("Right")), Qt::LeftButton);
            clickButton(&form, "OKBtn");
        });
        QVERIFY(TParagraphFormatForm::ShowParagraphDialog(cursor, m_editor.get()));
        for (int block : {1, 2}) {
            const QTextBlockFormat format = m_editor->document()->findBlockByNumber(block).blockFormat();
            // Points become pixels at 96 to the inch, a factor of 4/3: 18 gives 24, 9 gives 12, 6
            // gives 8 and 12 gives 16. The left indent is counted from the first line, so with a
            // first-line indent of 0 the margin moves to 24 and the first line hangs back by -24.
            QCOMPARE(format.leftMargin(), 24.0);
            QCOMPARE(format.textIndent(), -24.0);
            QCOMPARE(format.rightMargin(), 12.0);
            QCOMPARE(format.topMargin(), 8.0);
            QCOMPARE(format.bottomMargin(), 16.0);
            // A line spacing of 5 is kept as a minimum, so taller text still gets the room it
            // needs.
            QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
            QCOMPARE(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        }
        QCOMPARE(m_editor->document()->findBlockByNumber(0).blockFormat().leftMargin(), 0.0);

        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(*m_editor->document()), &back));
        // Back in points, the values are the ones typed. The first-line indent is left at its
        // default, as 0 was entered for it.
        ParagraphAttributes expected;
        expected.leftIndent = 18;
        expected.rightIndent = 9;
        expected.alignment = ParagraphAttributes::AlignRight;
        expected.spaceBefore = 6;
        expected.spaceAfter = 12;
        expected.lineSpacing = 5;
        expected.lineSpacingRule = ParagraphAttributes::AtLeastSpacing;
        QCOMPARE(paragraphAttributesOf(back.findBlockByNumber(2).blockFormat()), expected);
    }

    void lineSpacingZeroIsSingle()
    {
        QTextCursor cursor(m_editor->document()->findBlockByNumber(0));
        ParagraphAttributes p;
        // Starts from a spacing other than single; otherwise typing 0 would change nothing and the
        // test would prove nothing.
        p.lineSpacing = 10;
        p.lineSpacingRule = ParagraphAttributes::AtLeastSpacing;
        applyParagraphAttributes(cursor, p);
        driveModal(this, [](TParagraphFormatForm &form) {
            QCOMPARE(spin(&form, "LineSpacing")->value(), 10);
            typeValue(&form, "LineSpacing", 0);
            clickButton(&form, "OKBtn");
        });
        QVERIFY(TParagraphFormatForm::ShowParagraphDialog(cursor, m_editor.get()));
        QCOMPARE(m_editor->document()->firstBlock().blockFormat().lineHeightType(),
                 int(QTextBlockFormat::SingleHeight));
    }

    // A justified paragraph opens with "Justify" and stays justified; Cancel changes nothing.
    void justifiedStaysJustified()
    {
        QTextCursor cursor(m_editor->document()->findBlockByNumber(0));
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignJustify);
        // Puts the alignment in directly as a block format, so the dialog has to recognise a
        // justified paragraph it did not make itself.
        cursor.setBlockFormat(format);
        driveModal(this, [](TParagraphFormatForm &form) {
            QVERIFY(alignmentItem(&form, QStringLiteral("Justify"))->isChecked());
            clickButton(&form, "OKBtn");
        });
        QVERIFY(TParagraphFormatForm::ShowParagraphDialog(cursor, m_editor.get()));
        QCOMPARE(m_editor->document()->firstBlock().blockFormat().alignment(), Qt::AlignJustify);

        // The second run changes two fields and leaves with Escape. The dialog then returns false,
        // and neither the alignment nor the 72 points may reach the paragraph; the indent would
        // show up in the left margin.
        driveModal(this, [](TParagraphFormatForm &form) {
            QTest::mouseClick(alignmentItem(&form, QStringLiteral("Center")), Qt::LeftButton);
            typeValue(&form, "FirstIndent", 72);
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QVERIFY(!TParagraphFormatForm::ShowParagraphDialog(cursor, m_editor.get()));
        QCOMPARE(m_editor->document()->firstBlock().blockFormat().alignment(), Qt::AlignJustify);
        QCOMPARE(m_editor->document()->firstBlock().blockFormat().leftMargin(), 0.0);
    }

    // A selection of paragraphs with different indents keeps each one's own where the dialog changed nothing.
    void unchangedFieldsKeepEachParagraphsOwn()
    {
        QTextCursor second(m_editor->document()->findBlockByNumber(1));
        ParagraphAttributes p;
        // Only the middle paragraph gets an indent of its own. The selection made next covers all
        // three, while the dialog has one box for the first-line indent.
        p.firstIndent = 36;
        applyParagraphAttributes(second, p);
        QTextCursor cursor(m_editor->document()->findBlockByNumber(0));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        driveModal(this, [](TParagraphFormatForm &form) {
            QTest::mouseClick(alignmentItem(&form, QStringLiteral("Center")), Qt::LeftButton);
            clickButton(&form, "OKBtn");
        });
        QVERIFY(TParagraphFormatForm::ShowParagraphDialog(cursor, m_editor.get()));
        // Writing every field to the whole selection would leave both paragraphs with the same
        // indent. Keeping 36 and 0 shows that only the alignment, the one field changed, was
        // applied.
        QCOMPARE(paragraphAttributesOf(m_editor->document()->findBlockByNumber(1).blockFormat()).firstIndent, 36);
        QCOMPARE(paragraphAttributesOf(m_editor->document()->findBlockByNumber(2).blockFormat()).firstIndent, 0);
        QCOMPARE(m_editor->document()->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignHCenter);
    }

private:
    // Replaced by init() and deleted by cleanup(), so cursors and blocks taken from its document
    // are good only within one test.
    std::unique_ptr<QTextEdit> m_editor;
};

QTEST_MAIN(TestParagraphFormatForm)
#include "tst_paragraphformatform.moc"
