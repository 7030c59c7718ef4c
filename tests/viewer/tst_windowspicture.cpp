// Windows metafiles, enhanced metafiles and bitmaps: drawn where their records say, read from RTF at the
// size it gives them, and never crashing or running away on damaged input.

#include "viewer/DeviceIndependentBitmap.h"
#include "viewer/RtfReader.h"
#include "viewer/WindowsPicture.h"
#include "viewer/WindowsPicturePlayback.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <QtTest>

#include "support/TestSupport.h"

#include <cstring>
#include <functional>

using verdalis::viewer::deviceBitmapImage;
using verdalis::viewer::maxPicturePixels;
using verdalis::viewer::naturalSize;
using verdalis::viewer::packedDibImage;
using verdalis::viewer::renderWindowsPicture;
using verdalis::viewer::RtfReader;
using verdalis::viewer::WindowsPicture;

namespace {

// Only the low 16 bits are kept, low byte first, so a negative number comes out in two's
// complement: -300 becomes 0xFED4 and is written as D4 FE. Larger values are cut without notice.
QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    return bytes;
}

// Takes 64 bits so that unsigned values such as 0x80000008 and negative ones such as -30 go
// through the same call. The two halves are masked before the cast to int, and the low word is
// written first.
QByteArray le32(qint64 value)
{
    return le16(int(value & 0xFFFF)) + le16(int((value >> 16) & 0xFFFF));
}

// Packs the values as consecutive 16-bit words, the unit in which WMF parameters are stored.
QByteArray words(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values) {
        bytes += le16(value);
    }
    return bytes;
}

// The 32-bit counterpart of words(), used for EMF fields and bitmap headers.
QByteArray longs(std::initializer_list<qint64> values)
{
    QByteArray bytes;
    for (qint64 value : values) {
        bytes += le32(value);
    }
    return bytes;
}

// Copies the bit pattern instead of converting the number, since EMF transforms store IEEE floats.
// Passing the bits through le32() fixes the byte order whatever the host uses.
QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float value : values) {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        bytes += le32(bits);
    }
    return bytes;
}

// Windows orders a COLORREF red, green, blue, zero. Bitmap palettes and pixels run the other way
// round, which is why bgr() and dibHeader() don't use this.
QByteArray colorRef(const QColor &color)
{
    return QByteArray(1, char(color.red())) + char(color.green()) + char(color.blue()) + '\0';
}

// A Windows metafile written record by record: the parameters in the order the file stores them.
class Wmf
{
public:
    // A WMF record gives its size in 16-bit words and counts its own header: two words of size and
    // one of function number, hence the 3. Four parameters make 3 + 4 = 7 words. Odd data gets a
    // zero byte first, as half a word can't be counted. Returning *this lets records be chained in
    // drawing order.
    Wmf &add(int function, const QByteArray &parameters)
    {
        QByteArray padded = parameters;
        if (padded.size() % 2) {
            padded += '\0';
        }
        m_records += le32(3 + padded.size() / 2) + le16(function) + padded;
        return *this;
    }
    Wmf &add(int function, std::initializer_list<int> parameters) { return add(function, words(parameters)); }
    // MM_ANISOTROPIC with the window at `window`.
    Wmf &window(const QRect &window)
    {
        // WMF stores the parameters in reverse order of the GDI call, so y comes before x and
        // height before width. A negative height in the QRect is kept and turns the y axis
        // upwards, which turnedTextFollowsTheAxes relies on.
        return add(0x0103, {8}).add(0x020B, {window.y(), window.x()}).add(0x020C, {window.height(), window.width()});
    }
    // Creates the brush and selects it at once. Windows gives a new object the lowest free slot,
    // so counting creations yields the right index only as long as no object of this metafile is
    // deleted and none is created through a plain add() in between.
    Wmf &brush(const QColor &color, int style = 0, int hatch = 0)
    {
        add(0x02FC, le16(style) + colorRef(color) + le16(hatch));
        return add(0x012D, {m_objects++});
    }
    // The width is stored as a point whose y goes unused, hence the extra 0. Creation and
    // selection follow the same slot counting as brush().
    Wmf &pen(const QColor &color, int width, int style = 0)
    {
        add(0x02FA, words({style, width, 0}) + colorRef(color));
        return add(0x012D, {m_objects++});
    }
    // Style 5 is PS_NULL. Shapes drawn with it have no outline, so a tested pixel shows the fill
    // alone.
    Wmf &nullPen() { return pen(Qt::black, 0, 5); }
    // Order in the record is bottom, right, top, left. QRect::right() and bottom() name the last
    // pixel inside, while GDI wants the edge after it: QRect(100, 100, 300, 200) ends at 399 and
    // 299 and is written as 400 and 300.
    Wmf &rectangle(const QRect &r) { return add(0x041B, {r.bottom() + 1, r.right() + 1, r.top(), r.left()}); }
    // Writes a 16-bit LOGFONT: five words ending in weight 400, eight single-byte fields left at
    // zero (among them the character set, so ANSI), and the face name in a 32-byte field. A
    // negative height asks for the character height, not the cell height.
    Wmf &font(int height, const QByteArray &face = "Arial")
    {
        add(0x02FB, words({height, 0, 0, 0, 400}) + QByteArray(8, '\0') + face.leftJustified(32, '\0'));
        return add(0x012D, {m_objects++});
    }
    QByteArray bytes() const
    {
        // The closing record has function 0 and the smallest size a record can have, three words.
        const QByteArray body = m_records + le32(3) + le16(0);
        // The header is nine words, or 18 bytes, so the first record starts at byte 18, an offset
        // the damaged-input rows patch directly. The total size is computed from the body; the
        // object count of 64 and the largest record of 1000 words are fixed values, not derived
        // from the records.
        return words({1, 9, 0x0300}) + le32(9 + body.size() / 2) + le16(64) + le32(1000) + le16(0) + body;
    }
    // Puts the 22-byte placeable header before the ordinary metafile. It adds a bounding frame and
    // the units per inch, from which a size follows without a window record. The checksum word
    // stays zero, so rows that use this header also require a renderer that accepts it.
    QByteArray placeable(const QRect &bounds, int unitsPerInch) const
    {
        return le32(0x9AC6CDD7) + le16(0) +
               words({bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1, unitsPerInch}) + le32(0) +
               le16(0) + bytes();
    }

private:
    QByteArray m_records;
    // Slot that the next brush, pen or font will occupy, counted from 0.
    int m_objects = 0;
};

// An enhanced metafile: a reference device of 1000 pixels on 250 mm (4 pixels a millimetre) and, unless
// told otherwise, a frame of 25 mm square, 100 device pixels.
class Emf
{
public:
    // In contrast to WMF, the record size is in bytes, includes the 8 bytes of type and size, and
    // must be a multiple of four. Data of 10 bytes is padded to 12 and gives a size of 20. The
    // count goes into the header that bytes() writes.
    Emf &add(quint32 type, const QByteArray &parameters)
    {
        QByteArray padded = parameters;
        while (padded.size() % 4) {
            padded += '\0';
        }
        m_records += le32(type) + le32(8 + padded.size()) + padded;
        ++m_count;
        return *this;
    }
    Emf &add(quint32 type, std::initializer_list<qint64> parameters) { return add(type, longs(parameters)); }
    // Creates a solid brush, selects it and then selects the stock null pen. Selecting the pen
    // here means a later pen() call takes effect, while a pen() made before brush() is dropped
    // again.
    Emf &brush(const QColor &color)
    {
        add(39, longs({m_handle, 0}) + colorRef(color) + le32(0));
        add(37, {m_handle++});
        return add(37, {0x80000008}); // NULL_PEN
    }
    // Handles are written into the creating record itself, so the same number is used to create
    // and to select before it moves on.
    Emf &pen(const QColor &color, int width)
    {
        add(38, longs({m_handle, 0, width, 0}) + colorRef(color));
        return add(37, {m_handle++});
    }
    Emf &rectangle(const QRect &r) { return add(43, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}); }
    // Frame and bounds are written with their inclusive right and bottom edges, without the + 1 of
    // rectangle(). A frame of QRect(0, 0, 2501, 2501) therefore ends at 2500 hundredths of a
    // millimetre: 25 mm, or 100 pixels at 4 pixels a millimetre.
    QByteArray bytes(const QRect &frame = QRect(0, 0, 2501, 2501), const QRect &bounds = QRect(0, 0, 100, 100)) const
    {
        // The end-of-file record is 20 bytes with no palette entries, and repeats its own size in
        // the last field.
        const QByteArray body = m_records + longs({14, 20, 0, 0, 20});
        // The header is 88 bytes: 14 longs, the handle count with its reserved word, then 7 longs
        // ending in the device size in pixels and in millimetres. The record count adds 2 for the
        // header and the end record, neither of which passes through add().
        QByteArray header =
            longs({1, 88, bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), frame.left(), frame.top(),
                   frame.right(), frame.bottom(), 0x464D4520, 0x10000, 88 + body.size(), m_count + 2});
        header += le16(64) + le16(0) + longs({0, 0, 0, 1000, 1000, 250, 250});
        return header + body;
    }

