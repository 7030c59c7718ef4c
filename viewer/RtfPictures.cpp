// Pictures and shapes: {\pict\pngblip\picwgoal1440 89504e47...} becomes an image in the text; a shape's
// picture, its description and its text box are read, the rest of the shape is not.

#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"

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
    if (isWord(word, "pngblip") || isWord(word, "jpegblip")) {
        m_picture.decodable = true;
    } else if (isWord(word, "wmetafile") || isWord(word, "emfblip") || isWord(word, "macpict") ||
               isWord(word, "dibitmap") || isWord(word, "wbitmap") || isWord(word, "pmmetafile")) {
        m_picture.decodable = false;
    } else if (isWord(word, "picw")) {
        m_picture.width = twipsOf(parameter);
    } else if (isWord(word, "pich")) {
        m_picture.height = twipsOf(parameter);
    } else if (isWord(word, "picwgoal")) {
        m_picture.goalWidth = twipsOf(parameter);
    } else if (isWord(word, "pichgoal")) {
        m_picture.goalHeight = twipsOf(parameter);
    } else if (isWord(word, "picscalex")) {
        m_picture.scaleX = parameter;
    } else if (isWord(word, "picscaley")) {
        m_picture.scaleY = parameter;
    }
}

void RtfParser::finishPicture(const State &pictureState)
{
    if (m_states.empty() || !m_picture.decodable || m_picture.data.isEmpty() || pictureState.chars.hidden) {
        return;
    }
    State &outer = state();
    if (outer.fieldResult >= 0 && outer.fieldResult < m_fields.size() && m_fields[outer.fieldResult].hadPicture) {
        return;
    }
    QImage image;
    if (!image.loadFromData(m_picture.data)) {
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
    double width = m_picture.goalWidth > 0 ? RtfFormat::pixelsFromTwips(m_picture.goalWidth) : image.width();
    double height = m_picture.goalHeight > 0 ? RtfFormat::pixelsFromTwips(m_picture.goalHeight) : image.height();
    width *= qBound(1, m_picture.scaleX, 10000) / 100.0;
    height *= qBound(1, m_picture.scaleY, 10000) / 100.0;
    format.setWidth(width);
    format.setHeight(height);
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
