// verdalis-tool sample: the legal basis of every regulation, added to its content file, and the scrambled full
// document of every regulation, formatted as a regulation is; a few are kept as a PDF of their pages too.

#include "base/AtomicFile.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "tools/SampleText.h"
#include "tools/ToolRegistry.h"
#include "viewer/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>

namespace {

using namespace verdalis;

const QString kFont = QStringLiteral("Arial");

QTextCharFormat characters(qreal points, bool bold)
{
    QTextCharFormat format;
    format.setFontFamilies({kFont});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// Margins are in the document's layout units. A negative firstLine makes a hanging indent: left 42
// with firstLine -18 starts the first line at 24 and the following lines at 42.
QTextBlockFormat paragraph(Qt::Alignment alignment, qreal left = 0, qreal firstLine = 0, qreal before = 0,
                           qreal after = 4)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setLeftMargin(left);
    format.setTextIndent(firstLine);
    format.setTopMargin(before);
    format.setBottomMargin(after);
    return format;
}

// Writes regulation text paragraph by paragraph; the first paragraph uses the document's first block.
class RegulationWriter
{
public:
    explicit RegulationWriter(QTextDocument &document) : m_cursor(&document) {}

    // A new QTextDocument already holds one empty block. The first call formats that block instead
    // of inserting another, otherwise every document would open with an empty paragraph.
    void add(const QString &text, const QTextBlockFormat &block, const QTextCharFormat &chars)
    {
        if (m_first) {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(chars);
            m_first = false;
        } else {
            m_cursor.insertBlock(block, chars);
        }
        m_cursor.insertText(text, chars);
    }

    // The first row is the header: centred, bold and shaded. The widest row sets the number of
    // columns, and shorter rows are filled up with empty cells, so rows of 3 and 2 fields give a
    // table of 3 columns whose second row ends in a blank cell.
    void table(const std::vector<QStringList> &rows)
    {
        if (rows.empty()) {
            return;
        }
        int columns = 0;
        for (const QStringList &row : rows) {
            columns = qMax(columns, int(row.size()));
        }
        QTextTableFormat format;
        format.setBorder(0.75);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(Qt::black);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        // Lets the header row be repeated at the top of each page when the table runs over a page
        // break.
        format.setHeaderRowCount(1);
        format.setTopMargin(4);
        format.setBottomMargin(8);
        QTextTable *table = m_cursor.insertTable(int(rows.size()), columns, format);
        for (int r = 0; r < int(rows.size()); ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCursor inCell = cell.firstCursorPosition();
                // The last 0 replaces the default space of 4 below a paragraph, so the cell
                // padding alone sets the distance to the border.
                inCell.setBlockFormat(paragraph(r == 0 ? Qt::AlignHCenter : Qt::AlignLeft, 0, 0, 0, 0));
                const QString text = c < rows[size_t(r)].size() ? rows[size_t(r)][c] : QString();
                inCell.insertText(text, characters(10, r == 0));
                if (r == 0) {
                    QTextTableCellFormat shaded = cell.format().toTableCellFormat();
                    shaded.setBackground(QColor(230, 236, 246));
                    cell.setFormat(shaded);
                }
            }
        }
        // insertTable leaves the cursor in the first cell; without this move the next add() would
        // write its paragraph inside the table.
        m_cursor.movePosition(QTextCursor::End);
    }

private:
    QTextCursor m_cursor;
    bool m_first = true;
};

// "(1) ..." and "a. ..." paragraphs hang their number out of the text's left edge.
bool startsWithNumber(const QString &text)
{
    // The closing bracket must stand at index 4 or lower, so "(1)" and "(12)" count as numbers
    // while a sentence opening with a longer bracketed word does not. What stands between the
    // brackets is not checked.
    return text.startsWith(QLatin1Char('(')) && text.indexOf(QLatin1Char(')')) > 0 && text.indexOf(u')') < 5;
}

