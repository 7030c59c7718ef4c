/*
 * Shows a PDF's pages as rendered pictures, while a QTextEdit keeps the caret, the selection and
 * the coloured marks. Mouse input becomes a text position through m_layer and is set on the edit's
 * cursor; the edit's signals come back here to scroll and repaint. layOutPages places the pages in
 * content coordinates and has to run after a change of zoom, page sizes or viewport, because
 * screen places are derived from its results and the scroll bars. Pictures are asked for through a
 * zero-delay timer, arrive in pageRendered and stay in m_drawn until the memory budget pushes them
 * out.
 */
#include "viewer/ui/PdfPageView.h"

#include "viewer/PdfPageRenderer.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace verdalis::ui {

namespace {

constexpr int kGap = 12;         // between two pages and around them, in pixels of the screen
constexpr qreal kZoomStep = 1.2; // one Ctrl++ or one notch of Ctrl+wheel
// The pictures kept of drawn pages: the pages in view and the few around them, whatever the zoom.
constexpr qsizetype kPictureBudget = 256 * 1024 * 1024;
const QColor kDesk(118, 121, 128); // around the pages, in a light and in a dark theme alike
const QColor kCurrentFill(128, 160, 243);

// A mark is drawn as a coloured pen over paper: the paper takes the colour, the ink stays dark.
void paintMark(QPainter &painter, const QRectF &box, const QColor &colour)
{
    // Lightness is the mean of the strongest and weakest channel: yellow (255, 255, 0) gives 127
    // and is multiplied as it is, while a dark blue (0, 0, 139) gives 69 and gets the frame.
    if (colour.lightness() < 110) {
        // A dark mark (the current hit) would hide the ink: a lighter fill in a frame of its colour.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(box, kCurrentFill);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(-1, -1, 1, 1));
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(box, colour);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

PdfPageView::PdfPageView(QTextEdit *textLayer, QWidget *parent)
    : QAbstractScrollArea(parent), m_textLayer(textLayer), m_renderer(std::make_unique<viewer::PdfPageRenderer>())
{
    setObjectName(QStringLiteral("PdfPages"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // a fitted width does not change as the bar comes and goes
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);

    // Starting a timer that is already running only restarts it, so a burst of scroll and resize
    // events ends in one request after they have been handled.
    m_requestTimer = new QTimer(this);
    m_requestTimer->setSingleShot(true);
    m_requestTimer->setInterval(0);
    connect(m_requestTimer, &QTimer::timeout, this, &PdfPageView::requestPages);
    // Reading the marks walks the whole document, so a run of edits is gathered into one pass in
    // the same way.
    m_marksTimer = new QTimer(this);
    m_marksTimer->setSingleShot(true);
    m_marksTimer->setInterval(0);
    connect(m_marksTimer, &QTimer::timeout, this, [this] {
        readBackgroundMarks();
        viewport()->update();
    });
    connect(m_renderer.get(), &viewer::PdfPageRenderer::rendered, this, &PdfPageView::pageRendered);
    if (m_textLayer) {
        connect(m_textLayer, &QTextEdit::cursorPositionChanged, this, &PdfPageView::caretMoved);
        // A changed selection needs a repaint and no more; scrolling to the caret is left to
        // caretMoved.
        connect(m_textLayer, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
        connect(m_textLayer->document(), &QTextDocument::contentsChanged, m_marksTimer, qOverload<>(&QTimer::start));
    }
}

// The unique_ptr can destroy the renderer only where PdfPageRenderer is a complete type, as it is
// here.
PdfPageView::~PdfPageView() = default;

// Starts afresh with the new pages. The text layer is dropped, so clicks and marks have no effect
// until setLayer supplies the one that belongs to this document. The fit comes before the layout
// because the layout uses the zoom.
void PdfPageView::setDocument(const QByteArray &bytes, const QVector<QSizeF> &pageSizes)
{
    m_bytes = bytes;
    m_pageSizes = pageSizes;
    m_layer.reset();
    m_backgroundMarks.clear();
    // Pictures are keyed by page number alone; one left over would appear as a page of the new
    // document.
    m_drawn.clear();
    // No real page has this number, so followCurrentPage reports the first page even when the
    // previous document was on it too.
    m_shownPage = -1;
    m_caretShown = false;
    m_renderer->setDocument(m_bytes);
    applyFit();
    layOutPages();
    verticalScrollBar()->setValue(0);
    followCurrentPage();
    m_requestTimer->start();
    viewport()->update();
}

void PdfPageView::setLayer(std::shared_ptr<const viewer::PdfTextLayer> layer)
{
    m_layer = std::move(layer);
    readBackgroundMarks();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------------------
// Zoom and the places of the pages

qreal PdfPageView::pixelsPerPoint() const
{
    // At zoom 1 and 96 logical dots per inch a point is 96 / 72 = 1.33 pixels, which makes a page
    // 595 points wide 793 pixels wide.
    return m_zoom * logicalDpiX() / 72.0;
}

double PdfPageView::dotsPerInch() const
{
    // Resolution in device pixels: zoom 1.5 at 96 logical dots and a device pixel ratio of 2 asks
    // for 288.
    return pixelsPerPoint() * 72.0 * devicePixelRatioF();
}

// Stacks the pages with a gap before, between and after them. Two pages 842 pixels high get the
// tops 12 and 866 and a content height of 1720. The tops ascend, which the binary searches
// elsewhere depend on.
void PdfPageView::layOutPages()
{
    m_pageTops.clear();
    m_contentWidth = 0;
    m_contentHeight = kGap;
    const int pages = pageCount();
    m_pageTops.reserve(pages);
    const qreal scale = pixelsPerPoint();
    for (int page = 0; page < pages; ++page) {
        const QSizeF size = m_pageSizes.at(page) * scale;
        m_pageTops.append(m_contentHeight);
        // Rounded just as in pageRect, so the gap between two pages is the same at any zoom.
        m_contentHeight += qRound(size.height()) + kGap;
        m_contentWidth = std::max(m_contentWidth, qRound(size.width()) + 2 * kGap);
    }
    const QSize area = viewport()->size();
    // A smaller range can pull the bar's value back and so call scrollContentsBy at once; the page
    // tops must be complete by then.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - area.height()));
    // A page step leaves a strip of 40 pixels from the previous view, so the reader keeps the
    // place.
    verticalScrollBar()->setPageStep(std::max(1, area.height() - 40));
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - area.width()));
    horizontalScrollBar()->setPageStep(std::max(1, area.width()));
}

// Changes the zoom and nothing else; the callers run layOutPages afterwards. With no fit chosen
// the user's zoom stands.
void PdfPageView::applyFit()
{
    if (m_fit == Fit::None || pageCount() == 0) {
        return;
    }
    // Width and height grow separately: a page of 595 x 842 and one of 842 x 595 give 842 x 842,
    // so neither is cut off.
    QSizeF largest;
    for (int page = 0; page < pageCount(); ++page) {
        largest = largest.expandedTo(m_pageSizes.at(page));
    }
    const qreal perPoint = logicalDpiX() / 72.0;
    const QSize area = viewport()->size();
    qreal zoom = (area.width() - 2.0 * kGap) / (largest.width() * perPoint);
    if (m_fit == Fit::Page) {
        zoom = std::min(zoom, (area.height() - 2.0 * kGap) / (largest.height() * perPoint));
    }
    // A viewport narrower than the two gaps gives a negative value, which ends up at the smallest
    // zoom.
    zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    if (!qFuzzyCompare(zoom, m_zoom)) {
        m_zoom = zoom;
        emit zoomChanged(m_zoom);
    }
}

// Zooms around a point of the viewport. Say the first page starts at 12, the bar is at 112, the
// scale is 1 and the anchor is at 300: the anchor lies 400 down the page. At twice the scale that
// point is at 700 on screen, so the bar moves on by 400 to 512 and the point is back at 300. The
// bars' ranges still apply, so near the ends of the document the point may shift.
void PdfPageView::setZoomKeepingPlace(qreal zoom, const QPoint &viewportAnchor)
{
    zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    if (qFuzzyCompare(zoom, m_zoom)) {
        return;
    }
    // The point of the paper under the anchor stays under it.
    const int page = std::max(0, pageAt(viewportAnchor) >= 0 ? pageAt(viewportAnchor) : currentPage());
    const QRect before = pageRect(page);
    const QPointF onPaper =
        before.isValid() ? QPointF(viewportAnchor - before.topLeft()) / pixelsPerPoint() : QPointF();
    // pixelsPerPoint reads m_zoom: the offset above was divided by the old scale, and the one
    // below is multiplied by the new. Moving this line breaks the anchoring.
    m_zoom = zoom;
    layOutPages();
    const QRect after = pageRect(page);
    const QPointF moved = QPointF(after.topLeft()) + onPaper * pixelsPerPoint() - QPointF(viewportAnchor);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y()));
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(moved.x()));
    emit zoomChanged(m_zoom);
    m_requestTimer->start();
    viewport()->update();
}

void PdfPageView::setZoom(qreal zoom)
{
    // A fit still in force would replace this zoom at the next resize.
    m_fit = Fit::None;
    setZoomKeepingPlace(zoom, QPoint(viewport()->width() / 2, viewport()->height() / 3));
}

void PdfPageView::zoomIn()
{
    setZoom(m_zoom * kZoomStep);
}

void PdfPageView::zoomOut()
{
    setZoom(m_zoom / kZoomStep);
}

void PdfPageView::actualSize()
{
    setZoom(1.0);
}

void PdfPageView::fitWidth()
{
    m_fit = Fit::Width;
    // Read before the new layout: the bar's value means another page once the tops have moved.
    const int page = currentPage();
    applyFit();
    layOutPages();
    scrollToPage(page);
    m_requestTimer->start();
}

void PdfPageView::fitPage()
{
    m_fit = Fit::Page;
    const int page = currentPage();
    applyFit();
    layOutPages();
    scrollToPage(page);
    m_requestTimer->start();
}

QPoint PdfPageView::contentOffset() const
{
    // Content narrower than the view stands in its middle.
    const int left = std::max(0, (viewport()->width() - m_contentWidth) / 2);
    return QPoint(left - horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

QRect PdfPageView::pageRect(int page) const
{
    if (page < 0 || page >= m_pageTops.size()) {
        return {};
    }
    const QSizeF size = m_pageSizes.at(page) * pixelsPerPoint();
    const int width = qRound(size.width());
    const QPoint offset = contentOffset();
    // A page narrower than the widest one is centred within the content width.
    return QRect(offset.x() + (m_contentWidth - width) / 2, offset.y() + m_pageTops[page], width,
                 qRound(size.height()));
}

QRectF PdfPageView::boxOnScreen(int page, const QRectF &box) const
{
    const QRect paper = pageRect(page);
    const qreal scale = pixelsPerPoint();
    return QRectF(paper.left() + box.left() * scale, paper.top() + box.top() * scale, box.width() * scale,
                  box.height() * scale);
}

int PdfPageView::pageAt(const QPoint &viewportPoint) const
{
    // The candidate is the last page starting at or above the point; its rectangle then rules out
    // gaps and margins. With tops 12 and 866 and a page 842 high, y = 860 leads to the first page,
    // which ends at 854, so the result is -1.
    const int y = viewportPoint.y() - contentOffset().y();
    auto after = std::upper_bound(m_pageTops.cbegin(), m_pageTops.cend(), y);
    if (after == m_pageTops.cbegin()) {
        return -1;
    }
    const int page = int(after - m_pageTops.cbegin()) - 1;
    return pageRect(page).contains(viewportPoint) ? page : -1;
}

int PdfPageView::positionAt(const QPoint &viewportPoint) const
{
    const int page = pageAt(viewportPoint);
    if (page < 0 || !m_layer) {
        return -1;
    }
    const QPointF onPaper = QPointF(viewportPoint - pageRect(page).topLeft()) / pixelsPerPoint();
    return m_layer->positionAt(page, onPaper);
}

int PdfPageView::currentPage() const
{
    if (m_pageTops.isEmpty()) {
        return -1;
    }
    // The page a third of the way down the view counts as current. With the second page's top at
    // 866 and a view 600 high, it takes over when the bar reaches 666.
    const int y = verticalScrollBar()->value() + viewport()->height() / 3;
    auto after = std::upper_bound(m_pageTops.cbegin(), m_pageTops.cend(), y);
    return std::max(0, int(after - m_pageTops.cbegin()) - 1);
}

void PdfPageView::scrollToPage(int page)
{
    if (page >= 0 && page < m_pageTops.size()) {
        verticalScrollBar()->setValue(m_pageTops[page] - kGap / 2);
    }
}

// Height of a position's line from the top of the content, independent of scrolling but not of
// zoom. A position without a box of its own gets the top of its page.
qreal PdfPageView::contentTopOf(int position) const
{
    if (!m_layer || m_pageTops.isEmpty()) {
        return 0;
    }
    const QVector<viewer::PageArea> areas = m_layer->areasOf(position, 1);
    const int page = areas.isEmpty() ? m_layer->pageOf(position) : areas.constFirst().page;
    const qreal top = areas.isEmpty() ? 0.0 : areas.constFirst().box.top();
    return m_pageTops.value(page) + top * pixelsPerPoint();
}

qreal PdfPageView::contentHeight() const
{
    return m_contentHeight;
}

void PdfPageView::ensurePositionVisible(int position)
{
    if (!m_layer || m_pageTops.isEmpty()) {
        return;
    }
    const QVector<viewer::PageArea> areas = m_layer->areasOf(position, 1);
    // Without a box for the character, the corner of its page stands in, as a box one pixel wide
    // and high.
    const QRectF box = areas.isEmpty() ? QRectF(pageRect(m_layer->pageOf(position)).topLeft(), QSizeF(1, 1))
                                       : boxOnScreen(areas.constFirst().page, areas.constFirst().box);
    const QRect area = viewport()->rect();
    // A line already in view causes no movement, so the page doesn't jump as the caret travels.
    // Otherwise it is put a quarter down: a line at 900 in a view 800 high scrolls by 700 and
    // stands at 200.
    if (box.top() < 0 || box.bottom() > area.height()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(box.top()) - area.height() / 4);
    }
    if (box.left() < 0 || box.right() > area.width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(box.center().x()) - area.width() / 2);
    }
}

// A picture made for another zoom counts as not drawn here, although paintEvent goes on showing it
// until its replacement arrives.
bool PdfPageView::isPageDrawn(int page) const
{
    const auto found = m_drawn.constFind(page);
    return found != m_drawn.cend() && qFuzzyCompare(found->dotsPerInch, dotsPerInch());
}

// ---------------------------------------------------------------------------------------------------------
// Drawing the pages

QVector<int> PdfPageView::visiblePages() const
{
    QVector<int> pages;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    auto first = std::upper_bound(m_pageTops.cbegin(), m_pageTops.cend(), top);
    // Starts with the page the top edge falls in, or with the one above when the edge lies in a
    // gap.
    for (int page = std::max(0, int(first - m_pageTops.cbegin()) - 1); page < m_pageTops.size(); ++page) {
        if (m_pageTops[page] > bottom) {
            break;
        }
        pages.append(page);
    }
    return pages;
}

void PdfPageView::requestPages()
{
    const QVector<int> visible = visiblePages();
    if (visible.isEmpty()) {
        return;
    }
    // The pages in view first, then the next and the one before: a scroll by a page finds them drawn.
    QVector<int> wanted;
    for (int page : visible) {
        if (!isPageDrawn(page)) {
            wanted.append(page);
        }
    }
    // With pages 4 and 5 in view the order is 6, 3, 7; numbers outside the document are dropped.
    for (int page : {visible.constLast() + 1, visible.constFirst() - 1, visible.constLast() + 2}) {
        if (page >= 0 && page < pageCount() && !isPageDrawn(page)) {
            wanted.append(page);
        }
    }
    m_renderer->request(wanted, dotsPerInch());
}

void PdfPageView::pageRendered(int page, double dotsPerInch, const QImage &image)
{
    // Returning without a repaint matters for a page that yields no picture: a repaint would find
    // it missing and ask for it again, without end.
    if (image.isNull() || page < 0 || page >= pageCount()) {
        return;
    }
    DrawnPage &drawn = m_drawn[page];
    drawn.image = image;
    drawn.image.setDevicePixelRatio(devicePixelRatioF());
    drawn.dotsPerInch = dotsPerInch;
    // Stamped before the budget is applied, so the newcomer is the last candidate to be dropped.
    drawn.used = ++m_useCounter;
    dropPicturesOver(kPictureBudget);
    viewport()->update(pageRect(page));
    // A late picture from an earlier zoom is kept and shown, but not announced as the finished
    // page.
    if (qFuzzyCompare(dotsPerInch, this->dotsPerInch())) {
        emit pageDrawn(page);
    }
}

// Drops the least recently used pictures first. One of 2000 x 3000 pixels at 4 bytes each takes 24
// million bytes, so about eleven of them fit the budget.
void PdfPageView::dropPicturesOver(qsizetype budget)
{
    qsizetype held = 0;
    for (const DrawnPage &drawn : std::as_const(m_drawn)) {
        held += drawn.image.sizeInBytes();
    }
    const QVector<int> visible = visiblePages();
    while (held > budget) {
        auto oldest = m_drawn.end();
        for (auto it = m_drawn.begin(); it != m_drawn.end(); ++it) {
            if (!visible.contains(it.key()) && (oldest == m_drawn.end() || it->used < oldest->used)) {
                oldest = it;
            }
        }
        // Pages in view are not candidates. When nothing else is left the budget is exceeded, as
        // dropping them would have them rendered again at once.
        if (oldest == m_drawn.end()) {
            return;
        }
        held -= oldest->image.sizeInBytes();
        m_drawn.erase(oldest);
    }
}

void PdfPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kDesk);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool missing = false;
    const QVector<Mark> overlay = overlayMarks(); // the current hit and the selection, once for all the pages
    for (int page : visiblePages()) {
        const QRect paper = pageRect(page);
        painter.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 60));
        painter.fillRect(paper, Qt::white);
        auto drawn = m_drawn.find(page);
        if (drawn != m_drawn.end()) {
            // Drawn into the page's rectangle whatever its resolution, so right after a zoom the
            // old picture is stretched instead of leaving the page blank.
            painter.drawImage(paper, drawn->image);
            drawn->used = ++m_useCounter;
            missing = missing || !qFuzzyCompare(drawn->dotsPerInch, dotsPerInch());
        } else {
            missing = true;
        }
        // Comes after the picture, because the marks are multiplied with what is already painted.
        paintMarks(painter, page, paper, overlay);
    }
    if (missing) {
        m_requestTimer->start();
    }
}

