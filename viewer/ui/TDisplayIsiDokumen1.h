#pragma once

#include "widgets/LookupMenu.h"

#include "reference/ReferenceWorks.h"
#include "viewer/ViewerText.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QStatusBar;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QUrl;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class FindDialog;
class PdfViewing;
class MainWindowDoor;

// The viewer of one regulation inside its document tab: a small tool bar (export, print, find, find next),
// the read-only rich text with the search words highlighted, a status bar with the caret position and the
// modified state, and a context menu that copies or sends the selection to the main search or a dictionary.
class TDisplayIsiDokumen1 : public QWidget, public LookupMenu
{
    Q_OBJECT

public:
    // `door` and `session` may be null: the viewer then works alone and its look-ups do nothing.
    explicit TDisplayIsiDokumen1(MainWindowDoor *door, session::Session *session = nullptr, QWidget *parent = nullptr);
    ~TDisplayIsiDokumen1() override;

    // The viewer's own state.
    QString FFileName;
    bool FUpdating = false;
    bool FProtectChanging = false;
    QString KataPencarian;
    int FormID = 0;

    // Visible controls.
    QToolBar *ToolBar2 = nullptr;
    QToolButton *JvNavPanelButton5 = nullptr; // "Tutup", hidden
    QToolButton *JvNavPanelButton4 = nullptr; // "Ekpor Data"
    QToolButton *JvNavPanelButton3 = nullptr; // "Cetak Dokumen"
    QToolButton *JvNavPanelButton2 = nullptr; // "Cari Kata"
    QToolButton *JvNavPanelButton1 = nullptr; // "Cari Berikut"
    QTextBrowser *Editor = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusPanel[3] = {nullptr, nullptr, nullptr};
    // The pop-up menu and its items (EditPopupMenu, CariDataPeraturan1, ... SelectAll1) come from LookupMenu.
    FindDialog *FindDialog1 = nullptr;

    // Loads a regulation's document file into the text area as rich text (data that is not rich text shows as
    // plain text); the document name stays as it is. Throws verdalis::Failure when the file cannot be read.
    void loadDocument(const QString &fileName);
    // Shows a regulation kept as a PDF as its pages, its words in the text area out of sight (PdfViewing).
    // Throws verdalis::Failure when the file cannot be read or is a damaged or locked PDF; the viewer then
    // shows what it showed.
    void loadPdfDocument(const QString &fileName);
    // Whether the viewer shows the pages of a PDF rather than rich text.
    bool showsPages() const;

    // Stores the entry index and the search text, highlights the search text (and, in phrase mode, each of its
    // words) and puts the caret on the first highlighted position.
    void SetForm(int vFormID, const QString &vKataPencarian, bool vFrasa);
    // Highlights the search text given by `SetForm` once more, in its mode: the words of a PDF come after it.
    void highlightSearchWords();

    // Commands. Export and Save return whether the document was written.
    bool FileSaveAs();
    void FilePrint();
    bool FileSave();
    void FileSaveSelected();
    void FileNew();
    void FileOpen();
    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditSelectAll();
    void EditUndo();
    void EditRedo();
    void EditFindClick();
    void EditFindNextItemClick();
    // Shift+F3: the last search once more, in the other direction.
    void EditFindPreviousItemClick();
    void EditorTextNotFound(const QString &text);
    void EditorURLClick(const QUrl &url);
    // The look-up items' handlers, which the menu runs (LookupMenu).
    void CariDataPeraturan1Click() { searchSelectionInRegulations(); }
    void CariKamusRimbawan1Click() { lookUpSelectionIn(reference::Work::KamusRimbawan); }
    void CariKamusKonservasi1Click() { lookUpSelectionIn(reference::Work::KamusKonservasi); }
    void CariKamusPemerintahan1Click() { lookUpSelectionIn(reference::Work::KamusPemerintahan); }

    // Internal operations.
    void FocusText();
    void ShowCaretPosition();
    void SetDocumentName(const QString &fileName);
    // True when the command that asked may go on: the changes were saved, or the user chose not to save
    // them. False when the user cancelled, or when saving did not happen (a cancelled or failed export):
    // the document then stays as it is.
    bool AskToSaveChanges();
    // Opens a file in the format of its extension; a failure is reported and leaves the viewer as it was.
    bool OpenDocumentFile(const QString &fileName);
    void ShowModifiedState(bool modified);
    void RichEditChange();
    void ClipboardContentChanged();

    // Files dropped from the desktop: the first local file is opened after the save question (cancelling it
    // keeps the document); the others are ignored. False when there was no file name.
    bool openDroppedFiles(const QList<QUrl> &urls);

