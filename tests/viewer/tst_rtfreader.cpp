/*
 * Checks the RTF reader by feeding it small documents written inline, files kept beside the test
 * and, when it is installed, an external corpus, and comparing the QTextDocument it fills with
 * expected text, formats, tables, pictures and notes. The cases mostly follow one path: bytes go
 * to RtfReader::read, and the helpers in the unnamed namespaces turn the resulting document into
 * words, lines or formats that can be compared. List cases read the same bytes twice, once with Qt
 * drawing the markers and once with the markers as text, and several send the document through
 * RtfWriter and read it again. Other cases cut, damage or exaggerate the input to show that the
 * text before the damage survives and that values stay bounded. Lengths in a file are twips, 15 to
 * a pixel, so an expected 48.0 stands for 720 in the source.
 */
#include "viewer/CharacterProperties.h"
#include "viewer/DocumentFormat.h"
#include "viewer/RtfCodepages.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/TabStops.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include "support/TestSupport.h"

using verdalis::viewer::plainTextOf;
using verdalis::viewer::RtfCodepages;
using verdalis::viewer::RtfFormat;
using verdalis::viewer::RtfReader;

namespace {

using verdalis::testing::testDataPath;

QByteArray fileBytes(const QString &path)
{
    return verdalis::testing::readFileForTest(path);
}

// Words of a text: runs between white space; pictures, soft hyphens and byte order marks are not words.
QStringList wordsOf(QString text)
{
    // These three go before the split, not at it, so a word with one of them inside stays one
    // word: "hu" and "tan" around a soft hyphen give "hutan".
    text.remove(QChar::ObjectReplacementCharacter);
    text.remove(QChar(0x00AD));
    text.remove(QChar(0xFEFF));
    QStringList words;
    QString word;
    for (QChar ch : std::as_const(text)) {
        // isSpace also holds for the no-break space and for Qt's line and paragraph separators, so
        // a word ends at those as well.
        if (ch.isSpace()) {
            if (!word.isEmpty()) {
                words.append(word);
                word.clear();
            }
        } else {
            word.append(ch);
        }
    }
    // The last word has no white space after it to close it in the loop.
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

// Empty when equal; else where the word sequences part, with a little context.
QString firstDifference(const QStringList &actual, const QStringList &expected)
{
    // Only the length both lists share is walked. When one list is the start of the other, the
    // walk ends at common with unequal sizes, and the index reported is that of the first word the
    // shorter list lacks.
    const qsizetype common = qMin(actual.size(), expected.size());
    qsizetype i = 0;
    while (i < common && actual.at(i) == expected.at(i)) {
        ++i;
    }
    if (i == common && actual.size() == expected.size()) {
        return QString();
    }
    // The context starts three words before the difference, or at word 0, and runs for up to eight
    // words. Both contexts go into one arg call: in separate calls, a word such as "%5" in the
    // first context would be taken for the place of the second.
    return QStringLiteral("word %1 of %2/%3: read [%4] LibreOffice [%5]")
        .arg(i)
        .arg(actual.size())
        .arg(expected.size())
        .arg(actual.mid(qMax<qsizetype>(0, i - 3), 8).join(QLatin1Char(' ')),
             expected.mid(qMax<qsizetype>(0, i - 3), 8).join(QLatin1Char(' ')));
}

// The text of the body: what comes before the list of notes the reader puts after it.
// The text (list markers included, as text markers and the export have them) before the notes.
QString bodyTextOf(const QTextDocument &document)
{
    QString text = document.toPlainText();
    // Characters inserted so far. Block positions count in the document, which lacks the markers
    // Qt draws, so each insertion shifts the later places in text. With items "a" and "b" marked
    // "1." and "2.", the first insertion adds 3 characters, and the second block, at position 2,
    // gets its marker at 5: "1.\ta\n2.\tb".
    int markers = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(RtfFormat::NotesSeparatorProperty)) {
            // toPlainText has one character for each document position, so the position plus the
            // inserted characters is where the notes begin. The line end before them stays in the
            // result, which wordsOf ignores.
            return text.left(block.position() + markers);
        }
        if (block.textList()) {
            const QString marker = RtfReader::fileMarkerOf(block) + QLatin1Char('\t');
            text.insert(block.position() + markers, marker);
            markers += int(marker.size());
        }
    }
    return text;
}

// Overload for raw bytes beside the viewer's plainTextOf for documents, and not the same text:
// this one is Qt's own toPlainText of a default reading, so a marker that Qt draws for a list is
// missing here, while the viewer's function writes it.
QString plainTextOf(const QByteArray &rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, &document);
    return document.toPlainText();
}

// The text with line separators and no-break spaces kept, paragraphs ended by '\n' (no tables here).
QString rawTextOf(const QByteArray &rtf, bool qtLists = true)
{
    QTextDocument document;
    RtfReader::Options options;
    // With true, a marker Qt can draw is absent from the returned text; listMarkers passes false
    // to get the markers as characters.
    options.qtLists = qtLists;
    RtfReader::read(rtf, &document, options);
    // toPlainText would make a line end of U+2028 and a plain space of U+00A0, and then \line
    // could not be told from \par, nor \~ from a blank.
    return document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// List numbers as one placeholder word, for readings that number a list differently.
QStringList withoutNumbers(QStringList words)
{
    // Matches a word that is digits alone with at most one full stop after them: "12" and "12."
    // become "#", while "1.2" and "a)" stay as they are. The number of words does not change, so a
    // missing list number still shows as a difference.
    static const QRegularExpression number(QStringLiteral("^[0-9]+\\.?$"));
    for (QString &word : words) {
        if (number.match(word).hasMatch()) {
            word = QStringLiteral("#");
        }
    }
    return words;
}

QTextCharFormat charFormatAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    // A cursor's charFormat is that of the character before it, so the cursor goes one past the
    // character asked for. Position 0 therefore puts the cursor at 1 and reads the first
    // character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// A PNG in one colour, as the hex digits a \pict group holds. pictures_data also turns the digits
// back into bytes for the \bin row.
QByteArray pngHex(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// LibreOffice's plain text keeps hidden (\v) text; with the \v words taken out our reading shows it too.
QByteArray withHiddenTextShown(const QByteArray &rtf)
{
    // Latin-1 maps each byte to one character and back, so the bytes that are not part of a match
    // come out unchanged.
    QString latin = QString::fromLatin1(rtf);
    // Takes out \v with its optional number and the one space that ends a control word: "a{\v
    // hidden}b" becomes "a{hidden}b", and \v0 goes too. The lookahead leaves longer words that
    // begin with v, such as \viewkind, alone.
    latin.remove(QRegularExpression(QStringLiteral("\\\\v(?![a-zA-Z])(-?[0-9]+)? ?")));
    return latin.toLatin1();
}

const char *const sampleFile = "rtf/tbluemel+rtf.js/test/rtf-test-files/sample/source.rtf";

// Our own files in data/, written with the conventions of Word and WordPad; beside each NAME.rtf, NAME.txt holds
// the text Word shows for it (UTF-8, one paragraph or table cell a line, an empty line for a picture).
QString ownFile(const QString &name)
{
    // An empty name gives the folder itself, which is how ownFiles_data finds it.
    return QFINDTESTDATA(QStringLiteral("data/") + name);
}

// The lines of a reading as NAME.txt writes them: pictures left out, no empty lines at the end.
QStringList linesOf(QString text)
{
    // A line that held only a picture becomes an empty line here, which is how NAME.txt writes a
    // picture.
    text.remove(QChar::ObjectReplacementCharacter);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only the end is trimmed, lines of mere white space included. Empty lines further up stay and
    // are compared.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Rows for a case that runs on our own file and, when it is there, on a file of the external corpus.
void addOwnAndCorpusRows(const QString &own, const QString &corpus)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("external");
    QTest::newRow(qPrintable(QStringLiteral("data/") + own)) << ownFile(own) << false;
    // The row is added whether or not the corpus is installed. The external flag lets the test
    // function skip just this row, so our own file is tested in either case.
    QTest::newRow(qPrintable(corpus)) << testDataPath(corpus) << true;
}

} // namespace

// QtTest calls the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once for each row and picks up
// its values with QFETCH.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void paragraphFormat_data();
    void paragraphFormat();
    void tabStops();
    void barTabsAreKeptApart();
    void tabsLandWhereTheFileSays_data();
    void tabsLandWhereTheFileSays();
    void hyperlink();
    void table();
    void nestedTableKeepsText();
    void pictures_data();
    void pictures();
    void notRtf_data();
    void notRtf();
    void realWorldFiles_data();
    void realWorldFiles();
    void ownFiles_data();
    void ownFiles();
    void wordFileKeepsItsLayout();
    void symbolFontShowsItsGlyphs();
    void symbolFontInOwnFileShowsItsGlyphs();
    void truncatedFileReadsAPrefix_data();
    void truncatedFileReadsAPrefix();
    void damagedStructure_data();
    void damagedStructure();
    void randomMutationsKeepTextBeforeThem_data();
    void randomMutationsKeepTextBeforeThem();
    void listMarkers_data();
    void listMarkers();
    void qtListsWhereQtDrawsTheMarker_data();
    void qtListsWhereQtDrawsTheMarker();
    void qtListTextStartsAtTheLeftIndent();
    void qtListsSurviveTheWriter();
    void qtListsKeepTheirMarkersInPlainText();
    void qtListTabStopsSurviveTheWriter();
    void qtListMarkersKeepTheirPlaceThroughTheWriter_data();
    void qtListMarkersKeepTheirPlaceThroughTheWriter();
    void qtListsShowWhatTextMarkersShow_data();
    void qtListsShowWhatTextMarkersShow();
    void hiddenTextIsKeptOutOfTheText();
    void noteMarksFollowTheDocumentsNumbering_data();
    void noteMarksFollowTheDocumentsNumbering();
    void tablesKeepMergesBordersAndNesting();
    void stylesAreApplied();
    void pageTextsAndTitleAreKept();
    void pageSetupIsRead_data();
    void pageSetupIsRead();
    void laterSectionsKeepTheirPageTexts();
    void sectionBreaksStartPagesAsTheySay_data();
    void sectionBreaksStartPagesAsTheySay();
    void documentIsLaidOutOnce_data();
    void documentIsLaidOutOnce();
    void extremeParametersAreBounded();
};

// Each row is a whole document and the raw text it must give: U+2028 for \line, "\n" between
// paragraphs. A final \par ends the last paragraph without starting an empty one, so "three\tab
// four\par" adds no line end after "four".
void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("paragraphs, \\line and \\tab") << QByteArray("{\\rtf1 one\\par two\\line three\\tab four\\par}")
                                                  << QStringLiteral("one\ntwo\u2028three\tfour");
    QTest::newRow("last paragraph without \\par") << QByteArray("{\\rtf1 one\\par two}") << QStringLiteral("one\ntwo");
    QTest::newRow("hex escape in Windows-1252")
        << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'80}") << QStringLiteral("caf\u00e9 \u20ac");
    // Byte B9 is U+0105 in code page 1250 but U+00B9 in 1252, so the row fails if \ansicpg is
    // ignored.
    QTest::newRow("hex escape in the document's code page 1250")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'9a}") << QStringLiteral("\u0105\u0161");
    // The font's \fcharset204 outranks the document's code page while \f1 is in force: C4 is
    // U+0414 there and U+00C4 again after \f0. The same byte gives two letters in one paragraph.
    QTest::newRow("hex escape in a Cyrillic font")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c4\\'e0 "
                      "\\f0 \\'c4}")
        << QStringLiteral("\u0414\u0430 \u00c4");
    // One character is spread over two \' escapes: 82 A0 together are U+3042. Decoding each escape
    // by itself would lose both characters.
    QTest::newRow("double-byte code page 932")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}") << QStringLiteral("\u3042\u3044");
    QTest::newRow("\\u skips one fallback character by default")
        << QByteArray("{\\rtf1 a\\u1066?b}") << QStringLiteral("a\u042ab");
    QTest::newRow("\\uc2 skips two fallback bytes")
        << QByteArray("{\\rtf1\\uc2 a\\u12354\\'82\\'a0b}") << QStringLiteral("a\u3042b");
    QTest::newRow("\\uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 a\\u233 b}") << QStringLiteral("a\u00e9b");
    QTest::newRow("\\uc is restored when its group ends")
        << QByteArray("{\\rtf1{\\uc0 \\u233}\\u233?x}") << QStringLiteral("\u00e9\u00e9x");
    // The parameter is a signed 16-bit number: -20025 + 65536 = 45511.
    QTest::newRow("negative \\u is the upper half") << QByteArray("{\\rtf1 \\u-20025?}") << QString(QChar(45511));
    // -10179 + 65536 = 55357, hex D83D, and -9047 + 65536 = 56489, hex DCA9. The two halves make
    // U+1F4A9, although a fallback "?" stands between them in the source.
    QTest::newRow("surrogate pair as two negative \\u")
        << QByteArray("{\\rtf1 \\u-10179?\\u-9047?}") << QString::fromUcs4(U"\U0001F4A9");
    QTest::newRow("special symbols")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote a\\~b\\-c\\_d\\{\\}\\\\}")
        << QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201c\u201da\u00a0b\u00adc\u2011d{}\\");
    // Only a and b are body text. The groups cover a table, header and footer texts and starred
    // destinations both known and unknown, and a word leaking from one of them would stand before,
    // between or after the two letters.
    QTest::newRow("starred and known destinations are skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                      "{\\info{\\title T}{\\author A}}{\\*\\generator G;}{\\header H\\par}{\\footer F\\par}"
                      "{\\*\\themedata 0102}{\\*\\unknown U}a{\\*\\ftnsep S}b}")
        << QStringLiteral("ab");
    // The mark stands as "1" in the body and again before the note's text. The empty line between
    // the body and the list of notes is a paragraph of its own, and the \par inside the note adds
    // none.
    QTest::newRow("a footnote's text is listed after the body")
        << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} N\\par}b\\par c\\par}")
        << QStringLiteral("a1b\nc\n\n1 N");
    // Without \* an unknown group is read as ordinary text, so c stays. With it, as in the skipped
    // destinations above, the whole group goes.
    QTest::newRow("unknown control words and destinations without star are ignored, their text kept")
        << QByteArray("{\\rtf1 a\\madeupword12 b{\\madeupgroup c}}") << QStringLiteral("abc");
    QTest::newRow("hidden text is not shown")
        << QByteArray("{\\rtf1 a{\\v hidden}b\\v c\\v0 d}") << QStringLiteral("abd");
    // These paragraphs name no list, so the stored list text is the only marker there is and stays
    // in the text even when Qt lists are asked for.
    QTest::newRow("list text is shown") << QByteArray(
                                               "{\\rtf1{\\listtext 1.\\tab}one\\par{\\pntext\\'b7\\tab}two\\par}")
                                        << QStringLiteral("1.\tone\n\u00b7\ttwo");
    QTest::newRow("other fields show their result")
        << QByteArray("{\\rtf1 p{\\field{\\*\\fldinst { PAGE }}{\\fldrslt {7}}}q}") << QStringLiteral("p7q");
    // The result group is empty, so the character comes from the instruction: 74 is the code of
    // "J".
    QTest::newRow("SYMBOL field without result shows its character")
        << QByteArray("{\\rtf1 ({\\field{\\*\\fldinst SYMBOL 74 \\\\f \"Wingdings\"}{\\fldrslt }})}")
        << QStringLiteral("(J)");
    // The group holds the same text twice. "ansi" must go, and 1071, hex 42F, is the one letter
    // left.
    QTest::newRow("\\upr shows its Unicode part only")
        << QByteArray("{\\rtf1 {\\upr{ansi}{\\*\\ud{\\u1071?}}}}") << QStringLiteral("\u042f");
    QTest::newRow("backslash before a line end is a paragraph mark")
        << QByteArray("{\\rtf1 one\\\ntwo}") << QStringLiteral("one\ntwo");
    QTest::newRow("line ends in the source are not text") << QByteArray("{\\rtf1 on\r\ne}") << QStringLiteral("one");
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << QString();
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(rawTextOf(rtf), expected);
}

