/*
 * Puts a PDF's pages in the place of a viewer's text area, and keeps that text area hidden as the
 * holder of the PDF's words. Showing runs in two stages: `show` reads the file, swaps the widgets
 * and starts reading the words in the background, and `wordsRead` later fills the hidden text area
 * and hands the layer to the page view. Work that needs the text before then goes through
 * `waitForWords`, which finishes the second stage on the spot. The state lives in a child object
 * of the viewer, found again by its object name, and `close` deletes it and brings the text area
 * back. The PDF's bytes stay in memory throughout, since drawing, export and printing all start
 * from them.
 */
#include "viewer/ui/PdfViewing.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/Theme.h"
#include "viewer/PdfTextLayer.h"
#include "viewer/ui/PdfPageView.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"
#include "widgets/FocusFrame.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtConcurrent>

namespace verdalis::ui {

namespace {

// The constructor gives this name to the object and `of` searches for it, so both must use the
// same constant.
const QString kObjectName = QStringLiteral("PdfViewing");

// The largest PDF read into memory to be shown: a scan of many hundred pages stays well below it.
constexpr qint64 kLargestPdf = qint64(1) << 30;

// Throws Failure with a message for the user when the file cannot be opened, is over the limit or
// breaks off while being read. A file of exactly `kLargestPdf` bytes is still accepted.
QByteArray readPdfFile(const QString &fileName, const QString &name)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Dokumen %1 tidak dapat dibuka: %2.").arg(name, file.errorString()));
    }
    // Checked before `readAll`, so that an oversized file is turned down without first taking up
    // the memory.
    if (file.size() > kLargestPdf) {
        throw Failure(QStringLiteral("Dokumen %1 tidak dapat dibuka: berkas PDF-nya lebih besar dari 1 GB.").arg(name));
    }
    const QByteArray bytes = file.readAll();
    // `readAll` returns whatever it got and has no failure value of its own; without this check a
    // half-read file would pass for the whole document.
    if (file.error() != QFileDevice::NoError) {
        throw Failure(QStringLiteral("Dokumen %1 tidak dapat dibuka: %2.").arg(name, file.errorString()));
    }
    return bytes;
}

} // namespace

// Null for a null viewer as well as for one showing no PDF. Only direct children are searched,
// which is enough because the constructor makes the viewer the parent.
PdfViewing *PdfViewing::of(const TDisplayIsiDokumen1 *viewer)
{
    return viewer ? viewer->findChild<PdfViewing *>(kObjectName, Qt::FindDirectChildrenOnly) : nullptr;
}

