#include "viewer/DocumentPrinting.h"

#include "viewer/PrintLayout.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/TabStops.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <cmath>
#include <memory>
#include <vector>

namespace verdalis::viewer {

namespace {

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

namespace {

// A paragraph's tab and bar stops count from its first line's start; that start moves by `shift`.
void shiftStops(QTextBlockFormat &format, double shift)
{
    QList<QTextOption::Tab> tabs = format.tabPositions();
    for (QTextOption::Tab &tab : tabs) {
        tab.position -= shift;
    }
    format.setTabPositions(tabs);
    if (format.hasProperty(BarTabsProperty)) {
        QVariantList bars = format.property(BarTabsProperty).toList();
        for (QVariant &bar : bars) {
            bar = bar.toDouble() - shift;
        }
        format.setProperty(BarTabsProperty, bars);
    }
}

// Qt draws a list's marker right-aligned a space before the text; word processors print it where the
// paragraph's first line starts, a tab before the text. The printed copy carries each marker as that text,
// with the first-line indent the file gave it and a stop at the text's start unless a stop of its own
// comes first.
void printListMarkersAsText(QTextDocument *document)
{
    std::vector<std::pair<int, QString>> markers; // taken before any paragraph leaves its list and renumbers
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.textList() != nullptr) {
            markers.emplace_back(block.blockNumber(), RtfReader::fileMarkerOf(block));
        }
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const auto &[number, marker] : markers) {
        const QTextBlock block = document->findBlockByNumber(number);
        QTextList *list = block.textList();
        if (list == nullptr) {
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        const double textStart = format.leftMargin() + list->format().indent() * document->indentWidth();
        const double first = format.hasProperty(ListMarkerIndentProperty)
                                 ? format.doubleProperty(ListMarkerIndentProperty)
                                 : -RtfFormat::pixelsFromTwips(360);
        list->remove(block);
        format.setObjectIndex(-1);
        format.setIndent(0);
        format.setLeftMargin(textStart);
        format.setTextIndent(first);
        shiftStops(format, first);
        QList<QTextOption::Tab> tabs = format.tabPositions();
        const bool ownStopFirst = !tabs.isEmpty() && tabs.first().position > 0 && tabs.first().position <= -first;
        if (first < 0 && !ownStopFirst) {
            tabs.prepend(QTextOption::Tab(-first, QTextOption::LeftTab));
            format.setTabPositions(tabs);
            QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
            if (!leaders.isEmpty()) {
                leaders.prepend(int(RtfFormat::NoLeader));
                format.setProperty(RtfFormat::TabLeadersProperty, leaders);
            }
        }
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        QTextCharFormat markerFormat =
            block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
        markerFormat.setAnchor(false);
        markerFormat.clearProperty(QTextFormat::AnchorHref);
        cursor.insertText(marker + QLatin1Char('\t'), markerFormat);
    }
    cursor.endEditBlock();
}

constexpr double pointsPerInch = 72.0;
// The notes' separator: space above the rule, the rule, space below, in points; the rule spans a quarter of
// the text's width, as word processors draw it.
constexpr double separatorAbove = 6.0;
constexpr double separatorRule = 0.5;
constexpr double separatorBelow = 3.0;

using LaidOut = std::shared_ptr<QTextDocument>;

// One printed page: the part of the body's layout it shows and what goes with it.
struct PrintedPage
{
    double top = 0;     // body layout coordinates
    double bottom = 0;  // where the next page starts
    double bodyTop = 0; // layout device pixels from the paper's top edge
    double bodyBottom = 0;
    double linesTop = 0; // layout coordinates
    double linesBottom = -1;
    QList<int> footnotes;
    int section = -1; // -1: the document's first section; else the index in RtfFormat::sectionPageTexts
    bool firstOfSection = false;
};

// Where a page that the lines would end before band `next` ends instead, so that a paragraph keeps its lines
// together (RtfFormat::KeepTogetherProperty), stays with the next one (RtfFormat::KeepWithNextProperty) or, under
// widow control (RtfFormat::WidowControlProperty), leaves no single line of it at the foot of the page or at the top of
// the next; the page keeps at least one band.
qsizetype keptBreak(const QList<PrintBand> &bands, qsizetype first, qsizetype next)
{
    const PrintBand &after = bands.at(next);
    if (after.block < 0 || after.block != bands.at(next - 1).block) {
        // Between paragraphs: those that stand with the next one go with it, a heading with its text.
        qsizetype cut = next;
        while (cut > first && bands.at(cut - 1).keepWithNext && bands.at(cut - 1).block >= 0 &&
               bands.at(cut - 1).line == bands.at(cut - 1).lines - 1) {
            const int block = bands.at(cut - 1).block;
            while (cut > first && bands.at(cut - 1).block == block) {
                --cut;
            }
        }
        return cut > first ? cut : next;
    }
    qsizetype start = next - 1; // the paragraph's first band on this page
    while (start > first && bands.at(start - 1).block == after.block) {
        --start;
    }
    const bool begins = bands.at(start).line == 0;
    qsizetype cut = next;
    if (after.keepTogether && begins) {
        cut = start;
    } else if (after.widowControl) {
        if (after.lines - after.line == 1) {
            cut = next - 1;
        }
        if (begins && cut - start < 2) {
            cut = start;
        }
    }
    return cut > first ? cut : next;
}

} // namespace

struct DocumentPrinter::Private
{
    const QTextDocument &source;
    PrintLayoutDevice layoutDevice;
    QPaintDevice *device = &layoutDevice; // what the pages are laid out on
    double toTargetX = 1;                 // pixels of the device printed on per pixel of the layout's
    double toTargetY = 1;
    QSizeF paper; // layout device pixels
    DeviceScale scale;
    PrintPageGeometry geometry; // points
    LaidOut body;
    QMap<int, LaidOut> footnotes;
    QList<RtfFormat::SectionPageTexts> sections;
    std::vector<PrintedPage> pages;

