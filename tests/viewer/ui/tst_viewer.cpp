/*
 * Exercises the document viewer window through button clicks, menu actions, key presses and direct
 * calls, and reads the outcome from its editor, status panels, exported files and the record of
 * dialogs shown. For each test init() writes a small RTF regulation to a temporary folder and
 * loads it into a new window. Dialogs are scripted: a test sets the next file name, choice or
 * print answer before the step that asks, then checks what was recorded. A document brought in by
 * loadDocument() stays Untitled, while a dropped or exported file gives the window its path.
 */
#include "support/Highlights.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"
#include "viewer/Highlighting.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QToolButton>
#include <QUrl>

#include <memory>

using verdalis::testing::readFileForTest;
using verdalis::testing::writeFile;
using verdalis::ui::Dialogs;
using verdalis::ui::TDisplayIsiDokumen1;

namespace {

// The tests depend on the words and their order. As plain text the second line starts at position
// 28, which puts "HUTAN LINDUNG" at 36. An earlier "HUTAN" stands at 20 inside "KEHUTANAN", where
// a plain search meets it but a whole-word search must not.
const QByteArray kRegulation =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
    "\\pard\\qc\\b\\fs26 PERATURAN MENTERI KEHUTANAN\\par\n"
    "TENTANG HUTAN LINDUNG\\b0\\par\n"
    "\\pard\\qc\\b Pasal 1\\b0\\par\n"
    "\\pard\\qj\\li360\\fi-360 (1) Hutan lindung adalah kawasan hutan yang dijaga; kehutanan daerah membantu.\\par\n"
    "\\pard\\qj\\li360\\fi-360 (2) Pengelolaan hutan lindung melibatkan masyarakat.\\par\n"
    "}";

using verdalis::testing::highlightedWords;

// Panel 0 shows the caret's line and column, both counted from 1.
QString statusPanel(const TDisplayIsiDokumen1 &viewer, int i)
{
    return viewer.StatusPanel[i]->text();
}

} // namespace

