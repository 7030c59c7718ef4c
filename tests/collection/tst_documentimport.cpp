/*
 * Runs importDocument() and sourceFormatOf() on documents built in memory and written to a
 * temporary folder, then checks the text, the RTF, the kept PDF, the status lines and the failure
 * messages. The free functions come in pairs: some draw or assemble a fixture with known contents
 * and positions, others work out the same positions again and look for them through Poppler.
 * Office conversion is tested both with the real soffice and with a shell script put first on the
 * PATH, which logs how it was called. The folder is made anew before a test runs and removed after
 * it, and changes to the environment are undone by objects that restore the old value.
 */
#include "base/Failure.h"
#include "collection/DocumentImport.h"
#include "collection/ScanPdf.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <poppler-qt6.h>

#include <functional>
#include <optional>
#include <thread>

using namespace verdalis::collection;
using verdalis::Failure;
using verdalis::testing::readFileForTest;
using verdalis::testing::writeFile;

Q_DECLARE_METATYPE(verdalis::collection::SourceFormat)

namespace {

// QImage keeps its resolution in dots per metre: 300 dots per inch becomes 300 / 0.0254 =
// 11811.02, which is rounded to 11811.
constexpr double metersPerInch = 0.0254;

// The message of the Failure that `work` throws; empty when it throws none.
QString failureOf(const std::function<void()> &work)
{
    // Other exception types pass through. A Failure with an empty message would look the same as
    // success, so callers that expect a refusal check for words in the message.
    try {
        work();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return QString();
}

// Sets an environment variable for the life of the object and puts the old value back after it.
class ScopedVariable
{
public:
    // The name is kept as a bare pointer, not copied, so it has to outlive the object; the callers
    // here pass string literals.
    ScopedVariable(const char *name, const QByteArray &value) : m_name(name)
    {
        // A variable that is set but empty differs from one that is not set. The optional stays
        // empty for the second case, and the destructor then removes the variable instead of
        // leaving it empty.
        if (qEnvironmentVariableIsSet(name)) {
            m_old = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_old) {
            qputenv(m_name, *m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    // A copy would restore the variable a second time, perhaps after something else had changed
    // it.
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

// The text our RTF reader gives of RTF bytes.
QString textOfRtf(const QByteArray &rtf)
{
    // toPlainText() gives "\n" between paragraphs and a plain space for a no-break space, and puts
    // no line end after the last paragraph. Expected texts are therefore passed through
    // withoutFinalLineEnd() before they are compared with this.
    QTextDocument document;
    verdalis::viewer::readDocumentBytes(rtf, verdalis::viewer::DocumentFormat::Rtf, &document);
    return document.toPlainText();
}

// The text with its line ends as our reader of the written RTF gives them back.
QString withoutFinalLineEnd(const QString &text)
{
    // One line end is taken off at most: "a\n\n" becomes "a\n", so a surplus empty line still
    // shows up as a difference.
    return text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
}

// A decree of our own with a Windows-1252 letter, a Unicode dash, a no-break space, a line break inside a
// paragraph and spaces at a paragraph's end.
const QByteArray decreeRtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
                             "\\f0\\fs24 KEPUTUSAN BUPATI TENTANG R\\'c9BOISASI LERENG\\par\r\n"
                             "Kawasan hutan lindung \\u8212? dijaga bersama warga desa   \\par\r\n"
                             "Pasal\\~1\\line Penanaman kembali dimulai musim hujan.\\par\r\n"
                             "}\r\n";
const QString decreeText = QStringLiteral("KEPUTUSAN BUPATI TENTANG RÉBOISASI LERENG\n"
                                          "Kawasan hutan lindung — dijaga bersama warga desa\n"
                                          "Pasal 1\n"
                                          "Penanaman kembali dimulai musim hujan.\n");

// The font of our scanned pages: large and clear, a quarter of an inch high at `dotsPerInch`.
QFont scanFont(int dotsPerInch)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is set in pixels, so the picture's own resolution has no influence on the letters.
    // At 300 dpi it is 75 pixels, at 200 dpi 50.
    font.setPixelSize(dotsPerInch / 4);
    font.setBold(true);
    return font;
}

// Where line `index` of a scanned page starts: the left end of its baseline.
QPoint lineStart(qsizetype index, int dotsPerInch)
{
    // scannedPage() and drawnWords() both take their positions from here. If one of them placed
    // lines in its own way, the expected boxes would no longer match the picture.
    const QFontMetrics metrics(scanFont(dotsPerInch));
    // Margins are a third of an inch, 100 pixels at 300 dpi. The ascent is added because
    // drawText() takes a baseline, and the step of two line spacings leaves an empty line between
    // neighbours, so they read as separate lines and not as one paragraph.
    return QPoint(dotsPerInch / 3, dotsPerInch / 3 + metrics.ascent() + int(index) * metrics.lineSpacing() * 2);
}

// A page as a scanner gives it: black text in a large clear font on `paper`, at `dotsPerInch`.
QImage scannedPage(const QStringList &lines, QSize size, int dotsPerInch, QImage::Format format = QImage::Format_RGB32,
                   QColor paper = Qt::white)
{
    QImage image(size, format);
    image.fill(paper);
    // The PNG made from this image carries the resolution along, which is how the import can learn
    // the size of the page.
    image.setDotsPerMeterX(qRound(dotsPerInch / metersPerInch));
    image.setDotsPerMeterY(qRound(dotsPerInch / metersPerInch));
    QPainter painter(&image);
    painter.setFont(scanFont(dotsPerInch));
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.drawText(lineStart(i, dotsPerInch), lines.at(i));
    }
    return image;
}

// A word of a scanned page where scannedPage() draws it, in points: the ink of its letters, and its line from the
// font's ascent to its descent.
struct DrawnWord
{
    QString text;
    QRectF ink;
    QRectF line;
};

// Computes where the words stand from font metrics alone, without looking at the picture. The
// result can thus be held against a text layer that came from recognising the picture.
QList<DrawnWord> drawnWords(const QStringList &lines, int dotsPerInch)
{
    const QFontMetricsF metrics(scanFont(dotsPerInch));
    // A point is 1/72 inch. At 300 dpi the factor is 0.24, so the left margin of 100 pixels lies
    // at 24 points.
    const double points = 72.0 / dotsPerInch;
    const auto inPoints = [points](const QRectF &pixels) {
        return QRectF(pixels.topLeft() * points, pixels.size() * points);
    };
    QList<DrawnWord> words;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QPointF start = lineStart(i, dotsPerInch);
        // The band spans the whole line, not the single word; the words of one line share it. It
        // runs from ascent to descent around the baseline.
        const QRectF band(start.x(), start.y() - metrics.ascent(), metrics.horizontalAdvance(line),
                          metrics.ascent() + metrics.descent());
        qsizetype from = 0;
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The search goes on from the end of the previous word, so a word that occurs twice in
            // a line is found at its second place the second time.
            from = line.indexOf(word, from);
            // The word begins where the text before it ends, spaces included. tightBoundingRect()
            // is relative to the baseline origin, hence the shift by this point.
            const QPointF origin(start.x() + metrics.horizontalAdvance(line.left(from)), start.y());
            words.append({word, inPoints(metrics.tightBoundingRect(word).translated(origin)), inPoints(band)});
            from += word.size();
        }
    }
    return words;
}

QString describe(const QRectF &box)
{
    return QStringLiteral("%1,%2 to %3,%4").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom());
}

// Whether the text layer of `page` holds the `drawn` words in their order, each where it was drawn within two points:
// across its letters, and down over them without leaving its line. Empty when it does, else what differs.
QString mismatchOfLayer(Poppler::Page &page, const QList<DrawnWord> &drawn)
{
    constexpr double tolerance = 2.0;
    const std::vector<std::unique_ptr<Poppler::TextBox>> layer = page.textList();
    // The position in the layer only moves forward. Extra words in between are passed over, but a
    // word that comes too early in the layer counts as lacking.
    size_t at = 0;
    for (const DrawnWord &word : drawn) {
        while (at < layer.size() && layer.at(at)->text() != word.text) {
            ++at;
        }
        if (at == layer.size()) {
            // The message lists what the layer does hold, so a misread word can be told from one
            // in the wrong order.
            QStringList held;
            for (const std::unique_ptr<Poppler::TextBox> &box : layer) {
                held.append(box->text());
            }
            return QStringLiteral("the text layer lacks \"%1\" where it follows the words before it; it holds %2")
                .arg(word.text, held.join(QLatin1Char(' ')));
        }
        // Poppler gives the box in points from the top left corner of the page, the same system
        // drawnWords() uses.
        const QRectF box = layer.at(at)->boundingBox();
        // Left and right edges are held to the ink of the letters. A box that also reaches over
        // the next word fails here even though its text is right.
        const bool across =
            qAbs(box.left() - word.ink.left()) <= tolerance && qAbs(box.right() - word.ink.right()) <= tolerance;
        // The vertical check is looser, because a box may be as tall as the letters or as tall as
        // the line. Its top must lie between the line's top and the ink's top and its bottom
        // between the ink's bottom and the line's bottom, each with two points to spare.
        const bool down = box.top() <= word.ink.top() + tolerance && box.top() >= word.line.top() - tolerance &&
                          box.bottom() >= word.ink.bottom() - tolerance &&
                          box.bottom() <= word.line.bottom() + tolerance;
        if (!across || !down) {
            return QStringLiteral("\"%1\" stands at %2 in the text layer; its letters are at %3, its line at %4")
                .arg(word.text, describe(box), describe(word.ink), describe(word.line));
        }
        // The matched box is used up, so a word drawn twice needs two boxes in the layer.
        ++at;
    }
    return QString();
}

// Whether `drawn`, a page rendered at 72 dpi, shows the picture of the scan: dark letters in every word, light paper
// in the margin left of the lines. Empty when it does, else what is missing.
QString mismatchOfPicture(const QImage &drawn, const QList<DrawnWord> &words)
{
    // One byte per pixel lets the scan lines be indexed directly by column. 0 is black and 255
    // white.
    const QImage gray = drawn.convertToFormat(QImage::Format_Grayscale8);
    // The darkest value in an area, cut to the picture's edges. An area with no pixel inside the
    // picture yields 255, so a word that fell off the page is reported as missing.
    const auto darkest = [&gray](const QRect &area) {
        int least = 255;
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), gray.height() - 1); ++y) {
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), gray.width() - 1); ++x) {
                least = std::min(least, int(gray.constScanLine(y)[x]));
            }
        }
        return least;
    };
    // Starts at the full width and shrinks to the leftmost line, so that the margin tested below
    // ends before the text.
    double margin = gray.width();
    for (const DrawnWord &word : words) {
        // At 72 dpi a pixel is a point, so the word's box can be used as pixel coordinates. Thin
        // strokes blend with the paper when scaled down, so the darkest pixel need not be black,
        // just clearly dark.
        if (darkest(word.ink.toRect()) > 96) {
            return QStringLiteral("no dark letters where \"%1\" was drawn").arg(word.text);
        }
        margin = std::min(margin, word.line.left());
    }
    // Three columns are left out next to the text, where the letters' edges may shade the paper.
    // At 200 dpi the lines start at 66 pixels, which is 23.76 points, and the strip tested is 23 -
    // 3 = 20 columns wide. Transparent paper that was turned black is caught here.
    if (darkest(QRect(0, 0, int(margin) - 3, gray.height())) < 200) {
        return QStringLiteral("dark paper in the margin");
    }
    return QString();
}

