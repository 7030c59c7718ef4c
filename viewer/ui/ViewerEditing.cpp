/*
 * Adds an editing mode to the document viewer: a menu, tool bars and a ruler that stay hidden
 * until the Sunting button turns the mode on. Commands arrive from menu actions and from an event
 * filter on the text, and work on the viewer's text through cursors. A pending kind is set before
 * a named edit and filed under the document's undo position when the step is reported, so that
 * Undo and Redo can name it. Changes of caret and text come back through SelectionChange and
 * RichEditChange, which refresh the controls. The viewer's flags FUpdating and FProtectChanging
 * are shared by these parts.
 */
#include "viewer/ui/ViewerEditing.h"

#include "base/Theme.h"
#include "base/Version.h"
#include "viewer/CharacterProperties.h"
#include "viewer/EditorLimits.h"
#include "viewer/HiddenText.h"
#include "viewer/RtfFormat.h"
#include "viewer/ViewerText.h"
#include "viewer/ui/FormatBar.h"
#include "viewer/ui/ProtectedTextGuard.h"
#include "viewer/ui/Ruler.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/TParagraphFormatForm.h"
#include "viewer/ui/TTabsForm.h"
#include "widgets/Dialogs.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace verdalis::ui {

namespace {

// RAII guards for the viewer's flags.
struct FlagScope
{
    // The destructor clears the flag rather than restoring its former value, so two guards on the
    // same flag must not be nested: the inner one would end the outer one's effect.
    // SelectionChange tests the flag before it makes its guard.
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;
    bool &m_flag;
};

// The picture at the caret: the selected one, or the one right before or after the caret.
QTextCursor pictureAt(const QTextCursor &cursor)
{
    // A picture is one object replacement character with an image format. Both are tested, because
    // that character can also stand for other embedded objects.
    auto isPicture = [](const QTextCursor &c) {
        return c.charFormat().isImageFormat() && c.selectedText() == QString(QChar::ObjectReplacementCharacter);
    };
    if (cursor.hasSelection()) {
        // A selection counts only if it is exactly the picture, so a picture selected together
        // with a letter gives a null cursor instead of a guess.
        return cursor.selectionEnd() - cursor.selectionStart() == 1 && isPicture(cursor) ? cursor : QTextCursor();
    }
    // With the caret at 5 this tries the character from 4 to 5 first, then the one from 5 to 6, so
    // the picture before the caret wins between two. At position 0 there is nothing before the
    // caret and the first try is skipped.
    for (int from : {cursor.position() - 1, cursor.position()}) {
        if (from < 0) {
            continue;
        }
        QTextCursor c(cursor.document());
        c.setPosition(from);
        // The move fails at the end of the document, where no character follows.
        if (!c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)) {
            continue;
        }
        if (isPicture(c)) {
            return c;
        }
    }
    return QTextCursor();
}

// Puts a picture into the document as a resource of its own and inserts it at the cursor.
void insertPicture(QTextCursor &cursor, const QImage &image)
{
    // The counter is shared by all documents of the running program and goes up before use, so the
    // first picture is verdalis-picture-1 and no later one takes its name. A repeated name within
    // a document would replace the resource that an earlier picture shows.
    static int serial = 0;
    const QUrl name(QStringLiteral("verdalis-picture-%1").arg(++serial));
    cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    // The name is the only link between the inserted character and the image, so it must be the
    // same as the resource's name above.
    format.setName(name.toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    cursor.insertImage(format);
}

} // namespace

// Marks where hidden text lies while the document is edited: a small dotted bracket at each place, with the
// hidden text as its tooltip. Hidden text itself never stands in the text (viewer/HiddenText.h).
class TViewerEditor::HiddenTextMarks : public QWidget
{
public:
    // A child of the viewport, so that its coordinates are those of cursorRect and of the
    // viewport's mouse events. No layout sizes it; editingShown and the event filter's Resize case
    // do.
    explicit HiddenTextMarks(QTextEdit *editor) : QWidget(editor->viewport()), m_editor(editor)
    {
        setObjectName(QStringLiteral("HiddenTextMarks"));
        // Clicks and tooltip events go through to the text below, which is why the tooltip is made
        // in the viewport's event filter and not here.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // The places, found again after each change of the text.
    const QList<viewer::HiddenSpot> &spots() const
    {
        // The search goes through the document, so its result is kept for painting and tooltips
        // until textChanged drops it. An empty list is a result too, which the optional keeps
        // apart from not yet searched.
        if (!m_spots) {
            m_spots = viewer::hiddenSpots(*m_editor->document());
        }
        return *m_spots;
    }
    void textChanged()
    {
        // Dropped even while the marks are hidden: old positions could lie beyond the end of a
        // shortened text when the marks are shown again.
        m_spots.reset();
        if (isVisible()) {
            update();
        }
    }

    // Gives the mark's place in viewport coordinates, so it moves with scrolling and must not be
    // stored. It is 5 pixels wide around the caret line: a caret at x = 100 gives the pixels 98 to
    // 102.
    QRect markOf(const viewer::HiddenSpot &spot) const
    {
        QTextCursor at(m_editor->document());
        at.setPosition(spot.position);
        const QRect caret = m_editor->cursorRect(at);
        return QRect(caret.left() - 2, caret.top(), 5, caret.height());
    }

    // The mark is widened by 2 pixels on either side, to 9 in all, since 5 are hard to hit with
    // the mouse. Where marks overlap, the first place in the list answers; away from them the
    // result is empty.
    QString textAt(const QPoint &point) const
    {
        for (const viewer::HiddenSpot &spot : spots()) {
            if (markOf(spot).adjusted(-2, 0, 2, 0).contains(point)) {
                return spot.text();
            }
        }
        return QString();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor mark(214, 88, 24);
        for (const viewer::HiddenSpot &spot : spots()) {
            const QRect place = markOf(spot);
            // Places scrolled out of view are passed over.
            if (!place.intersects(rect())) {
                continue;
            }
            const double x = place.left() + 2.5;
            p.setPen(QPen(mark, 1, Qt::DotLine));
            p.drawLine(QPointF(x, place.top() + 4), QPointF(x, place.bottom()));
            // A small flag above the line: hidden text lies here.
            p.setPen(Qt::NoPen);
            p.setBrush(mark);
            p.drawPolygon(
                QPolygonF({QPointF(x - 3, place.top()), QPointF(x + 3, place.top()), QPointF(x, place.top() + 4)}));
        }
    }

private:
    QTextEdit *m_editor;
    mutable std::optional<QList<viewer::HiddenSpot>> m_spots;
};

namespace {

// "Replace": finds a text and replaces it, once or everywhere, in the editor.
class ReplaceDialog : public QDialog
{
public:
    // The viewer gives the text and its flags, the guard decides whether a single replacement may
    // be made. Both are only borrowed and must outlive the dialog, which EditReplaceClick runs
    // modally on its stack.
    ReplaceDialog(TDisplayIsiDokumen1 *viewer, ProtectedTextGuard *guard)
        : QDialog(viewer), m_viewer(viewer), m_guard(guard)
    {
        setObjectName(QStringLiteral("ReplaceDialog"));
        setWindowTitle(QStringLiteral("Replace"));
        eFindText = new QLineEdit(this);
        eFindText->setObjectName(QStringLiteral("eFindText"));
        eReplaceText = new QLineEdit(this);
        eReplaceText->setObjectName(QStringLiteral("eReplaceText"));
        cbWholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
        cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
        cbMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
        cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Fi&nd what:"), eFindText);
        form->addRow(QStringLiteral("Re&place with:"), eReplaceText);
        form->addRow(cbWholeWord);
        form->addRow(cbMatchCase);
        auto *buttons = new QVBoxLayout;
        bFindNext = button(buttons, QStringLiteral("bFindNext"), QStringLiteral("&Find Next"));
        bReplace = button(buttons, QStringLiteral("bReplace"), QStringLiteral("&Replace"));
        bReplaceAll = button(buttons, QStringLiteral("bReplaceAll"), QStringLiteral("Replace &All"));
        bCancel = button(buttons, QStringLiteral("bCancel"), QStringLiteral("Cancel"));
        buttons->addStretch(1);
        auto *layout = new QHBoxLayout(this);
        layout->addLayout(form, 1);
        layout->addLayout(buttons);
        // Since the buttons are not auto-default, Enter keeps meaning Find Next even when another
        // button has the focus.
        bFindNext->setDefault(true);
        connect(bFindNext, &QPushButton::clicked, this, [this] { findNext(); });
        connect(bReplace, &QPushButton::clicked, this, [this] { replaceOnce(); });
        connect(bReplaceAll, &QPushButton::clicked, this, [this] { replaceAll(); });
        connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
        const QString selection = viewer->selectedText();
        // A selection is offered as the text to find only if it lies within one paragraph, since
        // the field holds a single line.
        if (!selection.isEmpty() && !selection.contains(QChar::ParagraphSeparator)) {
            eFindText->setText(selection);
        }
    }

