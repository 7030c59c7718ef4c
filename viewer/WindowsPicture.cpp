// Windows metafiles, enhanced metafiles and bitmaps drawn onto a QPainter.

#include "viewer/WindowsPicture.h"

namespace verdalis::viewer {

QSizeF naturalSize(const WindowsPicture &)
{
    return {};
}

QImage renderWindowsPicture(const WindowsPicture &, const QSize &)
{
    return {};
}

} // namespace verdalis::viewer
