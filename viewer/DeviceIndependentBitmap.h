#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace verdalis::viewer {

// The largest bitmap decoded, in pixels; bigger ones are refused rather than allocated.
constexpr qint64 maxBitmapPixels = 16 * 1024 * 1024;

// A device-independent bitmap from its BITMAPINFO (a BITMAPINFOHEADER or one of its longer versions, or a
// BITMAPCOREHEADER, then the colour masks and the palette) and its bits: 1, 4, 8, 16, 24 and 32 bits a
// pixel, bottom-up or top-down, uncompressed, with bit fields, run-length encoded (4 and 8 bits) or an
// embedded PNG or JPEG. A null image when the header is not one or there are no bits; the rows the bits
// fall short of stay transparent. `premultipliedAlpha` reads the fourth byte of uncompressed 32-bit pixels
// as premultiplied alpha (as AlphaBlend does) instead of ignoring it.
QImage dibImage(QByteArrayView info, QByteArrayView bits, bool premultipliedAlpha = false);

// The same for a packed bitmap, where the bits follow the BITMAPINFO directly (a \dibitmap picture, a
// metafile's bitmap record).
QImage packedDibImage(QByteArrayView packed);

// The width and height a BITMAPINFO gives (the height positive), or an empty size.
QSize dibSize(QByteArrayView info);

// Whether a BITMAPINFO describes its rows from the top down (a negative height).
bool dibIsTopDown(QByteArrayView info);

// A device-dependent bitmap (\wbitmap): `widthBytes` bytes a row from the top, `planes` planes of
// `bitsPerPixel` bits; one plane of 1 bit is black on white, the rest is read as 4, 8, 24 or 32 bits a pixel
// of the Windows default palette or of RGB colours.
QImage deviceBitmapImage(QByteArrayView bits, int width, int height, int bitsPerPixel, int planes, int widthBytes);

} // namespace verdalis::viewer
