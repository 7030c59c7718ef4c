// Tables: the row and cell words that define a row (\trowd ... \cellxN), the cells and rows as their ends come
// (\cell, \row, \nestcell, \nestrow), and the QTextTable a table becomes once its last row is known.

#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QTextTable>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace verdalis::viewer {

using rtf::isWord;
using rtf::maxNesting;
using rtf::twipsOf;

namespace {

constexpr int maxCellDefinitions = 256;
// Tables whose rows place their cells on more distinct edges than this are laid out cell after cell.
constexpr int maxEdgeColumns = 64;
// Cell edges closer than this (twips) are one edge: rows drawn by hand rarely line up exactly.
constexpr int edgeTolerance = 10;
// Padding beyond this (twips) is taken as this: a cell's text keeps some room.
constexpr int maxPadding = 2880;

// The border styles of \brdrXXX, as Qt draws them; no value for words that are not border styles.
std::optional<int> borderStyleOf(const QByteArray &word)
{
    static const QHash<QByteArray, int> styles = {
        {"brdrs", QTextFrameFormat::BorderStyle_Solid},
        {"brdrth", QTextFrameFormat::BorderStyle_Solid},
        {"brdrsh", QTextFrameFormat::BorderStyle_Solid},
        {"brdrhair", QTextFrameFormat::BorderStyle_Solid},
        {"brdrwavy", QTextFrameFormat::BorderStyle_Solid},
        {"brdrwavydb", QTextFrameFormat::BorderStyle_Double},
        {"brdrdb", QTextFrameFormat::BorderStyle_Double},
        {"brdrtriple", QTextFrameFormat::BorderStyle_Double},
        {"brdrdot", QTextFrameFormat::BorderStyle_Dotted},
        {"brdrdash", QTextFrameFormat::BorderStyle_Dashed},
        {"brdrdashsm", QTextFrameFormat::BorderStyle_Dashed},
        {"brdrdashd", QTextFrameFormat::BorderStyle_DotDash},
        {"brdrdashdd", QTextFrameFormat::BorderStyle_DotDotDash},
        {"brdrdashdotstr", QTextFrameFormat::BorderStyle_DotDash},
        {"brdrengrave", QTextFrameFormat::BorderStyle_Groove},
        {"brdremboss", QTextFrameFormat::BorderStyle_Ridge},
        {"brdrinset", QTextFrameFormat::BorderStyle_Inset},
        {"brdroutset", QTextFrameFormat::BorderStyle_Outset},
        {"brdrnone", QTextFrameFormat::BorderStyle_None},
        {"brdrnil", QTextFrameFormat::BorderStyle_None},
        {"brdrtbl", QTextFrameFormat::BorderStyle_None},
    };
    const auto it = styles.constFind(word);
    if (it != styles.constEnd()) {
        return it.value();
    }
    if (word.startsWith("brdrthtn") || word.startsWith("brdrtnth")) {
        return QTextFrameFormat::BorderStyle_Double; // thick-thin pairs
    }
    return std::nullopt;
}

// The index of the edge at position, within the tolerance; -1 when there is none. Edges are in ascending order.
int edgeIndex(const std::vector<int> &edges, int position)
{
    const auto it = std::lower_bound(edges.begin(), edges.end(), position - edgeTolerance);
    return it != edges.end() && *it <= position + edgeTolerance ? int(it - edges.begin()) : -1;
}

bool hasText(const QList<RtfParser::Run> &runs)
{
    for (const RtfParser::Run &run : runs) {
        if (run.image || !run.text.isEmpty()) {
            return true;
        }
    }
    return false;
}

template <typename Cell>
bool cellHasText(const Cell &cell)
{
    for (const auto &item : cell) {
        if (item.table || hasText(item.paragraph.runs)) {
            return true;
        }
    }
    return false;
}

} // namespace

