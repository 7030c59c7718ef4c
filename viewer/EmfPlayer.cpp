// Enhanced metafiles (EMF): the 32-bit records of Windows NT and later.

#include "viewer/EmfPlayer.h"

#include "viewer/DeviceIndependentBitmap.h"
#include "viewer/WindowsPictureBytes.h"
#include "viewer/WindowsPicturePlayback.h"

#include <QPainter>

#include <cmath>

namespace verdalis::viewer::picture {

namespace {

constexpr quint32 emfSignature = 0x464D4520;
// Bounds the work of one playback. The shortest record that play() accepts is 8 bytes, so only
// data beyond 32 million bytes can reach this cap; anything after it is not drawn.
constexpr qint64 maxRecords = 4000000;
// Limits the points of one figure, the figures of one record and the points all its figures
// declare together. It is tested before a count is multiplied or used to reserve memory, so a huge
// count in the data costs nothing.
constexpr quint32 maxPolygons = 1u << 20;

// One record of the metafile. Offsets passed to the readers count from the record's own start,
// where the type and the size take the first 8 bytes, so the parameters begin at 8.
struct Record
{
    Bytes bytes;
    quint32 type = 0;

    qint32 i32(qsizetype at) const { return bytes.i32(at); }
    quint32 u32(qsizetype at) const { return bytes.u32(at); }
    QPointF point(qsizetype at) const { return QPointF(bytes.i32(at), bytes.i32(at + 4)); }
    QSizeF size2(qsizetype at) const { return QSizeF(bytes.i32(at), bytes.i32(at + 4)); }
    // Left, top, right and bottom as four 32-bit values. The width is right minus left with
    // nothing added: corners (10, 10) and (30, 20) give 20 by 10. Corners stored in reverse give a
    // negative size, which is passed on as it is.
    QRectF rect(qsizetype at) const { return QRectF(point(at), point(at + 8)); }
    QColor color(qsizetype at) const { return QColor(bytes.u8(at), bytes.u8(at + 1), bytes.u8(at + 2)); }
    // A bitmap the record carries, by the offsets and sizes of its BITMAPINFO and its bits.
    QImage bitmap(qsizetype infoAt, bool premultiplied = false) const
    {
        // Four consecutive values starting at `infoAt`: header offset, header size, bits offset,
        // bits size. Both offsets are relative to the record, and both ranges must lie inside it,
        // otherwise the caller gets a null image.
        const quint32 offInfo = u32(infoAt);
        const quint32 infoSize = u32(infoAt + 4);
        const quint32 offBits = u32(infoAt + 8);
        const quint32 bitsSize = u32(infoAt + 12);
        if (infoSize == 0 || !bytes.has(offInfo, infoSize) || !bytes.has(offBits, bitsSize)) {
            return {};
        }
        return dibImage(bytes.mid(offInfo, infoSize), bytes.mid(offBits, bitsSize), premultiplied);
    }
    bool bottomUp(qsizetype infoAt) const { return !dibIsTopDown(bytes.mid(u32(infoAt), u32(infoAt + 4))); }
};

// Reads six floats in the order m11, m12, m21, m22, dx, dy. One unusable value discards the whole
// matrix in favour of the identity, so a multiplying record then leaves the world transform
// unchanged, while a setting one resets it.
QTransform transformAt(const Record &record, qsizetype at)
{
    const QTransform t(record.bytes.f32(at), record.bytes.f32(at + 4), record.bytes.f32(at + 8),
                       record.bytes.f32(at + 12), record.bytes.f32(at + 16), record.bytes.f32(at + 20));
    const double values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double value : values) {
        // The finiteness test is needed beside the range test, because a NaN compares false with
        // 1e9 and would otherwise pass.
        if (!std::isfinite(value) || std::abs(value) > 1e9) {
            return QTransform();
        }
    }
    return t;
}

// Turns records into calls on the Playback and direct writes to its State. Each handler takes a
// record, returns true if the type is one of its own and false to let the next handler try. True
// does not mean that something was drawn: a record with bad counts or offsets is still claimed,
// and then skipped.
class EmfPlayer
{
public:
    explicit EmfPlayer(Playback &playback) : m_playback(playback), m_state(playback.state()) {}

