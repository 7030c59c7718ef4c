/*
 * Checks that a QTextDocument survives being written as RTF and read back. A test builds a
 * document with a cursor or reads one from RTF, passes it through roundTrip, and compares the copy
 * with the original and often the RTF bytes with expected control words. The byte checks matter
 * because a writer and a reader that shared one mistake would still agree with each other. For
 * whole documents, formatsOf and extrasOf turn formats, tables, notes and hidden text into lists
 * of strings, so that two documents compare line by line. Several tests also write the copy again
 * and expect identical bytes.
 */
#include "viewer/CharacterProperties.h"
#include "viewer/DocumentFormat.h"
#include "viewer/HiddenText.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/TabStops.h"
#include "viewer/WindowsPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include "support/TestSupport.h"

using verdalis::viewer::RtfFormat;
using verdalis::viewer::RtfReader;
using verdalis::viewer::RtfWriter;

namespace {

using verdalis::testing::testDataPath;

QByteArray fileBytes(const QString &path)
{
    return verdalis::testing::readFileForTest(path);
}

// The cast matters where char is signed: there a byte such as 0xE9 is a negative number, so a
// plain comparison with 0x80 would let it through.
bool isAscii(const QByteArray &bytes)
{
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Writes the document and reads the result into `copy`; the output must be 7-bit RTF.
QByteArray roundTrip(const QTextDocument &document, QTextDocument *copy)
{
    // One empty result stands for three failures: bytes outside ASCII, an unexpected header, or
    // RTF the reader rejects. Callers therefore check isEmpty() before they look at the copy. The
    // conditions run left to right, so when either of the first two fails the reader is not called
    // and the copy stays as the caller passed it.
    const QByteArray rtf = RtfWriter::write(document);
    if (!isAscii(rtf) || !rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252") || !RtfReader::read(rtf, copy)) {
        return QByteArray();
    }
    return rtf;
}

// Makes property values comparable after a trip through RTF. A brush is reduced to its colour. A
// double is rounded to a tenth, because RTF stores lengths as whole twips and font sizes as whole
// half-points: 10.04 and 10.0 both become 10.0. Other types, lists of doubles among them, come
// back unchanged and so must match exactly.
QVariant comparable(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QBrush>()) {
        return value.value<QBrush>().color();
    }
    if (value.metaType() == QMetaType::fromType<double>()) {
        return qRound(value.toDouble() * 10) / 10.0;
    }
    return value;
}

// What the reader and writer promise to keep, block by block and run by run, in document order
// (table cells included): alignment, indents, spacing, page breaks, and each run's text with its
// weight, slant, underline, strike, size, family, colours and link, as shown (an unset size or family
// is the document's default).
QStringList formatsOf(const QTextDocument &document)
{
    // Two documents agree when these lists are equal. A run that the copy splits or joins adds or
    // drops a line, so run boundaries are compared too, not just the formats.
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat b = block.blockFormat();
        // Lengths are rounded to whole pixels, so a twip lost in conversion does not count as a
        // difference. The mask drops the vertical alignment bits.
        lines.append(QStringLiteral("block align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 break=%7")
                         .arg(int(b.alignment() & Qt::AlignHorizontal_Mask))
                         .arg(qRound(b.leftMargin()))
                         .arg(qRound(b.rightMargin()))
                         .arg(qRound(b.textIndent()))
                         .arg(qRound(b.topMargin()))
                         .arg(qRound(b.bottomMargin()))
                         .arg(int(b.pageBreakPolicy())));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Weight is reported as bold or not, with DemiBold as the threshold, since RTF's \b is
            // a switch and holds no finer weight. Of the font families just the first is compared.
            // An unset colour gives an empty string, which keeps it apart from black set
            // explicitly, "#000000".
            const QTextCharFormat c = it.fragment().charFormat();
            lines.append(
                QStringLiteral("  [%1] b=%2 i=%3 u=%4 s=%5 pt=%6 font=%7 fg=%8 bg=%9 href=%10")
                    .arg(it.fragment().text())
                    .arg(c.fontWeight() >= QFont::DemiBold)
                    .arg(c.fontItalic())
                    .arg(int(c.underlineStyle()))
                    .arg(c.fontStrikeOut())
                    .arg(c.hasProperty(QTextFormat::FontPointSize) ? c.fontPointSize()
                                                                   : document.defaultFont().pointSizeF())
                    .arg(c.fontFamilies().toStringList().value(0, document.defaultFont().family()))
                    .arg(c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name() : QString())
                    .arg(c.hasProperty(QTextFormat::BackgroundBrush) ? c.background().color().name() : QString())
                    .arg(c.anchorHref()));
        }
    }
    return lines;
}

