/*
 * Drives the viewer's editing mode through real key presses, mouse clicks and menu actions, then
 * checks the text, the formats, the command states and the files written. QTest runs init before
 * each test function and each data row, so a test starts with a fresh viewer on the same small
 * regulation and a new temporary folder. Answers to dialogs are queued first and the command
 * triggered after, since the command uses the answer before it returns. Formats are judged twice,
 * in the editor and in a document read back from the exported RTF, with helpers that find places
 * by word instead of by fixed position.
 */
#include "support/TestSupport.h"
#include "viewer/CharacterProperties.h"
#include "viewer/DocumentFormat.h"
#include "viewer/HiddenText.h"
#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfReader.h"
#include "viewer/TabStops.h"
#include "viewer/ui/ColourMenu.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/FormatBar.h"
#include "viewer/ui/Ruler.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/TParagraphFormatForm.h"
#include "viewer/ui/TTabsForm.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

using verdalis::testing::writeFile;
using verdalis::ui::Dialogs;
using verdalis::ui::Ruler;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TParagraphFormatForm;
using verdalis::ui::TTabsForm;
using verdalis::ui::TViewerEditor;
using namespace verdalis::viewer;

namespace {

// Three paragraphs that the tests lean on word by word. "kawasan" occurs once in lower case, so it
// can be selected by search. "lindung" occurs twice, plain in the second paragraph and protected
// in the third, so a test that wants the protected one searches for "lindung melibatkan". The
// second paragraph hangs by 360 twips, which is 18 points, while the third has no indents.
// Changing a word or an indent here shifts expectations in many tests.
const QByteArray kRegulation = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                               "\\pard\\qc\\b\\fs26 PERATURAN MENTERI KEHUTANAN\\b0\\par\n"
                               "\\pard\\qj\\li360\\fi-360 (1) Hutan lindung adalah kawasan hutan yang dijaga.\\par\n"
                               "\\pard\\qj (2) Pengelolaan hutan {\\protect lindung} melibatkan masyarakat.\\par\n"
                               "}";

// The position of a word in the document's plain text.
int positionOf(const QTextDocument &document, const QString &word)
{
    // toPlainText gives one character for each document position, paragraph breaks included, so
    // the index can be used directly as a cursor position. The search is case-sensitive and takes
    // the first match. A missing word gives -1.
    return int(document.toPlainText().indexOf(word));
}

// Reads the format of the word's first character only, so a word with mixed formats is judged by
// how it begins.
QTextCharFormat formatOfWord(const QTextDocument &document, const QString &word)
{
    // QTextCursor takes only a non-const document; the cursor is used just for reading, so the
    // cast changes nothing in it.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat reports the character before the cursor, hence the step of one past the word's
    // start. For a word at position 10 the cursor stands at 11 and the character at 10 is read.
    cursor.setPosition(positionOf(document, word) + 1);
    return cursor.charFormat();
}

// The marker a paragraph shows: Qt's own for a list of the editor, or the text the reader puts in front of a
// list's paragraph, up to the tab that follows it.
QString markerOf(const QTextDocument &document, const QString &word)
{
    // Both forms have to be handled because one check runs on the edited document and on the
    // reread one, and a marker can be a QTextList in one and plain text in the other.
    const QTextBlock block = document.findBlock(positionOf(document, word));
    if (const QTextList *list = block.textList()) {
        switch (list->format().style()) {
        case QTextListFormat::ListDisc:
            return QStringLiteral("\u2022");
        case QTextListFormat::ListCircle:
            return QStringLiteral("\u25e6");
        case QTextListFormat::ListSquare:
            return QStringLiteral("\u25aa");
        default:
            // Numbered styles have no fixed sign, so Qt works out the text from the block's place
            // in the list, for example "2." for the second item.
            return list->itemText(block);
        }
    }
    const QString text = block.text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // A tab counts as the end of a marker only if it comes after at least one character and before
    // the word; a tab later in the sentence or at its very start gives an empty marker.
    return tab > 0 && tab < text.indexOf(word) ? text.left(tab) : QString();
}

// Gives the indents in the model the paragraph form uses: firstIndent is where the first line
// starts and leftIndent is the offset of the other lines from it. A left indent of 360 twips with
// a first line of -360 therefore reads as firstIndent 0 and leftIndent 18 points.
ParagraphAttributes paragraphOf(const QTextDocument &document, const QString &word)
{
    return paragraphAttributesOf(document.findBlock(positionOf(document, word)).blockFormat());
}

// The effective value of a character format: what the document's default font gives where it says nothing.
QString fontFamilyOf(const QTextDocument &document, const QTextCharFormat &format)
{
    // The property holds a list of families; the first one is the preferred one and the only one
    // compared.
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? document.defaultFont().family() : families.constFirst();
}

// Falls back to the default font's size, so a run that states the default size and one that states
// none compare equal.
double pointSizeOf(const QTextDocument &document, const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                          : document.defaultFont().pointSizeF();
}

// A brush without a style still has a colour, black by default, so it is written as "-" to keep
// "no colour set" apart from real black.
QString colourName(const QBrush &brush)
{
    return brush.style() == Qt::NoBrush ? QStringLiteral("-") : brush.color().name();
}

// What a reader sees of a document, line by line: each paragraph with its text, paragraph format, tab stops
// and leaders; each run with its character format or picture size; each table with its cells' spans,
// borders and shading. Two documents that look alike give the same lines.
QTextBlock findBlockWithText(const QTextDocument &document, const QString &text)
{
    // Matches the start of the paragraph's own text, without the marker Qt draws for a list, and
    // the first match wins. If nothing matches, the invalid block has a null textList, so a check
    // on it fails cleanly.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(text)) {
            return block;
        }
    }
    return QTextBlock();
}

