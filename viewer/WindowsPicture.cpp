// Windows metafiles, enhanced metafiles and bitmaps drawn onto a QPainter.

#include "viewer/WindowsPicture.h"

#include "viewer/DeviceIndependentBitmap.h"
#include "viewer/EmfPlayer.h"
#include "viewer/WindowsPicturePlayback.h"
#include "viewer/WmfPlayer.h"

#include <QPainter>

#include <cmath>

namespace verdalis::viewer {

namespace {

// An inch is 2540 hundredths of a millimetre and 96 pixels, so 2540 becomes 96.
constexpr double pixelsPerHundredthMm = 96 / 2540.0;

QSize cappedSize(const QSize &size)
{
    // Multiplied in 64 bits, because two large int sides would overflow an int product.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= maxPicturePixels) {
        return size;
    }
    // The square root spreads the reduction over both sides and so keeps the proportions: at four
    // times the limit, each side is halved. Rounding down stays within the limit, and a very thin
    // picture still keeps one pixel.
    const double scale = std::sqrt(double(maxPicturePixels) / double(pixels));
    return QSize(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
}

QSizeF fromHundredthsMm(const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0) {
        return {};
    }
    return QSizeF(size.width() * pixelsPerHundredthMm, size.height() * pixelsPerHundredthMm);
}

// Tries the sources in order: the placeable header's bounds with their own scale, the size given
// with the picture, then the metafile's window. An empty size means the data is not valid or gives
// no extent.
QSizeF wmfNaturalSize(const WindowsPicture &picture)
{
    const picture::WmfInfo info = picture::inspectWmf(picture.data);
    if (!info.valid) {
        return {};
    }
    if (info.placeable && info.unitsPerInch > 0 && info.bounds.width() != 0 && info.bounds.height() != 0) {
        // Bounds may run backwards, hence the absolute values. A width of 2880 at 1440 units per
        // inch gives 192 pixels.
        return QSizeF(std::abs(info.bounds.width()), std::abs(info.bounds.height())) * 96.0 / info.unitsPerInch;
    }
    const QSizeF given = fromHundredthsMm(picture.picSize);
    if (!given.isEmpty()) {
        return given;
    }
    // The window of a metafile in its own units: pixels in MM_TEXT, else taken for twips, the unit word
    // processors record their metafiles in.
    const QSizeF window(std::abs(info.window.width()), std::abs(info.window.height()));
    return picture.parameter == picture::MapText ? window : window * 96.0 / 1440.0;
}

QSizeF emfNaturalSize(const WindowsPicture &picture)
{
    const picture::EmfInfo info = picture::inspectEmf(picture.data);
    if (!info.valid) {
        return {};
    }
    // Widened to double before subtracting, so that extreme integer edges cannot overflow.
    const QSizeF frame(double(info.frame.right()) - info.frame.left(), double(info.frame.bottom()) - info.frame.top());
    if (frame.width() > 0 && frame.height() > 0) {
        return frame * pixelsPerHundredthMm;
    }
    const QSizeF device = info.deviceFrame().size();
    const QSizeF ppm = info.pixelsPerMillimetre();
    if (device.isEmpty()) {
        return fromHundredthsMm(picture.picSize);
    }
    // Device pixels divided by pixels per millimetre give millimetres, then 96 per 25.4 mm: 400
    // pixels at 4 per mm are 100 mm, about 378 pixels.
    return QSizeF(device.width() / ppm.width() * 96 / 25.4, device.height() / ppm.height() * 96 / 25.4);
}

QImage renderMetafile(const WindowsPicture &picture, const QSize &size, double hairline)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    // A new QImage holds uninitialised pixels; clearing them keeps whatever the metafile leaves
    // unpainted transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    bool played = false;
    if (picture.kind == WindowsPicture::Emf) {
        played = picture::playEmf(painter, picture.data, size, hairline);
    } else {
        // Without a frame of its own the metafile is taken to fill the size RTF gives it, in pixels.
        const QSizeF given = fromHundredthsMm(picture.picSize);
        const QRectF frame = given.isEmpty() ? QRectF() : QRectF(QPointF(0, 0), given);
        played = picture::playWmf(painter, picture.data, size, picture.parameter, frame, hairline);
    }
    painter.end();
    // A failed playback gives a null image, not a partly drawn one.
    return played ? image : QImage();
}

} // namespace

QSizeF naturalSize(const WindowsPicture &picture)
{
    switch (picture.kind) {
    case WindowsPicture::Wmf:
        return wmfNaturalSize(picture);
    case WindowsPicture::Emf:
        return emfNaturalSize(picture);
    case WindowsPicture::Dib:
        return QSizeF(dibSize(picture.data));
    case WindowsPicture::DeviceBitmap:
        // Here picSize counts pixels and is used unscaled, while for metafiles it is in hundredths
        // of a millimetre.
        return picture.picSize.width() > 0 && picture.picSize.height() > 0 ? QSizeF(picture.picSize) : QSizeF();
    }
    return {};
}

// Bitmaps are decoded and resampled to the capped size, while metafiles are played again at that
// size, so their lines stay sharp. A null image reports failure or an empty request.
QImage renderWindowsPicture(const WindowsPicture &picture, const QSize &requested, double hairline)
{
    if (requested.width() <= 0 || requested.height() <= 0) {
        return {};
    }
    const QSize size = cappedSize(requested);
    if (picture.kind == WindowsPicture::Dib || picture.kind == WindowsPicture::DeviceBitmap) {
        const QImage bitmap = picture.kind == WindowsPicture::Dib
                                  ? packedDibImage(picture.data)
                                  : deviceBitmapImage(picture.data, picture.picSize.width(), picture.picSize.height(),
                                                      picture.bitsPerPixel, picture.planes, picture.widthBytes);
        // A null bitmap is passed on as the failure result, and one already of the right size is
        // spared the resampling.
        if (bitmap.isNull() || bitmap.size() == size) {
            return bitmap;
        }
        return bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (hairline <= 0) {
        const QSizeF natural = naturalSize(picture);
        // Without a given width, a hairline grows with the picture by the smaller of the two
        // scales: 100 x 50 drawn at 400 x 150 gives min(4, 3) = 3. The call below keeps it within
        // 1 to 64.
        hairline = natural.isEmpty() ? 1.0 : qMin(size.width() / natural.width(), size.height() / natural.height());
    }
    return renderMetafile(picture, size, qBound(1.0, hairline, 64.0));
}

QSize printResolutionSize(const QSizeF &shownSize)
{
    // Goes from 96 to 300 dots per inch: 192 x 96 becomes 600 x 300. The bound of a million keeps
    // the rounding within int range before the pixel cap is applied.
    const double scale = 300.0 / 96.0;
    const double width = qBound(1.0, shownSize.width() * scale, 1e6);
    const double height = qBound(1.0, shownSize.height() * scale, 1e6);
    return cappedSize(QSize(qMax(1, qRound(width)), qMax(1, qRound(height))));
}

} // namespace verdalis::viewer