// What the reader keeps beyond Qt's own formats, block by block in document order: where the block stands
// in (nested) tables and which cells it spans, hidden text before each run and at the end of the block,
// note marks and note text, page fields and picture descriptions; then the page texts and the title.
QStringList extrasOf(const QTextDocument &document)
{
    QStringList lines;
    // Lists the hidden runs held in a property as text, weight and slant, joined by semicolons. A
    // run "(draf) " in italics becomes "(draf) |b=0|i=1".
    auto hidden = [](const QVariant &value) {
        QStringList runs;
        for (const RtfFormat::HiddenRun &run : RtfFormat::hiddenRuns(value)) {
            runs.append(QStringLiteral("%1|b=%2|i=%3")
                            .arg(run.text)
                            .arg(run.format.fontWeight() >= QFont::DemiBold)
                            .arg(run.format.fontItalic()));
        }
        return runs.join(QLatin1Char(';'));
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat b = block.blockFormat();
        QString line = QStringLiteral("block");
        // Climbs from the innermost frame at the block to the root frame and counts the tables on
        // the way. Frames that are not tables are passed through without counting. A cell of a
        // table nested in another therefore has depth 2, and a block outside tables has 0 and gets
        // no table part.
        const QTextCursor at(block);
        int depth = 0;
        for (QTextFrame *frame = at.currentFrame(); frame != nullptr && frame != document.rootFrame();
             frame = frame->parentFrame()) {
            depth += qobject_cast<QTextTable *>(frame) != nullptr ? 1 : 0;
        }
        if (QTextTable *table = at.currentTable()) {
            // For a merged cell, cellAt gives the row and column of its top left corner along with
            // its spans, so a lost merge shows as a different cell position or span.
            const QTextTableCell cell = table->cellAt(block.position());
            line += QStringLiteral(" table depth=%1 %2x%3 cell=%4,%5 span=%6x%7")
                        .arg(depth)
                        .arg(table->rows())
                        .arg(table->columns())
                        .arg(cell.row())
                        .arg(cell.column())
                        .arg(cell.rowSpan())
                        .arg(cell.columnSpan());
        }
        // Text hidden at the end of a block has no character after it to carry it, so it is kept
        // on the block format, while the other hidden runs sit on the character format that
        // follows them.
        line += QStringLiteral(" hiddenAtEnd=[%1] note=%2 separator=%3")
                    .arg(hidden(b.property(RtfFormat::HiddenTextAtEndProperty)))
                    .arg(b.intProperty(RtfFormat::NoteTextProperty))
                    .arg(b.hasProperty(RtfFormat::NotesSeparatorProperty));
        lines.append(line);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // An unset integer property reads as 0. For the number format 0 could be a real value,
            // so an unset one is printed as -1 instead.
            const QTextCharFormat c = it.fragment().charFormat();
            lines.append(QStringLiteral("  [%1] hidden=[%2] ref=%3 kind=%4 numbering=%5 number=%6 page=%7 picture=%8")
                             .arg(it.fragment().text(), hidden(c.property(RtfFormat::HiddenTextBeforeProperty)))
                             .arg(c.intProperty(RtfFormat::NoteReferenceProperty))
                             .arg(c.intProperty(RtfFormat::NoteKindProperty))
                             .arg(c.hasProperty(RtfFormat::NoteNumberFormatProperty)
                                      ? c.intProperty(RtfFormat::NoteNumberFormatProperty)
                                      : -1)
                             .arg(c.intProperty(RtfFormat::NoteNumberProperty))
                             .arg(c.intProperty(RtfFormat::PageFieldProperty))
                             .arg(c.stringProperty(RtfFormat::PictureDescriptionProperty)));
        }
    }
    // Page texts are stored apart from the blocks, so the loop above does not reach them. Each
    // kind gets a line even when its text is empty, which makes a text that moved to another kind
    // show up.
    for (int kind = 0; kind < RtfFormat::PageTextCount; ++kind) {
        lines.append(QStringLiteral("page text %1: %2")
                         .arg(kind)
                         .arg(RtfFormat::pageText(document, RtfFormat::PageText(kind)).toPlainText()));
    }
    lines.append(QStringLiteral("title: ") + RtfFormat::documentTitle(document));
    return lines;
}

// The shading colour used by the tests below. It stands outside the RTF highlighter palette, so it
// has to be written as character shading, without \highlight.
const QColor skyBlue(166, 202, 240);

} // namespace

// QtTest runs these slots in the order declared. A slot whose name ends in _data is not a test: it
// fills the table of rows for the slot with the same name, which then runs once per row. A new
// pair must keep the names matched, and each QFETCH must use the name and type given to addColumn.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void characterFormatRoundTrips_data();
    void characterFormatRoundTrips();
    void paragraphFormatRoundTrips_data();
    void paragraphFormatRoundTrips();
    void textRoundTripsAsAscii();
    void searchHighlightIsShadingOnly();
    void tableRoundTrips();
    void tablePlaceAndTabDistanceRoundTrip();
    void imageRoundTrips();
    void windowsPictureRoundTripsByteForByte_data();
    void windowsPictureRoundTripsByteForByte();
    void changedWindowsPictureWritesWhatItShows();
    void hyperlinkRoundTrips();
    void realWorldFilesRoundTrip_data();
    void realWorldFilesRoundTrip();
    void hiddenTextRoundTrips();
    void editorHiddenTextIsWrittenAsHidden();
    void splitCarrierWritesHiddenTextOnce();
    void notesTablesAndPageTextsRoundTrip();
    void controlCharactersRoundTrip();
    void qtListsKeepTheirMarkers_data();
    void qtListsKeepTheirMarkers();
    void extremeParametersWriteValidRtf_data();
    void extremeParametersWriteValidRtf();
};

void TestRtfWriter::characterFormatRoundTrips_data()
{
    // Each row holds a character format and the bytes that must appear in the RTF for it. The
    // bytes are found as a substring, so they also fix the order of neighbouring control words:
    // "\b\protect\disabled" fails if the writer puts \protect first.
    QTest::addColumn<QTextCharFormat>("format");
    QTest::addColumn<QByteArray>("written");

    // Takes a function that sets properties on an empty format, so a row holds just the properties
    // it names and the test compares no others.
    auto row = [](const char *name, const QByteArray &written, auto apply) {
        QTextCharFormat format;
        apply(format);
        QTest::newRow(name) << format << written;
    };
    row("bold", "\\b", [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
    row("italic", "\\i", [](QTextCharFormat &f) { f.setFontItalic(true); });
    row("underline", "\\ul", [](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::SingleUnderline); });
    row("wave underline", "\\ulwave", [](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); });
    row("strike", "\\strike", [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
    row("small capitals", "\\scaps", [](QTextCharFormat &f) { f.setFontCapitalization(QFont::SmallCaps); });
    row("capitals", "\\caps", [](QTextCharFormat &f) { f.setFontCapitalization(QFont::AllUppercase); });
    // \fs counts half-points, so 14.5 points are written as 29. A writer that rounded to whole
    // points would give 28 or 30.
    row("size", "\\fs29", [](QTextCharFormat &f) { f.setFontPointSize(14.5); });
    row("family", "Courier New;", [](QTextCharFormat &f) { f.setFontFamilies({QStringLiteral("Courier New")}); });
    // Entry 0 of an RTF colour table is the automatic colour. The first colour a document uses
    // therefore gets index 1, here and in the background rows below.
    row("text colour", "\\cf1", [](QTextCharFormat &f) { f.setForeground(QColor(0, 128, 64)); });
    // Pure yellow is one of the colours \highlight can name, so it is written as a highlight. The
    // sky blue of the next row is not, and goes out as shading with \chshdng0 and \chcbpat.
    row("palette background", "\\highlight1", [](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 0)); });
    row("sky-blue background", "\\chshdng0\\chcbpat1", [](QTextCharFormat &f) { f.setBackground(skyBlue); });
    row("superscript", "\\super",
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    using namespace verdalis::viewer;
    row("protected", "\\protect", [](QTextCharFormat &f) { f.setProperty(CharacterProperty::Protected, true); });
    row("disabled", "\\disabled", [](QTextCharFormat &f) { f.setProperty(CharacterProperty::Disabled, true); });
    row("protected and disabled bold", "\\b\\protect\\disabled", [](QTextCharFormat &f) {
        f.setFontWeight(QFont::Bold);
        f.setProperty(CharacterProperty::Protected, true);
        f.setProperty(CharacterProperty::Disabled, true);
    });
    // The expected bytes cover the switches alone. Size, text colour and background of this row
    // are checked through the properties read back.
    row("everything at once", "\\b\\i\\ul\\strike", [](QTextCharFormat &f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
        f.setFontPointSize(9);
        f.setForeground(QColor(Qt::red));
        f.setBackground(skyBlue);
    });
}

void TestRtfWriter::characterFormatRoundTrips()
{
    QFETCH(QTextCharFormat, format);
    QFETCH(QByteArray, written);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before "));
    cursor.insertText(QStringLiteral("marked"), format);
    // The explicit empty format ends the marked run. Without it the cursor would go on in the
    // format of the text before it, and the checks on the last run would fail.
    cursor.insertText(QStringLiteral(" after"), QTextCharFormat());
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY(!rtf.isEmpty());
    QVERIFY2(rtf.contains(written), rtf.constData());
    QCOMPARE(copy.toPlainText(), document.toPlainText());
    QTextCursor marked(&copy);
    // A cursor reports the format of the character before it. "before " fills positions 0 to 6, so
    // a cursor at 8 reports the "m" at 7, the first marked character.
    marked.setPosition(8);
    const QTextCharFormat read = marked.charFormat();
    const QMap<int, QVariant> properties = format.properties();
    // Checks the properties the row set and ignores others the reader may add, such as a font size
    // that had been left to the default.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QCOMPARE(comparable(read.property(it.key())), comparable(it.value()));
    }
    QTextCursor after(&copy);
    // characterCount includes the final paragraph separator, so for these 19 characters it is 20
    // and the cursor stands at 18, just behind the "e" of "after". Bold or a background there
    // would mean that the marked format ran on past its group.
    after.setPosition(copy.characterCount() - 2);
    QVERIFY(after.charFormat().fontWeight() < QFont::DemiBold);
    QVERIFY(!after.charFormat().hasProperty(QTextFormat::BackgroundBrush));
}

