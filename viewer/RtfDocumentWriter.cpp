#include "viewer/RtfDocumentWriter.h"

#include "viewer/CharacterProperties.h"
#include "viewer/RtfCodepages.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/TabStops.h"
#include "viewer/WindowsPicture.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace verdalis::viewer {

namespace {

bool sameHiddenRuns(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && RtfFormat::hiddenRuns(a) == RtfFormat::hiddenRuns(b);
}

// Word's highlighter colours: a background in this palette is also written as \highlight, which every
// reader shows; any other colour (such as the search highlight, sky blue 166,202,240) only as shading.
const QColor highlightPalette[] = {
    QColor(0, 0, 0),     QColor(0, 0, 255),   QColor(0, 255, 255),   QColor(0, 255, 0),
    QColor(255, 0, 255), QColor(255, 0, 0),   QColor(255, 255, 0),   QColor(255, 255, 255),
    QColor(0, 0, 128),   QColor(0, 128, 128), QColor(0, 128, 0),     QColor(128, 0, 128),
    QColor(128, 0, 0),   QColor(128, 128, 0), QColor(128, 128, 128), QColor(192, 192, 192),
};

bool isHighlightColor(const QColor &color)
{
    for (const QColor &entry : highlightPalette) {
        if (entry.rgb() == color.rgb()) {
            return true;
        }
    }
    return false;
}

// Lengths in the output are bounded so that every number is a valid RTF parameter, whatever a document
// read from elsewhere holds.
constexpr int maxTwips = 31680 * 10; // ten times the widest page Word allows

QByteArray number(double value)
{
    if (!(value > -1e9 && value < 1e9)) {
        value = 0; // NaN or out of range
    }
    return QByteArray::number(qRound(value));
}

int boundedTwips(double pixels)
{
    if (!(pixels > -1e7 && pixels < 1e7)) {
        return 0;
    }
    return qBound(-maxTwips, RtfFormat::twipsFromPixels(pixels), maxTwips);
}

QByteArray twips(double pixels)
{
    return QByteArray::number(boundedTwips(pixels));
}

const char *noteNumberingWord(int format)
{
    switch (format) {
    case RtfFormat::LowerLetter:
        return "ftnnalc";
    case RtfFormat::UpperLetter:
        return "ftnnauc";
    case RtfFormat::LowerRoman:
        return "ftnnrlc";
    case RtfFormat::UpperRoman:
        return "ftnnruc";
    case RtfFormat::Chicago:
        return "ftnnchi";
    default:
        return "ftnnar";
    }
}

const char *borderStyleWord(int style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Double:
        return "\\brdrdb";
    case QTextFrameFormat::BorderStyle_Dotted:
        return "\\brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed:
        return "\\brdrdash";
    case QTextFrameFormat::BorderStyle_DotDash:
        return "\\brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return "\\brdrdashdd";
    case QTextFrameFormat::BorderStyle_Groove:
        return "\\brdrengrave";
    case QTextFrameFormat::BorderStyle_Ridge:
        return "\\brdremboss";
    case QTextFrameFormat::BorderStyle_Inset:
        return "\\brdrinset";
    case QTextFrameFormat::BorderStyle_Outset:
        return "\\brdroutset";
    default:
        return "\\brdrs";
    }
}

// A list's marker as RTF numbers its formats (\\levelnfc), and the glyph of a bulleted one.
int listNumberFormat(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return RtfFormat::Decimal;
    case QTextListFormat::ListLowerAlpha:
        return RtfFormat::LowerLetter;
    case QTextListFormat::ListUpperAlpha:
        return RtfFormat::UpperLetter;
    case QTextListFormat::ListLowerRoman:
        return RtfFormat::LowerRoman;
    case QTextListFormat::ListUpperRoman:
        return RtfFormat::UpperRoman;
    default:
        return RtfFormat::Bullet;
    }
}

QChar bulletGlyph(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return QChar(0x25E6); // white bullet
    case QTextListFormat::ListSquare:
        return QChar(0x25AA); // black small square
    default:
        return QChar(0x2022); // bullet
    }
}

// Text around a list's number, without the characters a \\leveltext cannot hold as one unit each.
QString listAffix(QString text)
{
    text.removeIf([](QChar ch) { return ch.unicode() < 0x20 || ch == QLatin1Char(';') || ch.isSurrogate(); });
    return text.left(60);
}

QString numberSuffixOf(const QTextListFormat &format)
{
    return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
}

