#pragma once

#include <QByteArrayView>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QPainter;

namespace verdalis::viewer::picture {

// An enhanced metafile's header: the bounds of what it draws (reference-device pixels, inclusive), its frame
// (hundredths of a millimetre) and the reference device's size in pixels and in millimetres.
struct EmfInfo
{
    bool valid = false;
    QRect bounds;
    QRect frame;
    QSize devicePixels;
    QSize deviceMillimetres;
    int handles = 0;

    QSizeF pixelsPerMillimetre() const;
    // The frame in reference-device pixels; the bounds when the frame is empty.
    QRectF deviceFrame() const;
};

EmfInfo inspectEmf(QByteArrayView data);

// Plays the enhanced metafile's frame over an image of `imageSize` pixels; EMF+ records, which are comments
// to a plain player, are skipped, so a dual file draws by its plain records. False when the data is not one.
bool playEmf(QPainter &painter, QByteArrayView data, const QSize &imageSize, double hairline);

} // namespace verdalis::viewer::picture
