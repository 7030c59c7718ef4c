// The device context a metafile draws on, played onto a QPainter.

#include "viewer/WindowsPicturePlayback.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace verdalis::viewer::picture {

namespace {

// The area that may be painted, in image pixels summed over all operations, before the playback stops.
constexpr double workLimit = 4.0e9;

// Raster operations are compared as whole 32-bit codes. `bitmap` gives the source AND, PAINT and
// INVERT codes a blend mode of their own and sends the pattern, blackness and whiteness codes to
// `patternBlit`. Any other code it does not skip is drawn as a plain copy.
constexpr quint32 ropSourceCopy = 0x00CC0020;
constexpr quint32 ropSourceAnd = 0x008800C6;
constexpr quint32 ropSourcePaint = 0x00EE0086;
constexpr quint32 ropSourceInvert = 0x00660046;
constexpr quint32 ropPatternCopy = 0x00F00021;
constexpr quint32 ropPatternInvert = 0x005A0049;
constexpr quint32 ropBlackness = 0x00000042;
constexpr quint32 ropWhiteness = 0x00FF0062;

// A zero extent or an overflowing quotient gives 1, so a metafile with an empty frame or window
// still gets a usable scale instead of an infinite one.
double safeRatio(double numerator, double denominator)
{
    return denominator == 0 || !std::isfinite(numerator / denominator) ? 1.0 : numerator / denominator;
}

// Angle in degrees as QPainterPath counts them, counter-clockwise from three o'clock, hence the
// negated y. Dividing each offset by its radius turns the ellipse into a unit circle, so the point
// need not lie on the curve. With center (0,0) and radii 5, the point (0,-5) gives atan2(1, 0),
// which is 90.
double angleOf(const QPointF &center, double rx, double ry, const QPointF &point)
{
    return std::atan2(-(point.y() - center.y()) / ry, (point.x() - center.x()) / rx) * 180.0 / M_PI;
}

// A hatch of GDI (HS_HORIZONTAL .. HS_DIAGCROSS) as a tile of `size` pixels.
QImage hatchTile(int hatch, int size, const QColor &color, const QColor &background, double lineWidth)
{
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(background);
    QPainter painter(&tile);
    painter.setPen(QPen(color, lineWidth));
    const double middle = size / 2.0;
    // Hatches 4 and 5 are the crossed ones, so each passes two of the tests. The diagonals run
    // from corner to corner to carry on unbroken into the neighbouring tiles.
    if (hatch == 0 || hatch == 4) {
        painter.drawLine(QPointF(0, middle), QPointF(size, middle));
    }
    if (hatch == 1 || hatch == 4) {
        painter.drawLine(QPointF(middle, 0), QPointF(middle, size));
    }
    if (hatch == 2 || hatch == 5) {
        painter.drawLine(QPointF(0, 0), QPointF(size, size));
    }
    if (hatch == 3 || hatch == 5) {
        painter.drawLine(QPointF(0, size), QPointF(size, 0));
    }
    return tile;
}

} // namespace

// The painter is held by reference and must outlive the playback. The frame is in device units.
// With a left edge of 100, a width of 200 and an image 400 pixels wide, device x 100 maps to 0 and
// x 300 to 400. The hairline is never below one image pixel.
Playback::Playback(QPainter &painter, const QRectF &frame, const QSize &imageSize, double hairline)
    : m_painter(painter), m_frame(frame), m_imageSize(imageSize), m_hairline(qMax(1.0, hairline))
{
    m_deviceToImage = QTransform::fromTranslate(-frame.left(), -frame.top()) *
                      QTransform::fromScale(safeRatio(imageSize.width(), frame.width()),
                                            safeRatio(imageSize.height(), frame.height()));
}

// ---------------------------------------------------------------------------------------------------------
// State and mapping

void Playback::saveState()
{
    // Saves past the limit are dropped, so a file that saves without restoring cannot grow the
    // stack without end.
    if (m_saved.size() < maxSavedStates) {
        m_saved.push_back(m_state);
    }
}

// RestoreDC: a negative number counts back from the last saved state, a positive one is the state's number.
void Playback::restoreState(int which)
{
    // With three states saved, -1 gives `keep` 2: the last one comes back and two stay. A `which`
    // of 1 gives `keep` 0: the first comes back and the stack is emptied. The 64-bit type lets
    // even the lowest int be negated without overflow. Zero and numbers out of range change
    // nothing.
    const auto saved = qint64(m_saved.size());
    qint64 keep = -1;
    if (which < 0 && -qint64(which) <= saved) {
        keep = saved + which;
    } else if (which > 0 && which <= saved) {
        keep = which - 1;
    }
    if (keep < 0) {
        return;
    }
    m_state = m_saved[size_t(keep)];
    m_saved.resize(size_t(keep));
    // The clip belongs to the state, but the painter still holds the old one until `applyClip`
    // runs again. Pen, brush and font need no such flag, since they are read from the state at
    // each drawing.
    m_clipApplied = false;
}