private:
    QByteArray m_records;
    qint64 m_count = 0;
    // Starts at 1 because index 0 of an EMF handle table stands for the metafile itself.
    qint64 m_handle = 1;
};

// A BITMAPINFOHEADER and its palette.
QByteArray dibHeader(int width, int height, int bitCount, int compression = 0, const QList<QColor> &palette = {})
{
    // The fields add up to the 40 bytes announced in the first one. A positive height means that
    // rows are stored from the bottom up. The palette size is also the number of colours used; 0
    // leaves it to the bit depth.
    QByteArray header =
        longs({40, width, height}) + words({1, bitCount}) + longs({compression, 0, 2835, 2835, palette.size(), 0});
    // Palette entries are blue, green, red and a zero byte, the reverse of colorRef().
    for (const QColor &color : palette) {
        header += QByteArray(1, char(color.blue())) + char(color.green()) + char(color.red()) + '\0';
    }
    return header;
}

// One 24-bit pixel as a DIB stores it, without padding; the caller fills up the row.
QByteArray bgr(const QColor &color)
{
    return QByteArray(1, char(color.blue())) + char(color.green()) + char(color.red());
}

// 2 x 2, 24 bits, bottom-up: the top row red and green, the bottom row blue and white.
QByteArray quadrantDib()
{
    // Two pixels take 6 bytes and a row must be a multiple of four, so 2 zero bytes follow. With
    // four different colours, an upside-down or mirrored result shows at once. The whole DIB is 40
    // + 16 = 56 bytes.
    const QByteArray bottom = bgr(Qt::blue) + bgr(Qt::white) + QByteArray(2, '\0');
    const QByteArray top = bgr(Qt::red) + bgr(Qt::green) + QByteArray(2, '\0');
    return dibHeader(2, 2, 24) + bottom + top;
}

// The default parameter 8 is the same number as in the \wmetafile8 of the RTF rows. The size
// fields of the struct are left as they are; tests that need picSize or widthBytes set them
// afterwards.
WindowsPicture picture(WindowsPicture::Kind kind, const QByteArray &data, int parameter = 8)
{
    WindowsPicture p;
    p.kind = kind;
    p.parameter = parameter;
    p.data = data;
    return p;
}

// Compares loosely, since antialiasing and scaling shift colours a little. For a transparent
// expectation only the alpha counts, whatever colour lies beneath it. Otherwise the pixel must be
// nearly opaque and each channel less than 40 away: for pure red, a red value of 216 passes and
// 215 fails.
bool near(const QColor &actual, const QColor &expected)
{
    if (expected.alpha() == 0) {
        return actual.alpha() == 0;
    }
    return actual.alpha() > 200 && qAbs(actual.red() - expected.red()) < 40 &&
           qAbs(actual.green() - expected.green()) < 40 && qAbs(actual.blue() - expected.blue()) < 40;
}

// Expectation for an untouched pixel. Its alpha of 0 selects the first branch of near().
const QColor none(0, 0, 0, 0);

// Opaque, darkish pixels in an area of the image: drawn text.
int darkPixels(const QImage &image, const QRect &area)
{
    // The area must lie inside the image, as the loops run up to its inclusive edges: QRect(25,
    // 15, 175, 85) ends at column 199 and row 99, the last of a 200 x 100 picture. Transparent
    // pixels read as black, so the alpha test is what keeps the empty background out of the count.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.alpha() > 128 && c.lightness() < 100;
        }
    }
    return count;
}

// The images of a document that came from Windows pictures, with their formats.
QList<QTextImageFormat> imagesOf(const QTextDocument &document)
{
    // Walks the fragments of the blocks and picks those with an image format, whatever their
    // source. A test that wants Windows pictures alone has to filter the result, as
    // realFilesRenderPictures does.
    QList<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                images.append(it.fragment().charFormat().toImageFormat());
            }
        }
    }
    return images;
}