QByteArray pngOf(const QImage &image)
{
    // QBuffer writes straight into this array, so it is complete once save() returns, without
    // closing the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The high quality keeps the compression noise around the letters small, so recognition has
    // clear text to read.
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

void appendShort(QByteArray &out, quint16 value)
{
    // The low byte goes first, as the "II" mark of the TIFF promises: 300 is 0x012C and is written
    // as 2C 01.
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void appendLong(QByteArray &out, quint32 value)
{
    // The low half comes before the high half, so the four bytes are little-endian as a whole.
    appendShort(out, quint16(value & 0xFFFF));
    appendShort(out, quint16(value >> 16));
}

// A TIFF of several uncompressed grey pages at `dotsPerInch`, as a document scanner writes them.
QByteArray multiPageTiff(const QList<QImage> &pages, int dotsPerInch)
{
    // The length is given because the mark ends in a zero byte, which would otherwise be taken for
    // the end of the string.
    QByteArray out("II*\0", 4);
    // The first directory follows at once: four bytes of mark and four of this offset make 8.
    appendLong(out, 8);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QImage gray = pages.at(p).convertToFormat(QImage::Format_Grayscale8);
        const quint32 width = quint32(gray.width());
        const quint32 height = quint32(gray.height());
        // Must equal the number of entry() calls below. The offsets of the resolutions and pixels
        // are computed from it before the entries are written.
        const quint32 entries = 12;
        const quint32 directory = quint32(out.size());
        // Each page is laid out as directory, resolutions, pixels. The directory takes 2 bytes for
        // its count, 12 times 12 for the entries and 4 for the link, 150 in all, so the first page
        // has its resolutions at 8 + 150 = 158 and its pixels at 158 + 16 = 174.
        const quint32 resolutions = directory + 2 + entries * 12 + 4;
        const quint32 pixels = resolutions + 16;
        // The next directory stands right behind this page's pixels; 0 ends the chain. For a first
        // page of 1701 x 400 it is at 174 + 680400 = 680574.
        const quint32 next = p + 1 < pages.size() ? pixels + width * height : 0;
        appendShort(out, entries);
        const auto entry = [&out](quint16 tag, quint16 type, quint32 value) {
            appendShort(out, tag);
            appendShort(out, type);
            appendLong(out, 1);
            // A 16-bit value fills the first two bytes of the four-byte value field, and the rest
            // is padding. Leaving the padding out would shift the entries that follow.
            if (type == 3) {
                appendShort(out, quint16(value));
                appendShort(out, 0);
            } else {
                appendLong(out, value);
            }
        };
        // TIFF wants the entries of a directory in ascending order of their tags, so a new one has
        // to go in at its place.
        entry(256, 4, width);
        entry(257, 4, height);
        entry(258, 3, 8);
        entry(259, 3, 1);
        // The value 1 says that zero is black, which agrees with Grayscale8. With 0 the page would
        // appear as a negative.
        entry(262, 3, 1);
        entry(273, 4, pixels);
        entry(277, 3, 1);
        // As many rows per strip as the page has: the pixels form a single strip, so one offset
        // and one byte count suffice.
        entry(278, 4, height);
        entry(279, 4, width * height);
        // A fraction of two 32-bit numbers does not fit in the entry, so the entry holds the
        // offset where it is stored; the vertical one is 8 bytes further on.
        entry(282, 5, resolutions);
        entry(283, 5, resolutions + 8);
        entry(296, 3, 2);
        appendLong(out, next);
        // Horizontal, then vertical resolution, each written as dotsPerInch over 1. These 16 bytes
        // are the gap between the resolutions' and the pixels' offsets.
        for (int i = 0; i < 2; ++i) {
            appendLong(out, quint32(dotsPerInch));
            appendLong(out, 1);
        }
        // Copied row by row because QImage pads its scan lines to four bytes: a row 1701 pixels
        // wide takes 1704 bytes. Copying the block as a whole would slant the picture.
        for (int y = 0; y < gray.height(); ++y) {
            out.append(reinterpret_cast<const char *>(gray.constScanLine(y)), gray.width());
        }
    }
    return out;
}

// A PDF of a few pages of text, each page's lines drawn by Qt with their text layer.
QByteArray textPdf(const QList<QStringList> &pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Size and resolution are set before the painter starts, since starting it opens the first
    // page with them.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    painter.setFont(font);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The painter has already opened page one, so a new page is asked for just before the
        // later ones. A page whose list is empty is left blank.
        if (p > 0) {
            writer.newPage();
        }
        int y = 300;
        for (const QString &line : pages.at(p)) {
            painter.drawText(QPoint(300, y), line);
            // At 300 dpi 100 units are 24 points, twice the font size. The lines are far enough
            // apart to stay lines of their own.
            y += 100;
        }
    }
    // Ending the painter writes the rest of the PDF, so `bytes` is complete before it is returned.
    painter.end();
    return bytes;
}