void TestRtfWriter::paragraphFormatRoundTrips_data()
{
    QTest::addColumn<QTextBlockFormat>("format");

    // As with the character rows, the format starts empty and holds just what the row sets.
    auto row = [](const char *name, auto apply) {
        QTextBlockFormat format;
        apply(format);
        QTest::newRow(name) << format;
    };
    row("centred", [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignHCenter); });
    row("right", [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignRight); });
    row("justified", [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignJustify); });
    // The negative first-line indent makes a hanging paragraph: the first line starts at 48 - 24 =
    // 24 pixels, the others at 48.
    row("indents", [](QTextBlockFormat &f) {
        f.setLeftMargin(48);
        f.setRightMargin(24);
        f.setTextIndent(-24);
    });
    row("spacing", [](QTextBlockFormat &f) {
        f.setTopMargin(16);
        f.setBottomMargin(8);
    });
    row("proportional line height",
        [](QTextBlockFormat &f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); });
    row("fixed line height", [](QTextBlockFormat &f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); });
    row("page break before", [](QTextBlockFormat &f) { f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore); });
    row("kept with the next, together, under widow control", [](QTextBlockFormat &f) {
        f.setProperty(RtfFormat::KeepWithNextProperty, true);
        f.setProperty(RtfFormat::KeepTogetherProperty, true);
        f.setProperty(RtfFormat::WidowControlProperty, true);
    });
    // The leaders form a list parallel to the tab positions, while bar tabs are kept in a property
    // of their own. The bars at 48 and 192 lie on both sides of the stop at 96, so the reader has
    // to sort the mixed stops back into the two lists without shifting the dot leader.
    row("bar tabs beside ordinary stops", [](QTextBlockFormat &f) {
        f.setTabPositions({QTextOption::Tab(96, QTextOption::RightTab)});
        f.setProperty(RtfFormat::TabLeadersProperty, QVariantList{RtfFormat::DotLeader});
        f.setProperty(verdalis::viewer::BarTabsProperty, QVariantList{48.0, 192.0});
    });
    // The positions 0 and 72 must come back unchanged beside a left margin of 48 and a first-line
    // indent of -24. Zero counts as a real position here.
    row("bar tabs in a hanging paragraph", [](QTextBlockFormat &f) {
        f.setLeftMargin(48);
        f.setTextIndent(-24);
        f.setProperty(verdalis::viewer::BarTabsProperty, QVariantList{0.0, 72.0});
    });
    // Leaders belong to stops by index: the dots go with the right tab at 288, the hyphens with
    // the decimal tab at 400. The NoLeader entries have to stay in the list, or the later leaders
    // would move to the wrong stops.
    row("tab stops with alignment and leader", [](QTextBlockFormat &f) {
        QTextOption::Tab right(288, QTextOption::RightTab);
        QTextOption::Tab decimal(400, QTextOption::DelimiterTab, QLatin1Char('.'));
        f.setTabPositions({QTextOption::Tab(48, QTextOption::LeftTab), right,
                           QTextOption::Tab(350, QTextOption::CenterTab), decimal});
        f.setProperty(RtfFormat::TabLeadersProperty, QVariantList{RtfFormat::NoLeader, RtfFormat::DotLeader,
                                                                  RtfFormat::NoLeader, RtfFormat::HyphenLeader});
    });
}

void TestRtfWriter::paragraphFormatRoundTrips()
{
    QFETCH(QTextBlockFormat, format);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("first"));
    cursor.insertBlock(format);
    cursor.insertText(QStringLiteral("second\tcolumn"));
    // insertBlock() without a format would copy the one of the paragraph before. An empty format
    // is passed so that the third paragraph shows whether the written RTF resets what the second
    // one set.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("third"));
    QTextDocument copy;
    QVERIFY(!roundTrip(document, &copy).isEmpty());
    QCOMPARE(copy.toPlainText(), document.toPlainText());
    // Block 0 is "first", so block 1 is the paragraph with the row's format. Lists are compared as
    // they are, which works because the tab positions used here are whole pixels.
    const QTextBlockFormat read = copy.findBlockByNumber(1).blockFormat();
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QCOMPARE(comparable(read.property(it.key())), comparable(it.value()));
    }
    // The next paragraph does not inherit what the marked one had.
    QCOMPARE(copy.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(copy.findBlockByNumber(2).blockFormat().leftMargin(), 0.0);
    QCOMPARE(copy.findBlockByNumber(2).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

void TestRtfWriter::textRoundTripsAsAscii()
{
    const QString text = QStringLiteral("braces {x} back\\slash tab\there line\u2028break no\u00a0break "
                                        "caf\u00e9 \u20ac \u0105\u010d \u0416 \u65e5\u672c ") +
                         QString::fromUcs4(U"\U0001F333") + QStringLiteral(" end");
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY(!rtf.isEmpty());
    // Characters that Windows-1252 has are written as hex bytes: é is E9 and the euro sign is 80.
    QVERIFY(rtf.contains("caf\\'e9 \\'80"));
    // Characters outside that code page are written as decimal UTF-16 units: U+0105 is 261 and
    // U+010D is 269. The question mark is the substitute for readers without Unicode, which the
    // reader has to skip.
    QVERIFY(rtf.contains("\\u261?\\u269?"));
    QVERIFY(rtf.contains("\\{x\\} back\\\\slash"));
    // Raw text is compared because toPlainText turns a no-break space into a space and a line
    // separator into a newline, which would hide the loss of either.
    QCOMPARE(copy.toRawText(), document.toRawText());
}

void TestRtfWriter::searchHighlightIsShadingOnly()
{
    // The search marks its hits sky blue; that colour is not one a highlighter pen has.
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1{\\colortbl;\\red166\\green202\\blue240;\\red255\\green255\\blue0;}"
                            "Pohon {\\chshdng0\\chcbpat1 hutan} dan {\\highlight2 kayu}\\par}",
                            &document));
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY(!rtf.isEmpty());
    // The two backgrounds are written differently. Sky blue gets shading alone, while yellow gets
    // shading and \highlight with the same colour index, 2.
    QVERIFY(rtf.contains("\\red166\\green202\\blue240"));
    QVERIFY(rtf.contains("\\chshdng0\\chcbpat1 hutan"));
    QVERIFY(rtf.contains("\\chshdng0\\chcbpat2\\highlight2 kayu"));
    QCOMPARE(formatsOf(copy), formatsOf(document));
    QTextCursor cursor(&copy);
    // "Pohon " takes positions 0 to 5, so a cursor at 7 reports the "h" of "hutan". "kayu" starts
    // at 16, so a cursor at 17 reports its "k".
    cursor.setPosition(7);
    QCOMPARE(cursor.charFormat().background().color(), skyBlue);
    cursor.setPosition(17);
    QCOMPARE(cursor.charFormat().background().color(), QColor(255, 255, 0));
}