// One cell of a table in the grid of its QTextTable.
struct RtfParser::Placement
{
    int row = 0;
    int column = 0;
    int span = 1;
    int rowSpan = 1;
    const Cell *cell = nullptr;
    const CellDefinition *definition = nullptr;
    bool absorbed = false; // merged into the cell before it or above it
    bool firstInRow = false;
    bool lastInRow = false;
};

// Where each cell of each row goes: the cells' right edges, over all rows, are the column boundaries, so a
// cell as wide as two of another row's spans two columns. Rows without usable edges put their cells one per
// column.
struct RtfParser::TableLayout
{
    std::vector<int> edges; // twips, ascending
    bool byEdges = true;
    std::vector<Placement> placements;
    int columns = 0;
};

// A border as Qt draws it.
struct RtfParser::DrawnBorder
{
    double width;
    QTextFrameFormat::BorderStyle style;
    QBrush brush;
};

// ---------------------------------------------------------------------------------------------------------
// Row and cell words

// \nesttableprops: Word keeps only row properties here, but some writers put the cells' text in as well.
bool RtfParser::startNestedTableProperties(const QByteArray &, int)
{
    state().inNestedRowProperties = true;
    return true;
}

bool RtfParser::handleTableWord(const QByteArray &word, bool hasParameter, int parameter)
{
    if (!word.startsWith("tr") && !word.startsWith("cl") && !word.startsWith("brdr") && !isWord(word, "cellx") &&
        !isWord(word, "box") && !word.startsWith("chbrdr") && !word.startsWith("pgbrdr")) {
        return false;
    }
    const State &s = state();
    // Row properties inside \nesttableprops belong to the nested table the paragraph stands in.
    RowDefinition &row = rowDefinition(s.inNestedRowProperties ? qMax(2, s.paragraph.nesting) : 1);
    if (handleRowWord(row, word, parameter) || handleCellWord(row.pending, word, hasParameter, parameter) ||
        handleBorderSideWord(row, word) || handleBorderWord(row, word, parameter)) {
        return true;
    }
    return word.startsWith("tr") || word.startsWith("cl");
}

// The row's own words, and \cellxN, which ends the definition of a cell at its right edge N.
bool RtfParser::handleRowWord(RowDefinition &row, const QByteArray &word, int parameter)
{
    if (isWord(word, "trowd")) {
        row = RowDefinition();
    } else if (isWord(word, "trleft")) {
        row.left = twipsOf(parameter);
    } else if (isWord(word, "trqc")) {
        row.alignment = 1;
    } else if (isWord(word, "trqr")) {
        row.alignment = 2;
    } else if (isWord(word, "trql")) {
        row.alignment = 0;
    } else if (isWord(word, "trgaph")) {
        row.gap = qBound(0, twipsOf(parameter), maxPadding);
    } else if (handlePaddingWord(row.padding, word, "trpadd", parameter)) {
        return true;
    } else if (isWord(word, "cellx")) {
        CellDefinition defined = row.pending;
        defined.right = twipsOf(parameter);
        if (row.cells.size() < maxCellDefinitions) {
            row.cells.append(defined);
        }
        row.pending = CellDefinition();
        row.borderTarget = NoBorderTarget;
    } else {
        return false;
    }
    return true;
}

bool RtfParser::handleCellWord(CellDefinition &cell, const QByteArray &word, bool hasParameter, int parameter)
{
    const bool on = !hasParameter || parameter != 0;
    if (isWord(word, "clmgf")) {
        cell.mergeFirst = on;
    } else if (isWord(word, "clmrg")) {
        cell.merged = on;
    } else if (isWord(word, "clvmgf")) {
        cell.verticalMergeFirst = on;
    } else if (isWord(word, "clvmrg")) {
        cell.verticalMerged = on;
    } else if (isWord(word, "clcbpat")) {
        cell.background = parameter;
    } else if (isWord(word, "clcfpat")) {
        cell.pattern = parameter;
    } else if (isWord(word, "clshdng")) {
        cell.shading = qBound(0, parameter, 10000);
    } else if (isWord(word, "clvertalt")) {
        cell.vertical = 0;
    } else if (isWord(word, "clvertalc")) {
        cell.vertical = 1;
    } else if (isWord(word, "clvertalb")) {
        cell.vertical = 2;
    } else if (handlePaddingWord(cell.padding, word, "clpad", parameter)) {
        return true;
    } else {
        return false;
    }
    return true;
}

