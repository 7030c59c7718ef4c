#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

namespace verdalis::viewer {

// The picture formats of Windows that an RTF \pict group carries besides PNG and JPEG, as the group gives
// them: the kind word, its parameter and the picture's own size words.
struct WindowsPicture
{
    enum Kind {
        Wmf,          // \wmetafileN: a Windows metafile without its placeable header; N is the mapping mode
        Emf,          // \emfblip: an enhanced metafile
        Dib,          // \dibitmapN: a device-independent bitmap without its file header
        DeviceBitmap, // \wbitmapN: a device-dependent bitmap, described by the \wbm words
    };
    Kind kind = Wmf;
    int parameter = 0;    // the kind word's parameter (the mapping mode of \wmetafile)
    QByteArray data;      // the picture's bytes, decoded from the group's hex or \bin data
    QSize picSize;        // \picw, \pich: hundredths of a millimetre for metafiles, pixels for bitmaps
    int bitsPerPixel = 1; // \wbmbitspixel
    int planes = 1;       // \wbmplanes
    int widthBytes = 0;   // \wbmwidthbytes
};

// The picture's own size in pixels at 96 per inch, from its header (a metafile's frame or bounds, a
// bitmap's dimensions), else from picSize; empty when neither tells.
QSizeF naturalSize(const WindowsPicture &picture);

// Draws the picture stretched over an image of `size` pixels on a transparent background; a null image
// when the data is not a picture of its kind (a broken or truncated record ends the drawing, what was
// drawn before it stays).
QImage renderWindowsPicture(const WindowsPicture &picture, const QSize &size);

} // namespace verdalis::viewer
