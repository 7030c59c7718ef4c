/*
 * Shows one document at a time, as rich text in Editor or as pages when a PdfViewing is attached
 * to the widget, and handles its zoom, search, export, printing and status bar. OpenDocumentFile
 * picks the loader by file kind and takes over the new name only once loading has succeeded. While
 * a loader runs, FProtectChanging silences ShowCaretPosition; text loading and highlighting also
 * block Editor's signals and set the page size aside, so tellCaretFollowers has to send the missed
 * signals afterwards. SetForm then highlights the search words in the text that is already there.
 * Zoom and line width meet in applyTextLayout, which is the one place where the layout's paint
 * device changes hands while the widget lives.
 */
#include "viewer/ui/TDisplayIsiDokumen1.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "base/Theme.h"
#include "base/Version.h"
#include "session/Session.h"
#include "viewer/DocumentFormat.h"
#include "viewer/DocumentPrinting.h"
#include "viewer/Highlighting.h"
#include "viewer/ViewerDocument.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/PdfPageView.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/TabLeaderBrowser.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/Icons.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/UserSettings.h"
#include "widgets/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextObjectInterface>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

namespace verdalis::ui {

namespace {

constexpr int kMaxDroppedName = 260;
// The key under which the last used folder is remembered. Text export, PDF export and saving a
// selection share it, so each dialog starts where the last one of the three ended.
const QString kExportFolder = QStringLiteral("export");

// Makes a button of one fixed size and hands it to the bar. Of its 25 pixels the bar's style sheet
// takes 2 on either side for the frame, which leaves 21 for the 20 pixel icon; a thicker frame
// needs a larger button.
QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(25, 25);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    bar->addWidget(button);
    return button;
}

// While it lives the document has no page to lay out on. A change of the whole text made meanwhile is laid
// out once the page is back, from the top and only as far as the view needs it, and not at once and whole
// in its edit (and once more when the new height brings the scroll bar).
class PageAside
{
public:
    // The size is read before the body clears it, so the destructor can put back exactly what was
    // there. The document must outlive this object.
    explicit PageAside(QTextDocument *document) : m_document(document), m_size(document->pageSize())
    {
        m_document->setPageSize(QSizeF(0, 0));
    }
    // Runs when the scope is left by an exception too, so a failed read does not leave the
    // document without a page.
    ~PageAside() { m_document->setPageSize(m_size); }
    PageAside(const PageAside &) = delete;
    PageAside &operator=(const PageAside &) = delete;

private:
    QTextDocument *m_document;
    QSizeF m_size;
};

// The width of a page's text: 17 cm.
constexpr double kPageTextCm = 17.0;

// Draws the pictures of the text smoothed. A picture is made at print resolution and shown a third of that size or
// smaller: Qt's own image handler samples it (two neighbouring pixels at most, even with smooth transforms), and fine
// lines and small lettering break up. Here a picture shown smaller than it is made is first scaled down over all its
// pixels, once for each size it is shown at; anything else is left to Qt's handler, with smooth transforms on.
class SmoothPictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The parent is the document's layout, so this handler goes away together with the layout and
    // the wrapped handler it calls.
    SmoothPictures(QTextObjectInterface *qtHandler, QObject *parent) : QObject(parent), m_qtHandler(qtHandler) {}

    // Sizes come from Qt's handler unchanged: lines and pages break as they would without this
    // class, and only the painting differs.
    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override
    {
        return m_qtHandler->intrinsicSize(document, position, format);
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override
    {
        // The painter is shared with the rest of the text, so its hint is noted here and put back
        // after the picture is drawn.
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap scaled = scaledPicture(painter, rect, document, format.toImageFormat());
        // A null pixmap means there is nothing to scale down, or that the picture is of a kind not
        // handled here. Both fall back to Qt's handler, which also deals with a picture that is
        // missing.
        if (scaled.isNull()) {
            m_qtHandler->drawObject(painter, rect, document, position, format);
        } else {
            // The target is in the painter's own units while the pixmap is counted in device
            // pixels. On a screen with ratio 2, a rectangle 300 wide receives a pixmap 600 wide,
            // so its pixels are not stretched again.
            painter->drawPixmap(rect, scaled, QRectF(scaled.rect()));
        }
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }

private:
    // The picture at the device pixels `rect` covers, or null when it is not larger than that.
    QPixmap scaledPicture(const QPainter *painter, const QRectF &rect, const QTextDocument *document,
                          const QTextImageFormat &format)
    {
        // The resource can be held as a pixmap or as an image. Any other type, such as raw bytes
        // or no picture at all, gives null and is left to Qt's handler.
        const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
        const bool isPixmap = data.userType() == QMetaType::QPixmap;
        if (!isPixmap && data.userType() != QMetaType::QImage) {
            return QPixmap();
        }
        // Only one of the two is filled. The conversion of a pixmap to an image waits until the
        // cache has missed, because this code runs at every repaint.
        const QPixmap pixmap = isPixmap ? data.value<QPixmap>() : QPixmap();
        const QImage image = isPixmap ? QImage() : data.value<QImage>();
        const QSize size = isPixmap ? pixmap.size() : image.size();
        const QTransform device = painter->deviceTransform();
        // m11 and m22 are plain horizontal and vertical scales only while the transform has no
        // rotation or shear, so other transforms are refused before the target size is worked out.
        if (size.isEmpty() || !device.isAffine() || device.isRotating()) {
            return QPixmap();
        }
        // Logical size times device scale: a rectangle 300 by 200 gives 300 by 200 pixels at scale
        // 1 and 600 by 400 at scale 2. The absolute value keeps a mirrored painter from giving a
        // negative size.
        const QSize target(qRound(rect.width() * std::abs(device.m11())),
                           qRound(rect.height() * std::abs(device.m22())));
        // A picture of 900 by 600 pixels shown at 300 by 200 is scaled; shown at 900 by 600 or
        // larger it is not. Being smaller in one direction is enough to scale it. A target that
        // rounds to nothing is refused as well.
        if (target.isEmpty() || (target.width() >= size.width() && target.height() >= size.height())) {
            return QPixmap();
        }
        // cacheKey is the same for copies that share their pixels and differs once the content
        // changes, so a replaced picture does not find the old scaled one. The size is part of the
        // key because zooming or printing asks for the same picture at other sizes.
        const Key key{isPixmap ? pixmap.cacheKey() : image.cacheKey(), target.width(), target.height()};
        auto found = m_scaled.find(key);
        if (found == m_scaled.end()) {
            // The cache is emptied as a whole when it holds kKept entries, which bounds its memory
            // without tracking use. Clearing invalidates iterators, but `found` is assigned anew
            // from emplace below.
            if (m_scaled.size() >= kKept) {
                m_scaled.clear();
            }
            const QImage source = isPixmap ? pixmap.toImage() : image;
            found =
                m_scaled
                    .emplace(key,
                             QPixmap::fromImage(source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)))
                    .first;
        }
        return found->second;
    }

    using Key = std::tuple<qint64, int, int>; // the picture, the width and height it is shown at
    static constexpr size_t kKept = 64;