// A PDF whose pages are the pictures of scanned pages; its only text is the page number a scanning program stamped
// on each.
QByteArray scannedPdf(const QList<QImage> &pages, int dotsPerInch)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // With the writer at the resolution of the scan, one unit of the painter is one pixel of the
    // picture, and no margin shifts the picture on the page.
    writer.setResolution(dotsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QImage &page = pages.at(p);
        // The size takes effect on the next page opened, so it is set before begin() or newPage().
        // A picture 2480 x 1000 at 300 dpi gives 595.2 x 240 points.
        writer.setPageSize(
            QPageSize(QSizeF(page.width() * 72.0 / dotsPerInch, page.height() * 72.0 / dotsPerInch), QPageSize::Point));
        if (p == 0) {
            painter.begin(&writer);
        } else {
            writer.newPage();
        }
        painter.drawImage(QRect(0, 0, writer.width(), writer.height()), page);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        // The stamp gives each page real text, starting at "12". A check for whether a page has
        // any text would thus take the file for a text PDF and skip recognition.
        painter.drawText(QPoint(writer.width() - dotsPerInch, writer.height() - dotsPerInch / 4),
                         QString::number(p + 12));
    }
    painter.end();
    return bytes;
}

// A PDF of one empty page, encrypted with a user password that is not the empty one: a reader can open it only
// with the password.
QByteArray lockedPdf()
{
    QByteArray out("%PDF-1.4\n");
    // The cross-reference table needs the byte position of each object, so positions are noted
    // while the file grows.
    QList<qsizetype> offsets;
    // The last object is the encryption dictionary. Its /O and /U values are 32 bytes each, the
    // length this kind of encryption uses; /U is made up, so the check of the empty password
    // against it fails.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>",
        "<< /Filter /Standard /V 1 /R 2 /P -44 /O <" + QByteArray(32, 'A').toHex() + "> /U <" +
            QByteArray("kunci rahasia kawasan hutan 2024").toHex() + "> >>",
    };
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so that it points to the object's first byte.
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // One more entry than there are objects: entry 0 is the head of the free list and has to be
    // present.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        // An entry has exactly 20 bytes: ten digits, a space, five digits, a space, the letter, a
        // space and the line end. Readers find entries by multiplying, so the padding and the last
        // space matter.
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    const QByteArray id = QByteArray("pengenal berkas!").toHex();
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Encrypt 4 0 R /ID [<" + id +
           "> <" + id + ">] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

const QStringList scanLines = {QStringLiteral("PERATURAN PEMERINTAH"), QStringLiteral("KAWASAN HUTAN LINDUNG")};
// A scanned decree whose "Pasal 1" Tesseract reads with the box of "Pasal" reaching over the "1".
const QStringList decreeLines = {QStringLiteral("PERATURAN MENTERI KEHUTANAN"), QStringLiteral("Pasal 1"),
                                 QStringLiteral("Hutan lindung adalah kawasan hutan")};

// Whether `text` holds each of `lines` as a line of its own, in that order.
bool holdsLinesInOrder(const QString &text, const QStringList &lines)
{
    const QStringList found = text.split(QLatin1Char('\n'));
    // Whole lines are compared, and others may stand between them, such as a stamped page number.
    // An empty string in `lines` asks for an empty line, which is how tests check the break
    // between two pages.
    qsizetype at = 0;
    for (const QString &line : lines) {
        while (at < found.size() && found.at(at) != line) {
            ++at;
        }
        if (at == found.size()) {
            return false;
        }
        // Moves past the match, so that a line listed twice has to occur twice.
        ++at;
    }
    return true;
}

// What is wrong with a page of the PDF kept for a scan of `lines` at `dotsPerInch`, or nothing: its size is `size`
// within `tolerance` points, its layer holds the words where they stand, line by line, and its picture shows them.
QString mismatchOfKeptPage(Poppler::Page &page, const QSizeF &size, qreal tolerance, const QStringList &lines,
                           int dotsPerInch)
{
    // The size is checked first: if it were wrong, the positions would differ as well and the
    // message would point to the words instead of the page.
    const QSizeF kept = page.pageSizeF();
    if (qAbs(kept.width() - size.width()) > tolerance || qAbs(kept.height() - size.height()) > tolerance) {
        return QStringLiteral("the page is %1 x %2 points, the scan's %3 x %4")
            .arg(kept.width())
            .arg(kept.height())
            .arg(size.width())
            .arg(size.height());
    }
    const QList<DrawnWord> words = drawnWords(lines, dotsPerInch);
    const QString layer = mismatchOfLayer(page, words);
    if (!layer.isEmpty()) {
        return layer;
    }
    // A null rectangle asks Poppler for the text of the whole page. This check adds to the
    // layer's: the words may stand in the right places and still be joined into wrong lines.
    if (!holdsLinesInOrder(page.text(QRectF()), lines)) {
        return QStringLiteral("its text is not its lines: ") + page.text(QRectF());
    }
    // Rendered at 72 dpi so that one pixel is one point, which mismatchOfPicture() relies on.
    return mismatchOfPicture(page.renderToImage(72, 72), words);
}

// Lines ended by "\n", none with spaces at its end: the contract of the searchable text.
bool isSearchableText(const QString &text)
{
    // An empty text fails too, since it does not end with a line end.
    if (!text.endsWith(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        return false;
    }
    // The piece after the final line end is empty and passes.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t'))) {
            return false;
        }
    }
    return !text.contains(QChar::ParagraphSeparator) && !text.contains(QChar::LineSeparator) &&
           !text.contains(QChar::Nbsp);
}

// Whether the process `id` has ended (a zombie that no one has reaped yet has ended too).
bool processEnded(const QString &id)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    // With no entry under /proc for it, the process is gone and has been reaped.
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    // The program's name stands in brackets and may hold spaces or brackets itself, so the last
    // ")" is the one to count from.
    const qsizetype close = line.lastIndexOf(')');
    // The state letter comes after the bracket and a space: in "4711 (sleep) Z 1" it is the Z. A
    // line without a bracket counts as still running.
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

// Qt Test calls each private slot as a test and runs it once for each row of the _data slot of the
// same name. init() and cleanup() surround each row, but a _data slot runs before init(), when
// there is no folder yet: rows hold names and bytes, and the test itself does the writing.
class TestDocumentImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recognisesFormats_data();
    void recognisesFormats();
    void readsRtf_data();
    void readsRtf();
    void readsPlainText_data();
    void readsPlainText();
    void readsTextLayerOfPdf();
    void readsAParagraphBrokenOverLinesAsOneLine();
    void recognisesScans_data();
    void recognisesScans();
    void recognisesScannedPdf_data();
    void recognisesScannedPdf();
    void convertsOfficeDocuments_data();
    void convertsOfficeDocuments();
    void runsLibreOfficeOnPlainCopyWithPrivateProfile();
    void reportsLibreOfficeFailures_data();
    void reportsLibreOfficeFailures();
    void endsSlowOrCancelledLibreOffice_data();
    void endsSlowOrCancelledLibreOffice();
    void namesPackageOfMissingLibreOffice();
    void namesPackageOfMissingRecognitionData();
    void stopsCancelledRecognition_data();
    void stopsCancelledRecognition();
    void refusesUnreadableFiles_data();
    void refusesUnreadableFiles();
    void importsOnWorkerThreads();