// The image format's name serves as the resource's URL. If the resource doesn't hold an image, the
// result is a null QImage, so callers should check before reading pixels.
QImage resourceOf(const QTextDocument &document, const QTextImageFormat &format)
{
    return document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// Compares sampled pixels with the top left one. Up to 399 pixels a side the step is 1; at 1000 it
// is 5, which keeps large pictures quick but can miss very thin marks. The image must not be null,
// because its first pixel is read without a check.
bool isBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += qMax(1, image.height() / 200)) {
        for (int x = 0; x < image.width(); x += qMax(1, image.width() / 200)) {
            if (image.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

// A metafile picture of the base window (1000 x 500) with a red brush and no pen, then `more`.
QByteArray redWmf(const std::function<void(Wmf &)> &more)
{
    // The brush takes slot 0 and the null pen slot 1, so a pen or font made inside `more` gets
    // slot 2. Rendered at 200 x 100, five window units make one pixel.
    Wmf wmf;
    wmf.window(QRect(0, 0, 1000, 500)).brush(Qt::red).nullPen();
    more(wmf);
    return wmf.bytes();
}

QByteArray redEmf(const std::function<void(Emf &)> &more)
{
    // Brush handle 1 is selected together with the stock null pen; a pen made inside `more` gets
    // handle 2. There is no mapping record, so logical units are device pixels until `more`
    // changes that.
    Emf emf;
    emf.brush(Qt::red);
    more(emf);
    return emf.bytes();
}

} // namespace

// Slots ending in _data fill a table, and Qt Test runs the slot of the same name once for each
// row. Most of them build a picture in memory with the builders above, render it at a known size
// and probe single pixels, so a row's point and its records have to be changed together.
class TestWindowsPicture : public QObject
{
    Q_OBJECT

private slots:
    void wmfDrawsWhereItsRecordsSay_data();
    void wmfDrawsWhereItsRecordsSay();
    void emfDrawsWhereItsRecordsSay_data();
    void emfDrawsWhereItsRecordsSay();
    void textIsDrawn_data();
    void textIsDrawn();
    void turnedTextFollowsTheAxes_data();
    void turnedTextFollowsTheAxes();
    void textDecodesByTheFontsCharacterSet();
    void hatchedBrushLeavesGaps();
    void bitmapsDecode_data();
    void bitmapsDecode();
    void deviceBitmapDecodes();
    void naturalSizes_data();
    void naturalSizes();
    void damagedInputIsSafe_data();
    void damagedInputIsSafe();
    void hugeRequestIsCapped();
    void readerShowsPictures_data();
    void readerShowsPictures();
    void readerDrawsOwnFixture();
    void realFilesRenderPictures_data();
    void realFilesRenderPictures();
};

void TestWindowsPicture::wmfDrawsWhereItsRecordsSay_data()
{
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");

    // The rectangle spans 100 to 400 by 100 to 300 units, which at five units a pixel is 20 to 80
    // by 20 to 60. The point (50, 40) is its middle and (150, 80) lies well outside.
    const QByteArray red = redWmf([](Wmf &w) { w.rectangle(QRect(100, 100, 300, 200)); });
    QTest::newRow("filled rectangle, inside") << red << QPoint(50, 40) << QColor(Qt::red);
    QTest::newRow("filled rectangle, outside") << red << QPoint(150, 80) << none;
    // Window and rectangle are both shifted by 1000, so the pixels match the first row only if the
    // origin is subtracted.
    Wmf moved;
    moved.window(QRect(1000, 1000, 1000, 500)).brush(Qt::red).nullPen().rectangle(QRect(1100, 1100, 300, 200));
    QTest::newRow("window origin") << moved.bytes() << QPoint(50, 40) << QColor(Qt::red);
    // Has no window record at all: the coordinates can only be mapped through the frame in the
    // placeable header.
    Wmf framed;
    framed.brush(Qt::red).nullPen().rectangle(QRect(100, 100, 300, 200));
    QTest::newRow("placeable header's frame")
        << framed.placeable(QRect(0, 0, 1000, 500), 1000) << QPoint(50, 40) << QColor(Qt::red);
    // Parameters are divisor and multiplier for y, then for x. The extent shrinks to 500 x 250, so
    // one pixel is 2.5 units and the rectangle grows to 40 to 160 by 40 to 120. The point (150,
    // 90) would be empty at the old scale.
    QTest::newRow("window extent scaled by half") << redWmf([](Wmf &w) {
        w.add(0x0410, {2, 1, 2, 1}).rectangle(QRect(100, 100, 300, 200));
    }) << QPoint(150, 90) << QColor(Qt::red);
    // The file sets a viewport of 100 x 50, yet the rectangle is expected where it is without one.
    // Taken as pixels of the result, that viewport would squeeze it into 10 to 40 by 10 to 30 and
    // leave (50, 40) empty.
    QTest::newRow("the file's own viewport") << redWmf([](Wmf &w) {
        w.add(0x020D, {0, 0}).add(0x020E, {50, 100}).rectangle(QRect(100, 100, 300, 200));
    }) << QPoint(50, 40) << QColor(Qt::red);
    // The viewport is 100 wide and moves right by 50, half its width. On a 200-pixel image that is
    // 100 pixels, so the left half of the window lands in the right half of the picture.
    const QByteArray offset = redWmf([](Wmf &w) {
        w.add(0x020E, {50, 100}).add(0x0211, {0, 50}).rectangle(QRect(0, 0, 500, 500));
    });
    QTest::newRow("the file's viewport moved, where it went") << offset << QPoint(150, 50) << QColor(Qt::red);
    QTest::newRow("the file's viewport moved, where it was") << offset << QPoint(50, 50) << none;
    // Points are stored x first, unlike the rectangle records. The pen is 20 units or 4 pixels
    // wide and centred on row 50, so row 30 must stay clear.
    const QByteArray line = redWmf([](Wmf &w) { w.pen(Qt::blue, 20).add(0x0325, {2, 0, 250, 1000, 250}); });
    QTest::newRow("blue polyline, on it") << line << QPoint(100, 50) << QColor(Qt::blue);
    QTest::newRow("blue polyline, beside it") << line << QPoint(100, 30) << none;
    const QByteArray ellipse = redWmf([](Wmf &w) { w.add(0x0418, {500, 1000, 0, 0}); });
    QTest::newRow("ellipse, centre") << ellipse << QPoint(100, 50) << QColor(Qt::red);
    QTest::newRow("ellipse, corner") << ellipse << QPoint(3, 3) << none;
    // Counter-clockwise from three o'clock to twelve: the upper right quarter.
    const QByteArray pie = redWmf([](Wmf &w) { w.add(0x081A, {0, 500, 250, 1000, 500, 1000, 0, 0}); });
    // The record holds the end ray (500, 0) before the start ray (1000, 250). Swapping them would
    // fill the other three quarters, which the second point detects.
    QTest::newRow("pie, its quarter") << pie << QPoint(150, 25) << QColor(Qt::red);
    QTest::newRow("pie, another quarter") << pie << QPoint(50, 75) << none;
    // The clip covers the left 500 units, or 100 pixels, and is set before the rectangle over the
    // whole window. The next fixture excludes the same area, so the two expectations are reversed.
    const QByteArray clipped = redWmf([](Wmf &w) {
        w.add(0x0416, {500, 500, 0, 0}).rectangle(QRect(0, 0, 1000, 500));
    });
    QTest::newRow("intersected clip, inside") << clipped << QPoint(50, 50) << QColor(Qt::red);
    QTest::newRow("intersected clip, outside") << clipped << QPoint(150, 50) << none;
    const QByteArray excluded = redWmf([](Wmf &w) {
        w.add(0x0415, {500, 500, 0, 0}).rectangle(QRect(0, 0, 1000, 500));
    });
    QTest::newRow("excluded clip, excluded") << excluded << QPoint(50, 50) << none;
    QTest::newRow("excluded clip, kept") << excluded << QPoint(150, 50) << QColor(Qt::red);
    // Restoring with -1 goes back to the most recent saved state. The rectangle comes after it and
    // must reach the right half again.
    QTest::newRow("restored state drops the clip") << redWmf([](Wmf &w) {
        w.add(0x001E, QByteArray()).add(0x0416, {500, 500, 0, 0}).add(0x0127, {-1});
        w.rectangle(QRect(0, 0, 1000, 500));
    }) << QPoint(150, 50) << QColor(Qt::red);
    // Two polygons of four points each, the counts preceding the coordinates. Both run in the same
    // direction, so the hole appears only under the alternate fill rule, the GDI default; winding
    // fill would paint it. The inner one covers pixels 50 to 150 by 25 to 75.
    const QByteArray holed = redWmf([](Wmf &w) {
        w.add(0x0538, {2, 4, 4, 0, 0, 1000, 0, 1000, 500, 0, 500, 250, 125, 750, 125, 750, 375, 250, 375});
    });
    QTest::newRow("poly-polygon, ring") << holed << QPoint(20, 10) << QColor(Qt::red);
    QTest::newRow("poly-polygon, hole") << holed << QPoint(100, 50) << none;
    // After the raster operation (SRCCOPY) come the colour usage word, source height and width,
    // source y and x, then destination height, width, y and x. Each source pixel covers 100 x 50
    // pixels of the result, and the points sit in the middle of the quadrants.
    const QByteArray stretched = redWmf([](Wmf &w) {
        w.add(0x0F43, le32(0x00CC0020) + words({0, 2, 2, 0, 0, 500, 1000, 0, 0}) + quadrantDib());
    });
    QTest::newRow("stretched DIB, top left") << stretched << QPoint(50, 25) << QColor(Qt::red);
    QTest::newRow("stretched DIB, top right") << stretched << QPoint(150, 25) << QColor(Qt::green);
    QTest::newRow("stretched DIB, bottom left") << stretched << QPoint(50, 75) << QColor(Qt::blue);
    // This record has no colour usage word, so its parameters start one word earlier than in the
    // stretched DIB above. Reading both with one layout would shift the sizes.
    QTest::newRow("DIB stretch blit") << redWmf([](Wmf &w) {
        w.add(0x0B41, le32(0x00CC0020) + words({2, 2, 0, 0, 500, 1000, 0, 0}) + quadrantDib());
    }) << QPoint(150, 75) << QColor(Qt::white);
    // PATCOPY paints with the selected brush and needs no bitmap.
    QTest::newRow("pattern blit") << redWmf([](Wmf &w) {
        w.add(0x061D, le32(0x00F00021) + words({500, 500, 0, 0}));
    }) << QPoint(50, 50) << QColor(Qt::red);
    // Mode 11 is R2_NOP. The line would be 8 pixels thick across row 50, so a transparent point
    // there shows that the mode was obeyed.
    QTest::newRow("ROP2 no-op pen draws nothing") << redWmf([](Wmf &w) {
        w.pen(Qt::blue, 40).add(0x0104, {11}).add(0x0325, {2, 0, 250, 1000, 250});
    }) << QPoint(100, 50) << none;
}

void TestWindowsPicture::wmfDrawsWhereItsRecordsSay()
{
    QFETCH(QByteArray, wmf);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    // The size has the same proportions as the 1000 x 500 window, so the scale is equal in both
    // directions and the expected points can be worked out by dividing by five.
    const QImage image = renderWindowsPicture(picture(WindowsPicture::Wmf, wmf), QSize(200, 100));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(200, 100));
    QVERIFY2(near(image.pixelColor(at), expected), qPrintable(image.pixelColor(at).name(QColor::HexArgb)));
}

void TestWindowsPicture::emfDrawsWhereItsRecordsSay_data()
{
    QTest::addColumn<QByteArray>("emf");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");

    // The default frame is 100 device pixels square and the test renders 100 x 100, so units are
    // pixels: the rectangle spans 10 to 50 by 10 to 40. Several rows below reach this same area
    // through other mappings and reuse the point (30, 25).
    const QByteArray plain = redEmf([](Emf &e) { e.rectangle(QRect(10, 10, 40, 30)); });
    QTest::newRow("device units, inside") << plain << QPoint(30, 25) << QColor(Qt::red);
    QTest::newRow("device units, outside") << plain << QPoint(70, 70) << none;
    // A window of 1000 mapped to a viewport of 100 divides by ten, which brings 100 to 500 by 100
    // to 400 back to 10 to 50 by 10 to 40.
    const QByteArray anisotropic = redEmf([](Emf &e) {
        e.add(17, {8}).add(9, {1000, 1000}).add(11, {100, 100}).rectangle(QRect(100, 100, 400, 300));
    });
    QTest::newRow("anisotropic window, inside") << anisotropic << QPoint(30, 25) << QColor(Qt::red);
    QTest::newRow("anisotropic window, outside") << anisotropic << QPoint(70, 70) << none;
    // Tenths of a millimetre, y upwards: 0.4 device pixels a unit.
    QTest::newRow("metric mapping") << redEmf([](Emf &e) {
        // At 0.4 the x values 25 and 125 become 10 and 50. The y values are negative because the
        // axis points up: -25 and -100 become 10 and 40 pixels down.
        e.add(17, {2}).add(43, {25, -25, 125, -100});
    }) << QPoint(30, 25) << QColor(Qt::red);
    // The six floats are the four matrix elements and then the translation. Halving 20 to 100 by
    // 20 to 80 gives the usual rectangle.
    QTest::newRow("world transform") << redEmf([](Emf &e) {
        e.add(35, floats({0.5, 0, 0, 0.5, 0, 0})).rectangle(QRect(20, 20, 80, 60));
    }) << QPoint(30, 25) << QColor(Qt::red);
    // Mode 2 multiplies the new matrix from the left. The transform before it is the identity, so
    // the order of multiplication doesn't show here; only the shift by 50 is tested.
    QTest::newRow("world transform multiplied") << redEmf([](Emf &e) {
        e.add(36, floats({1, 0, 0, 1, 50, 50}) + le32(2)).rectangle(QRect(0, 0, 20, 20));
    }) << QPoint(60, 60) << QColor(Qt::red);
    QTest::newRow("16-bit polyline") << redEmf([](Emf &e) {
        e.pen(Qt::blue, 4).add(87, longs({0, 0, 100, 100, 2}) + words({0, 50, 100, 50}));
    }) << QPoint(50, 50) << QColor(Qt::blue);
    // Scaling by 0.001 turns the pen into 40 pixels centred on row 50, so it covers 30 to 70: row
    // 65 is inside and row 80 outside. The 32-bit polyline record is needed because 100000 doesn't
    // fit into 16 bits.
    const QByteArray wide = redEmf([](Emf &e) {
        e.add(35, floats({0.001f, 0, 0, 0.001f, 0, 0})).pen(Qt::blue, 40000);
        e.add(4, longs({0, 0, 100, 100, 2, 0, 50000, 100000, 50000}));
    });
    QTest::newRow("pen 40 pixels wide in small units, within") << wide << QPoint(50, 65) << QColor(Qt::blue);
    QTest::newRow("pen 40 pixels wide in small units, beyond") << wide << QPoint(50, 80) << none;
    // The polygon lies between the begin and end records of a path, so it only adds to that path.
    // The fill record then paints the triangle, whose slanted side runs from (100, 0) to (0, 100).
    QTest::newRow("filled path") << redEmf([](Emf &e) {
        e.add(59, QByteArray()).add(86, longs({0, 0, 100, 100, 3}) + words({0, 0, 100, 0, 0, 100}));
        e.add(60, QByteArray()).add(62, longs({0, 0, 100, 100}));
    }) << QPoint(20, 20) << QColor(Qt::red);
    // The region data is 48 bytes: a 32-byte header with its own bounds and one 16-byte rectangle.
    // Mode 5 replaces the current clip.
    const QByteArray region = redEmf([](Emf &e) {
        e.add(75, longs({48, 5, 32, 1, 1, 16, 0, 0, 50, 100, 0, 0, 50, 100})).rectangle(QRect(0, 0, 100, 100));
    });
    QTest::newRow("clip region, inside") << region << QPoint(25, 50) << QColor(Qt::red);
    QTest::newRow("clip region, outside") << region << QPoint(75, 50) << none;
    QTest::newRow("intersected clip") << redEmf([](Emf &e) {
        e.add(30, {50, 0, 100, 100}).rectangle(QRect(0, 0, 100, 100));
    }) << QPoint(25, 50) << none;
    // Offsets count from the start of the record, including its 8-byte head. The 18 longs take 72
    // bytes, so the bitmap header lies at 80 and, being 40 bytes long, puts the pixels at 120.
    const QByteArray dib = quadrantDib();
    const QByteArray stretched = redEmf([&dib](Emf &e) {
        e.add(81,
              longs({0, 0, 100, 100, 0, 0, 0, 0, 2, 2, 80, 40, 120, dib.size() - 40, 0, 0x00CC0020, 100, 100}) + dib);
    });
    QTest::newRow("stretched DIB bits, top left") << stretched << QPoint(25, 25) << QColor(Qt::red);
    QTest::newRow("stretched DIB bits, bottom left") << stretched << QPoint(25, 75) << QColor(Qt::blue);
    // The comment declares its 16 bytes of data. The ordinary rectangle after it must still be
    // drawn, which needs the right step over the comment.
    QTest::newRow("EMF+ comment skipped") << redEmf([](Emf &e) {
        e.add(70, le32(16) + QByteArray("EMF+") + QByteArray::fromHex("0a40000010000000ffffffff"));
        e.rectangle(QRect(10, 10, 40, 30));
    }) << QPoint(30, 25) << QColor(Qt::red);
    // Handles with the top bit set name stock objects, which no record creates. The black one
    // replaces the red brush that redEmf() selected.
    QTest::newRow("stock black brush") << redEmf([](Emf &e) {
        e.add(37, {0x80000004}).rectangle(QRect(10, 10, 40, 30));
    }) << QPoint(30, 25) << QColor(Qt::black);
}

void TestWindowsPicture::emfDrawsWhereItsRecordsSay()
{
    QFETCH(QByteArray, emf);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    // One device unit is one pixel at this size; another size would move the points of the whole
    // table.
    const QImage image = renderWindowsPicture(picture(WindowsPicture::Emf, emf), QSize(100, 100));
    QVERIFY(!image.isNull());
    QVERIFY2(near(image.pixelColor(at), expected), qPrintable(image.pixelColor(at).name(QColor::HexArgb)));
}

void TestWindowsPicture::textIsDrawn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");

    // At five units a pixel the font is 60 pixels high, and the parameters y 100 and x 150 put the
    // text at (30, 20). Background mode 1 is transparent, so no box is painted behind the letters.
    Wmf text;
    text.window(QRect(0, 0, 1000, 500)).font(-300).add(0x0102, {1}).add(0x0A32, words({100, 150, 4, 0}) + "HHHH");
    QTest::newRow("WMF ExtTextOut") << int(WindowsPicture::Wmf) << text.bytes();
    // The older record stores the string between its length and the coordinates. A string of odd
    // length would need a padding byte before y and x; four letters need none.
    Wmf old;
    old.window(QRect(0, 0, 1000, 500)).font(-300).add(0x0102, {1}).add(0x0521, words({4}) + "HHHH" + words({100, 150}));
    QTest::newRow("WMF TextOut") << int(WindowsPicture::Wmf) << old.bytes();
    Emf emf;
    emf.add(82, longs({1, -30, 0, 0, 0, 400, 0}) + QByteArray("A\0r\0i\0a\0l\0", 10).leftJustified(64, '\0'))
        .add(37, {1})
        .add(18, {1});
    // UTF-16 text contains zero bytes, so the length has to be given; a plain literal would end
    // after the first H.
    const QByteArray chars = QByteArray("H\0H\0H\0H\0", 8);
    // The 17 longs and the 8-byte head place the string at offset 76. The reference point (30, 20)
    // is the place the WMF rows reach after scaling, so the same checks serve both formats.
    emf.add(84, longs({0, 0, 100, 100, 1, 0, 0, 30, 20, 4, 76, 0, 0, 0, 100, 100, 0}) + chars);
    // The frame is widened to 50 mm by 25 mm, 200 x 100 device pixels, to match the size that
    // textIsDrawn renders.
    QTest::newRow("EMF ExtTextOutW") << int(WindowsPicture::Emf) << emf.bytes(QRect(0, 0, 5001, 2501));
}