    // Not owned; it must stay alive as long as this handler, since sizes and unscaled pictures go
    // through it.
    QTextObjectInterface *m_qtHandler; // a child of the layout, as this is
    std::map<Key, QPixmap> m_scaled;
};

// Wraps the handler that the layout has at this moment. The cast keeps a second call from wrapping
// the wrapper. Handlers belong to the layout and not to the document, so a document given another
// layout needs this call again.
void drawPicturesSmoothly(QTextDocument *document)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    QTextObjectInterface *qtHandler = layout->handlerForObject(QTextFormat::ImageObject);
    if (qtHandler && !dynamic_cast<SmoothPictures *>(qtHandler)) {
        layout->registerHandler(QTextFormat::ImageObject, new SmoothPictures(qtHandler, layout));
    }
}

} // namespace

// What the text is laid out for while it is zoomed: the text area's screen with its resolution multiplied by the
// zoom. Fonts given in points and lengths given in pixels grow alike; nothing is ever painted on it.
class TDisplayIsiDokumen1::ZoomedScreen : public QPaintDevice
{
public:
    // The layout keeps a bare pointer to this device, and the device one to the widget: the widget
    // must outlive it, and the layout must be given another device before this one is destroyed.
    ZoomedScreen(const QWidget *widget, qreal zoom) : m_widget(widget), m_zoom(zoom) {}
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    // Only the resolution is multiplied by the zoom; width, height and colours are passed on from
    // the widget. The physical resolution repeats the logical one so that both questions get the
    // same answer.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmNumColors:
            return m_widget->colorCount();
        case PdmDepth:
            return m_widget->depth();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            // At 96 dots per inch and a zoom of 1.5 this gives 144, and a 12 point font becomes 24
            // pixels high in place of 16.
            return qRound(m_widget->logicalDpiX() * m_zoom);
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return qRound(m_widget->logicalDpiY() * m_zoom);
        case PdmDevicePixelRatio:
            return qRound(m_widget->devicePixelRatioF());
        // Qt divides this value by devicePixelRatioFScale() again. Multiplying before rounding
        // keeps a fractional ratio such as 1.25, which the whole number above would lose.
        case PdmDevicePixelRatioScaled:
            return qRound(m_widget->devicePixelRatioF() * devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    const QWidget *m_widget;
    qreal m_zoom;
};

// The order counts. createControls comes first because the later steps use Editor and the zoom
// actions, and the menu follows because ShowCaretPosition, by then connected to the caret,
// switches CopyItm and CutItm.
TDisplayIsiDokumen1::TDisplayIsiDokumen1(MainWindowDoor *door, session::Session *session, QWidget *parent)
    : QWidget(parent), m_door(door), m_session(session)
{
    setObjectName(QStringLiteral("TDisplayIsiDokumen1"));
    createControls();
    createContextMenu();
    // FileSave and documentFileBaseName compare FFileName with this very word to tell that the
    // document has no file yet, so it must be changed in all places together.
    SetDocumentName(QStringLiteral("Untitled"));
    FindDialog1 = new FindDialog(this);
    FindDialog1->setWindowFlag(Qt::Tool);
    // Over the viewer the first time; then where the user last put it.
    WindowPlacement::manage(FindDialog1, WindowPlacement::Size::Fixed, [this] {
        const QWidget *over = window();
        // The middle of the window less the middle of the dialog gives the dialog's corner. With
        // the window's centre at (800, 450) and a dialog of 300 by 100, whose own centre is (149,
        // 49), the corner is (651, 401).
        return over->mapToGlobal(over->rect().center()) - FindDialog1->rect().center();
    });
    createKeys();
    applyTextLayout();
    // The viewport is watched, and not this widget, because its width also changes when only the
    // vertical scroll bar comes or goes.
    Editor->viewport()->installEventFilter(this);
    connect(FindDialog1, &FindDialog::findNextRequested, this, [this] { findOnce(true); });
    connect(FindDialog1, &FindDialog::closed, this, &TDisplayIsiDokumen1::FindDialogClosed);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TDisplayIsiDokumen1::ClipboardContentChanged);
    ShowCaretPosition();
    TViewerEditor::attach(this); // the editing mode, hidden until "Sunting" is switched on
}

TDisplayIsiDokumen1::~TDisplayIsiDokumen1()
{
    // The text area outlives this object's members: its layout must not keep the zoomed screen.
    Editor->document()->documentLayout()->setPaintDevice(nullptr);
}