// Maps logical units to image pixels in this order: world transform, window origin subtracted,
// scale, viewport origin added, device to image. It is rebuilt from the state on each call, so a
// change of mapping takes effect with the next drawing.
QTransform Playback::transform() const
{
    const State &s = m_state;
    QTransform page = QTransform::fromTranslate(-s.windowOrigin.x(), -s.windowOrigin.y());
    double sx = 1;
    double sy = 1;
    double unit = 0; // millimetres a logical unit
    switch (s.mapMode) {
    case MapLoMetric:
        unit = 0.1;
        break;
    case MapHiMetric:
        unit = 0.01;
        break;
    case MapLoEnglish:
        unit = 0.254;
        break;
    case MapHiEnglish:
        unit = 0.0254;
        break;
    case MapTwips:
        unit = 25.4 / 1440;
        break;
    case MapIsotropic:
    case MapAnisotropic:
        // The two extents give the scale, and opposite signs in them flip an axis. Isotropic
        // mapping takes the smaller magnitude for both axes and keeps the signs: 2 and -3 become 2
        // and -2.
        sx = safeRatio(s.viewportExtent.width(), s.windowExtent.width());
        sy = safeRatio(s.viewportExtent.height(), s.windowExtent.height());
        if (s.mapMode == MapIsotropic) {
            const double common = qMin(std::abs(sx), std::abs(sy));
            sx = std::copysign(common, sx);
            sy = std::copysign(common, sy);
        }
        break;
    default:
        break;
    }
    // The metric, English and twips modes have a fixed physical unit, and their y axis points up,
    // hence the minus. At 4 device pixels per millimetre MapHiMetric scales by 0.04, so 100 units,
    // one millimetre, cover 4 pixels.
    if (unit > 0) {
        sx = unit * m_pixelsPerMm.width();
        sy = -unit * m_pixelsPerMm.height();
    }
    page *= QTransform::fromScale(sx, sy);
    page *= QTransform::fromTranslate(s.viewportOrigin.x(), s.viewportOrigin.y());
    return s.world * page * m_deviceToImage;
}

// Counts the area an operation paints; false when it paints nothing visible or the budget is spent.
bool Playback::admit(const QRectF &logicalBounds)
{
    // Once the budget is spent the flag stays set, and each later call is refused at once.
    if (m_exhausted) {
        return false;
    }
    // The margin covers the pen's width. It also gives area to the bounds of a horizontal or
    // vertical line, whose height or width is zero and which would otherwise count as invisible.
    const double margin = 2 + m_state.pen.width * std::sqrt(std::abs(transform().determinant())) + m_hairline;
    const QRectF mapped = transform().mapRect(logicalBounds).adjusted(-margin, -margin, margin, margin);
    const QRectF visible = mapped.intersected(QRectF(QPointF(0, 0), QSizeF(m_imageSize)));
    if (visible.isEmpty() || !std::isfinite(mapped.width()) || !std::isfinite(mapped.height())) {
        return false;
    }
    // Only the part inside the image counts as area. The full mapped width and height are added so
    // that a huge shape with little of it visible still costs something. On an image of 16 * 1024
    // * 1024 pixels the limit allows about 238 full coverings.
    m_work += visible.width() * visible.height() + mapped.width() + mapped.height();
    if (m_work > workLimit) {
        m_exhausted = true;
        return false;
    }
    return true;
}

// Brings the painter's clip in line with the state, only when it has changed. The region is in
// image pixels, so the transform is reset before it is set. Callers must therefore set their own
// transform after this call, not before.
void Playback::applyClip()
{
    if (m_clipApplied) {
        return;
    }
    m_painter.setTransform(QTransform());
    if (m_state.clip) {
        m_painter.setClipRegion(*m_state.clip);
    } else {
        m_painter.setClipping(false);
    }
    m_clipApplied = true;
}

// ---------------------------------------------------------------------------------------------------------
// Objects

void Playback::setObjectCount(int count)
{
    // Starts a new table in which each slot is empty and free. A negative count gives an empty
    // table, and one above `maxObjects` is cut to it.
    m_objects.assign(size_t(qBound(0, count, maxObjects)), Object());
    m_free.clear();
    for (int i = 0; i < int(m_objects.size()); ++i) {
        m_free.insert(i);
    }
}