QVector<PdfPageView::Mark> PdfPageView::marks() const
{
    return m_backgroundMarks + overlayMarks();
}

QVector<PdfPageView::Mark> PdfPageView::overlayMarks() const
{
    QVector<Mark> overlay;
    if (!m_textLayer) {
        return overlay;
    }
    // Extra selections belong to the edit and not to the document's formats, so
    // readBackgroundMarks can't find them.
    for (const QTextEdit::ExtraSelection &selection : m_textLayer->extraSelections()) {
        if (selection.format.background().style() != Qt::NoBrush && selection.cursor.hasSelection()) {
            overlay.append({selection.cursor.selectionStart(),
                            selection.cursor.selectionEnd() - selection.cursor.selectionStart(),
                            selection.format.background().color()});
        }
    }
    const QTextCursor cursor = m_textLayer->textCursor();
    if (cursor.hasSelection()) {
        // Mixed halfway with white: (0, 120, 215) becomes (127, 187, 235). No channel falls below
        // 127, so paintMark treats the selection as a light mark and the ink stays readable.
        const QColor highlight = m_textLayer->palette().color(QPalette::Highlight);
        overlay.append(
            {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
             QColor((highlight.red() + 255) / 2, (highlight.green() + 255) / 2, (highlight.blue() + 255) / 2)});
    }
    return overlay;
}