// position counts characters from the start of the document. An expected QVariant() means the
// property must not be set at that character, which is how the rows check that a format has ended.
void TestRtfReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");

    // The first entry is empty, so \cf1 is the red one and index 0 means no colour of the table's.
    const QByteArray colours =
        "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red166\\green202\\blue240;}";
    QTest::newRow("bold") << QByteArray("{\\rtf1 a{\\b b}c}") << 1 << int(QTextFormat::FontWeight)
                          << QVariant(int(QFont::Bold));
    QTest::newRow("bold ends with its group")
        << QByteArray("{\\rtf1 a{\\b b}c}") << 2 << int(QTextFormat::FontWeight) << QVariant();
    QTest::newRow("\\b0 ends bold") << QByteArray("{\\rtf1 \\b a\\b0 b}") << 1 << int(QTextFormat::FontWeight)
                                    << QVariant();
    QTest::newRow("italic") << QByteArray("{\\rtf1 {\\i a}}") << 0 << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("underline") << QByteArray("{\\rtf1 {\\ul a}}") << 0 << int(QTextFormat::TextUnderlineStyle)
                               << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("\\ulnone") << QByteArray("{\\rtf1 \\ul a\\ulnone b}") << 1 << int(QTextFormat::TextUnderlineStyle)
                              << QVariant();
    QTest::newRow("strike") << QByteArray("{\\rtf1 {\\strike a}}") << 0 << int(QTextFormat::FontStrikeOut)
                            << QVariant(true);
    // \plain takes back \b, \i and \fs40 together. The size becomes the format's default of 24
    // half points, which is 12 points, and does not fall back to unset.
    QTest::newRow("\\plain resets") << QByteArray("{\\rtf1 \\b\\i\\fs40 a\\plain b}") << 1
                                    << int(QTextFormat::FontPointSize) << QVariant(12.0);
    QTest::newRow("font size in half points")
        << QByteArray("{\\rtf1 \\fs36 a}") << 0 << int(QTextFormat::FontPointSize) << QVariant(18.0);
    QTest::newRow("font family from the font table")
        << QByteArray(
               "{\\rtf1\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}a\\f1 b}")
        << 1 << int(QTextFormat::FontFamilies) << QVariant(QStringList{QStringLiteral("Arial")});
    QTest::newRow("default font \\deff") << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}a}")
                                         << 0 << int(QTextFormat::FontFamilies)
                                         << QVariant(QStringList{QStringLiteral("Courier New")});
    QTest::newRow("text colour \\cf") << QByteArray("{\\rtf1" + colours + "{\\cf1 a}}") << 0
                                      << int(QTextFormat::ForegroundBrush) << QVariant(QColor(255, 0, 0));
    QTest::newRow("\\highlight") << QByteArray("{\\rtf1" + colours + "{\\highlight2 a}}") << 0
                                 << int(QTextFormat::BackgroundBrush) << QVariant(QColor(255, 255, 0));
    QTest::newRow("\\chcbpat with \\chshdng0") << QByteArray("{\\rtf1" + colours + "{\\chshdng0\\chcbpat3 a}}") << 0
                                               << int(QTextFormat::BackgroundBrush) << QVariant(QColor(166, 202, 240));
    // \cb, \highlight and \chcbpat are three ways to give a background, and all of them end up in
    // the same Qt property.
    QTest::newRow("\\cb") << QByteArray("{\\rtf1" + colours + "{\\cb1 a}}") << 0 << int(QTextFormat::BackgroundBrush)
                          << QVariant(QColor(255, 0, 0));
    QTest::newRow("\\highlight0 is no background") << QByteArray("{\\rtf1" + colours + "{\\highlight0 a}}") << 0
                                                   << int(QTextFormat::BackgroundBrush) << QVariant();
    QTest::newRow("superscript") << QByteArray("{\\rtf1 x{\\super 2}}") << 1 << int(QTextFormat::TextVerticalAlignment)
                                 << QVariant(int(QTextCharFormat::AlignSuperScript));
    using verdalis::viewer::CharacterProperty::Disabled;
    using verdalis::viewer::CharacterProperty::Protected;
    QTest::newRow("\\protect") << QByteArray("{\\rtf1 a{\\protect b}c}") << 1 << Protected << QVariant(true);
    QTest::newRow("\\protect ends with its group")
        << QByteArray("{\\rtf1 a{\\protect b}c}") << 2 << Protected << QVariant();
    QTest::newRow("\\protect0") << QByteArray("{\\rtf1 \\protect a\\protect0 b}") << 1 << Protected << QVariant();
    QTest::newRow("\\plain ends \\protect")
        << QByteArray("{\\rtf1 \\protect a\\plain b}") << 1 << Protected << QVariant();
    // Properties are kept by number in a QTextFormat. If the number for protected text were the
    // one for page fields, the value set by \protect would be found here.
    QTest::newRow("protected text is no page field")
        << QByteArray("{\\rtf1 {\\protect b}}") << 0 << int(RtfFormat::PageFieldProperty) << QVariant();
    QTest::newRow("\\disabled") << QByteArray("{\\rtf1 a{\\disabled b}c}") << 1 << Disabled << QVariant(true);
    QTest::newRow("\\disabled0") << QByteArray("{\\rtf1 \\disabled a\\disabled0 b}") << 1 << Disabled << QVariant();
}

void TestRtfReader::characterFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, position);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    const QTextCharFormat format = charFormatAt(document, position);
    QVariant actual = format.property(property);
    // Qt keeps colours as brushes, while the rows give plain colours.
    if (actual.metaType() == QMetaType::fromType<QBrush>()) {
        actual = actual.value<QBrush>().color();
    }
    // A reader may end bold by clearing the weight or by setting it to normal. Both mean "not
    // bold" and match the rows that expect no value.
    if (property == QTextFormat::FontWeight && actual.isValid() && actual.toInt() == QFont::Normal) {
        actual = QVariant();
    }
    QCOMPARE(actual, expected);
}

// block counts paragraphs from 0. An expected QVariant() means the property must not be set,
// except that alignment is then taken as left.
void TestRtfReader::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("centred") << QByteArray("{\\rtf1\\qc a\\par}") << 0 << int(QTextFormat::BlockAlignment)
                             << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("right") << QByteArray("{\\rtf1\\qr a\\par}") << 0 << int(QTextFormat::BlockAlignment)
                           << QVariant(int(Qt::AlignRight));
    QTest::newRow("justified") << QByteArray("{\\rtf1\\qj a\\par}") << 0 << int(QTextFormat::BlockAlignment)
                               << QVariant(int(Qt::AlignJustify));
    QTest::newRow("\\pard resets alignment") << QByteArray("{\\rtf1\\qc a\\par\\pard b\\par}") << 1
                                             << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignLeft));
    QTest::newRow("alignment carries over \\par") << QByteArray("{\\rtf1\\qr a\\par b\\par}") << 1
                                                  << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignRight));
    // 720 twips / 15 = 48 pixels.
    QTest::newRow("left indent") << QByteArray("{\\rtf1\\li720 a}") << 0 << int(QTextFormat::BlockLeftMargin)
                                 << QVariant(48.0);
    QTest::newRow("right indent") << QByteArray("{\\rtf1\\ri1440 a}") << 0 << int(QTextFormat::BlockRightMargin)
                                  << QVariant(96.0);
    // The first line hangs 360 / 15 = 24 pixels to the left of the indent, so the value is
    // negative.
    QTest::newRow("first-line indent") << QByteArray("{\\rtf1\\fi-360\\li720 a}") << 0 << int(QTextFormat::TextIndent)
                                       << QVariant(-24.0);
    QTest::newRow("space before") << QByteArray("{\\rtf1\\sb240 a}") << 0 << int(QTextFormat::BlockTopMargin)
                                  << QVariant(16.0);
    QTest::newRow("space after") << QByteArray("{\\rtf1\\sa120 a}") << 0 << int(QTextFormat::BlockBottomMargin)
                                 << QVariant(8.0);
    // With \slmult1 the number counts in 240ths of a line: 360 / 240 = 1.5, which Qt keeps as 150
    // per cent.
    QTest::newRow("line spacing as a multiple")
        << QByteArray("{\\rtf1\\sl360\\slmult1 a}") << 0 << int(QTextFormat::LineHeight) << QVariant(150.0);
    // A negative \sl is an exact height. The row checks the kind of height, which must be fixed
    // and not a minimum.
    QTest::newRow("exact line spacing") << QByteArray("{\\rtf1\\sl-300\\slmult0 a}") << 0
                                        << int(QTextFormat::LineHeightType)
                                        << QVariant(int(QTextBlockFormat::FixedHeight));
    // \page stands in the middle of a paragraph. The text after it becomes a paragraph of its own,
    // block 1, as Qt can break a page only before or after a block.
    QTest::newRow("\\page breaks before the next paragraph")
        << QByteArray("{\\rtf1 a\\page b}") << 1 << int(QTextFormat::PageBreakPolicy)
        << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
    QTest::newRow("\\pagebb") << QByteArray("{\\rtf1 a\\par\\pagebb b}") << 1 << int(QTextFormat::PageBreakPolicy)
                              << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
    QTest::newRow("\\sect breaks the page")
        << QByteArray("{\\rtf1 a\\sect b}") << 1 << int(QTextFormat::PageBreakPolicy)
        << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
    // The kind of break is named after \sect, in the properties of the section that begins there,
    // so the reader cannot settle it when it meets \sect itself.
    QTest::newRow("continuous \\sect does not")
        << QByteArray("{\\rtf1 a\\sect\\sectd\\sbknone b}") << 1 << int(QTextFormat::PageBreakPolicy) << QVariant();
}

void TestRtfReader::paragraphFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, block);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    // An invalid block would hand back an empty format, and the rows that expect no value would
    // then pass without testing anything.
    QVERIFY(block < document.blockCount());
    const QTextBlockFormat format = document.findBlockByNumber(block).blockFormat();
    QVariant actual = format.property(property);
    // Twips divided into pixels need not be exact in binary, so lengths are compared to a
    // hundredth.
    if (actual.metaType() == QMetaType::fromType<double>() || actual.metaType() == QMetaType::fromType<float>()) {
        actual = qRound(actual.toDouble() * 100) / 100.0;
    }
    // An unset alignment is left alignment to Qt, so the row for \pard passes whether the reader
    // clears the value or writes it.
    if (property == QTextFormat::BlockAlignment && !actual.isValid()) {
        actual = int(Qt::AlignLeft);
    }
    QCOMPARE(actual, expected);
}