// The marker Qt draws for a paragraph of a list.
QString listMarkerText(const QTextList *list, const QTextBlock &block)
{
    const QTextListFormat format = list->format();
    const int nfc = listNumberFormat(format.style());
    if (nfc == RtfFormat::Bullet) {
        return QString(bulletGlyph(format.style()));
    }
    return listAffix(format.numberPrefix()) + RtfFormat::formatNumber(list->itemNumber(block) + 1, nfc) +
           listAffix(numberSuffixOf(format));
}

// The hanging indent a list paragraph gets for its marker, in twips: a quarter of an inch.
constexpr int listHangTwips = 360;

// The RTF list level (\\ilvl) of a QTextList: one less than its indent; for a list of no indent, the level
// it was read with, whose indent the paragraph's left indent had no room for.
int listLevelOf(const QTextListFormat &format)
{
    if (format.indent() <= 0) {
        return qBound(0, format.intProperty(RtfReader::FileListLevelProperty), 8);
    }
    return qBound(0, format.indent() - 1, 8);
}

} // namespace

RtfDocumentWriter::RtfDocumentWriter(const QTextDocument &document) : m_document(document)
{
    m_fonts.append(document.defaultFont().family());
}

QByteArray RtfDocumentWriter::write()
{
    m_body.reserve(m_document.characterCount() * 2);
    collectNotes();
    writePageTexts();
    writeFrame(m_document.rootFrame(), 0, true);
    // Note text whose mark is gone is kept as paragraphs after the body.
    for (int note : std::as_const(m_noteOrder)) {
        if (m_writtenNotes.contains(note)) {
            continue;
        }
        for (const NoteItem &item : m_notes.value(note)) {
            if (item.table != nullptr) {
                writeTable(item.table, 1);
            } else {
                writeBlock(item.block, 0, false);
            }
        }
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escaped(m_fonts.at(i)) + ";}";
    }
    rtf += "}\n{\\colortbl;";
    for (const QColor &color : std::as_const(m_colors)) {
        rtf += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) + "\\blue" +
               QByteArray::number(color.blue()) + ';';
    }
    rtf += "}\n";
    if (const double tabs = m_document.defaultTextOption().tabStopDistance(); !qFuzzyCompare(tabs, 80.0)) {
        rtf += "\\deftab" + QByteArray::number(RtfFormat::twipsFromPixels(tabs));
    }
    rtf += listTables();
    if (const QString title = RtfFormat::documentTitle(m_document); !title.isEmpty()) {
        rtf += "{\\info{\\title " + escaped(title) + "}}\n";
    }
    if (!RtfFormat::pageText(m_document, RtfFormat::LeftHeader).isEmpty() ||
        !RtfFormat::pageText(m_document, RtfFormat::LeftFooter).isEmpty()) {
        rtf += "\\facingp";
    }
    if (!RtfFormat::pageText(m_document, RtfFormat::FirstHeader).isEmpty() ||
        !RtfFormat::pageText(m_document, RtfFormat::FirstFooter).isEmpty()) {
        rtf += "\\titlepg";
    }
    for (int kind = RtfFormat::Footnote; kind <= RtfFormat::Endnote; ++kind) {
        if (m_noteFormat[kind] >= 0) {
            const QByteArray prefix = kind == RtfFormat::Endnote ? "\\a" : "\\";
            rtf += prefix + noteNumberingWord(m_noteFormat[kind]) + prefix + "ftnstart" +
                   QByteArray::number(qBound(0, m_noteStart[kind], 100000));
        }
    }
    rtf += '\n';
    rtf += m_body;
    rtf += "}\n";
    return rtf;
}

void RtfDocumentWriter::collectNotes()
{
    // The reader lists the notes after the body, behind a separator: each paragraph names its note.
    const QTextFrame *root = m_document.rootFrame();
    int current = 0;
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (m_notesSeparator < 0) {
            if (it.currentFrame() == nullptr &&
                it.currentBlock().blockFormat().hasProperty(RtfFormat::NotesSeparatorProperty)) {
                m_notesSeparator = it.currentBlock().position();
            }
            continue;
        }
        NoteItem item;
        if (QTextFrame *child = it.currentFrame()) {
            item.table = qobject_cast<const QTextTable *>(child);
            if (item.table == nullptr) {
                continue;
            }
        } else {
            item.block = it.currentBlock();
            const QTextBlockFormat format = item.block.blockFormat();
            if (format.hasProperty(RtfFormat::NoteTextProperty)) {
                current = format.intProperty(RtfFormat::NoteTextProperty);
            }
        }
        if (!m_notes.contains(current)) {
            m_noteOrder.append(current);
        }
        m_notes[current].append(item);
    }
    // Items before the first note's paragraph (number 0) belong to no mark: they stay text after the body.
}