    void play(const Bytes &data);

private:
    bool stateRecord(const Record &record);
    bool objectRecord(const Record &record);
    bool shapeRecord(const Record &record);
    bool polyPolyRecord(const Record &record);
    bool pathRecord(const Record &record);
    bool textRecord(const Record &record);
    bool bitmapRecord(const Record &record);
    QPolygonF points(const Record &record, qsizetype at, quint32 count, bool sixteen) const;
    void scaleExtent(QSizeF &extent, const Record &record);
    void selectClipRegion(const Record &record);

    Playback &m_playback;
    // Bound once, at construction, so it relies on playback.state() referring to the same object
    // throughout, including after saveState() and restoreState().
    State &m_state;
};

void EmfPlayer::play(const Bytes &data)
{
    qsizetype at = 0;
    // Playback can end the loop early through exhausted(), which is asked before each record is
    // read.
    for (qint64 count = 0; count < maxRecords && !m_playback.exhausted(); ++count) {
        if (!data.has(at, 8)) {
            return;
        }
        const quint32 type = data.u32(at);
        const quint32 size = data.u32(at + 4);
        // The size includes the 8 bytes of type and size. A smaller value must end playback, since
        // a size of 0 would leave `at` in place and read the same record again until the cap.
        if (size < 8 || !data.has(at, size) || type == 14) { // a lying size, or EOF
            return;
        }
        const Record record{Bytes(data.mid(at, size)), type};
        // The first handler that returns true stops the chain. No type is claimed by two handlers,
        // so their order does not affect the picture, but a new case must keep it that way. A type
        // nobody claims is stepped over, as the result of bitmapRecord() is ignored.
        if (!stateRecord(record) && !objectRecord(record) && !shapeRecord(record) && !polyPolyRecord(record) &&
            !pathRecord(record) && !textRecord(record)) {
            bitmapRecord(record);
        }
        at += size;
    }
}

// Multiplies an extent by two fractions, in floating point, so nothing is truncated: a width of
// 201 with 1/2 becomes 100.5. A zero in any of the four numbers leaves both directions alone, as
// it would either divide by zero or collapse the extent to nothing.
void EmfPlayer::scaleExtent(QSizeF &extent, const Record &record)
{
    const qint32 xNum = record.i32(8);
    const qint32 xDenom = record.i32(12);
    const qint32 yNum = record.i32(16);
    const qint32 yDenom = record.i32(20);
    if (xNum != 0 && xDenom != 0 && yNum != 0 && yDenom != 0) {
        extent = QSizeF(extent.width() * xNum / xDenom, extent.height() * yNum / yDenom);
    }
}

bool EmfPlayer::stateRecord(const Record &record)
{
    switch (record.type) {
    case 9:
    case 11: {
        const QSizeF extent = record.size2(8);
        // A zero extent would leave no scale to map by, so the previous one stays. Negative
        // extents are let through.
        if (extent.width() != 0 && extent.height() != 0) {
            (record.type == 9 ? m_state.windowExtent : m_state.viewportExtent) = extent;
        }
        return true;
    }
    case 10:
        m_state.windowOrigin = record.point(8);
        return true;
    case 12:
        m_state.viewportOrigin = record.point(8);
        return true;
    case 31:
        scaleExtent(m_state.viewportExtent, record);
        return true;
    case 32:
        scaleExtent(m_state.windowExtent, record);
        return true;
    case 17:
        // A mode outside 1 to 8 is ignored and the current one stays in force.
        if (record.u32(8) >= 1 && record.u32(8) <= 8) {
            m_state.mapMode = int(record.u32(8));
        }
        return true;
    case 18:
        m_state.opaqueBackground = record.u32(8) == 2;
        return true;
    case 19:
        m_state.fillRule = record.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return true;
    case 20:
        m_state.rop2 = int(record.u32(8));
        return true;
    case 22:
        m_state.textAlign = int(record.u32(8));
        return true;
    case 24:
        m_state.textColor = record.color(8);
        return true;
    case 25:
        m_state.backgroundColor = record.color(8);
        return true;
    case 27:
        m_playback.moveTo(record.point(8));
        return true;
    case 29:
        m_playback.excludeClip(record.rect(8));
        return true;
    case 30:
        m_playback.intersectClip(record.rect(8));
        return true;
    case 33:
        m_playback.saveState();
        return true;
    case 34:
        m_playback.restoreState(record.i32(8));
        return true;
    case 35:
        m_state.world = transformAt(record, 8);
        return true;
    case 36: {
        const QTransform t = transformAt(record, 8);
        const quint32 mode = record.u32(32);
        // QTransform applies the left factor first, so the two products differ. With t doubling
        // and a world that shifts by 10, mode 2 takes x = 5 to 20, while mode 3 takes it to 30. An
        // unknown mode changes nothing.
        if (mode == 1) {
            m_state.world = QTransform();
        } else if (mode == 2) {
            m_state.world = t * m_state.world;
        } else if (mode == 3) {
            m_state.world = m_state.world * t;
        } else if (mode == 4) {
            m_state.world = t;
        }
        return true;
    }
    case 57:
        m_state.clockwise = record.u32(8) == 2;
        return true;
    default:
        return false;
    }
}

// Selecting and deleting return at once. The creating cases only fill in `object` and break, to
// share the setObject() call at the end, which stores it under the handle at offset 8.
bool EmfPlayer::objectRecord(const Record &record)
{
    Object object;
    switch (record.type) {
    case 37:
        m_playback.selectObject(record.u32(8));
        return true;
    case 40:
        m_playback.deleteObject(record.u32(8));
        return true;
    case 38: // CREATEPEN
        object.type = Object::PenObject;
        // The width is converted to double before abs(), because the most negative 32-bit integer
        // has no positive counterpart.
        object.pen = Pen{int(record.u32(12)), std::abs(double(record.i32(16))), record.color(24)};
        break;
    case 95: { // EXTCREATEPEN: a cosmetic pen is one pixel wide whatever its width says
        object.type = Object::PenObject;
        const quint32 style = record.u32(28);
        // The style word holds two things: the bits under 0x000F0000 tell geometric from cosmetic,
        // and the low 16 bits are the line style. Thus 0x00010002 with width 7 gives style 2, 7
        // wide, whereas 0x00000002 gives style 2 with width 0.
        const bool geometric = (style & 0x000F0000) != 0;
        const bool hollow = record.u32(36) == 1;
        object.pen = Pen{hollow ? 5 : int(style & 0xFFFF), geometric ? double(record.u32(32) & 0x7FFFFFFF) : 0.0,
                         record.color(40)};
        break;
    }
    case 39:
        object.type = Object::BrushObject;
        object.brush = Brush{int(record.u32(12)), record.color(16), int(record.u32(20)), QImage()};
        break;
    case 93:
    case 94: {
        object.type = Object::BrushObject;
        const QImage pattern = record.bitmap(16);
        // When the bitmap cannot be read, the brush becomes style 0 in mid grey, so the handle
        // still holds something to fill with.
        object.brush = Brush{pattern.isNull() ? 0 : 5, QColor(128, 128, 128), 0, pattern};
        break;
    }
    case 82: { // EXTCREATEFONTINDIRECTW
        object.type = Object::FontObject;
        Font &font = object.font;
        font.height = record.i32(12);
        font.width = std::abs(double(record.i32(16)));
        font.escapement = record.i32(20);
        font.weight = record.i32(28);
        font.italic = record.bytes.u8(32) != 0;
        font.underline = record.bytes.u8(33) != 0;
        font.strikeOut = record.bytes.u8(34) != 0;
        font.charset = record.bytes.u8(35);
        // The face name is at most 32 UTF-16 units and need not be terminated: a zero, the 32nd
        // unit or the end of the record stops it, whichever comes first.
        for (int i = 0; i < 32 && record.bytes.has(40 + 2 * i, 2) && record.bytes.u16(40 + 2 * i) != 0; ++i) {
            font.face += QChar(record.bytes.u16(40 + 2 * i));
        }
        break;
    }
    case 49: // CREATEPALETTE
        // Nothing of the palette is kept, but its handle is still filled, so that later records
        // naming that handle refer to this object and not to an earlier one.
        object.type = Object::OtherObject;
        break;
    default:
        return false;
    }
    m_playback.setObject(record.u32(8), object);
    return true;
}

// Reads `count` points, of 4 bytes each when `sixteen` and 8 otherwise. A zero or excessive count,
// or points running past the record, gives an empty polygon, never a partial one.
QPolygonF EmfPlayer::points(const Record &record, qsizetype at, quint32 count, bool sixteen) const
{
    QPolygonF polygon;
    const qsizetype step = sixteen ? 4 : 8;
    if (count == 0 || count > maxPolygons || !record.bytes.has(at, qsizetype(count) * step)) {
        return polygon;
    }
    polygon.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype p = at + qsizetype(i) * step;
        polygon.append(sixteen ? QPointF(record.bytes.i16(p), record.bytes.i16(p + 2))
                               : QPointF(record.bytes.i32(p), record.bytes.i32(p + 4)));
    }
    return polygon;
}