    QLineEdit *eFindText;
    QLineEdit *eReplaceText;
    QCheckBox *cbWholeWord;
    QCheckBox *cbMatchCase;
    QPushButton *bFindNext;
    QPushButton *bReplace;
    QPushButton *bReplaceAll;
    QPushButton *bCancel;

private:
    // The button has no parent yet. It gets the dialog as its parent when the finished layout is
    // added to the dialog's own layout.
    static QPushButton *button(QVBoxLayout *layout, const QString &name, const QString &caption)
    {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        b->setAutoDefault(false);
        layout->addWidget(b);
        return b;
    }

    // Read from the fields at each search, so that a change made between two clicks counts at
    // once.
    viewer::FindRequest request() const
    {
        viewer::FindRequest r;
        r.text = eFindText->text();
        r.wholeWord = cbWholeWord->isChecked();
        r.matchCase = cbMatchCase->isChecked();
        return r;
    }

    // Tells whether the selection already is the text to find, as it is after a successful Find
    // Next. It follows the Match case box: with the box off, a selected "Surat" matches "surat".
    // An empty selection never matches, not even an empty search text.
    bool selectionMatches() const
    {
        const QString selected = m_viewer->Editor->textCursor().selectedText();
        return !selected.isEmpty() &&
               selected.compare(eFindText->text(),
                                cbMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
    }

    // Searches from the editor's caret and selects what it finds; that selection is what
    // replaceOnce then replaces. An empty search text does nothing, and a failed search is
    // reported by the viewer and leaves the selection as it was.
    bool findNext()
    {
        if (eFindText->text().isEmpty()) {
            return false;
        }
        const QTextCursor found =
            viewer::findFrom(*m_viewer->Editor->document(), request(), m_viewer->Editor->textCursor());
        if (found.isNull()) {
            m_viewer->EditorTextNotFound(eFindText->text());
            return false;
        }
        m_viewer->Editor->setTextCursor(found);
        return true;
    }

    // Replaces only a selection that already matches, then goes on to the next match. The first
    // click on an unselected text therefore just finds it, and the user sees what the second click
    // will replace.
    void replaceOnce()
    {
        if (selectionMatches()) {
            // On a refusal the selection stays where it is, so the user sees which text is
            // protected.
            if (!m_guard->allows(viewer::TextEdit::Insert)) {
                QApplication::beep();
                return;
            }
            m_viewer->Editor->textCursor().insertText(eReplaceText->text());
        }
        findNext();
    }

    void replaceAll()
    {
        if (eFindText->text().isEmpty()) {
            return;
        }
        QTextDocument *document = m_viewer->Editor->document();
        QTextCursor from(document);
        QTextCursor edit(document);
        int replaced = 0;
        int refused = 0;
        // Opened on a cursor of its own that does no editing: the block belongs to the document,
        // so the replacements made through the other cursors fall into it and one Undo takes them
        // all back.
        edit.beginEditBlock();
        for (QTextCursor found = viewer::findFrom(*document, request(), from); !found.isNull();
             found = viewer::findFrom(*document, request(), from)) {
            // Protected matches are counted and passed over, not treated as the end of the run.
            // The match becomes the next starting point, so that the search moves on from it.
            if (viewer::touchesProtectedText(found) && !m_viewer->FProtectChanging) {
                ++refused;
                from = found;
                continue;
            }
            found.insertText(eReplaceText->text());
            ++replaced;
            // After insertText the cursor stands behind the new text. Replacing "a" with "aa" thus
            // hands the next search a start after both letters, not before them.
            from = found;
        }
        edit.endEditBlock();
        // The message is in the language of the interface: how many were replaced and, if there
        // were any, how many in protected text were not.
        QString text = QStringLiteral("%1 kali diganti.").arg(replaced);
        if (refused > 0) {
            text += QStringLiteral(" %1 di teks yang dilindungi tidak diganti.").arg(refused);
        }
        Dialogs::information(this, windowTitle(), text);
    }

    TDisplayIsiDokumen1 *m_viewer;
    ProtectedTextGuard *m_guard;
};

// "Paste Special": the clipboard's content in one of the forms the text can take.
class PasteSpecialDialog : public QDialog
{
public:
    enum Form { RichText, PlainText, Picture };

    explicit PasteSpecialDialog(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("PasteSpecialDialog"));
        setWindowTitle(QStringLiteral("Paste Special"));
        PasteFormats = new QListWidget(this);
        PasteFormats->setObjectName(QStringLiteral("PasteFormats"));
        // The clipboard may have no data object at all, hence the null tests below. Only forms it
        // can deliver are listed, the richest text first.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        auto add = [this](const QString &caption, Form form) {
            auto *entry = new QListWidgetItem(caption, PasteFormats);
            // The form travels with the entry, because the row number depends on which forms are
            // on offer: with a picture alone, Picture is row 0.
            entry->setData(Qt::UserRole, int(form));
        };
        if (data != nullptr && data->hasHtml()) {
            add(QStringLiteral("Formatted text (HTML)"), RichText);
        }
        if (data != nullptr && data->hasText()) {
            add(QStringLiteral("Unformatted text"), PlainText);
        }
        if (data != nullptr && data->hasImage()) {
            add(QStringLiteral("Picture"), Picture);
        }
        // Selects the first form for a quick OK. In an empty list it selects nothing, and chosen()
        // then gives -1.
        PasteFormats->setCurrentRow(0);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(PasteFormats, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("&As:"), this));
        layout->addWidget(PasteFormats);
        layout->addWidget(buttons);
    }

    // Returns one of the Form values, or -1 when nothing is selected; the caller must test for -1
    // before it pastes, as OK stays enabled with an empty list.
    int chosen() const
    {
        const QListWidgetItem *current = PasteFormats->currentItem();
        return current ? current->data(Qt::UserRole).toInt() : -1;
    }

    QListWidget *PasteFormats;
};