void RtfDocumentWriter::writePageTexts()
{
    static const char *const words[RtfFormat::PageTextCount] = {"header",  "footer",  "headerf",
                                                                "footerf", "headerl", "footerl"};
    for (int kind = 0; kind < RtfFormat::PageTextCount; ++kind) {
        const QTextDocumentFragment fragment = RtfFormat::pageText(m_document, RtfFormat::PageText(kind));
        if (fragment.isEmpty()) {
            continue;
        }
        QTextDocument part;
        part.setDefaultFont(m_document.defaultFont());
        QTextCursor(&part).insertFragment(fragment);
        m_body += QByteArray("{\\") + words[kind] + ' ';
        const qsizetype listsBefore = m_lists.size();
        writeFrame(part.rootFrame(), 0, false);
        // The part's lists go with it: no later list may be taken for one of them.
        for (qsizetype i = listsBefore; i < m_lists.size(); ++i) {
            m_lists[i] = nullptr;
        }
        m_body += "}\n";
    }
}

void RtfDocumentWriter::writeFrame(const QTextFrame *frame, int level, bool root)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                writeTable(table, level + 1);
            } else {
                writeFrame(child, level, false);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (root && m_notesSeparator >= 0 && block.position() >= m_notesSeparator) {
            break; // the notes are written at their marks
        }
        writeBlock(block, level, false);
    }
}

QByteArray RtfDocumentWriter::cellDefinition(const QTextTableCellFormat &format)
{
    QByteArray out;
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle) {
        out += "\\clvertalc";
    } else if (format.verticalAlignment() == QTextCharFormat::AlignBottom) {
        out += "\\clvertalb";
    }
    // Word's order, which word processors keep: \clpadt is the left padding, \clpadl the top one.
    out += "\\clpadt" + QByteArray::number(RtfFormat::twipsFromPixels(format.leftPadding())) + "\\clpadft3";
    out += "\\clpadl" + QByteArray::number(RtfFormat::twipsFromPixels(format.topPadding())) + "\\clpadfl3";
    out += "\\clpadr" + QByteArray::number(RtfFormat::twipsFromPixels(format.rightPadding())) + "\\clpadfr3";
    out += "\\clpadb" + QByteArray::number(RtfFormat::twipsFromPixels(format.bottomPadding())) + "\\clpadfb3";
    struct Side
    {
        const char *word;
        int width;
        int style;
        int brush;
    };
    static const Side sides[] = {
        {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
         QTextFormat::TableCellTopBorderBrush},
        {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
         QTextFormat::TableCellLeftBorderBrush},
        {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush},
    };
    for (const Side &side : sides) {
        if (!format.hasProperty(side.width) && !format.hasProperty(side.style)) {
            continue;
        }
        out += side.word;
        const double width = format.doubleProperty(side.width);
        const int style =
            format.hasProperty(side.style) ? format.intProperty(side.style) : int(QTextFrameFormat::BorderStyle_Solid);
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) {
            out += "\\brdrnone";
            continue;
        }
        out += borderStyleWord(style);
        out += "\\brdrw" + QByteArray::number(qBound(1, boundedTwips(width), 255));
        const QBrush brush = format.brushProperty(side.brush);
        if (brush.style() != Qt::NoBrush && brush.color() != QColor(Qt::black)) {
            out += "\\brdrcf" + QByteArray::number(colorIndex(brush.color()));
        }
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
        out += "\\clcbpat" + QByteArray::number(colorIndex(format.background().color()));
    }
    return out;
}

QByteArray RtfDocumentWriter::rowDefinition(const QTextTable *table, int row, const QList<int> &edges)
{
    QByteArray out = "\\trowd\\trgaph108";
    out += "\\trleft" + QByteArray::number(edges.first());
    const Qt::Alignment alignment = table->format().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) {
        out += "\\trqc";
    } else if (alignment & Qt::AlignRight) {
        out += "\\trqr";
    }
    // A cell spanning columns is one wide cell; a cell spanning rows is \clvmgf over \clvmrg cells.
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (!cell.isValid() || cell.column() != column) {
            continue;
        }
        if (cell.rowSpan() > 1 && cell.row() == row) {
            out += "\\clvmgf";
        } else if (cell.row() < row) {
            out += "\\clvmrg";
        }
        out += cellDefinition(cell.format().toTableCellFormat());
        const int end = qMin(column + qMax(1, cell.columnSpan()), int(edges.size()) - 1);
        out += "\\cellx" + QByteArray::number(edges.at(end));
    }
    return out;
}