void TestRtfWriter::tableRoundTrips()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("above"));
    QTextTableFormat format;
    // RTF gives the right edge of each cell, not its width, so the writer has to add these widths
    // up and the reader has to take differences. Three different widths show a column that was
    // swapped or summed wrongly.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::FixedLength, 200),
                                      QTextLength(QTextLength::FixedLength, 50)});
    QTextTable *table = cursor.insertTable(2, 3, format);
    const QStringList texts = {"Nama", "Jenis", "Luas", "Jati", "Tectona grandis", "12,5"};
    for (int i = 0; i < texts.size(); ++i) {
        // The index runs row by row: i = 4 is row 1, column 1. That cell gets a second paragraph,
        // to check that a paragraph end inside a cell is not taken for the end of the cell.
        QTextCursor cell = table->cellAt(i / 3, i % 3).firstCursorPosition();
        cell.insertText(texts.at(i));
        if (i == 4) {
            cell.insertBlock();
            cell.insertText(QStringLiteral("second paragraph"));
        }
    }
    // The last position of the table lies in its last cell. Moving on by one block leaves the
    // table, so "below" goes into the paragraph after it.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(QStringLiteral("below"));

    QTextDocument copy;
    QVERIFY(!roundTrip(document, &copy).isEmpty());
    QTextTable *read = nullptr;
    // The document has a single table and no other frame, so the last child frame of the copy must
    // be that table. If it is not one, the cast gives null and the next check fails.
    for (QTextFrame *frame : copy.rootFrame()->childFrames()) {
        read = qobject_cast<QTextTable *>(frame);
    }
    QVERIFY(read != nullptr);
    QCOMPARE(read->rows(), 2);
    QCOMPARE(read->columns(), 3);
    const QList<QTextLength> widths = read->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    QCOMPARE(widths.at(0).rawValue(), 100.0);
    QCOMPARE(widths.at(1).rawValue(), 200.0);
    QCOMPARE(widths.at(2).rawValue(), 50.0);
    // Empty lines are dropped on both sides, so the comparison covers the lines with text and
    // their order, not blank paragraphs around the table.
    QCOMPARE(copy.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             document.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    QTextCursor cell = read->cellAt(1, 1).firstCursorPosition();
    // Selects the whole cell. selectedText marks a paragraph end with U+2029, not with a newline.
    cell.setPosition(read->cellAt(1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QCOMPARE(cell.selectedText(), QStringLiteral("Tectona grandis\u2029second paragraph"));
}

// What a file says of its tables' place and padding and of its default tab distance is written back as read.
void TestRtfWriter::tablePlaceAndTabDistanceRoundTrip()
{
    // The row states its padding twice: \trgaph200 for both sides of a cell and \trpaddr90 for the
    // right side, with \trpaddfr3 naming twips as the unit. The two values differ so that the last
    // check can tell which one was used.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0\\deftab360{\\fonttbl{\\f0 Arial;}}above\\par"
                           "\\trowd\\trgaph200\\trleft720\\trpaddr90\\trpaddfr3\\cellx2880\\cellx5040"
                           "\\intbl Nama\\cell Luas\\cell\\row\\pard below\\par}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    QTextDocument copy;
    QVERIFY(!roundTrip(document, &copy).isEmpty());
    QCOMPARE(copy.defaultTextOption().tabStopDistance(), document.defaultTextOption().tabStopDistance());
    // Comparing the copy with the original alone would also pass if the reader ignored \deftab
    // both times. This ties the value to the file: 360 twips, a quarter of an inch.
    QCOMPARE(copy.defaultTextOption().tabStopDistance(), RtfFormat::pixelsFromTwips(360));
    const auto firstTable = [](const QTextDocument &d) -> QTextTable * {
        for (QTextFrame *frame : d.rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(frame)) {
                return table;
            }
        }
        return nullptr;
    };
    const QTextTable *original = firstTable(document);
    const QTextTable *read = firstTable(copy);
    QVERIFY(original && read);
    QCOMPARE(read->format().doubleProperty(RtfFormat::TableLeftProperty),
             original->format().doubleProperty(RtfFormat::TableLeftProperty));
    QCOMPARE(read->format().leftMargin(), original->format().leftMargin());
    for (int column = 0; column < 2; ++column) {
        const QTextTableCellFormat a = original->cellAt(0, column).format().toTableCellFormat();
        const QTextTableCellFormat b = read->cellAt(0, column).format().toTableCellFormat();
        QCOMPARE(b.leftPadding(), a.leftPadding());
        QCOMPARE(b.rightPadding(), a.rightPadding());
        QCOMPARE(b.topPadding(), a.topPadding());
        QCOMPARE(b.bottomPadding(), a.bottomPadding());
    }
    // The explicit right padding of 90 twips has to win over the 200 of \trgaph, for the same
    // reason measured against the file and not against the copy.
    QCOMPARE(original->cellAt(0, 0).format().toTableCellFormat().rightPadding(), RtfFormat::pixelsFromTwips(90));
}

void TestRtfWriter::imageRoundTrips()
{
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 30));
    // One pixel in the last corner differs from the rest, so an image that comes back flipped,
    // cropped or filled with one colour is noticed.
    image.setPixelColor(5, 2, QColor(200, 0, 0));
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("peta:1")), image);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("map: "));
    QTextImageFormat format;
    format.setName(QStringLiteral("peta:1"));
    // The size shown is ten times the size in pixels. The two go into different control words, and
    // this keeps them from being mixed up.
    format.setWidth(60);
    format.setHeight(30);
    cursor.insertImage(format);
    cursor.insertText(QStringLiteral(" end"));

    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    // \picw and \pich hold the pixels, 6 by 3. The goal words hold the size shown in twips, 15 to
    // a pixel at 96 per inch: 60 x 15 = 900 and 30 x 15 = 450.
    QVERIFY(rtf.contains(" {\\pict\\pngblip\\picw6\\pich3\\picwgoal900\\pichgoal450\n"));
    QTextCursor at(&copy);
    // "map: " fills positions 0 to 4 and the image is the single character at 5, so a cursor at 6
    // reports the image's format.
    at.setPosition(6);
    QVERIFY(at.charFormat().isImageFormat());
    const QTextImageFormat read = at.charFormat().toImageFormat();
    QCOMPARE(read.width(), 60.0);
    QCOMPARE(read.height(), 30.0);
    // The image is looked up by the name found in the copy, because the reader may name its
    // resources differently from "peta:1".
    const QImage readImage = copy.resource(QTextDocument::ImageResource, QUrl(read.name())).value<QImage>();
    QCOMPARE(readImage.size(), image.size());
    QCOMPARE(readImage.pixelColor(5, 2), QColor(200, 0, 0));
    QCOMPARE(readImage.pixelColor(0, 0), QColor(10, 120, 30));
    QCOMPARE(copy.toPlainText(), document.toPlainText());
}