void TestRtfReader::tabStops()
{
    QTextDocument document;
    // Alignment and leader words hold for the next \tx only. \tqr and \tldot belong to 4320 and
    // must be gone at 5760, where \tqc stands without a leader.
    QVERIFY(
        RtfReader::read("{\\rtf1\\tx720\\tqr\\tldot\\tx4320\\tqc\\tx5760\\tqdec\\tx7200 a\\tab b\\par}", &document));
    const QTextBlockFormat format = document.firstBlock().blockFormat();
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    QCOMPARE(tabs.size(), 4);
    QCOMPARE(tabs.at(0).position, 48.0);
    QCOMPARE(tabs.at(0).type, QTextOption::LeftTab);
    // 4320 / 15 = 288 pixels.
    QCOMPARE(tabs.at(1).position, 288.0);
    QCOMPARE(tabs.at(1).type, QTextOption::RightTab);
    QCOMPARE(tabs.at(2).type, QTextOption::CenterTab);
    QCOMPARE(tabs.at(3).type, QTextOption::DelimiterTab);
    // Qt's tab has no field for a leader, so the leaders are a list of their own with one entry
    // for each tab, in the same order. Adding or sorting stops in one list only would give the
    // dots to the wrong stop.
    const QVariantList leaders = format.property(RtfFormat::TabLeadersProperty).toList();
    QCOMPARE(leaders,
             (QVariantList{RtfFormat::NoLeader, RtfFormat::DotLeader, RtfFormat::NoLeader, RtfFormat::NoLeader}));
    QCOMPARE(document.toPlainText(), QStringLiteral("a\tb"));
}

void TestRtfReader::barTabsAreKeptApart()
{
    using verdalis::viewer::BarTabsProperty;
    QTextDocument document;
    // \tb takes no alignment or leader; the ordinary stop at 1440 keeps its own. A \tx at a bar's position
    // replaces the bar, and a \tb an ordinary stop.
    QVERIFY(RtfReader::read("{\\rtf1\\tb2880\\tqr\\tldot\\tx1440\\tb720\\tx4320\\tb4320\\tb5760\\tx5760 a\\tab b\\par"
                            "\\pard\\li720\\fi-360\\tb1080\\tb288 c\\par}",
                            &document));
    const QTextBlockFormat first = document.firstBlock().blockFormat();
    const QList<QTextOption::Tab> tabs = first.tabPositions();
    // Of the seven words, \tx1440 and the last word at 5760, a \tx, leave ordinary stops at 96 and
    // 384 pixels. The bars left are 720, 2880 and 4320, which is 48, 192 and 288, in order of
    // position and not of appearance.
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0).position, 96.0);
    QCOMPARE(tabs.at(0).type, QTextOption::RightTab);
    QCOMPARE(tabs.at(1).position, 384.0);
    QCOMPARE(first.property(RtfFormat::TabLeadersProperty).toList(),
             (QVariantList{RtfFormat::DotLeader, RtfFormat::NoLeader}));
    QCOMPARE(first.property(BarTabsProperty).toList(), (QVariantList{48.0, 192.0, 288.0}));
    // Measured from the first line's start, as the ordinary stops; a bar left of it is kept there too.
    const QTextBlockFormat second = document.lastBlock().blockFormat();
    // The first line starts at 720 - 360 = 360 twips. The bar at 288 is then at -72 twips, or -4.8
    // pixels, and the one at 1080 is at 720 twips, or 48 pixels.
    QCOMPARE(second.property(BarTabsProperty).toList(), (QVariantList{-72 / 15.0, 48.0}));
    QVERIFY(second.tabPositions().size() <= 1); // at most the hanging indent's own stop
    QCOMPARE(document.toPlainText(), QStringLiteral("a\tb\nc"));
}

void TestRtfReader::tabsLandWhereTheFileSays_data()
{
    QTest::addColumn<QByteArray>("paragraph");
    QTest::addColumn<int>("twips"); // where the text after the tab starts, from the margin

    QTest::newRow("indented an inch") << QByteArray("\\li1440\\tx2880") << 2880;
    // The line starts at 1440, already past the stop at 720, so the tab goes on to 2000.
    QTest::newRow("a stop behind the indent, then one after it") << QByteArray("\\li1440\\tx720\\tx2000") << 2000;
    // No stop is given. The line starts at 360 and the left indent at 720 serves as the stop.
    QTest::newRow("a hanging indent's own stop") << QByteArray("\\li720\\fi-360") << 720;
    // The line starts at 720, and the stop at 1000 comes before the left indent at 1440, so it
    // wins over the indent.
    QTest::newRow("a stop inside the hanging indent") << QByteArray("\\li1440\\fi-720\\tx1000") << 1000;
    // The line starts at 720. The stop is right-aligned, so 3000 is where the text after the tab
    // ends.
    QTest::newRow("a first-line indent") << QByteArray("\\li360\\fi360\\tqr\\tx3000") << 3000;
}

void TestRtfReader::tabsLandWhereTheFileSays()
{
    QFETCH(QByteArray, paragraph);
    QFETCH(int, twips);
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1\\pard" + paragraph + " a\\tab b\\par}", &document));
    // Without a document margin, x counts from where the file measures its own distances.
    document.setDocumentMargin(0);
    // 1000 pixels are 15000 twips, far beyond the largest stop, so nothing wraps.
    document.setTextWidth(1000);
    const QTextBlock block = document.firstBlock();
    // Asking for the rectangle makes the document layout lay the block out. Before that, the
    // block's own layout has no line to ask.
    document.documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineAt(0);
    // A right stop ends the text there.
    const int after = paragraph.contains("tqr") ? 3 : 2;
    QCOMPARE(qRound(line.cursorToX(after) * RtfFormat::twipsPerPixel), twips);
}

void TestRtfReader::hyperlink()
{
    QTextDocument document;
    // The second field has \l and no address, so it points inside the document and its link
    // becomes "#top".
    QVERIFY(RtfReader::read("{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a?b=1\"}}"
                            "{\\fldrslt{\\ul\\cf1 the site}}} now {\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}"
                            "{\\fldrslt back}}}",
                            &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("see the site now back"));
    // Positions in "see the site now back": the link runs from 4 to 11, "now" starts at 13 and 18
    // is inside "back". 11 and 13 check that the link ends exactly with the field's result.
    QCOMPARE(charFormatAt(document, 4).anchorHref(), QStringLiteral("https://example.org/a?b=1"));
    QVERIFY(charFormatAt(document, 11).isAnchor());
    QVERIFY(!charFormatAt(document, 13).isAnchor());
    QCOMPARE(charFormatAt(document, 18).anchorHref(), QStringLiteral("#top"));
}

void TestRtfReader::table()
{
    QTextDocument document;
    // The text after the table starts with \pard without \intbl, which is what ends the table. The
    // \par inside b1's cell makes a second paragraph in the cell, not a new cell.
    QVERIFY(RtfReader::read(
        "{\\rtf1 before\\par"
        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl a1\\cell\\pard\\intbl\\qr a2\\cell\\row"
        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl b1\\par second line\\cell\\pard\\intbl b2\\cell\\row"
        "\\pard after\\par}",
        &document));
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        table = qobject_cast<QTextTable *>(frame);
    }
    QVERIFY(table != nullptr);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    // Selects from the first to the last position in the cell, so several paragraphs come out
    // together, with Qt's separator turned into a line end.
    auto cellText = [table](int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    };
    QCOMPARE(cellText(0, 0), QStringLiteral("a1"));
    QCOMPARE(cellText(0, 1), QStringLiteral("a2"));
    QCOMPARE(cellText(1, 0), QStringLiteral("b1\nsecond line"));
    QCOMPARE(cellText(1, 1), QStringLiteral("b2"));
    QCOMPARE(table->cellAt(0, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    // \cellx gives the right edge of a cell, not its width: 1500 / 15 = 100 pixels, then (4500 -
    // 1500) / 15 = 200.
    QCOMPARE(widths.at(0).rawValue(), 100.0);
    QCOMPARE(widths.at(1).rawValue(), 200.0);
    QCOMPARE(wordsOf(document.toPlainText()),
             (QStringList{"before", "a1", "a2", "b1", "second", "line", "b2", "after"}));
}

void TestRtfReader::nestedTableKeepsText()
{
    // In a nested row the properties come after its cells, so the reader has to keep the cells
    // until \nestrow. The \nonesttables group repeats in1 and in2 for readers without nested
    // tables, and its text must not appear a second time.
    const QByteArray rtf =
        "{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl outer1\\cell"
        "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
        "{\\nonesttables in1 in2\\par}\\pard\\intbl\\itap1 tail\\cell"
        "\\trowd\\cellx3000\\cellx6000\\row\\pard after}";
    QCOMPARE(wordsOf(plainTextOf(rtf)), (QStringList{"outer1", "in1", "in2", "tail", "after"}));
}

// images is the number of pictures the document must show and size is the size on the page. The
// picture itself is 4 by 2 pixels, which is what is used when the group gives no goal size.
void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("images");
    QTest::addColumn<QSizeF>("size");

    const QByteArray hex = pngHex(QSize(4, 2));
    const QByteArray binary = QByteArray::fromHex(hex);
    // 1500 / 15 = 100 and 750 / 15 = 50 pixels. \picw and \pich are the picture's own measure and
    // must not decide the size.
    QTest::newRow("png in hex, goal size in twips")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750 " + hex + "}b}") << 1
        << QSizeF(100, 50);
    // The percentages apply to the goal size, each in its own direction: 100 x 50 % = 50 and 50 x
    // 200 % = 100.
    QTest::newRow("scaled")
        << QByteArray("{\\rtf1 {\\pict\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200 " + hex + "}}")
        << 1 << QSizeF(50, 100);
    // \bin gives the number of raw bytes that follow the one space. They can hold braces and
    // backslashes, so the reader has to take them by count and not parse them.
    QTest::newRow("png as \\bin") << QByteArray("{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(binary.size()) +
                                                " " + binary + "}}")
                                  << 1 << QSizeF(4, 2);
    QTest::newRow("\\shppict shown, \\nonshppict copy not")
        << QByteArray("{\\rtf1 {\\*\\shppict{\\pict\\pngblip " + hex + "}}{\\nonshppict{\\pict\\pngblip " + hex + "}}}")
        << 1 << QSizeF(4, 2);
    // The picture is the value of the shape's pib property. The result group holds the same
    // picture for other readers and would make the count 2, and the value 0 of fFlipH must not
    // become text.
    QTest::newRow("shape picture property, result not shown")
        << QByteArray("{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + hex +
                      "}}}{\\sp{\\sn fFlipH}{\\sv 0}}}{\\shprslt{\\pict\\pngblip " + hex + "}}}}")
        << 1 << QSizeF(4, 2);
    QTest::newRow("SHAPE field: picture in the instruction, copy in the result not shown")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst { SHAPE \\\\* MERGEFORMAT }{\\*\\shppict{\\pict\\pngblip " + hex +
                      "}}}{\\fldrslt{\\pict\\pngblip " + hex + "}}}}")
        << 1 << QSizeF(4, 2);
    QTest::newRow("broken metafile is skipped")
        << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0100090000}b}") << 0 << QSizeF();
    QTest::newRow("damaged png is skipped")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47deadbeef}b}") << 0 << QSizeF();
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, images);
    QFETCH(QSizeF, size);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    int found = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                // Qt joins neighbouring characters of equal format into one fragment, so two
                // copies of one picture can be a single fragment of length 2. Adding lengths
                // counts them both.
                found += int(it.fragment().length());
                QCOMPARE(QSizeF(image.width(), image.height()), size);
                // The format only names the picture. The pixels are a resource of the document
                // under that name, and without it the picture could not be drawn.
                const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
                QVERIFY(resource.canConvert<QImage>());
                // Scaling changes the size in the format only; the stored picture keeps its own
                // pixels.
                QCOMPARE(resource.value<QImage>().size(), QSize(4, 2));
            }
        }
    }
    QCOMPARE(found, images);
    // The body text of the rows is at most a and b. A "0" in the text would come from picture data
    // or from a shape property read as text.
    QVERIFY(!document.toPlainText().contains(QLatin1Char('0')));
}

void TestRtfReader::notRtf_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("foobar\n");
    QTest::newRow("control word without group") << QByteArray("\\foobar\n");
    QTest::newRow("junk before the header") << QByteArray("/{\\rtf1 Hello}");
}

void TestRtfReader::notRtf()
{
    QFETCH(QByteArray, data);
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    QString error;
    // The quick check and the full read have to agree on what is not RTF, and a refusal has to
    // come with a message.
    QVERIFY(!RtfReader::looksLikeRtf(data));
    QVERIFY(!RtfReader::read(data, &document, &error));
    QVERIFY(!error.isEmpty());
    // A UTF-8 byte order mark and white space may stand before the header, unlike the "/" in the
    // last row.
    QVERIFY(RtfReader::looksLikeRtf("\xEF\xBB\xBF \r\n{\\rtf1 x}"));
}

