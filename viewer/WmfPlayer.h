#pragma once

#include <QByteArrayView>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QPainter;

namespace verdalis::viewer::picture {

// What a Windows metafile says of itself before it is played: its placeable header (0x9AC6CDD7) if it has
// one, and the window its records set first, which is the picture's frame when there is no such header; a
// metafile that sets a viewport of its own as well before it draws is framed by that viewport.
struct WmfInfo
{
    bool valid = false;
    bool placeable = false;
    QRectF bounds;         // the placeable header's bounding box, logical units
    int unitsPerInch = 0;  // the placeable header's logical units an inch
    QRectF window;         // the first window origin and extent set, or empty
    QRectF viewport;       // the viewport the records set before they draw, with a window, or empty
    qsizetype records = 0; // where the first record starts
    int objects = 0;       // the size of the object table the header asks for
};

WmfInfo inspectWmf(QByteArrayView data);

// Plays the metafile over an image of `imageSize` pixels. `mapMode` is the mapping mode the RTF picture gives
// (\wmetafileN), `fallbackFrame` the frame in logical units when neither the header nor the records set one.
// False when the data is not a metafile.
bool playWmf(QPainter &painter, QByteArrayView data, const QSize &imageSize, int mapMode, const QRectF &fallbackFrame,
             double hairline);

} // namespace verdalis::viewer::picture