void TestWindowsPicture::textIsDrawn()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    const QImage image = renderWindowsPicture(picture(WindowsPicture::Kind(kind), data), QSize(200, 100));
    QVERIFY(!image.isNull());
    // The text starts at x = 30 pixels, its top at y = 20; nothing is drawn before it.
    QVERIFY2(darkPixels(image, QRect(25, 15, 175, 85)) > 100, "no text drawn");
    // The five columns between 25 and the start at 30 are left unchecked, as letter edges may
    // spread a little.
    QCOMPARE(darkPixels(image, QRect(0, 0, 25, 100)), 0);
}

void TestWindowsPicture::turnedTextFollowsTheAxes_data()
{
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<bool>("upwards");
    // A long word at escapement 90 degrees from the picture's middle: it runs up the picture when y runs
    // down, and down it when the window turns y upwards (as chart programs write their axis titles).
    auto turned = [](const QRect &window, int y) {
        Wmf wmf;
        wmf.window(window);
        // Escapement and orientation are in tenths of a degree, so 900 is a quarter turn. The font
        // is created by a plain add(), hence slot 0 is selected by hand. Alignment 24 puts the
        // reference point on the baseline.
        wmf.add(0x02FB,
                words({-60, 0, 900, 900, 400}) + QByteArray(8, '\0') + QByteArray("Arial").leftJustified(32, '\0'))
            .add(0x012D, {0})
            .add(0x0102, {1})
            .add(0x012E, {24});
        return wmf.add(0x0A32, words({y, 500, 12, 0}) + "HHHHHHHHHHHH").bytes();
    };
    // Both windows place unit (500, 500) at pixel (100, 100). In the second, (500 - 1000) / -1000
    // is again one half, so only the direction of the text differs.
    QTest::newRow("y downwards") << turned(QRect(0, 0, 1000, 1000), 500) << true;
    QTest::newRow("y upwards, escapement mirrored") << turned(QRect(0, 1000, 1000, -1000), 500) << false;
}

