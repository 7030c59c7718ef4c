/*
 * Prepares a rich text document for printing: turns its lengths into a device's dots, works out
 * the page geometry, and reports where the laid out text may or must be split between pages.
 * fitToDevice rewrites the document's formats in place, so it must run once per document; a second
 * call would multiply the lengths again. takeFootnotes also edits the document, moving footnote
 * texts into documents of their own. printBands, pageBreaksOf and sectionStartsOf only read, and
 * answer in heights of the current layout, so their results hold only until the document is
 * changed again. The footnote numbers in the bands are the same numbers that key the map of
 * takeFootnotes.
 */
#include "viewer/PrintLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <vector>

// The resolution Qt's text layout takes the screen to have; it scales some lengths by a device's over it.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace verdalis::viewer {

namespace {

// A point is 20 twips, so 1440 twips become 72 points, one inch.
constexpr double pointsPerTwip = 1.0 / 20.0;
// Pixel lengths in the document count 96 to the inch; DeviceScale is measured against this.
constexpr double documentDpi = 96.0;
constexpr double qtDefaultTabDistance = 80.0;

// Zero and negative values count as not set, so a margin of 0 twips gives the fallback, not a page
// without margin.
double pointsOr(int twips, int fallback)
{
    return (twips > 0 ? twips : fallback) * pointsPerTwip;
}

QTextLength scaledLength(const QTextLength &length, double factor)
{
    // Percentages and variable lengths are relative to the space available, which is already in
    // device dots; multiplying them would scale twice.
    if (length.type() != QTextLength::FixedLength) {
        return length;
    }
    return QTextLength(QTextLength::FixedLength, length.rawValue() * factor);
}

// A length property that is set, multiplied.
template <typename Format>
void scaleProperty(Format &format, int property, double factor)
{
    // An absent property must stay absent. Reading it would give 0, and writing that back would
    // make it a set value, which the hasProperty tests here tell apart from an unset one.
    if (format.hasProperty(property)) {
        format.setProperty(property, format.doubleProperty(property) * factor);
    }
}

// Whether two paragraphs follow each other in one frame or table cell.
bool sameFlow(const QTextBlock &before, const QTextBlock &block)
{
    // The document's first block has nothing before it.
    if (!before.isValid()) {
        return false;
    }
    const QTextCursor first(before);
    const QTextCursor second(block);
    if (first.currentFrame() != second.currentFrame()) {
        return false;
    }
    // All cells of a table share the table as their current frame, so the frame test above can't
    // tell two cells apart; the cells themselves are compared.
    const QTextTable *table = second.currentTable();
    return table == nullptr || table->cellAt(before.position()) == table->cellAt(block.position());
}

// Goes through every block, those in table cells included, and must run before fitFrames, because
// fitTable reads the paragraph margins in their scaled form. Indents get the full factor, while
// lengths that Qt multiplies by scale.qt itself get only the rest. For a device of 600 dpi and a
// screen of 72, scale.x is 6.25 and scale.qt 8.33, so ownX is 0.75 and Qt's own step brings the
// length to 6.25 times.
void fitBlocks(QTextDocument *document, const DeviceScale &scale)
{
    // Qt scales the space above and below a paragraph, its tab stops and line heights other than proportional
    // ones itself, not its indents.
    const double ownX = scale.x / scale.qt;
    const double ownY = scale.y / scale.qt;
    QTextCursor cursor(document);
    // Kept unscaled in a variable, since the block before has already been written back with
    // scaled margins when the next one needs its value.
    double bottomBefore = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Qt lets the space below a paragraph and the space above the next overlap, the larger one winning;
        // word processors add them.
        const double top = format.topMargin();
        // With 10 below and 6 above, the top margin becomes 16; Qt then takes the larger of 10 and
        // 16, which is the sum. Without space above, the larger one is already the sum and nothing
        // needs changing.
        if (top > 0 && bottomBefore > 0 && sameFlow(block.previous(), block)) {
            format.setTopMargin(top + bottomBefore);
        }
        bottomBefore = qMax(0.0, format.bottomMargin());
        scaleProperty(format, QTextFormat::BlockLeftMargin, scale.x);
        scaleProperty(format, QTextFormat::BlockRightMargin, scale.x);
        scaleProperty(format, QTextFormat::TextIndent, scale.x);
        scaleProperty(format, QTextFormat::BlockTopMargin, ownY);
        scaleProperty(format, QTextFormat::BlockBottomMargin, ownY);
        // Proportional height is a percentage and single height has no length, so neither depends
        // on the device.
        if (format.hasProperty(QTextFormat::LineHeight) &&
            format.lineHeightType() != QTextBlockFormat::ProportionalHeight &&
            format.lineHeightType() != QTextBlockFormat::SingleHeight) {
            format.setLineHeight(format.lineHeight() * ownY, format.lineHeightType());
        }
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab &tab : tabs) {
            tab.position *= ownX;
        }
        if (!tabs.isEmpty()) {
            format.setTabPositions(tabs);
        }
        // Setting the position also drops the selection the fragment loop left for the previous
        // block, so the format goes to this block alone.
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        // Pictures are scaled by Qt; a font given in pixels is not.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat charFormat = fragment.charFormat();
            bool changed = false;
            // A picture with no size of its own stays without one; only a stated width or height
            // is adjusted, by the part Qt's scaling leaves over.
            if (charFormat.isImageFormat()) {
                QTextImageFormat image = charFormat.toImageFormat();
                if (image.hasProperty(QTextFormat::ImageWidth)) {
                    image.setWidth(image.width() * ownX);
                    changed = true;
                }
                if (image.hasProperty(QTextFormat::ImageHeight)) {
                    image.setHeight(image.height() * ownY);
                    changed = true;
                }
                charFormat = image;
            }
            if (charFormat.hasProperty(QTextFormat::FontPixelSize)) {
                // Pixel sizes are whole numbers of at least 1: 13 pixels at a scale of 12.5 give
                // 162.5, rounded to 163. Fonts given in points have no such property and follow
                // the device's resolution by themselves.
                charFormat.setProperty(QTextFormat::FontPixelSize,
                                       qMax(1, qRound(charFormat.intProperty(QTextFormat::FontPixelSize) * scale.y)));
                changed = true;
            }
            if (changed) {
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(charFormat);
            }
        }
    }
}