// Builds tool bar, text area and status bar from top to bottom, with the text area taking the
// spare height. The signals are connected last, because the slots write into StatusPanel and
// setting up the document could already set them off.
void TDisplayIsiDokumen1::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setFixedHeight(27);
    ToolBar2->setIconSize(QSize(20, 20));
    ToolBar2->setMovable(false);
    ToolBar2->setAutoFillBackground(true);
    // Every button keeps a frame of 2 pixels, clear until the pointer is over it or it has the keyboard focus:
    // the focus shows as a deep blue frame inside the button's edge, and nothing moves when it comes or goes.
    ToolBar2->setStyleSheet(theme::styled(QStringLiteral(
        "QToolBar { background: @window; color: black; border: none; border-bottom: 1px solid @page; spacing: 2px; }"
        "QToolBar QLabel { color: @deep; background: transparent; }"
        "QToolButton { color: black; background: transparent; border: 2px solid transparent; border-radius: 2px; }"
        "QToolButton:hover { background: rgb(205, 222, 250); border-color: rgb(128, 160, 243); }"
        "QToolButton:checked { background: rgb(205, 222, 250); border-color: rgb(52, 101, 196); }"
        "QToolButton:focus { border-color: @deep; }"
        "QToolButton:disabled { color: rgb(80, 80, 80); }")));
    QPalette barColours = ToolBar2->palette();
    barColours.setColor(QPalette::Window, theme::WindowColour);
    barColours.setColor(QPalette::WindowText, Qt::black);
    barColours.setColor(QPalette::ButtonText, Qt::black);
    ToolBar2->setPalette(barColours);
    JvNavPanelButton5 = toolButton(ToolBar2, QStringLiteral("JvNavPanelButton5"), QStringLiteral("Tutup"),
                                   style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    JvNavPanelButton5->setText(QStringLiteral("Tutup"));
    // A tool bar shows and hides a widget through the action that addWidget made for it, so hiding
    // the button itself would not last. constLast is that action only as long as nothing else has
    // been added since.
    ToolBar2->actions().constLast()->setVisible(false);
    ToolBar2->addSeparator();
    JvNavPanelButton4 = toolButton(ToolBar2, QStringLiteral("JvNavPanelButton4"), QStringLiteral("Ekpor Data"),
                                   icon(QStringLiteral("export")));
    JvNavPanelButton3 = toolButton(ToolBar2, QStringLiteral("JvNavPanelButton3"), QStringLiteral("Cetak Dokumen"),
                                   icon(QStringLiteral("print")));
    ToolBar2->addSeparator();
    JvNavPanelButton2 = toolButton(ToolBar2, QStringLiteral("JvNavPanelButton2"), QStringLiteral("Cari Kata"),
                                   icon(QStringLiteral("find")));
    JvNavPanelButton1 = toolButton(ToolBar2, QStringLiteral("JvNavPanelButton1"), QStringLiteral("Cari Berikut"),
                                   icon(QStringLiteral("find-next")));
    layout->addWidget(ToolBar2);
    // Called between the find buttons and the text area so that the zoom label stands at the end
    // of the bar, and so that the actions exist before applyTextLayout first updates them.
    createZoomControls();

    Editor = new viewer::TabLeaderBrowser(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    drawPicturesSmoothly(Editor->document());
    Editor->setToolTip(QStringLiteral("Isi Dokumen"));
    Editor->setReadOnly(true);
    // Without these two lines QTextBrowser would follow a clicked link by itself and replace the
    // document. A click now only reaches EditorURLClick.
    Editor->setOpenLinks(false);
    Editor->setOpenExternalLinks(false);
    // setReadOnly sets the interaction flags too, so this line must come after it. Selecting by
    // keyboard gives a read-only text a caret that can be moved.
    Editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                    Qt::LinksAccessibleByMouse);
    // Lines break at the text area's width (applyTextLayout); "Lebar halaman" breaks them at a page's.
    Editor->setWordWrapMode(QTextOption::WordWrap); // a word is never cut: one wider than the room scrolls
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Editor->setTabChangesFocus(false);
    // A file dropped on the text then goes on to this widget, whose dropEvent opens it; the text
    // area would otherwise treat the drop as its own.
    Editor->setAcceptDrops(false);
    Editor->setFrameShape(QFrame::NoFrame);
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    Editor->document()->setDefaultFont(viewer::viewerDefaultFont());
    // White paper with black text, whatever the desktop's colours.
    QPalette pal = Editor->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    // The selection keeps its active colours while another window has the focus. A match found
    // from the find dialog would otherwise look faded just when the user wants to see it.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    Editor->setPalette(pal);
    Editor->setStyleSheet(QStringLiteral("QTextBrowser { background: white; color: black; border-left: 3px solid "
                                         "rgb(236, 241, 251); }"));
    layout->addWidget(Editor, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // Fixed widths keep the panels in place while their texts change. The first panel shows the
    // caret or page position, the second the modified mark.
    const int widths[3] = {150, 60, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(StatusBar);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setFixedWidth(widths[i]);
        StatusPanel[i]->setFrameShape(QFrame::StyledPanel);
        StatusPanel[i]->setFrameShadow(QFrame::Sunken);
        StatusBar->addWidget(StatusPanel[i]);
    }
    StatusPanel[1]->setAlignment(Qt::AlignCenter);
    layout->addWidget(StatusBar);

    connect(JvNavPanelButton4, &QToolButton::clicked, this, &TDisplayIsiDokumen1::FileSaveAs);
    connect(JvNavPanelButton3, &QToolButton::clicked, this, &TDisplayIsiDokumen1::FilePrint);
    connect(JvNavPanelButton2, &QToolButton::clicked, this, &TDisplayIsiDokumen1::EditFindClick);
    connect(JvNavPanelButton1, &QToolButton::clicked, this, &TDisplayIsiDokumen1::EditFindNextItemClick);
    connect(Editor, &QTextBrowser::anchorClicked, this, &TDisplayIsiDokumen1::EditorURLClick);
    connect(Editor, &QTextEdit::cursorPositionChanged, this, &TDisplayIsiDokumen1::ShowCaretPosition);
    connect(Editor, &QTextEdit::selectionChanged, this, &TDisplayIsiDokumen1::ShowCaretPosition);
    connect(Editor, &QTextEdit::textChanged, this, &TDisplayIsiDokumen1::RichEditChange);
    // The modified flag also changes without a change of the text, as when a save clears it, so
    // textChanged alone would leave an outdated mark in the status bar.
    connect(Editor->document(), &QTextDocument::modificationChanged, this, &TDisplayIsiDokumen1::RichEditChange);
    connect(Editor, &QWidget::customContextMenuRequested, this, &TDisplayIsiDokumen1::showContextMenu);
}

void TDisplayIsiDokumen1::createContextMenu()
{
    // This widget is itself a LookupMenu; assigning that part of it fills in the menu and its
    // actions. The lines below use those members, so this has to come first.
    static_cast<LookupMenu &>(*this) = LookupMenu::create(this);
    CopyItm->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The reachable keys act in the text area even while the menu is closed.
    for (QAction *action : {CopyItm, SelectAll1}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    // The selection is passed as a function, so a look-up can ask for what is selected when it
    // runs and not for what was selected when the menu was made.
    connectLookUps({this, m_door, [this] { return selectedText(); }});
    connect(CutItm, &QAction::triggered, this, &TDisplayIsiDokumen1::EditCut);
    connect(CopyItm, &QAction::triggered, this, &TDisplayIsiDokumen1::EditCopy);
    connect(PasteItm, &QAction::triggered, this, &TDisplayIsiDokumen1::EditPaste);
    connect(SelectAll1, &QAction::triggered, this, &TDisplayIsiDokumen1::EditSelectAll);
}

// Keyboard commands with no menu entry or button made here. A shortcut works only for an action
// that belongs to a widget, hence addAction; the context limits the keys to times when the focus
// is inside this widget.
void TDisplayIsiDokumen1::createKeys()
{
    const auto key = [this](const char *name, const QKeySequence &sequence, void (TDisplayIsiDokumen1::*command)()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        return action;
    };
    EditFindItem = key("EditFindItem", QKeySequence(Qt::CTRL | Qt::Key_F), &TDisplayIsiDokumen1::EditFindClick);
    EditFindNextItem = key("EditFindNextItem", QKeySequence(Qt::Key_F3), &TDisplayIsiDokumen1::EditFindNextItemClick);
    EditFindPreviousItem = key("EditFindPreviousItem", QKeySequence(Qt::SHIFT | Qt::Key_F3),
                               &TDisplayIsiDokumen1::EditFindPreviousItemClick);
    FilePrintItem = key("FilePrintItem", QKeySequence(Qt::CTRL | Qt::Key_P), &TDisplayIsiDokumen1::FilePrint);
}

// Needs ToolBar2 and must run before the first applyTextLayout, which ends in showZoomState and
// touches the three zoom actions, PageWidthItem and TextZoomLabel.
void TDisplayIsiDokumen1::createZoomControls()
{
    const auto item = [this](const char *name, const QString &text, const QList<QKeySequence> &keys,
                             void (TDisplayIsiDokumen1::*command)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        return action;
    };
    // Ctrl and the equals key is accepted as well, since on many keyboards plus is the shifted
    // form of that key and would need a third key held down.
    ZoomInItem = item("TextZoomIn", QStringLiteral("Perbesar teks"),
                      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                      &TDisplayIsiDokumen1::zoomTextIn);
    ZoomOutItem = item("TextZoomOut", QStringLiteral("Perkecil teks"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                       &TDisplayIsiDokumen1::zoomTextOut);
    ZoomResetItem = item("TextZoomReset", QStringLiteral("Ukuran teks 100%"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                         &TDisplayIsiDokumen1::resetTextZoom);
    PageWidthItem = new QAction(QStringLiteral("Lebar halaman"), this);
    PageWidthItem->setObjectName(QStringLiteral("LebarHalaman"));
    PageWidthItem->setCheckable(true);
    PageWidthItem->setToolTip(QStringLiteral("Baris selebar halaman cetak (17 cm), bukan selebar jendela"));
    connect(PageWidthItem, &QAction::toggled, this, &TDisplayIsiDokumen1::setPageWidth);

    ToolBar2->addSeparator();
    TextZoomLabel = new QLabel(ToolBar2);
    TextZoomLabel->setObjectName(QStringLiteral("TextZoomLabel"));
    TextZoomLabel->setFont(theme::font(QStringLiteral("Tahoma"), 11));
    TextZoomLabel->setStyleSheet(theme::styled(QStringLiteral("QLabel { color: @deep; background: transparent; }")));
    TextZoomLabel->setAlignment(Qt::AlignCenter);
    // Room for the text "300%" and 8 pixels more, so that the label keeps its width when the zoom
    // goes from two digits to three.
    TextZoomLabel->setMinimumWidth(QFontMetrics(TextZoomLabel->font()).horizontalAdvance(QStringLiteral("300%")) + 8);
    TextZoomLabel->setToolTip(QStringLiteral("Besar teks (Ctrl++, Ctrl+-, Ctrl+0)"));
    ToolBar2->addWidget(TextZoomLabel);
    // A document shown as pages brings its own zoom with the same keys.
    connect(this, &TDisplayIsiDokumen1::documentViewChanged, this, &TDisplayIsiDokumen1::showZoomState);
}

// Serves both the action and a direct call. The early return saves a full layout when nothing
// changes.
void TDisplayIsiDokumen1::setPageWidth(bool on)
{
    if (on == m_pageWidth) {
        return;
    }
    m_pageWidth = on;
    // The check mark has to follow a direct call too. Its signal is held back so that setting the
    // mark does not lead into this method again.
    const QSignalBlocker quiet(PageWidthItem);
    PageWidthItem->setChecked(on);
    applyTextLayout();
}

// Takes a zoom between the steps as it is and pulls one outside them to the nearest end, which
// relies on kZoomSteps being in ascending order. The call has no effect while zoom is not allowed
// or when the value is the current one, because a new layout of a long text is costly.
void TDisplayIsiDokumen1::setTextZoom(qreal zoom)
{
    zoom = std::clamp(zoom, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    if (!m_zoomAllowed || qFuzzyCompare(zoom, m_zoom)) {
        return;
    }
    m_zoom = zoom;
    applyTextLayout();
}

// Goes to the first step above the present zoom. The margin of 1e-6 keeps a step equal to the
// present zoom, but for rounding, from being taken again. At the largest step the loop runs out
// and nothing changes.
void TDisplayIsiDokumen1::zoomTextIn()
{
    for (const qreal step : kZoomSteps) {
        if (step > m_zoom + 1e-6) {
            setTextZoom(step);
            return;
        }
    }
}

// The mirror of zoomTextIn, searching from the largest step down. If two neighbouring steps were
// 1.0 and 1.25, a zoom of 1.1 would go down to 1.0 here and up to 1.25 there.
void TDisplayIsiDokumen1::zoomTextOut()
{
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step) {
        if (*step < m_zoom - 1e-6) {
            setTextZoom(*step);
            return;
        }
    }
}

void TDisplayIsiDokumen1::resetTextZoom()
{
    setTextZoom(1.0);
}

void TDisplayIsiDokumen1::setTextZoomAllowed(bool allowed)
{
    // The reset must come before the flag is cleared: setTextZoom does nothing while zoom is not
    // allowed, and the text would stay at its old size with no key to change it.
    if (!allowed) {
        resetTextZoom();
    }
    m_zoomAllowed = allowed;
    showZoomState();
}

// Lays the whole text out again for the present zoom and line width. Both setTextZoom and
// setPageWidth end here, after storing the new value.
void TDisplayIsiDokumen1::applyTextLayout()
{
    // The paragraph at the top of the view, and how far into it the view begins, stay where they are.
    const QTextCursor top = Editor->cursorForPosition(QPoint(0, 0));
    const QTextBlock block = top.block();
    QAbstractTextDocumentLayout *layout = Editor->document()->documentLayout();
    const QRectF before = layout->blockBoundingRect(block);
    const int scrolled = Editor->verticalScrollBar()->value();
    // The place is kept as a fraction of the paragraph, since its height in pixels changes. With
    // the paragraph's top at 1000, a height of 200 and the view at 1050 this is 0.25; if it then
    // lies at 1500 and is 300 high, the view goes to 1575. A paragraph without height counts as 0.
    const qreal into = before.height() > 0 ? (scrolled - before.top()) / before.height() : 0.0;

    if (qFuzzyCompare(m_zoom, 1.0)) {
        // The layout lets go of the zoomed screen before it is destroyed on the next line; the
        // other order would leave it with a dangling pointer.
        layout->setPaintDevice(nullptr);
        m_zoomedScreen.reset();
    } else {
        // The new screen is given to the layout while the old one still exists. The move at the
        // end destroys the old one, when the layout no longer points to it.
        auto screen = std::make_unique<ZoomedScreen>(Editor->viewport(), m_zoom);
        layout->setPaintDevice(screen.get());
        m_zoomedScreen = std::move(screen);
    }
    Editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    Editor->setLineWrapColumnOrWidth(wrapWidth());
    // The new device lays every paragraph out again.
    Editor->document()->markContentsDirty(0, Editor->document()->characterCount());
    // A view at the very top needs no correction. The rectangle is asked for only now, after the
    // new device and width have taken effect.
    if (scrolled > 0 && block.isValid()) {
        const QRectF after = layout->blockBoundingRect(block);
        Editor->verticalScrollBar()->setValue(qRound(after.top() + into * after.height()));
    }
    Editor->viewport()->update();
    showZoomState();
}

// The text area's width as it is with its vertical scroll bar, shown or not: the lines do not break anew when the bar
// comes or goes. Not the text area's own "widget width": a table wider than the window would widen every line with
// it, where here it scrolls sideways and the paragraphs still break at the window.
int TDisplayIsiDokumen1::wrapWidth() const
{
    if (m_pageWidth) {
        // At 96 dots per inch 17 cm are 643 pixels, and at a zoom of 1.5 they are 964. The width
        // grows with the letters, so a line keeps about the same words at any zoom.
        return qRound(kPageTextCm / 2.54 * Editor->logicalDpiX() * m_zoom);
    }
    const QScrollBar *bar = Editor->verticalScrollBar();
    // With a bar of 16 pixels, a viewport 800 wide without the bar gives 784. Once the bar is
    // shown the viewport itself is 784 wide and nothing more is taken off, so the result is the
    // same.
    const int withBar = Editor->viewport()->width() -
                        (bar->isVisible() ? 0 : Editor->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar));
    // The lower bound keeps the width positive while the widget is very narrow or has no proper
    // size yet.
    return std::max(80, withBar);
}

// Follows the window's width, except in page width, which does not depend on the window. The
// comparison matters: setting the width starts a new layout, and a scroll bar coming or going
// resizes the viewport without changing wrapWidth. The event is passed on in every case.
bool TDisplayIsiDokumen1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Editor->viewport() && event->type() == QEvent::Resize && !m_pageWidth &&
        Editor->lineWrapColumnOrWidth() != wrapWidth()) {
        Editor->setLineWrapColumnOrWidth(wrapWidth());
    }
    return QWidget::eventFilter(watched, event);
}

// Brings the actions and the label in line with the zoom, the permission and the kind of view. It
// has to be called after a change of any of them.
void TDisplayIsiDokumen1::showZoomState()
{
    const bool pages = showsPages();
    const bool zooming = m_zoomAllowed && !pages;
    // While pages are shown the text zoom is switched off, so its shortcuts do not compete with
    // the same keys of the page view.
    for (QAction *action : {ZoomInItem, ZoomOutItem, ZoomResetItem}) {
        action->setEnabled(zooming);
    }
    // Narrows what the loop has set: enlarging ends at the last step and reducing at the first,
    // with the same margin of 1e-6 as in the zoom methods.
    ZoomInItem->setEnabled(zooming && m_zoom < kZoomSteps[std::size(kZoomSteps) - 1] - 1e-6);
    ZoomOutItem->setEnabled(zooming && m_zoom > kZoomSteps[0] + 1e-6);
    PageWidthItem->setEnabled(!pages);
    TextZoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    // The label and the separator in front of it.
    const QList<QAction *> actions = ToolBar2->actions();
    // The label's visibility belongs to its action in the bar, which is found by going through
    // them. The separator before it goes along, or a line with nothing behind it would remain.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (ToolBar2->widgetForAction(actions.at(i)) == TextZoomLabel) {
            actions.at(i)->setVisible(!pages);
            if (i > 0 && actions.at(i - 1)->isSeparator()) {
                actions.at(i - 1)->setVisible(!pages);
            }
        }
    }
}