private:
    QString pathOf(const QString &name) const { return QDir(m_folder->path()).filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const;
    // A stand-in for LibreOffice's soffice, found first on the PATH: it notes its arguments, its HOME and its
    // profile settings in the test folder, then runs `body` (a POSIX shell script) with $out the output folder
    // and $input the document it was given.
    void installFakeLibreOffice(const QByteArray &body);
    QString m_realPath;
    // Deleting the object deletes the folder with what is in it. It is null outside a running
    // test.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Set just by installFakeLibreOffice(), and null in the tests that leave the PATH alone or use
    // a ScopedVariable of their own.
    std::unique_ptr<ScopedVariable> m_path;
};

void TestDocumentImport::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestDocumentImport::cleanup()
{
    // The PATH is put back first, so that it does not name the script's folder after that folder
    // is removed. This runs after a failed test as well.
    m_path.reset();
    m_folder.reset();
}

QString TestDocumentImport::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = pathOf(name);
    // An empty path tells the caller that the write failed.
    if (!writeFile(path, bytes)) {
        return QString();
    }
    return path;
}

// A failed QVERIFY in here returns from this helper and not from the test, so callers ask
// currentTestFailed() afterwards and stop.
void TestDocumentImport::installFakeLibreOffice(const QByteArray &body)
{
    const QString bin = pathOf(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // The path is put into the script as bytes, so it takes the encoding of file names.
    const QByteArray log = QFile::encodeName(pathOf(QStringLiteral("log")));
    QVERIFY(QDir().mkpath(pathOf(QStringLiteral("log"))));
    // The arguments are logged first, because the loop shifts them away. The loop takes the value
    // after --outdir and otherwise keeps the last word without a dash: the "rtf" after
    // --convert-to lands in `input` too, and is replaced when the document follows. The settings
    // are copied out while the program runs, since the profile's folder is gone after the import.
    const QByteArray script = "#!/bin/sh\n"
                              "log='" +
                              log +
                              "'\n"
                              "printf '%s\\n' \"$@\" > \"$log/arguments\"\n"
                              "printf '%s\\n' \"$HOME\" > \"$log/home\"\n"
                              "out=; input=; profile=\n"
                              "while [ $# -gt 0 ]; do\n"
                              "  case \"$1\" in\n"
                              "    --outdir) out=\"$2\"; shift;;\n"
                              "    -env:UserInstallation=file://*) profile=\"${1#-env:UserInstallation=file://}\";;\n"
                              "    -*) ;;\n"
                              "    *) input=\"$1\";;\n"
                              "  esac\n"
                              "  shift\n"
                              "done\n"
                              "cp \"$profile/user/registrymodifications.xcu\" \"$log/settings.xcu\"\n" +
                              body + "\n";
    const QString program = bin + QStringLiteral("/soffice");
    QVERIFY(writeFile(program, script));
    // Without the right to execute, a search of the PATH would pass over the script and could find
    // an installed soffice.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Put in front of the old PATH, not in its place: the script still needs cp, basename and
    // sleep from there.
    m_path = std::make_unique<ScopedVariable>("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
}

void TestDocumentImport::recognisesFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // -1: refused as unknown.
    QTest::addColumn<int>("expected");

    // These words begin with no known signature, so in the rows that use them the name's extension
    // has to decide.
    const QByteArray words = "Kawasan hutan produksi terbatas";
    QTest::newRow("RTF named .rtf") << "a.rtf" << QByteArray("{\\rtf1 Hutan}") << int(SourceFormat::Rtf);
    QTest::newRow("RTF after a byte-order mark and a line end named .txt")
        << "b.txt" << QByteArray("\xEF\xBB\xBF\r\n{\\rtf1 Hutan}") << int(SourceFormat::Rtf);
    // In this row and those up to the TIFFs the first bytes contradict the name or the name says
    // nothing, and the bytes win. Lengths are given where the bytes hold a zero.
    QTest::newRow("PDF named .docx") << "c.docx" << QByteArray("%PDF-1.7\n") << int(SourceFormat::Pdf);
    QTest::newRow("ZIP named .pdf") << "d.pdf" << QByteArray("PK\x03\x04\x14\x00", 6) << int(SourceFormat::Office);
    QTest::newRow("OLE2 named .rtf") << "e.rtf" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                                     << int(SourceFormat::Office);
    QTest::newRow("PNG named .txt") << "f.txt" << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10) << int(SourceFormat::Image);
    QTest::newRow("JPEG named .doc") << "g.doc" << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)
                                     << int(SourceFormat::Image);
    QTest::newRow("little-endian TIFF without extension")
        << "pindaian" << QByteArray("II*\0\x08\0\0\0", 8) << int(SourceFormat::Image);
    QTest::newRow("big-endian TIFF named .odt")
        << "h.odt" << QByteArray("MM\0*\0\0\0\x08", 8) << int(SourceFormat::Image);
    // From here on the extension decides, whatever its case. That says nothing about whether the
    // contents can be read: importDocument() refuses such files later, as refusesUnreadableFiles()
    // checks.
    QTest::newRow("text named .TXT") << "i.TXT" << words << int(SourceFormat::PlainText);
    QTest::newRow("text named .text") << "j.text" << words << int(SourceFormat::PlainText);
    QTest::newRow("text named .WPS") << "k.WPS" << words << int(SourceFormat::Office);
    QTest::newRow("text named .jpeg") << "l.jpeg" << words << int(SourceFormat::Image);
    QTest::newRow("text named .tiff") << "m.tiff" << words << int(SourceFormat::Image);
    QTest::newRow("text named .pdf") << "n.pdf" << words << int(SourceFormat::Pdf);
    QTest::newRow("text named .xls") << "o.xls" << words << -1;
    QTest::newRow("text without extension") << "catatan" << words << -1;
    // One letter short of the RTF signature, under a name whose extension is not accepted either.
    QTest::newRow("\"{\\rt\" is no RTF") << "p.zip" << QByteArray("{\\rt") << -1;
}

void TestDocumentImport::recognisesFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());
    std::optional<SourceFormat> format;
    const QString message = failureOf([&] { format = sourceFormatOf(path); });
    if (expected < 0) {
        // The message is empty when nothing was thrown, so a format accepted by mistake fails here
        // as well.
        QVERIFY2(message.contains(QStringLiteral("tidak dikenal")), qPrintable(message));
        QVERIFY2(message.contains(path), qPrintable(message));
    } else {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(int(*format), expected);
    }
}

void TestDocumentImport::readsRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expectedRtf");
    QTest::newRow("as written") << decreeRtf << decreeRtf;
    // The expected RTF is the one without the mark: the import drops those three bytes from what
    // it keeps.
    QTest::newRow("after a UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF") + decreeRtf << decreeRtf;
}

void TestDocumentImport::readsRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expectedRtf);
    ImportedDocument imported;
    const QString failure =
        failureOf([&] { imported = importDocument(write(QStringLiteral("keputusan.rtf"), bytes)); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::Rtf);
    QCOMPARE(imported.text, decreeText);
    QCOMPARE(imported.rtf, expectedRtf);
    // RTF has no fixed pages, so there is no PDF and the page count is 0.
    QVERIFY(imported.pdf.isEmpty());
    QCOMPARE(imported.pages, 0);
    QVERIFY(!imported.recognised);
}