void TestRtfReader::realWorldFiles_data()
{
    VERDALIS_SKIP_WITHOUT_TESTDATA();
    QTest::addColumn<QString>("path");
    QDirIterator it(testDataPath(QStringLiteral("rtf")), {QStringLiteral("*.rtf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        paths.append(it.next());
    }
    // The iterator promises no order; sorting keeps the rows the same from run to run.
    paths.sort();
    // A folder with only part of the corpus would otherwise pass with fewer rows and nobody would
    // notice.
    QVERIFY(paths.size() >= 39);
    for (const QString &path : std::as_const(paths)) {
        // Named by the path below the corpus folder, since several folders can hold a file of the
        // same name.
        const QString name = path.mid(testDataPath(QStringLiteral("rtf/")).size());
        QTest::newRow(qPrintable(name)) << path;
    }
}

void TestRtfReader::realWorldFiles()
{
    QFETCH(QString, path);
    const QString name = QFileInfo(path).fileName();
    QByteArray rtf = fileBytes(path);
    QTextDocument document;
    const bool read = RtfReader::read(rtf, &document);
    // LibreOffice's text has the notes' marks but not their text, which we list after the body.
    const QStringList words = wordsOf(bodyTextOf(document));

    // Not RTF at all: no "{\rtf" start (empty, plain text, a bare control word, junk before the header).
    // LibreOffice shows nothing for these either.
    if (name == QLatin1String("RtfParserTest_fail_0.rtf") || name == QLatin1String("RtfParserTest_fail_4.rtf") ||
        name == QLatin1String("RtfParserTest_fail_5.rtf") || name == QLatin1String("RtfParserTest_fail_6.rtf")) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    // Groups never closed: LibreOffice gives up on this file; we read all the text it holds.
    if (name == QLatin1String("RtfParserTest_fail_3.rtf")) {
        QCOMPARE(words, (QStringList{"Hello", "world", "in", "{RTF}\u2026"}));
        return;
    }
    // The reference text lies beside each file, under the file's full name with .lo.txt added.
    QStringList expected = wordsOf(QString::fromUtf8(fileBytes(path + QStringLiteral(".lo.txt"))));
    // LibreOffice leaves Symbol-font text as private-use characters (U+F041); we show the Unicode
    // characters the glyphs stand for (symbolFontShowsItsGlyphs checks them against the file).
    if (name == QLatin1String("symbol.rtf") || name == QLatin1String("old3_from_web.rtf")) {
        for (QString &word : expected) {
            for (QChar &ch : word) {
                ch = RtfCodepages::unicodeOfSymbolGlyph(ch);
            }
        }
    }
    // LibreOffice's plain text keeps the hidden (\v) text of these two; we hide it, and show exactly
    // LibreOffice's words once the \v marks are taken out. In old3_from_web LibreOffice also renumbers the
    // old-style (\pn) lists by its own count, starting one too high; we show the numbers the file carries.
    if (path.endsWith(QLatin1String("sample/source.rtf")) || name == QLatin1String("old3_from_web.rtf")) {
        // Shows first that our reading really left words out; otherwise the comparison below could
        // pass with the hidden text shown all along.
        QVERIFY(words.size() < expected.size());
        QTextDocument shown;
        QVERIFY(RtfReader::read(withHiddenTextShown(rtf), &shown));
        QStringList shownWords = wordsOf(bodyTextOf(shown));
        if (name == QLatin1String("old3_from_web.rtf")) {
            // Applied to both sides, so only the values of the numbers are ignored, not whether a
            // number is there.
            shownWords = withoutNumbers(shownWords);
            expected = withoutNumbers(expected);
        }
        QCOMPARE(firstDifference(shownWords, expected), QString());
        return;
    }
    QCOMPARE(firstDifference(words, expected), QString());
}

void TestRtfReader::ownFiles_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = ownFile(QString());
    const QStringList paths = verdalis::testing::ownRtfFixtures(folder);
    // Fewer would mean the data folder was not found or is not complete, and a table without rows
    // tests nothing.
    QVERIFY(paths.size() >= 3);
    for (const QString &path : std::as_const(paths)) {
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
}

void TestRtfReader::ownFiles()
{
    QFETCH(QString, path);
    QTextDocument document;
    QVERIFY(RtfReader::read(fileBytes(path), &document));
    QString expectedPath = path;
    // Anchored at the end, so ".rtf" elsewhere in the path stays.
    expectedPath.replace(QRegularExpression(QStringLiteral("\\.rtf$")), QStringLiteral(".txt"));
    const QStringList expected = linesOf(QString::fromUtf8(fileBytes(expectedPath)));
    // A missing or empty expectation file must not pass as a match.
    QVERIFY(expected.size() > 5);
    // What the plain text export writes: no picture placeholders, a picture's description where it has one.
    // (linesOf drops placeholders from both sides, so the export is checked for them on its own.)
    const QString exported = plainTextOf(document);
    QVERIFY2(!exported.contains(QChar::ObjectReplacementCharacter),
             qPrintable(QStringLiteral("U+FFFC at %1").arg(exported.indexOf(QChar::ObjectReplacementCharacter))));
    const QStringList lines = linesOf(exported);
    // The shared lines come first and the counts last, so a lost line is reported where the texts
    // part and not just as a wrong total.
    for (qsizetype i = 0; i < qMin(lines.size(), expected.size()); ++i) {
        QCOMPARE(lines.at(i), expected.at(i));
    }
    QCOMPARE(lines.size(), expected.size());
}

void TestRtfReader::wordFileKeepsItsLayout()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fileBytes(ownFile(QStringLiteral("laporan-word.rtf"))), &document));
    // The markers that Qt draws are not in this text, and it has one character for each document
    // position, so an index found in it can be used as a position below.
    const QString text = document.toPlainText();

    // The title: centred, bold, 14 pt, in the colour table's dark green.
    const QTextBlock title = document.firstBlock();
    QCOMPARE(title.text(), QStringLiteral("LAPORAN PEMANTAUAN PETAK UKUR"));
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat titleFormat = charFormatAt(document, title.position());
    QCOMPARE(titleFormat.fontWeight(), int(QFont::Bold));
    QCOMPARE(titleFormat.fontPointSize(), 14.0);
    QCOMPARE(titleFormat.foreground().color(), QColor(56, 87, 35));

    // Body runs carry the font-table font Word names through \loch\f; italics end with their group.
    const int body = int(text.indexOf(QStringLiteral("Tim pemantau")));
    QVERIFY(body > 0);
    QCOMPARE(charFormatAt(document, body).fontFamilies().toStringList().value(0), QStringLiteral("Calibri"));
    const int italic = int(text.indexOf(QStringLiteral("musim kemarau")));
    QVERIFY(charFormatAt(document, italic).fontItalic());
    // "musim kemarau" has 13 characters, so this is the first one after it.
    QVERIFY(!charFormatAt(document, italic + 13).fontItalic());

    // The hyperlink field: its result is the link, its stored data is not text.
    const int link = int(text.indexOf(QStringLiteral("laman pemantauan")));
    QVERIFY(link > 0);
    QCOMPARE(charFormatAt(document, link).anchorHref(), QStringLiteral("https://example.org/pemantauan/petak-12"));
    // The link text has 16 characters, so this is the second character after the link.
    QVERIFY(!charFormatAt(document, link + 17).isAnchor());

    // The table: the row properties Word repeats before each \row make no extra rows or columns.
    QList<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            tables.append(table);
        }
    }
    // Every row repeats its properties, and one taken for a new table would split this one into
    // several.
    QCOMPARE(tables.size(), 1);
    QTextTable *table = tables.first();
    QCOMPARE(table->rows(), 5);
    QCOMPARE(table->columns(), 3);
    auto cellText = [](const QTextTable *table, int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    // The total row: \clmgf and \clmrg make one cell over the first two columns, its text the first cell's.
    auto checkTotalRow = [&cellText](const QTextTable *table) {
        QCOMPARE(table->cellAt(4, 0).columnSpan(), 2);
        // Qt gives the merged cell for each grid place it covers, so asking for column 1 answers
        // with the cell that starts in column 0.
        QCOMPARE(table->cellAt(4, 1).column(), 0);
        QCOMPARE(table->cellAt(4, 2).columnSpan(), 1);
        QCOMPARE(cellText(table, 4, 0), QStringLiteral("Jumlah"));
        QCOMPARE(cellText(table, 4, 2), QStringLiteral("13,35"));
        QCOMPARE(table->cellAt(3, 0).columnSpan(), 1);
        QCOMPARE(table->cellAt(4, 0).format().toTableCellFormat().bottomBorderStyle(),
                 QTextFrameFormat::BorderStyle_Solid);
    };
    checkTotalRow(table);
    // QCOMPARE returns only from the function it stands in, here the lambda. Without this check
    // the test would go on after a failed total row.
    if (QTest::currentTestFailed()) {
        return;
    }
    // An RTF export and import keeps the merge.
    QTextDocument copy;
    // The second reading has only what the writer put out, so a merge lost on either side shows up
    // here.
    QVERIFY(RtfReader::read(verdalis::viewer::RtfWriter::write(document), &copy));
    QList<QTextTable *> copied;
    for (QTextFrame *frame : copy.rootFrame()->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(frame)) {
            copied.append(t);
        }
    }
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.first()->rows(), 5);
    QCOMPARE(copied.first()->columns(), 3);
    checkTotalRow(copied.first());
    if (QTest::currentTestFailed()) {
        return;
    }
    // The text of the first four rows is checked in the first reading only; checkTotalRow covers
    // the row where the merge is.
    QCOMPARE(cellText(table, 0, 2), QStringLiteral("Luas (ha)"));
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("Jati (Tectona grandis)"));
    QCOMPARE(cellText(table, 3, 2), QStringLiteral("6,00"));
    QVERIFY(table->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight() >= QFont::DemiBold);
    QVERIFY(table->cellAt(1, 0).firstCursorPosition().charFormat().fontWeight() < QFont::DemiBold);
    QCOMPARE(table->cellAt(2, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    // 300 pixels are 4500 twips and 100 are 1500, worked out from the right edges of the cells as
    // in table().
    QCOMPARE(widths.at(1).rawValue(), 300.0);
    QCOMPARE(widths.at(2).rawValue(), 100.0);

    // The lists: Word's own list text, the bullet drawn from the Symbol font.
    // Qt draws both markers; the plain text export has them as Word's list text.
    const QTextBlock numbered = document.findBlock(int(text.indexOf(QStringLiteral("Memasang papan"))));
    QVERIFY(numbered.textList());
    QCOMPARE(numbered.textList()->format().style(), QTextListFormat::ListDecimal);
    const QTextBlock bulleted = document.findBlock(int(text.indexOf(QStringLiteral("Patroli gabungan"))));
    QVERIFY(bulleted.textList());
    QCOMPARE(bulleted.textList()->format().style(), QTextListFormat::ListDisc);
    const QString exported = plainTextOf(document);
    QVERIFY(exported.contains(QStringLiteral("\n1.\tMemasang papan")));
    QVERIFY(exported.contains(QStringLiteral("\n\u2022\tPatroli gabungan")));

    // The picture: the PNG of \shppict at its goal size, the metafile copy for old readers left out.
    int images = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                ++images;
                const QTextImageFormat image = format.toImageFormat();
                // The goal size on the page is ten times the picture's own 12 by 9 pixels, so the
                // two sizes cannot be mixed up.
                QCOMPARE(QSizeF(image.width(), image.height()), QSizeF(120, 90));
                const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
                QCOMPARE(resource.value<QImage>().size(), QSize(12, 9));
                QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            }
        }
    }
    QCOMPARE(images, 1);

    // The page break Word writes inside the last paragraph's runs.
    const QTextBlock last = document.findBlock(int(text.indexOf(QStringLiteral("Lampiran:"))));
    // The break in the middle of the paragraph splits it, and the part after the break carries the
    // policy.
    QCOMPARE(last.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

void TestRtfReader::symbolFontShowsItsGlyphs()
{
    VERDALIS_SKIP_WITHOUT_TESTDATA();
    // Each line of the file is "glyph:key:name:code point"; the capital letters' lines are the clean ones.
    const QString text = plainTextOf(
        fileBytes(testDataPath(QStringLiteral("rtf/erdomke+RtfPipe/RtfPipe.Tests/Files/rtf2xml/symbol.rtf"))));
    static const QRegularExpression line(QStringLiteral("^(.):([A-Z]):GREEK CAPITAL LETTER [A-Z ]+:0([0-9A-F]{3})$"),
                                         QRegularExpression::MultilineOption);
    int checked = 0;
    auto it = line.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // The pattern takes the last three hex digits after a leading 0: for "0391" it captures
        // 391, which is U+0391, and the glyph read at the start of the line must be that
        // character.
        QCOMPARE(match.captured(1), QString(QChar(char16_t(match.captured(3).toInt(nullptr, 16)))));
        ++checked;
    }
    // If the lines stopped matching, the loop would check nothing and pass. The exact count
    // prevents that.
    QCOMPARE(checked, 21);
}

void TestRtfReader::symbolFontInOwnFileShowsItsGlyphs()
{
    // Each line after the heading is "glyph U+code point": the glyph typed in the Symbol font as a letter,
    // as \'hh or as Word's \u of the font's private-use character.
    const QByteArray rtf = fileBytes(ownFile(QStringLiteral("simbol-word.rtf")));
    const QString text = plainTextOf(rtf);
    static const QRegularExpression line(QStringLiteral("^(.) U\\+([0-9A-F]{4})$"),
                                         QRegularExpression::MultilineOption);
    int checked = 0;
    auto it = line.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QCOMPARE(match.captured(1), QString(QChar(char16_t(match.captured(2).toInt(nullptr, 16)))));
        ++checked;
    }
    QVERIFY(checked > 30);
    // Each " U+" in the raw file has to end up as a checked line, so a line that is read wrongly
    // and fails to match the pattern is a failure too.
    QCOMPARE(checked, int(rtf.count(" U+")));
    QVERIFY(text.contains(QStringLiteral("Rumus luas: \u03c0r2, dengan \u03c0 = 3,14.")));
}

void TestRtfReader::truncatedFileReadsAPrefix_data()
{
    addOwnAndCorpusRows(QStringLiteral("laporan-word.rtf"), QString::fromLatin1(sampleFile));
}

void TestRtfReader::truncatedFileReadsAPrefix()
{
    QFETCH(QString, path);
    QFETCH(bool, external);
    if (external) {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
    }
    const QByteArray rtf = fileBytes(path);
    // The smallest part is a fortieth, which is then still some 250 bytes and includes the header,
    // so even that one must read as RTF.
    QVERIFY(rtf.size() > 10000);
    const QStringList full = wordsOf(plainTextOf(rtf));
    QVERIFY(full.size() > 50);
    for (int cut = 1; cut < 40; ++cut) {
        // 39 cuts spread evenly over the bytes, without regard to groups, control words, hex data
        // or multi-byte characters.
        const QByteArray part = rtf.left(rtf.size() * cut / 40);
        QTextDocument document;
        QVERIFY(RtfReader::read(part, &document));
        QStringList words = wordsOf(document.toPlainText());
        if (!words.isEmpty()) {
            words.removeLast(); // the cut may fall inside a word
        }
        // What the shortened file gives has to be the beginning of what the whole file gives:
        // nothing added at the cut, nothing moved or missing before it.
        QVERIFY2(full.mid(0, words.size()) == words, qPrintable(QStringLiteral("cut at %1/40: ").arg(cut) +
                                                                firstDifference(words, full.mid(0, words.size()))));
    }
}

