// Windows metafiles (WMF): the 16-bit records of Windows 3, with or without the placeable header.

#include "viewer/WmfPlayer.h"

#include "viewer/DeviceIndependentBitmap.h"
#include "viewer/WindowsPictureBytes.h"
#include "viewer/WindowsPicturePlayback.h"

#include <QPainter>
#include <QSet>

#include <cmath>

namespace verdalis::viewer::picture {

namespace {

constexpr quint32 placeableKey = 0x9AC6CDD7;
// A bound on the loop in play, which also ends when Playback reports itself exhausted; inspectWmf
// has its own, lower bound because it only looks for the frame.
constexpr qint64 maxRecords = 4000000;
constexpr int maxScannedRecords = 100000;
// The records that draw: a viewport set before the first of them is the picture's own.
const QSet<quint16> drawingFunctions = {0x0213, 0x0325, 0x0324, 0x0538, 0x041B, 0x061C, 0x0418, 0x0817, 0x081A,
                                        0x0830, 0x0521, 0x0A32, 0x0F43, 0x0B41, 0x0940, 0x061D, 0x041F};

// One record: its size in 16-bit words, its function and its parameters, read through the record's own
// bytes only, so that a parameter beyond a short record reads as zero instead of the next record.
struct Record
{
    // Starts at the record's size field, so byte offsets used on it directly count from there: the
    // size fills bytes 0 to 3, the function 4 and 5, and parameter word 0 starts at byte 6.
    Bytes bytes;
    quint16 function = 0;

    // The index counts parameter words, so p(3) reads bytes 12 and 13. p and u read the same word
    // signed and unsigned, while u32(i) spans words i and i + 1.
    qint16 p(int i) const { return bytes.i16(6 + 2 * qsizetype(i)); }
    quint16 u(int i) const { return bytes.u16(6 + 2 * qsizetype(i)); }
    quint32 u32(int i) const { return bytes.u32(6 + 2 * qsizetype(i)); }
    // A point stored as y, x.
    QPointF point(int i) const { return QPointF(p(i + 1), p(i)); }
    // A rectangle stored as bottom, right, top, left.
    QRectF rect(int i) const { return QRectF(QPointF(p(i + 3), p(i + 2)), QPointF(p(i + 1), p(i))); }
    // Takes a byte offset, not a parameter index: color(6) covers words 0 and 1. The bytes are
    // red, green, blue; the fourth byte of the stored colour is not read.
    QColor color(qsizetype at) const { return QColor(bytes.u8(at), bytes.u8(at + 1), bytes.u8(at + 2)); }
    qsizetype size() const { return bytes.size(); }
};

// Reduces a mapping mode to the three this player uses. The fixed-scale modes 2 to 6, and any
// unknown value, become MapAnisotropic, so MapTwips (6) gives 8 and the extents set the scale;
// playWmf hands Playback no device resolution for those modes to be measured by.
int playbackMapMode(int mode)
{
    if (mode == MapText) {
        return MapText;
    }
    return mode == MapIsotropic ? MapIsotropic : MapAnisotropic;
}

class WmfPlayer
{
public:
    // m_state refers to Playback's own current state, so what the state records assign takes
    // effect there directly, and the reference stays good across saveState and restoreState.
    WmfPlayer(Playback &playback, bool ownViewport)
        : m_playback(playback), m_state(playback.state()), m_ownViewport(ownViewport)
    {}

    void play(const Bytes &data, qsizetype at);

private:
    bool stateRecord(const Record &record);
    bool viewportRecord(const Record &record);
    bool objectRecord(const Record &record);
    bool shapeRecord(const Record &record);
    bool textRecord(const Record &record);
    bool bitmapRecord(const Record &record);
    QPolygonF points(const Record &record, qsizetype at, int count) const;
    void selectClipRegion(quint16 index);