void TDisplayIsiDokumen1::showContextMenu(const QPoint &position)
{
    // A scroll area reports the position relative to its viewport, so the viewport has to map it.
    // Mapping from Editor would be off by the frame.
    EditPopupMenu->popup(Editor->viewport()->mapToGlobal(position));
}

// ---------------------------------------------------------------------------------------------------------
// Loading and highlighting

void TDisplayIsiDokumen1::loadDocument(const QString &fileName)
{
    // Makes ShowCaretPosition return at once until the new text is complete.
    FProtectChanging = true;
    // Clears the flag on any way out, a thrown Failure included; otherwise the status bar would
    // stay silent after a file that could not be read.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{FProtectChanging};
    QTextDocument *document = Editor->document();
    // The loaded text is not recorded as an edit, so undo cannot take the document away again.
    // Recording is switched on again on the failing path as well as on the good one.
    document->setUndoRedoEnabled(false);
    {
        // The text area's caret is carried to the end of the text the reader inserts, and whatever follows it
        // or moves it from there would lay out every paragraph before the last: the text area stays quiet,
        // and its caret goes back to the start before the document has its page again.
        const QSignalBlocker quiet(Editor);
        // Declared after the signal blocker and therefore destroyed before it: the page comes
        // back, and the layout with it, while Editor is still quiet.
        const PageAside page(document);
        try {
            // the font and margin the printer lays out with too; an unreadable file leaves the text as it was
            viewer::readViewerDocument(fileName, document);
        } catch (const Failure &) {
            // The failure is caught only to restore undo and is then thrown on, for the caller to
            // report.
            document->setUndoRedoEnabled(true);
            throw;
        }
        Editor->moveCursor(QTextCursor::Start);
    }
    document->setUndoRedoEnabled(true);
    // Filling the document has marked it as modified, though nothing differs from the file.
    document->setModified(false);
    // Reset acts only at the end of the method. The flag must be down before tellCaretFollowers,
    // or ShowCaretPosition would ignore the signal that is meant to refresh it.
    FProtectChanging = false;
    PdfViewing::close(this); // a PDF shown before gives way to the rich text
    Editor->ensureCursorVisible();
    tellCaretFollowers(); // the status bar's line and column among them
}