namespace {

// Finds the first image in document order and returns its format, or an invalid format if there is
// none. The position is optional and is written just when an image is found, so a caller has to
// set its own starting value.
QTextImageFormat firstImage(const QTextDocument &document, int *position = nullptr)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                if (position) {
                    *position = it.fragment().position();
                }
                return it.fragment().charFormat().toImageFormat();
            }
        }
    }
    return QTextImageFormat();
}

} // namespace

void TestRtfWriter::windowsPictureRoundTripsByteForByte_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QByteArray>("data");

    // The metafiles are read from disk and checked here, since an empty file would make a row that
    // tests nothing.
    const QByteArray wmf = fileBytes(QFINDTESTDATA("data/pictures/lambang.wmf"));
    const QByteArray emf = fileBytes(QFINDTESTDATA("data/pictures/lambang.emf"));
    QVERIFY(!wmf.isEmpty() && !emf.isEmpty());
    QTest::newRow("WMF") << QByteArray("\\wmetafile8\\picw5080\\pich5080\\picwgoal1440\\pichgoal1440") << wmf;
    // Size and scale are separate words in RTF: a goal of 2880 twips at 50 percent shows 1440, and
    // 1440 at 75 percent shows 1080. The writer has to give back both as they were, not the
    // product.
    QTest::newRow("WMF scaled") << QByteArray("\\wmetafile8\\picw5080\\pich5080\\picwgoal2880\\pichgoal1440"
                                              "\\picscalex50\\picscaley75")
                                << wmf;
    QTest::newRow("WMF cropped") << QByteArray("\\wmetafile8\\picw5080\\pich5080\\picwgoal1440\\pichgoal1440"
                                               "\\piccropt100\\piccropr400")
                                 << wmf;
    // No size words are given, so the size has to come from the metafile itself. The test also
    // expects that the writer adds none.
    QTest::newRow("EMF at its own size") << QByteArray("\\emfblip") << emf;
    // 2 x 1 pixels of 24 bits: red, white.
    const QByteArray dib = QByteArray::fromHex("28000000"
                                               "02000000"
                                               "01000000"
                                               "0100"
                                               "1800") +
                           QByteArray(24, '\0') +
                           QByteArray::fromHex("0000ff"
                                               "ffffff"
                                               "0000");
    QTest::newRow("DIB") << QByteArray("\\dibitmap0\\picwgoal300\\pichgoal150") << dib;
    // The words have to fit the data: 16 pixels of 1 bit are 2 bytes a row, and two rows make the
    // 4 bytes given.
    QTest::newRow("device bitmap") << QByteArray("\\wbitmap0\\picw16\\pich2\\wbmbitspixel1\\wbmplanes1"
                                                 "\\wbmwidthbytes2")
                                   << QByteArray::fromHex("ff000f0f");
}

void TestRtfWriter::windowsPictureRoundTripsByteForByte()
{
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, data);
    // The description stands between the picture words and the hex data, so the reader has to step
    // over a nested group before it reaches the picture itself.
    const QByteArray rtf = "{\\rtf1\\ansi Lambang {\\pict" + words +
                           "{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv Garuda}}}\n" + data.toHex() + "} akhir\\par}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    const QTextImageFormat read = firstImage(document);
    QVERIFY(read.isValid());

    QTextDocument copy;
    const QByteArray written = roundTrip(document, &copy);
    // The brace after the words shows that nothing was added to them or dropped, and the absence
    // of \pngblip that the picture was not converted to an image of its pixels.
    QVERIFY2(written.contains("{\\pict" + words + "{\\*\\picprop"), written.constData());
    QVERIFY(!written.contains("pngblip"));
    const QTextImageFormat again = firstImage(copy);
    // The original bytes travel on the image format as a property, which is what allows the writer
    // to give them back unchanged.
    QCOMPARE(again.property(verdalis::viewer::PictureSourceDataProperty).toByteArray(), data);
    QCOMPARE(again.width(), read.width());
    QCOMPARE(again.height(), read.height());
    QCOMPARE(again.stringProperty(RtfFormat::PictureDescriptionProperty), QStringLiteral("Garuda"));
    QCOMPARE(copy.toPlainText(), document.toPlainText());
    // The second generation writes the same bytes as the first.
    QCOMPARE(RtfWriter::write(copy), written);
}