void RtfDocumentWriter::writeTable(const QTextTable *table, int level)
{
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    const int columns = table->columns();
    // The table's left edge where the reader found it on paper; the text of its first cell a gap further in.
    const int left = RtfFormat::twipsFromPixels(table->format().doubleProperty(RtfFormat::TableLeftProperty)) + 108;
    QList<int> edges{left};
    int edge = left;
    for (int column = 0; column < columns; ++column) {
        double width = 0;
        if (column < widths.size() && widths.at(column).type() == QTextLength::FixedLength) {
            width = widths.at(column).rawValue();
        } else if (column < widths.size() && widths.at(column).type() == QTextLength::PercentageLength) {
            width = 640.0 * widths.at(column).rawValue() / 100.0;
        } else {
            width = 640.0 / columns;
        }
        // Every cell keeps at least a twip, so no two edges fall together, and the last edge is a valid length.
        edge = qMin(edge + qMax(1, boundedTwips(width)), maxTwips - (columns - 1 - column));
        edges.append(edge);
    }
    for (int row = 0; row < table->rows(); ++row) {
        const QByteArray definition = rowDefinition(table, row, edges);
        if (level <= 1) {
            m_body += definition + '\n';
        }
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (!cell.isValid() || cell.column() != column) {
                continue;
            }
            if (cell.row() == row) {
                writeCell(cell, level);
            } else {
                writeEmptyCell(level);
            }
        }
        if (level <= 1) {
            m_body += definition + "\\row\n";
        } else {
            m_body += "{\\*\\nesttableprops" + definition + "\\nestrow}{\\nonesttables\\par}\n";
        }
    }
}

void RtfDocumentWriter::writeEmptyCell(int level)
{
    m_body += "\\pard\\intbl";
    if (level > 1) {
        m_body += "\\itap" + QByteArray::number(level) + "\\nestcell\n";
    } else {
        m_body += "\\cell\n";
    }
}

void RtfDocumentWriter::writeCell(const QTextTableCell &cell, int level)
{
    struct Item
    {
        QTextBlock block;
        const QTextTable *table = nullptr;
    };
    QList<Item> items;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                items.append(Item{QTextBlock(), table});
                continue;
            }
            // Other frames keep their text as paragraphs of the cell.
            for (QTextBlock block = child->firstCursorPosition().block();
                 block.isValid() && block.position() <= child->lastPosition(); block = block.next()) {
                items.append(Item{block, nullptr});
            }
        } else {
            items.append(Item{it.currentBlock(), nullptr});
        }
    }
    if (items.isEmpty() || items.constLast().table != nullptr) {
        for (const Item &item : std::as_const(items)) {
            if (item.table != nullptr) {
                writeTable(item.table, level + 1);
            } else {
                writeBlock(item.block, level, false);
            }
        }
        writeEmptyCell(level);
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).table != nullptr) {
            writeTable(items.at(i).table, level + 1);
        } else {
            writeBlock(items.at(i).block, level, i == items.size() - 1);
        }
    }
}

void RtfDocumentWriter::writeBlock(const QTextBlock &block, int level, bool lastInCell)
{
    writeParagraphFormat(block, level);
    if (const QTextList *list = block.textList()) {
        // For readers without lists; ours takes the marker from the list table.
        m_body += "{\\listtext ";
        writeText(listMarkerText(list, block));
        m_body += "\\tab}";
    }
    writeFragments(block);
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(RtfFormat::HiddenTextAtEndProperty)) {
        writeHiddenRuns(format.property(RtfFormat::HiddenTextAtEndProperty));
    }
    if (lastInCell) {
        m_body += level > 1 ? "\\nestcell\n" : "\\cell\n";
    } else {
        m_body += "\\par\n";
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) {
        m_body += "\\page\n";
    }
}