// Reuses a free slot before growing the table and returns the index the object can be selected by.
// It returns -1, storing nothing, when `maxObjects` slots are taken.
int Playback::addObject(const Object &object)
{
    int index = -1;
    if (!m_free.empty()) {
        index = *m_free.begin();
        m_free.erase(m_free.begin());
    } else if (m_objects.size() < size_t(maxObjects)) {
        index = int(m_objects.size());
        m_objects.emplace_back();
    } else {
        return -1;
    }
    m_objects[size_t(index)] = object;
    return index;
}

// Here the caller chooses the index. A table of 3 slots given index 7 grows to 8, the slots
// between holding default objects. An object already in the slot is replaced, and an index of
// `maxObjects` or more is ignored.
void Playback::setObject(quint32 index, const Object &object)
{
    if (index >= quint32(maxObjects)) {
        return;
    }
    if (index >= m_objects.size()) {
        m_objects.resize(size_t(index) + 1);
    }
    m_objects[index] = object;
}

// Null for an index past the table or an empty slot. The pointer leads into `m_objects`, so it
// must not be kept across a call that adds objects or resets the table.
const Object *Playback::object(quint32 index) const
{
    return index < m_objects.size() && m_objects[index].type != Object::None ? &m_objects[index] : nullptr;
}

// The top bit tells a stock object from a table slot: 0x80000005 selects stock number 5. Pens,
// brushes and fonts are copied into the state, so deleting the object later does not change what
// is selected.
void Playback::selectObject(quint32 index)
{
    if (index & 0x80000000u) {
        selectStockObject(index & 0x7FFFFFFFu);
        return;
    }
    const Object *selected = object(index);
    if (!selected) {
        return;
    }
    switch (selected->type) {
    case Object::PenObject:
        m_state.pen = selected->pen;
        break;
    case Object::BrushObject:
        m_state.brush = selected->brush;
        break;
    case Object::FontObject:
        m_state.font = selected->font;
        break;
    case Object::RegionObject: {
        // A region is mapped when it is selected and replaces the clip (mode 5). Later changes of
        // the mapping do not move it.
        const QRect rect = transform().mapRect(selected->region.normalized()).toRect();
        combineClip(QRegion(rect), 5);
        break;
    }
    default:
        break;
    }
}

// Numbers 0 to 4 are solid brushes from white to black. Number 5 is a brush that `qtBrush` turns
// into no fill, and 8 is a pen that `strokes` rejects. The other stock pens have width 0 and come
// out as hairlines. Numbers without a branch leave the selection as it is.
void Playback::selectStockObject(quint32 stock)
{
    static const int grays[] = {255, 192, 128, 64, 0};
    if (stock <= 4) {
        m_state.brush = Brush{0, QColor(grays[stock], grays[stock], grays[stock]), 0, QImage()};
    } else if (stock == 5) {
        m_state.brush = Brush{1, Qt::white, 0, QImage()};
    } else if (stock == 6 || stock == 7 || stock == 19) {
        m_state.pen = Pen{0, 0, stock == 6 ? QColor(Qt::white) : QColor(Qt::black)};
    } else if (stock == 8) {
        m_state.pen = Pen{5, 0, Qt::black};
    } else if (stock >= 10 && stock <= 17) {
        m_state.font = Font();
    } else if (stock == 18) {
        m_state.brush = Brush{0, Qt::white, 0, QImage()};
    }
}

