// Pictures and shapes: {\pict\pngblip\picwgoal1440 89504e47...} becomes an image in the text, and so do
// the Windows formats (\wmetafile, \emfblip, \dibitmap, \wbitmap), drawn by WindowsPicture and kept on the
// image's format for writing back; a shape's picture, its description and its text box are read, the rest
// of the shape is not.

#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"
#include "viewer/WindowsPicture.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace verdalis::viewer {

using rtf::isWord;
using rtf::twipsOf;

bool RtfParser::startPicture(const QByteArray &, int)
{
    State &s = state();
    if (s.destination == Destination::Picture) {
        s.destination = Destination::Skip;
        return true;
    }
    m_picture = Picture();
    s.ownsPicture = s.destination == Destination::Text || s.destination == Destination::FieldInstruction ||
                    s.destination == Destination::ShapePicture;
    s.destination = s.ownsPicture ? Destination::Picture : Destination::Skip;
    return true;
}

// \picprop: only the description is read.
bool RtfParser::startPictureProperties(const QByteArray &, int)
{
    State &s = state();
    if (s.destination != Destination::Picture) {
        return false;
    }
    s.destination = Destination::PictureProperties;
    return true;
}

void RtfParser::handlePictureWord(const QByteArray &word, int parameter)
{
    Picture &p = m_picture;
    if (isWord(word, "pngblip") || isWord(word, "jpegblip")) {
        p.kind = Picture::Kind::Loadable;
    } else if (isWord(word, "wmetafile") || isWord(word, "emfblip") || isWord(word, "dibitmap") ||
               isWord(word, "wbitmap")) {
        p.kind = Picture::Kind::Windows;
        p.windowsKind = isWord(word, "wmetafile")  ? WindowsPicture::Wmf
                        : isWord(word, "emfblip")  ? WindowsPicture::Emf
                        : isWord(word, "dibitmap") ? WindowsPicture::Dib
                                                   : WindowsPicture::DeviceBitmap;
        p.parameter = parameter;
    } else if (isWord(word, "macpict") || isWord(word, "pmmetafile")) {
        p.kind = Picture::Kind::Unshown;
    } else if (isWord(word, "picw")) {
        p.width = twipsOf(parameter);
    } else if (isWord(word, "pich")) {
        p.height = twipsOf(parameter);
    } else if (isWord(word, "picwgoal")) {
        p.goalWidth = twipsOf(parameter);
    } else if (isWord(word, "pichgoal")) {
        p.goalHeight = twipsOf(parameter);
    } else if (isWord(word, "picscalex")) {
        p.scaleX = parameter;
    } else if (isWord(word, "picscaley")) {
        p.scaleY = parameter;
    } else if (isWord(word, "piccropl")) {
        p.cropLeft = twipsOf(parameter);
    } else if (isWord(word, "piccropt")) {
        p.cropTop = twipsOf(parameter);
    } else if (isWord(word, "piccropr")) {
        p.cropRight = twipsOf(parameter);
    } else if (isWord(word, "piccropb")) {
        p.cropBottom = twipsOf(parameter);
    } else if (isWord(word, "wbmbitspixel")) {
        p.bitsPerPixel = parameter;
    } else if (isWord(word, "wbmplanes")) {
        p.planes = parameter;
    } else if (isWord(word, "wbmwidthbytes")) {
        p.widthBytes = parameter;
    }
}

// The size a picture is shown at, in pixels: \picwgoal and \pichgoal, else a metafile's \picw and \pich
// (hundredths of a millimetre), else its own size; scaled by \picscalex and \picscaley.
QSizeF RtfParser::shownPictureSize(const QSizeF &natural) const
{
    const Picture &p = m_picture;
    const bool metafile = p.kind == Picture::Kind::Windows &&
                          (p.windowsKind == WindowsPicture::Wmf || p.windowsKind == WindowsPicture::Emf);
    auto side = [metafile](int goal, int own, double fallback) {
        if (goal > 0) {
            return RtfFormat::pixelsFromTwips(goal);
        }
        if (metafile && own > 0) {
            return own * 96 / 2540.0;
        }
        return fallback;
    };
    double width = side(p.goalWidth, p.width, natural.width());
    double height = side(p.goalHeight, p.height, natural.height());
    width *= qBound(1, p.scaleX, 10000) / 100.0;
    height *= qBound(1, p.scaleY, 10000) / 100.0;
    return QSizeF(width, height);
}