void TDisplayIsiDokumen1::loadPdfDocument(const QString &fileName)
{
    // The caption, where there is one, takes precedence over the bare file name.
    const QString name = m_caption.isEmpty() ? QFileInfo(fileName).fileName() : m_caption;
    FProtectChanging = true;
    {
        // The guard has a scope of its own so that the flag is down again, after success or
        // failure, before tellCaretFollowers runs.
        const auto reset = qScopeGuard([this] { FProtectChanging = false; });
        PdfViewing::show(this, fileName, name);
    }
    tellCaretFollowers();
}

bool TDisplayIsiDokumen1::showsPages() const
{
    // There is no separate flag to keep in step: the attached PdfViewing is itself the sign that
    // pages are shown.
    return PdfViewing::of(this) != nullptr;
}

// Sends by hand the signals that were blocked or ignored during a load or a highlighting, so that
// whatever is connected to Editor catches up. Call it only after the blocker is gone and
// FProtectChanging is false.
void TDisplayIsiDokumen1::tellCaretFollowers()
{
    emit Editor->textChanged();
    emit Editor->currentCharFormatChanged(Editor->currentCharFormat());
    emit Editor->selectionChanged();
    emit Editor->cursorPositionChanged();
}

void TDisplayIsiDokumen1::showCaret()
{
    Editor->ensureCursorVisible();
    // Keep the left edge of the text in view when the caret fits without scrolling sideways.
    QScrollBar *bar = Editor->horizontalScrollBar();
    // The caret's rectangle is relative to the view, so the scroll value is added to get its place
    // in the text. Scrolled by 100 with the caret ending at 300, the sum is 400; in a view 800
    // wide that is below 784 and the text goes back to its left edge.
    if (Editor->cursorRect().right() + bar->value() < Editor->viewport()->width() - 16) {
        bar->setValue(0);
    }
}

// Keeps the search and marks it in the text now in Editor, so the document has to be loaded
// before. A document loaded later is not marked until this or highlightSearchWords is called.
void TDisplayIsiDokumen1::SetForm(int vFormID, const QString &vKataPencarian, bool vFrasa)
{
    KataPencarian = vKataPencarian;
    FormID = vFormID;
    m_frasa = vFrasa;
    highlightSearchWords();
}

void TDisplayIsiDokumen1::highlightSearchWords()
{
    const bool vFrasa = m_frasa;
    {
        // Every pass of the highlighting changes the text from its first hit to its last: laid out once,
        // afterwards, as far as the view needs it.
        const QSignalBlocker quiet(Editor);
        // Filled with the position that the highlighting returns. The inner scope gives the
        // document its page back before the caret is put there, still without signals.
        int caret = 0;
        {
            const PageAside page(Editor->document());
            caret = viewer::highlightSearchText(Editor->document(), KataPencarian, vFrasa);
        }
        QTextCursor cursor(Editor->document());
        cursor.setPosition(caret);
        Editor->setTextCursor(cursor);
    }
    tellCaretFollowers();
    // Scrolling comes after the signals and the new layout, since the caret's place in pixels is
    // not settled before.
    showCaret();
    ShowCaretPosition();
    RichEditChange();
}

// ---------------------------------------------------------------------------------------------------------
// Showing, focus, status bar

void TDisplayIsiDokumen1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing sets things up. Being hidden and shown again leaves the caret, the
    // scroll position and the focus as they are.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TDisplayIsiDokumen1::FormShow()
{
    ShowCaretPosition();
    setAcceptDrops(true);
    RichEditChange();
    FocusText();
    ClipboardContentChanged();
    showCaret();
}

