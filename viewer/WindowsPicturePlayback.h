#pragma once

#include "viewer/RtfCodepages.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <optional>
#include <set>
#include <vector>

class QPainter;

namespace verdalis::viewer::picture {

// The graphics device interface a Windows metafile or enhanced metafile is a recording of: the state of a
// device context (mapping, pens, brushes, fonts, colours, clipping), its object table and its drawing
// operations, played onto a QPainter. Coordinates given to the drawing functions are logical units; the
// players (WmfPlayer.cpp, EmfPlayer.cpp) decode the records and call these.
//
// Untrusted input is bounded here: the object table, the saved states and the path have limits, and the
// area painted is counted so that a metafile of millions of full-picture fills stops instead of running
// for hours (`exhausted`).

enum MapMode {
    MapText = 1,
    MapLoMetric = 2,
    MapHiMetric = 3,
    MapLoEnglish = 4,
    MapHiEnglish = 5,
    MapTwips = 6,
    MapIsotropic = 7,
    MapAnisotropic = 8,
};

struct Pen
{
    int style = 0; // PS_SOLID; the low four bits are the dash style, the rest end caps and joins
    double width = 0;
    QColor color = Qt::black;
};

struct Brush
{
    int style = 0; // BS_SOLID, BS_NULL (1), BS_HATCHED (2), BS_PATTERN (3), BS_DIBPATTERN (5, 6)
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct Font
{
    double height = 0;
    double width = 0;
    int escapement = 0; // tenths of a degree
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    QString face;
};

struct Object
{
    enum Type { None, PenObject, BrushObject, FontObject, RegionObject, OtherObject };
    Type type = None;
    Pen pen;
    Brush brush;
    Font font;
    QRectF region; // a region's bounding rectangle, logical units
};

struct State
{
    Pen pen;
    Brush brush;
    Font font;
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool opaqueBackground = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int rop2 = 13; // R2_COPYPEN
    int mapMode = MapText;
    QPointF windowOrigin{0, 0};
    QSizeF windowExtent{1, 1};
    QPointF viewportOrigin{0, 0};
    QSizeF viewportExtent{1, 1};
    QTransform world;
    QPointF position;
    bool clockwise = false;
    std::optional<QRegion> clip; // in the image's pixels
};

class Playback
{
public:
    // `frame` is the region of the device space (reference-device pixels, or the metafile's own units for a
    // WMF) drawn onto the whole image, `hairline` the width in image pixels of a pen of width zero.
    Playback(QPainter &painter, const QRectF &frame, const QSize &imageSize, double hairline);

    static constexpr int maxObjects = 65536;
    static constexpr int maxSavedStates = 1024;

    State &state() { return m_state; }
    // Device pixels per millimetre of the reference device, for the metric and English mapping modes.
    void setDeviceResolution(const QSizeF &pixelsPerMillimetre) { m_pixelsPerMm = pixelsPerMillimetre; }
    bool exhausted() const { return m_exhausted; }

    void saveState();
    void restoreState(int which);
    QTransform transform() const;
    QTransform deviceToImage() const { return m_deviceToImage; }

    // The object table: WMF puts each new object into the lowest free slot, EMF names the slot.
    void setObjectCount(int count);
    int addObject(const Object &object);
    void setObject(quint32 index, const Object &object);
    void selectObject(quint32 index);
    void selectStockObject(quint32 stock);
    void deleteObject(quint32 index);
    const Object *object(quint32 index) const;

    void moveTo(const QPointF &point);
    void lineTo(const QPointF &point);
    void polyline(const QPolygonF &points);
    void polylineTo(const QPolygonF &points);
    void polygon(const QPolygonF &points);
    void polyPolygon(const QList<QPolygonF> &polygons);
    void polyPolyline(const QList<QPolygonF> &polylines);
    void polyBezier(const QPolygonF &points, bool fromCurrent);
    void rectangle(const QRectF &rect);
    void roundRect(const QRectF &rect, const QSizeF &corner);
    void ellipse(const QRectF &rect);
    enum class ArcKind { Arc, ArcTo, Pie, Chord };
    void arc(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind);
    void setPixel(const QPointF &point, const QColor &color);

    // ETO_OPAQUE (2) fills `rect` with the background colour, ETO_CLIPPED (4) clips the text to it; `advances`
    // are logical units, one for each character, or empty for the font's own advances.
    // Eight-bit text in the selected font's character set (Symbol and Wingdings glyphs as the characters
    // they show).
    QString decodeText(QByteArrayView bytes);
    void text(const QPointF &reference, const QString &text, const QList<double> &advances, int options,
              const QRectF &rect);
    // A bitmap stretched over `destination` (logical units) by a raster operation with a source.
    void bitmap(const QRectF &destination, const QImage &image, const QRectF &source, quint32 rasterOp);
    // A raster operation without a source (PATCOPY, BLACKNESS, WHITENESS...).
    void patternBlit(const QRectF &destination, quint32 rasterOp);

    void intersectClip(const QRectF &rect);
    void excludeClip(const QRectF &rect);
    // RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5; the region in device units, none to reset.
    void selectClipRegion(const std::optional<QRegion> &deviceRegion, int mode);

    void beginPath();
    void endPath() { m_inPath = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(int mode);

private:
    bool admit(const QRectF &logicalBounds);
    void applyClip();
    QPen qtPen() const;
    QBrush qtBrush() const;
    void drawShape(const QPainterPath &path, bool fill, bool stroke);
    bool strokes() const;
    QFont qtFont(double *pixelHeight) const;
    void combineClip(const QRegion &region, int mode);
    QPainterPath arcPath(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind) const;

    QPainter &m_painter;
    QRectF m_frame;
    QSize m_imageSize;
    double m_hairline = 1;
    QTransform m_deviceToImage;
    QSizeF m_pixelsPerMm{96 / 25.4, 96 / 25.4};
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    std::set<int> m_free; // the free slots below the table's end, for addObject
    QPainterPath m_path;
    bool m_inPath = false;
    bool m_clipApplied = false;
    double m_work = 0;
    bool m_exhausted = false;
    RtfCodepages m_codepages;
};

} // namespace verdalis::viewer::picture
