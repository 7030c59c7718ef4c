#include "collection/ScanPdf.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImageWriter>
#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace verdalis::collection {

namespace {

constexpr double pointsPerInch = 72.0;
// The glyph space of the invisible font: 1000 units an em, and its letters stand from 200 below the baseline to
// 800 above it, so that a reader's box of a word is exactly as high as the font size the word is given.
constexpr double emUnits = 1000.0;
constexpr double ascentPerEm = 0.8;
// The codes of one simple font. Code 0 of each is a filler half an em wide that no text uses: poppler takes the
// first code with a width for a letter of half an em, and scales the boxes of a Type 3 font's words by it.
constexpr int codesPerFont = 256;
constexpr int fillerWidth = 500;
constexpr int jpegQuality = 85;

QByteArray number(double value)
{
    if (std::abs(value) < 0.0005) {
        return "0";
    }
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0')) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    return text;
}

QByteArray reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// A text string of the document's information: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray textString(const QString &text)
{
    QByteArray units("\xFE\xFF", 2);
    for (const QChar c : text) {
        units.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    return '<' + units.toHex().toUpper() + '>';
}

// zlib data without qCompress's length in front, for a FlateDecode stream.
QByteArray deflated(const QByteArray &bytes)
{
    return qCompress(bytes).mid(4);
}

// Rows of pixels as PNG filters them for a FlateDecode stream with predictor 15: each row after a byte that names
// its filter, the one whose output bytes are smallest taken as signed numbers.
QByteArray filteredRows(const std::function<const uchar *(int)> &row, int height, int rowBytes, int pixelBytes)
{
    QByteArray out;
    out.reserve(qsizetype(height) * (rowBytes + 1));
    const std::vector<uchar> zeros(size_t(rowBytes), 0);
    std::vector<uchar> candidates[5];
    for (std::vector<uchar> &candidate : candidates) {
        candidate.resize(size_t(rowBytes));
    }
    for (int y = 0; y < height; ++y) {
        const uchar *current = row(y);
        const uchar *above = y > 0 ? row(y - 1) : zeros.data();
        long best = -1;
        int chosen = 0;
        for (int filter = 0; filter < 5; ++filter) {
            std::vector<uchar> &result = candidates[filter];
            long sum = 0;
            for (int i = 0; i < rowBytes; ++i) {
                const int left = i >= pixelBytes ? current[i - pixelBytes] : 0;
                const int up = above[i];
                const int upperLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
                int predicted = 0;
                switch (filter) {
                case 1:
                    predicted = left;
                    break;
                case 2:
                    predicted = up;
                    break;
                case 3:
                    predicted = (left + up) / 2;
                    break;
                case 4: {
                    const int estimate = left + up - upperLeft;
                    const int toLeft = std::abs(estimate - left);
                    const int toUp = std::abs(estimate - up);
                    const int toUpperLeft = std::abs(estimate - upperLeft);
                    predicted = toLeft <= toUp && toLeft <= toUpperLeft ? left : toUp <= toUpperLeft ? up : upperLeft;
                    break;
                }
                default:
                    break;
                }
                const uchar value = uchar(current[i] - predicted);
                result[size_t(i)] = value;
                sum += value < 128 ? value : 256 - value;
            }
            if (best < 0 || sum < best) {
                best = sum;
                chosen = filter;
            }
        }
        out.append(char(chosen));
        out.append(reinterpret_cast<const char *>(candidates[chosen].data()), rowBytes);
    }
    return out;
}

// The number of colour components of a JPEG, from its frame header; 0 when it has none.
int jpegComponents(const QByteArray &jpeg)
{
    qsizetype at = 2;
    while (at + 9 < jpeg.size()) {
        if (uchar(jpeg.at(at)) != 0xFF) {
            return 0;
        }
        const uchar marker = uchar(jpeg.at(at + 1));
        const int length = (uchar(jpeg.at(at + 2)) << 8) | uchar(jpeg.at(at + 3));
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            return uchar(jpeg.at(at + 9));
        }
        at += 2 + length;
    }
    return 0;
}

// A page's picture as a PDF image: the entries of its dictionary besides /Length, and its data.
struct EncodedPicture
{
    QByteArray entries;
    QByteArray data;
};

// The picture as it is shown: on white paper, 8-bit grey when it has no colour, else 8-bit RGB.
QImage onPaper(const QImage &picture)
{
    QImage paper = picture;
    if (picture.hasAlphaChannel()) {
        paper = QImage(picture.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, picture);
    }
    if (paper.format() == QImage::Format_Grayscale8) {
        return paper;
    }
    return paper.convertToFormat(paper.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
}

bool isBlackAndWhite(const QImage &gray)
{
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (row[x] != 0 && row[x] != 255) {
                return false;
            }
        }
    }
    return true;
}