    Playback &m_playback;
    State &m_state;
    bool m_ownViewport = false;
};

// Walks the records from byte offset `at`, which must be the start of a record, stepping by each
// record's stated size. It ends silently at the first record that can't be followed, and what was
// drawn until then stays.
void WmfPlayer::play(const Bytes &data, qsizetype at)
{
    for (qint64 count = 0; count < maxRecords && !m_playback.exhausted(); ++count) {
        if (!data.has(at, 6)) {
            return;
        }
        // Doubled in 64 bits, since a large 32-bit word count would wrap: 0x80000000 words would
        // become 0 bytes.
        const qint64 bytes = qint64(data.u32(at)) * 2;
        Record record{Bytes(data.mid(at, qsizetype(qMin<qint64>(bytes, data.size())))), data.u16(at + 4)};
        // Function 0 is the end record. A size below 6 bytes can't hold the record's own header,
        // and a size of 0 would leave `at` on the same record for the rest of the loop.
        if (record.function == 0 || bytes < 6 || !data.has(at, qsizetype(bytes))) {
            return;
        }
        // Each handler returns true when the function is one of its own, even if the record then
        // changes or draws nothing. A function none of them knows is stepped over by its size.
        if (!stateRecord(record) && !viewportRecord(record) && !objectRecord(record) && !shapeRecord(record) &&
            !textRecord(record)) {
            bitmapRecord(record);
        }
        at += qsizetype(bytes);
    }
}

bool WmfPlayer::stateRecord(const Record &record)
{
    switch (record.function) {
    case 0x0103: // SETMAPMODE
        m_state.mapMode = playbackMapMode(record.u(0));
        return true;
    case 0x020B: // SETWINDOWORG
        m_state.windowOrigin = record.point(0);
        return true;
    case 0x020C: // SETWINDOWEXT
        // An extent of zero on either axis is ignored and the earlier one kept, because the
        // mapping from window to viewport divides by it. Word 0 is the height and word 1 the
        // width.
        if (record.p(0) != 0 && record.p(1) != 0) {
            m_state.windowExtent = QSizeF(record.p(1), record.p(0));
        }
        return true;
    case 0x020F: // OFFSETWINDOWORG
        m_state.windowOrigin += record.point(0);
        return true;
    case 0x0410: // SCALEWINDOWEXT: y denominator, y numerator, x denominator, x numerator
        // Zero denominators can't be divided by, and zero numerators would leave an empty extent,
        // so either drops the whole record. With a width of 100, a numerator of 3 and a
        // denominator of 2, the new width is 150.
        if (record.p(0) != 0 && record.p(2) != 0 && record.p(1) != 0 && record.p(3) != 0) {
            m_state.windowExtent = QSizeF(m_state.windowExtent.width() * record.p(3) / record.p(2),
                                          m_state.windowExtent.height() * record.p(1) / record.p(0));
        }
        return true;
    case 0x001E:
        m_playback.saveState();
        return true;
    case 0x0127:
        // Read signed because a negative value names a state relative to the current one, -1 being
        // the last saved.
        m_playback.restoreState(record.p(0));
        return true;
    case 0x0201:
        m_state.backgroundColor = record.color(6);
        return true;
    case 0x0209:
        m_state.textColor = record.color(6);
        return true;
    case 0x0102:
        m_state.opaqueBackground = record.u(0) == 2;
        return true;
    case 0x012E:
        m_state.textAlign = record.u(0);
        return true;
    case 0x0106:
        m_state.fillRule = record.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return true;
    case 0x0104:
        m_state.rop2 = record.u(0);
        return true;
    case 0x0415:
        m_playback.excludeClip(record.rect(0));
        return true;
    case 0x0416:
        m_playback.intersectClip(record.rect(0));
        return true;
    default:
        return false;
    }
}

// The viewport records are followed when the metafile framed itself by a viewport; otherwise the viewport is
// the frame the picture is played into, as a word processor playing it into its frame has it.
bool WmfPlayer::viewportRecord(const Record &record)
{
    const quint16 function = record.function;
    if (function != 0x020D && function != 0x020E && function != 0x0211 && function != 0x0412) {
        return false;
    }
    if (!m_ownViewport) {
        // Still true, so that no other handler is offered the record; the viewport remains the
        // frame that playWmf set.
        return true;
    }
    if (function == 0x020D) {
        m_state.viewportOrigin = record.point(0);
    } else if (function == 0x020E && record.p(0) != 0 && record.p(1) != 0) {
        m_state.viewportExtent = QSizeF(record.p(1), record.p(0));
    } else if (function == 0x0211) {
        m_state.viewportOrigin += record.point(0);
    } else if (function == 0x0412 && record.p(0) != 0 && record.p(2) != 0 && record.p(1) != 0 && record.p(3) != 0) {
        m_state.viewportExtent = QSizeF(m_state.viewportExtent.width() * record.p(3) / record.p(2),
                                        m_state.viewportExtent.height() * record.p(1) / record.p(0));
    }
    return true;
}

// Region handles share the object table with pens and brushes, so the type of the object in the
// slot decides. A slot that is empty or holds something else removes the clipping: no region, with
// mode 5 (RGN_COPY).
void WmfPlayer::selectClipRegion(quint16 index)
{
    const Object *region = m_playback.object(index);
    if (region && region->type == Object::RegionObject) {
        m_playback.selectObject(index);
    } else {
        m_playback.selectClipRegion(std::nullopt, 5);
    }
}

bool WmfPlayer::objectRecord(const Record &record)
{
    // The creating records fill this in and leave the switch by `break`, to be added to the table
    // at the end; selecting and deleting work on existing slots and return at once.
    Object object;
    switch (record.function) {
    case 0x02FA: // CREATEPENINDIRECT
        object.type = Object::PenObject;
        // Word 1 is the pen's width. Word 2, the y half of the stored width point, is not used,
        // which puts the colour at byte 12.
        object.pen = Pen{record.u(0), std::abs(double(record.p(1))), record.color(12)};
        break;
    case 0x02FC: // CREATEBRUSHINDIRECT
        object.type = Object::BrushObject;
        object.brush = Brush{record.u(0), record.color(8), record.u(3), QImage()};
        break;
    case 0x02FB: { // CREATEFONTINDIRECT
        object.type = Object::FontObject;
        Font &font = object.font;
        // The sign is kept, as it carries meaning in a Windows font: a negative height measures
        // the characters, a positive one the whole cell.
        font.height = record.p(0);
        font.width = std::abs(double(record.p(1)));
        font.escapement = record.p(2);
        // Word 3, the orientation, is passed over; the escapement alone gives the angle. From byte
        // 16 on the fields are single bytes, so they are read by byte offset.
        font.weight = record.p(4);
        font.italic = record.bytes.u8(16) != 0;
        font.underline = record.bytes.u8(17) != 0;
        font.strikeOut = record.bytes.u8(18) != 0;
        font.charset = record.bytes.u8(19);
        // The name takes at most 32 bytes and may be cut short by the end of the record. The inner
        // qMax keeps the length from going negative in a record under 24 bytes, and the name ends
        // at its first zero byte.
        const QByteArrayView face = record.bytes.mid(24, qMin<qsizetype>(32, qMax<qsizetype>(0, record.size() - 24)));
        font.face = QString::fromLatin1(face.data(), qsizetype(qstrnlen(face.data(), size_t(face.size()))));
        break;
    }
    case 0x0142: { // DIBCREATEPATTERNBRUSH
        object.type = Object::BrushObject;
        // The bitmap follows two parameter words, hence byte 10. If it can't be decoded, the brush
        // becomes a solid grey (style 0) instead of a pattern (style 5), so the object still takes
        // its slot.
        const QImage pattern = packedDibImage(record.bytes.mid(10, record.size() - 10));
        object.brush = Brush{pattern.isNull() ? 0 : 5, QColor(128, 128, 128), 0, pattern};
        break;
    }
    case 0x01F9: // CREATEPATTERNBRUSH of a device bitmap: shown as a grey fill
        object.type = Object::BrushObject;
        object.brush = Brush{0, QColor(128, 128, 128), 0, QImage()};
        break;
    case 0x00F7: // CREATEPALETTE: takes a slot, nothing else
        object.type = Object::OtherObject;
        break;
    case 0x06FF: // CREATEREGION: its bounding rectangle
        object.type = Object::RegionObject;
        // These corners are stored left, top, right, bottom, the reverse of what Record::rect
        // expects, so they are read one by one.
        object.region = QRectF(QPointF(record.bytes.i16(20), record.bytes.i16(22)),
                               QPointF(record.bytes.i16(24), record.bytes.i16(26)));
        break;
    case 0x012D:
        m_playback.selectObject(record.u(0));
        return true;
    case 0x01F0:
        m_playback.deleteObject(record.u(0));
        return true;
    case 0x012C:
        selectClipRegion(record.u(0));
        return true;
    default:
        return false;
    }
    // Every creating record must reach this, whether its object can be shown or not, since later
    // records name objects by slot. If a pen, a palette and a brush fill slots 0, 1 and 2, leaving
    // out the palette would put the brush in slot 1 and make a selection of slot 2 miss it.
    m_playback.addObject(object);
    return true;
}

// Reads `count` points of 4 bytes from byte `at`, stored x first, unlike Record::point. If they
// don't all fit in the record the result is empty, not a shortened polygon.
QPolygonF WmfPlayer::points(const Record &record, qsizetype at, int count) const
{
    QPolygonF polygon;
    if (count <= 0 || !record.bytes.has(at, qsizetype(count) * 4)) {
        return polygon;
    }
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon.append(QPointF(record.bytes.i16(at + 4 * i), record.bytes.i16(at + 4 * i + 2)));
    }
    return polygon;
}

bool WmfPlayer::shapeRecord(const Record &record)
{
    switch (record.function) {
    case 0x0214:
        m_playback.moveTo(record.point(0));
        return true;
    case 0x0213:
        m_playback.lineTo(record.point(0));
        return true;
    case 0x0325:
        m_playback.polyline(points(record, 8, record.u(0)));
        return true;
    case 0x0324:
        m_playback.polygon(points(record, 8, record.u(0)));
        return true;
    case 0x0538: { // POLYPOLYGON: the number of polygons, their point counts, then all the points
        const int polygons = record.u(0);
        // The points start after the table of counts. Two polygons of 3 and 4 points have their
        // counts at bytes 8 and 10, the first points at 12 and the second polygon's at 12 + 4 * 3
        // = 24.
        qsizetype at = 8 + 2 * qsizetype(polygons);
        QList<QPolygonF> list;
        for (int i = 0; i < polygons && record.bytes.has(at, 0); ++i) {
            const int count = record.bytes.u16(8 + 2 * qsizetype(i));
            list.append(points(record, at, count));
            at += 4 * qsizetype(count);
        }
        m_playback.polyPolygon(list);
        return true;
    }
    case 0x041B:
        m_playback.rectangle(record.rect(0));
        return true;
    case 0x061C:
        // The corner's height and width come first, in words 0 and 1, which moves the rectangle to
        // word 2.
        m_playback.roundRect(record.rect(2), QSizeF(record.p(1), record.p(0)));
        return true;
    case 0x0418:
        m_playback.ellipse(record.rect(0));
        return true;
    case 0x0817:
    case 0x081A:
    case 0x0830: {
        const auto kind = record.function == 0x0817   ? Playback::ArcKind::Arc
                          : record.function == 0x081A ? Playback::ArcKind::Pie
                                                      : Playback::ArcKind::Chord;
        // Parameters are stored last to first: the end point in words 0 and 1, the start point in
        // 2 and 3, the bounding box from word 4.
        m_playback.arc(record.rect(4), record.point(2), record.point(0), kind);
        return true;
    }
    case 0x041F:
        m_playback.setPixel(record.point(2), record.color(6));
        return true;
    case 0x061D: // PATBLT: raster operation, height, width, y, x
        m_playback.patternBlit(QRectF(record.p(5), record.p(4), record.p(3), record.p(2)), record.u32(0));
        return true;
    default:
        return false;
    }
}

bool WmfPlayer::textRecord(const Record &record)
{
    if (record.function == 0x0521) { // TEXTOUT: length, string, y, x
        const int length = record.u(0);
        // The string is padded to an even length, so 5 characters put y at byte 8 + 5 + 1 = 14 and
        // x at byte 16.
        const qsizetype after = 8 + length + (length % 2);
        if (!record.bytes.has(8, length)) {
            return true;
        }
        const QPointF at(record.bytes.i16(after + 2), record.bytes.i16(after));
        m_playback.text(at, m_playback.decodeText(record.bytes.mid(8, length)), {}, 0, QRectF());
        return true;
    }
    if (record.function != 0x0A32) {
        return false;
    }
    // EXTTEXTOUT: y, x, length, options, the rectangle when the options name it, the string, the advances.
    const int length = record.u(2);
    const int options = record.u(3);
    qsizetype at = 14;
    QRectF rect;
    // 6 is ETO_OPAQUE (2) with ETO_CLIPPED (4); the rectangle is present if either is set. It
    // takes bytes 14 to 21, stored left, top, right, bottom, and moves the string from byte 14 to
    // 22.
    if ((options & 6) && record.bytes.has(14, 8)) {
        rect = QRectF(QPointF(record.p(4), record.p(5)), QPointF(record.p(6), record.p(7)));
        at = 22;
    }
    const QByteArrayView bytes = record.bytes.mid(at, length);
    const QString text = m_playback.decodeText(bytes);
    QList<double> advances;
    const qsizetype dxAt = at + length + (length % 2);
    // Advances are passed on only when there is one for each character: a multi-byte character set
    // can decode to fewer characters than bytes, and the record may end early. Otherwise the list
    // stays empty and the font's own advances apply. For 3 bytes at 14 the advances start at 18
    // and need 6 bytes.
    if (bytes.size() == length && text.size() == length && record.bytes.has(dxAt, 2 * qsizetype(length))) {
        for (int i = 0; i < length; ++i) {
            advances.append(record.bytes.i16(dxAt + 2 * i));
        }
    }
    m_playback.text(record.point(0), text, advances, options, rect);
    return true;
}

bool WmfPlayer::bitmapRecord(const Record &record)
{
    const int words = int(record.size() / 2);
    switch (record.function) {
    case 0x0F43: { // STRETCHDIB: the source rectangle counts from the bitmap's last row when it is bottom-up
        const QByteArrayView dib = record.bytes.mid(28, record.size() - 28);
        const QImage image = packedDibImage(dib);
        QRectF source(record.p(6), record.p(5), record.p(4), record.p(3));
        if (!dibIsTopDown(dib)) {
            // Turns a distance from the bottom into one from the top, as QImage rows count
            // downwards. In an image 100 rows high, a source at y 10 with height 30 has its bottom
            // at 40 and moves to top 60.
            source.moveTop(image.height() - source.bottom());
        }
        m_playback.bitmap(QRectF(record.p(10), record.p(9), record.p(8), record.p(7)), image, source, record.u32(0));
        return true;
    }
    case 0x0B41: // DIBSTRETCHBLT
        // The function's high byte is the number of parameter words in the form without a bitmap,
        // and 3 more words hold size and function: 11 + 3 = 14 here. That form has an unused word
        // before the destination, so its destination indices are one higher than in the form with
        // a bitmap.
        if (words == (record.function >> 8) + 3) {
            m_playback.patternBlit(QRectF(record.p(10), record.p(9), record.p(8), record.p(7)), record.u32(0));
        } else {
            const QImage image = packedDibImage(record.bytes.mid(26, record.size() - 26));
            m_playback.bitmap(QRectF(record.p(9), record.p(8), record.p(7), record.p(6)), image,
                              QRectF(record.p(5), record.p(4), record.p(3), record.p(2)), record.u32(0));
        }
        return true;
    case 0x0940: // DIBBITBLT
        // The same test as for DIBSTRETCHBLT, with 9 + 3 = 12 words.
        if (words == (record.function >> 8) + 3) {
            m_playback.patternBlit(QRectF(record.p(8), record.p(7), record.p(6), record.p(5)), record.u32(0));
        } else {
            const QImage image = packedDibImage(record.bytes.mid(22, record.size() - 22));
            // This record doesn't scale, so one width and height, words 5 and 4, serve both the
            // destination and the source.
            m_playback.bitmap(QRectF(record.p(7), record.p(6), record.p(5), record.p(4)), image,
                              QRectF(record.p(3), record.p(2), record.p(5), record.p(4)), record.u32(0));
        }
        return true;
    default:
        return false;
    }
}

} // namespace