void TestWindowsPicture::turnedTextFollowsTheAxes()
{
    QFETCH(QByteArray, wmf);
    QFETCH(bool, upwards);
    const QImage image = renderWindowsPicture(picture(WindowsPicture::Wmf, wmf), QSize(200, 200));
    QVERIFY(!image.isNull());
    // The two areas take 40 columns around the starting column and leave out rows 95 to 104, where
    // the first letter may touch both sides. Requiring zero on the other side tells a turned text
    // from one that merely spreads.
    const int above = darkPixels(image, QRect(80, 0, 40, 95));
    const int below = darkPixels(image, QRect(80, 105, 40, 95));
    QVERIFY2(upwards ? above > 100 && below == 0 : below > 100 && above == 0,
             qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
}

// Calls the decoder directly, as rendered glyphs would depend on the installed fonts. The painter
// and its small image serve only to construct the playback, and their pixels are not looked at.
void TestWindowsPicture::textDecodesByTheFontsCharacterSet()
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    verdalis::viewer::picture::Playback playback(painter, QRectF(0, 0, 4, 4), image.size(), 1);
    // Character set 0 is read as Windows-1252. The space after each escape is needed: a
    // hexadecimal escape takes in as many hex digits as follow, so a 5 right after \x80 would
    // become part of it.
    QCOMPARE(playback.decodeText("caf\xe9 \x80 5"), QStringLiteral("café € 5"));
    playback.state().font.charset = 238; // Central European
    QCOMPARE(playback.decodeText("\x8a\xe8"), QStringLiteral("Šč"));
    playback.state().font.charset = 2; // Symbol
    QCOMPARE(playback.decodeText("a\xb3"), QStringLiteral("α≥"));
    // The character set goes back to 0 so that the face name alone has to trigger the Wingdings
    // mapping.
    playback.state().font.charset = 0;
    playback.state().font.face = QStringLiteral("Wingdings");
    QCOMPARE(playback.decodeText("\xfc"), QStringLiteral("✔"));
}

void TestWindowsPicture::hatchedBrushLeavesGaps()
{
    const QByteArray hatched = [] {
        Wmf wmf;
        // Brush style 2 is hatched and hatch 0 horizontal. The transparent background mode
        // matters: with an opaque one, GDI fills the gaps with the background colour.
        wmf.window(QRect(0, 0, 1000, 500)).add(0x0102, {1}).brush(Qt::red, 2, 0).nullPen();
        return wmf.rectangle(QRect(0, 0, 1000, 500)).bytes();
    }();
    const QImage image = renderWindowsPicture(picture(WindowsPicture::Wmf, hatched), QSize(200, 100));
    int red = 0;
    int clear = 0;
    // One column is enough because horizontal lines cross it at right angles. The limits are
    // loose, so the spacing and thickness of the lines may vary.
    for (int y = 0; y < 100; ++y) {
        red += near(image.pixelColor(100, y), Qt::red);
        clear += image.pixelColor(100, y).alpha() == 0;
    }
    // Horizontal hatching: lines across the column with transparent rows between them.
    QVERIFY2(red >= 5 && clear >= 50, qPrintable(QStringLiteral("%1 red, %2 clear").arg(red).arg(clear)));
}

void TestWindowsPicture::bitmapsDecode_data()
{
    // Only two opposite corners are compared. Together they reveal a wrong row order, row padding
    // or channel order without listing four colours for each format.
    QTest::addColumn<QByteArray>("dib");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("bottomRight");

    const QList<QColor> twoColours{Qt::black, Qt::yellow};
    // Rows are padded to four bytes; the first row in the data is the bottom one.
    QTest::newRow("1 bit, palette") << dibHeader(2, 2, 1, 0, twoColours) + QByteArray::fromHex("40000000"
                                                                                               "80000000")
                                    << QColor(Qt::yellow) << QColor(Qt::yellow);
    QTest::newRow("4 bits") << dibHeader(2, 2, 4, 0, {Qt::black, Qt::red, Qt::green, Qt::blue}) +
                                   QByteArray::fromHex("03000000"
                                                       "12000000")
                            << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("8 bits") << dibHeader(2, 2, 8, 0, {Qt::black, Qt::red, Qt::green}) + QByteArray::fromHex("00020000"
                                                                                                            "01000000")
                            << QColor(Qt::red) << QColor(Qt::green);
    QTest::newRow("16 bits, 5-5-5") << dibHeader(2, 2, 16) + QByteArray::fromHex("0000e003"
                                                                                 "007c0000")
                                    << QColor(Qt::red) << QColor(Qt::green);
    // Compression 3 announces three colour masks, which follow the header before the pixels. If
    // they weren't skipped, they would be read as pixel data.
    QTest::newRow("16 bits, 5-6-5 bit fields") << dibHeader(2, 2, 16, 3) + longs({0xF800, 0x07E0, 0x001F}) +
                                                      QByteArray::fromHex("0000e007"
                                                                          "00f80000")
                                               << QColor(Qt::red) << QColor(Qt::green);
    QTest::newRow("24 bits") << quadrantDib() << QColor(Qt::red) << QColor(Qt::white);
    // The fourth byte of these pixels is zero. near() demands an almost opaque result, so that
    // byte must not be taken for alpha.
    QTest::newRow("32 bits") << dibHeader(2, 2, 32) + QByteArray::fromHex("ff000000ffffff00"
                                                                          "0000ff0000ff0000")
                             << QColor(Qt::red) << QColor(Qt::white);
    // The height is the third long, at byte 8. Making it negative declares the first stored row to
    // be the top one, so the same pixels appear upside down: blue is now top left and green bottom
    // right.
    QByteArray topDown = quadrantDib();
    topDown.replace(8, 4, le32(-2));
    QTest::newRow("24 bits, top-down") << topDown << QColor(Qt::blue) << QColor(Qt::green);
    // The older header is 12 bytes with 16-bit dimensions. Cutting 40 bytes from the other DIB
    // leaves its pixels alone, so the expected colours stay the same.
    QTest::newRow("core header") << le32(12) + words({2, 2, 1, 24}) + quadrantDib().mid(40) << QColor(Qt::red)
                                 << QColor(Qt::white);
    // Compression 1 encodes runs of 8-bit indexes, and compression 2 in the next row does so for
    // 4-bit ones. Here too the bottom row comes first.
    QTest::newRow("8-bit run lengths") << dibHeader(2, 2, 8, 1, {Qt::black, Qt::red, Qt::green}) +
                                              QByteArray::fromHex("02020000"
                                                                  "020100000001")
                                       << QColor(Qt::red) << QColor(Qt::green);
    QTest::newRow("4-bit run lengths") << dibHeader(2, 2, 4, 2, {Qt::black, Qt::red, Qt::green}) +
                                              QByteArray::fromHex("02220000"
                                                                  "02120001")
                                       << QColor(Qt::red) << QColor(Qt::green);
}

void TestWindowsPicture::bitmapsDecode()
{
    QFETCH(QByteArray, dib);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, bottomRight);
    const QImage image = packedDibImage(dib);
    QCOMPARE(image.size(), QSize(2, 2));
    QVERIFY2(near(image.pixelColor(0, 0), topLeft), qPrintable(image.pixelColor(0, 0).name()));
    QVERIFY2(near(image.pixelColor(1, 1), bottomRight), qPrintable(image.pixelColor(1, 1).name()));
    // As a picture of its own it keeps its pixels, or is stretched over the size asked for.
    const QImage shown = renderWindowsPicture(picture(WindowsPicture::Dib, dib), QSize(20, 20));
    QCOMPARE(shown.size(), QSize(20, 20));
    // Scaled to 20 x 20, each source pixel covers ten by ten, and (2, 2) keeps away from the
    // borders where smoothing could mix colours.
    QVERIFY(near(shown.pixelColor(2, 2), topLeft));
}