// The viewers here are made with a null parent, so no main window stands behind them. m_userConfig
// is constructed with the test object and is therefore in place before init() creates the first
// viewer.
class TestViewer : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    // Each test gets its own folder, file and viewer. Replacing m_tmp removes the previous folder
    // along with whatever the last test exported there.
    void init()
    {
        Dialogs::setScripted(true);
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_file = m_tmp->filePath(QStringLiteral("1203.mil"));
        QVERIFY(writeFile(m_file, kRegulation));
        m_viewer = std::make_unique<TDisplayIsiDokumen1>(nullptr);
        m_viewer->resize(800, 500);
        m_viewer->loadDocument(m_file);
    }

    void cleanup()
    {
        m_viewer.reset();
        Dialogs::setScripted(false);
    }

    void layoutAndNames()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        QCOMPARE(v.FFileName, QStringLiteral("Untitled"));
        QCOMPARE(v.findChild<QToolButton *>("JvNavPanelButton4")->toolTip(), QStringLiteral("Ekpor Data"));
        QCOMPARE(v.findChild<QToolButton *>("JvNavPanelButton3")->toolTip(), QStringLiteral("Cetak Dokumen"));
        QCOMPARE(v.findChild<QToolButton *>("JvNavPanelButton2")->toolTip(), QStringLiteral("Cari Kata"));
        QCOMPARE(v.findChild<QToolButton *>("JvNavPanelButton1")->toolTip(), QStringLiteral("Cari Berikut"));
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Checked after the window is on screen: a child of a hidden window is not visible in any
        // case, so an earlier check would prove nothing.
        QVERIFY(!v.JvNavPanelButton5->isVisible());
        QVERIFY(v.Editor->isReadOnly());
        QCOMPARE(v.Editor->lineWrapMode(), QTextEdit::FixedPixelWidth);
        QVERIFY(v.Editor->lineWrapColumnOrWidth() <= v.Editor->viewport()->width()); // the window's, not a page's
        QCOMPARE(v.Editor->toolTip(), QStringLiteral("Isi Dokumen"));
        QStringList captions;
        // Separators and hidden actions are skipped, so the list holds what the reader sees, in
        // menu order.
        for (QAction *a : v.EditPopupMenu->actions()) {
            if (a->isVisible() && !a->isSeparator()) {
                captions.append(a->text());
            }
        }
        QCOMPARE(captions, QStringList({"Cari Data Peraturan", "Cari Kamus Rimbawan", "Cari Kamus Konservasi",
                                        "Cari Kamus Pemerintahan", "&Copy", "Select A&ll"}));
        QCOMPARE(v.StatusPanel[0]->width(), 150);
        QCOMPARE(v.StatusPanel[1]->width(), 60);
        QCOMPARE(v.StatusPanel[2]->width(), 50);
    }

    void setFormHighlightsAndPlacesTheCaret()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.SetForm(3, QStringLiteral("hutan lindung"), true);
        QCOMPARE(v.FormID, 3);
        QCOMPARE(v.KataPencarian, QStringLiteral("hutan lindung"));
        const QString text = v.Editor->toPlainText();
        const int first = int(text.indexOf(QStringLiteral("HUTAN LINDUNG")));
        // The caret lands on the first match without selecting it. Position 36 is the ninth
        // character of the line that starts at 28, hence Baris 2 and Kolom 9 in the status panel.
        QCOMPARE(v.Editor->textCursor().position(), first);
        QVERIFY(!v.Editor->textCursor().hasSelection());
        // The phrase where it stands, then every whole "hutan" and "lindung"; "kehutanan" stands before the last
        // whole "hutan", so the pass never reaches it.
        QCOMPARE(highlightedWords(*v.Editor->document()),
                 QStringList({"HUTAN LINDUNG", "Hutan lindung", "hutan", "hutan lindung"}));
        QVERIFY(!v.Editor->document()->toPlainText().isEmpty());
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(statusPanel(v, 1), QString());
        QCOMPARE(statusPanel(v, 0), QStringLiteral("Baris:   2  Kolom:   9"));
        // Highlighting changes character formats, yet must leave the document unmodified;
        // otherwise opening another file would ask to save.
        QVERIFY(!v.Editor->document()->isModified());
        // Saves a picture of the window only if the variable is set; no check depends on it.
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            v.grab().save(QStringLiteral("/tmp/viewer-standalone.png"));
        }
    }

    void nothingFoundPutsTheCaretAtTheStart()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.SetForm(0, QStringLiteral("konservasi"), false);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(v.Editor->textCursor().position(), 0);
        QCOMPARE(statusPanel(v, 0), QStringLiteral("Baris:   1  Kolom:   1"));
        QVERIFY(highlightedWords(*v.Editor->document()).isEmpty());
    }

    void copyFollowsTheSelection()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.show();
        QVERIFY(!v.CopyItm->isEnabled());
        QTextCursor cursor = v.Editor->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        v.Editor->setTextCursor(cursor);
        QVERIFY(v.CopyItm->isEnabled());
        v.CopyItm->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("P"));
        cursor.clearSelection();
        v.Editor->setTextCursor(cursor);
        QVERIFY(!v.CopyItm->isEnabled());
        v.SelectAll1->trigger();
        // Compared by length, since selectedText() separates paragraphs with U+2029 where
        // toPlainText() has line feeds, one character each.
        QCOMPARE(v.Editor->textCursor().selectedText().size(), v.Editor->toPlainText().size());
    }

    void findAndFindNext()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Find Next before any search only beeps.
        QTest::mouseClick(v.JvNavPanelButton1, Qt::LeftButton);
        QVERIFY(Dialogs::shown().isEmpty());

        QTest::mouseClick(v.JvNavPanelButton2, Qt::LeftButton);
        verdalis::ui::FindDialog *dialog = v.FindDialog1;
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->rbDown->isChecked());
        dialog->eFindText->clear();
        QTest::keyClicks(dialog->eFindText, QStringLiteral("masyarakat"));
        // The word stands in the text once, so the second press of the button has nothing left to
        // find.
        QTest::mouseClick(dialog->bFindNext, Qt::LeftButton);
        const QString text = v.Editor->toPlainText();
        QCOMPARE(v.Editor->textCursor().selectionStart(), int(text.indexOf(QStringLiteral("masyarakat"))));
        QVERIFY(v.lastFindFound());
        // No further occurrence: the warning names the text.
        QTest::mouseClick(dialog->bFindNext, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Warning);
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Kata \"masyarakat\" tidak ditemukan."));

        // A selection becomes the find text; Find Next repeats it from the selection.
        QTextCursor cursor(v.Editor->document());
        const int first = int(text.indexOf(QStringLiteral("hutan"), 0, Qt::CaseInsensitive));
        // The first "hutan", case aside, is inside "KEHUTANAN" at 20, so the find text becomes
        // "HUTAN". The search goes on behind the selection to 36 in the second line, and Find Next
        // to the "Hutan" of paragraph (1). Case is ignored, and whole words are not asked for yet.
        cursor.setPosition(first);
        cursor.setPosition(first + 5, QTextCursor::KeepAnchor);
        v.Editor->setTextCursor(cursor);
        QTest::mouseClick(v.JvNavPanelButton2, Qt::LeftButton);
        QCOMPARE(dialog->eFindText->text(), QStringLiteral("HUTAN"));
        QTest::mouseClick(dialog->bFindNext, Qt::LeftButton);
        const int second = int(text.indexOf(QStringLiteral("hutan"), first + 5, Qt::CaseInsensitive));
        QCOMPARE(v.Editor->textCursor().selectionStart(), second);
        Dialogs::clearShown();
        QTest::mouseClick(v.JvNavPanelButton1, Qt::LeftButton);
        QCOMPARE(v.Editor->textCursor().selectionStart(),
                 int(text.indexOf(QStringLiteral("hutan"), second + 5, Qt::CaseInsensitive)));
        QVERIFY(Dialogs::shown().isEmpty());

        // Whole word: "hutan" inside "kehutanan" is passed over.
        dialog->cbWholeWord->setChecked(true);
        // "kehutanan" follows the current match in paragraph (1) and contains "hutanan", so
        // without the whole-word box this search would succeed.
        dialog->eFindText->setText(QStringLiteral("hutanan"));
        QTest::mouseClick(dialog->bFindNext, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Kata \"hutanan\" tidak ditemukan."));
        dialog->hide();
    }

    void exportRtfAndBack()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.SetForm(0, QStringLiteral("hutan"), false);
        const QString typed = m_tmp->filePath(QStringLiteral("ekspor"));
        // The name has no extension and the first type is chosen, so the viewer adds .rtf; the
        // window then takes the path that was really written.
        Dialogs::setNextFileName(typed, verdalis::viewer::exportFileTypes().at(0));
        QTest::mouseClick(v.JvNavPanelButton4, Qt::LeftButton);
        const QString written = typed + QStringLiteral(".rtf");
        QVERIFY(QFileInfo::exists(written));
        QCOMPARE(v.FFileName, written);
        QCOMPARE(statusPanel(v, 1), QString());
        QCOMPARE(Dialogs::shown().constFirst().kind, Dialogs::Kind::SaveFile);
        QCOMPARE(Dialogs::shown().constFirst().caption, QStringLiteral("Simpan Sebagai"));

        TDisplayIsiDokumen1 back(nullptr);
        back.loadDocument(written);
        QCOMPARE(back.Editor->toPlainText(), v.Editor->toPlainText());
        // Highlights are character formatting, so they go out with the RTF and must come back on
        // the same words.
        QCOMPARE(highlightedWords(*back.Editor->document()), highlightedWords(*v.Editor->document()));
        QCOMPARE(back.Editor->document()->begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }

    // type counts from 1, and exportNames() subtracts 1 to index the list. The first type adds
    // .rtf unless the name has a lower-case ".rtf" somewhere in it: "laporan.RTF" becomes
    // "laporan.RTF.rtf", while "lama.rtf.bak" stays. The second type does not decide the format by
    // itself: "laporan" is written as rich text and "laporan.txt" as plain text.
    void exportNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("upper-case .RTF gets .rtf") << "laporan.RTF" << 1 << "laporan.RTF.rtf" << QByteArray("{\\rtf1");
        QTest::newRow("rtf somewhere in the name") << "lama.rtf.bak" << 1 << "lama.rtf.bak" << QByteArray("{\\rtf1");
        QTest::newRow("second type without extension is rich text")
            << "laporan" << 2 << "laporan" << QByteArray("{\\rtf1");
        QTest::newRow("plain text") << "laporan.txt" << 2 << "laporan.txt" << QByteArray("PERATURAN");
        QTest::newRow("HTML") << "laporan.htm" << 3 << "laporan.htm" << QByteArray("<!DOCTYPE");
        // An OpenDocument file is a ZIP package, hence the PK at its start.
        QTest::newRow("OpenDocument") << "laporan.odt" << 4 << "laporan.odt" << QByteArray("PK");
    }

    void exportNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        Dialogs::setNextFileName(m_tmp->filePath(typed), verdalis::viewer::exportFileTypes().at(type - 1));
        m_viewer->FileSaveAs();
        QVERIFY(readFileForTest(m_tmp->filePath(written)).startsWith(start));
        QCOMPARE(m_viewer->FFileName, m_tmp->filePath(written));
    }

    void plainTextExportEqualsTheText()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        const QString path = m_tmp->filePath(QStringLiteral("isi.txt"));
        Dialogs::setNextFileName(path, verdalis::viewer::exportFileTypes().at(1));
        v.FileSaveAs();
        // The comparison is exact: the file is read as UTF-8 and may gain nothing, not even a
        // closing line end.
        QCOMPARE(QString::fromUtf8(readFileForTest(path)), v.Editor->toPlainText());
    }

    void failedExportChangesNothing()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        // The folder does not exist, so writing fails; the failure is reported and the window
        // keeps its old name.
        Dialogs::setNextFileName(m_tmp->filePath(QStringLiteral("tidak/ada/x.rtf")),
                                 verdalis::viewer::exportFileTypes().at(0));
        v.FileSaveAs();
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QCOMPARE(v.FFileName, QStringLiteral("Untitled"));
        // Cancelling writes nothing and shows nothing more.
        Dialogs::clearShown();
        // No file name is scripted this time, so the save dialog counts as cancelled. The single
        // entry recorded is that dialog itself.
        v.FileSaveAs();
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(v.FFileName, QStringLiteral("Untitled"));
    }

    void printToPdfWithTheJobTitle()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.SetForm(0, QStringLiteral("hutan"), false);
        const QString pdf = m_tmp->filePath(QStringLiteral("cetak.pdf"));
        // The output file is fixed beforehand and the scripted print dialog accepts. The text
        // recorded for the dialog is the job title, which for a document without a file is
        // Untitled.
        v.setPrintOutputFile(pdf);
        Dialogs::setNextPrint(true);
        QTest::mouseClick(v.JvNavPanelButton3, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Print);
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Untitled"));
        const QByteArray bytes = readFileForTest(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.size() > 1000);

        // After an export the job carries the exported file's full path; a cancelled dialog prints nothing.
        const QString exported = m_tmp->filePath(QStringLiteral("ekspor.rtf"));
        Dialogs::setNextFileName(exported, verdalis::viewer::exportFileTypes().at(0));
        v.FileSaveAs();
        // The output path still points at this PDF, so the old one is removed first; if the
        // cancelled dialog printed anyway, the file would be back.
        QFile::remove(pdf);
        Dialogs::setNextPrint(false);
        v.FilePrint();
        QCOMPARE(Dialogs::lastShown().text, exported);
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void droppedFilesOpenOnlyTheFirstWithoutAsking()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.SetForm(0, QStringLiteral("hutan"), false);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.acceptDrops());
        const QString first = m_tmp->filePath(QStringLiteral("pertama.txt"));
        const QString second = m_tmp->filePath(QStringLiteral("kedua.txt"));
        QVERIFY(writeFile(first, "isi pertama"));
        QVERIFY(writeFile(second, "isi kedua"));
        QVERIFY(v.openDroppedFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
        QCOMPARE(v.Editor->toPlainText(), QStringLiteral("isi pertama"));
        QCOMPARE(v.FFileName, first);
        // The highlighting did not mark the document modified, so nothing asked to save.
        QVERIFY(Dialogs::shown().isEmpty());

        // An empty list and an address that is not a local file both give false, and the open
        // document stays.
        QVERIFY(!v.openDroppedFiles({}));
        QVERIFY(!v.openDroppedFiles({QUrl(QStringLiteral("https://hutan.example.org/a.rtf"))}));
        QCOMPARE(v.FFileName, first);
    }

    void unreadableDropLeavesTheDocument()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        const QString before = v.Editor->toPlainText();
        // The file does not exist. Reading has to fail without a trace in the editor, as both text
        // and name are compared with what was there before.
        QVERIFY(!v.OpenDocumentFile(m_tmp->filePath(QStringLiteral("hilang.rtf"))));
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QCOMPARE(v.Editor->toPlainText(), before);
        QCOMPARE(v.FFileName, QStringLiteral("Untitled"));
    }

    void showingKeepsTheLoadedDocument()
    {
        // The viewer never reads the command line: a file named there opens in a tab of its own.
        TDisplayIsiDokumen1 v(nullptr);
        v.loadDocument(m_file);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.Editor->toPlainText().startsWith(QStringLiteral("PERATURAN")));
        QCOMPARE(v.FFileName, QStringLiteral("Untitled"));
    }

    void marginIsSetBeforeTheText()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        // Covers both ways in: loadDocument(), called by init(), and OpenDocumentFile(). The
        // margin must be 12 after each of them.
        QCOMPARE(v.Editor->document()->documentMargin(), 12.0);
        QVERIFY(v.OpenDocumentFile(m_file));
        QCOMPARE(v.Editor->document()->documentMargin(), 12.0);
        QVERIFY(v.Editor->toPlainText().startsWith(QStringLiteral("PERATURAN")));
    }

    // Each row gives the answer to the save question, whether the save dialog gets a file name,
    // and what must follow. Yes alone is not enough: with the export cancelled the changes are
    // saved nowhere, so the document stays as it does after Cancel.
    void saveQuestionBeforeADrop_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("exportChosen");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("exported");
        using C = Dialogs::Choice;
        QTest::newRow("Batal keeps the document") << int(C::Cancel) << false << false << false;
        QTest::newRow("Ya with a cancelled export keeps it") << int(C::Yes) << false << false << false;
        QTest::newRow("Ya with an export saves, then opens") << int(C::Yes) << true << true << true;
        QTest::newRow("Tidak discards the changes") << int(C::No) << false << true << false;
    }

    void saveQuestionBeforeADrop()
    {
        QFETCH(int, choice);
        QFETCH(bool, exportChosen);
        QFETCH(bool, replaced);
        QFETCH(bool, exported);
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTextCursor cursor(v.Editor->document());
        // The editor is read-only for the user, but a cursor on its document can still insert.
        // That marks the document modified, which brings up the question.
        cursor.insertText(QStringLiteral("Catatan pembaca. "));
        QVERIFY(v.Editor->document()->isModified());
        const QString changed = v.Editor->toPlainText();
        const QString dropped = m_tmp->filePath(QStringLiteral("lain.txt"));
        QVERIFY(writeFile(dropped, "dokumen lain"));
        const QString exportFile = m_tmp->filePath(QStringLiteral("catatan.rtf"));

        Dialogs::setNextChoice(Dialogs::Choice(choice));
        // An empty name stands for a cancelled save dialog.
        Dialogs::setNextFileName(exportChosen ? exportFile : QString(), verdalis::viewer::exportFileTypes().at(0));
        // True in all four rows: the return value says that the drop was taken up, not that the
        // document was replaced.
        QVERIFY(v.openDroppedFiles({QUrl::fromLocalFile(dropped)}));

        QCOMPARE(Dialogs::shown().constFirst().kind, Dialogs::Kind::Question);
        QCOMPARE(Dialogs::shown().constFirst().text, QStringLiteral("Save changes to Untitled?"));
        QCOMPARE(Dialogs::shown().constFirst().window.data(), static_cast<QWidget *>(&v));
        QCOMPARE(v.Editor->toPlainText(), replaced ? QStringLiteral("dokumen lain") : changed);
        QCOMPARE(v.FFileName, replaced ? dropped : QStringLiteral("Untitled"));
        // A newly opened document is unmodified, while one that was kept still has its unsaved
        // insertion.
        QCOMPARE(v.Editor->document()->isModified(), !replaced);
        QCOMPARE(QFileInfo::exists(exportFile), exported);
        if (exported) {
            QVERIFY(readFileForTest(exportFile).contains("Catatan pembaca."));
        }
    }

    void printProposesAFileThatCanBeWritten()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        Dialogs::setNextPrint(false);
        v.FilePrint();
        // For a document without a file the proposal is Untitled.pdf in the home folder. Once it
        // is exported as doc4.rtf, the proposal becomes doc4.pdf in that file's folder.
        QCOMPARE(Dialogs::lastShown().detail, QDir::home().filePath(QStringLiteral("Untitled.pdf")));

        // After an export the job is titled with the exported file's full path; the proposal lies beside it.
        const QString exported = m_tmp->filePath(QStringLiteral("doc4.rtf"));
        Dialogs::setNextFileName(exported, verdalis::viewer::exportFileTypes().at(0));
        QVERIFY(v.FileSaveAs());
        Dialogs::setNextPrint(false);
        v.FilePrint();
        QCOMPARE(Dialogs::lastShown().text, exported);
        QCOMPARE(Dialogs::lastShown().detail, m_tmp->filePath(QStringLiteral("doc4.pdf")));

        // The print dialog's own complaint about the chosen file reads in the program's language.
        QCOMPARE(QCoreApplication::translate("QPrintDialog",
                                             "File %1 is not writable.\nPlease choose a different file name."),
                 QStringLiteral("Berkas %1 tidak dapat ditulis.\nSilakan pilih nama berkas lain."));

        // A PDF that cannot be written is reported in Indonesian, naming the file; nothing is left behind.
        const QString unwritable = m_tmp->filePath(QStringLiteral("tidak-ada/doc4.pdf"));
        // The folder tidak-ada is not there, so the print dialog accepts but the PDF cannot be
        // created.
        v.setPrintOutputFile(unwritable);
        Dialogs::clearShown();
        Dialogs::setNextPrint(true);
        v.FilePrint();
        v.setPrintOutputFile(QString());
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
        QVERIFY2(Dialogs::lastShown().text.startsWith(
                     QStringLiteral("Dokumen tidak dapat dicetak ke \"%1\"").arg(unwritable)),
                 qPrintable(Dialogs::lastShown().text));
        QVERIFY(!QFileInfo::exists(unwritable));
    }

    // Unlike in exportNames_data(), type counts from 0 here and indexes the list directly: 0 is
    // RTF and 3 is OpenDocument.
    void aSavedSelectionKeepsItsPictures_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("RTF") << 0;
        QTest::newRow("OpenDocument") << 3;
    }

    // "Simpan Bagian Terpilih" writes the selected text with the pictures that stand in it.
    void aSavedSelectionKeepsItsPictures()
    {
        QFETCH(int, type);
        // A single colour, so the picture can be recognised even after a change of size:
        // \picwgoal900 and \pichgoal600 ask for 45 by 30 points from only 6 by 4 pixels.
        QImage mark(6, 4, QImage::Format_RGB32);
        mark.fill(QColor(200, 30, 40));
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && mark.save(&buffer, "PNG"));
        const QString source = m_tmp->filePath(QStringLiteral("peta.rtf"));
        QVERIFY(writeFile(source, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Judul\\par\n"
                                  "\\pard Peta kawasan {\\pict\\pngblip\\picw6\\pich4\\picwgoal900\\pichgoal600 " +
                                      png.toHex() + "} hutan lindung\\par}"));
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.loadDocument(source);
        QTextCursor part(v.Editor->document());
        // The selection runs from the second paragraph to the end. "Judul" stands before it and
        // must be missing from the saved part.
        const int from = int(v.Editor->toPlainText().indexOf(QStringLiteral("Peta")));
        QVERIFY(from > 0);
        part.setPosition(from);
        part.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        v.Editor->setTextCursor(part);
        const QString saved = m_tmp->filePath(type == 0 ? QStringLiteral("bagian.rtf") : QStringLiteral("bagian.odt"));
        Dialogs::setNextFileName(saved, verdalis::viewer::exportFileTypes().at(type));
        v.FileSaveSelected();
        const QByteArray written = readFileForTest(saved);
        // Entry names in a ZIP package are stored uncompressed, so the picture's folder can be
        // found without unpacking. Only the RTF is read back and checked down to the pixel.
        if (type != 0) {
            QVERIFY(written.contains("Pictures/")); // the picture's file in the OpenDocument package
            return;
        }
        QVERIFY(written.contains("\\pict"));
        QTextDocument back;
        verdalis::viewer::readDocumentFile(saved, &back);
        QVERIFY(!back.toPlainText().contains(QStringLiteral("Judul")));
        QImage kept;
        // Pictures sit in the text as fragments with an image format, whose name is the key to the
        // document's resource. That resource may come as a pixmap or as an image, so both are
        // turned into a QImage; kept stays null if there is no picture.
        for (QTextBlock block = back.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QVariant picture =
                        back.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
                    kept = picture.typeId() == QMetaType::QPixmap ? picture.value<QPixmap>().toImage()
                                                                  : picture.value<QImage>();
                }
            }
        }
        QVERIFY(!kept.isNull());
        // The centre is compared because it lies away from the edges, where scaling could blend
        // the colour.
        QCOMPARE(kept.pixelColor(kept.width() / 2, kept.height() / 2), QColor(200, 30, 40));
    }

    // A picture shown smaller than it is made is scaled down over all its pixels: its fine lines blend instead of
    // breaking up. Stripes of red and blue one pixel wide, shown at a third of their size, come out as an even
    // purple when smoothed; sampled, as pure red and blue columns.
    void picturesAreDrawnSmoothed()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QImage stripes(120, 60, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x) {
            for (int y = 0; y < stripes.height(); ++y) {
                // Even columns are red, odd ones blue. At 40 by 20 each shown pixel covers three
                // stripes: averaged they give about (170, 0, 85) or (85, 0, 170), sampled just one
                // pure colour.
                stripes.setPixelColor(x, y, x % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            }
        }
        QTextDocument *document = v.Editor->document();
        document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("garis")), stripes);
        QTextImageFormat picture;
        picture.setName(QStringLiteral("garis"));
        picture.setWidth(40);
        picture.setHeight(20);
        QTextCursor(document).insertImage(picture);
        // The picture is inserted at the document's start, so the view must be at the top when it
        // is grabbed.
        v.Editor->verticalScrollBar()->setValue(0);
        const QImage shown = v.Editor->viewport()->grab().toImage();
        int blended = 0;
        int pure = 0;
        for (int x = 0; x < shown.width(); ++x) {
            for (int y = 0; y < shown.height(); ++y) {
                const QColor c = shown.pixelColor(x, y);
                // The limit on green leaves out white and light grey, and the need for red or blue
                // over 60 leaves out black. With both over 60 the pixel is mixed, otherwise pure.
                if (c.green() < 40 && (c.red() > 60 || c.blue() > 60)) {
                    const bool mixed = c.red() > 60 && c.blue() > 60;
                    blended += mixed ? 1 : 0;
                    pure += mixed ? 0 : 1;
                }
            }
        }
        // The grab is in device pixels, so the counts grow with the square of the ratio. At ratio
        // 1 the picture has 40 x 20 = 800 pixels: at least 480 must be blended, and the pure ones
        // may come to a tenth of the blended at most.
        const int dpr = qRound(shown.devicePixelRatio());
        QVERIFY2(blended >= 30 * 16 * dpr * dpr && pure <= blended / 10,
                 qPrintable(QStringLiteral("%1 blended, %2 pure").arg(blended).arg(pure)));
    }

    void lookUpsWithoutAMainWindowDoNothing()
    {
        TDisplayIsiDokumen1 &v = *m_viewer;
        // With no main window to carry out the look-up, the actions must return without a message.
        v.CariDataPeraturan1->trigger();
        v.CariKamusKonservasi1->trigger();
        QVERIFY(Dialogs::shown().isEmpty());
    }

private:
    // Folder for the test's documents and exports. It is declared before m_viewer, so the viewer
    // is destroyed first.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TDisplayIsiDokumen1> m_viewer;
    QString m_file;
};

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