// The picture's image and the size it is shown at; false when it cannot be drawn.
bool RtfParser::drawPicture(QImage *image, QSizeF *shown) const
{
    const Picture &p = m_picture;
    if (p.kind == Picture::Kind::Loadable) {
        if (!image->loadFromData(p.data)) {
            return false;
        }
        *shown = shownPictureSize(QSizeF(image->size()));
        return true;
    }
    WindowsPicture picture;
    picture.kind = WindowsPicture::Kind(p.windowsKind);
    picture.parameter = p.parameter;
    picture.data = p.data;
    picture.picSize = QSize(p.width, p.height);
    picture.bitsPerPixel = p.bitsPerPixel;
    picture.planes = p.planes;
    picture.widthBytes = p.widthBytes;
    const QSizeF natural = naturalSize(picture);
    *shown = shownPictureSize(natural);
    if (shown->width() <= 0 || shown->height() <= 0) {
        return false;
    }
    const bool bitmap = picture.kind == WindowsPicture::Dib || picture.kind == WindowsPicture::DeviceBitmap;
    // A bitmap keeps its own pixels; a metafile is drawn with enough of them to print sharply.
    const QSize pixels = bitmap ? natural.toSize() : printResolutionSize(*shown);
    *image = renderWindowsPicture(picture, pixels, pixels.width() / shown->width());
    return !image->isNull();
}

// \piccrop: the twips of the picture (before its scale) cut off each side, as Word crops a picture. Negative
// values, which would add a margin, are taken as none.
bool RtfParser::cropPicture(QImage *image, QSizeF *shown) const
{
    const Picture &p = m_picture;
    const double sx = qBound(1, p.scaleX, 10000) / 100.0;
    const double sy = qBound(1, p.scaleY, 10000) / 100.0;
    const double left = RtfFormat::pixelsFromTwips(qMax(0, p.cropLeft)) * sx;
    const double top = RtfFormat::pixelsFromTwips(qMax(0, p.cropTop)) * sy;
    const double right = RtfFormat::pixelsFromTwips(qMax(0, p.cropRight)) * sx;
    const double bottom = RtfFormat::pixelsFromTwips(qMax(0, p.cropBottom)) * sy;
    if (left == 0 && top == 0 && right == 0 && bottom == 0) {
        return true;
    }
    const QSizeF kept(shown->width() - left - right, shown->height() - top - bottom);
    if (kept.width() <= 0 || kept.height() <= 0 || shown->width() <= 0 || shown->height() <= 0) {
        return false;
    }
    const double fx = image->width() / shown->width();
    const double fy = image->height() / shown->height();
    const QRect visible = QRect(qRound(left * fx), qRound(top * fy), qMax(1, qRound(kept.width() * fx)),
                                qMax(1, qRound(kept.height() * fy)))
                              .intersected(image->rect());
    if (visible.isEmpty()) {
        return false;
    }
    *image = image->copy(visible);
    *shown = kept;
    return true;
}

// What writing the document needs to give a Windows picture back as it came.
void RtfParser::keepWindowsPicture(QTextImageFormat *format, const QImage &image, const QSizeF &shown) const
{
    const Picture &p = m_picture;
    static const char *const kinds[] = {"\\wmetafile", "\\emfblip", "\\dibitmap", "\\wbitmap"};
    QByteArray words = kinds[qBound(0, p.windowsKind, 3)];
    if (p.windowsKind != WindowsPicture::Emf) {
        words += QByteArray::number(p.parameter);
    }
    if (p.width != 0) {
        words += "\\picw" + QByteArray::number(p.width);
    }
    if (p.height != 0) {
        words += "\\pich" + QByteArray::number(p.height);
    }
    if (p.windowsKind == WindowsPicture::DeviceBitmap) {
        words += "\\wbmbitspixel" + QByteArray::number(p.bitsPerPixel) + "\\wbmplanes" + QByteArray::number(p.planes) +
                 "\\wbmwidthbytes" + QByteArray::number(p.widthBytes);
    }
    QByteArray shownWords;
    if (p.goalWidth != 0) {
        shownWords += "\\picwgoal" + QByteArray::number(p.goalWidth);
    }
    if (p.goalHeight != 0) {
        shownWords += "\\pichgoal" + QByteArray::number(p.goalHeight);
    }
    if (p.scaleX != 100) {
        shownWords += "\\picscalex" + QByteArray::number(p.scaleX);
    }
    if (p.scaleY != 100) {
        shownWords += "\\picscaley" + QByteArray::number(p.scaleY);
    }
    const std::pair<const char *, int> crops[] = {{"\\piccropl", p.cropLeft},
                                                  {"\\piccropt", p.cropTop},
                                                  {"\\piccropr", p.cropRight},
                                                  {"\\piccropb", p.cropBottom}};
    for (const auto &[crop, value] : crops) {
        if (value != 0) {
            shownWords += crop + QByteArray::number(value);
        }
    }
    format->setProperty(PictureSourceWordsProperty, words);
    format->setProperty(PictureSourceShownWordsProperty, shownWords);
    format->setProperty(PictureSourceDataProperty, p.data);
    format->setProperty(PictureSourceShownSizeProperty, shown);
    format->setProperty(PictureSourceImageKeyProperty, image.cacheKey());
}