// A page of black and white only: one bit a pixel, set for white as DeviceGray has it.
EncodedPicture bitmapOf(const QImage &gray)
{
    const int rowBytes = (gray.width() + 7) / 8;
    QByteArray bits(qsizetype(rowBytes) * gray.height(), '\0');
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        auto *packed = reinterpret_cast<uchar *>(bits.data()) + qsizetype(y) * rowBytes;
        for (int x = 0; x < gray.width(); ++x) {
            if (row[x] != 0) {
                packed[x >> 3] |= uchar(0x80 >> (x & 7));
            }
        }
    }
    const auto row = [&](int y) { return reinterpret_cast<const uchar *>(bits.constData()) + qsizetype(y) * rowBytes; };
    return {"/ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /FlateDecode /DecodeParms << /Predictor 15 "
            "/Colors 1 /BitsPerComponent 1 /Columns " +
                QByteArray::number(gray.width()) + " >>",
            deflated(filteredRows(row, gray.height(), rowBytes, 1))};
}

EncodedPicture losslessOf(const QImage &paper)
{
    const bool gray = paper.format() == QImage::Format_Grayscale8;
    const int colours = gray ? 1 : 3;
    const auto row = [&](int y) { return paper.constScanLine(y); };
    return {QByteArray("/ColorSpace ") + (gray ? "/DeviceGray" : "/DeviceRGB") +
                " /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " +
                QByteArray::number(colours) + " /BitsPerComponent 8 /Columns " + QByteArray::number(paper.width()) +
                " >>",
            deflated(filteredRows(row, paper.height(), paper.width() * colours, colours))};
}

std::optional<EncodedPicture> jpegOf(const QImage &paper)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(paper)) {
        return std::nullopt;
    }
    const int components = jpegComponents(jpeg);
    if (components != 1 && components != 3) {
        return std::nullopt;
    }
    return EncodedPicture{QByteArray("/ColorSpace ") + (components == 1 ? "/DeviceGray" : "/DeviceRGB") +
                              " /BitsPerComponent 8 /Filter /DCTDecode",
                          jpeg};
}

// The smallest of the ways a page's picture is kept: a bitmap for black and white, else without loss or as JPEG.
EncodedPicture encodedPicture(const QImage &paper)
{
    if (paper.format() == QImage::Format_Grayscale8 && isBlackAndWhite(paper)) {
        return bitmapOf(paper);
    }
    EncodedPicture lossless = losslessOf(paper);
    std::optional<EncodedPicture> jpeg = jpegOf(paper);
    if (jpeg && jpeg->data.size() < lossless.data.size()) {
        return std::move(*jpeg);
    }
    return lossless;
}

// The code of a character in one of the invisible fonts.
struct Glyph
{
    int font;
    uchar code;
};

// How far the letters of a line of words reach above and below its baseline, in points.
struct LineExtent
{
    double ascent = 0.0;
    double descent = 0.0;
};

} // namespace

struct ScanPdfWriter::Writing
{
    QString title;
    QByteArray out;
    // Where each object starts, by its number; object 0 is none.
    std::vector<qsizetype> offsets{0};
    int catalog = 0;
    int pageTree = 0;
    int information = 0;
    QList<int> pages;
    bool finished = false;