// Expects an empty document and lays out the regulation from top to bottom: title block, legal
// basis, chapters with their articles, the annex table if there is one, and the closing lines. An
// empty legalBasis simply leaves that part out.
void buildRegulation(QTextDocument &document, const tool::SampleRegulation &regulation, const QStringList &legalBasis)
{
    RegulationWriter out(document);
    const QStringList title = tool::SampleText::titleBlockLines(regulation);
    for (int i = 0; i < title.size(); ++i) {
        out.add(title[i], paragraph(Qt::AlignHCenter, 0, 0, 0, i + 1 == title.size() ? 14 : 2),
                characters(i == 0 ? 13 : 12, true));
    }
    for (int i = 0; i < legalBasis.size(); ++i) {
        const QString &line = legalBasis[i];
        // The first and last lines of the legal basis are set bold as its opening and its close,
        // and those between hang their first line. A single line counts as the first.
        if (i == 0) {
            out.add(line, paragraph(Qt::AlignLeft, 0, 0, 0, 2), characters(11, true));
        } else if (i + 1 == legalBasis.size()) {
            out.add(line, paragraph(Qt::AlignHCenter, 0, 0, 10, 4), characters(11, true));
        } else {
            out.add(line, paragraph(Qt::AlignJustify, 42, -18, 0, 2), characters(11, false));
        }
    }
    for (const tool::SampleRegulation::Bab &bab : regulation.bab) {
        out.add(bab.title, paragraph(Qt::AlignHCenter, 0, 0, 14, 0), characters(11.5, true));
        out.add(bab.heading, paragraph(Qt::AlignHCenter, 0, 0, 0, 6), characters(11.5, true));
        for (const tool::SampleRegulation::Pasal &pasal : bab.pasal) {
            out.add(pasal.title, paragraph(Qt::AlignHCenter, 0, 0, 8, 4), characters(11, true));
            for (const QString &text : pasal.paragraphs) {
                const bool numbered = startsWithNumber(text);
                out.add(text, paragraph(Qt::AlignJustify, numbered ? 24 : 0, numbered ? -24 : 0),
                        characters(11, false));
            }
            for (const QString &item : pasal.listItems) {
                out.add(item, paragraph(Qt::AlignJustify, 48, -18, 0, 2), characters(11, false));
            }
        }
    }
    // The heading is tied to the table, so a regulation without rows gets neither.
    if (!regulation.table.empty()) {
        out.add(QStringLiteral("LAMPIRAN"), paragraph(Qt::AlignHCenter, 0, 0, 16, 6), characters(11.5, true));
        out.table(regulation.table);
    }
    const QStringList closing = tool::SampleText::closingLines(regulation);
    for (int i = 0; i < closing.size(); ++i) {
        // The wide left margin moves the closing block to the right side of the page. Its first
        // two lines are in normal weight, those from the third on in bold.
        out.add(closing[i], paragraph(Qt::AlignLeft, 270, 0, i == 0 ? 18 : 0, 2), characters(11, i >= 2));
    }
}

// The content file with the legal basis before its first chapter, in the encoding it was written in. Every line
// of a content file ends with CR LF; the body starts at the line "BAB I".
QByteArray withLegalBasis(const QByteArray &content, const QStringList &legalBasis)
{
    const text::DecodedText decoded = text::decodeText(content);
    // The line breaks on both sides make this match a whole line: "BAB II" does not match, nor
    // does a longer line that ends in "BAB I".
    const QString body = QStringLiteral("\r\nBAB I\r\n");
    const qsizetype at = decoded.text.indexOf(body);
    if (at < 0) {
        throw Failure(QStringLiteral("a content file has no chapter \"BAB I\""));
    }
    QString text = decoded.text;
    // Adding 2 steps over the CR LF that ends the line before the chapter: if the match is at 100,
    // the insertion goes in at 102, right before "BAB I". join() puts breaks only between the
    // lines, so the last one needs its own. An earlier insertion is not detected, so a second pass
    // over the same file would add the lines again.
    text.insert(at + 2, legalBasis.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return text::encodeText(text, decoded.encoding);
}

// Rewrites the content files in place, so they must exist already; runSampleCommand writes them
// before it runs the steps. A Failure is reported here and turned into false, on which
// runSampleCommand stops and calls the installation incomplete. Files rewritten before the failure
// keep their new text.
bool writeLegalBasis(const tool::SampleInstallation &installation)
{
    QTextStream err(stderr);
    const tool::SampleLegalBasis basis(installation.regulations, installation.seed);
    const QString folder = installation.folder + QStringLiteral("File/Content/");
    try {
        for (const tool::SampleRegulation &regulation : installation.regulations) {
            const QStringList lines = basis.lines(regulation);
            if (lines.isEmpty()) {
                continue;
            }
            const QString path = folder + base::documentFileName(QString::number(regulation.noData));
            const QByteArray bytes = withLegalBasis(text::readFileBytes(path), lines);
            QFile file(path);
            // QFile buffers what it writes, so a full disk may show only at flush(); without that
            // check the error would be lost when the file closes.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
                !file.flush()) {
                throw Failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
            }
        }
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: " << failure.message() << "\n";
        return false;
    }
    return true;
}