// Uses the leftover factors, as Qt scales frame lengths itself. Margin, padding and border are
// single values for all four sides, so they take the horizontal factor.
void fitFrameFormat(QTextFrameFormat &format, double ownX, double ownY)
{
    scaleProperty(format, QTextFormat::FrameLeftMargin, ownX);
    scaleProperty(format, QTextFormat::FrameRightMargin, ownX);
    scaleProperty(format, QTextFormat::FrameTopMargin, ownY);
    scaleProperty(format, QTextFormat::FrameBottomMargin, ownY);
    scaleProperty(format, QTextFormat::FrameMargin, ownX);
    scaleProperty(format, QTextFormat::FramePadding, ownX);
    scaleProperty(format, QTextFormat::FrameBorder, ownX);
    if (format.hasProperty(QTextFormat::FrameWidth)) {
        format.setWidth(scaledLength(format.width(), ownX));
    }
    if (format.hasProperty(QTextFormat::FrameHeight)) {
        format.setHeight(scaledLength(format.height(), ownY));
    }
}

// Sets the margins taken from the neighbouring paragraphs first and scales afterwards, so whatever
// is put into the format before fitFrameFormat has to be in unscaled lengths.
void fitTable(QTextTable *table, double ownX, double ownY)
{
    QTextTableFormat format = table->format();
    // Qt drops the space below the paragraph before a table; the table keeps it as a margin of its own.
    QTextBlock before = table->document()->findBlock(table->firstPosition() - 1);
    // The position just before the table's first cell belongs to the table's own frame start;
    // stepping back past it reaches the paragraph above. A table at the very start of the document
    // ends with an invalid block and gets no extra margin.
    while (before.isValid() && before.position() >= table->firstPosition() - 1) {
        before = before.previous();
    }
    if (before.isValid() && before.blockFormat().bottomMargin() > 0 &&
        !table->frameFormat().hasProperty(QTextFormat::FrameTopMargin)) {
        // fitBlocks has already multiplied this margin by ownY and fitFrameFormat will do so
        // again, hence the division. A top margin the table sets itself is kept.
        format.setTopMargin(before.blockFormat().bottomMargin() / ownY);
    }
    // And the space above the paragraph after it, which it lets overlap its own foot.
    const QTextBlock after = table->document()->findBlock(table->lastPosition() + 1);
    if (after.isValid() && after.position() > table->lastPosition() && after.blockFormat().topMargin() > 0 &&
        !table->frameFormat().hasProperty(QTextFormat::FrameBottomMargin)) {
        format.setBottomMargin(after.blockFormat().topMargin() / ownY);
    }
    // On paper the table stands where the file puts it, in the page's margin too.
    if (format.hasProperty(RtfFormat::TableLeftProperty)) {
        format.setLeftMargin(format.doubleProperty(RtfFormat::TableLeftProperty));
    }
    fitFrameFormat(format, ownX, ownY);
    scaleProperty(format, QTextFormat::TableCellPadding, ownX);
    scaleProperty(format, QTextFormat::TableCellSpacing, ownX);
    QList<QTextLength> widths = format.columnWidthConstraints();
    for (QTextLength &width : widths) {
        width = scaledLength(width, ownX);
    }
    if (!widths.isEmpty()) {
        format.setColumnWidthConstraints(widths);
    }
    table->setFormat(format);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt gives a merged cell for each grid place it covers, but its row and column are
            // those of its top left place. Without this test a cell spanning two columns would
            // have its padding and borders scaled twice.
            if (cell.row() != row || cell.column() != column) {
                continue; // merged into another
            }
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            for (const int property : {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                       QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder}) {
                scaleProperty(cellFormat, property, ownX);
            }
            for (const int property : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                       QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder}) {
                scaleProperty(cellFormat, property, ownY);
            }
            table->cellAt(row, column).setFormat(cellFormat);
        }
    }
}