void TestWindowsPicture::deviceBitmapDecodes()
{
    // 16 x 2, one bit a pixel, two bytes a row from the top: 1 is white, 0 black.
    const QImage image = deviceBitmapImage(QByteArray::fromHex("ff00"
                                                               "0f0f"),
                                           16, 2, 1, 1, 2);
    // The highest bit of a byte is the leftmost pixel, so in the first row pixels 0 to 7 are white
    // and 8 to 15 black. The second row starts with four black pixels, which checks the bit order
    // as well as the step of two bytes between rows.
    QCOMPARE(image.size(), QSize(16, 2));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(8, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(0, 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(4, 1), QColor(Qt::white));
    // These bits have no header, so size and row length have to be set from outside. For this kind
    // picSize is in pixels, while for metafiles it is in hundredths of a millimetre.
    WindowsPicture bitmap = picture(WindowsPicture::DeviceBitmap, QByteArray::fromHex("ff000f0f"), 0);
    bitmap.picSize = QSize(16, 2);
    bitmap.widthBytes = 2;
    QCOMPARE(naturalSize(bitmap), QSizeF(16, 2));
    QCOMPARE(renderWindowsPicture(bitmap, QSize(16, 2)).pixelColor(8, 0), QColor(Qt::black));
}

void TestWindowsPicture::naturalSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("picSize");
    QTest::addColumn<QSizeF>("expected");

    // Sizes are expected in pixels at 96 an inch. The 1440 x 720 window stays in the first two
    // rows, although other sources of size are to win over it there.
    Wmf wmf;
    wmf.window(QRect(0, 0, 1440, 720)).rectangle(QRect(0, 0, 10, 10));
    // 2000 / 1000 is two inches or 192 pixels, and 500 / 1000 is half an inch or 48.
    QTest::newRow("placeable header: 1000 units an inch")
        << int(WindowsPicture::Wmf) << wmf.placeable(QRect(0, 0, 2000, 500), 1000) << QSize() << QSizeF(192, 48);
    // Hundredths of a millimetre: 2540 is one inch or 96 pixels, 1270 half of that.
    QTest::newRow("metafile with \\picw, \\pich")
        << int(WindowsPicture::Wmf) << wmf.bytes() << QSize(2540, 1270) << QSizeF(96, 48);
    // With neither a placeable header nor a given size, the window is taken as twips, 1440 to the
    // inch. The result equals the previous row's.
    QTest::newRow("metafile by its window, in twips")
        << int(WindowsPicture::Wmf) << wmf.bytes() << QSize() << QSizeF(96, 48);
    // The inclusive edges are 5080 and 2540 hundredths of a millimetre, two inches by one.
    QTest::newRow("enhanced metafile's frame")
        << int(WindowsPicture::Emf) << Emf().bytes(QRect(0, 0, 5081, 2541)) << QSize() << QSizeF(192, 96);
    QTest::newRow("bitmap's pixels") << int(WindowsPicture::Dib) << quadrantDib() << QSize() << QSizeF(2, 2);
}

void TestWindowsPicture::naturalSizes()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    QFETCH(QSize, picSize);
    QFETCH(QSizeF, expected);
    WindowsPicture p = picture(WindowsPicture::Kind(kind), data);
    p.picSize = picSize;
    const QSizeF size = naturalSize(p);
    QVERIFY2(qAbs(size.width() - expected.width()) < 0.5 && qAbs(size.height() - expected.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

void TestWindowsPicture::damagedInputIsSafe_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    // Tells whether an image comes back, not whether something is visible on it: a picture whose
    // size is known but whose records are unusable gives a blank image and counts as drawn.
    QTest::addColumn<bool>("drawn");

    const int wmf = WindowsPicture::Wmf;
    const int emf = WindowsPicture::Emf;
    const int dib = WindowsPicture::Dib;
    const QByteArray good = redWmf([](Wmf &w) { w.rectangle(QRect(0, 0, 100, 100)); });
    QTest::newRow("WMF: nothing") << wmf << QByteArray() << false;
    QTest::newRow("WMF: not a metafile") << wmf << QByteArray("hello, this is text and not a picture") << false;
    QTest::newRow("WMF: header cut short") << wmf << good.left(10) << false;
    // Nine bytes are the 6-byte end record and the last 3 of the rectangle. The window records
    // before them are whole, so the size is still known.
    QTest::newRow("WMF: cut in a record") << wmf << good.left(good.size() - 9) << true;
    // Byte 18 is the size field of the first record. Reading stops there, before the window is
    // set, so no size is left to draw with.
    QByteArray lying = good;
    lying.replace(18, 4, le32(0x7FFFFFFF));
    QTest::newRow("WMF: record longer than the file") << wmf << lying << false;
    Wmf zero;
    zero.window(QRect(0, 0, 100, 100));
    QByteArray zeroSized = zero.bytes();
    zeroSized.insert(18 + 3 * 12, le32(0) + le16(0x041B));
    QTest::newRow("WMF: record of no size") << wmf << zeroSized << true;
    QTest::newRow("WMF: point count beyond the record") << wmf << redWmf([](Wmf &w) {
        w.add(0x0324, {30000, 0, 0, 10, 10});
    }) << true;
    // Nothing here says how large the picture is, so null is the expected answer even though the
    // rectangle record is sound.
    QTest::newRow("WMF: no window and no size") << wmf << Wmf().rectangle(QRect(0, 0, 10, 10)).bytes() << false;
    // Accepting a zero extent would later mean dividing by zero; the earlier window has to stay in
    // force.
    QTest::newRow("WMF: zero window extent ignored") << wmf << redWmf([](Wmf &w) {
        w.add(0x020C, {0, 0}).rectangle(QRect(0, 0, 10, 10));
    }) << true;
    // With a window of one unit on a 64-pixel width, 32767 units come to about two million pixels,
    // so the scaled values have to be handled far outside the image.
    QTest::newRow("WMF: coordinates at the limits") << wmf << redWmf([](Wmf &w) {
        w.add(0x020C, {1, 1}).add(0x041B, {32767, 32767, -32768, -32768}).add(0x0418, {32767, 32767, -32768, -32768});
    }) << true;
    // Creates more objects than a 16-bit index can name, then selects and deletes the highest one.
    QTest::newRow("WMF: objects without end") << wmf << redWmf([](Wmf &w) {
        for (int i = 0; i < 70000; ++i) {
            w.add(0x02FA, words({0, 1, 0, 0, 0}));
        }
        w.add(0x012D, {65535}).add(0x01F0, {65535}).rectangle(QRect(0, 0, 10, 10));
    }) << true;
    // Negative numbers restore relative to the current state and positive ones name a saved state,
    // so these records ask for levels on both sides of what makes sense, and for 0.
    QTest::newRow("WMF: saved states without end") << wmf << redWmf([](Wmf &w) {
        for (int i = 0; i < 100000; ++i) {
            w.add(0x001E, QByteArray());
        }
        w.add(0x0127, {-200000}).add(0x0127, {30000}).add(0x0127, {0});
    }) << true;
    QTest::newRow("WMF: full fills without end") << wmf << redWmf([](Wmf &w) {
        for (int i = 0; i < 200000; ++i) {
            w.add(0x041B, {500, 1000, 0, 0});
        }
    }) << true;
    // The header claims 100000 x 100000 pixels of 24 bits, some 30 GB, with no pixel following.
    // The rest of the picture must still come out.
    QTest::newRow("WMF: bitmap of lying size") << wmf << redWmf([](Wmf &w) {
        w.add(0x0F43, le32(0x00CC0020) + words({0, 2, 2, 0, 0, 500, 1000, 0, 0}) + dibHeader(100000, 100000, 24));
    }) << true;
    QTest::newRow("WMF: text longer than its record") << wmf << redWmf([](Wmf &w) {
        w.font(-100).add(0x0A32, words({0, 0, 30000, 6, 0, 0, 10, 10}) + "AB");
    }) << true;

    const QByteArray goodEmf = redEmf([](Emf &e) { e.rectangle(QRect(0, 0, 10, 10)); });
    QTest::newRow("EMF: header only") << emf << Emf().bytes() << true;
    QTest::newRow("EMF: wrong signature") << emf << QByteArray(goodEmf).replace(40, 4, "XXXX") << false;
    QTest::newRow("EMF: cut in the header") << emf << goodEmf.left(60) << false;
    // The first record starts at byte 88, right after the header, and its size field is at 92. The
    // outcome differs from the WMF row because the EMF header has already given the size.
    QByteArray lyingEmf = goodEmf;
    lyingEmf.replace(92, 4, le32(0x7FFFFFF0));
    QTest::newRow("EMF: record longer than the file") << emf << lyingEmf << true;
    QByteArray zeroEmf = goodEmf;
    zeroEmf.replace(92, 4, le32(0));
    QTest::newRow("EMF: record of no size") << emf << zeroEmf << true;
    // The frame's inclusive edges are both 0, and the bounds end at 4 although they start at 10.
    // Neither gives a size.
    QTest::newRow("EMF: empty frame and bounds")
        << emf << Emf().bytes(QRect(0, 0, 1, 1), QRect(10, 10, -5, -5)) << false;
    QTest::newRow("EMF: handles out of range") << emf << redEmf([](Emf &e) {
        e.add(38, longs({0xFFFFFFF0, 0, 1, 0, 0})).add(37, {0x7FFFFFFF}).add(40, {0xFFFFFFFF});
        e.add(39, longs({70000, 0, 0, 0})).add(37, {70000}).rectangle(QRect(0, 0, 10, 10));
    }) << true;
    // The counts are chosen so that multiplying by the size of an element overflows 32 bits:
    // 0x40000000 points of 8 bytes wrap around to 0 and would pass a careless length check.
    QTest::newRow("EMF: counts beyond the record") << emf << redEmf([](Emf &e) {
        e.add(8, longs({0, 0, 10, 10, 0x7FFFFFFF, 0x7FFFFFFF, 5}));
        e.add(3, longs({0, 0, 10, 10, 0x40000000, 1, 1}));
        e.add(84, longs({0, 0, 10, 10, 1, 0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFF0, 0, 0, 0, 10, 10, 0x7FFFFFF0}));
        e.add(75, longs({100, 5, 32, 1, 0x7FFFFFFF, 16}));
    }) << true;
    // An offset of 0x7FFFFFF0 plus a length of 40 passes the largest signed 32-bit number, so the
    // sum would turn negative in an int.
    QTest::newRow("EMF: bitmap offsets beyond the record") << emf << redEmf([](Emf &e) {
        e.add(81, longs({0, 0, 10, 10, 0, 0, 0, 0, 2, 2, 0x7FFFFFF0, 40, 80, 0x7FFFFFFF, 0, 0x00CC0020, 10, 10}));
    }) << true;
    QTest::newRow("EMF: records without end") << emf << redEmf([](Emf &e) {
        for (int i = 0; i < 300000; ++i) {
            e.add(27, {i % 100, i % 50});
        }
    }) << true;
    // Comparisons with a NaN are false, so a range check written the wrong way round lets it
    // through. The second transform has finite values whose products exceed what a float can hold.
    QTest::newRow("EMF: transform that is not a number") << emf << redEmf([](Emf &e) {
        e.add(35, QByteArray::fromHex("0000c07f0000c07f0000c07f0000c07f0000c07f0000c07f")).rectangle(QRect(0, 0, 9, 9));
        e.add(36, floats({1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f}) + le32(3)).rectangle(QRect(0, 0, 9, 9));
    }) << true;

    QTest::newRow("DIB: nothing") << dib << QByteArray() << false;
    QTest::newRow("DIB: header only") << dib << dibHeader(2, 2, 24) << false;
    // 48 bytes hold the header and one of the two rows. A partial bitmap is drawn, whereas the
    // header alone in the row above is not.
    QTest::newRow("DIB: bits cut short") << dib << quadrantDib().left(48) << true;
    // 1.6 billion pixels are claimed and 64 bytes supplied; the size has to be refused before
    // memory is reserved for it.
    QTest::newRow("DIB: dimensions too large") << dib << dibHeader(40000, 40000, 24) + QByteArray(64, '\0') << false;
    QTest::newRow("DIB: zero width") << dib << dibHeader(0, 2, 24) + QByteArray(64, '\0') << false;
    QTest::newRow("DIB: unknown depth") << dib << dibHeader(2, 2, 7) + QByteArray(64, '\0') << false;
    QTest::newRow("DIB: palette larger than the file")
        << dib << longs({40, 2, 2}) + words({1, 8}) + longs({0, 0, 0, 0, 0x7FFFFFFF, 0}) << false;
    QTest::newRow("DIB: run lengths running off") << dib
                                                  << dibHeader(2, 2, 8, 1, {Qt::red}) + QByteArray::fromHex("ff00"
                                                                                                            "0002ffff"
                                                                                                            "00ff")
                                                  << true;
}

void TestWindowsPicture::damagedInputIsSafe()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    QFETCH(bool, drawn);
    WindowsPicture p = picture(WindowsPicture::Kind(kind), data);
    // The result is ignored on purpose: this call only has to return on damaged data, ahead of the
    // rendering.
    naturalSize(p);
    const QImage image = renderWindowsPicture(p, QSize(64, 32));
    QCOMPARE(!image.isNull(), drawn);
    if (drawn) {
        QCOMPARE(image.size(), QSize(64, 32));
    }
}