bool EmfPlayer::shapeRecord(const Record &record)
{
    const quint32 type = record.type;
    if ((type >= 2 && type <= 6) || (type >= 85 && type <= 89)) {
        const bool sixteen = type >= 85;
        // The 16-bit types 85 to 89 repeat the 32-bit types 2 to 6 in the same order, so
        // subtracting 83 lets both share the code below: 85 becomes 2 and 89 becomes 6.
        const quint32 kind = sixteen ? type - 83 : type;
        const QPolygonF polygon = points(record, 28, record.u32(24), sixteen);
        if (kind == 2 || kind == 5) {
            // Only the Bézier calls are guarded against an empty list; polygon(), polyline() and
            // polylineTo() are called with one when points() rejects the record.
            if (!polygon.isEmpty()) {
                m_playback.polyBezier(polygon, kind == 5);
            }
        } else if (kind == 3) {
            m_playback.polygon(polygon);
        } else if (kind == 4) {
            m_playback.polyline(polygon);
        } else {
            m_playback.polylineTo(polygon);
        }
        return true;
    }
    switch (type) {
    case 54:
        m_playback.lineTo(record.point(8));
        return true;
    case 42:
        m_playback.ellipse(record.rect(8));
        return true;
    case 43:
        m_playback.rectangle(record.rect(8));
        return true;
    case 44:
        m_playback.roundRect(record.rect(8), record.size2(24));
        return true;
    case 45:
    case 46:
    case 47:
    case 55: {
        const auto kind = type == 45   ? Playback::ArcKind::Arc
                          : type == 46 ? Playback::ArcKind::Chord
                          : type == 47 ? Playback::ArcKind::Pie
                                       : Playback::ArcKind::ArcTo;
        m_playback.arc(record.rect(8), record.point(24), record.point(32), kind);
        return true;
    }
    case 15:
        m_playback.setPixel(record.point(8), record.color(16));
        return true;
    default:
        return false;
    }
}