// A file that cannot be opened counts as no PDF, without a message.
bool PdfViewing::isPdfFile(const QString &fileName)
{
    QFile file(fileName);
    // A PDF may have a few bytes of rubbish before its mark; readers look within the first kilobyte.
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

// Everything that can throw for a bad file runs before `close`, so a failure leaves the viewer's
// present document untouched.
PdfViewing *PdfViewing::show(TDisplayIsiDokumen1 *viewer, const QString &fileName, const QString &name)
{
    QByteArray bytes = readPdfFile(fileName, name);
    const QVector<QSizeF> sizes = viewer::PdfTextLayer::pageSizesOf(bytes, name); // a damaged PDF stops here

    // Besides removing an earlier PDF, this gives the text area its own page size back. Otherwise
    // the size saved further down would be the empty one set for the earlier PDF, and the real one
    // would be lost.
    close(viewer);
    // The text is about to be replaced: whoever opens the PDF has asked about unsaved changes already, so ending
    // the editing mode asks nothing more.
    viewer->Editor->document()->setModified(false);
    // The command for editing stays disabled as long as the pages are shown; `close` enables it
    // again.
    if (TViewerEditor *editing = TViewerEditor::of(viewer)) {
        editing->setEditing(false);
        editing->Sunting->setEnabled(false);
    }
    auto *viewing = new PdfViewing(viewer, std::move(bytes));
    viewing->m_name = name;

    // Until the words come the text area holds nothing: nothing to find, highlight or copy yet.
    QTextBrowser *editor = viewer->Editor;
    {
        const QSignalBlocker quiet(editor);
        editor->document()->setUndoRedoEnabled(false);
        editor->clear();
        editor->document()->setModified(false);
    }

    // The pages take the text area's place, wherever the reading aids have put it.
    QWidget *holder = editor->parentWidget();
    // Null when the text area has no parent or sits in another kind of layout; the page view is
    // then only a child of the same parent, with no place in a layout.
    auto *holderLayout = holder ? qobject_cast<QBoxLayout *>(holder->layout()) : nullptr;
    viewing->m_pages = new PdfPageView(editor, holder);
    if (holderLayout) {
        holderLayout->insertWidget(holderLayout->indexOf(editor), viewing->m_pages, 1);
    }
    editor->hide();
    // The text out of sight is never laid out: without a page it has nothing to lay out on.
    viewing->m_textPageSize = editor->document()->pageSize();
    editor->document()->setPageSize(QSizeF(0, 0));
    viewing->m_pages->show();
    viewing->m_pages->setDocument(viewing->m_bytes, sizes);
    connect(viewing->m_pages, &PdfPageView::currentPageChanged, viewer, &TDisplayIsiDokumen1::ShowCaretPosition);
    connect(viewing->m_pages, &PdfPageView::contextMenuWanted, viewer,
            [viewer](const QPoint &at) { viewer->EditPopupMenu->popup(at); });
    // A zoom change during `setDocument` would come before this connection, so `showZoom` is also
    // called once by hand after the controls exist.
    connect(viewing->m_pages, &PdfPageView::zoomChanged, viewing, &PdfViewing::showZoom);
    viewing->createZoomControls();
    viewing->showZoom();
    viewing->readWords();
    emit viewer->documentViewChanged();
    return viewing;
}

// The task works on its own copies of the bytes and the name and never touches this object, so it
// may outlive a viewing that is closed early. The copy of the bytes is cheap, as QByteArray shares
// its data.
void PdfViewing::readWords()
{
    // The first page is drawn while the words of all the pages are read on other threads.
    const QByteArray bytes = m_bytes;
    const QString name = m_name;
    m_words = QtConcurrent::run([bytes, name] {
        WordsRead read;
        // The failure is caught inside the task and carried back as text, so both outcomes arrive
        // as an ordinary result; a null layer is what marks the failure.
        try {
            read.layer = std::make_shared<const viewer::PdfTextLayer>(viewer::PdfTextLayer::read(bytes, name));
        } catch (const Failure &failure) {
            read.failure = failure.message();
        }
        return read;
    });
    m_wordsWatcher.setFuture(m_words);
    connect(&m_wordsWatcher, &QFutureWatcher<WordsRead>::finished, this, &PdfViewing::wordsRead);
}

// Reached from the watcher's signal and directly from `waitForWords`, in either order. The flag
// lets only the first call do the work, so the text is not filled in twice and a failure is not
// reported twice.
void PdfViewing::wordsRead()
{
    if (m_hasWords) {
        return;
    }
    m_hasWords = true;
    const WordsRead read = m_words.result();
    if (!read.layer) {
        // The pages stay; only their words are missing.
        Dialogs::warning(m_viewer, read.failure);
        return;
    }
    QTextBrowser *editor = m_viewer->Editor;
    {
        // Undo is off while the text goes in, so that filling it does not become a step the user
        // could undo, and the document ends up unmodified.
        const QSignalBlocker quiet(editor);
        QTextDocument *document = editor->document();
        document->setUndoRedoEnabled(false);
        document->setPlainText(read.layer->text());
        document->setUndoRedoEnabled(true);
        document->setModified(false);
        editor->moveCursor(QTextCursor::Start);
    }
    m_layer = read.layer;
    // Must come after `setPlainText`: the page view relies on the text area holding exactly the
    // layer's text from this call on.
    m_pages->setLayer(read.layer);
    m_viewer->highlightSearchWords();
    emit wordsReady();
}

// Blocks the calling thread until the task ends, then calls `wordsRead` itself instead of waiting
// for the event loop to deliver the signal. The answer comes from `m_layer`, because `m_hasWords`
// is also true after a failed reading.
bool PdfViewing::waitForWords()
{
    if (!m_hasWords) {
        m_words.waitForFinished();
        wordsRead();
    }
    return m_layer != nullptr;
}

// Does nothing, and emits nothing, when no PDF is shown. The text area's content is left as it is;
// only its page size, its visibility and the editing command are restored.
void PdfViewing::close(TDisplayIsiDokumen1 *viewer)
{
    PdfViewing *viewing = of(viewer);
    if (!viewing) {
        return;
    }
    // Copied out first, because the next line destroys the object that holds it.
    const QSizeF textPage = viewing->m_textPageSize;
    delete viewing;
    viewer->Editor->document()->setPageSize(textPage);
    viewer->Editor->show();
    if (TViewerEditor *editing = TViewerEditor::of(viewer)) {
        editing->Sunting->setEnabled(true);
    }
    emit viewer->documentViewChanged();
}

PdfViewing::PdfViewing(TDisplayIsiDokumen1 *viewer, QByteArray bytes)
    : QObject(viewer), m_viewer(viewer), m_bar(viewer->ToolBar2), m_bytes(std::move(bytes))
{
    setObjectName(kObjectName);
}

PdfViewing::~PdfViewing()
{
    // The bar and each place on it are guarded pointers, since the viewer's own destruction may
    // have deleted them before this runs.
    if (m_bar) {
        for (const QPointer<QAction> &place : std::as_const(m_barPlaces)) {
            if (place) {
                m_bar->removeAction(place);
                delete place.data(); // with the control it holds
            }
        }
    }
    // The page view's parent is the text area's holder, not this object, so it would stay on
    // screen if it were not deleted here. If the holder has gone first the pointer is null and
    // nothing happens.
    delete m_pages.data();
}

PdfPageView *PdfViewing::pages() const
{
    return m_pages;
}

const QByteArray &PdfViewing::pdfBytes() const
{
    return m_bytes;
}

// Pages are counted from 0 and shown from 1: page 2 of 120 reads "Halaman 3 dari 120". Empty when
// there is no page view or no current page.
QString PdfViewing::pageText() const
{
    const int page = m_pages ? m_pages->currentPage() : -1;
    if (page < 0) {
        return QString();
    }
    return QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(m_pages->pageCount());
}

void PdfViewing::createZoomControls()
{
    QToolBar *bar = m_viewer->ToolBar2;
    // After find and find next, before whatever the reading aids put on the bar.
    QAction *before = nullptr;
    const QList<QAction *> actions = bar->actions();
    // `before` stays null when the button is not found or is the last on the bar; the controls are
    // then appended at the end.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        if (bar->widgetForAction(actions.at(i)) == m_viewer->JvNavPanelButton1) {
            before = actions.at(i + 1);
            break;
        }
    }
    // Each control goes in front of the same fixed action, so they stand in the order of the
    // calls. The places are remembered because the destructor removes the controls through them.
    const auto place = [this, bar, before](QWidget *widget) {
        m_barPlaces.append(before ? bar->insertWidget(before, widget) : bar->addWidget(widget));
    };
    m_barPlaces.append(before ? bar->insertSeparator(before) : bar->addSeparator());

    // Makes one action with its shortcuts and a button showing it. The action is added to the
    // viewer so that its keys work while the focus is anywhere inside that viewer, without
    // clashing with another one. `keys` must not be empty, as its first entry goes into the
    // tooltip.
    const auto command = [this, &place, bar](const char *name, const QString &hint, const char *iconName,
                                             const QList<QKeySequence> &keys, void (PdfPageView::*slot)()) {
        auto *item = new QAction(icon(QString::fromLatin1(iconName)), hint, this);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcuts(keys);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        item->setToolTip(QStringLiteral("%1 (%2)").arg(hint, keys.constFirst().toString(QKeySequence::NativeText)));
        m_viewer->addAction(item);
        connect(item, &QAction::triggered, m_pages, slot);
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("b%1").arg(QString::fromLatin1(name)));
        button->setDefaultAction(item);
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(25, 25);
        button->setAutoRaise(true);
        showFocusFrame(button);
        button->setCursor(Qt::PointingHandCursor);
        place(button);
        return item;
    };
    m_zoomOut = command("ZoomOut", QStringLiteral("Perkecil"), "zoom-out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                        &PdfPageView::zoomOut);
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    m_zoomLabel->setFont(theme::font(QStringLiteral("Tahoma"), 11));
    m_zoomLabel->setStyleSheet(theme::styled(QStringLiteral("QLabel { color: @deep; }")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // Sized for the widest text, the one at the largest zoom of 4.0, so that the buttons after it
    // do not shift as the zoom changes.
    m_zoomLabel->setMinimumWidth(QFontMetrics(m_zoomLabel->font()).horizontalAdvance(QStringLiteral("400%")) + 8);
    m_zoomLabel->setToolTip(QStringLiteral("Besar halaman (Ctrl+0: 100%)"));
    place(m_zoomLabel);
    // Ctrl+= is accepted too, because on many keyboards the plus sign is Shift and that key.
    m_zoomIn =
        command("ZoomIn", QStringLiteral("Perbesar"), "zoom-in",
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, &PdfPageView::zoomIn);
    m_fitWidth = command("FitWidth", QStringLiteral("Selebar jendela"), "zoom-fit-width",
                         {QKeySequence(Qt::CTRL | Qt::Key_2)}, &PdfPageView::fitWidth);
    m_fitPage = command("FitPage", QStringLiteral("Satu halaman penuh"), "zoom-fit-page",
                        {QKeySequence(Qt::CTRL | Qt::Key_1)}, &PdfPageView::fitPage);
    // Ctrl+0 is the paper's own size, as it is the text's own size in a document shown as text; it has no button.
    m_actualSize = new QAction(QStringLiteral("Ukuran asli (100%)"), this);
    m_actualSize->setObjectName(QStringLiteral("ActualSize"));
    m_actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_actualSize->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_viewer->addAction(m_actualSize);
    connect(m_actualSize, &QAction::triggered, m_pages, &PdfPageView::actualSize);
}

void PdfViewing::showZoom()
{
    if (m_zoomLabel && m_pages) {
        m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_pages->zoom() * 100)));
        // The small margin absorbs rounding in the zoom: at 3.9999999 the label reads 400% and
        // enlarging is already disabled, though the value is not exactly 4.0.
        m_zoomIn->setEnabled(m_pages->zoom() < PdfPageView::kLargestZoom - 1e-6);
        m_zoomOut->setEnabled(m_pages->zoom() > PdfPageView::kSmallestZoom + 1e-6);
    }
}

QString PdfViewing::exportFilter()
{
    return QStringLiteral("Dokumen PDF (*.pdf);;Teks (*.txt)");
}

// The ending of the name decides, not the file type picked in a dialog: "a.PDF" gets the bytes
// unchanged, "a.txt" or plain "a" gets the text. Only the text has to wait for the words.
void PdfViewing::exportTo(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        base::writeFileAtomically(fileName, m_bytes);
        return;
    }
    if (!waitForWords()) {
        throw Failure(QStringLiteral("Teks dokumen %1 tidak dapat dibaca, sehingga tidak dapat diekspor.").arg(m_name));
    }
    base::writeFileAtomically(fileName, m_layer->text().toUtf8());
}

// Works from the PDF's bytes, so it needs neither the words nor the page view's present zoom.
bool PdfViewing::printOn(QPagedPaintDevice *device) const
{
    return viewer::printPdfPages(m_bytes, device);
}

} // namespace verdalis::ui