void TDisplayIsiDokumen1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ShowCaretPosition();
}

// When the window becomes the active one, the keyboard goes back to the document, so that arrow
// keys and shortcuts work without a click.
void TDisplayIsiDokumen1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FocusText();
    }
}

void TDisplayIsiDokumen1::FocusText()
{
    // With a PDF the pages take the focus. The method ends here even when they are not visible, so
    // the text area does not receive keys meant for them.
    if (const PdfViewing *pdf = PdfViewing::of(this)) {
        if (pdf->pages()->isVisible()) {
            pdf->pages()->setFocus();
        }
        return;
    }
    if (Editor->isVisible() && Editor->isEnabled()) {
        Editor->setFocus();
    }
}

void TDisplayIsiDokumen1::ShowCaretPosition()
{
    if (FProtectChanging) {
        return; // a document being loaded or cleared moves the caret at every block; shown once it is done
    }
    const QTextCursor cursor = Editor->textCursor();
    if (const PdfViewing *pdf = PdfViewing::of(this)) {
        StatusPanel[0]->setText(pdf->pageText());
    } else {
        StatusPanel[0]->setText(
            viewer::caretPositionText(viewer::lineAndColumnOf(*Editor->document(), cursor.position())));
    }
    // Copying needs a selection and cutting needs an editable text as well. Selection changes lead
    // here, which keeps the menu up to date.
    const bool selected = cursor.hasSelection();
    CopyItm->setEnabled(selected);
    CutItm->setEnabled(selected && !Editor->isReadOnly());
}

void TDisplayIsiDokumen1::ShowModifiedState(bool modified)
{
    StatusPanel[1]->setText(modified ? QStringLiteral("Modified") : QString());
}

void TDisplayIsiDokumen1::RichEditChange()
{
    ShowModifiedState(Editor->document()->isModified());
}

void TDisplayIsiDokumen1::ClipboardContentChanged()
{
    // The answer depends on the clipboard and on the read-only state; a change of the state alone
    // does not set off dataChanged.
    PasteItm->setEnabled(!Editor->isReadOnly() && Editor->canPaste());
}

// FFileName keeps the path as given, for saving and printing, while the titles show only its last
// part. Nothing is renamed on disk.
void TDisplayIsiDokumen1::SetDocumentName(const QString &fileName)
{
    FFileName = fileName;
    const QString name = QFileInfo(fileName).fileName();
    Editor->document()->setMetaInformation(QTextDocument::DocumentTitle, name);
    setWindowTitle(QStringLiteral("%1 - %2").arg(name, QCoreApplication::applicationName()));
}

QString TDisplayIsiDokumen1::selectedText() const
{
    // The detour through the fragment gives ordinary line breaks; the cursor's own selectedText
    // marks paragraphs with a Unicode separator instead.
    return Editor->textCursor().selection().toPlainText();
}

// The session's folder where it is known, else the folder of the executable, so the result does
// not depend on a session being there.
QString TDisplayIsiDokumen1::programFolder() const
{
    if (m_session && !m_session->AppPath.isEmpty()) {
        return m_session->AppPath;
    }
    return QCoreApplication::applicationDirPath();
}

// ---------------------------------------------------------------------------------------------------------
// Files: export, save, open, drop, print

bool TDisplayIsiDokumen1::AskToSaveChanges()
{
    // True tells the caller that it may replace the document. After "yes" that depends on the
    // save: a cancelled file dialog or a failed write gives false, and the changes stay in the
    // window. "No" goes on without saving.
    bool goOn = true;
    if (Editor->document()->isModified()) {
        switch (Dialogs::questionWithCancel(this, QCoreApplication::applicationName(),
                                            QStringLiteral("Save changes to %1?").arg(FFileName))) {
        case Dialogs::Choice::Yes:
            goOn = FileSave();
            break;
        case Dialogs::Choice::No:
            break;
        case Dialogs::Choice::Cancel:
            goOn = false;
            break;
        }
    }
    FocusText();
    return goOn;
}

bool TDisplayIsiDokumen1::FileSaveAs()
{
    // A PDF is exported by its own route; the rich text in Editor is not what the user sees then.
    if (PdfViewing *pdf = PdfViewing::of(this)) {
        return exportPdf(*pdf);
    }
    QString fileType;
    const QString chosen =
        Dialogs::saveFileName(this, QStringLiteral("Simpan Sebagai"), saveFolder(), viewer::exportFilter(), &fileType,
                              proposedExportName(), [](const QString &typed, const QString &filter) {
                                  return viewer::fileNameForType(typed, viewer::exportTypeOf(filter));
                              });
    if (chosen.isEmpty()) {
        FocusText();
        return false;
    }
    const QString fileName = viewer::exportFileName(chosen, viewer::exportTypeOf(fileType));
    // A failed write returns before anything is noted: name, modified mark and remembered folder
    // stay as they were, and the user can try again.
    if (!guarded(this, [&] { viewer::writeDocumentFile(*Editor->document(), fileName); })) {
        FocusText();
        return false;
    }
    userSettings::setLastFolder(kExportFolder, QFileInfo(fileName).absolutePath());
    // The exported file becomes the document's own file, so the next FileSave writes there without
    // asking.
    SetDocumentName(fileName);
    Editor->document()->setModified(false);
    ShowModifiedState(false);
    RichEditChange();
    FocusText();
    return true;
}

// Writes a copy as PDF or text. Unlike FileSaveAs it leaves the document's name and modified mark
// alone.
bool TDisplayIsiDokumen1::exportPdf(PdfViewing &pdf)
{
    QString fileType;
    const QString chosen =
        Dialogs::saveFileName(this, QStringLiteral("Simpan Sebagai"), saveFolder(), PdfViewing::exportFilter(),
                              &fileType, proposedExportName(), [](const QString &typed, const QString &filter) {
                                  const QString suffix = filter.contains(QLatin1String("*.pdf"))
                                                             ? QStringLiteral(".pdf")
                                                             : QStringLiteral(".txt");
                                  // Swaps the extension for that of the chosen type: "surat.txt"
                                  // becomes "surat.pdf" under the PDF filter. An empty name stays
                                  // empty, so no bare ".pdf" is proposed.
                                  const QFileInfo name(typed);
                                  return typed.isEmpty() ? typed : name.completeBaseName() + suffix;
                              });
    if (chosen.isEmpty()) {
        FocusText();
        return false;
    }
    // A name typed without its extension gets the one of the chosen type.
    QString fileName = chosen;
    const bool asPdf = fileType.contains(QLatin1String("*.pdf"));
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Only the two known endings count as an extension. "P.12" has the suffix "12" and becomes
    // "P.12.pdf", while a typed "surat.txt" keeps its name even with the PDF filter chosen.
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("txt")) {
        fileName += asPdf ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    }
    if (!guarded(this, [&] { pdf.exportTo(fileName); })) {
        FocusText();
        return false;
    }
    userSettings::setLastFolder(kExportFolder, QFileInfo(fileName).absolutePath());
    FocusText();
    return true;
}