    double pixelsX(double points) const { return points / pointsPerInch * device->logicalDpiX(); }
    double pixelsY(double points) const { return points / pointsPerInch * device->logicalDpiY(); }
    double textWidth() const { return paper.width() - pixelsX(geometry.left) - pixelsX(geometry.right); }

    // A document of our own laid out on the device across the text's width.
    void layOut(QTextDocument *document) const
    {
        document->documentLayout()->setPaintDevice(device);
        QTextFrameFormat frame = document->rootFrame()->frameFormat();
        frame.setMargin(0);
        frame.setPadding(0);
        frame.setBorder(0);
        document->rootFrame()->setFrameFormat(frame);
        fitToDevice(document, scale);
        document->setTextWidth(textWidth());
    }

    // The text of one kind for a section: its own, else the one of the section before it, else the document's.
    QTextDocumentFragment sectionText(int section, RtfFormat::PageText which) const
    {
        for (int s = qMin(section, int(sections.size()) - 1); s >= 0; --s) {
            if (!sections.at(s).texts[which].isEmpty()) {
                return sections.at(s).texts[which];
            }
        }
        return RtfFormat::pageText(source, which);
    }

    // The header or footer of a page: the section's first-page text on its first page when it has one, the
    // left pages' own on even pages when there is one.
    QTextDocumentFragment pageTextOf(int number, int section, bool firstOfSection, bool header) const
    {
        const auto first = header ? RtfFormat::FirstHeader : RtfFormat::FirstFooter;
        const auto left = header ? RtfFormat::LeftHeader : RtfFormat::LeftFooter;
        if (firstOfSection) {
            const bool titlePage = section < 0 ? !RtfFormat::pageText(source, RtfFormat::FirstHeader).isEmpty() ||
                                                     !RtfFormat::pageText(source, RtfFormat::FirstFooter).isEmpty()
                                               : !sections.at(section).texts[RtfFormat::FirstHeader].isEmpty() ||
                                                     !sections.at(section).texts[RtfFormat::FirstFooter].isEmpty();
            if (titlePage) {
                return section < 0 ? RtfFormat::pageText(source, first) : sections.at(section).texts[first];
            }
        }
        const bool facing = !sectionText(section, RtfFormat::LeftHeader).isEmpty() ||
                            !sectionText(section, RtfFormat::LeftFooter).isEmpty();
        if (number % 2 == 0 && facing) {
            return sectionText(section, left);
        }
        return sectionText(section, header ? RtfFormat::Header : RtfFormat::Footer);
    }

