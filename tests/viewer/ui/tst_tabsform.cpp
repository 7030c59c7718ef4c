/*
 * Drives the Tabs dialog with key presses, mouse clicks and control states, and checks the stops
 * it keeps, shows and writes back to paragraphs. Tests of the dialog alone use the form that
 * init() shows. Tests of the modal command queue their steps with driveModalTabsForm() before
 * calling ShowTabsDialog(), which then blocks until those steps close the dialog. The dialog works
 * in whole points, so a typed length can come back slightly changed.
 */
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/TabStops.h"
#include "viewer/ui/TTabsForm.h"
#include "widgets/Dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <memory>

using namespace verdalis::viewer;
using verdalis::ui::Dialogs;
using verdalis::ui::TTabsForm;

namespace {

// Finds a control by type and object name. A missing one is logged and returned as null, so the
// log tells which lookup failed before the caller uses the pointer. T may be a base class, as in
// click(), which asks for QAbstractButton.
template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        qWarning("no control %s", name);
    }
    return found;
}

// The stops as the list draws them, in the dialog's current unit.
QStringList listTexts(TTabsForm &form)
{
    QStringList texts;
    for (const TTabObj &stop : form.tabStops()) {
        texts.append(FormatTabStop(stop.Position, form.measurementUnit()));
    }
    return texts;
}

// Replaces the content with key events instead of setText(), so the box emits textEdited as it
// does for a user. Backspace deletes the selected old text first.
void typePosition(TTabsForm &form, const QString &text)
{
    QLineEdit *box = child<QLineEdit>(&form, "edtTabStopPosition");
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Insists that the button is enabled, since a click on a disabled one does nothing and would pass
// unnoticed. A failed check returns from this helper only; the test is marked failed but goes on
// with its next line.
void click(TTabsForm &form, const char *name)
{
    QAbstractButton *button = child<QAbstractButton>(&form, name);
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// setCurrentIndex() emits currentIndexChanged but not activated, so the dialog has to follow the
// former. A name not in the box gives index -1 and leaves no unit selected.
void chooseUnit(TTabsForm &form, const QString &name)
{
    QComboBox *units = child<QComboBox>(&form, "cmbMeasurementUnits");
    units->setCurrentIndex(units->findText(name));
}

// Runs `drive` on the dialog once it is open modally; a dialog the driving left open is cancelled, so a failed
// check cannot leave the test waiting.
void driveModalTabsForm(QObject *context, const std::function<void(TTabsForm &)> &drive)
{
    // The timer fires only once an event loop runs, and ShowTabsDialog() starts one, so this
    // function must be called before it. drive is captured by value because the function object
    // passed in no longer exists by then.
    QTimer::singleShot(0, context, [drive] {
        auto *dialog = qobject_cast<TTabsForm *>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no modal Tabs dialog");
            return;
        }
        drive(*dialog);
        // If the driving closed the dialog, it is no longer the active modal widget and its result
        // stands.
        if (QApplication::activeModalWidget() == dialog) {
            dialog->reject();
        }
    });
}

} // namespace