void TestDocumentImport::readsPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The first three rows all end in this text: line ends of any kind become "\n", blanks at the
    // line ends go, surplus empty lines at the end go, and a missing last line end is added.
    const QString words = QStringLiteral("Hutan désa — lestari\nbaris kedua\n");
    QTest::newRow("UTF-8 with CR LF and spaces at the line ends")
        << QByteArray("Hutan d\xC3\xA9sa \xE2\x80\x94 lestari  \r\nbaris kedua\t\r\n\r\n") << words;
    QTest::newRow("UTF-8 with a byte-order mark and no last line end")
        << QByteArray("\xEF\xBB\xBFHutan d\xC3\xA9sa \xE2\x80\x94 lestari\nbaris kedua") << words;
    // E9 followed by "s" is not valid UTF-8, so the bytes are read as Windows-1252, where E9 is é
    // and 97 the dash.
    QTest::newRow("Windows-1252 with CR line ends") << QByteArray("Hutan d\xE9sa \x97 lestari\rbaris kedua\r") << words;
    // Empty lines at the start are dropped and no-break spaces become plain ones. The literal is
    // split after \xA0 because the "1" behind it would be read as part of the hex number.
    QTest::newRow("Windows-1252 with a no-break space") << QByteArray("\r\n\r\nPasal\xA0"
                                                                      "1 ayat\xA0(2)\r\n")
                                                        << QStringLiteral("Pasal 1 ayat (2)\n");
}

void TestDocumentImport::readsPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    ImportedDocument imported;
    const QString failure = failureOf([&] { imported = importDocument(write(QStringLiteral("catatan.txt"), bytes)); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::PlainText);
    QCOMPARE(imported.text, expected);
    QVERIFY(isSearchableText(imported.text));
    // The viewer's RTF holds the same text, a paragraph per line.
    QVERIFY(imported.rtf.startsWith("{\\rtf"));
    QCOMPARE(textOfRtf(imported.rtf), withoutFinalLineEnd(expected));
    QVERIFY(imported.pdf.isEmpty());
    QCOMPARE(imported.pages, 0);
    QVERIFY(!imported.recognised);
}

void TestDocumentImport::readsTextLayerOfPdf()
{
    const QStringList first = {QStringLiteral("PASAL SATU KAWASAN HUTAN PRODUKSI"),
                               QStringLiteral("Pengelolaan dilakukan secara lestari.")};
    const QStringList second = {QStringLiteral("PASAL DUA HUTAN KONSERVASI"),
                                QStringLiteral("Perburuan satwa dilarang sepanjang tahun.")};
    const QByteArray bytes = textPdf({first, second});
    QStringList statuses;
    ImportProgress progress;
    progress.status = [&statuses](const QString &line) { statuses.append(line); };
    ImportedDocument imported;
    const QString failure =
        failureOf([&] { imported = importDocument(write(QStringLiteral("dua halaman.pdf"), bytes), progress); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::Pdf);
    QCOMPARE(imported.pages, 2);
    QVERIFY(!imported.recognised);
    // A PDF with a text layer is kept byte for byte, unlike a scanned one, which is written anew.
    QCOMPARE(imported.pdf, bytes);
    // The empty string in the middle asks for an empty line between the pages.
    QVERIFY2(holdsLinesInOrder(imported.text, first + QStringList{QString()} + second), qPrintable(imported.text));
    QVERIFY(isSearchableText(imported.text));
    QCOMPARE(textOfRtf(imported.rtf), withoutFinalLineEnd(imported.text));
    // A text layer is read without recognition.
    QVERIFY2(!statuses.join(QLatin1Char('|')).contains(QStringLiteral("Mengenali")), qPrintable(statuses.join('|')));
}

void TestDocumentImport::recognisesScans_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("pageLines");
    // The resolution of the pictures: their size at it is the size of the PDF's pages.
    QTest::addColumn<int>("dotsPerInch");

    const QSize a4Top(2479, 1000);
    QTest::newRow("PNG at 300 dpi") << "pindaian.png" << pngOf(scannedPage(decreeLines, a4Top, 300))
                                    << QList<QStringList>{decreeLines} << 300;
    // Black letters on clear paper: if the transparency were just dropped, the page could turn
    // black throughout. The check of the margin in mismatchOfPicture() would notice.
    QTest::newRow("PNG with transparent paper")
        << "transparan.png" << pngOf(scannedPage(scanLines, a4Top, 300, QImage::Format_ARGB32, Qt::transparent))
        << QList<QStringList>{scanLines} << 300;
    // Without a resolution of its own a scan is taken to be 300 dpi.
    QImage unmarked = scannedPage(scanLines, a4Top, 300);
    // A new image has Qt's default resolution. Copying it over the 300 dpi that scannedPage() set
    // makes the scan look like one that was never given a resolution.
    const QImage plain(1, 1, QImage::Format_RGB32);
    unmarked.setDotsPerMeterX(plain.dotsPerMeterX());
    unmarked.setDotsPerMeterY(plain.dotsPerMeterY());
    QTest::newRow("JPEG without a resolution")
        << "foto.JPG" << jpegOf(unmarked) << QList<QStringList>{scanLines} << 300;
    const QStringList firstFrame = {QStringLiteral("HALAMAN PERTAMA TAMAN NASIONAL")};
    const QStringList secondFrame = {QStringLiteral("HALAMAN KEDUA SUAKA MARGASATWA")};
    // Pages of different sizes: each PDF page takes its own frame's size.
    const QSize strip(1701, 400);
    // At 200 dpi 400 rows are 144 points and 640 rows 230.4, so a page that took the other frame's
    // size would be far off.
    const QSize taller(1701, 640);
    QTest::newRow("TIFF of two pages at 200 dpi")
        << "berkas pindaian.tif"
        << multiPageTiff({scannedPage(firstFrame, strip, 200), scannedPage(secondFrame, taller, 200)}, 200)
        << QList<QStringList>{firstFrame, secondFrame} << 200;
}

void TestDocumentImport::recognisesScans()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, pageLines);
    QFETCH(int, dotsPerInch);
    QStringList statuses;
    ImportProgress progress;
    progress.status = [&statuses](const QString &line) { statuses.append(line); };
    ImportedDocument imported;
    const QString failure = failureOf([&] { imported = importDocument(write(name, bytes), progress); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::Image);
    QVERIFY(imported.recognised);
    QCOMPARE(imported.pages, int(pageLines.size()));
    QStringList expectedLines;
    QStringList expectedStatuses;
    for (qsizetype p = 0; p < pageLines.size(); ++p) {
        expectedLines += pageLines.at(p);
        // Pages are counted from 1, as the user sees them: "halaman 1 dari 2" for the first of
        // two.
        expectedStatuses.append(QStringLiteral("Mengenali teks halaman %1 dari %2").arg(p + 1).arg(pageLines.size()));
    }
    QVERIFY2(holdsLinesInOrder(imported.text, expectedLines), qPrintable(imported.text));
    QVERIFY(isSearchableText(imported.text));
    // The whole list is compared, so a missing, repeated or additional status line fails too.
    QCOMPARE(statuses, expectedStatuses);
    QCOMPARE(textOfRtf(imported.rtf), withoutFinalLineEnd(imported.text));

    // The frames as they are, in a PDF without a text layer: the kept PDF looks the same.
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader frames(&source);
    // The count can be 0 for a format that holds a single picture, which still is one page.
    QCOMPARE(std::max(1, frames.imageCount()), int(pageLines.size()));
    ScanPdfWriter picturesOnly(QStringLiteral("tanpa teks"));
    for (int p = 0; p < pageLines.size(); ++p) {
        // The first frame is read without a jump, because a reader of single pictures need not
        // support jumping.
        QVERIFY(p == 0 || frames.jumpToImage(p));
        // The empty list of words leaves this PDF without a text layer, so it shows what the
        // pictures look like alone.
        picturesOnly.addPage(frames.read(), QPointF(dotsPerInch, dotsPerInch), {});
    }
    const std::unique_ptr<Poppler::Document> plain = Poppler::Document::loadFromData(picturesOnly.finish());
    QVERIFY(plain);

    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(imported.pdf);
    QVERIFY(pdf);
    QCOMPARE(pdf->numPages(), int(pageLines.size()));
    for (int p = 0; p < pdf->numPages(); ++p) {
        // Each page's layer holds the words of its own frame where they stand, line by line.
        const std::unique_ptr<Poppler::Page> page = pdf->page(p);
        const QString kept = mismatchOfKeptPage(*page, plain->page(p)->pageSizeF(), 0.01, pageLines.at(p), dotsPerInch);
        QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(kept)));
        // Equal pixel by pixel to the PDF without words: the text layer must add nothing that can
        // be seen.
        QCOMPARE(page->renderToImage(72, 72), plain->page(p)->renderToImage(72, 72));
    }
}