// \trpaddl, \trpaddfl and the like (prefix "trpadd"), \clpadl, \clpadfl and the like (prefix "clpad"): a side's
// padding and its unit.
bool RtfParser::handlePaddingWord(Padding &padding, const QByteArray &word, const char *prefix, int parameter)
{
    const qsizetype length = qsizetype(std::strlen(prefix));
    if (!word.startsWith(prefix)) {
        return false;
    }
    const QByteArray rest = word.mid(length);
    const bool unit = rest.size() == 2 && rest.at(0) == 'f';
    if (rest.size() != (unit ? 2 : 1)) {
        return false;
    }
    static const char sides[] = "ltrb";
    const char *side = std::strchr(sides, rest.at(rest.size() - 1));
    if (side == nullptr) {
        return false;
    }
    const int index = int(side - sides);
    if (unit) {
        padding.unit[index] = parameter;
    } else {
        padding.value[index] = qBound(0, twipsOf(parameter), maxPadding);
    }
    return true;
}

// The left padding of a row's cells that have none of their own: LibreOffice moves the table left by as much,
// so that the text of the first cell starts at \trleft.
int RtfParser::rowLeftPadding(const RowDefinition &row)
{
    const int own = row.padding.of(PadLeft);
    return own >= 0 ? own : row.gap;
}

// A cell's padding in twips, left, top, right and bottom: its own, else the row's, else \trgaph on the left
// and the right and none above and below.
std::array<int, 4> RtfParser::cellPadding(const RowDefinition &row, const CellDefinition *cell)
{
    const int rowRight = row.padding.of(PadRight);
    std::array<int, 4> padding = {rowLeftPadding(row), qMax(0, row.padding.of(PadTop)),
                                  rowRight >= 0 ? rowRight : row.gap, qMax(0, row.padding.of(PadBottom))};
    if (cell != nullptr) {
        // The cell's \clpadt is its left padding and its \clpadl its top padding, as Word reads them.
        const std::array<int, 4> own = {cell->padding.of(PadTop), cell->padding.of(PadLeft), cell->padding.of(PadRight),
                                        cell->padding.of(PadBottom)};
        for (int side = 0; side < 4; ++side) {
            if (own[side] >= 0) {
                padding[side] = own[side];
            }
        }
    }
    return padding;
}

// \clbrdrt and the like start a border of the pending cell, \trbrdrt and the like one of the row; the border
// words that follow describe it.
bool RtfParser::handleBorderSideWord(RowDefinition &row, const QByteArray &word)
{
    if (isWord(word, "clbrdrt") || isWord(word, "clbrdrl") || isWord(word, "clbrdrb") || isWord(word, "clbrdrr")) {
        const int side = isWord(word, "clbrdrt")   ? CellTop
                         : isWord(word, "clbrdrl") ? CellLeft
                         : isWord(word, "clbrdrb") ? CellBottom
                                                   : CellRight;
        row.pending.borders[side] = Border();
        row.pending.borders[side].set = true;
        row.borderTarget = side;
        return true;
    }
    if (!word.startsWith("trbrdr") || word.size() != 7) {
        return false;
    }
    static const char sides[] = "tlbrhv";
    const char *side = std::strchr(sides, word.at(6));
    if (side != nullptr) {
        const int index = int(side - sides);
        row.rowBorders[index] = Border();
        row.rowBorders[index].set = true;
        row.borderTarget = RowTop + index;
    }
    return true;
}