void TestRtfWriter::changedWindowsPictureWritesWhatItShows()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fileBytes(QFINDTESTDATA("data/pictures/lambang-word.rtf")), &document));
    // The position stays -1 unless an image is found. The property check two lines below stops the
    // test in that case, before the position is used.
    int position = -1;
    QTextImageFormat format = firstImage(document, &position);
    QVERIFY(format.hasProperty(verdalis::viewer::PictureSourceDataProperty));
    QVERIFY(RtfWriter::write(document).contains("{\\pict\\wmetafile8\\picw5080\\pich5080\\picwgoal1440\\pichgoal1440"));

    // Made larger in the editor: the same metafile, at the new size.
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    // An image is one character in the text, so the selection is one position long.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    format.setWidth(144);
    format.setHeight(72);
    // setCharFormat replaces the whole format. It is given the format read from the document with
    // a new size, so the image name and the source data stay on it.
    cursor.setCharFormat(format);
    QTextDocument resized;
    QVERIFY(RtfReader::read(RtfWriter::write(document), &resized));
    // The goal follows the new size, 144 x 15 = 2160 and 72 x 15 = 1080, while \picw and \pich
    // keep the metafile's own extent.
    QVERIFY(RtfWriter::write(document).contains("{\\pict\\wmetafile8\\picw5080\\pich5080\\picwgoal2160\\pichgoal1080"));
    const QTextImageFormat larger = firstImage(resized);
    QCOMPARE(QSizeF(larger.width(), larger.height()), QSizeF(144, 72));
    QCOMPARE(larger.property(verdalis::viewer::PictureSourceDataProperty),
             format.property(verdalis::viewer::PictureSourceDataProperty));

    // Another image put in its place: the image shown is written, as PNG.
    QImage replacement(5, 5, QImage::Format_RGB32);
    replacement.fill(QColor(0, 90, 0));
    // The new image takes the old one's resource name, and the format still carries the metafile
    // data. The writer must notice that the data no longer matches what is shown, or it would
    // write the old picture.
    document.addResource(QTextDocument::ImageResource, QUrl(format.name()), replacement);
    const QByteArray written = RtfWriter::write(document);
    // The pixel size is that of the new image, 5 by 5. The goal stays 2160 by 1080, since the size
    // on the format was not changed.
    QVERIFY(written.contains("{\\pict\\pngblip\\picw5\\pich5\\picwgoal2160\\pichgoal1080"));
    QVERIFY(!written.contains("{\\pict\\wmetafile8\\picw5080\\pich5080\\picwgoal2160"));
}

void TestRtfWriter::hyperlinkRoundTrips()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("lihat "));
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/peraturan?no=P.12&tahun=2020"));
    cursor.insertText(QStringLiteral("peraturan "), link);
    // Both runs share one address and differ in weight, so a link that covers several formats has
    // to keep its address on each of them.
    link.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("ini"), link);
    QTextCharFormat local;
    local.setAnchor(true);
    local.setAnchorHref(QStringLiteral("#pasal1"));
    cursor.insertText(QStringLiteral(" dan "), QTextCharFormat());
    cursor.insertText(QStringLiteral("pasal 1"), local);

    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY(rtf.contains("HYPERLINK \"https://example.org/peraturan?no=P.12&tahun=2020\""));
    // A target that begins with "#" lies inside the document and is written with the field switch
    // \l, without the "#". The backslash of the switch is itself escaped in RTF, so the file holds
    // two.
    QVERIFY(rtf.contains("HYPERLINK \\\\l \"pasal1\""));
    QCOMPARE(formatsOf(copy), formatsOf(document));
}

void TestRtfWriter::realWorldFilesRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("external");
    // Our own files, written with Word's and WordPad's conventions (data/), then the external corpus.
    const QString folder = QFINDTESTDATA("data");
    const QStringList ownPaths = verdalis::testing::ownRtfFixtures(folder);
    // Fails when the fixtures are not found. Without this the test would lose these rows and still
    // pass.
    QVERIFY(ownPaths.size() >= 3);
    for (const QString &path : std::as_const(ownPaths)) {
        QTest::newRow(qPrintable(QStringLiteral("data/") + QFileInfo(path).fileName())) << path << false;
    }
    const char *const files[] = {
        "rtf/joshy+striprtf/tests/rtf/BVWGT_20241227_W258_2227269_1_00_01.rtf",
        "rtf/joshy+striprtf/tests/rtf/ansicpg1250.rtf",
        "rtf/joshy+striprtf/tests/rtf/bytes.rtf",
        "rtf/joshy+striprtf/tests/rtf/nested_table.rtf",
        "rtf/joshy+striprtf/tests/rtf/issue_29_bad.rtf",
        "rtf/tbluemel+rtf.js/test/rtf-test-files/colors/source.rtf",
        "rtf/tbluemel+rtf.js/test/rtf-test-files/sample/source.rtf",
        "rtf/tbluemel+rtf.js/test/rtf-test-files/japanese-single-double-byte/source.rtf",
        "rtf/erdomke+RtfPipe/RtfPipe.Tests/Files/Issue34.rtf",
        "rtf/erdomke+RtfPipe/RtfPipe.Tests/Files/rtf2xml/old3_from_web.rtf",
    };
    for (const char *file : files) {
        QTest::newRow(file) << testDataPath(QString::fromLatin1(file)) << true;
    }
}

void TestRtfWriter::realWorldFilesRoundTrip()
{
    QFETCH(QString, path);
    QFETCH(bool, external);
    // The skip stands here and not in the data function, so that it drops the external rows one by
    // one while the files of the project are still tested.
    if (external) {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
    }
    QTextDocument document;
    QVERIFY(RtfReader::read(fileBytes(path), &document));
    // Two empty documents would compare as equal, so the reader must have found some text first.
    QVERIFY(!document.toPlainText().trimmed().isEmpty());
    QTextDocument copy;
    QVERIFY(!roundTrip(document, &copy).isEmpty());
    const QStringList expectedLines = document.toPlainText().split(QLatin1Char('\n'));
    const QStringList actualLines = copy.toPlainText().split(QLatin1Char('\n'));
    // The common lines are compared before the counts, so that a failure shows the first line that
    // differs and not just two numbers.
    for (qsizetype i = 0; i < qMin(expectedLines.size(), actualLines.size()); ++i) {
        QCOMPARE(actualLines.at(i), expectedLines.at(i));
    }
    QCOMPARE(actualLines.size(), expectedLines.size());
    const QStringList expected = formatsOf(document) + extrasOf(document);
    const QStringList actual = formatsOf(copy) + extrasOf(copy);
    for (qsizetype i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        QCOMPARE(actual.at(i), expected.at(i));
    }
    QCOMPARE(actual.size(), expected.size());
}

void TestRtfWriter::hiddenTextRoundTrips()
{
    QTextDocument document;
    // Covers both places for hidden text: before a visible run, and at the end of a paragraph with
    // no character after it. Of the two spaces after the second \v, the first ends the control
    // word and the second belongs to the hidden text.
    QVERIFY(RtfReader::read("{\\rtf1 Pasal {\\v (draf) }satu\\par akhir{\\b\\v  tersembunyi}\\par}", &document));
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY2(rtf.contains("\\v (draf) }{") && rtf.contains("\\b\\v  tersembunyi}\\par"), rtf.constData());
    QCOMPARE(copy.toPlainText(), QStringLiteral("Pasal satu\nakhir"));
    QCOMPARE(extrasOf(copy), extrasOf(document));
    QCOMPARE(formatsOf(copy), formatsOf(document));
}