void TestDocumentImport::readsAParagraphBrokenOverLinesAsOneLine()
{
    // Two lines of one paragraph, set close and as wide as each other, then a heading after a wider space: a phrase
    // broken over the line end is searchable as it stands in the paragraph.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer, in the reverse order of their
        // declaration, so the PDF is complete in `bytes` before it is imported.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dpi a unit is a point. The baselines at 100 and 114 are 14 points apart, close for
        // letters of 12 points; the heading at 140 follows after 26.
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QPointF(72, 100), QStringLiteral("Pengelolaan kawasan hutan dilakukan oleh kesatuan"));
        painter.drawText(QPointF(72, 114), QStringLiteral("pengelolaan hutan lindung di setiap provinsi kita."));
        painter.drawText(QPointF(72, 140), QStringLiteral("Pasal 2"));
    }
    const ImportedDocument imported = importDocument(write(QStringLiteral("paragraf.pdf"), bytes));
    QVERIFY2(imported.text.contains(QStringLiteral("oleh kesatuan pengelolaan hutan lindung")),
             qPrintable(imported.text));
    // The counterpart of the check above: joining lines must stop at the wider space, or headings
    // would run into the paragraph before them.
    QVERIFY2(imported.text.contains(QStringLiteral("kita.\nPasal 2")), qPrintable(imported.text));
}

void TestDocumentImport::recognisesScannedPdf_data()
{
    QTest::addColumn<QList<QStringList>>("pageLines");
    QTest::newRow("one page") << QList<QStringList>{decreeLines};
    QTest::newRow("three pages") << QList<QStringList>{
        {QStringLiteral("PERATURAN MENTERI KEHUTANAN")},
        {QStringLiteral("Pasal 1"), QStringLiteral("Hutan lindung adalah kawasan hutan")},
        {QStringLiteral("Pasal 2"), QStringLiteral("Hutan produksi dikelola bersama masyarakat")}};
}

void TestDocumentImport::recognisesScannedPdf()
{
    QFETCH(QList<QStringList>, pageLines);
    QList<QImage> pictures;
    QStringList expectedLines;
    QStringList expectedStatuses;
    for (qsizetype p = 0; p < pageLines.size(); ++p) {
        // 2480 x 1000 pixels at 300 dpi are 595.2 x 240 points.
        pictures.append(scannedPage(pageLines.at(p), QSize(2480, 1000), 300));
        expectedLines += pageLines.at(p);
        expectedStatuses.append(QStringLiteral("Mengenali teks halaman %1 dari %2").arg(p + 1).arg(pageLines.size()));
    }
    const QByteArray bytes = scannedPdf(pictures, 300);
    const std::unique_ptr<Poppler::Document> fixture = Poppler::Document::loadFromData(bytes);
    QVERIFY(fixture);
    // Checks the fixture itself: the stamped number is the page's whole text. If the lines were in
    // it as text, the test could pass without any recognition.
    QCOMPARE(fixture->page(0)->text(QRectF()).trimmed(), QStringLiteral("12"));
    QStringList statuses;
    ImportProgress progress;
    progress.status = [&statuses](const QString &line) { statuses.append(line); };
    ImportedDocument imported;
    const QString failure =
        failureOf([&] { imported = importDocument(write(QStringLiteral("pindaian.pdf"), bytes), progress); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::Pdf);
    QVERIFY(imported.recognised);
    QCOMPARE(imported.pages, int(pageLines.size()));
    QVERIFY2(holdsLinesInOrder(imported.text, expectedLines), qPrintable(imported.text));
    QCOMPARE(statuses, expectedStatuses);

    // The kept PDF is the pages as drawn for recognition, with the words read as their text layer.
    QVERIFY(imported.pdf != bytes);
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(imported.pdf);
    QVERIFY(pdf);
    QCOMPARE(pdf->numPages(), int(pageLines.size()));
    for (int p = 0; p < pdf->numPages(); ++p) {
        // The pages were drawn anew as pictures, so their size may differ from the source by up to
        // half a point. For plain scans the tolerance is 0.01.
        const QString kept =
            mismatchOfKeptPage(*pdf->page(p), fixture->page(p)->pageSizeF(), 0.5, pageLines.at(p), 300);
        QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(kept)));
    }
}

void TestDocumentImport::convertsOfficeDocuments_data()
{
    // Skipping here skips the rows below. The tests with the script in place of soffice do not
    // depend on this and still run.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        QSKIP("LibreOffice (soffice) is not installed: install the Debian package libreoffice-writer-nogui");
    }
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::newRow("DOCX") << "docx"
                          << "keputusan.docx";
    QTest::newRow("ODT") << "odt"
                         << "keputusan.odt";
    // A leading dash could be taken for a switch and the space could split the name if it reached
    // the command line as it is.
    QTest::newRow("DOCX whose name looks like an option") << "docx"
                                                          << "-o keputusan akhir.docx";
}

void TestDocumentImport::convertsOfficeDocuments()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    // The real LibreOffice first turns our RTF into the target format, so the text expected after
    // the import is the same decreeText as for the RTF.
    const QString rtf = write(QStringLiteral("sumber/keputusan.rtf"), decreeRtf);
    QProcess soffice;
    // Both outputs come in one stream, so the message of the check below shows what LibreOffice
    // printed.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    // A profile inside the test folder keeps this run apart from a LibreOffice the user has open,
    // which would otherwise take over the request.
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(pathOf(QStringLiteral("profil"))).toString(QUrl::FullyEncoded),
                   QStringLiteral("--convert-to"), target, QStringLiteral("--outdir"),
                   pathOf(QStringLiteral("dokumen")), rtf});
    QVERIFY(soffice.waitForFinished(180000));
    // LibreOffice names the result after the source and changes the extension.
    const QString converted = pathOf(QStringLiteral("dokumen/keputusan.") + target);
    QVERIFY2(QFileInfo::exists(converted), soffice.readAll().constData());
    // The tested name is given afterwards, so that an odd name meets the import and not the step
    // that prepares the file.
    QVERIFY(QFile::rename(converted, pathOf(name)));

    QStringList statuses;
    ImportProgress progress;
    progress.status = [&statuses](const QString &line) { statuses.append(line); };
    ImportedDocument imported;
    const QString failure = failureOf([&] { imported = importDocument(pathOf(name), progress); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::Office);
    QCOMPARE(imported.text, decreeText);
    QVERIFY(imported.rtf.startsWith("{\\rtf"));
    QVERIFY(imported.pdf.isEmpty());
    QCOMPARE(imported.pages, 0);
    // The status names the file as the user knows it, not the plain copy that is handed to
    // LibreOffice.
    QCOMPARE(statuses, QStringList{QStringLiteral("Mengubah %1 dengan LibreOffice").arg(name)});
}