void TestRtfReader::damagedStructure_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one } too many ends the document") << QByteArray("{\\rtf1 a}}b") << QStringLiteral("a");
    QTest::newRow("junk after the final }") << QByteArray("{\\rtf1 a\\par}-junk{\\b x}") << QStringLiteral("a");
    QTest::newRow("groups never closed") << QByteArray("{\\rtf1 a{\\b b{\\i c") << QStringLiteral("abc");
    // The count goes far beyond the end, so the rest of the data, the closing braces and b
    // included, belongs to the picture.
    QTest::newRow("huge \\bin is clamped to the data")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin2000000000 xyz}b}") << QStringLiteral("a");
    // A negative count stands for no bytes, and b after the delimiting space is text.
    QTest::newRow("negative \\bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    // The three braces after the space are data and only the fourth closes the group. The bytes
    // have to be counted even where their content is thrown away, or b would fall outside the
    // document.
    QTest::newRow("\\bin in a skipped destination hides its bytes")
        << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << QStringLiteral("ab");
    // \fs2 at the end of the data may be half of a longer number; it must not turn into text.
    QTest::newRow("cut inside a control word") << QByteArray("{\\rtf1 a\\fs2") << QStringLiteral("a");
    QTest::newRow("cut inside a hex escape") << QByteArray("{\\rtf1 a\\'e") << QStringLiteral("a");
    // 5000 letters and a number beyond 32 bits are taken as one unknown control word, and none of
    // it spills into the text.
    QTest::newRow("overlong control word and parameter")
        << QByteArray("{\\rtf1 a\\" + QByteArray(5000, 'x') + "99999999999999999999 b}") << QStringLiteral("ab");
    // A reader that called itself for each group could run out of stack at 100000 levels. "after"
    // checks that the levels are counted back correctly.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 " + QByteArray(100000, '{') + "deep" +
                                                QByteArray(100000, '}') + "after}")
                                  << QStringLiteral("deepafter");
    QTest::newRow("deep nesting never closed")
        << QByteArray("{\\rtf1 a" + QByteArray(1000000, '{') + "b") << QStringLiteral("ab");
    // The replacement makes 100000 times \' with no hex digits behind. Each one is dropped alone,
    // and the space and b that follow the last one stay.
    QTest::newRow("many damaged hex escapes")
        << QByteArray("{\\rtf1 a" + QByteArray(100000, '\\').replace("\\", "\\'") + " b}") << QStringLiteral("a b");
}

void TestRtfReader::damagedStructure()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(plainTextOf(rtf), expected);
}

void TestRtfReader::randomMutationsKeepTextBeforeThem_data()
{
    addOwnAndCorpusRows(QStringLiteral("laporan-word.rtf"),
                        QStringLiteral("rtf/erdomke+RtfPipe/RtfPipe.Tests/Files/rtf2xml/old3_from_web.rtf"));
}

void TestRtfReader::randomMutationsKeepTextBeforeThem()
{
    // Damage only the second half of (the start of) a real file: what was read before the damage must stay
    // as it was.
    QFETCH(QString, path);
    QFETCH(bool, external);
    if (external) {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
    }
    // The limit keeps 300 readings quick. Cutting the file off is no trouble, as a shortened file
    // has to read as well.
    const QByteArray rtf = fileBytes(path).left(60000);
    const qsizetype half = rtf.size() / 2;
    QStringList before = wordsOf(plainTextOf(rtf.left(half)));
    QVERIFY(before.size() > 20);
    // The half point may fall inside a word, which then reads differently in the full data.
    before.removeLast();
    // A fixed seed gives the same damage in each run, so the round named in a failure can be
    // repeated.
    QRandomGenerator random(20240611);
    // Bytes that mean something to an RTF parser: braces, backslash, star, quote, hex digits,
    // letters of short control words and line ends. Purely random bytes would seldom change the
    // structure.
    static const char interesting[] = "{}\\*'0123456789abcdefuv \r\n";
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = rtf;
        const int edits = 1 + int(random.bounded(8));
        for (int edit = 0; edit < edits; ++edit) {
            // Never before half, so the words in before are not touched. At most 8 edits take away
            // at most 16 bytes each, 128 in all, so the second half does not run out.
            const qsizetype at = half + random.bounded(int(damaged.size() - half));
            // The -1 leaves out the zero byte that ends the literal.
            const char byte = random.bounded(2) == 0 ? interesting[random.bounded(int(sizeof(interesting) - 1))]
                                                     : char(random.bounded(256));
            switch (random.bounded(3)) {
            case 0:
                damaged[at] = byte;
                break;
            case 1:
                damaged.insert(at, byte);
                break;
            default:
                damaged.remove(at, 1 + random.bounded(16));
                break;
            }
        }
        QTextDocument document;
        QVERIFY(RtfReader::read(damaged, &document));
        const QStringList words = wordsOf(document.toPlainText());
        // Words after the damage may come out in any way. Only those read before it are compared,
        // and the reading itself must succeed.
        QVERIFY2(words.mid(0, before.size()) == before, qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

void TestRtfReader::listMarkers_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    const QByteArray fonts = "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}";
    // One list level as Word writes it: the glyph in \leveltext, its font among the level's words, and the
    // paragraph's \listtext for readers without lists.
    auto bulleted = [&fonts](const QByteArray &levelText, int font, const QByteArray &listText) {
        return QByteArray("{\\rtf1") + fonts +
               "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelfollow0\\levelstartat1"
               "{\\leveltext\\'01" +
               levelText + ";}{\\levelnumbers;}\\f" + QByteArray::number(font) +
               "\\fi-360\\li720}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
               "\\pard\\ls1\\fi-360\\li720{\\listtext\\pard\\plain" +
               listText + "\\tab}x\\par}";
    };
    // -3913 + 65536 = 61623, hex F0B7: the Symbol font's place B7 moved into the private-use area.
    // It has to come out as the real bullet U+2022, while the \listtext would give U+25AA.
    QTest::newRow("Symbol bullet of the list table, not the \\listtext")
        << bulleted("\\u-3913 ?", 1, "\\f2 \\'a7") << QStringLiteral("\u2022\tx");
    QTest::newRow("Wingdings arrowhead as Word's \\u")
        << bulleted("\\u-3880 ?", 2, "\\f2 \\'d8") << QStringLiteral("\u27a2\tx");
    QTest::newRow("Wingdings check mark as a byte") << bulleted("\\'fc", 2, " ") << QStringLiteral("\u2714\tx");
    // There is no list table at all, so nothing can be counted and the stored text is all there
    // is.
    QTest::newRow("a list the table does not define keeps its \\listtext")
        << QByteArray("{\\rtf1\\pard\\ls4{\\listtext 4.\\tab}x\\par}") << QStringLiteral("4.\tx");
    QTest::newRow("a Wingdings \\listtext shows its glyph")
        << QByteArray("{\\rtf1" + fonts + "\\pard\\ls4{\\listtext\\f2 \\'a7\\tab}x\\par}")
        << QStringLiteral("\u25aa\tx");
    // \'02\'00. means two characters: the place of level 0's number and a full stop; \levelnumbers
    // gives the position of that place. The inner level has two places, at 1 and 3, and shows the
    // outer number in the outer format: I.1. and not 1.1. The paragraph d goes on with II. after
    // the inner items.
    QTest::newRow("levels number in their own formats, the inner one naming the outer")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc1\\levelstartat1"
                      "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc0\\levelstartat1"
                      "{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}\\listid3}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid3\\listoverridecount0\\ls1}}"
                      "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1\\ilvl1 c\\par\\pard\\ls1 d\\par}")
        << QStringLiteral("I.\ta\nI.1.\tb\nI.2.\tc\nII.\td");
    // The level counts in letters from 2, so the first is b, and \levelfollow1 puts a space where
    // a tab would stand. The \listtext 9) is passed over since the list is defined.
    QTest::newRow("a space after the number")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc4\\levelfollow1"
                      "\\levelstartat2{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}\\listid3}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid3\\listoverridecount0\\ls1}}"
                      "\\pard\\ls1{\\listtext 9)\\tab}a\\par}")
        << QStringLiteral("b) a");
    // Only the first paragraph has the \pn group. The second has no \pard, keeps the definition
    // and counts on from C to D.
    QTest::newRow("\\pn letters with text before and after, counting on")
        << QByteArray("{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart3{\\pntxtb (}{\\pntxta )}}x\\par y\\par}")
        << QStringLiteral("(C)\tx\n(D)\ty");
    // The stored 7. differs from the 1. that the definition gives, so the row shows that the
    // definition decides.
    QTest::newRow("\\pn numbers as it defines, not as its \\pntext")
        << QByteArray("{\\rtf1\\pard{\\pntext 7.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}x\\par}")
        << QStringLiteral("1.\tx");
    QTest::newRow("\\pn bullet in the Symbol font")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}x\\par}")
        << QStringLiteral("\u2022\tx");
}

void TestRtfReader::listMarkers()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    // Read with text markers, so marker and separator are characters of the paragraph.
    const QString text = rawTextOf(rtf, false);
    QCOMPARE(text, expected);
    for (QChar ch : text) {
        // U+E000 to U+F8FF means nothing without the symbol font, so a glyph left there would be
        // lost in plain text.
        QVERIFY2(ch.unicode() < 0xE000 || ch.unicode() > 0xF8FF, "a private-use character");
    }
    // Where Qt draws a marker, the plain text has it as text markers have it.
    QTextDocument document;
    // Read with the default options, which let Qt draw the markers it can. The viewer's
    // plainTextOf has to put them back and agree with the text-marker reading.
    QVERIFY(RtfReader::read(rtf, &document));
    QCOMPARE(plainTextOf(document), expected);
}

namespace {

// One list of the list table, \ls1, with `levels` (each a \listlevel group's words) and paragraphs after it.
QByteArray listDocument(const QList<QByteArray> &levels, const QByteArray &paragraphs)
{
    // The fonts are fixed, \f1 and \f2 being the symbol fonts, so a level's words can choose one
    // by number.
    QByteArray table = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}"
                       "{\\*\\listtable{\\list\\listtemplateid1";
    for (const QByteArray &level : levels) {
        table += "{\\listlevel" + level + "}";
    }
    return table + "\\listid5}}{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}" +
           paragraphs + "}";
}

// text starts with its length byte and numbers lists where the number places are in it. For "(a)"
// they are \'03(\'00) and \'02: three characters, the second of them being the number of level 0.
// more goes before the level text, for a font for instance.
QByteArray numberedLevel(int nfc, const QByteArray &text, const QByteArray &numbers, const QByteArray &more = {})
{
    return "\\levelnfc" + QByteArray::number(nfc) + "\\levelfollow0\\levelstartat1" + more + "{\\leveltext" + text +
           ";}{\\levelnumbers" + numbers + ";}";
}

// Each paragraph as "marker|text": the marker Qt draws for a QTextList, or "-" outside one.
QStringList qtListLines(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // listMarkerOf gives the marker as Qt draws it, unlike fileMarkerOf, which gives the one
        // the file asks for. Comparing the two readings shows where these agree.
        lines.append((block.textList() ? RtfFormat::listMarkerOf(block) : QStringLiteral("-")) + QLatin1Char('|') +
                     block.text());
    }
    return lines;
}

QTextDocument *readWithQtLists(const QByteArray &rtf, QTextDocument *document)
{
    RtfReader::Options options;
    options.qtLists = true;
    RtfReader::read(rtf, document, options);
    // Handed back so that a call can stand inside a comparison. A failed read is not reported
    // here; it shows as missing lines.
    return document;
}

} // namespace

