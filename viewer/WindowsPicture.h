#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QTextFormat>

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

// What an image's QTextImageFormat keeps of a Windows picture read from RTF, so that writing the document
// gives the picture back as it came while it is unchanged.
enum WindowsPictureProperty {
    // QByteArray: the kind word and the picture's own size words, "\wmetafile8\picw2540\pich1270".
    PictureSourceWordsProperty = QTextFormat::UserProperty + 0x5260,
    // QByteArray: the words of the size it is shown at, "\picwgoal1440\pichgoal720\picscalex50".
    PictureSourceShownWordsProperty = QTextFormat::UserProperty + 0x5261,
    // QByteArray: the picture's bytes.
    PictureSourceDataProperty = QTextFormat::UserProperty + 0x5262,
    // QSizeF: the width and height (pixels) the picture was shown at when it was read.
    PictureSourceShownSizeProperty = QTextFormat::UserProperty + 0x5263,
    // qlonglong: QImage::cacheKey of the image drawn from it, which the document's resource must still be.
    PictureSourceImageKeyProperty = QTextFormat::UserProperty + 0x5264,
};

// The most pixels a picture is drawn with; a larger request is scaled down to it, keeping the proportions.
constexpr qint64 maxPicturePixels = 16 * 1024 * 1024;

// The picture's own size in pixels at 96 per inch, from its header (a metafile's frame or bounds, a
// bitmap's dimensions), else from picSize; empty when neither tells.
QSizeF naturalSize(const WindowsPicture &picture);

// Draws the picture stretched over an image of `size` pixels (at most maxPicturePixels) on a transparent
// background; a null image when the data is not a picture of its kind (a broken or truncated record ends
// the drawing, what was drawn before it stays). `hairline` is the width in image pixels of the thinnest
// line (a metafile's pen of width zero); zero takes the image's pixels for one of the natural size.
QImage renderWindowsPicture(const WindowsPicture &picture, const QSize &size, double hairline = 0);

// The pixels to draw a picture shown at `shownSize` (pixels at 96 per inch) with, for a sharp print: 300
// per inch, scaled down to maxPicturePixels, at least one pixel each way.
QSize printResolutionSize(const QSizeF &shownSize);

} // namespace verdalis::viewer