// Returns true only when the file has been written, which AskToSaveChanges relies on. On failure
// the modified mark stays.
bool TDisplayIsiDokumen1::FileSave()
{
    if (FFileName == QLatin1String("Untitled")) {
        return FileSaveAs();
    }
    if (!guarded(this, [this] { viewer::writeDocumentFile(*Editor->document(), FFileName); })) {
        return false;
    }
    Editor->document()->setModified(false);
    ShowModifiedState(false);
    RichEditChange();
    return true;
}

namespace {

// A fragment carries the names of its pictures but not the pictures: `part` gets them from `from`, the document the
// fragment was taken from.
void keepPicturesOf(QTextDocument &part, const QTextDocument &from)
{
    // Goes through the text piece by piece, since a picture is known only by the format of the
    // character that stands for it.
    for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) {
                continue;
            }
            const QUrl name(format.toImageFormat().name());
            const QVariant picture = from.resource(QTextDocument::ImageResource, name);
            // A picture the source does not have is passed over, and one used several times is
            // added only at its first place.
            if (picture.isValid() && !part.resource(QTextDocument::ImageResource, name).isValid()) {
                part.addResource(QTextDocument::ImageResource, name, picture);
            }
        }
    }
}

} // namespace

void TDisplayIsiDokumen1::FileSaveSelected()
{
    QString fileType;
    const QString chosen = Dialogs::saveFileName(this, QStringLiteral("Simpan Bagian Terpilih"), saveFolder(),
                                                 viewer::exportFilter(), &fileType);
    if (!chosen.isEmpty()) {
        userSettings::setLastFolder(kExportFolder, QFileInfo(chosen).absolutePath());
        // The selection is written from a document of its own, so the open one keeps its name and
        // its modified mark.
        QTextDocument part;
        // A fragment carries only formats set explicitly; text without a font of its own would
        // otherwise fall back to another default font.
        part.setDefaultFont(Editor->document()->defaultFont());
        QTextCursor(&part).insertFragment(Editor->textCursor().selection());
        // Must follow the insertion, because the pictures to fetch are looked up in the text of
        // `part`.
        keepPicturesOf(part, *Editor->document());
        guarded(this, [&] { viewer::writeDocumentFile(part, chosen); });
        RichEditChange();
    }
    FocusText();
}

void TDisplayIsiDokumen1::FileNew()
{
    if (!AskToSaveChanges()) {
        return;
    }
    SetDocumentName(QStringLiteral("Untitled"));
    // Clearing the text moves the caret, and the flag keeps those moves out of the status bar. It
    // is lowered again just before ShowCaretPosition, which would otherwise return without doing
    // anything.
    FProtectChanging = true;
    Editor->clear();
    Editor->document()->setModified(false);
    // A new document can be typed in, unlike the text area as createControls sets it up.
    Editor->setReadOnly(false);
    ShowModifiedState(false);
    Editor->setCurrentCharFormat(QTextCharFormat());
    FProtectChanging = false;
    ShowCaretPosition();
}

void TDisplayIsiDokumen1::FileOpen()
{
    // The question comes before the file dialog, so a cancel there leaves the changed document as
    // it is.
    if (!AskToSaveChanges()) {
        return;
    }
    const QString chosen = Dialogs::openFileName(this, QStringLiteral("Open"), programFolder(),
                                                 QStringLiteral("Rich Text Format (*.rtf);;Plain text (*.txt);;"
                                                                "HTML Document (*.htm *.html);;All files (*)"));
    if (!chosen.isEmpty()) {
        Editor->viewport()->update();
        OpenDocumentFile(chosen);
    }
}

// Loads by file kind and returns false when that failed. The name, the titles and the modified
// mark change only after success, so they keep describing the document that is still shown.
bool TDisplayIsiDokumen1::OpenDocumentFile(const QString &fileName)
{
    const bool loaded = guarded(this, [&] {
        if (PdfViewing::isPdfFile(fileName)) {
            loadPdfDocument(fileName);
        } else {
            loadDocument(fileName);
        }
    });
    if (!loaded) {
        return false;
    }
    SetDocumentName(fileName);
    FocusText();
    // loadPdfDocument does not clear the mark itself, so it is cleared here for both kinds.
    Editor->document()->setModified(false);
    ShowModifiedState(false);
    ShowCaretPosition();
    return true;
}

void TDisplayIsiDokumen1::dragEnterEvent(QDragEnterEvent *event)
{
    // Whether the address is a local file is not yet checked here; that happens at the drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TDisplayIsiDokumen1::dropEvent(QDropEvent *event)
{
    if (openDroppedFiles(event->mimeData()->urls())) {
        event->acceptProposedAction();
    }
}

bool TDisplayIsiDokumen1::openDroppedFiles(const QList<QUrl> &urls)
{
    // Only the first address counts. toLocalFile gives an empty string for one that is not a file,
    // such as a web page, and the drop is then refused.
    const QString first = urls.isEmpty() ? QString() : urls.constFirst().toLocalFile().left(kMaxDroppedName);
    if (first.isEmpty()) {
        return false;
    }
    // The drag usually comes from another program's window. This one is brought forward so that
    // the question about unsaved changes is not hidden behind it.
    if (QWidget *top = window()) {
        top->raise();
        top->activateWindow();
    }
    if (AskToSaveChanges()) {
        OpenDocumentFile(first);
    }
    // The drop counts as taken even when the user cancels or the file cannot be opened.
    return true;
}

void TDisplayIsiDokumen1::FilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FFileName);
    // A preset output file turns the printer to PDF before the dialog opens.
    if (!m_printOutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_printOutputFile);
    }
    if (Dialogs::print(this, &printer, proposedPrintFile())) {
        // Output to a PDF file takes the way through memory instead of letting QPrinter write into
        // the target directly.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            printToPdfFile(printer);
            FocusText();
            return;
        }
        const PdfViewing *pdf = PdfViewing::of(this);
        const bool printed = pdf ? pdf->printOn(&printer) : viewer::printDocument(*Editor->document(), &printer);
        // A printer can fail without the drawing code noticing, so its state is asked as well. The
        // message names the output file if there is one, else the printer.
        if (!printed || printer.printerState() == QPrinter::Error) {
            Dialogs::error(
                this, QStringLiteral("Dokumen tidak dapat dicetak ke \"%1\".")
                          .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
        }
    }
    FocusText();
}

// A PDF is made in memory with the page layout chosen in the dialog and then written whole, so a full disk
// leaves the old file (or none) instead of a cut one.
void TDisplayIsiDokumen1::printToPdfFile(const QPrinter &printer)
{
    const QString target = printer.outputFileName();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer lives in a scope of its own, so it is finished with the buffer before the bytes
    // are read for the file.
    bool printed = false;
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(base::applicationTitle());
        const PdfViewing *pages = PdfViewing::of(this);
        printed = pages ? pages->printOn(&pdf) : viewer::printDocument(*Editor->document(), &pdf);
    }
    guarded(this, QStringLiteral("Dokumen tidak dapat dicetak ke \"%1\": ").arg(target), [&] {
        // Thrown inside guarded so that a failed drawing is reported with the same beginning as a
        // failed write. The target file is not touched in that case.
        if (!printed) {
            throw Failure(QStringLiteral("halaman tidak dapat dibuat"));
        }
        base::writeFileAtomically(target, buffer.data());
    });
}