    // A header or footer laid out for a page, its page fields filled in.
    LaidOut pageTextDocument(const QTextDocumentFragment &fragment, int number, int count) const
    {
        auto part = std::make_shared<QTextDocument>();
        part->setDefaultFont(source.defaultFont());
        part->setDocumentMargin(0);
        QTextCursor cursor(part.get());
        cursor.insertFragment(fragment);
        copyPictures(source, part.get());
        std::vector<std::pair<int, int>> fields;
        for (QTextBlock block = part->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().intProperty(RtfFormat::PageFieldProperty) != RtfFormat::NoPageField) {
                    fields.emplace_back(it.fragment().position(), it.fragment().length());
                }
            }
        }
        for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
            cursor.setPosition(it->first);
            cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
            const QTextCharFormat format = cursor.charFormat();
            const int field = format.intProperty(RtfFormat::PageFieldProperty);
            cursor.insertText(QString::number(field == RtfFormat::PageCountField ? count : number), format);
        }
        layOut(part.get());
        return part;
    }

    double heightOf(const QTextDocumentFragment &fragment, int number) const
    {
        return fragment.isEmpty() ? 0.0 : pageTextDocument(fragment, number, number)->size().height();
    }

    double notesHeight(const QList<int> &notes) const
    {
        double height = 0;
        for (const int note : notes) {
            if (const LaidOut text = footnotes.value(note)) {
                height += text->size().height();
            }
        }
        return notes.isEmpty() ? 0.0 : height + pixelsY(separatorAbove + separatorRule + separatorBelow);
    }

    // The paragraph of the body's flow (not in a table) whose lines run on from above `y` to below it.
    QTextBlock paragraphCutAt(double y) const
    {
        QAbstractTextDocumentLayout *layout = body->documentLayout();
        for (auto it = body->rootFrame()->begin(); !it.atEnd(); ++it) {
            const QTextBlock block = it.currentBlock();
            if (!block.isValid()) {
                continue;
            }
            const QRectF rect = layout->blockBoundingRect(block);
            if (rect.top() > y) {
                break;
            }
            if (rect.top() < y - 0.5 && rect.bottom() > y + 0.5) {
                return block;
            }
        }
        return QTextBlock();
    }

    void prepareBody();
    void paginate();
    void paintBody(QPainter *painter, const PrintedPage &page) const;
    void paintNotes(QPainter *painter, const PrintedPage &page) const;
    void paintPageText(QPainter *painter, const QTextDocumentFragment &fragment, int number, bool header) const;
};