// The style, width and colour of the border last started. Paragraph, character and page borders are not drawn.
bool RtfParser::handleBorderWord(RowDefinition &row, const QByteArray &word, int parameter)
{
    if (!word.startsWith("brdr") && !isWord(word, "box") && !word.startsWith("chbrdr") && !word.startsWith("pgbrdr")) {
        return false;
    }
    Border *border = nullptr;
    if (row.borderTarget >= CellTop && row.borderTarget <= CellRight) {
        border = &row.pending.borders[row.borderTarget];
    } else if (row.borderTarget >= RowTop && row.borderTarget <= RowVertical) {
        border = &row.rowBorders[row.borderTarget - RowTop];
    }
    if (isWord(word, "brdrt") || isWord(word, "brdrl") || isWord(word, "brdrb") || isWord(word, "brdrr") ||
        isWord(word, "brdrbtw") || isWord(word, "brdrbar") || isWord(word, "box") || word.startsWith("chbrdr") ||
        word.startsWith("pgbrdr")) {
        row.borderTarget = NoBorderTarget;
    } else if (border != nullptr) {
        if (isWord(word, "brdrw")) {
            border->width = qBound(0, parameter, 1000);
        } else if (isWord(word, "brdrcf")) {
            border->color = parameter;
        } else if (const std::optional<int> style = borderStyleOf(word)) {
            border->style = *style;
            if (isWord(word, "brdrth") && border->width > 0) {
                border->width *= 2;
            }
        }
    }
    return true;
}

RtfParser::RowDefinition &RtfParser::rowDefinition(int level)
{
    level = qBound(1, level, maxNesting);
    if (int(m_rowDefinitions.size()) < level) {
        m_rowDefinitions.resize(level);
    }
    return m_rowDefinitions[level - 1];
}

// ---------------------------------------------------------------------------------------------------------
// Cells, rows and tables as they end

// \cell and \row end a cell and a row of the outermost table, \nestcell and \nestrow those of the nested table
// the paragraph stands in.
bool RtfParser::handleTableEndWord(const QByteArray &word)
{
    const State &s = state();
    const bool textual = s.destination == Destination::Text;
    if (isWord(word, "cell")) {
        if (textual) {
            endCell(1);
        }
    } else if (isWord(word, "nestcell")) {
        if (textual) {
            endCell(qMax(2, s.paragraph.nesting));
        }
    } else if (isWord(word, "row")) {
        if (textual) {
            endRow(1);
        }
    } else if (isWord(word, "nestrow")) {
        if (textual) {
            endRow(qMax(2, s.paragraph.nesting));
        }
    } else {
        return false;
    }
    return true;
}

void RtfParser::endCell(int level)
{
    level = qBound(1, level, maxNesting);
    keepParagraphMarkFormat();
    endParagraph(state().paragraph, level);
    TableLevel &table = m_story.levels[level - 1];
    table.row.append(table.cell);
    table.cell.clear();
}

void RtfParser::endRow(int level)
{
    level = qBound(1, level, maxNesting);
    closeTablesDeeperThan(level);
    if (int(m_story.levels.size()) < level) {
        m_story.levels.resize(level);
    }
    if (m_story.paragraphHasContent || !m_story.runText.isEmpty() || !m_story.levels[level - 1].cell.isEmpty()) {
        endCell(level);
    }
    TableLevel &table = m_story.levels[level - 1];
    if (table.row.isEmpty()) {
        return;
    }
    if (!table.table) {
        table.table = std::make_shared<Table>();
    }
    table.table->rows.append(Row{table.row, rowDefinition(level)});
    table.row.clear();
}

void RtfParser::closeTablesDeeperThan(int level)
{
    while (int(m_story.levels.size()) > level) {
        closeTable(int(m_story.levels.size()));
    }
}