// POLYPOLYLINE and POLYPOLYGON, with 32- or 16-bit points: the number of figures, the number of points, the
// figures' point counts, then all the points.
bool EmfPlayer::polyPolyRecord(const Record &record)
{
    const quint32 type = record.type;
    if (type != 7 && type != 8 && type != 90 && type != 91) {
        return false;
    }
    const bool sixteen = type >= 90;
    const quint32 figures = record.u32(24);
    const quint32 total = record.u32(28);
    if (figures == 0 || figures > maxPolygons || total > maxPolygons || !record.bytes.has(32, qsizetype(figures) * 4)) {
        return true;
    }
    // The points follow the count table. With two figures of 3 and 4 points, they start at 32 + 8
    // = 40, and for 16-bit points the second figure starts at 40 + 12 = 52.
    qsizetype at = 32 + qsizetype(figures) * 4;
    quint64 used = 0;
    QList<QPolygonF> list;
    for (quint32 i = 0; i < figures; ++i) {
        const quint32 count = record.u32(32 + qsizetype(i) * 4);
        // The sum is 64 bits wide, so 32-bit counts cannot wrap it back below `total`. The first
        // figure that exceeds the declared total ends the list, and the figures before it are
        // still drawn.
        used += count;
        if (used > total) {
            break;
        }
        list.append(points(record, at, count, sixteen));
        at += qsizetype(count) * (sixteen ? 4 : 8);
    }
    if (type == 7 || type == 90) {
        m_playback.polyPolyline(list);
    } else {
        m_playback.polyPolygon(list);
    }
    return true;
}