    // The characters each invisible font gives codes to, in code order, and their widths in glyph space.
    struct Font
    {
        int object;
        QList<char32_t> characters;
        QList<int> widths;
    };
    std::vector<Font> fonts;
    QHash<char32_t, Glyph> glyphs;
    std::optional<QFontMetricsF> metrics;

    int reserve()
    {
        offsets.push_back(-1);
        return int(offsets.size() - 1);
    }

    void object(int number, const QByteArray &body)
    {
        offsets[size_t(number)] = out.size();
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    void stream(int number, const QByteArray &entries, const QByteArray &data)
    {
        offsets[size_t(number)] = out.size();
        out += QByteArray::number(number) + " 0 obj\n<< " + entries + " /Length " + QByteArray::number(data.size()) +
               " >>\nstream\n";
        out += data;
        out += "\nendstream\nendobj\n";
    }

    // The width of a character in glyph space: its advance in a common sans-serif face, so that a reader's marks
    // inside a word fall near its letters; one width for all where no fonts can be asked (no GUI application).
    int widthOf(char32_t character)
    {
        if (!metrics) {
            if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
                return 500;
            }
            QFont face(QStringLiteral("DejaVu Sans"));
            face.setPixelSize(int(emUnits));
            face.setHintingPreference(QFont::PreferNoHinting);
            metrics.emplace(face);
        }
        const double advance = metrics->horizontalAdvance(QString::fromUcs4(&character, 1));
        return std::clamp(int(std::lround(advance)), 100, 2000);
    }

    Glyph glyphOf(char32_t character)
    {
        const auto known = glyphs.constFind(character);
        if (known != glyphs.constEnd()) {
            return *known;
        }
        if (fonts.empty() || fonts.back().characters.size() == codesPerFont) {
            fonts.push_back({reserve(), {0}, {fillerWidth}});
        }
        Font &font = fonts.back();
        const Glyph glyph{int(fonts.size() - 1), uchar(font.characters.size())};
        font.characters.append(character);
        font.widths.append(widthOf(character));
        glyphs.insert(character, glyph);
        return glyph;
    }

    // The text operators of one word filling `box` (points, from the top of a page `pageHeight` high), the fonts
    // it takes added to `used`. A space after it, when another word follows on its line, is for the readers that
    // do not tell the words of a line apart by the room between them.
    QByteArray wordOperators(const QString &text, bool spaceAfter, const QRectF &box, double pageHeight,
                             QMap<int, int> *used)
    {
        QList<Glyph> codes;
        double advance = 0.0;
        for (const char32_t character : text.toUcs4()) {
            const Glyph glyph = glyphOf(character);
            codes.append(glyph);
            advance += fonts[size_t(glyph.font)].widths.at(glyph.code) / emUnits;
        }
        if (codes.isEmpty() || box.width() <= 0.0 || box.height() <= 0.0) {
            return QByteArray();
        }
        if (spaceAfter) {
            codes.append(glyphOf(U' '));
        }
        const double size = box.height();
        const double stretch = box.width() / (advance * size);
        QByteArray ops = number(size * stretch) + " 0 0 " + number(size) + ' ' + number(box.left()) + ' ' +
                         number(pageHeight - box.top() - ascentPerEm * size) + " Tm\n";
        int font = -1;
        QByteArray run;
        const auto endRun = [&] {
            if (!run.isEmpty()) {
                ops += "/T" + QByteArray::number(font) + " 1 Tf <" + run.toHex().toUpper() + "> Tj\n";
                run.clear();
            }
        };
        for (const Glyph &glyph : codes) {
            if (glyph.font != font) {
                endRun();
                font = glyph.font;
                used->insert(font, fonts[size_t(font)].object);
            }
            run.append(char(glyph.code));
        }
        endRun();
        return ops;
    }