void PdfPageView::paintMarks(QPainter &painter, int page, const QRect &onScreen, const QVector<Mark> &overlay)
{
    if (!m_layer) {
        return; // the words are still being read
    }
    // The page's text runs from start up to, but not including, end.
    const int start = m_layer->pageStart(page);
    const int end = m_layer->pageStart(page + 1);
    painter.save();
    painter.setClipRect(onScreen);
    // The search words' marks are many and in text order: only those of this page are looked at.
    auto first = std::lower_bound(m_backgroundMarks.cbegin(), m_backgroundMarks.cend(), start,
                                  [](const Mark &mark, int at) { return mark.position + mark.length <= at; });
    const auto paintRange = [&](const Mark &mark) {
        // Only the part on this page: a selection of the whole text is a few lines of work here, not its length.
        const int from = std::max(mark.position, start);
        const int to = std::min(mark.position + mark.length, end);
        for (const viewer::PageArea &area : m_layer->areasOf(from, to - from)) {
            if (area.page == page) {
                paintMark(painter, boxOnScreen(page, area.box), mark.colour);
            }
        }
    };
    // The first mark may begin on the page before: with start at 1000, one at 990 of length 20 is
    // included, one at 980 of length 20 ends there and is passed over. This needs the marks in
    // ascending order, as readBackgroundMarks leaves them.
    for (auto it = first; it != m_backgroundMarks.cend() && it->position < end; ++it) {
        paintRange(*it);
    }
    for (const Mark &mark : overlay) {
        // The overlay isn't sorted by position, so its marks are tested one by one.
        if (mark.position < end && mark.position + mark.length > start) {
            paintRange(mark);
        }
    }
    painter.restore();
}