// Turns a document into comparable lines: first the blocks in document order, which include those
// inside table cells, then the geometry of the tables. Measures are rounded and weights reduced to
// bold or not, so tiny differences from a trip through RTF do not count as a change.
QStringList describe(const QTextDocument &document)
{
    QStringList lines;
    // At 96 pixels to the inch a pixel is 1440 / 96 = 15 twips. A margin of 24 pixels gives 360,
    // the figure an RTF file would hold.
    auto twips = [](double pixels) { return QString::number(qRound(pixels * 15)); };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat p = block.blockFormat();
        // A list's marker, as the file has it, before the text: Qt draws it or it is text.
        const QString marker = block.textList() ? RtfReader::fileMarkerOf(block) + QLatin1Char('\t') : QString();
        QString paragraph = QStringLiteral("P|%1|align %2|li %3 ri %4 fi %5 sb %6 sa %7|line %8 %9|list %10|")
                                .arg(marker + block.text())
                                .arg(int(p.alignment() & Qt::AlignHorizontal_Mask))
                                .arg(twips(p.leftMargin()), twips(p.rightMargin()), twips(p.textIndent()),
                                     twips(p.topMargin()), twips(p.bottomMargin()))
                                .arg(p.lineHeightType())
                                .arg(qRound(p.lineHeight()))
                                .arg(block.textList() ? QStringLiteral("%1 indent %2")
                                                            .arg(int(block.textList()->format().style()))
                                                            .arg(block.textList()->format().indent())
                                                      : QStringLiteral("0"));
        // Each stop is written as position/alignment/leader with the enumerators as numbers; the
        // rich regulation test searches for that pattern.
        for (const TTabObj &tab : tabStopsOf(p)) {
            paragraph += QStringLiteral(" tab %1/%2/%3").arg(tab.Position).arg(int(tab.Alignment)).arg(int(tab.Leader));
        }
        lines << paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat image = f.toImageFormat();
                // The picture's own size is fetched from the document's resources, so the line
                // shows both the size it is drawn at and the size of the stored pixels. The
                // resource name is left out, so two documents that name the same picture
                // differently still agree. A missing resource yields a null image and reads as
                // 0x0.
                const QImage shown =
                    document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
                lines << QStringLiteral("  picture %1x%2 of %3x%4")
                             .arg(qRound(image.width()))
                             .arg(qRound(image.height()))
                             .arg(shown.width())
                             .arg(shown.height());
                // A picture is a fragment with one placeholder character; without this step it
                // would also be listed as a text run.
                continue;
            }
            lines << QStringLiteral("  run|%1|%2 %3pt|w%4 i%5 u%6 s%7|fg %8 bg %9|v%10|%11")
                         .arg(fragment.text(), fontFamilyOf(document, f))
                         .arg(pointSizeOf(document, f))
                         .arg(f.fontWeight() >= QFont::DemiBold ? 1 : 0)
                         .arg(int(f.fontItalic()))
                         .arg(int(f.underlineStyle()))
                         .arg(int(f.fontStrikeOut()))
                         .arg(colourName(f.foreground()), colourName(f.background()))
                         .arg(int(f.verticalAlignment()))
                         .arg(f.anchorHref());
        }
    }
    // Held in a std::function because the lambda calls itself. A table is a frame too, so
    // recursing into each child frame reaches tables nested in a cell, listed after the table that
    // contains them.
    std::function<void(const QTextFrame *)> tables = [&](const QTextFrame *frame) {
        for (const QTextFrame *child : frame->childFrames()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child)) {
                lines << QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns());
                for (int row = 0; row < table->rows(); ++row) {
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCell cell = table->cellAt(row, column);
                        // cellAt returns the same merged cell for each grid place it covers. Only
                        // its top left place is reported: for a cell at 0,0 that spans three
                        // columns, the places 0,1 and 0,2 give column 0 and are skipped.
                        if (cell.row() != row || cell.column() != column) {
                            continue;
                        }
                        const QTextTableCellFormat c = cell.format().toTableCellFormat();
                        // Spans are rows by columns, so "span 2x1" is two rows merged in one
                        // column. Borders follow in the order top, left, bottom, right as
                        // width/style, and then the colour, which is taken from the left border.
                        lines << QStringLiteral("  cell %1,%2 span %3x%4|borders %5/%6 %7/%8 %9/%10 %11/%12 %13|bg "
                                                "%14|valign %15")
                                     .arg(row)
                                     .arg(column)
                                     .arg(cell.rowSpan())
                                     .arg(cell.columnSpan())
                                     .arg(twips(c.topBorder()))
                                     .arg(int(c.topBorderStyle()))
                                     .arg(twips(c.leftBorder()))
                                     .arg(int(c.leftBorderStyle()))
                                     .arg(twips(c.bottomBorder()))
                                     .arg(int(c.bottomBorderStyle()))
                                     .arg(twips(c.rightBorder()))
                                     .arg(int(c.rightBorderStyle()))
                                     .arg(colourName(c.leftBorderBrush()),
                                          colourName(c.hasProperty(QTextFormat::BackgroundBrush) ? c.background()
                                                                                                 : QBrush()))
                                     .arg(int(c.verticalAlignment()));
                    }
                }
            }
            tables(child);
        }
    };
    tables(document.rootFrame());
    return lines;
}

// Runs `drive` on the modal dialog of type T once it is open; one the driving left open is cancelled, so a
// failed check cannot leave the test waiting.
template <typename T>
void driveModal(QObject *context, const std::function<void(T &)> &drive)
{
    // Has to be called before the command that opens the dialog. That command blocks in the
    // dialog's own event loop, and the zero timer fires there, when the dialog is already the
    // active modal widget. The lambda keeps its own copy of `drive`, because driveModal has
    // returned by then; the context drops the timer if it is destroyed first.
    QTimer::singleShot(0, context, [drive] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no modal dialog of the expected kind");
            return;
        }
        drive(*dialog);
        // Only a dialog that is still the active modal one is rejected, so a dialog that `drive`
        // closed with its OK button keeps its result.
        if (QApplication::activeModalWidget() == dialog) {
            dialog->reject();
        }
    });
}

using Apply = std::function<void(TDisplayIsiDokumen1 &, TViewerEditor &)>;
using Check = std::function<void(const QTextDocument &)>;

} // namespace

// Registers the two function types with Qt's meta-type system so that they can be columns of the
// test data and be read back with QFETCH. The macro belongs at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Apply)
Q_DECLARE_METATYPE(Check)