// Qt Test runs init() and cleanup() around each test and each row of a _data table, so every test
// starts with a newly built form. Tests that need a dialog of their own reset the shared form
// first.
class TestTabsForm : public QObject
{
    Q_OBJECT

private slots:
    // Dialogs are scripted before the form exists, so messages are recorded instead of waiting for
    // an answer. The wait for exposure is there because the key and focus checks need a window
    // that is really on screen.
    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShown();
        m_form = std::make_unique<TTabsForm>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        m_form.reset();
        Dialogs::setScripted(false);
    }

    void opensInCentimetresWithLeftAndNone()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Tabs"));
        QComboBox *units = child<QComboBox>(m_form.get(), "cmbMeasurementUnits");
        QStringList names;
        for (int i = 0; i < units->count(); ++i) {
            names.append(units->itemText(i));
        }
        QCOMPARE(names, QStringList({"Centimeters", "Inches", "Millimeters", "Picas", "Points"}));
        QCOMPARE(units->currentText(), QStringLiteral("Centimeters"));
        QVERIFY(child<QRadioButton>(m_form.get(), "rbtAlignment1")->isChecked());
        QVERIFY(child<QRadioButton>(m_form.get(), "rbtLeader1")->isChecked());
        QVERIFY(!child<QPushButton>(m_form.get(), "btnSet")->isEnabled());
        QVERIFY(!child<QPushButton>(m_form.get(), "btnClear")->isEnabled());
        // The list never takes the focus, so the arrow keys have to reach it through the position
        // box, as arrowKeysWalkTheList() checks.
        QCOMPARE(child<QListWidget>(m_form.get(), "lsbTabStopPositions")->focusPolicy(), Qt::NoFocus);
        QVERIFY(child<QPushButton>(m_form.get(), "btnOK")->isDefault());
    }

    void twoCentimetres()
    {
        typePosition(*m_form, QStringLiteral("2 cm"));
        click(*m_form, "btnSet");
        // 2 cm is 56.69 points and is kept as 57; in centimetres that is 2.0108, so the box shows
        // 2.01. A change of unit rewrites only the display: the same 57 points read 0.79 in and 57
        // pt.
        QCOMPARE(m_form->tabStops(), QList<TTabObj>({TTabObj(57, taOrdinary, tlNone)}));
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QStringLiteral("2.01 cm"));
        chooseUnit(*m_form, QStringLiteral("Inches"));
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QStringLiteral("0.79 in"));
        chooseUnit(*m_form, QStringLiteral("Points"));
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QStringLiteral("57 pt"));
        QCOMPARE(listTexts(*m_form), QStringList({"57 pt"}));
    }

    // Stops typed out of order are kept in order; Enter sets too.
    void keptSortedAndUnique()
    {
        for (const char *text : {"3 cm", "1 cm", "2 cm"}) {
            typePosition(*m_form, QString::fromLatin1(text));
            click(*m_form, "btnSet");
        }
        child<QRadioButton>(m_form.get(), "rbtAlignment3")->click();
        // A bare 1 is read in the current unit, centimetres, and rounds to 28 points, where a stop
        // already stands. Set then changes that stop to right alignment instead of adding a
        // fourth, and its row becomes the current one.
        typePosition(*m_form, QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(m_form.get(), "btnSet"), Qt::LeftButton);
        QCOMPARE(m_form->tabStops(), QList<TTabObj>({TTabObj(28, taRight, tlNone), TTabObj(57, taOrdinary, tlNone),
                                                     TTabObj(85, taOrdinary, tlNone)}));
        QCOMPARE(listTexts(*m_form), QStringList({"0.99 cm", "2.01 cm", "3 cm"}));
        QListWidget *list = child<QListWidget>(m_form.get(), "lsbTabStopPositions");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 0);
        // Owner-drawn items of a fixed height, drawn from the stops rather than holding text of their own.
        QCOMPARE(list->visualItemRect(list->item(2)).height(), 16);
        QCOMPARE(list->item(2)->text(), QString());
    }

    void invalidPositionChangesNothing()
    {
        typePosition(*m_form, QStringLiteral("2 cm"));
        click(*m_form, "btnSet");
        typePosition(*m_form, QStringLiteral("abc"));
        click(*m_form, "btnSet");
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("This is not a valid tab stop."));
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QCOMPARE(m_form->tabStops().size(), 1);
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QStringLiteral("abc"));
        QVERIFY(m_form->isVisible());
    }

    // Enter in the position box sets the stop and then OK closes the dialog; an invalid position keeps it open.
    void enterSetsThenOK()
    {
        typePosition(*m_form, QStringLiteral("xyz"));
        QTest::keyClick(child<QLineEdit>(m_form.get(), "edtTabStopPosition"), Qt::Key_Return);
        QVERIFY(m_form->isVisible());
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("This is not a valid tab stop."));
        typePosition(*m_form, QStringLiteral("1 in"));
        QTest::keyClick(child<QLineEdit>(m_form.get(), "edtTabStopPosition"), Qt::Key_Return);
        QCOMPARE(m_form->tabStops(), QList<TTabObj>({TTabObj(72, taOrdinary, tlNone)}));
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
    }

    void clearAndClearAll()
    {
        for (const char *text : {"1 cm", "2 cm", "3 cm"}) {
            typePosition(*m_form, QString::fromLatin1(text));
            click(*m_form, "btnSet");
        }
        QListWidget *list = child<QListWidget>(m_form.get(), "lsbTabStopPositions");
        // The stop set last is the current row, so Clear takes out 3 cm. The selection then drops
        // to the new last row and the box follows it.
        QCOMPARE(list->currentRow(), 2);
        click(*m_form, "btnClear");
        QCOMPARE(listTexts(*m_form), QStringList({"0.99 cm", "2.01 cm"}));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QStringLiteral("2.01 cm"));
        // Nothing selected: Clear removes nothing and empties the box.
        list->setCurrentRow(-1);
        click(*m_form, "btnClear");
        QCOMPARE(m_form->tabStops().size(), 2);
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QString());
        QCOMPARE(list->currentRow(), -1);
        click(*m_form, "btnClearAll");
        QVERIFY(m_form->tabStops().isEmpty());
        QCOMPARE(list->count(), 0);
    }

    void arrowKeysWalkTheList()
    {
        for (const char *text : {"1 cm", "2 cm", "3 cm"}) {
            typePosition(*m_form, QString::fromLatin1(text));
            click(*m_form, "btnSet");
        }
        QLineEdit *box = child<QLineEdit>(m_form.get(), "edtTabStopPosition");
        QListWidget *list = child<QListWidget>(m_form.get(), "lsbTabStopPositions");
        // The walk starts on row 2, the stop set last. Up goes to 1, then 0, and the third Up
        // stays there; the three Downs go to 1, 2 and stay at 2, so it ends at both sides without
        // wrapping.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(box->text(), QStringLiteral("2.01 cm"));
        QCOMPARE(box->selectedText(), box->text());
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(box->text(), QStringLiteral("3 cm"));
    }

    // 85 points shows as 3 cm, decimal is the fourth alignment button and double the fifth leader
    // button. An item's rectangle is in viewport coordinates, so the click goes to the viewport
    // and not to the list itself.
    void clickingTheListShowsTheStop()
    {
        QTextBlockFormat format;
        setTabStops(format, {TTabObj(28, taCenter, tlDotted), TTabObj(85, taDecimal, tlDouble)});
        m_form->loadTabStops(format);
        QListWidget *list = child<QListWidget>(m_form.get(), "lsbTabStopPositions");
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->text(), QStringLiteral("3 cm"));
        QVERIFY(child<QRadioButton>(m_form.get(), "rbtAlignment4")->isChecked());
        QVERIFY(child<QRadioButton>(m_form.get(), "rbtLeader5")->isChecked());
        QVERIFY(child<QLineEdit>(m_form.get(), "edtTabStopPosition")->hasFocus());
    }

    // The thick leader has no button: Set on such a stop keeps it unless a leader button was clicked.
    void thickLeaderKeptUntilALeaderIsChosen()
    {
        QTextBlockFormat format;
        setTabStops(format, {TTabObj(57, taOrdinary, tlThick)});
        // Picks the third leader before loading, to have a state that loading could disturb. A
        // thick stop matches none of the five buttons, so the choice must stay put.
        child<QRadioButton>(m_form.get(), "rbtLeader3")->click();
        m_form->loadTabStops(format);
        QVERIFY(child<QRadioButton>(m_form.get(), "rbtLeader3")->isChecked()); // left as it was
        child<QRadioButton>(m_form.get(), "rbtAlignment2")->click();
        // Loading has put the stop in the box, so Set works without typing. The alignment changes
        // to centre while the leader stays thick, although the third leader button is the one
        // checked.
        click(*m_form, "btnSet");
        QCOMPARE(m_form->tabStops(), QList<TTabObj>({TTabObj(57, taCenter, tlThick)}));
        QTest::mouseClick(child<QRadioButton>(m_form.get(), "rbtLeader2"), Qt::LeftButton);
        click(*m_form, "btnSet");
        QCOMPARE(m_form->tabStops(), QList<TTabObj>({TTabObj(57, taCenter, tlDotted)}));
    }

    // A bar stop takes no leader, so the five leader buttons are disabled with it. 4 cm is 113.39
    // points, kept as 113. Going back to the first alignment enables the leaders again, which is
    // checked on the fourth.
    void barDisablesLeaders()
    {
        QRadioButton *bar = child<QRadioButton>(m_form.get(), "rbtAlignment5");
        QTest::mouseClick(bar, Qt::LeftButton);
        for (const char *name : {"rbtLeader1", "rbtLeader2", "rbtLeader3", "rbtLeader4", "rbtLeader5"}) {
            QVERIFY2(!child<QRadioButton>(m_form.get(), name)->isEnabled(), name);
        }
        typePosition(*m_form, QStringLiteral("4 cm"));
        click(*m_form, "btnSet");
        QCOMPARE(m_form->tabStops(), QList<TTabObj>({TTabObj(113, taVertical, tlNone)}));
        QTest::mouseClick(child<QRadioButton>(m_form.get(), "rbtAlignment1"), Qt::LeftButton);
        QVERIFY(child<QRadioButton>(m_form.get(), "rbtLeader4")->isEnabled());
    }

    // OK gives the paragraph exactly the dialog's stops; Cancel leaves it alone. Both through the modal
    // command, as the editor runs it.
    void showTabsDialogWritesBackOnOK()
    {
        m_form.reset();
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("Nomor\tNama\tJabatan\nKedua\nKetiga"));
        QTextCursor cursor(editor.document()->findBlockByNumber(0));
        QTextBlockFormat format = cursor.blockFormat();
        setTabStops(format, {TTabObj(36, taOrdinary, tlNone), TTabObj(144, taRight, tlDotted)});
        cursor.setBlockFormat(format);
        cursor.setPosition(editor.document()->findBlockByNumber(1).position() + 1, QTextCursor::KeepAnchor);

        driveModalTabsForm(this, [](TTabsForm &form) {
            TTabsForm *dialog = &form;
            // The cursor's position lies in the second paragraph, which has no stops, and its
            // anchor in the first. The 1.27 cm, or 36 points, shows that the dialog loads from the
            // first selected paragraph.
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("edtTabStopPosition"))->text(),
                     QStringLiteral("1.27 cm"));
            typePosition(*dialog, QStringLiteral("3 cm"));
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("rbtAlignment2")), Qt::LeftButton);
            click(*dialog, "btnSet");
            // Set made the new stop at 85 points current, so row 0 must be chosen to clear the one
            // at 36. That leaves 85 and 144, and OK gives both to the second paragraph too.
            dialog->findChild<QListWidget *>(QStringLiteral("lsbTabStopPositions"))->setCurrentRow(0);
            click(*dialog, "btnClear");
            click(*dialog, "btnOK");
        });
        QVERIFY(TTabsForm::ShowTabsDialog(cursor, &editor));
        const QList<TTabObj> expected = {TTabObj(85, taCenter, tlNone), TTabObj(144, taRight, tlDotted)};
        QCOMPARE(tabStopsOf(editor.document()->findBlockByNumber(0).blockFormat()), expected);
        QCOMPARE(tabStopsOf(editor.document()->findBlockByNumber(1).blockFormat()), expected);
        QVERIFY(tabStopsOf(editor.document()->findBlockByNumber(2).blockFormat()).isEmpty());

        driveModalTabsForm(this, [](TTabsForm &form) {
            TTabsForm *dialog = &form;
            click(*dialog, "btnClearAll");
            click(*dialog, "btnCancel");
        });
        QVERIFY(!TTabsForm::ShowTabsDialog(cursor, &editor));
        QCOMPARE(tabStopsOf(editor.document()->findBlockByNumber(0).blockFormat()), expected);
    }

    // Beyond 31 stops nothing is lost or left stale; the dialog stops at what the RTF reader keeps, 256.
    void manyStops()
    {
        // Stops at 0, 6, 12 and so on up to 1530 points fill the list to 256. 1537 matches none of
        // them, so it would be a 257th and is refused.
        QList<TTabObj> stops;
        for (int i = 0; i < 256; ++i) {
            stops.append(TTabObj(i * 6, taOrdinary, tlNone));
        }
        QTextBlockFormat format;
        setTabStops(format, stops);
        m_form->loadTabStops(format);
        typePosition(*m_form, QStringLiteral("1537 pt"));
        click(*m_form, "btnSet");
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("A paragraph holds at most 256 tab stops."));
        QCOMPARE(m_form->tabStops(), stops);
        typePosition(*m_form, QStringLiteral("1530 pt")); // an existing stop still changes
        QTest::mouseClick(child<QRadioButton>(m_form.get(), "rbtAlignment3"), Qt::LeftButton);
        click(*m_form, "btnSet");
        QCOMPARE(m_form->tabStops().at(255), TTabObj(1530, taRight, tlNone));
        QTextBlockFormat written;
        // The format starts with a stop at 1 point, which is not among those written. A count of
        // 256 and not 257 shows that writing replaces the old list instead of merging.
        setTabStops(written, {TTabObj(1, taOrdinary, tlNone)});
        m_form->writeTabStops(written);
        QCOMPARE(tabStopsOf(written).size(), 256);
    }

    // What the dialog writes survives an RTF export and import, leaders included.
    void survivesRtf()
    {
        m_form.reset();
        QTextDocument document;
        document.setPlainText(QStringLiteral("a\tb\tc\td"));
        QTextCursor cursor(&document);
        TTabsForm form;
        QTextBlockFormat stops;
        setTabStops(stops, {TTabObj(28, taOrdinary, tlUnderlined), TTabObj(57, taCenter, tlDashed),
                            TTabObj(85, taRight, tlDouble), TTabObj(113, taDecimal, tlDotted)});
        form.loadTabStops(stops);
        form.writeTabStops(cursor);
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(document), &back));
        QCOMPARE(tabStopsOf(back.firstBlock().blockFormat()), form.tabStops());
    }

    // A stop typed as 2 cm in a paragraph indented an inch is 2 cm from the margin, as RTF counts it: 57
    // points, \tx1140, not 57 points after the indent.
    void typedPositionCountsFromTheMargin()
    {
        m_form.reset();
        QTextEdit editor;
        QVERIFY(RtfReader::read("{\\rtf1\\pard\\li1440 Pasal\\tab 1\\par}", editor.document()));
        QTextCursor cursor(editor.document());
        driveModalTabsForm(this, [](TTabsForm &form) {
            typePosition(form, QStringLiteral("2 cm"));
            click(form, "btnSet");
            typePosition(form, QStringLiteral("3 in"));
            click(form, "btnSet");
            click(form, "btnOK");
        });
        QVERIFY(TTabsForm::ShowTabsDialog(cursor, &editor));
        const QByteArray rtf = RtfWriter::write(*editor.document());
        // In twips, twentieths of a point, 57 points is 1140 and 3 inches is 4320. 2580 would be
        // 1140 plus the indent of 1440.
        QVERIFY2(rtf.contains("\\tx1140\\tx4320"), rtf.constData());
        QVERIFY(!rtf.contains("\\tx2580"));
        // On screen the text after the tab starts 3 inches from the margin: the first stop lies behind the
        // line's start.
        editor.document()->setDocumentMargin(0);
        editor.document()->setTextWidth(800);
        const QTextBlock block = editor.document()->firstBlock();
        editor.document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        // The indent of 1440 twips starts the line at 72 points, past the stop at 57, so the tab
        // runs on to the stop at 3 inches. With the document margin at 0 that is 288 pixels, at 96
        // to the inch.
        QCOMPARE(line.cursorToX(block.text().indexOf(QLatin1Char('1'))), 3 * 96.0);
    }

    // Paragraphs as word processors write them: the dialog lists each stop once, from the margin; OK without
    // a change changes nothing; and what it writes reads back as the same stops.
    void okKeepsTheStopsExactly_data()
    {
        QTest::addColumn<QByteArray>("paragraph");
        QTest::addColumn<QStringList>("listed");
        // \li720 is 36 points, or 1.27 cm, and \tx730 is 36.5, listed as 37 points or 1.31 cm. In
        // the next row \tx725 is 36.25, which rounds to the indent's own 36 and is listed once.
        QTest::newRow("a hanging indent beside a stop")
            << QByteArray("\\li720\\fi-270\\tx730") << QStringList{"1.27 cm", "1.31 cm"};
        QTest::newRow("a stop on the hanging indent's whole point")
            << QByteArray("\\li720\\fi-360\\tx725") << QStringList{"1.27 cm"};
        QTest::newRow("the hanging indent's own stop") << QByteArray("\\li720\\fi-360") << QStringList{"1.27 cm"};
        // \tx2890 is 144.5 points, listed as 145 or 5.12 cm. The bar stop \tb3000, at 150 points,
        // appears in the same list as 5.29 cm.
        QTest::newRow("an indented paragraph")
            << QByteArray("\\li1440\\tqr\\tldot\\tx2890\\tb3000") << QStringList{"5.12 cm", "5.29 cm"};
        // The first line starts at 1440 + 360 = 1800 twips. The stop at 1000 lies before that and
        // is still listed, as 50 points or 1.76 cm.
        QTest::newRow("a stop behind the first line's start")
            << QByteArray("\\li1440\\fi360\\tx1000\\tx2000") << QStringList{"1.76 cm", "3.53 cm"};
    }

    void okKeepsTheStopsExactly()
    {
        QFETCH(QByteArray, paragraph);
        QFETCH(QStringList, listed);
        m_form.reset();
        QTextEdit editor;
        QVERIFY(RtfReader::read("{\\rtf1\\pard" + paragraph + " a\\tab b\\par}", editor.document()));
        const QTextBlockFormat read = editor.document()->firstBlock().blockFormat();
        QTextCursor cursor(editor.document());
        QStringList shown;
        // Capturing shown by reference works because the dialog runs inside ShowTabsDialog()
        // below, while shown is still in scope.
        driveModalTabsForm(this, [&shown](TTabsForm &form) {
            shown = listTexts(form);
            click(form, "btnOK");
        });
        QVERIFY(TTabsForm::ShowTabsDialog(cursor, &editor));
        QCOMPARE(shown, listed);
        // Block formats are compared whole, so writing back the rounded 37 points for a stop at
        // 36.5 would fail here. An edit that ends in the same format would still leave an undo
        // step, which the next check catches.
        QCOMPARE(editor.document()->firstBlock().blockFormat(), read);
        QVERIFY(!editor.document()->isUndoAvailable());

        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(*editor.document()), &back));
        const QTextBlockFormat reread = back.firstBlock().blockFormat();
        // The raw tab positions and the bar stops' property are compared beside the list from
        // tabStopsOf(), so the round trip is checked on what the paragraph stores.
        QCOMPARE(tabStopsOf(reread), tabStopsOf(read));
        QCOMPARE(reread.tabPositions(), read.tabPositions());
        QCOMPARE(reread.property(BarTabsProperty), read.property(BarTabsProperty));
    }

private:
    std::unique_ptr<TTabsForm> m_form;
};

QTEST_MAIN(TestTabsForm)
#include "tst_tabsform.moc"