void TestRtfWriter::editorHiddenTextIsWrittenAsHidden()
{
    // Text left in the flow with the editor's Hidden property is hidden text: read back, it is out of the flow
    // before the character after it, as any \v text.
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Pasal "));
    QTextCharFormat hidden;
    hidden.setProperty(verdalis::viewer::CharacterProperty::Hidden, true);
    hidden.setFontItalic(true);
    cursor.insertText(QStringLiteral("(draf) "), hidden);
    cursor.insertText(QStringLiteral("satu"), QTextCharFormat());
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY2(rtf.contains("\\i\\v (draf) }"), rtf.constData());
    // Compared with a literal, because the original still has "(draf) " in its flow and its own
    // plain text would contain it.
    QCOMPARE(copy.toPlainText(), QStringLiteral("Pasal satu"));
    const QList<verdalis::viewer::HiddenSpot> spots = verdalis::viewer::hiddenSpots(copy);
    QCOMPARE(spots.size(), 1);
    // "Pasal " has six characters, so the hidden text stands before position 6, the "s" of "satu".
    QCOMPARE(spots.constFirst().position, 6);
    QCOMPARE(spots.constFirst().text(), QStringLiteral("(draf) "));
    QVERIFY(spots.constFirst().runs.constFirst().format.fontItalic());
}

void TestRtfWriter::splitCarrierWritesHiddenTextOnce()
{
    // A format change across the character that carries hidden text splits its run; the hidden text still
    // belongs before it once.
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1 Pasal {\\v (draf) }satu\\par}", &document));
    QTextCursor typing(&document);
    // The "s" at position 6 carries the hidden text. Text typed at 7 takes over its format and
    // with it the hidden text property, which gives "sxyz" as one run with that property.
    typing.setPosition(7);
    typing.insertText(QStringLiteral("xyz")); // typed after the carrier, in its format
    QTextCursor bold(&document);
    bold.setPosition(8);
    // Making positions 8 and 9 bold cuts that run into "sx" and "yz", both with the property.
    // Writing the hidden text for every run that has it would repeat it.
    bold.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QCOMPARE(rtf.count("(draf)"), 1);
    QCOMPARE(copy.toPlainText(), QStringLiteral("Pasal sxyzatu"));
    QCOMPARE(verdalis::viewer::hiddenSpots(copy).size(), 1);
}

void TestRtfWriter::notesTablesAndPageTextsRoundTrip()
{
    // The notes go back as \footnote groups at their marks, in the document's numbering, and come back as
    // the same list after the body; merged cells and nested tables stay what they were.
    for (const char *name : {"catatan-word.rtf", "daftar-libreoffice.rtf"}) {
        QTextDocument document;
        QVERIFY(RtfReader::read(fileBytes(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name))), &document));
        QTextDocument copy;
        const QByteArray rtf = roundTrip(document, &copy);
        QVERIFY(!rtf.isEmpty());
        QVERIFY(rtf.contains("{\\footnote"));
        QVERIFY(rtf.contains("\\chftn}"));
        QVERIFY(rtf.contains("{\\header "));
        QCOMPARE(copy.toPlainText(), document.toPlainText());
        QCOMPARE(extrasOf(copy), extrasOf(document));
        if (QByteArray(name) == "catatan-word.rtf") {
            // The numbering is a setting of the whole document: lower-case roman for footnotes and
            // upper-case letters for endnotes, both counting from 1.
            QVERIFY(rtf.contains("\\ftnnrlc\\ftnstart1\\aftnnauc\\aftnstart1"));
        } else {
            // \clvmgf starts a vertical merge and \clvmrg continues it. \nestcell ends a cell of a
            // table inside another one, which plain \cell could not express.
            QVERIFY(rtf.contains("\\clvmgf") && rtf.contains("\\clvmrg") && rtf.contains("\\nestcell"));
            QVERIFY(rtf.contains("{\\footer ") && rtf.contains("{\\field{\\*\\fldinst PAGE }"));
        }
    }
}

void TestRtfWriter::qtListsKeepTheirMarkers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    // Holds the markers Qt draws for three items, with prefix and suffix included, so the test can
    // compare them as whole strings.
    QTest::addColumn<QStringList>("markers");
    const QString none;
    QTest::newRow("disc") << int(QTextListFormat::ListDisc) << none << none
                          << QStringList({"\u2022", "\u2022", "\u2022"});
    QTest::newRow("circle") << int(QTextListFormat::ListCircle) << none << none
                            << QStringList({"\u25e6", "\u25e6", "\u25e6"});
    QTest::newRow("square") << int(QTextListFormat::ListSquare) << none << none
                            << QStringList({"\u25aa", "\u25aa", "\u25aa"});
    QTest::newRow("decimal, Qt's own suffix")
        << int(QTextListFormat::ListDecimal) << none << QStringLiteral(".") << QStringList({"1.", "2.", "3."});
    QTest::newRow("lower letters in parentheses") << int(QTextListFormat::ListLowerAlpha) << QStringLiteral("(")
                                                  << QStringLiteral(")") << QStringList({"(a)", "(b)", "(c)"});
    QTest::newRow("upper roman") << int(QTextListFormat::ListUpperRoman) << none << QStringLiteral(".")
                                 << QStringList({"I.", "II.", "III."});
    QTest::newRow("lower roman, no suffix")
        << int(QTextListFormat::ListLowerRoman) << none << none << QStringList({"i", "ii", "iii"});
}