// Works down through nested frames and tables. The frame passed in is not changed itself, so the
// document's root frame keeps its format.
void fitFrames(QTextFrame *frame, double ownX, double ownY)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            fitTable(table, ownX, ownY);
        } else {
            QTextFrameFormat format = child->frameFormat();
            fitFrameFormat(format, ownX, ownY);
            child->setFrameFormat(format);
        }
        fitFrames(child, ownX, ownY);
    }
}

// One laid out line with its place in the document, before printBands sorts the lines and joins
// them into bands.
struct LineBox
{
    double top;
    double bottom;
    QList<int> footnotes;
    // Its top, bottom and footnotes are filled in only when a band is made of the line.
    PrintBand paragraph; // block, line, lines and the keeping
};

// The footnotes whose reference marks a block's lines hold, by line.
QList<QList<int>> footnotesByLine(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    QList<QList<int>> notes(layout->lineCount());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const int note = format.intProperty(RtfFormat::NoteReferenceProperty);
        // Text without a reference mark gives 0 here. Endnotes are left out, so they don't show up
        // in any band's footnotes.
        if (note <= 0 || format.intProperty(RtfFormat::NoteKindProperty) != RtfFormat::Footnote) {
            continue;
        }
        // A layout counts positions from the start of its block, a fragment from the start of the
        // document.
        const QTextLine line = layout->lineForTextPosition(it.fragment().position() - block.position());
        if (line.isValid() && !notes[line.lineNumber()].contains(note)) {
            notes[line.lineNumber()].append(note);
        }
    }
    return notes;
}

// The top-level pieces of a document from its notes' separator on: paragraphs and tables, each with the
// note it belongs to (a table belongs to the note of the paragraph before it).
struct NoteItem
{
    int start = 0;
    int end = 0; // after the last character
    int note = 0;
    QTextTable *table = nullptr;
};

// Walks only the root frame's direct content, so paragraphs inside tables come as part of their
// table. Nothing before the separator is listed, nor the separator itself. A paragraph without a
// note number continues the note before it. When there is no separator, separatorStart is -1 and
// the list is empty.
std::vector<NoteItem> noteItems(QTextDocument *document, int *separatorStart)
{
    std::vector<NoteItem> items;
    *separatorStart = -1;
    int note = 0;
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (*separatorStart >= 0) {
                items.push_back(NoteItem{frame->firstPosition() - 1, frame->lastPosition() + 1, note,
                                         qobject_cast<QTextTable *>(frame)});
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat format = block.blockFormat();
        if (*separatorStart < 0) {
            if (format.boolProperty(RtfFormat::NotesSeparatorProperty)) {
                *separatorStart = block.position();
            }
            continue;
        }
        if (format.hasProperty(RtfFormat::NoteTextProperty)) {
            note = format.intProperty(RtfFormat::NoteTextProperty);
        }
        items.push_back(NoteItem{block.position(), block.position() + block.length() - 1, note, nullptr});
    }
    return items;
}

