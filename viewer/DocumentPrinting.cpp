#include "viewer/DocumentPrinting.h"

#include "viewer/RtfFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>

#include <cmath>
#include <vector>

namespace verdalis::viewer {

namespace {

constexpr double sourceDpi = 96.0;
const double marginCm = 2.0;

// Draws one leader from x0 to x1 on the baseline y, in the pen's colour.
void drawLeader(QPainter *painter, int leader, double x0, double x1, double y, double ascent, double scale)
{
    const double step = 4.0 * scale;
    const double weight = qMax(1.0, scale);
    painter->save();
    switch (leader) {
    case RtfFormat::DotLeader:
    case RtfFormat::MiddleDotLeader: {
        const double dotY = leader == RtfFormat::DotLeader ? y - weight : y - ascent * 0.35;
        // Dots on a grid of their own, so the leaders of lines above each other line up.
        for (double x = std::ceil(x0 / step) * step; x + weight <= x1; x += step) {
            painter->fillRect(QRectF(x, dotY, weight, weight), painter->pen().color());
        }
        break;
    }
    case RtfFormat::HyphenLeader:
        for (double x = std::ceil(x0 / (2 * step)) * 2 * step; x + step <= x1; x += 2 * step) {
            painter->fillRect(QRectF(x, y - ascent * 0.3, step, weight), painter->pen().color());
        }
        break;
    case RtfFormat::UnderlineLeader:
        painter->fillRect(QRectF(x0, y, x1 - x0, weight), painter->pen().color());
        break;
    case RtfFormat::ThickLineLeader:
        painter->fillRect(QRectF(x0, y - weight, x1 - x0, 2 * weight), painter->pen().color());
        break;
    case RtfFormat::EqualLeader:
        painter->fillRect(QRectF(x0, y - ascent * 0.4, x1 - x0, weight), painter->pen().color());
        painter->fillRect(QRectF(x0, y - ascent * 0.4 + 2 * weight, x1 - x0, weight), painter->pen().color());
        break;
    default:
        break;
    }
    painter->restore();
}

bool hasLeader(const QVariantList &leaders)
{
    for (const QVariant &leader : leaders) {
        if (leader.toInt() != RtfFormat::NoLeader) {
            return true;
        }
    }
    return false;
}

} // namespace

void paintTabLeaders(QPainter *painter, const QTextDocument &document, const QRectF &clip, double scale)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
        if (!hasLeader(leaders)) {
            continue;
        }
        const QString text = block.text();
        if (!text.contains(QLatin1Char('\t'))) {
            continue;
        }
        const QRectF rect = layout->blockBoundingRect(block);
        if (!rect.intersects(clip)) {
            continue;
        }
        const QTextLayout *lines = block.layout();
        const QList<QTextOption::Tab> tabs = format.tabPositions();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString part = fragment.text();
            for (int i = 0; i < part.size(); ++i) {
                if (part.at(i) != QLatin1Char('\t')) {
                    continue;
                }
                const int at = fragment.position() - block.position() + i;
                const QTextLine line = lines->lineForTextPosition(at);
                if (!line.isValid()) {
                    continue;
                }
                const double x0 = line.cursorToX(at);
                const double x1 = line.cursorToX(at + 1);
                // The stop the tab reaches: the first one after the place it starts, counted from the line.
                qsizetype stop = -1;
                for (qsizetype k = 0; k < tabs.size(); ++k) {
                    if (tabs.at(k).position * scale > x0 - line.x() + 0.5) {
                        stop = k;
                        break;
                    }
                }
                if (stop < 0 || stop >= leaders.size()) {
                    continue;
                }
                const int leader = leaders.at(stop).toInt();
                const double gap = 2.0 * scale;
                if (leader == RtfFormat::NoLeader || x1 - x0 <= 2 * gap) {
                    continue;
                }
                painter->save();
                const QBrush foreground = fragment.charFormat().foreground();
                painter->setPen(foreground.style() != Qt::NoBrush ? foreground.color() : QColor(Qt::black));
                drawLeader(painter, leader, rect.left() + x0 + gap, rect.left() + x1 - gap,
                           rect.top() + line.y() + line.ascent(), line.ascent(), scale);
                painter->restore();
            }
        }
    }
}