// "Object Properties" of a picture: its shown size and its description.
class ObjectPropertiesDialog : public QDialog
{
public:
    // Only fills its fields from the format. The caller reads them after OK and changes the
    // picture itself.
    ObjectPropertiesDialog(const QTextImageFormat &format, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("ObjectPropertiesDialog"));
        setWindowTitle(QStringLiteral("Object Properties"));
        ObjWidth = spin(QStringLiteral("ObjWidth"), qRound(format.width()));
        ObjHeight = spin(QStringLiteral("ObjHeight"), qRound(format.height()));
        ObjDescription = new QLineEdit(format.stringProperty(viewer::RtfFormat::PictureDescriptionProperty), this);
        ObjDescription->setObjectName(QStringLiteral("ObjDescription"));
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("&Width (pixels):"), ObjWidth);
        form->addRow(QStringLiteral("&Height (pixels):"), ObjHeight);
        form->addRow(QStringLiteral("&Description:"), ObjDescription);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
    }

    QSpinBox *ObjWidth;
    QSpinBox *ObjHeight;
    QLineEdit *ObjDescription;

private:
    QSpinBox *spin(const QString &name, int value)
    {
        auto *box = new QSpinBox(this);
        box->setObjectName(name);
        // Sizes are whole pixels from 1 to 4000. The range is set before the value, because a new
        // spin box ends at 99 and would cut a width of 640 down to that.
        box->setRange(1, 4000);
        box->setValue(std::max(1, value));
        box->setAlignment(Qt::AlignRight);
        return box;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Making it

TViewerEditor *TViewerEditor::attach(TDisplayIsiDokumen1 *viewer)
{
    if (viewer == nullptr) {
        return nullptr;
    }
    // A viewer gets one editor at most, so attaching twice gives the same object and does not add
    // a second menu and button.
    if (TViewerEditor *existing = of(viewer)) {
        return existing;
    }
    return new TViewerEditor(viewer);
}

// Finds the editor by the object name its constructor sets, among the viewer's direct children
// only. No pointer is stored anywhere for this, so renaming the object would make attach build a
// second editor.
TViewerEditor *TViewerEditor::of(const TDisplayIsiDokumen1 *viewer)
{
    return viewer ? viewer->findChild<TViewerEditor *>(QStringLiteral("ViewerEditor"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The viewer is the parent and deletes the editor with itself. The order of the steps matters: the
// bars come before the menu, which fills the speed bar, and both come before the signals and the
// first refresh, which use their pointers.
TViewerEditor::TViewerEditor(TDisplayIsiDokumen1 *viewer) : QObject(viewer), m_viewer(viewer)
{
    setObjectName(QStringLiteral("ViewerEditor"));
    QTextEdit *editor = viewer->Editor;
    ProtectGuard = new ProtectedTextGuard(editor, &viewer->FProtectChanging);
    createBars();
    createMenu();
    m_marks = new HiddenTextMarks(editor);

    auto *layout = qobject_cast<QBoxLayout *>(viewer->layout());
    if (layout != nullptr) {
        layout->insertWidget(0, MainMenu);
        // The index of the text is asked for after the menu has been inserted at 0, which moved it
        // down by one. The bars so land directly above the text.
        layout->insertWidget(layout->indexOf(editor), EditingBars);
    }
    MainMenu->hide();
    EditingBars->hide();

    Sunting = new QToolButton(viewer->ToolBar2);
    Sunting->setObjectName(QStringLiteral("Sunting"));
    Sunting->setText(QStringLiteral("Sunting"));
    Sunting->setToolTip(QStringLiteral("Sunting dokumen"));
    Sunting->setIcon(icon(QStringLiteral("editing")));
    Sunting->setIconSize(QSize(16, 16));
    Sunting->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Sunting->setCheckable(true);
    Sunting->setAutoRaise(true);
    Sunting->setFixedHeight(25);
    Sunting->setCursor(Qt::PointingHandCursor);
    // Checked: tinted, in a blue frame as wide as the focus frame the tool bar gives its buttons.
    // The tint keeps black text on it in every palette.
    const theme::Surface checkedTint{QColor(205, 222, 250), Qt::black};
    Sunting->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 4px; }"
                                          "QToolButton:checked { %1 border-color: rgb(52, 101, 196); }"
                                          "QToolButton:checked:focus { border-color: rgb(9, 59, 144); }")
                               .arg(theme::surfaceCss(checkedTint)));
    viewer->ToolBar2->addSeparator();
    viewer->ToolBar2->addWidget(Sunting);
    // Uses clicked, which only the user's action sends, and not toggled: the setChecked calls here
    // and in editingShown must not start another switch. The button has already flipped by now, so
    // a refused switch sets it back.
    connect(Sunting, &QToolButton::clicked, this, [this](bool on) {
        if (!setEditing(on)) {
            Sunting->setChecked(m_editing);
        }
    });

    QTextDocument *document = editor->document();
    connect(editor, &QTextEdit::cursorPositionChanged, this, &TViewerEditor::SelectionChange);
    connect(editor, &QTextEdit::selectionChanged, this, &TViewerEditor::SelectionChange);
    connect(editor, &QTextEdit::currentCharFormatChanged, this, [this, editor](const QTextCharFormat &format) {
        // What is typed after the character that carries hidden text must not carry it too.
        if (format.hasProperty(viewer::RtfFormat::HiddenTextBeforeProperty) && !editor->textCursor().hasSelection()) {
            QTextCharFormat typing = format;
            typing.clearProperty(viewer::RtfFormat::HiddenTextBeforeProperty);
            // This sends the same signal again, but by then the property is gone and the second
            // call passes the test above. With a selection the format would be applied to the
            // selected text itself and strip the hidden text from it, hence the test for a
            // selection.
            editor->setCurrentCharFormat(typing);
        }
        SelectionChange();
    });
    // Sent once for each new undo step, at once and while the pending kind is still set. Typing
    // that Qt merges into the step before does not send it.
    connect(document, &QTextDocument::undoCommandAdded, this, &TViewerEditor::undoStepAdded);
    connect(document, &QTextDocument::undoAvailable, this, &TViewerEditor::RichEditChange);
    connect(document, &QTextDocument::redoAvailable, this, &TViewerEditor::RichEditChange);
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        RichEditChange();
        m_marks->textChanged();
    });
    // The marks lie over the viewport and do not scroll with its content, so they are painted
    // again at each scroll.
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, m_marks, qOverload<>(&QWidget::update));
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, m_marks, qOverload<>(&QWidget::update));
    connect(FormatBar1, &FormatBar::formatChanged, this, &TViewerEditor::SelectionChange);
    connect(Ruler1, &Ruler::indentsChanged, this, &TViewerEditor::SelectionChange);
    // Paste Special follows the viewer's Paste item, so whatever enables or disables pasting there
    // holds for both.
    connect(viewer->PasteItm, &QAction::changed, this,
            [this] { EditPasteSpecialItem->setEnabled(m_viewer->PasteItm->isEnabled()); });
    // Qt asks the filter installed last first, so this one sees a key before filters put on the
    // editor earlier. The viewport is watched too, because drops, resizing and tooltips arrive
    // there and not at the editor.
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    // Brings the items and bars into line with the document as it stands, before any signal has
    // come.
    RichEditChange();
    SelectionChange();
}

// Makes a menu action owned by the viewer. Those with a shortcut are also listed in
// m_shortcutActions, which editingShown adds to the viewer and takes away again; an action made
// without this method has to be handled there by itself.
QAction *TViewerEditor::item(QMenu *menu, const QString &name, const QString &caption, const QString &shortcut)
{
    auto *action = new QAction(caption, m_viewer);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // The key works while the focus is in the viewer or one of its children, so viewers in one
        // window do not compete for it.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_shortcutActions.append(action);
    }
    menu->addAction(action);
    return action;
}