    // The selected text, as the look-ups send it.
    QString selectedText() const;
    // Where print jobs go instead of a printer: a PDF file (the print dialog can still change it).
    void setPrintOutputFile(const QString &fileName) { m_printOutputFile = fileName; }
    // The PDF file the print dialog proposes: beside the exported or opened file, named as it is with ".pdf";
    // in the home folder for a document that has no file of its own.
    QString proposedPrintFile() const;
    // The regulation's caption (its tab's caption): the file name that export and print to a file propose.
    void setDocumentCaption(const QString &caption) { m_caption = caption; }
    // The catalogue number of the regulation shown; 0 for a file opened by name (the command line, a drop).
    qint64 regulationNumber() const { return m_regulationNumber; }
    void setRegulationNumber(qint64 noData) { m_regulationNumber = noData; }
    // The name export proposes: the caption (or the opened file's name) made fit for a file name, with ".rtf";
    // empty when the document has neither.
    QString proposedExportName() const;
    // The folder the save dialogs start in: the one last used, else the program's folder when it can be
    // written, else the home folder.
    QString saveFolder() const;
    // Keyboard commands: Ctrl+F, F3, Shift+F3, Ctrl+P.
    QAction *EditFindItem = nullptr;
    QAction *EditFindNextItem = nullptr;
    QAction *EditFindPreviousItem = nullptr;
    QAction *FilePrintItem = nullptr;
    // Whether the last find from the dialog found its text.
    bool lastFindFound() const { return m_lastFindFound; }

    // How the text is shown; neither changes the document, its export or its print.
    // The lines break at the text area's width, or with "Lebar halaman" at the width of a page's text (17 cm, zoomed
    // with the text), scrolling sideways when the window is narrower. Tables and pictures wider than the window
    // scroll sideways in both.
    bool pageWidth() const { return m_pageWidth; }
    void setPageWidth(bool on);
    // The zoom of the rich text, 1 for 100 %: the text is laid out as on a screen of that many times the resolution.
    // Ctrl++ (and Ctrl+=) and Ctrl+- step through `kZoomSteps`, Ctrl+0 goes back to 100 %. The paragraph at the
    // top of the view stays there. A document shown as pages has the zoom of its pages instead, and the editing mode
    // shows the text at 100 % (its ruler measures the text as it is).
    qreal textZoom() const { return m_zoom; }
    void setTextZoom(qreal zoom);
    void zoomTextIn();
    void zoomTextOut();
    void resetTextZoom();
    void setTextZoomAllowed(bool allowed);
    static constexpr qreal kZoomSteps[] = {0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
    QAction *ZoomInItem = nullptr;
    QAction *ZoomOutItem = nullptr;
    QAction *ZoomResetItem = nullptr;
    QAction *PageWidthItem = nullptr;
    // "100%" in the tool bar while the rich text is shown.
    QLabel *TextZoomLabel = nullptr;

signals:
    // The document is now shown as pages, or as rich text again.
    void documentViewChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    qint64 m_regulationNumber = 0;
    void createControls();
    void createContextMenu();
    void createKeys();
    // The document's name for a file: the caption or the opened file's base name, without characters that
    // a file name cannot hold.
    void printToPdfFile(const QPrinter &printer);
    // Export of a document shown as pages: the PDF itself or its text.
    bool exportPdf(PdfViewing &pdf);
    QString documentFileBaseName() const;
    void FormShow();
    void showCaret();
    // What follows the text area's text and caret (the status bar, the format bar, the ruler, the outline's
    // heading) hears once of them as they stand, after a change made while the text area was kept quiet.
    void tellCaretFollowers();
    void FindDialogClosed();
    void findOnce(bool fromDialog);
    void showContextMenu(const QPoint &position);
    QString programFolder() const;
    void createZoomControls();
    // The line breaking and the zoom as chosen, the paragraph at the top of the view kept in place.
    void applyTextLayout();
    void showZoomState();
    int wrapWidth() const;

    class ZoomedScreen;
    std::unique_ptr<ZoomedScreen> m_zoomedScreen;
    qreal m_zoom = 1.0;
    bool m_pageWidth = false;
    bool m_zoomAllowed = true;

    MainWindowDoor *m_door;
    session::Session *m_session;
    QString m_printOutputFile;
    QString m_caption;
    bool m_shown = false;
    bool m_searchMade = false;
    bool m_frasa = false;
    bool m_lastFindFound = false;
    viewer::FindRequest m_lastFind;
};

} // namespace verdalis::ui