void RtfDocumentWriter::writeParagraphFormat(const QTextBlock &block, int level)
{
    const QTextBlockFormat format = block.blockFormat();
    m_body += "\\pard\\plain";
    if (level > 0) {
        m_body += "\\intbl";
    }
    if (level > 1) {
        m_body += "\\itap" + QByteArray::number(level);
    }
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) {
        m_body += "\\qc";
    } else if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) {
        m_body += "\\qr";
    } else if (alignment & Qt::AlignJustify) {
        m_body += "\\qj";
    } else {
        m_body += "\\ql";
    }
    // Qt indents a list's paragraphs by the list's level and draws the marker in front of the text; in
    // RTF the marker hangs in a first-line indent, with a stop where the text starts.
    const QTextList *list = block.textList();
    const int leftIndent = qBound(-maxTwips,
                                  boundedTwips(format.leftMargin()) +
                                      (list ? boundedTwips(list->format().indent() * m_document.indentWidth()) : 0),
                                  maxTwips);
    // The marker hangs in the first-line indent the file gave it, a quarter of an inch for a list made here.
    const int hang = !list ? 0
                     : format.hasProperty(ListMarkerIndentProperty)
                         ? qMin(-1, boundedTwips(format.doubleProperty(ListMarkerIndentProperty)))
                         : -listHangTwips;
    const int firstIndent = qBound(-maxTwips, boundedTwips(format.textIndent()) + hang, maxTwips);
    if (list) {
        m_body += "\\ls" + QByteArray::number(listNumber(list, leftIndent, firstIndent)) + "\\ilvl" +
                  QByteArray::number(listLevelOf(list->format()));
    }
    if (leftIndent != 0) {
        m_body += "\\li" + QByteArray::number(leftIndent);
    }
    if (format.rightMargin() != 0) {
        m_body += "\\ri" + twips(format.rightMargin());
    }
    if (firstIndent != 0) {
        m_body += "\\fi" + QByteArray::number(firstIndent);
    }
    if (format.topMargin() != 0) {
        m_body += "\\sb" + twips(format.topMargin());
    }
    if (format.bottomMargin() != 0) {
        m_body += "\\sa" + twips(format.bottomMargin());
    }
    // \sl is the height in twips, negative for an exact height, or a multiple of 240 with \slmult1.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: {
        const int multiple = qBound(1, qRound(qBound(0.0, format.lineHeight(), 100000.0) * 240.0 / 100.0), maxTwips);
        m_body += "\\sl" + QByteArray::number(multiple) + "\\slmult1";
        break;
    }
    case QTextBlockFormat::FixedHeight:
        if (const int height = qAbs(boundedTwips(format.lineHeight())); height > 0) {
            m_body += "\\sl-" + QByteArray::number(height) + "\\slmult0";
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        if (const int height = qAbs(boundedTwips(format.lineHeight())); height > 0) {
            m_body += "\\sl" + QByteArray::number(height) + "\\slmult0";
        }
        break;
    default:
        break;
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        m_body += "\\pagebb";
    }
    if (format.boolProperty(RtfFormat::WidowControlProperty)) {
        m_body += "\\widctlpar";
    }
    if (format.boolProperty(RtfFormat::KeepWithNextProperty)) {
        m_body += "\\keepn";
    }
    if (format.boolProperty(RtfFormat::KeepTogetherProperty)) {
        m_body += "\\keep";
    }
    // Qt counts tab stops from the start of the line, RTF from the margin: the first line starts after the
    // left and first-line indents.
    // A list paragraph's line starts after its marker, where Qt starts the text.
    const int lineStart = leftIndent + boundedTwips(format.textIndent());
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
    static const char *const leaderWords[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq", "\\tlmdot"};
    // Ordinary and bar stops in one ascending list, as word processors write them.
    std::vector<std::pair<int, QByteArray>> stops;
    for (int i = 0; i < tabs.size(); ++i) {
        const QTextOption::Tab &tab = tabs.at(i);
        QByteArray stop;
        if (tab.type == QTextOption::RightTab) {
            stop += "\\tqr";
        } else if (tab.type == QTextOption::CenterTab) {
            stop += "\\tqc";
        } else if (tab.type == QTextOption::DelimiterTab) {
            stop += "\\tqdec";
        }
        const int leader = i < leaders.size() ? leaders.at(i).toInt() : 0;
        if (leader > 0 && leader < int(std::size(leaderWords))) {
            stop += leaderWords[leader];
        }
        const int position = qBound(-2 * maxTwips, lineStart + boundedTwips(tab.position), 2 * maxTwips);
        stops.emplace_back(position, stop + "\\tx" + QByteArray::number(position));
    }
    for (const QVariant &bar : format.property(BarTabsProperty).toList()) {
        const int position = qBound(-2 * maxTwips, lineStart + boundedTwips(bar.toDouble()), 2 * maxTwips);
        stops.emplace_back(position, "\\tb" + QByteArray::number(position));
    }
    std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &stop : stops) {
        m_body += stop.second;
    }
    m_body += ' ';
}