// Builds the speed bar and format bar side by side with the ruler below. The speed bar stays empty
// here, as its actions do not exist until createMenu runs.
void TViewerEditor::createBars()
{
    QTextEdit *editor = m_viewer->Editor;
    EditingBars = new QWidget(m_viewer);
    EditingBars->setObjectName(QStringLiteral("EditingBars"));
    EditingBars->setAutoFillBackground(true);
    EditingBars->setStyleSheet(
        QStringLiteral("#EditingBars { background: rgb(236, 241, 251); border-bottom: 1px solid rgb(200, 210, 230); }"
                       "QToolBar { background: transparent; border: none; spacing: 1px; }"));
    auto *column = new QVBoxLayout(EditingBars);
    column->setContentsMargins(2, 1, 2, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    SpeedBar = new QToolBar(EditingBars);
    SpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    SpeedBar->setWindowTitle(QStringLiteral("File"));
    SpeedBar->setIconSize(QSize(16, 16));
    SpeedBar->setMovable(false);
    FormatBar1 = new FormatBar(editor, EditingBars);
    // The format bar looks at the same flag as the guard and ProtectedItemClick, so a change of
    // protection counts for all of them at once.
    FormatBar1->setProtectChangingFlag(&m_viewer->FProtectChanging);
    row->addWidget(SpeedBar);
    auto *divider = new QFrame(EditingBars);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    row->addWidget(divider);
    row->addWidget(FormatBar1);
    row->addStretch(1);
    column->addLayout(row);
    Ruler1 = new Ruler(editor, EditingBars);
    column->addWidget(Ruler1);
}

// The items come first, since the other three steps use their pointers.
void TViewerEditor::createMenu()
{
    createMenuItems();
    setMenuImages();
    fillSpeedBar();
    connectMenu();
}

void TViewerEditor::createMenuItems()
{
    TDisplayIsiDokumen1 *v = m_viewer;
    MainMenu = new QMenuBar(v);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Keeps the menu inside the viewer on platforms that would move it to the top of the screen.
    MainMenu->setNativeMenuBar(false);

    QMenu *file = MainMenu->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    FileNewItem = item(file, QStringLiteral("FileNewItem"), QStringLiteral("&New"), QStringLiteral("Ctrl+N"));
    FileOpenItem = item(file, QStringLiteral("FileOpenItem"), QStringLiteral("&Open..."), QStringLiteral("Ctrl+O"));
    FileSaveItem = item(file, QStringLiteral("FileSaveItem"), QStringLiteral("&Save"), QStringLiteral("Ctrl+S"));
    FileSaveAsItem = item(file, QStringLiteral("FileSaveAsItem"), QStringLiteral("Save &As..."));
    FileSaveSelectedItem = item(file, QStringLiteral("FileSaveSelectedItem"), QStringLiteral("Save Selec&ted..."));
    file->addSeparator();
    FilePrintItem = item(file, QStringLiteral("FilePrintItem"), QStringLiteral("&Print"), QStringLiteral("Ctrl+P"));
    file->addSeparator();
    FileExitItem = item(file, QStringLiteral("FileExitItem"), QStringLiteral("E&xit"), QStringLiteral("Alt+X"));

    QMenu *edit = MainMenu->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // The caption ends in a space because RichEditChange appends the name of the step, as in "Undo
    // typing".
    EditUndoItem = item(edit, QStringLiteral("EditUndoItem"), QStringLiteral("&Undo "), QStringLiteral("Ctrl+Z"));
    EditRedoItem = item(edit, QStringLiteral("EditRedoItem"), QStringLiteral("&Redo "), QStringLiteral("Ctrl+Y"));
    edit->addSeparator();
    // The context menu's own items, so that each key has one action.
    v->CutItm->setShortcut(QKeySequence::Cut);
    // These items belong to the viewer and were not made by item(), so they are missing from
    // m_shortcutActions; editingShown switches their keys in a loop of its own.
    v->PasteItm->setShortcut(QKeySequence::Paste);
    edit->addAction(v->CutItm);
    edit->addAction(v->CopyItm);
    edit->addAction(v->PasteItm);
    EditPasteSpecialItem = item(edit, QStringLiteral("EditPasteSpecialItem"), QStringLiteral("Paste &Special..."));
    edit->addSeparator();
    edit->addAction(v->SelectAll1);
    edit->addSeparator();
    EditFindItem = item(edit, QStringLiteral("EditFindItem"), QStringLiteral("&Find..."), QStringLiteral("Ctrl+F"));
    EditFindNextItem =
        item(edit, QStringLiteral("EditFindNextItem"), QStringLiteral("Find &Next"), QStringLiteral("F3"));
    EditReplaceItem =
        item(edit, QStringLiteral("EditReplaceItem"), QStringLiteral("R&eplace..."), QStringLiteral("Ctrl+H"));
    edit->addSeparator();
    EditObjPropsItem = item(edit, QStringLiteral("EditObjPropsItem"), QStringLiteral("&Object Properties..."),
                            QStringLiteral("Alt+Return"));

    QMenu *insert = MainMenu->addMenu(QStringLiteral("&Insert"));
    insert->setObjectName(QStringLiteral("InsertMenu"));
    InsertObjectItem = item(insert, QStringLiteral("InsertObjectItem"), QStringLiteral("&Object..."));
    InsertBitmapItem = item(insert, QStringLiteral("InsertBitmapItem"), QStringLiteral("&Picture..."));

    QMenu *format = MainMenu->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("FormatMenu"));
    FontItem = item(format, QStringLiteral("FontItem"), QStringLiteral("&Font..."));
    ParagraphItem = item(format, QStringLiteral("ParagraphItem"), QStringLiteral("&Paragraph..."));
    TabsItem = item(format, QStringLiteral("TabsItem"), QStringLiteral("&Tabs..."));
    format->addSeparator();
    ProtectedItem = item(format, QStringLiteral("ProtectedItem"), QStringLiteral("Pr&otected"));
    DisabledItem = item(format, QStringLiteral("DisabledItem"), QStringLiteral("&Disabled"));
    HiddenItem = item(format, QStringLiteral("HiddenItem"), QStringLiteral("&Hidden"));
    // Being checkable, these flip their mark at the click, before their handler runs. A handler
    // that refuses must set the mark back from the text.
    for (QAction *check : {ProtectedItem, DisabledItem, HiddenItem}) {
        check->setCheckable(true);
    }
    // Qt's rich text has the second and third feature sets: Disabled and Hidden are always enabled.
    static_assert(viewer::RichTextFeatureSet >= 2);

    QMenu *help = MainMenu->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    HelpAboutItem = item(help, QStringLiteral("HelpAboutItem"), QStringLiteral("&About..."));
}

// Items without an entry here simply show no image. The icon belongs to the action, so the menus
// and the speed bar share it.
void TViewerEditor::setMenuImages()
{
    const TDisplayIsiDokumen1 *v = m_viewer;
    // The images of the menu items and the speed bar, and of the context menu's Cut, Copy and Paste.
    const std::pair<QAction *, const char *> images[] = {
        {FileNewItem, "file-new"},
        {FileOpenItem, "file-open"},
        {FileSaveItem, "file-save"},
        {FilePrintItem, "file-print"},
        {v->CutItm, "edit-cut"},
        {v->CopyItm, "edit-copy"},
        {v->PasteItm, "edit-paste"},
        {EditUndoItem, "edit-undo"},
        {EditRedoItem, "edit-redo"},
        {EditFindItem, "edit-find"},
        {InsertBitmapItem, "insert-picture"},
        {FontItem, "format-font"},
        {ParagraphItem, "format-paragraph"},
        {TabsItem, "format-tabs"},
    };
    for (const auto &[action, image] : images) {
        action->setIcon(icon(QString::fromLatin1(image)));
    }
}

