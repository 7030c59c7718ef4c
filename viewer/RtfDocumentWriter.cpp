#include "viewer/RtfDocumentWriter.h"

#include "viewer/RtfCodepages.h"
#include "viewer/RtfFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace verdalis::viewer {

namespace {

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

QByteArray number(double value)
{
    return QByteArray::number(qRound(value));
}

QByteArray twips(double pixels)
{
    return QByteArray::number(RtfFormat::twipsFromPixels(pixels));
}

} // namespace

RtfDocumentWriter::RtfDocumentWriter(const QTextDocument &document) : m_document(document)
{
    m_fonts.append(document.defaultFont().family());
}

QByteArray RtfDocumentWriter::write()
{
    m_body.reserve(m_document.characterCount() * 2);
    writeFrame(m_document.rootFrame(), false);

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
    rtf += m_body;
    rtf += "}\n";
    return rtf;
}

void RtfDocumentWriter::writeFrame(const QTextFrame *frame, bool inCell)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child); table != nullptr && !inCell) {
                writeTable(table);
            } else {
                // Frames and tables inside a table cell keep their text as paragraphs of the cell.
                writeFrame(child, inCell);
            }
        } else {
            writeBlock(it.currentBlock(), inCell, false);
        }
    }
}

void RtfDocumentWriter::writeTable(const QTextTable *table)
{
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    const int columns = table->columns();
    QByteArray rowDefinition = "\\trowd\\trgaph108";
    int edge = 0;
    for (int column = 0; column < columns; ++column) {
        double width = 0;
        if (column < widths.size() && widths.at(column).type() == QTextLength::FixedLength) {
            width = widths.at(column).rawValue();
        } else if (column < widths.size() && widths.at(column).type() == QTextLength::PercentageLength) {
            width = 640.0 * widths.at(column).rawValue() / 100.0;
        } else {
            width = 640.0 / columns;
        }
        edge += RtfFormat::twipsFromPixels(width);
        rowDefinition += "\\cellx" + QByteArray::number(edge);
    }
    for (int row = 0; row < table->rows(); ++row) {
        m_body += rowDefinition + '\n';
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() == row && cell.column() == column) {
                writeCell(cell);
            } else {
                m_body += "\\pard\\intbl\\cell\n";
            }
        }
        m_body += rowDefinition + "\\row\n";
    }
}

void RtfDocumentWriter::writeCell(const QTextTableCell &cell)
{
    QList<QTextBlock> blocks;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            for (QTextBlock block = child->firstCursorPosition().block();
                 block.isValid() && block.position() <= child->lastPosition(); block = block.next()) {
                blocks.append(block);
            }
        } else {
            blocks.append(it.currentBlock());
        }
    }
    if (blocks.isEmpty()) {
        m_body += "\\pard\\intbl\\cell\n";
        return;
    }
    for (int i = 0; i < blocks.size(); ++i) {
        writeBlock(blocks.at(i), true, i == blocks.size() - 1);
    }
}

void RtfDocumentWriter::writeBlock(const QTextBlock &block, bool inCell, bool lastInCell)
{
    writeParagraphFormat(block, inCell);
    if (QTextList *list = block.textList()) {
        m_body += "{\\listtext ";
        writeText(list->itemText(block));
        m_body += "\\tab}";
    }
    writeFragments(block);
    m_body += lastInCell ? "\\cell\n" : "\\par\n";
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) {
        m_body += "\\page\n";
    }
}

void RtfDocumentWriter::writeParagraphFormat(const QTextBlock &block, bool inCell)
{
    const QTextBlockFormat format = block.blockFormat();
    m_body += "\\pard\\plain";
    if (inCell) {
        m_body += "\\intbl";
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
    if (format.leftMargin() != 0) {
        m_body += "\\li" + twips(format.leftMargin());
    }
    if (format.rightMargin() != 0) {
        m_body += "\\ri" + twips(format.rightMargin());
    }
    if (format.textIndent() != 0) {
        m_body += "\\fi" + twips(format.textIndent());
    }
    if (format.topMargin() != 0) {
        m_body += "\\sb" + twips(format.topMargin());
    }
    if (format.bottomMargin() != 0) {
        m_body += "\\sa" + twips(format.bottomMargin());
    }
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        m_body += "\\sl" + number(format.lineHeight() * 240.0 / 100.0) + "\\slmult1";
        break;
    case QTextBlockFormat::FixedHeight:
        m_body += "\\sl-" + twips(format.lineHeight()) + "\\slmult0";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_body += "\\sl" + twips(format.lineHeight()) + "\\slmult0";
        break;
    default:
        break;
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        m_body += "\\pagebb";
    }
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
    static const char *const leaderWords[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq", "\\tlmdot"};
    for (int i = 0; i < tabs.size(); ++i) {
        const QTextOption::Tab &tab = tabs.at(i);
        if (tab.type == QTextOption::RightTab) {
            m_body += "\\tqr";
        } else if (tab.type == QTextOption::CenterTab) {
            m_body += "\\tqc";
        } else if (tab.type == QTextOption::DelimiterTab) {
            m_body += "\\tqdec";
        }
        const int leader = i < leaders.size() ? leaders.at(i).toInt() : 0;
        if (leader > 0 && leader < int(std::size(leaderWords))) {
            m_body += leaderWords[leader];
        }
        m_body += "\\tx" + twips(tab.position);
    }
    m_body += ' ';
}

void RtfDocumentWriter::writeFragments(const QTextBlock &block)
{
    QString openLink;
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
        m_body += '{';
        writeCharacterFormat(format);
        m_body += ' ';
        writeText(fragment.text());
        m_body += '}';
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
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const double width = imageFormat.width() > 0 ? imageFormat.width() : image.width();
    const double height = imageFormat.height() > 0 ? imageFormat.height() : image.height();
    m_body += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
              QByteArray::number(image.height()) + "\\picwgoal" + twips(width) + "\\pichgoal" + twips(height) + '\n';
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_body += hex.mid(i, 128) + '\n';
    }
    m_body += '}';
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
        if (code < 0x20) {
            continue;
        }
        if (code < 0x80) {
            out += char(code);
            continue;
        }
        if (const unsigned char byte = RtfCodepages::encode1252(ch)) {
            static const char hexDigits[] = "0123456789abcdef";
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
