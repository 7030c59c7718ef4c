#pragma once

#include "viewer/RtfFormat.h"

#include <QList>
#include <QMap>
#include <QPaintDevice>
#include <QTextFormat>

#include <memory>
#include <utility>

class QTextDocument;

namespace verdalis::viewer {

// The page the printer lays a document out on, in points (1/72 inch) from the paper's top left corner.
struct PrintPageGeometry
{
    double paperWidth = 0;
    double paperHeight = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double headerDistance = 0; // from the top edge to the header's top
    double footerDistance = 0; // from the bottom edge to the footer's foot
};

// The page of a document's page setup, with what a word processor takes where the file does not say:
// LibreOffice reads an RTF file without page setup as a Letter page (12240 x 15840 twips) with 1440-twip
// margins all round and its header and footer 720 twips from the edges. `paperWidth`/`paperHeight` (points,
// both above 0) replace the paper of the setup, as a printer's chosen paper does.
PrintPageGeometry printPageGeometry(const RtfFormat::PageSetup &setup, double paperWidth = 0, double paperHeight = 0);

// How a document's lengths reach a device. The document counts pixels at 96 per inch; Qt's layout scales
// some of them to the device itself (space above and below paragraphs, tab stops, line heights, table and frame
// lengths, pictures) by the device's resolution over the screen's, and leaves the others (paragraph indents) as they
// are.
struct DeviceScale
{
    double x = 1;  // device pixels per pixel of the document, across
    double y = 1;  // and down
    double qt = 1; // the factor Qt's layout applies itself to the lengths it scales
};
DeviceScale deviceScaleOf(const QPaintDevice *device);

// The device the printer lays documents out on, whatever it prints on: 1200 dots per inch, where the
// rounding of lengths and glyph advances to whole pixels is below what paper shows, so that a page comes out
// the same on a 72 dpi preview, a 300 dpi printer and a PDF. It paints nothing.
class PrintLayoutDevice : public QPaintDevice
{
public:
    static constexpr int dotsPerInch = 1200;
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;
};

// Rewrites every length of a document laid out on a device with `scale` so that each one comes out as that
// many pixels at 96 per inch on the device: indents, spacing, line heights, tab stops, tables, cells,
// frames and pictures.
void fitToDevice(QTextDocument *document, const DeviceScale &scale);

// A piece of a laid-out document that a page break cannot cut: one line, or lines side by side (table
// cells) that overlap, in the document's layout coordinates, with the footnotes referred to in it.
struct PrintBand
{
    double top = 0;
    double bottom = 0;
    QList<int> footnotes;
    // The paragraph of the band's line (its block number; -1 for lines of several paragraphs side by side),
    // the line's index in it and its count of lines, and how it may be cut between pages.
    int block = -1;
    int line = 0;
    int lines = 1;
    // RtfFormat::WidowControlProperty, KeepTogetherProperty (or QTextBlockFormat::nonBreakableLines) and
    // KeepWithNextProperty
    bool widowControl = false;
    bool keepTogether = false;
    bool keepWithNext = false;
};

// The bands of a document laid out without pages, top to bottom.
QList<PrintBand> printBands(const QTextDocument &document);

// Where the document asks for a new page (page breaks before and after paragraphs and tables), in the
// layout's coordinates, top to bottom.
QList<double> pageBreaksOf(const QTextDocument &document);

// The tops of the later sections (RtfFormat::SectionStartProperty), in the layout's coordinates, each with
// its index in RtfFormat::sectionPageTexts, top to bottom.
QList<std::pair<double, int>> sectionStartsOf(const QTextDocument &document);

// Takes the footnotes' texts out of a document as RtfFormat lists them, after the body under the notes'
// separator, and returns each footnote's text by its number. The endnotes stay, with the separator before
// them; without endnotes the separator goes as well.
QMap<int, std::shared_ptr<QTextDocument>> takeFootnotes(QTextDocument *document);

// Gives `to` the pictures of `from` that its text shows.
void copyPictures(const QTextDocument &from, QTextDocument *to);

} // namespace verdalis::viewer