struct DocumentPrinter::Private
{
    const QTextDocument &source;
    QPaintDevice *device = nullptr;
    std::unique_ptr<QTextDocument> body;
    QSizeF page;
    double scaleX = 1;
    double scaleY = 1;
    double marginX = 0; // device pixels
    double marginY = 0;

    QTextDocumentFragment pageText(RtfFormat::PageText which) const { return RtfFormat::pageText(source, which); }

    // The header or footer of a page: the first page's and the left pages' own when the document has them.
    QTextDocumentFragment pageTextOf(int number, bool header) const
    {
        const auto first = header ? RtfFormat::FirstHeader : RtfFormat::FirstFooter;
        const auto left = header ? RtfFormat::LeftHeader : RtfFormat::LeftFooter;
        const bool titlePage =
            !pageText(RtfFormat::FirstHeader).isEmpty() || !pageText(RtfFormat::FirstFooter).isEmpty();
        const bool facing = !pageText(RtfFormat::LeftHeader).isEmpty() || !pageText(RtfFormat::LeftFooter).isEmpty();
        if (number == 1 && titlePage) {
            return pageText(first);
        }
        if (number % 2 == 0 && facing) {
            return pageText(left);
        }
        return pageText(header ? RtfFormat::Header : RtfFormat::Footer);
    }

    void paintPageText(QPainter *painter, const QTextDocumentFragment &fragment, int number, bool header) const
    {
        QTextDocument part;
        part.setDefaultFont(source.defaultFont());
        part.setDocumentMargin(0);
        QTextCursor cursor(&part);
        cursor.insertFragment(fragment);
        // Page fields get this page's number or the page count; pictures come from the document's resources.
        std::vector<std::pair<int, int>> fields;
        for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QUrl name(format.toImageFormat().name());
                    part.addResource(QTextDocument::ImageResource, name,
                                     source.resource(QTextDocument::ImageResource, name));
                }
                const int field = format.intProperty(RtfFormat::PageFieldProperty);
                if (field != RtfFormat::NoPageField) {
                    fields.emplace_back(it.fragment().position(), it.fragment().length());
                }
            }
        }
        const int count = int(body->pageCount());
        for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
            cursor.setPosition(it->first);
            cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
            const int field = cursor.charFormat().intProperty(RtfFormat::PageFieldProperty);
            const QTextCharFormat format = cursor.charFormat();
            cursor.insertText(QString::number(field == RtfFormat::PageCountField ? count : number), format);
        }
        part.documentLayout()->setPaintDevice(device);
        part.setTextWidth(page.width() - 2 * marginX);
        const double height = part.documentLayout()->documentSize().height();
        const double gap = 0.5 / 2.54 * sourceDpi * scaleY;
        const double top = header ? qMax(0.0, marginY - gap - height) : page.height() - marginY + gap;
        painter->save();
        painter->translate(marginX, top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = QRectF(0, 0, page.width() - 2 * marginX, height);
        part.documentLayout()->draw(painter, context);
        painter->restore();
    }
};