// Reads the headers, then scans the records without drawing until it has both a window extent and
// a drawing record, or can't go on. `placeable` and `bounds` may be filled in even when `valid`
// stays false, so callers must test `valid` first.
WmfInfo inspectWmf(QByteArrayView data)
{
    const Bytes bytes(data);
    WmfInfo info;
    qsizetype at = 0;
    if (bytes.u32(0) == placeableKey && bytes.has(0, 22)) {
        info.placeable = true;
        info.bounds = QRectF(QPointF(bytes.i16(6), bytes.i16(8)), QPointF(bytes.i16(10), bytes.i16(12)));
        info.unitsPerInch = bytes.u16(14);
        at = 22;
    }
    const quint16 type = bytes.u16(at);
    // The standard header is 18 bytes long and states its own size as 9 words; its type is 1 for a
    // metafile in memory and 2 for one on disk.
    if (!bytes.has(at, 18) || (type != 1 && type != 2) || bytes.u16(at + 2) != 9) {
        return info;
    }
    info.objects = bytes.u16(at + 10);
    info.records = at + 18;
    info.valid = true;
    QPointF origin;
    QPointF viewportOrigin;
    bool drawn = false;
    bool windowFound = false;
    at = info.records;
    for (int count = 0; count < maxScannedRecords && bytes.has(at, 6) && !(windowFound && drawn); ++count) {
        const qint64 length = qint64(bytes.u32(at)) * 2;
        const quint16 function = bytes.u16(at + 4);
        if (function == 0 || length < 6 || !bytes.has(at, qsizetype(length))) {
            break;
        }
        const QPointF point(bytes.i16(at + 8), bytes.i16(at + 6));
        const bool extent = point.x() != 0 && point.y() != 0;
        if (function == 0x020B && !drawn) {
            origin = point;
            // Also moves a window whose extent is already known, so origin and extent may come in
            // either order before drawing starts.
            info.window.moveTopLeft(origin);
        } else if (function == 0x020C && !windowFound && extent) {
            // Only the first usable extent counts, but it is accepted even after a drawing record;
            // the origins and the viewport are not.
            info.window = QRectF(origin, QSizeF(point.x(), point.y()));
            windowFound = true;
        } else if (function == 0x020D && !drawn) {
            viewportOrigin = point;
        } else if (function == 0x020E && !drawn && extent) {
            info.viewport = QRectF(viewportOrigin, QSizeF(point.x(), point.y()));
        } else if (drawingFunctions.contains(function)) {
            drawn = true;
        }
        at += qsizetype(length);
    }
    // A viewport is of use only with a window to map onto it: playWmf would otherwise start with
    // an empty window extent.
    if (!windowFound) {
        info.viewport = QRectF();
    }
    return info;
}