// The slot is emptied but stays in the table, so the indexes of the other objects do not shift. An
// empty slot or an index past the end is ignored.
void Playback::deleteObject(quint32 index)
{
    if (index < m_objects.size() && m_objects[index].type != Object::None) {
        m_objects[index] = Object();
        m_free.insert(int(index));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pens, brushes, fonts

bool Playback::strokes() const
{
    // Pen style 5 and drawing mode 11 both mean that no line is drawn. The mask leaves out the cap
    // and join bits, which share the style number.
    return (m_state.pen.style & 0x0F) != 5 && m_state.rop2 != 11;
}

QPen Playback::qtPen() const
{
    if (!strokes()) {
        return Qt::NoPen;
    }
    const Pen &p = m_state.pen;
    QColor color = p.color;
    // Of the drawing modes only 1 and 16 change the colour, to black and white. The others draw
    // with the pen's own.
    if (m_state.rop2 == 1) {
        color = Qt::black;
    } else if (m_state.rop2 == 16) {
        color = Qt::white;
    }
    QPen pen(color);
    static const Qt::PenStyle dashes[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine,
                                          Qt::SolidLine,   Qt::SolidLine,      Qt::DotLine};
    const int dash = p.style & 0x0F;
    pen.setStyle(dash < 9 ? dashes[dash] : Qt::SolidLine);
    const int cap = p.style & 0x0F00;
    pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    const int join = p.style & 0xF000;
    pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    // The square root of the determinant is one mean scale for both axes: 2 across and 8 down give
    // 4.
    const double scale = std::sqrt(std::abs(transform().determinant()));
    // A line thinner than the hairline is given that width in image pixels, whatever the mapping.
    // This branch also takes a scale of zero, so the division by `scale` further down cannot be by
    // zero.
    if (p.width * scale < m_hairline || !std::isfinite(p.width * scale)) {
        pen.setCosmetic(true);
        pen.setWidthF(m_hairline);
    } else if (p.width > 10000) {
        pen.setWidthF(1); // drawShape strokes it on the image's pixels
    } else {
        // No wider than the picture: a wider pen paints nothing more.
        const double widest = 4.0 * (m_imageSize.width() + m_imageSize.height());
        // On an image of 100 by 100 pixels `widest` is 800. A pen 5000 units wide at scale 1 is
        // set to 800, and one of 50 keeps its width.
        pen.setWidthF(qMin(p.width, qMin(p.width * scale, widest) / scale));
    }
    return pen;
}

QBrush Playback::qtBrush() const
{
    const Brush &b = m_state.brush;
    if (b.style == 1) {
        return Qt::NoBrush;
    }
    // The painter applies the logical transform to brushes too. The inverse cancels it, so hatches
    // and patterns keep their size in image pixels at any mapping.
    const QTransform inverse = transform().inverted();
    if (b.style == 2) {
        // The tile grows with the hairline to look the same at a higher resolution: a hairline of
        // 3 gives 24 pixels. It stays between 8 and 256.
        const int size = qBound(8, qRound(8 * m_hairline), 256);
        const QColor background = m_state.opaqueBackground ? m_state.backgroundColor : QColor(Qt::transparent);
        QBrush brush(hatchTile(b.hatch, size, b.color, background, m_hairline));
        brush.setTransform(inverse);
        return brush;
    }
    if ((b.style == 3 || b.style == 5 || b.style == 6) && !b.pattern.isNull()) {
        QBrush brush(b.pattern);
        // Each pixel of the pattern covers `m_hairline` image pixels each way, as the hatch tile
        // does.
        brush.setTransform(QTransform::fromScale(m_hairline, m_hairline) * inverse);
        return brush;
    }
    return QBrush(b.color);
}

// Builds the font in image pixels, since `text` draws without the logical scale. `pixelHeight`
// receives the height before rounding. A height of zero, or one that is not finite, becomes 12
// hairlines.
QFont Playback::qtFont(double *pixelHeight) const
{
    const Font &f = m_state.font;
    const QTransform t = transform();
    const double sy = std::hypot(t.m21(), t.m22());
    double height = f.height == 0 ? 12 * m_hairline : std::abs(f.height) * sy;
    if (!std::isfinite(height)) {
        height = 12 * m_hairline;
    }
    height = qBound(1.0, height, 4000.0);
    QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
    if (f.height > 0) {
        // A positive height is the character cell's, leading included.
        font.setPixelSize(qMax(1, qRound(height)));
        // The font is measured at the wanted height and then shrunk until its cell fits. If a
        // height of 20 gives a cell of 23, the size becomes 20 * 20 / 23, about 17.4.
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) {
            height = height * height / cell;
        }
    }
    font.setPixelSize(qBound(1, qRound(height), 4000));
    if (f.weight > 0) {
        // Rounds to the nearest hundred in integers: 449 becomes 400 and 450 becomes 500.
        font.setWeight(QFont::Weight(qBound(100, (f.weight + 50) / 100 * 100, 900)));
    }
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    if (f.width > 0) {
        // A given width is the average character's. The stretch is its ratio to the font's own
        // average in percent, so 6 pixels wanted against 8 measured give 75.
        const double sx = std::hypot(t.m11(), t.m12());
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0 && std::isfinite(f.width * sx)) {
            font.setStretch(qBound(1, qRound(f.width * sx / average * 100), 4000));
        }
    }
    *pixelHeight = height;
    return font;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void Playback::drawShape(const QPainterPath &path, bool fill, bool stroke)
{
    // While a path is open, shapes are only collected, in logical units. They are mapped and
    // painted when the path is filled or stroked.
    if (m_inPath) {
        m_path.addPath(path);
        return;
    }
    QPen pen = stroke ? qtPen() : QPen(Qt::NoPen);
    const QBrush brush = fill ? qtBrush() : QBrush(Qt::NoBrush);
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush) {
        return;
    }
    // The control points' rectangle encloses the curves and is cheaper to get than their exact
    // bounds, which is enough for the budget.
    if (!admit(path.controlPointRect())) {
        return;
    }
    // Dashes along a line far longer than the picture would be counted out one by one: such a line is solid.
    const QRectF reach = transform().mapRect(path.controlPointRect());
    if (pen.style() != Qt::SolidLine &&
        reach.width() + reach.height() > 8.0 * (m_imageSize.width() + m_imageSize.height())) {
        pen.setStyle(Qt::SolidLine);
    }
    applyClip();
    QPainterPath filled = path;
    filled.setFillRule(m_state.fillRule);
    // QPen takes widths up to some ten thousand units only; a wider pen in small logical units (and the
    // picture's outline drawn with it) is stroked on the image's pixels instead.
    const bool wide = !pen.isCosmetic() && pen.style() != Qt::NoPen && m_state.pen.width > 10000;
    m_painter.setTransform(transform());
    m_painter.setPen(wide ? QPen(Qt::NoPen) : pen);
    m_painter.setBrush(brush);
    m_painter.drawPath(filled);
    if (wide) {
        // The path is mapped first and its outline built afterwards, so the width is in image
        // pixels and the painter needs no transform. Fill and outline are separate steps here, the
        // fill coming first so that the line lies on top.
        const double scale = std::sqrt(std::abs(transform().determinant()));
        QPainterPathStroker stroker;
        stroker.setWidth(qMin(m_state.pen.width * scale, 4.0 * (m_imageSize.width() + m_imageSize.height())));
        stroker.setCapStyle(pen.capStyle());
        stroker.setJoinStyle(pen.joinStyle());
        stroker.setDashPattern(pen.style());
        const QPainterPath outline = stroker.createStroke(transform().map(path));
        m_painter.setTransform(QTransform());
        m_painter.fillPath(outline, pen.brush());
    }
}