void RtfDocumentWriter::writeHiddenRuns(const QVariant &runs)
{
    for (const RtfFormat::HiddenRun &run : RtfFormat::hiddenRuns(runs)) {
        if (run.text.isEmpty()) {
            continue;
        }
        m_body += '{';
        writeCharacterFormat(run.format);
        m_body += "\\v ";
        writeText(run.text);
        m_body += '}';
    }
}

void RtfDocumentWriter::writeNote(int note, int kind)
{
    m_writtenNotes.insert(note);
    m_body += kind == RtfFormat::Endnote ? "{\\footnote\\ftnalt " : "{\\footnote ";
    const bool wasInNote = m_inNote;
    m_inNote = true;
    for (const NoteItem &item : m_notes.value(note)) {
        if (item.table != nullptr) {
            writeTable(item.table, 1);
        } else {
            writeBlock(item.block, 0, false);
        }
    }
    m_inNote = wasInNote;
    m_body += '}';
}

void RtfDocumentWriter::writeFragments(const QTextBlock &block)
{
    QString openLink;
    QVariant previousHidden;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString link = format.isAnchor() ? format.anchorHref() : QString();
        if (link != openLink) {
            if (!openLink.isEmpty()) {
                m_body += "}}";
            }
            if (!link.isEmpty()) {
                m_body += "{\\field{\\*\\fldinst HYPERLINK ";
                if (link.startsWith(QLatin1Char('#'))) {
                    m_body += "\\\\l \"" + escaped(link.mid(1)) + "\"";
                } else {
                    m_body += '"' + escaped(link) + '"';
                }
                m_body += "}{\\fldrslt ";
            }
            openLink = link;
        }
        // Hidden text rides on the first visible character after it; when a format change splits that
        // run, the pieces all carry it, and it is written once, before the first.
        const QVariant hidden = format.property(RtfFormat::HiddenTextBeforeProperty);
        if (hidden.isValid() && !sameHiddenRuns(hidden, previousHidden)) {
            writeHiddenRuns(hidden);
        }
        previousHidden = hidden;
        if (format.isImageFormat()) {
            for (int i = 0; i < fragment.length(); ++i) {
                m_body += '{';
                writeCharacterFormat(format);
                m_body += ' ';
                writeImage(format);
                m_body += '}';
            }
            continue;
        }
        const bool numberedMark = format.hasProperty(RtfFormat::NoteNumberProperty);
        const int note = format.intProperty(RtfFormat::NoteReferenceProperty);
        const bool reference = !m_inNote && note > 0 && m_notes.contains(note) && !m_writtenNotes.contains(note);
        const int kind = qBound(0, format.intProperty(RtfFormat::NoteKindProperty), 1);
        if (numberedMark && (reference || m_inNote)) {
            // A mark the word processor numbers: \chftn, with the document's numbering written in front.
            if (m_noteFormat[kind] < 0) {
                m_noteFormat[kind] = format.intProperty(RtfFormat::NoteNumberFormatProperty);
                m_noteStart[kind] = format.intProperty(RtfFormat::NoteNumberProperty);
            }
            m_body += '{';
            writeCharacterFormat(format);
            m_body += "\\chftn}";
        } else if (const int pageField = format.intProperty(RtfFormat::PageFieldProperty);
                   pageField != RtfFormat::NoPageField) {
            m_body += pageField == RtfFormat::PageNumberField ? "{\\field{\\*\\fldinst PAGE }{\\fldrslt {"
                                                              : "{\\field{\\*\\fldinst NUMPAGES }{\\fldrslt {";
            writeCharacterFormat(format);
            m_body += ' ';
            writeText(fragment.text());
            m_body += "}}}";
        } else {
            m_body += '{';
            writeCharacterFormat(format);
            m_body += ' ';
            writeText(fragment.text());
            m_body += '}';
        }
        if (reference) {
            writeNote(note, kind);
        }
    }
    if (!openLink.isEmpty()) {
        m_body += "}}";
    }
}