void TestRtfWriter::qtListsKeepTheirMarkers()
{
    // A list made in Qt (the editor's bullets, pasted numbering) is written as a list of the list table, each
    // paragraph naming it; read back, every paragraph shows the marker Qt drew, hanging before its text.
    QFETCH(int, style);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QStringList, markers);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Menimbang"));
    cursor.insertBlock();
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(style));
    format.setNumberPrefix(prefix);
    format.setNumberSuffix(suffix);
    // The current paragraph becomes the first item. The insertBlock() calls that follow copy its
    // block format, and membership in the list with it.
    cursor.createList(format);
    cursor.insertText(QStringLiteral("satu"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("dua"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("tiga"));
    // An empty block format takes the last paragraph out of the list, which insertBlock() alone
    // would continue.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Mengingat"));
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY2(rtf.contains("{\\*\\listtable{\\list") && rtf.contains("\\ls1\\ilvl0"), rtf.constData());
    // A marker text of just "." would mean that the number was lost and the suffix alone was
    // written.
    QVERIFY2(!rtf.contains("{\\listtext .\\tab}"), rtf.constData());
    const QStringList items({"satu", "dua", "tiga"});
    QStringList expected{QStringLiteral("Menimbang")};
    for (int i = 0; i < 3; ++i) {
        // A marker and its text are separated by a tab, so the first decimal item is "1.", a tab
        // and "satu".
        expected << markers.at(i) + QLatin1Char('\t') + items.at(i);
    }
    expected << QStringLiteral("Mengingat");
    // Read back, it is the same list: Qt draws its markers, the plain text has them.
    QCOMPARE(verdalis::viewer::plainTextOf(copy).split(QLatin1Char('\n')), expected);
    for (int i = 1; i <= 3; ++i) {
        const QTextBlock item = copy.findBlockByNumber(i);
        QVERIFY(item.textList());
        // All three items must belong to one list object. Three lists of one item each would look
        // alike for bullets but number every item as the first.
        QCOMPARE(item.textList(), copy.findBlockByNumber(1).textList());
        QCOMPARE(int(item.textList()->format().style()), style);
        QCOMPARE(item.textList()->format().indent(), 1);
        QCOMPARE(RtfFormat::listMarkerOf(item), markers.at(i - 1));
        // The marker is not part of the paragraph's text. The left margin is zero for a similar
        // reason: the list's indent already moves the text, and a margin would be added to it.
        QCOMPARE(item.text(), items.at(i - 1));
        QCOMPARE(item.blockFormat().leftMargin(), 0.0);
    }
    QVERIFY(!copy.findBlockByNumber(4).textList());
    // Read with text markers, the marker hangs in the first-line indent, the text starts where Qt's list
    // indent put it.
    QTextDocument marked;
    // With this option off the reader makes no Qt list and puts the markers into the text, so
    // toPlainText now contains them.
    RtfReader::Options textMarkers;
    textMarkers.qtLists = false;
    QVERIFY(RtfReader::read(rtf, &marked, textMarkers));
    QCOMPARE(marked.toPlainText().split(QLatin1Char('\n')), expected);
    const QTextBlock item = marked.findBlockByNumber(1);
    // One list level is as wide as the document's indentWidth, so that is the left margin the text
    // needs to stand in the same place. The negative first-line indent lets the marker hang to the
    // left of it.
    QCOMPARE(qRound(item.blockFormat().leftMargin()), qRound(document.indentWidth()));
    QVERIFY(item.blockFormat().textIndent() < 0);
    QCOMPARE(marked.findBlockByNumber(4).blockFormat().leftMargin(), 0.0);
    // Without the list tables, as a reader without lists sees it, the \\listtext markers say the same.
    QString withoutLists = QString::fromLatin1(rtf);
    // Deletes the list table and the list override table up to the end of their line, so it relies
    // on the writer ending each of them with a newline. The check below confirms that the list
    // table is gone. Going through Latin-1 loses nothing, since roundTrip accepted the bytes as
    // ASCII.
    withoutLists.remove(QRegularExpression(QStringLiteral("\\{\\\\\\*\\\\list(override)?table[^\\n]*\\n")));
    QVERIFY(!withoutLists.contains(QStringLiteral("listtable")));
    QTextDocument fallback;
    QVERIFY(RtfReader::read(withoutLists.toLatin1(), &fallback));
    QCOMPARE(fallback.toPlainText().split(QLatin1Char('\n')), expected);
    // The paragraphs still name a list with \ls1, but no table defines it. The reader then has to
    // fall back on the marker text and must not make a list.
    QVERIFY(!fallback.findBlockByNumber(1).textList());
}

void TestRtfWriter::controlCharactersRoundTrip()
{
    QTextDocument document;
    // The letter after each control character is also a hex digit. An escape that took more than
    // two digits would swallow it, so "\'01b" has to be read as character 1 followed by "b".
    QTextCursor(&document).insertText(QStringLiteral("a\u0001b\u0007c\u001bd\u001fe"));
    QTextDocument copy;
    const QByteArray rtf = roundTrip(document, &copy);
    QVERIFY2(rtf.contains("a\\'01b\\'07c\\'1bd\\'1fe"), rtf.constData());
    QCOMPARE(copy.toRawText(), document.toRawText());
}

void TestRtfWriter::extremeParametersWriteValidRtf_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // The value has no positive counterpart in 32 bits: negating -2147483648 overflows. A negative
    // \sl means an exact height, so reading and writing it calls for a change of sign.
    QTest::newRow("exact line height of INT_MIN") << QByteArray("{\\rtf1\\sl-2147483648 a\\par b\\par}");
    QTest::newRow("indents and tab stops at the ends of the range")
        << QByteArray("{\\rtf1\\li2147483647\\ri-2147483648\\fi-2147483648\\sa2147483647\\tx-2147483648\\tx2147483647 "
                      "a\\tab b\\par}");
    // The width of the second cell is the difference of the edges, 2147483647 + 2147483648 =
    // 4294967295, which does not fit into a 32-bit int.
    QTest::newRow("cell edges at the ends of the range")
        << QByteArray("{\\rtf1\\trowd\\cellx-2147483648\\cellx2147483647\\pard\\intbl a\\cell b\\cell\\row}");
    QTest::newRow("huge font size") << QByteArray("{\\rtf1\\fs2147483647 a\\fs-2147483648 b\\par}");
}

void TestRtfWriter::extremeParametersWriteValidRtf()
{
    // A document read from damaged input is written as RTF that reads back to itself: no "\sl--2147483648"
    // that a reader shows as text.
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    QTextDocument copy;
    const QByteArray written = roundTrip(document, &copy);
    QVERIFY(!written.isEmpty());
    // Two minus signs come from putting a "-" before a number that is still negative. The texts in
    // the rows contain none, so a match must come from a control word.
    QVERIFY2(!written.contains("--"), written.constData());
    // Captures the number after each control word of lower-case letters and limits its size to one
    // million. It is parsed as 64 bits because values just beyond the int range, such as
    // 2147483648, would otherwise fail to parse.
    static const QRegularExpression number(QStringLiteral("\\\\[a-z]+(-?[0-9]+)"));
    auto it = number.globalMatch(QString::fromLatin1(written));
    while (it.hasNext()) {
        const QString value = it.next().captured(1);
        QVERIFY2(qAbs(value.toLongLong()) <= 1000000, qPrintable(value));
    }
    QCOMPARE(copy.toPlainText(), document.toPlainText());
    QCOMPARE(formatsOf(copy), formatsOf(document));
    // The values may be limited on the first reading, but must then stay as they are: writing the
    // copy gives the same bytes, so repeated saving does not change the document further.
    QCOMPARE(RtfWriter::write(copy), written);
}

// QTEST_MAIN supplies main() and creates the application object before the tests run, which Qt's
// font handling needs. The .moc file is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
