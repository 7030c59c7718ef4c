/*
 * Checks how documents are named, written and read in the four export formats: rich text, plain
 * text, HTML and OpenDocument. Most tests build a QTextDocument, send it through writeDocumentFile
 * or encodeDocument, and then look at the bytes or read them back with readDocumentFile. HTML,
 * plain text and RTF make the round trip; OpenDocument can only be written, so its archive is
 * opened with the zipEntry helper. The rest covers file names and types, the decoding of plain
 * text, and failures that must leave the target document as it was.
 */
#include "base/Failure.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"
#include "viewer/Highlighting.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <memory>

#include <zlib.h>

using namespace verdalis::viewer;
using verdalis::Failure;
using verdalis::testing::readFileForTest;
using verdalis::testing::writeFile;

// Lets the enum serve as a column type in formats_data() and be fetched again in formats().
Q_DECLARE_METATYPE(verdalis::viewer::DocumentFormat)

namespace {

// A regulation in small: a centred bold title, a paragraph with a highlighted word, a table.
void buildRegulation(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("PERATURAN MENTERI KEHUTANAN"), bold);
    // An explicit empty block format ends the centring, which the new paragraph would otherwise
    // take over from the title. The empty character format in the next call does the same for the
    // bold type.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("(1) Kawasan hutan lindung dijaga bersama masyarakat; biaya €5."),
                      QTextCharFormat());
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Zona"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Luas"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Inti"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("120 ha"));
    // Comes last so that the highlight lies over finished text. The paragraph holds "hutan" once;
    // the capitals inside "KEHUTANAN" in the title are not marked, which the RTF round trip relies
    // on when it expects a single highlighted word.
    highlightSearchText(&document, QStringLiteral("hutan"), false);
}

// Folds each run of spaces and line breaks into one space, since a table or paragraph may come
// back from a file with different breaks around the same words.
QString wordsOf(const QString &text)
{
    return text.simplified();
}

// One entry of a zip archive (an OpenDocument file), inflated by the system's zlib, loaded at run time.
QByteArray zipEntry(const QByteArray &zip, const QByteArray &name)
{
    // Reads a little-endian number by starting at its highest byte: the bytes 08 00 give 0 first
    // and then 0 << 8 | 8, which is 8.
    auto number = [&zip](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(zip.at(at + i));
        }
        return value;
    };
    // Walks from one local file header to the next by its signature. The fixed part of a header is
    // 30 bytes, so a match too close to the end of the data stops the loop before any field is
    // read.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0 && at + 30 <= zip.size();
         at = zip.indexOf("PK\x03\x04", at + 4)) {
        const quint32 method = number(at + 8, 2);
        // Both sizes come from the local header, so the archive has to state them there and not in
        // a record after the data.
        const quint32 size = number(at + 18, 4);
        const quint32 expanded = number(at + 22, 4);
        const quint32 nameLength = number(at + 26, 2);
        const quint32 extraLength = number(at + 28, 2);
        if (zip.mid(at + 30, nameLength) != name) {
            continue;
        }
        // The data starts after the fixed 30 bytes, the name and the extra field, whose lengths
        // differ from entry to entry.
        const QByteArray data = zip.mid(at + 30 + nameLength + extraLength, size);
        // Method 0 means stored without compression, so the bytes are returned as they are and
        // zlib is not needed.
        if (method == 0) {
            return data;
        }
        QLibrary zlib(QStringLiteral("z"), 1);
        using Init = int (*)(z_stream *, int, const char *, int);
        using Inflate = int (*)(z_stream *, int);
        // In zlib.h inflateInit2 is a macro; the function the library exports is inflateInit2_,
        // which also takes the version and the size of the stream structure.
        auto init = reinterpret_cast<Init>(zlib.resolve("inflateInit2_"));
        auto inflate = reinterpret_cast<Inflate>(zlib.resolve("inflate"));
        auto end = reinterpret_cast<Inflate>(zlib.resolve("inflateEnd"));
        // Method 8 is deflate, the only compression handled here. An empty result is also what
        // callers see when zlib cannot be loaded, and they skip their archive checks on it.
        if (method != 8 || init == nullptr || inflate == nullptr || end == nullptr) {
            return QByteArray();
        }
        // The buffer gets the full expanded size in advance, so that a single inflate call can
        // finish the entry.
        QByteArray out(qsizetype(expanded), '\0');
        z_stream stream{};
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        // Negative window bits select raw deflate data: a zip entry has no zlib header or checksum
        // around it.
        if (init(&stream, -MAX_WBITS, ZLIB_VERSION, int(sizeof(z_stream))) != Z_OK) {
            return QByteArray();
        }
        // With Z_FINISH, Z_STREAM_END is reported only if the whole entry was decoded into the
        // buffer; any other result is turned into an empty array below.
        const int result = inflate(&stream, Z_FINISH);
        end(&stream, 0);
        return result == Z_STREAM_END ? out : QByteArray();
    }
    return QByteArray();
}

} // namespace