    void writeFonts()
    {
        if (fonts.empty()) {
            return;
        }
        // How high the letters reach, which readers take for the height of the words' boxes.
        const QByteArray ascent = number(ascentPerEm * emUnits);
        const QByteArray descent = number(-(1.0 - ascentPerEm) * emUnits);
        const QByteArray box = "[0 " + descent + " 1000 " + ascent + "]";
        const int descriptor = reserve();
        object(descriptor, "<< /Type /FontDescriptor /FontName /VerdalisInvisible /Flags 32 /FontBBox " + box +
                               " /ItalicAngle 0 /Ascent " + ascent + " /Descent " + descent + " /CapHeight " + ascent +
                               " /StemV 0 >>");
        QMap<int, int> procedures;
        for (const Font &font : fonts) {
            for (const int width : font.widths) {
                if (!procedures.contains(width)) {
                    procedures.insert(width, reserve());
                }
            }
        }
        for (auto at = procedures.cbegin(); at != procedures.cend(); ++at) {
            stream(at.value(), QByteArray(), QByteArray::number(at.key()) + " 0 d0");
        }
        for (const Font &font : fonts) {
            QByteArray names;
            QByteArray widths;
            QByteArray procs;
            QList<int> named;
            for (const int width : font.widths) {
                names += " /w" + QByteArray::number(width);
                widths += ' ' + QByteArray::number(width);
                if (!named.contains(width)) {
                    named.append(width);
                    procs += " /w" + QByteArray::number(width) + ' ' + reference(procedures.value(width));
                }
            }
            const int toUnicode = reserve();
            stream(toUnicode, QByteArray(), unicodeMap(font));
            object(font.object, "<< /Type /Font /Subtype /Type3 /FontBBox " + box +
                                    " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs <<" + procs +
                                    " >> /Encoding << /Type /Encoding /Differences [0" + names +
                                    "] >> /FirstChar 0 /LastChar " + QByteArray::number(font.characters.size() - 1) +
                                    " /Widths [" + widths + " ] /FontDescriptor " + reference(descriptor) +
                                    " /ToUnicode " + reference(toUnicode) + " /Resources << >> >>");
        }
    }

    // The characters a font's codes stand for, as readers take them when text is found, selected or copied.
    static QByteArray unicodeMap(const Font &font)
    {
        QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                         "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                         "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                         "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
        // A block of mappings holds at most 100 of them; the filler at code 0 stands for nothing.
        for (qsizetype first = 1; first < font.characters.size(); first += 100) {
            const qsizetype count = std::min<qsizetype>(100, font.characters.size() - first);
            map += QByteArray::number(count) + " beginbfchar\n";
            for (qsizetype i = first; i < first + count; ++i) {
                const QString character = QString::fromUcs4(&font.characters.at(i), 1);
                QByteArray units;
                for (const QChar c : character) {
                    units.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
                }
                map += '<' + QByteArray(1, char(i)).toHex().toUpper() + "> <" + units.toHex().toUpper() + ">\n";
            }
            map += "endbfchar\n";
        }
        map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
        return map;
    }
};

ScanPdfWriter::ScanPdfWriter(const QString &title) : d(std::make_unique<Writing>())
{
    d->title = title;
    d->out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    d->catalog = d->reserve();
    d->pageTree = d->reserve();
    d->information = d->reserve();
}

ScanPdfWriter::~ScanPdfWriter() = default;

ScanPdfWriter::Picture ScanPdfWriter::pictureOf(const QImage &picture)
{
    Q_ASSERT(!picture.isNull());
    const QImage paper = onPaper(picture);
    EncodedPicture encoded = encodedPicture(paper);
    Picture prepared;
    prepared.m_size = paper.size();
    prepared.m_entries = std::move(encoded.entries);
    prepared.m_data = std::move(encoded.data);
    return prepared;
}