void RtfParser::closeTable(int level)
{
    TableLevel &open = m_story.levels[level - 1];
    if (!open.cell.isEmpty()) {
        open.row.append(open.cell);
        open.cell.clear();
    }
    if (!open.row.isEmpty()) {
        if (!open.table) {
            open.table = std::make_shared<Table>();
        }
        open.table->rows.append(Row{open.row, rowDefinition(level)});
        open.row.clear();
    }
    const std::shared_ptr<Table> table = open.table;
    m_story.levels.pop_back();
    if (!table || table->rows.isEmpty()) {
        return;
    }
    if (level > 1) {
        m_story.levels[level - 2].cell.append(Item{Paragraph(), table});
    } else if (m_story.kind == StoryKind::Note) {
        m_story.items.append(Item{Paragraph(), table});
    } else {
        insertTable(m_story.cursor, *table, !m_story.blockFresh);
        m_story.blockFresh = true;
    }
}

// ---------------------------------------------------------------------------------------------------------
// A finished table into the document

void RtfParser::insertTable(QTextCursor &cursor, const Table &table, bool afterParagraph)
{
    // Qt lays an empty paragraph right before a table out of sight too, unless it has a background of its
    // own: an empty paragraph of the file gets none, and keeps its line.
    if (afterParagraph && cursor.block().length() == 1) {
        QTextBlockFormat shown = cursor.blockFormat();
        shown.setBackground(Qt::NoBrush);
        cursor.setBlockFormat(shown);
    }
    TableLayout layout = layoutTable(table);
    if (layout.placements.empty() || layout.columns <= 0) {
        return;
    }
    markMergedCells(layout.placements);
    const bool explicitBorders = hasExplicitBorders(table);
    const int rows = int(table.rows.size());
    QTextTable *built = cursor.insertTable(rows, layout.columns, tableFormatOf(table, layout, explicitBorders));
    fillCells(built, table, layout, explicitBorders);
    mergeCells(built, layout, rows);
    cursor = built->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    // The block after the table is Qt's until a paragraph of the file goes into it (insertParagraph gives it
    // that paragraph's format).
    QTextBlockFormat after = cursor.blockFormat();
    after.setProperty(RtfFormat::AfterTableProperty, true);
    cursor.setBlockFormat(after);
}

// Qt lays an empty paragraph right after a table out of sight, where a word processor gives it a line: the
// table keeps the room below it (the paragraph's space above it and its line), and the paragraph stays where
// Qt puts it, beside the table's foot, taking none.
void RtfParser::keepRoomAroundTables()
{
    QList<QPointer<QTextTable>> tables;
    QList<QTextFrame *> frames = m_document->rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            tables.append(table);
        }
        frames.append(frame->childFrames());
    }
    for (const QPointer<QTextTable> &table : std::as_const(tables)) {
        if (table.isNull()) {
            continue;
        }
        const QTextBlock after = m_document->findBlock(table->lastPosition() + 1);
        if (!after.isValid() || after.position() != table->lastPosition() + 1 || after.length() != 1 ||
            after.blockFormat().boolProperty(RtfFormat::AfterTableProperty)) {
            continue;
        }
        const QTextBlockFormat format = after.blockFormat();
        const double line = format.lineHeight(QFontMetricsF(after.charFormat().font()).lineSpacing(), 1.0);
        QTextTableFormat tableFormat = table->format();
        tableFormat.setBottomMargin(format.topMargin() + line);
        table->setFormat(tableFormat);
    }
}

RtfParser::TableLayout RtfParser::layoutTable(const Table &table)
{
    TableLayout layout;
    layout.byEdges = collectEdges(table, layout.edges);
    if (!layout.byEdges || !placeCells(table, layout, true)) {
        layout.byEdges = false;
        placeCells(table, layout, false);
    }
    if (layout.byEdges && !layout.placements.empty() && layout.columns > 0) {
        layout.columns = int(layout.edges.size()) - 1;
    }
    return layout;
}