class TestEditingMode : public QObject
{
    Q_OBJECT

private slots:
    // Scripted dialogs are switched on before the viewer exists, so nothing it does can wait for a
    // person. The document is loaded before the editor is attached, and the window is shown last.
    // The visibility checks in the tests depend on that, because isVisible is false for any child
    // of a window that is not shown.
    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShown();
        // Assigning a new folder also deletes the one left from the previous test, which stays on
        // disk until then.
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_file = m_tmp->filePath(QStringLiteral("1203.mil"));
        QVERIFY(writeFile(m_file, kRegulation));
        m_viewer = std::make_unique<TDisplayIsiDokumen1>(nullptr);
        m_viewer->resize(1000, 560);
        m_viewer->loadDocument(m_file);
        m_editor = TViewerEditor::attach(m_viewer.get());
        QVERIFY(m_editor);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }

    // The viewer goes first, while dialogs are still scripted, so closing it cannot bring up a
    // real one. It takes the attached editor with it. Resetting is harmless after the test that
    // has already given the viewer up.
    void cleanup()
    {
        m_viewer.reset();
        Dialogs::setScripted(false);
    }

    // Looks at the viewer as it stands after loading, before editing is switched on: the editing
    // controls exist but are hidden, and the text cannot be changed.
    void hiddenUntilEditingAndAttachedOnce()
    {
        // A second attach must hand back the same object. Two editors on one viewer would both
        // react to its text and controls.
        QCOMPARE(TViewerEditor::attach(m_viewer.get()), m_editor);
        QCOMPARE(m_viewer->findChildren<TViewerEditor *>().size(), 1);
        QVERIFY(!m_editor->MainMenu->isVisible());
        QVERIFY(!m_editor->EditingBars->isVisible());
        QVERIFY(m_viewer->Editor->isReadOnly());
        // The toggle is the last control of the viewer's tool bar.
        QCOMPARE(m_viewer->ToolBar2->widgetForAction(m_viewer->ToolBar2->actions().constLast()), m_editor->Sunting);
        QCOMPARE(m_editor->Sunting->text(), QStringLiteral("Sunting"));
        QStringList menus;
        for (QAction *menu : m_editor->MainMenu->actions()) {
            menus << menu->text();
        }
        QCOMPARE(menus, QStringList({"&File", "&Edit", "&Insert", "F&ormat", "&Help"}));
        QStringList formatItems;
        // The Format menu is reached through an action known to sit in it, by asking the action
        // which object holds it. If it were in none, the empty list makes the comparison below
        // fail instead of dereferencing nothing.
        for (QAction *item :
             m_editor->FontItem->associatedObjects().isEmpty()
                 ? QList<QAction *>()
                 : qobject_cast<QMenu *>(m_editor->FontItem->associatedObjects().constFirst())->actions()) {
            if (!item->isSeparator()) {
                formatItems << item->text();
            }
        }
        QCOMPARE(formatItems,
                 QStringList({"&Font...", "&Paragraph...", "&Tabs...", "Pr&otected", "&Disabled", "&Hidden"}));
        // The speed bar runs the menu commands.
        QStringList speed;
        // Actions are identified by object name, which shows that the bar reuses the menu's own
        // actions and so follows their enabled state. Order matters in the comparison, separators
        // do not.
        for (QAction *action : m_editor->SpeedBar->actions()) {
            if (!action->isSeparator()) {
                speed << action->objectName();
                QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
            }
        }
        QCOMPARE(speed, QStringList({"FileNewItem", "FileOpenItem", "FileSaveItem", "FilePrintItem", "CutItm",
                                     "CopyItm", "PasteItm", "EditUndoItem", "EditRedoItem", "EditFindItem"}));
        // Typing does nothing while reading.
        QTest::keyClicks(m_viewer->Editor, QStringLiteral("xyz"));
        QVERIFY(!m_viewer->Editor->document()->isModified());
    }

    // Goes through the three answers to the save question on one document. "No" leaves the text
    // modified, so leaving a second time asks again; only the "Yes" branch clears the modified
    // state and allows the last, silent exit.
    void suntingEditsAndAsksToSaveWhenLeft()
    {
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        QVERIFY(m_editor->isEditing());
        QVERIFY(m_editor->Sunting->isChecked());
        QVERIFY(!m_viewer->Editor->isReadOnly());
        QVERIFY(m_editor->MainMenu->isVisible());
        QVERIFY(m_editor->SpeedBar->isVisible());
        QVERIFY(m_editor->FormatBar1->isVisible());
        QVERIFY(m_editor->Ruler1->isVisible());
        QVERIFY(m_viewer->CutItm->isVisible());
        // The last \par of the RTF leaves no empty paragraph behind, so typing at the end
        // continues the sentence "masyarakat.".
        m_viewer->Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(m_viewer->Editor, QStringLiteral(" Tambahan"));
        QVERIFY(m_viewer->Editor->toPlainText().endsWith(QStringLiteral("masyarakat. Tambahan")));
        QCOMPARE(m_viewer->StatusPanel[1]->text(), QStringLiteral("Modified"));

        // Batal stays in editing.
        Dialogs::clearShown();
        Dialogs::setNextChoice(Dialogs::Choice::Cancel);
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Question);
        QVERIFY(m_editor->isEditing());
        QVERIFY(m_editor->Sunting->isChecked());
        QVERIFY(!m_viewer->Editor->isReadOnly());
        // Tidak leaves it; the changes stay in the text, unsaved.
        Dialogs::setNextChoice(Dialogs::Choice::No);
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        QVERIFY(!m_editor->isEditing());
        QVERIFY(!m_editor->Sunting->isChecked());
        QVERIFY(m_viewer->Editor->isReadOnly());
        QVERIFY(!m_editor->MainMenu->isVisible());
        QVERIFY(!m_editor->EditingBars->isVisible());
        QVERIFY(!m_viewer->CutItm->isVisible());
        QVERIFY(m_viewer->Editor->toPlainText().endsWith(QStringLiteral("Tambahan")));
        // QTextEdit resets its interaction flags when read-only changes, so clickable links have
        // to be checked after the trip through editing.
        QVERIFY(m_viewer->Editor->textInteractionFlags() & Qt::LinksAccessibleByMouse);

        // Ya exports: the document has no file of its own.
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        // The name is given without an extension; the selected file type adds ".rtf", which the
        // existence check relies on.
        const QString out = m_tmp->filePath(QStringLiteral("perbaikan"));
        Dialogs::setNextChoice(Dialogs::Choice::Yes);
        Dialogs::setNextFileName(out, exportFileTypes().constFirst());
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        QVERIFY(!m_editor->isEditing());
        QVERIFY(QFileInfo::exists(out + QStringLiteral(".rtf")));
        QVERIFY(!m_viewer->Editor->document()->isModified());
        QTextDocument back;
        readDocumentFile(out + QStringLiteral(".rtf"), &back);
        QVERIFY(back.toPlainText().endsWith(QStringLiteral("Tambahan")));
        // Unchanged, it leaves without a question.
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        // Cleared after editing is entered and before it is left, so the empty record below speaks
        // for the exit alone.
        Dialogs::clearShown();
        QTest::mouseClick(m_editor->Sunting, Qt::LeftButton);
        QVERIFY(!m_editor->isEditing());
        QVERIFY(Dialogs::shown().isEmpty());
    }

    // Follows the name of the last action through typing, deletion, undo, redo, cut and paste. The
    // steps build on each other: the text goes from " abc" to " ab", back and forth once, and then
    // "ab" is cut and pasted again.
    void undoAndRedoAreNamed()
    {
        QVERIFY(m_editor->setEditing(true));
        QVERIFY(!m_editor->EditUndoItem->isEnabled());
        m_viewer->Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(m_viewer->Editor, QStringLiteral(" abc"));
        // The four key presses form one undo step named typing; the Backspace that follows starts
        // a step of its own, which is why a single undo brings back just the "c".
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo typing"));
        QVERIFY(m_editor->EditUndoItem->isEnabled());
        QTest::keyClick(m_viewer->Editor, Qt::Key_Backspace);
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo delete"));
        m_editor->EditUndoItem->trigger();
        QVERIFY(m_viewer->Editor->toPlainText().endsWith(QStringLiteral(" abc")));
        QCOMPARE(m_editor->EditRedoItem->text(), QStringLiteral("&Redo delete"));
        QVERIFY(m_editor->EditRedoItem->isEnabled());
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo typing"));
        m_editor->EditRedoItem->trigger();
        QVERIFY(m_viewer->Editor->toPlainText().endsWith(QStringLiteral(" ab")));
        // With nothing left to redo the name is empty, but the label keeps its trailing space.
        QCOMPARE(m_editor->EditRedoItem->text(), QStringLiteral("&Redo "));

        QTextCursor word = m_viewer->Editor->textCursor();
        // Moving back one word from the end selects "ab" without the space before it, so the text
        // still ends with " ab" after the paste.
        word.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        m_viewer->Editor->setTextCursor(word);
        m_viewer->CutItm->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo cut"));
        QVERIFY(m_viewer->PasteItm->isEnabled());
        m_viewer->PasteItm->trigger();
        QVERIFY(m_viewer->Editor->toPlainText().endsWith(QStringLiteral(" ab")));
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo paste"));
        // A format command has no name.
        QTest::mouseClick(m_editor->FormatBar1->BoldButton, Qt::LeftButton);
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo "));
        // No text is dragged in this test, so this name is checked directly through its action
        // number.
        QCOMPARE(TViewerEditor::undoName(3), QStringLiteral("drag and drop"));
    }

    // Formatting applied through the editor's commands survives an RTF export and import.
    void formatsSurviveExportAndImport_data()
    {
        // A row pairs an action on the selected word "kawasan" with a check that has to hold both
        // in the editor and in the file read back. Checks therefore find their places by word and
        // may also look at neighbouring words, to show that the format did not spread.
        QTest::addColumn<Apply>("apply");
        QTest::addColumn<Check>("check");
        // Takes a pointer to the button member instead of the button, because the format bar of
        // the row's own viewer is built only after the table has been filled.
        auto click = [](auto member) {
            return Apply([member](TDisplayIsiDokumen1 &, TViewerEditor &e) {
                QTest::mouseClick(e.FormatBar1->*member, Qt::LeftButton);
            });
        };
        using FB = verdalis::ui::FormatBar;
        QTest::newRow("bold") << click(&FB::BoldButton) << Check([](const QTextDocument &d) {
            QCOMPARE(formatOfWord(d, "kawasan").fontWeight(), int(QFont::Bold));
            QVERIFY(formatOfWord(d, "adalah").fontWeight() < QFont::DemiBold);
        });
        QTest::newRow("italic") << click(&FB::ItalicButton) << Check([](const QTextDocument &d) {
            QVERIFY(formatOfWord(d, "kawasan").fontItalic());
        });
        QTest::newRow("underline") << click(&FB::UnderlineButton) << Check([](const QTextDocument &d) {
            QVERIFY(formatOfWord(d, "kawasan").fontUnderline());
        });
        QTest::newRow("text colour") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            e.FormatBar1->ColorMenu->items().at(9)->trigger(); // Red
        }) << Check([](const QTextDocument &d) {
            QCOMPARE(formatOfWord(d, "kawasan").foreground().color(), QColor(255, 0, 0));
        });
        QTest::newRow("background colour") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            e.FormatBar1->BackgroundMenu->items().at(11)->trigger(); // Yellow
        }) << Check([](const QTextDocument &d) {
            QCOMPARE(formatOfWord(d, "kawasan").background().color(), QColor(255, 255, 0));
        });
        QTest::newRow("font name") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            QFontComboBox *box = e.FormatBar1->FontName;
            // Selecting the entry that is already current would emit no signal and apply nothing,
            // so the first entry is chosen unless it is the current one, and then the second. The
            // installed fonts differ between machines, so the check only asks for a family other
            // than Arial.
            const int other = box->currentIndex() == 0 ? 1 : 0;
            box->setCurrentIndex(other);
        }) << Check([](const QTextDocument &d) {
            const QStringList families = formatOfWord(d, "kawasan").fontFamilies().toStringList();
            QVERIFY(!families.isEmpty());
            QVERIFY(families.constFirst() != QStringLiteral("Arial"));
        });
        QTest::newRow("font size") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            e.FormatBar1->FontSize->setValue(20);
        }) << Check([](const QTextDocument &d) { QCOMPARE(formatOfWord(d, "kawasan").fontPointSize(), 20.0); });
        QTest::newRow("font dialog") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            // The queued action receives the dialog in place of a user, and its return value
            // becomes the dialog's result. Only the size is altered, starting from the font the
            // dialog offers.
            Dialogs::setNextDialogAction([](QDialog *dialog) {
                auto *fonts = qobject_cast<QFontDialog *>(dialog);
                QFont font = fonts->currentFont();
                font.setPointSize(15);
                fonts->setCurrentFont(font);
                return int(QDialog::Accepted);
            });
            e.FontItem->trigger();
        }) << Check([](const QTextDocument &d) {
            const QTextCharFormat f = formatOfWord(d, "kawasan");
            QCOMPARE(f.fontPointSize(), 15.0);
            QVERIFY(!f.fontFamilies().toStringList().isEmpty());
        });
        QTest::newRow("superscript") << click(&FB::SuperscriptButton) << Check([](const QTextDocument &d) {
            QCOMPARE(formatOfWord(d, "kawasan").verticalAlignment(), QTextCharFormat::AlignSuperScript);
            QCOMPARE(formatOfWord(d, "adalah").verticalAlignment(), QTextCharFormat::AlignNormal);
        });
        QTest::newRow("subscript") << click(&FB::SubscriptButton) << Check([](const QTextDocument &d) {
            QCOMPARE(formatOfWord(d, "kawasan").verticalAlignment(), QTextCharFormat::AlignSubScript);
            QCOMPARE(formatOfWord(d, "hutan yang").verticalAlignment(), QTextCharFormat::AlignNormal);
        });
        QTest::newRow("bullets") << click(&FB::BulletsButton) << Check([](const QTextDocument &d) {
            QCOMPARE(markerOf(d, "kawasan"), QStringLiteral("\u2022"));
            QCOMPARE(markerOf(d, "Pengelolaan"), QString());
            QCOMPARE(markerOf(d, "PERATURAN"), QString());
            // Compares the end of the paragraph, because in a reread document the marker may be
            // part of the text in front of it. It also shows that the bullet applies to the whole
            // paragraph and loses none of its words.
            QVERIFY(d.findBlock(positionOf(d, "kawasan"))
                        .text()
                        .endsWith(QStringLiteral("(1) Hutan lindung adalah "
                                                 "kawasan hutan yang dijaga.")));
        });
        // The editor has no numbering command: a numbered list comes in pasted.
        QTest::newRow("numbered list") << Apply([](TDisplayIsiDokumen1 &v, TViewerEditor &) {
            // Moving to the end drops the selection of "kawasan", so the list is added after the
            // last paragraph and replaces nothing.
            v.Editor->moveCursor(QTextCursor::End);
            auto *data = new QMimeData;
            // The clipboard offers both forms, as a browser would. The numbers appear only if the
            // paste prefers the HTML; the plain text would give three lines without markers.
            data->setHtml(QStringLiteral("<ol><li>Pertama</li><li>Kedua</li><li>Ketiga</li></ol>"));
            data->setText(QStringLiteral("Pertama\nKedua\nKetiga"));
            QGuiApplication::clipboard()->setMimeData(data);
            v.PasteItm->trigger();
        }) << Check([](const QTextDocument &d) {
            QCOMPARE(markerOf(d, "Pertama"), QStringLiteral("1."));
            QCOMPARE(markerOf(d, "Kedua"), QStringLiteral("2."));
            QCOMPARE(markerOf(d, "Ketiga"), QStringLiteral("3."));
            QCOMPARE(markerOf(d, "Pengelolaan"), QString());
        });
        QTest::newRow("alignment") << click(&FB::RightAlign) << Check([](const QTextDocument &d) {
            QCOMPARE(paragraphOf(d, "kawasan").alignment, int(ParagraphAttributes::AlignRight));
            QCOMPARE(paragraphOf(d, "Pengelolaan").alignment, int(ParagraphAttributes::AlignJustify));
        });
        QTest::newRow("indents") << Apply([this](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            driveModal<TParagraphFormatForm>(this, [](TParagraphFormatForm &form) {
                QCOMPARE(form.LeftIndent->value(), 18);
                QCOMPARE(form.FirstIndent->value(), 0);
                form.FirstIndent->setValue(36);
                form.LeftIndent->setValue(-18);
                form.RightIndent->setValue(12);
                form.OKBtn->click();
            });
            e.ParagraphItem->trigger();
        }) << Check([](const QTextDocument &d) {
            const ParagraphAttributes p = paragraphOf(d, "kawasan");
            QCOMPARE(p.firstIndent, 36);
            QCOMPARE(p.leftIndent, -18);
            QCOMPARE(p.rightIndent, 12);
            QCOMPARE(p.alignment, int(ParagraphAttributes::AlignJustify)); // kept justified
        });
        QTest::newRow("spacing") << Apply([this](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            driveModal<TParagraphFormatForm>(this, [](TParagraphFormatForm &form) {
                form.SpaceBefore->setValue(6);
                form.SpaceAfter->setValue(12);
                form.LineSpacing->setValue(15);
                form.OKBtn->click();
            });
            e.ParagraphItem->trigger();
        }) << Check([](const QTextDocument &d) {
            const ParagraphAttributes p = paragraphOf(d, "kawasan");
            QCOMPARE(p.spaceBefore, 6);
            QCOMPARE(p.spaceAfter, 12);
            QCOMPARE(p.lineSpacing, 15);
            // The form was given only a figure for the line spacing; the rule that goes with it is
            // checked here, since losing it in the file would change how the lines are spaced.
            QCOMPARE(p.lineSpacingRule, int(ParagraphAttributes::AtLeastSpacing));
        });
        // Wraps a driver for the tabs form into an action. The driver is copied into it because it
        // runs long after the table has been built.
        auto tabs = [this](const std::function<void(TTabsForm &)> &drive) {
            return Apply([this, drive](TDisplayIsiDokumen1 &, TViewerEditor &e) {
                driveModal<TTabsForm>(this, drive);
                e.TabsItem->trigger();
            });
        };
        // The paragraph hangs, so it has a stop of its own at its left indent, 18 points.
        QTest::newRow("tab stops with leaders") << tabs([](TTabsForm &form) {
            // Positions are typed with a unit and kept in whole points: 2 cm is 2 / 2.54 * 72 =
            // 56.7 points, stored as 57. The first stop keeps the default alignment, and the
            // second sets alignment and leader before it is added with the Set button.
            form.edtTabStopPosition->setText(QStringLiteral("2 cm"));
            form.rbtLeader2->click();
            form.btnSet->click();
            form.edtTabStopPosition->setText(QStringLiteral("72 pt"));
            form.rbtAlignment3->click();
            form.rbtLeader5->click();
            form.btnSet->click();
            form.btnOK->click();
        }) << Check([](const QTextDocument &d) {
            QCOMPARE(tabStopsOf(d.findBlock(positionOf(d, "kawasan")).blockFormat()),
                     QList<TTabObj>({TTabObj(18, taOrdinary, tlNone), TTabObj(57, taOrdinary, tlDotted),
                                     TTabObj(72, taRight, tlDouble)}));
        });
        QTest::newRow("bar tabs") << tabs([](TTabsForm &form) {
            // One inch is 72 points. A bar tab has no leader, so the leader buttons must be
            // disabled while that alignment is chosen; the decimal stop that follows shows that no
            // leader sticks to it.
            form.edtTabStopPosition->setText(QStringLiteral("1 in"));
            form.rbtAlignment5->click();
            QVERIFY(!form.rbtLeader2->isEnabled());
            form.btnSet->click();
            form.edtTabStopPosition->setText(QStringLiteral("144 pt"));
            form.rbtAlignment4->click();
            form.btnSet->click();
            form.btnOK->click();
        }) << Check([](const QTextDocument &d) {
            QCOMPARE(tabStopsOf(d.findBlock(positionOf(d, "kawasan")).blockFormat()),
                     QList<TTabObj>({TTabObj(18, taOrdinary, tlNone), TTabObj(72, taVertical, tlNone),
                                     TTabObj(144, taDecimal, tlNone)}));
        });
        QTest::newRow("protected") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            e.ProtectedItem->trigger();
            QVERIFY(e.ProtectedItem->isChecked());
        }) << Check([](const QTextDocument &d) {
            QVERIFY(formatOfWord(d, "kawasan").boolProperty(CharacterProperty::Protected));
            QVERIFY(!formatOfWord(d, "adalah").boolProperty(CharacterProperty::Protected));
            // The longer phrase picks out the "lindung" that the file itself protects; it must
            // still be protected after the command worked on another word.
            QVERIFY(formatOfWord(d, "lindung melibatkan").boolProperty(CharacterProperty::Protected));
        });
        QTest::newRow("disabled") << Apply([](TDisplayIsiDokumen1 &, TViewerEditor &e) {
            e.DisabledItem->trigger();
            QVERIFY(e.DisabledItem->isChecked());
        }) << Check([](const QTextDocument &d) {
            QVERIFY(formatOfWord(d, "kawasan").boolProperty(CharacterProperty::Disabled));
        });
        QTest::newRow("hidden") << Apply([](TDisplayIsiDokumen1 &v, TViewerEditor &e) {
            e.HiddenItem->trigger();
            QVERIFY(e.HiddenItem->isChecked());
            // Hidden text is taken out of the document's text, not just drawn invisibly, so even
            // toPlainText no longer has it.
            QVERIFY(!v.Editor->toPlainText().contains(QStringLiteral("kawasan")));
        }) << Check([](const QTextDocument &d) {
            // The spaces on both sides of "kawasan" stay, hence two in a row. The second of them
            // now stands where the word began and carries the hidden text, which is why the spot's
            // position equals that of " hutan yang".
            QVERIFY(d.toPlainText().contains(QStringLiteral("adalah  hutan")));
            QVERIFY(!plainTextOf(d).contains(QStringLiteral("kawasan")));
            const QList<HiddenSpot> spots = hiddenSpots(d);
            QCOMPARE(spots.size(), 1);
            QCOMPARE(spots.constFirst().text(), QStringLiteral("kawasan"));
            QCOMPARE(spots.constFirst().position, positionOf(d, " hutan yang"));
        });
    }

    // Runs one row of the table: select the word, apply the format, check it in the editor,
    // export, read the file back and check again.
    void formatsSurviveExportAndImport()
    {
        QFETCH(Apply, apply);
        QFETCH(Check, check);
        QVERIFY(m_editor->setEditing(true));
        QTextCursor word(m_viewer->Editor->document());
        word.setPosition(positionOf(*m_viewer->Editor->document(), QStringLiteral("kawasan")));
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        m_viewer->Editor->setTextCursor(word);
        apply(*m_viewer, *m_editor);
        // A failed check inside the row's function returns only from that function, so the failure
        // has to be looked up here to stop the test before later steps add misleading errors.
        if (QTest::currentTestFailed()) {
            return;
        }
        check(*m_viewer->Editor->document());
        if (QTest::currentTestFailed()) {
            return;
        }
        // The command must mark the document as modified; otherwise leaving the editing mode would
        // not offer to save the change.
        QVERIFY(m_viewer->Editor->document()->isModified());
        const QString out = m_tmp->filePath(QStringLiteral("hasil.rtf"));
        Dialogs::setNextFileName(out, exportFileTypes().constFirst());
        m_editor->FileSaveAsItem->trigger();
        QTextDocument back;
        readDocumentFile(out, &back);
        check(back);
    }

    // A regulation with a picture, lists, tables (merged and bordered cells, a nested table), tab leaders and
    // a footnote, opened in the viewer, exported with its export button and opened again, looks the same.
    void richRegulationSurvivesTheViewersExport()
    {
        const QString fixture = QFINDTESTDATA("../data/daftar-libreoffice.rtf");
        QVERIFY2(!fixture.isEmpty(), "tests/viewer/data/daftar-libreoffice.rtf");
        m_viewer->loadDocument(fixture);
        // The reference is taken after loading the fixture and stays in use to the end, so this
        // viewer must not load another document in between.
        const QTextDocument &original = *m_viewer->Editor->document();
        // Kept as text so that it can be compared with the same document after the export as well
        // as with the reopened one.
        const QStringList before = describe(original);
        // The fixture holds what the check is about.
        const QString all = before.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("picture ")));
        QVERIFY(all.contains(QStringLiteral("P|\u2022\tBibit disiram")));
        QVERIFY(all.contains(QStringLiteral("P|ii.\tMengisi media tanam")));
        // Both are lists Qt draws the markers of.
        QVERIFY(findBlockWithText(original, QStringLiteral("Bibit disiram")).textList());
        QVERIFY(findBlockWithText(original, QStringLiteral("Mengisi media tanam")).textList());
        // One cell is merged over two rows and another over three columns, so both directions of
        // merging are covered.
        QVERIFY(all.contains(QStringLiteral("span 2x1")));
        QVERIFY(all.contains(QStringLiteral("span 1x3")));
        // Matches the alignment and leader part of a described tab stop, whatever its position: a
        // right-aligned stop with dots.
        QVERIFY(all.contains(QStringLiteral("/%1/%2").arg(int(taRight)).arg(int(tlDotted))));
        QVERIFY(all.contains(QStringLiteral("Campuran tanah dan kompos")));
        // A picture is an object character in the document; plainTextOf has to leave it out.
        QVERIFY(!plainTextOf(original).contains(QChar::ObjectReplacementCharacter));

        const QString out = m_tmp->filePath(QStringLiteral("rencana"));
        Dialogs::clearShown();
        Dialogs::setNextFileName(out, exportFileTypes().constFirst());
        QTest::mouseClick(m_viewer->JvNavPanelButton4, Qt::LeftButton);
        QVERIFY(QFileInfo::exists(out + QStringLiteral(".rtf")));
        // Exporting must only read the document, so the one on screen has to describe itself
        // exactly as before.
        QCOMPARE(describe(original), before);

        // A second viewer is used so that the file passes through the viewer's own loading while
        // the first document stays available for comparison.
        TDisplayIsiDokumen1 reopened(nullptr);
        reopened.loadDocument(out + QStringLiteral(".rtf"));
        const QTextDocument &back = *reopened.Editor->document();
        QCOMPARE(back.toPlainText(), original.toPlainText());
        QCOMPARE(plainTextOf(back), plainTextOf(original));
        const QStringList after = describe(back);
        // Comparing line by line names the first line that differs. The loop stops at the shorter
        // list to stay in range, and the sizes are compared afterwards so that missing or extra
        // lines still fail.
        for (qsizetype i = 0; i < qMin(after.size(), before.size()); ++i) {
            QCOMPARE(after.at(i), before.at(i));
        }
        QCOMPARE(after.size(), before.size());
    }

    void protectedTextRefusesEdits()
    {
        QVERIFY(m_editor->setEditing(true));
        QTextDocument *document = m_viewer->Editor->document();
        const QString before = document->toPlainText();
        QTextCursor inside(document);
        // Three characters in, the caret stands between "lin" and "dung", with protected text on
        // both sides. That is why the text typed after protection is lifted gives "linxxdung".
        inside.setPosition(positionOf(*document, QStringLiteral("lindung melibatkan")) + 3);
        m_viewer->Editor->setTextCursor(inside);
        // Both directions are tried, inserting and deleting; one comparison afterwards covers the
        // two.
        QTest::keyClicks(m_viewer->Editor, QStringLiteral("xx"));
        QTest::keyClick(m_viewer->Editor, Qt::Key_Backspace);
        QCOMPARE(document->toPlainText(), before);
        QVERIFY(m_editor->ProtectedItem->isChecked());
        // Formats on protected text are refused too, except the Protected command itself.
        QTest::mouseClick(m_editor->FormatBar1->BoldButton, Qt::LeftButton);
        QVERIFY(formatOfWord(*document, "lindung melibatkan").fontWeight() < QFont::DemiBold);
        m_editor->HiddenItem->trigger();
        QCOMPARE(document->toPlainText(), before);
        m_editor->ProtectedItem->trigger();
        QVERIFY(!m_editor->ProtectedItem->isChecked());
        // The flag must be down again when the command returns, whether or not the caret is still
        // in the same word.
        QVERIFY(!m_viewer->FProtectChanging);
        QTest::keyClicks(m_viewer->Editor, QStringLiteral("xx"));
        QVERIFY(document->toPlainText().contains(QStringLiteral("linxxdung")));
    }

    // Follows the hidden words "yang " through typing, deletion, undo, two exports and back into
    // view. While hidden they hang on the character after them, first the "d" of "dijaga", so
    // edits around that character are the delicate ones.
    void hiddenTextComesBackAndStaysOutOfExports()
    {
        QVERIFY(m_editor->setEditing(true));
        QTextDocument *document = m_viewer->Editor->document();
        QTextCursor words(document);
        // The selection runs from the start of "yang" to the start of "dijaga" and so includes the
        // space after "yang". That leaves a single space in "hutan dijaga.".
        words.setPosition(positionOf(*document, QStringLiteral("yang dijaga")));
        words.setPosition(positionOf(*document, QStringLiteral("dijaga")), QTextCursor::KeepAnchor);
        m_viewer->Editor->setTextCursor(words);
        m_editor->HiddenItem->trigger();
        QVERIFY(document->toPlainText().contains(QStringLiteral("hutan dijaga.")));
        QVERIFY(m_editor->HiddenItem->isChecked());
        // Typing after the character that carries it does not copy it.
        QTextCursor after(document);
        // New text takes the format of the character before the caret, here the "d" that carries
        // the hidden words. If that were copied along, the document would have two hidden spots
        // instead of one.
        after.setPosition(positionOf(*document, QStringLiteral("dijaga")) + 1);
        m_viewer->Editor->setTextCursor(after);
        QTest::keyClicks(m_viewer->Editor, QStringLiteral("q"));
        QCOMPARE(hiddenSpots(*document).size(), 1);
        QTest::keyClick(m_viewer->Editor, Qt::Key_Backspace);
        // Deleting the character that carries it hands it on to the next one.
        QTextCursor carrier(document);
        carrier.setPosition(positionOf(*document, QStringLiteral("dijaga")));
        m_viewer->Editor->setTextCursor(carrier);
        QTest::keyClick(m_viewer->Editor, Qt::Key_Delete);
        QVERIFY(document->toPlainText().contains(QStringLiteral("hutan ijaga.")));
        QCOMPARE(hiddenSpots(*document).size(), 1);
        // With the "d" gone, the following "i" has to carry the hidden words; otherwise they would
        // be lost with the deleted character.
        QCOMPARE(hiddenSpots(*document).constFirst().position, positionOf(*document, QStringLiteral("ijaga")));
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo delete"));
        // One undo must restore both the letter and its role as carrier, so the deletion and the
        // handing on belong to the same step.
        m_editor->EditUndoItem->trigger();
        QVERIFY(document->toPlainText().contains(QStringLiteral("hutan dijaga.")));
        QCOMPARE(hiddenSpots(*document).constFirst().position, positionOf(*document, QStringLiteral("dijaga")));
        // The plain-text export leaves it out; the RTF export keeps it as \v.
        const QString txt = m_tmp->filePath(QStringLiteral("teks.txt"));
        Dialogs::setNextFileName(txt, exportFileTypes().at(1));
        m_editor->FileSaveAsItem->trigger();
        // "yang" occurs nowhere else in the regulation, so its absence from the file proves that
        // the hidden words were left out.
        QVERIFY(!QString::fromUtf8(verdalis::testing::readFileForTest(txt)).contains(QStringLiteral("yang")));
        const QString rtf = m_tmp->filePath(QStringLiteral("teks.rtf"));
        Dialogs::setNextFileName(rtf, exportFileTypes().constFirst());
        m_editor->FileSaveAsItem->trigger();
        QVERIFY(verdalis::testing::readFileForTest(rtf).contains("\\v yang }"));
        // Hidden again at the place: it comes back, selected.
        QTextCursor place(document);
        // No selection is needed to bring the text back: a caret in front of the carrying
        // character is enough for the command to show as checked and to act on that spot.
        place.setPosition(positionOf(*document, QStringLiteral("dijaga")));
        m_viewer->Editor->setTextCursor(place);
        QVERIFY(m_editor->HiddenItem->isChecked());
        m_editor->HiddenItem->trigger();
        QVERIFY(!m_editor->HiddenItem->isChecked());
        // The restored words are left selected, including their space, so that triggering the
        // command again would act on the same text.
        QCOMPARE(m_viewer->Editor->textCursor().selectedText(), QStringLiteral("yang "));
        QVERIFY(document->toPlainText().contains(QStringLiteral("hutan yang dijaga.")));
        QVERIFY(hiddenSpots(*document).isEmpty());
    }

    void rulerDragSetsTheIndent()
    {
        QVERIFY(m_editor->setEditing(true));
        QTextDocument *document = m_viewer->Editor->document();
        QTextCursor caret(document);
        caret.setPosition(positionOf(*document, QStringLiteral("Pengelolaan")));
        m_viewer->Editor->setTextCursor(caret);
        QWidget *marker = m_editor->Ruler1->FirstInd;
        // Coordinates are relative to the marker, not the ruler, and the press lands in the middle
        // of its width.
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        // The event is built by hand so that it carries the held left button in its buttons; a
        // move has no button of its own, hence NoButton in the place before it. Without the held
        // button it would be a plain hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(Ruler::MarkerWidth / 2 + 48, 3),
                         marker->mapToGlobal(QPointF(Ruler::MarkerWidth / 2 + 48, 3)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(marker, &move);
        // The release is given at the press point in the marker's own coordinates, and the indent
        // still comes out at the 48 pixels of the move.
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        const ParagraphAttributes p = paragraphOf(*document, "Pengelolaan");
        QCOMPARE(p.firstIndent, 36); // 48 pixels are 36 points
        // Only the first line moves. The other lines were at 0 and stay there, since 36 + (-36) =
        // 0.
        QCOMPARE(p.leftIndent, -36);
        // FUpdating must be false again after the drag.
        QVERIFY(!m_viewer->FUpdating);
    }

    // Runs through the remaining menu commands on one viewer, in an order that matters: the opened
    // file supplies the text that is replaced, pasted after and illustrated, and the changes made
    // on the way are what Exit has to ask about.
    void fileHelpAndInsertCommands()
    {
        QVERIFY(m_editor->setEditing(true));
        // About.
        m_editor->HelpAboutItem->trigger();
        QCOMPARE(Dialogs::lastShown().caption, QStringLiteral("Verdalis Document Viewer"));
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Verdalis Versi 2.01"));
        // Open with the read-only box ticked.
        const QString other = m_tmp->filePath(QStringLiteral("lain.rtf"));
        QVERIFY(writeFile(other, "{\\rtf1 Dokumen lain\\par}"));
        // Wrong dialogs and wrong titles are answered with a rejection, so the file is not opened
        // and the text comparison below fails.
        Dialogs::setNextDialogAction([other](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files) {
                return int(QDialog::Rejected);
            }
            files->selectFile(other);
            if (files->windowTitle() != QStringLiteral("Buka")) {
                return int(QDialog::Rejected);
            }
            auto *readOnly = files->findChild<QCheckBox *>(QStringLiteral("OpenReadOnly"));
            // The box is ticked only if its label is the expected one, so a wrong label shows up
            // as an editor that is not read-only.
            readOnly->setChecked(readOnly->text() == QStringLiteral("Buka &hanya untuk dibaca"));
            return int(QDialog::Accepted);
        });
        m_editor->FileOpenItem->trigger();
        QCOMPARE(m_viewer->Editor->toPlainText(), QStringLiteral("Dokumen lain"));
        QCOMPARE(m_viewer->FFileName, other);
        // The tick wins over the editing mode, which was on when the file was opened.
        QVERIFY(m_viewer->Editor->isReadOnly());
        // The same file is opened once more with the box left alone, to show that the read-only
        // state belongs to one opening and does not persist.
        Dialogs::setNextDialogAction([other](QDialog *dialog) {
            qobject_cast<QFileDialog *>(dialog)->selectFile(other);
            return int(QDialog::Accepted);
        });
        m_editor->FileOpenItem->trigger();
        QVERIFY(!m_viewer->Editor->isReadOnly());

        // Replace all.
        m_viewer->Editor->moveCursor(QTextCursor::Start);
        // The replacement is done by the button while the dialog is open, so closing it as
        // rejected afterwards undoes nothing.
        Dialogs::setNextDialogAction([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("eFindText"))->setText(QStringLiteral("lain"));
            dialog->findChild<QLineEdit *>(QStringLiteral("eReplaceText"))->setText(QStringLiteral("baru"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("bReplaceAll")), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        m_editor->EditReplaceItem->trigger();
        QCOMPARE(m_viewer->Editor->toPlainText(), QStringLiteral("Dokumen baru"));

        // Paste special as unformatted text.
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<b>tebal</b>"));
        data->setText(QStringLiteral("tebal"));
        QGuiApplication::clipboard()->setMimeData(data);
        QVERIFY(m_editor->EditPasteSpecialItem->isEnabled());
        m_viewer->Editor->moveCursor(QTextCursor::End);
        Dialogs::setNextDialogAction([](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("PasteFormats"));
            const QList<QListWidgetItem *> plain =
                list->findItems(QStringLiteral("Unformatted text"), Qt::MatchExactly);
            if (plain.isEmpty()) {
                return int(QDialog::Rejected);
            }
            list->setCurrentItem(plain.constFirst());
            return int(QDialog::Accepted);
        });
        m_editor->EditPasteSpecialItem->trigger();
        QCOMPARE(m_viewer->Editor->toPlainText(), QStringLiteral("Dokumen barutebal"));
        QVERIFY(formatOfWord(*m_viewer->Editor->document(), "tebal").fontWeight() < QFont::DemiBold);
        QCOMPARE(m_editor->EditUndoItem->text(), QStringLiteral("&Undo paste"));

        // A picture, then its properties.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString picture = m_tmp->filePath(QStringLiteral("peta.png"));
        QVERIFY(image.save(picture));
        Dialogs::setNextFileName(picture);
        m_editor->InsertBitmapItem->trigger();
        QVERIFY(m_viewer->Editor->toPlainText().endsWith(QChar::ObjectReplacementCharacter));
        // Inserting also leaves the picture on the clipboard, so whatever was there before is
        // replaced.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(20, 10));
        Dialogs::setNextDialogAction([](QDialog *dialog) {
            dialog->findChild<QSpinBox *>(QStringLiteral("ObjWidth"))->setValue(40);
            dialog->findChild<QLineEdit *>(QStringLiteral("ObjDescription"))->setText(QStringLiteral("Peta kawasan"));
            return int(QDialog::Accepted);
        });
        m_editor->EditObjPropsItem->trigger();
        // At the end of the document the character before the cursor is the picture, so charFormat
        // gives the picture's format with the new width and description.
        QTextCursor last(m_viewer->Editor->document());
        last.movePosition(QTextCursor::End);
        const QTextImageFormat shown = last.charFormat().toImageFormat();
        QCOMPARE(shown.width(), 40.0);
        QCOMPARE(shown.stringProperty(RtfFormat::PictureDescriptionProperty), QStringLiteral("Peta kawasan"));
        // A picture that cannot be read is reported and nothing is inserted.
        const QString broken = m_tmp->filePath(QStringLiteral("rusak.bmp"));
        QVERIFY(writeFile(broken, "not a picture"));
        // Taken just before the attempt, so that even a stray placeholder character for the failed
        // picture would be noticed.
        const QString text = m_viewer->Editor->toPlainText();
        Dialogs::setNextFileName(broken);
        m_editor->InsertBitmapItem->trigger();
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QCOMPARE(m_viewer->Editor->toPlainText(), text);
        // Objects cannot be embedded: said so.
        m_editor->InsertObjectItem->trigger();
        QCOMPARE(Dialogs::lastShown().caption, QStringLiteral("Insert Object"));

        // Exit offers the changes for saving, then closes the viewer.
        QPointer<TDisplayIsiDokumen1> viewer = m_viewer.get();
        Dialogs::setNextChoice(Dialogs::Choice::Cancel);
        m_editor->FileExitItem->trigger();
        // Gives the event loop a turn, so that a deletion wrongly posted after the cancelled
        // question would have happened before the checks.
        QTest::qWait(0);
        QVERIFY(viewer);
        QVERIFY(m_viewer->isVisible());
        Dialogs::setNextChoice(Dialogs::Choice::No);
        m_editor->FileExitItem->trigger();
        // The viewer deletes itself once it is closed, so the unique_ptr has to give it up;
        // otherwise cleanup would delete it a second time. m_editor must not be used after this
        // point either.
        m_viewer.release();
        QTRY_VERIFY(!viewer);
    }

    // The file commands of the menu: Save writes the named file, Save Selected only the selection, Print and
    // Find open their dialogs, New asks about the changes and starts an empty document.
    void fileCommandsOfTheMenu()
    {
        QVERIFY(m_editor->setEditing(true));
        const QString named = m_tmp->filePath(QStringLiteral("disunting.rtf"));
        Dialogs::setNextFileName(named, verdalis::viewer::exportFileTypes().at(0));
        // Naming the file first is what lets the Save command below write without a file name
        // being queued for it.
        QVERIFY(m_viewer->FileSaveAs());
        m_viewer->Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(m_viewer->Editor, QStringLiteral(" tambahan"));
        QVERIFY(m_viewer->Editor->document()->isModified());
        m_editor->FileSaveItem->trigger();
        QVERIFY(!m_viewer->Editor->document()->isModified());
        QVERIFY(verdalis::testing::readFileForTest(named).contains("tambahan"));

        QTextCursor word(m_viewer->Editor->document());
        word.setPosition(positionOf(*m_viewer->Editor->document(), QStringLiteral("tambahan")));
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        m_viewer->Editor->setTextCursor(word);
        const QString part = m_tmp->filePath(QStringLiteral("bagian.txt"));
        Dialogs::setNextFileName(part, verdalis::viewer::exportFileTypes().at(1));
        m_editor->FileSaveSelectedItem->trigger();
        // Trimmed because the export may end with a line break. The file must hold the selected
        // word and nothing of the rest.
        QCOMPARE(QString::fromUtf8(verdalis::testing::readFileForTest(part)).trimmed(), QStringLiteral("tambahan"));
        QCOMPARE(m_viewer->FFileName, named); // the document keeps its own name

        Dialogs::clearShown();
        Dialogs::setNextPrint(false);
        m_editor->FilePrintItem->trigger();
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Print);
        m_editor->EditFindItem->trigger();
        // The search window stays open beside the viewer and is not answered through the scripted
        // dialogs, so the test waits for it to appear and closes it itself.
        QTRY_VERIFY(m_viewer->FindDialog1->isVisible());
        m_viewer->FindDialog1->close();

        // One key press makes the document modified again, so that New has changes to ask about.
        QTest::keyClicks(m_viewer->Editor, QStringLiteral("x"));
        Dialogs::setNextChoice(Dialogs::Choice::Cancel);
        m_editor->FileNewItem->trigger();
        QVERIFY(!m_viewer->Editor->toPlainText().isEmpty()); // Batal keeps the document
        Dialogs::setNextChoice(Dialogs::Choice::No);
        m_editor->FileNewItem->trigger();
        // Declining to save replaces the document with an empty one, which has to count as
        // unmodified and carry the placeholder name instead of the path of the earlier file.
        QCOMPARE(m_viewer->Editor->toPlainText(), QString());
        QCOMPARE(m_viewer->FFileName, QStringLiteral("Untitled"));
        QVERIFY(!m_viewer->Editor->document()->isModified());
    }

    // Renders the editing mode for a look, when VERDALIS_SCREENSHOTS names a folder.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VERDALIS_SCREENSHOTS");
        if (folder.isEmpty()) {
            QSKIP("VERDALIS_SCREENSHOTS is not set");
        }
        // Taken before editing is switched on, because the two pictures are meant to show the two
        // modes.
        m_viewer->grab().save(folder + QStringLiteral("/viewer-reading.png"));
        QVERIFY(m_editor->setEditing(true));
        QTextCursor hidden(m_viewer->Editor->document());
        hidden.setPosition(positionOf(*m_viewer->Editor->document(), QStringLiteral("yang")));
        hidden.setPosition(positionOf(*m_viewer->Editor->document(), QStringLiteral("dijaga")),
                           QTextCursor::KeepAnchor);
        m_viewer->Editor->setTextCursor(hidden);
        m_editor->HiddenItem->trigger();
        QTextCursor caret(m_viewer->Editor->document());
        // The caret moves into the hanging paragraph and drops the selection, so the picture shows
        // the ruler and the bars for that paragraph.
        caret.setPosition(positionOf(*m_viewer->Editor->document(), QStringLiteral("Hutan")));
        m_viewer->Editor->setTextCursor(caret);
        // Leaves time for pending layout and painting before the window is grabbed.
        QTest::qWait(50);
        QVERIFY(m_viewer->grab().save(folder + QStringLiteral("/viewer-editing.png")));
        // popup returns at once, whereas exec would block here. An open menu is a window of its
        // own and does not appear in a grab of the viewer, so it is saved separately.
        qobject_cast<QMenu *>(m_editor->FontItem->associatedObjects().constFirst())
            ->popup(m_editor->MainMenu->mapToGlobal(QPoint(120, 22)));
        QTest::qWait(50);
        QVERIFY(qobject_cast<QMenu *>(m_editor->FontItem->associatedObjects().constFirst())
                    ->grab()
                    .save(folder + QStringLiteral("/viewer-format-menu.png")));
    }

private:
    // Folder for the files of the current test. Replaced in init, which removes the old folder
    // with its contents.
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_file;
    // Owned here except at the end of the test that closes the viewer through Exit, where
    // ownership is released.
    std::unique_ptr<TDisplayIsiDokumen1> m_viewer;
    // Not owned: the editor is a child of the viewer and dies with it, so the pointer is valid
    // only from init until the viewer is destroyed.
    TViewerEditor *m_editor = nullptr;
};

// Supplies main with a QApplication, which the widgets need. The generated moc file has to be
// included after the class because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_MAIN(TestEditingMode)
#include "tst_editingmode.moc"