void RtfDocumentWriter::writeCharacterFormat(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? QString() : families.first();
    m_body += "\\f" + QByteArray::number(family.isEmpty() ? 0 : fontIndex(family));
    const double pointSize =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : m_document.defaultFont().pointSizeF();
    if (pointSize > 0) {
        m_body += "\\fs" + number(pointSize * 2);
    }
    if (format.fontWeight() >= QFont::DemiBold) {
        m_body += "\\b";
    }
    if (format.fontItalic()) {
        m_body += "\\i";
    }
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
        break;
    case QTextCharFormat::DotLine:
        m_body += "\\uld";
        break;
    case QTextCharFormat::DashUnderline:
        m_body += "\\uldash";
        break;
    case QTextCharFormat::WaveUnderline:
        m_body += "\\ulwave";
        break;
    default:
        m_body += "\\ul";
        break;
    }
    if (format.fontStrikeOut()) {
        m_body += "\\strike";
    }
    if (format.fontCapitalization() == QFont::SmallCaps) {
        m_body += "\\scaps";
    } else if (format.fontCapitalization() == QFont::AllUppercase) {
        m_body += "\\caps";
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        m_body += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
        const QColor color = format.background().color();
        const QByteArray index = QByteArray::number(colorIndex(color));
        m_body += "\\chshdng0\\chcbpat" + index;
        if (isHighlightColor(color)) {
            m_body += "\\highlight" + index;
        }
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        m_body += "\\super";
    } else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        m_body += "\\sub";
    }
    if (format.boolProperty(CharacterProperty::Protected)) {
        m_body += "\\protect";
    }
    if (format.boolProperty(CharacterProperty::Disabled)) {
        m_body += "\\disabled";
    }
    // Text the editor marked hidden but left in the flow is hidden text all the same.
    if (format.boolProperty(CharacterProperty::Hidden)) {
        m_body += "\\v";
    }
}

void RtfDocumentWriter::writeImage(const QTextCharFormat &format)
{
    const QTextImageFormat imageFormat = format.toImageFormat();
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(imageFormat.name()));
    QImage image;
    if (resource.canConvert<QImage>()) {
        image = resource.value<QImage>();
    } else if (resource.metaType() == QMetaType::fromType<QByteArray>()) {
        image.loadFromData(resource.toByteArray());
    }
    if (image.isNull()) {
        return;
    }
    const double width = imageFormat.width() > 0 ? imageFormat.width() : image.width();
    const double height = imageFormat.height() > 0 ? imageFormat.height() : image.height();
    QByteArray words;
    QByteArray data = windowsPictureSource(imageFormat, image, width, height, &words);
    if (data.isEmpty()) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        words = "\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height()) +
                "\\picwgoal" + twips(width) + "\\pichgoal" + twips(height);
    }
    m_body += "{\\pict" + words;
    const QString description = format.stringProperty(RtfFormat::PictureDescriptionProperty);
    if (!description.isEmpty()) {
        m_body += "{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv " + escaped(description) + "}}}";
    }
    m_body += '\n';
    const QByteArray hex = data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_body += hex.mid(i, 128) + '\n';
    }
    m_body += '}';
}

// A Windows picture read from RTF goes back as it came while the document still shows the image drawn from
// it: its kind and size words and its bytes, with the shown size of the format when that was changed. Empty
// when the image is not such a picture (any more).
QByteArray RtfDocumentWriter::windowsPictureSource(const QTextImageFormat &format, const QImage &image, double width,
                                                   double height, QByteArray *words)
{
    const QByteArray data = format.property(PictureSourceDataProperty).toByteArray();
    if (data.isEmpty() || format.property(PictureSourceImageKeyProperty).toLongLong() != image.cacheKey()) {
        return {};
    }
    *words = format.property(PictureSourceWordsProperty).toByteArray();
    const QByteArray shownWords = format.property(PictureSourceShownWordsProperty).toByteArray();
    const QSizeF shown = format.property(PictureSourceShownSizeProperty).toSizeF();
    if (qAbs(shown.width() - width) < 0.01 && qAbs(shown.height() - height) < 0.01) {
        *words += shownWords;
    } else if (shownWords.contains("\\piccrop")) {
        // A cropped picture at a new size goes as the image it shows.
        return {};
    } else {
        *words += "\\picwgoal" + twips(width) + "\\pichgoal" + twips(height);
    }
    return data;
}