// Each note's kind, by the reference marks in the text.
QHash<int, int> noteKinds(const QTextDocument &document)
{
    QHash<int, int> kinds;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const int note = format.intProperty(RtfFormat::NoteReferenceProperty);
            if (note > 0) {
                // If a note is referred to more than once, the last mark decides its kind.
                kinds.insert(note, format.intProperty(RtfFormat::NoteKindProperty));
            }
        }
    }
    return kinds;
}

// Appends a paragraph, or a table, of another document to the end of `to`, with its formats.
void appendItem(QTextDocument *from, const NoteItem &item, QTextDocument *to, bool first)
{
    QTextCursor target(to);
    target.movePosition(QTextCursor::End);
    QTextCursor source(from);
    source.setPosition(item.start);
    source.setPosition(item.end, QTextCursor::KeepAnchor);
    if (item.table != nullptr) {
        if (!first) {
            target.insertBlock();
        }
        target.insertFragment(source.selection());
        return;
    }
    const QTextBlock block = from->findBlock(item.start);
    // A new document already holds one empty paragraph. The first item takes it over, since
    // inserting a block would leave an empty line on top of the note.
    if (first) {
        target.setBlockFormat(block.blockFormat());
        target.setBlockCharFormat(block.charFormat());
    } else {
        target.insertBlock(block.blockFormat(), block.charFormat());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        target.insertText(it.fragment().text(), it.fragment().charFormat());
    }
}

} // namespace

// The paper size passed in counts only when both sides are positive; otherwise both come from the
// setup, or from 612 by 792 points where that has none. The result is in points.
PrintPageGeometry printPageGeometry(const RtfFormat::PageSetup &setup, double paperWidth, double paperHeight)
{
    PrintPageGeometry page;
    page.paperWidth = paperWidth > 0 && paperHeight > 0 ? paperWidth : pointsOr(setup.paperWidth, 12240);
    page.paperHeight = paperWidth > 0 && paperHeight > 0 ? paperHeight : pointsOr(setup.paperHeight, 15840);
    page.left = pointsOr(setup.leftMargin, 1440);
    page.right = pointsOr(setup.rightMargin, 1440);
    page.top = pointsOr(setup.topMargin, 1440);
    page.bottom = pointsOr(setup.bottomMargin, 1440);
    page.headerDistance = pointsOr(setup.headerDistance, 720);
    page.footerDistance = pointsOr(setup.footerDistance, 720);
    // Margins that leave no room for text on a smaller paper give way to a tenth of the paper each.
    if (page.left + page.right > page.paperWidth * 0.8) {
        page.left = page.right = page.paperWidth * 0.1;
    }
    if (page.top + page.bottom > page.paperHeight * 0.8) {
        page.top = page.bottom = page.paperHeight * 0.1;
    }
    return page;
}

DeviceScale deviceScaleOf(const QPaintDevice *device)
{
    DeviceScale scale;
    scale.x = device->logicalDpiX() / documentDpi;
    scale.y = device->logicalDpiY() / documentDpi;
    const int screen = qt_defaultDpiY();
    // Qt's own factor comes from the vertical resolution and is used for both directions. Without
    // a screen resolution it equals scale.y, so the leftover vertical factor is 1.
    scale.qt = screen > 0 ? double(device->logicalDpiY()) / screen : scale.y;
    return scale;
}

// Describes a device that is only measured against: logical and physical resolution agree, and the
// size in dots matches the size in millimetres, as 100 inches are 2540 mm.
int PrintLayoutDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dotsPerInch;
    case PdmWidth:
    case PdmHeight:
        return 100 * dotsPerInch; // a hundred inches
    case PdmWidthMM:
    case PdmHeightMM:
        return 2540;
    case PdmNumColors:
        return 2;
    case PdmDepth:
        return 1;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