void RtfParser::finishPicture(const State &pictureState)
{
    const bool shownKind = m_picture.kind == Picture::Kind::Loadable || m_picture.kind == Picture::Kind::Windows;
    if (m_states.empty() || !shownKind || m_picture.data.isEmpty() || pictureState.chars.hidden) {
        return;
    }
    State &outer = state();
    if (outer.fieldResult >= 0 && outer.fieldResult < m_fields.size() && m_fields[outer.fieldResult].hadPicture) {
        return;
    }
    QImage image;
    QSizeF shown;
    if (!drawPicture(&image, &shown) || !cropPicture(&image, &shown)) {
        return;
    }
    if (outer.destination == Destination::FieldInstruction && outer.field >= 0 && outer.field < m_fields.size()) {
        m_fields[outer.field].hadPicture = true;
    }
    const QUrl name(QStringLiteral("rtfimage:%1").arg(++m_pictureCount));
    m_document->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.merge(charFormatOf(pictureState.chars));
    format.setName(name.toString());
    format.setWidth(shown.width());
    format.setHeight(shown.height());
    if (m_picture.kind == Picture::Kind::Windows) {
        keepWindowsPicture(&format, image, shown);
    }
    if (!m_picture.description.isEmpty()) {
        format.setProperty(RtfFormat::PictureDescriptionProperty, m_picture.description);
        format.setToolTip(m_picture.description);
    }
    appendRun(Run{QString(QChar::ObjectReplacementCharacter), format, true});
    if (outer.destination == Destination::ShapePicture) {
        m_shapePictureRun = int(m_story.paragraph.runs.size()) - 1;
    }
    m_picture = Picture();
}

// ---------------------------------------------------------------------------------------------------------
// Shapes: {\shp{\*\shpinst{\sp{\sn pib}{\sv {\pict ...}}}{\sp{\sn wzDescription}{\sv Peta}}{\shptxt ...}}}

// \shppict holds the picture as it stands: the \pict inside is read as any other.
bool RtfParser::readShapePicture(const QByteArray &, int)
{
    return true;
}

bool RtfParser::startShapeInstruction(const QByteArray &, int)
{
    state().destination = Destination::ShapeInstruction;
    m_shapePictureRun = -1;
    return true;
}

bool RtfParser::startShapePropertyName(const QByteArray &, int)
{
    state().destination = Destination::ShapePropertyName;
    m_shapePropertyName.clear();
    return true;
}

// \sv: the value of the property just named, read for the picture and the description only.
bool RtfParser::startShapePropertyValue(const QByteArray &, int)
{
    State &s = state();
    const QString name = m_shapePropertyName.trimmed();
    if (name == QLatin1String("pib")) {
        s.destination = Destination::ShapePicture;
    } else if (name == QLatin1String("wzDescription") &&
               (s.destination == Destination::PictureProperties || s.destination == Destination::ShapeInstruction)) {
        s.destination = Destination::ShapeDescription;
        s.owner = Owner::Description;
        m_description.clear();
    } else {
        s.destination = Destination::Skip;
    }
    return true;
}

// A text box's text is part of the story it stands in.
bool RtfParser::startShapeText(const QByteArray &, int)
{
    state().destination = Destination::Text;
    return true;
}

// The description of a picture (from \picprop) or of the shape's picture, shown as its tool tip.
void RtfParser::finishDescription()
{
    const QString description = m_description.trimmed();
    if (state().destination == Destination::PictureProperties) {
        m_picture.description = description;
    } else if (m_shapePictureRun >= 0 && m_shapePictureRun < m_story.paragraph.runs.size() &&
               m_story.paragraph.runs.at(m_shapePictureRun).image && !description.isEmpty()) {
        QTextCharFormat &format = m_story.paragraph.runs[m_shapePictureRun].format;
        format.setProperty(RtfFormat::PictureDescriptionProperty, description);
        format.setToolTip(description);
    }
}

} // namespace verdalis::viewer