void PdfPageView::readBackgroundMarks()
{
    m_backgroundMarks.clear();
    if (!m_textLayer) {
        return;
    }
    const QTextDocument *document = m_textLayer->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QBrush background = fragment.charFormat().background();
            if (background.style() == Qt::NoBrush) {
                continue;
            }
            Mark mark{fragment.position(), fragment.length(), background.color()};
            if (!m_backgroundMarks.isEmpty()) {
                Mark &last = m_backgroundMarks.last();
                // A format change inside a hit, such as one bold word, splits it into fragments.
                // Those at 100 of length 4 and at 104 of length 3 in one colour become a single
                // mark of length 7. Hits in neighbouring paragraphs stay apart, as the paragraph
                // separator takes a position between them.
                if (last.position + last.length == mark.position && last.colour == mark.colour) {
                    last.length += mark.length;
                    continue;
                }
            }
            m_backgroundMarks.append(mark);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Following the text layer and the user

void PdfPageView::caretMoved()
{
    // While the mouse is setting the cursor its position is already under the pointer, and
    // scrolling to the selection's start would pull the page away during a drag.
    if (!m_selecting && m_textLayer && m_layer) {
        const QTextCursor cursor = m_textLayer->textCursor();
        ensurePositionVisible(cursor.hasSelection() ? cursor.selectionStart() : cursor.position());
    }
    viewport()->update();
}

void PdfPageView::followCurrentPage()
{
    const int page = currentPage();
    // Called at each scroll step, so the signal is kept for a real change of page.
    if (page != m_shownPage) {
        m_shownPage = page;
        emit currentPageChanged(page, pageCount());
    }
}

void PdfPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int page = currentPage();
    const qreal before = m_zoom;
    applyFit();
    layOutPages();
    // With the zoom unchanged the bar's value still fits the layout and is left alone; after a
    // change of fit the page from before is brought back to the top.
    if (!qFuzzyCompare(before, m_zoom) && page > 0) {
        scrollToPage(page);
    }
    // The caret of the opening (the first hit) is brought into view once the pages have their size.
    if (!m_caretShown && m_textLayer && viewport()->height() > 0 && isVisible()) {
        m_caretShown = true;
        caretMoved();
    }
    followCurrentPage();
    m_requestTimer->start();
}