class TestDocumentFormat : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test and each data row gets its own folder, so files of the same name from an
        // earlier row cannot influence a later one.
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // Type numbers start at 1, in the order of exportFileTypes(). Only type 1 changes the
        // name, and only if ".rtf" in lower case occurs nowhere in it: "report.RTF" gains a second
        // extension, while "old.rtf.bak" is left alone.
        QTest::newRow("first type appends .rtf") << "report" << 1 << "report.rtf";
        QTest::newRow("upper-case extension is not .rtf") << "report.RTF" << 1 << "report.RTF.rtf";
        QTest::newRow(".rtf anywhere counts") << "old.rtf.bak" << 1 << "old.rtf.bak";
        QTest::newRow("second type keeps the name") << "report" << 2 << "report";
        QTest::newRow("HTML keeps the name") << "report.htm" << 3 << "report.htm";
    }

    void exportNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(exportFileName(typed, type), expected);
    }

    void typeChange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // Unlike exportFileName, this replaces the extension: the part after the last dot goes and
        // that of the new type takes its place, so "a.b.rtf" becomes "a.b.txt".
        QTest::newRow("rtf to plain text") << "report.rtf" << 2 << "report.txt";
        QTest::newRow("to HTML") << "report.rtf" << 3 << "report.htm";
        QTest::newRow("to OpenDocument") << "report.txt" << 4 << "report.odt";
        QTest::newRow("back to rich text") << "report.odt" << 1 << "report.rtf";
        QTest::newRow("folder is dropped") << "/tmp/x/report.rtf" << 2 << "report.txt";
        QTest::newRow("no extension gets one") << "report" << 2 << "report.txt";
        QTest::newRow("only the last extension changes") << "a.b.rtf" << 2 << "a.b.txt";
        // There are four types, so 5 is out of range and must not touch the name.
        QTest::newRow("unknown type leaves it") << "report.rtf" << 5 << "report.rtf";
        QTest::newRow("empty stays empty") << "" << 2 << "";
    }

    void typeChange()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(fileNameForType(typed, type), expected);
    }

    void fileTypes()
    {
        const QStringList types = exportFileTypes();
        QCOMPARE(types.size(), 4);
        for (int i = 0; i < types.size(); ++i) {
            // The list index counts from 0 and the type number from 1, which leaves 0 free to mean
            // a filter that is not one of the four.
            QCOMPARE(exportTypeOf(types[i]), i + 1);
        }
        QCOMPARE(exportTypeOf(QStringLiteral("All files (*)")), 0);
        QVERIFY(types[2].contains(QLatin1String("*.htm")));
        QVERIFY(types[3].contains(QLatin1String("*.odt")));
    }

    void formats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DocumentFormat>("format");
        QTest::newRow("rtf") << "a.rtf" << DocumentFormat::Rtf;
        QTest::newRow("RTF upper case") << "a.RTF" << DocumentFormat::Rtf;
        QTest::newRow("txt") << "a.TXT" << DocumentFormat::PlainText;
        QTest::newRow("htm") << "a.htm" << DocumentFormat::Html;
        QTest::newRow("html") << "a.Html" << DocumentFormat::Html;
        QTest::newRow("odt") << "a.odt" << DocumentFormat::OpenDocument;
        // The extension is compared without regard to case, and whatever is not recognised falls
        // back to rich text; the same goes for names without an extension and for ".mil" files.
        QTest::newRow("other extension is rich text") << "old.rtf.bak" << DocumentFormat::Rtf;
        QTest::newRow("no extension is rich text") << "report" << DocumentFormat::Rtf;
        QTest::newRow("mil is rich text") << "123.mil" << DocumentFormat::Rtf;
    }

    void formats()
    {
        QFETCH(QString, name);
        QFETCH(DocumentFormat, format);
        QCOMPARE(formatForFileName(name), format);
    }

    void rtfExportReadsBackTheSame()
    {
        QTextDocument document;
        buildRegulation(document);
        const QString path = m_tmp->filePath(QStringLiteral("peraturan.rtf"));
        writeDocumentFile(document, path);
        const QByteArray bytes = readFileForTest(path);
        QVERIFY(bytes.startsWith("{\\rtf1"));
        // The highlight is written as a character background, the RTF control word \chcbpat.
        QVERIFY(bytes.contains("\\chcbpat"));

        QTextDocument back;
        readDocumentFile(path, &back);
        QCOMPARE(wordsOf(back.toPlainText()), wordsOf(document.toPlainText()));
        const QTextBlock title = back.begin();
        QCOMPARE(title.text(), QStringLiteral("PERATURAN MENTERI KEHUTANAN"));
        QVERIFY(title.blockFormat().alignment() & Qt::AlignHCenter);
        // The first fragment carries the bold type, which shows that character formats survive the
        // trip and not just the alignment of the paragraph.
        QCOMPARE(title.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        // The highlighted word comes back highlighted, and only it.
        QStringList lit;
        // Formats belong to fragments, the runs of equal format inside a block, so finding the
        // highlighted text takes a loop over blocks and one over their fragments. A fragment
        // without a background yields a default brush, whose colour is black and does not match.
        for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().background().color() == searchHighlightColour()) {
                    lit.append(it.fragment().text());
                }
            }
        }
        // One entry with the exact word means that the highlight neither spread to its neighbours
        // nor was split into several runs.
        QCOMPARE(lit, QStringList{QStringLiteral("hutan")});
        QTextCursor cursor(&back);
        cursor.movePosition(QTextCursor::End);
        // Accepts either a cursor that ends up inside a table or the text of the last cell
        // somewhere in the document, so the place of the table at the end is not fixed.
        QVERIFY(cursor.currentTable() || back.toPlainText().contains(QStringLiteral("120 ha")));
    }

    void plainTextExportEqualsTheText()
    {
        QTextDocument document;
        buildRegulation(document);
        const QString path = m_tmp->filePath(QStringLiteral("peraturan.txt"));
        writeDocumentFile(document, path);
        // The file is UTF-8, so the euro sign of the sample paragraph has to survive as well.
        QCOMPARE(QString::fromUtf8(readFileForTest(path)), document.toPlainText());
        QTextDocument back;
        readDocumentFile(path, &back);
        QCOMPARE(back.toPlainText(), document.toPlainText());
    }

    void htmlAndOpenDocumentExports()
    {
        QTextDocument document;
        buildRegulation(document);
        const QString html = m_tmp->filePath(QStringLiteral("peraturan.htm"));
        writeDocumentFile(document, html);
        const QByteArray htmlBytes = readFileForTest(html);
        // This is the search highlight, 166, 202, 240, in the red-first notation of HTML.
        QVERIFY(htmlBytes.contains("background-color:#a6caf0"));
        QTextDocument back;
        readDocumentFile(html, &back);
        QCOMPARE(wordsOf(back.toPlainText()), wordsOf(document.toPlainText()));

        const QString odt = m_tmp->filePath(QStringLiteral("peraturan.odt"));
        writeDocumentFile(document, odt);
        // "PK" begins a zip archive, the container of an OpenDocument file.
        QVERIFY(readFileForTest(odt).startsWith("PK"));
        QTextDocument untouched;
        untouched.setPlainText(QStringLiteral("tetap"));
        // Reading this format back is refused with a Failure, and that must happen before the
        // target is cleared: the text set above has to be still there afterwards.
        QVERIFY_THROWS_EXCEPTION(Failure, readDocumentFile(odt, &untouched));
        QCOMPARE(untouched.toPlainText(), QStringLiteral("tetap"));
    }

    void plainTextExportLeavesOutPicturePlaceholders()
    {
        QTextDocument document;
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The image formats below refer to the picture by this name; the document looks the name
        // up among its resources.
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("peta:1")), image);
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Peta: "));
        QTextImageFormat described;
        described.setName(QStringLiteral("peta:1"));
        described.setProperty(RtfFormat::PictureDescriptionProperty, QStringLiteral("Sketsa petak 12"));
        cursor.insertImage(described);
        // The empty format keeps the text from taking over the image format of the picture just
        // inserted.
        cursor.insertText(QStringLiteral(", tanpa keterangan: "), QTextCharFormat());
        QTextImageFormat plain;
        plain.setName(QStringLiteral("peta:1"));
        cursor.insertImage(plain);
        cursor.insertImage(plain);
        cursor.insertText(QStringLiteral("."), QTextCharFormat());
        // Qt keeps an inline picture as the object replacement character U+FFFC. The export puts
        // the description in its place, or nothing if there is none, so the two plain pictures
        // leave no trace between the space and the full stop.
        const QString expected = QStringLiteral("Peta: Sketsa petak 12, tanpa keterangan: .");
        QCOMPARE(plainTextOf(document), expected);
        const QString path = m_tmp->filePath(QStringLiteral("peta.txt"));
        writeDocumentFile(document, path);
        QCOMPARE(QString::fromUtf8(readFileForTest(path)), expected);
    }

    // The plain text export writes the markers Qt draws for lists before their paragraphs, a picture's
    // description in a list paragraph where the picture stands, and a list in a table cell too.
    void plainTextExportWritesListMarkers()
    {
        QTextDocument document;
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("peta:1")), image);
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Menimbang:"));
        cursor.insertBlock();
        QTextListFormat letters;
        letters.setStyle(QTextListFormat::ListLowerAlpha);
        letters.setNumberPrefix(QStringLiteral("("));
        letters.setNumberSuffix(QStringLiteral(")"));
        // Turns the current paragraph into the first list item; with the prefix and suffix set
        // above its marker is "(a)".
        cursor.createList(letters);
        cursor.insertText(QStringLiteral("bahwa peta "));
        QTextImageFormat described;
        described.setName(QStringLiteral("peta:1"));
        described.setProperty(RtfFormat::PictureDescriptionProperty, QStringLiteral("Sketsa petak 12"));
        cursor.insertImage(described);
        cursor.insertText(QStringLiteral(" berlaku;"), QTextCharFormat());
        // A plain insertBlock takes over the block format and with it the list, so this paragraph
        // becomes "(b)". The one after it gets a fresh block format and so leaves the list.
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("bahwa hutan lestari;"));
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("Mengingat:"));
        QTextTable *table = cursor.insertTable(1, 2);
        cursor = table->cellAt(0, 1).firstCursorPosition();
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("sel"));
        // A marker is followed by a tab. After "Mengingat:" the empty first cell gives the blank
        // line, the second cell gives the bullet line, and the last line break comes from the
        // empty paragraph that Qt keeps after a table.
        const QString expected = QStringLiteral("Menimbang:\n(a)\tbahwa peta Sketsa petak 12 berlaku;\n"
                                                "(b)\tbahwa hutan lestari;\nMengingat:\n\n\u2022\tsel\n");
        QCOMPARE(plainTextOf(document), expected);
        // Without pictures the same: the list alone makes the markers.
        QTextDocument lists;
        QTextCursor other(&lists);
        other.insertText(QStringLiteral("Satu"));
        // The list is made on the first paragraph after its text, and the next block joins it,
        // which gives the numbers 1 and 2.
        other.createList(QTextListFormat::ListDecimal);
        other.insertBlock();
        other.insertText(QStringLiteral("Dua"));
        QCOMPARE(plainTextOf(lists), QStringLiteral("1.\tSatu\n2.\tDua"));
        const QString path = m_tmp->filePath(QStringLiteral("daftar.txt"));
        writeDocumentFile(lists, path);
        QCOMPARE(QString::fromUtf8(readFileForTest(path)), QStringLiteral("1.\tSatu\n2.\tDua"));
    }

    // Pictures travel inside the exported file: the HTML carries each as PNG data, the OpenDocument
    // archive as a PNG of its own; a picture drawn from a metafile goes as the image the viewer shows.
    void picturesTravelInsideExports_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QSize>("pixels");
        QImage image(6, 3, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The size asked for in the RTF is in twips, 1440 to the inch: 900 by 450 would be 60 by
        // 30 pixels at 96 dpi. The test expects 6 by 3, so the export must carry the picture's own
        // pixels and not a scaled copy.
        QTest::newRow("PNG picture") << "{\\rtf1 Peta {\\pict\\pngblip\\picwgoal900\\pichgoal450 " + png.toHex() +
                                            "} akhir\\par}"
                                     << QSize(6, 3);
        // The metafile has no pixels of its own; the expected size is that of the image it was
        // drawn into when the document was read.
        QTest::newRow("Windows metafile")
            << readFileForTest(QFINDTESTDATA("data/pictures/lambang-word.rtf")) << QSize(300, 300);
    }

    void picturesTravelInsideExports()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QSize, pixels);
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf, &document));

        const QString html = QString::fromUtf8(encodeDocument(document, DocumentFormat::Html));
        // Names of this form mean something only inside the document in memory and would be dead
        // references in a file.
        QVERIFY(!html.contains(QLatin1String("rtfimage:")));
        const QString marker = QStringLiteral("src=\"data:image/png;base64,");
        const qsizetype at = html.indexOf(marker);
        QVERIFY(at >= 0);
        const qsizetype start = at + marker.size();
        // The base64 data runs from the end of the marker to the quote that closes the attribute.
        const QByteArray data =
            QByteArray::fromBase64(html.mid(start, html.indexOf(QLatin1Char('"'), start) - start).toLatin1());
        QCOMPARE(QImage::fromData(data, "PNG").size(), pixels);
        // The page stands on its own: a reader of HTML finds the picture in it.
        QTextDocument fromHtml;
        fromHtml.setHtml(html);
        // Here the whole data address is needed and not just its base64 part: skipping the five
        // characters of src=" from the start of the marker leaves everything up to the closing
        // quote.
        const QString source = html.mid(at + 5, html.indexOf(QLatin1Char('"'), start) - at - 5);
        QCOMPARE(fromHtml.resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().size(), pixels);

        const QByteArray odt = encodeDocument(document, DocumentFormat::OpenDocument);
        const QByteArray content = zipEntry(odt, "content.xml");
        if (content.isEmpty()) {
            QSKIP("zlib could not be loaded to read the archive");
        }
        QVERIFY(content.contains("draw:image"));
        // The class [^"]+ stops at the quote that closes the attribute, so the match is the full
        // entry name inside the archive, ready to be passed to zipEntry.
        const QRegularExpression picture(QStringLiteral("Pictures/[^\"]+"));
        const QString name = picture.match(QString::fromUtf8(content)).captured();
        QVERIFY2(!name.isEmpty(), content.constData());
        QCOMPARE(QImage::fromData(zipEntry(odt, name.toUtf8())).size(), pixels);
    }

    void htmlExportTitleIsTheDocumentsOwn()
    {
        // The viewer names the document after the last file it wrote; that name is not a title.
        QTextDocument document;
        buildRegulation(document);
        document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("ekspor-lama.htm"));
        const QString path = m_tmp->filePath(QStringLiteral("baru.htm"));
        writeDocumentFile(document, path);
        QVERIFY(!readFileForTest(path).contains("ekspor-lama"));
        // The sample document has no title of its own, so the export must leave the element out
        // altogether and not write an empty one.
        QVERIFY(!readFileForTest(path).contains("<title>"));

        QVERIFY(RtfReader::read("{\\rtf1{\\info{\\title Peraturan <Desa> & Hutan}}isi\\par}", &document));
        // Set again after reading, so that the file name is the latest title Qt knows of; the
        // export still has to choose the one from the RTF \title group.
        document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("ekspor-lama.htm"));
        writeDocumentFile(document, path);
        const QByteArray html = readFileForTest(path);
        // The title comes from the document as plain text, so its angle brackets and ampersand
        // have to be escaped to stay text in HTML.
        QVERIFY2(html.contains("<title>Peraturan &lt;Desa&gt; &amp; Hutan</title>"), html.constData());
        QCOMPARE(html.count("<title>"), 1);
    }

    void openDocumentExportNamesTheDocumentsFonts()
    {
        QTextDocument document;
        // Differs from both fonts in the RTF below, so finding this name in the archive shows that
        // it came from the default font.
        document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
        QVERIFY(RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}\\f0 Pasal 1 {\\f1 kode} "
                                "selesai\\par}",
                                &document));
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        // This run names no font. Without the default font written out for it, the program that
        // opens the file would choose one itself.
        cursor.insertText(QStringLiteral("tanpa huruf sendiri"), QTextCharFormat());
        const QString path = m_tmp->filePath(QStringLiteral("huruf.odt"));
        writeDocumentFile(document, path);
        const QByteArray content = zipEntry(readFileForTest(path), "content.xml");
        if (content.isEmpty()) {
            QSKIP("zlib could not be loaded to read the archive");
        }
        QVERIFY(content.contains("fo:font-family=\"Times New Roman\""));
        QVERIFY(content.contains("fo:font-family=\"Courier New\""));
        QVERIFY(content.contains("fo:font-family=\"Liberation Serif\""));
        // Qt's writer still lists its empty default format, which no text uses.
        const qsizetype body = content.indexOf("<office:body>");
        // If the body were not found, the index would be -1 and the next check would search the
        // style definitions too.
        QVERIFY(body > 0);
        QVERIFY(!content.mid(body).contains("text:style-name=\"c0\""));
    }

    void unknownExtensionIsWrittenAsRichText()
    {
        QTextDocument document;
        buildRegulation(document);
        // exportFileName leaves such a name unchanged because it contains ".rtf", so the writer
        // really can be handed this extension; the content must then be rich text.
        const QString path = m_tmp->filePath(QStringLiteral("old.rtf.bak"));
        writeDocumentFile(document, path);
        QVERIFY(readFileForTest(path).startsWith("{\\rtf1"));
    }

    void plainTextDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // The bytes C3 A9 are valid UTF-8 for é and must not be read as two Windows-1252 letters.
        // With a byte order mark, as in the next row, the mark itself is dropped.
        QTest::newRow("UTF-8 without a mark") << QByteArray("hutan \xC3\xA9") << QStringLiteral(u"hutan é");
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBFhutan \xC3\xA9") << QStringLiteral(u"hutan é");
        // E9 followed by a space is not valid UTF-8, so the whole text is taken as Windows-1252,
        // where 80 is the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("hutan \xE9 \x80") << QStringLiteral(u"hutan é €");
    }

    void plainTextDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(decodePlainText(bytes), expected);
    }

    void dataThatIsNotRichTextShowsAsPlainText()
    {
        const QString path = m_tmp->filePath(QStringLiteral("bukan.rtf"));
        // The name says rich text, but the data does not begin with the RTF signature, so braces
        // and \par must show up literally and not be interpreted.
        QVERIFY(writeFile(path, "Ini bukan {rich} text\\par"));
        QTextDocument document;
        readDocumentFile(path, &document);
        QCOMPARE(document.toPlainText(), QStringLiteral("Ini bukan {rich} text\\par"));
    }

    void failuresLoseNothing()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("tetap"));
        // Reading must fail before the document is changed, so that a viewer keeps showing what it
        // had.
        QVERIFY_THROWS_EXCEPTION(Failure, readDocumentFile(m_tmp->filePath(QStringLiteral("hilang.rtf")), &document));
        QCOMPARE(document.toPlainText(), QStringLiteral("tetap"));

        const QString existing = m_tmp->filePath(QStringLiteral("ada.rtf"));
        QVERIFY(writeFile(existing, "lama"));
        // The folders in this path do not exist. Writing must report that with a Failure and not
        // create them silently.
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 writeDocumentFile(document, m_tmp->filePath(QStringLiteral("tidak/ada/x.rtf"))));
        QCOMPARE(readFileForTest(existing), QByteArray("lama"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// Building text documents, fonts and images from metafiles needs a GUI application, which this
// main function sets up.
QTEST_MAIN(TestDocumentFormat)
#include "tst_documentformat.moc"