// The body without its footnotes, laid out across the page's text width in one long column that the pages
// then cut at the lines.
void DocumentPrinter::Private::prepareBody()
{
    body.reset(source.clone());
    body->setDocumentMargin(0);
    printListMarkersAsText(body.get());
    footnotes = takeFootnotes(body.get());
    for (const LaidOut &note : std::as_const(footnotes)) {
        layOut(note.get());
    }
    layOut(body.get());
    // A tab stop at the right margin, as word processors set one for page numbers in a table of contents,
    // must not fall a fraction of a pixel beyond the line, which Qt lays out in whole pixels: the text after
    // it would go to a line of its own.
    const double width = textWidth();
    QTextCursor cursor(body.get());
    cursor.beginEditBlock();
    for (QTextBlock block = body->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        QList<QTextOption::Tab> tabs = format.tabPositions();
        cursor.setPosition(block.position());
        if (tabs.isEmpty() || cursor.currentTable() != nullptr) {
            continue; // the width of a cell is not known before the layout
        }
        const double available =
            (std::floor(width - format.leftMargin() - format.rightMargin() - qMax(0.0, format.textIndent())) - 1) /
            scale.qt;
        bool changed = false;
        for (QTextOption::Tab &tab : tabs) {
            if (tab.position > available && tab.position < available + 8 * scale.x / scale.qt) {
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

// Cuts the body into pages between its lines: at each page break the document asks for, and where the next
// line, with the footnotes it refers to, no longer fits above the page's foot.
void DocumentPrinter::Private::paginate()
{
    const QList<PrintBand> bands = printBands(*body);
    const QList<double> breaks = pageBreaksOf(*body);
    const QList<std::pair<double, int>> starts = sectionStartsOf(*body);
    qsizetype next = 0;
    qsizetype nextBreak = 0;
    int previousSection = -2;
    double top = 0;
    do {
        PrintedPage page;
        page.top = top;
        for (const auto &start : starts) {
            if (start.first <= top + 0.5 && start.second < sections.size()) {
                page.section = start.second;
            }
        }
        page.firstOfSection = page.section != previousSection;
        previousSection = page.section;
        const int number = int(pages.size()) + 1;
        const double header = heightOf(pageTextOf(number, page.section, page.firstOfSection, true), number);
        const double footer = heightOf(pageTextOf(number, page.section, page.firstOfSection, false), number);
        page.bodyTop = qMax(pixelsY(geometry.top), pixelsY(geometry.headerDistance) + header);
        page.bodyBottom =
            qMin(paper.height() - pixelsY(geometry.bottom), paper.height() - pixelsY(geometry.footerDistance) - footer);
        const double room = page.bodyBottom - page.bodyTop;
        while (nextBreak < breaks.size() && breaks.at(nextBreak) <= top + 0.5) {
            ++nextBreak;
        }
        const qsizetype first = next;
        double nextTop = -1;
        for (; next < bands.size(); ++next) {
            const PrintBand &band = bands.at(next);
            if (next > first && nextBreak < breaks.size() && breaks.at(nextBreak) <= band.top + 0.5) {
                nextTop = breaks.at(nextBreak);
                break;
            }
            QList<int> notes = page.footnotes;
            for (const int note : band.footnotes) {
                if (!notes.contains(note)) {
                    notes.append(note);
                }
            }
            if (next > first && band.bottom - top + notesHeight(notes) > room) {
                const qsizetype kept = keptBreak(bands, first, next);
                if (kept != next) {
                    next = kept;
                    page.footnotes.clear();
                    for (qsizetype i = first; i < next; ++i) {
                        for (const int note : bands.at(i).footnotes) {
                            if (!page.footnotes.contains(note)) {
                                page.footnotes.append(note);
                            }
                        }
                    }
                }
                nextTop = bands.at(next).top;
                break;
            }
            page.footnotes = notes;
        }
        page.bottom = nextTop >= 0 ? nextTop : body->size().height() + 1;
        // The lines the layout is to draw: those that reach the middle of the page's first and last line;
        // it takes a line to meet its clip even when only the leading below it does.
        if (next > first) {
            const PrintBand &top = bands.at(first);
            const PrintBand &bottom = bands.at(next - 1);
            page.linesTop = (top.top + top.bottom) / 2;
            page.linesBottom = (bottom.top + bottom.bottom) / 2 + 1;
        }
        pages.push_back(page);
        top = page.bottom;
    } while (next < bands.size());
}

void DocumentPrinter::Private::paintBody(QPainter *painter, const PrintedPage &page) const
{
    const double left = pixelsX(geometry.left);
    const double height =
        qMin(page.bottom - page.top, page.bodyBottom - page.bodyTop - notesHeight(page.footnotes) + 0.5);
    const QRectF view(-left, page.top, paper.width(), qMax(0.0, height));
    painter->save();
    painter->translate(left, page.bodyTop - page.top);
    painter->setClipRect(view);
    // The layout draws the lines that meet its clip, and a PDF keeps the text drawn outside the painter's clip:
    // the lines of the pages before and after must not meet it. Qt draws the line above the clip as well when
    // it is of the same paragraph, so a paragraph that the page's top cuts is drawn here line by line.
    double linesTop = page.linesTop;
    const QTextBlock cut = paragraphCutAt(page.top);
    if (cut.isValid()) {
        const QRectF rect = body->documentLayout()->blockBoundingRect(cut);
        painter->save();
        painter->setPen(Qt::black);
        const QTextLayout *lines = cut.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = rect.top() + line.y();
            if (top >= page.top - 0.5 && top <= page.linesBottom) {
                line.draw(painter, rect.topLeft());
            }
        }
        painter->restore();
        linesTop = qMax(linesTop, rect.bottom() + 0.5);
    }
    if (page.linesBottom > linesTop) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(view.left(), linesTop, view.width(), page.linesBottom - linesTop);
        context.palette.setColor(QPalette::Text, Qt::black);
        body->documentLayout()->draw(painter, context);
    }
    paintTabLeaders(painter, *body, view, scale.qt);
    painter->restore();
}

// The page's footnotes at the foot of its text, under a short rule.
void DocumentPrinter::Private::paintNotes(QPainter *painter, const PrintedPage &page) const
{
    if (page.footnotes.isEmpty()) {
        return;
    }
    const double left = pixelsX(geometry.left);
    double y = page.bodyBottom - notesHeight(page.footnotes) + pixelsY(separatorAbove);
    painter->fillRect(QRectF(left, y, textWidth() / 4, qMax(1.0, pixelsY(separatorRule))), Qt::black);
    y += pixelsY(separatorRule + separatorBelow);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (const int note : page.footnotes) {
        const LaidOut text = footnotes.value(note);
        if (text == nullptr) {
            continue;
        }
        painter->save();
        painter->translate(left, y);
        context.clip = QRectF(QPointF(-left, 0), QSizeF(paper.width(), text->size().height()));
        text->documentLayout()->draw(painter, context);
        paintTabLeaders(painter, *text, context.clip, scale.qt);
        painter->restore();
        y += text->size().height();
    }
}

// A header's top stands at the header distance from the paper's top edge, a footer's foot at the footer
// distance from its bottom edge.
void DocumentPrinter::Private::paintPageText(QPainter *painter, const QTextDocumentFragment &fragment, int number,
                                             bool header) const
{
    const LaidOut part = pageTextDocument(fragment, number, int(pages.size()));
    const double height = part->size().height();
    const double top =
        header ? pixelsY(geometry.headerDistance) : paper.height() - pixelsY(geometry.footerDistance) - height;
    const double left = pixelsX(geometry.left);
    painter->save();
    painter->translate(left, top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(-left, 0, paper.width(), height);
    part->documentLayout()->draw(painter, context);
    paintTabLeaders(painter, *part, context.clip, scale.qt);
    painter->restore();
}

DocumentPrinter::DocumentPrinter(const QTextDocument &document, QPaintDevice *device, const QSizeF &pageSize)
    : d(new Private{document})
{
    d->toTargetX = double(device->logicalDpiX()) / PrintLayoutDevice::dotsPerInch;
    d->toTargetY = double(device->logicalDpiY()) / PrintLayoutDevice::dotsPerInch;
    d->paper = QSizeF(pageSize.width() / d->toTargetX, pageSize.height() / d->toTargetY);
    d->scale = deviceScaleOf(d->device);
    d->geometry = printPageGeometry(RtfFormat::pageSetup(document), pageSize.width() / device->logicalDpiX() * 72.0,
                                    pageSize.height() / device->logicalDpiY() * 72.0);
    d->sections = RtfFormat::sectionPageTexts(document);
    d->prepareBody();
    d->paginate();
}

DocumentPrinter::~DocumentPrinter() = default;

int DocumentPrinter::pageCount() const
{
    return int(d->pages.size());
}

void DocumentPrinter::paintPage(QPainter *painter, int page) const
{
    if (page < 1 || page > pageCount()) {
        return;
    }
    const PrintedPage &printed = d->pages.at(page - 1);
    painter->save();
    painter->scale(d->toTargetX, d->toTargetY);
    painter->setClipRect(QRectF(QPointF(0, 0), d->paper), Qt::IntersectClip);
    d->paintBody(painter, printed);
    d->paintNotes(painter, printed);
    const QTextDocumentFragment header = d->pageTextOf(page, printed.section, printed.firstOfSection, true);
    if (!header.isEmpty()) {
        d->paintPageText(painter, header, page, true);
    }
    const QTextDocumentFragment footer = d->pageTextOf(page, printed.section, printed.firstOfSection, false);
    if (!footer.isEmpty()) {
        d->paintPageText(painter, footer, page, false);
    }
    painter->restore();
}

QSizeF printPaperSize(const QTextDocument &document)
{
    const PrintPageGeometry page = printPageGeometry(RtfFormat::pageSetup(document));
    return QSizeF(page.paperWidth, page.paperHeight);
}

bool printDocument(const QTextDocument &document, QPagedPaintDevice *device)
{
    QPainter painter;
    if (device == nullptr || !painter.begin(device)) {
        return false;
    }
    // The painter starts at the corner of the printable area; the pages are laid out on the whole paper.
    const QPageLayout layout = device->pageLayout();
    const int resolution = device->logicalDpiX();
    const QRect paper = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    const DocumentPrinter printer(document, device, QSizeF(paper.size()));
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
        painter.save();
        painter.translate(-printable.topLeft());
        printer.paintPage(&painter, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace verdalis::viewer