void RtfDocumentWriter::writeText(const QString &text)
{
    m_body += escaped(text);
}

QByteArray RtfDocumentWriter::escaped(const QString &text) const
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t code = ch.unicode();
        switch (code) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        case QChar::ObjectReplacementCharacter:
            continue;
        default:
            break;
        }
        static const char hexDigits[] = "0123456789abcdef";
        if (code < 0x20) {
            // Other C0 control characters are kept as bytes, which the reader reads back as they are.
            out += "\\'";
            out += hexDigits[code >> 4];
            out += hexDigits[code & 0xF];
            continue;
        }
        if (code < 0x80) {
            out += char(code);
            continue;
        }
        if (const unsigned char byte = RtfCodepages::encode1252(ch)) {
            out += "\\'";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
            continue;
        }
        // Characters outside Windows-1252, each half of a surrogate pair included, as signed 16-bit \u.
        out += "\\u" + QByteArray::number(int(static_cast<short>(code))) + '?';
    }
    return out;
}

int RtfDocumentWriter::listNumber(const QTextList *list, int leftIndent, int firstIndent)
{
    qsizetype index = m_lists.indexOf(list);
    if (index < 0) {
        m_lists.append(list);
        m_listFormats.append(list->format());
        m_listIndents.append({leftIndent, firstIndent});
        index = m_lists.size() - 1;
    }
    return int(index) + 1;
}

// One level of a list definition as Word writes it: its number format, its text (its length, then its
// characters, \\'0N standing for the number of level N), where the numbers stand in the text, and the indents
// its paragraphs take: at the list's own level its first paragraph's (word processors take the level's over a
// paragraph's that differ), half an inch less or more for each level above or below.
QByteArray RtfDocumentWriter::listLevel(qsizetype list, int level) const
{
    const QTextListFormat &format = m_listFormats.at(list);
    const auto [ownLeft, first] = m_listIndents.at(list);
    const int nfc = listNumberFormat(format.style());
    QByteArray text;
    int length = 0;
    QByteArray numbers;
    if (nfc == RtfFormat::Bullet) {
        text = escaped(QString(bulletGlyph(format.style())));
        length = 1;
    } else {
        const QString prefix = listAffix(format.numberPrefix());
        const QString suffix = listAffix(numberSuffixOf(format));
        text = escaped(prefix) + "\\'0" + QByteArray::number(level) + escaped(suffix);
        length = int(prefix.size() + 1 + suffix.size());
        numbers = "\\'" + QByteArray::number(prefix.size() + 1, 16).rightJustified(2, '0');
    }
    const QByteArray indent =
        QByteArray::number(qBound(0, ownLeft + (level - listLevelOf(format)) * 2 * listHangTwips, maxTwips));
    return "{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelnfcn" + QByteArray::number(nfc) +
           "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0{\\leveltext\\'" +
           QByteArray::number(length, 16).rightJustified(2, '0') + text + ";}{\\levelnumbers" + numbers + ";}\\fi" +
           QByteArray::number(first) + "\\li" + indent + "\\lin" + indent + "}";
}

// Each QTextList as a list of nine levels, its own at the level of its indent: the others, which none of its
// paragraphs use, number as it does.
QByteArray RtfDocumentWriter::listTables() const
{
    if (m_lists.isEmpty()) {
        return QByteArray();
    }
    QByteArray lists = "{\\*\\listtable";
    QByteArray overrides = "{\\*\\listoverridetable";
    for (qsizetype i = 0; i < m_listFormats.size(); ++i) {
        const QByteArray id = QByteArray::number(i + 1);
        lists += "{\\list\\listtemplateid" + id + "\\listhybrid";
        for (int level = 0; level < 9; ++level) {
            lists += listLevel(i, level);
        }
        lists += "{\\listname ;}\\listid" + id + "}";
        overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
    }
    return lists + "}\n" + overrides + "}\n";
}

int RtfDocumentWriter::fontIndex(const QString &family)
{
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0) {
        return int(index);
    }
    m_fonts.append(family);
    return int(m_fonts.size()) - 1;
}

int RtfDocumentWriter::colorIndex(const QColor &color)
{
    const QColor opaque = QColor::fromRgb(color.rgb());
    for (int i = 0; i < m_colors.size(); ++i) {
        if (m_colors.at(i) == opaque) {
            return i + 1;
        }
    }
    m_colors.append(opaque);
    return int(m_colors.size());
}

} // namespace verdalis::viewer