// The distinct left and right edges of all rows' cells; false when a row has more cells than it defines or
// the edges are too many.
bool RtfParser::collectEdges(const Table &table, std::vector<int> &edges)
{
    for (const Row &row : table.rows) {
        if (row.definition.cells.size() < row.cells.size()) {
            return false;
        }
        for (qsizetype i = -1; i < row.cells.size(); ++i) {
            const int edge = i < 0 ? row.definition.left : row.definition.cells.at(i).right;
            if (edgeIndex(edges, edge) < 0) {
                edges.insert(std::upper_bound(edges.begin(), edges.end(), edge), edge);
                if (int(edges.size()) > maxEdgeColumns + 1) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Places each cell of each row, by the edges or one per column; false when the edges are out of order.
bool RtfParser::placeCells(const Table &table, TableLayout &layout, bool useEdges)
{
    layout.placements.clear();
    layout.columns = 0;
    for (int r = 0; r < table.rows.size(); ++r) {
        const Row &row = table.rows.at(r);
        int column = useEdges ? edgeIndex(layout.edges, row.definition.left) : 0;
        if (column < 0) {
            return false;
        }
        for (qsizetype i = 0; i < row.cells.size(); ++i) {
            Placement placement;
            placement.row = r;
            placement.column = column;
            placement.cell = &row.cells.at(i);
            placement.definition = i < row.definition.cells.size() ? &row.definition.cells.at(i) : nullptr;
            placement.firstInRow = i == 0;
            placement.lastInRow = i == row.cells.size() - 1;
            if (useEdges) {
                const int end = edgeIndex(layout.edges, row.definition.cells.at(i).right);
                placement.span = end - column;
                if (end < 0 || placement.span <= 0) {
                    return false;
                }
            }
            column += placement.span;
            layout.placements.push_back(placement);
        }
        layout.columns = qMax(layout.columns, column);
    }
    return true;
}

// Merged cells: \clmrg joins a cell to the one before it, \clvmrg to the one above it.
void RtfParser::markMergedCells(std::vector<Placement> &placements)
{
    std::map<int, std::size_t> verticalOpen; // column -> placement of the cell a vertical merge started at
    for (std::size_t i = 0; i < placements.size(); ++i) {
        Placement &placement = placements[i];
        const CellDefinition *definition = placement.definition;
        if (definition != nullptr && definition->merged && i > 0 && !placement.firstInRow) {
            std::size_t owner = i - 1;
            while (owner > 0 && placements[owner].absorbed && placements[owner].row == placement.row) {
                --owner;
            }
            placements[owner].span += placement.span;
            placement.absorbed = true;
            continue;
        }
        const auto open = verticalOpen.find(placement.column);
        if (definition != nullptr && definition->verticalMerged && open != verticalOpen.end()) {
            Placement &top = placements[open->second];
            if (top.span == placement.span && top.row + top.rowSpan == placement.row) {
                ++top.rowSpan;
                placement.absorbed = true;
                continue;
            }
        }
        if (open != verticalOpen.end()) {
            verticalOpen.erase(open);
        }
        if (definition != nullptr && definition->verticalMergeFirst) {
            verticalOpen[placement.column] = i;
        }
    }
}

// A table whose file draws any border draws only those; one that draws none gets a thin grid.
bool RtfParser::hasExplicitBorders(const Table &table)
{
    bool explicitBorders = false;
    for (const Row &row : table.rows) {
        for (const Border &border : row.definition.rowBorders) {
            explicitBorders = explicitBorders || border.set;
        }
        for (const CellDefinition &cell : row.definition.cells) {
            for (const Border &border : cell.borders) {
                explicitBorders = explicitBorders || border.set;
            }
        }
    }
    return explicitBorders;
}

QTextTableFormat RtfParser::tableFormatOf(const Table &table, const TableLayout &layout, bool explicitBorders) const
{
    QTextTableFormat format;
    format.setBorder(explicitBorders ? 0 : 1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(0); // each cell has its own (fillCells)
    format.setCellSpacing(0);
    const RowDefinition &first = table.rows.constFirst().definition;
    // The first cell's text starts at \trleft from the margin, its left padding before it, as LibreOffice
    // places it; the table's left edge lies that far to the left of it, in the margin where \trleft is 0.
    const int left =
        (layout.byEdges && !layout.edges.empty() ? layout.edges.front() : first.left) - rowLeftPadding(first);
    if (left != 0) {
        const double pixels = RtfFormat::pixelsFromTwips(left);
        format.setProperty(RtfFormat::TableLeftProperty, pixels);
        format.setLeftMargin(qMax(pixels, -m_document->documentMargin() / 2));
    }
    if (first.alignment == 1) {
        format.setAlignment(Qt::AlignHCenter);
    } else if (first.alignment == 2) {
        format.setAlignment(Qt::AlignRight);
    }
    const QList<QTextLength> widths = columnWidthsOf(table, layout);
    if (!widths.isEmpty()) {
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

// The columns' widths: between the edges, or those of the first row's cells when it fills every column.
QList<QTextLength> RtfParser::columnWidthsOf(const Table &table, const TableLayout &layout)
{
    QList<QTextLength> widths;
    const RowDefinition &first = table.rows.constFirst().definition;
    if (layout.byEdges) {
        for (int c = 0; c < layout.columns; ++c) {
            const int width = layout.edges[c + 1] - layout.edges[c];
            widths.append(QTextLength(QTextLength::FixedLength, RtfFormat::pixelsFromTwips(width)));
        }
    } else if (first.cells.size() == layout.columns) {
        int left = first.left;
        for (const CellDefinition &cell : first.cells) {
            widths.append(
                QTextLength(QTextLength::FixedLength, RtfFormat::pixelsFromTwips(qMax(0, cell.right - left))));
            left = cell.right;
        }
    }
    return widths;
}

// Each cell's text, then its padding, borders, shading and vertical alignment.
void RtfParser::fillCells(QTextTable *built, const Table &table, const TableLayout &layout, bool explicitBorders)
{
    const int rows = int(table.rows.size());
    for (const Placement &placement : layout.placements) {
        const QTextTableCell cell = built->cellAt(placement.row, placement.column);
        // A cell merged into another keeps its text only when it has some: Qt moves it into that cell.
        if (!placement.absorbed || cellHasText(*placement.cell)) {
            fillCell(cell.firstCursorPosition(), *placement.cell);
        }
        const CellDefinition *definition = placement.definition;
        if (placement.absorbed) {
            continue;
        }
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        const std::array<int, 4> padding = cellPadding(table.rows.at(placement.row).definition, definition);
        cellFormat.setLeftPadding(RtfFormat::pixelsFromTwips(padding[PadLeft]));
        cellFormat.setTopPadding(RtfFormat::pixelsFromTwips(padding[PadTop]));
        cellFormat.setRightPadding(RtfFormat::pixelsFromTwips(padding[PadRight]));
        cellFormat.setBottomPadding(RtfFormat::pixelsFromTwips(padding[PadBottom]));
        if (definition != nullptr) {
            setCellLook(cellFormat, table, placement, explicitBorders, rows);
        }
        built->cellAt(placement.row, placement.column).setFormat(cellFormat);
    }
}

// A cell's borders, shading and vertical alignment.
void RtfParser::setCellLook(QTextTableCellFormat &cellFormat, const Table &table, const Placement &placement,
                            bool explicitBorders, int rows) const
{
    const CellDefinition *definition = placement.definition;
    if (explicitBorders) {
        setCellBorders(cellFormat, table, placement, rows);
    }
    const QColor background = shadedColor(definition->background, definition->pattern, definition->shading);
    if (background.isValid()) {
        cellFormat.setBackground(background);
    }
    if (definition->vertical != 0) {
        cellFormat.setVerticalAlignment(definition->vertical == 1 ? QTextCharFormat::AlignMiddle
                                                                  : QTextCharFormat::AlignBottom);
    }
}

// A cell's own border on each side, else the row's: its outer border at the table's edge, its inside border
// between cells.
void RtfParser::setCellBorders(QTextTableCellFormat &format, const Table &table, const Placement &placement,
                               int rows) const
{
    const CellDefinition *definition = placement.definition;
    const RowDefinition &row = table.rows.at(placement.row).definition;
    const int lastRow = placement.row + placement.rowSpan - 1;
    auto side = [&](int which) {
        const Border &own = definition->borders[which];
        if (own.set) {
            return own;
        }
        switch (which) {
        case CellTop:
            return row.rowBorders[placement.row == 0 ? 0 : 4];
        case CellBottom:
            return row.rowBorders[lastRow == rows - 1 ? 2 : 4];
        case CellLeft:
            return row.rowBorders[placement.firstInRow ? 1 : 5];
        default:
            return row.rowBorders[placement.lastInRow ? 3 : 5];
        }
    };
    const DrawnBorder top = drawnBorder(side(CellTop));
    const DrawnBorder left = drawnBorder(side(CellLeft));
    const DrawnBorder bottom = drawnBorder(side(CellBottom));
    const DrawnBorder right = drawnBorder(side(CellRight));
    format.setTopBorder(top.width);
    format.setTopBorderStyle(top.style);
    format.setTopBorderBrush(top.brush);
    format.setLeftBorder(left.width);
    format.setLeftBorderStyle(left.style);
    format.setLeftBorderBrush(left.brush);
    format.setBottomBorder(bottom.width);
    format.setBottomBorderStyle(bottom.style);
    format.setBottomBorderBrush(bottom.brush);
    format.setRightBorder(right.width);
    format.setRightBorderStyle(right.style);
    format.setRightBorderBrush(right.brush);
}

RtfParser::DrawnBorder RtfParser::drawnBorder(const Border &border) const
{
    if (!border.set || border.style == QTextFrameFormat::BorderStyle_None) {
        return DrawnBorder{0, QTextFrameFormat::BorderStyle_None, QBrush(Qt::black)};
    }
    double width = qMax(1.0, RtfFormat::pixelsFromTwips(border.width));
    if (border.style == QTextFrameFormat::BorderStyle_Double) {
        width = qMax(3.0, width);
    }
    const QColor color = colorAt(border.color);
    return DrawnBorder{width, QTextFrameFormat::BorderStyle(border.style),
                       QBrush(color.isValid() ? color : QColor(Qt::black))};
}

// Each merge costs Qt time in proportion to the table's size: beyond a budget in proportion to the input, the
// cells stay apart (their text is kept either way).
void RtfParser::mergeCells(QTextTable *built, const TableLayout &layout, int rows)
{
    const qint64 budget = 64 * qint64(m_inputSize) + 4000000;
    const qint64 cost = qint64(rows) * layout.columns;
    for (const Placement &placement : layout.placements) {
        if (placement.absorbed || (placement.span <= 1 && placement.rowSpan <= 1)) {
            continue;
        }
        if (m_mergeWork + cost > budget) {
            break;
        }
        m_mergeWork += cost;
        built->mergeCells(placement.row, placement.column, placement.rowSpan, placement.span);
    }
}

void RtfParser::fillCell(QTextCursor cursor, const Cell &cell)
{
    bool fresh = true;
    for (const Item &item : cell) {
        if (item.table) {
            insertTable(cursor, *item.table, !fresh);
            fresh = true;
            continue;
        }
        insertParagraph(cursor, item.paragraph, fresh);
    }
}

} // namespace verdalis::viewer