DocumentPrinter::DocumentPrinter(const QTextDocument &document, QPaintDevice *device, const QSizeF &pageSize)
    : d(new Private{document, device, nullptr, pageSize})
{
    d->body.reset(document.clone());
    d->scaleX = device->logicalDpiX() / sourceDpi;
    d->scaleY = device->logicalDpiY() / sourceDpi;
    QAbstractTextDocumentLayout *layout = d->body->documentLayout();
    layout->setPaintDevice(device);
    // Margins in the document's own pixels: the layout scales them to the device.
    const double margin = marginCm / 2.54 * sourceDpi;
    d->marginX = margin * d->scaleX;
    d->marginY = margin * d->scaleY;
    QTextFrameFormat frame = d->body->rootFrame()->frameFormat();
    frame.setLeftMargin(margin);
    frame.setRightMargin(margin);
    frame.setTopMargin(margin);
    frame.setBottomMargin(margin);
    d->body->rootFrame()->setFrameFormat(frame);
    d->body->setPageSize(pageSize);
    // A tab stop at the right margin, as word processors set one for page numbers in a table of contents,
    // must not fall a fraction of a pixel beyond the line, which Qt lays out in whole pixels: the text after
    // it would go to a line of its own.
    const double width = pageSize.width() / d->scaleX - 2 * margin;
    QTextCursor cursor(d->body.get());
    cursor.beginEditBlock();
    for (QTextBlock block = d->body->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        QList<QTextOption::Tab> tabs = format.tabPositions();
        if (tabs.isEmpty()) {
            continue;
        }
        cursor.setPosition(block.position());
        if (cursor.currentTable() != nullptr) {
            continue; // the width of a cell is not known before the layout
        }
        const double available =
            std::floor(width - format.leftMargin() - format.rightMargin() - qMax(0.0, format.textIndent())) - 1;
        bool changed = false;
        for (QTextOption::Tab &tab : tabs) {
            if (tab.position > available && tab.position < available + 8) {
                tab.position = available;
                changed = true;
            }
        }
        if (changed) {
            format.setTabPositions(tabs);
            cursor.setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

DocumentPrinter::~DocumentPrinter() = default;

int DocumentPrinter::pageCount() const
{
    return d->body->pageCount();
}

void DocumentPrinter::paintPage(QPainter *painter, int page) const
{
    const QRectF view(0, (page - 1) * d->page.height(), d->page.width(), d->page.height());
    painter->save();
    painter->setClipRect(QRectF(QPointF(0, 0), d->page));
    painter->translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    d->body->documentLayout()->draw(painter, context);
    paintTabLeaders(painter, *d->body, view, d->scaleX);
    painter->restore();

    const QTextDocumentFragment header = d->pageTextOf(page, true);
    if (!header.isEmpty()) {
        d->paintPageText(painter, header, page, true);
    }
    const QTextDocumentFragment footer = d->pageTextOf(page, false);
    if (!footer.isEmpty()) {
        d->paintPageText(painter, footer, page, false);
    } else if (d->pageText(RtfFormat::Footer).isEmpty() && d->pageText(RtfFormat::FirstFooter).isEmpty() &&
               d->pageText(RtfFormat::LeftFooter).isEmpty()) {
        // As QTextDocument::print numbers its pages: at the foot, right.
        painter->save();
        QFont font = d->source.defaultFont();
        painter->setFont(QFont(font, d->device));
        painter->setPen(Qt::black);
        const QString number = QString::number(page);
        const QFontMetricsF metrics(painter->font(), d->device);
        painter->drawText(
            QPointF(d->page.width() - d->marginX - metrics.horizontalAdvance(number),
                    d->page.height() - d->marginY + metrics.ascent() + 5 * d->device->logicalDpiY() / 72.0),
            number);
        painter->restore();
    }
}

bool printDocument(const QTextDocument &document, QPagedPaintDevice *device)
{
    QPainter painter;
    if (device == nullptr || !painter.begin(device)) {
        return false;
    }
    const DocumentPrinter printer(document, device, QSizeF(device->width(), device->height()));
    const QPageRanges ranges = device->pageRanges();
    bool first = true;
    for (int page = 1; page <= printer.pageCount(); ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page)) {
            continue;
        }
        if (!first && !device->newPage()) {
            return false;
        }
        first = false;
        printer.paintPage(&painter, page);
    }
    return painter.end();
}

} // namespace verdalis::viewer