void TestRtfReader::qtListsWhereQtDrawsTheMarker_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("lines");

    // The hanging indent belongs to the item: without it the marker has no room of its own and
    // stays text, as a later row shows.
    const QByteArray item = "\\pard\\ls1\\li720\\fi-360 ";
    const QByteArray decimal = numberedLevel(0, "\\'02\\'00.", "\\'01");
    QTest::newRow("Symbol bullet") << listDocument({numberedLevel(23, "\\'01\\u-3913 ?", "", "\\f1")},
                                                   item + "{\\listtext\\f1 \\'b7\\tab}a\\par" + item + "b\\par")
                                   << QStringList{"\u2022|a", "\u2022|b"};
    QTest::newRow("Wingdings square") << listDocument({numberedLevel(23, "\\'01\\'a7", "", "\\f2")}, item + "a\\par")
                                      << QStringList{"\u25aa|a"};
    // No QTextListFormat style looks like this arrowhead, so glyph and tab go into the paragraph's
    // text and the paragraph joins no list.
    QTest::newRow("an arrowhead Qt has not stays text")
        << listDocument({numberedLevel(23, "\\'01\\u-3880 ?", "", "\\f2")}, item + "a\\par")
        << QStringList{"-|\u27a2\ta"};
    // The paragraph between is not in the list, and still c is 3. The items have to share one
    // QTextList, because Qt counts within a list object.
    QTest::newRow("numbers, continued after another paragraph")
        << listDocument({decimal}, item + "a\\par" + item + "b\\par\\pard Sisipan\\par" + item + "c\\par")
        << QStringList{"1.|a", "2.|b", "-|Sisipan", "3.|c"};
    QTest::newRow("letters in brackets") << listDocument({numberedLevel(4, "\\'03(\\'00)", "\\'02")},
                                                         item + "a\\par" + item + "b\\par")
                                         << QStringList{"(a)|a", "(b)|b"};
    QTest::newRow("upper roman") << listDocument({numberedLevel(1, "\\'02\\'00.", "\\'01")}, item + "a\\par")
                                 << QStringList{"I.|a"};
    // The length 7 covers the six characters of "Pasal " and the number's place.
    QTest::newRow("a word before the number stays text")
        << listDocument({numberedLevel(0, "\\'07Pasal \\'00", "\\'07")}, item + "a\\par")
        << QStringList{"-|Pasal 1\ta"};
    // The list starts at 3. The whole marker becomes text, since drawing it as 1. would change
    // what the document says.
    QTest::newRow("a start Qt cannot number from stays text")
        << listDocument({numberedLevel(0, "\\'02\\'00.", "\\'01").replace("startat1", "startat3")}, item + "a\\par")
        << QStringList{"-|3.\ta"};
    QTest::newRow("a space after the number stays text")
        << listDocument({numberedLevel(0, "\\'02\\'00.", "\\'01").replace("follow0", "follow1")}, item + "a\\par")
        << QStringList{"-|1. a"};
    QTest::newRow("no hanging indent stays text")
        << listDocument({decimal}, "\\pard\\ls1\\li720 a\\par") << QStringList{"-|1.\ta"};
    // The second level starts again at a) after d. The third level's text names levels 0 and 2,
    // giving 2.1., and as Qt numbers one level at a time, that marker has to stay text.
    QTest::newRow("nested levels restart; the one naming both stays text")
        << listDocument(
               {decimal, numberedLevel(4, "\\'02\\'01)", "\\'01"), numberedLevel(0, "\\'04\\'00.\\'02.", "\\'01\\'03")},
               item + "a\\par\\pard\\ls1\\ilvl1\\li1440\\fi-360 b\\par\\pard\\ls1\\ilvl1\\li1440\\fi-360 c\\par" +
                   item +
                   "d\\par\\pard\\ls1\\ilvl1\\li1440\\fi-360 e\\par"
                   "\\pard\\ls1\\ilvl2\\li2160\\fi-360 f\\par")
        << QStringList{"1.|a", "a)|b", "b)|c", "2.|d", "a)|e", "-|2.1.\tf"};
    QTest::newRow("old-style numbers")
        << QByteArray("{\\rtf1\\pard\\li720\\fi-360{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}x\\par y\\par}")
        << QStringList{"1.|x", "2.|y"};
    QTest::newRow("an old-style bullet in the Symbol font")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\pard\\li720\\fi-360{\\*\\pn\\pnlvlblt\\pnf1"
                      "{\\pntxtb\\'b7}}x\\par}")
        << QStringList{"\u2022|x"};
    // Starts at C, as does the same definition in listMarkers_data, so it falls under the same
    // limit as a numbered list that starts at 3.
    QTest::newRow("old-style letters from C stay text")
        << QByteArray("{\\rtf1\\pard\\li720\\fi-360{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart3{\\pntxtb (}{\\pntxta )}}x"
                      "\\par}")
        << QStringList{"-|(C)\tx"};
}

void TestRtfReader::qtListsWhereQtDrawsTheMarker()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, lines);
    QTextDocument document;
    // The default of the option is not relied on here: readWithQtLists sets it, and the reading
    // below turns it off.
    QCOMPARE(qtListLines(*readWithQtLists(rtf, &document)), lines);
    // Read without Qt's lists, every marker is text.
    QTextDocument plain;
    RtfReader::Options textMarkers;
    textMarkers.qtLists = false;
    QVERIFY(RtfReader::read(rtf, &plain, textMarkers));
    for (QTextBlock block = plain.begin(); block.isValid(); block = block.next()) {
        QVERIFY(!block.textList());
    }
}

// The text of a list paragraph starts at the left indent, on screen and for the printer, its later lines too,
// and its tab stops count from the margin as the file's do.
void TestRtfReader::qtListTextStartsAtTheLeftIndent()
{
    // \tx2880 follows the first item's indent, and the text is long enough to wrap at 400 pixels,
    // so the later lines can be checked as well.
    const QByteArray rtf =
        listDocument({numberedLevel(0, "\\'02\\'00.", "\\'01"), numberedLevel(0, "\\'02\\'01.", "\\'02")},
                     "\\pard\\ls1\\li720\\fi-360\\tx2880 Satu\\tab dua tiga empat lima enam tujuh delapan sembilan"
                     " sepuluh sebelas dua belas tiga belas empat belas lima belas enam belas tujuh "
                     "belas\\par\\pard\\ls1\\ilvl1\\li1440\\fi-360 Dua\\par");
    QTextDocument document;
    readWithQtLists(rtf, &document);
    document.setDocumentMargin(0);
    document.setTextWidth(400);
    QCOMPARE(qtListLines(document).constFirst().left(3), QStringLiteral("1.|"));
    const QTextBlock first = document.firstBlock();
    // Lays the block out, as in tabsLandWhereTheFileSays, so that its lines exist.
    document.documentLayout()->blockBoundingRect(first);
    QVERIFY(first.layout()->lineCount() > 1);
    for (int i = 0; i < first.layout()->lineCount(); ++i) {
        // 720 / 15 = 48 for the first line as well: the marker is drawn outside the text, so the
        // -360 must not pull the first line to the left.
        QCOMPARE(first.layout()->lineAt(i).x(), 48.0);
    }
    // x in pixels times 15 is twips again. The text after the tab starts at the file's 2880,
    // counted from the margin and not from the indent.
    QCOMPARE(qRound(first.layout()->lineAt(0).cursorToX(first.text().indexOf(QLatin1String("dua"))) * 15), 2880);
    // tabStopsOf counts in points, 20 twips each: 2880 / 20 = 144.
    QCOMPARE(
        verdalis::viewer::tabStopsOf(first.blockFormat(), verdalis::viewer::blockIndentOf(first)).constFirst().Position,
        144);
    const QTextBlock second = first.next();
    QVERIFY(second.textList());
    // Each level is a QTextList of its own, as style and indent belong to the list and not to the
    // paragraph.
    QVERIFY(second.textList() != first.textList());
    document.documentLayout()->blockBoundingRect(second);
    QCOMPARE(second.layout()->lineAt(0).x(), 96.0);
    QCOMPARE(second.textList()->format().indent(), 2); // the level, as Qt nests lists
}

// Read, written and read again, a list keeps its kind, its level's indent, its numbering and where its text
// starts.
void TestRtfReader::qtListsSurviveTheWriter()
{
    const QByteArray rtf =
        listDocument({numberedLevel(4, "\\'03(\\'00)", "\\'02"), numberedLevel(23, "\\'01\\u-3913 ?", "", "\\f1")},
                     "\\pard\\ls1\\li720\\fi-360 a\\par\\pard\\ls1\\li720\\fi-360 b\\par\\pard Sisipan\\par"
                     "\\pard\\ls1\\li720\\fi-360 c\\par\\pard\\ls1\\ilvl1\\li1440\\fi-360 d\\par");
    QTextDocument document;
    readWithQtLists(rtf, &document);
    QTextDocument back;
    readWithQtLists(verdalis::viewer::RtfWriter::write(document), &back);
    QCOMPARE(qtListLines(back), qtListLines(document));
    // Two readings could agree on something wrong, so the markers are also checked against what
    // the file says. c goes on with (c) after the paragraph between.
    QCOMPARE(qtListLines(back), (QStringList{"(a)|a", "(b)|b", "-|Sisipan", "(c)|c", "\u2022|d"}));
    const auto indents = [](const QTextDocument &read) {
        QList<double> starts;
        QList<int> levels;
        for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
            // Part of the distance may be in the block's margin and part in the list's own indent.
            // Only the sum is what one sees, so the sum is compared and not the way it is split.
            starts.append(block.blockFormat().leftMargin() + verdalis::viewer::blockIndentOf(block) +
                          block.blockFormat().textIndent());
            // 0 stands for a paragraph outside any list.
            levels.append(block.textList() ? block.textList()->format().indent() : 0);
        }
        return std::make_pair(starts, levels);
    };
    QCOMPARE(indents(back).first, indents(document).first);
    // The levels are one more than the file's \ilvl, which counts from 0: a, b and c are 1, and d
    // with \ilvl1 is 2.
    QCOMPARE(indents(document).second, (QList<int>{1, 1, 0, 1, 2}));
    QCOMPARE(indents(back).second, indents(document).second);
}

// The plain text of a document (what the text export writes and the catalogue keeps) has each list
// paragraph's marker before it, as with text markers.
void TestRtfReader::qtListsKeepTheirMarkersInPlainText()
{
    const QByteArray rtf =
        listDocument({numberedLevel(0, "\\'02\\'00.", "\\'01")},
                     "\\pard\\ls1\\li720\\fi-360 Satu\\par\\pard\\ls1\\li720\\fi-360 Dua\\par\\pard Akhir\\par");
    QTextDocument document;
    readWithQtLists(rtf, &document);
    QVERIFY(document.firstBlock().textList());
    // The separator between marker and text is a tab, as in the text-marker reading, and the last
    // paragraph, which is in no list, gets none.
    QCOMPARE(verdalis::viewer::plainTextOf(document), QStringLiteral("1.\tSatu\n2.\tDua\nAkhir"));
}

// A list paragraph's tab stops count from the margin after the writer too.
void TestRtfReader::qtListTabStopsSurviveTheWriter()
{
    const QByteArray rtf = listDocument({numberedLevel(0, "\\'02\\'00.", "\\'01")},
                                        "\\pard\\ls1\\li720\\fi-360\\tx2880 Satu\\tab dua\\par");
    QTextDocument document;
    readWithQtLists(rtf, &document);
    const QTextBlock block = document.firstBlock();
    QVERIFY(block.textList());
    const QList<verdalis::viewer::TTabObj> stops =
        verdalis::viewer::tabStopsOf(block.blockFormat(), verdalis::viewer::blockIndentOf(block));
    // The list has exactly one stop, at 2880 / 20 = 144 points, so none has been added for the
    // hanging indent.
    QCOMPARE(stops, (QList<verdalis::viewer::TTabObj>{
                        verdalis::viewer::TTabObj(144, verdalis::viewer::taOrdinary, verdalis::viewer::tlNone)}));
    QTextDocument back;
    readWithQtLists(verdalis::viewer::RtfWriter::write(document), &back);
    const QTextBlock reread = back.firstBlock();
    QVERIFY(reread.textList());
    // Compared with the stops of the first reading. A list indent counted twice or left out by the
    // writer would move them.
    QCOMPARE(verdalis::viewer::tabStopsOf(reread.blockFormat(), verdalis::viewer::blockIndentOf(reread)), stops);
}

// The marker hangs where the file put it (\\li and \\fi), at every level, after the writer too: read with
// text markers, the written file has the original's indents, levels and numbers.
void TestRtfReader::qtListMarkersKeepTheirPlaceThroughTheWriter_data()
{
    QTest::addColumn<QByteArray>("paragraphs");
    QTest::addColumn<QList<int>>("levels");
    QTest::addRow("a quarter inch hang") << QByteArray("\\pard\\ls1\\li720\\fi-360 a\\par") << QList<int>{1};
    QTest::addRow("a half inch hang") << QByteArray("\\pard\\ls1\\li1440\\fi-720 a\\par") << QList<int>{1};
    QTest::addRow("a small hang") << QByteArray("\\pard\\ls1\\li720\\fi-200 a\\par") << QList<int>{1};
    // The levels go down to the third and back, each with its own hang, so a writer that gives one
    // indent to the whole list fails here.
    QTest::addRow("three levels") << QByteArray("\\pard\\ls1\\li720\\fi-360 a\\par"
                                                "\\pard\\ls1\\ilvl1\\li1440\\fi-540 b\\par"
                                                "\\pard\\ls1\\ilvl2\\li2160\\fi-300 c\\par"
                                                "\\pard\\ls1\\ilvl1\\li1440\\fi-540 d\\par"
                                                "\\pard\\ls1\\li720\\fi-360 e\\par")
                                  << QList<int>{1, 2, 3, 2, 1};
    // \ilvl3 is the fourth level. At Qt's default of 40 pixels a level it would need 160, while
    // \li720 gives 48. The paragraph stays in a list, but with indent 0, so that the text does not
    // move to the right.
    QTest::addRow("a level the left indent has no room for")
        << QByteArray("\\pard\\ls1\\ilvl3\\li720\\fi-360 a\\par") << QList<int>{0};
}