void TestWindowsPicture::hugeRequestIsCapped()
{
    const QByteArray wmf = redWmf([](Wmf &w) { w.rectangle(QRect(0, 0, 1000, 500)); });
    // Five billion pixels are asked for. The image may be smaller than requested but must keep the
    // two to one shape.
    const QImage image = renderWindowsPicture(picture(WindowsPicture::Wmf, wmf), QSize(100000, 50000));
    QVERIFY(!image.isNull());
    // Widened before multiplying, as the product of two ints might not fit.
    QVERIFY(qint64(image.width()) * image.height() <= maxPicturePixels);
    QCOMPARE(qRound(double(image.width()) / image.height()), 2);
    QVERIFY(near(image.pixelColor(image.width() / 2, image.height() / 2), Qt::red));
    // A size with a zero or negative side gives a null image, not a capped or corrected one.
    QVERIFY(renderWindowsPicture(picture(WindowsPicture::Wmf, wmf), QSize(0, 100)).isNull());
    QVERIFY(renderWindowsPicture(picture(WindowsPicture::Wmf, wmf), QSize(-5, -5)).isNull());
}

void TestWindowsPicture::readerShowsPictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("images");
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<QSize>("pixels");

    // The red rectangle fills the left half of the window.
    const QByteArray wmf = redWmf([](Wmf &w) { w.rectangle(QRect(0, 0, 500, 500)); });
    const QByteArray hex = wmf.toHex();
    // Goal sizes are in twips: 1440 is an inch, shown as 96 pixels. The stored image is expected
    // at 300 pixels an inch, so it stays sharp in print and has 300 x 150 pixels.
    QTest::newRow("\\wmetafile8 at its goal size")
        << "{\\rtf1 a{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 " + hex + "}b}" << 1
        << QSizeF(96, 48) << QSize(300, 150);
    QTest::newRow("\\wmetafile8 at \\picw and \\pich")
        << "{\\rtf1 {\\pict\\wmetafile8\\picw5080\\pich2540 " + hex + "}}" << 1 << QSizeF(192, 96) << QSize(600, 300);
    QTest::newRow("\\wmetafile8 scaled") << "{\\rtf1 {\\pict\\wmetafile8\\picwgoal1440\\pichgoal720\\picscalex50"
                                            "\\picscaley200 " +
                                                hex + "}}"
                                         << 1 << QSizeF(48, 96) << QSize(150, 300);
    // Cropping 720 of 1440 twips leaves the left, red half: 48 pixels wide on screen and 150
    // stored.
    QTest::newRow("\\wmetafile8 with its right half cropped")
        << "{\\rtf1 {\\pict\\wmetafile8\\picwgoal1440\\pichgoal720\\piccropl0\\piccropr720 " + hex + "}}" << 1
        << QSizeF(48, 48) << QSize(150, 150);
    // Crop values refer to the size before scaling: (1440 - 720) x 200 % is 1440 twips or 96
    // pixels, and 720 - 360 is 360 twips or 24. Cropping after scaling would give 144 pixels of
    // width.
    QTest::newRow("\\wmetafile8 scaled, then cropped")
        << "{\\rtf1 {\\pict\\wmetafile8\\picwgoal1440\\pichgoal720\\picscalex200\\piccropr720\\piccropb360 " + hex +
               "}}"
        << 1 << QSizeF(96, 24) << QSize(300, 75);
    // The two crops add up to 1600 twips, more than the 1440 there are, so no image is expected
    // while the text around it stays.
    QTest::newRow("\\wmetafile8 cropped away") << "{\\rtf1 a{\\pict\\wmetafile8\\picwgoal1440\\pichgoal720"
                                                  "\\piccropl800\\piccropr800 " +
                                                      hex + "}b}"
                                               << 0 << QSizeF() << QSize();
    // The number after \bin is an exact count of raw bytes following one space. They may include
    // braces and backslashes, which must not be read as RTF.
    QTest::newRow("\\wmetafile8 as \\bin") << "{\\rtf1 {\\pict\\wmetafile8\\picwgoal1440\\pichgoal720\\bin" +
                                                  QByteArray::number(wmf.size()) + " " + wmf + "}}"
                                           << 1 << QSizeF(96, 48) << QSize(300, 150);
    const QByteArray emf = redEmf([](Emf &e) { e.rectangle(QRect(0, 0, 50, 100)); });
    // 25 mm are 94.5 pixels at 96 an inch and 295 at 300. No size is given in the RTF, so both
    // come from the frame.
    QTest::newRow("\\emfblip at its frame") << "{\\rtf1 {\\pict\\emfblip " + emf.toHex() + "}}" << 1
                                            << QSizeF(2500 * 96 / 2540.0, 2500 * 96 / 2540.0) << QSize(295, 295);
    // The two copies have different goal sizes, so 96 x 48 shows that the enhanced one was taken;
    // the other would be 192 x 192.
    QTest::newRow("\\shppict enhanced metafile, \\nonshppict copy not shown")
        << "{\\rtf1 {\\*\\shppict{\\pict\\emfblip\\picwgoal1440\\pichgoal720 " + emf.toHex() +
               "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal2880\\pichgoal2880 " + hex + "}}}"
        << 1 << QSizeF(96, 48) << QSize(300, 150);
    QByteArray leftRed = dibHeader(2, 1, 24) + bgr(Qt::red) + bgr(Qt::white) + QByteArray(2, '\0');
    // 1500 twips at 15 a pixel show as 100, but the stored image keeps its 2 x 1 pixels: bitmaps
    // are stretched only for display, unlike metafiles.
    QTest::newRow("\\dibitmap keeps its pixels")
        << "{\\rtf1 {\\pict\\dibitmap0\\picwgoal1500\\pichgoal750 " + leftRed.toHex() + "}}" << 1 << QSizeF(100, 50)
        << QSize(2, 1);
    QTest::newRow("\\dibitmap at its own size")
        << "{\\rtf1 {\\pict\\dibitmap0 " + leftRed.toHex() + "}}" << 1 << QSizeF(2, 1) << QSize(2, 1);
    QTest::newRow("\\wbitmap by its \\wbm words")
        << QByteArray("{\\rtf1 {\\pict\\wbitmap0\\picw16\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 "
                      "ff00ff00}}")
        << 1 << QSizeF(16, 2) << QSize(16, 2);
    QTest::newRow("broken metafile not shown")
        << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0100090000}b}") << 0 << QSizeF() << QSize();
    QTest::newRow("OS/2 metafile not shown")
        << "{\\rtf1 a{\\pict\\pmmetafile0 " + hex + "}b}" << 0 << QSizeF() << QSize();
}