void PdfPageView::scrollContentsBy(int, int)
{
    followCurrentPage();
    m_requestTimer->start();
    viewport()->update();
}

void PdfPageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A wheel notch is 120 units. A finer device sending 30 gives a quarter notch and a factor
        // of about 1.047, so four such steps equal one notch.
        const qreal notches = event->angleDelta().y() / 120.0;
        if (notches != 0) {
            m_fit = Fit::None;
            setZoomKeepingPlace(m_zoom * std::pow(kZoomStep, notches), event->position().toPoint());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PdfPageView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        bar->setValue(0);
        break;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_Space:
        bar->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                  : QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        // The event isn't accepted here; the base class has decided that for itself.
        return;
    }
    event->accept();
}

void PdfPageView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton || !m_textLayer) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int position = positionAt(event->position().toPoint());
    // A click on the desk or in a gap leaves caret and selection as they were.
    if (position < 0) {
        return;
    }
    // Has to be set before setTextCursor, which can call caretMoved straight away.
    m_selecting = true;
    QTextCursor cursor = m_textLayer->textCursor();
    cursor.setPosition(position,
                       event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    m_textLayer->setTextCursor(cursor);
}

void PdfPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    QPoint at = event->position().toPoint();
    // Dragged past the view's edge: the pages scroll on under the mouse.
    if (at.y() < 0 || at.y() > viewport()->height()) {
        // The distance past the edge is the speed: 30 pixels beyond it scrolls 30 pixels for each
        // move event.
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      (at.y() < 0 ? at.y() : at.y() - viewport()->height()));
        // Brought back inside the view, so that the search below can meet a page.
        at.setY(std::clamp(at.y(), 0, viewport()->height() - 1));
    }
    int position = positionAt(at);
    if (position < 0 && m_layer) {
        // Between two pages: the end of the page above.
        const int page = std::max(0, currentPage());
        position = m_layer->pageStart(page + 1) - 1;
    }
    QTextCursor cursor = m_textLayer->textCursor();
    // The anchor stays where the press put it, so the selection can grow in either direction. The
    // floor of 0 covers a first page without text, whose end would be -1.
    cursor.setPosition(std::max(0, position), QTextCursor::KeepAnchor);
    m_textLayer->setTextCursor(cursor);
}

void PdfPageView::mouseReleaseEvent(QMouseEvent *event)
{
    m_selecting = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PdfPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int position = event->button() == Qt::LeftButton ? positionAt(event->position().toPoint()) : -1;
    if (position < 0 || !m_textLayer) {
        return;
    }
    // Set for the length of the cursor change alone: the view stays put, and a drag after the
    // double click doesn't stretch the word's selection.
    m_selecting = true;
    QTextCursor cursor(m_textLayer->document());
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    m_textLayer->setTextCursor(cursor);
    m_selecting = false;
}

void PdfPageView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu itself is left to whoever receives the signal; it gets screen coordinates, ready
    // for a popup.
    emit contextMenuWanted(event->globalPos());
    event->accept();
}

} // namespace verdalis::ui