void fitToDevice(QTextDocument *document, const DeviceScale &scale)
{
    QTextCursor cursor(document);
    // Groups the many format changes into one edit, so the layout is told about them once at the
    // end.
    cursor.beginEditBlock();
    // Tab stops every 720 twips where the paragraph has none of its own, RTF's default (\\deftab), unless
    // the document has a distance of its own; Qt's default is 80 pixels.
    QTextOption option = document->defaultTextOption();
    const double distance = option.tabStopDistance();
    // Qt multiplies the tab distance by scale.qt during layout, so that factor is taken out here.
    option.setTabStopDistance(
        (qFuzzyCompare(distance, qtDefaultTabDistance) ? RtfFormat::pixelsFromTwips(720) : distance) * scale.x /
        scale.qt);
    document->setDefaultTextOption(option);
    // Paragraphs before frames: fitTable undoes the scaling of the paragraph margins it borrows,
    // which is right only once they have been scaled.
    fitBlocks(document, scale);
    fitFrames(document->rootFrame(), scale.x / scale.qt, scale.y / scale.qt);
    cursor.endEditBlock();
}

// Turns the layout into horizontal strips from top to bottom, between which a page can be cut
// without slicing through a line. Lines from table cells are gathered along with the rest, and the
// paragraph's keeping rules go with each strip for the code that chooses the cuts.
QList<PrintBand> printBands(const QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    std::vector<LineBox> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *text = block.layout();
        if (text == nullptr || !block.isVisible()) {
            continue;
        }
        // Asking for the rectangle makes Qt lay out the text as far as this block, so it comes
        // before the line counts and line positions are read.
        const QRectF rect = layout->blockBoundingRect(block);
        const QList<QList<int>> notes = footnotesByLine(block);
        const QTextBlockFormat format = block.blockFormat();
        PrintBand paragraph;
        paragraph.block = block.blockNumber();
        paragraph.lines = qMax(1, text->lineCount());
        paragraph.widowControl = format.boolProperty(RtfFormat::WidowControlProperty);
        paragraph.keepTogether = format.boolProperty(RtfFormat::KeepTogetherProperty) || format.nonBreakableLines();
        paragraph.keepWithNext = format.boolProperty(RtfFormat::KeepWithNextProperty);
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            paragraph.line = i;
            lines.push_back(
                LineBox{rect.top() + line.y(), rect.top() + line.y() + line.height(), notes.at(i), paragraph});
        }
        // A block that takes up height without having lines still needs a band, or its space would
        // be missing from the strips.
        if (text->lineCount() == 0 && rect.height() > 0) {
            paragraph.line = 0;
            lines.push_back(LineBox{rect.top(), rect.bottom(), {}, paragraph});
        }
    }
    // Cells of one row follow each other in the text but lie side by side, so text order is not
    // height order. The stable sort keeps text order among lines of equal top.
    std::stable_sort(lines.begin(), lines.end(), [](const LineBox &a, const LineBox &b) { return a.top < b.top; });
    QList<PrintBand> bands;
    for (const LineBox &line : lines) {
        // Lines that overlap (cells of one row) stay together; half a pixel is rounding.
        if (!bands.isEmpty() && line.top < bands.last().bottom - 0.5) {
            PrintBand &band = bands.last();
            band.bottom = qMax(band.bottom, line.bottom);
            // A joined band no longer stands for a line of one paragraph. Its keeping flags remain
            // those of the line that opened it.
            band.block = -1;
            for (const int note : line.footnotes) {
                if (!band.footnotes.contains(note)) {
                    band.footnotes.append(note);
                }
            }
            continue;
        }
        PrintBand band = line.paragraph;
        band.top = line.top;
        band.bottom = line.bottom;
        band.footnotes = line.footnotes;
        bands.append(band);
    }
    return bands;
}