// The caption comes first, then the file's name without its last extension. A document with
// neither gives an empty string, which the callers must handle.
QString TDisplayIsiDokumen1::documentFileBaseName() const
{
    QString name = m_caption;
    if (name.trimmed().isEmpty() && FFileName != QLatin1String("Untitled")) {
        name = QFileInfo(FFileName).completeBaseName();
    }
    // "P.12/Menhut-II/2004" cannot be a file name as it stands.
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // The example becomes "P.12-Menhut-II-2004". Control characters are replaced too, and the next
    // line trims the ends and reduces runs of spaces to one.
    name.replace(unfit, QStringLiteral("-"));
    return name.simplified();
}

QString TDisplayIsiDokumen1::proposedExportName() const
{
    const QString name = documentFileBaseName();
    const QString suffix = showsPages() ? QStringLiteral(".pdf") : QStringLiteral(".rtf");
    // An empty name stays empty, because an extension alone would make a poor proposal.
    return name.isEmpty() ? QString() : name + suffix;
}

QString TDisplayIsiDokumen1::saveFolder() const
{
    const QString program = programFolder();
    // The program's folder is offered only where it can be written to, else the home folder;
    // either serves as the default behind the remembered one.
    return userSettings::lastFolder(kExportFolder, QFileInfo(program).isWritable() ? program : QDir::homePath());
}

// For "/data/surat.rtf" this gives "/data/surat.pdf" if the folder can be written to, else
// "surat.pdf" in the home folder. A document without a full path goes by its caption or name, and
// with neither it becomes "Untitled.pdf".
QString TDisplayIsiDokumen1::proposedPrintFile() const
{
    const QFileInfo file(FFileName);
    const QString base = file.isAbsolute() ? file.completeBaseName() : documentFileBaseName();
    const QString pdfName = base.isEmpty() ? QStringLiteral("Untitled.pdf") : base + QStringLiteral(".pdf");
    if (file.isAbsolute() && QFileInfo(file.absolutePath()).isWritable()) {
        return QDir(file.absolutePath()).filePath(pdfName);
    }
    return QDir::home().filePath(pdfName);
}

// ---------------------------------------------------------------------------------------------------------
// Clipboard and undo

void TDisplayIsiDokumen1::EditCopy()
{
    Editor->copy();
}

void TDisplayIsiDokumen1::EditCut()
{
    // The menu entry is disabled in a read-only text, but the method can also be called directly,
    // so the state is checked again, as in EditPaste.
    if (!Editor->isReadOnly()) {
        Editor->cut();
    }
}

void TDisplayIsiDokumen1::EditPaste()
{
    if (!Editor->isReadOnly()) {
        Editor->paste();
    }
}

void TDisplayIsiDokumen1::EditSelectAll()
{
    Editor->selectAll();
}

// Undoing can bring the text back to its saved state, so the modified mark is read again together
// with the caret position.
void TDisplayIsiDokumen1::EditUndo()
{
    Editor->undo();
    RichEditChange();
    ShowCaretPosition();
}

void TDisplayIsiDokumen1::EditRedo()
{
    Editor->redo();
    RichEditChange();
    ShowCaretPosition();
}

// ---------------------------------------------------------------------------------------------------------
// Find

void TDisplayIsiDokumen1::EditFindClick()
{
    const QString selection = selectedText();
    // A selection becomes the text to look for; without one the dialog keeps what it had. The text
    // is selected at the end, so that typing replaces it.
    if (!selection.isEmpty()) {
        FindDialog1->setFindText(selection);
    }
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
    FindDialog1->eFindText->setFocus();
    FindDialog1->eFindText->selectAll();
}

void TDisplayIsiDokumen1::EditFindNextItemClick()
{
    // Repeating needs an earlier search from the dialog. Without one there is nothing to look for,
    // and only a beep tells so.
    if (!m_searchMade) {
        QApplication::beep();
    } else {
        findOnce(false);
        if (!m_lastFindFound) {
            QApplication::beep();
        }
    }
    FocusText();
}

void TDisplayIsiDokumen1::EditFindPreviousItemClick()
{
    if (!m_searchMade) {
        QApplication::beep();
    } else {
        // Turns the direction round for this one search and back again afterwards, so F3 keeps the
        // direction chosen in the dialog. After an upward search, Shift and F3 therefore goes
        // down.
        m_lastFind.up = !m_lastFind.up;
        findOnce(false);
        m_lastFind.up = !m_lastFind.up;
        if (!m_lastFindFound) {
            QApplication::beep();
        }
    }
    FocusText();
}

// From the dialog the terms are read anew and kept in m_lastFind; otherwise the kept ones are used
// again. The search starts from the present caret or selection, so selecting the match is what
// makes the next call go on from there.
void TDisplayIsiDokumen1::findOnce(bool fromDialog)
{
    if (fromDialog) {
        m_lastFind.text = FindDialog1->findText();
        m_lastFind.wholeWord = FindDialog1->wholeWord();
        m_lastFind.matchCase = FindDialog1->matchCase();
        m_lastFind.up = FindDialog1->searchUp();
        m_searchMade = true;
    }
    const QTextCursor found = viewer::findFrom(*Editor->document(), m_lastFind, Editor->textCursor());
    m_lastFindFound = !found.isNull();
    // Without a match the caret and the view stay where they are.
    if (!m_lastFindFound) {
        EditorTextNotFound(m_lastFind.text);
        return;
    }
    Editor->setTextCursor(found);
    Editor->ensureCursorVisible();
    if (fromDialog && FindDialog1->isVisible()) {
        // Move the dialog out of the way when it would cover the match.
        const QRect match(Editor->viewport()->mapToGlobal(Editor->cursorRect(found).topLeft()),
                          Editor->cursorRect(found).size() + QSize(40, 0));
        // With 8 pixels between them, the dialog goes above the match if it fits on the screen's
        // upper side. For a dialog 150 high and a match at 500 its top is 342; a match at 60 would
        // give -98, so it goes below the match instead.
        QRect frame = FindDialog1->frameGeometry();
        if (frame.intersects(match)) {
            const int above = match.top() - frame.height() - 8;
            frame.moveTop(above >= 0 ? above : match.bottom() + 8);
            FindDialog1->move(frame.topLeft());
        }
    }
}

void TDisplayIsiDokumen1::EditorTextNotFound(const QString &text)
{
    Dialogs::warning(this, QStringLiteral("Kata \"%1\" tidak ditemukan.").arg(text));
}

void TDisplayIsiDokumen1::FindDialogClosed()
{
    FocusText();
}

// ---------------------------------------------------------------------------------------------------------
// Links and look-ups

void TDisplayIsiDokumen1::EditorURLClick(const QUrl &url)
{
    // The mask drops the left button and keeps the others: a click opens the link only if no other
    // button is held down at the same time.
    if (QApplication::mouseButtons() & ~Qt::LeftButton) {
        return;
    }
    QDesktopServices::openUrl(url); // a link the system cannot open is ignored
}

} // namespace verdalis::ui
#include "TDisplayIsiDokumen1.moc"