void TestRtfReader::qtListMarkersKeepTheirPlaceThroughTheWriter()
{
    QFETCH(QByteArray, paragraphs);
    QFETCH(QList<int>, levels);
    // Each level names only its own number: \'00 to \'03 are the places for levels 0 to 3. A level
    // that named an outer one as well would stay text.
    const QByteArray decimal = numberedLevel(0, "\\'02\\'00.", "\\'01");
    const QByteArray letters = numberedLevel(4, "\\'03(\\'01)", "\\'02");
    const QByteArray roman = numberedLevel(2, "\\'02\\'02.", "\\'01");
    const QByteArray fourth = numberedLevel(0, "\\'02\\'03.", "\\'01");
    const QByteArray rtf = listDocument({decimal, letters, roman, fourth}, paragraphs);
    RtfReader::Options textMarkers;
    textMarkers.qtLists = false;
    // Each paragraph's first-line start, left indent (from the margin, in twips) and text.
    const auto layout = [](const QTextDocument &document) {
        QStringList lines;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            lines.append(QStringLiteral("%1 %2 %3")
                             .arg(qRound((format.leftMargin() + format.textIndent()) * 15))
                             .arg(qRound(format.leftMargin() * 15))
                             .arg(block.text()));
        }
        return lines;
    };
    QTextDocument marked;
    QVERIFY(RtfReader::read(rtf, &marked, textMarkers));
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    QList<int> indents;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Every paragraph in the rows is a list item. One that fell back to a text marker would
        // make the checks below prove nothing.
        QVERIFY(block.textList());
        indents.append(block.textList()->format().indent());
    }
    QCOMPARE(indents, levels);
    const QByteArray written = verdalis::viewer::RtfWriter::write(document);
    // One list definition of nine levels as Word writes them; each paragraph names its level.
    QCOMPARE(written.count("{\\listlevel"), qsizetype(9 * written.count("{\\list\\listtemplateid")));
    QVERIFY2(!written.contains("\\listsimple1"), written.constData());
    QTextDocument again;
    QVERIFY(RtfReader::read(written, &again, textMarkers));
    // With text markers the block's margin and text indent are the file's own \li and \fi, so this
    // compares the written file with the original file, not with the way Qt lists are stored.
    QCOMPARE(layout(again), layout(marked));
    QTextDocument back;
    QVERIFY(RtfReader::read(written, &back));
    QCOMPARE(qtListLines(back), qtListLines(document));
    QCOMPARE(layout(back), layout(document));
    for (QTextBlock block = back.begin(); block.isValid(); block = block.next()) {
        // Each row has one paragraph to a block, so the block number is the index in levels. The
        // list is there: the markers compared above would be "-" without it.
        QCOMPARE(block.textList()->format().indent(), levels.at(block.blockNumber()));
    }
}

// Our files and every file of the corpus read with Qt's lists show, with Qt's markers, just what they show
// with text markers: Qt numbers each list as the file does. Our files have lists Qt draws.
void TestRtfReader::qtListsShowWhatTextMarkersShow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ownFile");
    for (const char *name : {"catatan-word.rtf", "laporan-word.rtf", "daftar-libreoffice.rtf"}) {
        QTest::newRow(name) << ownFile(QString::fromLatin1(name)) << true;
    }
    // Returns in place of skipping, so our own files are still tested when the corpus is not
    // there.
    if (!verdalis::testing::testDataAvailable()) {
        return;
    }
    QDirIterator it(testDataPath(QStringLiteral("rtf")), {QStringLiteral("*.rtf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        paths.append(it.next());
    }
    paths.sort();
    for (const QString &path : std::as_const(paths)) {
        QTest::newRow(qPrintable(path.mid(testDataPath(QStringLiteral("rtf/")).size()))) << path << false;
    }
}

void TestRtfReader::qtListsShowWhatTextMarkersShow()
{
    QFETCH(QString, path);
    // This local hides the helper function of the same name for the rest of the test.
    QFETCH(bool, ownFile);
    const QByteArray rtf = fileBytes(path);
    QTextDocument markers;
    RtfReader::Options textMarkers;
    textMarkers.qtLists = false;
    RtfReader::read(rtf, &markers, textMarkers);
    QTextDocument lists;
    RtfReader::read(rtf, &lists);
    QStringList expected;
    for (QTextBlock block = markers.begin(); block.isValid(); block = block.next()) {
        // Asked for text markers, the reader must make no list at all, else block.text() would
        // lack a marker and the expectation would be wrong.
        QVERIFY(!block.textList());
        expected.append(block.text());
    }
    QStringList shown;
    QStringList drawn;
    int listed = 0;
    for (QTextBlock block = lists.begin(); block.isValid(); block = block.next()) {
        listed += block.textList() ? 1 : 0;
        // Builds by hand what the text-marker reading has in the paragraph: the file's marker, a
        // tab, the text. Only markers followed by a tab are drawn by Qt, so a tab is right for
        // each of them.
        shown.append(block.textList() ? RtfReader::fileMarkerOf(block) + QLatin1Char('\t') + block.text()
                                      : block.text());
        // Word's second-level bullet is an "o" in Courier New: Qt draws its circle.
        drawn.append(block.textList() && shown.constLast().startsWith(QLatin1String("o\t"))
                         ? RtfFormat::listMarkerOf(block)
                         : QString());
    }
    QCOMPARE(shown, expected);
    // The export has the file's markers too.
    QCOMPARE(plainTextOf(lists), plainTextOf(markers));
    for (const QString &circle : std::as_const(drawn)) {
        // U+25E6 is the white bullet. This is the one place where the drawn marker is not the
        // file's character.
        QVERIFY(circle.isEmpty() || circle == QString(QChar(0x25E6)));
    }
    if (ownFile) {
        // Without it, a reader that never made a list would pass, as both readings would be the
        // same.
        QVERIFY(listed > 0);
    }
}

void TestRtfReader::hiddenTextIsKeptOutOfTheText()
{
    QTextDocument document;
    // After \v come two spaces: the first ends the control word and the second is hidden text,
    // which is why " tersembunyi" starts with a space below.
    QVERIFY(RtfReader::read("{\\rtf1 Pasal {\\v (draf) }satu\\par akhir{\\b\\v  tersembunyi}\\par{\\v hanya}\\par}",
                            &document));
    // Not shown, not found, not in the plain text; a paragraph of hidden text only is an empty paragraph.
    QCOMPARE(document.toPlainText(), QStringLiteral("Pasal satu\nakhir\n"));
    QCOMPARE(plainTextOf(document), QStringLiteral("Pasal satu\nakhir\n"));
    QVERIFY(document.find(QStringLiteral("draf")).isNull());
    // Kept with the character after it, or with its paragraph when none follows, in its own format.
    const QList<RtfFormat::HiddenRun> before =
        RtfFormat::hiddenRuns(charFormatAt(document, 6).property(RtfFormat::HiddenTextBeforeProperty));
    QCOMPARE(before.size(), 1);
    QCOMPARE(before.at(0).text, QStringLiteral("(draf) "));
    // Kept on that one character only. On the whole run of text it would be written out once for
    // each piece if the text were later split.
    QVERIFY(!charFormatAt(document, 7).hasProperty(RtfFormat::HiddenTextBeforeProperty));
    const QList<RtfFormat::HiddenRun> atEnd =
        RtfFormat::hiddenRuns(document.findBlockByNumber(1).blockFormat().property(RtfFormat::HiddenTextAtEndProperty));
    QCOMPARE(atEnd.size(), 1);
    QCOMPARE(atEnd.at(0).text, QStringLiteral(" tersembunyi"));
    QCOMPARE(atEnd.at(0).format.fontWeight(), int(QFont::Bold));
    QCOMPARE(
        RtfFormat::hiddenRuns(document.findBlockByNumber(2).blockFormat().property(RtfFormat::HiddenTextAtEndProperty))
            .value(0)
            .text,
        QStringLiteral("hanya"));

    // Many hidden runs before one character: all their text is kept, in a bounded number of runs.
    QByteArray many = "{\\rtf1 ";
    for (int i = 0; i < 4000; ++i) {
        // Bold alternates, so no two neighbouring runs have the same format and joining equal
        // neighbours is not enough to stay under the limit.
        many += i % 2 == 0 ? "{\\v rahasia}" : "{\\v\\b rahasia}";
    }
    // The same document is read into again, and its old content must be gone.
    QVERIFY(RtfReader::read(many + "x}", &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("x"));
    const QList<RtfFormat::HiddenRun> runs =
        RtfFormat::hiddenRuns(charFormatAt(document, 0).property(RtfFormat::HiddenTextBeforeProperty));
    // 4000 runs have to come down to at most 256, but not to a single one. Some formats may be
    // lost that way; the text may not, as the sum of 4000 times 7 letters shows.
    QVERIFY(runs.size() > 1 && runs.size() <= 256);
    qsizetype length = 0;
    for (const RtfFormat::HiddenRun &run : runs) {
        length += run.text.size();
    }
    QCOMPARE(length, qsizetype(4000 * 7));
}

// expected is the body, an empty line and the list of notes. In "a1b2ci" the letters a, b and c
// are text and 1, 2 and i the marks. Footnotes and endnotes count apart, so the third note is the
// first endnote.
void TestRtfReader::noteMarksFollowTheDocumentsNumbering_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("endnoteFormat");

    QTest::newRow("Word's defaults: digits, endnotes in small roman numerals")
        << QByteArray() << QStringLiteral("a1b2ci\n\n1 satu\n2 dua\ni tiga") << int(RtfFormat::LowerRoman);
    QTest::newRow("roman footnotes, capital letter endnotes")
        << QByteArray("\\ftnnrlc\\aftnnauc") << QStringLiteral("aibiicA\n\ni satu\nii dua\nA tiga")
        << int(RtfFormat::UpperLetter);
    QTest::newRow("symbols") << QByteArray("\\ftnnchi") << QStringLiteral("a*b\u2020ci\n\n* satu\n\u2020 dua\ni tiga")
                             << int(RtfFormat::LowerRoman);
    // Starting at 5 in letters gives e and f. The start number is the footnotes' only, so the
    // endnote is 1.
    QTest::newRow("letters from a start number")
        << QByteArray("\\ftnstart5\\ftnnalc\\aftnnar") << QStringLiteral("aebfc1\n\ne satu\nf dua\n1 tiga")
        << int(RtfFormat::Decimal);
    // Set after \sectd, in the section's properties. It changes the footnotes, and the endnotes
    // keep the default.
    QTest::newRow("the section's numbering")
        << QByteArray("\\sectd\\sftnnruc") << QStringLiteral("aIbIIci\n\nI satu\nII dua\ni tiga")
        << int(RtfFormat::LowerRoman);
}

void TestRtfReader::noteMarksFollowTheDocumentsNumbering()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    QFETCH(int, endnoteFormat);
    // The first note follows the group of its mark and the second stands inside it; both forms
    // have to give one mark. \ftnalt makes the third an endnote.
    const QByteArray rtf =
        "{\\rtf1" + settings +
        " a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} satu}b{\\super\\chftn{\\footnote\\pard"
        "{\\super\\chftn} dua}}c{\\super\\chftn}{\\footnote\\ftnalt\\pard{\\super\\chftn} tiga}\\par}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), expected);
    // The mark of the third note is an endnote's, numbered in the endnotes' format, and names its note.
    const QTextCharFormat mark = charFormatAt(document, int(expected.indexOf(QLatin1Char('c'))) + 1);
    QCOMPARE(mark.intProperty(RtfFormat::NoteKindProperty), int(RtfFormat::Endnote));
    QCOMPARE(mark.intProperty(RtfFormat::NoteNumberFormatProperty), endnoteFormat);
    // Notes have one running number over both kinds, whatever their marks show. The mark carries
    // it, and so does the note's paragraph at the end, which is how the two find each other.
    QCOMPARE(mark.intProperty(RtfFormat::NoteReferenceProperty), 3);
    QCOMPARE(mark.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(document.lastBlock().blockFormat().intProperty(RtfFormat::NoteTextProperty), 3);
}

void TestRtfReader::tablesKeepMergesBordersAndNesting()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fileBytes(ownFile(QStringLiteral("daftar-libreoffice.rtf"))), &document));
    QList<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            tables.append(table);
        }
    }
    // The children of the root frame are the outer tables only. The nested one is a child of its
    // table and is looked for there.
    QCOMPARE(tables.size(), 2);
    QTextTable *plan = tables.at(0);
    QCOMPARE(plan->rows(), 4);
    QCOMPARE(plan->columns(), 3);
    // \clvmgf over \clvmrg: one cell two rows high; the last row's single wide cell spans the three columns.
    QCOMPARE(plan->cellAt(1, 0).rowSpan(), 2);
    // Row 2, column 0 is covered by the merged cell, so Qt answers with the cell that starts in
    // row 1. The text in column 1 of that row must not slip into the covered place.
    QCOMPARE(plan->cellAt(2, 0).row(), 1);
    QCOMPARE(plan->cellAt(3, 0).columnSpan(), 3);
    QCOMPARE(plan->cellAt(2, 1).firstCursorPosition().block().text(), QStringLiteral("Penyiangan"));
    // Borders and shading of the cells, the table's own frame left off.
    const QTextTableCellFormat heading = plan->cellAt(0, 1).format().toTableCellFormat();
    QCOMPARE(heading.background().color(), QColor(221, 232, 203));
    QCOMPARE(heading.verticalAlignment(), QTextCharFormat::AlignMiddle);
    const QTextTableCellFormat body = plan->cellAt(1, 1).format().toTableCellFormat();
    QCOMPARE(body.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QVERIFY(body.topBorder() >= 1.0);
    QCOMPARE(body.leftBorderBrush().color(), QColor(0, 0, 0));
    // The lines come from the cells. A border on the table as well would be drawn in addition to
    // theirs.
    QCOMPARE(plan->format().border(), 0.0);
    // The nested table stands in the second cell of the other table, after the cell's first paragraph.
    QTextTable *staff = tables.at(1);
    QCOMPARE(staff->rows(), 1);
    QCOMPARE(staff->columns(), 2);
    QTextTable *nested = nullptr;
    for (QTextFrame *frame : staff->childFrames()) {
        nested = qobject_cast<QTextTable *>(frame);
    }
    QVERIFY(nested != nullptr);
    QCOMPARE(nested->rows(), 2);
    QCOMPARE(nested->columns(), 2);
    QCOMPARE(nested->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("Pembibitan"));
    // Looks up the cell that holds the nested table's first position, and that has to be the
    // second column.
    QCOMPARE(staff->cellAt(nested->firstPosition()).column(), 1);
}