// The same action objects stand in the menu and on the bar, so enabling, icon and command need no
// second wiring here.
void TViewerEditor::fillSpeedBar()
{
    const TDisplayIsiDokumen1 *v = m_viewer;
    // The speed bar: its buttons run the menu commands of the same name.
    for (QAction *action : {FileNewItem, FileOpenItem, FileSaveItem, FilePrintItem}) {
        SpeedBar->addAction(action);
    }
    SpeedBar->addSeparator();
    for (QAction *action : {v->CutItm, v->CopyItm, v->PasteItm}) {
        SpeedBar->addAction(action);
    }
    SpeedBar->addSeparator();
    SpeedBar->addAction(EditUndoItem);
    SpeedBar->addAction(EditRedoItem);
    SpeedBar->addSeparator();
    SpeedBar->addAction(EditFindItem);
    const QList<std::pair<QAction *, QString>> hints = {
        {FileNewItem, QStringLiteral("New")},   {FileOpenItem, QStringLiteral("Open")},
        {FileSaveItem, QStringLiteral("Save")}, {FilePrintItem, QStringLiteral("Print")},
        {EditUndoItem, QStringLiteral("Undo")}, {EditRedoItem, QStringLiteral("Redo")},
        {EditFindItem, QStringLiteral("Find")},
    };
    for (const auto &[action, hint] : hints) {
        // The tool bar makes a button when an action is added, so this has to follow the filling
        // above. The buttons get names such as SpeedButtonNew.
        if (QWidget *button = SpeedBar->widgetForAction(action)) {
            button->setObjectName(QStringLiteral("SpeedButton") + hint);
            button->setToolTip(hint);
        }
    }
}

// Commands that need no editing rules go straight to the viewer; the others go through methods
// here, which add the checks for read-only and protected text, the undo names or the refresh of
// the controls.
void TViewerEditor::connectMenu()
{
    TDisplayIsiDokumen1 *v = m_viewer;
    connect(FileNewItem, &QAction::triggered, v, &TDisplayIsiDokumen1::FileNew);
    connect(FileOpenItem, &QAction::triggered, this, &TViewerEditor::FileOpen);
    connect(FileSaveItem, &QAction::triggered, v, &TDisplayIsiDokumen1::FileSave);
    connect(FileSaveAsItem, &QAction::triggered, v, &TDisplayIsiDokumen1::FileSaveAs);
    connect(FileSaveSelectedItem, &QAction::triggered, v, &TDisplayIsiDokumen1::FileSaveSelected);
    connect(FilePrintItem, &QAction::triggered, v, &TDisplayIsiDokumen1::FilePrint);
    connect(FileExitItem, &QAction::triggered, this, &TViewerEditor::FileExit);
    connect(EditUndoItem, &QAction::triggered, this, &TViewerEditor::EditUndo);
    connect(EditRedoItem, &QAction::triggered, this, &TViewerEditor::EditRedo);
    // The viewer's Cut and Paste items run these instead of its own commands: the protected-text rule and
    // the undo names.
    disconnect(v->CutItm, &QAction::triggered, v, nullptr);
    // The null slot drops every connection from the item to the viewer. One left in place would
    // paste a second time, since EditPaste calls the viewer's paste itself.
    disconnect(v->PasteItm, &QAction::triggered, v, nullptr);
    connect(v->CutItm, &QAction::triggered, this, &TViewerEditor::EditCut);
    connect(v->PasteItm, &QAction::triggered, this, &TViewerEditor::EditPaste);
    connect(EditPasteSpecialItem, &QAction::triggered, this, &TViewerEditor::EditPasteSpecialClick);
    connect(EditFindItem, &QAction::triggered, v, &TDisplayIsiDokumen1::EditFindClick);
    connect(EditFindNextItem, &QAction::triggered, v, &TDisplayIsiDokumen1::EditFindNextItemClick);
    connect(EditReplaceItem, &QAction::triggered, this, &TViewerEditor::EditReplaceClick);
    connect(EditObjPropsItem, &QAction::triggered, this, &TViewerEditor::EditObjPropsItemClick);
    connect(InsertObjectItem, &QAction::triggered, this, &TViewerEditor::InsertObject);
    connect(InsertBitmapItem, &QAction::triggered, this, &TViewerEditor::InsertBitmap);
    connect(FontItem, &QAction::triggered, this, &TViewerEditor::SelectFont);
    connect(ParagraphItem, &QAction::triggered, this, &TViewerEditor::FormatParaAttributes);
    connect(TabsItem, &QAction::triggered, this, &TViewerEditor::FormatParaTabs);
    connect(ProtectedItem, &QAction::triggered, this, &TViewerEditor::ProtectedItemClick);
    connect(DisabledItem, &QAction::triggered, this, &TViewerEditor::DisabledItemClick);
    connect(HiddenItem, &QAction::triggered, this, &TViewerEditor::HiddenItemClick);
    connect(HelpAboutItem, &QAction::triggered, this, &TViewerEditor::HelpAbout);
}

// ---------------------------------------------------------------------------------------------------------
// The editing mode

bool TViewerEditor::setEditing(bool on)
{
    // Asking for the state already reached counts as success and asks the user nothing.
    if (on == m_editing) {
        return true;
    }
    // Only leaving the mode can fail: the user is asked about unsaved changes, and a refusal keeps
    // the mode, the bars and m_editing as they are.
    if (!on && !m_viewer->AskToSaveChanges()) {
        return false;
    }
    m_editing = on;
    editingShown(on);
    return true;
}

// Turns the whole interface to one state. It changes neither m_editing nor the document's text,
// and asks nothing; setEditing has done that before.
void TViewerEditor::editingShown(bool on)
{
    QTextBrowser *editor = m_viewer->Editor;
    // This also replaces the interaction flags, so the flags for reading have to be set after it.
    editor->setReadOnly(!on);
    if (!on) {
        // As the viewer reads: selectable text and links.
        editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                        Qt::LinksAccessibleByMouse);
    }
    editor->setAcceptDrops(on);
    MainMenu->setVisible(on);
    EditingBars->setVisible(on);
    // Sized before it is shown and raised above the text, as no layout does this.
    m_marks->setGeometry(editor->viewport()->rect());
    m_marks->setVisible(on);
    m_marks->raise();
    m_viewer->CutItm->setVisible(on);
    m_viewer->PasteItm->setVisible(on);
    // Outside the mode the keys are taken from the viewer, so that Ctrl+N or Ctrl+H does not run
    // an editing command while a document is only read.
    for (QAction *action : m_shortcutActions) {
        if (on) {
            m_viewer->addAction(action);
        } else {
            m_viewer->removeAction(action);
        }
    }
    for (QAction *action : {m_viewer->CutItm, m_viewer->PasteItm}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (on) {
            m_viewer->addAction(action);
        } else {
            m_viewer->removeAction(action);
        }
    }
    Sunting->setChecked(on);
    // The ruler measures the text as it is: edited at 100 %.
    m_viewer->setTextZoomAllowed(!on);
    // The refreshes come after the switch because they read the new state: RichEditChange, for
    // one, disables Undo while the text is read-only. The ruler is measured again once its bar is
    // visible, and the focus goes back to the text last.
    m_viewer->ShowCaretPosition();
    m_viewer->ClipboardContentChanged();
    RichEditChange();
    SelectionChange();
    Ruler1->RulerResize();
    m_viewer->FocusText();
}

// ---------------------------------------------------------------------------------------------------------
// The selection-change update, undo and redo