// Replaces or combines the clip with a list of rectangles. The region data starts at 16 with a
// 32-byte header, whose rectangle count is at 24, so the rectangles start at 48. Data too short
// for that header is passed on as no region at all, which is distinct from an empty region.
void EmfPlayer::selectClipRegion(const Record &record)
{
    const quint32 dataSize = record.u32(8);
    const int mode = int(record.u32(12));
    if (dataSize < 32) {
        m_playback.selectClipRegion(std::nullopt, mode);
        return;
    }
    const quint32 count = record.u32(24);
    // An excessive count or a truncated list leaves the clip as it was, instead of applying part
    // of the region.
    if (count > 100000 || !record.bytes.has(48, qsizetype(count) * 16)) {
        return;
    }
    QRegion region;
    for (quint32 i = 0; i < count; ++i) {
        const QRectF rect = record.rect(48 + qsizetype(i) * 16);
        // QRect's two-point constructor includes its bottom right corner, while the record's right
        // and bottom edges lie just outside. Taking 1 off turns 0 to 10 into pixels 0 to 9, which
        // is 10 wide.
        region += QRect(rect.topLeft().toPoint(), rect.bottomRight().toPoint() - QPoint(1, 1));
    }
    m_playback.selectClipRegion(region, mode);
}

bool EmfPlayer::pathRecord(const Record &record)
{
    switch (record.type) {
    case 59:
        m_playback.beginPath();
        return true;
    case 60:
        m_playback.endPath();
        return true;
    case 61:
        m_playback.closeFigure();
        return true;
    case 62:
        m_playback.fillPath();
        return true;
    case 63:
        m_playback.strokeAndFillPath();
        return true;
    case 64:
        m_playback.strokePath();
        return true;
    case 67:
        m_playback.selectClipPath(int(record.u32(8)));
        return true;
    case 68:
        m_playback.abortPath();
        return true;
    case 75:
        selectClipRegion(record);
        return true;
    default:
        // FLATTENPATH and WIDENPATH change nothing that is drawn here; comments (EMF+ among them) are skipped.
        return record.type == 65 || record.type == 66 || record.type == 70 || record.type == 1;
    }
}

