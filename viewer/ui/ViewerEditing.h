#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace verdalis::ui {

class FormatBar;
class ProtectedTextGuard;
class Ruler;
class TDisplayIsiDokumen1;

// The viewer's editor: the main menu and speed bar, the format bar, the Format menu and the ruler, with
// the commands behind them. They stay hidden while the viewer reads; the toggle "Sunting" at the end of the
// viewer's tool bar makes the text editable and shows them, and switching it off asks to save the changes
// and hides them again. This is how the people who prepare the regulations mend a document.
//
// Owned by its viewer (a child named "ViewerEditor"); `attach` makes it once.
class TViewerEditor : public QObject
{
    Q_OBJECT

public:
    // The viewer's editor, made on the first call; later calls return the same one.
    static TViewerEditor *attach(TDisplayIsiDokumen1 *viewer);
    // The editor attached to a viewer, or null.
    static TViewerEditor *of(const TDisplayIsiDokumen1 *viewer);

    // The names of the undo and redo kinds: 0 none, 1 typing, 2 delete, 3 drag and drop, 4 cut, 5 paste.
    enum UndoKind { NoUndoName = 0, TypingUndo, DeleteUndo, DragDropUndo, CutUndo, PasteUndo };
    static QString undoName(int kind);
    // The kinds of the next undo and redo steps.
    int nextUndoKind() const;
    int nextRedoKind() const;

    bool isEditing() const { return m_editing; }
    // Editing on: the text becomes editable and the menu, the bars and the ruler show. Off: first the
    // viewer's save question (Ya saves or exports, Tidak keeps the changes unsaved, Batal stays in editing);
    // false when editing stays on.
    bool setEditing(bool on);

    // Controls, named as their objectName.
    QToolButton *Sunting = nullptr;  // at the end of the viewer's tool bar
    QMenuBar *MainMenu = nullptr;    // "&File", "&Edit", "&Insert", "F&ormat", "&Help"
    QWidget *EditingBars = nullptr;  // the speed bar and the format bar, and the ruler below them
    QToolBar *SpeedBar = nullptr;    // New, Open, Save, Print, Cut, Copy, Paste, Undo, Redo, Find
    FormatBar *FormatBar1 = nullptr; // objectName "FormatBar"
    Ruler *Ruler1 = nullptr;         // objectName "Ruler"
    ProtectedTextGuard *ProtectGuard = nullptr;

    // Menu items (objectName as the member), in menu order.
    QAction *FileNewItem = nullptr, *FileOpenItem = nullptr, *FileSaveItem = nullptr, *FileSaveAsItem = nullptr,
            *FileSaveSelectedItem = nullptr, *FilePrintItem = nullptr, *FileExitItem = nullptr;
    QAction *EditUndoItem = nullptr, *EditRedoItem = nullptr, *EditPasteSpecialItem = nullptr, *EditFindItem = nullptr,
            *EditFindNextItem = nullptr, *EditReplaceItem = nullptr, *EditObjPropsItem = nullptr;
    // Cut, Copy, Paste and Select All are the viewer's own context-menu items.
    QAction *InsertObjectItem = nullptr, *InsertBitmapItem = nullptr;
    QAction *FontItem = nullptr, *ParagraphItem = nullptr, *TabsItem = nullptr, *ProtectedItem = nullptr,
            *DisabledItem = nullptr, *HiddenItem = nullptr;
    QAction *HelpAboutItem = nullptr;

    // Commands.
    void FileOpen();
    void FileExit();
    void EditUndo();
    void EditRedo();
    void EditCut();
    void EditPaste();
    void EditPasteSpecialClick();
    void EditReplaceClick();
    void EditObjPropsItemClick();
    void InsertObject();
    void InsertBitmap();
    void HelpAbout();
    void SelectFont();
    void FormatParaAttributes();
    void FormatParaTabs();
    void ProtectedItemClick();
    void DisabledItemClick();
    void HiddenItemClick();

    // Puts every control in step with the selection (the format bar, the ruler, the Format menu's checks,
    // the caret position), with the viewer's FUpdating set for its duration.
    void SelectionChange();
    // The undo and redo items: enabled when the text can undo or redo, captioned "&Undo " and "&Redo "
    // with the name of the next step's kind.
    void RichEditChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TViewerEditor(TDisplayIsiDokumen1 *viewer);
    class HiddenTextMarks;

    void createMenu();
    void createMenuItems();
    void setMenuImages();
    void fillSpeedBar();
    void connectMenu();
    void createBars();
    QAction *item(QMenu *menu, const QString &name, const QString &caption, const QString &shortcut = QString());
    // Whether a format change of the active text may go ahead; beeps when it would change protected text.
    bool formatAllowed();
    bool insertAllowed();
    // Runs an edit as one undo step of the kind.
    void runNamed(int kind, const std::function<void()> &edit);
    // Names the steps a key press or drop adds (until the event loop runs again).
    void setPendingKind(int kind);
    void editingShown(bool on);
    void undoStepAdded();
    void undoPositionMoved();

    TDisplayIsiDokumen1 *m_viewer;
    HiddenTextMarks *m_marks = nullptr;
    bool m_editing = false;
    int m_pendingKind = NoUndoName;
    // The kind of each undo step, by the undo position at its end (Qt counts the commands of a step), and
    // the undo position last seen.
    QMap<int, int> m_kindAt;
    int m_position = 0;
    QList<QAction *> m_shortcutActions;
};

} // namespace verdalis::ui