bool playWmf(QPainter &painter, QByteArrayView data, const QSize &imageSize, int mapMode, const QRectF &fallbackFrame,
             double hairline)
{
    const WmfInfo info = inspectWmf(data);
    if (!info.valid) {
        return false;
    }
    QRectF frame = fallbackFrame;
    // A placeable header rules out the metafile's own viewport, even when its bounding box is
    // empty and the frame has to come from the window or the fallback.
    const bool ownViewport = !info.placeable && !info.viewport.isNull();
    // Only a zero side is refused. A box stored with its bottom above its top has a negative
    // height and is still taken as the frame.
    if (info.placeable && info.bounds.width() != 0 && info.bounds.height() != 0) {
        frame = info.bounds;
    } else if (ownViewport) {
        frame = info.viewport;
    } else if (!info.window.isNull()) {
        frame = info.window;
    }
    if (frame.width() == 0 || frame.height() == 0) {
        return false;
    }
    Playback playback(painter, frame, imageSize, hairline);
    playback.setObjectCount(info.objects);
    State &state = playback.state();
    state.mapMode = playbackMapMode(info.placeable ? MapAnisotropic : mapMode);
    // Without a viewport of its own, window and viewport both start as the frame, a one-to-one
    // mapping that window records then change: in a frame 1000 wide, a window extent of 2000
    // halves the scale. With one, the scanned window is mapped onto that viewport from the start.
    const QRectF window = ownViewport ? info.window : frame;
    state.windowOrigin = window.topLeft();
    state.windowExtent = window.size();
    state.viewportOrigin = frame.topLeft();
    state.viewportExtent = frame.size();
    // The result is true from here on, even if play stops early at a damaged record or at a limit.
    WmfPlayer(playback, ownViewport).play(Bytes(data), info.records);
    return true;
}

} // namespace verdalis::viewer::picture