void ScanPdfWriter::addPage(const Picture &picture, QPointF dotsPerInch, const QList<RecognisedWord> &words)
{
    Q_ASSERT(!picture.m_size.isEmpty() && dotsPerInch.x() > 0 && dotsPerInch.y() > 0 && !d->finished);
    const double across = pointsPerInch / dotsPerInch.x();
    const double down = pointsPerInch / dotsPerInch.y();
    const double width = picture.m_size.width() * across;
    const double height = picture.m_size.height() * down;

    const int image = d->reserve();
    d->stream(image,
              "/Type /XObject /Subtype /Image /Width " + QByteArray::number(picture.m_size.width()) + " /Height " +
                  QByteArray::number(picture.m_size.height()) + ' ' + picture.m_entries,
              picture.m_data);

    // A line's words share how far the line's letters reach above and below its baseline.
    QHash<int, LineExtent> lines;
    for (const RecognisedWord &word : words) {
        LineExtent &line = lines[word.line];
        line.ascent = std::max(line.ascent, (word.baseline - word.box.top()) * down);
        line.descent = std::max(line.descent, (word.box.bottom() + 1 - word.baseline) * down);
    }
    QByteArray content = "q " + number(width) + " 0 0 " + number(height) + " 0 0 cm /P Do Q\n";
    QMap<int, int> fonts;
    if (!words.isEmpty()) {
        content += "BT 3 Tr\n";
        for (qsizetype i = 0; i < words.size(); ++i) {
            const RecognisedWord &word = words.at(i);
            const LineExtent line = lines.value(word.line);
            const double baseline = word.baseline * down;
            const QRectF box(word.box.left() * across, baseline - line.ascent, word.box.width() * across,
                             line.ascent + line.descent);
            const bool spaceAfter = i + 1 < words.size() && words.at(i + 1).line == word.line;
            content += d->wordOperators(word.text, spaceAfter, box, height, &fonts);
        }
        content += "ET\n";
    }
    const int contents = d->reserve();
    d->stream(contents, "/Filter /FlateDecode", deflated(content));

    QByteArray fontEntries;
    for (auto at = fonts.cbegin(); at != fonts.cend(); ++at) {
        fontEntries += " /T" + QByteArray::number(at.key()) + ' ' + reference(at.value());
    }
    const int page = d->reserve();
    d->object(page, "<< /Type /Page /Parent " + reference(d->pageTree) + " /MediaBox [0 0 " + number(width) + ' ' +
                        number(height) + "] /Resources << /XObject << /P " + reference(image) + " >>" +
                        (fontEntries.isEmpty() ? QByteArray() : " /Font <<" + fontEntries + " >>") + " >> /Contents " +
                        reference(contents) + " >>");
    d->pages.append(page);
}

QByteArray ScanPdfWriter::finish()
{
    Q_ASSERT(!d->pages.isEmpty() && !d->finished);
    d->finished = true;
    d->writeFonts();
    QByteArray kids;
    for (const int page : std::as_const(d->pages)) {
        kids += ' ' + reference(page);
    }
    d->object(d->pageTree,
              "<< /Type /Pages /Kids [" + kids + " ] /Count " + QByteArray::number(d->pages.size()) + " >>");
    d->object(d->catalog, "<< /Type /Catalog /Pages " + reference(d->pageTree) + " >>");
    d->object(d->information, "<< /Title " + textString(d->title) + " /Creator (Verdalis) /Producer (Verdalis) >>");

    const qsizetype table = d->out.size();
    const QByteArray count = QByteArray::number(qsizetype(d->offsets.size()));
    d->out += "xref\n0 " + count + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < d->offsets.size(); ++i) {
        d->out += QByteArray::number(d->offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    }
    const QByteArray id = QCryptographicHash::hash(d->out, QCryptographicHash::Md5).toHex().toUpper();
    d->out += "trailer\n<< /Size " + count + " /Root " + reference(d->catalog) + " /Info " + reference(d->information) +
              " /ID [<" + id + "> <" + id + ">] >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return std::move(d->out);
}

} // namespace verdalis::collection