// A few regulations are kept as an office receives most of them today: as a PDF, beside their text. At most this
// many, spread over the catalogue.
constexpr int kPdfRegulations = 12;
constexpr int kPdfEvery = 25;

// The regulation printed as a PDF of A4 pages, as a word processor prints it.
QByteArray pdfOf(QTextDocument &document, const QString &title)
{
    // The buffer is declared before the writer so that it outlives it. print() finishes painting
    // before it returns, which completes the PDF, so the data can be taken while the writer still
    // exists.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Verdalis"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The order is left, top, right, bottom: 25 mm on the left and 20 mm on the other sides.
    writer.setPageMargins(QMarginsF(25, 20, 20, 20), QPageLayout::Millimeter);
    document.print(&writer);
    return buffer.data();
}

// Builds each document from the regulation in memory, not from its content file, and so asks for
// the legal basis again with the same regulations and seed as writeLegalBasis. Only one
// QTextDocument exists at a time, which keeps memory use low in large samples.
bool writeFullDocuments(const tool::SampleInstallation &installation)
{
    const tool::SampleLegalBasis basis(installation.regulations, installation.seed);
    QTextStream err(stderr);
    const QString folder = installation.folder + QStringLiteral("File/Full/");
    if (!QDir().mkpath(folder)) {
        err << "verdalis-tool sample: cannot create " << folder << "\n";
        return false;
    }
    int pdfs = 0;
    try {
        for (const tool::SampleRegulation &regulation : installation.regulations) {
            QTextDocument document;
            document.setDefaultFont(QFont(kFont, 11));
            buildRegulation(document, regulation, basis.lines(regulation));
            const QString noData = QString::number(regulation.noData);
            // scrambleText works on text, so the RTF bytes pass through Windows-1252 in both
            // directions. It is given the same number that names the file.
            const QString rtf = text::decode1252(viewer::RtfWriter::write(document));
            base::writeFileAtomically(QDir(folder).filePath(base::documentFileName(noData)),
                                      text::encode1252(catalogue::scrambleText(rtf, noData)));
            // Numbers that leave 1 when divided by 25 qualify, such as 1, 26 and 51, until 12 PDFs
            // are written. The PDF is printed from the unscrambled document.
            if (pdfs < kPdfRegulations && regulation.noData % kPdfEvery == 1) {
                base::writeFileAtomically(catalogue::pageDocumentFileName(folder, noData),
                                          pdfOf(document, regulation.noDokumen));
                ++pdfs;
            }
        }
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: " << failure.message() << "\n";
        return false;
    }
    return true;
}

// Defining this object registers the step. runSampleCommand sorts the steps by their order value,
// so 5 runs before the 10 of the full documents.
const tool::SampleStepRegistration legalBasis{tool::SampleStep{5, QStringLiteral("legal basis"), writeLegalBasis}};

const tool::SampleStepRegistration fullDocuments{
    tool::SampleStep{10, QStringLiteral("full documents"), writeFullDocuments}};

} // namespace