// The current position is kept in the state, so `saveState` and `restoreState` cover it as well.
void Playback::moveTo(const QPointF &point)
{
    m_state.position = point;
    if (m_inPath) {
        m_path.moveTo(point);
    }
}

void Playback::lineTo(const QPointF &point)
{
    if (m_inPath) {
        // The open path may end elsewhere than the current position, for instance after a shape
        // was added to it. A new figure is then begun at the position, so that no stray line joins
        // the two.
        if (m_path.elementCount() == 0 || m_path.currentPosition() != m_state.position) {
            m_path.moveTo(m_state.position);
        }
        m_path.lineTo(point);
    } else {
        QPainterPath path(m_state.position);
        path.lineTo(point);
        drawShape(path, false, true);
    }
    m_state.position = point;
}

// Unlike `polylineTo`, this leaves the current position where it was.
void Playback::polyline(const QPolygonF &points)
{
    if (points.size() < 2) {
        return;
    }
    QPainterPath path;
    path.addPolygon(points);
    drawShape(path, false, true);
}

void Playback::polylineTo(const QPolygonF &points)
{
    // `lineTo` moves the current position each time, so the last point is where the next line
    // starts.
    for (const QPointF &point : points) {
        lineTo(point);
    }
}

void Playback::polygon(const QPolygonF &points)
{
    if (points.size() < 2) {
        return;
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    drawShape(path, true, true);
}

// The polygons go into one path and are filled together, so the state's fill rule decides whether
// one inside another leaves a hole. Drawn one by one they would just cover each other.
void Playback::polyPolygon(const QList<QPolygonF> &polygons)
{
    QPainterPath path;
    for (const QPolygonF &points : polygons) {
        if (points.size() >= 2) {
            path.addPolygon(points);
            path.closeSubpath();
        }
    }
    drawShape(path, true, true);
}

void Playback::polyPolyline(const QList<QPolygonF> &polylines)
{
    QPainterPath path;
    for (const QPolygonF &points : polylines) {
        if (points.size() >= 2) {
            path.addPolygon(points);
        }
    }
    drawShape(path, false, true);
}

// Cubic Bézier pieces: from the current position (POLYBEZIERTO) or from the first point, three points each.
void Playback::polyBezier(const QPolygonF &points, bool fromCurrent)
{
    QPainterPath path(fromCurrent ? m_state.position : points.value(0));
    // Seven points without `fromCurrent` give two curves: point 0 is the start, then 1 to 3 and 4
    // to 6. With `fromCurrent` six points give two curves from the current position. Points left
    // over that do not make up three are ignored.
    for (qsizetype i = fromCurrent ? 0 : 1; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    if (fromCurrent) {
        m_state.position = path.currentPosition();
        if (m_inPath) {
            // `path` begins at the old current position. Moving there first keeps `connectPath`
            // from adding a line from wherever the open path ended.
            if (m_path.elementCount() == 0 || m_path.currentPosition() != path.elementAt(0)) {
                m_path.moveTo(path.elementAt(0));
            }
            m_path.connectPath(path);
            return;
        }
    }
    drawShape(path, false, true);
}

void Playback::rectangle(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    drawShape(path, true, true);
}

void Playback::roundRect(const QRectF &rect, const QSizeF &corner)
{
    QPainterPath path;
    // `corner` is the full width and height of the corner's ellipse, while Qt takes radii: 20 by
    // 10 becomes 10 and 5.
    path.addRoundedRect(rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    drawShape(path, true, true);
}

void Playback::ellipse(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect.normalized());
    drawShape(path, true, true);
}

// Builds the curve in logical units without drawing it. A box without width or height gives an
// empty path, on which `arc` does nothing.
QPainterPath Playback::arcPath(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind) const
{
    const QRectF rect = box.normalized();
    const double rx = rect.width() / 2;
    const double ry = rect.height() / 2;
    QPainterPath path;
    if (rx <= 0 || ry <= 0) {
        return path;
    }
    const QPointF center = rect.center();
    const double from = angleOf(center, rx, ry, start);
    double sweep = angleOf(center, rx, ry, end) - from;
    // The sweep is brought to the side of zero that the direction asks for. From 170 to -170 the
    // difference is -340, which becomes 20 counter-clockwise and stays -340 clockwise. Equal start
    // and end angles give a full turn of 360.
    if (m_state.clockwise) {
        while (sweep >= 0) {
            sweep -= 360;
        }
    } else {
        while (sweep <= 0) {
            sweep += 360;
        }
    }
    if (kind == ArcKind::Pie) {
        path.moveTo(center);
        path.arcTo(rect, from, sweep);
        path.closeSubpath();
    } else {
        // Qt's `arcTo` joins the current point to the arc's start with a line, which ArcTo and the
        // pie's first side need. `arcMoveTo` starts on the curve without one.
        if (kind == ArcKind::ArcTo) {
            path.moveTo(m_state.position);
            path.arcTo(rect, from, 0);
        } else {
            path.arcMoveTo(rect, from);
        }
        path.arcTo(rect, from, sweep);
        if (kind == ArcKind::Chord) {
            path.closeSubpath();
        }
    }
    return path;
}

void Playback::arc(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind)
{
    const QPainterPath path = arcPath(box, start, end, kind);
    if (path.isEmpty()) {
        return;
    }
    const bool closed = kind == ArcKind::Pie || kind == ArcKind::Chord;
    // `arcPath` has already used the old position as its start, so the position may move to the
    // arc's end only now.
    if (kind == ArcKind::ArcTo) {
        m_state.position = path.currentPosition();
        if (m_inPath) {
            m_path.connectPath(path);
            return;
        }
    }
    drawShape(path, closed, true);
}

void Playback::setPixel(const QPointF &point, const QColor &color)
{
    if (m_inPath || !admit(QRectF(point, QSizeF(1, 1)))) {
        return;
    }
    applyClip();
    // The point is mapped by hand and the square painted in image pixels, so a pixel is one
    // hairline wide at any mapping.
    m_painter.setTransform(QTransform());
    const QPointF at = transform().map(point);
    m_painter.fillRect(QRectF(at, QSizeF(m_hairline, m_hairline)), color);
}

QString Playback::decodeText(QByteArrayView bytes)
{
    const int codepage = RtfCodepages::codepageOfCharset(m_state.font.charset);
    const bool wingdings = m_state.font.face.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive);
    if (codepage == RtfCodepages::SymbolCodepage || wingdings) {
        QString text;
        for (char byte : bytes) {
            // Symbol fonts are decoded byte by byte through the private-use range: byte 0x61
            // becomes U+F061 and is looked up from there. A glyph without a Unicode counterpart
            // keeps its private-use character.
            const QChar glyph(0xF000 + quint8(byte));
            const QChar shown =
                wingdings ? RtfCodepages::unicodeOfWingdingsGlyph(glyph) : RtfCodepages::unicodeOfSymbolGlyph(glyph);
            text += shown.isNull() ? glyph : shown;
        }
        return text;
    }
    // A charset without a known code page (0) is read as 1252.
    return m_codepages.decode(codepage == 0 ? 1252 : codepage, bytes.toByteArray());
}

void Playback::text(const QPointF &reference, const QString &text, const QList<double> &advances, int options,
                    const QRectF &rect)
{
    if (m_inPath || m_exhausted) {
        return;
    }
    const QTransform t = transform();
    const QRectF box = rect.normalized();
    applyClip();
    // Option 2 fills the rectangle, even when there is no text to draw. It is admitted by itself,
    // as it may be visible where the text is not.
    if ((options & 2) && !box.isEmpty() && admit(box)) {
        m_painter.setTransform(t);
        m_painter.fillRect(box, m_state.backgroundColor);
    }
    if (text.isEmpty()) {
        return;
    }
    double pixelHeight = 0;
    const QFont font = qtFont(&pixelHeight);
    const QFontMetricsF metrics(font);
    const double sx = std::hypot(t.m11(), t.m12());
    const bool updatePosition = m_state.textAlign & 1;
    const QPointF origin = updatePosition ? m_state.position : reference;
    QList<double> offsets;
    double width = 0;
    // Advances come in logical units and are scaled to pixels: 10 and 12 at a scale of 2 give the
    // offsets 0 and 20 and a width of 44. With fewer advances than characters the font's own
    // widths are used.
    if (advances.size() >= text.size()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            offsets.append(width);
            width += advances[i] * sx;
        }
    } else {
        width = metrics.horizontalAdvance(text);
    }
    if (!std::isfinite(width) || std::abs(width) > 1e6) {
        return;
    }
    // The horizontal bits place the text left of the anchor (2), centred on it (6) or right of it.
    // The vertical bits put the cell's bottom (8), the baseline (24) or the cell's top on it. A
    // width of 60 centred gives a `dx` of -30.
    const int horizontal = m_state.textAlign & 6;
    const int vertical = m_state.textAlign & 24;
    const double dx = horizontal == 2 ? -width : horizontal == 6 ? -width / 2 : 0;
    const double dy = vertical == 8 ? -metrics.descent() : vertical == 24 ? 0 : metrics.ascent();
    const QPointF anchor = t.map(origin);
    const QRectF local(dx, dy - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    // The escapement turns counter-clockwise as the logical axes run: a mapping that turns the y axis upwards
    // turns it the other way on the image.
    const double turn = m_state.font.escapement / 10.0;
    const QTransform placed =
        QTransform::fromTranslate(anchor.x(), anchor.y()).rotate(t.determinant() < 0 ? turn : -turn);
    // The position advances before the visibility test, so text outside the image still moves what
    // follows it.
    if (updatePosition && sx > 0) {
        m_state.position = origin + QPointF(width / sx, 0);
    }
    // `admit` expects logical units, so the turned box is mapped back from image pixels.
    if (!admit(t.inverted().mapRect(placed.mapRect(local)))) {
        return;
    }
    // The extra clip below is undone by `restore`, which leaves the painter with the clip
    // `applyClip` set, so `m_clipApplied` stays true.
    m_painter.save();
    if ((options & 4) && !box.isEmpty()) {
        m_painter.setTransform(t);
        m_painter.setClipRect(box, Qt::IntersectClip);
    }
    // The painter gets only the move and the turn, not the logical scale. The font is already
    // sized in pixels, and an upward y axis would otherwise draw it upside down.
    m_painter.setTransform(placed);
    if (m_state.opaqueBackground && !(options & 2)) {
        m_painter.fillRect(local, m_state.backgroundColor);
    }
    m_painter.setFont(font);
    m_painter.setPen(m_state.textColor);
    if (offsets.isEmpty()) {
        m_painter.drawText(QPointF(dx, dy), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            m_painter.drawText(QPointF(dx + offsets[i], dy), QString(text[i]));
        }
    }
    m_painter.restore();
}

void Playback::bitmap(const QRectF &destination, const QImage &image, const QRectF &source, quint32 rasterOp)
{
    // These operations take no source. A null image comes here too, but with a source operation
    // `patternBlit` returns without painting.
    if (rasterOp == ropPatternCopy || rasterOp == ropPatternInvert || rasterOp == ropBlackness ||
        rasterOp == ropWhiteness || image.isNull()) {
        patternBlit(destination, rasterOp);
        return;
    }
    if (m_inPath || (rasterOp & 0x00FF0000) == 0x00AA0000 || rasterOp == 0x00550009 || !admit(destination)) {
        return;
    }
    QImage shown = image;
    QRectF target = destination;
    // An empty source rectangle stands for the whole image.
    QRectF from = source.isEmpty() ? QRectF(image.rect()) : source;
    // A negative width asks for a mirrored picture. The image is flipped and the source moved to
    // match: in one 100 wide, 10 to 40 becomes 60 to 90. A destination at 200 with width -50
    // becomes 150 to 200. The height is treated likewise.
    if (target.width() < 0) {
        shown = shown.mirrored(true, false);
        target = QRectF(target.right(), target.top(), -target.width(), target.height());
        from.moveLeft(shown.width() - from.right());
    }
    if (target.height() < 0) {
        shown = shown.mirrored(false, true);
        target = QRectF(target.left(), target.bottom(), target.width(), -target.height());
        from.moveTop(shown.height() - from.bottom());
    }
    applyClip();
    m_painter.setTransform(transform());
    // Blend modes stand in for the bitwise operations and agree with them for pure black and
    // white. Multiply keeps the background under white, Screen keeps it under black, and
    // Difference inverts it under white.
    if (rasterOp == ropSourceAnd) {
        m_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    } else if (rasterOp == ropSourcePaint) {
        m_painter.setCompositionMode(QPainter::CompositionMode_Screen);
    } else if (rasterOp == ropSourceInvert) {
        m_painter.setCompositionMode(QPainter::CompositionMode_Difference);
    }
    m_painter.drawImage(target, shown, from);
    // The other drawing methods count on SourceOver and do not set it themselves.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Q_UNUSED(ropSourceCopy);
}

// Fills the rectangle from black, white or the current brush. Any other code, a hollow brush or an
// open path paints nothing.
void Playback::patternBlit(const QRectF &destination, quint32 rasterOp)
{
    QBrush brush;
    if (rasterOp == ropBlackness) {
        brush = QBrush(Qt::black);
    } else if (rasterOp == ropWhiteness) {
        brush = QBrush(Qt::white);
    } else if (rasterOp == ropPatternCopy || rasterOp == ropPatternInvert) {
        brush = qtBrush();
    } else {
        return;
    }
    if (m_inPath || brush.style() == Qt::NoBrush || !admit(destination)) {
        return;
    }
    applyClip();
    m_painter.setTransform(transform());
    m_painter.fillRect(destination.normalized(), brush);
}

// ---------------------------------------------------------------------------------------------------------
// Clipping and paths

void Playback::combineClip(const QRegion &region, int mode)
{
    // Without a clip the whole image counts as the current region, so subtracting its left half
    // leaves the right half.
    const QRegion whole(QRect(QPoint(0, 0), m_imageSize));
    const QRegion current = m_state.clip ? *m_state.clip : whole;
    switch (mode) {
    case 1:
        m_state.clip = current.intersected(region);
        break;
    case 2:
        // Without a clip everything is already visible, and a union cannot add to that. Storing
        // one would only limit the drawing for nothing.
        if (m_state.clip) {
            m_state.clip = current.united(region);
        }
        break;
    case 3:
        m_state.clip = current.xored(region);
        break;
    case 4:
        m_state.clip = current.subtracted(region);
        break;
    case 5:
        m_state.clip = region;
        break;
    default:
        return;
    }
    m_clipApplied = false;
}

// The rectangle is mapped with the transform in force now, and later mapping changes do not move
// it. Under a rotation the clip is the upright rectangle around the turned one.
void Playback::intersectClip(const QRectF &rect)
{
    combineClip(QRegion(transform().mapRect(rect.normalized()).toRect()), 1);
}

void Playback::excludeClip(const QRectF &rect)
{
    combineClip(QRegion(transform().mapRect(rect.normalized()).toRect()), 4);
}

void Playback::selectClipRegion(const std::optional<QRegion> &deviceRegion, int mode)
{
    // No region together with mode 5 removes the clip. With another mode it changes nothing.
    if (!deviceRegion) {
        if (mode == 5) {
            m_state.clip.reset();
            m_clipApplied = false;
        }
        return;
    }
    QRegion mapped;
    int count = 0;
    for (const QRect &rect : *deviceRegion) {
        // Bounds the work for a region of very many pieces: rectangles past the first 10000 are
        // left out.
        if (++count > 10000) {
            break;
        }
        // The region is in device units, so window, viewport and world mapping do not apply to it.
        mapped += m_deviceToImage.mapRect(QRectF(rect)).toRect();
    }
    combineClip(mapped, mode);
}

// Starts collecting anew, and whatever an unfinished path held is dropped.
void Playback::beginPath()
{
    m_path = QPainterPath();
    m_inPath = true;
}

void Playback::abortPath()
{
    m_path = QPainterPath();
    m_inPath = false;
}

void Playback::closeFigure()
{
    if (m_inPath) {
        m_path.closeSubpath();
    }
}

void Playback::fillPath()
{
    // The flag must be cleared before the call, or `drawShape` would add the path to itself
    // instead of painting it. `strokePath` and `strokeAndFillPath` keep the same order, and each
    // of the three uses the path up.
    m_inPath = false;
    drawShape(m_path, true, false);
    m_path = QPainterPath();
}

void Playback::strokePath()
{
    m_inPath = false;
    drawShape(m_path, false, true);
    m_path = QPainterPath();
}

void Playback::strokeAndFillPath()
{
    m_inPath = false;
    drawShape(m_path, true, true);
    m_path = QPainterPath();
}

void Playback::selectClipPath(int mode)
{
    m_inPath = false;
    // The path is mapped to image pixels and rounded to whole ones, since a region holds integers.
    // The fill rule goes to the region too, as it decides which enclosed parts belong to the clip.
    // The path is used up afterwards.
    QPainterPath mapped = transform().map(m_path);
    mapped.setFillRule(m_state.fillRule);
    combineClip(QRegion(mapped.toFillPolygon().toPolygon(), m_state.fillRule), mode);
    m_path = QPainterPath();
}

} // namespace verdalis::viewer::picture