// EXTTEXTOUTW and EXTTEXTOUTA: the reference point, the characters, the options and rectangle, the advances.
bool EmfPlayer::textRecord(const Record &record)
{
    if (record.type != 83 && record.type != 84) {
        return false;
    }
    const bool wide = record.type == 84;
    const quint32 length = record.u32(44);
    const quint32 offString = record.u32(48);
    const int options = int(record.u32(52));
    const QRectF rect = record.rect(56);
    const quint32 offDx = record.u32(72);
    // The length counts characters, so the wide form needs twice as many bytes. The offset is
    // relative to the record. Text that does not fit is dropped entirely.
    if (length > 1000000 || !record.bytes.has(offString, qsizetype(length) * (wide ? 2 : 1))) {
        return true;
    }
    QString text;
    if (options & 0x10) {
        // Glyph indices of the font: no characters to draw them by.
        text.clear();
    } else if (wide) {
        text.reserve(qsizetype(length));
        for (quint32 i = 0; i < length; ++i) {
            text += QChar(record.bytes.u16(offString + 2 * qsizetype(i)));
        }
    } else {
        text = m_playback.decodeText(record.bytes.mid(offString, length));
    }
    QList<double> advances;
    // With option 0x2000 each advance is a pair of values, 8 bytes apart, and only the first of
    // each pair is used.
    const int step = (options & 0x2000) ? 8 : 4;
    // Advances are used only when there is one per resulting character. Decoding can turn several
    // bytes into one character, and the advances would then fall on the wrong ones; the list is
    // left empty in that case, as it is for glyph indices.
    if (text.size() == qsizetype(length) && offDx != 0 && record.bytes.has(offDx, qsizetype(length) * step)) {
        for (quint32 i = 0; i < length; ++i) {
            advances.append(record.i32(offDx + qsizetype(i) * step));
        }
    }
    m_playback.text(record.point(36), text, advances, options, rect);
    return true;
}