// Block policies are read everywhere, frame policies only for frames directly in the root frame.
// Heights are sorted but not made unique, so a break after one paragraph and one before the next
// are both listed.
QList<double> pageBreaksOf(const QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QList<double> breaks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextFormat::PageBreakFlags policy = block.blockFormat().pageBreakPolicy();
        const QRectF rect = layout->blockBoundingRect(block);
        if (policy & QTextFormat::PageBreak_AlwaysBefore) {
            breaks.append(rect.top());
        }
        if (policy & QTextFormat::PageBreak_AlwaysAfter) {
            breaks.append(rect.bottom());
        }
    }
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const QTextFormat::PageBreakFlags policy = frame->frameFormat().pageBreakPolicy();
        const QRectF rect = layout->frameBoundingRect(frame);
        if (policy & QTextFormat::PageBreak_AlwaysBefore) {
            breaks.append(rect.top());
        }
        if (policy & QTextFormat::PageBreak_AlwaysAfter) {
            breaks.append(rect.bottom());
        }
    }
    std::sort(breaks.begin(), breaks.end());
    return breaks;
}

QList<std::pair<double, int>> sectionStartsOf(const QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QList<std::pair<double, int>> starts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(RtfFormat::SectionStartProperty)) {
            starts.append(
                {layout->blockBoundingRect(block).top(), format.intProperty(RtfFormat::SectionStartProperty)});
        }
    }
    // Sections that start at the same height stay in document order.
    std::stable_sort(starts.begin(), starts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return starts;
}

} // namespace verdalis::viewer

namespace verdalis::viewer {

// Copies first and removes last: the items' positions, and the marks that noteKinds reads, belong
// to the unchanged document. Without a separator the result is empty and the document stays as it
// is. Endnotes remain in the document, and so does the separator when there are any.
QMap<int, std::shared_ptr<QTextDocument>> takeFootnotes(QTextDocument *document)
{
    QMap<int, std::shared_ptr<QTextDocument>> notes;
    int separator = -1;
    const std::vector<NoteItem> items = noteItems(document, &separator);
    if (separator < 0) {
        return notes;
    }
    const QHash<int, int> kinds = noteKinds(*document);
    bool endnotes = false;
    std::vector<std::pair<int, int>> taken; // ranges to remove, in order
    for (const NoteItem &item : items) {
        // A note number without a reference mark in the text counts as a footnote.
        if (kinds.value(item.note, RtfFormat::Footnote) != RtfFormat::Footnote) {
            endnotes = true;
            continue;
        }
        std::shared_ptr<QTextDocument> &note = notes[item.note];
        const bool first = note == nullptr;
        if (first) {
            note = std::make_shared<QTextDocument>();
            note->setDefaultFont(document->defaultFont());
            // No margin, so that a note's height is that of its text alone.
            note->setDocumentMargin(0);
        }
        appendItem(document, item, note.get(), first);
        // For a paragraph, one more character takes in its paragraph end, so that no empty
        // paragraph is left in its place.
        taken.emplace_back(item.start, item.end + 1);
    }
    for (auto &note : notes) {
        copyPictures(*document, note.get());
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (!endnotes) {
        // The separator and everything after it, with the paragraph end before it when that ends a paragraph.
        const QTextBlock before = document->findBlock(separator).previous();
        cursor.setPosition(separator);
        // After a table, the character before the separator closes the table's frame and can't be
        // taken without it. The separator's paragraph then stays behind, empty.
        if (before.isValid() && QTextCursor(before).currentTable() == nullptr) {
            cursor.setPosition(separator - 1);
        }
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // The paragraph that is left may still carry the separator's mark, and noteItems would
        // take it for the start of the notes again.
        if (cursor.block().blockFormat().boolProperty(RtfFormat::NotesSeparatorProperty)) {
            cursor.setBlockFormat(QTextBlockFormat());
        }
    } else {
        // From last to first, so that a removal doesn't shift the ranges still to come.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            cursor.setPosition(it->first);
            // The document's final paragraph end can't be selected. With 120 characters the last
            // cursor position is 119, while the last item's range ends at 120; Qt refuses a
            // position out of range, which would leave nothing selected.
            cursor.setPosition(qMin(it->second, document->characterCount() - 1), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    cursor.endEditBlock();
    return notes;
}

// An image format holds only a name, and the data is a resource of the document it came from.
// Without this copy the pictures in `to` would have nothing to draw. A name used several times is
// simply stored again.
void copyPictures(const QTextDocument &from, QTextDocument *to)
{
    for (QTextBlock block = to->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                to->addResource(QTextDocument::ImageResource, name, from.resource(QTextDocument::ImageResource, name));
            }
        }
    }
}

} // namespace verdalis::viewer