void TestWindowsPicture::readerShowsPictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, images);
    QFETCH(QSizeF, shown);
    QFETCH(QSize, pixels);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    const QList<QTextImageFormat> found = imagesOf(document);
    QCOMPARE(found.size(), images);
    if (images == 0) {
        // The hexadecimal data of these rows contains zeros and the surrounding text none, so a 0
        // in the document means that picture data has leaked into the text.
        QVERIFY(!document.toPlainText().contains(QLatin1Char('0')));
        return;
    }
    const QTextImageFormat format = found.first();
    QVERIFY2(qAbs(format.width() - shown.width()) < 0.05 && qAbs(format.height() - shown.height()) < 0.05,
             qPrintable(QStringLiteral("%1 x %2").arg(format.width()).arg(format.height())));
    const QImage image = resourceOf(document, format);
    // One pixel of difference is allowed for rounding sizes such as 295.3.
    QVERIFY(qAbs(image.width() - pixels.width()) <= 1 && qAbs(image.height() - pixels.height()) <= 1);
    // Every fixture here is red at its left edge, at mid-height.
    QVERIFY2(near(image.pixelColor(0, image.height() / 2), Qt::red) ||
                 near(image.pixelColor(0, image.height() / 2), Qt::white),
             qPrintable(image.pixelColor(0, image.height() / 2).name(QColor::HexArgb)));
    // Images a pixel or two in size have no inner point to probe. In the others an eighth of the
    // width lies well inside the red part, which fills at least the left half.
    if (image.width() > 2 && image.height() > 2) {
        QVERIFY(near(image.pixelColor(image.width() / 8, image.height() / 2), Qt::red));
    }
}

void TestWindowsPicture::readerDrawsOwnFixture()
{
    // Our regulation carries the emblem as a WMF, and again as an EMF with a WMF copy for older readers.
    QTextDocument document;
    QVERIFY(RtfReader::read(verdalis::testing::readFileForTest(QFINDTESTDATA("data/pictures/lambang-word.rtf")),
                            &document));
    QVERIFY(document.toPlainText().contains(QLatin1String("PERATURAN MENTERI KEHUTANAN")));
    const QList<QTextImageFormat> images = imagesOf(document);
    // The fixture holds three pictures, but the WMF copy that accompanies the EMF must not be
    // shown as well.
    QCOMPARE(images.size(), 2);
    for (const QTextImageFormat &format : images) {
        QCOMPARE(QSizeF(format.width(), format.height()), QSizeF(96, 96));
        const QImage image = resourceOf(document, format);
        // The shown 96 pixels are one inch, stored at 300 pixels an inch. The points below are in
        // these stored pixels.
        QCOMPARE(image.size(), QSize(300, 300));
        // The yellow disc, the red square in its middle, the blue line below it, transparent corners.
        QVERIFY(near(image.pixelColor(150, 40), QColor(255, 204, 0)));
        QVERIFY(near(image.pixelColor(150, 135), QColor(200, 0, 0)));
        QVERIFY(near(image.pixelColor(3, 3), none));
        QVERIFY(near(image.pixelColor(120, 255), Qt::blue));
    }
    // The WMF's "RI" is drawn in black above the red square.
    QVERIFY(darkPixels(resourceOf(document, images.first()), QRect(110, 40, 80, 60)) > 50);
}

void TestWindowsPicture::realFilesRenderPictures_data()
{
    VERDALIS_SKIP_WITHOUT_TESTDATA();
    QTest::addColumn<QString>("path");
    // The lowest number of Windows pictures expected; the test accepts more.
    QTest::addColumn<int>("pictures");
    QTest::newRow("Word 2003, WMF and EMF") << verdalis::testing::testDataPath(QStringLiteral(
                                                   "rtf/tbluemel+rtf.js/test/rtf-test-files/wmf-and-emf/source.rtf"))
                                            << 2;
    QTest::newRow("old Word file, WMF") << verdalis::testing::testDataPath(
                                               QStringLiteral("rtf/erdomke+RtfPipe/RtfPipe.Tests/Files/rtf2xml/"
                                                              "old3_from_web.rtf"))
                                        << 2;
    QTest::newRow("Word, scaled WMF") << verdalis::testing::testDataPath(
                                             QStringLiteral("rtf/erdomke+RtfPipe/RtfPipe.Tests/Files/Issue46.rtf"))
                                      << 1;
}

void TestWindowsPicture::realFilesRenderPictures()
{
    QFETCH(QString, path);
    QFETCH(int, pictures);
    const QByteArray rtf = verdalis::testing::readFileForTest(path);
    // An unreadable or empty file skips its own row only, and the other rows still run.
    if (rtf.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("%1 is not there").arg(path)));
    }
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    int windows = 0;
    for (const QTextImageFormat &format : imagesOf(document)) {
        // Images without the source data property are of another origin and are not counted, so
        // ordinary pictures in these documents can't make up the number.
        if (!format.hasProperty(verdalis::viewer::PictureSourceDataProperty)) {
            continue;
        }
        ++windows;
        const QImage image = resourceOf(document, format);
        // Has to come before isBlank(), which reads the first pixel unconditionally.
        QVERIFY(!image.isNull());
        QVERIFY2(!isBlank(image), qPrintable(format.name()));
        QVERIFY(format.width() > 10 && format.height() > 10);
    }
    QVERIFY2(windows >= pictures, qPrintable(QString::number(windows)));
}

// Sets up the application object that fonts and text painting need. The include after it is
// required because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestWindowsPicture)
#include "tst_windowspicture.moc"