void TViewerEditor::SelectionChange()
{
    // Refreshing the ruler and the format bar can make them signal a change, and those signals
    // lead back here. While the flag is up such a call is dropped, which stops the loop.
    if (m_viewer->FUpdating) {
        return;
    }
    FlagScope updating(m_viewer->FUpdating);
    const QTextCursor cursor = m_viewer->Editor->textCursor();
    Ruler1->SelectionChange();
    FormatBar1->SelectionChange();
    // The check marks are read from the text at the caret or selection and not remembered, so they
    // are right after undo and loading too.
    ProtectedItem->setChecked(viewer::hasCharacterProperty(cursor, viewer::CharacterProperty::Protected));
    DisabledItem->setChecked(viewer::hasCharacterProperty(cursor, viewer::CharacterProperty::Disabled));
    HiddenItem->setChecked(viewer::hasHiddenText(cursor));
    m_viewer->ShowCaretPosition();
}

// The kind is an index into the table: 1 gives "typing", 5 gives "paste". Zero, negative numbers
// and those from 6 up give an empty name, and the menu then shows plain Undo or Redo. A new kind
// needs its name at the same index.
QString TViewerEditor::undoName(int kind)
{
    static const char *const names[] = {"", "typing", "delete", "drag and drop", "cut", "paste"};
    return kind > 0 && kind < int(std::size(names)) ? QString::fromLatin1(names[kind]) : QString();
}

// A step is filed under the undo position at which it ends, so the step that Undo would take back
// is the one filed at the current position. Without an entry it has no name.
int TViewerEditor::nextUndoKind() const
{
    return m_kindAt.value(m_viewer->Editor->document()->availableUndoSteps(), NoUndoName);
}

int TViewerEditor::nextRedoKind() const
{
    const QTextDocument *document = m_viewer->Editor->document();
    // Qt 6.4 counts no redo steps where it can redo; whether it can is the reliable part.
    if (!document->isRedoAvailable()) {
        return NoUndoName;
    }
    // The step to be redone ends at the next filed position above the current one. With typing
    // filed at 3 and paste at 7, an undo from 7 to 3 makes Undo read "typing" and Redo read
    // "paste". One step can raise the position by more than 1, hence the search and not position +
    // 1.
    const auto next = m_kindAt.upperBound(document->availableUndoSteps());
    return next == m_kindAt.cend() ? NoUndoName : next.value();
}

// Files the step just added under its end with the pending kind. This relies on m_position still
// holding the place before the step, so whatever moves the position otherwise has to go through
// undoPositionMoved.
void TViewerEditor::undoStepAdded()
{
    // A new step ends at the current position; the steps that could be redone from where it began are gone.
    const int end = m_viewer->Editor->document()->availableUndoSteps();
    // Limits the old position to the new history. If the history was emptied while m_position was
    // 7, the first new step gives end = 1 and start = 0, so all stale names above 0 go. The inner
    // max keeps the range valid when end is 0.
    const int start = std::clamp(m_position, 0, std::max(0, end - 1));
    for (auto it = m_kindAt.upperBound(start); it != m_kindAt.end();) {
        it = m_kindAt.erase(it);
    }
    // After an undo from 7 to 3, a typed letter that ends at 4 has removed the entry at 7 above
    // and is now filed at 4; the entry at 3 remains.
    m_kindAt.insert(end, m_pendingKind);
    m_position = end;
    RichEditChange();
}

// To be called after each undo or redo. These add no step, so undoStepAdded does not run, and
// without this the next new step would be measured from an old position.
void TViewerEditor::undoPositionMoved()
{
    m_position = m_viewer->Editor->document()->availableUndoSteps();
    RichEditChange();
    SelectionChange();
}

// Sets the Undo and Redo items from the document. Both need an editable text as well as a step,
// since a file can be open for reading only within the editing mode.
void TViewerEditor::RichEditChange()
{
    const QTextDocument *document = m_viewer->Editor->document();
    const bool editable = !m_viewer->Editor->isReadOnly();
    EditUndoItem->setEnabled(editable && document->isUndoAvailable());
    EditUndoItem->setText(QStringLiteral("&Undo ") + undoName(nextUndoKind()));
    EditRedoItem->setEnabled(editable && document->isRedoAvailable());
    EditRedoItem->setText(QStringLiteral("&Redo ") + undoName(nextRedoKind()));
}

// For edits made by a command here: the kind is set, the edit runs inside one block, and the kind
// is cleared at once. The edit must finish before it returns, or its steps go unnamed.
void TViewerEditor::runNamed(int kind, const std::function<void()> &edit)
{
    m_pendingKind = kind;
    QTextCursor block(m_viewer->Editor->document());
    block.beginEditBlock(); // a step of its own, not merged into the typing before it
    edit();
    // The step is reported when the block ends, so the kind may be cleared only after this.
    block.endEditBlock();
    m_pendingKind = NoUndoName;
}

// For edits the text area makes by itself after the event filter has returned. There is no call to
// wrap as in runNamed, so the kind is cleared by a timer instead.
void TViewerEditor::setPendingKind(int kind)
{
    m_pendingKind = kind;
    // The kind names the steps this event or command adds, which happens before the event loop runs again.
    QTimer::singleShot(0, this, [this] { m_pendingKind = NoUndoName; });
}

// The viewer does the undo; the names are brought up to date right after it, as no event has to be
// waited for here.
void TViewerEditor::EditUndo()
{
    m_viewer->EditUndo();
    undoPositionMoved();
}

void TViewerEditor::EditRedo()
{
    m_viewer->EditRedo();
    undoPositionMoved();
}