bool EmfPlayer::bitmapRecord(const Record &record)
{
    switch (record.type) {
    case 81: // STRETCHDIBITS
    case 80: {
        const bool stretch = record.type == 81;
        const QImage image = record.bitmap(48);
        QRectF source(record.i32(32), record.i32(36), record.i32(40), record.i32(44));
        // In a bottom-up bitmap the record counts the source's y from the lowest row, but the
        // QImage rectangle counts from the top. For an image 100 high, a source at y = 10 with
        // height 20 ends at 30, so its top moves to 100 - 30 = 70.
        if (record.bottomUp(48)) {
            source.moveTop(image.height() - source.bottom());
        }
        // Type 80 has no destination size or raster operation of its own here: it is drawn at the
        // source's size with the fixed operation below.
        const QSizeF size = stretch ? record.size2(72) : source.size();
        m_playback.bitmap(QRectF(record.point(24), size), image, source, stretch ? record.u32(68) : 0x00CC0020);
        return true;
    }
    case 76:    // BITBLT
    case 77:    // STRETCHBLT
    case 114: { // ALPHABLEND
        const QRectF destination(record.point(24), record.size2(32));
        // This is the BITMAPINFO size that bitmap(84) would read. Zero means that the record
        // carries no picture, so the destination is painted without a source.
        if (record.u32(88) == 0) {
            m_playback.patternBlit(destination, record.u32(40));
            return true;
        }
        // For ALPHABLEND the four bytes at 40 hold blend settings instead of a raster operation.
        // That is why the last of them decides whether the pixels are read as premultiplied, and
        // why the call below passes a fixed operation for this type.
        const bool alpha = record.type == 114 && record.bytes.u8(43) == 1;
        const QImage image = record.bitmap(84, alpha);
        // BITBLT does not scale, so its source has the size of its destination; the other two
        // types store a source size at 100.
        const QSizeF sourceSize = record.type == 76 ? destination.size() : record.size2(100);
        m_playback.bitmap(destination, image, QRectF(record.point(44), sourceSize),
                          record.type == 114 ? 0x00CC0020 : record.u32(40));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// The reference device's resolution, separately for each direction: 1920 pixels over 480 mm gives
// 4. If any of the four measurements is not positive, 96 pixels per inch, about 3.78 per
// millimetre, stands in for both directions.
QSizeF EmfInfo::pixelsPerMillimetre() const
{
    if (devicePixels.width() > 0 && devicePixels.height() > 0 && deviceMillimetres.width() > 0 &&
        deviceMillimetres.height() > 0) {
        return QSizeF(double(devicePixels.width()) / deviceMillimetres.width(),
                      double(devicePixels.height()) / deviceMillimetres.height());
    }
    return QSizeF(96 / 25.4, 96 / 25.4);
}

// The picture's frame in device pixels. The stored frame is in hundredths of a millimetre, so 0 to
// 10000 at 4 pixels per millimetre is 400 wide. The subtraction is done in double because the
// corners can be any 32-bit values. An unusable frame falls back to the bounds, and if those fail
// too the result is empty, which playEmf() refuses.
QRectF EmfInfo::deviceFrame() const
{
    const QSizeF ppm = pixelsPerMillimetre();
    const double width = (double(frame.right()) - frame.left()) * ppm.width() / 100;
    const double height = (double(frame.bottom()) - frame.top()) * ppm.height() / 100;
    if (width > 0 && height > 0) {
        return QRectF(frame.left() * ppm.width() / 100, frame.top() * ppm.height() / 100, width, height);
    }
    // The bounds are already in pixels and include their last row and column, hence the 1: 0 to 99
    // is 100 wide.
    const double boundsWidth = double(bounds.right()) - bounds.left() + 1;
    const double boundsHeight = double(bounds.bottom()) - bounds.top() + 1;
    if (boundsWidth > 0 && boundsHeight > 0) {
        return QRectF(bounds.left(), bounds.top(), boundsWidth, boundsHeight);
    }
    return QRectF();
}

// Reads the header without playing anything. `valid` is set last, after the first record has
// proved to be of type 1, at least 88 bytes long and correctly signed; the furthest field read
// ends exactly at byte 88.
EmfInfo inspectEmf(QByteArrayView data)
{
    const Bytes bytes(data);
    EmfInfo info;
    if (!bytes.has(0, 88) || bytes.u32(0) != 1 || bytes.u32(4) < 88 || bytes.u32(40) != emfSignature) {
        return info;
    }
    auto rectAt = [&bytes](qsizetype at) {
        // Built from two corners so that left(), top(), right() and bottom() return the file's
        // numbers unchanged. QRect's width() would be one more than right minus left, so
        // deviceFrame() computes sizes from the edges.
        return QRect(QPoint(bytes.i32(at), bytes.i32(at + 4)), QPoint(bytes.i32(at + 8), bytes.i32(at + 12)));
    };
    info.bounds = rectAt(8);
    info.frame = rectAt(24);
    info.handles = bytes.u16(56);
    info.devicePixels = QSize(bytes.i32(72), bytes.i32(76));
    info.deviceMillimetres = QSize(bytes.i32(80), bytes.i32(84));
    info.valid = true;
    return info;
}

// Returns false, before creating a Playback, if the header is invalid or gives no area to draw.
// After that it returns true even when play() stops early at a damaged record, so whatever was
// drawn up to there remains.
bool playEmf(QPainter &painter, QByteArrayView data, const QSize &imageSize, double hairline)
{
    const EmfInfo info = inspectEmf(data);
    const QRectF frame = info.deviceFrame();
    if (!info.valid || frame.isEmpty()) {
        return false;
    }
    Playback playback(painter, frame, imageSize, hairline);
    // The resolution and the number of handles come from the header and are set before the first
    // record is played, since the records create and select objects by handle.
    playback.setDeviceResolution(info.pixelsPerMillimetre());
    playback.setObjectCount(info.handles);
    EmfPlayer(playback).play(Bytes(data));
    return true;
}

} // namespace verdalis::viewer::picture