void TestRtfReader::stylesAreApplied()
{
    // The heading names its paragraph style and the Latin name its character style, without repeating them.
    QTextDocument document;
    QVERIFY(RtfReader::read(fileBytes(ownFile(QStringLiteral("catatan-word.rtf"))), &document));
    const QTextBlock heading = document.firstBlock();
    QCOMPARE(heading.text(), QStringLiteral("PERATURAN DESA SUKAMAJU"));
    QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // 16 pixels are 240 twips of space before, and here they come from the style, which the reader
    // has to look up.
    QCOMPARE(heading.blockFormat().topMargin(), 16.0);
    const QTextCharFormat headingFormat = charFormatAt(document, heading.position());
    QCOMPARE(headingFormat.fontWeight(), int(QFont::Bold));
    QCOMPARE(headingFormat.fontPointSize(), 16.0);
    QCOMPARE(headingFormat.foreground().color(), QColor(31, 56, 100));
    const int latin = int(document.toPlainText().indexOf(QStringLiteral("Shorea")));
    QVERIFY(latin > 0);
    QVERIFY(charFormatAt(document, latin).fontItalic());
    QCOMPARE(charFormatAt(document, latin).foreground().color(), QColor(0, 0, 255));
    QVERIFY(!charFormatAt(document, latin - 2).fontItalic());
}

void TestRtfReader::pageTextsAndTitleAreKept()
{
    QTextDocument word;
    QVERIFY(RtfReader::read(fileBytes(ownFile(QStringLiteral("catatan-word.rtf"))), &word));
    QCOMPARE(RtfFormat::pageText(word, RtfFormat::Header).toPlainText(),
             QStringLiteral("Peraturan Desa Sukamaju \u2013 halaman 1"));
    QCOMPARE(RtfFormat::documentTitle(word), QStringLiteral("Peraturan Desa Sukamaju"));
    // The header is kept apart from the body, so its words must not be found in the body's text.
    QVERIFY(!word.toPlainText().contains(QStringLiteral("halaman")));

    QTextDocument writer;
    QVERIFY(RtfReader::read(fileBytes(ownFile(QStringLiteral("daftar-libreoffice.rtf"))), &writer));
    QCOMPARE(RtfFormat::pageText(writer, RtfFormat::Header).toPlainText(),
             QStringLiteral("Kabupaten Hijau \u2013 Dinas Kehutanan"));
    // A page text is a document fragment. To look at the formats of its characters it has to be
    // put into a document first.
    QTextDocument footer;
    QTextCursor(&footer).insertFragment(RtfFormat::pageText(writer, RtfFormat::Footer));
    QCOMPARE(footer.toPlainText(), QStringLiteral("Halaman 1"));
    // The page number is a field the printer fills in.
    QCOMPARE(charFormatAt(footer, 8).intProperty(RtfFormat::PageFieldProperty), int(RtfFormat::PageNumberField));
    QVERIFY(RtfFormat::pageText(writer, RtfFormat::FirstHeader).isEmpty());
}

void TestRtfReader::pageSetupIsRead_data()
{
    // The values are twips as in the file, not pixels. 0 means that the file does not say, and the
    // reader does not fill in a default.
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QList<int>>("expected"); // width, height, left, right, top, bottom, header, footer

    QTest::newRow("A4 with Word's margins")
        << QByteArray("\\paperw11906\\paperh16838\\margl1701\\margr1134\\margt1134\\margb1418\\headery708"
                      "\\footery709")
        << QList<int>{11906, 16838, 1701, 1134, 1134, 1418, 708, 709};
    // The width is already the larger side, so \landscape must not turn the sizes a second time.
    QTest::newRow("landscape with the sizes already swapped")
        << QByteArray("\\paperw16838\\paperh11906\\landscape\\margl1440")
        << QList<int>{16838, 11906, 1440, 0, 0, 0, 0, 0};
    // Here the sizes are given as for upright paper and are turned: 12240 by 15840 becomes 15840
    // by 12240. \landscape comes before the sizes, so the turn can be made only once all of them
    // are known.
    QTest::newRow("landscape given with the portrait sizes")
        << QByteArray("\\landscape\\paperw12240\\paperh15840") << QList<int>{15840, 12240, 0, 0, 0, 0, 0, 0};
    QTest::newRow("section margins are not the document's")
        << QByteArray("\\paperw12240\\sectd\\marglsxn3000\\pgwsxn9000") << QList<int>{12240, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("nothing said") << QByteArray() << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TestRtfReader::pageSetupIsRead()
{
    QFETCH(QByteArray, words);
    QFETCH(QList<int>, expected);
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1" + words + " Pasal 1\\par}", &document));
    const RtfFormat::PageSetup setup = RtfFormat::pageSetup(document);
    const QList<int> read{setup.paperWidth, setup.paperHeight,  setup.leftMargin,     setup.rightMargin,
                          setup.topMargin,  setup.bottomMargin, setup.headerDistance, setup.footerDistance};
    QCOMPARE(read, expected);
    QCOMPARE(document.toPlainText(), QStringLiteral("Pasal 1"));
}

void TestRtfReader::laterSectionsKeepTheirPageTexts()
{
    // Three sections: the second has its own header and a first-page footer (\titlepg), the third only a
    // footer; a \headerf without \titlepg is not used. The first section's texts stay the document's own.
    const QByteArray rtf =
        "{\\rtf1\\paperw11906\\sectd{\\header Bab I}{\\footer Hal}"
        "Satu\\par Dua\\sect"
        "\\sectd\\titlepg{\\header Bab II}{\\footerf Awal Bab II}{\\headerl Kiri}Tiga\\par Empat\\sect"
        "\\sectd{\\headerf Tidak dipakai}{\\footer Lampiran}Lima\\sect\\sectd{\\header Sisa}}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("Satu\nDua\nTiga\nEmpat\nLima"));
    QCOMPARE(RtfFormat::pageText(document, RtfFormat::Header).toPlainText(), QStringLiteral("Bab I"));
    QCOMPARE(RtfFormat::pageText(document, RtfFormat::Footer).toPlainText(), QStringLiteral("Hal"));

    const QList<RtfFormat::SectionPageTexts> sections = RtfFormat::sectionPageTexts(document);
    QCOMPARE(sections.size(), 2); // the section after the last paragraph starts no page
    QCOMPARE(sections.at(0).texts[RtfFormat::Header].toPlainText(), QStringLiteral("Bab II"));
    QCOMPARE(sections.at(0).texts[RtfFormat::FirstFooter].toPlainText(), QStringLiteral("Awal Bab II"));
    QVERIFY(sections.at(0).texts[RtfFormat::Footer].isEmpty());     // as the section before
    QVERIFY(sections.at(0).texts[RtfFormat::LeftHeader].isEmpty()); // no \facingp
    QVERIFY(sections.at(1).texts[RtfFormat::Header].isEmpty());
    QVERIFY(sections.at(1).texts[RtfFormat::FirstHeader].isEmpty());
    QCOMPARE(sections.at(1).texts[RtfFormat::Footer].toPlainText(), QStringLiteral("Lampiran"));

    QList<int> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // 0 is a real value, the first entry of the list of sections, and intProperty also gives 0
        // for a property that is not set. Hence hasProperty first and -1 for none.
        marks.append(format.hasProperty(RtfFormat::SectionStartProperty)
                         ? format.intProperty(RtfFormat::SectionStartProperty)
                         : -1);
    }
    // Only the first paragraph of a later section is marked, and the mark is the index in the
    // list: Tiga starts entry 0 and Lima entry 1. The first section has no mark, as its texts are
    // the document's own.
    QCOMPARE(marks, (QList<int>{-1, -1, 0, -1, 1}));
}

void TestRtfReader::sectionBreaksStartPagesAsTheySay_data()
{
    QTest::addColumn<QByteArray>("breakWords");
    QTest::addColumn<bool>("newPage");

    QTest::newRow("the default") << QByteArray("\\sectd ") << true;
    QTest::newRow("\\sbkpage") << QByteArray("\\sectd\\sbkpage ") << true;
    QTest::newRow("\\sbkodd") << QByteArray("\\sectd\\sbkodd ") << true;
    QTest::newRow("\\sbkeven") << QByteArray("\\sectd\\sbkeven ") << true;
    QTest::newRow("\\sbknone") << QByteArray("\\sectd\\sbknone ") << false;
    QTest::newRow("\\sbkcol") << QByteArray("\\sectd\\sbkcol ") << false;
}

void TestRtfReader::sectionBreaksStartPagesAsTheySay()
{
    // The words end with a space, which closes the last control word so that "Dua" is not read as
    // part of it.
    QFETCH(QByteArray, breakWords);
    QFETCH(bool, newPage);
    // The first section is continuous: its own kind of break says nothing of the next one's.
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1\\sectd\\sbknone Satu\\sect" + breakWords + "Dua\\par Tiga\\par}", &document));
    QCOMPARE(document.blockCount(), 3);
    const auto breaksBefore = [&document](int block) {
        // The policy is a set of flags, so the one for a break before is tested by itself.
        return bool(document.findBlockByNumber(block).blockFormat().pageBreakPolicy() &
                    QTextFormat::PageBreak_AlwaysBefore);
    };
    QVERIFY(!breaksBefore(0));
    QCOMPARE(breaksBefore(1), newPage);
    // The break belongs to the first paragraph of the section only and is not carried on to the
    // next, as alignment is.
    QVERIFY(!breaksBefore(2));
    QCOMPARE(document.findBlockByNumber(1).blockFormat().intProperty(RtfFormat::SectionStartProperty), 0);
}

namespace {

// A layout that lays out nothing and counts the characters of the blocks it is told have changed: what a
// real layout would lay out again.
class CountingLayout : public QAbstractTextDocumentLayout
{
public:
    explicit CountingLayout(QTextDocument *document) : QAbstractTextDocumentLayout(document) {}

    qint64 work = 0;

    // The base class declares these as pure virtual. The test needs no drawing or geometry, so
    // they return empty answers.
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return QSizeF(); }
    QRectF frameBoundingRect(QTextFrame *) const override { return QRectF(); }
    QRectF blockBoundingRect(const QTextBlock &) const override { return QRectF(); }

protected:
    // Counts the whole length of each block that the change touches, not just the new characters,
    // because a real layout breaks the whole paragraph into lines again. Adding 6 characters to a
    // paragraph of 1000 costs about 1000.
    void documentChanged(int from, int, int charsAdded) override
    {
        const QTextDocument *doc = document();
        for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= from + charsAdded;
             block = block.next()) {
            work += block.length();
        }
    }
};

} // namespace

void TestRtfReader::documentIsLaidOutOnce_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QByteArray runs = "{\\rtf1 ";
    QByteArray paragraphs = "{\\rtf1 ";
    QByteArray cells = "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000 ";
    // 4000 pieces each of one kind: runs in a single paragraph, short paragraphs, and cells. The
    // row definition is given once and holds for all 1000 rows, a \row following each fourth cell.
    for (int i = 0; i < 4000; ++i) {
        runs += i % 2 == 0 ? "{\\b hutan} " : "{\\i lindung} ";
        paragraphs += "Pasal " + QByteArray::number(i) + "\\par ";
        cells += "\\pard\\intbl sel " + QByteArray::number(i) + "\\cell" + (i % 4 == 3 ? "\\row " : " ");
    }
    QTest::newRow("runs in one paragraph") << runs + "}";
    QTest::newRow("paragraphs") << paragraphs + "}";
    QTest::newRow("table cells") << cells + "}";
}

void TestRtfReader::documentIsLaidOutOnce()
{
    // Each run inserted into a document with a layout made the layout redo the paragraph so far: quadratic
    // work. Read as one edit, the layout is told of each character once.
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    // Its parent is the document, which deletes it.
    auto *layout = new CountingLayout(&document);
    document.setDocumentLayout(layout);
    QVERIFY(RtfReader::read(rtf, &document));
    QVERIFY(document.characterCount() > 1);
    // The room allowed is twice the text and a little more. The runs make about 28000 characters,
    // so the limit is near 56000. Laying out the paragraph again for each of the 4000 runs would
    // come to about 4000 x 14000 = 56 million.
    QVERIFY2(
        layout->work <= 2 * qint64(document.characterCount()) + 16,
        qPrintable(QStringLiteral("%1 characters laid out for %2").arg(layout->work).arg(document.characterCount())));
    // The reader may switch undo off while it fills the document, but it has to be on again
    // afterwards, and there must be nothing to undo: a step back would otherwise empty a document
    // just opened.
    QVERIFY(document.isUndoRedoEnabled());
    QVERIFY(!document.isUndoAvailable());
}

void TestRtfReader::extremeParametersAreBounded()
{
    // Parameters at the ends of the 32-bit range: nothing overflows (UBSan checks this), lengths are bounded.
    QTextDocument document;
    // -2147483648 has no positive counterpart in 32 bits, so a plain change of sign, as an exact
    // \sl needs, would overflow. The differences between \trleft and \cellx go beyond 32 bits as
    // well.
    QVERIFY(RtfReader::read("{\\rtf1\\sl-2147483648\\li2147483647\\fi-2147483648\\sb2147483647\\tx-2147483648"
                            "\\tx2147483647 a\\tab b\\par\\pard\\ls-2147483648\\ilvl2147483647 c\\par"
                            "\\trowd\\trleft-2147483648\\cellx-2147483648\\cellx2147483647\\pard\\intbl d\\cell\\row}",
                            &document));
    QCOMPARE(wordsOf(document.toPlainText()), (QStringList{"a", "b", "c", "d"}));
    const QTextBlockFormat format = document.firstBlock().blockFormat();
    QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    // 316800 twips are 220 inches, or 21120 pixels. The height must also stay above zero, or the
    // lines would lie on top of each other.
    QVERIFY(format.lineHeight() > 0 && format.lineHeight() <= 316800 / 15.0);
    QVERIFY(format.leftMargin() <= 316800 / 15.0);
    QVERIFY(format.textIndent() >= -316800 / 15.0);
}

// The class is declared in this source file and not in a header, so the code that moc makes for it
// has to be included here, after the class.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