void TestDocumentImport::runsLibreOfficeOnPlainCopyWithPrivateProfile()
{
    // Writes the result where LibreOffice would: for dokumen.docx it is dokumen.rtf in the output
    // folder. The quotes around EOF keep the shell from changing the backslashes of the RTF.
    installFakeLibreOffice("name=$(basename \"$input\")\n"
                           "cat > \"$out/${name%.*}.rtf\" <<'EOF'\n"
                           "{\\rtf1\\ansi Hutan adat tetap dijaga\\par Pasal\\~2\\par}\n"
                           "EOF\n");
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString source = write(QStringLiteral("-h laporan akhir.docx"), QByteArray("PK\x03\x04 isi arsip", 14));
    ImportedDocument imported;
    const QString failure = failureOf([&] { imported = importDocument(source); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported.format, SourceFormat::Office);
    QCOMPARE(imported.text, QStringLiteral("Hutan adat tetap dijaga\nPasal 2\n"));
    // The RTF is kept exactly as the program wrote it; its \~ becomes a plain space in the text
    // alone.
    QCOMPARE(imported.rtf, QByteArray("{\\rtf1\\ansi Hutan adat tetap dijaga\\par Pasal\\~2\\par}\n"));

    const QStringList arguments = QString::fromUtf8(readFileForTest(pathOf(QStringLiteral("log/arguments"))))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five switches, the profile, "--convert-to rtf --outdir", the output folder and the document:
    // 5 + 1 + 3 + 1 + 1. A wrong count ends the test here, before the lines below reach for
    // positions that do not exist.
    QCOMPARE(arguments.size(), 11);
    QCOMPARE(arguments.mid(0, 5),
             (QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")}));
    QVERIFY2(arguments.at(5).startsWith(QStringLiteral("-env:UserInstallation=file:///")), qPrintable(arguments.at(5)));
    QCOMPARE(arguments.mid(6, 3),
             (QStringList{QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir")}));
    // The document is a copy under a plain name in the private folder, which is LibreOffice's HOME and holds its
    // profile; the folder is gone afterwards.
    const QFileInfo input(arguments.at(10));
    QCOMPARE(input.fileName(), QStringLiteral("dokumen.docx"));
    // The script noted HOME with a line end, which trimmed() takes off.
    const QString home = QString::fromUtf8(readFileForTest(pathOf(QStringLiteral("log/home")))).trimmed();
    QCOMPARE(input.path(), home);
    QVERIFY(arguments.at(5).contains(home + QLatin1Char('/')));
    QVERIFY(arguments.at(9).startsWith(home + QLatin1Char('/')));
    QVERIFY2(!QFileInfo::exists(home), qPrintable(home));
    // Macros are switched off in that profile.
    const QString settings = QString::fromUtf8(readFileForTest(pathOf(QStringLiteral("log/settings.xcu"))));
    QVERIFY2(
        settings.contains(QStringLiteral("<prop oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3</value>")),
        qPrintable(settings));
    QVERIFY2(settings.contains(
                 QStringLiteral("<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value>")),
             qPrintable(settings));
    QVERIFY(settings.contains(QStringLiteral("/org.openoffice.Office.Common/Security/Scripting")));
}

void TestDocumentImport::reportsLibreOfficeFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("phrases");
    // The message has to carry both the exit code and what the program printed, since either may
    // be what explains the failure.
    QTest::newRow("exits with an error") << QByteArray("echo 'Error: source file could not be loaded'\nexit 3")
                                         << QStringList{QStringLiteral("gagal"), QStringLiteral("kode keluar 3"),
                                                        QStringLiteral("could not be loaded")};
    QTest::newRow("writes no RTF") << QByteArray("exit 0") << QStringList{QStringLiteral("tidak menghasilkan RTF")};
    // The program reports success and the file has the right name, so the import must look at the
    // contents to notice.
    QTest::newRow("writes something else than RTF")
        << QByteArray("name=$(basename \"$input\")\necho 'bukan rtf' > \"$out/${name%.*}.rtf\"")
        << QStringList{QStringLiteral("RTF yang sah")};
}

void TestDocumentImport::reportsLibreOfficeFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, phrases);
    installFakeLibreOffice(body);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString source = write(QStringLiteral("rusak.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    const QString message = failureOf([&] { importDocument(source); });
    // The original path, not that of the private copy, which means nothing to the user and is gone
    // by then.
    QVERIFY2(message.contains(source), qPrintable(message));
    for (const QString &phrase : phrases) {
        QVERIFY2(message.contains(phrase), qPrintable(message));
    }
}

void TestDocumentImport::endsSlowOrCancelledLibreOffice_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("past the time limit") << false << "tidak selesai mengubah berkas";
    QTest::newRow("cancelled by the user") << true << "dibatalkan";
}

void TestDocumentImport::endsSlowOrCancelledLibreOffice()
{
    QFETCH(bool, cancel);
    QFETCH(QString, phrase);
    // The launcher leaves the office running in a child of its own, which must end with it.
    installFakeLibreOffice("sleep 300 &\necho $! > \"$log/office\"\nwait");
    if (QTest::currentTestFailed()) {
        return;
    }
    // With the limit at 2 the script, which sleeps for 300 seconds, is cut off. The cancelled row
    // gets a high limit, so that the cancelling ends it and not the time.
    const ScopedVariable limit("VERDALIS_CONVERT_TIMEOUT", cancel ? "300" : "2");
    const QString source = write(QStringLiteral("lambat.odt"), QByteArray("PK\x03\x04", 4));
    ImportProgress progress;
    // The script writes the number of its child here. The cancel check below waits until the file
    // has contents, so there is a child to be ended; it builds a new QFileInfo on each call,
    // because an old one may keep a stale size.
    const QString officeFile = pathOf(QStringLiteral("log/office"));
    // Cancelled once the office runs.
    progress.cancelled = [&] { return cancel && QFileInfo(officeFile).size() > 0; };
    const QString message = failureOf([&] { importDocument(source, progress); });
    QVERIFY2(message.contains(phrase), qPrintable(message));
    QVERIFY2(message.contains(source), qPrintable(message));
    const QString office = QString::fromUtf8(readFileForTest(officeFile)).trimmed();
    // An empty number would make the next check succeed for want of a process to look at.
    QVERIFY(!office.isEmpty());
    // Tried again for a while, because a process told to end may take a moment until it has.
    QTRY_VERIFY2(processEnded(office), qPrintable(office));
}

void TestDocumentImport::namesPackageOfMissingLibreOffice()
{
    QVERIFY(QDir().mkpath(pathOf(QStringLiteral("kosong"))));
    // The PATH consists of one empty folder, so an installed soffice is not found either. The old
    // value returns at the end of this function, before cleanup() removes the folder.
    const ScopedVariable path("PATH", QFile::encodeName(pathOf(QStringLiteral("kosong"))));
    const QString source = write(QStringLiteral("surat.docx"), QByteArray("PK\x03\x04", 4));
    const QString message = failureOf([&] { importDocument(source); });
    QVERIFY2(message.contains(QStringLiteral("libreoffice-writer-nogui")), qPrintable(message));
    QVERIFY2(message.contains(source), qPrintable(message));
}

void TestDocumentImport::namesPackageOfMissingRecognitionData()
{
    QVERIFY(QDir().mkpath(pathOf(QStringLiteral("tessdata"))));
    // Tesseract looks for its language data where this variable points, which here is an empty
    // folder.
    const ScopedVariable data("TESSDATA_PREFIX", QFile::encodeName(pathOf(QStringLiteral("tessdata"))));
    // The picture itself is a readable scan, so the failure can be put down to the missing data.
    const QString source = write(QStringLiteral("pindaian.png"), pngOf(scannedPage(scanLines, QSize(800, 300), 100)));
    const QString message = failureOf([&] { importDocument(source); });
    QVERIFY2(message.contains(QStringLiteral("tesseract-ocr-ind")), qPrintable(message));
    QVERIFY2(message.contains(source), qPrintable(message));
}

void TestDocumentImport::stopsCancelledRecognition_data()
{
    QTest::addColumn<QString>("cancelAtStatus");
    QTest::addColumn<QStringList>("expectedStatuses");
    // An empty status means cancelled from the start. No status is expected, so the import has to
    // ask before it begins the first page.
    QTest::newRow("before anything is read") << QString() << QStringList();
    QTest::newRow("while the first page is recognised")
        << "Mengenali teks halaman 1 dari 2" << QStringList{QStringLiteral("Mengenali teks halaman 1 dari 2")};
    QTest::newRow("while the second page is recognised")
        << "Mengenali teks halaman 2 dari 2"
        << QStringList{QStringLiteral("Mengenali teks halaman 1 dari 2"),
                       QStringLiteral("Mengenali teks halaman 2 dari 2")};
}

void TestDocumentImport::stopsCancelledRecognition()
{
    QFETCH(QString, cancelAtStatus);
    QFETCH(QStringList, expectedStatuses);
    const QImage page = scannedPage(scanLines, QSize(2480, 1000), 300);
    const QString source = write(QStringLiteral("dua halaman.tiff"), multiPageTiff({page, page}, 300));
    // Already true for the row without a status, false for the others until their status line
    // arrives.
    bool stop = cancelAtStatus.isEmpty();
    QStringList statuses;
    ImportProgress progress;
    progress.status = [&](const QString &line) {
        // Noted before the comparison, so the line that triggers the cancelling is itself in the
        // expected list.
        statuses.append(line);
        // Once set it stays set; later status lines do not take the cancelling back.
        stop = stop || line == cancelAtStatus;
    };
    progress.cancelled = [&stop] { return stop; };
    const QString message = failureOf([&] { importDocument(source, progress); });
    QVERIFY2(message.contains(QStringLiteral("dibatalkan")), qPrintable(message));
    QVERIFY2(message.contains(source), qPrintable(message));
    // Shows that the work stopped in time: cancelled at page 1, the line for page 2 must not
    // appear.
    QCOMPARE(statuses, expectedStatuses);
}

void TestDocumentImport::refusesUnreadableFiles_data()
{
    QTest::addColumn<QString>("name");
    // Null: no file is made.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("missing file") << "hilang.rtf" << QByteArray() << "tidak dapat dibaca";
    // An empty array is not a null one: QByteArray("") makes a file of no bytes, while
    // QByteArray() in the row before makes none.
    QTest::newRow("empty file") << "kosong.pdf" << QByteArray("") << "kosong";
    QTest::newRow("PDF cut short") << "terpotong.pdf" << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type") << "rusak";
    QTest::newRow("PDF locked by a password") << "terkunci.pdf" << lockedPdf() << "kata sandi";
    // A complete catalogue whose page list is empty, so the file opens and is refused for its
    // contents, not as damaged.
    QTest::newRow("PDF without pages")
        << "tanpa halaman.pdf"
        << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages "
                      "/Kids [] /Count 0 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n")
        << "tidak mempunyai halaman";
    // In these four rows the name claims a format that the contents do not bear out. Each format
    // has its own message, so the row shows which reader refused.
    QTest::newRow(".rtf holding plain text") << "palsu.rtf" << QByteArray("Kawasan hutan") << "bukan RTF";
    QTest::newRow(".pdf holding plain text") << "palsu.pdf" << QByteArray("Kawasan hutan") << "bukan PDF";
    QTest::newRow(".png holding plain text") << "palsu.png" << QByteArray("Kawasan hutan") << "bukan gambar";
    QTest::newRow(".docx holding plain text") << "palsu.docx" << QByteArray("Kawasan hutan") << "bukan dokumen Word";
    // The signature of a PNG and the start of its first block, cut off before the size of the
    // picture: recognised as an image, but not decodable.
    QTest::newRow("damaged PNG") << "rusak.png" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                 << "tidak dapat dibaca";
    // The zero byte gives it away as binary; the length is given so that it and the bytes after it
    // get into the file.
    QTest::newRow("binary data named .txt") << "biner.txt" << QByteArray("Hutan\0\x01\x02", 8) << "data biner";
    // There are characters here, but no letter or digit, so a check for an empty text would not be
    // enough.
    QTest::newRow("text without words") << "garis.txt" << QByteArray("  \r\n---- ** ----\r\n\t\r\n")
                                        << "tidak ada teks yang dapat dibaca";
    // The generator's name stands in a group that readers skip and must not count as text.
    QTest::newRow("RTF without words") << "kosong.rtf" << QByteArray("{\\rtf1\\ansi {\\*\\generator Uji;}\\par \\par}")
                                       << "tidak ada teks yang dapat dibaca";
    // Two empty lists of lines give two blank pages: the file opens and has pages, but nothing to
    // read.
    QTest::newRow("text PDF of empty pages")
        << "halaman kosong.pdf" << textPdf({{}, {}}) << "tidak ada teks yang dapat dibaca";
}

void TestDocumentImport::refusesUnreadableFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, phrase);
    // For the null row the path points to a file that was never made.
    const QString path = bytes.isNull() ? pathOf(name) : write(name, bytes);
    const QString message = failureOf([&] { importDocument(path); });
    QVERIFY2(message.contains(phrase), qPrintable(message));
    QVERIFY2(message.contains(path), qPrintable(message));
}

void TestDocumentImport::importsOnWorkerThreads()
{
    const QString scan = write(QStringLiteral("pindaian.png"), pngOf(scannedPage(scanLines, QSize(2480, 1000), 300)));
    const QString pdf =
        write(QStringLiteral("dua halaman.pdf"), textPdf({{QStringLiteral("PASAL SATU KAWASAN HUTAN PRODUKSI")},
                                                          {QStringLiteral("PASAL DUA HUTAN KONSERVASI DAN TAMAN")}}));
    const QString rtf = write(QStringLiteral("keputusan.rtf"), decreeRtf);
    // The same scan twice, so that two recognitions can run at the same time, next to a PDF and an
    // RTF.
    const QStringList paths = {scan, scan, pdf, rtf};
    // Both lists have their full size before the threads start. Each thread writes its own
    // element, and neither list grows and moves its elements meanwhile.
    QList<ImportedDocument> results(paths.size());
    QStringList failures(paths.size());
    std::vector<std::thread> workers;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // The index is captured by value, since the loop changes it while the threads run.
        // Failures are stored and not checked in the thread; the Qt Test checks run in the test's
        // own thread after the joins.
        workers.emplace_back([&, i] { failures[i] = failureOf([&] { results[i] = importDocument(paths.at(i)); }); });
    }
    // The threads are joined before the first check: a failing check returns from the function,
    // and destroying a thread that was not joined ends the whole program.
    for (std::thread &worker : workers) {
        worker.join();
    }
    // One empty message per file means that none of the imports failed.
    QCOMPARE(failures, QStringList(paths.size()));
    QVERIFY2(holdsLinesInOrder(results.at(0).text, scanLines), qPrintable(results.at(0).text));
    // Equal input has to give equal text, so a state shared by the two recognitions would show
    // here.
    QCOMPARE(results.at(1).text, results.at(0).text);
    QVERIFY2(holdsLinesInOrder(results.at(2).text, {QStringLiteral("PASAL SATU KAWASAN HUTAN PRODUKSI"), QString(),
                                                    QStringLiteral("PASAL DUA HUTAN KONSERVASI DAN TAMAN")}),
             qPrintable(results.at(2).text));
    QCOMPARE(results.at(3).text, decreeText);
}

// Provides main() and creates the Qt application object first, which drawing text with QFont and
// QPainter needs. The .moc file included after it holds the meta-object code for the test class,
// because the class is declared in a source file and not in a header.
QTEST_MAIN(TestDocumentImport)
#include "tst_documentimport.moc"