// Names the edits that the text area makes on its own, and handles a few events itself. True means
// the event is done and goes no further; in the other cases the text area still acts on it.
bool TViewerEditor::eventFilter(QObject *watched, QEvent *event)
{
    QTextEdit *editor = m_viewer->Editor;
    if (watched == editor && event->type() == QEvent::KeyPress && !editor->isReadOnly()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // The text area undoes by itself; the names follow once it has.
            QTimer::singleShot(0, this, &TViewerEditor::undoPositionMoved);
        } else if (key->matches(QKeySequence::Cut)) {
            // Only names the step. The cutting is left to the text area, as is the pasting below.
            setPendingKind(CutUndo);
        } else if (key->matches(QKeySequence::Paste)) {
            setPendingKind(PasteUndo);
        } else if ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) &&
                   key->modifiers() == Qt::NoModifier && !editor->textCursor().hasSelection()) {
            setPendingKind(DeleteUndo);
            // The character that carries hidden text hands it on instead of taking it away.
            const int position = editor->textCursor().position() - (key->key() == Qt::Key_Backspace ? 1 : 0);
            // Backspace with the caret at 10 is about the character at 9, Delete about the one at
            // 10. The guard is asked here because the deletion below is done by this filter, and
            // the key then reaches nothing else that could refuse it.
            const bool allowed = ProtectGuard->allows(
                key->key() == Qt::Key_Backspace ? viewer::TextEdit::DeleteBackward : viewer::TextEdit::DeleteForward);
            // Backspace at the start of the text gives position -1, which is ruled out here before
            // the document is asked. A key that is refused, or whose character carries nothing,
            // takes the usual way.
            if (allowed && position >= 0 && viewer::carriesHiddenText(*editor->document(), position)) {
                viewer::deleteCharacterKeepingHiddenText(editor->document(), position);
                // The character is already gone; passing the key on would delete a second one.
                return true;
            }
        } else if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                   key->matches(QKeySequence::DeleteEndOfWord) || key->matches(QKeySequence::DeleteStartOfWord)) {
            // Reached by deletions of a selection or with modifier keys, which get their name here
            // and are otherwise left to the text area.
            setPendingKind(DeleteUndo);
        } else if (!key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            // A key that yields text without Ctrl or Meta counts as typing. Arrow keys yield none
            // and so set no kind; a key that yields text but changes nothing does no harm, as the
            // kind is cleared again.
            setPendingKind(TypingUndo);
        }
    } else if (watched == editor->viewport()) {
        switch (event->type()) {
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QList<QUrl> urls = drop->mimeData()->urls();
            // Only the first entry decides between opening files and inserting. A dragged web
            // address is no local file and goes on as a drop of text.
            if (!urls.isEmpty() && urls.constFirst().isLocalFile()) {
                // A file from the desktop opens as it does on the reading viewer.
                m_viewer->openDroppedFiles(urls);
                drop->acceptProposedAction();
                return true;
            }
            // The text area inserts the dropped content after this returns, which is within the
            // life of the pending kind.
            setPendingKind(DragDropUndo);
            break;
        }
        case QEvent::Resize:
            m_marks->setGeometry(editor->viewport()->rect());
            break;
        case QEvent::ToolTip:
            if (m_editing) {
                auto *help = static_cast<QHelpEvent *>(event);
                // The event's position is in viewport coordinates, the same as those of the marks,
                // so it needs no mapping.
                const QString hidden = m_marks->textAt(help->pos());
                if (!hidden.isEmpty()) {
                    QToolTip::showText(help->globalPos(), QStringLiteral("Teks tersembunyi: ") + hidden, editor);
                    return true;
                }
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// File, clipboard, insert and help commands

void TViewerEditor::FileOpen()
{
    // Asked before the file dialog, so a user who wants to keep the present document is not made
    // to choose a file first.
    if (!m_viewer->AskToSaveChanges()) {
        return;
    }
    QFileDialog dialog(m_viewer, QStringLiteral("Buka"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    // Only Qt's own dialog has a layout that can take the extra check box; a native one would not
    // show it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(QCoreApplication::applicationDirPath());
    dialog.setNameFilters({QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("Plain text (*.txt)"),
                           QStringLiteral("HTML Document (*.htm *.html)"), QStringLiteral("All files (*)")});
    auto *readOnly = new QCheckBox(QStringLiteral("Buka &hanya untuk dibaca"), &dialog);
    readOnly->setObjectName(QStringLiteral("OpenReadOnly"));
    // Adds the box in a new last row across all columns. If the dialog had another kind of layout,
    // the box would still exist unchecked, and reading it below stays valid.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (Dialogs::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        m_viewer->FocusText();
        return;
    }
    m_viewer->Editor->viewport()->update();
    // The box takes effect only once the file is open. After a failure the text keeps the state it
    // had.
    if (m_viewer->OpenDocumentFile(dialog.selectedFiles().constFirst())) {
        // Outside the editing mode the text stays read-only whatever the box says.
        m_viewer->Editor->setReadOnly(readOnly->isChecked() || !m_editing);
    }
    // The new read-only state decides whether Undo and Redo are enabled, so the items are
    // refreshed after it is set.
    RichEditChange();
    SelectionChange();
}

void TViewerEditor::FileExit()
{
    // Closing destroys the viewer; its changes are offered for saving first.
    if (!m_viewer->AskToSaveChanges()) {
        return;
    }
    m_viewer->close();
    // Deleted later and not at once, because this runs inside a signal of an action that the
    // viewer owns and would destroy with itself.
    m_viewer->deleteLater();
}

// Asks the guard about the current caret or selection and beeps on a refusal. Since it can beep,
// callers ask it last, when only the insertion itself remains.
bool TViewerEditor::insertAllowed()
{
    if (ProtectGuard->allows(viewer::TextEdit::Insert)) {
        return true;
    }
    QApplication::beep();
    return false;
}

void TViewerEditor::EditCut()
{
    QTextEdit *editor = m_viewer->Editor;
    // Nothing to cut is not an error and gives no beep; the beep below is kept for protected text.
    if (editor->isReadOnly() || !editor->textCursor().hasSelection()) {
        return;
    }
    if (!ProtectGuard->allows(viewer::TextEdit::DeleteForward)) {
        QApplication::beep();
        return;
    }
    runNamed(CutUndo, [this] { m_viewer->EditCut(); });
}

void TViewerEditor::EditPaste()
{
    // The test for read-only comes first, so a text that cannot be edited at all is left alone
    // silently.
    if (m_viewer->Editor->isReadOnly() || !insertAllowed()) {
        return;
    }
    runNamed(PasteUndo, [this] { m_viewer->EditPaste(); });
}

void TViewerEditor::EditPasteSpecialClick()
{
    QTextEdit *editor = m_viewer->Editor;
    if (editor->isReadOnly()) {
        return;
    }
    PasteSpecialDialog dialog(m_viewer);
    // The order counts: insertAllowed beeps, so it is asked only after OK with a form selected. A
    // list without entries ends here through -1.
    if (Dialogs::exec(&dialog) == QDialog::Accepted && dialog.chosen() >= 0 && insertAllowed()) {
        // Fetched again after the dialog: Qt's pointer to the clipboard data holds only until the
        // content changes, and another program may have copied something meanwhile.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QTextCursor cursor = editor->textCursor();
        const int form = dialog.chosen();
        runNamed(PasteUndo, [&] {
            switch (form) {
            case PasteSpecialDialog::RichText:
                // The editor's document is passed along so that resources the HTML refers to can
                // be looked up in it.
                cursor.insertFragment(QTextDocumentFragment::fromHtml(data->html(), editor->document()));
                break;
            case PasteSpecialDialog::PlainText:
                cursor.insertText(data->text());
                break;
            case PasteSpecialDialog::Picture:
                insertPicture(cursor, qvariant_cast<QImage>(data->imageData()));
                break;
            default:
                break;
            }
        });
        // The insertion moved a copy of the editor's cursor. Setting it back puts the caret behind
        // the pasted content and ends the old selection.
        editor->setTextCursor(cursor);
    }
    m_viewer->FocusText();
}

void TViewerEditor::EditReplaceClick()
{
    if (m_viewer->Editor->isReadOnly()) {
        return;
    }
    ReplaceDialog dialog(m_viewer, ProtectGuard);
    Dialogs::exec(&dialog);
    m_viewer->FocusText();
}

// The dialog also opens for a read-only text, where it serves for looking; OK then changes
// nothing.
void TViewerEditor::EditObjPropsItemClick()
{
    QTextEdit *editor = m_viewer->Editor;
    QTextCursor picture = pictureAt(editor->textCursor());
    if (picture.isNull()) {
        Dialogs::information(m_viewer, QStringLiteral("Object Properties"),
                             QStringLiteral("Tidak ada gambar yang dipilih."));
        m_viewer->FocusText();
        return;
    }
    // Starts from the picture's own format and changes only size and description in it.
    // setCharFormat replaces the whole format, so one built from nothing would lose the resource
    // name and with it the picture.
    QTextImageFormat format = picture.charFormat().toImageFormat();
    ObjectPropertiesDialog dialog(format, m_viewer);
    if (Dialogs::exec(&dialog) == QDialog::Accepted && !editor->isReadOnly()) {
        // The picture's cursor is checked, not the editor's, because the caret may merely stand
        // next to the picture.
        if (!viewer::editAllowed(picture, viewer::TextEdit::Format, m_viewer->FProtectChanging)) {
            QApplication::beep();
        } else {
            format.setWidth(dialog.ObjWidth->value());
            format.setHeight(dialog.ObjHeight->value());
            const QString description = dialog.ObjDescription->text().trimmed();
            // A description of blanks alone counts as none, and the property is removed instead of
            // being stored empty.
            if (description.isEmpty()) {
                format.clearProperty(viewer::RtfFormat::PictureDescriptionProperty);
            } else {
                format.setProperty(viewer::RtfFormat::PictureDescriptionProperty, description);
            }
            picture.setCharFormat(format);
        }
    }
    m_viewer->FocusText();
}

// Nothing is inserted: the message says that embedded objects cannot be placed here and points to
// the picture command.
void TViewerEditor::InsertObject()
{
    Dialogs::information(m_viewer, QStringLiteral("Insert Object"),
                         QStringLiteral("Objek tertanam tidak dapat disisipkan di sini. Gambar disisipkan dengan "
                                        "Insert > Picture."));
    m_viewer->FocusText();
}

void TViewerEditor::InsertBitmap()
{
    QTextEdit *editor = m_viewer->Editor;
    if (editor->isReadOnly()) {
        return;
    }
    const QString filter = QStringLiteral("%1;;%2;;%3;;%4;;%5")
                               .arg(QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Metafiles (*.wmf *.emf)"),
                                    QStringLiteral("JPEG Image File (*.jpg *.jpeg)"),
                                    QStringLiteral("GIF Image (*.gif)"), QStringLiteral("PNG Image (*.png)"));
    const QString chosen = Dialogs::openFileName(m_viewer, QStringLiteral("Insert Picture"),
                                                 QCoreApplication::applicationDirPath(), filter);
    if (chosen.isEmpty()) {
        m_viewer->FocusText();
        return;
    }
    const QImage image(chosen);
    // The filters only help in choosing. Whether the file is a picture shows in loading it, and a
    // failure is reported by file name without touching the text or the clipboard.
    if (image.isNull()) {
        Dialogs::error(m_viewer, QStringLiteral("Gambar \"%1\" tidak dapat dibaca.").arg(QFileInfo(chosen).fileName()));
        m_viewer->FocusText();
        return;
    }
    if (insertAllowed()) {
        // The picture replaces the clipboard's content, as if it had been copied and then pasted;
        // its undo step is accordingly named "paste". A refused insertion leaves the clipboard as
        // it was.
        QGuiApplication::clipboard()->setImage(image);
        QTextCursor cursor = editor->textCursor();
        runNamed(PasteUndo, [&] { insertPicture(cursor, image); });
        editor->setTextCursor(cursor);
    }
    m_viewer->FocusText();
}

void TViewerEditor::HelpAbout()
{
    Dialogs::information(m_viewer, QStringLiteral("Verdalis Document Viewer"), base::applicationTitle());
    m_viewer->FocusText();
}

// ---------------------------------------------------------------------------------------------------------
// Format commands

bool TViewerEditor::formatAllowed()
{
    // A read-only text is refused without a beep or a refresh, so the handlers of checkable items
    // restore their own mark.
    if (m_viewer->Editor->isReadOnly()) {
        return false;
    }
    if (viewer::editAllowed(m_viewer->Editor->textCursor(), viewer::TextEdit::Format, m_viewer->FProtectChanging)) {
        return true;
    }
    QApplication::beep();
    // A control may already show the refused setting, so the bars and items are read again from
    // the text.
    SelectionChange();
    return false;
}

// Lets the user change the font and merges the result into the text. The format holds only what
// the dialog offers, so other attributes such as colours are not overwritten by the merge.
void TViewerEditor::SelectFont()
{
    if (m_viewer->FUpdating) {
        return;
    }
    QTextEdit *editor = m_viewer->Editor;
    const QTextCharFormat attributes = viewer::activeTextAttributes(editor->textCursor());
    // Attributes the text does not set are filled in from the document's default font, so the
    // dialog opens with the font the user sees.
    QFontDialog dialog(attributes.font().resolve(editor->document()->defaultFont()), m_viewer);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setWindowTitle(QStringLiteral("Font"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (Dialogs::exec(&dialog) == QDialog::Accepted && formatAllowed()) {
        const QFont font = dialog.currentFont();
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        // A font given in pixels reports a point size of -1. The former size is used then, and if
        // that is missing too, no size is set at all; otherwise the size is held within the
        // editor's limits.
        const double size = font.pointSizeF() > 0 ? font.pointSizeF() : attributes.fontPointSize();
        if (size > 0) {
            format.setFontPointSize(
                std::clamp(size, double(viewer::limits::MinFontSize), double(viewer::limits::MaxFontSize)));
        }
        // Only two weights are kept. Qt calls each weight above Medium bold, so a DemiBold choice
        // is stored as Bold.
        format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
        format.setFontItalic(font.italic());
        format.setFontUnderline(font.underline());
        format.setFontStrikeOut(font.strikeOut());
        QTextCursor cursor = editor->textCursor();
        viewer::mergeActiveTextAttributes(cursor, format);
        // Without a selection the choice is for what is typed next, so it goes into the editor's
        // current format; the cursor used above is only a copy.
        if (!cursor.hasSelection()) {
            editor->mergeCurrentCharFormat(format);
        }
        SelectionChange();
    }
    m_viewer->FocusText();
}

void TViewerEditor::FormatParaAttributes()
{
    if (m_viewer->FUpdating || m_viewer->Editor->isReadOnly()) {
        return;
    }
    QTextCursor cursor = m_viewer->Editor->textCursor();
    TParagraphFormatForm::ShowParagraphDialog(cursor, m_viewer);
    // The controls are read again after the dialog closes, whether or not it changed anything, so
    // they need no answer from it.
    SelectionChange();
    m_viewer->FocusText();
}

void TViewerEditor::FormatParaTabs()
{
    if (m_viewer->FUpdating || m_viewer->Editor->isReadOnly()) {
        return;
    }
    QTextCursor cursor = m_viewer->Editor->textCursor();
    TTabsForm::ShowTabsDialog(cursor, m_viewer);
    SelectionChange();
    m_viewer->FocusText();
}

// Does not ask formatAllowed as its two neighbours do: that would refuse protected text, and
// protection could then not be taken off again.
void TViewerEditor::ProtectedItemClick()
{
    if (m_viewer->FUpdating || m_viewer->Editor->isReadOnly()) {
        return;
    }
    bool on = false;
    {
        // While the flag is up, the checks that look at it know that protection itself is being
        // changed. The inner block ends this right after the toggle, so edits that follow are
        // checked as usual.
        FlagScope changing(m_viewer->FProtectChanging);
        QTextCursor cursor = m_viewer->Editor->textCursor();
        on = viewer::toggleCharacterProperty(cursor, viewer::CharacterProperty::Protected);
        m_viewer->Editor->setTextCursor(cursor);
    }
    ProtectedItem->setChecked(on);
}

void TViewerEditor::DisabledItemClick()
{
    // The click has already flipped the item's mark, so a refusal sets it back to what the text
    // says.
    if (m_viewer->FUpdating || !formatAllowed()) {
        DisabledItem->setChecked(
            viewer::hasCharacterProperty(m_viewer->Editor->textCursor(), viewer::CharacterProperty::Disabled));
        return;
    }
    QTextCursor cursor = m_viewer->Editor->textCursor();
    const bool on = viewer::toggleCharacterProperty(cursor, viewer::CharacterProperty::Disabled);
    m_viewer->Editor->setTextCursor(cursor);
    // The toggle reports the new state, which for a mixed selection need not be the opposite of
    // the mark shown before.
    DisabledItem->setChecked(on);
}

// Works as for Disabled, but asks for hidden text with a function of its own, since such text is
// kept as a property and does not stand in the document as characters.
void TViewerEditor::HiddenItemClick()
{
    if (m_viewer->FUpdating || !formatAllowed()) {
        HiddenItem->setChecked(viewer::hasHiddenText(m_viewer->Editor->textCursor()));
        return;
    }
    QTextCursor cursor = m_viewer->Editor->textCursor();
    const bool on = viewer::toggleHiddenText(cursor);
    m_viewer->Editor->setTextCursor(cursor);
    HiddenItem->setChecked(on);
    m_marks->update();
}

} // namespace verdalis::ui
